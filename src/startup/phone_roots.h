#pragma once
// Where the product keeps what it reads and writes, all derived from the
// phone's own folders as the engine holds them: the bundle's data folder
// (`Application::dataPath`, shipped and read only) and the documents folder
// (`Application::persistentDataPath`, where everything written goes). From
// them: the platform SDK's settings file, bundle folder, account database
// and crash record; the native layer's data, documents and temporary
// folders, with the bundle's version and the vendor's device id from the
// phone's identity; the app's user defaults.
//
//   phone_roots::Choose({"pay.cfg"});   // a launcher's own SDK set-up, if any
//   phone_roots::Apply();               // before the native launch
//
// The start-up object applies them again when it wakes, so the game started
// alone on a phone's folders needs nobody else to set them.
#include <filesystem>
#include <string>

namespace phone_roots {

inline constexpr const char* kSdkFolder = "sdk";  // in the bundle's data folder
inline constexpr const char* kShippedSdkConfig = "qv_config.cfg";

struct Choices {
  // The SDK's settings file in the bundle's "sdk" folder; empty: the shipped one.
  std::string sdkConfig;
};

// Kept for every later Apply (the start-up object's among them).
void Choose(Choices choices);
const Choices& Chosen();

// What Apply sets, for a documents and a data folder.
struct Roots {
  std::filesystem::path sdkConfigFile;
  std::filesystem::path sdkBundleFolder;
  std::filesystem::path sdkCrashFile;
  std::filesystem::path temp;
  std::filesystem::path userDefaults;
};
// A chosen settings file that is not in the bundle falls back to the shipped one.
Roots RootsFor(const std::filesystem::path& data, const std::filesystem::path& documents, const Choices& choices);

// Sets every root from the engine's folders (a warning when the documents
// folder is not set: nothing is then kept on disk by the SDK or the defaults).
void Apply();

}  // namespace phone_roots
