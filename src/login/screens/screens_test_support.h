#pragma once
// For the login screens' tests: the bridge's UI scene with the screens'
// prefabs, the network client driven every frame (as start-up drives it) with
// the server messages' handlers, web peers for the notices and the server
// list, and config tables packed from rows in text form.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "config/config_store.h"
#include "config/config_test_support.h"
#include "engine/application.h"
#include "engine/time.h"
#include "login/bridge/bridge_test_support.h"
#include "login/notice/login_notice.h"
#include "login/screens/login_panel.h"
#include "login/screens/login_screen_prefabs.h"
#include "login/serverlist/server_list.h"
#include "handlers/message_handlers.h"
#include "net/net_manager.h"
#include "tools/config-pack/pack_builder.h"
#include "tools/gameserver/game_server.h"
#include "login/screens/login_bridge_hooks.h"
#include "ui/net_bridge/ui_net_bridge.h"
#include "ui/net_bridge/ui_player_bridge.h"
#include "uikit/ui_test_driver.h"

namespace screenstest {

// The network client's frame, after the bus and the panels.
class NetDriver : public engine::Behaviour {
 public:
  NetDriver() = default;
  NetDriver(const NetDriver&) = default;

 protected:
  void Update() override { NetManager::Instance().Update(engine::Time::deltaTime()); }
};

constexpr const char* kTexts =
    "LoginPanel_version=Version {0}\n"
    "Conmon_Disconnect_Title=Connection\n"
    "ServerList_Miss=No server list\n"
    "Common_OK=OK\n"
    "Offline_Weihu_Server=Server under maintenance\n"
    "Logout_Tip=Log out?\n"
    "Game_Login_Account_Type={0} ({1})\n"
    "ServerPopup_Title=Servers\n"
    "LoginNotice=Notices\n"
    "Name_First_1=Wen,Jun\n"
    "Name_First_4=Lan,Mei\n"
    "Connector=zhi,de\n"
    "Name_Characteristic_1=Bold,Calm\n"
    "Name_Characteristic_4=Fair,Mild\n"
    "RoleName_Limit=At most six characters\n"
    "OpenServerTime={YYYY}-{MM}-{DD} {hh}:{mm}\n"
    "VieRoleNameLabelNotice=Opens {0}\n"
    "VieRoleNameNotice=Your role waits: {0}\n"
    "CommonBack=Back\n"
    "Error_ToastFormat={0}: {1}\n";

class ScreensTest : public bridgetest::BridgeTest, protected ConfigTestTables {
 protected:
  ScreensTest() {
    ConfigTestFolders::ResetConfigState();
    if (std::getenv("LOGIN_TEST_LOG")) engine::Debug::SetEchoToStderr(true);
    LoginScreenPrefabs::Register();
    BridgeServices::SetHooks(std::make_shared<LoginScreenBridgeHooks>());
    for (const char* path : {"panels/Empty", "panels/MainMenuPanel", "panels/HeDengPanel", "panels/PromotionPopup"})
      uitest::RegisterPanel(path);
    LanguageTable(kTexts);
    ServerListLoader::status = ServerListLoader::em_unload;
    LoginNoticeLoader::status = LoginNoticeLoader::em_unload;
    NetManager::clearInstance();
    InstallBridgeForNet();
    UiNetBridge::Install();
    UiPlayerBridge::Install();
    MessageHandlers::Install();
    MainState::g_isProtoInited = true;
    MainState::g_isIconInited = true;
    netDriver = engine::GameObject::Create("NetDriver")->AddComponent<NetDriver>();
    // The login screen empties the 3D scene; what start-up keeps across scene loads stays.
    for (engine::Object* kept : {static_cast<engine::Object*>(uiRoot), static_cast<engine::Object*>(driver->gameObject()),
                                 static_cast<engine::Object*>(netDriver->gameObject())})
      engine::Object::DontDestroyOnLoad(kept);
  }
  ~ScreensTest() override {
    NetManager::clearInstance();
    ConfigTestFolders::ResetConfigState();
    ServerListLoader::status = ServerListLoader::em_unload;
    LoginNoticeLoader::status = LoginNoticeLoader::em_unload;
    MainState::g_isIconInited = false;
    MainState::g_isProtoInited = false;
  }

  // The bridge started with that configuration file, its SDK initialised.
  void StartBridge(const std::string& config) {
    WriteRaw(PlatFormInterface::kConfigFile, config);
    bool ready = false;
    PlatFormInterface::Instance()->Init([&ready] { ready = true; });
    ASSERT_TRUE(RunUntil([&] { return ready && PlatFormInterface::Instance()->platformInitComplete(); }));
  }
  // The login screen opened for that reason, once it has run its opening
  // (a new one when one is up already).
  LoginPanel* OpenLogin(EMLoginFrom from = net::EM_FROM_COMMON) {
    engine::Ref<LoginPanel> before(LoginPanel::Current());
    LoginPanel* const beforeRaw = before.get();
    LoginPanel::ChangeLoginPanel(from);
    RunUntil(
        [&] {
          LoginPanel* c = LoginPanel::Current();
          return c && c->initCount() == 0 && (c != beforeRaw || !before);
        },
        0.1f, 50);
    return LoginPanel::Current() != beforeRaw || !before ? LoginPanel::Current() : nullptr;
  }
  bool Tap(const engine::Ref<engine::GameObject>& button) {
    const bool hit = button && uikit::UITestDriver::Tap(button.get());
    Frame();
    return hit;
  }
  // The panel of that class at the top of the popups, or null.
  template <class T>
  T* TopPopup() {
    const auto& list = pm().panelDatas();
    for (auto it = list.rbegin(); it != list.rend(); ++it)
      if (auto* p = dynamic_cast<T*>((*it)->panelBase())) return p;
    return nullptr;
  }

  NetDriver* netDriver = nullptr;
};

}  // namespace screenstest
