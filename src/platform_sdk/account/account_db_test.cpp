#include "platform_sdk/account/account_db.h"

#include <openssl/evp.h>
#include <sqlite3.h>

#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "device/keychain.h"
#include "engine/atomic_file.h"
#include "engine/background_jobs.h"
#include "engine/debug.h"
#include "platform_sdk/account/password_vault.h"
#include "platform_sdk/account/sdk_support.h"
#include "platform_sdk/account/sdk_test_support.h"

namespace platform_sdk {
namespace {

class AccountDbTest : public SdkTest {
 protected:
  UserLoginInfoEntity Entity(const std::string& account, bool online, const std::string& time, bool remember = false,
                             bool autoLogin = true) {
    UserLoginInfoEntity e;
    e.account = account;
    e.password = "pw-" + account;
    e.macaddress = "02.00.00.00.00.01";
    e.rememberPWD = remember;
    e.autoLogin = autoLogin;
    e.status = true;
    e.isOnLine = online;
    e.logintime = time;
    return e;
  }
  // Ann online and Bob offline saved, then the file opened again ahead: its connection.
  std::shared_ptr<SqliteConnection> AnnAndBobOpenedAhead() {
    {
      UserLoginInfoDB db;
      EXPECT_TRUE(db.updateUserLoginInfoWithEntity(Entity("ann", true, "20150101000000001")));
      EXPECT_TRUE(db.updateUserLoginInfoWithEntity(Entity("bob", false, "20150101000000002")));
    }
    DBHelperController& helper = DBHelperController::getInstance();
    helper.closeDatabase();
    helper.WaitForFolds();
    helper.OpenAhead();
    helper.WaitForAhead();
    return helper.getDatabase();
  }
  // Runs raw SQL on the database file (a table an earlier version left).
  void Raw(const std::string& sql) {
    std::filesystem::create_directories(Settings().documents);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(DBHelperController::getInstance().path().c_str(), &db), SQLITE_OK);
    // As another process would: the SDK's own folds hold the file's lock for moments.
    sqlite3_busy_timeout(db, 5000);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
  }
};

TEST_F(AccountDbTest, AFirstSaveKeepsThePlayersFlagsAndASecondSaveUpdatesThem) {
  UserLoginInfoDB db;
  ASSERT_TRUE(db.connected());
  ASSERT_TRUE(db.updateUserLoginInfoWithEntity(Entity("ann", true, "20150304050607089", false, true)));
  EXPECT_TRUE(device::UserDefaults::Standard().Bool("VXIsNewUserKey"));
  std::vector<AccountRecord> rows = db.getUserWith("ann", true);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0]["rememberPWD"], "0");
  EXPECT_EQ(rows[0]["autoLogin"], "1");
  EXPECT_EQ(rows[0]["password"], "pw-ann");
  EXPECT_EQ(rows[0]["logintime"], "20150304050607089");

  UserLoginInfoEntity again = Entity("ann", true, "20150304050607999", true, false);
  again.macaddress = "AA.BB.CC.DD.EE.FF";
  again.status = false;
  again.password = "new";
  ASSERT_TRUE(db.updateUserLoginInfoWithEntity(again));
  EXPECT_FALSE(device::UserDefaults::Standard().Bool("VXIsNewUserKey"));
  rows = db.getUserWith("ann", true);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0]["rememberPWD"], "1");
  EXPECT_EQ(rows[0]["autoLogin"], "0");
  EXPECT_EQ(rows[0]["password"], "new");
  EXPECT_EQ(rows[0]["macaddress"], "02.00.00.00.00.01") << "the first save's identifier stays";
  EXPECT_EQ(rows[0]["status"], "1");
}

// Whether a save found its account decides the new-user flag and how the login list is kept:
// only the account in the same environment counts, and a save of the same values finds it too.
// While another process holds the file for writing, the save is refused and told either way,
// the flag set as the row's presence says.
TEST_F(AccountDbTest, ASaveFindsItsAccountOnlyInItsEnvironmentAndALockedStoreRefusesIt) {
  struct Case {
    const char* name;
    bool savedBefore;  // the account saved online first
    bool online;       // the environment of the save
    bool sameValues;
    bool locked;
    bool saved;
    bool existed;
    size_t onlineRows;
    size_t offlineRows;
  };
  const std::vector<Case> cases = {
      {"a first save", false, true, false, false, true, false, 1, 0},
      {"a saved account", true, true, false, false, true, true, 1, 0},
      {"the same values again", true, true, true, false, true, true, 1, 0},
      {"the other environment", true, false, false, false, true, false, 1, 1},
      {"a saved account, locked", true, true, false, true, false, true, 1, 0},
      {"a new account, locked", false, true, false, true, false, false, 0, 0},
  };
  UserLoginInfoDB db;
  ASSERT_TRUE(db.connected());
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string account = "player" + std::to_string(++n);
    const UserLoginInfoEntity first = Entity(account, true, "20150101000000001");
    if (c.savedBefore) {
      ASSERT_TRUE(db.updateUserLoginInfoWithEntity(first));
    }
    const UserLoginInfoEntity save = c.sameValues ? first : Entity(account, c.online, "20150101000000002", true);
    sqlite3* other = nullptr;
    if (c.locked) {
      ASSERT_EQ(sqlite3_open(DBHelperController::getInstance().path().c_str(), &other), SQLITE_OK);
      sqlite3_busy_timeout(other, 5000);  // the SDK's own folds hold the file's lock for moments
      ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    const std::optional<std::string> password = PasswordVault::Protect(save.password.value_or(""));
    ASSERT_TRUE(password);
    engine::LogCapture log;
    bool existed = !c.existed;
    EXPECT_EQ(db.SaveWithProtectedPassword(save, password, existed), c.saved);
    EXPECT_EQ(existed, c.existed);
    EXPECT_EQ(device::UserDefaults::Standard().Bool("VXIsNewUserKey"), !c.existed);
    int refusals = 0;
    for (const auto& e : log.entries()) refusals += e.message.find("Err 5: database is locked") != std::string::npos;
    EXPECT_EQ(refusals, c.saved ? 0 : 1) << "a refused save is told once";
    if (other) {
      sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
      sqlite3_close(other);
    }
    const std::vector<AccountRecord> online = db.getUserWith(account, true);
    EXPECT_EQ(online.size(), c.onlineRows);
    EXPECT_EQ(db.getUserWith(account, false).size(), c.offlineRows);
    if (c.saved && c.online && !online.empty()) {
      EXPECT_EQ(online[0]["logintime"], save.logintime.value_or(""));
    }
  }
}

