// What the service keeps on disk: a full disk, pictures left by a killed
// registration, who may read the data folder, and how long a token lives.
#include "standin_process.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sys/stat.h>
#include <thread>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

httplib::MultipartFormDataItems registration(const std::string &email, const std::string &code, const std::string &picture)
{
    return {{"name", "Member", "", ""},
            {"email", email, "", ""},
            {"password", "good-password", "", ""},
            {"password_confirmation", "good-password", "", ""},
            {"phone", "+2012", "", ""},
            {"code", code, "", ""},
            {"money_receipt", picture, "r.png", "image/png"},
            {"identification_card", pngBytes(), "i.png", "image/png"}};
}

std::vector<std::string> filesIn(const fs::path &dir)
{
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto &entry : fs::directory_iterator(dir, ec))
        names.push_back(entry.path().filename().string());
    return names;
}

fs::path scratchDir()
{
    std::string pattern = (fs::temp_directory_path() / "standin-storage-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    return pattern;
}

} // namespace

TEST(Storage, FullDiskIs507AndLeavesNoPartialPicture)
{
    StandinProcess service;
    service.fileSizeLimit = 4 * 1024 * 1024;  // no file may grow past 4 MiB
    service.restart();
    service.postJson("auth/send-otp", {{"email", "full@example.com"}});
    const std::string code = service.mailedCode("full@example.com");
    ASSERT_FALSE(code.empty());
    const std::string big = pngBytes() + std::string(6 * 1024 * 1024, 'x');
    const auto reply = service.postForm("auth/register", registration("full@example.com", code, big));
    EXPECT_EQ(reply.status, 507) << reply.raw;
    EXPECT_TRUE(reply.body["message"].is_string()) << reply.raw;
    EXPECT_EQ(filesIn(service.data / "uploads"), std::vector<std::string>());
    EXPECT_TRUE(service.login("full@example.com", "good-password").empty());
    // The code was not used up: the same registration with a smaller picture goes through.
    EXPECT_EQ(service.postForm("auth/register", registration("full@example.com", code, pngBytes())).status, 200);
}

TEST(Storage, PicturesOfNoAccountAreSweptAtStart)
{
    StandinProcess service;
    ASSERT_EQ(service.registerMember("kept@example.com", "good-password").status, 200);
    const auto kept = filesIn(service.data / "uploads");
    ASSERT_EQ(kept.size(), 2u);
    service.stop();
    // What a registration killed half-way leaves: a temporary picture, a picture of
    // no account, and a committed account whose picture was not renamed yet.
    std::ofstream(service.data / "uploads" / "0123abcd.png.part") << "partial";
    std::ofstream(service.data / "uploads" / "feedbeef.png") << "orphan";
    fs::rename(service.data / "uploads" / kept[0], service.data / "uploads" / (kept[0] + ".part"));
    service.start();
    auto after = filesIn(service.data / "uploads");
    std::sort(after.begin(), after.end());
    auto expected = kept;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(after, expected);
}

TEST(Storage, DataFolderIsForItsOwnerAlone)
{
    const fs::path parent = scratchDir();
    {
        StandinProcess service(true, parent / "data");
        ASSERT_EQ(service.registerMember("private@example.com", "good-password").status, 200);
        std::vector<fs::path> checked;
        for (const auto &entry : fs::recursive_directory_iterator(service.data)) {
            if (entry.path().filename() == "standin.log")
                continue;  // the test's own capture of the service's output
            checked.push_back(entry.path());
        }
        checked.push_back(service.data);
        int files = 0;
        for (const auto &path : checked) {
            struct stat st {};
            ASSERT_EQ(stat(path.c_str(), &st), 0) << path;
            EXPECT_EQ(st.st_mode & 077, 0u) << path << " is open to others";
            files += S_ISREG(st.st_mode) ? 1 : 0;
        }
        // The database, the mailed code, the two pictures and the video token at least.
        EXPECT_GE(files, 5);
    }
    fs::remove_all(parent);
}

TEST(Storage, TokensExpireUnusedAndLiveOnWhileUsed)
{
    StandinProcess service(true, {}, {"--token-lifetime", "3"});
    const std::string idle = service.login(service.demoEmail, service.demoPassword);
    const std::string busy = service.login(service.demoEmail, service.demoPassword);
    ASSERT_FALSE(idle.empty());
    for (int i = 0; i < 3; ++i) {
        std::this_thread::sleep_for(1500ms);
        EXPECT_EQ(service.get("auth/user-data", busy).status, 200) << i;
    }
    const auto expired = service.get("auth/user-data", idle);
    EXPECT_EQ(expired.status, 401);
    EXPECT_TRUE(expired.body["message"].is_string());
    // Once expired it stays so.
    EXPECT_EQ(service.get("auth/user-data", idle).status, 401);
}
