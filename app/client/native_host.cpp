#include "native_host.h"

#include <openssl/evp.h>
#include <openssl/x509.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include "client_text.h"
#include "device/audio_devices.h"
#include "device/pay_kits.h"
#include "device/purchase_service.h"
#include "device/keyboard_notifications.h"
#include "device/keychain.h"
#include "device/local_notifications.h"
#include "device/main_queue.h"
#include "device/messenger.h"
#include "device/outside_sdks.h"
#include "device/phone_system.h"
#include "device/photo_services.h"
#include "device/system_alerts.h"
#include "engine/application.h"
#include "engine/atomic_file.h"
#include "engine/background_jobs.h"
#include "engine/behaviour.h"
#include "engine/debug.h"
#include "engine/game_object.h"
#include "engine/screen.h"
#include "engine/time.h"
#include "native/bridge/device_functions.h"
#include "native/launch/app_controller.h"
#include "native/launch/loading_screen.h"
#include "native/photo/head_image.h"
#include "native/share/wx_share.h"
#include "native/update/background_work.h"
#include "native/update/update_helper.h"
#include "native/voice/speex_util.h"
#include "device/device_identity.h"
#include "device/native_views.h"
#include "platform_sdk/pay/alipay_order.h"
#include "platform_sdk/pay/app_store_flow.h"
#include "platform_sdk/pay/payment_api.h"
#include "platform_sdk/vuvev.h"
#include "startup/phone_roots.h"

namespace client {
namespace {

class NativeRunLoop : public engine::Behaviour {
 public:
  void Update() override { device::MainQueue::Run(engine::Time::realtimeAsDouble()); }
};

void ResetNative() {
  platform_sdk::VUVEV::Reset();
  platform_sdk::QMIAP::Reset();
  platform_sdk::VXQuillmoorPaymentAPIClient::ResetShared();
  device::PurchaseService::Reset();
  device::AlipayKit::Reset();
  device::UnionPayPlugin::Reset();
  device::KeyWindow::Shared().Reset();
  native::PlayerManager::sharedManager().Reset();
  native::RecorderManager::sharedManager().Reset();
  native::SpeexUtil::defaultSpeexSDK().Reset();
  native::BackgroundWork::JoinAll();
  native::QVWXSDK::defaultSDK().Reset();
  native::ShowImageController::getInstance().Reset();
  native::QCloudAuthenticationMgr::shareInstance().Reset();
  native::UseUploadConfig({});
  device::Messenger::Reset();
  device::PhotoPicker::Reset();
  device::ImageCloud::Reset();
  device::AudioInput::Reset();
  device::AudioOutput::Reset();
  device::AudioSession::Reset();
  native::UpdateHelper::getInstance().Reset();
  native::UnityAppController::Shared().Reset();
  native::LoadingViewController::getInstance().Reset();
  native::KeyBoardHelper::shareKeyBoardHelper().removeKeyboardNotifications();
  native::NoticeViews::Reset();
  device::SystemAlerts::Reset();
  device::PhoneSystem::Reset();
  device::MainQueue::Reset();
  device::KeyboardNotifications::Reset();
  device::OutsideSdks::Reset();
}

}  // namespace

namespace {

// The demo phone's Alipay wallet: the app's URL scheme, and its merchant key
// in the keychain (no key ships with the client).
void UseDemoWallet() {
  device::DeviceIdentity::Current().info["CFBundleURLTypes"] = R"([{"CFBundleURLSchemes":["palacepay"]}])";
  UseDemoMerchantKeyAtFirstPayment();
}

// The demo phone's facts: its game id, build, network address (also its
// vendor id, which the native layer reports as the device), screen, wallet
// key and App Store goods.
void UseDemoPhoneFacts(const DemoAccount& account) {
  device::DeviceIdentity::Reset();
  device::DeviceIdentity& phone = device::DeviceIdentity::Current();
  phone.info["QVGameID"] = "1";
  phone.info["CFBundleVersion"] = account.version;
  phone.vendorId = account.mac;
  std::array<uint8_t, 6> en0{};
  unsigned b[6] = {};
  if (std::sscanf(account.mac.c_str(), "%x:%x:%x:%x:%x:%x", &b[0], &b[1], &b[2], &b[3], &b[4], &b[5]) == 6)
    for (int i = 0; i < 6; ++i) en0[static_cast<size_t>(i)] = static_cast<uint8_t>(b[i]);
  phone.en0 = en0;
  // The phone's screen in points (two pixels each), held the way the game's screen is.
  const int w = engine::Screen::width() > 0 ? engine::Screen::width() : 640;
  const int h = engine::Screen::height() > 0 ? engine::Screen::height() : 960;
  device::KeyWindow::Shared().SetScreen(static_cast<float>(w) / 2, static_cast<float>(h) / 2);
  phone.interfaceOrientation = h > w ? 1 : 3;
  UseDemoWallet();
  // The demo phone's App Store sells the game's recharge goods and its user
  // confirms every purchase; the payment peer credits the receipt and the
  // game then asks its server, which pushes the charge.
  device::PurchaseService::SetProducts({{"demo.gold6", "6 gold", "1.00"},
                                        {"demo.gold60", "60 gold", "6.00"},
                                        {"demo.gold300", "300 gold", "30.00"},
                                        {"demo.gold600", "600 gold", "60.00"},
                                        {"demo.monthcard", "month card", "25.00"}});
}

// The demo phone's album holds one photo (data/phone/album.jpg, drawn by
// tools/art/photo_art.py), the JPEG a phone's camera makes; the user picks it
// whenever the album is shown. Its bytes are read as they are: a start decodes
// and packs no picture.
void UseDemoAlbum(const std::filesystem::path& data) {
  const std::filesystem::path file = data / "phone" / "album.jpg";
  std::optional<std::string> jpeg = engine::ReadWholeFile(file);
  if (!jpeg || jpeg->empty()) {
    engine::Debug::LogWarning("client: no photo in the demo phone's album (" + file.string() + " does not read)");
    jpeg.reset();
  }
  device::PhotoPicker::SetAlbumPhoto(std::move(jpeg));
}

}  // namespace

std::optional<std::string> DemoMerchantKeyToStore(const std::optional<std::string>& held) {
  // Made once per phone: a key that still signs is kept, so a start costs no key generation.
  if (held && platform_sdk::AliPayforPay::SignOrderText("key check", *held)) return std::nullopt;
  EVP_PKEY* key = EVP_RSA_gen(1024);
  PKCS8_PRIV_KEY_INFO* info = key ? EVP_PKEY2PKCS8(key) : nullptr;
  unsigned char* der = nullptr;
  const int n = info ? i2d_PKCS8_PRIV_KEY_INFO(info, &der) : 0;
  std::string text;
  if (n > 0) {
    text.assign(static_cast<size_t>(4 * ((n + 2) / 3)), '\0');
    EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), der, n);
  }
  OPENSSL_free(der);
  PKCS8_PRIV_KEY_INFO_free(info);
  EVP_PKEY_free(key);
  return text;
}