// A fresh phone has no account store yet and the SDK ships no empty copy of it: the store is
// made where it belongs, and nothing says something went wrong.
TEST_F(AccountDbTest, AFirstStartMakesTheStoreWithoutAnError) {
  DBHelperController& helper = DBHelperController::getInstance();
  helper.closeDatabase();
  ASSERT_FALSE(std::filesystem::exists(helper.path()));
  engine::LogCapture log;
  UserLoginInfoDB db;
  ASSERT_TRUE(db.connected());
  EXPECT_TRUE(std::filesystem::is_regular_file(helper.path()));
  for (const auto& e : log.entries()) EXPECT_EQ(e.message.find("error"), std::string::npos) << e.message;
}

// Opened on another thread before any table asks: the tables then share that connection.
TEST_F(AccountDbTest, ADatabaseOpenedAheadIsTheOneTheTablesUse) {
  DBHelperController& helper = DBHelperController::getInstance();
  helper.OpenAhead();
  helper.OpenAhead();  // a second ask while the first may still run changes nothing
  const std::shared_ptr<SqliteConnection> shared = helper.getDatabase();
  ASSERT_TRUE(shared);
  EXPECT_TRUE(std::filesystem::is_regular_file(helper.path()));
  UserLoginInfoDB db;
  ASSERT_TRUE(db.connected());
  ASSERT_TRUE(db.updateUserLoginInfoWithEntity(Entity("ann", true, "20150304050607089")));
  EXPECT_EQ(db.getUserWith("ann", true).size(), 1u);
  EXPECT_EQ(helper.getDatabase(), shared);
}

// The start-up sets the SDK's folders again while the opening asked for ahead
// waits for the worker: that opening keeps the folders it was asked with.
TEST_F(AccountDbTest, AnOpeningAheadKeepsTheFoldersItWasAskedWith) {
  DBHelperController& helper = DBHelperController::getInstance();
  helper.closeDatabase();
  const std::filesystem::path asked = Settings().documents;
  const std::string file = helper.path();
  auto release = std::make_shared<std::promise<void>>();
  engine::BackgroundJobs::Run([held = release->get_future().share()]() -> engine::BackgroundJobs::Result {
    held.wait();
    return {};
  });
  helper.OpenAhead();
  Settings().documents = asked / "moved";
  release->set_value();
  helper.WaitForAhead();
  helper.WaitForFolds();
  EXPECT_TRUE(std::filesystem::is_regular_file(file));
  EXPECT_FALSE(std::filesystem::exists(asked / "moved")) << "nothing is made where the settings point later";
  Settings().documents = asked;
  engine::BackgroundJobs::Finish();
}

