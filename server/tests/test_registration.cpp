/*
 * Tests the registration flow: asking for a code by e-mail, then posting the multipart sign-up
 * form with the code and two pictures. The form helper builds a valid form and lets each test
 * replace one field or leave it out, so every refusal case differs from the accepted form in a
 * single way. The mailed code is read back through the suite's mailedCode helper, never from the
 * send-otp reply.
 */
#include "standin_process.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

class Registration : public ServiceSuite<> {
protected:
    // Fields are added in a fixed order. A value in `changes` replaces the default, and the value
    // "<absent>" leaves that field out. Only money_receipt can be replaced among the files.
    static httplib::MultipartFormDataItems form(const std::string &email, const std::string &code,
                                                std::map<std::string, std::string> changes = {})
    {
        std::vector<std::pair<std::string, std::string>> fields{
            {"name", "New Member"}, {"email", email}, {"password", "good-password"}, {"password_confirmation", "good-password"},
            {"mobile_token", ""},   {"phone", "+2012"}, {"code", code}};
        httplib::MultipartFormDataItems items;
        for (auto &[name, value] : fields) {
            if (changes.count(name) && changes[name] == "<absent>")
                continue;
            items.push_back({name, changes.count(name) ? changes[name] : value, "", ""});
        }
        items.push_back({"money_receipt", changes.count("money_receipt") ? changes["money_receipt"] : pngBytes(), "receipt.png", "image/png"});
        // A Windows-style path with ".." segments as the file name, so that the upload test can
        // check the stored name was not taken from it.
        items.push_back({"identification_card", pngBytes(), "..\\..\\C:\\Users\\me\\id.png", "image/png"});
        return items;
    }
};

TEST_F(Registration, CodeGoesByMailNotInTheReply)
{
    const auto reply = s->postJson("auth/send-otp", {{"email", "mailed@example.com"}});
    ASSERT_EQ(reply.status, 200) << reply.raw;
    // The reply does carry a code string, but it must differ from the mailed one, so a client
    // cannot register using the reply alone.
    ASSERT_TRUE(reply.body["data"]["code"].is_string());
    const std::string code = s->mailedCode("mailed@example.com");
    ASSERT_EQ(code.size(), 6u);
    EXPECT_NE(reply.body["data"]["code"], code);

    // A second request for the same address right away is limited with 429.
    const auto again = s->postJson("auth/send-otp", {{"email", "mailed@example.com"}});
    EXPECT_EQ(again.status, 429);
    EXPECT_TRUE(again.body["message"].is_string());

    std::ifstream log(s->data / "standin.log");
    const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("outbox/"), std::string::npos);
    // The log may point to the outbox file but must never contain the code itself.
    EXPECT_EQ(text.find(code), std::string::npos);
}

TEST_F(Registration, AcceptedFormCreatesAMemberWhoCanSignIn)
{
    s->postJson("auth/send-otp", {{"email", "joiner@example.com"}});
    const auto reply = s->postForm("auth/register", form("joiner@example.com", s->mailedCode("joiner@example.com")));
    ASSERT_EQ(reply.status, 200) << reply.raw;
    EXPECT_TRUE(reply.body["message"].is_string());
    EXPECT_FALSE(s->login("joiner@example.com", "good-password").empty());

    // Pictures are kept under names of the service's own, inside the uploads folder.
    int stored = 0;
    for (const auto &entry : fs::directory_iterator(s->data / "uploads")) {
        // The client's file name for the ID card contains "id", so no stored name may contain it.
        EXPECT_EQ(entry.path().filename().string().find("id"), std::string::npos);
        ++stored;
    }
    EXPECT_EQ(stored, 2);
}

TEST_F(Registration, RefusalsAre422WithMessage)
{
    s->postJson("auth/send-otp", {{"email", "refused@example.com"}});
    const std::string code = s->mailedCode("refused@example.com");
    ASSERT_FALSE(code.empty());
    // A wrong code that is sure to differ from the real one, whatever the real code is.
    const std::string wrong = code == "000000" ? "111111" : "000000";
    // "taken e-mail" uses the demo member's address, and "no code asked" uses an address that
    // never requested a code, both with a valid code of another address.
    const std::vector<std::pair<std::string, httplib::MultipartFormDataItems>> cases{
        {"missing phone", form("refused@example.com", code, {{"phone", "<absent>"}})},
        {"short password", form("refused@example.com", code, {{"password", "short"}, {"password_confirmation", "short"}})},
        {"confirmation differs", form("refused@example.com", code, {{"password_confirmation", "other-password"}})},
        {"taken e-mail", form(s->demoEmail, code)},
        {"not a picture", form("refused@example.com", code, {{"money_receipt", "plain text, not an image"}})},
        {"wrong code", form("refused@example.com", wrong)},
        {"no code asked", form("never-asked@example.com", code)},
    };
    for (const auto &[label, items] : cases) {
        const auto reply = s->postForm("auth/register", items);
        EXPECT_EQ(reply.status, 422) << label;
        EXPECT_TRUE(reply.body["message"].is_string()) << label;
    }
    // The right code still works after one wrong try.
    EXPECT_EQ(s->postForm("auth/register", form("refused@example.com", code)).status, 200);
}

TEST_F(Registration, CodeIsLockedAfterFiveWrongTries)
{
    s->postJson("auth/send-otp", {{"email", "guesser@example.com"}});
    const std::string code = s->mailedCode("guesser@example.com");
    // Five wrong codes in a row, after which even the right code is refused.
    const std::string wrong = code == "000000" ? "111111" : "000000";
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(s->postForm("auth/register", form("guesser@example.com", wrong)).status, 422);
    const auto reply = s->postForm("auth/register", form("guesser@example.com", code));
    EXPECT_EQ(reply.status, 422);
    EXPECT_TRUE(reply.body["message"].is_string());
}

TEST_F(Registration, PictureOverTenMegabytesIs413)
{
    s->postJson("auth/send-otp", {{"email", "big@example.com"}});
    const std::string code = s->mailedCode("big@example.com");
    // A valid PNG header followed by 10 MiB of filler, so the picture is just over ten megabytes.
    const auto reply = s->postForm("auth/register",
                                   form("big@example.com", code, {{"money_receipt", pngBytes() + std::string(10 * 1024 * 1024, 'x')}}));
    EXPECT_EQ(reply.status, 413);
    EXPECT_TRUE(reply.body["message"].is_string());
}
