#pragma once

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <regex>
#include <string>
#include <vector>

using json = nlohmann::json;

// One part of a multipart form, in the order it arrived.
struct FormPart {
    std::string name;
    std::optional<std::string> filename;
    std::string contentType;
    std::string data;  // kept only up to the reader's cap
    size_t size = 0;   // bytes received, even beyond the cap
    bool truncated = false;
};

// A request with its body already read, as the route handlers see it.
struct Ctx {
    explicit Ctx(const httplib::Request &request)
        : req(request)
    {
    }

    const httplib::Request &req;
    std::string body;
    bool multipart = false;
    bool tooLarge = false;    // more was sent than the service keeps
    bool unreadable = false;  // a malformed form or an encoding that cannot be undone
    std::vector<FormPart> parts;
    std::vector<std::string> params;  // regex captures of the matched route

    std::optional<json> jsonBody() const;
    const FormPart *part(const std::string &name) const;
    // The text of a JSON body field or a form field; nullopt when missing or not text.
    std::optional<std::string> field(const std::string &name) const;
};

void sendJson(httplib::Response &res, int status, const json &body);
// A refusal the client shows to the member: {"message": text}.
void refuse(httplib::Response &res, int status, const std::string &message);

class Router {
public:
    using Handler = std::function<void(Ctx &, httplib::Response &)>;
    void add(const std::string &method, const std::string &pattern, Handler handler);
    // False when no route matches the method and path.
    bool dispatch(Ctx &ctx, httplib::Response &res) const;
    bool knowsPath(const std::string &path) const;

private:
    struct Route {
        std::string method;
        std::regex pattern;
        Handler handler;
    };
    std::vector<Route> m_routes;
};