// The worker that opens the file ahead also prepares the login list's read and
// a login's save; the list then runs on it, for either environment, and keeps
// it for its next run, which reads the rows saved meanwhile.
TEST_F(AccountDbTest, TheLoginListsReadPreparedAheadGivesEachEnvironmentsRows) {
  const std::shared_ptr<SqliteConnection> connection = AnnAndBobOpenedAhead();
  ASSERT_TRUE(connection);
  // Each kept statement's text and the statement itself: one prepared again would be another.
  auto kept = [&connection] {
    std::lock_guard lock(connection->statementsMutex);
    std::map<std::string, const sqlite3_stmt*> texts;
    for (const auto& [text, stmt] : connection->statements) texts.emplace(sqlite3_sql(stmt), stmt);
    return texts;
  };
  const std::map<std::string, const sqlite3_stmt*> ahead = kept();
  EXPECT_TRUE(std::any_of(ahead.begin(), ahead.end(), [](const auto& kept_one) {
    return kept_one.first.find("where isOnLine = ? order by logintime desc") != std::string::npos;
  })) << "the worker prepares the list's read";
  UserLoginInfoDB db;
  for (bool online : {true, false, true}) {
    const std::vector<AccountRecord> rows = db.getAllUsersWithIsOnLine(online);
    ASSERT_EQ(rows.size(), 1u) << online;
    EXPECT_EQ(rows[0].at("account"), online ? "ann" : "bob");
    EXPECT_EQ(rows[0].at("password"), online ? "pw-ann" : "pw-bob");
  }
  EXPECT_EQ(kept(), ahead) << "the list ran on the statement kept";
  // A login's save (a new account, then one saved before) runs on statements prepared ahead too.
  ASSERT_TRUE(db.updateUserLoginInfoWithEntity(Entity("cy", true, "20150101000000003")));
  ASSERT_TRUE(db.updateUserLoginInfoWithEntity(Entity("bob", false, "20150101000000004")));
  EXPECT_EQ(kept(), ahead);
  // A password's reset reads its account's row, on a statement prepared ahead too.
  EXPECT_EQ(db.getUserWith("bob", false).at(0).at("logintime"), "20150101000000004");
  EXPECT_EQ(kept(), ahead) << "the account's row is read on the statement kept";
  engine::LogCapture log;
  const std::vector<AccountRecord> rows = db.getAllUsersWithIsOnLine(true);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].at("account"), "cy");
  EXPECT_EQ(rows[1].at("account"), "ann");
  // The log names every column but the password, in byte order.
  const std::string row = R"(","autoLogin":"1","isOnLine":"1","logintime":"2015010100000000)";
  const std::string rest = R"(","macaddress":"02.00.00.00.00.01","rememberPWD":"0","status":"1"})";
  EXPECT_TRUE(log.Contains("getAllUsersWithIsOnLine 1 result :: [{\"account\":\"cy" + row + "3" + rest + ",{\"account\":\"ann" +
                           row + "1" + rest + "]"));
  // The account screens' delete runs on one prepared ahead, and the row is gone.
  ASSERT_TRUE(db.deleteItemWithAccount("cy", true));
  EXPECT_TRUE(db.getUserWith("cy", true).empty());
  EXPECT_EQ(db.getAllUsersWithIsOnLine(true).size(), 1u);
  EXPECT_EQ(kept(), ahead) << "the delete ran on the statement kept";
}

// The opening ahead reads the login list of either environment too: the first read takes those rows,
// unless the connection saved a row since, when it reads the table.
TEST_F(AccountDbTest, TheLoginListReadAheadIsTakenOnceAndNotAfterASave) {
  DBHelperController& helper = DBHelperController::getInstance();
  const std::shared_ptr<SqliteConnection> connection = AnnAndBobOpenedAhead();
  ASSERT_TRUE(connection);
  const std::optional<std::vector<StoredAccountRow>> offline = helper.TakeListReadAhead(*connection, false);
  ASSERT_TRUE(offline);
  ASSERT_EQ(offline->size(), 1u);
  auto column = [](const StoredAccountRow& row, const std::string& name) {
    for (const auto& [n, v] : row)
      if (n == name) return v;
    return std::string("(none)");
  };
  EXPECT_EQ(column(offline->at(0), "account"), "bob");
  EXPECT_NE(column(offline->at(0), "password"), "pw-bob") << "still protected: the caller reveals it";
  EXPECT_FALSE(helper.TakeListReadAhead(*connection, false)) << "taken once";
  UserLoginInfoDB db;
  ASSERT_TRUE(db.updateUserLoginInfoWithEntity(Entity("cy", true, "20150101000000003")));
  const std::vector<AccountRecord> online = db.getAllUsersWithIsOnLine(true);
  ASSERT_EQ(online.size(), 2u) << "the rows read ahead are older than the save";
  EXPECT_EQ(online[0].at("account"), "cy");
  EXPECT_EQ(online[1].at("account"), "ann");
  EXPECT_EQ(online[1].at("password"), "pw-ann");
  // A new opening reads ahead again, and the list's first read gives those rows in clear.
  helper.closeDatabase();
  helper.WaitForFolds();
  helper.OpenAhead();
  helper.WaitForAhead();
  engine::LogCapture log;
  const std::vector<AccountRecord> again = UserLoginInfoDB().getAllUsersWithIsOnLine(false);
  ASSERT_EQ(again.size(), 1u);
  EXPECT_EQ(again[0].at("password"), "pw-bob");
  EXPECT_TRUE(log.Contains("getAllUsersWithIsOnLine 0 result :: [{\"account\":\"bob\""));
}

// The start-up asks for the opening ahead again once it has set its folders, when the file is
// open already: the rows the first opening read still serve the list's first read.
TEST_F(AccountDbTest, AnotherOpeningAheadOfTheOpenFileKeepsTheListsReadAhead) {
  DBHelperController& helper = DBHelperController::getInstance();
  const std::shared_ptr<SqliteConnection> connection = AnnAndBobOpenedAhead();
  ASSERT_TRUE(connection);
  helper.OpenAhead();
  helper.WaitForAhead();
  ASSERT_EQ(helper.getDatabase(), connection) << "the same connection";
  const std::optional<std::vector<StoredAccountRow>> online = helper.TakeListReadAhead(*connection, true);
  ASSERT_TRUE(online) << "the rows read by the first opening stay";
  ASSERT_EQ(online->size(), 1u);
  EXPECT_EQ(online->at(0).front().second, "ann");
  // Rows saved after them still leave them unused.
  ASSERT_TRUE(UserLoginInfoDB().updateUserLoginInfoWithEntity(Entity("cy", false, "20150101000000003")));
  helper.OpenAhead();
  helper.WaitForAhead();
  EXPECT_FALSE(helper.TakeListReadAhead(*connection, false));
  const std::vector<AccountRecord> offline = UserLoginInfoDB().getAllUsersWithIsOnLine(false);
  ASSERT_EQ(offline.size(), 2u);
  EXPECT_EQ(offline[0].at("account"), "cy");
}

