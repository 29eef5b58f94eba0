// A request answered by the scripted game server with an error notice: the
// alert or toast that the error's row names appears on the real UI.
#include <gtest/gtest.h>

#include "core/mono_base.h"
#include "core/module_core.pb.h"
#include "net/net_game_request.h"
#include "tools/gameserver/loopback_test_support.h"
#include "ui/framework_services.h"
#include "ui/net_bridge/ui_net_bridge.h"
#include "ui/overlay/alert.h"
#include "ui/ui_test_support.h"

namespace {

// The panel manager's update, after the bus, as start-up orders it.
class PanelPump : public engine::Behaviour {
 public:
  PanelPump() = default;
  PanelPump(const PanelPump&) = default;

 protected:
  // Passes the frame's time on to PanelManager, so the frames a test runs through world_ move the
  // panels as well.
  void LateUpdate() override { PanelManager::Instance().Update(engine::Time::deltaTime()); }
};

// A test adds the row for an error code, has the server answer with that code, and runs frames
// until the alert or toast is there. The row's type decides which of the two appears.
class ServerErrorOnScreen : public ::testing::Test {
 protected:
  ServerErrorOnScreen() {
    // Clears what an earlier test left in the singletons before anything is installed. The prefabs
    // must be registered before the root and the masks are loaded by name below.
    uitest::UIFramework::ResetSingletons();
    engine::Screen::SetResolution(640, 960);
    FrameworkPrefabs::Register();
    FrameworkServices::Install();
    UiNetBridge::Install();
    engine::GameObject::Create("Main")->AddComponent<PanelPump>();
    engine::Instantiate(engine::Resources::Load<engine::GameObject>(FrameworkPrefabs::kUIRoot));
    engine::Instantiate(engine::Resources::Load<engine::GameObject>(FrameworkPrefabs::kGameMasks));
    net::UseLoopback(nm());
    // Installed while still empty: the tests add their rows afterwards, before they send the
    // request.
    rows_.Install(nm().GameReceive());
  }
  ~ServerErrorOnScreen() override {
    // Null when a test ended before starting a server. The server stops while the manager and the
    // UI still exist, as the members are destroyed only after this body.
    if (server_) server_->Stop();
    uitest::UIFramework::ResetSingletons();
    engine::Screen::Reset();
  }

  // Logs in against the server, which answers the time check with error `code`.
  void RequestAnsweredWithError(int32_t code) {
    ASSERT_TRUE(net::StartGameServer(server_));
    module_core::PBMsgCommonErrorCode err;
    err.set_err_code(code);
    // Replaces the usual answer to the time check with the error notice, 1039.
    server_->On(1067, {gameserver::Reply(1039, err)});
    bool loggedIn = false;
    ASSERT_TRUE(nm().Register<module_core::PBMsgRoleBaseInfoRes>(
        1032, [&loggedIn](uint16_t, const std::shared_ptr<module_core::PBMsgRoleBaseInfoRes>&) { loggedIn = true; }));
    nm().GameRequest().Login("", "", "uid-9", "tok", 0, 0);
    ASSERT_TRUE(FramesUntil([&loggedIn] { return loggedIn; }));
    // Returns with the request just sent; the error arrives in the frames the caller runs next.
    nm().GameRequest().VerifyTime();
  }

  template <class F>
  bool FramesUntil(F done) {
    return net::FramesUntil(world_, done);
  }

  NetManager& nm() { return world_.manager(); }

  net::NetTestWorld world_;
  std::unique_ptr<gameserver::GameServer> server_;
  net::ErrorRows rows_;
};

TEST_F(ServerErrorOnScreen, ABagOverflowErrorShowsItsAlert) {
  rows_.Add(-300, ErrorAlertType::BagOverflow, "Bag", "Your bag is full");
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
  // A Common row gives a toast that joins title and content: "Shop" and "Sold out" become "Shop:
  // Sold out". No alert may open beside it.
  rows_.Add(-301, ErrorAlertType::Common, "Shop", "Sold out");
  RequestAnsweredWithError(-301);
  ASSERT_TRUE(FramesUntil([] { return ToastManager::Instance().toastCount() > 0; }));
  ToastTemplate* toast = ToastManager::Instance().toasts()[0].get();
  EXPECT_EQ(toast->textContent()->text(), "Shop: Sold out");
  EXPECT_FALSE(PanelManager::Instance().AlertExist());
}

TEST_F(ServerErrorOnScreen, AnUnknownErrorShowsALongToast) {
  // No row is added for -999, so the text is built from the code itself.
  RequestAnsweredWithError(-999);
  ASSERT_TRUE(FramesUntil([] { return ToastManager::Instance().toastCount() > 0; }));
  EXPECT_EQ(ToastManager::Instance().toasts()[0]->textContent()->text(), "unknown error : -999");
}

}  // namespace
