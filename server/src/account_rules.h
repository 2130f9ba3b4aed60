/*
 * Field checks shared by the account routes: e-mail shape, length limits counted in UTF-8
 * characters, token issuing and the address-taken check. fieldProblem takes a request context and
 * a list of field names and returns the first refusal text it finds, using utf8Length both to
 * reject malformed text and to count characters against fieldLimit. The routes send that text with
 * a 422 and stop.
 */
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
    // Only the SHA-256 hex is stored, and authenticate looks tokens up by that hash, so the plain
    // token leaves the service only through this return value.
    app.db.exec("INSERT INTO tokens (token_hash, member_id, created_at) VALUES (?, ?, ?)",
                {sha256Hex(token), memberId, unixNow()});
    return token;
}

inline bool emailTaken(App &app, const std::string &email, std::int64_t exceptId = 0)
{
    // updateProfile passes the member's own id, so their current address does not count as taken.
    return !app.db.query("SELECT 1 FROM members WHERE email = ? AND id != ?", {email, exceptId}).empty();
}

// The longest text kept for a field, in characters.
inline size_t fieldLimit(const std::string &name)
{
    if (name == "email")
        return 254;
    if (name == "phone")
        return 32;
    if (name == "code")
        return 16;
    // This matches any name containing "password", so old_password and password_confirmation get
    // 1024 too.
    if (name.find("password") != std::string::npos)
        return 1024;
    return 255;
}

// Characters of a UTF-8 text, or nothing when it is not valid UTF-8 (overlong
// forms, surrogates and code points past U+10FFFF included).
inline std::optional<size_t> utf8Length(const std::string &text)
{
    size_t count = 0;
    // count rises once per character, ASCII included, because continue still runs the loop's
    // increment. Example: "é" is C3 A9, which gives point 0x03<<6 | 0x29 = 0xE9 and a count of 1.
    for (size_t i = 0; i < text.size(); ++count) {
        const auto c = static_cast<unsigned char>(text[i]);
        size_t extra;
        std::uint32_t point;
        if (c < 0x80) {
            ++i;
            continue;
        } else if (c >= 0xC2 && c <= 0xDF) {
            extra = 1, point = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2, point = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3, point = c & 0x07;
        } else {
            return std::nullopt;
        }
        // The last continuation byte sits at index i + extra, so that index must exist.
        if (i + extra >= text.size())
            return std::nullopt;
        for (size_t k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return std::nullopt;
            point = (point << 6) | (next & 0x3F);
        }
        // ED A0 80 decodes to 0xD800 and is refused here as a surrogate.
        if ((extra == 2 && (point < 0x800 || (point >= 0xD800 && point <= 0xDFFF))) || (extra == 3 && (point < 0x10000 || point > 0x10FFFF)))
            return std::nullopt;
        i += extra + 1;
    }
    return count;
}

// The refusal for the first of `names` that is missing, empty, too long or not
// UTF-8 text; "" when all are fine.
inline std::string fieldProblem(const Ctx &ctx, std::initializer_list<const char *> names)
{
    for (const char *name : names) {
        const FormPart *part = ctx.multipart ? ctx.part(name) : nullptr;
        // A form value that was cut off cannot be measured, so it is refused as too long before
        // its text is read; file parts skip this check.
        if (part && part->truncated && !part->filename)
            return "The " + std::string(name) + " field must not be longer than " + std::to_string(fieldLimit(name)) + " characters.";
        const auto value = ctx.field(name);
        if (!value || value->empty())
            return "The " + std::string(name) + " field is required.";
        const auto length = utf8Length(*value);
        if (!length)
            return "The " + std::string(name) + " field must be valid UTF-8 text.";
        if (*length > fieldLimit(name))
            return "The " + std::string(name) + " field must not be longer than " + std::to_string(fieldLimit(name)) + " characters.";
    }
    return {};
}