// The columns are checked once a connection (on the worker when the file is opened ahead and the
// worker comes first); an old table still gains its environment column.
TEST_F(AccountDbTest, TheColumnsAreCheckedOnceAConnection) {
  const struct {
    const char* name;
    bool ahead;
    bool oldTable;
  } cases[] = {
      {"asked in the frame", false, false},
      {"opened ahead", true, false},
      {"an old table opened ahead", true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    NewPhoneWithoutDatabase();
    if (c.oldTable)
      Raw("CREATE TABLE tb_loginInfo(ID Integer PRIMARY KEY autoincrement, account varchar(64), password varchar(64), "
          "macaddress varchar(64), rememberPWD BOOL, autoLogin BOOL, status BOOL, logintime long);"
          "INSERT INTO tb_loginInfo(account, password, macaddress, rememberPWD, autoLogin, status, logintime) "
          "VALUES('old', 'clear-pw', 'm', 1, 1, 1, 20140101000000000);");
    engine::LogCapture log;
    if (c.ahead) DBHelperController::getInstance().OpenAhead();
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(UserLoginInfoDB().connected());
    int checks = 0;
    for (const engine::LogEntry& entry : log.entries())
      if (entry.message.find("test for change") != std::string::npos) ++checks;
    EXPECT_EQ(checks, 1);
    if (c.oldTable) {
      std::vector<AccountRecord> rows = UserLoginInfoDB().getAllUsersWithIsOnLine(true);
      ASSERT_EQ(rows.size(), 1u);
      EXPECT_EQ(rows[0]["isOnLine"], "1");
    }
  }
}

// A frame that opened the store first is still adding the missing column when the opening
// ahead reads the lists: no count of changes shows the column, so nothing is read ahead.
TEST_F(AccountDbTest, AListReadAheadWhileAFrameAddsTheColumnIsNotTaken) {
  NewPhoneWithoutDatabase();
  Raw("CREATE TABLE tb_loginInfo(ID Integer PRIMARY KEY autoincrement, account varchar(64), password varchar(64), "
      "macaddress varchar(64), rememberPWD BOOL, autoLogin BOOL, status BOOL, logintime long);"
      "INSERT INTO tb_loginInfo(account, password, macaddress, rememberPWD, autoLogin, status, logintime) "
      "VALUES('old', 'clear-pw', 'm', 1, 1, 1, 20140101000000000);");
  std::shared_ptr<SqliteConnection> frames = DBHelperController::getInstance().getDatabase();
  ASSERT_TRUE(frames);
  frames->columnsChecked = true;  // the frame's check has begun, its column not yet added
  DBHelperController::getInstance().OpenAhead();
  DBHelperController::getInstance().WaitForAhead();
  UserLoginInfoDB().resetTableStructure();
  std::vector<AccountRecord> rows = UserLoginInfoDB().getAllUsersWithIsOnLine(true);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0]["account"], "old");
  EXPECT_EQ(rows[0]["isOnLine"], "1");
}

TEST_F(AccountDbTest, EnvironmentsOrderQuotesCaseAndDeletes) {
  UserLoginInfoDB db;
  ASSERT_TRUE(db.updateUserLoginInfoWithEntity(Entity("ann", true, "20150101000000001")));
  ASSERT_TRUE(db.updateUserLoginInfoWithEntity(Entity("ann", false, "20150101000000002")));
  ASSERT_TRUE(db.updateUserLoginInfoWithEntity(Entity("o'brien", true, "20150101000000003")));
  std::vector<AccountRecord> online = db.getAllUsersWithIsOnLine(true);
  ASSERT_EQ(online.size(), 2u);
  EXPECT_EQ(online[0]["account"], "o'brien") << "newest login first";
  EXPECT_EQ(db.getAllUsersWithIsOnLine(false).size(), 1u);
  ASSERT_TRUE(db.updateUserLoginInfoWithEntity(Entity("ann", true, "20150101000000009")));
  EXPECT_EQ(db.getAllUsersWithIsOnLine(true)[0]["account"], "ann");
  EXPECT_TRUE(db.getUserWith("ANN", true).empty()) << "accounts match case-sensitively";
  EXPECT_TRUE(db.userIsExist("o'brien", true));
  EXPECT_TRUE(db.deleteItemWithAccount("o'brien", true));
  EXPECT_FALSE(db.userIsExist("o'brien", true));
  EXPECT_TRUE(db.deleteItemWithAccount("nobody", true));
  EXPECT_EQ(db.UserCount(), "2");
  EXPECT_EQ(db.resultMAXID(), std::optional<std::string>("ann"));
  EXPECT_TRUE(db.loginOutAll());
  EXPECT_EQ(db.getUserWith("ann", false)[0]["status"], "0");
}

