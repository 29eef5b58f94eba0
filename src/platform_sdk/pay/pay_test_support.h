#pragma once
// The payment tests' phone: the SDK test phone (sdk_test_support.h) with the
// scripted payment peer on 127.0.0.1 as the payment service, the shipped SDK
// bundle (its strings table), and the phone's store and wallet kits fresh.
#include <memory>
#include <string>

#include "device/pay_kits.h"
#include "device/purchase_service.h"
#include "device/system_alerts.h"
#include "platform_sdk/account/loading_views.h"
#include "platform_sdk/account/sdk_test_support.h"
#include "platform_sdk/pay/app_store_flow.h"
#include "platform_sdk/pay/payment_api.h"
#include "platform_sdk/account/sdk_strings.h"
#include "tools/payapi/payment_peer.h"

// The test programs that use this name the shipped SDK bundle (their CMakeLists define it); read
// alone, the header still compiles, and a test on it finds no bundle.
#ifndef PAY_SDK_BUNDLE_DIR
#define PAY_SDK_BUNDLE_DIR ""
#endif

namespace platform_sdk {

class PayTest : public SdkTest {
 protected:
  void SetUp() override {
    SdkTest::SetUp();
    StartPayPeer({});
  }
  void TearDown() override {
    ForgetSdk();
    pay_.reset();
    SdkTest::TearDown();
  }

  // A new payment peer with this script; the service's address points at it.
  void StartPayPeer(payapi::PayScript script) {
    pay_.reset();
    pay_ = std::make_unique<payapi::PaymentPeer>(payapi::PaymentPeer::Options{}, std::move(script));
    ASSERT_TRUE(pay_->Start());
    PaySettings().online = PaySettings().test = pay_->BaseUrl();
    VXQuillmoorPaymentAPIClient::ResetShared();
    Settings().bundleFolder = PAY_SDK_BUNDLE_DIR;
    ForgetLocalizedStrings();
  }

  void ForgetSdk() override {
    SdkTest::ForgetSdk();
    QMIAP::Reset();
    VXQuillmoorPaymentAPIClient::ResetShared();
    PaySettings() = PaymentSettings();
    device::PurchaseService::Reset();
    device::AlipayKit::Reset();
    device::UnionPayPlugin::Reset();
    device::SystemAlerts::Reset();
    LoadingLayer::sharedInstance().Reset();
    ForgetLocalizedStrings();
  }

  // The messages of the system alerts shown so far, in order.
  std::vector<std::string> AlertMessages() {
    std::vector<std::string> out;
    for (const device::SystemAlert& a : device::SystemAlerts::history()) out.push_back(a.message);
    return out;
  }

  std::unique_ptr<payapi::PaymentPeer> pay_;
};

}  // namespace platform_sdk
