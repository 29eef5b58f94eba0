#include "login/bridge/wp8_user_login_popup.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "core/msg_id.h"
#include "device/keychain.h"
#include "engine/debug.h"
#include "engine/instantiate.h"
#include "engine/resources.h"
#include "login/bridge/bridge_test_support.h"
#include "login/bridge/own_account_prefabs.h"
#include "login/bridge/wp8_user_control.h"
#include "login/bridge/wp8_user_name_selector.h"
#include "login/bridge/wp8_user_protocol_popup.h"
#include "config/config_test_support.h"
#include "prefab_kit/layout_test_support.h"
#include "uikit/ui_panel.h"
#include "uikit/ui_test_driver.h"
#include "widgets/controls/frame_tpl.h"
#include "widgets/controls/widget_prefabs.h"

namespace {

using uikit::UITestDriver;

// A frame made by the scroll-frame hook, recording what the popup asks of it.
class RecordingFrame : public BridgeFrame {
 public:
  void SetTitleText(const std::string& text) override { title = text; }
  void OnButtonCloseClick(std::function<void()> fn) override { onClose = std::move(fn); }
  std::string title;
  std::function<void()> onClose;
};

class FrameHooks : public bridgetest::RecordingHooks {
 public:
  std::shared_ptr<BridgeFrame> CreateScrollFrame(engine::GameObject*) override {
    frame = std::make_shared<RecordingFrame>();
    return frame;
  }
  std::shared_ptr<RecordingFrame> frame;
};

class OwnAccountTest : public bridgetest::BridgeTest {
 protected:
  OwnAccountTest() {
    WP8UserControl::DeInit();
    OwnAccountPrefabs::Register();
    frameHooks = std::make_shared<FrameHooks>();
    BridgeServices::SetHooks(frameHooks);
    LanguageTable(
        "WP8Login_NoUserName=Enter an account\nWP8Login_NoPassword=Enter a password\n"
        "WP8Login_TwoPasswordsDonotMatch=The passwords differ\n");
  }
  ~OwnAccountTest() override {
    WP8UserControl::DeInit();
    for (const std::string& a : device::Keychain::Shared().Accounts(WP8UserControl::kPasswordService))
      device::Keychain::Shared().Delete(WP8UserControl::kPasswordService, a);
  }
  // The bridge pointed at the peer's account service.
  void StartBridge() {
    ASSERT_TRUE(peer.started()) << peer.error();
    WriteRaw(PlatFormInterface::kConfigFile, "GameID=70\nWP8PlatformURL=" + peer->Url("/account/") + "\n");
    bool ready = false;
    PlatFormInterface::Instance()->Init([&ready] { ready = true; });
    ASSERT_TRUE(RunUntil([&] { return ready; }));
  }
  WP8UserLoginPopup* Open() {
    auto bundle = std::make_shared<Bundle>();
    WP8UserLoginPopup::LoginFinish onFinish = [this](const std::string& uid, const std::string& token) {
      finished.push_back(uid + "/" + token);
    };
    bundle->setValue("on_finish", onFinish);
    pm().ShowPopup(WP8UserLoginPopup::kPath, bundle);
    Frames(2);
    return dynamic_cast<WP8UserLoginPopup*>(pm().panelDatas().back()->panelBase());
  }
  bool Tap(const engine::Ref<engine::GameObject>& button) {
    bool hit = button && UITestDriver::Tap(button.get());
    Frame();
    return hit;
  }

