#pragma once
// The voice-message service behind the chat's voice messages: record from
// the microphone into a voice file and upload it, play a message from its
// file or download it first. Every result goes to the object named by
// setSpeexObjName as (method, text).
#include <atomic>
#include <mutex>
#include <string>

#include "native/voice/voice_sessions.h"

namespace native {

struct VoiceSettings {
  std::string serviceUrl;  // used when the game passes no server address
};

namespace FileHelper {
// The file of a voice id in the "voice" folder of the documents folder
// (storage type "1") or of the temporary folder (any other); the folder is
// made. Empty for an id that is not a plain file name.
std::string VoicePath(const std::string& voiceId, const std::string& type);
// The same file, its folder not made: for a file that is written whole, which makes its folder.
std::string VoiceFile(const std::string& voiceId, const std::string& type);
bool IsPlainVoiceId(const std::string& voiceId);
}  // namespace FileHelper

// The multipart body of an upload (boundary "AaB03x").
std::string VoiceUploadBody(const std::string& voiceId, const std::string& fileBytes);

class SpeexUtil : public RecorderDelegate, public PlayerDelegate {
 public:
  static SpeexUtil& defaultSpeexSDK();

  void SetSettings(VoiceSettings settings) { settings_ = std::move(settings); }
  void setSpeexObjName(const std::string& name);
  void speexsdkInit(const std::string& gameId, const std::string& userId, const std::string& serverUrl);
  void startRecord(const std::string& type);
  void stopRecord();
  void startPlay(const std::string& type, const std::string& voiceId);
  void stopPlay();
  bool uploadRecord(const std::string& type, const std::string& voiceId);
  void clearRecord(const std::string& voiceId);

  void recordingStopped() override;
  void recordingFinishedWithFileName(const std::string& path, double seconds) override;
  void recordingTimeout() override;
  void recordingFailed(const std::string& message) override;
  void playingStoped() override;

  bool isRecording() const { return isRecording_; }
  bool isPlaying() const { return isPlaying_; }
  std::string voiceUniqueId() const;
  // Waits for uploads and downloads still running (tests and quit).
  void Join();
  void Reset();

 private:
  void Send(const std::string& method, const std::string& text);
  void ForceSpeaker();
  std::string ServiceUrl() const;
  std::string Upload(const std::string& path, const std::string& voiceId);
  void Download(const std::string& type, const std::string& voiceId);

  VoiceSettings settings_;
  std::string objName_, gameid_, userid_, servurl_;
  // Written on the main thread, read also where sessions report (writer, decoder, output threads).
  mutable std::mutex id_mutex_;
  std::string voiceUniqueId_;
  double lastIdSeconds_ = 0;  // the time in the last recording's id
  std::atomic<bool> isRecording_{false};
  std::atomic<bool> isPlaying_{false};
  void SetVoiceId(const std::string& id);
};

}  // namespace native
