#include "platform_sdk/usercenter/password_change.h"

#include "platform_sdk/usercenter_tests/usercenter_test_support.h"

namespace platform_sdk {
namespace {

class PasswordChangeTest : public UserCenterTest {
 protected:
  // The page pushed from the account page, the keyboard down.
  QMPasswordChangeCtrl* Open() {
    LogIn("ann", "secret1");
    if (!OpenCenter()) return nullptr;
    Tap("pwdChangeBtn");
    Advance(0.5);
    return Top<QMPasswordChangeCtrl>();
  }
  void Fill(QMPasswordChangeCtrl& page, const std::string& old, const std::string& now, const std::string& again) {
    page.originalPwdField->text = old;
    page.curnewPwdField->text = now;
    page.renewPwdField->text = again;
  }
};

TEST_F(PasswordChangeTest, TheFormIsCheckedInOrderWithTheExactAlerts) {
  struct Row {
    std::string old, now, again, alert;
  };
  const std::string rule = " / 密码为长度为6~31字符，不能包含汉字，或空格！";
  const Row rows[] = {
      {"", "abcdef", "abcdef", " / 请输入原始密码!"},
      {"secret1", "", "abcdef", " / 请输入新密码!"},
      {"secret1", "abcdef", "", " / 请输入确认密码!"},
      {"secret1", "abcde", "abcdef", rule},
      {"secret1", "abcdef", "abc", rule},
      {"secret1", "abc def", "abc def", rule},
      {"secret1", "密码密码密码", "密码密码密码", rule},
      {"secret1", "abcdef", "abcdeg", "输入错误提示！ / 新密码与确认密码不一致！"},
  };
  QMPasswordChangeCtrl* page = Open();
  ASSERT_TRUE(page);
  for (const Row& r : rows) {
    SCOPED_TRACE(r.alert + " " + r.now);
    alerts().Reset();
    Fill(*page, r.old, r.now, r.again);
    ASSERT_TRUE(Tap("confirmButton"));
    EXPECT_EQ(LastAlert(), r.alert);
    EXPECT_EQ(page->originalPwdField->text, r.old);
  }
  EXPECT_TRUE(peer_->requests("directModifyUserPWD").empty());
}

TEST_F(PasswordChangeTest, EveryResultCodeHasItsAlertAndOnlySuccessLeaves) {
  struct Row {
    std::string reply, alert;
  };
  const Row rows[] = {
      {R"({"resultCode":-1})", "修改密码失败 / 请稍后重试"},
      {R"({"resultCode":-100})", "修改密码失败 / 传入参数不合规则"},
      {R"({"resultCode":-200})", "修改密码失败 / 系统错误"},
      {R"({"resultCode":-1201})", "修改密码失败 / 帐号不存在"},
      {R"({"resultCode":-1202})", "修改密码失败 / 帐号不合法"},
      {R"({"resultCode":-1402})", "修改密码失败 / 原始密码不正确"},
      {R"({"resultCode":-1406})", "修改密码失败 / 账号不存在"},
      {R"({"resultCode":-1407})", "帐号已存在 / 帐号已存在"},
      {R"({"resultCode":-11000})", "修改密码失败 / 非法ip调用"},
      {R"({"resultCode":1})", " / 修改密码失败，请稍后重试！"},
      {R"({})", " / 修改密码失败，请稍后重试！"},
      {"not json", " / 修改密码失败，请稍后重试！"},
  };
  QMPasswordChangeCtrl* page = Open();
  ASSERT_TRUE(page);
  for (const Row& r : rows) {
    SCOPED_TRACE(r.reply);
    alerts().Reset();
    peer_->Reply("directModifyUserPWD", {200, r.reply, 0});
    Fill(*page, "secret1", "newpass1", "newpass1");
    ASSERT_TRUE(Tap("confirmButton"));
    EXPECT_TRUE(device::FindNativeView("QMProgressHUD"));
    ASSERT_TRUE(Pump([&] { return !alerts().history().empty(); }, 5));
    EXPECT_FALSE(device::FindNativeView("QMProgressHUD"));
    EXPECT_EQ(LastAlert(), r.alert);
    Advance(1.5);
    EXPECT_EQ(Top<QMPasswordChangeCtrl>(), page);
  }
  const auto sent = peer_->requests("directModifyUserPWD");
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent.back().Field("passportName"), "ann");
  EXPECT_EQ(sent.back().Field("originalPW"), "secret1");
  EXPECT_EQ(sent.back().Field("newPW"), "newpass1");
}

TEST_F(PasswordChangeTest, SuccessStoresTheNewPasswordAfterTheAlertAndGoesBack) {
  QMPasswordChangeCtrl* page = Open();
  ASSERT_TRUE(page);
  EXPECT_EQ(page->gameAccountLabel->text, "ann");
  ExpectGolden("password_change", device::DescribeNativeViews());
  Fill(*page, "secret1", "newpass1", "newpass1");
  ASSERT_TRUE(Tap("confirmButton"));
  ASSERT_TRUE(Pump([&] { return !alerts().history().empty(); }, 5));
  EXPECT_EQ(LastAlert(), "修改密码成功！ / 恭喜！修改密码成功");
  // The password is stored as the server confirms; the page goes once the alert has gone by itself.
  EXPECT_EQ(TextOf(*manager().LastLoginUser(), "password"), "newpass1");
  Advance(0.5);
  EXPECT_EQ(Top<QMPasswordChangeCtrl>(), page);
  Advance(1.5);
  EXPECT_EQ(TextOf(*manager().LastLoginUser(), "password"), "newpass1");
  EXPECT_FALSE(Top<QMPasswordChangeCtrl>());
  EXPECT_EQ(peer_->accounts().at("ann").password, "newpass1");
}

// The player left the page while the change was on its way: the server has
// the new password, so the phone keeps it too.
TEST_F(PasswordChangeTest, AConfirmedChangeIsStoredThoughThePageHasGone) {
  QMPasswordChangeCtrl* page = Open();
  ASSERT_TRUE(page);
  peer_->Reply("directModifyUserPWD", {200, R"({"resultCode":104})", 100});
  Fill(*page, "secret1", "newpass1", "newpass1");
  ASSERT_TRUE(Tap("confirmButton"));
  ASSERT_TRUE(page->navigationController());
  std::weak_ptr<const void> alive = page->shared_from_this();
  page->navigationController()->popViewControllerAnimated(false);
  ASSERT_TRUE(Pump([&] { return alive.expired(); }, 5)) << "the page is gone before the answer";
  ASSERT_TRUE(Pump([&] { return !peer_->requests("directModifyUserPWD").empty(); }, 300));
  ASSERT_TRUE(Pump([&] { return TextOf(*manager().LastLoginUser(), "password") == "newpass1"; }, 300));
  EXPECT_EQ(peer_->requests("directModifyUserPWD").size(), 1u);
}

TEST_F(PasswordChangeTest, TransportFailuresByCode) {
  struct Row {
    int code;
    std::string alert;
  };
  const Row rows[] = {
      {-1009, " / 网络链接失败！"},         {-1005, " / 无法连接主机，请稍后重试"},
      {-1004, " / 无法连接主机，请稍后重试"}, {-1003, " / 无法连接主机，请稍后重试"},
      {-1001, "请求超时 / 请求超时，请重试"}, {-1000, "请求超时 / 请求超时，请重试"},
      {-999, "请求超时 / 请求超时，请重试"},  {-1011, " / 修改密码失败，请稍后重试！"},
  };
  QMPasswordChangeCtrl* page = Open();
  ASSERT_TRUE(page);
  for (const Row& r : rows) {
    alerts().Reset();
    page->TransportFailureAlert(r.code);
    EXPECT_EQ(LastAlert(), r.alert) << r.code;
  }
  // Off the network the request itself fails so, and the page stays with its form.
  alerts().Reset();
  device::PhoneSystem::SetNetwork(device::Network::None);
  Fill(*page, "secret1", "newpass1", "newpass1");
  ASSERT_TRUE(Tap("confirmButton"));
  ASSERT_TRUE(Pump([&] { return !alerts().history().empty(); }, 5));
  EXPECT_EQ(LastAlert(), " / 网络链接失败！");
  EXPECT_FALSE(device::FindNativeView("QMProgressHUD"));
  EXPECT_EQ(page->curnewPwdField->text, "newpass1");
}

TEST_F(PasswordChangeTest, FieldsTakeThirtyOneCharactersAndReturnMovesOn) {
  QMPasswordChangeCtrl* page = Open();
  ASSERT_TRUE(page);
  const std::string many(31, 'a');
  ASSERT_TRUE(device::TypeIntoNativeView("curnewPwdField", many + "b"));
  EXPECT_EQ(page->curnewPwdField->text, many);
  // The old password moves on without a check, even empty.
  page->originalPwdField->Focus();
  EXPECT_TRUE(page->originalPwdField->Return());
  EXPECT_TRUE(page->curnewPwdField->editing());
  EXPECT_TRUE(alerts().history().empty());
  // A short new password stays, with the rule's alert.
  page->curnewPwdField->text = "abc";
  EXPECT_TRUE(page->curnewPwdField->Return());
  EXPECT_TRUE(page->curnewPwdField->editing());
  EXPECT_EQ(LastAlert(), " / 密码为长度为6~31字符，不能包含汉字，或空格！");
  // The passwords show masked.
  page->curnewPwdField->text = "abcdef";
  EXPECT_NE(page->curnewPwdField->Describe().find("\"******\""), std::string::npos);
  EXPECT_TRUE(page->curnewPwdField->Return());
  EXPECT_TRUE(page->curnewPwdField->secure);
  EXPECT_TRUE(page->renewPwdField->editing());
  EXPECT_EQ(page->renewPwdField->returnKey, "Done");
  // The tab page's own bar is hidden while the page is up.
  ASSERT_TRUE(Bar() && Bar()->bgView);
  EXPECT_TRUE(Bar()->bgView->hidden);
}

TEST_F(PasswordChangeTest, TheEditedFieldIsScrolledAboveTheKeyboard) {
  QMPasswordChangeCtrl* page = Open();
  ASSERT_TRUE(page);
  page->renewPwdField->Focus();
  EXPECT_EQ(page->scrollView->actionTextField, page->renewPwdField);
  EXPECT_EQ(page->scrollView->contentOffset.y, 0);  // no keyboard yet
  device::KeyboardNotifications::Show(162);
  // The field's bottom in the window: 44 + 10 + 140 + 36 = 230; the keyboard's top 320 - 162 = 158.
  EXPECT_FLOAT_EQ(page->scrollView->contentOffset.y, 230 - 158 + 10);
  ASSERT_TRUE(page->scrollView->animatingTo);
  device::KeyboardNotifications::Hide(162);
  EXPECT_EQ(page->keybordFrame, device::NativeRect{});
  // A touch on the form closes the keyboard and scrolls back to the top.
  page->scrollView->touchesBegan();
  EXPECT_FALSE(page->renewPwdField->editing());
  EXPECT_EQ(page->scrollView->contentOffset.y, 0);
}

}  // namespace
}  // namespace platform_sdk
