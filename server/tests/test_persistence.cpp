/*
 * Checks that one service process keeps its state across a restart. A member is registered, signs
 * in twice and revokes one of the two tokens, then places an order; after the restart the kept
 * token still works, the revoked one still does not, and the video token is the same. The order is
 * counted straight from the SQLite file afterwards.
 */
#include "standin_process.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

TEST(Persistence, MembersTokensAndOrdersSurviveARestart)
{
    StandinProcess s;
    ASSERT_EQ(s.registerMember("stays@example.com", "stays-password").status, 200);
    const std::string token = s.login("stays@example.com", "stays-password");
    // A second token of the same member, revoked just below, so the restart is checked to keep
    // revocations as well as live tokens.
    const std::string revoked = s.login("stays@example.com", "stays-password");
    s.postEmpty("auth/logout", revoked);
    // Any 2xx status is accepted for the order.
    ASSERT_LT(s.postJson("scanners/2/order", {{"name", "B"}, {"email", "b@example.com"}, {"phone", "1"}}, token).status, 300);
    const std::string videoToken = s.videoToken;

    s.restart();

    EXPECT_EQ(s.videoToken, videoToken);
    const auto user = s.get("auth/user-data", token);
    ASSERT_EQ(user.status, 200);
    EXPECT_EQ(user.body["email"], "stays@example.com");
    // A token revoked before the restart must not come back to life after it.
    EXPECT_EQ(s.get("auth/user-data", revoked).status, 401);
    EXPECT_FALSE(s.login("stays@example.com", "stays-password").empty());

    // Opened read-only and straight from disk, so the count shows what was written, not what the
    // service reports.
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open_v2((s.data / "standin.sqlite3").c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt *stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM orders WHERE item_id = 2", -1, &stmt, nullptr);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(stmt, 0), 1);
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    // The demo content is seeded once, not again on every start.
    EXPECT_EQ(s.get("free-videos?page=3", "").body["data"].size(), 7u);
}
