/*
 * Exercises the service's video-host endpoints and update feed through the ServiceSuite fixture.
 * The fixture's helpers take a video id from the url of a free video on the first page, then ask
 * /video-host/videos/<id> with an optional Authorization header. The tests cover token checks, the
 * file list of a video's details, a byte-range download of a clip, an unknown id, and the update
 * feed with its downloadable file. They depend on the demo data's fixed order: entries 1 and 7 of
 * the first page and a fixed list of renditions.
 */
#include "standin_process.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>

class VideoHost : public ServiceSuite<> {
protected:
    // Uses the second entry (index 1) of the first free-videos page, not the first, and returns
    // the digits after "vimeo.com/" in its url; if the pattern does not match, the unmatched group
    // converts to an empty string.
    static std::string firstVideoId()
    {
        const std::string url = s->get("free-videos?page=1", "").body["data"][1]["url"];
        std::smatch m;
        std::regex_search(url, m, std::regex(R"(vimeo\.com/(\d+))"));
        return m[1];
    }
    // The header is added only for a non-empty value, so the "" case sends no Authorization header
    // at all. The raw Result is returned so callers can check for a transport failure before
    // reading the status.
    static httplib::Result details(const std::string &id, const std::string &authorization)
    {
        auto cli = s->client();
        httplib::Headers headers;
        if (!authorization.empty())
            headers.emplace("Authorization", authorization);
        return cli.Get("/video-host/videos/" + id, headers);
    }
};

TEST_F(VideoHost, AcceptsOnlyItsBearerToken)
{
    const std::string id = firstVideoId();
    // A missing header, a token other than s->videoToken, and the right token under another scheme
    // all give 401. The scheme word is matched case-insensitively: "bearer" and "Bearer" both give
    // 200.
    const std::pair<std::string, int> cases[] = {
        {"", 401},
        {"Bearer 00000000000000000000000000000000", 401},
        {"Basic " + s->videoToken, 401},
        {"bearer " + s->videoToken, 200},
        {"Bearer " + s->videoToken, 200},
    };
    for (const auto &[authorization, status] : cases) {
        const auto result = details(id, authorization);
        ASSERT_TRUE(result);
        // Streaming the header value names the failing case in the message.
        EXPECT_EQ(result->status, status) << authorization;
    }
}

TEST_F(VideoHost, FilesListRenditionsOutOfOrderAmongUnpickableEntries)
{
    const auto result = details(firstVideoId(), "Bearer " + s->videoToken);
    ASSERT_TRUE(result);
    const json body = json::parse(result->body);
    ASSERT_TRUE(body["files"].is_array());
    std::vector<std::string> renditions;
    // Every file link must start with this origin, checked as a prefix with rfind(origin, 0) == 0.
    const std::string origin = "http://127.0.0.1:" + std::to_string(s->port) + "/";
    for (const auto &f : body["files"]) {
        // Entries without a "rendition" key are recorded as "(none)" so the order check below can
        // place them.
        renditions.push_back(f.contains("rendition") ? f["rendition"].get<std::string>() : "(none)");
        ASSERT_TRUE(f["link"].is_string());
        EXPECT_EQ(f["link"].get<std::string>().rfind(origin, 0), 0u);
    }
    // The order is not sorted by size and includes "adaptive" and an entry without a rendition;
    // the service must pass the entries through in exactly this order.
    EXPECT_EQ(renditions, (std::vector<std::string>{"360p", "adaptive", "720p", "(none)", "240p"}));
    EXPECT_GT(body["duration"].get<int>(), 0);

    // The first run may still be making the clips; the service waits for them.
    const std::string link = body["files"][4]["link"];
    auto cli = s->client(300);
    const auto range = cli.Get(link.substr(origin.size() - 1), {{"Range", "bytes=0-15"}});
    ASSERT_TRUE(range);
    ASSERT_EQ(range->status, 206);
    EXPECT_EQ(range->body.size(), 16u);
    // In an MP4 file, bytes 4 to 7 hold the first box's type "ftyp", after its 4-byte size.
    EXPECT_EQ(range->body.substr(4, 4), "ftyp");
    // The total size after the slash is not fixed here, only the prefix.
    EXPECT_EQ(range->get_header_value("Content-Range").rfind("bytes 0-15/", 0), 0u);
    EXPECT_EQ(range->get_header_value("Content-Type"), "video/mp4");
}

TEST_F(VideoHost, OneDemoVideoLacksTheLinkOfAUsableRendition)
{
    // Entry 7 of the first page is the demo video whose first file (360p) has no link while its
    // third file has one.
    const std::string url = s->get("free-videos?page=1", "").body["data"][7]["url"];
    std::smatch m;
    std::regex_search(url, m, std::regex(R"(vimeo\.com/(\d+))"));
    const auto result = details(m[1], "Bearer " + s->videoToken);
    ASSERT_TRUE(result);
    ASSERT_EQ(result->status, 200);
    const json files = json::parse(result->body)["files"];
    EXPECT_EQ(files[0]["rendition"], "360p");
    EXPECT_FALSE(files[0].contains("link"));
    EXPECT_TRUE(files[2]["link"].is_string());
}

TEST_F(VideoHost, UnknownVideoIsAnErrorBodyWithoutFiles)
{
    // Id "1" matches no demo video; the 404 body must carry "error" and no "files" key.
    const auto result = details("1", "Bearer " + s->videoToken);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 404);
    const json body = json::parse(result->body);
    EXPECT_TRUE(body.contains("error"));
    EXPECT_FALSE(body.contains("files"));
}

TEST_F(VideoHost, AppcastOffersOneSignedUpdateThatCanBeDownloaded)
{
    auto cli = s->client();
    const auto result = cli.Get("/appcast.xml");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 200);
    const std::string &feed = result->body;
    EXPECT_NE(feed.find("<channel>"), std::string::npos);
    EXPECT_EQ(feed.find("<item>"), feed.rfind("<item>")); // exactly one offer
    EXPECT_NE(feed.find("sparkle:edSignature=\""), std::string::npos);

    const auto attribute = [&](const std::string &name) {
        const size_t start = feed.find(name + "=\"") + name.size() + 2;
        return feed.substr(start, feed.find('"', start) - start);
    };
    const std::string url = attribute("url");
    // Only the part from "/updates/" on is requested, so the download goes to the test's own
    // client whatever host the feed names.
    const size_t path = url.find("/updates/");
    ASSERT_NE(path, std::string::npos);
    const auto download = cli.Get(url.substr(path));
    ASSERT_TRUE(download);
    EXPECT_EQ(download->status, 200);
    // The "length" attribute must equal the downloaded byte count written as a decimal string.
    EXPECT_EQ(std::to_string(download->body.size()), attribute("length"));
}