TEST_F(AccountDbTest, PasswordsAreNeverInTheFileInClear) {
  {
    UserLoginInfoDB db;
    ASSERT_TRUE(db.updateUserLoginInfoWithEntity(Entity("ann", true, "20150101000000001")));
  }
  DBHelperController::getInstance().WaitForFolds();
  const std::string bytes = Bytes(DBHelperController::getInstance().path());
  ASSERT_FALSE(bytes.empty());
  EXPECT_EQ(bytes.find("pw-ann"), std::string::npos);
  EXPECT_NE(bytes.find(PasswordVault::kMark), std::string::npos);
  // A new process on the same phone reads it back with the key from the keychain.
  Restart();
  EXPECT_EQ(UserLoginInfoDB().getUserWith("ann", true)[0]["password"], "pw-ann");
}

TEST_F(AccountDbTest, AnOldDatabaseGainsTheEnvironmentColumnAndItsClearPasswordsAreRead) {
  Raw("CREATE TABLE tb_loginInfo(ID Integer PRIMARY KEY autoincrement, account varchar(64), password varchar(64), "
      "macaddress varchar(64), rememberPWD BOOL, autoLogin BOOL, status BOOL, logintime long);"
      "INSERT INTO tb_loginInfo(account, password, macaddress, rememberPWD, autoLogin, status, logintime) "
      "VALUES('old', 'clear-pw', 'm', 1, 1, 1, 20140101000000000);");
  UserLoginInfoDB db;
  std::vector<AccountRecord> rows = db.getAllUsersWithIsOnLine(true);
  ASSERT_EQ(rows.size(), 1u) << "rows of the old table count as production accounts";
  EXPECT_EQ(rows[0]["password"], "clear-pw");
  EXPECT_EQ(rows[0]["isOnLine"], "1");
  UserLoginInfoEntity e = Entity("old", true, "20150101000000001");
  e.password = "clear-pw";
  ASSERT_TRUE(db.updateUserLoginInfoWithEntity(e));
  DBHelperController::getInstance().WaitForFolds();
  EXPECT_EQ(Bytes(DBHelperController::getInstance().path()).find("clear-pw"), std::string::npos)
      << "protected at its next save";
  EXPECT_EQ(db.getAllUsersWithIsOnLine(true)[0]["password"], "clear-pw");
}

// A save does not wait for the disk: its log is folded into the file on
// another thread, and the last connection's close (quit) folds what is left,
// so the file alone holds every save.
TEST_F(AccountDbTest, SavesReachTheFileOnceFoldedAndAllOfThemAtTheLastClose) {
  DBHelperController& helper = DBHelperController::getInstance();
  const std::string file = helper.path();
  {
    UserLoginInfoDB db;
    ASSERT_TRUE(db.updateUserLoginInfoWithEntity(Entity("ann", true, "20150101000000001")));
    helper.WaitForFolds();
    EXPECT_NE(Bytes(file).find("ann"), std::string::npos) << "folded while the connection stays open";
    ASSERT_TRUE(db.updateUserLoginInfoWithEntity(Entity("bob", true, "20150101000000002")));
    ASSERT_TRUE(db.deleteItemWithAccount("ann", true));
  }
  helper.closeDatabase();
  helper.WaitForFolds();
  EXPECT_FALSE(std::filesystem::exists(file + "-wal")) << "the close folded the whole log";
  // The file alone, as a copy of it takes it, holds the last save and the deletion.
  const std::string copy = file + ".copy";
  std::filesystem::copy_file(file, copy);
  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open(copy.c_str(), &raw), SQLITE_OK);
  std::vector<std::string> accounts;
  sqlite3_exec(
      raw, "select account from tb_loginInfo order by ID",
      [](void* out, int, char** values, char**) {
        static_cast<std::vector<std::string>*>(out)->push_back(values[0] ? values[0] : "");
        return 0;
      },
      &accounts, nullptr);
  sqlite3_close(raw);
  EXPECT_EQ(accounts, std::vector<std::string>{"bob"});
}

// The close waits for a fold still running: closed beside the fold's connection, the shared
// connection would not be the last, and the log would stay beside the file unfolded.
TEST_F(AccountDbTest, TheLastCloseWaitsForAFoldStillRunning) {
  DBHelperController& helper = DBHelperController::getInstance();
  const std::string file = helper.path();
  std::promise<void> entered, release;
  std::shared_future<void> released = release.get_future().share();
  std::atomic<bool> held{false};
  helper.SetFoldStepForTests([&entered, released, &held] {
    if (held.exchange(true)) return;  // the first fold alone is held
    entered.set_value();
    released.wait();
  });
  {
    UserLoginInfoDB db;
    ASSERT_TRUE(db.updateUserLoginInfoWithEntity(Entity("ann", true, "20150101000000001")));
  }
  ASSERT_EQ(entered.get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready) << "a fold runs";
  std::atomic<bool> closed{false};
  bool logLeft = false;
  std::thread closing([&] {
    helper.closeDatabase();
    // Seen as the close returns: while the fold is held, a close that did not wait leaves the log.
    logLeft = std::filesystem::exists(file + "-wal");
    closed = true;
  });
  // Held long enough for a close that does not wait to have returned.
  for (int i = 0; i < 100 && !closed; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(3));
  EXPECT_FALSE(closed) << "the close returned while the fold ran";
  release.set_value();
  closing.join();
  helper.SetFoldStepForTests(nullptr);
  helper.WaitForFolds();
  EXPECT_FALSE(logLeft) << "the close folded the whole log";
  EXPECT_FALSE(std::filesystem::exists(file + "-wal"));
}

