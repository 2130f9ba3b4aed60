/*
 * Reads the page query value and builds the paging block for list replies, using a fixed page size
 * of ten.
 */
#pragma once

#include "http_context.h"

#include <cstdint>
#include <optional>

constexpr std::int64_t kPageSize = 10;

// The "page" query value: 1 when absent, nothing when it is not a positive number.
inline std::optional<std::int64_t> pageOf(const httplib::Request &req)
{
    if (!req.has_param("page"))
        return 1;
    const std::string text = req.get_param_value("page");
    // Allowing at most nine digits keeps stoll from overflowing and rejects signs and spaces.
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    const std::int64_t page = std::stoll(text);
    return page >= 1 ? std::optional(page) : std::nullopt;
}

inline json pageMeta(std::int64_t page, std::int64_t total)
{
    // Ceiling division with a floor of one: 0 items give 1 page, and 25 items give 3.
    const std::int64_t last = std::max<std::int64_t>(1, (total + kPageSize - 1) / kPageSize);
    return json{{"current_page", page}, {"per_page", kPageSize}, {"total", total}, {"last_page", last}};
}
