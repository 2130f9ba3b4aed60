#include "server.h"

#include <chrono>
#include <filesystem>
#include <iostream>
#include <netinet/in.h>
#include <sys/socket.h>

namespace {

constexpr size_t kMaxFilePart = 10 * 1024 * 1024;  // a larger picture is refused, not kept
constexpr size_t kMaxTextPart = 64 * 1024;
constexpr size_t kMaxBody = 64 * 1024 * 1024;     // what httplib reads at all
constexpr size_t kMaxKept = 24 * 1024 * 1024;     // what one request may make us hold
constexpr size_t kMaxPlainBody = 1024 * 1024;
constexpr size_t kMaxWorkers = 1024;          // beyond this, connections wait for a free worker
constexpr int kBacklog = 1024;
constexpr auto kHeadDeadline = std::chrono::seconds(10);
constexpr auto kBodyDeadline = std::chrono::seconds(60);

std::string peerOf(const httplib::Request &req)
{
    return req.remote_addr + " " + std::to_string(req.remote_port);
}

// httplib listens with a backlog of 5, which makes bursts of connections queue
// for a second; listening again on the bound socket raises it.
void raiseBacklog(int port)
{
    std::error_code ec;
    for (const auto &file : std::filesystem::directory_iterator("/proc/self/fd", ec)) {
        const std::string name = file.path().filename().string();
        if (name.empty() || name.size() > 9 || name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        const int fd = std::stoi(name);
        int listening = 0;
        socklen_t length = sizeof listening;
        sockaddr_storage local{};
        socklen_t localLength = sizeof local;
        if (getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &listening, &length) != 0 || !listening
            || getsockname(fd, reinterpret_cast<sockaddr *>(&local), &localLength) != 0)
            continue;
        const int bound = local.ss_family == AF_INET ? ntohs(reinterpret_cast<sockaddr_in &>(local).sin_port)
                          : local.ss_family == AF_INET6 ? ntohs(reinterpret_cast<sockaddr_in6 &>(local).sin6_port)
                                                        : -1;
        if (bound == port)
            ::listen(fd, kBacklog);
    }
}

} // namespace

Server::Server(App &app)
    : m_app(app)
    , m_watch(kHeadDeadline, kBodyDeadline)
{
    // Each connection holds a worker while it is open: the pool grows with them, and
    // the watch ends those that take too long to send their request.
    m_http.new_task_queue = [] { return new ElasticPool(kMaxWorkers); };
    m_http.set_payload_max_length(kMaxBody);
    m_http.set_keep_alive_timeout(5);
    m_http.set_read_timeout(30);
    m_http.set_write_timeout(30);
    // Small replies on a kept-alive connection must not wait for Nagle's timer.
    m_http.set_tcp_nodelay(true);
    m_http.set_logger([this](const httplib::Request &req, const httplib::Response &) { m_watch.replied(peerOf(req)); });

    auto plain = [this](const httplib::Request &req, httplib::Response &res) { handle(req, res, nullptr); };
    auto withBody = [this](const httplib::Request &req, httplib::Response &res, const httplib::ContentReader &reader) {
        handle(req, res, &reader);
    };
    m_http.Get(".*", plain);
    m_http.Delete(".*", plain);
    m_http.Post(".*", withBody);
    m_http.Put(".*", withBody);
    m_http.Patch(".*", withBody);
    m_http.set_error_handler([](const httplib::Request &, httplib::Response &res) {
        if (res.body.empty())
            refuse(res, res.status, res.status == 413 ? "The request is too large." : "The request could not be served.");
    });
    m_http.set_exception_handler([](const httplib::Request &req, httplib::Response &res, std::exception_ptr ep) {
        std::string what = "unknown";
        try {
            std::rethrow_exception(ep);
        } catch (const std::exception &e) {
            what = e.what();
        } catch (...) {
        }
        std::cerr << "error: " + req.method + " " + req.path + ": " + what + "\n" << std::flush;
        refuse(res, 500, "Server error.");
    });
}

int Server::bind()
{
    const int port = m_app.options.port == 0 ? m_http.bind_to_any_port(m_app.options.host)
                     : m_http.bind_to_port(m_app.options.host, m_app.options.port) ? m_app.options.port
                                                                                    : -1;
    if (port > 0) {
        raiseBacklog(port);
        m_watch.start(port);
    }
    return port;
}

void Server::run()
{
    m_http.listen_after_bind();
}

void Server::stop()
{
    m_stopping = true;
    m_http.stop();
}

