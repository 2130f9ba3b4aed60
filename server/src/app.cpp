/*
 * Builds the shared App from its options and turns a request's bearer token into a member.
 * authenticate hashes the header's token and finds its row. It deletes the row if it has sat
 * unused too long, otherwise renews it, then loads the member through memberById. requireMember
 * adds the 401 for routes that need a signed-in member.
 */
#include "app.h"

#include "crypto.h"

#include <chrono>

namespace {

std::filesystem::path mediaDir(const Options &options)
{
    // An empty media path falls back to a media folder inside the data directory.
    return options.media.empty() ? options.data / "media" : options.media;
}

} // namespace

json Member::toJson() const
{
    // The id is sent as a text, and a missing profile as JSON null.
    return json{{"id", std::to_string(id)},
                {"name", name},
                {"phone", phone},
                {"email", email},
                {"profile", profile ? json(*profile) : json(nullptr)},
                {"is_admin", isAdmin}};
}

// Members are built in declaration order, and options comes first in App. That lets db, media,
// outbox and signInLimit read options instead of the moved-from argument.
App::App(Options opts)
    : options(std::move(opts))
    , db(options.data / "standin.sqlite3")
    , media(mediaDir(options))
    , outbox(options.data / "outbox", db)
    , signInLimit(options.signInFailures, std::chrono::minutes(1))
{
}

std::optional<Member> App::memberById(std::int64_t id)
{
    // The column order here is the order the indices below read.
    const auto rows = db.query("SELECT id, name, email, phone, profile, is_admin FROM members WHERE id = ?", {id});
    if (rows.empty())
        return std::nullopt;
    const auto &r = rows.front();
    Member m;
    m.id = Db::integer(r[0]);
    m.name = Db::text(r[1]);
    m.email = Db::text(r[2]);
    m.phone = Db::text(r[3]);
    if (!Db::isNull(r[4]))
        m.profile = Db::text(r[4]);
    m.isAdmin = Db::integer(r[5]) != 0;
    return m;
}

std::string App::bearer(const httplib::Request &req)
{
    const std::string value = req.get_header_value("Authorization");
    // Fewer than seven bytes cannot hold "bearer " followed by a token.
    if (value.size() < 7)
        return {};
    std::string scheme = value.substr(0, 7);
    for (auto &c : scheme)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (scheme != "bearer ")
        return {};
    // Spaces after the scheme and at the end are trimmed: "Bearer  abc " yields "abc".
    std::string token = value.substr(7);
    while (!token.empty() && token.front() == ' ')
        token.erase(token.begin());
    while (!token.empty() && token.back() == ' ')
        token.pop_back();
    return token;
}

std::optional<Member> App::authenticate(const Ctx &ctx)
{
    const std::string token = bearer(ctx.req);
    if (token.empty())
        return std::nullopt;
    const std::string hash = sha256Hex(token);
    const auto rows = db.query("SELECT member_id, created_at FROM tokens WHERE token_hash = ?", {hash});
    if (rows.empty())
        return std::nullopt;
    // A token lives for its lifetime after its last use; each use renews it.
    const std::int64_t now = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    const std::int64_t lastUsed = Db::integer(rows.front()[1]);
    // With the default lifetime of 2,592,000 seconds, a token last used at t = 1,000 is deleted
    // when presented at t = 2,593,000 or later.
    if (now - lastUsed >= options.tokenLifetime) {
        db.exec("DELETE FROM tokens WHERE token_hash = ?", {hash});
        return std::nullopt;
    }
    // The write is skipped when the token was already used in the same second.
    if (now != lastUsed)
        db.exec("UPDATE tokens SET created_at = ? WHERE token_hash = ?", {now, hash});
    auto member = memberById(Db::integer(rows.front()[0]));
    // The hash is kept so logout and changePassword can tell this session's token from the
    // member's others.
    if (member)
        member->tokenHash = hash;
    return member;
}

std::optional<Member> App::requireMember(const Ctx &ctx, httplib::Response &res)
{
    auto member = authenticate(ctx);
    if (!member)
        refuse(res, 401, "Unauthenticated.");
    return member;
}