TEST_F(AccountDbTest, ARowThatIsNotTextIsSkippedAndTheOthersAreRead) {
  {
    UserLoginInfoDB db;
    ASSERT_TRUE(db.updateUserLoginInfoWithEntity(Entity("ann", true, "20150101000000001")));
  }
  Raw("INSERT INTO tb_loginInfo(account, password, macaddress, rememberPWD, autoLogin, status, isOnLine, logintime) "
      "VALUES(CAST(X'FF' AS TEXT), '', 'm', 1, 1, 1, 1, 20150101000000009);");
  UserLoginInfoDB db;
  std::vector<AccountRecord> rows;
  ASSERT_NO_THROW(rows = db.getAllUsersWithIsOnLine(true));
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0]["account"], "ann");
  ASSERT_NO_THROW(rows = db.getUserWith("\xff", true));
  EXPECT_TRUE(rows.empty());
  EXPECT_EQ(db.UserCount(), "2") << "the damaged row stays in the file";
}

TEST_F(AccountDbTest, TheVaultProtectsWithAFreshNonceAndRefusesATamperedValue) {
  const std::optional<std::string> a = PasswordVault::Protect("secret"), b = PasswordVault::Protect("secret");
  ASSERT_TRUE(a && b);
  EXPECT_NE(*a, *b);
  EXPECT_EQ(PasswordVault::Reveal(*a), std::optional<std::string>("secret"));
  EXPECT_EQ(PasswordVault::Reveal("legacy"), std::optional<std::string>("legacy"));
  std::string tampered = *a;
  tampered[tampered.size() - 6] = tampered[tampered.size() - 6] == 'A' ? 'B' : 'A';
  EXPECT_FALSE(PasswordVault::Reveal(tampered));
  EXPECT_TRUE(device::Keychain::Shared().Find(PasswordVault::kKeychainService, "key"));
}

TEST_F(AccountDbTest, ANonceDrawnAheadServesOneProtectAndEveryProtectHasItsOwn) {
  // Nonces drawn ahead on other threads, one of them replaced before any use, and those drawn
  // in place: every protected value opens and no two share a nonce.
  std::vector<std::string> nonces;
  for (const int ahead : {0, 1, 2, 0, 1}) {
    for (int i = 0; i < ahead; ++i) std::thread(PasswordVault::PrepareCipher).join();
    for (int i = 0; i < 2; ++i) {
      const std::optional<std::string> stored = PasswordVault::Protect("secret");
      ASSERT_TRUE(stored);
      EXPECT_EQ(PasswordVault::Reveal(*stored), std::optional<std::string>("secret"));
      const std::optional<std::string> bytes = Base64Decode(stored->substr(std::string(PasswordVault::kMark).size()));
      ASSERT_TRUE(bytes && bytes->size() == 12 + 6 + 16);
      const std::string nonce = bytes->substr(0, 12);
      EXPECT_EQ(std::count(nonces.begin(), nonces.end(), nonce), 0) << "ahead " << ahead << ", protect " << i;
      EXPECT_NE(nonce, std::string(12, '\0'));
      nonces.push_back(nonce);
    }
  }
}

