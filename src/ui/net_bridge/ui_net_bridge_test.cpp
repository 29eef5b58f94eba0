/*
 * Drives the bridge through the interface the network client uses, against the real panel manager,
 * toasts, masks and back-key manager. Some tests call that interface directly and look at the
 * resulting box, queue or lock. Two others start further back, in the network manager and its
 * receive handler, to check that a failed alert or a click on the close button has the right
 * effect there. The network services and the network manager are shared state, so tests that
 * change them also put them back.
 */
#include "ui/net_bridge/ui_net_bridge.h"

#include <gtest/gtest.h>

#include "config/error_config.h"
#include "core/module_core.pb.h"
#include "core/mono_base.h"
#include "engine/debug.h"
#include "engine/resources.h"
#include "net/net_game_receive.h"
#include "net/net_manager.h"
#include "net/net_test_support.h"
#include "ui/overlay/alert.h"
#include "ui/ui_test_support.h"
#include "uikit/ui_event_listener.h"

namespace {

// Installs the bridge for each test and resets the network services afterwards, so that no later
// test keeps this UI.
class UiNetBridgeTest : public uitest::UIFramework {
 protected:
  UiNetBridgeTest() { UiNetBridge::Install(); }
  ~UiNetBridgeTest() override { net::NetServices::Reset(); }
  net::NetUi& ui() { return net::NetServices::ui(); }
};

TEST_F(UiNetBridgeTest, ANetworkAlertBecomesAnAlertBoxWithItsHandlers) {
  int ok = 0, cancel = 0;
  net::Alert alert;
  alert.title = "Network";
  alert.content = "Connection lost";
  alert.containsCancel = true;
  alert.labelOK = "Retry";
  alert.onOK = [&ok] { ++ok; };
  alert.onCancel = [&cancel] { ++cancel; };
  ui().ShowAlert(alert);
  EXPECT_TRUE(ui().AlertExist());
  // The box looks up its labels and buttons in Start, so a frame has to pass before they can be
  // read.
  Frame();
  ASSERT_TRUE(pm().curAlert());
  auto* box = pm().curAlert()->GetComponent<AlertCommon>();
  ASSERT_NE(box, nullptr);
  ASSERT_NE(box->textContent(), nullptr);
  EXPECT_EQ(box->textContent()->text(), "Connection lost");
  ASSERT_NE(box->buttonOK(), nullptr);
  engine::Transform* label = box->buttonOK()->Find("Label");
  ASSERT_NE(label, nullptr);
  ASSERT_NE(label->gameObject()->GetComponent<uikit::UILabel>(), nullptr);
  EXPECT_EQ(label->gameObject()->GetComponent<uikit::UILabel>()->text(), "Retry");
  // The OK button runs its own handler and closes the box without the cancel handler, hence the
  // counts 1 and 0.
  uikit::UIEventListener::Get(box->buttonOK()->gameObject())->OnClick();
  EXPECT_EQ(ok, 1);
  EXPECT_EQ(cancel, 0);
  EXPECT_FALSE(ui().AlertExist());
}

TEST_F(UiNetBridgeTest, ShowingTellsWhetherTheAlertWillBeSeen) {
  net::Alert first;
  first.content = "first";
  net::Alert dropped;
  dropped.content = "dropped";
  dropped.alertMode = net::Alert::kNone;
  // The alert mode is left at its default, which the bridge maps to queueing. So this one waits
  // behind "first" and counts as shown, while "dropped" returned false and left the queue empty.
  net::Alert queued;
  queued.content = "queued";
  EXPECT_TRUE(ui().ShowAlert(first));
  EXPECT_FALSE(ui().ShowAlert(dropped));  // dropped while another is shown
  EXPECT_EQ(pm().alertQueueLength(), 0u);
  EXPECT_TRUE(ui().ShowAlert(queued));
  EXPECT_EQ(pm().alertQueueLength(), 1u);
}

TEST_F(UiNetBridgeTest, AnAlertThatCannotBeBuiltIsLoggedAndReportedAsNotShown) {
  // With the prefab gone the box cannot be built; the bridge must log this under its own message
  // and return false.
  engine::Resources::UnregisterPrefab(PanelManager::kAlertPrefab);
  engine::LogCapture log;
  engine::QuietLog quiet;
  net::Alert alert;
  alert.content = "lost";
  EXPECT_FALSE(ui().ShowAlert(alert));
  EXPECT_FALSE(ui().AlertExist());
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "network alert not shown"));
}

