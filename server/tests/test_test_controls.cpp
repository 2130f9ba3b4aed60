/*
 * Exercises the /__test endpoints the service offers when started with the test option: faults
 * armed per path that replace, drop, stall or slow a matching response; a record of incoming
 * requests that can be read by path and cleared; and direct creation of members. SetUp clears
 * faults and records before each test, and arm posts one fault and requires a 200. A second
 * service started without the option is checked to answer 404 on these paths.
 */
#include "standin_process.h"

#include <gtest/gtest.h>

class TestControls : public ServiceSuite<> {
protected:
    // Faults and recorded requests live in the service the tests share, so each test starts by
    // clearing both; otherwise a fault left armed by one test would change the next.
    void SetUp() override
    {
        auto cli = s->client();
        cli.Delete("/__test/faults");
        cli.Delete("/__test/requests");
    }
    // ASSERT inside a void helper only ends this helper, not the calling test, which then goes on
    // with the fault not armed.
    static void arm(const json &fault)
    {
        auto cli = s->client();
        const auto result = cli.Post("/__test/faults", fault.dump(), "application/json");
        ASSERT_TRUE(result);
        ASSERT_EQ(result->status, 200) << result->body;
    }
};

TEST_F(TestControls, AbsentWithoutTheOption)
{
    StandinProcess plain(false);
    auto cli = plain.client();
    for (const char *path : {"/__test/requests", "/__test/outbox/latest?email=a@b.c"})
        EXPECT_EQ(cli.Get(path)->status, 404) << path;
    // The drop fault posted here must not be applied: the GET of /appcast.xml that follows still
    // gets a 200.
    EXPECT_EQ(cli.Post("/__test/faults", R"({"path": "/appcast.xml", "action": "drop"})", "application/json")->status, 404);
    EXPECT_EQ(cli.Get("/appcast.xml")->status, 200);
}

TEST_F(TestControls, ReplyFaultAppliesToCountMatchingRequestsOnly)
{
    // Limited to two matching GETs, with a body that is not valid JSON.
    arm({{"path", "/api/v1/free-videos"}, {"method", "GET"}, {"count", 2}, {"action", "reply"}, {"status", 200},
         {"body", "{\"data\": [oops"}, {"content_type", "application/json"}});
    // A POST-only fault on the same path; the GETs below must not trigger it, because the method
    // does not match.
    arm({{"path", "/api/v1/free-videos"}, {"method", "POST"}, {"action", "drop"}});
    for (int i = 0; i < 2; ++i) {
        const auto reply = s->get("free-videos?page=1", "");
        EXPECT_EQ(reply.status, 200);
        EXPECT_EQ(reply.raw, "{\"data\": [oops");
    }
    // The third GET is past the count of 2 and gets the real list of ten items again.
    EXPECT_EQ(s->get("free-videos?page=1", "").body["data"].size(), 10u);
}

TEST_F(TestControls, BrokenConnections)
{
    // Its short time-out is what lets the stalled requests below fail quickly instead of waiting
    // the 60 s delay.
    auto cli = s->client(1);
    arm({{"path", "/appcast.xml"}, {"action", "drop"}});
    EXPECT_FALSE(cli.Get("/appcast.xml"));

    arm({{"path", "/appcast.xml"}, {"action", "stall"}, {"delay_ms", 60000}});
    const auto stalled = cli.Get("/appcast.xml");
    ASSERT_FALSE(stalled);
    // The stall shows up as a read error, since the connection is made but nothing arrives before
    // the time-out.
    EXPECT_EQ(stalled.error(), httplib::Error::Read);

    arm({{"path", "/appcast.xml"}, {"action", "stall-body"}, {"delay_ms", 60000}});
    EXPECT_FALSE(cli.Get("/appcast.xml"));

    // A byte every 300 ms keeps a client with a 1 s receive time-out reading to the end.
    arm({{"path", "/appcast.xml"}, {"action", "trickle"}, {"status", 200}, {"body", "{\"a\":1}"}, {"delay_ms", 300}});
    const auto trickled = cli.Get("/appcast.xml");
    ASSERT_TRUE(trickled) << httplib::to_string(trickled.error());
    EXPECT_EQ(trickled->body, "{\"a\":1}");

    // The fifth GET gets a normal 200, so none of the four faults armed above applies to it.
    EXPECT_EQ(cli.Get("/appcast.xml")->status, 200);
}