  bridgetest::Peer peer;
  std::shared_ptr<FrameHooks> frameHooks;
  std::vector<std::string> finished;
};

TEST_F(OwnAccountTest, TheDropDownFollowsTheListUpToItsHeight) {
  auto* root = engine::Instantiate(engine::Resources::Load<engine::GameObject>(WP8UserLoginPopup::kPath));
  auto* selector = root->GetComponentInChildren<WP8UserNameSelector>(true);
  ASSERT_NE(selector, nullptr);
  selector->gameObject()->SetActive(true);
  selector->SetUserNames({"a", "b", "c", "d"}, "c");
  ASSERT_EQ(selector->items().size(), 4u);
  const engine::Vector4 clip = selector->_ScrollPanel->baseClipRegion();
  EXPECT_FLOAT_EQ(clip.w, 142);
  EXPECT_FLOAT_EQ(clip.y, -73);
  EXPECT_FLOAT_EQ(clip.z, 360) << "width kept";
  EXPECT_FLOAT_EQ(selector->_ScrollCollider->center.y, -75);
  EXPECT_FLOAT_EQ(selector->_ScrollCollider->size.y, 150);
  EXPECT_EQ(selector->_Background->height(), 150);
  for (size_t i = 0; i < 4; ++i) {
    WP8UserNameItem* item = selector->items()[i].get();
    ASSERT_NE(item, nullptr);
    EXPECT_FLOAT_EQ(item->transform()->localPosition().y, 2 - 40.0f * static_cast<float>(i));
    EXPECT_EQ(item->_SeperaterTop->activeSelf(), i != 0);
    EXPECT_EQ(item->_IsCurrent->activeSelf(), i == 2);
    EXPECT_NE(item->gameObject()->GetComponent<uikit::UIDragScrollView>(), nullptr);
  }
  selector->SetUserNames({"a", "b"}, "");
  EXPECT_EQ(selector->items().size(), 2u);
  EXPECT_FLOAT_EQ(selector->_ScrollPanel->baseClipRegion().w, 72);
  EXPECT_EQ(selector->_Background->height(), 80);
  std::string picked;
  selector->onSelected = [&picked](const std::string& n) { picked = n; };
  selector->items()[1]->OnClick();
  EXPECT_EQ(picked, "b");
}

TEST_F(OwnAccountTest, LoggingInWithAPickedAccount) {
  StartBridge();
  engine::PlayerPrefs::SetString(WP8UserControl::kUsersKey, "li##1;wang##0");
  engine::PlayerPrefs::SetString(WP8UserControl::kDefaultUserKey, "li");
  device::Keychain::Shared().Set(WP8UserControl::kPasswordService, "li", "li-pw");
  peer->On("POST", "/account/userLogin", {httpserver::Json(R"({"resultCode":0})"),
                                          httpserver::Json(R"({"resultCode":1,"token":"tok-li"})")});
  WP8UserLoginPopup* popup = Open();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->_userName->value(), "li");
  EXPECT_EQ(popup->_password->value(), "li-pw");
  EXPECT_TRUE(popup->remembered());
  EXPECT_TRUE(popup->_LoginModule->activeSelf());
  EXPECT_FALSE(popup->_registerModule->activeSelf());
  EXPECT_FALSE(popup->selectorShown());

  ASSERT_TRUE(Tap(popup->_btnUserNameMore));
  ASSERT_TRUE(popup->selectorShown());
  auto items = popup->_userNameSelector->items();
  ASSERT_EQ(items.size(), 2u);
  EXPECT_TRUE(items[0]->_IsCurrent->activeSelf());
  Frames(3);  // the drop-down has turned into place
  ASSERT_TRUE(Tap(items[1]->gameObject()));
  EXPECT_FALSE(popup->selectorShown());
  EXPECT_EQ(popup->_userName->value(), "wang");
  EXPECT_EQ(popup->_password->value(), "");
  EXPECT_FALSE(popup->remembered());

  ASSERT_TRUE(Tap(popup->_btnLogin));
  EXPECT_EQ(LastToast(), "Enter a password");
  UITestDriver::Type(popup->_password.get(), "wang-pw");
  Tap(popup->_btnLogin);
  ASSERT_TRUE(RunUntil([&] { return peer->requests().size() == 1; }));
  Frames(5);
  EXPECT_TRUE(finished.empty()) << "a refused login changes nothing";
  ASSERT_TRUE(Tap(popup->_btnRememberPwd));
  EXPECT_TRUE(popup->remembered());
  engine::Ref<WP8UserLoginPopup> alive(popup);
  Tap(popup->_btnLogin);
  ASSERT_TRUE(RunUntil([&] { return !finished.empty(); }));
  EXPECT_EQ(finished, std::vector<std::string>{"wang/tok-li"});
  Frame();
  EXPECT_FALSE(alive) << "closed";
  EXPECT_EQ(WP8UserControl::get_Instance(), nullptr);
  EXPECT_EQ(engine::PlayerPrefs::GetString(WP8UserControl::kDefaultUserKey), "wang");
  EXPECT_EQ(engine::PlayerPrefs::GetString(WP8UserControl::kUsersKey), "li##1;wang##0")
      << "a saved account keeps its entry";
  EXPECT_EQ(PlatFormInterface::Instance()->getUser()._pfstatus, PlatformUser::pf_unconnect)
      << "the platform user is the bridge's to connect";
}

