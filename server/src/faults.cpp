/*
 * Injects test faults into HTTP replies. readFault checks a JSON description and fills a Fault,
 * and Faults keeps a mutex-guarded list. take hands out the first fault matching a request's
 * method and path, using up one of its count. applyFault then replies, delays, stalls, cuts,
 * garbles or trickles on the live connection. That connection is found by scanning the process's
 * descriptors for the socket with the request's two ports, and a short label for logging is
 * returned.
 */
#include "faults.h"

#include <algorithm>
#include <arpa/inet.h>
#include <filesystem>
#include <netinet/in.h>
#include <poll.h>
#include <sodium.h>
#include <sys/socket.h>
#include <thread>

namespace {

// readFault rejects any action not listed here; applyFault treats a listed one that matches none
// of its earlier branches as trickle.
const char *kActions[] = {"reply", "stall", "stall-body", "trickle", "drop", "delay", "garble"};

int portOf(const sockaddr_storage &addr)
{
    if (addr.ss_family == AF_INET)
        return ntohs(reinterpret_cast<const sockaddr_in &>(addr).sin_port);
    if (addr.ss_family == AF_INET6)
        return ntohs(reinterpret_cast<const sockaddr_in6 &>(addr).sin6_port);
    return -1;
}

// httplib does not hand the connection to handlers; find it by its two port numbers.
int connectionSocket(const httplib::Request &req)
{
    std::error_code ec;
    for (const auto &entry : std::filesystem::directory_iterator("/proc/self/fd", ec)) {
        int fd = -1;
        try {
            // Entries whose names do not parse as a number are skipped.
            fd = std::stoi(entry.path().filename().string());
        } catch (...) {
            continue;
        }
        sockaddr_storage local{}, peer{};
        socklen_t localLen = sizeof local, peerLen = sizeof peer;
        // Descriptors that are not connected sockets fail one of these calls and are skipped.
        if (getsockname(fd, reinterpret_cast<sockaddr *>(&local), &localLen) != 0
            || getpeername(fd, reinterpret_cast<sockaddr *>(&peer), &peerLen) != 0)
            continue;
        // The local port alone matches every connection on the service; the remote port narrows it
        // to this client's connection.
        if (portOf(local) == req.local_port && portOf(peer) == req.remote_port)
            return fd;
    }
    // -1 means none was found; peerClosed and dropConnection then do nothing.
    return -1;
}

bool peerClosed(int fd)
{
    if (fd < 0)
        return false;
    // With a zero timeout, poll only reports the current state. POLLRDHUP flags a peer that shut
    // down its sending side.
    pollfd p{fd, static_cast<short>(POLLIN | POLLRDHUP), 0};
    if (poll(&p, 1, 0) <= 0)
        return false;
    if (p.revents & (POLLRDHUP | POLLHUP | POLLERR))
        return true;
    char c;
    // Peeking leaves any pending request bytes in place; a zero-byte read means the peer closed in
    // order.
    return recv(fd, &c, 1, MSG_PEEK | MSG_DONTWAIT) == 0;
}

// Sleeps until the deadline, the client hanging up or the server stopping; false unless the time ran out.
bool waitQuietly(int fd, int ms, const std::atomic<bool> &stopping)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < deadline) {
        if (stopping || peerClosed(fd))
            return false;
        // The 20 ms step bounds how late a hang-up or stop is noticed.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

void dropConnection(int fd)
{
    if (fd >= 0)
        shutdown(fd, SHUT_RDWR);
}

} // namespace

