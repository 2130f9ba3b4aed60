/*
 * GoogleTest cases for sign-in, tokens and account changes, all run against one shared service
 * without a signed-in token. Each test that changes an account first registers its own address.
 * Because the service lives for the whole suite, changes to the demo member or to another test's
 * address would carry over into later tests.
 */
#include "standin_process.h"

#include <gtest/gtest.h>

class Accounts : public ServiceSuite<> {};

TEST_F(Accounts, LoginReplyHoldsTheMemberAtTopLevelWithTextId)
{
    const auto reply = s->postJson("auth/login", {{"email", s->demoEmail}, {"password", s->demoPassword}, {"mobile_token", nullptr}});
    ASSERT_EQ(reply.status, 200) << reply.raw;
    const json &b = reply.body;
    EXPECT_TRUE(b["id"].is_string());
    EXPECT_EQ(b["email"], s->demoEmail);
    EXPECT_TRUE(b["name"].is_string());
    EXPECT_TRUE(b["phone"].is_string());
    EXPECT_EQ(b["is_admin"], false);
    ASSERT_TRUE(b["token"].is_string());
    // A login token is expected to be a 64-character text.
    EXPECT_EQ(b["token"].get<std::string>().size(), 64u);
    // The member fields sit at the top level of the reply, not under "data".
    EXPECT_FALSE(b.contains("data"));

    const auto user = s->get("auth/user-data", b["token"]);
    ASSERT_EQ(user.status, 200);
    EXPECT_EQ(user.body["id"], b["id"]);
    EXPECT_EQ(user.body["email"], s->demoEmail);
}

TEST_F(Accounts, RefusedSignInIs422WithMessage)
{
    // The cases are a wrong password, an unknown address, a missing password and an empty body.
    // Each must give 422 with a message.
    const json cases[] = {
        {{"email", "demo@example.com"}, {"password", "wrong-password"}},
        {{"email", "nobody@example.com"}, {"password", "demo12345"}},
        {{"email", "demo@example.com"}},
        json::object(),
    };
    for (const auto &body : cases) {
        const auto reply = s->postJson("auth/login", body);
        EXPECT_EQ(reply.status, 422) << body;
        EXPECT_TRUE(reply.body["message"].is_string()) << body;
    }
}

TEST_F(Accounts, EveryMemberEndpointAnswers401WithoutALiveToken)
{
    struct Call {
        const char *method;
        const char *path;
    };
    const Call calls[] = {{"GET", "auth/user-data"},   {"POST", "auth/logout"},      {"POST", "auth/delete-account"},
                          {"PUT", "auth/password"},    {"PUT", "auth/profile"},      {"GET", "video-categories"},
                          {"GET", "video-categories/2/children"}, {"GET", "videos?page=1&category=1"},
                          {"GET", "scanners?page=1"},  {"GET", "products?page=1"},   {"GET", "scanners/1"},
                          {"GET", "products/101"},     {"POST", "scanners/1/order"}, {"POST", "products/101/order"}};
    // Each call is tried with no token and with a token the service never issued. Both must give
    // 401 with the same message.
    for (const std::string token : {"", "0123456789abcdef"}) {
        for (const auto &call : calls) {
            StandinProcess::Reply reply;
            const std::string method = call.method;
            if (method == "GET")
                reply = s->get(call.path, token);
            else if (method == "PUT")
                reply = s->putJson(call.path, json::object(), token);
            else
                reply = s->postEmpty(call.path, token);
            EXPECT_EQ(reply.status, 401) << method << " " << call.path << " token '" << token << "'";
            EXPECT_EQ(reply.body["message"], "Unauthenticated.") << call.path;
        }
    }
}

