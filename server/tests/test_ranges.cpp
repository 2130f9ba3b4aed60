// Range requests on the media files, as players and download tools send them.
#include "standin_process.h"

#include <gtest/gtest.h>

#include <cstdio>

class Ranges : public ServiceSuite<> {
protected:
    // The path of the poster image that every range below is measured against.
    static std::string posterPath() { return "/media/" + std::string("poster1.png"); }
};

TEST_F(Ranges, AnsweredWithinTheFile)
{
    auto cli = s->client(120);
    const auto whole = cli.Get(posterPath());
    ASSERT_TRUE(whole);
    ASSERT_EQ(whole->status, 200);
    // The real length of the file, from a plain GET, so that each expected Content-Range is built
    // from it instead of from a fixed number.
    const size_t size = whole->body.size();
    ASSERT_GT(size, 100u);
    const std::string total = "/" + std::to_string(size);

    struct Case {
        std::string range;
        int status;
        std::string contentRange;  // "" when none is expected
        size_t from, length;
    };
    const std::vector<Case> cases{
        {"bytes=0-15", 206, "bytes 0-15" + total, 0, 16},
        {"bytes=10-", 206, "bytes 10-" + std::to_string(size - 1) + total, 10, size - 10},
        {"bytes=-20", 206, "bytes " + std::to_string(size - 20) + "-" + std::to_string(size - 1) + total, size - 20, 20},
        {"bytes=5-999999999", 206, "bytes 5-" + std::to_string(size - 1) + total, 5, size - 5},
        {"bytes=" + std::to_string(size - 1) + "-", 206, "bytes " + std::to_string(size - 1) + "-" + std::to_string(size - 1) + total, size - 1, 1},
        {"bytes=" + std::to_string(size) + "-", 416, "bytes */" + std::to_string(size), 0, 0},
        {"bytes=" + std::to_string(size + 1000) + "-" + std::to_string(size + 2000), 416, "bytes */" + std::to_string(size), 0, 0},
        {"bytes=0-0,1-1,2-2", 206, "bytes 0-0" + total, 0, 1},
    };
    for (const auto &c : cases) {
        const auto reply = cli.Get(posterPath(), {{"Range", c.range}});
        ASSERT_TRUE(reply) << c.range;
        EXPECT_EQ(reply->status, c.status) << c.range;
        EXPECT_EQ(reply->get_header_value("Content-Range"), c.contentRange) << c.range;
        // Only partial replies are checked for length and content; a 416 carries no part of the
        // file.
        if (c.status == 206) {
            EXPECT_EQ(reply->get_header_value("Content-Length"), std::to_string(c.length)) << c.range;
            EXPECT_EQ(reply->body, whole->body.substr(c.from, c.length)) << c.range;
        }
    }

    // Hundreds of overlapping ranges are not a way to make the service send gigabytes.
    std::string many = "bytes=0-";
    // Builds "bytes=0-,1-,2-,...,699-": 700 open-ended ranges. If each were sent in full, the
    // reply would be close to 700 times the file size. The check below allows no more than one
    // file's worth.
    for (int i = 1; i < 700; ++i) {
        many += ',';
        many += std::to_string(i);
        many += '-';
    }
    const auto flood = cli.Get(posterPath(), {{"Range", many}});
    ASSERT_TRUE(flood);
    EXPECT_LE(flood->body.size(), size);
}

TEST_F(Ranges, CurlResumesAndSeesTheEnd)
{
    if (std::system("command -v curl >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "curl is not installed";
    auto cli = s->client(120);
    const auto whole = cli.Get(posterPath());
    ASSERT_TRUE(whole);
    const std::string url = "http://127.0.0.1:" + std::to_string(s->port) + posterPath();
    // Runs a shell command and returns everything it wrote to stdout; an empty string if popen
    // failed.
    auto run = [](const std::string &command) {
        std::string out;
        FILE *pipe = popen(command.c_str(), "r");
        char buffer[4096];
        size_t n;
        while (pipe && (n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
            out.append(buffer, n);
        if (pipe)
            pclose(pipe);
        return out;
    };
    // curl -r asks for a range and prints the status it got.
    EXPECT_EQ(run("curl -s -o /dev/null -w '%{http_code} %{size_download}' -r 4-9 '" + url + "'"), "206 6");
    // Resuming at exactly the file size, as a finished download does, must give 416 rather than
    // the file again.
    EXPECT_EQ(run("curl -s -o /dev/null -w '%{http_code}' -r " + std::to_string(whole->body.size()) + "- '" + url + "'"), "416");
    // Without -o, curl writes the body to stdout, so the bytes from offset 100 to the end are
    // compared directly.
    EXPECT_EQ(run("curl -s -r 100- '" + url + "'"), whole->body.substr(100));
}
