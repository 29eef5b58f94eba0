#include "platform_sdk/usercenter/bind_phone.h"

#include "platform_sdk/usercenter_tests/usercenter_test_support.h"

namespace platform_sdk {
namespace {

class BindPhoneTest : public UserCenterTest {
 protected:
  QMBindPhoneCtrl* Open() {
    LogIn("ann", "secret1");
    if (!OpenCenter()) return nullptr;
    Tap("bindPhoneBtn");
    Pump([] { return !device::FindNativeView("QMProgressHUD"); }, 5);
    Advance(0.5);
    return Top<QMBindPhoneCtrl>();
  }
};

TEST_F(BindPhoneTest, MobileNumbersOfEveryMainlandPrefixAreValid) {
  struct Row {
    std::string number;
    bool valid;
  };
  const Row rows[] = {
      {"13012345678", true},  {"14512345678", true},  {"15512345678", true},  {"15412345678", true},
      {"16612345678", true},  {"17712345678", true},  {"18812345678", true},  {"19912345678", true},
      {"12012345678", false}, {"10012345678", false}, {"18,12345678", false}, {"1881234567", false},
      {"188123456789", false}, {"2881234567a", false}, {"", false},           {"１８８１２３４５６７８", false},
  };
  for (const Row& r : rows) EXPECT_EQ(QMBindPhoneCtrl::validateMobile(r.number), r.valid) << r.number;
}

TEST_F(BindPhoneTest, TheNumberIsGroupedWhileItIsNotEdited) {
  QMBindPhoneCtrl* page = Open();
  ASSERT_TRUE(page);
  ExpectGolden("bind_phone", device::DescribeNativeViews());
  // Typing keeps to eleven digits; the code field to six.
  ASSERT_TRUE(device::TypeIntoNativeView("phoneNumField", "1881234567890a"));
  EXPECT_EQ(page->phoneNumField->text, "18812345678");
  ASSERT_TRUE(device::TypeIntoNativeView("verificationcodeField", "12345678"));
  EXPECT_EQ(page->verificationcodeField->text, "123456");
  page->phoneNumField->Focus();
  EXPECT_TRUE(page->phoneNumField->Return());
  EXPECT_EQ(page->phoneNumField->text, "188-1234-5678");
  EXPECT_TRUE(page->verificationcodeField->editing());
  page->phoneNumField->Focus();
  EXPECT_EQ(page->phoneNumField->text, "18812345678");
  // An invalid number stays where it is, without an alert.
  page->phoneNumField->text = "12012345678";
  EXPECT_TRUE(page->phoneNumField->Return());
  EXPECT_EQ(page->phoneNumField->text, "12012345678");
  EXPECT_TRUE(alerts().history().empty());
}

TEST_F(BindPhoneTest, TheCodeRequestChecksItsInputAndMapsEveryResultCode) {
  QMBindPhoneCtrl* page = Open();
  ASSERT_TRUE(page);
  alerts().Reset();
  page->phoneNumField->text = "";
  ASSERT_TRUE(Tap("getVerficationcodeBtn"));
  EXPECT_EQ(LastAlert(), " / 请输入绑定手机号！");
  alerts().Reset();
  page->phoneNumField->text = "12012345678";
  ASSERT_TRUE(Tap("getVerficationcodeBtn"));
  EXPECT_EQ(LastAlert(), "输入错误提示 / 输入手机号有误！");
  EXPECT_TRUE(peer_->requests("bindUserSendMessage").empty());
  struct Row {
    std::string reply, alert;
  };
  const std::string t = "获得短信验证码失败 / ";
  const Row rows[] = {
      {R"({"resultCode":911})", t + "短信次数已达上限"},
      {R"({"resultCode":-1304})", t + "该账号已绑定手机"},
      {R"({"resultCode":-1303})", t + "验证码错误"},
      {R"({"resultCode":-1302})", t + "手机号输入错误"},
      {R"({"resultCode":-202})", t + "无法连接主机，请稍后重试"},
      {R"({"resultCode":-100})", t + "账号不合法"},
      {R"({"resultCode":-6})", t + "该手机号达到绑定限制"},
      {R"({"resultCode":-1})", t + "5分钟内只能获得一次验证码，请稍后再试"},
      {R"({"resultCode":77})", " / 获取验证码失败，请稍后重试！"},
      {R"({})", " / 获取验证码失败，请稍后重试！"},
  };
  page->phoneNumField->text = "188-1234-5678";
  for (const Row& r : rows) {
    SCOPED_TRACE(r.reply);
    alerts().Reset();
    peer_->Reply("bindUserSendMessage", {200, r.reply, 0});
    ASSERT_TRUE(Tap("getVerficationcodeBtn"));
    ASSERT_TRUE(Pump([&] { return !alerts().history().empty(); }, 5));
    EXPECT_EQ(LastAlert(), r.alert);
    EXPECT_TRUE(page->getVerficationcodeBtn->enabled);
    EXPECT_EQ(page->countdown, 0);
  }
  const auto sent = peer_->requests("bindUserSendMessage");
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent.back().Field("passportName"), "ann");
  EXPECT_EQ(sent.back().Field("password"), "secret1");
  EXPECT_EQ(sent.back().Field("phoneNum"), "18812345678");
}

TEST_F(BindPhoneTest, ASentCodeStartsTheCountdownThatLeavingEnds) {
  QMBindPhoneCtrl* page = Open();
  ASSERT_TRUE(page);
  page->phoneNumField->text = "17712345678";
  ASSERT_TRUE(Tap("getVerficationcodeBtn"));
  ASSERT_TRUE(Pump([&] { return page->countdown > 0; }, 5));
  Advance(0.1);
  EXPECT_EQ(page->countdown, 299);
  EXPECT_FALSE(page->getVerficationcodeBtn->enabled);
  EXPECT_EQ(page->getVerficationcodeBtn->title, "299秒后重新获取");
  Advance(1.0);
  EXPECT_EQ(page->getVerficationcodeBtn->title, "298秒后重新获取");
  Advance(299);
  EXPECT_EQ(page->countdown, 0);
  EXPECT_TRUE(page->getVerficationcodeBtn->enabled);
  EXPECT_EQ(page->getVerficationcodeBtn->title, "获取验证码");
  EXPECT_FALSE(page->timer()->running());
  // A new countdown, then the page is left and opened again: the button is back.
  ASSERT_TRUE(Tap("getVerficationcodeBtn"));
  ASSERT_TRUE(Pump([&] { return page->countdown > 0; }, 5));
  Advance(3);
  page->viewDidDisappear(false);
  EXPECT_EQ(page->countdown, 0);
  EXPECT_TRUE(page->getVerficationcodeBtn->enabled);
  EXPECT_FALSE(page->timer()->running());
}

TEST_F(BindPhoneTest, TheBindingChecksMapsItsCodesAndLeavesOnSuccess) {
  QMBindPhoneCtrl* page = Open();
  ASSERT_TRUE(page);
  struct Input {
    std::string number, code, alert;
  };
  const Input inputs[] = {
      {"", "123456", " / 请输入绑定手机号！"},
      {"18812345678", "", " / 请输验证码！"},
      {"18,12345678", "123456", "输入错误提示 / 输入手机号有误！"},
  };
  for (const Input& i : inputs) {
    alerts().Reset();
    page->phoneNumField->text = i.number;
    page->verificationcodeField->text = i.code;
    ASSERT_TRUE(Tap("comfirmButton"));
    EXPECT_EQ(LastAlert(), i.alert) << i.number;
  }
  EXPECT_TRUE(peer_->requests("bindPhoneForUser").empty());
  struct Row {
    std::string reply, alert;
  };
  const std::string t = "绑定手机失败 / ";
  const Row rows[] = {
      {R"({"resultCode":-1304})", t + "该账号已绑定手机"}, {R"({"resultCode":-1303})", t + "验证码错误"},
      {R"({"resultCode":-1302})", t + "手机号输入错误"},   {R"({"resultCode":-202})", t + "无法连接主机，请稍后重试"},
      {R"({"resultCode":-100})", t + "传入参数不合规则"},  {R"({"resultCode":-6})", t + "该手机号绑定超限"},
      {R"({"resultCode":-1})", t + "请稍后重试"},          {R"({"resultCode":911})", t + "短信次数已达上限"},
      {R"({"resultCode":3})", " / 获取验证码失败，请稍后重试！"},
  };
  page->phoneNumField->text = "19912345678";
  page->verificationcodeField->text = "2468";  // sent as it is
  for (const Row& r : rows) {
    SCOPED_TRACE(r.reply);
    alerts().Reset();
    peer_->Reply("bindPhoneForUser", {200, r.reply, 0});
    ASSERT_TRUE(Tap("comfirmButton"));
    ASSERT_TRUE(Pump([&] { return !alerts().history().empty(); }, 5));
    EXPECT_EQ(LastAlert(), r.alert);
  }
  EXPECT_EQ(peer_->requests("bindPhoneForUser").back().Field("valiCode"), "2468");
  // The peer's own answer: the right code binds the number.
  alerts().Reset();
  page->verificationcodeField->text = "246810";
  ASSERT_TRUE(Tap("comfirmButton"));
  ASSERT_TRUE(Pump([&] { return !alerts().history().empty(); }, 5));
  EXPECT_EQ(LastAlert(), "绑定成功！ / 恭喜！绑定成功！");
  EXPECT_EQ(Top<QMBindPhoneCtrl>(), page);
  Advance(2);
  EXPECT_FALSE(Top<QMBindPhoneCtrl>());
}

TEST_F(BindPhoneTest, WithoutARememberedPasswordNeitherButtonDoesAnything) {
  QMBindPhoneCtrl* page = Open();
  ASSERT_TRUE(page);
  manager().WriteLastLoginUser("ann", "", true, false);
  nlohmann::json last = *device::UserDefaults::Standard().Get("lastLoginUser");
  last.erase("password");
  device::UserDefaults::Standard().Set("lastLoginUser", last);
  alerts().Reset();
  page->phoneNumField->text = "";
  ASSERT_TRUE(Tap("getVerficationcodeBtn"));
  ASSERT_TRUE(Tap("comfirmButton"));
  EXPECT_TRUE(alerts().history().empty());
}

}  // namespace
}  // namespace platform_sdk
