#pragma once
// The game's wrappers of the native functions outside the SDK facade, and a
// few operations of its own. The first use initialises the messenger share
// and the image cloud with the callback object "PlatFormInterface".
#include <memory>
#include <string>

class PluginTool {
 public:
  // The instance, made once; making it initialises the share and the image cloud.
  static PluginTool& get_getInstance();
  // Forgets the instance (a new test: the next use initialises again).
  static void Reset();

  // ---- the native functions, under their own names ----
  static std::string GetIOSClientVersion();
  static std::string GetIOSLanchVersion();
  static std::string GetDeviceUUID();
  static std::string GetIOSConfigItem(const std::string& key);
  static std::string getIsShowSpecial();
  static std::string GetUpdateInfor();
  static std::string GetServerListUrl();
  static void checkUpdate();
  static void showIOSWebView(const std::string& url);
  static void QVBIfetchEventInterface(const std::string& info);
  static void WXInit(const std::string& objName);
  static void WXShareMessage(const std::string& sendType, const std::string& contentStr);
  static void WXShareImage(const std::string& sendType, const std::string& imageName);
  static void WXShareLink(const std::string& type);
  static void saveCurrentImage();
  static std::string getDocumentPath(const std::string& fileName);
  static void saveThumbImage(const std::string& imageStr);
  static void QCloudInit(const std::string& objName);
  static void StartSelectPhotoActivity(const std::string& fileName, const std::string& imageUrl);
  static void DeletePhoto(const std::string& fileName);
  static std::string isExist(const std::string& fileName);
  static void registerKeyboardListener();
  static void removeKeyboardListener();

  // ---- its own ----
  static std::string GetVersion();
  static std::string GetLanchVersion();
  static std::string GetDeviceMac();
  static std::string GetUpdateinforUrl();
  static bool getBServerListUpdate() { return false; }
  // True unless the native answer is "0" (the empty answer included).
  static bool GetIsShowSpecial();
  static void GetCheckUpdate(const std::string& name);
  static std::string GetFilePath(const std::string& path);
  static void showWebView(const std::string& url);
  static void setWebViewGameObject(const std::string&) {}
  static bool isWebViewSupport() { return true; }
  static bool isEventStatitisSupport() { return true; }
  // The statistics event of the unique id (eventStepId is already in it).
  static void actionStatistic(int eventId, int eventPId, int eventStepId, const std::string& eventDesc);
  // The statistics event text, as sent.
  static std::string StatisticJson(int eventId, int eventPId, const std::string& eventDesc);
  static std::string isHasPhoto(const std::string& id);
  static void startSelectPhotoActivity(const std::string& obj, const std::string& id, const std::string& imageUrl);
  static void deletePhoto(const std::string& id);
  static void shareText(const std::string& type, const std::string& content);
  static void shareImage(const std::string& type, const std::string& imagePath);
  static void shareLink(const std::string& type, const std::string& title, const std::string& description,
                        const std::string& imageUrl, const std::string& linkUrl);
  static std::string getDocFullPath(const std::string& filePath);
  static void SaveThumbImage(const std::string& filePath);
  static void getandSaveCurrentImage();
  static void initRemoteNotification(const std::string& userName);
  static void sendGameNofity(int id, const std::string& title, const std::string& content, int delay);
  static void registerNotification(int) {}
  static void unregisterNotification(int) {}

 private:
  PluginTool();
  static inline std::unique_ptr<PluginTool> mInst;
};