TEST_F(TestControls, RecordsWhatWasSentInOrder)
{
    // "abc" is sent as the token, so the recorded Authorization header must be "Bearer abc".
    s->get("free-videos?page=2", "abc");
    s->postJson("auth/login", {{"email", "x@example.com"}, {"password", "p"}});
    s->postForm("auth/register", {{"name", "N", "", ""},
                                  {"email", "e@example.com", "", ""},
                                  {"money_receipt", pngBytes(), "r.png", "image/png"},
                                  {"code", "123456", "", ""}});
    auto cli = s->client();

    const json videos = json::parse(cli.Get("/__test/requests?path=/api/v1/free-videos")->body);
    ASSERT_EQ(videos.size(), 1u);
    EXPECT_EQ(videos[0]["method"], "GET");
    EXPECT_EQ(videos[0]["query"], (json{{"page", "2"}}));
    EXPECT_EQ(videos[0]["headers"]["Authorization"], "Bearer abc");

    const json login = json::parse(cli.Get("/__test/requests?path=/api/v1/auth/login")->body);
    ASSERT_EQ(login.size(), 1u);
    // The JSON body is recorded as a string and parsed again here to compare it by content.
    EXPECT_EQ(json::parse(login[0]["body"].get<std::string>()), (json{{"email", "x@example.com"}, {"password", "p"}}));

    const json form = json::parse(cli.Get("/__test/requests?path=/api/v1/auth/register")->body);
    ASSERT_EQ(form.size(), 1u);
    const json &parts = form[0]["parts"];
    // Parts are recorded in the order they were sent. Text parts have a null filename, and file
    // parts are recorded by name, type and size, with no value.
    ASSERT_EQ(parts.size(), 4u);
    const char *order[] = {"name", "email", "money_receipt", "code"};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(parts[i]["name"], order[i]);
    EXPECT_EQ(parts[1]["value"], "e@example.com");
    EXPECT_TRUE(parts[1]["filename"].is_null());
    EXPECT_EQ(parts[2]["filename"], "r.png");
    EXPECT_EQ(parts[2]["content_type"], "image/png");
    EXPECT_EQ(parts[2]["size"], pngBytes().size());
    EXPECT_FALSE(parts[2].contains("value"));

    cli.Delete("/__test/requests");
    // After the DELETE, the same query returns an empty list.
    EXPECT_TRUE(json::parse(cli.Get("/__test/requests?path=/api/v1/auth/login")->body).empty());
}

TEST_F(TestControls, MakesMembersDirectlyAdminsIncluded)
{
    auto cli = s->client();
    const auto made = cli.Post("/__test/members",
                               R"({"email": "boss@example.com", "password": "boss-pass-1", "is_admin": true})",
                               "application/json");
    ASSERT_TRUE(made);
    ASSERT_EQ(made->status, 200) << made->body;

    const std::string token = s->login("boss@example.com", "boss-pass-1");
    ASSERT_FALSE(token.empty());
    const auto me = s->get("auth/user-data", token);
    EXPECT_EQ(me.body["is_admin"], true);
    EXPECT_EQ(me.body["email"], "boss@example.com");

    // Plain members by default; the usual rules for a taken or malformed address.
    const std::vector<std::pair<std::string, int>> cases = {
        {R"({"email": "plain@example.com", "password": "plain-pass-1"})", 200},
        {R"({"email": "BOSS@example.com", "password": "other-pass-1"})", 422},
        {R"({"email": "not-an-address", "password": "x-pass-123"})", 422},
        {R"({"email": "x@example.com"})", 422},
        {R"({"email": "y@example.com", "password": "y-pass-123", "is_admin": "yes"})", 422},
        {R"([1, 2])", 422},
    };
    for (const auto &[body, status] : cases)
        EXPECT_EQ(cli.Post("/__test/members", body, "application/json")->status, status) << body;
    // A member made without is_admin is not an admin.
    EXPECT_EQ(s->get("auth/user-data", s->login("plain@example.com", "plain-pass-1")).body["is_admin"], false);

    StandinProcess plain(false);
    EXPECT_EQ(plain.client().Post("/__test/members", R"({"email": "a@b.co", "password": "abcdefgh1"})",
                                  "application/json")->status, 404);
}