void Server::readBody(Ctx &ctx, const httplib::ContentReader &reader, httplib::Response &res)
{
    const bool read = readParts(ctx, reader);
    // httplib says why a body could not be read: 413 over its limit, 415 or 400 for
    // an encoding or a form it cannot take apart (or nothing, for a client gone).
    if (res.status == 413)
        ctx.tooLarge = true;
    else if (!read)
        ctx.unreadable = true;
    res.status = -1;
}

bool Server::readParts(Ctx &ctx, const httplib::ContentReader &reader)
{
    size_t kept = 0;
    if (ctx.req.is_multipart_form_data()) {
        ctx.multipart = true;
        return reader(
            [&](const httplib::MultipartFormData &header) {
                FormPart part;
                part.name = header.name;
                if (!header.filename.empty())
                    part.filename = header.filename;
                part.contentType = header.content_type;
                ctx.parts.push_back(std::move(part));
                return true;
            },
            [&](const char *data, size_t length) {
                FormPart &part = ctx.parts.back();
                part.size += length;
                const size_t cap = part.filename ? kMaxFilePart : kMaxTextPart;
                if (part.data.size() + length <= cap && kept + length <= kMaxKept) {
                    part.data.append(data, length);
                    kept += length;
                } else {
                    part.truncated = true;
                    ctx.tooLarge |= kept + length > kMaxKept;
                }
                return true;
            });
    }
    // Test controls may install large canned replies (only with --test-controls).
    const size_t cap = ctx.req.path.starts_with("/__test/") ? kMaxBody : kMaxPlainBody;
    return reader([&](const char *data, size_t length) {
        if (ctx.body.size() + length <= cap)
            ctx.body.append(data, length);
        else
            ctx.tooLarge = true;
        return true;
    });
}

void Server::handle(const httplib::Request &req, httplib::Response &res, const httplib::ContentReader *reader)
{
    const auto started = std::chrono::steady_clock::now();
    const bool testPath = req.path.starts_with("/__test/");
    if (testPath && !m_app.options.testControls) {
        // Refused before a byte of the body is read; the connection cannot be reused.
        refuse(res, 404, "Not found.");
        res.set_header("Connection", "close");
        logRequest(req.method, req.path, 404, 0, "");
        return;
    }
    Ctx ctx{req};
    m_watch.headRead(peerOf(req));
    // httplib undoes gzip, deflate and brotli itself and would pass any other
    // encoding through as if it were none.
    const std::string encoding = req.get_header_value("Content-Encoding");
    ctx.unreadable = !encoding.empty() && encoding != "gzip" && encoding != "deflate" && encoding != "br" && encoding != "identity";
    if (reader && !ctx.unreadable)
        readBody(ctx, *reader, res);
    else
        ctx.body = req.body;
    m_watch.bodyRead(peerOf(req));

    std::string note;
    if (m_app.options.testControls && !testPath) {
        m_app.requests.record(ctx);
        if (auto fault = m_app.faults.take(req.method, req.path))
            note = applyFault(*fault, req, res, [&] { route(ctx, res); }, m_stopping);
    }
    if (note.empty()) {
        if (ctx.unreadable) {
            refuse(res, 400, "The request body could not be read: it is malformed or in an encoding the service does not take.");
            res.set_header("Connection", "close");  // what is left of the body cannot be skipped
        } else if (ctx.tooLarge)
            refuse(res, 413, "The request is too large.");
        else
            route(ctx, res);
    }

    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count();
    logRequest(req.method, req.path, res.status == -1 ? 200 : res.status, ms, note);
}

void Server::route(Ctx &ctx, httplib::Response &res)
{
    try {
        const bool testPath = ctx.req.path.starts_with("/__test/");
        const Router &router = testPath ? m_app.testRoutes : m_app.routes;
        if (testPath && !m_app.options.testControls)
            return refuse(res, 404, "Not found.");
        if (router.dispatch(ctx, res))
            return;
        if (router.knowsPath(ctx.req.path))
            return refuse(res, 405, "Method not allowed.");
        refuse(res, 404, "Not found.");
    } catch (const StorageFull &e) {
        std::cerr << "error: " + ctx.req.method + " " + ctx.req.path + ": " + e.what() + "\n" << std::flush;
        refuse(res, 507, "The service has no room left to store this. Please try again later.");
    } catch (const std::exception &e) {
        std::cerr << "error: " + ctx.req.method + " " + ctx.req.path + ": " + e.what() + "\n" << std::flush;
        refuse(res, 500, "Server error.");
    }
}
