#include "platform_sdk/usercenter/account_manage.h"

#include "platform_sdk/usercenter/bind_account_view.h"
#include "platform_sdk/usercenter/form_page.h"
#include "platform_sdk/usercenter_tests/usercenter_test_support.h"

namespace platform_sdk {
namespace {

class AccountManageTest : public UserCenterTest {
 protected:
  // Accounts saved on the phone besides the one logged in: other environments too.
  void Save(const std::string& account, bool online) {
    UserLoginInfoEntity e;
    e.account = account;
    e.password = "pw" + account;
    e.isOnLine = online;
    e.logintime = "20260101000000000";
    UserLoginInfoDB().updateUserLoginInfoWithEntity(e);
  }
  QMAccountManageCtrl* Open() {
    if (!OpenCenter()) return nullptr;
    Tap("accountManageBtn");
    Advance(0.5);
    return Top<QMAccountManageCtrl>();
  }
  std::vector<std::string> Rows(QMAccountManageCtrl& page) {
    std::vector<std::string> rows;
    for (size_t i = 0; i < page.accountManageTableView->cells().size(); ++i) {
      auto text = std::dynamic_pointer_cast<device::Label>(page.accountManageTableView->cells()[i]->subviews()[0]);
      auto remove = page.accountManageTableView->cells()[i]->subviews()[1];
      rows.push_back(text->text + " " + text->color + (remove->hidden ? "" : " deletable"));
    }
    return rows;
  }
};

TEST_F(AccountManageTest, TheListHoldsThisEnvironmentsAccountsAndSparesTheOneInUse) {
  Save("bob", false);
  Save("carol", true);  // production: not listed on the test servers
  LogIn("ann", "secret1");
  QMAccountManageCtrl* page = Open();
  ASSERT_TRUE(page);
  EXPECT_EQ(page->accountNumLabel->text, "ann");
  EXPECT_EQ(Rows(*page), (std::vector<std::string>{"羽沼ID: ann lightGray", "羽沼ID: bob blue deletable"}));
  ExpectGolden("account_manage", device::DescribeNativeViews());
  ASSERT_TRUE(Bar() && Bar()->bgView);
  EXPECT_TRUE(Bar()->bgView->hidden);
  // Deleting the last deletable row leaves the grey one; the login screens forget it too.
  ASSERT_TRUE(Tap("deleteAccount1"));
  EXPECT_EQ(Rows(*page), (std::vector<std::string>{"羽沼ID: ann lightGray"}));
  EXPECT_TRUE(UserLoginInfoDB().getUserWith("bob", false).empty());
  EXPECT_EQ(UserLoginInfoDB().getUserWith("carol", true).size(), 1u);
  ASSERT_EQ(manager().userLoginInfoArray.size(), 1u);
  EXPECT_TRUE(manager().loginStatus);
  ASSERT_TRUE(Tap("backBtn"));
  Advance(0.5);
  EXPECT_FALSE(Top<QMAccountManageCtrl>());
}

TEST_F(AccountManageTest, WithoutALastUserEveryRowIsDeletable) {
  LogIn("ann", "secret1");
  Save("bob", false);
  device::UserDefaults::Standard().Remove("lastLoginUser");
  QMAccountManageCtrl* page = Open();
  ASSERT_TRUE(page);
  EXPECT_EQ(Rows(*page), (std::vector<std::string>{"羽沼ID: ann blue deletable", "羽沼ID: bob blue deletable"}));
}

TEST_F(AccountManageTest, TheBindEntryAsksTheCoreFirst) {
  struct Row {
    std::string reply;  // of "isBindPassport"
    bool form;
    std::string alert;
  };
  const Row rows[] = {
      {R"({"result":1,"type":1,"isbind":1})", false, " / 该账号已经绑定为正式账号"},
      {R"({"result":1,"type":0,"isbind":0})", false, " / 该账号不是随机账号"},
      {R"({"result":1,"type":1,"isbind":2})", true, ""},
      {R"({"result":-200})", true, ""},
  };
  LogIn("ann", "secret1");
  QMAccountManageCtrl* page = Open();
  ASSERT_TRUE(page);
  for (const Row& r : rows) {
    SCOPED_TRACE(r.reply);
    alerts().Reset();
    peer_->Reply("isBindPassport", {200, r.reply, 0});
    ASSERT_TRUE(Tap("bindAccountBtn"));
    Pump([&] { return !alerts().history().empty() || (page->bindAccountView() && page->bindAccountView()->superview()); }, 5);
    EXPECT_EQ(page->bindAccountView() && page->bindAccountView()->superview(), r.form);
    if (!r.form) {
      EXPECT_EQ(LastAlert(), r.alert);
    }
    if (page->bindAccountView()) page->bindAccountView()->RemoveFromSuperview();
  }
}

class BindAccountTest : public AccountManageTest {
 protected:
  QMBindAccountView* OpenForm() {
    LogIn("guest01", "random1");
    QMAccountManageCtrl* page = Open();
    if (!page) return nullptr;
    page->bindAccountViewAnimatedShow();
    Advance(0.5);
    return page->bindAccountView().get();
  }
};

TEST_F(BindAccountTest, TheFormShowsTheRandomPasswordAndChecksOnlyEmptinessOnTheButton) {
  QMBindAccountView* form = OpenForm();
  ASSERT_TRUE(form);
  EXPECT_EQ(form->oldPasswordTextField->text, "random1");
  EXPECT_FALSE(form->oldPasswordTextField->userInteractionEnabled);
  EXPECT_EQ(form->presentedAlpha(), 1);
  ExpectGolden("bind_account", device::DescribeNativeViews());
  struct Row {
    std::string account, random, password, alert;
  };
  const Row rows[] = {
      {"", "random1", "newpass", " / 请输入绑定账号！"},
      {"newname", "", "newpass", " / 请输入随机密码！"},
      {"newname", "random1", "", " / 请输入绑定账号的密码！"},
  };
  for (const Row& r : rows) {
    alerts().Reset();
    form->newAccountTextField->text = r.account;
    form->oldPasswordTextField->text = r.random;
    form->newPasswordTextField->text = r.password;
    ASSERT_TRUE(Tap("confirmBtn"));
    EXPECT_EQ(LastAlert(), r.alert);
  }
  EXPECT_TRUE(peer_->requests("bindPassport").empty());
  // A name the return key's rule refuses still goes from the button; the server decides.
  alerts().Reset();
  form->newAccountTextField->text = "QMabc";
  form->oldPasswordTextField->text = "random1";
  form->newPasswordTextField->text = "newpass";
  peer_->Reply("bindPassport", {200, R"({"resultCode":-1202})", 0});
  ASSERT_TRUE(Tap("confirmBtn"));
  ASSERT_TRUE(Pump([&] { return !alerts().history().empty(); }, 5));
  EXPECT_EQ(LastAlert(), " / 新账号不合法");
  const auto sent = peer_->requests("bindPassport");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].Field("passportName"), "guest01");
  EXPECT_EQ(sent[0].Field("newPassportName"), "QMabc");
  EXPECT_EQ(sent[0].Field("oldPassword"), "random1");
  EXPECT_EQ(sent[0].Field("newPassword"), "newpass");
}

