/*
 * Builds the paths of local game data and the addresses of remote lists. The document path comes
 * from native code, is kept in documentPath once it is not empty, and is shared by the path
 * methods. Reset clears it together with the role host, so the next path call asks native code
 * again.
 */
#include "login/bridge/address_config.h"

#include <filesystem>

#include "core/resource_path.h"
#include "core/textutil/strings.h"
#include "engine/debug.h"
#include "login/bridge/native_functions.h"
#include "login/bridge/platform_interface.h"

namespace {
constexpr std::string_view kFileScheme = "file://";
}

// The leading :: picks the native function; without it the method would call itself.
std::string AddressConfig::GetDocumentPath() { return TakeNativeText(::GetDocumentPath()); }

std::string AddressConfig::getIosDocumentPath(const std::string& file) {
  if (documentPath.empty()) {
    documentPath = GetDocumentPath();
    engine::Debug::Log("getIosDocumentPath:" + documentPath);
  }
  return std::string(kFileScheme) + GetResourcePath(file, documentPath);
}

std::string AddressConfig::GetResPath(const std::string& file, bool bPrefix) {
  std::string url = getIosDocumentPath(file);
  return bPrefix ? url : textutil::ReplaceAll(url, kFileScheme, "");
}

// The platform's address wins; an empty one falls back to the local list.
std::string AddressConfig::get_ServerListURL() {
  const std::string configured = PlatFormInterface::Instance()->getServerListUrl();
  if (configured.empty()) {
    engine::Debug::Log("use the extern serverlist.xml");
    return GetResPath("gameconfig/serverlist.xml", true);
  }
  engine::Debug::Log("use the newest serverlist " + configured);
  return configured;
}

std::string AddressConfig::get_ServerNoticeURL() { return GetResPath("gameconfig/culture-update.xml", true); }

// The host is joined as it stands, so it has to bring its own trailing slash.
std::string AddressConfig::get_RoleInfoURL() { return roleInfoHost.empty() ? "" : roleInfoHost + "getRoleList.php"; }

void AddressConfig::SetRoleInfoHost(std::string host) { roleInfoHost = std::move(host); }

std::string AddressConfig::getDocmentPath() {
  if (documentPath.empty()) {
    documentPath = GetDocumentPath();
    engine::Debug::Log("getSDKCardDatapath:" + documentPath);
  }
  return documentPath;
}

std::string AddressConfig::getSDKCardDatapath() { return std::string(kFileScheme) + getDocmentPath(); }

std::string AddressConfig::getHeadImagePath(const std::string& id) {
  const std::string path = getDocmentPath() + "/Data/HeadImg/fileId_" + id;
  std::error_code ec;
  return std::filesystem::exists(std::string(kFileScheme) + path, ec) ? path : "";
}

std::string AddressConfig::getWindowsFilePath(const std::string& url) {
  std::string_view rest(url);
  if (!rest.starts_with("file:")) return url;
  rest.remove_prefix(5);
  while (rest.starts_with('/')) rest.remove_prefix(1);
  return std::string(rest);
}

std::string AddressConfig::getOSXFilePath(const std::string& url) {
  if (!std::string_view(url).starts_with("file:")) return url;
  return "/" + getWindowsFilePath(url);
}

void AddressConfig::Reset() {
  documentPath.clear();
  roleInfoHost.clear();
}
