#include "platform_sdk/account/device_identifier.h"

#include <algorithm>
#include <cstdio>

#include "device/device_identity.h"
#include "device/keychain.h"
#include "device/native_views.h"
#include "device/phone_system.h"
#include "device/user_defaults.h"
#include "platform_sdk/account/request_sender.h"
#include "platform_sdk/account/sdk_support.h"
#include "platform_sdk/account/user_api.h"

namespace platform_sdk {
namespace {

const device::DeviceIdentity& Phone() { return device::DeviceIdentity::Current(); }

int MajorVersion() { return std::atoi(Phone().systemVersion.c_str()); }

// A kept part: a text of 3 characters or more in the item's dictionary.
std::optional<std::string> EntryOf(const nlohmann::json& item, const char* key) {
  if (!item.is_object()) return std::nullopt;
  std::optional<std::string> text = TextOf(item, key);
  if (!text || text->size() < 3) return std::nullopt;
  return text;
}

// The identifiers' item as a dictionary to add parts to: one not stored, or
// not a dictionary, starts empty (and is replaced only when a part is added).
nlohmann::json ItemToEdit() {
  std::optional<nlohmann::json> item = QMIADKeychain::load(QMIADDDeviceIdentifier::kService);
  return item && item->is_object() ? std::move(*item) : nlohmann::json::object();
}

// An older client kept the joined "mac,IDFA,IDFV": its hardware and vendor
// parts stay, the advertising id goes. Returns whether the item changed.
bool ForgetJoinedRecord(nlohmann::json& item) {
  if (!item.contains(QMIADDDeviceIdentifier::kIdentifierKey)) return false;
  const std::optional<std::string> joined = EntryOf(item, QMIADDDeviceIdentifier::kIdentifierKey);
  item.erase(QMIADDDeviceIdentifier::kIdentifierKey);
  if (joined) {
    const size_t first = joined->find(','), last = joined->rfind(',');
    if (first != std::string::npos && last != first) {
      const std::string mac = joined->substr(0, first), vendor = joined->substr(last + 1);
      if (mac.size() >= 3 && mac != "(null)") item[QMIADDDeviceIdentifier::kMacKey] = mac;
      if (vendor.size() >= 3 && vendor.rfind("iOS5", 0) != 0) item[QMIADDDeviceIdentifier::kIdfvKey] = vendor;
    }
  }
  return true;
}

// Each part is kept beside the others, so that none pushes another out; one
// missing is made and put into the item (`changed`), saved by the caller.
std::optional<std::string> KeptMac(nlohmann::json& item, bool& changed) {
  if (std::optional<std::string> stored = EntryOf(item, QMIADDDeviceIdentifier::kMacKey)) return stored;
  std::optional<std::string> mac = QMDeviceMessage::macaddress();
  if (mac) {
    item[QMIADDDeviceIdentifier::kMacKey] = *mac;
    changed = true;
  }
  return mac;
}

std::string KeptIdfv(nlohmann::json& item, bool& changed) {
  if (MajorVersion() < 6) return "iOS5WithoutIDFV";
  if (std::optional<std::string> stored = EntryOf(item, QMIADDDeviceIdentifier::kIdfvKey)) return *stored;
  item[QMIADDDeviceIdentifier::kIdfvKey] = Phone().vendorId;
  changed = true;
  return Phone().vendorId;
}

void SaveIfChanged(const nlohmann::json& item, bool changed) {
  if (changed) QMIADKeychain::save(QMIADDDeviceIdentifier::kService, item);
}

}  // namespace

std::string QMDeviceMessage::platformString() { return Phone().model; }
std::string QMDeviceMessage::systemVersion() { return Phone().systemVersion; }

bool QMDeviceMessage::isJailBroken() {
  const bool cydia = Phone().FileExists("/Applications/Cydia.app");
  const bool apt = Phone().FileExists("/private/var/lib/apt/");
  return cydia || apt;
}

std::optional<std::string> QMDeviceMessage::clientBundleid() { return Phone().Info("CFBundleIdentifier"); }
std::optional<std::string> QMDeviceMessage::clientBundleversion() { return Phone().Info("CFBundleVersion"); }

std::optional<std::string> QMDeviceMessage::macaddress() {
  if (!Phone().en0) {
    std::printf("Error: if_nametoindex error/n");
    return std::nullopt;
  }
  const auto& b = *Phone().en0;
  char text[32];
  std::snprintf(text, sizeof text, "%02X.%02X.%02X.%02X.%02X.%02X", b[0], b[1], b[2], b[3], b[4], b[5]);
  return std::string(text);
}

std::string QMDeviceMessage::platString() {
  static const std::pair<const char*, const char*> rows[] = {
      {"iPhone1,1", "iPhone 1G"},     {"iPhone1,2", "iPhone 3G"},     {"iPhone2,1", "iPhone 3GS"},
      {"iPhone3,1", "iPhone 4"},      {"iPhone3,2", "iPhone 4s"},     {"iPhone4,1", "iPhone 5"},
      {"iPhone6,1", "iPhone 5c"},     {"iPhone6,2", "iPhone 5s"},     {"iPhone7,1", "iPhone 6 Plus"},
      {"iPhone7,2", "iPhone 6"},      {"iPod1,1", "iPod Touch 1G"},   {"iPod2,1", "iPod Touch 2G"},
      {"iPod3,1", "iPod Touch 3G"},   {"iPod4,1", "iPod Touch 4G"},   {"iPod5,1", "iPod Touch 5G"}};
  const std::string model = platformString();
  for (const auto& [id, name] : rows)
    if (model == id) return name;
  if (model.rfind("iPad1", 0) == 0) return "iPad";
  if (model.rfind("iPad2", 0) == 0) return "iPad2";
  if (model.rfind("iPad3", 0) == 0) return "iPad3";
  if (model == "i386") return "Simulator";
  return model;
}

std::string QMToolsClass::platString() {
  static const std::pair<const char*, const char*> rows[] = {
      {"iPhone1,1", "iPhone 2G (A1203)"},
      {"iPhone1,2", "iPhone 3G (A1241/A1324)"},
      {"iPhone2,1", "iPhone 3GS (A1303/A1325)"},
      {"iPhone3,1", "iPhone 4 (A1332)"},
      {"iPhone3,2", "iPhone 4 (A1332)"},
      {"iPhone3,3", "iPhone 4 (A1349)"},
      {"iPhone4,1", "iPhone 4S (A1387/A1431)"},
      {"iPhone5,1", "iPhone 5 (A1428)"},
      {"iPhone5,2", "iPhone 5 (A1429/A1442)"},
      {"iPhone5,3", "iPhone 5c (A1456/A1532)"},
      {"iPhone5,4", "iPhone 5c (A1507/A1516/A1526/A1529)"},
      {"iPhone6,1", "iPhone 5s (A1453/A1533)"},
      {"iPhone6,2", "iPhone 5s (A1457/A1518/A1528/A1530)"},
      {"iPhone7,1", "iPhone 6 Plus (A1522/A1524)"},
      {"iPhone7,2", "iPhone 6 (A1549/A1586)"},
      {"iPod1,1", "iPod Touch 1G (A1213)"},
      {"iPod2,1", "iPod Touch 2G (A1288)"},
      {"iPod3,1", "iPod Touch 3G (A1318)"},
      {"iPod4,1", "iPod Touch 4G (A1367)"},
      {"iPod5,1", "iPod Touch 5G (A1421/A1509)"},
      {"iPad1,1", "iPad 1G (A1219/A1337)"},
      {"iPad2,1", "iPad 2 (A1395)"},
      {"iPad2,2", "iPad 2 (A1396)"},
      {"iPad2,3", "iPad 2 (A1397)"},
      {"iPad2,4", "iPad 2 (A1395+New Chip)"},
      {"iPad2,5", "iPad Mini 1G (A1432)"},
      {"iPad2,6", "iPad Mini 1G (A1454)"},
      {"iPad2,7", "iPad Mini 1G (A1455)"},
      {"iPad3,1", "iPad 3 (A1416)"},
      {"iPad3,2", "iPad 3 (A1403)"},
      {"iPad3,3", "iPad 3 (A1430)"},
      {"iPad3,4", "iPad 4 (A1458)"},
      {"iPad3,5", "iPad 4 (A1459)"},
      {"iPad3,6", "iPad 4 (A1460)"},
      {"iPad4,1", "iPad Air (A1474)"},
      {"iPad4,2", "iPad Air (A1475)"},
      {"iPad4,3", "iPad Air (A1476)"},
      {"iPad4,4", "iPad Mini 2G (A1489)"},
      {"iPad4,5", "iPad Mini 2G (A1490)"},
      {"iPad4,6", "iPad Mini 2G (A1491)"},
      {"i386", "iPhone Simulator"},
      {"x86_64", "iPhone Simulator"},
  };
  const std::string model = platformString();
  for (const auto& [id, name] : rows)
    if (model == id) return name;
  return model;
}

std::string QMToolsClass::screenResolution() {
  const device::NativeRect screen = device::KeyWindow::Shared().screen();
  const float scale = Phone().screenScale;
  const float shorter = std::min(screen.width, screen.height), longer = std::max(screen.width, screen.height);
  char text[96];
  std::snprintf(text, sizeof text, "%fX%f", static_cast<double>(shorter * scale), static_cast<double>(longer * scale));
  return text;
}

std::string QMDeviceMessage::timeString() { return LocalTime14(NowMs()); }

// Written behind the frame: the identifiers are read back from memory, and one the disk
// did not take is made again at the next start.
void QMIADKeychain::save(const std::string& service, const nlohmann::json& object) {
  device::Keychain::Shared().SetInBackground(service, service, JsonText(object));
}

// The identifiers are read many times over in the SDK's first frame: the item last
// parsed is kept with its bytes, and parsed again only when the bytes differ, so a
// change by any store object (or a store opened anew) is read as it stands.
std::optional<nlohmann::json> QMIADKeychain::load(const std::string& service) {
  struct Parsed {
    std::string service, bytes;
    nlohmann::json item;
  };
  static Parsed last;
  std::optional<std::string> bytes = device::Keychain::Shared().Find(service, service);
  if (!bytes) return std::nullopt;
  if (!last.bytes.empty() && last.service == service && last.bytes == *bytes) return last.item;
  nlohmann::json parsed = nlohmann::json::parse(*bytes, nullptr, false);
  if (parsed.is_discarded()) {
    SdkWarn("Unarchive of " + service + " failed: not JSON");
    return std::nullopt;
  }
  last = Parsed{service, std::move(*bytes), parsed};
  return parsed;
}

void QMIADKeychain::remove(const std::string& service) {
  device::Keychain::Shared().DeleteInBackground(service, service);
}

std::optional<std::string> QMIADDDeviceIdentifier::macaddress() {
  nlohmann::json item = ItemToEdit();
  bool changed = false;
  std::optional<std::string> mac = KeptMac(item, changed);
  SaveIfChanged(item, changed);
  return mac;
}

std::string QMIADDDeviceIdentifier::idfa() {
  if (MajorVersion() < 6) return "iOS5WithoutIDFA";
  if (Phone().limitAdTracking) return kZeroIdfa;
  return Phone().advertisingId;
}

std::string QMIADDDeviceIdentifier::idfv() {
  if (MajorVersion() < 6) return "iOS5WithoutIDFV";
  nlohmann::json item = ItemToEdit();
  bool changed = false;
  std::string v = KeptIdfv(item, changed);
  SaveIfChanged(item, changed);
  return v;
}

// Joined at every read, so the advertising part follows the player's
// current limit on ad tracking; only the other parts are kept. The item is
// read once and saved once, with every part this read made: each save writes
// the whole keychain store.
std::string QMIADDDeviceIdentifier::getUniqueIdentifier() {
  nlohmann::json item = ItemToEdit();
  bool changed = ForgetJoinedRecord(item);
  const std::optional<std::string> mac = KeptMac(item, changed);
  const std::string a = idfa();
  const std::string v = KeptIdfv(item, changed);
  SaveIfChanged(item, changed);
  return mac.value_or("(null)") + "," + a + "," + v;
}

int QMIADDDeviceIdentifier::judgeNet() {
  switch (device::PhoneSystem::network()) {
    case device::Network::Wifi:
      SdkLog("正在使用wifi网络");
      return 1;
    case device::Network::Cellular:
      SdkLog("正在使用3G网络");
      return 2;
    default:
      SdkLog("没有网络");
      return 0;
  }
}

nlohmann::ordered_json QMIADDDeviceIdentifier::ActivationRecord() {
  nlohmann::ordered_json record;
  const std::optional<std::string> values[] = {
      getUniqueIdentifier(),
      std::string(kSdkVersion),
      std::string(kSdkPlatform),
      Phone().Info("QVGameID"),
      QMDeviceMessage::platformString(),
      QMDeviceMessage::systemVersion(),
      std::to_string(NowMs() / 1000),
      std::to_string(judgeNet()),
      std::string(QMDeviceMessage::isJailBroken() ? "0" : "1")};
  const char* names[] = {"iosUID",        "sdkVersion", "sdkPlatform", "sdkGameID", "deviceName",
                         "deviceVersion", "timestamp",  "netType",     "jailBroken"};
  for (size_t i = 0; i < std::size(names); ++i) {
    if (!values[i]) break;
    record[names[i]] = *values[i];
  }
  return record;
}

void QMIADDDeviceIdentifier::qmDeviceActivation() {
  device::UserDefaults& defaults = device::UserDefaults::Standard();
  if (defaults.Bool("QM_EVERACTIVED_KEY")) return;
  const nlohmann::ordered_json record = ActivationRecord();
  SdkLog("bundleID:" + QMDeviceMessage::clientBundleid().value_or("(null)") +
         " sdkGameID:" + Phone().Info("QVGameID").value_or("(null)"));
  // The log and the report show the record as a dictionary (its names in byte order): made once for both.
  const nlohmann::json dictionary = record;
  SdkLog(" 设备激活 :dict:" + JsonText(dictionary));
  // One query: the JSON record under "data", every value escaped.
  FormFields query{{"data", PrettyJson(dictionary)}};
  for (const auto& [key, value] : record.items()) query.emplace_back(key, value.get<std::string>());
  auto sender = std::make_shared<QMNetworkManager>();
  sender->sendMessage(Settings().reportBase + VXDeviceActivationPath, query, QMNetworkManager::kGet,
                      [sender](const std::optional<std::string>& reply) {
                        device::UserDefaults& d = device::UserDefaults::Standard();
                        d.Set("QM_EVERACTIVED_KEY", reply && *reply == "ok");
                        // Lost with a process ended at once, it costs one more report.
                        d.SynchronizeSoon();
                        SdkLog("设备激活1====" + reply.value_or("(null)"));
                      });
}

nlohmann::json QMIADDDeviceIdentifier::getDeviceIdentifier() {
  nlohmann::json out = nlohmann::json::object();
  out["device_identifier_idfv_key"] = idfv();
  if (MajorVersion() < 7) {
    // An unreadable address leaves its entry out rather than sending a made-up one.
    if (const std::optional<std::string> mac = macaddress()) out["device_identifier_mac_key"] = *mac;
  } else {
    out["device_identifier_mac_key"] = "iOS7WithoutMac";
  }
  return out;
}

}  // namespace platform_sdk
