/*
 * Runs the login manager's flows against a scripted peer that answers for the user web API, and
 * checks what the player, the observer, the database and the defaults are left with. A test
 * usually sets up the peer's accounts or its next reply, starts one flow and pumps until the
 * observer or the alert history shows an outcome. The checks then compare the saved-account list
 * with a fresh read of the table, and the last-user record with the password text the table
 * stores. Tests of a start, or of several cases in a row, make a new manager or phone on the way,
 * so the environment switch and the observer have to be set again there.
 */
#include "platform_sdk/account/login_manager.h"

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>

#include "device/keychain.h"
#include "engine/atomic_file.h"
#include "engine/background_jobs.h"
#include "engine/debug.h"
#include "platform_sdk/account/device_identifier.h"
#include "platform_sdk/account/password_vault.h"
#include "platform_sdk/account/sdk_strings.h"
#include "platform_sdk/account/sdk_test_support.h"

namespace platform_sdk {
namespace {

// Keeps the answers in order of arrival, with an absent info kept as nullopt. That tells a
// transport failure, which carries nothing, from a refusal, which carries the alert's title and
// message.
struct Observer : QMLoginManagerLoginInforDelegate {
  std::vector<std::optional<nlohmann::json>> successes, failures;
  void loginSuccessWithLoginInfor(const std::optional<nlohmann::json>& info) override { successes.push_back(info); }
  void loginFailWithLoginInfor(const std::optional<nlohmann::json>& info) override { failures.push_back(info); }
  // Counts both kinds, so a wait ends at whichever answer comes and the checks after it tell which
  // one it was.
  size_t answers() const { return successes.size() + failures.size(); }
};

class LoginManagerTest : public SdkTest {
 protected:
  void SetUp() override {
    SdkTest::SetUp();
    // The accounts and last-user records here mostly belong to the test environment (isOnLine
    // false, stored as "0"). The switch is set before the fixture asks for the manager, so that
    // the manager lists that environment's rows.
    SdkSwitches().isOnline = false;
    // The manager keeps a plain pointer and a new manager starts with none. Tests that log in
    // after NewPhoneWithoutDatabase set it again, or their waits would see no answer.
    manager().delegate = &observer;
  }
  // Looked up at each use, because Restart and NewPhoneWithoutDatabase may replace the manager in
  // the middle of a test.
  QMLoginManager& manager() { return QMLoginManager::defaultManager(); }
  QMAlertViewManager& alerts() { return QMAlertViewManager::defaultAlertManager(); }
  // The last alert built, as "title / message".
  std::string LastAlert() { return alerts().history().empty() ? "" : alerts().history().back(); }
  // `n` is the total since the fixture was made, not since the last wait: a second login waits for
  // Answered(2). A total already reached returns true.
  bool Answered(size_t n = 1) {
    return Pump([&] { return observer.answers() >= n; });
  }
  Observer observer;
};

// The rows cover the codes with a text of their own, codes without one, replies that lack the code
// or are no object, and a success code without a usable token. All of them must end as a failure
// that forgets the last user.
TEST_F(LoginManagerTest, EveryRefusedLoginShowsItsAlertAndDropsTheLastUser) {
  struct Row {
    std::string reply;
    std::string alert;
  };
  const Row rows[] = {
      {R"({"resultCode":-1})", "登录失败 / 请稍后重试"},
      {R"({"resultCode":-1201})", "登录失败 / 帐号不存在"},
      {R"({"resultCode":-1202})", "登录失败 / 账号不合法"},
      {R"({"resultCode":-1402})", "登录失败 / 账号密码不匹配"},
      {R"({"resultCode":-1406})", "登录失败 / 账号不存在"},
      {R"({"resultCode":-1407})", "登录失败 / 帐号已存在"},
      {R"({"resultCode":0})", "登录失败 / 登录失败，请稍后重试！"},
      {R"({"resultCode":-100})", "登录失败 / 登录失败，请稍后重试！"},
      {R"({})", "登录失败 / 登录失败，请稍后重试！"},
      {R"([1,2])", "登录失败 / 登录失败，请稍后重试！"},
      // A success without a token logs nobody in.
      {R"({"resultCode":1})", "登录失败 / 登录失败，请稍后重试！"},
      {R"({"resultCode":1,"token":""})", "登录失败 / 登录失败，请稍后重试！"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.reply);
    // Written again for each row, since the refusal before it removed the record. Without this the
    // check that the record is gone would pass without proving anything.
    manager().WriteLastLoginUser("ann", "pw", true, false);
    peer_->Reply("userLogin", {200, r.reply, 0});
    // Failures add up over the rows, so the wait is for one more than before and not for a fixed
    // number.
    const size_t before = observer.failures.size();
    manager().beginToLoginWithAccount("Ann", "pw", false);
    ASSERT_TRUE(Pump([&] { return observer.failures.size() > before; }));
    EXPECT_EQ(LastAlert(), r.alert);
    // Splits the expected text at its separator. In UTF-8 the title 登录失败 takes 12 bytes, so the
    // separator is found at 12 and the message starts at 15, after the three bytes of " / ".
    const auto dash = r.alert.find(" / ");
    EXPECT_EQ(observer.failures.back(),
              (nlohmann::json{{"title", r.alert.substr(0, dash)}, {"message", r.alert.substr(dash + 3)}}));
    EXPECT_FALSE(device::UserDefaults::Standard().Get("lastLoginUser"));
    EXPECT_FALSE(manager().loginStatus);
    // Empties the history, so that the next row cannot pass on this row's alert.
    alerts().Reset();
  }
  EXPECT_TRUE(observer.successes.empty());
  const auto sent = peer_->requests("userLogin");
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent[0].Field("passportName"), "ann") << "sent lower-cased";
  EXPECT_EQ(sent[0].Field("userMAC"), QMIADDDeviceIdentifier::getUniqueIdentifier());
  EXPECT_EQ(sent[0].accept, "application/json");
  // Compares the whole body, which fixes the order of the fields and the escaping of the
  // identifier as well as the values.
  EXPECT_EQ(sent[0].body, "passportName=ann&password=pw&userMAC=" + UrlEscape(sent[0].Field("userMAC")));
}

// A status of 500 gives no verdict on the account, so the observer gets no info at all and the
// generic network alert is shown.
TEST_F(LoginManagerTest, ATransportFailureShowsTheNetworkAlertAndKeepsTheLastUser) {
  manager().WriteLastLoginUser("ann", "pw", true, false);
  peer_->Reply("userLogin", {500, "oops", 0});
  manager().beginToLoginWithAccount("ann", "pw", true);
  ASSERT_TRUE(Answered());
  EXPECT_EQ(observer.failures.back(), std::nullopt);
  EXPECT_EQ(LastAlert(), "未知错误 / 未知错误");
  // A refusal drops this record, but a failed connection must not, or one bad moment of the
  // network would end the silent login.
  EXPECT_TRUE(device::UserDefaults::Standard().Get("lastLoginUser"));
  // Off the network: "网络链接失败！" without a title.
  device::PhoneSystem::SetNetwork(device::Network::None);
  manager().beginToLoginWithAccount("ann", "pw", true);
  ASSERT_TRUE(Answered(2));
  // The text begins with the separator because the alert has no title.
  EXPECT_EQ(LastAlert(), " / 网络链接失败！");
}

TEST_F(LoginManagerTest, ASuccessfulLoginSavesTheAccountProtectedAndReportsIt) {
  // A password long and plain enough that its bytes cannot turn up by chance.
  const std::string pw = "plain-Password-4417";
  peer_->AddAccount("ann", {pw, "t-ann"});
  manager().beginToLoginWithAccount("Ann", pw, true);
  ASSERT_TRUE(Answered());
  ASSERT_TRUE(observer.successes.back());
  EXPECT_EQ(*observer.successes.back(), (nlohmann::json{{"account", "ann"}, {"password", pw}, {"token", "t-ann"},
                                                         {"autoLogin", true}, {"isNew", true}}));
  EXPECT_TRUE(manager().loginStatus);
  ASSERT_EQ(manager().userLoginInfoArray.size(), 1u);
  EXPECT_EQ(manager().userLoginInfoArray[0]["account"], "ann");
  EXPECT_EQ(manager().userLoginInfoArray[0]["isOnLine"], "0");
  // The login time is text of 17 digits: 14 from the year down to the second, then 3 for the
  // milliseconds, as in 20150304050607089.
  EXPECT_EQ(manager().userLoginInfoArray[0]["logintime"].get<std::string>().size(), 17u);
  // Neither the database nor the defaults hold the password in clear.
  DBHelperController::getInstance().WaitForFolds();
  const std::string db = Bytes(Settings().documents / "quillmoorsdk.db");
  // Shows that the saved row has reached the bytes just read. If it had not, the password's
  // absence in the next check would mean nothing.
  ASSERT_NE(db.find("ann"), std::string::npos) << "the account row is there";
  EXPECT_EQ(db.find(pw), std::string::npos);
  const std::string defaults = Bytes(folder_.path() / "defaults.json");
  EXPECT_NE(defaults.find("lastLoginUser"), std::string::npos);
  EXPECT_EQ(defaults.find(pw), std::string::npos);
  // LastLoginUser gives the password in clear although the defaults' file holds it protected.
  EXPECT_EQ(manager().LastLoginUser()->value("password", ""), pw);
  // Typed as saved, the account is no longer new.
  manager().beginToLoginWithAccount("ann", pw, true);
  ASSERT_TRUE(Answered(2));
  // The fallback is true, so a missing "isNew" fails here just as a wrong one does.
  EXPECT_EQ(observer.successes.back()->value("isNew", true), false);
}

// canAutoLogin is more than a question: it removes a record of the other environment, and when it
// answers true it has already started the login.
TEST_F(LoginManagerTest, SilentLoginByEnvironment) {
  peer_->AddAccount("ann", {"pw", "t-ann"});
  // A record of the other environment is dropped; one without "isOnLine" is a test record.
  manager().WriteLastLoginUser("ann", "pw", true, true);
  EXPECT_FALSE(manager().canAutoLogin());
  EXPECT_FALSE(device::UserDefaults::Standard().Get("lastLoginUser"));
  // Set straight into the defaults to get the legacy form: no "isOnLine", a clear password, and
  // "autoLogin" as the number 1 instead of a boolean.
  device::UserDefaults::Standard().Set("lastLoginUser", {{"account", "ann"}, {"password", "pw"}, {"autoLogin", 1}});
  EXPECT_TRUE(manager().canAutoLogin()) << "a legacy record with its password in clear still logs in";
  // No login is begun by hand here. The answer comes from the one that canAutoLogin started.
  ASSERT_TRUE(Answered());
  ASSERT_TRUE(observer.successes.back());
  // autoLogin off: the record stays and nothing starts; an empty password: the same.
  manager().WriteLastLoginUser("ann", "pw", false, false);
  EXPECT_FALSE(manager().canAutoLogin());
  EXPECT_TRUE(device::UserDefaults::Standard().Get("lastLoginUser"));
  manager().WriteLastLoginUser("ann", "", true, true);
  EXPECT_FALSE(manager().canAutoLogin());
}

// One tap takes three requests in a row: randomUser proposes a name and an encoded password,
// regRandomUser registers them with the password decoded, and a login follows. The password holds
// characters outside ASCII, so the decoding and the escaping of the form are both exercised.
TEST_F(LoginManagerTest, OneTapMakesAGuestAccountWithTheDecodedPasswordAndLogsIn) {
  peer_->AddGuest("g100", "密码x1");
  manager().fastRegistAndLogin();
  ASSERT_TRUE(Answered());
  ASSERT_TRUE(observer.successes.back());
  EXPECT_EQ(observer.successes.back()->value("account", ""), "g100");
  EXPECT_EQ(observer.successes.back()->value("password", ""), "密码x1");
  const auto reg = peer_->requests("regRandomUser");
  ASSERT_EQ(reg.size(), 1u);
  EXPECT_EQ(reg[0].Field("password"), "密码x1");
  EXPECT_EQ(reg[0].Field("gameId"), "1");
  EXPECT_EQ(reg[0].Field("userMAC"), "02.00.00.00.00.01");
  // The proposal is asked for with an empty body and, as checked next, with no content type
  // either.
  EXPECT_EQ(peer_->requests("randomUser")[0].body, "");
  EXPECT_EQ(peer_->requests("randomUser")[0].contentType, "");
  // The next one-tap logs the saved guest in again, without a new account.
  manager().fastRegistAndLogin();
  ASSERT_TRUE(Answered(2));
  // Still one request: the second answer came from logging in the guest that the first tap saved.
  EXPECT_EQ(peer_->requests("randomUser").size(), 1u);
}

TEST_F(LoginManagerTest, AGuestRegistrationMissingAPieceEndsWithTheFailureAlert) {
  // The code says success but the reply carries no account name. The flow has to stop there and
  // send no registration.
  peer_->Reply("randomUser", {200, R"({"resultCode":1,"passportPwd":"cHc="})", 0});
  manager().fastRegistAndLogin();
  ASSERT_TRUE(Pump([&] { return !alerts().history().empty(); }));
  EXPECT_EQ(LastAlert(), " / 注册失败，请稍后重试！");
  EXPECT_TRUE(peer_->requests("regRandomUser").empty());
  ASSERT_TRUE(manager().loadingView());
  // The loading view is still held by the manager, but it must have stopped and left the screen,
  // or the player would be stuck behind it after the alert.
  EXPECT_FALSE(manager().loadingView()->isLoading());
  EXPECT_FALSE(manager().loadingView()->OnScreen());
  // A refused guest registration shows its own text.
  peer_->Reply("regRandomUser", {200, R"({"resultCode":-1308})", 0});
  alerts().Reset();
  manager().fastRegistAndLogin();
  ASSERT_TRUE(Pump([&] { return !alerts().history().empty(); }));
  EXPECT_EQ(LastAlert(), "注册失败 / 密码base64错误");
}

// One call both registers and logs in, so the observer hears of a login although none was begun
// separately.
TEST_F(LoginManagerTest, RegistrationThenLogin) {
  manager().beginToRegistForFastRegist("newbie", "pw123456");
  ASSERT_TRUE(Answered());
  ASSERT_TRUE(observer.successes.back());
  EXPECT_EQ(observer.successes.back()->value("account", ""), "newbie");
  EXPECT_EQ(peer_->accounts().at("newbie").password, "pw123456");
  // The same name again is refused by the server.
  alerts().Reset();
  manager().beginToRegistForFastRegist("newbie", "pw123456");
  // The history was emptied just before, so an alert found here belongs to the second
  // registration.
  ASSERT_TRUE(Pump([&] { return !alerts().history().empty(); }));
  EXPECT_EQ(LastAlert(), "注册失败 / 账号已存在");
}

TEST_F(LoginManagerTest, TheResetCodeAndThePasswordReset) {
  peer_->AddAccount("Ann", {"old", "t"});
  int succeeded = 0, failed = 0;
  manager().getVerificationCodeWithAccount("Ann", [&] { ++succeeded; }, [&] { ++failed; });
  // Either callback ends the wait, so an unexpected failure shows in the next check and not as a
  // timeout.
  ASSERT_TRUE(Pump([&] { return succeeded + failed > 0; }));
  EXPECT_EQ(succeeded, 1);
  // Unlike the login, which lower-cases the name, this flow sends it unchanged.
  EXPECT_EQ(peer_->requests("sendMsgForModifyUserPwd")[0].Field("passportName"), "Ann") << "sent as typed";
  // The caller gave only the account. The flow finds the phone number itself before it asks for
  // the code.
  EXPECT_EQ(peer_->requests("sendMsgForModifyUserPwd")[0].Field("phoneNum"), "13800000000");
  peer_->Reply("sendMsgForModifyUserPwd", {200, R"({"resultCode":-1})", 0});
  manager().getVerificationCodeWithAccount("Ann", [&] { ++succeeded; }, [&] { ++failed; });
  ASSERT_TRUE(Pump([&] { return failed == 1; }));
  EXPECT_EQ(LastAlert(), "获得短信验证码失败 / 5分钟内只能获得一次验证码，请稍后再试");

  // A wrong code, then a reply of 1 (not success), then 104.
  alerts().Reset();
  manager().resetNewPassword("Ann", "fresh", "000000");
  ASSERT_TRUE(Pump([&] { return !alerts().history().empty(); }));
  // A wrong code at the reset shares its title with the failures of the code request. The message
  // is what tells them apart.
  EXPECT_EQ(LastAlert(), "获得短信验证码失败 / 验证码错误");
  alerts().Reset();
  // A reply set here serves a single request, so the next reset with the same code reaches the
  // peer's own accounts and succeeds.
  peer_->Reply("phoneModifyUserPWD", {200, R"({"resultCode":1})", 0});
  manager().resetNewPassword("Ann", "fresh", "246810");
  ASSERT_TRUE(Pump([&] { return !alerts().history().empty(); }));
  // The password reset reports success as 104. A 1, which is success for the login, gets the
  // untitled default failure.
  EXPECT_EQ(LastAlert(), " / 重设密码失败，请稍后重试！");
  alerts().Reset();
  manager().resetNewPassword("Ann", "fresh", "246810");
  ASSERT_TRUE(Pump([&] { return !alerts().history().empty(); }));
  EXPECT_EQ(LastAlert(), "修改密码成功！ / 恭喜！修改密码成功");
  EXPECT_EQ(peer_->accounts().at("Ann").password, "fresh");
}

// The server holds the new password from the reset's answer on: the saved account
// has it at once, not after the banner's second and its removal, so that a run
// ended in that second fills in no old password on the next start.
TEST_F(LoginManagerTest, TheResetPasswordIsKeptAtTheAnswerNotAfterTheBanner) {
  peer_->AddAccount("Ann", {"old", "t"});
  UserLoginInfoEntity e;
  e.account = "Ann";
  e.password = "old";
  e.isOnLine = false;
  e.logintime = "20150101000000001";
  ASSERT_TRUE(UserLoginInfoDB().updateUserLoginInfoWithEntity(e));
  manager().updateUserLoginInfoArray();
  bool sent = false;
  manager().getVerificationCodeWithAccount("Ann", [&] { sent = true; }, [] {});
  ASSERT_TRUE(Pump([&] { return sent; }));
  manager().resetNewPassword("Ann", "fresh", "246810");
  // The clock stands still: the banner's second does not pass.
  ASSERT_TRUE(AwaitPeer([&] {
    // The list gives passwords in clear, so the new one can be compared directly.
    return manager().userLoginInfoArray.size() == 1 && manager().userLoginInfoArray[0].value("password", "") == "fresh";
  }, 3000)) << "the new password waits for the banner";
  EXPECT_EQ(peer_->accounts().at("Ann").password, "fresh");
  EXPECT_TRUE(alerts().history().empty()) << "the success is told once the banner has gone";
  // The run ends there; the next one reads the new password.
  Restart();
  // Set before the new manager is asked for, so that it lists the environment the account was
  // saved under.
  SdkSwitches().isOnline = false;
  // The list now comes from a read of the table, so this proves that the row was saved and not
  // just that the list in memory was changed.
  ASSERT_EQ(manager().userLoginInfoArray.size(), 1u);
  EXPECT_EQ(manager().userLoginInfoArray[0].value("password", ""), "fresh");
}

TEST_F(LoginManagerTest, TheResultCodeTablesOfTheResetFlows) {
  // The run of 68 spaces is part of the message. It is built by count so that a change in its
  // length shows.
  EXPECT_EQ(ResetCodeFailureAlert(0).message, "该账号没有" + std::string(68, ' ') + "手机");
  EXPECT_EQ(ResetCodeFailureAlert(-1201).title, std::optional<std::string>("帐号不合法"));
  // 104 is the password reset's success, but the code request's table has no entry for it, so the
  // untitled default comes back.
  EXPECT_EQ(ResetCodeFailureAlert(104).message, "获取验证码失败，请稍后重试！");
  EXPECT_FALSE(ResetCodeFailureAlert(104).title);
  EXPECT_EQ(PasswordResetFailureAlert(0).message, "该手机号尚未被绑定");
  // The same code has a different text in each flow, so the tables cannot be merged: -100 speaks
  // of the account here and of the parameters in the guest registration.
  EXPECT_EQ(RegistrationFailureAlert(-100).message, "账号不合法");
  EXPECT_EQ(GuestRegistrationFailureAlert(-100).message, "传入参数不符合规则");
  // These two texts differ in their first character alone, 账 for the login and 帐 for the guest
  // registration. Making them alike would break one of the exact alerts.
  EXPECT_EQ(LoginFailureAlert(-1202).message, "账号不合法");
  EXPECT_EQ(GuestRegistrationFailureAlert(-1202).message, "帐号不合法");
}

TEST_F(LoginManagerTest, AStartWithASavedAccountThatIsNotTextListsTheOthers) {
  UserLoginInfoEntity e;
  e.account = "ann";
  e.password = "pw";
  e.isOnLine = false;
  e.logintime = "20150101000000001";
  ASSERT_TRUE(UserLoginInfoDB().updateUserLoginInfoWithEntity(e));
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(DBHelperController::getInstance().path().c_str(), &db), SQLITE_OK);
  sqlite3_busy_timeout(db, 5000);  // the SDK's own folds hold the file's lock for moments
  // The byte FF cannot occur in valid UTF-8, so this account is not text. Its login time ends in
  // 009 against 001 for "ann", which puts it first when the newest come first: the read has to go
  // past it to reach the good row.
  ASSERT_EQ(sqlite3_exec(db,
                         "INSERT INTO tb_loginInfo(account, password, macaddress, rememberPWD, autoLogin, status, "
                         "isOnLine, logintime) VALUES(CAST(X'FF' AS TEXT), '', 'm', 1, 1, 1, 0, 20150101000000009);",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  Restart();
  SdkSwitches().isOnline = false;
  // Asking for the manager after the restart makes it and reads the saved accounts, so an
  // exception from the bad row would end the start here.
  ASSERT_NO_THROW(manager());
  ASSERT_EQ(manager().userLoginInfoArray.size(), 1u);
  EXPECT_EQ(manager().userLoginInfoArray[0]["account"], "ann");
}

// The init names the environment again: the accounts are read again only when
// the environment or a saved row changed since the last read.
TEST_F(LoginManagerTest, TheEnvironmentSetAgainReadsTheAccountsOnlyWhenSomethingChanged) {
  // The counts follow from the environment: the saved rows are test records, so one or two are
  // listed there and none after the switch to the other environment.
  const struct {
    const char* name;
    bool online;
    bool saveBetween;
    bool readAgain;
    size_t accounts;
  } cases[] = {
      {"the same environment, nothing saved", false, false, false, 1},
      {"the same environment after a save", false, true, true, 2},
      {"the other environment", true, false, true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    NewPhoneWithoutDatabase();
    SdkSwitches().isOnline = false;
    UserLoginInfoEntity e;
    e.account = "ann";
    e.password = "pw";
    e.logintime = "20150101000000001";
    ASSERT_TRUE(UserLoginInfoDB().updateUserLoginInfoWithEntity(e));
    // This first use makes the manager and its first read of the table. It has to come before the
    // save and the log capture, or the later read would be the first one and not a repeated one.
    ASSERT_EQ(manager().userLoginInfoArray.size(), 1u);
    if (c.saveBetween) {
      // The same entity under another name adds a second row, a change made behind the manager's
      // back.
      e.account = "bob";
      ASSERT_TRUE(UserLoginInfoDB().updateUserLoginInfoWithEntity(e));
    }
    // Started after the first read, so that a logged getAllUsersWithIsOnLine can only come from
    // setIsOnLine.
    engine::LogCapture log;
    manager().setIsOnLine(c.online);
    EXPECT_EQ(log.Contains("getAllUsersWithIsOnLine"), c.readAgain);
    EXPECT_EQ(manager().userLoginInfoArray.size(), c.accounts);
  }
}

// The password's protected text as the table keeps it, for one account of one environment.
std::string StoredPassword(const std::string& account, bool online) {
  // Reads over a connection of its own and past the SDK's account classes, which would give the
  // password in clear.
  sqlite3* db = nullptr;
  std::string stored;
  if (sqlite3_open(DBHelperController::getInstance().path().c_str(), &db) == SQLITE_OK) {
    // A fold closing its connection holds the file's lock for a moment: a first read waits it out.
    sqlite3_busy_timeout(db, 5000);
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "select password from tb_loginInfo where account = ? and isOnLine = ?", -1, &stmt,
                           nullptr) != SQLITE_OK) {
      // A query that cannot be prepared fails the test. A missing row or a null password just
      // gives an empty string.
      ADD_FAILURE() << "the saved rows could not be read: " << sqlite3_errmsg(db);
    } else {
      sqlite3_bind_text(stmt, 1, account.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_int(stmt, 2, online ? 1 : 0);
      if (sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_text(stmt, 0))
        stored = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    }
    // Finalizing a null statement does nothing, so the path where the prepare failed may come
    // through here too.
    sqlite3_finalize(stmt);
  }
  // sqlite3_open can leave a handle to be released even when it fails, so the close stands outside
  // the success branch.
  sqlite3_close(db);
  return stored;
}

// A login's save changes the saved-account list in place when it can tell how
// the table orders it, and reads it again otherwise: either way the list is
// what a read of the table right after gives, and the row and the last-user
// record keep the one protected text of the password.
TEST_F(LoginManagerTest, ALoginsSaveLeavesTheListAsTheTableReadsIt) {
  struct Saved {
    std::string account;
    bool online;
    std::optional<std::string> time;
  };
  // The order is newest login time first, and the login is saved under the present time. In
  // "between later rows and older ones", bob and cy of 2999 stay ahead, ann goes third and dee of
  // 2015 last. A row without a time leaves ann's place unclear, so that case alone expects a read
  // of the table.
  const struct {
    const char* name;
    std::vector<Saved> saved;
    bool readAgain;
    std::vector<std::string> accounts;
  } cases[] = {
      {"a first account", {}, false, {"ann"}},
      {"a new account before older ones", {{"bob", false, "20150101000000002"}, {"cy", false, "20150101000000001"}},
       false, {"ann", "bob", "cy"}},
      {"a saved account again", {{"bob", false, "20150101000000002"}, {"ann", false, "20150101000000001"}}, false,
       {"ann", "bob"}},
      {"the same name in the other environment", {{"ann", true, "20150101000000001"}}, false, {"ann"}},
      {"a row saved later than now", {{"bob", false, "29990101000000000"}}, false, {"bob", "ann"}},
      {"between later rows and older ones",
       {{"bob", false, "29990101000000002"}, {"cy", false, "29990101000000001"}, {"dee", false, "20150101000000001"}},
       false, {"bob", "cy", "ann", "dee"}},
      {"a saved account again, behind a later row",
       {{"ann", false, "20150101000000001"}, {"bob", false, "29990101000000000"}, {"cy", false, "20150101000000002"}},
       false, {"bob", "ann", "cy"}},
      {"a row without a login time", {{"bob", false, std::nullopt}}, true, {"ann", "bob"}},
  };
  const std::string pw = "pw-of-ann";
  peer_->AddAccount("ann", {pw, "t-ann"});
  // The observer outlives the phones made in the loop, so the expected number of answers runs on
  // from case to case.
  size_t logins = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    NewPhoneWithoutDatabase();
    SdkSwitches().isOnline = false;
    manager().delegate = &observer;
    for (const Saved& row : c.saved) {
      UserLoginInfoEntity e;
      e.account = row.account;
      e.password = "pw-" + row.account;
      e.isOnLine = row.online;
      e.logintime = row.time;
      ASSERT_TRUE(UserLoginInfoDB().updateUserLoginInfoWithEntity(e));
    }
    // Brings the list up to date with the rows just saved, before the capture starts. A read
    // logged after this belongs to the login.
    manager().updateUserLoginInfoArray();
    engine::LogCapture log;
    manager().beginToLoginWithAccount("ann", pw, true);
    ASSERT_TRUE(Answered(++logins));
    ASSERT_TRUE(observer.successes.back());
    // Must stay ahead of the comparison with the table below, whose own read could put the same
    // text into the log.
    EXPECT_EQ(log.Contains("getAllUsersWithIsOnLine"), c.readAgain);
    std::vector<std::string> accounts;
    for (const AccountRecord& r : manager().userLoginInfoArray) accounts.push_back(r.value("account", ""));
    EXPECT_EQ(accounts, c.accounts);
    EXPECT_EQ(manager().userLoginInfoArray, UserLoginInfoDB().getAllUsersWithIsOnLine(false));
    const std::optional<nlohmann::json> last = device::UserDefaults::Standard().Get("lastLoginUser");
    ASSERT_TRUE(last);
    const std::string stored = StoredPassword("ann", false);
    EXPECT_TRUE(PasswordVault::IsProtected(stored));
    EXPECT_EQ(last->value("password", ""), stored) << "protected once for both";
    EXPECT_EQ(manager().LastLoginUser()->value("password", ""), pw);
    // The defaults as written, the save's new-user flag with the last user.
    bool savedBefore = false;
    // An account is the same only under the same name and environment. In the case where ann
    // exists in the other environment she still counts as new.
    for (const Saved& row : c.saved) savedBefore = savedBefore || (row.account == "ann" && !row.online);
    // Lets the background writes end, then loads the defaults from the file again, so the last two
    // checks see what reached the disk and not values in memory.
    engine::BackgroundJobs::Finish();
    device::UserDefaults::UseFile(folder_.path() / "defaults.json");
    EXPECT_EQ(device::UserDefaults::Standard().Bool("VXIsNewUserKey"), !savedBefore);
    EXPECT_EQ(device::UserDefaults::Standard().Get("lastLoginUser")->value("password", ""), stored);
  }
}

// A password's reset, for the user logged in or another saved account, leaves the list as
// the table reads it and, before it returns, the defaults on disk with the save's flag and,
// for the user logged in, the last-user record under the password saved.
TEST_F(LoginManagerTest, APasswordsResetLeavesTheListAsTheTableReadsIt) {
  // Bob's time ends in 002, so ann's 003 puts her row ahead of his and 001 behind it.
  const struct {
    const char* name;
    bool loggedIn;
    const char* annTime;
    bool readAgain;
  } cases[] = {
      {"the user logged in, the latest row", true, "20150101000000003", false},
      {"the user logged in, behind a later row", true, "20150101000000001", false},
      {"another saved account, the latest row", false, "20150101000000003", false},
      {"another saved account, behind a later row", false, "20150101000000001", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    NewPhoneWithoutDatabase();
    SdkSwitches().isOnline = false;
    for (const auto& [account, time] : {std::pair{"ann", c.annTime}, std::pair{"bob", "20150101000000002"}}) {
      UserLoginInfoEntity e;
      e.account = account;
      e.password = std::string("pw-") + account;
      e.isOnLine = false;
      e.logintime = time;
      ASSERT_TRUE(UserLoginInfoDB().updateUserLoginInfoWithEntity(e));
    }
    manager().isOnLine = false;
    manager().updateUserLoginInfoArray();
    // Starts with nobody logged in. The cases for another saved account rely on this.
    manager().currentLoggedInUserEntity = UserLoginInfoEntity();
    if (c.loggedIn) {
      manager().currentLoggedInUserEntity.account = "ann";
      manager().currentLoggedInUserEntity.password = "pw-ann";
      manager().currentLoggedInUserEntity.logintime = c.annTime;
      manager().currentLoggedInUserEntity.autoLogin = true;
    }
    // The flag and the record are removed and the file written out, so whatever the file holds
    // after the reset was put there by the reset.
    device::UserDefaults::Standard().Remove("VXIsNewUserKey");
    device::UserDefaults::Standard().Remove("lastLoginUser");
    device::UserDefaults::Standard().Synchronize();
    engine::LogCapture log;
    manager().resetPasswordWithAccount("ann", "fresh-pw");
    EXPECT_EQ(log.Contains("getAllUsersWithIsOnLine"), c.readAgain);
    // Comes after the log check, because this comparison reads the table itself.
    EXPECT_EQ(manager().userLoginInfoArray, UserLoginInfoDB().getAllUsersWithIsOnLine(false));
    ASSERT_EQ(manager().userLoginInfoArray.size(), 2u);
    const std::string stored = StoredPassword("ann", false);
    EXPECT_TRUE(PasswordVault::IsProtected(stored));
    EXPECT_EQ(PasswordVault::Reveal(stored), std::optional<std::string>("fresh-pw"));
    // The defaults' file as the reset left it, read before any background write lands.
    const nlohmann::json defaults = nlohmann::json::parse(Bytes(folder_.path() / "defaults.json"), nullptr, false);
    ASSERT_TRUE(defaults.is_object());
    EXPECT_TRUE(defaults.contains("VXIsNewUserKey")) << "the save's flag is on disk";
    if (c.loggedIn) {
      const std::optional<nlohmann::json> last = device::UserDefaults::Standard().Get("lastLoginUser");
      ASSERT_TRUE(last);
      EXPECT_EQ(last->value("password", ""), stored) << "protected once for both";
      EXPECT_EQ(manager().LastLoginUser()->value("password", ""), "fresh-pw");
      EXPECT_NE(defaults.dump().find(stored), std::string::npos) << "the record is on disk";
      EXPECT_EQ(manager().currentLoggedInUserEntity.password, std::optional<std::string>("fresh-pw"));
      EXPECT_FALSE(manager().currentLoggedInUserEntity.isOnLine);
    } else {
      // Resetting an account that is not logged in must not make it the last user, or the next
      // start could log it in by itself.
      EXPECT_FALSE(device::UserDefaults::Standard().Get("lastLoginUser"));
    }
  }
}

// Another process holding the file's write lock fails the save: it is told,
// and the list stays what the table holds; the next login saves the account.
TEST_F(LoginManagerTest, ASaveRefusedByAnotherWriterIsLoggedAndTheListIsTheTables) {
  UserLoginInfoEntity e;
  e.account = "bob";
  e.password = "pw-bob";
  e.isOnLine = false;
  e.logintime = "20150101000000001";
  ASSERT_TRUE(UserLoginInfoDB().updateUserLoginInfoWithEntity(e));
  manager().updateUserLoginInfoArray();
  // Waits for the SDK's own work on the file to end, so that the lock taken below is the one in
  // the save's way.
  DBHelperController::getInstance().WaitForFolds();
  peer_->AddAccount("ann", {"pw", "t-ann"});
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(DBHelperController::getInstance().path().c_str(), &other), SQLITE_OK);
  sqlite3_busy_timeout(other, 5000);
  // BEGIN IMMEDIATE takes the write lock at once and changes nothing. Reads still work, which the
  // comparison with the table below needs while the lock is held.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  {
    engine::LogCapture log;
    manager().beginToLoginWithAccount("ann", "pw", true);
    // The failed save does not hold up the login: the observer still gets its answer.
    ASSERT_TRUE(Answered());
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "database is locked"));
  }
  // Ann must not be in the list, because it follows the table and not what the login meant to
  // save.
  ASSERT_EQ(manager().userLoginInfoArray.size(), 1u);
  EXPECT_EQ(manager().userLoginInfoArray[0]["account"], "bob");
  EXPECT_EQ(manager().userLoginInfoArray, UserLoginInfoDB().getAllUsersWithIsOnLine(false));
  ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);
  manager().beginToLoginWithAccount("ann", "pw", true);
  ASSERT_TRUE(Answered(2));
  ASSERT_EQ(manager().userLoginInfoArray.size(), 2u);
  // Her login time is the present, later than bob's of 2015, so she is listed first.
  EXPECT_EQ(manager().userLoginInfoArray[0]["account"], "ann");
  EXPECT_EQ(manager().userLoginInfoArray, UserLoginInfoDB().getAllUsersWithIsOnLine(false));
}

