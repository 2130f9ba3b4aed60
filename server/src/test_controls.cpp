// Controls for test suites only (behind --test-controls): faults, recorded requests, the mailed code.
#include "app.h"

#include <regex>

void addTestControlRoutes(App &app)
{
    app.testRoutes.add("POST", "/__test/faults", [&app](Ctx &ctx, httplib::Response &res) {
        const auto fault = ctx.jsonBody();
        if (!fault)
            return refuse(res, 422, "The fault must be a JSON object.");
        if (const auto error = app.faults.add(*fault); !error.empty())
            return refuse(res, 422, error);
        sendJson(res, 200, json{{"message", "Fault armed."}});
    });
    app.testRoutes.add("DELETE", "/__test/faults", [&app](Ctx &, httplib::Response &res) {
        app.faults.clear();
        sendJson(res, 200, json{{"message", "Faults cleared."}});
    });
    app.testRoutes.add("GET", "/__test/requests", [&app](Ctx &ctx, httplib::Response &res) {
        sendJson(res, 200, app.requests.find(ctx.req.get_param_value("path")));
    });
    app.testRoutes.add("DELETE", "/__test/requests", [&app](Ctx &, httplib::Response &res) {
        app.requests.clear();
        sendJson(res, 200, json{{"message", "Requests cleared."}});
    });
    app.testRoutes.add("GET", "/__test/outbox/latest", [&app](Ctx &ctx, httplib::Response &res) {
        const auto mail = app.outbox.latestTo(ctx.req.get_param_value("email"));
        std::smatch match;
        static const std::regex code(R"(code is (\d{6}))");
        if (!mail || !std::regex_search(*mail, match, code))
            return refuse(res, 404, "No mail with a code for that address.");
        sendJson(res, 200, json{{"code", match[1].str()}});
    });
}
