#include "platform_sdk/usercenter/game_info_db.h"

#include <sqlite3.h>

#include "platform_sdk/account/sdk_support.h"

namespace platform_sdk {
namespace {

constexpr const char* kColumns =
    "gameName, gameCompany, currentVersion, gameSize, releaseDate, gameDesc, appleurl, hdurl, gamePicUrl";

void Bind(sqlite3_stmt* stmt, const std::vector<std::string>& params) {
  for (size_t i = 0; i < params.size(); ++i)
    sqlite3_bind_text(stmt, static_cast<int>(i + 1), params[i].c_str(), static_cast<int>(params[i].size()), SQLITE_TRANSIENT);
}

// The statements a list's save runs once a game, kept on the connection.
const std::string kTableCount = "SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name = ?";
const std::string kGameCount = "SELECT COUNT(*) FROM tb_gameInfo WHERE gameName = ?";
const std::string kUpdateGame =
    "UPDATE tb_gameInfo SET gameCompany = ?, currentVersion = ?, gameSize = ?, releaseDate = ?, gameDesc = ?, "
    "appleurl = ?, hdurl = ?, gamePicUrl = ? WHERE gameName = ?";
const std::string kInsertGame =
    std::string("INSERT INTO tb_gameInfo (") + kColumns + ") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)";

void LogError(sqlite3* db) { SdkWarn("Err " + std::to_string(sqlite3_errcode(db)) + ": " + sqlite3_errmsg(db)); }

}  // namespace

QMBestGameInfoDB::QMBestGameInfoDB() {
  SdkLog("superInit");
  if (!db) db = DBHelperController::getInstance().getDatabase();
  if (connected()) initGameInfoTable();
}

void QMBestGameInfoDB::initGameInfoTable() {
  if (!connected()) return;
  int count = 0;
  if (sqlite3_stmt* stmt = TakeStatement(*db, kTableCount)) {
    Bind(stmt, {"tb_gameInfo"});
    if (sqlite3_step(stmt) == SQLITE_ROW) count = sqlite3_column_int(stmt, 0);
    KeepStatement(*db, kTableCount, stmt);
  }
  if (count != 0) {
    SdkLog("table exist");
    return;
  }
  sqlite3_exec(db->db,
               "CREATE TABLE tb_gameInfo (uid INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, gameName TEXT, gameCompany TEXT, "
               "currentVersion TEXT, gameSize TEXT, releaseDate TEXT, gameDesc TEXT, appleurl TEXT, hdurl TEXT, gamePicUrl TEXT)",
               nullptr, nullptr, nullptr);
  SdkLog("创建新的table tb_gameInfo");
}

std::vector<GameInfoModel> QMBestGameInfoDB::getGameInfoWithLimit(int n) {
  std::vector<GameInfoModel> games;
  if (!connected() || n <= 0) return games;
  const std::string sql = std::string("SELECT ") + kColumns + " FROM tb_gameInfo ORDER BY uid DESC LIMIT ?";
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db->db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
    sqlite3_finalize(stmt);
    return games;
  }
  sqlite3_bind_int(stmt, 1, n);
  auto col = [stmt](int c) {
    const unsigned char* t = sqlite3_column_text(stmt, c);
    return t ? std::string(reinterpret_cast<const char*>(t)) : std::string();
  };
  while (sqlite3_step(stmt) == SQLITE_ROW)
    games.push_back({col(0), col(1), col(2), col(3), col(4), col(5), col(6), col(7), col(8)});
  sqlite3_finalize(stmt);
  std::string names;
  for (const GameInfoModel& g : games) names += (names.empty() ? "" : ", ") + g.gameName;
  SdkLog(sql + "--\n--(" + names + ")");
  return games;
}

bool QMBestGameInfoDB::gameIsExist(const std::string& gameName) {
  if (!connected()) return false;
  sqlite3_stmt* stmt = TakeStatement(*db, kGameCount);
  if (!stmt) {
    LogError(db->db);
    return false;
  }
  Bind(stmt, {gameName});
  int count = 0;
  const int rc = sqlite3_step(stmt);
  if (rc == SQLITE_ROW) count = sqlite3_column_int(stmt, 0);
  else LogError(db->db);
  KeepStatement(*db, kGameCount, stmt);
  return rc == SQLITE_ROW && count != 0;
}

bool QMBestGameInfoDB::updateMessageLoginInfoWithGame(const GameInfoModel& g) {
  if (!connected()) return false;
  const bool exists = gameIsExist(g.gameName);
  const std::string sql = exists ? kUpdateGame : kInsertGame;
  const std::vector<std::string> params =
      exists ? std::vector<std::string>{g.gameCompany, g.currentVersion, g.gameSize, g.releaseDate, g.gameDesc,
                                        g.appleurl, g.hdurl, g.gamePicUrl, g.gameName}
             : std::vector<std::string>{g.gameName, g.gameCompany, g.currentVersion, g.gameSize, g.releaseDate,
                                        g.gameDesc, g.appleurl, g.hdurl, g.gamePicUrl};
  sqlite3_stmt* stmt = TakeStatement(*db, sql);
  if (!stmt) return false;
  Bind(stmt, params);
  const bool ok = sqlite3_step(stmt) == SQLITE_DONE;
  KeepStatement(*db, sql, stmt);
  return ok;
}

void QMBestGameInfoDB::updateMessageLoginInfoWithGames(const std::vector<GameInfoModel>& games) {
  if (!connected() || games.empty()) return;
  // One commit for the list: a commit per game wrote the log and asked for a fold each time.
  const bool together = sqlite3_exec(db->db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
  for (const GameInfoModel& g : games) updateMessageLoginInfoWithGame(g);
  if (together && sqlite3_exec(db->db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
    LogError(db->db);
    sqlite3_exec(db->db, "ROLLBACK", nullptr, nullptr, nullptr);
  }
}

bool QMBestGameInfoDB::deleteGameWithGameName(const std::string& gameName) {
  if (!connected()) return false;
  sqlite3_stmt* stmt = nullptr;
  bool ok = sqlite3_prepare_v2(db->db, "DELETE FROM tb_gameInfo WHERE gameName = ?", -1, &stmt, nullptr) == SQLITE_OK;
  if (ok) {
    Bind(stmt, {gameName});
    ok = sqlite3_step(stmt) == SQLITE_DONE;
  }
  if (!ok) LogError(db->db);
  sqlite3_finalize(stmt);
  return ok;
}

void QMBestGameInfoDB::deleteTable() {
  if (connected()) sqlite3_exec(db->db, "DROP TABLE tb_gameInfo", nullptr, nullptr, nullptr);
}

}  // namespace platform_sdk