TEST_F(OwnAccountTest, ANewAccountIsSavedWithItsPasswordProtected) {
  StartBridge();
  peer->On("POST", "/account/userLogin", httpserver::Json(R"({"resultCode":1,"token":"tok-new"})"));
  WP8UserLoginPopup* popup = Open();
  ASSERT_NE(popup, nullptr);
  Tap(popup->_btnLogin);
  EXPECT_EQ(LastToast(), "Enter an account");
  UITestDriver::Type(popup->_userName.get(), "zhao");
  UITestDriver::Type(popup->_password.get(), "zhao-pw");
  Tap(popup->_btnRememberPwd);
  Tap(popup->_btnLogin);
  ASSERT_TRUE(RunUntil([&] { return !finished.empty(); }));
  EXPECT_EQ(engine::PlayerPrefs::GetString(WP8UserControl::kUsersKey), "zhao##1");
  EXPECT_EQ(device::Keychain::Shared().Find(WP8UserControl::kPasswordService, "zhao"),
            std::optional<std::string>("zhao-pw"));
  const auto seen = peer->requests();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].Param("passportName"), "zhao");
  EXPECT_EQ(seen[0].Param("password"), "zhao-pw");
}

TEST_F(OwnAccountTest, RegisteringAfterTheAgreement) {
  StartBridge();
  WriteRaw(WP8UserProtocolPopup::kAgreement, "User agreement\r\nFirst rule.\r\nSecond rule.\r\n");
  peer->On("POST", "/account/userRegister", httpserver::Json(R"({"resultCode":1})"));
  peer->On("GET", "/account/randomUser",
           httpserver::Json(R"({"resultCode":1,"passportName":"guest7","passportPwd":"r4nd"})"));
  WP8UserLoginPopup* popup = Open();
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(Tap(popup->_btnGoToRegister));
  Frames(2);
  auto* agreement = dynamic_cast<WP8UserProtocolPopup*>(pm().panelDatas().back()->panelBase());
  ASSERT_NE(agreement, nullptr);
  ASSERT_TRUE(frameHooks->frame);
  EXPECT_EQ(frameHooks->frame->title, "User agreement");
  EXPECT_EQ(agreement->_content->text(), "First rule.\n\nSecond rule.\n");
  ASSERT_TRUE(frameHooks->frame->onClose);
  frameHooks->frame->onClose();  // the frame's close button accepts
  Frame();
  EXPECT_FALSE(popup->_LoginModule->activeSelf());
  EXPECT_TRUE(popup->_registerModule->activeSelf());

  struct Row {
    const char *name, *password, *confirm, *toast;
  };
  for (const Row& row : {Row{"", "a", "a", "Enter an account"}, Row{"n", "", "", "Enter a password"},
                         Row{"n", "a", "b", "The passwords differ"}}) {
    popup->_newUserName->set_value(row.name);
    popup->_newPassword->set_value(row.password);
    popup->_newPasswordConfirm->set_value(row.confirm);
    ToastManager::Reset();
    Tap(popup->_btnRegister);
    EXPECT_EQ(LastToast(), row.toast);
  }
  EXPECT_TRUE(peer->requests().empty());
  ASSERT_TRUE(Tap(popup->_btnFastRegister));
  ASSERT_TRUE(RunUntil([&] { return popup->_LoginModule->activeSelf(); }));
  EXPECT_EQ(popup->_userName->value(), "guest7");
  EXPECT_EQ(popup->_password->value(), "r4nd");
  const auto seen = peer->requests();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[1].path, "/account/userRegister");
  EXPECT_EQ(seen[1].Param("passportName"), "guest7");
}

