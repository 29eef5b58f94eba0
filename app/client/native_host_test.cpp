/*
 * Checks how the demo phone gets its merchant key, by three ways in: at once, on the worker, and
 * when the pay centre first reads the key ahead. The tests go through one shared keychain on a
 * temporary phone folder and judge a key by whether it signs an order text. Where the worker is
 * used, BackgroundJobs::Finish has to run before the keychain shows a result. Restart stands in
 * for a new process between the steps of a test.
 */
#include "native_host.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "device/device_storage.h"
#include "device/keychain.h"
#include "engine/background_jobs.h"
#include "engine/debug.h"
#include "engine/test_support.h"
#include "platform_sdk/pay/alipay_order.h"

namespace client {
namespace {

class DemoMerchantKeyTest : public ::testing::Test {
 protected:
  DemoMerchantKeyTest() { device::DeviceStorage::SetFolder(folder_.path() / "phone"); }
  ~DemoMerchantKeyTest() override {
    // The hook sits in settings that are not part of the fixture, so one left set would still be
    // there when the next test reads a key ahead.
    platform_sdk::AliPaySettings().beforeKeyReadAhead = nullptr;
    device::DeviceStorage::SetFolder({});
  }
  static std::optional<std::string> Held() {
    return device::Keychain::Shared().Find(platform_sdk::kAlipayKeyService, platform_sdk::kAlipayKeyAccount);
  }
  // What a new process on the same phone sees: the keychain read from its file again.
  void Restart() {
    // The phone folder is left and entered again without being changed, so a key stored before is
    // still there to be found.
    device::DeviceStorage::SetFolder(folder_.path() / "elsewhere");
    device::DeviceStorage::SetFolder(folder_.path() / "phone");
  }

  // Members go after the destructor's body has run, so the storage has already been pointed away
  // when this folder is destroyed.
  engine::TempFolder folder_;
};

TEST_F(DemoMerchantKeyTest, TheKeyIsMadeOncePerPhoneAndKeptAcrossStarts) {
  ASSERT_TRUE(UseDemoMerchantKey()) << "a new phone gets a key";
  const std::optional<std::string> first = Held();
  ASSERT_TRUE(first.has_value());
  EXPECT_TRUE(platform_sdk::AliPayforPay::SignOrderText("order", *first).has_value());
  EXPECT_FALSE(UseDemoMerchantKey());
  Restart();
  EXPECT_FALSE(UseDemoMerchantKey()) << "a later start keeps the phone's key";
  EXPECT_EQ(Held(), first);
}

TEST_F(DemoMerchantKeyTest, AKeyThatNoLongerSignsIsReplaced) {
  engine::QuietLog quiet;
  for (const char* damaged : {"***", "bm90IGEga2V5", ""}) {
    device::Keychain::Shared().Set(platform_sdk::kAlipayKeyService, platform_sdk::kAlipayKeyAccount, damaged);
    // Each pass damages the good key the pass before had stored, so true is expected three times,
    // not just on the first.
    EXPECT_TRUE(UseDemoMerchantKey()) << damaged;
    const std::optional<std::string> now = Held();
    ASSERT_TRUE(now.has_value()) << damaged;
    EXPECT_NE(*now, damaged);
    EXPECT_TRUE(platform_sdk::AliPayforPay::SignOrderText("order", *now).has_value()) << damaged;
  }
}

TEST_F(DemoMerchantKeyTest, MadeOnTheWorkerTheKeyIsStoredWhenItsResultIsDelivered) {
  UseDemoMerchantKeyLater();
  EXPECT_FALSE(Held().has_value()) << "nothing is stored before the result comes back to the main thread";
  engine::BackgroundJobs::Finish();
  const std::optional<std::string> first = Held();
  ASSERT_TRUE(first.has_value());
  EXPECT_TRUE(platform_sdk::AliPayforPay::SignOrderText("order", *first).has_value());
  Restart();
  UseDemoMerchantKeyLater();
  engine::BackgroundJobs::Finish();
  EXPECT_EQ(Held(), first) << "a later start keeps the phone's key";
  // Asks for the decision alone, without worker or keychain: nullopt means leave the held key as
  // it is.
  EXPECT_EQ(DemoMerchantKeyToStore(first), std::nullopt);
}

TEST_F(DemoMerchantKeyTest, TheKeyIsCheckedOnceARunWhenThePayCentreFirstReadsIt) {
  engine::QuietLog quiet;
  UseDemoMerchantKeyAtFirstPayment();
  // Run the jobs out first, so that a key made too early would show up in the next check.
  engine::BackgroundJobs::Finish();
  EXPECT_FALSE(Held().has_value()) << "a run that opens no pay centre makes no key";
  platform_sdk::AliPayforPay::PrepareMerchantKey();
  engine::BackgroundJobs::Finish();
  const std::optional<std::string> first = Held();
  ASSERT_TRUE(first.has_value()) << "the pay centre's first read ahead makes the new phone's key";
  EXPECT_TRUE(platform_sdk::AliPayforPay::SignOrderText("order", *first).has_value());
  // Checked once a run: a key damaged afterwards is not looked at again in this run ...
  device::Keychain::Shared().Set(platform_sdk::kAlipayKeyService, platform_sdk::kAlipayKeyAccount, "***");
  platform_sdk::AliPayforPay::PrepareMerchantKey();
  engine::BackgroundJobs::Finish();
  EXPECT_EQ(Held(), "***");
  // ... but the next run's first read ahead replaces it, and a key that signs is kept.
  Restart();
  UseDemoMerchantKeyAtFirstPayment();
  platform_sdk::AliPayforPay::PrepareMerchantKey();
  engine::BackgroundJobs::Finish();
  const std::optional<std::string> second = Held();
  ASSERT_TRUE(second.has_value());
  EXPECT_NE(*second, "***");
  // The first key was overwritten by the damaged one, so its replacement must be a newly made key.
  EXPECT_NE(second, first);
  Restart();
  UseDemoMerchantKeyAtFirstPayment();
  platform_sdk::AliPayforPay::PrepareMerchantKey();
  engine::BackgroundJobs::Finish();
  EXPECT_EQ(Held(), second);
}

}  // namespace
}  // namespace client
