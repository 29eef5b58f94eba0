/*
 * Gives the game C++ access to the native functions and builds a few operations on top of them.
 * The wrappers that share a native function's name only convert strings to C text and take
 * returned text over through TakeNativeText; they do not create the instance. The operations
 * further down call get_getInstance first, which runs the two initialisers once, and then go
 * through those wrappers. The single instance is the only state held here. The statistics text
 * also draws on the bridge and its hooks for the account, server and player values.
 */
#include "login/bridge/plugin_tool.h"

#include "engine/debug.h"
#include "login/bridge/address_config.h"
#include "login/bridge/bridge_hooks.h"
#include "login/bridge/json_fields.h"
#include "login/bridge/native_functions.h"
#include "login/bridge/platform_interface.h"

namespace {

// Both initialisers get this name as their callback object, so it has to match the scene object
// that receives the answers.
constexpr const char* kObject = "PlatFormInterface";

void Log(const std::string& line) { engine::Debug::Log(line); }

}  // namespace

PluginTool::PluginTool() {
  ::WXInit(kObject);
  ::QCloudInit(kObject);
}

PluginTool& PluginTool::get_getInstance() {
  // The constructor runs only while mInst is empty, which keeps the two initialisers to one run.
  // It is private, so std::make_unique could not be used here.
  if (!mInst) mInst.reset(new PluginTool());
  return *mInst;
}

// Nothing is shut down on the native side; dropping the instance only makes the next
// get_getInstance run both initialisers again.
void PluginTool::Reset() { mInst.reset(); }

std::string PluginTool::GetIOSClientVersion() { return TakeNativeText(::GetIOSClientVersion()); }
std::string PluginTool::GetIOSLanchVersion() { return TakeNativeText(::GetIOSLanchVersion()); }
std::string PluginTool::GetDeviceUUID() { return TakeNativeText(::GetDeviceUUID()); }
std::string PluginTool::GetIOSConfigItem(const std::string& key) {
  return TakeNativeText(::GetIOSConfigItem(key.c_str()));
}
// Returns the raw native text. GetIsShowSpecial, which differs only in the case of its first
// letter, turns it into a bool.
std::string PluginTool::getIsShowSpecial() { return TakeNativeText(::getIsShowSpecial()); }
std::string PluginTool::GetUpdateInfor() { return TakeNativeText(::GetUpdateInfor()); }
std::string PluginTool::GetServerListUrl() { return TakeNativeText(::GetServerListUrl()); }
// The leading :: is needed in these wrappers. Without it the name would find the member first, and
// checkUpdate() would call itself without end.
void PluginTool::checkUpdate() { ::checkUpdate(); }
void PluginTool::showIOSWebView(const std::string& url) { ::showIOSWebView(url.c_str()); }
void PluginTool::QVBIfetchEventInterface(const std::string& info) { ::QVBIfetchEventInterface(info.c_str()); }
void PluginTool::WXInit(const std::string& objName) { ::WXInit(objName.c_str()); }
void PluginTool::WXShareMessage(const std::string& sendType, const std::string& contentStr) {
  ::WXShareMessage(sendType.c_str(), contentStr.c_str());
}
void PluginTool::WXShareImage(const std::string& sendType, const std::string& imageName) {
  ::WXShareImage(sendType.c_str(), imageName.c_str());
}
void PluginTool::WXShareLink(const std::string& type) { ::WXShareLink(type.c_str()); }
void PluginTool::saveCurrentImage() { ::saveCurrentImage(); }
std::string PluginTool::getDocumentPath(const std::string& fileName) {
  return TakeNativeText(::getDocumentPath(fileName.c_str()));
}
void PluginTool::saveThumbImage(const std::string& imageStr) { ::saveThumbImage(imageStr.c_str()); }
void PluginTool::QCloudInit(const std::string& objName) { ::QCloudInit(objName.c_str()); }
void PluginTool::StartSelectPhotoActivity(const std::string& fileName, const std::string& imageUrl) {
  ::StartSelectPhotoActivity(fileName.c_str(), imageUrl.c_str());
}
void PluginTool::DeletePhoto(const std::string& fileName) { ::DeletePhoto(fileName.c_str()); }
std::string PluginTool::isExist(const std::string& fileName) { return TakeNativeText(::isExist(fileName.c_str())); }
void PluginTool::registerKeyboardListener() { ::registerKeyboardListener(); }
void PluginTool::removeKeyboardListener() { ::removeKeyboardListener(); }

std::string PluginTool::GetVersion() {
  get_getInstance();
  std::string version = GetIOSClientVersion();
  Log("------_version=" + version);
  return version;
}

std::string PluginTool::GetLanchVersion() {
  get_getInstance();
  return GetIOSLanchVersion();
}

std::string PluginTool::GetDeviceMac() {
  get_getInstance();
  // Despite the method's name, the value is the native device UUID text, not a network address.
  std::string id = GetDeviceUUID();
  Log("pt-GetDeviceMac=" + id);
  return id;
}

