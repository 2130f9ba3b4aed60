#pragma once

#include "db.h"
#include "faults.h"
#include "http_context.h"
#include "mail_outbox.h"
#include "media.h"
#include "request_log.h"
#include "sign_in_limit.h"

#include <filesystem>
#include <optional>
#include <string>

struct Options {
    std::string host = "127.0.0.1";
    int port = 0;
    std::filesystem::path data;
    std::filesystem::path media;  // empty: DATA/media
    std::string videoToken;       // empty: kept in DATA
    std::string demoEmail = "demo@example.com";
    std::string demoPassword = "demo12345";
    bool testControls = false;
    std::int64_t tokenLifetime = 30 * 24 * 3600;  // seconds since the token was last used
    int signInFailures = 10;                      // refused sign-ins per address and minute
};

struct Member {
    std::int64_t id = 0;
    std::string name;
    std::string email;
    std::string phone;
    std::optional<std::string> profile;
    bool isAdmin = false;
    std::string tokenHash;  // of the token this request came with

    // The member record as the client reads it; ids are texts there.
    json toJson() const;
};

// Everything the routes share. Routes are plain functions registered on the routers.
class App {
public:
    explicit App(Options options);

    Options options;
    std::string origin;  // http://host:port, set once the port is bound
    Db db;
    Media media;
    MailOutbox outbox;
    RequestLog requests;
    Faults faults;
    Router routes;
    Router testRoutes;
    SignInLimit signInLimit;

    std::string url(const std::string &path) const { return origin + path; }
    std::optional<Member> memberById(std::int64_t id);
    std::optional<Member> authenticate(const Ctx &ctx);
    // Sends 401 and yields nothing when the request carries no live token.
    std::optional<Member> requireMember(const Ctx &ctx, httplib::Response &res);
    // The bearer value of the Authorization header (any case of the scheme), or "".
    static std::string bearer(const httplib::Request &req);
};

void addAccountRoutes(App &app);
void addRegistrationRoutes(App &app);
void addVideoRoutes(App &app);
void addCatalogueRoutes(App &app);
void addVideoHostRoutes(App &app);
void addTestControlRoutes(App &app);
