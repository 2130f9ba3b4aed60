/*
 * Parses a Range header value into the one span of a file of known size to send. It returns the
 * default Whole when the header cannot be read, Unsatisfiable when the span starts past the file,
 * and Part with clamped, inclusive bounds otherwise.
 */
#include "byte_range.h"

#include <cctype>
#include <optional>

namespace {

// Strips only spaces and tabs at both ends; other whitespace stays and later makes number() fail.
std::string trimmed(const std::string &text)
{
    size_t from = 0, to = text.size();
    while (from < to && (text[from] == ' ' || text[from] == '\t'))
        ++from;
    while (to > from && (text[to - 1] == ' ' || text[to - 1] == '\t'))
        --to;
    return text.substr(from, to - from);
}

// Digits only, at most 19 of them: anything else is not a position.
std::optional<std::uint64_t> number(const std::string &text)
{
    // Nineteen digits stay below 10^19, under the uint64 maximum of about 1.8×10^19, so the
    // accumulation cannot overflow.
    if (text.empty() || text.size() > 19)
        return std::nullopt;
    std::uint64_t value = 0;
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return std::nullopt;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    return value;
}

} // namespace

ByteRange ByteRange::of(const std::string &header, std::uint64_t size)
{
    const std::string value = trimmed(header);
    if (value.size() < 6 || value.compare(0, 6, "bytes=") != 0)
        return {};
    std::string spec = value.substr(6);
    // Everything from the first comma on is dropped: "bytes=0-9,20-29" serves 0–9.
    if (const auto comma = spec.find(','); comma != std::string::npos)
        spec = spec.substr(0, comma);
    spec = trimmed(spec);
    const auto dash = spec.find('-');
    if (dash == std::string::npos)
        return {};
    const std::string from = trimmed(spec.substr(0, dash));
    const std::string to = trimmed(spec.substr(dash + 1));
    ByteRange range;
    if (from.empty()) {
        // The last N bytes.
        const auto suffix = number(to);
        if (!suffix)
            return {};
        if (*suffix == 0 || size == 0)
            return {Unsatisfiable};
        // On 100 bytes, "-30" gives 70–99 and "-500" gives the whole file as 0–99.
        range.first = *suffix >= size ? 0 : size - *suffix;
        range.last = size - 1;
    } else {
        const auto first = number(from);
        // An open end runs to the last byte: "10-" on 100 bytes gives 10–99.
        const auto last = to.empty() ? std::optional<std::uint64_t>(size == 0 ? 0 : size - 1) : number(to);
        if (!first || !last)
            return {};
        if (*first >= size)
            return {Unsatisfiable};
        // A reversed span such as "50-20" counts as unreadable, so the whole file is sent rather
        // than a 416.
        if (*last < *first)
            return {};
        range.first = *first;
        range.last = *last >= size ? size - 1 : *last;  // an end past the file is clamped
    }
    range.kind = Part;
    return range;
}