std::string PluginTool::GetUpdateinforUrl() {
  get_getInstance();
  std::string url = GetUpdateInfor();
  Log("updateinforUrl=" + url);
  return url;
}

bool PluginTool::GetIsShowSpecial() {
  get_getInstance();
  std::string value = getIsShowSpecial();
  Log("IsShowSpecial=" + value);
  // The comparison is exact, so a text such as "00" also gives true.
  return value != "0";
}

// The name is not used. The "= 0" in the last log line is fixed text, not a result, since
// checkUpdate returns nothing.
void PluginTool::GetCheckUpdate(const std::string&) {
  get_getInstance();
  Log("start  GetCheckUpdate");
  checkUpdate();
  Log("GetCheckUpdate = 0");
}

std::string PluginTool::GetFilePath(const std::string& path) {
  get_getInstance();
  return AddressConfig::GetResPath(path, true);
}

void PluginTool::showWebView(const std::string& url) {
  get_getInstance();
  showIOSWebView(url);
}

// Reads the account and player values at the moment of the call, so an event sent before they are
// set carries whatever they hold then. The ids and the level are turned into text before they are
// appended.
std::string PluginTool::StatisticJson(int eventId, int eventPId, const std::string& eventDesc) {
  PlatFormInterface* bridge = PlatFormInterface::Instance();
  const BridgePlayerValues player = BridgeServices::hooks().PlayerValues();
  std::string out;
  // Only saves regrowing the string; 160 is an allowance for everything but the description, and a
  // longer text still fits.
  out.reserve(160 + eventDesc.size());
  bridge_json::AppendField(out, "eventId", std::to_string(eventId));
  bridge_json::AppendField(out, "eventPId", std::to_string(eventPId));
  // The description is sent with a platform prefix: "open" goes out as "IOS:open".
  bridge_json::AppendField(out, "eventDesc", "IOS:" + eventDesc);
  bridge_json::AppendField(out, "gameId", bridge->get_gameId());
  bridge_json::AppendField(out, "gatewayId", bridge->getServerId());
  bridge_json::AppendField(out, "userId", bridge->getUser().uid);
  bridge_json::AppendField(out, "roleId", std::to_string(player.roleId));
  bridge_json::AppendField(out, "roleLevel", std::to_string(player.level));
  // Only the closing brace is written here, so it has to follow the last field; the opening one is
  // left to AppendField.
  out += '}';
  return out;
}

// The step id is dropped here. A call with 1001, 10, 1 sends eventId 1001 and eventPId 10, and the
// 1 appears nowhere.
void PluginTool::actionStatistic(int eventId, int eventPId, int, const std::string& eventDesc) {
  get_getInstance();
  QVBIfetchEventInterface(StatisticJson(eventId, eventPId, eventDesc));
}

// Answers with a path, not a bool: the result is whatever AddressConfig finds for the id, and the
// native isExist is not asked.
std::string PluginTool::isHasPhoto(const std::string& id) {
  get_getInstance();
  std::string path = AddressConfig::getHeadImagePath(id);
  Log("isHasPhoto: " + path);
  return path;
}

// The object name is ignored, and the id serves as the native call's file name.
void PluginTool::startSelectPhotoActivity(const std::string&, const std::string& id, const std::string& imageUrl) {
  get_getInstance();
  Log("startSelectPhotoActivity");
  StartSelectPhotoActivity(id, imageUrl);
}

void PluginTool::deletePhoto(const std::string& id) {
  get_getInstance();
  DeletePhoto(id);
}

void PluginTool::shareText(const std::string& type, const std::string& content) {
  get_getInstance();
  WXShareMessage(type, content);
}

void PluginTool::shareImage(const std::string& type, const std::string& imagePath) {
  get_getInstance();
  WXShareImage(type, imagePath);
}

// Only the type reaches the native function; the other four arguments have no effect on this
// platform.
void PluginTool::shareLink(const std::string& type, const std::string&, const std::string&, const std::string&,
                           const std::string&) {
  get_getInstance();
  WXShareLink(type);
}

std::string PluginTool::getDocFullPath(const std::string& filePath) {
  get_getInstance();
  return getDocumentPath(filePath);
}

// Differs from the plain wrapper saveThumbImage only by its first letter and by making sure the
// instance exists.
void PluginTool::SaveThumbImage(const std::string& filePath) {
  get_getInstance();
  saveThumbImage(filePath);
}

void PluginTool::getandSaveCurrentImage() {
  get_getInstance();
  Log("getandSaveCurrentImage");
  saveCurrentImage();
}

void PluginTool::initRemoteNotification(const std::string& userName) {
  get_getInstance();
  if (!userName.empty() && !PlatFormInterface::Instance()->get_gameId().empty())
    Log("initRemoteNotification is called ");
}

void PluginTool::sendGameNofity(int, const std::string&, const std::string&, int) {
  get_getInstance();
  Log("m_Obj_Notify is null");
}
