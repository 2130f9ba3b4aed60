#include "server.h"

#include <chrono>
#include <iostream>

namespace {

constexpr size_t kMaxFilePart = 10 * 1024 * 1024;  // a larger picture is refused, not kept
constexpr size_t kMaxTextPart = 64 * 1024;
constexpr size_t kMaxBody = 64 * 1024 * 1024;     // what httplib reads at all
constexpr size_t kMaxKept = 24 * 1024 * 1024;     // what one request may make us hold
constexpr size_t kMaxPlainBody = 1024 * 1024;

} // namespace

Server::Server(App &app)
    : m_app(app)
{
    // Stalled test connections each hold a thread; leave room for plenty of them.
    m_http.new_task_queue = [] { return new httplib::ThreadPool(64); };
    m_http.set_payload_max_length(kMaxBody);
    m_http.set_keep_alive_timeout(5);
    m_http.set_read_timeout(30);
    m_http.set_write_timeout(30);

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
    if (m_app.options.port == 0)
        return m_http.bind_to_any_port(m_app.options.host);
    return m_http.bind_to_port(m_app.options.host, m_app.options.port) ? m_app.options.port : -1;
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

void Server::readBody(Ctx &ctx, const httplib::ContentReader &reader)
{
    size_t kept = 0;
    if (ctx.req.is_multipart_form_data()) {
        ctx.multipart = true;
        // A failed read is a body over httplib's limit (or a client gone, which hears nothing).
        ctx.tooLarge |= !reader(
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
        return;
    }
    // Test controls may install large canned replies (only with --test-controls).
    const size_t cap = ctx.req.path.starts_with("/__test/") ? kMaxBody : kMaxPlainBody;
    ctx.tooLarge |= !reader([&](const char *data, size_t length) {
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
    Ctx ctx{req};
    if (reader)
        readBody(ctx, *reader);
    else
        ctx.body = req.body;

    std::string note;
    const bool testPath = req.path.starts_with("/__test/");
    if (m_app.options.testControls && !testPath) {
        m_app.requests.record(ctx);
        if (auto fault = m_app.faults.take(req.method, req.path))
            note = applyFault(*fault, req, res, [&] { route(ctx, res); }, m_stopping);
    }
    if (note.empty()) {
        if (ctx.tooLarge)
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
    } catch (const std::exception &e) {
        std::cerr << "error: " + ctx.req.method + " " + ctx.req.path + ": " + e.what() + "\n" << std::flush;
        refuse(res, 500, "Server error.");
    }
}
