// Registration: a code mailed to the address, then the form with the code and two identity pictures.
#include "account_rules.h"
#include "stored_files.h"

#include <filesystem>
#include <fstream>
#include <iostream>

namespace {

// The code is accepted for 600 seconds after sending; checkCode compares the stored expires_at
// with the current Unix time.
constexpr std::int64_t kCodeLifetime = 10 * 60;
// The minimum gap in seconds between two codes for one address, measured from the stored sent_at.
constexpr std::int64_t kResendInterval = 30;
// Once attempts reaches 5, checkCode refuses the stored code even if it is right, until sendOtp
// writes a new row with attempts set to 0.
constexpr std::int64_t kMaxAttempts = 5;
// This is the same 10 MB as the per-file cap the body reader applies. A part over it has had its
// data cut short, so it is refused here with 413.
constexpr size_t kMaxPicture = 10 * 1024 * 1024;

std::string maskEmail(const std::string &email)
{
    const auto at = email.find('@');
    if (at == std::string::npos || at == 0)
        return "***";
    return email.substr(0, 1) + "***" + email.substr(at);
}

// Recognises the picture formats we accept by their first bytes; gives the file extension.
std::string pictureExtension(const std::string &data)
{
    // compare yields non-zero when data is shorter than the signature, so a short upload matches
    // no format rather than matching a prefix.
    auto starts = [&](const std::string &magic) { return data.compare(0, magic.size(), magic) == 0; };
    if (starts("\x89PNG\r\n\x1a\n"))
        return ".png";
    if (starts("\xff\xd8\xff"))
        return ".jpg";
    if (starts("GIF87a") || starts("GIF89a"))
        return ".gif";
    // The size check keeps compare(8, 4, ...) in range. WebP needs both "RIFF" at the start and
    // "WEBP" at offset 8.
    if (data.size() >= 12 && starts("RIFF") && data.compare(8, 4, "WEBP") == 0)
        return ".webp";
    if (starts("BM"))
        return ".bmp";
    // An empty extension means the format was not recognised, and registerMember refuses the
    // picture.
    return {};
}

// Validates the address and enforces the resend interval. It then stores only a salted hash of a
// fresh 6-digit code and mails the code itself.
void sendOtp(App &app, Ctx &ctx, httplib::Response &res)
{
    const auto email = ctx.field("email");
    if (!email || email->empty())
        return refuse(res, 422, "The email field is required.");
    if (!isValidEmail(*email))
        return refuse(res, 422, "The email must be a valid email address.");
    if (emailTaken(app, *email))
        return refuse(res, 422, "The email has already been taken.");

    const std::int64_t now = unixNow();
    // The lock is held from reading sent_at until the insert, so two concurrent requests for one
    // address cannot both pass the wait check.
    auto guard = app.db.lock();
    const auto previous = app.db.query("SELECT sent_at FROM otps WHERE email = ?", {*email});
    if (!previous.empty()) {
        // Example: sent_at 1000 and now 1012 give wait = 1000 + 30 − 1012 = 18, so the reply is
        // 429 "wait 18 seconds". At now 1030 the wait is 0 and a new code is issued.
        const std::int64_t wait = Db::integer(previous.front()[0]) + kResendInterval - now;
        if (wait > 0)
            return refuse(res, 429, "Please wait " + std::to_string(wait) + " seconds before asking for a new code.");
    }
    const std::string code = randomDigits(6);
    const std::string salt = randomHex(16);
    // The row is written with attempts 0 and a fresh expiry. OR REPLACE lets it overwrite an
    // earlier row that conflicts on a key.
    app.db.exec("INSERT OR REPLACE INTO otps (email, salt, code_hash, expires_at, attempts, sent_at) VALUES (?, ?, ?, ?, 0, ?)",
                {*email, salt, sha256Hex(salt + code), now + kCodeLifetime, now});
    // The mail text states 10 minutes on its own; it must match kCodeLifetime.
    const std::string file = app.outbox.send(*email, "Your Quorvel confirmation code",
                                             "Your confirmation code is " + code
                                                 + ".\nIt is valid for 10 minutes.\n\nIf you did not ask for it, ignore this message.");
    // The log names only the masked address and the outbox file, never the code.
    std::cerr << "mail: confirmation code for " + maskEmail(*email) + " written to outbox/" + file + "\n" << std::flush;
    // The client only checks that a code text is present; the real code travels by mail alone.
    sendJson(res, 200, json{{"message", "A confirmation code has been sent to your email."}, {"data", {{"code", "sent"}}}});
}

// Checks the code and counts the attempt; "" when it is right.
std::string checkCode(App &app, const std::string &email, const std::string &code)
{
    // Reading the row and bumping attempts happen under one lock, so concurrent guesses are all
    // counted.
    auto guard = app.db.lock();
    const auto rows = app.db.query("SELECT salt, code_hash, expires_at, attempts FROM otps WHERE email = ?", {email});
    if (rows.empty())
        return "Ask for a confirmation code first.";
    const auto &r = rows.front();
    if (Db::integer(r[2]) < unixNow())
        return "The confirmation code has expired. Ask for a new one.";
    // An exhausted code is refused before any hashing, so a sixth try with the correct code still
    // fails.
    if (Db::integer(r[3]) >= kMaxAttempts)
        return "Too many wrong codes. Ask for a new one.";
    // The row's salt is prefixed exactly as sendOtp did when hashing. Only a wrong code increments
    // attempts; a right code leaves the row for registerMember to delete.
    if (!constantTimeEqual(sha256Hex(Db::text(r[0]) + code), Db::text(r[1]))) {
        app.db.exec("UPDATE otps SET attempts = attempts + 1 WHERE email = ?", {email});
        return "The confirmation code is incorrect.";
    }
    return {};
}

void registerMember(App &app, Ctx &ctx, httplib::Response &res)
{
    if (!ctx.multipart)
        return refuse(res, 422, "The registration must be sent as a multipart form.");
    // p->size counts every byte received, even when the reader truncated the data. An oversized
    // picture therefore gets 413 before any other check.
    for (const char *name : {"money_receipt", "identification_card"}) {
        const FormPart *p = ctx.part(name);
        if (p && p->size > kMaxPicture)
            return refuse(res, 413, "The " + std::string(name) + " picture must not be larger than 10 MB.");
    }
    if (const auto problem = fieldProblem(ctx, {"name", "email", "password", "password_confirmation", "phone", "code"}); !problem.empty())
        return refuse(res, 422, problem);
    // These dereferences rely on fieldProblem having found nothing wrong with these names just
    // above.
    const std::string email = *ctx.field("email");
    const std::string password = *ctx.field("password");
    if (!isValidEmail(email))
        return refuse(res, 422, "The email must be a valid email address.");
    if (password.size() < kMinPasswordLength)
        return refuse(res, 422, "The password must be at least 8 characters.");
    if (password != *ctx.field("password_confirmation"))
        return refuse(res, 422, "The password confirmation does not match.");
    if (emailTaken(app, email))
        return refuse(res, 422, "The email has already been taken.");

    std::map<std::string, std::pair<const FormPart *, std::string>> pictures;
    for (const char *name : {"money_receipt", "identification_card"}) {
        const FormPart *p = ctx.part(name);
        // A part without a filename is a plain text field, so it does not count as a picture.
        if (!p || !p->filename || p->size == 0)
            return refuse(res, 422, "The " + std::string(name) + " picture is required.");
        const std::string extension = pictureExtension(p->data);
        if (extension.empty())
            return refuse(res, 422, "The " + std::string(name) + " must be a PNG, JPEG, GIF, WebP or BMP picture.");
        pictures[name] = {p, extension};
    }
    // The code is checked last, so a form refused for any other reason does not use up an attempt.
    if (const auto problem = checkCode(app, email, *ctx.field("code")); !problem.empty())
        return refuse(res, 422, problem);

    // Stored under names of our own: a client's file name never becomes a path. The
    // pictures are written under temporary names and get theirs only once the account
    // is committed, so a failed or raced registration leaves nothing behind.
    const std::string passwordHash = hashPassword(password);
    const auto uploads = app.options.data / "uploads";
    std::filesystem::create_directories(uploads);
    std::map<std::string, std::string> stored;
    // Unless keep() is reached, PendingFiles removes what it wrote when it goes out of scope.
    // Every return below, including the 507 and the duplicate inside the transaction, therefore
    // leaves no pictures behind.
    PendingFiles pending(uploads);
    for (const auto &[name, picture] : pictures) {
        // Each stored name is random hex plus the detected extension. The same name is written to
        // disk and into the member row.
        stored[name] = randomHex(16) + picture.second;
        if (!pending.write(stored[name], picture.first->data))
            return refuse(res, 507, "The service has no room left to store the pictures. Please try again later.");
    }
    {
        auto guard = app.db.lock();
        // Returning before commit() ends the block with the transaction uncommitted, so no member
        // row is left.
        Transaction transaction(app.db);
        // Checked again inside the transaction: another registration with the same
        // address may have been committed while this one was hashing and writing.
        if (emailTaken(app, email))
            return refuse(res, 422, "The email has already been taken.");
        app.db.exec("INSERT INTO members (name, email, phone, password_hash, identification_card, money_receipt, created_at) "
                    "VALUES (?, ?, ?, ?, ?, ?, ?)",
                    {*ctx.field("name"), email, *ctx.field("phone"), passwordHash, stored["identification_card"],
                     stored["money_receipt"], unixNow()});
        // Removing the code row in the same transaction stops the same code from creating a second
        // account.
        app.db.exec("DELETE FROM otps WHERE email = ?", {email});
        transaction.commit();
        // keep() runs only after commit, so files get their final names once a row refers to them.
        // If it never runs, sweepUploads can complete the rename from the row.
        pending.keep();
    }
    sendJson(res, 200, json{{"message", "Your account has been created. You can sign in now."}});
}

} // namespace

// Both handlers capture app by reference, so app must outlive the router.
void addRegistrationRoutes(App &app)
{
    app.routes.add("POST", "/api/v1/auth/send-otp", [&app](Ctx &ctx, httplib::Response &res) { sendOtp(app, ctx, res); });
    app.routes.add("POST", "/api/v1/auth/register", [&app](Ctx &ctx, httplib::Response &res) { registerMember(app, ctx, res); });
}