TEST_F(BindAccountTest, EveryResultCodeHasItsAlertAndOnlySuccessCloses) {
  struct Row {
    std::string reply, alert;
  };
  const Row rows[] = {
      {R"({"resultCode":26})", " / 用户已经绑定"},       {R"({"resultCode":-1407})", " / 新账号已被绑定"},
      {R"({"resultCode":-1406})", " / 帐号不存在"},       {R"({"resultCode":-1403})", " / 安全码和帐号不匹配"},
      {R"({"resultCode":-505})", " / 安全码和帐号不匹配"}, {R"({"resultCode":-1402})", " / 旧密码与原密码不匹配"},
      {R"({"resultCode":-1308})", ""},                    {R"({"resultCode":-1202})", " / 新账号不合法"},
      {R"({"resultCode":-1201})", " / 账号不合法"},        {R"({"resultCode":-200})", " / 系统错误"},
      {R"({"resultCode":-100})", " / 传入参数不符合规则"}, {R"({"resultCode":5})", " / 绑定失败"},
  };
  QMBindAccountView* form = OpenForm();
  ASSERT_TRUE(form);
  for (const Row& r : rows) {
    SCOPED_TRACE(r.reply);
    alerts().Reset();
    form->newAccountTextField->text = "formal01";
    form->newPasswordTextField->text = "newpass";
    peer_->Reply("bindPassport", {200, r.reply, 0});
    const size_t before = peer_->requests("bindPassport").size();
    ASSERT_TRUE(Tap("confirmBtn"));
    ASSERT_TRUE(Pump([&] { return peer_->requests("bindPassport").size() > before; }, 5));
    Pump([&] { return !device::FindNativeView("QMProgressHUD"); }, 5);
    Advance(0.2);
    EXPECT_EQ(LastAlert(), r.alert);
    EXPECT_TRUE(form->superview());
    EXPECT_EQ(form->newAccountTextField->text, "formal01");
  }
  // A transport failure, then the peer's own answer: bound, and the form goes.
  alerts().Reset();
  device::PhoneSystem::SetNetwork(device::Network::None);
  ASSERT_TRUE(Tap("confirmBtn"));
  ASSERT_TRUE(Pump([&] { return !alerts().history().empty(); }, 5));
  EXPECT_EQ(LastAlert(), " / 绑定失败");
  device::PhoneSystem::SetNetwork(device::Network::Wifi);
  alerts().Reset();
  ASSERT_TRUE(Tap("confirmBtn"));
  ASSERT_TRUE(Pump([&] { return !alerts().history().empty(); }, 5));
  EXPECT_EQ(LastAlert(), " / 恭喜！绑定成功！");
  Advance(0.5);
  EXPECT_FALSE(form->superview());
  EXPECT_TRUE(peer_->accounts().count("formal01"));
  // The formal account replaces the guest on the phone: the saved list and the last user.
  EXPECT_TRUE(UserLoginInfoDB().getUserWith("guest01", false).empty());
  ASSERT_EQ(UserLoginInfoDB().getUserWith("formal01", false).size(), 1u);
  EXPECT_EQ(TextOf(*manager().LastLoginUser(), "account"), "formal01");
  EXPECT_EQ(TextOf(*manager().LastLoginUser(), "password"), "newpass");
}

