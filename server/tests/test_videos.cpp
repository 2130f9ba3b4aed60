/*
 * Checks the REST listing endpoints using the ServiceSuite<true> fixture, which provides the token
 * used for requests that need sign-in. The endpoints covered are the category tree, paged free and
 * category videos, and poster images. allPages follows pages the way the client does and records
 * each page's size, so tests can assert the exact paging shape. The expected counts (27 free
 * videos, 23 in category 1, 10 in category 6) come from the demo data.
 */
#include "standin_process.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>

class Videos : public ServiceSuite<true> {
protected:
    // Follows pages the way the client does: until a page holds fewer than 10 videos.
    static std::vector<json> allPages(const std::string &path, const std::string &auth, std::vector<size_t> *sizes)
    {
        std::vector<json> videos;
        // The cap of 19 pages stops the loop if a service never returns a short page.
        for (int page = 1; page < 20; ++page) {
            // Adds "page=N" after "?" or "&" depending on whether the path already has a query:
            // "videos?category=1" becomes "videos?category=1&page=2".
            const auto reply = s->get(path + (path.find('?') == std::string::npos ? "?" : "&") + "page=" + std::to_string(page), auth);
            EXPECT_EQ(reply.status, 200);
            const json &data = reply.body["data"];
            sizes->push_back(data.size());
            for (const auto &v : data)
                videos.push_back(v);
            // A page of exactly 10 forces another request, so category 6 ends with an empty page
            // and its sizes are {10, 0}.
            if (data.size() < 10)
                break;
        }
        return videos;
    }
};

TEST_F(Videos, CategoriesAreABareArrayAndChildrenSitUnderData)
{
    const auto top = s->get("video-categories", token);
    ASSERT_EQ(top.status, 200);
    ASSERT_TRUE(top.body.is_array());
    bool withChildren = false, without = false;
    for (const auto &c : top.body) {
        EXPECT_TRUE(c["id"].is_number_integer());
        EXPECT_TRUE(c["name"].is_string());
        ASSERT_TRUE(c["hasChildren"].is_boolean());
        // An empty children list must go with hasChildren false and a non-empty one with true.
        const auto children = s->get("video-categories/" + std::to_string(c["id"].get<int>()) + "/children", token);
        ASSERT_EQ(children.status, 200);
        ASSERT_TRUE(children.body["data"].is_array());
        EXPECT_EQ(children.body["data"].empty(), !c["hasChildren"].get<bool>()) << c;
        (c["hasChildren"].get<bool>() ? withChildren : without) = true;
    }
    // The demo data must contain both kinds of category for the check above to cover both.
    EXPECT_TRUE(withChildren && without);
    // An unknown category id gives 404, not an empty list.
    EXPECT_EQ(s->get("video-categories/999/children", token).status, 404);
}

TEST_F(Videos, FreeVideosPageByTenWithoutSignIn)
{
    std::vector<size_t> sizes;
    const auto videos = allPages("free-videos", "", &sizes);
    EXPECT_EQ(sizes, (std::vector<size_t>{10, 10, 7}));
    const std::regex idPattern(R"(vimeo\.com/(\d+))");
    std::set<int> ids;
    int untitled = 0, noPoster = 0, withHash = 0;
    for (const auto &v : videos) {
        ids.insert(v["id"].get<int>());
        std::smatch m;
        const std::string url = v["url"];
        ASSERT_TRUE(std::regex_search(url, m, idPattern)) << url;
        // A bool adds 1 or 0; this counts urls in the form vimeo.com/<id>/<hex hash>.
        withHash += std::regex_match(url, std::regex(R"(https://vimeo\.com/\d+/[0-9a-f]+)"));
        // The counts must each end above zero, so the data must hold untitled and posterless
        // videos.
        untitled += v["title"].is_null();
        noPoster += v["poster"].is_null();
        if (v["poster"].is_string()) {
            EXPECT_EQ(v["poster"].get<std::string>().rfind("http://127.0.0.1:" + std::to_string(s->port) + "/", 0), 0u);
        }
    }
    // Unique ids across all pages mean no video repeats between pages.
    EXPECT_EQ(ids.size(), videos.size());
    EXPECT_GT(untitled, 0);
    EXPECT_GT(noPoster, 0);
    EXPECT_GT(withHash, 0);
    // A page past the end gives an empty data list.
    EXPECT_TRUE(s->get("free-videos?page=4", "").body["data"].empty());
}

TEST_F(Videos, CategoryVideosPageAndEndOnAnEmptyPageAfterExactlyTen)
{
    std::vector<size_t> sizes;
    allPages("videos?category=1", token, &sizes);
    EXPECT_EQ(sizes, (std::vector<size_t>{10, 10, 3}));
    sizes.clear();
    allPages("videos?category=6", token, &sizes);
    EXPECT_EQ(sizes, (std::vector<size_t>{10, 0}));
    // Without a category the listing gives 422 with a message.
    const auto missing = s->get("videos?page=1", token);
    EXPECT_EQ(missing.status, 422);
    EXPECT_TRUE(missing.body["message"].is_string());
}

TEST_F(Videos, PostersAreRealPictures)
{
    const auto page = s->get("free-videos?page=1", "");
    std::string poster;
    // The last string poster on the page is the one kept.
    for (const auto &v : page.body["data"])
        if (v["poster"].is_string())
            poster = v["poster"];
    ASSERT_FALSE(poster.empty());
    auto cli = s->client(120);
    const auto result = cli.Get(poster.substr(poster.find('/', 7)));
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 200);
    // These are the eight-byte PNG file signature; the explicit length keeps all eight bytes.
    EXPECT_EQ(result->body.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
}
