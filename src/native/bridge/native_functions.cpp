// The C functions of the game's native boundary (login/bridge/native_functions.h),
// answered by the native layer. Texts come in as UTF-8 (null reads as empty);
// texts go out as copies made with the C allocator, which the caller frees.
// The SDK's functions go to the platform SDK's facade; the phone keeps a
// record of them as of every call.
#include <string>

#include "device/native/c_text.h"
#include "device/native/native_stand_in.h"
#include "login/bridge/native_functions.h"
#include "native/bridge/device_functions.h"
#include "native/photo/head_image.h"
#include "native/report/event_report.h"
#include "native/share/wx_share.h"
#include "native/update/file_util.h"
#include "native/update/update_helper.h"
#include "platform_sdk/vuvev.h"

namespace {

device::NativeStandIn& Sdk() { return device::NativeStandIn::Shared(); }

// Each text argument that is used below goes through S first. Taking the function's address with
// auto requires FromCText to have a single overload.
constexpr auto S = device::FromCText;
constexpr auto Out = device::ToCText;

}  // namespace

extern "C" {
// These must stay in step with the definitions below: with C linkage a different parameter list
// would be a conflict, not an overload.
char* GetGameDefineItem(const char* key);
void showIOSWebViewHtml(const char* html, const char* baseUrl);
}

extern "C" {

char* GetIOSClientVersion() { return Out(native::ClientVersionForGame()); }
char* GetIOSLanchVersion() { return Out(native::LaunchVersion()); }
char* GetDeviceUUID() { return Out(native::Roots().deviceId); }
// Differs from GetGameDefineItem for the key "ADID" alone, which has its own file; other keys end
// in the same table.
char* GetIOSConfigItem(const char* key) { return Out(native::ConfigItem(S(key))); }
char* GetGameDefineItem(const char* key) { return Out(native::GameDefineItem(S(key))); }
// Not the same function as getDocumentPath further down, which takes a file name; the two symbols
// differ only in the case of one letter.
char* GetDocumentPath() { return Out(native::Roots().documents.string()); }
char* getIsShowSpecial() { return Out(native::IsShowSpecial()); }
char* GetUpdateInfor() { return Out(native::UpdateInfoUrl()); }
char* GetServerListUrl() { return Out(native::ServerListUrl()); }
void checkUpdate() { native::UpdateHelper::StartUpdate(nullptr); }
void showIOSWebView(const char* url) { native::NoticeViews::showIOSWebView(S(url)); }
// Builds the view on the calling thread, whereas showIOSWebView posts that step to the main queue.
void showIOSWebViewHtml(const char* html, const char* baseUrl) { native::NoticeViews::showIOSWebViewHtml(S(html), S(baseUrl)); }

// Returns without waiting for the service: the report goes out in the background, in the order of
// the calls.
void QVBIfetchEventInterface(const char* info) { native::QVBI::defaultQVBI().fetchEventInterface(S(info)); }

// Both keyboard functions use the one shared helper, so removal drops every observer registered
// through it.
void registerKeyboardListener() { native::KeyBoardHelper::shareKeyBoardHelper().registerForKeyboardNotifications(); }
void removeKeyboardListener() { native::KeyBoardHelper::shareKeyBoardHelper().removeKeyboardNotifications(); }

// The record is kept under __func__, so renaming one of these functions also changes the name its
// calls are looked up by. It is written before the facade is called and so exists whatever the
// facade does.
void vuvevSetMessageObjName(const char* objName) {
  Sdk().RecordCall(__func__, {S(objName)});
  platform_sdk::bridge::vuvevSetMessageObjName(S(objName));
}
void vuvevInit(const char* param) {
  Sdk().RecordCall(__func__, {S(param)});
  platform_sdk::bridge::vuvevInit(S(param));
}
void vuvevLogin(const char* ext) {
  Sdk().RecordCall(__func__, {S(ext)});
  platform_sdk::bridge::vuvevLogin(S(ext));
}
void vuvevLogout() {
  // A call without arguments is still counted, with an empty argument list.
  Sdk().RecordCall(__func__, {});
  platform_sdk::bridge::vuvevLogout();
}
void vuvevUserCenter(const char* param) {
  Sdk().RecordCall(__func__, {S(param)});
  platform_sdk::bridge::vuvevUserCenter(S(param));
}
void vuvevEnterGame(const char* param) {
  Sdk().RecordCall(__func__, {S(param)});
  platform_sdk::bridge::vuvevEnterGame(S(param));
}
// The amount stays text on its way through. The five values must keep the same order in the record
// and in the facade call: all are strings, so the compiler would not notice a swap.
void vuvevPayWithAmount(const char* amount, const char* custominfo, const char* productname, const char* productuid,
                        const char* ext) {
  Sdk().RecordCall(__func__, {S(amount), S(custominfo), S(productname), S(productuid), S(ext)});
  platform_sdk::bridge::vuvevPayWithAmount(S(amount), S(custominfo), S(productname), S(productuid), S(ext));
}
void vuvevLeavePlatformUI() {
  Sdk().RecordCall(__func__, {});
  platform_sdk::bridge::vuvevLeavePlatformUI();
}
// Neither recorded nor passed on, so its count stays 0; the symbol remains for the game to call.
void vuvevBindAcount() {}

// The sharing calls go straight to their helper and add no entry to the Sdk() record here.
void WXInit(const char* objName) { native::WXShareHelper::WXInit(S(objName)); }
void WXShareMessage(const char* sendType, const char* contentStr) {
  native::WXShareHelper::WXShareMessage(S(sendType), S(contentStr));
}
void WXShareImage(const char* sendType, const char* imageName) {
  native::WXShareHelper::WXShareImage(S(sendType), S(imageName));
}
void WXShareLink(const char* type) { native::WXShareHelper::WXShareLink(S(type)); }
void saveCurrentImage() { native::WXShareHelper::saveCurrentImage(); }
char* getDocumentPath(const char* fileName) { return Out(native::WXShareHelper::getDocumentPath(S(fileName))); }
void saveThumbImage(const char* imageStr) { native::WXShareHelper::saveThumbImage(S(imageStr)); }

void QCloudInit(const char* objName) {
  native::QCloudAuthenticationMgr& mgr = native::QCloudAuthenticationMgr::shareInstance();
  // The name is set first so that it is in place when registerAuthentication runs.
  mgr.ObjName = S(objName);
  mgr.registerAuthentication();
}
void StartSelectPhotoActivity(const char* fileName, const char* imageUrl) {
  native::PhotoHelper::StartSelectPhotoActivity(S(fileName), S(imageUrl));
}
// The stored name carries a prefix that the game does not pass: "7" deletes "fileId_7".
void DeletePhoto(const char* fileName) { native::UploadHelper::deleteImage("fileId_" + S(fileName)); }
// Answers with a path as text, not with a yes or no; the name goes in without the prefix used for
// deletion.
char* isExist(const char* fileName) { return Out(native::HeadImageRelativePath(S(fileName))); }
// The parameters are unnamed because nothing reads them; they keep the signature the game calls.
void openWWWURL(const char*, const char*) {}

}  // extern "C"