// A password protected ahead on the worker serves the next Protect of that password under that
// key only: another password, a key changed since or a second Protect encrypt in place.
TEST_F(AccountDbTest, APasswordProtectedAheadServesOneProtectOfItUnderItsKey) {
  const struct {
    const char* name;
    const char* asked;
    bool newKey;
  } cases[] = {
      {"the same password", "secret", false},
      {"another password", "other", false},
      {"the key changed since", "secret", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PasswordVault::ProtectAhead("secret");
    engine::BackgroundJobs::Finish();
    ASSERT_TRUE(device::Keychain::Shared().Find(PasswordVault::kKeychainService, "key")) << "the key is made";
    if (c.newKey) {
      ASSERT_EQ(device::Keychain::Shared().Set(PasswordVault::kKeychainService, "key", std::string(32, 'k')),
                device::KeychainStatus::Success);
    }
    const std::optional<std::string> a = PasswordVault::Protect(c.asked), b = PasswordVault::Protect(c.asked);
    ASSERT_TRUE(a && b);
    EXPECT_NE(*a, *b) << "each protect has its own nonce";
    EXPECT_EQ(PasswordVault::Reveal(*a), std::optional<std::string>(c.asked));
    EXPECT_EQ(PasswordVault::Reveal(*b), std::optional<std::string>(c.asked));
  }
}

// Whether the keychain's file itself (not a write of it still on its way) holds the password key.
bool KeyInKeychainFile() {
  std::ifstream in(device::Keychain::Shared().file(), std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string hex;
  for (unsigned char c : std::string(PasswordVault::kKeychainService)) {
    static const char digits[] = "0123456789abcdef";
    hex += digits[c >> 4];
    hex += digits[c & 15];
  }
  return text.find(hex) != std::string::npos;
}

// The login's first step makes the key with its keychain write on the worker, off the reply's
// frame; the step that keeps a password under it has the key on the disk first, writing it
// itself only while the worker's write is not known to have landed.
TEST_F(AccountDbTest, AKeyMadeAheadIsWrittenOffTheFrameAndOnTheDiskBeforeAPasswordIsKeptUnderIt) {
  ASSERT_FALSE(device::Keychain::Shared().file().empty());
  {
    SCOPED_TRACE("the worker still busy when the password is kept");
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    engine::BackgroundJobs::Run([released]() -> engine::BackgroundJobs::Result {
      released.wait();
      return {};
    });
    PasswordVault::ProtectAhead("secret");
    ASSERT_TRUE(device::Keychain::Shared().Find(PasswordVault::kKeychainService, "key")) << "the key is made";
    EXPECT_FALSE(KeyInKeychainFile()) << "the reply's frame does not wait for the key's write";
    const std::optional<std::string> kept = PasswordVault::Protect("secret");
    EXPECT_TRUE(KeyInKeychainFile()) << "what is kept under the key never outlives it";
    release.set_value();
    engine::BackgroundJobs::Finish();
    ASSERT_TRUE(kept);
    EXPECT_EQ(PasswordVault::Reveal(*kept), std::optional<std::string>("secret"));
  }
  {
    SCOPED_TRACE("the worker's write reported before the password is kept");
    ASSERT_EQ(device::Keychain::Shared().Delete(PasswordVault::kKeychainService, "key"), device::KeychainStatus::Success);
    PasswordVault::ProtectAhead("other");
    engine::BackgroundJobs::Finish();
    ASSERT_TRUE(KeyInKeychainFile());
    struct stat was {};
    ASSERT_EQ(stat(device::Keychain::Shared().file().c_str(), &was), 0);
    const std::optional<std::string> kept = PasswordVault::Protect("other");
    struct stat now {};
    ASSERT_EQ(stat(device::Keychain::Shared().file().c_str(), &now), 0);
    EXPECT_EQ(now.st_ino, was.st_ino) << "the key is not written twice";
    ASSERT_TRUE(kept);
    EXPECT_EQ(PasswordVault::Reveal(*kept), std::optional<std::string>("other"));
  }
}

int RenameFailingWithEio(const char*, const char*) {
  errno = EIO;
  return -1;
}

struct FailedKeyWriteCase {
  const char* name;
  bool ownWriteFails;  // Protect's own write of the key fails too
};

// A key whose write on the worker failed (its rename, with EIO) is not taken as on the disk:
// the next Protect writes it itself, so what it keeps opens after a restart. With that write
// failing as well, nothing is protected under a key the disk does not hold (the account is not
// kept rather than kept unreadable after a restart), and once the disk takes writes again the
// next Protect keeps the key first.
TEST_F(AccountDbTest, AKeyWhoseWriteAheadFailedIsWrittenBeforeAPasswordIsKeptUnderIt) {
  for (const FailedKeyWriteCase& c : {FailedKeyWriteCase{"Protect's own write kept", false},
                                      FailedKeyWriteCase{"Protect's own write failing", true}}) {
    SCOPED_TRACE(c.name);
    NewPhone();
    ASSERT_FALSE(device::Keychain::Shared().file().empty());
    device::Keychain::Shared().Delete(PasswordVault::kKeychainService, "key");  // the row before's
    engine::QuietLog quiet;
    engine::LogCapture log;
    engine::SetAtomicFileStepsForTests({&RenameFailingWithEio, nullptr});
    PasswordVault::ProtectAhead("secret");
    engine::BackgroundJobs::Finish();
    if (!c.ownWriteFails) engine::SetAtomicFileStepsForTests({});
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "the keychain store could not be written"));
    ASSERT_FALSE(KeyInKeychainFile());
    std::optional<std::string> kept = PasswordVault::Protect("secret");
    if (c.ownWriteFails) {
      engine::SetAtomicFileStepsForTests({});
      EXPECT_FALSE(kept) << "protected under a key that is not on the disk";
      EXPECT_TRUE(log.Contains(engine::LogType::Warning, "the password key could not be kept in the keychain"));
      ASSERT_FALSE(KeyInKeychainFile());
      kept = PasswordVault::Protect("secret");
    }
    ASSERT_TRUE(kept);
    EXPECT_TRUE(KeyInKeychainFile()) << "what is kept under the key never outlives it";
    const device::Keychain restarted(device::Keychain::Shared().file());
    EXPECT_EQ(restarted.Find(PasswordVault::kKeychainService, "key"),
              device::Keychain::Shared().Find(PasswordVault::kKeychainService, "key"));
    EXPECT_EQ(PasswordVault::Reveal(*kept), std::optional<std::string>("secret"));
  }
}

