#include "ui/net_bridge/ui_net_bridge.h"

#include <gtest/gtest.h>

#include "core/mono_base.h"
#include "ui/overlay/alert.h"
#include "ui/ui_test_fixture.h"
#include "uikit/ui_event_listener.h"

namespace {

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
  Frame();
  auto* box = pm().curAlert()->GetComponent<AlertCommon>();
  EXPECT_EQ(box->textContent()->text(), "Connection lost");
  EXPECT_EQ(box->buttonOK()->Find("Label")->gameObject()->GetComponent<uikit::UILabel>()->text(), "Retry");
  uikit::UIEventListener::Get(box->buttonOK()->gameObject())->OnClick();
  EXPECT_EQ(ok, 1);
  EXPECT_EQ(cancel, 0);
  EXPECT_FALSE(ui().AlertExist());
}

TEST_F(UiNetBridgeTest, ADroppingAlertIsDroppedWhileAnotherIsShown) {
  net::Alert first;
  first.content = "first";
  net::Alert second;
  second.content = "second";
  second.alertMode = net::Alert::kNone;
  ui().ShowAlert(first);
  ui().ShowAlert(second);
  EXPECT_EQ(pm().alertQueueLength(), 0u);
}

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
