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
  // {"device_identifier_idfv_key": idfv, "device_identifier_mac_key": the
  // hardware address before OS 7, "iOS7WithoutMac" from 7 on}.
  static nlohmann::json getDeviceIdentifier();
};

// The SDK's device-information helper as the reports see it: the facts of
// `QMDeviceMessage` and the identifiers of `QMIADDDeviceIdentifier` (the same
// keychain item and the same activation report), with the screen's size in
// pixels and the model's full marketing name besides.
class QMToolsClass {
 public:
  static std::optional<std::string> macaddress() { return QMDeviceMessage::macaddress(); }
  static std::string platformString() { return QMDeviceMessage::platformString(); }
  // The marketing name with its model numbers ("iPhone 6 (A1549/A1586)"); an unknown identifier as it is.
  static std::string platString();
  static bool isJailBroken() { return QMDeviceMessage::isJailBroken(); }
  static std::optional<std::string> clientBundleid() { return QMDeviceMessage::clientBundleid(); }
  static std::optional<std::string> clientBundleversion() { return QMDeviceMessage::clientBundleversion(); }
  static std::string systemVersion() { return QMDeviceMessage::systemVersion(); }
  // "%fX%f": the screen's shorter then longer side in pixels.
  static std::string screenResolution();
  static std::string timeString() { return QMDeviceMessage::timeString(); }
  static nlohmann::json getDeviceIdentifier() { return QMIADDDeviceIdentifier::getDeviceIdentifier(); }
  static std::string getUniqueIdentifier() { return QMIADDDeviceIdentifier::getUniqueIdentifier(); }
  static std::string idfv() { return QMIADDDeviceIdentifier::idfv(); }
  static std::string idfa() { return QMIADDDeviceIdentifier::idfa(); }
  static void qmDeviceActivation() { QMIADDDeviceIdentifier::qmDeviceActivation(); }
  static int judgeNet() { return QMIADDDeviceIdentifier::judgeNet(); }
};

}  // namespace platform_sdk
