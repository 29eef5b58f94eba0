// A request answered by the scripted game server with an error notice: the
// alert or toast that the error's row names appears on the real UI.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <thread>

#include "config/error_config.h"
#include "core/mono_base.h"
#include "core/module_core.pb.h"
#include "net/net_game_receive.h"
#include "net/net_game_request.h"
#include "net/net_test_support.h"
#include "tools/gameserver/game_server.h"
#include "ui/net_bridge/ui_net_bridge.h"
#include "ui/overlay/alert.h"
#include "ui/ui_test_fixture.h"

namespace {

using gameserver::GameServer;

// The panel manager's update, after the bus, as start-up orders it.
class PanelPump : public engine::Behaviour {
 public:
  PanelPump() = default;
  PanelPump(const PanelPump&) = default;

 protected:
  void LateUpdate() override { PanelManager::Instance().Update(engine::Time::deltaTime()); }
};

class ServerErrorOnScreen : public ::testing::Test {
 protected:
  ServerErrorOnScreen() {
    uitest::UIFramework::ResetSingletons();
    engine::Screen::SetResolution(640, 960);
    FrameworkPrefabs::Register();
    UiNetBridge::Install();
    engine::GameObject::Create("Main")->AddComponent<PanelPump>();
    engine::Instantiate(engine::Resources::Load<engine::GameObject>(FrameworkPrefabs::kUIRoot));
    engine::Instantiate(engine::Resources::Load<engine::GameObject>(FrameworkPrefabs::kGameMasks));
    nm().SetSocketFactory(engine::TcpSocket::Factory());
    nm().chooseIP = "127.0.0.1";
    nm().GameReceive().SetErrorRowLookup([this](int32_t code) -> const ErrorConfigData* {
      auto it = rows_.find(code);
      return it == rows_.end() ? nullptr : &it->second;
    });
  }
  ~ServerErrorOnScreen() override {
    if (server_) server_->Stop();
    uitest::UIFramework::ResetSingletons();
    engine::Screen::Reset();
  }

  void AddRow(int32_t code, ErrorAlertType type, std::string title, std::string content) {
    ErrorConfigData row;
    row.errorCode = code;
    row.alertType = type;
    row.title = std::move(title);
    row.content = std::move(content);
    rows_[code] = row;
  }

  // Logs in against the server, which answers the time check with error `code`.
  void RequestAnsweredWithError(int32_t code) {
    gameserver::Script script = gameserver::DefaultScript();
    GameServer::Options options;
    options.lifetimeSeconds = 20;
    server_ = std::make_unique<GameServer>(std::move(script), options);
    std::string error;
    ASSERT_TRUE(server_->Start(&error)) << error;
    nm().choosePort = server_->port();
    module_core::PBMsgCommonErrorCode err;
    err.set_err_code(code);
    server_->On(1067, {gameserver::Reply(1039, err)});
    bool loggedIn = false;
    ASSERT_TRUE(nm().Register<module_core::PBMsgRoleBaseInfoRes>(
        1032, [&loggedIn](uint16_t, const std::shared_ptr<module_core::PBMsgRoleBaseInfoRes>&) { loggedIn = true; }));
    nm().GameRequest().Login("", "", "uid-9", "tok", 0, 0);
    ASSERT_TRUE(FramesUntil([&loggedIn] { return loggedIn; }));
    nm().GameRequest().VerifyTime();
  }

  template <class F>
  bool FramesUntil(F done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < end) {
      world_.Frame(0.02f);
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }

  NetManager& nm() { return world_.manager(); }

  net::NetTestWorld world_;
  std::unique_ptr<GameServer> server_;
  std::map<int32_t, ErrorConfigData> rows_;
};

TEST_F(ServerErrorOnScreen, ABagOverflowErrorShowsItsAlert) {
  AddRow(-300, ErrorAlertType::BagOverflow, "Bag", "Your bag is full");
  RequestAnsweredWithError(-300);
  ASSERT_TRUE(FramesUntil([] { return PanelManager::Instance().AlertExist(); }));
  world_.Frames(2, 0.02f);
  auto* alert = PanelManager::Instance().curAlert()->GetComponent<AlertCommon>();
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->textTitle()->text(), "Bag");
  EXPECT_EQ(alert->textContent()->text(), "Your bag is full");
  EXPECT_TRUE(alert->buttonCancel()->gameObject()->activeSelf());
}

TEST_F(ServerErrorOnScreen, ACommonErrorShowsItsToast) {
  AddRow(-301, ErrorAlertType::Common, "Shop", "Sold out");
  RequestAnsweredWithError(-301);
  ASSERT_TRUE(FramesUntil([] { return ToastManager::Instance().toastCount() > 0; }));
  ToastTemplate* toast = ToastManager::Instance().toasts()[0].get();
  EXPECT_EQ(toast->textContent()->text(), "Shop: Sold out");
  EXPECT_FALSE(PanelManager::Instance().AlertExist());
}

TEST_F(ServerErrorOnScreen, AnUnknownErrorShowsALongToast) {
  RequestAnsweredWithError(-999);
  ASSERT_TRUE(FramesUntil([] { return ToastManager::Instance().toastCount() > 0; }));
  EXPECT_EQ(ToastManager::Instance().toasts()[0]->textContent()->text(), "unknown error : -999");
}

}  // namespace