namespace {

// "\"key\" must be ...", appended piece by piece (GCC 12 warns, wrongly, on a
// prefixed temporary).
std::string mustBe(const char *key, const char *what)
{
    std::string text = "\"";
    text += key;
    text += "\" must be ";
    text += what;
    return text;
}

// A wrong type or value in a fault is the test's mistake: it gets a message, not a 500.
std::string readFault(const json &fault, Fault &f)
{
    // Types are all checked before any field is read, so the typed gets below cannot throw; add
    // discards f whenever a message comes back.
    if (!fault.is_object() || !fault.contains("path") || !fault["path"].is_string())
        return "A fault needs a \"path\".";
    for (const char *key : {"action", "method", "body", "body_base64", "content_type"})
        if (fault.contains(key) && !fault[key].is_string())
            return mustBe(key, "a text.");
    for (const char *key : {"count", "status", "delay_ms"})
        if (fault.contains(key) && !fault[key].is_number_integer())
            return mustBe(key, "a whole number.");
    if (fault.contains("headers") && !fault["headers"].is_object())
        return "\"headers\" must be an object of texts.";
    f.path = fault["path"];
    f.action = fault.value("action", std::string("reply"));
    if (std::find(std::begin(kActions), std::end(kActions), f.action) == std::end(kActions))
        return "Unknown action \"" + f.action + "\".";
    // An absent method or "any" leaves method empty, which take treats as matching every method.
    if (fault.contains("method") && fault["method"] != "any")
        f.method = fault["method"];
    const auto count = fault.value("count", std::int64_t(1));
    // A reply defaults to 500 and every other action to 200, the status used when trickling a
    // given body.
    const auto status = fault.value("status", std::int64_t(f.action == "reply" ? 500 : 200));
    // -1 stands for no value given, and applyFault then picks each action's own default wait.
    const auto delay = fault.value("delay_ms", std::int64_t(-1));
    if (count < 1 || count > 1000000)
        return "\"count\" must be between 1 and 1000000.";
    if (status < 100 || status > 599)
        return "\"status\" must be between 100 and 599.";
    if (delay < -1 || delay > 600000)
        return "\"delay_ms\" must be between 0 and 600000.";
    f.count = static_cast<int>(count);
    f.status = static_cast<int>(status);
    f.delayMs = static_cast<int>(delay);
    if (fault.contains("body"))
        f.body = fault["body"].get<std::string>();
    if (fault.contains("body_base64")) {
        const std::string text = fault["body_base64"];
        // Decoded base64 is never longer than its text, so this buffer suffices; it is cut to the
        // decoded length below.
        std::string bytes(text.size(), '\0');
        size_t length = 0;
        if (sodium_base642bin(reinterpret_cast<unsigned char *>(bytes.data()), bytes.size(), text.data(), text.size(),
                              nullptr, &length, nullptr, sodium_base64_VARIANT_ORIGINAL)
            != 0)
            return "\"body_base64\" is not base64.";
        bytes.resize(length);
        // Assigned after body, so body_base64 wins when both are given.
        f.body = std::move(bytes);
    }
    f.contentType = fault.value("content_type", std::string("application/json"));
    if (fault.contains("headers")) {
        for (const auto &[name, value] : fault["headers"].items()) {
            if (!value.is_string())
                return "\"headers\" must be an object of texts.";
            // Headers are applied in the order the parsed object yields them.
            f.headers.emplace_back(name, value.get<std::string>());
        }
    }
    return {};
}

} // namespace

std::string Faults::add(const json &fault)
{
    Fault f;
    // A rejected fault is never stored, and the lock is taken only for the push.
    if (auto error = readFault(fault, f); !error.empty())
        return error;
    std::lock_guard guard(m_mutex);
    m_faults.push_back(std::move(f));
    return {};
}

void Faults::clear()
{
    std::lock_guard guard(m_mutex);
    m_faults.clear();
}

std::optional<Fault> Faults::take(const std::string &method, const std::string &path)
{
    std::lock_guard guard(m_mutex);
    // Faults are searched in the order added, so an earlier match shadows later ones for the same
    // path and method.
    for (auto it = m_faults.begin(); it != m_faults.end(); ++it) {
        if (it->path != path || (!it->method.empty() && it->method != method))
            continue;
        // Copied before the decrement: a fault with count 3 serves three requests and is then
        // erased.
        Fault f = *it;
        if (--it->count <= 0)
            m_faults.erase(it);
        return f;
    }
    return std::nullopt;
}