// A key that changed while the login's request is out is the one the save uses.
TEST_F(LoginManagerTest, ThePasswordSavedAfterTheRequestOpensUnderTheKeyInUse) {
  const std::string pw = "pw-of-ann";
  peer_->AddAccount("ann", {pw, "t-ann"});
  size_t logins = 0;
  for (const bool keyChanged : {false, true}) {
    SCOPED_TRACE(keyChanged ? "the key changed meanwhile" : "the same key");
    NewPhoneWithoutDatabase();
    SdkSwitches().isOnline = false;
    manager().delegate = &observer;
    DBHelperController::getInstance().OpenAhead();
    DBHelperController::getInstance().WaitForAhead();
    manager().beginToLoginWithAccount("ann", pw, true);
    if (keyChanged) {
      DBHelperController::getInstance().WaitForFolds();
      // The request is already out, but its reply is handled only when the wait below pumps. A
      // password protected under the former key would no longer open, so the save has to use the
      // key found at that moment.
      ASSERT_EQ(device::Keychain::Shared().Delete(PasswordVault::kKeychainService, "key"), device::KeychainStatus::Success);
    }
    ASSERT_TRUE(Answered(++logins));
    ASSERT_TRUE(observer.successes.back());
    ASSERT_EQ(manager().userLoginInfoArray.size(), 1u);
    // The password is read back through the list, the table and the last-user record, so a text
    // left under the former key would show in at least one of them.
    EXPECT_EQ(manager().userLoginInfoArray[0]["password"], pw);
    EXPECT_EQ(UserLoginInfoDB().getUserWith("ann", false)[0]["password"], pw);
    EXPECT_EQ(manager().LastLoginUser()->value("password", ""), pw);
    EXPECT_EQ(device::UserDefaults::Standard().Get("lastLoginUser")->value("password", ""), StoredPassword("ann", false));
  }
}

