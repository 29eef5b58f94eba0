#include "startup/phone_roots.h"

#include <system_error>
#include <utility>

#include "device/device_identity.h"
#include "device/user_defaults.h"
#include "engine/application.h"
#include "engine/atomic_file.h"
#include "engine/debug.h"
#include "native/update/file_util.h"
#include "platform_sdk/account/account_db.h"
#include "platform_sdk/account/sdk_support.h"

namespace phone_roots {
namespace {

Choices& ChosenSlot() {
  static Choices chosen;
  return chosen;
}

}  // namespace

void Choose(Choices choices) { ChosenSlot() = std::move(choices); }

const Choices& Chosen() { return ChosenSlot(); }

Roots RootsFor(const std::filesystem::path& data, const std::filesystem::path& documents, const Choices& choices) {
  Roots roots;
  roots.sdkBundleFolder = data / kSdkFolder;
  roots.sdkConfigFile = roots.sdkBundleFolder / kShippedSdkConfig;
  if (!choices.sdkConfig.empty()) {
    const std::filesystem::path chosen = roots.sdkBundleFolder / choices.sdkConfig;
    std::error_code ec;
    if (std::filesystem::is_regular_file(chosen, ec))
      roots.sdkConfigFile = chosen;
    else
      engine::Debug::LogWarning("no SDK settings file " + chosen.string() + "; the shipped one is used");
  }
  if (documents.empty()) return roots;
  // The sandbox's own folders sit in the documents folder here, as one place to keep.
  roots.sdkCrashFile = documents / "Library" / "crash.record";
  roots.temp = documents / "tmp";
  roots.userDefaults = documents / "Library" / "Preferences" / "defaults.json";
  return roots;
}

void Apply() {
  const std::filesystem::path data = engine::Application::dataPath();
  const std::filesystem::path documents = engine::Application::persistentDataPath();
  if (documents.empty())
    engine::Debug::LogWarning("no documents folder: the SDK's accounts and the app's defaults are not kept");
  // Everything written goes below the documents folder. A process ended during a write left its
  // temporary beside the file, which a file never written again would keep: they go now, off the frame.
  if (!documents.empty()) engine::ClearLeftTemporariesInBackground(documents);
  const Roots roots = RootsFor(data, documents, Chosen());

  platform_sdk::SdkSettings& sdk = platform_sdk::Settings();
  sdk.documents = documents;
  sdk.bundleFolder = roots.sdkBundleFolder;
  sdk.configFile = roots.sdkConfigFile;
  sdk.crashFile = roots.sdkCrashFile;
  // The SDK's start reads its saved accounts in a frame: the file is opened before then.
  if (!documents.empty()) platform_sdk::DBHelperController::getInstance().OpenAhead();

  const device::DeviceIdentity& phone = device::DeviceIdentity::Current();
  native::NativeRoots nativeRoots;
  nativeRoots.data = data;
  nativeRoots.documents = documents;
  nativeRoots.temp = roots.temp;
  if (std::optional<std::string> version = phone.Info("CFBundleVersion")) nativeRoots.appVersion = *version;
  nativeRoots.deviceId = phone.vendorId;
  native::SetRoots(std::move(nativeRoots));

  // Opened again only for another file, so that values not yet written stay.
  if (device::UserDefaults::Standard().file() != roots.userDefaults) device::UserDefaults::UseFile(roots.userDefaults);
}

}  // namespace phone_roots
