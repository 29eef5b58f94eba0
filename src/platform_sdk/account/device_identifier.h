#pragma once
// Who the device is for the SDK: its facts (`QMDeviceMessage`: model, OS
// version, jailbreak markers, bundle id and build), its identifiers
// (`QMIADDDeviceIdentifier`: the en0 hardware address, the advertising and
// vendor identifiers and the unique identifier joining them at every read;
// the hardware address and the vendor id are kept in the keychain through
// `QMIADKeychain`), and the first-launch report sent at
// every start until the service once answers "ok". The advertising
// identifier follows the user's limit-ad-tracking choice: limited, it reads
// as zeros; it is never kept in the keychain, so it does not outlive a
// reinstall.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace platform_sdk {

class QMDeviceMessage {
 public:
  static std::string platformString();
  static std::string systemVersion();
  static bool isJailBroken();
  static std::optional<std::string> clientBundleid();
  static std::optional<std::string> clientBundleversion();
  static std::optional<std::string> macaddress();  // without the keychain
  static std::string platString();
  // The local time as "yyyyMMddHHmmss" (calendar year, 24-hour clock).
  static std::string timeString();
};

// The keychain item of the device identifiers: a JSON dictionary in one item.
class QMIADKeychain {
 public:
  static void save(const std::string& service, const nlohmann::json& object);
  static std::optional<nlohmann::json> load(const std::string& service);
  static void remove(const std::string& service);
};

class QMIADDDeviceIdentifier {
 public:
  static constexpr const char* kService = "com.ostrel.app.deviceidentifierpassword";
  static constexpr const char* kIdentifierKey = "com.ostrel.app.identifier";
  static constexpr const char* kMacKey = "com.ostrel.app.mac";
  static constexpr const char* kIdfvKey = "com.ostrel.app.idfv";
  static constexpr const char* kZeroIdfa = "00000000-0000-0000-0000-000000000000";

  static std::string getUniqueIdentifier();
  static std::optional<std::string> macaddress();
  static std::string idfa();
  static std::string idfv();
  // 0 no network, 1 Wi-Fi, 2 cellular.
  static int judgeNet();
  // The first-launch report, unless the service accepted one before.
  static void qmDeviceActivation();
  // The report's fields in order, ending at the first missing value.
  static nlohmann::ordered_json ActivationRecord();
};

}  // namespace platform_sdk
