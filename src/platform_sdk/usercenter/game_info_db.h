#pragma once
// The recommended games kept on the phone (`QMBestGameInfoDB`): the table
// "tb_gameInfo" of the SDK database, written per game by name and read back
// newest first when the list cannot be fetched. It uses the connection that
// every SDK table shares; every value is a bound parameter.
#include <memory>
#include <string>
#include <vector>

#include "platform_sdk/account/account_db.h"
#include "platform_sdk/usercenter/game_info_model.h"

namespace platform_sdk {

class QMBestGameInfoDB {
 public:
  QMBestGameInfoDB();
  void initGameInfoTable();
  std::vector<GameInfoModel> getGameInfoWithLimit(int n);
  bool updateMessageLoginInfoWithGame(const GameInfoModel& game);
  // Each game saved as above, the list in one commit.
  void updateMessageLoginInfoWithGames(const std::vector<GameInfoModel>& games);
  bool gameIsExist(const std::string& gameName);
  bool deleteGameWithGameName(const std::string& gameName);
  void deleteTable();
  bool connected() const { return db && db->db; }

  std::shared_ptr<SqliteConnection> db;
};

}  // namespace platform_sdk