// Behaves like a rename that fails with an input/output error, so the new content of an atomic
// write never takes the file's place.
int RenameRefusedWithEio(const char*, const char*) {
  errno = EIO;
  return -1;
}

// The disk takes no write: neither the key's write made ahead of the login's reply nor the save's
// own keeps the password key, so the account is not saved, and the player is told, over the game.
TEST_F(LoginManagerTest, AnAccountThatCannotBeSavedIsTold) {
  Settings().bundleFolder = SDK_BUNDLE_DIR;
  // Forgets the texts loaded so far, so that they are read from the bundle folder just set. The
  // call at the end keeps them from reaching later tests.
  ForgetLocalizedStrings();
  peer_->AddAccount("ann", {"pw-of-ann", "t-ann"});
  engine::QuietLog quiet;
  engine::LogCapture log;
  engine::SetAtomicFileStepsForTests({&RenameRefusedWithEio, nullptr});
  manager().beginToLoginWithAccount("ann", "pw-of-ann", true);
  // The result is kept and the normal file steps put back before the assertion, which would
  // otherwise leave the test with the disk still refusing writes.
  const bool answered = Answered();
  engine::SetAtomicFileStepsForTests({});
  ASSERT_TRUE(answered);
  EXPECT_TRUE(log.Contains(engine::LogType::Warning, "the account is not saved"));
  EXPECT_TRUE(UserLoginInfoDB().getUserWith("ann", false).empty());
  const std::string told = QMLocalizedString("accountnotsaved");
  // If the text were missing, the key itself would be both shown and expected, and the count below
  // would pass without any real message.
  EXPECT_NE(told, "accountnotsaved") << "a text of the strings table";
  const std::vector<std::string>& shown = alerts().history();
  // Counts the notice over the whole history, because other alerts may stand around it. It must be
  // there exactly once, without a title.
  EXPECT_EQ(std::count(shown.begin(), shown.end(), " / " + told), 1) << LastAlert();
  ForgetLocalizedStrings();
}