// The shipped agreement reads inside the scroll frame the popup stands on: below its title bar, within
// the text's clipped room, above the Accept button, which lies above the bottom roller.
TEST_F(OwnAccountTest, TheShippedAgreementReadsInsideItsFrame) {
  WidgetPrefabs::Register();
  std::ifstream in(ShippedConfigSources().parent_path() / "Raw" / WP8UserProtocolPopup::kAgreement, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  ASSERT_FALSE(text.str().empty()) << "the shipped agreement is not there";
  WriteRaw(WP8UserProtocolPopup::kAgreement, text.str());
  pm().ShowPopup(WP8UserProtocolPopup::kPath, nullptr);
  Frames(2);
  auto* agreement = dynamic_cast<WP8UserProtocolPopup*>(pm().panelDatas().back()->panelBase());
  ASSERT_NE(agreement, nullptr);
  ASSERT_FALSE(agreement->_content->text().empty());
  // The frame the start-up's hook builds on the popup's "Center".
  engine::Transform* center = agreement->transform()->Find("Center");
  ASSERT_NE(center, nullptr);
  ScrollFrame* frame = ScrollFrame::Create(center);
  ASSERT_NE(frame, nullptr);
  Frames(1);
  engine::Transform* body = agreement->_content->transform()->parent();
  auto* clip = body->GetComponent<uikit::UIPanel>();
  ASSERT_NE(clip, nullptr);
  using namespace prefab_kit::layout;
  EXPECT_EQ(OffFrame(frame->transform(), body), "");
  EXPECT_EQ(Overhang(ClipArea(clip), Area(agreement->_content->transform())), "") << "the text runs past its room";
  EXPECT_EQ(OffFrame(frame->transform(), agreement->_buttonAccept->transform()), "");
  EXPECT_FALSE(Overlap(ClipArea(clip), Area(agreement->_buttonAccept->transform())));
}

TEST_F(OwnAccountTest, TheAgreementsBackKeyDeclines) {
  WriteRaw(WP8UserProtocolPopup::kAgreement, "Title only");
  std::vector<bool> answers;
  WP8UserProtocolPopup::Finish onFinish = [&answers](bool a) { answers.push_back(a); };
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("on_finish", onFinish);
  pm().ShowPopup(WP8UserProtocolPopup::kPath, bundle);
  Frames(2);
  auto* agreement = dynamic_cast<WP8UserProtocolPopup*>(pm().panelDatas().back()->panelBase());
  ASSERT_NE(agreement, nullptr);
  EXPECT_EQ(agreement->_content->text(), "");
  EXPECT_TRUE(BackKeyManager::Instance().onBackKey());
  EXPECT_TRUE(agreement->onBackKey());
  EXPECT_EQ(answers, std::vector<bool>{false}) << "answered once";
}

TEST_F(OwnAccountTest, ClosingWithoutALoginLeavesTheUserDisconnectedAndASecondPopupFails) {
  StartBridge();
  PlatFormInterface::Instance()->getUser()._pfstatus = PlatformUser::pf_connecting;
  WP8UserLoginPopup* popup = Open();
  ASSERT_NE(popup, nullptr);
  WP8UserControl* control = WP8UserControl::get_Instance();
  ASSERT_NE(control, nullptr);
  EXPECT_THROW(WP8UserControl::Init(), std::logic_error);
  // A second login popup opened beside the first fails to start and leaves the first's client alone.
  {
    engine::LogCapture log;
    engine::GameObject* prefab = engine::Resources::Load<engine::GameObject>(WP8UserLoginPopup::kPath);
    ASSERT_NE(prefab, nullptr);
    engine::GameObject* second = engine::Instantiate(prefab);
    auto* secondPopup = second->GetComponent<WP8UserLoginPopup>();
    ASSERT_NE(secondPopup, nullptr);
    secondPopup->setBundle(std::make_shared<Bundle>());
    Frame();
    EXPECT_TRUE(log.Contains("already inited"));
    engine::Object::Destroy(second);
    Frame();
    EXPECT_EQ(WP8UserControl::get_Instance(), control) << "the failed popup does not drop the first's client";
  }
  ASSERT_TRUE(Tap(popup->_btnClose));
  Frame();
  EXPECT_EQ(WP8UserControl::get_Instance(), nullptr);
  EXPECT_EQ(PlatFormInterface::Instance()->getUser()._pfstatus, PlatformUser::pf_unconnect);
}

TEST_F(OwnAccountTest, TheOwnAccountRoadEndsInTheBridgesLogin) {
  PlatFormInterface::SetPlatformStateFactory([] { return std::make_unique<WP8PlatformState>(); });
  StartBridge();
  PlatFormInterface* bridge = PlatFormInterface::Instance();
  Frame();
  EXPECT_TRUE(bridge->platformInitComplete()) << "the own-account state answers init itself";
  EXPECT_EQ(native.count("vuvevInit"), 0u);
  peer->On("POST", "/account/userLogin", httpserver::Json(R"({"resultCode":1,"token":"tok-own"})"));
  bridgetest::BusCounter logins(MsgID::PLATFORM_LOGIN_FINISH);
  bridge->logIn(nullptr);
  Frames(2);
  auto* popup = dynamic_cast<WP8UserLoginPopup*>(pm().panelDatas().back()->panelBase());
  ASSERT_NE(popup, nullptr);
  UITestDriver::Type(popup->_userName.get(), "own");
  UITestDriver::Type(popup->_password.get(), "own-pw");
  Tap(popup->_btnLogin);
  ASSERT_TRUE(RunUntil([&] { return logins.count == 1; }));
  EXPECT_EQ(bridge->getUser()._pfstatus, PlatformUser::pf_connected);
  EXPECT_EQ(bridge->getUser().uid, "own");
  EXPECT_EQ(bridge->getUser().token, "tok-own");
  Frame();
  EXPECT_EQ(bridge->getUser()._pfstatus, PlatformUser::pf_connected) << "the closed popup had its login";
}

}  // namespace
