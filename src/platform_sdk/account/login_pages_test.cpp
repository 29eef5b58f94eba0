// The SDK's login-side pages on a fresh phone, against the scripted user-API
// peer: their input checks with the exact alerts, the keyboard lift, the
// code countdown kept per account, the result codes each page meets, and
// each page's text walk.
#include <gtest/gtest.h>

#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "device/keyboard_notifications.h"
#include "device/photo_services.h"
#include "device/system_alerts.h"
#include "platform_sdk/account/account_form.h"
#include "platform_sdk/account/fast_login_view.h"
#include "platform_sdk/account/login_screens.h"
#include "platform_sdk/account/login_view.h"
#include "platform_sdk/account/logout_alert_view.h"
#include "platform_sdk/account/regist_views.h"
#include "platform_sdk/account/screenshot_view.h"
#include "platform_sdk/account/sdk_test_support.h"
#include "platform_sdk/account/verify_views.h"
#include "uikit/golden_test_support.h"

namespace platform_sdk {
namespace {

// Unix milliseconds of a local time.
int64_t LocalMs(int y, int mo, int d, int h, int mi, int s) {
  // tm counts years from 1900 and months from 0, so 2026-12-28 goes in as 126, 11, 28.
  std::tm tm{};
  tm.tm_year = y - 1900;
  tm.tm_mon = mo - 1;
  tm.tm_mday = d;
  tm.tm_hour = h;
  tm.tm_min = mi;
  tm.tm_sec = s;
  // A negative tm_isdst lets mktime decide whether summer time holds on that date. The 0 left by
  // the zeroed struct would claim standard time and could shift a summer moment by an hour.
  tm.tm_isdst = -1;
  // mktime gives whole seconds. The cast comes before the multiplication so that the product is
  // worked out in 64 bits even where time_t is narrower.
  return static_cast<int64_t>(std::mktime(&tm)) * 1000;
}

// Searches depth first below v and returns the first match, or null. v itself is never compared,
// and a view's whole subtree is searched before its next sibling. The tests use it to see whether
// the progress overlay is on a page.
std::shared_ptr<device::View> FindNativeViewIn(const device::View& v, const std::string& name) {
  for (const auto& sub : v.subviews()) {
    if (sub->name == name) return sub;
    if (std::shared_ptr<device::View> found = FindNativeViewIn(*sub, name)) return found;
  }
  return nullptr;
}

// Puts the process-wide singletons back to a known state around each test and supplies the helpers
// that open the login, let time pass and read what is on screen. Tests reach the pages through S()
// and the manager through M(), and move clock_ by hand when the code countdown has to see time go
// by.
class LoginPagesTest : public SdkTest {
 protected:
  // The base set-up runs first. Alerts, photo album and keyboard observers are shared by the whole
  // process, so what an earlier test left there would otherwise show up in this one.
  void SetUp() override {
    SdkTest::SetUp();
    device::SystemAlerts::Reset();
    device::PhotoPicker::Reset();
    device::KeyboardNotifications::Reset();
    // The manager learns of the screens only through this hook, so it must be in place before
    // OpenLogin runs.
    QMLoginManager::SetScreenInstaller(&QMLoginScreens::Install);
    clock_ = LocalMs(2026, 12, 28, 10, 0, 0);
    // The lambda holds this fixture's address and reads clock_ at each call, so a test changes the
    // page's time by assigning to clock_. Because of that address, TearDown has to put NowMs back
    // before the fixture is destroyed.
    QMVerifyView::Clock() = [this] { return clock_; };
  }
  // Undoes SetUp with the base class last. The clock goes first, since its lambda points into this
  // object, and the pages are dropped before the keyboard observers are reset.
  void TearDown() override {
    QMVerifyView::Clock() = NowMs;
    QMLoginManager::SetScreenInstaller(nullptr);
    QMLoginScreens::Reset();
    device::KeyboardNotifications::Reset();
    SdkTest::TearDown();
  }

  QMLoginManager& M() { return QMLoginManager::defaultManager(); }
  QMLoginScreens& S() { return QMLoginScreens::Shared(); }
  // The login root presented over the game, with its first page.
  void OpenLogin() {
    M().initRootVCAndLoginView();
    M().QMLogin(0);
    // The first page arrives asynchronously, so the helper pumps until the stack has a top view. A
    // failed ASSERT here returns from OpenLogin only; the calling test goes on, which is why
    // several tests assert again that their page exists.
    ASSERT_TRUE(Pump([&] { return QMLoginViewsManager::defaultManager().topView() != nullptr; }));
    Settle();
  }
  // The stack's transitions played out.
  void Settle() { Advance(1.0); }
  std::shared_ptr<QMView> Top() { return QMLoginViewsManager::defaultManager().topView(); }
  // An alert on screen is dismissed before the next shows: time passes first.
  std::string LastAlert() {
    // The expected strings have the form "title / message", so an alert without a title starts
    // with " / ". The call itself moves time on by a second, which matters where a countdown is
    // running.
    Advance(1.0);
    const auto& h = QMAlertViewManager::defaultAlertManager().history();
    return h.empty() ? std::string() : h.back();
  }
  size_t Alerts() {
    // Also lets a second pass, so an alert still waiting behind another is counted. Tests compare
    // the count before and after an action to prove that exactly one alert came, or none.
    Advance(1.0);
    return QMAlertViewManager::defaultAlertManager().history().size();
  }
  // Prints the top page as text, one line per view, indented by two spaces per level. An empty
  // string means that no page is up.
  std::string Walk() {
    const std::shared_ptr<QMView> top = Top();
    if (!top) return {};
    std::string text;
    // A lambda cannot name itself, hence the std::function captured by reference for the
    // recursion.
    std::function<void(const device::View&, int)> walk = [&](const device::View& v, int depth) {
      // A hidden view takes its whole subtree out of the text, so hidden children never reach the
      // golden file.
      if (v.hidden) return;
      text += std::string(static_cast<size_t>(depth) * 2, ' ') + v.Describe() + "\n";
      for (const auto& sub : v.subviews()) walk(*sub, depth + 1);
    };
    walk(*top, 0);
    return text;
  }
  // Writes an account to the login database as a past login and refreshes the manager's list.
  // Called before OpenLogin, it makes the login view the first page instead of the fast-login
  // view.
  void SaveAccount(const std::string& account, const std::string& password, bool remember) {
    UserLoginInfoEntity e;
    e.account = account;
    e.password = password;
    e.rememberPWD = e.autoLogin = remember;
    e.status = true;
    e.isOnLine = true;
    // saved_ grows with each call, so the first account is stamped one second ahead of now, the
    // second two seconds, and so on. Accounts saved within the same instant thus still differ in
    // login time, and the newest is well defined.
    e.logintime = QMLoginManager::stringFromDate(NowMs() + static_cast<int64_t>(++saved_) * 1000);
    UserLoginInfoDB().updateUserLoginInfoWithEntity(e);
    // The refresh follows the write, so that the manager's list takes in the row just stored.
    M().updateUserLoginInfoArray();
  }