// The wait alert of a lost reply locks the back key only while it is on screen.
TEST_F(UiNetBridgeTest, AWaitAlertThatCannotBeShownLeavesTheBackKeyFree) {
  auto peer = net::ScriptedPeer::Create();
  peer->connectMode = net::ScriptedPeer::ConnectMode::kSucceedAtOnce;
  // Both flags are global and are set back to false at the end of the test.
  MainState::g_isIconInited = MainState::g_isProtoInited = true;
  NetManager::clearInstance();
  NetManager& nm = NetManager::Instance();
  nm.SetSocketFactory(peer->Factory());
  nm.chooseIP = "127.0.0.1";
  // Makes each attempt to show an alert box fail, so ShowAlert reports false to the network
  // client.
  engine::Resources::UnregisterPrefab(PanelManager::kAlertPrefab);
  engine::QuietLog quiet;
  module_core::PBDebugCommandReq req;
  nm.SendPbNetMessage(1033, req, 5133);
  // Moves the client on by 30 steps of 0.25 s, 7.5 s in all, with no reply scripted for the
  // request.
  for (int i = 0; i < 30; ++i) nm.Update(0.25f);
  EXPECT_FALSE(BackKeyManager::Instance().lockBack());
  NetManager::clearInstance();
  MainState::g_isIconInited = MainState::g_isProtoInited = false;
}

// Closing the expired-login alert while the connection is down returns to the
// login screen: the network client's close handler reaches the box's close button.
TEST_F(UiNetBridgeTest, ClosingTheExpiredLoginAlertReachesItsCloseHandler) {
  auto hooks = std::make_shared<net::RecordingHooks>();
  net::NetServices::SetHooks(hooks);
  NetManager::clearInstance();
  net::ErrorRows rows;
  // The row ties code -5 to the expired-login type and its text; the notice below carries the same
  // code, so this is the row it finds.
  rows.Add(-5, ErrorAlertType::LoseEfficacy, "", "Expired");
  rows.Install(NetManager::Instance().GameReceive());
  module_core::PBMsgCommonErrorCode err;
  err.set_err_code(-5);
  engine::QuietLog quiet;
  NetManager::Instance().GameReceive().OnErrorNotice(1039, std::make_shared<module_core::PBMsgCommonErrorCode>(err));
  Frame();
  ASSERT_TRUE(pm().curAlert());
  auto* box = pm().curAlert()->GetComponent<AlertCommon>();
  ASSERT_NE(box, nullptr);
  ASSERT_NE(box->textContent(), nullptr);
  EXPECT_EQ(box->textContent()->text(), "Expired");
  ASSERT_TRUE(box->mBtnClose);
  // These two calls are made before the player answers. Logging out and changing the login panel
  // must wait for the close button.
  EXPECT_EQ(hooks->calls, (std::vector<std::string>{"ClearGuide", "ClearStory"}));
  // The click passes through closeAlert, which runs the close handler before the panel is closed.
  // OnOK and onCancel would not run it.
  uikit::UIEventListener::Get(box->mBtnClose.get())->OnClick();
  EXPECT_EQ(hooks->calls,
            (std::vector<std::string>{"ClearGuide", "ClearStory", "ClearDataByLogout", "ChangeLoginPanel:3"}));
  EXPECT_FALSE(ui().AlertExist());
  NetManager::clearInstance();
}

// Covers the remaining calls in one go. The popup's panel is registered first, so that the good
// path differs from the missing one only in whether it can be built, and the lock is tried both
// ways.
TEST_F(UiNetBridgeTest, ToastsPopupsWaitSignAndBackLock) {
  ui().ShowToast({"Saved", net::ToastLength::Medium});
  EXPECT_EQ(ToastManager::Instance().toastCount(), 1);
  uitest::RegisterPanel("panels/PackPopup");
  ui().ShowPopup("panels/PackPopup", nullptr);
  EXPECT_EQ(pm().curPopupPath(), "panels/PackPopup");
  ui().ShowPopup("panels/Missing", nullptr);  // logged, not thrown into the network client
  ui().LoadingNet(true);
  EXPECT_TRUE(masks->loadingNet->activeSelf());
  ui().LockBack(true);
  EXPECT_TRUE(BackKeyManager::Instance().lockBack());
  ui().LockBack(false);
  EXPECT_FALSE(BackKeyManager::Instance().lockBack());
}

}  // namespace