namespace {

void NoDemoMerchantKey() {
  engine::Debug::LogWarning("client: no merchant key for the demo wallet; Alipay orders will not start");
}

bool StoreDemoMerchantKey(const std::string& text) {
  const bool made = !text.empty() && device::Keychain::Shared().Set(platform_sdk::kAlipayKeyService,
                                                                     platform_sdk::kAlipayKeyAccount,
                                                                     text) == device::KeychainStatus::Success;
  if (!made) NoDemoMerchantKey();
  return made;
}

std::optional<std::string> HeldDemoMerchantKey() {
  return device::Keychain::Shared().Find(platform_sdk::kAlipayKeyService, platform_sdk::kAlipayKeyAccount);
}

}  // namespace

bool UseDemoMerchantKey() {
  const std::optional<std::string> made = DemoMerchantKeyToStore(HeldDemoMerchantKey());
  return made && StoreDemoMerchantKey(*made);
}

void UseDemoMerchantKeyAtFirstPayment() {
  // Checking the key (or making it, on a new phone) maps the crypto library's RSA code and
  // its tables: half a megabyte that a run taking no payment does without.
  platform_sdk::AliPaySettings().beforeKeyReadAhead = [checked = false]() mutable {
    if (checked) return;
    checked = true;
    UseDemoMerchantKeyLater();
  };
}

void UseDemoMerchantKeyLater() {
  // The check (or the key's generation on a new phone) takes tens of milliseconds;
  // the first order comes long after. The keychain is read on the main thread, the
  // key made and the store written on the worker.
  engine::BackgroundJobs::Run([held = HeldDemoMerchantKey()]() -> engine::BackgroundJobs::Result {
    std::optional<std::string> made = DemoMerchantKeyToStore(held);
    if (!made) return {};
    return [text = std::move(*made)] {
      const bool taken = !text.empty() && device::Keychain::Shared().SetInBackground(
                                              platform_sdk::kAlipayKeyService, platform_sdk::kAlipayKeyAccount, text,
                                              [](bool written) {
                                                if (!written) NoDemoMerchantKey();
                                              }) == device::KeychainStatus::Success;
      if (!taken) NoDemoMerchantKey();
      // A key made while the pay centre opens is read ahead too, not in its first order's frame.
      else platform_sdk::AliPayforPay::PrepareMerchantKey();
    };
  });
}

void UseNativeLayer(const Options& options, const DemoAccount& account) {
  ResetNative();
  UseDemoPhoneFacts(account);
  UseDemoAlbum(options.data);
  // Start-up sets the SDK's and the native layer's folders from the player's;
  // a road may set the SDK up its own way (data/sdk/<road>.cfg, e.g. to take payments itself).
  phone_roots::Choices choices;
  std::error_code ec;
  if (std::filesystem::is_regular_file(options.data / phone_roots::kSdkFolder / (options.road + ".cfg"), ec))
    choices.sdkConfig = options.road + ".cfg";
  phone_roots::Choose(std::move(choices));
  phone_roots::Apply();
  // The demo phone's messenger takes every share.
  device::Messenger::SetAutomaticAnswer(0);
  device::SystemAlerts::SetObserver([](const device::SystemAlert& alert) {
    std::string buttons;
    for (const std::string& b : alert.buttons) buttons += (buttons.empty() ? "" : ", ") + b;
    Log("system alert \"" + alert.title + "\": " + alert.message + " [" + buttons + "]");
  });
  device::PhoneSystem::SetExitHandler([](int status) {
    Log("the application ends (status " + std::to_string(status) + ")");
    engine::Application::Quit();
  });
  native::LoadingViewController::getInstance().SetObserver([shown = false](const native::LoadingViewController& screen) mutable {
    if (screen.shown() == shown) return;
    shown = screen.shown();
    Log(std::string("loading screen ") + (shown ? "shown" : "hidden"));
  });
}

void CreateNativeRunLoop() {
  engine::GameObject* go = engine::GameObject::Create("NativeRunLoop");
  engine::Object::DontDestroyOnLoad(go);
  go->AddComponent<NativeRunLoop>();
}

void StopNativeLayer() {
  // Before the main queue is dropped with their queued writes.
  device::NotificationServices::SavePending();
  ResetNative();
  // What the native layer's last work logged is written behind it: on the disk before the process ends.
  engine::FlushFileWrites();
  engine::DropPreparedWrites();
}

}  // namespace client
