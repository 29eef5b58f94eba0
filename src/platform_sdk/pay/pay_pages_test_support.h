#pragma once
// The channel pages' tests: a phone (idiom, orientation and system version
// set per test), the run loop on a virtual clock, the system alerts, and a
// pay centre stand-in that records the styles the pages ask for.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "device/device_identity.h"
#include "device/main_queue.h"
#include "device/system_alerts.h"
#include "platform_sdk/pay/qm_root_scroll_view.h"

namespace platform_sdk {

class RecordingPayCenter : public VXPayCenterDelegate {
 public:
  void vxRunPaymentWithViewStyle(int style) override { styles.push_back(style); }
  std::vector<int> styles;
};

class PayPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    device::DeviceIdentity::Reset();
    Phone(true, 1);
    device::MainQueue::Reset();
    device::SystemAlerts::Reset();
  }
  void TearDown() override {
    device::MainQueue::Reset();
    device::SystemAlerts::Reset();
    device::DeviceIdentity::Reset();
  }
  // A phone or a tablet, held in that orientation (1, 2 portrait; 3, 4 landscape).
  static void Phone(bool phone, int orientation, const std::string& systemVersion = "8.1") {
    device::DeviceIdentity::Current().phoneIdiom = phone;
    device::DeviceIdentity::Current().interfaceOrientation = orientation;
    device::DeviceIdentity::Current().systemVersion = systemVersion;
  }
  // Runs the main queue `seconds` further on the virtual clock.
  void Advance(double seconds) {
    now_ += seconds;
    device::MainQueue::Run(now_);
  }
  static std::string ShownAlert() {
    const auto alert = device::SystemAlerts::Current();
    return alert ? alert->title + "/" + alert->message : std::string();
  }

  RecordingPayCenter centre_;
  double now_ = 0;
};

// A page made as the pay centre makes it: its delegate set, laid out at 320 wide.
template <class Page>
class OnePageTest : public PayPageTest {
 protected:
  void SetUp() override {
    PayPageTest::SetUp();
    page_ = std::make_shared<Page>();
    page_->vxDelegate = &centre_;
    page_->SetFrame({0, 0, 320, height_});
    page_->setGameName("g");
  }
  float height_ = 400;
  std::shared_ptr<Page> page_;
};

}  // namespace platform_sdk
