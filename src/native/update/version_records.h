#pragma once
// The small files the update flow and the native functions read and write:
// the game configuration (the bundle's, shadowed by a documents copy), the
// update description and server list from the update service, and the
// version records kept in the documents folder; and the version comparison.
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace native {

using KeyValues = std::map<std::string, std::string>;

enum class KeyValueBlanks {
  AllWhitespace,  // blanks, carriage returns and tabs go (the configuration files)
  BlanksOnly,     // only blanks go (the records and the file lists)
  Kept,           // nothing goes; a carriage return stays in the value (the SDKs' own files)
};
// key=value lines split at line feeds; a line without "=" is skipped; the key
// is the text before the first "=", the value all after it; a later key wins.
KeyValues ParseKeyValues(std::string_view text, KeyValueBlanks blanks);

// The leading integer of a text: after blanks and a sign, the digits up to the
// first other character; 0 without digits.
long long LeadingInteger(std::string_view text);
// A boolean text: after blanks, a sign and zeros, "Y", "y", "T", "t" or 1-9.
bool BoolText(std::string_view text);

// Whether version a is larger than b, part by part as numbers; a part one side
// lacks counts as 0 (1.0.3.1 is larger than 1.0.3, 1.0.10 than 1.0.9). No b: false.
bool Larger(std::string_view a, const std::optional<std::string>& b);

struct GameDefine {
  std::string version;     // the application version
  std::string sdVersion;   // the recorded one
  std::string platform;    // PlatformCode
  std::string platformName;  // PlatformCode up to its first ":"
  std::string serverlistUrl;
  std::string updateUrl;
  std::string adidStr;

  // "Data/Raw/gameconfig/gameConfig.txt": the documents copy when there is
  // one (downloaded or written for this device), else the bundle's.
  bool ReadGameConfig();
  // The same table, with lanchversion set to the application version.
  static std::optional<KeyValues> getGameConfigDic();
  bool ReadGameDefine();
  static bool ExistSDGameDefine();
  // The record of the application version that the downloaded resources are
  // for ("Data/gameDefine.txt"); written first when the marker is missing.
  bool ReadSDGameDefine();
  // Drops what was downloaded for an older build (the listed files, the list
  // and the resource records) and records this version.
  bool KeepGameDefine();
  bool ReadADIDConf();
};

struct UpdateData {
  std::optional<std::string> updateinfourl, updateUrl, check_version_name, client_addr, use_client_addr;
  std::optional<std::string> version = std::string("0.0.0.0");
  std::optional<std::string> is_Mini = std::string("1");
  std::optional<std::string> while_update = std::string("false");
  std::optional<std::string> resversion = std::string("0.0.0.0");
  std::string platform_code;

  // The documents update.xml for platform_code; false when missing or not XML.
  bool ReadUpdateData();
  // Parses the bytes as XML and stores the document re-serialised (version
  // "1.0", encoding "utf-8"); false when they are not XML or cannot be stored.
  static bool SaveUpdateData(std::string_view bytes);
};

struct ClientVersion {
  std::string version;
  // False when "Data/clientVersion.txt" does not exist or cannot be read.
  bool ReadClientVersion();
  static void KeepClientVersion(const std::string& version);
};

namespace ServerList {
// The bytes unchanged to "Data/Raw/gameconfig/serverlist.xml" (folders are not made).
bool SaveServerList(std::string_view bytes, const std::string& platform);
}

namespace MiniPackageHelper {
// A build without packed resources: no bundle "Data/fileList.txt", and no
// record that this version has had its resources downloaded.
bool checkIsMiniPackage();
bool checkMiniPackageRecord();
void RecordMiniPackage();
}  // namespace MiniPackageHelper

// The resource version in use: the record's, else the application version.
std::string CurrentClientVersion();

}  // namespace native
