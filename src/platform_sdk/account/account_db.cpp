#include "platform_sdk/account/account_db.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <system_error>
#include <utility>

#include "device/user_defaults.h"
#include "engine/background_jobs.h"
#include "engine/spare_signal_stack.h"
#include "platform_sdk/account/password_vault.h"
#include "platform_sdk/account/sdk_support.h"

namespace platform_sdk {
namespace {

constexpr const char* kTable = "tb_loginInfo";

// Only the constant table name ever goes into statement text.
std::string SQL(const std::string& templ) {
  std::string s = templ;
  const size_t at = s.find("%@");
  if (at != std::string::npos) s.replace(at, 2, kTable);
  return s;
}

void Bind(sqlite3_stmt* stmt, const std::vector<std::optional<std::string>>& params) {
  for (size_t i = 0; i < params.size(); ++i) {
    const int index = static_cast<int>(i + 1);
    if (params[i]) sqlite3_bind_text(stmt, index, params[i]->c_str(), static_cast<int>(params[i]->size()), SQLITE_TRANSIENT);
    else sqlite3_bind_null(stmt, index);
  }
}

std::string Flag(bool b) { return b ? "1" : "0"; }

constexpr const char* kColumns = "account, password, rememberPWD, autoLogin, macaddress, status, isOnLine, logintime";

// The login list's read: the SDK's start runs it in its first frame.
std::string AllWithIsOnLine() {
  return std::string("select ") + kColumns + " from %@ where isOnLine = ? order by logintime desc";
}

// The save of a login: the reply's frame runs the first, then one of the others.
constexpr const char* kUserIsExist = "select account from %@ where account = ? and isOnLine = ?";
constexpr const char* kUpdateUser =
    "update %@ set password = ?, rememberPWD = ?, autoLogin = ?, logintime = ? where account = ? and isOnLine = ?";
constexpr const char* kInsertUser =
    "insert into %@(account, password, macaddress, rememberPWD, autoLogin, status, isOnLine, logintime) "
    "values(?, ?, ?, ?, ?, ?, ?, ?)";

// A password's reset reads its account's row; the account screens delete one.
std::string UserWith() {
  return std::string("select ") + kColumns + " from %@ where account = ? and isOnLine = ? order by logintime desc";
}
constexpr const char* kDeleteUser = "delete from %@ where account = ? and isOnLine = ?";

}  // namespace

sqlite3_stmt* TakeStatement(SqliteConnection& connection, const std::string& text) {
  {
    std::lock_guard lock(connection.statementsMutex);
    if (auto kept = connection.statements.find(text); kept != connection.statements.end()) {
      sqlite3_stmt* stmt = kept->second;
      connection.statements.erase(kept);
      return stmt;
    }
  }
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(connection.db, text.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
    sqlite3_finalize(stmt);
    return nullptr;
  }
  return stmt;
}

void KeepStatement(SqliteConnection& connection, std::string text, sqlite3_stmt* stmt) {
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
  std::lock_guard lock(connection.statementsMutex);
  if (!connection.statements.emplace(std::move(text), stmt).second) sqlite3_finalize(stmt);
}

namespace {

// A read's rows as the file holds them, the passwords still protected.
std::vector<StoredAccountRow> ReadStored(SqliteConnection& connection, std::string text,
                                         const std::vector<std::optional<std::string>>& params) {
  std::vector<StoredAccountRow> rows;
  sqlite3_stmt* stmt = TakeStatement(connection, text);
  if (!stmt) return rows;
  Bind(stmt, params);
  while (sqlite3_step(stmt) == SQLITE_ROW) {
    StoredAccountRow& row = rows.emplace_back();
    for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
      const unsigned char* value = sqlite3_column_text(stmt, c);
      row.emplace_back(sqlite3_column_name(stmt, c), value ? reinterpret_cast<const char*>(value) : "");
    }
  }
  KeepStatement(connection, std::move(text), stmt);
  return rows;
}

// The rows as the callers read them: the passwords in clear, on the caller's thread (the key is the keychain's).
std::vector<AccountRecord> Records(std::vector<StoredAccountRow> stored) {
  std::vector<AccountRecord> rows;
  for (StoredAccountRow& columns : stored) {
    AccountRecord row;
    bool readable = true;
    for (auto& [name, value] : columns) {
      if (name == "password") {
        std::optional<std::string> clear = PasswordVault::Reveal(value);
        if (!clear) SdkWarn("a saved password does not open under the device key; it reads as empty");
        value = clear.value_or("");
      }
      // A damaged file can hold any bytes; a row that is not text is left out, the file kept as it is.
      if (!IsValidUtf8(value)) {
        SdkWarn("a saved account's " + name + " is not UTF-8 text; the row is skipped");
        readable = false;
        break;
      }
      row[name] = std::move(value);
    }
    if (readable) rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace

SqliteConnection::~SqliteConnection() {
  if (!db) return;
  for (const auto& [text, stmt] : statements) sqlite3_finalize(stmt);
  // The last close folds the log into the file: that one waits for the disk (it is the quit's flush).
  sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
  sqlite3_close(db);
}

DBHelperController& DBHelperController::getInstance() {
  static DBHelperController controller;
  return controller;
}

std::string DBHelperController::path() const { return (Settings().documents / "quillmoorsdk.db").string(); }

DBHelperController::~DBHelperController() {
  WaitForAhead();
  WaitForFolds();
  {
    std::lock_guard lock(fold_mutex_);
    ending_ = true;
  }
  fold_asked_.notify_all();
  if (fold_thread_.joinable()) fold_thread_.join();
}

DBHelperController::Files DBHelperController::CurrentFiles() const {
  return Files{path(), Settings().bundleFolder / "quillmoorsdk.db"};
}

void DBHelperController::FoldLogAhead() { FoldLogAhead(path()); }

void DBHelperController::FoldLogAhead(const std::string& file) {
  {
    std::lock_guard lock(fold_mutex_);
    fold_file_ = file;
    if (folding_) {
      fold_again_ = true;
      return;
    }
    folding_ = true;
    // Made once, by the first ask (the opening ahead's, off the main thread, when there is one).
    if (!fold_thread_.joinable()) {
      fold_thread_ = std::thread([this] { FoldWorker(); });
      return;
    }
  }
  fold_asked_.notify_all();
}

void DBHelperController::FoldWorker() {
  engine::EnsureSpareSignalStack();
  std::unique_lock lock(fold_mutex_);
  for (;;) {
    fold_asked_.wait(lock, [this] { return folding_ || ending_; });
    if (!folding_) return;
    const std::string file = fold_file_;
    const std::function<void()> step = fold_step_;
    lock.unlock();
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
      // A connection learns that the file keeps a log only once it has read from it.
      sqlite3_exec(db, "select count(*) from sqlite_master", nullptr, nullptr, nullptr);
      if (step) step();
      // Passive: commits of the main connection go on meanwhile; what they add waits for the next fold.
      if (sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr) != SQLITE_OK)
        SdkWarn(std::string("the database's log could not be folded: ") + sqlite3_errmsg(db));
    }
    sqlite3_close(db);
    lock.lock();
    if (fold_again_) {
      fold_again_ = false;
      continue;
    }
    folding_ = false;
    folded_.notify_all();
  }
}

void DBHelperController::SetFoldStepForTests(std::function<void()> step) {
  std::lock_guard lock(fold_mutex_);
  fold_step_ = std::move(step);
}

void DBHelperController::WaitForFolds() {
  std::unique_lock lock(fold_mutex_);
  folded_.wait(lock, [this] { return !folding_; });
}

std::shared_ptr<SqliteConnection> DBHelperController::getDatabase() {
  std::lock_guard lock(mutex_);
  return OpenLocked(CurrentFiles());
}

void DBHelperController::OpenAhead() {
  std::lock_guard lock(mutex_);
  if (ahead_.valid() && ahead_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
  // On the engine's worker, which runs already at the start: no thread is made here for it.
  auto done = std::make_shared<std::promise<void>>();
  ahead_ = done->get_future().share();
  engine::BackgroundJobs::Run([this, done, files = CurrentFiles()]() -> engine::BackgroundJobs::Result {
    // Told done however the opening ends: a wait for it never outlives it.
    struct Told {
      std::promise<void>& promise;
      ~Told() { promise.set_value(); }
    } told{*done};
    OpenNow(files);
    return {};
  });
}

void DBHelperController::OpenNow(const Files& files) {
  std::lock_guard opening(mutex_);
  std::shared_ptr<SqliteConnection> connection = OpenLocked(files);
  if (!connection) return;
  // The first statement reads the schema: done here, the frame's statements only run. The lists
  // are read ahead only when this opening checked the columns: a frame that opened the store
  // first may still be adding one, which no count of changes shows.
  const bool checkedHere = UserLoginInfoDB::CheckColumns(connection);
  // The SDK's start reads the login list first, and a login saves its account; a statement
  // that does not prepare here prepares where it runs.
  for (const std::string& text : {AllWithIsOnLine(), std::string(kUserIsExist), std::string(kUpdateUser),
                                  std::string(kInsertUser), UserWith(), std::string(kDeleteUser)}) {
    const std::string sql = SQL(text);
    if (sqlite3_stmt* stmt = TakeStatement(*connection, sql)) KeepStatement(*connection, sql, stmt);
  }
  // The SDK's core reads the login list in the frame it is made: read here, the frame takes the rows.
  // The count is taken first: a write on the connection while it reads leaves the rows unused.
  // An opening that found the file open already (the start-up asks again once it sets its
  // folders) keeps the rows the first one read: their count still tells whether they stand.
  if (checkedHere) ahead_lists_.clear();
  for (const bool online : {true, false}) {
    if (!checkedHere) break;
    const int64_t changes = sqlite3_total_changes64(connection->db);
    ahead_lists_.push_back({connection.get(), connection->opening, changes, online,
                            ReadStored(*connection, SQL(AllWithIsOnLine()), {Flag(online)})});
  }
  // A log an ended process left goes into the file before the frames' saves.
  FoldLogAhead(files.file);
}

std::optional<std::vector<StoredAccountRow>> DBHelperController::TakeListReadAhead(const SqliteConnection& connection,
                                                                                    bool isOnLine) {
  std::lock_guard lock(mutex_);
  auto it = std::find_if(ahead_lists_.begin(), ahead_lists_.end(),
                         [isOnLine](const AheadList& list) { return list.isOnLine == isOnLine; });
  if (it == ahead_lists_.end()) return std::nullopt;
  AheadList list = std::move(*it);
  ahead_lists_.erase(it);
  // Every write of the file goes through the one connection: one since shows in its count of changes.
  if (list.connection != &connection || list.opening != connection.opening ||
      list.changes != sqlite3_total_changes64(connection.db))
    return std::nullopt;
  return std::move(list.rows);
}

void DBHelperController::WaitForAhead() {
  std::shared_future<void> ahead;
  {
    // Not held while waiting: the worker takes it first thing.
    std::lock_guard lock(mutex_);
    ahead = ahead_;
  }
  if (ahead.valid()) ahead.wait();
}

std::shared_ptr<SqliteConnection> DBHelperController::OpenLocked(const Files& files) {
  namespace fs = std::filesystem;
  const fs::path file = files.file;
  std::error_code ec;
  if (connection_ && connection_path_ == file.string() && fs::exists(file, ec)) return connection_;
  connection_.reset();
  connection_path_.clear();
  bool fresh = false;
  if (!fs::exists(file, ec)) {
    fresh = true;
    fs::create_directories(file.parent_path(), ec);
    // Without an empty copy to start from, the open below makes the file.
    if (fs::exists(files.bundled, ec)) {
      fs::copy_file(files.bundled, file, ec);
      if (ec) SdkWarn("the empty account store " + files.bundled.string() + " was not copied: " + ec.message());
    }
  }
  auto connection = std::make_shared<SqliteConnection>();
  connection->file = file.string();
  if (sqlite3_open(file.string().c_str(), &connection->db) != SQLITE_OK) {
    SdkWarn("failed to open database.");
    return nullptr;
  }
  // Commits append to the write-ahead log and never wait for the disk (nor
  // does the log's start anew), so a save in a frame costs no flush: an
  // ended process loses none of them, a power loss at most the last ones.
  // Only the folds write the file itself, each flushing the log first and
  // the file after (their own connections keep the full flushes): off the
  // main thread after commits and at the open, and at the last close (quit).
  sqlite3_exec(connection->db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=OFF", nullptr, nullptr, nullptr);
  // In place of the commit's own folding.
  sqlite3_wal_hook(
      connection->db,
      [](void* self, sqlite3*, const char*, int) {
        getInstance().FoldLogAhead(static_cast<SqliteConnection*>(self)->file);
        return SQLITE_OK;
      },
      connection.get());
  if (fresh) {
    sqlite3_exec(connection->db, SQL("drop TABLE %@").c_str(), nullptr, nullptr, nullptr);
    sqlite3_exec(connection->db,
                 SQL("CREATE TABLE %@(ID Integer PRIMARY KEY autoincrement, account varchar(64), password varchar(64), "
                     "macaddress varchar(64), rememberPWD BOOL, autoLogin BOOL, status BOOL,isOnLine BOOL, logintime long);")
                     .c_str(),
                 nullptr, nullptr, nullptr);
  }
  connection->opening = ++openings_;
  connection_ = connection;
  connection_path_ = file.string();
  return connection;
}

void DBHelperController::closeDatabase() {
  std::lock_guard lock(mutex_);
  // A fold's connection still open, or closing beside this one, leaves neither the last: the
  // log would stay beside the file, unfolded. No commit, and so no fold, can start meanwhile.
  WaitForFolds();
  ahead_lists_.clear();
  connection_.reset();
  connection_path_.clear();
}

UserLoginInfoDB::UserLoginInfoDB() : connection_(DBHelperController::getInstance().getDatabase()) {
  CheckColumns(connection_);
}

UserLoginInfoDB::UserLoginInfoDB(std::shared_ptr<SqliteConnection> connection) : connection_(std::move(connection)) {}

std::optional<UserLoginInfoDB::ReadMark> UserLoginInfoDB::Mark() const {
  if (!connected()) return std::nullopt;
  return ReadMark{connection_->opening, sqlite3_total_changes64(connection_->db)};
}

bool UserLoginInfoDB::CheckColumns(const std::shared_ptr<SqliteConnection>& connection) {
  if (!connection || connection->columnsChecked.exchange(true)) return false;
  UserLoginInfoDB(connection).resetTableStructure();
  return true;
}

std::vector<AccountRecord> UserLoginInfoDB::Query(const std::string& sql,
                                                  const std::vector<std::optional<std::string>>& params) {
  if (!connected()) return {};
  return Records(ReadStored(*connection_, SQL(sql), params));
}

bool UserLoginInfoDB::Exec(const std::string& sql, const std::vector<std::optional<std::string>>& params, bool logError) {
  if (!connected()) return false;
  std::string text = SQL(sql);
  sqlite3_stmt* stmt = TakeStatement(*connection_, text);
  bool ok = stmt != nullptr;
  if (ok) {
    Bind(stmt, params);
    ok = sqlite3_step(stmt) == SQLITE_DONE;
  }
  if (!ok && logError)
    SdkWarn("Err " + std::to_string(sqlite3_errcode(connection_->db)) + ": " + sqlite3_errmsg(connection_->db));
  // One that failed goes: its next run prepares anew.
  if (ok) KeepStatement(*connection_, std::move(text), stmt);
  else sqlite3_finalize(stmt);
  return ok;
}

namespace {

// A record for the log: everything but the password, each row's names in byte
// order. Built as the log's own document, not copied and converted from the rows.
std::string Loggable(const std::vector<AccountRecord>& rows) {
  nlohmann::json list = nlohmann::json::array();
  for (const AccountRecord& r : rows) {
    nlohmann::json& shown = list.emplace_back(nlohmann::json::object());
    for (const auto& [name, value] : r.items()) {
      if (name == "password") continue;
      if (value.is_string()) shown[name] = value.get_ref<const std::string&>();
      else shown[name] = nlohmann::json(value);
    }
  }
  return JsonText(list);
}
}  // namespace

void UserLoginInfoDB::resetTableStructure() {
  if (!connected()) return;
  if (!Query("select isOnLine from %@", {}).empty()) return;
  SdkLog("字段不存在");
  if (Exec("alter table %@ add isOnLine BOOL default '1'", {})) SdkLog("修改数据库表结构成功");
  SdkLog("test for change  sql table");
}

std::vector<AccountRecord> UserLoginInfoDB::getAllUsers() {
  return Query(std::string("select ") + kColumns + " from %@ order by ID", {});
}

std::vector<AccountRecord> UserLoginInfoDB::getAllUsersWithIsOnLine(bool isOnLine) {
  std::optional<std::vector<StoredAccountRow>> ahead;
  if (connected()) ahead = DBHelperController::getInstance().TakeListReadAhead(*connection_, isOnLine);
  std::vector<AccountRecord> rows = ahead ? Records(std::move(*ahead)) : Query(AllWithIsOnLine(), {Flag(isOnLine)});
  SdkLog("getAllUsersWithIsOnLine " + Flag(isOnLine) + " result :: " + Loggable(rows));
  return rows;
}

std::vector<AccountRecord> UserLoginInfoDB::getUserWith(const std::string& account, bool isOnLine) {
  std::vector<AccountRecord> rows = Query(UserWith(), {account, Flag(isOnLine)});
  SdkLog("result :: " + Loggable(rows));
  return rows;
}

std::optional<std::string> UserLoginInfoDB::resultMAXID() {
  std::vector<AccountRecord> rows = Query("select max(account) as account from %@ where account is not null", {});
  if (rows.empty() || rows[0]["account"].get<std::string>().empty()) return std::nullopt;
  return rows[0]["account"].get<std::string>();
}

std::string UserLoginInfoDB::UserCount() {
  std::vector<AccountRecord> rows = Query("select count(account) as n from %@", {});
  return rows.empty() ? "0" : rows[0]["n"].get<std::string>();
}

bool UserLoginInfoDB::userIsExist(const std::string& account, bool isOnLine) {
  if (!connected()) return false;
  return !Query(kUserIsExist, {account, Flag(isOnLine)}).empty();
}

bool UserLoginInfoDB::deleteItemWithAccount(const std::string& account, bool isOnLine) {
  return Exec(kDeleteUser, {account, Flag(isOnLine)}, true);
}

bool UserLoginInfoDB::loginOutAll() { return Exec("update %@ set status = 0 where status = 1", {}); }

bool UserLoginInfoDB::updateUserLoginInfoWithEntity(const UserLoginInfoEntity& e) {
  if (!connected()) return false;
  std::optional<std::string> password;
  if (e.password) {
    password = PasswordVault::Protect(*e.password);
    if (!password) {
      SdkWarn("the password could not be protected; the account is not saved");
      return false;
    }
  }
  bool existed = false;
  const bool saved = SaveWithProtectedPassword(e, password, existed);
  device::UserDefaults::Standard().Synchronize();
  return saved;
}

bool UserLoginInfoDB::SaveWithProtectedPassword(const UserLoginInfoEntity& e, const std::optional<std::string>& password,
                                                bool& existed) {
  if (!connected()) return false;
  // The update itself tells whether the row is there (the rows it changed): a login of a
  // saved account, the usual one, runs no query for it first. Only a failed update asks.
  const std::vector<std::optional<std::string>> update = {password,     Flag(e.rememberPWD), Flag(e.autoLogin),
                                                          e.logintime, e.account,           Flag(e.isOnLine)};
  const bool updated = Exec(kUpdateUser, update, false);
  const int updateError = updated ? SQLITE_OK : sqlite3_errcode(connection_->db);
  const std::string updateMessage = updated ? std::string() : sqlite3_errmsg(connection_->db);
  const bool exists = updated ? sqlite3_changes(connection_->db) > 0 : userIsExist(e.account.value_or(""), e.isOnLine);
  existed = exists;
  device::UserDefaults::Standard().Set("VXIsNewUserKey", !exists);
  // A save that fails (another process holding the file) is told: the account is not kept.
  if (exists) {
    if (!updated) SdkWarn("Err " + std::to_string(updateError) + ": " + updateMessage);
    return updated;
  }
  // The entity's own flags, as the player chose them.
  return Exec(kInsertUser,
              {e.account, password, e.macaddress, Flag(e.rememberPWD), Flag(e.autoLogin), Flag(e.status),
               Flag(e.isOnLine), e.logintime},
              true);
}

bool UserLoginInfoDB::resetUserLoginInfoAnginWithEntity(const UserLoginInfoEntity& e) {
  std::optional<std::string> password;
  if (e.password) {
    password = PasswordVault::Protect(*e.password);
    // A NULL in its place would wipe the row's saved password.
    if (!password) {
      SdkWarn("the password could not be protected; the account is not updated");
      return false;
    }
  }
  return Exec(kUpdateUser, {password, Flag(e.rememberPWD), Flag(e.autoLogin), e.logintime, e.account, Flag(e.isOnLine)});
}

}  // namespace platform_sdk
