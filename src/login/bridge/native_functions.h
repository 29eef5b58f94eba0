#pragma once
// The C functions through which the game reaches the phone's native layer and
// the publisher's SDK facade. Text arguments are NUL-terminated UTF-8 that the
// caller owns and frees after the call; a null argument reads as empty. Text
// results are NUL-terminated UTF-8 allocated by the native side with the C
// allocator; the caller converts and frees them (TakeNativeText). Answers that
// come later arrive as named messages to the scene object "PlatFormInterface".
#include <cstdlib>
#include <string>

extern "C" {

// Application, device and update.
char* GetIOSClientVersion();
char* GetIOSLanchVersion();
char* GetDeviceUUID();
char* GetIOSConfigItem(const char* key);
char* GetDocumentPath();
char* getIsShowSpecial();
char* GetUpdateInfor();
char* GetServerListUrl();
void checkUpdate();
void showIOSWebView(const char* url);

// Statistics.
void QVBIfetchEventInterface(const char* info);

// Messenger share and screen capture ("0" a chat, "1" the timeline).
void WXInit(const char* objName);
void WXShareMessage(const char* sendType, const char* contentStr);
void WXShareImage(const char* sendType, const char* imageName);
void WXShareLink(const char* type);
void saveCurrentImage();
char* getDocumentPath(const char* fileName);
void saveThumbImage(const char* imageStr);

// Photo and image cloud.
void QCloudInit(const char* objName);
void StartSelectPhotoActivity(const char* fileName, const char* imageUrl);
void DeletePhoto(const char* fileName);
char* isExist(const char* fileName);

// Keyboard observer.
void registerKeyboardListener();
void removeKeyboardListener();

// SDK facade.
void vuvevSetMessageObjName(const char* objName);
void vuvevInit(const char* param);
void vuvevLogin(const char* ext);
void vuvevLogout();
void vuvevUserCenter(const char* param);
void vuvevEnterGame(const char* param);
void vuvevPayWithAmount(const char* amount, const char* custominfo, const char* productname, const char* productuid,
                        const char* ext);
void vuvevLeavePlatformUI();
void vuvevBindAcount();
void openWWWURL(const char* url, const char* ext);

}  // extern "C"

// A native text result as a string; frees it. Null gives the empty text.
inline std::string TakeNativeText(char* text) {
  if (!text) return {};
  std::string out(text);
  std::free(text);
  return out;
}

// Voice messages: answers go to the object named by setSpeexObjName.
extern "C" {
void setSpeexObjName(const char* objName);
void speexsdkInit(const char* gameId, const char* userId, const char* serverUrl);
void startRecord(const char* type);
void stopRecord();
void startPlay(const char* recordID, const char* type);
void stopPlay();
bool uploadRecord(const char* type, const char* recordID);
void clearRecord(const char* recordID, const char* type);
}  // extern "C"
