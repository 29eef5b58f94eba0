#pragma once
// The phone's native layer and the publisher's SDK as the game reaches them:
// the C functions of the bridge's boundary are defined on top of this class
// (native_functions.cpp). It records every call with its arguments, answers
// the device questions from a table that a test or the client sets, and sends
// the SDK's answers (init, login, logout, purchase, ...) as named messages to
// the callback object in a later frame, as the SDK would.
//
//   auto& native = device::NativeStandIn::Shared();
//   native.table().updateInfoUrl = server.Url("/notice.xml");
//   native.SetAccount({"u-1", "t-1"});                  // what a login answers
//   native.Answer("vuvevLogin", {});                    // or: the login sheet stays open
//   native.Send("onLoginCancel", "");                    // later, by hand
//   native.calls("vuvevInit")                           // what the game called
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace device {

// One call of a native function with its text arguments as passed.
struct NativeCall {
  std::string function;
  std::vector<std::string> args;
};

// One message the native side sends back: a method of the callback object with one text.
struct NativeReply {
  std::string method;
  std::string text;
  int delayFrames = 1;  // delivered this many frames after the call (1: the next frame)
};

// The account the stand-in's SDK logs in.
struct SdkAccount {
  std::string userId = "demo-player";
  std::string token = "demo-token";
  std::string userName;  // sent along when not empty
  std::string userType;
};

class NativeStandIn {
 public:
  static constexpr const char* kCallbackObject = "PlatFormInterface";
  static constexpr size_t kMaxCustomInfo = 32;

  // What the device answers.
  struct Table {
    std::string clientVersion = "1.0.0";            // GetIOSClientVersion (at most three parts are given)
    std::string launchVersion = "1.0.0";            // GetIOSLanchVersion
    std::string deviceId = "5E0C8A61-3C1F-4E1B-9A4E-0000000000A1";  // GetDeviceUUID
    std::map<std::string, std::string> configItems;  // GetIOSConfigItem; an empty "ADID" reads "0"
    std::optional<std::string> documentPath;         // GetDocumentPath; none: the engine's documents folder
    std::string isShowSpecial = "0";                 // getIsShowSpecial (the review flag)
    std::string updateInfoUrl;                       // GetUpdateInfor (the notice address)
    std::string serverListUrl;                       // GetServerListUrl
    std::string photoUploadUrl = "http://127.0.0.1/photo/";  // a picked photo ends up here; empty: the upload fails
    bool photoDeleteSucceeds = true;
    std::string shareResult = "0";                   // onShareWXFinish of an image share
    bool messengerInstalled = true;
    int voiceSeconds = 5;                            // a recording's length when it is stopped
    bool voiceUploadSucceeds = true;
    int voicePlayFrames = 30;                        // a playback ends this many frames after it starts
  };

  // The one stand-in the C functions use.
  static NativeStandIn& Shared();
  // Back to the default table and answers, no calls recorded, nothing pending.
  void Reset();

  Table& table() { return table_; }
  void SetAccount(SdkAccount account);
  const SdkAccount& account() const { return account_; }

  // The replies sent after each call of `function` ("vuvevLogin"), replacing
  // the default ones. With several sets, each call takes the next and the last
  // stays; an empty set answers nothing. "{login}" in a text is the login
  // payload of the current account, "{now}" the Unix time in seconds.
  void Answer(const std::string& function, std::vector<NativeReply> replies);
  void Answers(const std::string& function, std::vector<std::vector<NativeReply>> sets);
  // Sends a message to the callback object now (delivered at the next frame).
  void Send(const std::string& method, const std::string& text, int delayFrames = 1);

  // The calls so far, in order, the newest kKeptCalls of them; the calls of
  // one function; their count. The bound keeps a long run from holding every
  // call it made; it is hundreds of times what a test or a whole road reads
  // (a road makes a few dozen calls from start-up to its end).
  static constexpr size_t kKeptCalls = 10000;
  std::vector<NativeCall> calls() const;
  std::vector<std::vector<std::string>> calls(const std::string& function) const;
  size_t count(const std::string& function) const;
  void ClearCalls();
  // A call the native layer answered itself (the SDK's), kept with the others.
  void RecordCall(const char* function, std::vector<std::string> args) { Record(function, std::move(args)); }
  // The event texts handed to the statistics service, in order.
  std::vector<std::string> statistics() const;

  // The keyboard as the user raises it: the engine's keyboard changes, and
  // while the game observes it the callbacks are sent.
  void ShowKeyboard(float height);
  void HideKeyboard();
  bool keyboardObserved() const { return keyboard_observed_; }

  // Where the callbacks go: the SDK's to the name the game set, the share and
  // photo ones to the names they were initialised with.
  std::string sdkObject() const;
  std::string photoObject() const;

  // Moves delayed replies on; the stand-in's own object calls it every frame.
  void Pump();

  // ---- the native functions, called by the C boundary ----
  std::string GetIOSClientVersion();
  std::string GetIOSLanchVersion();
  std::string GetDeviceUUID();
  std::string GetIOSConfigItem(const std::string& key);
  std::string GetDocumentPath();
  std::string getIsShowSpecial();
  std::string GetUpdateInfor();
  std::string GetServerListUrl();
  void checkUpdate();
  void showIOSWebView(const std::string& url);
  void QVBIfetchEventInterface(const std::string& info);
  void WXInit(const std::string& objName);
  void WXShareMessage(const std::string& sendType, const std::string& content);
  void WXShareImage(const std::string& sendType, const std::string& imageName);
  void WXShareLink(const std::string& type);
  void saveCurrentImage();
  std::string getDocumentPath(const std::string& fileName);
  void saveThumbImage(const std::string& imagePath);
  void QCloudInit(const std::string& objName);
  void StartSelectPhotoActivity(const std::string& fileName, const std::string& imageUrl);
  void DeletePhoto(const std::string& fileName);
  std::string isExist(const std::string& fileName);
  void registerKeyboardListener();
  void removeKeyboardListener();
  void vuvevSetMessageObjName(const std::string& objName);
  void vuvevInit(const std::string& param);
  void vuvevLogin(const std::string& ext);
  void vuvevLogout();
  void vuvevUserCenter(const std::string& param);
  void vuvevEnterGame(const std::string& param);
  void vuvevPayWithAmount(const std::string& amount, const std::string& customInfo, const std::string& productName,
                          const std::string& productId, const std::string& ext);
  void vuvevLeavePlatformUI();
  void vuvevBindAcount();
  void openWWWURL(const std::string& url, const std::string& ext);
  // Voice messages: answered to the object setSpeexObjName named ("{voice}"
  // in a scripted text is the current record id). Recording while playing is
  // ignored, and a second start stops the first, as on the phone.
  void setSpeexObjName(const std::string& objName);
  void speexsdkInit(const std::string& gameId, const std::string& userId, const std::string& serverUrl);
  void startRecord(const std::string& type);
  void stopRecord();
  void startPlay(const std::string& recordId, const std::string& type);
  void stopPlay();
  bool uploadRecord(const std::string& type, const std::string& recordId);
  void clearRecord(const std::string& recordId, const std::string& type);
  std::string voiceObject() const;
  bool recording() const { return voice_recording_; }

  // What vuvevEnterGame kept for later purchases.
  const std::string& enteredServerId() const { return entered_server_id_; }
  const std::string& enteredUserName() const { return entered_user_name_; }

 private:
  NativeStandIn();
  void Record(const char* function, std::vector<std::string> args);
  // Sends the replies scripted for `function` (or `fallback` when none is scripted).
  void Reply(const std::string& function, const std::vector<NativeReply>& fallback, const std::string& object);
  void Queue(const std::string& object, const NativeReply& reply);
  std::string Documents() const;
  std::string LoginPayload() const;

  struct Pending {
    int dueFrame = 0;
    std::string object, method, text;
  };

  mutable std::mutex mutex_;
  Table table_;
  SdkAccount account_;
  std::map<std::string, std::vector<std::vector<NativeReply>>> scripts_;
  std::map<std::string, size_t> answered_;
  std::deque<NativeCall> calls_;
  std::vector<Pending> pending_;
  std::string sdk_object_ = kCallbackObject;
  std::string share_object_;
  std::string photo_object_;
  bool keyboard_observed_ = false;
  float keyboard_height_ = 0;
  std::string entered_server_id_;
  std::string entered_user_name_;
  std::string voice_object_ = "VoiceTool";
  std::string voice_game_, voice_user_, voice_id_;
  bool voice_recording_ = false;
  int voice_playing_until_ = -1;
};

}  // namespace device
