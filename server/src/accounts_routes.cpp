// Sign-in, the member record, and the operations a signed-in member has on their own account.
#include "account_rules.h"

#include <filesystem>
#include <iostream>

namespace {

void login(App &app, Ctx &ctx, httplib::Response &res)
{
    const auto email = ctx.field("email");
    const auto password = ctx.field("password");
    // A missing field and an empty one get the same refusal, and this happens before the rate
    // limit is consulted.
    if (!email || email->empty() || !password || password->empty())
        return refuse(res, 422, "The email and password fields are required.");
    // Checked before any hashing: a flood of guesses costs the service nothing.
    if (const int wait = app.signInLimit.waitFor(ctx.req.remote_addr); wait > 0)
        return refuse(res, 429, "Too many failed sign-ins. Please wait " + std::to_string(wait) + " seconds and try again.");
    const auto rows = app.db.query("SELECT id, password_hash FROM members WHERE email = ?", {*email});
    // Hash even for an unknown e-mail so the answer takes the same time either way.
    static const std::string decoy = hashPassword(randomHex(16));
    const bool known = !rows.empty();
    // verifyPassword comes first so it runs for unknown addresses too; the trailing known then
    // turns the decoy's result into a refusal.
    const bool ok = verifyPassword(known ? Db::text(rows.front()[1]) : decoy, *password) && known;
    if (!ok) {
        // Only refusals count towards the limit; a successful sign-in records nothing here.
        app.signInLimit.failed(ctx.req.remote_addr);
        return refuse(res, 422, "These credentials do not match our records.");
    }
    // rows is not empty here, because ok requires known.
    const std::int64_t id = Db::integer(rows.front()[0]);
    auto member = app.memberById(id);
    json reply = member->toJson();
    // Each sign-in adds a new token row, so sessions opened earlier stay valid.
    reply["token"] = issueToken(app, id);
    reply["message"] = "Signed in successfully.";
    sendJson(res, 200, reply);
}

void userData(App &app, Ctx &ctx, httplib::Response &res)
{
    // When this fails, requireMember has already written the 401, so nothing more is sent.
    if (auto member = app.requireMember(ctx, res))
        sendJson(res, 200, member->toJson());
}

void logout(App &app, Ctx &ctx, httplib::Response &res)
{
    auto member = app.requireMember(ctx, res);
    if (!member)
        return;
    // Only the token this request came with is removed; the member's other tokens stay live.
    app.db.exec("DELETE FROM tokens WHERE token_hash = ?", {member->tokenHash});
    sendJson(res, 200, json{{"message", "Signed out successfully."}});
}

void deleteAccount(App &app, Ctx &ctx, httplib::Response &res)
{
    auto member = app.requireMember(ctx, res);
    if (!member)
        return;
    // The file names are read before the member row is deleted, because they are stored in that
    // row.
    const auto files = app.db.query("SELECT identification_card, money_receipt FROM members WHERE id = ?", {member->id});
    {
        // The three deletes run as one transaction while the db guard is held: tokens first, then
        // codes sent to the address, then the member row.
        auto guard = app.db.lock();
        app.db.exec("BEGIN");
        app.db.exec("DELETE FROM tokens WHERE member_id = ?", {member->id});
        app.db.exec("DELETE FROM otps WHERE email = ?", {member->email});
        app.db.exec("DELETE FROM members WHERE id = ?", {member->id});
        app.db.exec("COMMIT");
    }
    // The identity pictures are personal data: they go with the account.
    for (const auto &row : files)
        for (const auto &value : row)
            if (!Db::isNull(value)) {
                // The error_code overload keeps a file that is already gone from throwing; the
                // account stays deleted either way.
                std::error_code ec;
                std::filesystem::remove(app.options.data / "uploads" / Db::text(value), ec);
            }
    sendJson(res, 200, json{{"message", "Your account has been deleted."}});
}

void changePassword(App &app, Ctx &ctx, httplib::Response &res)
{
    auto member = app.requireMember(ctx, res);
    if (!member)
        return;
    // All three fields are checked for presence, UTF-8 and the 1024-character limit before any of
    // them is compared.
    if (const auto problem = fieldProblem(ctx, {"old_password", "password", "password_confirmation"}); !problem.empty())
        return refuse(res, 422, problem);
    const std::string oldPassword = *ctx.field("old_password");
    const std::string password = *ctx.field("password");
    const auto rows = app.db.query("SELECT password_hash FROM members WHERE id = ?", {member->id});
    if (!verifyPassword(Db::text(rows.front()[0]), oldPassword))
        return refuse(res, 422, "The old password is incorrect.");
    // This length is counted in bytes, not characters, so "ééää" (4 characters, 8 bytes) passes.
    if (password.size() < kMinPasswordLength)
        return refuse(res, 422, "The password must be at least 8 characters.");
    if (password != *ctx.field("password_confirmation"))
        return refuse(res, 422, "The password confirmation does not match.");
    // Only the hash from hashPassword is stored, never the new password itself.
    app.db.exec("UPDATE members SET password_hash = ? WHERE id = ?", {hashPassword(password), member->id});
    // Other sessions end with the old password; this one stays signed in.
    app.db.exec("DELETE FROM tokens WHERE member_id = ? AND token_hash != ?", {member->id, member->tokenHash});
    sendJson(res, 200, json{{"message", "Password changed successfully."}});
}

void updateProfile(App &app, Ctx &ctx, httplib::Response &res)
{
    auto member = app.requireMember(ctx, res);
    if (!member)
        return;
    if (const auto problem = fieldProblem(ctx, {"email", "name", "phone"}); !problem.empty())
        return refuse(res, 422, problem);
    const std::string email = *ctx.field("email");
    // fieldProblem has already enforced the 254-character limit, so only the shape is checked
    // here.
    if (!isValidEmail(email))
        return refuse(res, 422, "The email must be a valid email address.");
    if (emailTaken(app, email, member->id))
        return refuse(res, 422, "The email has already been taken.");
    app.db.exec("UPDATE members SET email = ?, name = ?, phone = ? WHERE id = ?",
                {email, *ctx.field("name"), *ctx.field("phone"), member->id});
    // The member is read again after the update, so the reply carries the stored values rather
    // than the request's.
    sendJson(res, 200, json{{"message", "Profile updated successfully."}, {"data", app.memberById(member->id)->toJson()}});
}

} // namespace

void addAccountRoutes(App &app)
{
    // Each handler is wrapped to the router's (Ctx, Response) shape, and app is captured by
    // reference, so the App must outlive its routes.
    auto bind = [&app](auto fn) { return [&app, fn](Ctx &ctx, httplib::Response &res) { fn(app, ctx, res); }; };
    app.routes.add("POST", "/api/v1/auth/login", bind(login));
    app.routes.add("GET", "/api/v1/auth/user-data", bind(userData));
    app.routes.add("POST", "/api/v1/auth/logout", bind(logout));
    app.routes.add("POST", "/api/v1/auth/delete-account", bind(deleteAccount));
    app.routes.add("PUT", "/api/v1/auth/password", bind(changePassword));
    app.routes.add("PUT", "/api/v1/auth/profile", bind(updateProfile));
}