TEST_F(BindAccountTest, TheReturnKeysRules) {
  struct Row {
    std::string account;
    std::string alert;  // "" when valid
  };
  const std::string rule =
      " / 通行证账号长度为6~31字符，可以使用字母、数字、.@_-字符（必须以字母或数字开头，但不能以“QM”开头；英文字母不区分大小写）";
  const Row rows[] = {
      {"", " / 请输入用户名"}, {"abcde", rule},  {"abcdef", ""},      {"qmabcdef", rule}, {"_abcdef", rule},
      {"a.b@c-d_e", ""},      {"abc def", rule}, {std::string(32, 'a'), rule},             {"1abcdef", ""},
  };
  QMBindAccountView* form = OpenForm();
  ASSERT_TRUE(form);
  for (const Row& r : rows) {
    alerts().Reset();
    EXPECT_EQ(form->checkAccountValidity(r.account), r.alert.empty()) << r.account;
    EXPECT_EQ(LastAlert(), r.alert) << r.account;
  }
  const std::string pw = " / 密码为长度为6~31字符，不能包含汉字，或空格！";
  const std::pair<std::string, bool> passwords[] = {{"abcde", false}, {"abcdef", true}, {"abc def", false}, {"密码abcdef", false}};
  for (const auto& [text, ok] : passwords) {
    alerts().Reset();
    EXPECT_EQ(form->checkPasswordValidity(text), ok) << text;
    EXPECT_EQ(LastAlert(), ok ? "" : pw) << text;
  }
  // A failed rule keeps the keyboard in its field; a good one moves on.
  alerts().Reset();
  form->newAccountTextField->Focus();
  form->newAccountTextField->text = "abc";
  EXPECT_TRUE(form->newAccountTextField->Return());
  EXPECT_TRUE(form->newAccountTextField->editing());
  form->newAccountTextField->text = "abcdef";
  EXPECT_TRUE(form->newAccountTextField->Return());
  EXPECT_TRUE(form->oldPasswordTextField->editing());
}

TEST_F(BindAccountTest, CancelFadesTheFormOutAndItComesBackEmptied) {
  QMBindAccountView* form = OpenForm();
  ASSERT_TRUE(form);
  form->newAccountTextField->text = "typed01";
  ASSERT_TRUE(Tap("cancelBtn"));
  Advance(0.2);
  EXPECT_TRUE(form->superview());
  Advance(0.3);
  EXPECT_FALSE(form->superview());
  QMAccountManageCtrl* page = Top<QMAccountManageCtrl>();
  ASSERT_TRUE(page);
  page->bindAccountViewAnimatedShow();
  EXPECT_EQ(page->bindAccountView().get(), form);
  EXPECT_EQ(form->newAccountTextField->text, "");
  EXPECT_EQ(form->oldPasswordTextField->text, "random1");
}

TEST_F(BindAccountTest, TheKeyboardLiftsTheFormByItsOverlap) {
  QMBindAccountView* form = OpenForm();
  ASSERT_TRUE(form);
  ASSERT_TRUE(form->superview());
  const device::NativePoint centre = form->superview()->center();
  form->newPasswordTextField->Focus();
  const device::NativeRect field = ScrolledWindowFrame(*form->newPasswordTextField);
  const float k = 200;
  device::KeyboardNotifications::Show(k);
  const float overlap = field.y + field.height - (320 - k);
  ASSERT_GT(overlap, 0);
  Advance(0.4);
  EXPECT_FLOAT_EQ(form->center().y, centre.y - (overlap + 18));
  device::KeyboardNotifications::Hide(k);
  Advance(0.4);
  EXPECT_FLOAT_EQ(form->center().y, centre.y);
  EXPECT_EQ(form->currentTFFrameBeforeKBShow, device::NativeRect{});
  // A small keyboard under the field: the form stays centred at once.
  device::KeyboardNotifications::Show(20);
  EXPECT_FLOAT_EQ(form->center().y, centre.y);
}

}  // namespace
}  // namespace platform_sdk