// A saved-account record is kept as a login's save is: where neither the key's write made ahead
// nor the save's own keeps the password key, it is not saved, the caller hears so, and the player
// is told once; where the disk takes the writes, it is saved and nothing is told.
TEST_F(LoginManagerTest, ARecordThatCannotBeSavedIsTold) {
  struct Case {
    const char* name;
    bool diskRefuses;
  };
  for (const Case& c : {Case{"the disk takes the writes", false}, Case{"both key writes fail", true}}) {
    SCOPED_TRACE(c.name);
    NewPhoneWithoutDatabase();
    device::Keychain::Shared().Delete(PasswordVault::kKeychainService, "key");  // the row before's
    Settings().bundleFolder = SDK_BUNDLE_DIR;
    ForgetLocalizedStrings();
    alerts().Reset();
    engine::QuietLog quiet;
    engine::LogCapture log;
    if (c.diskRefuses) engine::SetAtomicFileStepsForTests({&RenameRefusedWithEio, nullptr});
    PasswordVault::ProtectAhead("pw-of-ann");
    // Ends the write made ahead before the save begins, so that in the failing case the save finds
    // no key kept by it and has to try its own write.
    engine::BackgroundJobs::Finish();
    // The fields are texts, as in the list's own records. The environment is taken from the
    // manager, so that the saved row is one its list shows.
    const AccountRecord record = {{"account", "ann"},  {"password", "pw-of-ann"}, {"macaddress", "02.00.00.00.00.01"},
                                  {"logintime", "20150304050607089"}, {"rememberPWD", "1"}, {"autoLogin", "1"},
                                  {"status", "1"},     {"isOnLine", manager().isOnLine ? "1" : "0"}};
    const bool saved = manager().resetAccountInforWith(record);
    engine::SetAtomicFileStepsForTests({});
    EXPECT_EQ(saved, !c.diskRefuses);
    EXPECT_EQ(UserLoginInfoDB().getUserWith("ann", manager().isOnLine).size(), c.diskRefuses ? 0u : 1u);
    EXPECT_EQ(manager().userLoginInfoArray.size(), c.diskRefuses ? 0u : 1u);
    const std::string told = QMLocalizedString("accountnotsaved");
    EXPECT_NE(told, "accountnotsaved") << "a text of the strings table";
    const std::vector<std::string>& shown = alerts().history();
    EXPECT_EQ(std::count(shown.begin(), shown.end(), " / " + told), c.diskRefuses ? 1 : 0) << LastAlert();
    EXPECT_EQ(log.Contains(engine::LogType::Warning, "the account is not saved"), c.diskRefuses);
    ForgetLocalizedStrings();
  }
}

