#pragma once
// The SDK's local database ("quillmoorsdk.db" in the documents folder) and
// its saved-account table `tb_loginInfo`. `DBHelperController` provides the
// file (the bundle's copy, else a new one, with the table made afresh) and
// opens connections; `UserLoginInfoDB` reads and writes the rows with bound
// parameters only. Passwords are stored protected (PasswordVault) and come
// back in clear; rows an earlier version wrote in clear are read as they are
// and protected at their next save.
#include <atomic>
#include <cstdint>
#include <condition_variable>
#include <functional>
#include <filesystem>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

struct sqlite3;
struct sqlite3_stmt;

namespace platform_sdk {

struct SqliteConnection {
  sqlite3* db = nullptr;
  // The saved-account table's columns were checked on this connection: only
  // this client's own code changes them after that.
  std::atomic<bool> columnsChecked{false};
  uint64_t opening = 0;  // which opening of the file this connection is
  std::string file;      // its commits fold this file's log
  // The reading statements prepared on this connection, by their text, kept
  // reset for their next run: preparing one costs more than running it. The
  // worker that opens the file ahead prepares the login list's. One in use is
  // out of the map.
  std::mutex statementsMutex;
  std::unordered_map<std::string, sqlite3_stmt*> statements;
  ~SqliteConnection();
};

// A kept statement of this text, or a new one; none when it does not prepare.
// Every SDK table's frequent statements go through these two.
sqlite3_stmt* TakeStatement(SqliteConnection& connection, const std::string& text);
// Reset for the next run; one of the same text kept meanwhile (a read inside another's rows) goes.
void KeepStatement(SqliteConnection& connection, std::string text, sqlite3_stmt* stmt);

// A saved account's row as the file holds it: each column's name and text, the password still protected.
using StoredAccountRow = std::vector<std::pair<std::string, std::string>>;

class DBHelperController {
 public:
  static DBHelperController& getInstance();
  // The one connection to the file that every SDK table shares (the file made
  // when missing), or none ("failed to open database."). It is opened again
  // only when the file moved or went away.
  std::shared_ptr<SqliteConnection> getDatabase();
  std::string path() const;
  // Lets go of the shared connection (it closes once no table holds it, and
  // closing folds its log into the file).
  void closeDatabase();
  // Opens the connection (making the file when missing), reads its schema and
  // checks the saved-account table's columns on the engine's background
  // worker, so that the first table to ask, in a frame, finds it ready; an
  // ask before then waits for it (one before the worker takes it up opens the
  // file itself).
  void OpenAhead();
  // Until the opening asked for ahead is done (tests).
  void WaitForAhead();
  // The login list of one environment as the opening ahead read it, unless `connection` is not
  // the one it read on or has written since: taken once, later reads ask the table.
  std::optional<std::vector<StoredAccountRow>> TakeListReadAhead(const SqliteConnection& connection, bool isOnLine);
  // Folds the log of the commits so far into the file on the database's own
  // thread (made at the first ask, kept until the process ends), on a
  // connection of its own, so that waiting for the disk costs the caller
  // nothing; every commit asks for it, and starts no thread. Asks while a
  // fold runs are taken by one more fold after it.
  void FoldLogAhead();
  void FoldLogAhead(const std::string& file);
  // Until the folds asked for so far are done (tests; quit).
  void WaitForFolds();
  // Runs on the fold's thread with its connection open, before each fold (tests: a fold held
  // while the file closes); none by default.
  void SetFoldStepForTests(std::function<void()> step);
  ~DBHelperController();

 private:
  // Where the file is and the empty copy it starts from: read from the SDK's
  // settings on the caller's thread and handed to the worker by value, for the
  // start-up may set the settings again meanwhile.
  struct Files {
    std::string file;
    std::filesystem::path bundled;
  };
  Files CurrentFiles() const;
  std::shared_ptr<SqliteConnection> OpenLocked(const Files& files);
  void OpenNow(const Files& files);
  void FoldWorker();

  std::mutex mutex_;
  std::shared_future<void> ahead_;
  std::mutex fold_mutex_;
  std::condition_variable fold_asked_;
  std::condition_variable folded_;
  std::thread fold_thread_;
  std::string fold_file_;  // the file of the fold asked for last
  bool folding_ = false;
  bool fold_again_ = false;
  bool ending_ = false;
  std::function<void()> fold_step_;
  struct AheadList {
    const SqliteConnection* connection = nullptr;
    uint64_t opening = 0;
    int64_t changes = 0;  // the connection's count of changes when it was read
    bool isOnLine = false;
    std::vector<StoredAccountRow> rows;
  };
  std::vector<AheadList> ahead_lists_;  // under mutex_
  std::shared_ptr<SqliteConnection> connection_;
  std::string connection_path_;
  uint64_t openings_ = 0;
};

struct UserLoginInfoEntity {
  std::optional<std::string> account, password, macaddress, logintime;
  bool rememberPWD = false, autoLogin = false, status = false, isOnLine = false;
};

// A saved account as the callers read it: every value a text, flags "0"/"1", the password in clear.
using AccountRecord = nlohmann::ordered_json;

class UserLoginInfoDB {
 public:
  UserLoginInfoDB();  // opens a connection and runs the column migration, once a connection
  void resetTableStructure();
  // The migration on a connection, unless it ran there already: true when this call ran it.
  static bool CheckColumns(const std::shared_ptr<SqliteConnection>& connection);
  std::vector<AccountRecord> getAllUsers();
  std::vector<AccountRecord> getAllUsersWithIsOnLine(bool isOnLine);
  std::vector<AccountRecord> getUserWith(const std::string& account, bool isOnLine);
  std::optional<std::string> resultMAXID();
  std::string UserCount();
  bool userIsExist(const std::string& account, bool isOnLine);
  bool deleteItemWithAccount(const std::string& account, bool isOnLine);
  bool loginOutAll();
  bool updateUserLoginInfoWithEntity(const UserLoginInfoEntity& entity);
  // The same save with the password protected by the caller already (none: saved as NULL), so
  // that a caller keeping the password elsewhere too protects it once. `existed` tells whether
  // the account's row was there (updated) or not (added). The defaults' new-user flag is set, not
  // yet written: the caller synchronizes the defaults.
  bool SaveWithProtectedPassword(const UserLoginInfoEntity& entity, const std::optional<std::string>& protectedPassword,
                                 bool& existed);
  bool resetUserLoginInfoAnginWithEntity(const UserLoginInfoEntity& entity);
  bool connected() const { return connection_ && connection_->db; }
  // Tells the table's state at one read from its state at a later one: it
  // moves with every row this client changes and when the file is opened again.
  struct ReadMark {
    uint64_t opening = 0;
    int64_t changes = 0;
    bool operator==(const ReadMark&) const = default;
  };
  std::optional<ReadMark> Mark() const;

 private:
  explicit UserLoginInfoDB(std::shared_ptr<SqliteConnection> connection);
  std::vector<AccountRecord> Query(const std::string& sql, const std::vector<std::optional<std::string>>& params);
  bool Exec(const std::string& sql, const std::vector<std::optional<std::string>>& params, bool logError = false);
  std::shared_ptr<SqliteConnection> connection_;
};

}  // namespace platform_sdk
