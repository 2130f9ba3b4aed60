#pragma once

#include "app.h"
#include "connection_guard.h"

#include <atomic>
#include <httplib.h>

// The HTTP side: reads each request's body, records it, plays armed faults and dispatches.
class Server {
public:
    explicit Server(App &app);
    // Binds the listening socket; returns the port, or -1.
    int bind();
    void run();
    void stop();

private:
    void handle(const httplib::Request &req, httplib::Response &res, const httplib::ContentReader *reader);
    void readBody(Ctx &ctx, const httplib::ContentReader &reader, httplib::Response &res);
    bool readParts(Ctx &ctx, const httplib::ContentReader &reader);
    void route(Ctx &ctx, httplib::Response &res);

    App &m_app;
    ConnectionWatch m_watch;
    httplib::Server m_http;
    std::atomic<bool> m_stopping{false};
};
