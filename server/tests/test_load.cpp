// Many clients at once, all on loopback and bounded in count and time: racing
// registrations, slow clients, bursts of connections, concurrent sign-ins.
#include "standin_process.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <arpa/inet.h>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <future>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class Load : public ServiceSuite<> {};

namespace {

int connectTo(int port)
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

// The peak resident memory of a process, from /proc, in MiB.
long peakMiB(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6)) / 1024;
    return -1;
}

} // namespace

TEST_F(Load, RacingRegistrationsWithOneCodeMakeOneAccountAndLeaveNoFiles)
{
    const std::string email = "racer@example.com";
    s->postJson("auth/send-otp", {{"email", email}});
    const std::string code = s->mailedCode(email);
    ASSERT_FALSE(code.empty());
    const httplib::MultipartFormDataItems form{{"name", "Racer", "", ""},
                                               {"email", email, "", ""},
                                               {"password", "good-password", "", ""},
                                               {"password_confirmation", "good-password", "", ""},
                                               {"phone", "+2012", "", ""},
                                               {"code", code, "", ""},
                                               {"money_receipt", pngBytes(), "r.png", "image/png"},
                                               {"identification_card", pngBytes(), "i.png", "image/png"}};
    std::vector<std::future<StandinProcess::Reply>> replies;
    for (int i = 0; i < 8; ++i)
        replies.push_back(std::async(std::launch::async, [&] { return s->postForm("auth/register", form); }));
    int created = 0;
    for (auto &f : replies) {
        const auto reply = f.get();
        if (reply.status == 200) {
            ++created;
            continue;
        }
        EXPECT_EQ(reply.status, 422) << reply.raw;
        EXPECT_TRUE(reply.body["message"].is_string()) << reply.raw;
    }
    EXPECT_EQ(created, 1);
    int files = 0;
    for (const auto &entry : fs::directory_iterator(s->data / "uploads"))
        files += entry.path().filename().string().find("racer") == std::string::npos ? 1 : 0;
    // Two pictures of the one account (plus those of other tests in this suite: none).
    EXPECT_EQ(files, 2);
    EXPECT_FALSE(s->login(email, "good-password").empty());
}

TEST_F(Load, SlowClientsNeitherStarveOthersNorStayForever)
{
    constexpr int kSlow = 150;
    std::vector<int> slow;
    for (int i = 0; i < kSlow; ++i) {
        const int fd = connectTo(s->port);
        ASSERT_GE(fd, 0) << i;
        slow.push_back(fd);
    }
    auto trickle = [&](const std::string &line) {
        for (int fd : slow)
            ::send(fd, line.data(), line.size(), MSG_NOSIGNAL);
    };
    trickle("GET /api/v1/free-videos?page=1 HTTP/1.1\r\n");
    std::this_thread::sleep_for(500ms);
    trickle("Host: x\r\n");

    // A normal request goes through at once while they all hang on.
    auto cli = s->client(2);
    cli.set_connection_timeout(1, 0);
    const auto started = std::chrono::steady_clock::now();
    const auto normal = cli.Get("/api/v1/free-videos?page=1");
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
    ASSERT_TRUE(normal) << httplib::to_string(normal.error());
    EXPECT_EQ(normal->status, 200);
    std::printf("normal request among %d slow clients: %lld ms\n", kSlow, static_cast<long long>(took.count()));

    // A header line every two seconds keeps a per-read time-out happy, not the
    // deadline for the whole head: the service closes them all within 15 s.
    int closed = 0;
    for (int round = 0; round < 8 && closed < kSlow; ++round) {
        std::this_thread::sleep_for(2s);
        trickle("X-Slow: " + std::to_string(round) + "\r\n");
        closed = 0;
        for (int fd : slow) {
            pollfd p{fd, POLLIN, 0};
            char c;
            if (poll(&p, 1, 0) > 0 && recv(fd, &c, 1, MSG_PEEK | MSG_DONTWAIT) <= 0)
                ++closed;
        }
    }
    EXPECT_EQ(closed, kSlow);
    for (int fd : slow)
        close(fd);
}

TEST_F(Load, ListenBacklogTakesABurst)
{
    // ss shows a listening socket's backlog in its Send-Q column.
    const std::string command = "ss -Hltn 'sport = :" + std::to_string(s->port) + "' 2>/dev/null";
    FILE *pipe = popen(command.c_str(), "r");
    ASSERT_TRUE(pipe);
    char line[512] = "";
    const bool got = std::fgets(line, sizeof line, pipe) != nullptr;
    pclose(pipe);
    if (!got)
        GTEST_SKIP() << "ss is not available";
    char state[32];
    long recvQ = 0, sendQ = 0;
    ASSERT_EQ(std::sscanf(line, "%31s %ld %ld", state, &recvQ, &sendQ), 3) << line;
    EXPECT_GE(sendQ, 128) << line;
}

TEST_F(Load, ConcurrentSignInsHashWithinTheCores)
{
    StandinProcess fresh;
    // Only the shape of the reply matters here; each sign-in hashes once.
    std::vector<std::future<int>> replies;
    for (int i = 0; i < 24; ++i)
        replies.push_back(std::async(std::launch::async, [&] {
            return fresh.postJson("auth/login", {{"email", fresh.demoEmail}, {"password", fresh.demoPassword}}).status;
        }));
    for (auto &f : replies)
        EXPECT_EQ(f.get(), 200);
    const long peak = peakMiB(fresh.pid());
    std::printf("peak memory after 24 concurrent sign-ins: %ld MiB\n", peak);
    // 64 MiB per hash: 24 at once would pass 1.5 GiB.
    EXPECT_GT(peak, 0);
    EXPECT_LT(peak, 24 * 64 / 2);
}