TEST_F(Accounts, LogoutRevokesOnlyThatToken)
{
    const std::string first = s->login(s->demoEmail, s->demoPassword);
    // Two logins give two separate tokens, so logging out with the first must leave the second
    // working.
    const std::string second = s->login(s->demoEmail, s->demoPassword);
    ASSERT_FALSE(first.empty());
    const auto out = s->postEmpty("auth/logout", first);
    EXPECT_EQ(out.status, 200);
    EXPECT_TRUE(out.body["message"].is_string());
    EXPECT_EQ(s->get("auth/user-data", first).status, 401);
    EXPECT_EQ(s->get("auth/user-data", second).status, 200);
}

TEST_F(Accounts, PasswordChangeChecksOldPasswordAndConfirmation)
{
    ASSERT_EQ(s->registerMember("pw@example.com", "first-pass1").status, 200);
    const std::string token = s->login("pw@example.com", "first-pass1");
    // The refused cases are a wrong old password, a confirmation that does not match, a new
    // password that is too short, and a missing confirmation.
    const json refused[] = {
        {{"old_password", "not-it-at-all"}, {"password", "second-pass2"}, {"password_confirmation", "second-pass2"}},
        {{"old_password", "first-pass1"}, {"password", "second-pass2"}, {"password_confirmation", "other-pass3"}},
        {{"old_password", "first-pass1"}, {"password", "short"}, {"password_confirmation", "short"}},
        {{"old_password", "first-pass1"}, {"password", "second-pass2"}},
    };
    for (const auto &body : refused) {
        const auto reply = s->putJson("auth/password", body, token);
        EXPECT_EQ(reply.status, 422) << body;
        EXPECT_TRUE(reply.body["message"].is_string());
    }
    const auto ok = s->putJson("auth/password",
                               {{"old_password", "first-pass1"}, {"password", "second-pass2"}, {"password_confirmation", "second-pass2"}},
                               token);
    EXPECT_EQ(ok.status, 200);
    EXPECT_TRUE(ok.body["message"].is_string());
    // After a successful change, only the new password signs in.
    EXPECT_TRUE(s->login("pw@example.com", "first-pass1").empty());
    EXPECT_FALSE(s->login("pw@example.com", "second-pass2").empty());
}

TEST_F(Accounts, ProfileUpdateValidatesTheEmail)
{
    ASSERT_EQ(s->registerMember("profile@example.com", "profile-pass").status, 200);
    const std::string token = s->login("profile@example.com", "profile-pass");
    // The refused addresses are malformed, empty, and already taken by the demo member.
    for (const std::string &email : std::vector<std::string>{"not-an-email", "", s->demoEmail}) {
        const auto reply = s->putJson("auth/profile", {{"email", email}, {"name", "N"}, {"phone", "1"}}, token);
        EXPECT_EQ(reply.status, 422) << email;
        EXPECT_TRUE(reply.body["message"].is_string());
    }
    const auto ok = s->putJson("auth/profile", {{"email", "renamed@example.com"}, {"name", "Renamed"}, {"phone", "555"}}, token);
    ASSERT_EQ(ok.status, 200) << ok.raw;
    EXPECT_TRUE(ok.body["message"].is_string());
    const auto user = s->get("auth/user-data", token);
    EXPECT_EQ(user.body["email"], "renamed@example.com");
    EXPECT_EQ(user.body["name"], "Renamed");
    EXPECT_EQ(user.body["phone"], "555");
}

TEST_F(Accounts, DeleteAccountRemovesTheMemberAndTheirTokens)
{
    ASSERT_EQ(s->registerMember("leaving@example.com", "leaving-pass").status, 200);
    const std::string token = s->login("leaving@example.com", "leaving-pass");
    // A second token for the same member checks that deleting the account revokes every token, not
    // only the one used to delete.
    const std::string other = s->login("leaving@example.com", "leaving-pass");
    const auto reply = s->postEmpty("auth/delete-account", token);
    EXPECT_EQ(reply.status, 200);
    EXPECT_TRUE(reply.body["message"].is_string());
    EXPECT_EQ(s->get("auth/user-data", other).status, 401);
    EXPECT_TRUE(s->login("leaving@example.com", "leaving-pass").empty());
}