// An update whose password cannot be protected (no key, and the disk refusing the new one) is
// refused: the row keeps the password it had rather than losing it to a NULL told as success.
TEST_F(AccountDbTest, AnUpdateWhosePasswordCannotBeProtectedKeepsTheSavedOne) {
  UserLoginInfoDB db;
  ASSERT_TRUE(db.updateUserLoginInfoWithEntity(Entity("ann", true, "20150101000000001")));
  // As an earlier version kept it: in clear, readable without the key.
  Raw("update tb_loginInfo set password = 'kept' where account = 'ann'");
  ASSERT_EQ(device::Keychain::Shared().Delete(PasswordVault::kKeychainService, "key"), device::KeychainStatus::Success);
  UserLoginInfoEntity changed = Entity("ann", true, "20150101000000002");
  changed.password = "new";
  {
    engine::QuietLog quiet;
    engine::LogCapture log;
    engine::SetAtomicFileStepsForTests({&RenameFailingWithEio, nullptr});
    const bool updated = db.resetUserLoginInfoAnginWithEntity(changed);
    engine::SetAtomicFileStepsForTests({});
    EXPECT_FALSE(updated);
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "the account is not updated"));
  }
  std::vector<AccountRecord> rows = db.getUserWith("ann", true);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0]["password"], "kept");
  EXPECT_EQ(rows[0]["logintime"], "20150101000000001");
  // With the disk taking writes again the update goes through.
  ASSERT_TRUE(db.resetUserLoginInfoAnginWithEntity(changed));
  rows = db.getUserWith("ann", true);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0]["password"], "new");
}

TEST_F(AccountDbTest, AKeyPreparedAheadIsTheOneTheVaultProtectsWith) {
  EXPECT_FALSE(device::Keychain::Shared().Find(PasswordVault::kKeychainService, "key"));
  ASSERT_TRUE(PasswordVault::PrepareKey());
  const std::optional<std::string> key = device::Keychain::Shared().Find(PasswordVault::kKeychainService, "key");
  ASSERT_TRUE(key);
  ASSERT_TRUE(PasswordVault::PrepareKey());
  EXPECT_EQ(device::Keychain::Shared().Find(PasswordVault::kKeychainService, "key"), key) << "an existing key is kept";
  const std::optional<std::string> a = PasswordVault::Protect("secret");
  ASSERT_TRUE(a);
  EXPECT_EQ(device::Keychain::Shared().Find(PasswordVault::kKeychainService, "key"), key);
  EXPECT_EQ(PasswordVault::Reveal(*a), std::optional<std::string>("secret"));
}

// AES-256-GCM done here with the library's built-in cipher: the vault's values are its bytes,
// whether or not the cipher was prepared ahead on another thread.
std::optional<std::string> Gcm(bool encrypt, const std::string& key, const std::string& nonce, const std::string& in,
                               std::string* tag) {
  std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  std::string out(in.size(), '\0');
  int n = 0, tail = 0;
  const auto* k = reinterpret_cast<const unsigned char*>(key.data());
  const auto* iv = reinterpret_cast<const unsigned char*>(nonce.data());
  if (!ctx || EVP_CipherInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, k, iv, encrypt ? 1 : 0) != 1 ||
      EVP_CipherUpdate(ctx.get(), reinterpret_cast<unsigned char*>(out.data()), &n,
                       reinterpret_cast<const unsigned char*>(in.data()), static_cast<int>(in.size())) != 1)
    return std::nullopt;
  if (!encrypt && EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, 16, tag->data()) != 1) return std::nullopt;
  if (EVP_CipherFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(out.data()) + n, &tail) != 1) return std::nullopt;
  if (encrypt && EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, 16, tag->data()) != 1) return std::nullopt;
  return out;
}

TEST_F(AccountDbTest, TheVaultsValuesAreAes256GcmUnderTheKeychainsKey) {
  for (const bool ahead : {false, true}) {
    if (ahead) std::thread(PasswordVault::PrepareCipher).join();
    ASSERT_TRUE(PasswordVault::PrepareKey());
    const std::optional<std::string> key = device::Keychain::Shared().Find(PasswordVault::kKeychainService, "key");
    ASSERT_TRUE(key && key->size() == 32);
    for (const std::string clear : {"", "p", "a password of more than one block, 游戏"}) {
      // The vault's value opened here ...
      const std::optional<std::string> stored = PasswordVault::Protect(clear);
      ASSERT_TRUE(stored);
      const std::optional<std::string> bytes = Base64Decode(stored->substr(5));
      ASSERT_TRUE(bytes && bytes->size() == 12 + clear.size() + 16);
      std::string tag = bytes->substr(12 + clear.size());
      EXPECT_EQ(Gcm(false, *key, bytes->substr(0, 12), bytes->substr(12, clear.size()), &tag), clear) << ahead;
      // ... and a value made here opened by the vault.
      const std::string nonce = "nonce-12byte";
      std::string madeTag(16, '\0');
      const std::optional<std::string> cipher = Gcm(true, *key, nonce, clear, &madeTag);
      ASSERT_TRUE(cipher);
      EXPECT_EQ(PasswordVault::Reveal(PasswordVault::kMark + Base64Encode(nonce + *cipher + madeTag)), clear) << ahead;
    }
  }
}

}  // namespace
}  // namespace platform_sdk