std::string applyFault(const Fault &fault, const httplib::Request &req, httplib::Response &res,
                       const std::function<void()> &handle, const std::atomic<bool> &stopping)
{
    // Found once, up front, so every branch watches or cuts the same connection.
    const int fd = connectionSocket(req);
    // A reply replaces the real handler, which never runs.
    if (fault.action == "reply") {
        res.status = fault.status;
        for (const auto &[name, value] : fault.headers)
            res.set_header(name, value);
        res.set_content(fault.body.value_or(""), fault.contentType);
        return "fault: reply";
    }
    if (fault.action == "delay") {
        // Waits 1000 ms unless given; the handler runs even when the wait ended early on a hang-up
        // or stop.
        waitQuietly(fd, fault.delayMs < 0 ? 1000 : fault.delayMs, stopping);
        handle();
        return "fault: delay";
    }
    if (fault.action == "drop" || fault.action == "stall") {
        if (fault.action == "stall")
            waitQuietly(fd, fault.delayMs < 0 ? 120000 : fault.delayMs, stopping);
        dropConnection(fd);
        res.status = 500;  // never reaches the client
        return "fault: " + fault.action;
    }
    if (fault.action == "garble") {
        // Bytes that are no HTTP reply at all, then the end of the connection.
        static const char junk[] = "NOT HTTP AT ALL\r\n\r\n";
        ::send(fd, junk, sizeof junk - 1, MSG_NOSIGNAL);
        dropConnection(fd);
        res.status = 500;  // never reaches the client
        return "fault: garble";
    }
    if (fault.action == "stall-body") {
        // Without a body, a fragment of JSON that never closes is sent.
        const std::string body = fault.body.value_or(R"({"data": [{"id": 1, "name": "partial")");
        const size_t sent = std::max<size_t>(1, body.size() / 2);
        const int ms = fault.delayMs < 0 ? 120000 : fault.delayMs;
        res.status = 200;
        // The declared length is 1024 bytes more than the body, so the client keeps waiting. A
        // 40-byte body sends 20 bytes, then holds the connection for the wait, and returning false
        // ends the reply short.
        res.set_content_provider(body.size() + 1024, fault.contentType,
                                 [body, sent, ms, fd, &stopping](size_t offset, size_t, httplib::DataSink &sink) {
                                     if (offset == 0)
                                         sink.write(body.data(), sent);
                                     waitQuietly(fd, ms, stopping);
                                     return false;  // never complete the promised length
                                 });
        return "fault: stall-body";
    }
    // trickle: the real reply (or the given body), one byte at a time.
    std::string contentType = fault.contentType;
    std::string body;
    if (fault.body) {
        res.status = fault.status;
        body = *fault.body;
    } else {
        // The real handler fills res; its body and type are taken here and then sent through the
        // provider instead.
        handle();
        body = res.body;
        contentType = res.get_header_value("Content-Type");
    }
    const int ms = fault.delayMs < 0 ? 300 : fault.delayMs;
    res.body.clear();
    // Cleared so the handler's values do not remain beside the ones set_content_provider adds.
    res.headers.erase("Content-Type");
    res.headers.erase("Content-Length");
    res.set_content_provider(body.size(), contentType,
                             [body, ms, fd, &stopping](size_t offset, size_t, httplib::DataSink &sink) {
                                 // The first byte goes out at once and each later one after the
                                 // wait. A 10-byte body at the 300 ms default takes about 2.7 s,
                                 // and it stops early if the client hangs up or the server stops.
                                 if (offset > 0 && !waitQuietly(fd, ms, stopping))
                                     return false;
                                 // One byte per call; a failed write returns false and ends the
                                 // reply.
                                 return sink.write(body.data() + offset, 1);
                             });
    return "fault: trickle";
}
