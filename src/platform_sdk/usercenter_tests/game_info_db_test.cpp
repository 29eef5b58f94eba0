#include "platform_sdk/usercenter/game_info_db.h"

#include <sqlite3.h>

#include "platform_sdk/usercenter_tests/usercenter_test_support.h"

namespace platform_sdk {
namespace {

class GameCacheTest : public UserCenterTest {};

GameInfoModel Game(const std::string& name, const std::string& version = "1.0") {
  return {name, "Quillmoor", version, "120MB", "2026-01-01", "about " + name, "https://store/" + name, "https://hd/" + name,
          "/pic/" + name + ".png"};
}

std::vector<std::string> Names(const std::vector<GameInfoModel>& games) {
  std::vector<std::string> names;
  for (const GameInfoModel& g : games) names.push_back(g.gameName);
  return names;
}

TEST_F(GameCacheTest, GamesAreStoredByNameAndReadNewestFirst) {
  QMBestGameInfoDB cache;
  ASSERT_TRUE(cache.connected());
  EXPECT_TRUE(cache.getGameInfoWithLimit(10).empty());
  for (const char* name : {"A", "B", "C"}) EXPECT_TRUE(cache.updateMessageLoginInfoWithGame(Game(name)));
  EXPECT_EQ(Names(cache.getGameInfoWithLimit(2)), (std::vector<std::string>{"C", "B"}));
  EXPECT_TRUE(cache.getGameInfoWithLimit(0).empty());
  // Stored again with a new version: one row, in its old place.
  EXPECT_TRUE(cache.updateMessageLoginInfoWithGame(Game("A", "2.0")));
  const std::vector<GameInfoModel> all = cache.getGameInfoWithLimit(10000);
  EXPECT_EQ(Names(all), (std::vector<std::string>{"C", "B", "A"}));
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[2], Game("A", "2.0"));
  // A name with an apostrophe is a name like any other.
  EXPECT_TRUE(cache.updateMessageLoginInfoWithGame(Game("Jade's Tale")));
  EXPECT_TRUE(cache.gameIsExist("Jade's Tale"));
  EXPECT_FALSE(cache.gameIsExist("Jade"));
  EXPECT_TRUE(cache.deleteGameWithGameName("Jade's Tale"));
  EXPECT_FALSE(cache.gameIsExist("Jade's Tale"));
}

TEST_F(GameCacheTest, ASecondCacheFindsTheTableAndItsRows) {
  QMBestGameInfoDB{}.updateMessageLoginInfoWithGame(Game("A"));
  QMBestGameInfoDB again;
  EXPECT_EQ(Names(again.getGameInfoWithLimit(5)), (std::vector<std::string>{"A"}));
  again.deleteTable();
  EXPECT_TRUE(again.getGameInfoWithLimit(5).empty());
  EXPECT_FALSE(again.updateMessageLoginInfoWithGame(Game("B")));
}

TEST_F(GameCacheTest, AListIsSavedWholeAndCommitted) {
  QMBestGameInfoDB cache;
  ASSERT_TRUE(cache.connected());
  ASSERT_TRUE(cache.updateMessageLoginInfoWithGame(Game("B")));
  cache.updateMessageLoginInfoWithGames({Game("A"), Game("B", "3.0"), Game("C")});
  const std::vector<GameInfoModel> all = cache.getGameInfoWithLimit(10);
  EXPECT_EQ(Names(all), (std::vector<std::string>{"C", "A", "B"}));
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[2], Game("B", "3.0"));
  // Committed: another connection to the file reads the rows.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(DBHelperController::getInstance().path().c_str(), &other), SQLITE_OK);
  sqlite3_busy_timeout(other, 5000);  // the SDK's own folds hold the file's lock for moments
  sqlite3_stmt* stmt = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(other, "SELECT COUNT(*) FROM tb_gameInfo", -1, &stmt, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int(stmt, 0), 3);
  sqlite3_finalize(stmt);
  sqlite3_close(other);
  // The table dropped and made again: the statements kept meanwhile run on the new one.
  cache.deleteTable();
  QMBestGameInfoDB again;
  again.updateMessageLoginInfoWithGames({Game("D"), Game("D", "2.0")});
  EXPECT_EQ(again.getGameInfoWithLimit(10), (std::vector<GameInfoModel>{Game("D", "2.0")}));
  EXPECT_TRUE(again.gameIsExist("D"));
  EXPECT_FALSE(again.gameIsExist("A"));
}

TEST_F(GameCacheTest, EveryTableSharesOneConnectionThatStaysOpen) {
  DBHelperController& helper = DBHelperController::getInstance();
  std::shared_ptr<SqliteConnection> first = helper.getDatabase();
  ASSERT_TRUE(first && first->db);
  EXPECT_EQ(helper.getDatabase(), first);
  {
    QMBestGameInfoDB a, b;
    UserLoginInfoDB accounts;
    EXPECT_EQ(a.db, first);
    EXPECT_EQ(b.db, first);
  }
  // The caches went; the shared connection is still the open one.
  EXPECT_EQ(helper.getDatabase(), first);
  EXPECT_EQ(sqlite3_exec(first->db, "SELECT 1", nullptr, nullptr, nullptr), SQLITE_OK);
  // Many replies, one connection: no handle is left behind per reply.
  for (int i = 0; i < 200; ++i) QMBestGameInfoDB{}.updateMessageLoginInfoWithGame(Game("G" + std::to_string(i % 5)));
  EXPECT_EQ(first.use_count(), 2);  // this test and the controller
  // Another documents folder (a new phone): a new connection to its own file.
  Settings().documents = folder_.path() / "Other";
  std::shared_ptr<SqliteConnection> other = helper.getDatabase();
  ASSERT_TRUE(other && other->db);
  EXPECT_NE(other, first);
  EXPECT_TRUE(QMBestGameInfoDB{}.getGameInfoWithLimit(10).empty());
}

}  // namespace
}  // namespace platform_sdk
