// Controls for test suites only (behind --test-controls): faults, recorded requests, the mailed code,
// members made directly (admins cannot be registered through the API).
#include "account_rules.h"

#include <regex>

// Each route is added to app.testRoutes, a table separate from app.routes, and every handler
// captures app by reference, so app must outlive the routes.
void addTestControlRoutes(App &app)
{
    app.testRoutes.add("POST", "/__test/faults", [&app](Ctx &ctx, httplib::Response &res) {
        const auto fault = ctx.jsonBody();
        if (!fault)
            return refuse(res, 422, "The fault must be a JSON object.");
        // faults.add returns an error text, and an empty text means the fault was accepted and
        // armed; anything else comes back to the caller as a 422 with that text.
        if (const auto error = app.faults.add(*fault); !error.empty())
            return refuse(res, 422, error);
        sendJson(res, 200, json{{"message", "Fault armed."}});
    });
    app.testRoutes.add("DELETE", "/__test/faults", [&app](Ctx &, httplib::Response &res) {
        app.faults.clear();
        sendJson(res, 200, json{{"message", "Faults cleared."}});
    });
    app.testRoutes.add("GET", "/__test/requests", [&app](Ctx &ctx, httplib::Response &res) {
        // Recorded requests are filtered by the "path" query parameter. When it is absent,
        // get_param_value gives an empty string, which find receives as is.
        sendJson(res, 200, app.requests.find(ctx.req.get_param_value("path")));
    });
    app.testRoutes.add("DELETE", "/__test/requests", [&app](Ctx &, httplib::Response &res) {
        app.requests.clear();
        sendJson(res, 200, json{{"message", "Requests cleared."}});
    });
    app.testRoutes.add("GET", "/__test/outbox/latest", [&app](Ctx &ctx, httplib::Response &res) {
        const auto mail = app.outbox.latestTo(ctx.req.get_param_value("email"));
        std::smatch match;
        // The regex is static, so it is compiled once and shared by all calls. Group 1 captures
        // the six digits that follow "code is ".
        static const std::regex code(R"(code is (\d{6}))");
        // A missing mail and a mail without a six-digit code both give the same 404, so a caller
        // cannot tell the two apart.
        if (!mail || !std::regex_search(*mail, match, code))
            return refuse(res, 404, "No mail with a code for that address.");
        sendJson(res, 200, json{{"code", match[1].str()}});
    });
    app.testRoutes.add("POST", "/__test/members", [&app](Ctx &ctx, httplib::Response &res) {
        const auto body = ctx.jsonBody();
        const auto isText = [&body](const char *key) { return body->contains(key) && (*body)[key].is_string(); };
        if (!body || !body->is_object() || !isText("email") || !isText("password"))
            return refuse(res, 422, "A member needs an email and a password.");
        // The optional fields are checked only when present, and a present field must have the
        // right JSON type; for example, "is_admin": "yes" is refused.
        if ((body->contains("name") && !isText("name")) || (body->contains("phone") && !isText("phone"))
            || (body->contains("is_admin") && !(*body)["is_admin"].is_boolean()))
            return refuse(res, 422, "name and phone are texts, is_admin is true or false.");
        const std::string email = (*body)["email"];
        if (!isValidEmail(email))
            return refuse(res, 422, "The email must be a valid email address.");
        if (emailTaken(app, email))
            return refuse(res, 422, "The email has already been taken.");
        // is_admin defaults to false and is stored as the integer 0 or 1. The name defaults to
        // "Test Member", the phone to an empty text, and the password is stored only as its hash.
        const bool isAdmin = body->value("is_admin", false);
        app.db.exec("INSERT INTO members (name, email, phone, password_hash, is_admin, created_at) VALUES (?, ?, ?, ?, ?, ?)",
                    {body->value("name", std::string("Test Member")), email, body->value("phone", std::string()),
                     hashPassword((*body)["password"].get<std::string>()), static_cast<std::int64_t>(isAdmin), unixNow()});
        sendJson(res, 200, json{{"message", "Member created."}, {"id", app.db.lastInsertId()}});
    });
}
