#pragma once
// What the phone says about itself and the app: the hardware model
// ("hw.machine"), the OS version, the interface idiom, the network interface
// en0's link-layer address, the advertising identifier with the user's
// limit-ad-tracking choice, the vendor identifier, the root under which
// files such as jailbreak markers are looked for, and the app's information
// list (bundle id, build version, game id) and the user's preferred
// languages. Tests and the client set it.
#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace device {

struct DeviceIdentity {
  std::string model = "iPhone7,2";
  std::string systemVersion = "8.1";
  bool phoneIdiom = true;
  int interfaceOrientation = 3;  // 1, 2 portrait; 3, 4 landscape
  float screenScale = 2;         // pixels per point
  // The user's languages, the preferred one first.
  std::vector<std::string> preferredLanguages = {"zh-Hans", "en"};
  std::optional<std::array<uint8_t, 6>> en0 = std::array<uint8_t, 6>{0x02, 0x00, 0x00, 0x00, 0x00, 0x01};
  std::string advertisingId = "6D92B1F0-6A44-4C8E-9E0B-2B9C3A1D0E11";
  bool limitAdTracking = false;
  std::string vendorId = "A5D3C2B1-0F1E-4D2C-8B3A-1C2D3E4F5A6B";
  // Absolute paths (such as "/Applications/Cydia.app") are looked for under this root.
  std::filesystem::path fileRoot;
  // The app's information list: "CFBundleIdentifier", "CFBundleVersion", "QVGameID", ...
  std::map<std::string, std::string> info = {{"CFBundleIdentifier", "com.example.palace"}, {"CFBundleVersion", "100"}};

  static DeviceIdentity& Current();
  static void Reset();
  // The information list's value, none when absent.
  std::optional<std::string> Info(const std::string& key) const;
  // Whether the path exists on the phone (under fileRoot; no root: nothing exists).
  bool FileExists(const std::string& absolutePath) const;
};

}  // namespace device
