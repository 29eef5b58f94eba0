#pragma once
// Voice messages as the game drives them: the one "VoiceTool" object that
// starts and stops recording and playback through the phone's voice
// functions, receives their answers by name, and sends a recording as a chat
// message once it is uploaded. VoiceIosState wraps the C functions.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "chat/module_chat.pb.h"
#include "engine/behaviour.h"

class VoiceIosState {
 public:
  static void setSpeexObjName(const std::string& objName);
  static void setUnityObjName(const std::string& objName) { setSpeexObjName(objName); }
  static void speexsdkInit(const std::string& gameId, const std::string& userId, const std::string& serverUrl);
  // The server address is the native layer's setting: the game passes none.
  static void init(const std::string& gameId, const std::string& userId, const std::string& serverUrl);
  static void sdkStartRecord(int type);
  static void sdkStopRecord();
  static void sdkStartPlay(const std::string& recordID, int type);
  static void sdkStopPlay();
  static void sdkUploadRecord(const std::string& recordID);
  static void sdkClearRecord(const std::string& audioId, int type);
};

class VoiceTool : public engine::Behaviour {
 public:
  static constexpr const char* kObjectName = "VoiceTool";
  static constexpr int kMaxDuration = 30;

  VoiceTool();
  VoiceTool(const VoiceTool& o);
  ~VoiceTool() override;

  static void Init();
  static VoiceTool* Instance();

  void registerGameUser(const std::string& gameId, const std::string& userId);
  void startRecord(int type);
  void stopRecord();
  void startPlay(const std::string& recordID, int type);
  void stopPlay();
  void uploadRecord(const std::string& recordID);
  void clearRecord(const std::string& audioId, int type);

  void onRecordStart(std::string msg);
  void onRecordFinish(std::string msg);
  void onUploadFinish(std::string msg);
  void onPlayerStart(std::string msg);
  void onPlayerFinish(std::string msg);
  void onPlayerStatus(std::string msg);

  // The recording being made; the chat popup fills it at each press.
  module_chat::PBChatContent content;
  std::string recordId = "-1";
  std::map<std::string, module_chat::PBChatContent> recordData;
  // Run at the end of each playback (the chat popup's auto-play).
  std::function<void()> EndPlay;

 protected:
  void Awake() override;

 private:
  void init();
  void RegisterCallbacks();
  static void Mute(bool mute);
};
