/*
 * GoogleTest cases for the scanner and product catalogue, run with the demo member's token from
 * ServiceSuite<true>. They walk the paged lists, check the details and the PDF links, and place
 * orders that must be accepted or refused by stock and by the fields sent.
 */
#include "standin_process.h"

#include <gtest/gtest.h>

class Catalogue : public ServiceSuite<true> {};

TEST_F(Catalogue, ListsEndWhenLastPageIsReached)
{
    // The expected counts are 25 scanners and 31 products. With 10 items a page, that makes
    // (25+9)/10 = 3 pages and (31+9)/10 = 4 pages.
    for (const auto &[kind, expected] : {std::pair{"scanners", 25}, std::pair{"products", 31}}) {
        int items = 0, soldOut = 0, page = 1;
        for (;; ++page) {
            const auto reply = s->get(std::string(kind) + "?page=" + std::to_string(page), token);
            ASSERT_EQ(reply.status, 200);
            for (const auto &item : reply.body["data"]) {
                EXPECT_TRUE(item["id"].is_number_integer());
                EXPECT_TRUE(item["name"].is_string());
                EXPECT_TRUE(item["cover_image"].is_string());
                EXPECT_TRUE(item["short_description"].is_string());
                EXPECT_TRUE(item["price"].is_string() || item["price"].is_number());
                soldOut += item.value("is_sold", false);
                ++items;
            }
            const int last = reply.body["meta"]["last_page"];
            if (last == page)
                break;
            // The test stops if a list never reports its last page, so a broken last_page cannot
            // loop forever.
            ASSERT_LT(page, 10);
        }
        EXPECT_EQ(items, expected) << kind;
        EXPECT_EQ(page, (expected + 9) / 10) << kind;
        EXPECT_GT(soldOut, 0) << kind;
    }
}

TEST_F(Catalogue, DetailsCarryPicturesWithTextIdsAndARealPdf)
{
    // path, pictures (-1: no "media" key at all)
    for (const auto &[path, pictures] : {std::pair{"scanners/1", 5}, std::pair{"products/101", 5}, std::pair{"scanners/2", 3},
                                         std::pair{"scanners/6", -1}, std::pair{"scanners/12", 0}}) {
        const auto reply = s->get(path, token);
        ASSERT_EQ(reply.status, 200) << path;
        const json &d = reply.body["data"];
        if (pictures < 0) {
            EXPECT_FALSE(d.contains("media")) << path;
        } else {
            ASSERT_TRUE(d["media"].is_array()) << path;
            EXPECT_EQ(int(d["media"].size()), pictures) << path;
        }
        for (const auto &m : d.value("media", json::array())) {
            EXPECT_TRUE(m["id"].is_string());
            EXPECT_TRUE(m["url"].is_string());
        }
        const std::string pdf = d["pdf_file"];
        auto cli = s->client();
        const auto file = cli.Get(pdf.substr(pdf.find('/', 7)));
        ASSERT_TRUE(file);
        EXPECT_EQ(file->status, 200);
        EXPECT_EQ(file->body.substr(0, 5), "%PDF-");
    }
    EXPECT_EQ(s->get("scanners/999", token).status, 404);
}

TEST_F(Catalogue, OneProductDoesNotSayWhetherItIsSoldOutAndCanBeOrdered)
{
    const auto reply = s->get("products/102", token);
    ASSERT_EQ(reply.status, 200);
    EXPECT_FALSE(reply.body["data"].contains("is_sold"));
    // The name is only spaces, and for this product such an order is still expected to be created
    // with 201.
    const json order{{"name", "  "}, {"email", "buyer@example.com"}, {"phone", "01000000000"}};
    const auto ordered = s->postJson("products/102/order", order, token);
    EXPECT_EQ(ordered.status, 201);
    EXPECT_EQ(ordered.body["message"], "Order created successfully");
}

TEST_F(Catalogue, OrdersNeedAllThreeFieldsAndAnItemInStock)
{
    const json full{{"name", "Buyer"}, {"email", "buyer@example.com"}, {"phone", "+2010"}};
    for (const char *field : {"name", "email", "phone"}) {
        json body = full;
        body.erase(field);
        const auto reply = s->postJson("scanners/1/order", body, token);
        EXPECT_EQ(reply.status, 422) << field;
        EXPECT_TRUE(reply.body["message"].is_string());
    }
    const auto ok = s->postJson("scanners/1/order", full, token);
    // The accepted order may have any 2xx status.
    EXPECT_GE(ok.status, 200);
    EXPECT_LT(ok.status, 300);

    int soldOutId = 0;
    const auto firstPage = s->get("products?page=1", token);
    // The loop keeps the last sold-out item found on the first page. If page one has none, the
    // ASSERT below stops the test.
    for (const auto &item : firstPage.body["data"])
        if (item["is_sold"] == true)
            soldOutId = item["id"];
    ASSERT_NE(soldOutId, 0);
    const auto refused = s->postJson("products/" + std::to_string(soldOutId) + "/order", full, token);
    EXPECT_EQ(refused.status, 422);
    EXPECT_TRUE(refused.body["message"].is_string());
    // Ordering an unknown product gives 404, not 422.
    EXPECT_EQ(s->postJson("products/9999/order", full, token).status, 404);
}
