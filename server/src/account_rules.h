#pragma once

#include "app.h"
#include "crypto.h"

#include <chrono>
#include <regex>
#include <string>

constexpr size_t kMinPasswordLength = 8;

inline bool isValidEmail(const std::string &email)
{
    static const std::regex pattern(R"([A-Za-z0-9._%+\-]+@[A-Za-z0-9\-]+(\.[A-Za-z0-9\-]+)+)");
    return email.size() <= 254 && std::regex_match(email, pattern);
}

inline std::int64_t unixNow()
{
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// A fresh 256-bit bearer token; only its hash is kept.
inline std::string issueToken(App &app, std::int64_t memberId)
{
    const std::string token = randomHex(32);
    app.db.exec("INSERT INTO tokens (token_hash, member_id, created_at) VALUES (?, ?, ?)",
                {sha256Hex(token), memberId, unixNow()});
    return token;
}

inline bool emailTaken(App &app, const std::string &email, std::int64_t exceptId = 0)
{
    return !app.db.query("SELECT 1 FROM members WHERE email = ? AND id != ?", {email, exceptId}).empty();
}

// Gives the first missing text field of `names`, or "" when all are present and non-empty.
inline std::string firstMissing(const Ctx &ctx, std::initializer_list<const char *> names)
{
    for (const char *name : names) {
        const auto value = ctx.field(name);
        if (!value || value->empty())
            return name;
    }
    return {};
}
