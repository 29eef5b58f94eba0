/*
 * Runs the voice messages of the chat: it names and starts recordings, uploads finished files, and
 * plays messages from disk or after a download. The recorder and player managers call back into
 * the same object, which turns each event into a message for the game. Two atomic flags,
 * isRecording_ and isPlaying_, keep the two activities apart and make a second tap act as a stop.
 * Callbacks and background jobs can run off the main thread, so the object name and the current id
 * sit behind mutexes.
 */
#include "native/voice/speex_util.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <mutex>

#include "device/audio_devices.h"
#include "device/main_queue.h"
#include "engine/atomic_file.h"
#include "engine/debug.h"
#include "native/bridge/game_messages.h"
#include "native/update/background_work.h"
#include "native/update/file_util.h"
#include "native/update/http_loads.h"

namespace native {
namespace {

// Guards objName_, which setSpeexObjName writes while worker threads may be sending.
std::mutex g_name_mutex;
// The request's content type and the body must carry the same boundary, so both read it from here.
constexpr const char* kBoundary = "AaB03x";

}  // namespace

namespace FileHelper {

bool IsPlainVoiceId(const std::string& voiceId) {
  // An id becomes the last part of a path, so separators, a NUL byte and the two dot names are
  // refused: "../escape" fails on its slash.
  return !voiceId.empty() && voiceId != "." && voiceId != ".." && voiceId.find('/') == std::string::npos &&
         voiceId.find('\\') == std::string::npos && voiceId.find('\0') == std::string::npos;
}

std::string VoiceFile(const std::string& voiceId, const std::string& type) {
  if (!IsPlainVoiceId(voiceId)) return {};
  // Only "1" selects the documents folder; "0" and any other text select the temporary one.
  return ((type == "1" ? Roots().documents : Roots().temp) / "voice" / voiceId).string();
}

std::string VoicePath(const std::string& voiceId, const std::string& type) {
  std::string path = VoiceFile(voiceId, type);
  if (path.empty()) return path;
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  return path;
}

}  // namespace FileHelper

std::string VoiceUploadBody(const std::string& voiceId, const std::string& fileBytes) {
  // Each part opens with "--" and the boundary. The last line adds a closing "--" and has no line
  // break after it.
  const std::string crlf = "\r\n", line = std::string("--") + kBoundary;
  return line + crlf + "Content-Disposition: form-data; name=\"name\"" + crlf + crlf + voiceId + crlf + line + crlf +
         "Content-Disposition: form-data; name=\"file\"; filename=\"" + voiceId + "\"" + crlf +
         "Content-Type: application/octet-stream" + crlf + crlf + fileBytes + crlf + line + "--";
}

SpeexUtil& SpeexUtil::defaultSpeexSDK() {
  static SpeexUtil sdk;
  return sdk;
}

void SpeexUtil::Send(const std::string& method, const std::string& text) {
  std::string name;
  {
    // The name is copied and the lock released before the message goes out, so a receiver may call
    // setSpeexObjName without a deadlock.
    std::lock_guard<std::mutex> lock(g_name_mutex);
    name = objName_;
  }
  if (!name.empty()) SendToGame(name, method, text);
}

void SpeexUtil::ForceSpeaker() {
  // The match is on part of the route name, so "Headphones" keeps its sound and other routes go to
  // the speaker.
  if (device::AudioSession::routeName().find("Head") == std::string::npos) device::AudioSession::OverrideToSpeaker();
}

std::string SpeexUtil::ServiceUrl() const { return servurl_.empty() ? settings_.serviceUrl : servurl_; }

std::string SpeexUtil::voiceUniqueId() const {
  std::lock_guard<std::mutex> lock(id_mutex_);
  return voiceUniqueId_;
}

void SpeexUtil::SetVoiceId(const std::string& id) {
  std::lock_guard<std::mutex> lock(id_mutex_);
  voiceUniqueId_ = id;
}

void SpeexUtil::setSpeexObjName(const std::string& name) {
  std::lock_guard<std::mutex> lock(g_name_mutex);
  objName_ = name;
}

void SpeexUtil::speexsdkInit(const std::string& gameId, const std::string& userId, const std::string& serverUrl) {
  gameid_ = gameId;
  userid_ = userId;
  servurl_ = serverUrl;
  ForceSpeaker();
}

void SpeexUtil::startRecord(const std::string& type) {
  // A playback blocks recording, while a running recording is ended by the same call.
  if (isPlaying_) return;
  RecorderManager& recorder = RecorderManager::sharedManager();
  if (isRecording_) {
    isRecording_ = false;
    recorder.stopRecording();
    return;
  }
  // The last recording may still wait for its delayed stop: it ends now and keeps its own file.
  if (recorder.recording()) recorder.stopRecording();
  // Ids name files: two recordings in one second must not share one.
  double seconds = static_cast<double>(std::time(nullptr));
  // Example: with a last id time of 1000 and the clock still at 1000, the new id takes 1001, and
  // another in that second takes 1002.
  if (seconds <= lastIdSeconds_) seconds = lastIdSeconds_ + 1;
  lastIdSeconds_ = seconds;
  char id[256];
  std::snprintf(id, sizeof id, "%s_%s_%.0f", gameid_.c_str(), userid_.c_str(), seconds);
  // The encoding thread writes the file whole and makes its folder: a first recording on a
  // fresh phone made it here, in the press's frame.
  const std::string path = FileHelper::VoiceFile(id, type);
  if (path.empty()) {
    engine::Debug::LogWarning("voice: the ids make no file name: " + std::string(id));
    return;
  }
  isRecording_ = true;
  // The id is set and announced before capture starts, because a failed start reports through
  // recordingFailed, which reads it.
  SetVoiceId(id);
  Send("onRecordStart", id);
  recorder.setDelegate(this);
  recorder.startRecording(path);
}

void SpeexUtil::stopRecord() {
  // The flag falls at once although the recorder runs on until its delayed stop. That is why
  // startRecord also asks the recorder itself.
  isRecording_ = false;
  RecorderManager::sharedManager().stopRecordingDelay();
}

void SpeexUtil::recordingStopped() {
  isRecording_ = false;
  Send("onRecordFinish", "");
}

void SpeexUtil::recordingTimeout() {
  isRecording_ = false;
  RecorderManager::sharedManager().stopRecording();
}

void SpeexUtil::recordingFailed(const std::string& message) {
  isRecording_ = false;
  engine::Debug::LogWarning("voice: " + message);
  RecorderManager::sharedManager().cancelRecording();
  // The suffix ":3" stands where a finished recording has its seconds, and no upload follows.
  Send("onRecordFinish", voiceUniqueId() + ":3");
}

void SpeexUtil::recordingFinishedWithFileName(const std::string& path, double seconds) {
  // A recording's id is its file's name: a later recording may have begun meanwhile.
  const std::string voiceId = std::filesystem::path(path).filename().string();
  char ss[16];
  // Whole seconds within the minute, two digits: 3.7 gives "03", 30 gives "30" and 62.9 gives
  // "02".
  std::snprintf(ss, sizeof ss, "%02li", static_cast<long>(std::floor(seconds)) % 60);
  Send("onRecordFinish", voiceId + ":" + ss);
  // The upload runs on the calling thread, so its result always follows the length sent above.
  Send("onUploadFinish", Upload(path, voiceId));
}

std::string SpeexUtil::Upload(const std::string& path, const std::string& voiceId) {
  const std::string bytes = engine::ReadWholeFile(path).value_or("");
  const HttpReply reply = PostBody(ServiceUrl() + "/acceptVoice/index.php",
                                   std::string("multipart/form-data; boundary=") + kBoundary,
                                   VoiceUploadBody(voiceId, bytes), 10, kSmallAnswerBytes);
  // Only a voice the service took counts as sent.
  if (!reply.ok())
    engine::Debug::LogWarning("voice: the upload of " + voiceId + " failed (" +
                              (reply.transportOk ? std::to_string(reply.status) : reply.error) + ")");
  return voiceId + (reply.ok() ? ":0" : ":1");
}

bool SpeexUtil::uploadRecord(const std::string& type, const std::string& voiceId) {
  if (isPlaying_ || isRecording_) return false;
  const std::string path = FileHelper::VoicePath(voiceId, type);
  if (path.empty()) return false;
  if (!FileUtil::FileExist(path)) {
    // The message names the current id, not the one asked for.
    Send("onRecordFinish", voiceUniqueId() + ":0");
    return false;
  }
  // Path and id are captured by value because the job outlives this call.
  BackgroundWork::Run([this, path, voiceId] { Send("onUploadFinish", Upload(path, voiceId)); });
  return true;
}

void SpeexUtil::startPlay(const std::string& type, const std::string& voiceId) {
  if (isRecording_) return;
  if (!FileHelper::IsPlainVoiceId(voiceId)) return;
  // Set before the stop below, so a playback ended by this tap reports its finish under the new
  // id.
  SetVoiceId(voiceId);
  PlayerManager& player = PlayerManager::sharedManager();
  if (isPlaying_) {
    isPlaying_ = false;
    player.stopPlaying();
    return;
  }
  const std::string path = FileHelper::VoicePath(voiceId, type);
  if (FileUtil::FileExist(path)) {
    isPlaying_ = true;
    Send("onPlayerStart", voiceId);
    if (type == "1") ForceSpeaker();
    player.setDelegate(nullptr);  // a previous playback's stop is not told
    player.playAudioWithFileName(path, this);
    return;
  }
  Download(type, voiceId);
}

void SpeexUtil::Download(const std::string& type, const std::string& voiceId) {
  // The id may hold characters such as "&" or "=", which would otherwise split the query.
  const std::string url = ServiceUrl() + "/acceptVoice/index.php?act=sendVoice&file=" + EscapeQueryValue(voiceId);
  // Stored on the worker too (temporary file, then rename); the main loop hears of it once it is in place.
  BackgroundWork::Run([this, url, type, voiceId] {
    const HttpReply reply = LoadURL(url, 60, kVoiceBytes);
    const std::string path = FileHelper::VoicePath(voiceId, type);
    // An error page is no voice: nothing is kept, and the player hears the end.
    const bool kept = reply.ok() && engine::WriteFileAtomically(path, reply.body);
    if (!kept) FileUtil::FileDelete(path);
    const std::string failure =
        reply.ok() ? std::string() : reply.transportOk ? std::to_string(reply.status) : reply.error;
    // Player and flag changes go back to the main loop, with the results copied into the job.
    device::MainQueue::Post([this, ok = reply.ok(), failure, kept, path, voiceId] {
      if (!ok) {
        engine::Debug::LogWarning("voice: the download of " + voiceId + " failed (" + failure + ")");
        ForceSpeaker();
        Send("onPlayerFinish", voiceUniqueId());
        return;
      }
      if (!kept) return;
      PlayerManager::sharedManager().setDelegate(nullptr);
      isPlaying_ = true;
      Send("onPlayerStart", voiceId);
      PlayerManager::sharedManager().playAudioWithFileName(path, this);
    });
  });
}

void SpeexUtil::stopPlay() {
  PlayerManager::sharedManager().stopPlaying();
  ForceSpeaker();
}

void SpeexUtil::playingStoped() {
  // Cleared before the message, so a handler may start the next playback or recording right away.
  isPlaying_ = false;
  ForceSpeaker();
  Send("onPlayerFinish", voiceUniqueId());
}

void SpeexUtil::clearRecord(const std::string& voiceId) {
  // No storage type is given, so both folders are tried.
  for (const char* type : {"1", "0"}) {
    const std::string path = FileHelper::VoicePath(voiceId, type);
    if (!path.empty()) FileUtil::FileDelete(path);
  }
}

void SpeexUtil::Join() {
  BackgroundWork::JoinAll();
  RecorderManager::sharedManager().Join();
}

void SpeexUtil::Reset() {
  // Running uploads still read the service address and object name, so they must end before the
  // fields are cleared.
  Join();
  setSpeexObjName("");
  gameid_.clear();
  userid_.clear();
  servurl_.clear();
  SetVoiceId("");
  lastIdSeconds_ = 0;
  isRecording_ = isPlaying_ = false;
  settings_ = VoiceSettings();
}

}  // namespace native
