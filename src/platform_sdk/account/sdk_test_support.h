#pragma once
// The SDK's tests: a fresh phone (documents, user defaults and keychain in a
// temporary folder, the key window, the main run loop at time 0), the SDK's
// shared objects forgotten, and the scripted user-API peer on 127.0.0.1 that
// every service address points at. `Pump` turns the main run loop on a
// virtual clock (the flows' 1 s steps pass at once) while the peer answers
// in real time.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <thread>

#include "device/device_identity.h"
#include "device/device_storage.h"
#include "device/keychain.h"
#include "device/main_queue.h"
#include "device/native_views.h"
#include "device/phone_system.h"
#include "device/user_defaults.h"
#include "engine/atomic_file.h"
#include "engine/test_support.h"
#include "platform_sdk/account/alert_manager.h"
#include "platform_sdk/account/http_client.h"
#include "platform_sdk/account/login_manager.h"
#include "platform_sdk/account/sdk_support.h"
#include "platform_sdk/account/view_stack.h"
#include "tools/userapi/user_api_peer.h"

namespace platform_sdk {

class SdkTest : public ::testing::Test {
 protected:
  void SetUp() override { NewPhone(); }
  void TearDown() override {
    ForgetSdk();
    device::DeviceStorage::SetFolder({});
    device::UserDefaults::UseFile({});
  }

  // A new phone: its folders, defaults, keychain and screens; the peer runs.
  void NewPhone() {
    ForgetSdk();
    device::DeviceStorage::SetFolder(folder_.path() / "device");
    device::UserDefaults::UseFile(folder_.path() / "defaults.json");
    device::DeviceIdentity::Reset();
    device::DeviceIdentity::Current().info["QVGameID"] = "1";
    device::PhoneSystem::Reset();
    device::MainQueue::Reset();
    device::KeyWindow::Shared().SetScreen(480, 320);
    device::KeyWindow::Shared().Reset();
    if (!peer_) {
      peer_ = std::make_unique<userapi::UserApiPeer>(userapi::UserApiPeer::Options{});
      ASSERT_TRUE(peer_->Start());
    }
    SdkSettings& s = Settings();
    s = SdkSettings();
    s.userApiOnline = s.userApiTest = s.externApiOnline = s.externApiTest = peer_->BaseUrl();
    s.reportBase = s.clientLogTest = peer_->BaseUrl();
    s.documents = folder_.path() / "Documents";
    s.bundleFolder = folder_.path() / "bundle";
    s.crashFile = folder_.path() / "crash.txt";
    s.configFile = folder_.path() / "bundle" / "qv_config.cfg";
    now_ = 0;
  }

  // A new phone whose SDK database file is gone too (a row of a table test after another).
  void NewPhoneWithoutDatabase() {
    NewPhone();
    DBHelperController::getInstance().closeDatabase();
    for (const char* suffix : {"", "-wal", "-shm"})
      std::filesystem::remove(DBHelperController::getInstance().path() + suffix);
  }

  // The same phone in a new process: the SDK's objects are made again from what was stored.
  void Restart() {
    ForgetSdk();
    device::UserDefaults::UseFile(folder_.path() / "defaults.json");
    device::DeviceStorage::SetFolder(folder_.path() / "device2");
    device::DeviceStorage::SetFolder(folder_.path() / "device");
    device::MainQueue::Reset();
    device::KeyWindow::Shared().Reset();
    now_ = 0;
  }

  virtual void ForgetSdk() {
    // Before the phone's folder goes: the opening ahead, then the folds it and the saves asked for.
    DBHelperController::getInstance().WaitForAhead();
    DBHelperController::getInstance().WaitForFolds();
    QMLoginManager::Reset();
    QMLoginViewsManager::defaultManager().Reset();
    QMAlertViewManager::defaultAlertManager().Reset();
    VXQuillmoorUserAPIClient::ResetShared();
    SdkNotifications::Reset();
    SdkSwitches() = Switches();
  }

  // Turns the run loop (0.05 s of virtual time a turn) until `done` or `seconds` of virtual time.
  bool Pump(const std::function<bool()>& done, double seconds = 30) {
    const double until = now_ + seconds;
    while (!done()) {
      if (now_ > until) return false;
      now_ += 0.05;
      device::MainQueue::Run(now_);
      std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
    return true;
  }
  // Waits in real time, the clock standing still, for what a peer's reply brings.
  bool AwaitPeer(const std::function<bool()>& done, int ms = 5000) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!done()) {
      if (std::chrono::steady_clock::now() > until) return false;
      device::MainQueue::Run(now_);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  // Lets `seconds` of virtual time pass.
  void Advance(double seconds) {
    const double until = now_ + seconds;
    Pump([&] { return now_ >= until - 1e-9; }, seconds + 1);
  }

  std::string Bytes(const std::filesystem::path& file) { return engine::ReadWholeFile(file).value_or(""); }

  engine::TempFolder folder_;
  std::unique_ptr<userapi::UserApiPeer> peer_;
  double now_ = 0;
};

}  // namespace platform_sdk
