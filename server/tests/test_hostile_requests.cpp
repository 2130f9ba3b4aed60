// Requests an attacker or a broken client sends: over-long or non-UTF-8 fields,
// malformed bodies, test-control bodies on a service without the controls,
// malformed faults and a flood of wrong passwords.
#include "standin_process.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <poll.h>
#include <sys/socket.h>
#include <netinet/in.h>
#include <arpa/inet.h>
#include <unistd.h>

using namespace std::chrono_literals;

class HostileRequests : public ServiceSuite<true> {};

namespace {

// A raw loopback connection, for requests no HTTP client would send.
class RawConnection {
public:
    explicit RawConnection(int port)
    {
        m_fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(static_cast<uint16_t>(port));
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (connect(m_fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0) {
            close(m_fd);
            m_fd = -1;
        }
    }
    ~RawConnection()
    {
        if (m_fd >= 0)
            close(m_fd);
    }
    // MSG_NOSIGNAL makes a peer that has already closed give an error here instead of a SIGPIPE
    // that would end the whole test binary. Returns true only if one send call took every byte.
    bool send(const std::string &bytes) { return ::send(m_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) == ssize_t(bytes.size()); }
    // What arrives within `wait` (until the peer closes or stops sending).
    std::string receive(std::chrono::milliseconds wait)
    {
        std::string text;
        // One deadline for the whole read, so several partial reads cannot stretch the total wait
        // past `wait`.
        const auto deadline = std::chrono::steady_clock::now() + wait;
        char buffer[4096];
        while (std::chrono::steady_clock::now() < deadline) {
            pollfd p{m_fd, POLLIN, 0};
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            // The wait is at least 1 ms, because a timeout of 0 would make poll return at once and
            // end the loop before the deadline. Example: with 0.4 ms left, count() is 0 and poll
            // still waits 1 ms. A timeout or a poll error ends the read.
            if (poll(&p, 1, int(std::max<long>(1, left.count()))) <= 0)
                break;
            const ssize_t n = recv(m_fd, buffer, sizeof buffer, 0);
            // Zero means the peer closed the connection; a negative value is a receive error. Both
            // end the read.
            if (n <= 0)
                break;
            text.append(buffer, size_t(n));
            // Stops early once the head has ended and a closing brace has arrived, which is enough
            // for the JSON error replies these tests expect. A reply with no brace is read until
            // the deadline or until the peer closes.
            if (text.find("\r\n\r\n") != std::string::npos && text.find("}") != std::string::npos)
                break;
        }
        return text;
    }
    int fd() const { return m_fd; }

private:
    int m_fd = -1;
};

} // namespace

// Each case breaks exactly one limit: 256 is one past the 255 allowed for a name, 33 digits is one
// past the 32 allowed for a phone, and the last five names are byte sequences the labels describe
// as invalid UTF-8.
TEST_F(HostileRequests, FieldsTooLongOrNotUtf8Are422NamingTheField)
{
    struct Case {
        const char *label;
        std::string name;
        std::string phone;
        const char *expected;
    };
    const std::vector<Case> cases{
        {"256-character name", std::string(256, 'n'), "1", "The name field must not be longer than 255"},
        {"64 KB name", std::string(65 * 1024, 'n'), "1", "The name field must not be longer than 255"},
        {"33-digit phone", "N", std::string(33, '1'), "The phone field must not be longer than 32"},
        {"bytes that are never UTF-8", "\xff\xfe", "1", "The name field must be valid UTF-8"},
        {"cut-off sequence", "ab\xc3", "1", "The name field must be valid UTF-8"},
        {"UTF-16 surrogate", "\xed\xa0\x80", "1", "The name field must be valid UTF-8"},
        {"overlong slash", "\xc0\xaf", "1", "The name field must be valid UTF-8"},
        {"past U+10FFFF", "\xf4\x90\x80\x80", "1", "The name field must be valid UTF-8"},
    };
    for (const auto &c : cases) {
        // A new client for each case, so a connection the service closed after a refusal cannot
        // affect the next case.
        auto cli = s->client();
        const httplib::MultipartFormDataItems form{
            {"email", "a@example.com", "", ""}, {"name", c.name, "", ""}, {"phone", c.phone, "", ""}};
        const auto result = cli.Put("/api/v1/auth/profile", {{"Authorization", "Bearer " + token}}, form);
        ASSERT_TRUE(result) << c.label;
        EXPECT_EQ(result->status, 422) << c.label;
        // The message must name the field that failed, not just give the status.
        EXPECT_NE(result->body.find(c.expected), std::string::npos) << c.label << " " << result->body;
    }
    // In JSON too: a name of a million characters is refused, not stored.
    const auto huge = s->putJson("auth/profile", {{"name", std::string(1000000 - 200, 'n')}, {"email", "a@example.com"}, {"phone", "1"}}, token);
    EXPECT_EQ(huge.status, 422);
    EXPECT_NE(huge.raw.find("The name field must not be longer than 255"), std::string::npos) << huge.raw;

    // Nothing of it was stored; a name of 255 characters (of two bytes each) still is.
    EXPECT_EQ(s->get("auth/user-data", token).body["email"], s->demoEmail);
    // 255 characters of two bytes each make 510 bytes; a 200 reply shows the limit counts
    // characters, not bytes.
    std::string longest;
    for (int i = 0; i < 255; ++i)
        longest += "\xd9\x85";
    const auto ok = s->putJson("auth/profile", {{"name", longest}, {"email", s->demoEmail}, {"phone", "1"}}, token);
    EXPECT_EQ(ok.status, 200) << ok.raw;
}

TEST_F(HostileRequests, MalformedBodiesAre400WithMessage)
{
    // Sent over a raw socket because an HTTP client library would not build these broken bodies.
    const std::string auth = "Authorization: Bearer " + token + "\r\n";
    // The multipart body has no closing "--XyZ--" boundary and ends in stray text.
    const std::string multipart = "--XyZ\r\nContent-Disposition: form-data; name=\"name\"\r\n\r\nN\r\n--XyZ\r\nbroken";
    // The Content-Length values match the bodies: "not gzipped!" is 12 bytes and "{}" is 2.
    // Because of this, each failure comes from the decoding step, not from reading the body.
    const std::pair<const char *, std::string> cases[] = {
        {"multipart without its closing boundary",
         "PUT /api/v1/auth/profile HTTP/1.1\r\nHost: x\r\n" + auth + "Content-Type: multipart/form-data; boundary=XyZ\r\n"
             + "Content-Length: " + std::to_string(multipart.size()) + "\r\nConnection: close\r\n\r\n" + multipart},
        {"gzip that is not gzip",
         "PUT /api/v1/auth/profile HTTP/1.1\r\nHost: x\r\n" + auth
             + "Content-Type: application/json\r\nContent-Encoding: gzip\r\nContent-Length: 12\r\nConnection: close\r\n\r\nnot gzipped!"},
        {"unknown encoding",
         "PUT /api/v1/auth/profile HTTP/1.1\r\nHost: x\r\n" + auth
             + "Content-Type: application/json\r\nContent-Encoding: xz\r\nContent-Length: 2\r\nConnection: close\r\n\r\n{}"},
    };
    for (const auto &[label, request] : cases) {
        // A new connection for each case, because every request asks for Connection: close.
        RawConnection raw(s->port);
        ASSERT_TRUE(raw.send(request)) << label;
        const std::string reply = raw.receive(5s);
        // rfind with position 0 tests the prefix, so the status line must come first in the reply.
        EXPECT_EQ(reply.rfind("HTTP/1.1 400", 0), 0u) << label << "\n" << reply;
        EXPECT_NE(reply.find("\"message\""), std::string::npos) << label << "\n" << reply;
    }
}

TEST_F(HostileRequests, TestControlBodiesAreRefusedUnreadWithoutTheOption)
{
    // A second service started with false, and therefore without the test controls this suite
    // relies on.
    StandinProcess plain(false);
    for (const char *path : {"/__test/faults", "/__test/requests"}) {
        RawConnection raw(plain.port);
        // Announces 60 MB and sends none of it: the answer must not wait for the body.
        ASSERT_TRUE(raw.send(std::string("POST ") + path
                             + " HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\nContent-Length: 60000000\r\n\r\n{"));
        // If the service waited for the 60 MB it was promised, nothing would arrive within 3 s,
        // and the empty reply would fail the prefix check below.
        const std::string reply = raw.receive(3s);
        EXPECT_EQ(reply.rfind("HTTP/1.1 404", 0), 0u) << path << "\n" << reply;
    }
}

TEST_F(HostileRequests, MalformedFaultsAre422)
{
    // In each case one field has the wrong type or range: a string count, a string status, the
    // statuses 99 and 600 on either side of the valid range, a fractional delay, a numeric action,
    // an array body, headers as a string, bad base64, a numeric path, and a top-level array.
    const json cases[] = {
        {{"path", "/x"}, {"count", "two"}},
        {{"path", "/x"}, {"status", "500"}},
        {{"path", "/x"}, {"status", 99}},
        {{"path", "/x"}, {"status", 600}},
        {{"path", "/x"}, {"delay_ms", 1.5}},
        {{"path", "/x"}, {"action", 3}},
        {{"path", "/x"}, {"body", json::array()}},
        {{"path", "/x"}, {"headers", "Location: /"}},
        {{"path", "/x"}, {"body_base64", "not base64!"}},
        {{"path", 7}},
        json::array(),
    };
    auto cli = s->client();
    for (const auto &fault : cases) {
        const auto result = cli.Post("/__test/faults", fault.dump(), "application/json");
        ASSERT_TRUE(result) << fault;
        EXPECT_EQ(result->status, 422) << fault << result->body;
        // json::parse throws on a body that is not JSON, which also ends the case as a failure.
        EXPECT_TRUE(json::parse(result->body)["message"].is_string()) << fault;
    }
    // Clears the faults, so that a case accepted by mistake cannot change replies in later tests
    // of this suite.
    cli.Delete("/__test/faults");
}

TEST_F(HostileRequests, WrongPasswordsFromOneAddressAreLimited)
{
    // A service of its own, with the failure limit set to 3, so the counter starts at zero and no
    // other test shares it.
    StandinProcess limited(true, {}, {"--sign-in-failures", "3"});
    const json wrong{{"email", limited.demoEmail}, {"password", "not-the-password"}};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(limited.postJson("auth/login", wrong).status, 422) << i;
    // After three failures, both another wrong password and the right one are refused with 429, so
    // the limit applies before the password is checked.
    for (const json &body : {wrong, json{{"email", limited.demoEmail}, {"password", limited.demoPassword}}}) {
        const auto refused = limited.postJson("auth/login", body);
        EXPECT_EQ(refused.status, 429);
        ASSERT_TRUE(refused.body["message"].is_string());
        EXPECT_NE(refused.body["message"].get<std::string>().find("wait"), std::string::npos);
    }
}
