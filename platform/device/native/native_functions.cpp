// The C functions of the game's native boundary, answered by the stand-in.
// Texts come in as UTF-8 (null reads as empty); texts go out as copies made
// with the C allocator, which the caller frees.
#include <string>

#include "device/native/stand_in_calls.h"

using device::stand_in_calls::N;
using device::stand_in_calls::S;
using device::stand_in_calls::Out;

extern "C" {

char* GetIOSClientVersion() { return Out(N().GetIOSClientVersion()); }
// C linkage exports the name exactly as spelled, so respelling one of these functions breaks
// callers that bind to it by name.
char* GetIOSLanchVersion() { return Out(N().GetIOSLanchVersion()); }
char* GetDeviceUUID() { return Out(N().GetDeviceUUID()); }
// An unknown key gives an empty text, except "ADID", which gives "0".
char* GetIOSConfigItem(const char* key) { return Out(N().GetIOSConfigItem(S(key))); }
char* GetDocumentPath() { return Out(N().GetDocumentPath()); }
char* getIsShowSpecial() { return Out(N().getIsShowSpecial()); }
char* GetUpdateInfor() { return Out(N().GetUpdateInfor()); }
char* GetServerListUrl() { return Out(N().GetServerListUrl()); }
void checkUpdate() { N().checkUpdate(); }
void showIOSWebView(const char* url) { N().showIOSWebView(S(url)); }

void QVBIfetchEventInterface(const char* info) { N().QVBIfetchEventInterface(S(info)); }

void WXInit(const char* objName) { N().WXInit(S(objName)); }
void WXShareMessage(const char* sendType, const char* contentStr) { N().WXShareMessage(S(sendType), S(contentStr)); }
void WXShareImage(const char* sendType, const char* imageName) { N().WXShareImage(S(sendType), S(imageName)); }
void WXShareLink(const char* type) { N().WXShareLink(S(type)); }
void saveCurrentImage() { N().saveCurrentImage(); }
// Differs from GetDocumentPath by more than its case: that one returns the documents folder, this
// one a path under Data/ScreenShot, a folder made on demand, or an empty text when it cannot be
// made.
char* getDocumentPath(const char* fileName) { return Out(N().getDocumentPath(S(fileName))); }
void saveThumbImage(const char* imageStr) { N().saveThumbImage(S(imageStr)); }

void QCloudInit(const char* objName) { N().QCloudInit(S(objName)); }
// Returns without a result; the photo's address arrives later as an onSelectPhotoFinish message.
void StartSelectPhotoActivity(const char* fileName, const char* imageUrl) {
  N().StartSelectPhotoActivity(S(fileName), S(imageUrl));
}
void DeletePhoto(const char* fileName) { N().DeletePhoto(S(fileName)); }
// Not a yes or no: the text is the picture's path relative to the documents folder, empty when
// there is no such file.
char* isExist(const char* fileName) { return Out(N().isExist(S(fileName))); }

void registerKeyboardListener() { N().registerKeyboardListener(); }
void removeKeyboardListener() { N().removeKeyboardListener(); }

// Call this before the vuvev functions that answer, since a reply's target is fixed when its call
// is made.
void vuvevSetMessageObjName(const char* objName) { N().vuvevSetMessageObjName(S(objName)); }
void vuvevInit(const char* param) { N().vuvevInit(S(param)); }
void vuvevLogin(const char* ext) { N().vuvevLogin(S(ext)); }
void vuvevLogout() { N().vuvevLogout(); }
void vuvevUserCenter(const char* param) { N().vuvevUserCenter(S(param)); }
void vuvevEnterGame(const char* param) { N().vuvevEnterGame(S(param)); }
// The amount travels as text and is not parsed. Custom info over the 32 limit gets no onPayFinish,
// so callers cannot count on a reply.
void vuvevPayWithAmount(const char* amount, const char* custominfo, const char* productname, const char* productuid,
                        const char* ext) {
  N().vuvevPayWithAmount(S(amount), S(custominfo), S(productname), S(productuid), S(ext));
}
void vuvevLeavePlatformUI() { N().vuvevLeavePlatformUI(); }
void vuvevBindAcount() { N().vuvevBindAcount(); }
void openWWWURL(const char* url, const char* ext) { N().openWWWURL(S(url), S(ext)); }

}  // extern "C"