TEST_F(LoginManagerTest, TheLogoutNoticeForgetsTheUserAndTheToken) {
  manager().token = "tok";
  manager().loginStatus = true;
  manager().currentLoggedInUserEntity.account = "ann";
  device::UserDefaults::Standard().Set("lastLoginUser", nlohmann::json::object({{"account", "ann"}}));
  // No pumping follows: the notice reaches the manager before Post returns, so the state can be
  // checked at once.
  SdkNotifications::Post("userCenterLoginOutNotification");
  EXPECT_FALSE(manager().token);
  EXPECT_FALSE(manager().loginStatus);
  EXPECT_FALSE(manager().currentLoggedInUserEntity.account);
  EXPECT_FALSE(device::UserDefaults::Standard().Get("lastLoginUser"));
}

TEST_F(LoginManagerTest, DatesOfSavedAccounts) {
  std::tm tm{};
  // tm_year counts from 1900 and tm_mon from 0, so 115 and 2 mean March 2015.
  tm.tm_year = 115;
  tm.tm_mon = 2;
  tm.tm_mday = 4;
  tm.tm_hour = 5;
  tm.tm_min = 6;
  tm.tm_sec = 7;
  // A negative value leaves it to mktime to find out whether daylight saving applies, so the time
  // of day holds in any zone.
  tm.tm_isdst = -1;
  // 89 milliseconds must come out as 089. Without the leading zero the text would have 16 digits
  // and could not be read back.
  const int64_t ms = static_cast<int64_t>(std::mktime(&tm)) * 1000 + 89;
  EXPECT_EQ(QMLoginManager::stringFromDate(ms), "20150304050607089");
  EXPECT_EQ(QMLoginManager::dateFromString("20150304050607089"), std::optional<int64_t>(ms));
  // Text of another shape gives no date at all, not a partly read one.
  EXPECT_FALSE(QMLoginManager::dateFromString("2015-03-04"));
}

}  // namespace
}  // namespace platform_sdk