  // Unix milliseconds shown to the code page. Advance plays the countdown's ticks but leaves this
  // value alone, so a test can move the ticks and the wall clock separately.
  int64_t clock_ = 0;
  int saved_ = 0;
};

// ---- The rules and the keyboard's geometry. ----

TEST_F(LoginPagesTest, AccountAndPasswordRulesGiveTheirExactAlerts) {
  const std::string account = kAccountRuleAlert, password = kPasswordRuleAlert;
  struct Case {
    std::string text;
    // nullopt means the rule accepts the text; otherwise it is the exact alert.
    std::optional<std::string> accountAlert, passwordAlert;
  };
  // The rows mark out both rules. An account needs 6 to 31 characters, must not begin with qm in
  // either case, nor with _ . @ or -. The password rule lets all of those beginnings pass, and 32
  // letters too. Five characters, a space or a Chinese character fail both. Empty text has its own
  // words for the account but the ordinary rule alert for the password.
  const Case cases[] = {
      {"", "请输入用户名", password},
      {"ab12345", std::nullopt, std::nullopt},
      {"abc123", std::nullopt, std::nullopt},
      {"abc12", account, password},
      {"qm12345", account, std::nullopt},
      {"Qm12345", account, std::nullopt},
      {"QM12345", account, std::nullopt},
      {"_abc123", account, std::nullopt},
      {".abc123", account, std::nullopt},
      {"@abc123", account, std::nullopt},
      {"-abc123", account, std::nullopt},
      {"ab c123", account, password},
      {"密码密码密码", account, password},
      {"abcde密", account, password},
      {"13800138000", std::nullopt, std::nullopt},
      {std::string(31, 'a'), std::nullopt, std::nullopt},
      {std::string(32, 'a'), account, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AccountRuleFailure(c.text), c.accountAlert) << c.text;
    EXPECT_EQ(PasswordRuleFailure(c.text), c.passwordAlert) << c.text;
  }
}

TEST_F(LoginPagesTest, PatternFieldsKeepTypingToTheirPattern) {
  auto account = MakeFormatField("a", {0, 0, 300, 40}, "user.png", kAccountPattern, "Next", "ASCII-capable", nullptr);
  // The filter drops single characters, not the whole input: the space and the exclamation mark
  // go, and the other eleven characters stay.
  account->Type("ab c_1@x.y-z!");
  EXPECT_EQ(account->text, "abc_1@x.y-z");
  account->Type(std::string(40, 'q'));
  // Typing stops at 31, the same longest account that the rule check accepts.
  EXPECT_EQ(account->text.size(), 31u);
  auto code = MakeFormatField("c", {0, 0, 300, 40}, "", kCodePattern, "Done", "number pad", nullptr);
  // The letter is dropped, 1 to 6 fill the six places, and the 7 no longer fits.
  code->Type("12a34567");
  EXPECT_EQ(code->text, "123456");
  // Text set by the program is not filtered.
  code->text = "x";
  EXPECT_EQ(code->text, "x");
}

TEST_F(LoginPagesTest, KeyboardOverlapFollowsOrientationAndSystemVersion) {
  // Field (x 40, y 250, 200 x 50): minX 40, maxX 240, minY 250, maxY 300; screen 320 x 480; keyboard 216.
  const device::NativeRect f{40, 250, 200, 50};
  struct Case {
    int orientation;
    float version;
    float overlap, freeSpace;
  };
  // In portrait the keyboard's top is at 480 - 216 = 264, so a field bottom at 300 is covered by
  // 36. From version 8 on, landscape measures the same bottom against the short side: 320 - 216 =
  // 104, an overlap of 196. On 7.1 the window does not turn with the device, so landscape goes by
  // the field's x edges. Orientations outside 1 to 4 give 0 for both values.
  const Case cases[] = {
      {1, 7.1f, 300 - (480 - 216), (480 - 216) - 300},
      {1, 8.0f, 36, -36},
      {2, 7.1f, 216 - 250, 216 - 250},
      {3, 7.1f, 216 - 40, 216 - (320 - 240)},
      {4, 7.1f, 240 - (320 - 216), (320 - 216) - 240},
      {3, 8.0f, 300 - (320 - 216), (320 - 216) - 300},
      {4, 8.1f, 300 - (320 - 216), (320 - 216) - 300},
      {0, 8.0f, 0, 0},
      {5, 7.0f, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(KeyboardOverlap(c.orientation, c.version, f, 320, 480, 216), c.overlap)
        << c.orientation << " " << c.version;
    EXPECT_FLOAT_EQ(ListFreeSpace(c.orientation, c.version, f, 320, 480, 216), c.freeSpace)
        << c.orientation << " " << c.version;
  }
}

TEST_F(LoginPagesTest, RestCentreIsTheScreensMiddleInItsOrientation) {
  // The screen stays 480 x 320 throughout, so the answers show that the orientation argument
  // decides which side is the width. Orientation 0 is treated like portrait.
  device::KeyWindow::Shared().SetScreen(480, 320);
  EXPECT_EQ(RestCentre(3), (device::NativePoint{240, 160}));
  EXPECT_EQ(RestCentre(4), (device::NativePoint{240, 160}));
  EXPECT_EQ(RestCentre(1), (device::NativePoint{160, 240}));
  EXPECT_EQ(RestCentre(0), (device::NativePoint{160, 240}));
}

// A page lifts itself over the keyboard from the field's place before the first lift, and comes back.
TEST_F(LoginPagesTest, RegistrationPageLiftsOverTheKeyboardAndComesBack) {
  // Screen, orientation and version are all set before the page is built, because its rest centre
  // and the way the overlap is measured depend on them.
  device::KeyWindow::Shared().SetScreen(320, 480);
  device::DeviceIdentity::Current().interfaceOrientation = 1;
  device::DeviceIdentity::Current().systemVersion = "8.1";
  M().interfaceOrientation = 1;
  OpenLogin();
  S().runRegistView();
  Settle();
  ASSERT_TRUE(S().registView);
  QMRegistView& v = *S().registView;
  ASSERT_EQ(Top().get(), &v);
  // Taken while the page is at rest; the checks below measure each move against it.
  const device::NativePoint rest = v.restCentre();
  EXPECT_EQ(rest, (device::NativePoint{160, 240}));
  // Put the password field's bottom at 300 in the window: d = 300 - (480 - 216) = 36.
  const device::NativeRect before = WindowFrame(*v.passwordTextField);
  device::NativeRect pf = v.passwordTextField->frame();
  // The field's frame is relative to its parent while before is in window coordinates. Only the
  // difference between the wanted and the actual bottom is added, so it does not matter where the
  // parent lies.
  pf.y += 300 - (before.y + before.height);
  v.passwordTextField->SetFrame(pf);
  device::KeyboardNotifications::Show(216);
  Advance(0.5);
  // The page rises by the overlap of 36 and a further 20.
  EXPECT_FLOAT_EQ(v.center().y, rest.y - 56);
  EXPECT_FLOAT_EQ(v.center().x, rest.x);
  // The other field taking the focus: the same keyboard gives the same place.
  device::KeyboardNotifications::Show(216);
  Advance(0.5);
  // The lifted field's bottom now lies at 244, above the keyboard's top at 264. Measured from
  // there, nothing would be covered and the page would drop back, so the place from before the
  // first lift has to be the one used.
  EXPECT_FLOAT_EQ(v.center().y, rest.y - 56);
  device::KeyboardNotifications::Hide(216);
  Advance(0.5);
  EXPECT_EQ(v.center(), rest);
  // Hiding clears the remembered frame, so the next showing measures the field afresh. The last
  // step depends on this, as the field has been moved by then.
  EXPECT_EQ(v.currentTFFrameBeforeKBShow, device::NativeRect{});
  // A field whose bottom lies at 250 is above the keyboard: the page stays.
  pf.y -= 50;
  v.passwordTextField->SetFrame(pf);
  device::KeyboardNotifications::Show(216);
  Advance(0.5);
  EXPECT_EQ(v.center(), rest);
}

// ---- The login view. ----

TEST_F(LoginPagesTest, LoginButtonChecksTheFormWithExactAlerts) {
  // A saved account makes the login view the first page, so loginView exists right after
  // OpenLogin.
  SaveAccount("alice01", "secret1", true);
  OpenLogin();
  ASSERT_TRUE(S().loginView);
  QMLoginView& v = *S().loginView;
  struct Case {
    std::string account, password, alert;
  };
  // The account is checked before the password, and emptiness before the rule. A short password
  // gets the general rule alert here, unlike on the registration and reset pages.
  const Case cases[] = {
      {"", "secret1", " / 请输入用户名！"},
      {"alice01", "", " / 请输入密码！"},
      {"alice01", "12345", std::string(" / ") + kPasswordRuleAlert},
      {"qm12345", "secret1", std::string(" / ") + kAccountRuleAlert},
      {"_abc123", "secret1", std::string(" / ") + kAccountRuleAlert},
      {"alice01", "sec ret1", std::string(" / ") + kPasswordRuleAlert},
      {"alice01", "secre密码", std::string(" / ") + kPasswordRuleAlert},
  };
  for (const Case& c : cases) {
    // Text set by the program skips the typing filter, so characters that could not be typed still
    // reach the button's own check.
    v.sdk_account_textField->text = c.account;
    v.sdk_password_textField->text = c.password;
    // Neighbouring rows expect the same words, so the text alone would not show that a new alert
    // came; the count does.
    const size_t before = Alerts();
    v.loginBtnClick();
    ASSERT_EQ(Alerts(), before + 1) << c.account << " " << c.password;
    EXPECT_EQ(LastAlert(), c.alert) << c.account << " " << c.password;
  }
  EXPECT_TRUE(peer_->requests("userLogin").empty()) << "bad input never reaches the login";
  // The return key of the account field checks the account alone, with its own words.
  v.sdk_account_textField->text.clear();
  v.sdk_account_textField->BeginEditing();
  // A failed check keeps the focus in the field. A passed one hands it to the password field, as
  // the second Return shows.
  v.sdk_account_textField->Return();
  EXPECT_EQ(LastAlert(), " / 请输入用户名");
  EXPECT_TRUE(v.sdk_account_textField->editing());
  v.sdk_account_textField->text = "alice01";
  v.sdk_account_textField->Return();
  EXPECT_FALSE(v.sdk_account_textField->editing());
  EXPECT_TRUE(v.sdk_password_textField->editing());
}

TEST_F(LoginPagesTest, FormIsFilledFromTheNewestSavedAccount) {
  OpenLogin();
  // No saved account: the fast-login view comes first; the login view is empty with the switch on.
  ASSERT_TRUE(dynamic_cast<QMFastLoginView*>(Top().get()));
  // This button leads from the fast-login page to the login view, which is created on the way.
  S().fastLoginView->registAndLoginBtnClick();
  Settle();
  ASSERT_TRUE(S().loginView);
  EXPECT_EQ(S().loginView->sdk_account_textField->text, "");
  EXPECT_TRUE(S().loginView->remeberPassWordBtn->selected);
  EXPECT_EQ(S().loginView->remeberPasswordImage->image, "remember_password_checked.png");

  SaveAccount("older01", "oldpass1", true);
  SaveAccount("newer01", "newpass1", false);
  // The accounts were saved while the page was already open, so the form is filled again by hand.
  S().loginView->initizalInputViewContent();
  // The expected account is read from the manager's list, so the check ties the form to the head
  // of that list and not to a fixed name.
  const std::string newest = M().userLoginInfoArray.front().value("account", "");
  QMLoginView& v = *S().loginView;
  EXPECT_EQ(v.sdk_account_textField->text, newest);
  if (newest == "newer01") {
    EXPECT_EQ(v.sdk_password_textField->text, "") << "a password not remembered is not filled in";
    EXPECT_FALSE(v.remeberPassWordBtn->selected);
  }
  // Choosing the remembered one fills its password and turns the switch on; the other empties it.
  v.chooseRow(1);
  EXPECT_EQ(v.sdk_account_textField->text, M().userLoginInfoArray[1].value("account", ""));
  // Going through both rows covers the change in each direction: the password and the switch must
  // follow the chosen row and keep nothing of the one before.
  for (int row : {0, 1}) {
    v.chooseRow(row);
    // The list holds this flag as the text "1" or "0"; a missing value counts as not remembered.
    const bool remembered = M().userLoginInfoArray[static_cast<size_t>(row)].value("rememberPWD", "0") == "1";
    EXPECT_EQ(v.sdk_password_textField->text.empty(), !remembered);
    EXPECT_EQ(v.remeberPassWordBtn->selected, remembered);
  }
  // A typed account that matches none leaves the check mark where it was.
  v.chooseRow(0);
  v.sdk_account_textField->text = "nobody99";
  v.getSelectedIndexPathBeforeTableViewShow();
  EXPECT_EQ(v.selectedIndexPath(), std::optional<int>(0));
  v.sdk_account_textField->text = M().userLoginInfoArray[1].value("account", "");
  v.getSelectedIndexPathBeforeTableViewShow();
  EXPECT_EQ(v.selectedIndexPath(), std::optional<int>(1));
}

TEST_F(LoginPagesTest, ClearingTheAccountEmptiesThePasswordOnlyWithTheSwitchOn) {
  SaveAccount("alice01", "secret1", true);
  OpenLogin();
  QMLoginView& v = *S().loginView;
  for (bool on : {true, false}) {
    v.sdk_account_textField->text = "alice01";
    v.sdk_password_textField->text = "secret1";
    // The switch is set to the opposite state first, so that the click turns it to the wanted one.
    // Going through the handler also updates the picture, which setting the flag alone would not
    // show.
    v.remeberPassWordBtn->selected = !on;
    v.remeberPasswordButtonClick();
    EXPECT_EQ(v.remeberPasswordImage->image, on ? "remember_password_checked.png" : "remember_password_unchecked.png");
    v.clearButtonClick();
    EXPECT_EQ(v.sdk_account_textField->text, "");
    EXPECT_EQ(v.sdk_password_textField->text, on ? "" : "secret1");
    // Clearing also drops the chosen row, whether or not the switch is on.
    EXPECT_FALSE(v.selectedIndexPath());
  }
}

TEST_F(LoginPagesTest, SavedAccountListIsSizedByTheKeyboardAndThePage) {
  device::KeyWindow::Shared().SetScreen(480, 320);
  // The orientation is set before the login opens, to match the landscape screen above.
  M().interfaceOrientation = 3;
  SaveAccount("alice01", "secret1", true);
  SaveAccount("bobby01", "secret2", true);
  OpenLogin();
  QMLoginView& v = *S().loginView;
  // Focus in the account field is what opens the list and turns its button on.
  v.sdk_account_textField->BeginEditing();
  EXPECT_FALSE(v._tableView->hidden);
  EXPECT_TRUE(v.account_list_btn->selected);
  // Ample space (a small keyboard): two rows of 44.
  v.resetAccountListTableViewFrameWithKeyBoardFrame({0, 300, 480, 20});
  EXPECT_FLOAT_EQ(v._tableView->frame().height, 88);
  const device::NativeRect c = v.accountInputBgView->frame();
  // The list starts 4 above the lower edge of the input background, so the two overlap slightly.
  // The same 4 is added to its height when the keyboard cuts it.
  EXPECT_FLOAT_EQ(v._tableView->frame().y, c.y + c.height - 4);
  EXPECT_FLOAT_EQ(v._tableView->frame().width, c.width);
  // Ten accounts and a tall keyboard: cut at the keyboard (free space + 4), never below 0.
  for (int i = 0; i < 8; ++i) SaveAccount("more0" + std::to_string(i) + "x", "secret9", true);
  const device::NativeRect f = WindowFrame(*v.sdk_account_textField);
  const float k = 162;
  v.resetAccountListTableViewFrameWithKeyBoardFrame({0, 320 - k, 480, k});
  // The height is the smaller of the room above the keyboard plus 4 and ten rows of 44, but at
  // least 0. With the keyboard's top at 320 - 162 = 158 and a field bottom at 100, for example, it
  // would be 62.
  const float expected = std::max(0.0f, std::min((320 - k) - (f.y + f.height) + 4, 440.0f));
  EXPECT_FLOAT_EQ(v._tableView->frame().height, expected);
  // A keyboard as tall as the screen has its top at 0, so the room is negative and the height must
  // stop at 0.
  v.resetAccountListTableViewFrameWithKeyBoardFrame({0, 0, 480, 320});
  EXPECT_FLOAT_EQ(v._tableView->frame().height, 0);
  // The password field beginning hides the list; the keyboard going hides it too.
  v.sdk_password_textField->BeginEditing();
  EXPECT_TRUE(v._tableView->hidden);
  EXPECT_FALSE(v.account_list_btn->selected);
}

TEST_F(LoginPagesTest, FifthTapOnTheHiddenLogoShowsTheVersionEachTimeAfterItsButton) {
  SaveAccount("alice01", "secret1", true);
  OpenLogin();
  QMLoginView& v = *S().loginView;
  ASSERT_TRUE(v.logoButton);
  // The second round shows that dismissing the alert starts the count anew: again four taps do
  // nothing and the fifth opens it.
  for (int round = 0; round < 2; ++round) {
    for (int i = 0; i < 4; ++i) v.logobuttonClick();
    EXPECT_FALSE(device::SystemAlerts::Current());
    v.logobuttonClick();
    ASSERT_TRUE(device::SystemAlerts::Current());
    EXPECT_EQ(device::SystemAlerts::Current()->message, "VUVEV-V1.3.1");
    v.logobuttonClick();  // more taps only count on
    // The sixth tap must not stack a second alert on the first.
    EXPECT_EQ(device::SystemAlerts::openCount(), 1u);
    // Closing the alert with its button is what ends the round; without it the next four taps
    // would find it still open.
    EXPECT_TRUE(device::SystemAlerts::Tap(0));
  }
}

TEST_F(LoginPagesTest, ForgottenPasswordNeedsAnAccountAndOpensTheCodePage) {
  SaveAccount("alice01", "secret1", true);
  OpenLogin();
  QMLoginView& v = *S().loginView;
  v.sdk_account_textField->text.clear();
  v.forgetPasswordBtnClick();
  EXPECT_EQ(LastAlert(), " / 用户名不能为空!");
  // No code page was created at all, so the refusal comes before any navigation.
  EXPECT_FALSE(S().verifyView);
  v.sdk_account_textField->text = "alice01";
  v.forgetPasswordBtnClick();
  Settle();
  ASSERT_TRUE(S().verifyView);
  EXPECT_EQ(Top(), std::static_pointer_cast<QMView>(S().verifyView));
  EXPECT_EQ(S().verifyView->account(), "alice01");
  // The missing password marks the code page as a reset. With a password the same page registers a
  // new account and asks for its code through another request.
  EXPECT_FALSE(S().verifyView->password());
}

// ---- The login root and the fast-login view. ----

TEST_F(LoginPagesTest, GuestButtonWarnsFirstAndOnlyItsButtonStartsTheGuestFlow) {
  OpenLogin();
  ASSERT_TRUE(S().fastLoginView);
  S().fastLoginView->fastLoginBtnClick();
  ASSERT_TRUE(device::SystemAlerts::Current());
  EXPECT_EQ(device::SystemAlerts::Current()->message, kGuestWarning);
  EXPECT_EQ(device::SystemAlerts::Current()->buttons, std::vector<std::string>{"确定"});
  // Two seconds give a request sent too early the time to reach the peer, so the empty list means
  // something.
  Advance(2);
  EXPECT_TRUE(peer_->requests("randomUser").empty()) << "no guest before the warning is read";
  // The warning has one button, index 0. Another index must start nothing.
  S().fastLoginView->alertViewClickedButtonAtIndex(1);
  Advance(2);
  EXPECT_TRUE(peer_->requests("randomUser").empty());
  ASSERT_TRUE(device::SystemAlerts::Tap("确定"));
  // The guest account is registered only after the warning is confirmed, with regRandomUser as the
  // request that proves the flow ran.
  ASSERT_TRUE(Pump([&] { return !peer_->requests("regRandomUser").empty(); }));
}

TEST_F(LoginPagesTest, CloseButtonLeavesThePlatformWithoutALogin) {
  int left = 0;
  // A counter instead of a flag, so the wait below is for exactly one notification.
  SdkNotifications::Observe("VXOnLeaveLoginPlatformNotification", [&](const nlohmann::json&) { ++left; });
  OpenLogin();
  S().fastLoginView->closeButtonClick();
  ASSERT_TRUE(Pump([&] { return left == 1; }));
  EXPECT_FALSE(M().loginStatus);
  EXPECT_TRUE(peer_->requests("userLogin").empty());
}

TEST_F(LoginPagesTest, LoginRootTurnsOnlyWithinItsOrientationPair) {
  struct Case {
    int sdkOrientation, mask;
    std::vector<int> accepted;
  };
  // In the mask, bit n stands for orientation n: 24 is 8 + 16, orientations 3 and 4, and 2 is
  // orientation 1. The older question about a single orientation accepts both members of the pair,
  // so 1 and 2 are listed for portrait.
  const Case cases[] = {{3, 24, {3, 4}}, {4, 24, {3, 4}}, {1, 2, {1, 2}}, {2, 2, {1, 2}}};
  for (const Case& c : cases) {
    M().interfaceOrientation = c.sdkOrientation;
    QMLoginViewCtr page;
    EXPECT_EQ(page.supportedInterfaceOrientations(), c.mask);
    EXPECT_TRUE(page.shouldAutorotate());
    for (int o = 1; o <= 4; ++o)
      EXPECT_EQ(page.shouldAutorotateToInterfaceOrientation(o),
                std::find(c.accepted.begin(), c.accepted.end(), o) != c.accepted.end())
          << c.sdkOrientation << " " << o;
  }
  // A touch outside the fields takes the keyboard away.
  M().initRootVCAndLoginView();
  auto* root = dynamic_cast<QMLoginViewCtr*>(M().rootViewController().get());
  ASSERT_TRUE(root);
  EXPECT_EQ(root->backgroundImageView->image, "sdk_background.png");
  // The field is added to the root's own view, as the touch handler ends editing for what lies
  // within it.
  auto field = std::make_shared<device::TextField>();
  root->view()->AddSubview(field);
  field->BeginEditing();
  root->touchesBegan();
  EXPECT_FALSE(field->editing());
}

// ---- Fast registration. ----

TEST_F(LoginPagesTest, FastRegistrationChecksWithExactAlertsAndNeedsTheTerms) {
  OpenLogin();
  S().runFastRegistWith(std::nullopt, std::nullopt);
  // The proposed name comes with a reply from the peer. The test waits for it before writing to
  // the field, since a late reply would overwrite the rows' values.
  ASSERT_TRUE(Pump([&] { return S().fastRegistView && !S().fastRegistView->accountTextField->text.empty(); }));
  QMFastRegistView& v = *S().fastRegistView;
  EXPECT_EQ(v.accountTextField->text.rfind("guest", 0), 0u) << "the proposal fills the account";
  struct Case {
    std::string account, password, alert;
  };
  // Here a short password has words of its own, and length is checked before the characters:
  // "12345" gets the length alert, while "sec ret", long enough but with a space, gets the rule
  // alert.
  const Case cases[] = {
      {"", "secret1", " / 请输入用户名！"},
      {"ab12", "secret1", std::string(" / ") + kAccountRuleAlert},
      {"qm12345", "secret1", std::string(" / ") + kAccountRuleAlert},
      {"ab12345", "", " / 请输入密码！"},
      {"ab12345", "12345", " / 密码设定不能低于6位!"},
      {"ab12345", "sec ret", std::string(" / ") + kPasswordRuleAlert},
      {"ab12345", "secre密", std::string(" / ") + kPasswordRuleAlert},
  };
  for (const Case& c : cases) {
    v.accountTextField->text = c.account;
    v.passwordTextField->text = c.password;
    v.ensureRegistBtnClick();
    EXPECT_EQ(LastAlert(), c.alert) << c.account << " " << c.password;
  }
  // The return key gives the rule's words for a short password.
  v.passwordTextField->text = "12345";
  v.passwordTextField->Return();
  EXPECT_EQ(LastAlert(), std::string(" / ") + kPasswordRuleAlert);
  // Terms cleared: the confirm button is off and the return key starts nothing, silently.
  v.serviceRuleChoseBtnClick();
  EXPECT_FALSE(v.ensureRegistBtn->enabled);
  EXPECT_EQ(v.terms.serviceRuleChoseImageView->image, "remember_password_unchecked.png");
  v.accountTextField->text = "ab12345";
  // Both fields are valid now, so the cleared terms are the only thing that can hold the
  // registration back.
  v.passwordTextField->text = "secret1";
  const size_t before = Alerts();
  v.passwordTextField->BeginEditing();
  v.passwordTextField->Return();
  Advance(2);
  EXPECT_EQ(Alerts(), before);
  EXPECT_TRUE(peer_->requests("userRegister").empty());
  // A second click ticks the terms again and enables the button, after which the same two values
  // go through.
  v.serviceRuleChoseBtnClick();
  EXPECT_TRUE(v.ensureRegistBtn->enabled);
  v.ensureRegistBtnClick();
  ASSERT_TRUE(Pump([&] { return M().loginStatus; }));
  // Exactly one request in all: the refused attempts above sent none.
  ASSERT_EQ(peer_->requests("userRegister").size(), 1u);
  EXPECT_EQ(peer_->requests("userRegister")[0].Field("passportName"), "ab12345");
}

TEST_F(LoginPagesTest, FastRegistrationComingBackProposesAgainAndEmptiesThePassword) {
  OpenLogin();
  S().runFastRegistWith(std::string("typed01"), std::string("ignored"));
  ASSERT_TRUE(S().fastRegistView);
  QMFastRegistView& v = *S().fastRegistView;
  // The given name is kept in the view's field, yet the text field shows the peer's proposal, as
  // the wait below confirms.
  EXPECT_EQ(v.fastRegistAccount, std::optional<std::string>("typed01"));
  EXPECT_FALSE(v.fastRegistPassWord) << "the password argument is not used";
  ASSERT_TRUE(Pump([&] { return v.accountTextField->text.rfind("guest", 0) == 0; }));
  const std::string first = v.accountTextField->text;
  v.passwordTextField->text = "secret1";
  // Appearing again asks for a new proposal. The first name was copied beforehand, because the
  // field is overwritten when the reply comes.
  v.viewAppear();
  ASSERT_TRUE(Pump([&] { return v.accountTextField->text != first; }));
  EXPECT_EQ(v.passwordTextField->text, "");
  // A failed proposal empties the account field.
  peer_->Reply("randomUser", {500, "", 0});
  v.viewAppear();
  ASSERT_TRUE(Pump([&] { return v.accountTextField->text.empty(); }));
  // The account's clear button empties both fields.
  v.accountTextField->text = "ab12345";
  v.passwordTextField->text = "secret1";
  v.clearButtonClick();
  // Joined, the two texts are empty only if both fields are.
  EXPECT_EQ(v.accountTextField->text + v.passwordTextField->text, "");
}

// ---- Registration by phone, the code and the reset. ----

TEST_F(LoginPagesTest, RegistrationPageChecksItsTwoFieldsAndHandsBoth) {
  OpenLogin();
  S().runRegistView();
  Settle();
  ASSERT_TRUE(S().registView);
  QMRegistView& v = *S().registView;
  // Both fields are empty here and only the account is complained about, so it is checked first.
  v.phoneRegistClick();
  EXPECT_EQ(LastAlert(), " / 请输入用户名！");
  v.accountTextField->text = "13800138000";
  v.phoneRegistClick();
  EXPECT_EQ(LastAlert(), " / 请输入密码！");
  EXPECT_FALSE(S().verifyView);
  // The check box only shows its mark.
  v.serviceRuleChoseBtnClick();
  EXPECT_EQ(v.terms.serviceRuleChoseImageView->image, "remember_password_unchecked.png");
  v.serviceRuleChoseBtnClick();
  EXPECT_EQ(v.terms.serviceRuleChoseImageView->image, "remember_password_checked.png");
  // Masked once editing ends; clear buttons empty what they should.
  v.passwordTextField->BeginEditing();
  v.passwordTextField->Type("palace2026");
  EXPECT_FALSE(v.passwordTextField->secure);
  v.passwordTextField->EndEditing();
  EXPECT_TRUE(v.passwordTextField->secure);
  // The password's clear button leaves the account alone, so only the password has to be set again
  // before going on.
  v.passwordClearButtonClick();
  EXPECT_EQ(v.accountTextField->text, "13800138000");
  v.passwordTextField->text = "palace2026";
  v.phoneRegistClick();
  Settle();
  ASSERT_TRUE(S().verifyView);
  EXPECT_EQ(S().verifyView->account(), "13800138000");
  // Both values travel on to the code page, and the password there makes it a registration.
  EXPECT_EQ(S().verifyView->password(), std::optional<std::string>("palace2026"));
  EXPECT_EQ(S().verifyView->accountTextField->text, "13800138000");
  // Shown again by its runner: both fields empty.
  S().verifyView->cancelButtonClick();
  Settle();
  EXPECT_EQ(Top(), std::static_pointer_cast<QMView>(S().registView));
  EXPECT_EQ(v.passwordTextField->text, "") << "uncovered: the password is emptied";
  // Its runner while it is in front does nothing.
  v.passwordTextField->text = "palace2026";
  // Running a page already in front must not empty its fields, unlike coming back to it from the
  // code page.
  S().runRegistView();
  EXPECT_EQ(v.accountTextField->text, "13800138000");
  EXPECT_EQ(v.passwordTextField->text, "palace2026");
}

TEST_F(LoginPagesTest, PhoneRegistrationSendsTheCodeRegistersAndLogsIn) {
  OpenLogin();
  // Passing a password selects registration, so the code is asked for with sendMsgForUserReg.
  S().runVerifityCodeViewWithAccount("13800138000", std::string("palace2026"));
  Settle();
  QMVerifyView& v = *S().verifyView;
  v.getVeritifyCodeButtonClick();
  // The countdown starts once the peer has accepted the request, not at the click, hence the wait.
  ASSERT_TRUE(Pump([&] { return v.timerRunning(); }));
  ASSERT_EQ(peer_->requests("sendMsgForUserReg").size(), 1u);
  EXPECT_EQ(peer_->requests("sendMsgForUserReg")[0].Field("phoneNum"), "13800138000");
  // A wrong code: the service refuses, the page stays.
  v.veritifyCodeTextField->text = "111111";
  v.ensureButtonClick();
  // The condition calls LastAlert, so each try also moves time on by a second.
  ASSERT_TRUE(Pump([&] { return LastAlert() == "注册失败 / 验证码错误"; }));
  EXPECT_FALSE(M().loginStatus);
  // The page stayed open with its account and password, so only the code has to be put right.
  v.veritifyCodeTextField->text = "246810";
  v.ensureButtonClick();
  ASSERT_TRUE(Pump([&] { return M().loginStatus; }));
  EXPECT_EQ(peer_->accounts().count("13800138000"), 1u);
  // After the login the new account heads the saved list, which is where the form takes its first
  // values from.
  EXPECT_EQ(M().userLoginInfoArray.front().value("account", ""), "13800138000");
}

TEST_F(LoginPagesTest, CodeRequestResultCodesReachTheirAlerts) {
  struct Case {
    const char* method;
    std::string reply;
    bool registration;
    std::string alert;
  };
  // The flag picks the kind of page and has to match the method, since a reset and a registration
  // ask through different requests. The result code 7 gets the general alert without a title.
  const Case cases[] = {
      {"sendMsgForModifyUserPwd", R"({"resultCode":-1201})", false, "帐号不合法 / 帐号不存在"},
      {"sendMsgForModifyUserPwd", R"({"resultCode":-1307})", false, "获得短信验证码失败 / 该账号没有绑定手机"},
      {"sendMsgForModifyUserPwd", R"({"resultCode":-1})", false, "获得短信验证码失败 / 5分钟内只能获得一次验证码，请稍后再试"},
      {"sendMsgForUserReg", R"({"resultCode":-1302})", true, "获得短信验证码失败 / 手机号输入错误"},
      {"sendMsgForUserReg", R"({"resultCode":-1407})", true, "获得短信验证码失败 / 该手机号已注册"},
      {"sendMsgForUserReg", R"({"resultCode":7})", true, " / 获取验证码失败，请稍后重试！"},
  };
  OpenLogin();
  for (const Case& c : cases) {
    S().runVerifityCodeViewWithAccount("13800138000", c.registration ? std::optional<std::string>("palace2026")
                                                                    : std::nullopt);
    Settle();
    QMVerifyView& v = *S().verifyView;
    // The reply is scripted before the click, so the request it belongs to finds it waiting.
    peer_->Reply(c.method, {200, c.reply, 0});
    v.getVeritifyCodeButtonClick();
    EXPECT_FALSE(v.getVeritifyCodeButton->enabled) << "off while the request runs";
    ASSERT_TRUE(FindNativeViewIn(v, "progressOverlay"));
    // The button coming back on is the sign that the reply was handled; the overlay, alert and
    // timer are checked only after that.
    ASSERT_TRUE(Pump([&] { return v.getVeritifyCodeButton->enabled; })) << c.reply;
    EXPECT_EQ(LastAlert(), c.alert) << c.reply;
    EXPECT_FALSE(v.timerRunning());
    EXPECT_FALSE(v.timeString()) << "no saved moment after a refusal";
    EXPECT_FALSE(FindNativeViewIn(v, "progressOverlay"));
    // Each row leaves the page again, so that the next one opens it afresh with its own account
    // and password.
    v.cancelButtonClick();
    Settle();
  }
}

TEST_F(LoginPagesTest, CountdownIsKeptPerAccountAcrossShowings) {
  peer_->AddAccount("alice01", {"secret1", "t"});
  peer_->AddAccount("bobby01", {"secret2", "t"});
  OpenLogin();
  S().runVerifityCodeViewWithAccount("alice01", std::nullopt);
  Settle();
  // This reference is used through the later showings, so the test relies on the screens showing
  // the same page object again each time.
  QMVerifyView& v = *S().verifyView;
  // With an empty account field nothing happens.
  v.accountTextField->text.clear();
  v.getVeritifyCodeButtonClick();
  EXPECT_TRUE(v.getVeritifyCodeButton->enabled);
  v.accountTextField->text = "alice01";
  v.getVeritifyCodeButtonClick();
  // The count starts at 300 and the first tick makes it 299.
  ASSERT_TRUE(Pump([&] { return v.count() == 299; }));
  EXPECT_EQ(v.getVeritifyCodeButton->title, "299秒后重新获取");
  EXPECT_FALSE(v.getVeritifyCodeButton->enabled);
  // The moment comes from clock_ and is kept as local time in text form. Later showings work out
  // the seconds left from it.
  EXPECT_EQ(v.timeString(), std::optional<std::string>("2026-12-28 10:00:00"));
  Advance(1.0);
  EXPECT_EQ(v.getVeritifyCodeButton->title, "298秒后重新获取");
  // Cancelled while counting: the moment stays; 100 s after sending the count resumes at 200.
  v.cancelButtonClick();
  Settle();
  EXPECT_FALSE(v.timerRunning());
  // Only the clock moves: saved at 10:00:00, read at 10:01:40, which leaves 300 - 100 = 200, and
  // the first tick shows 199.
  clock_ += 100 * 1000;
  S().runVerifityCodeViewWithAccount("alice01", std::nullopt);
  ASSERT_TRUE(Pump([&] { return v.count() == 199; }));
  EXPECT_EQ(v.getVeritifyCodeButton->title, "199秒后重新获取");
  Settle();
  // Another account meanwhile: an enabled button; the first account's moment is kept.
  v.cancelButtonClick();
  Settle();
  S().runVerifityCodeViewWithAccount("bobby01", std::nullopt);
  Settle();
  EXPECT_TRUE(v.getVeritifyCodeButton->enabled);
  EXPECT_FALSE(v.timerRunning());
  // The key is the account name followed by a fixed suffix, which is what keeps one account's
  // countdown apart from another's.
  EXPECT_TRUE(device::UserDefaults::Standard().Get("alice01getVeritifycode"));
  v.cancelButtonClick();
  Settle();
  // 300 s or more after sending: nothing to resume and the moment is removed.
  clock_ += 200 * 1000;
  S().runVerifityCodeViewWithAccount("alice01", std::nullopt);
  Settle();
  EXPECT_TRUE(v.getVeritifyCodeButton->enabled);
  EXPECT_EQ(v.getVeritifyCodeButton->title, "获取验证码");
  EXPECT_FALSE(device::UserDefaults::Standard().Get("alice01getVeritifycode"));
}

TEST_F(LoginPagesTest, CountdownRunsOutAndConfirmEndsIt) {
  peer_->AddAccount("alice01", {"secret1", "t"});
  OpenLogin();
  S().runVerifityCodeViewWithAccount("alice01", std::nullopt);
  Settle();
  QMVerifyView& v = *S().verifyView;
  v.getVeritifyCodeButtonClick();
  ASSERT_TRUE(Pump([&] { return v.timerRunning(); }));
  // The clock stands still here, so the countdown ends by its own ticks. The end re-enables the
  // button, restores its title and removes the saved moment.
  Advance(300);
  EXPECT_EQ(v.count(), 0);
  EXPECT_TRUE(v.getVeritifyCodeButton->enabled);
  EXPECT_EQ(v.getVeritifyCodeButton->title, "获取验证码");
  EXPECT_FALSE(v.timeString());
  // Confirm during a countdown stops it and opens the reset page.
  v.getVeritifyCodeButtonClick();
  ASSERT_TRUE(Pump([&] { return v.timerRunning(); }));
  // Only the code is missing first. Then the account is emptied as well, and its alert comes
  // instead, so the account is checked before the code.
  v.veritifyCodeTextField->text.clear();
  v.ensureButtonClick();
  EXPECT_EQ(LastAlert(), " / 请输入验证码！");
  v.accountTextField->text.clear();
  v.ensureButtonClick();
  EXPECT_EQ(LastAlert(), " / 请输入用户名!");
  v.accountTextField->text = "alice01";
  // Four digits, fewer than the six the field can hold, are enough to go on to the reset page.
  v.veritifyCodeTextField->text = "2468";
  v.ensureButtonClick();
  // Checked before Settle: the countdown stops at the click, not once the page has left the
  // screen.
  EXPECT_FALSE(v.timerRunning());
  EXPECT_TRUE(v.getVeritifyCodeButton->enabled);
  EXPECT_FALSE(v.timeString());
  Settle();
  ASSERT_TRUE(S().resetPasswordView);
  EXPECT_EQ(Top(), std::static_pointer_cast<QMView>(S().resetPasswordView));
}

TEST_F(LoginPagesTest, SecondsLeftReadTheSavedMomentAcrossMidnight) {
  OpenLogin();
  S().runVerifityCodeViewWithAccount("alice01", std::nullopt);
  QMVerifyView& v = *S().verifyView;
  // One minute past midnight, so moments from the evening before test that the date is read along
  // with the time.
  clock_ = LocalMs(2026, 12, 29, 0, 1, 0);
  // 30 s before midnight and 60 s after make 90 s gone, and 300 - 90 = 210. The second line is the
  // other end, nothing gone, and the third is exactly 300 s gone.
  EXPECT_EQ(v.remindTimeWith("2026-12-28 23:59:30"), 210);
  EXPECT_EQ(v.remindTimeWith("2026-12-29 00:01:00"), 300);
  EXPECT_EQ(v.remindTimeWith("2026-12-28 23:56:00"), 0);
  EXPECT_EQ(v.remindTimeWith("2026-12-29 00:02:00"), 0) << "a moment in the future counts nothing";
  EXPECT_EQ(v.remindTimeWith("not a time"), 0);
}

TEST_F(LoginPagesTest, ResetPageChecksInOrderWithTitlesAndResetsBackToLogin) {
  peer_->AddAccount("alice01", {"secret1", "t"});
  SaveAccount("alice01", "secret1", true);
  OpenLogin();
  S().loginView->sdk_account_textField->text = "alice01";
  S().loginView->forgetPasswordBtnClick();
  Settle();
  // The reset page is opened directly with a code. The code page is already on the stack beneath
  // it, so a successful reset has to go back past it.
  S().runResetPasswordViewWithAccount("alice01", "246810");
  Settle();
  ASSERT_TRUE(S().resetPasswordView);
  QMResetPasswordView& v = *S().resetPasswordView;
  EXPECT_EQ(v.acountLabel->text, "alice01");
  struct Case {
    std::string first, second, alert;
  };
  // The order is empty fields, length, allowed characters, then equality. "abcdef" with "abc"
  // shows it: the two differ, but the short second one is reported first.
  const Case cases[] = {
      {"", "", "输入错误提示！ / 请输入新密码!"},
      {"abcdef", "", "输入错误提示！ / 请输入确认密码!"},
      {"abc", "abc", " / 密码设定不能低于6位!"},
      {"abcdef", "abc", " / 密码设定不能低于6位!"},
      {"abc def", "abc def", std::string(" / ") + kPasswordRuleAlert},
      {"abcde密", "abcde密", std::string(" / ") + kPasswordRuleAlert},
      {"abcdef", "abcdeg", "输入错误提示！ / 新密码与确认密码不一致！"},
  };
  for (const Case& c : cases) {
    v.resetPWTextField->text = c.first;
    v.ensureResetPWTextField->text = c.second;
    const size_t before = Alerts();
    v.ensureButtonClick();
    EXPECT_EQ(Alerts(), before + 1) << c.first << " " << c.second;
    EXPECT_EQ(LastAlert(), c.alert) << c.first << " " << c.second;
  }
  // None of the refused rows reached the peer.
  EXPECT_TRUE(peer_->requests("phoneModifyUserPWD").empty());
  // Return in the new-password field moves on only with a valid password.
  v.resetPWTextField->BeginEditing();
  v.resetPWTextField->text = "abc";
  v.resetPWTextField->Return();
  EXPECT_TRUE(v.resetPWTextField->editing());
  v.resetPWTextField->text = "newpass1";
  v.resetPWTextField->Return();
  EXPECT_TRUE(v.ensureResetPWTextField->editing());
  EXPECT_TRUE(v.resetPWTextField->secure) << "masked once editing ends";
  v.ensureResetPWTextField->text = "newpass1";
  v.ensureButtonClick();
  ASSERT_TRUE(Pump([&] { return LastAlert() == "修改密码成功！ / 恭喜！修改密码成功"; }));
  Settle();
  EXPECT_EQ(Top(), std::static_pointer_cast<QMView>(S().loginView)) << "back to the login page";
  EXPECT_EQ(S().loginView->sdk_account_textField->text, "alice01");
  // The peer's own record has changed, so the alert is not the only proof of the reset.
  EXPECT_EQ(peer_->accounts().at("alice01").password, "newpass1");
}

TEST_F(LoginPagesTest, ResetPageSilentChecksAndTheLabelsColour) {
  OpenLogin();
  S().runResetPasswordViewWithAccount("alice01", "");
  QMResetPasswordView& v = *S().resetPasswordView;
  v.resetPWTextField->text = v.ensureResetPWTextField->text = "abcdef";
  const size_t before = Alerts();
  EXPECT_FALSE(v.canResetPassword()) << "no code: no request";
  // The label keeps the old name but the account itself is now empty, so the second check must
  // fail as silently as the first.
  v.setAccount("");
  EXPECT_EQ(v.acountLabel->text, "alice01") << "an empty account leaves the label";
  EXPECT_EQ(v.acountLabel->color, "rgb(56,169,225)");
  EXPECT_FALSE(v.canResetPassword());
  EXPECT_EQ(Alerts(), before);
}

// ---- The logout box. ----

class Choice : public QMLogoutAlertDelegate {
 public:
  // Answers are kept in a list, so a choice reported twice would show as two entries.
  void btnCancelHandler() override { answers.push_back("cancel"); }
  void btnConfirmHandler() override { answers.push_back("confirm"); }
  std::vector<std::string> answers;
};

TEST_F(LoginPagesTest, LogoutBoxZoomsInBlocksTouchesAndReportsTheChoice) {
  device::KeyWindow::Shared().SetScreen(480, 320);
  for (bool confirm : {true, false}) {
    Choice choice;
    auto box = std::make_shared<QMLogoutAlertView>(device::NativeRect{0, 0, 239, 80});
    box->inittheInterfaceWithContent("亲爱的，您真的要退出么!");
    // The delegate is a plain pointer to a local. choice is declared before box, so it is
    // destroyed after it.
    box->delegate = &choice;
    const auto& window = device::KeyWindow::Shared().view();
    box->showOn(window);
    // Shown twice on purpose: a second call must not lay another dismiss control over the window.
    box->showOn(window);
    int controls = 0;
    for (const auto& sub : window->subviews()) controls += sub->name == "logoutDismissControl";
    EXPECT_EQ(controls, 1) << "one dismiss control";
    EXPECT_EQ(box->center(), (device::NativePoint{240, 160}));
    EXPECT_FALSE(box->noLabel->userInteractionEnabled) << "the 否 text takes no touch";
    EXPECT_EQ(box->noLabel->title, "否");
    // The label fills the whole button, which is why it has to let touches through for the button
    // beneath to get them.
    EXPECT_EQ(box->noLabel->frame(), box->noButton->bounds());
    EXPECT_EQ(box->noLabel->color, "rgb(56,169,225)");
    EXPECT_TRUE(box->noLabel->underlined);
    EXPECT_NE(box->noLabel->Describe().find("rgb(56,169,225) underlined"), std::string::npos);
    EXPECT_EQ(box->yesButton->title, "是");
    Advance(0.5);
    EXPECT_FLOAT_EQ(box->presentedAlpha(), 1);
    ASSERT_TRUE(confirm ? box->yesButton->Tap() : box->noButton->Tap());
    // The delegate is told at the tap, while the box is still on screen; the box and its dismiss
    // control leave only when the zoom is over.
    EXPECT_EQ(choice.answers, std::vector<std::string>{confirm ? "confirm" : "cancel"}) << "told as the zoom starts";
    EXPECT_TRUE(box->superview()) << "still there while it zooms out";
    Advance(0.5);
    EXPECT_FALSE(box->superview());
    EXPECT_FALSE(box->controlForDismiss->superview());
  }
  // The values are degrees by interface orientation, with 0 for an orientation not known.
  EXPECT_EQ(QMLogoutAlertView::imageRotation(1), 180);
  EXPECT_EQ(QMLogoutAlertView::imageRotation(2), 90);
  EXPECT_EQ(QMLogoutAlertView::imageRotation(3), 270);
  EXPECT_EQ(QMLogoutAlertView::imageRotation(0), 0);
}

// Touches outside the question reach nothing, whichever way the phone is held:
// a button along the bottom of a portrait window is covered too, and so is a
// tab bar that lies beside the page the question is asked on, in front of it.
TEST_F(LoginPagesTest, LogoutBoxCoversTheWholeWindowInEitherOrientation) {
  struct Row {
    float width, height;
    device::NativeRect below;
    bool besideThePage;  // in a bar in front of the page the box is shown on, else in the window
  };
  // The bars end at the window's edge: 431 is 480 - 49, 271 is 320 - 49 and 280 is 320 - 40. The
  // third row puts the button in the upper right corner instead, as 430 + 50 = 480.
  const Row rows[] = {{320, 480, {0, 431, 320, 49}, false}, {480, 320, {0, 280, 480, 40}, false},
                      {480, 320, {430, 0, 50, 40}, false},  {320, 480, {0, 431, 320, 49}, true},
                      {480, 320, {0, 271, 480, 49}, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.width) + "x" + std::to_string(row.height) + (row.besideThePage ? " tab bar" : ""));
    device::KeyWindow::Shared().SetScreen(row.width, row.height);
    // Every row uses the same view name, so the window is reset to keep a tap from finding the
    // button of the row before.
    device::KeyWindow::Shared().Reset();
    const auto& window = device::KeyWindow::Shared().view();
    auto holder = std::make_shared<device::View>(device::NativeRect{0, 0, row.width, row.height});
    // The page is 49 shorter than the window, which leaves the strip where the bar of the last two
    // rows lies.
    auto page = std::make_shared<device::View>(device::NativeRect{0, 0, row.width, row.height - 49});
    holder->AddSubview(page);
    window->AddSubview(holder);
    auto below = std::make_shared<device::Button>(row.below, "tab");
    below->name = "buttonBelow";
    int taps = 0;
    below->action = [&taps] { ++taps; };
    if (row.besideThePage) {
      auto bar = std::make_shared<device::View>(row.below);
      // Inside the bar the button needs the bar's own coordinates; the window frame would push it
      // out of its parent.
      below->SetFrame(bar->bounds());
      bar->AddSubview(below);
      holder->AddSubview(bar);
    } else {
      window->AddSubview(below);
    }
    // A first tap before the box is shown proves that the button can be reached at all, so the
    // refusal later is due to the box. It also brings taps to 1.
    ASSERT_TRUE(device::TapNativeView("buttonBelow"));
    Choice choice;
    auto box = std::make_shared<QMLogoutAlertView>(device::NativeRect{0, 0, 239, 80});
    box->inittheInterfaceWithContent("亲爱的，您真的要退出么!");
    box->delegate = &choice;
    box->showOn(row.besideThePage ? page : window);
    const device::NativeRect shownOn = row.besideThePage ? page->frame() : window->bounds();
    // The box is centred on what it is shown on, not on the window: a 320 x 431 page gives (160,
    // 215.5). The touch cover must still reach beyond that page to the bar.
    EXPECT_EQ(box->center(), (device::NativePoint{shownOn.width / 2, shownOn.height / 2}));
    Advance(0.5);
    EXPECT_FALSE(device::TapNativeView("buttonBelow")) << row.width << "x" << row.height;
    EXPECT_EQ(taps, 1);
    EXPECT_TRUE(device::TapNativeView("logoutNoButton"));
    EXPECT_EQ(choice.answers, std::vector<std::string>{"cancel"});
    // The cover stays until the zoom out is over, so the button is tried again only after that.
    Advance(0.5);
    EXPECT_TRUE(device::TapNativeView("buttonBelow")) << "free again once the question is gone";
  }
}

// ---- The new-account picture. ----

TEST_F(LoginPagesTest, GuestPictureIsSavedOnlyWhenThePlayerSaysYes) {
  // The given frame is ignored: the card takes its fixed 320 x 480 at the origin.
  ScreenShotView card({10, 10, 1, 1});
  EXPECT_EQ(card.frame(), (device::NativeRect{0, 0, 320, 480}));
  ASSERT_GE(card.subviews().size(), 2u);
  EXPECT_FLOAT_EQ(card.subviews()[1]->frame().x, 102.5f);

  OpenLogin();
  S().fastLoginView->fastLoginBtnClick();
  ASSERT_TRUE(device::SystemAlerts::Tap("确定"));
  // Waiting for the title as well keeps the guest warning, which is also a system alert, from
  // being taken for the save question.
  ASSERT_TRUE(Pump([&] { return device::SystemAlerts::Current() && device::SystemAlerts::Current()->title == "保存账号截图"; }));
  EXPECT_EQ(device::SystemAlerts::Current()->message, kSaveCardQuestion);
  const std::string guest = S().screenShotView->accountTextField->text;
  EXPECT_EQ(guest.rfind("guest", 0), 0u);
  EXPECT_FALSE(S().screenShotView->passwordTextField->text.empty());
  ASSERT_TRUE(device::SystemAlerts::Tap("不保存"));
  // Longer than the 2 s the card would be shown, so a save started in spite of the no would have
  // finished.
  Advance(3);
  EXPECT_TRUE(device::PhotoPicker::album().empty()) << "nothing reaches the album without a yes";
  // The answer about the picture does not hold up the login.
  EXPECT_TRUE(Pump([&] { return M().loginStatus; }));

  // Asked again: yes shows the card for 2 s, then saves it and says so.
  S().fastRegistScreenShotWith("guest777", "pw777777");
  S().screenShotView->askToSave();
  ASSERT_TRUE(device::SystemAlerts::Tap("保存"));
  EXPECT_TRUE(device::FindNativeView("screenShotPreview"));
  // The preview draws the card with the account and its password, not a picture's name.
  for (const auto& [name, text] : {std::pair<const char*, const char*>{"screenShotPreviewAccount", "guest777"},
                                   {"screenShotPreviewPassword", "pw777777"}}) {
    auto* field = dynamic_cast<device::TextField*>(device::FindNativeView(name).get());
    ASSERT_TRUE(field) << name;
    EXPECT_EQ(field->text, text);
  }
  // While the preview is up nothing has been saved; the picture is stored when its 2 s are over,
  // and 2.5 s covers that.
  EXPECT_TRUE(device::PhotoPicker::album().empty());
  Advance(2.5);
  EXPECT_FALSE(device::FindNativeView("screenShotPreview"));
  ASSERT_EQ(device::PhotoPicker::album().size(), 1u);
  // An album entry is text in this test set-up, with the field contents in quotation marks, so the
  // quotes make sure that the whole value is there.
  EXPECT_NE(device::PhotoPicker::album()[0].find("\"guest777\""), std::string::npos);
  EXPECT_NE(device::PhotoPicker::album()[0].find("\"pw777777\""), std::string::npos);
  EXPECT_EQ(LastAlert(), "羽沼游戏的用户你好 / 你注册的账号已保存到相册");
  // The album refused: the failure alert, nothing kept.
  device::PhotoPicker::SetAlbumAccess(false);
  S().screenShotView->askToSave();
  ASSERT_TRUE(device::SystemAlerts::Tap("保存"));
  Advance(2.5);
  // The one picture is the earlier one, so the refused save added nothing.
  EXPECT_EQ(device::PhotoPicker::album().size(), 1u);
  EXPECT_EQ(LastAlert(), "羽沼游戏的用户你好 / 你注册的账号保存到相册失败");
}

TEST_F(LoginPagesTest, GuestPicturePreviewFollowsDeviceOrientationAndVersion) {
  // A quarter turn in radians, the unit of the preview's rotation.
  const double half = 3.14159265358979323846 / 2;
  struct Case {
    bool phone;
    int orientation;
    float version, w, h;
    device::NativeRect frame;
    double rotation;
  };
  // Before version 8 the window keeps its portrait sides, so the card is turned by a quarter, one
  // way for orientation 3 and the other for 4. From 8 on it stays upright. Off the phone the card
  // is two thirds of the portrait screen, 768 to 512 and 1024 to about 683, with the sides swapped
  // for the turned row. Orientation 0 gives an empty frame.
  const Case cases[] = {
      {true, 1, 8.0f, 320, 568, {0, 0, 320, 568}, 0},
      {true, 3, 8.0f, 568, 320, {0, 0, 355, 320}, 0},
      {true, 3, 7.1f, 320, 568, {0, 0, 355, 320}, half},
      {true, 4, 7.1f, 320, 568, {0, 0, 355, 320}, -half},
      {false, 1, 8.0f, 768, 1024, {0, 0, 512, 1024.0f * 2 / 3}, 0},
      {false, 3, 8.0f, 1024, 768, {0, 0, 512, 1024.0f * 2 / 3}, 0},
      {false, 4, 7.1f, 768, 1024, {0, 0, 1024.0f * 2 / 3, 512}, -half},
      {true, 0, 8.0f, 320, 568, {}, 0},
  };
  for (const Case& c : cases) {
    const ScreenShotPreview p = PreviewFor(c.phone, c.orientation, c.version, c.w, c.h);
    EXPECT_FLOAT_EQ(p.frame.width, c.frame.width) << c.phone << c.orientation << c.version;
    EXPECT_FLOAT_EQ(p.frame.height, c.frame.height) << c.phone << c.orientation << c.version;
    EXPECT_NEAR(p.rotation, c.rotation, 1e-9);
  }
}

// ---- Each page's text walk. ----

TEST_F(LoginPagesTest, EachPageWalksAsItsGolden) {
  device::KeyWindow::Shared().SetScreen(480, 320);
  M().interfaceOrientation = 3;
  OpenLogin();
  // Each section starts with a heading line, so that a difference in the joined text shows which
  // page it belongs to. Every walk follows a Settle, because a page still moving would give other
  // positions.
  std::string walks = "# fast login\n" + Walk();
  S().fastLoginView->registAndLoginBtnClick();
  Settle();
  walks += "# login\n" + Walk();
  S().runRegistView();
  Settle();
  walks += "# registration\n" + Walk();
  S().runVerifityCodeViewWithAccount("13800138000", std::string("palace2026"));
  Settle();
  walks += "# verification code\n" + Walk();
  S().runResetPasswordViewWithAccount("13800138000", "246810");
  Settle();
  walks += "# password reset\n" + Walk();
  // This comes last, and the fixed name is written after Settle, so that the proposal has already
  // arrived and does not replace it before the walk.
  S().runFastRegistWith(std::string("typed01"), std::nullopt);
  Settle();
  S().fastRegistView->accountTextField->text = "guest000001";  // the proposal's name varies with the peer
  walks += "# fast registration\n" + Walk();
  EXPECT_EQ(walks, golden::Text("src/platform_sdk/account/testdata/login_pages.txt", walks));
}

}  // namespace
}  // namespace platform_sdk
