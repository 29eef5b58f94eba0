#pragma once
// What every part of the platform SDK shares: its settings (the service
// addresses, where its configuration file lies), the process-wide switches
// (production or test servers, debug logging), the SDK's log, and the small
// text helpers (pretty JSON, Base64, percent-encoding, local times, form
// bodies, the network failure codes and their alert texts).
#include <cstdint>
#include <functional>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "codec/base64.h"
#include "codec/url_escape.h"

namespace platform_sdk {

inline constexpr const char* kSdkVersion = "VUVEV-V1.3";
inline constexpr const char* kSdkPlatform = "QM";

struct SdkSettings {
  // The user web API: production and test bases (ending in "/").
  std::string userApiOnline = "https://user.quillmoor.example/api/";
  std::string userApiTest = "http://127.0.0.1:18080/api/";
  // The extern user API.
  std::string externApiOnline = "https://user.quillmoor.example/api/";
  std::string externApiTest = "http://127.0.0.1:18081/api/";
  // The SDK service of the reports: the activation report's base, and the
  // client log's test base (its production base is the user API's).
  std::string reportBase = "https://user.quillmoor.example/api/";
  std::string clientLogTest = "http://127.0.0.1:18080/api/";
  // The SDK's configuration file (the bundle's "qv_config.cfg").
  std::filesystem::path configFile;
  // The SDK database lives here ("quillmoorsdk.db"); the bundle's copy, if any, in bundleFolder.
  std::filesystem::path documents;
  std::filesystem::path bundleFolder;
  // The certificates shipped with the application (PEM). An https request to
  // the production user API's host must meet one of their public keys; they
  // are also the certificates that host is checked against. Empty: the
  // bundle's "QMSDKResource.bundle/server_certificates.pem".
  std::filesystem::path pinnedCertificates;
  // The crash record written by a fatal signal waits here for the next start.
  std::filesystem::path crashFile;
};

SdkSettings& Settings();

// The facade's switches, read everywhere.
struct Switches {
  bool isOnline = true;
  bool isDebug = false;
};
Switches& SdkSwitches();

// The SDK's log lines ("sdk: ..."). Passwords and tokens never go in.
void SdkLog(const std::string& line);
void SdkWarn(const std::string& line);

// A JSON object written pretty (indented, one member per line). Bytes of a
// text that are not UTF-8 are written as U+FFFD, so this never throws.
std::string PrettyJson(const nlohmann::json& object);
// The same on one line.
std::string JsonText(const nlohmann::json& value);
// Base64 and the percent-encoding of a query value (everything but letters,
// digits and "-._~" escaped) are the shared codecs.
using codec::Base64Decode;
using codec::Base64Encode;
using codec::UrlEscape;
// Well-formed UTF-8 only: no overlong forms, surrogates or code points past U+10FFFF.
bool IsValidUtf8(const std::string& bytes);
// The bytes with every sequence that is not UTF-8 replaced by U+FFFD.
std::string ValidUtf8(const std::string& bytes);

// Local time texts of a Unix time in milliseconds: "yyyyMMddHHmmssSSS",
// "yyyyMMddHHmmss", "yyyy-MM-dd HH:mm:ss".
std::string LocalTime17(int64_t unixMs);
std::string LocalTime14(int64_t unixMs);
std::string LocalTimeDashed(int64_t unixMs);
int64_t NowMs();

// A form body: pairs percent-encoded, sorted case-insensitively by key, joined by "&".
using FormFields = std::vector<std::pair<std::string, std::string>>;
std::string SortedFormBody(FormFields fields);

// The URL-loading error codes the SDK tells apart.
enum UrlError : int {
  kUrlCancelled = -999,
  kUrlUnknown = -1000,
  kUrlTimedOut = -1001,
  kUrlCannotFindHost = -1003,
  kUrlCannotConnect = -1004,
  kUrlConnectionLost = -1005,
  kUrlNotConnected = -1009,
  kUrlBadServerResponse = -1011,
  kUrlDataLengthExceedsMaximum = -1103,
  kUrlSecureConnectionRequired = -1022,
  kUrlSecureConnectionFailed = -1200,
};
struct HttpError {
  int code = kUrlUnknown;
  std::string description;
};
// The network failure alert of the account flows: title (none) and message.
std::pair<std::optional<std::string>, std::string> NetworkFailureAlert(int code);

// The integer value of a JSON member as the SDK reads it (a number or a text
// holding one); 0 when absent or unreadable, and 0 (logged) past the 64-bit range.
int64_t IntOf(const nlohmann::json& object, const std::string& key);
// The text of a member (numbers written in decimal); none when absent.
std::optional<std::string> TextOf(const nlohmann::json& object, const std::string& key);

}  // namespace platform_sdk

namespace platform_sdk {

// The SDK's notification centre: observers by name, told synchronously on the
// poster's thread (the main thread here), in the order they registered.
class SdkNotifications {
 public:
  using Observer = std::function<void(const nlohmann::json& userInfo)>;
  static int Observe(const std::string& name, Observer observer);
  static void Remove(int id);
  static void Post(const std::string& name, const nlohmann::json& userInfo = nullptr);
  static void Reset();
};

}  // namespace platform_sdk
