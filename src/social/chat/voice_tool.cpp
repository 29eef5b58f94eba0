/*
 * Passes recording and playback requests to the native voice functions and handles the answers,
 * which come back as text to methods registered by name. A recording moves from stopRecord to
 * onRecordFinish, which stores the pending `content` under the recording's id, and then to
 * onUploadFinish, which looks that id up and sends the message through NetManager. A single shared
 * reference holds the tool and is set when it awakes. Starting a recording or playback mutes the
 * game's audio, so stopping it, or the end of playback, has to unmute it.
 */
#include "social/chat/voice_tool.h"

#include <exception>

#include "core/language_util.h"
#include "core/textutil/cs_number.h"
#include "core/textutil/strings.h"
#include "engine/debug.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "login/bridge/native_functions.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "social/chat/chat_common.h"
#include "social/chat/chat_popup.h"
#include "tween/audio/audio_manager.h"
#include "ui/overlay/toast_data.h"
#include "ui/panel_manager.h"
#include "ui/overlay/toasts.h"

namespace {

// A function-local static, so the reference is built at its first use. It stays empty until init()
// fills it, which has to happen before Instance() can give a tool.
engine::Ref<VoiceTool>& VoiceToolRef() {
  static engine::Ref<VoiceTool> instance;
  return instance;
}

void Log(const std::string& line) { engine::Debug::Log(line); }


// "<id>:<value>": the id ("-1" without one) and the value (none without one).
std::pair<std::string, std::optional<int32_t>> IdAndValue(const std::string& msg) {
  const std::vector<std::string> parts = textutil::Split(msg, ':');
  std::string id = parts.empty() ? "-1" : parts[0];
  std::optional<int32_t> value;
  // "abc:05" gives the id "abc" and 5, "abc" alone gives no value, and a second part that is not a
  // number gives 0. Parts after the second are ignored.
  if (parts.size() >= 2) value = textutil::ParseInt32Or(parts[1], 0);
  return {std::move(id), value};
}

}  // namespace

// ---- VoiceIosState

void VoiceIosState::setSpeexObjName(const std::string& objName) { ::setSpeexObjName(objName.c_str()); }

void VoiceIosState::speexsdkInit(const std::string& gameId, const std::string& userId, const std::string& serverUrl) {
  ::speexsdkInit(gameId.c_str(), userId.c_str(), serverUrl.c_str());
}

// The third argument is unnamed and dropped, so an address given by a caller has no effect.
void VoiceIosState::init(const std::string& gameId, const std::string& userId, const std::string&) {
  speexsdkInit(gameId, userId, "");
}

// The native function takes the type as decimal text. The temporary string lives only until the
// call returns, so the pointer is not valid after it.
void VoiceIosState::sdkStartRecord(int type) {
  Log("sdkStartRecord");
  ::startRecord(std::to_string(type).c_str());
}

void VoiceIosState::sdkStopRecord() {
  Log("sdkStopRecord");
  ::stopRecord();
}

void VoiceIosState::sdkStartPlay(const std::string& recordID, int type) {
  Log("sdkStartPlay");
  ::startPlay(recordID.c_str(), std::to_string(type).c_str());
}

void VoiceIosState::sdkStopPlay() {
  Log("sdkStopPlay");
  ::stopPlay();
}

void VoiceIosState::sdkUploadRecord(const std::string& recordID) {
  Log("sdkUploadRecord");
  ::uploadRecord("0", recordID.c_str());
}

void VoiceIosState::sdkClearRecord(const std::string& audioId, int type) {
  Log("sdkClearRecord");
  ::clearRecord(audioId.c_str(), std::to_string(type).c_str());
}

// ---- VoiceTool

VoiceTool::VoiceTool() { RegisterCallbacks(); }

// The copy takes over the pending and stored recordings but not EndPlay, and it registers its own
// handlers by name.
VoiceTool::VoiceTool(const VoiceTool& o)
    : engine::Behaviour(o), content(o.content), recordId(o.recordId), recordData(o.recordData) {
  RegisterCallbacks();
}

VoiceTool::~VoiceTool() = default;

void VoiceTool::RegisterCallbacks() {
  RegisterMethod("onRecordStart", &VoiceTool::onRecordStart);
  // Both spellings lead to the same handler, so a start reported under either name arrives.
  RegisterMethod("OnRecordStart", &VoiceTool::onRecordStart);
  RegisterMethod("onRecordFinish", &VoiceTool::onRecordFinish);
  RegisterMethod("onUploadFinish", &VoiceTool::onUploadFinish);
  RegisterMethod("onPlayerStart", &VoiceTool::onPlayerStart);
  RegisterMethod("onPlayerFinish", &VoiceTool::onPlayerFinish);
  RegisterMethod("onPlayerStatus", &VoiceTool::onPlayerStatus);
}

void VoiceTool::Init() {
  // The lookup by name makes repeated calls harmless: only the first creates the object, which
  // then survives scene loads.
  if (engine::GameObject::Find(kObjectName)) return;
  engine::GameObject* go = engine::GameObject::Create(kObjectName);
  engine::Object::DontDestroyOnLoad(go);
  go->AddComponent<VoiceTool>();
}

VoiceTool* VoiceTool::Instance() { return VoiceToolRef().get(); }

void VoiceTool::Awake() {
  // A second tool removes its whole game object and returns before init(), so the shared reference
  // and the name given to the native side stay with the first.
  if (VoiceToolRef() && VoiceToolRef().get() != this) {
    engine::Object::DestroyImmediate(gameObject());
    return;
  }
  init();
}

void VoiceTool::init() {
  VoiceToolRef() = engine::Ref<VoiceTool>(this);
  try {
    // The native side is told this object's name, the one its answers are addressed to. The
    // reference is already set, so an exception here costs a warning but Instance() still finds
    // the tool.
    VoiceIosState::setSpeexObjName(gameObject()->name());
  } catch (const std::exception&) {
    engine::Debug::LogWarning("ios voice init failed");
  }
}

void VoiceTool::registerGameUser(const std::string& gameId, const std::string& userId) {
  Log("voice_registerGameUser:" + gameId + "," + userId);
  VoiceIosState::init(gameId, userId, "");
}

void VoiceTool::Mute(bool mute) {
  if (AudioManager* audio = AudioManager::Instance()) audio->SetMute(mute);
}

void VoiceTool::startRecord(int type) {
  // Muted before the native call, so the game's own sound is already off when recording begins.
  // stopRecord lifts it.
  Mute(true);
  VoiceIosState::sdkStartRecord(type);
}

void VoiceTool::stopRecord() {
  Mute(false);
  VoiceIosState::sdkStopRecord();
}

void VoiceTool::startPlay(const std::string& recordID, int type) {
  Mute(true);
  VoiceIosState::sdkStartPlay(recordID, type);
}

void VoiceTool::stopPlay() {
  Mute(false);
  VoiceIosState::sdkStopPlay();
}

void VoiceTool::uploadRecord(const std::string& recordID) { VoiceIosState::sdkUploadRecord(recordID); }

void VoiceTool::clearRecord(const std::string& audioId, int type) { VoiceIosState::sdkClearRecord(audioId, type); }

void VoiceTool::onRecordStart(std::string msg) { Log("onRecordStart : " + msg); }

void VoiceTool::onRecordFinish(std::string msg) {
  Log("onRecordFinish : " + msg);
  auto [id, seconds] = IdAndValue(msg);
  // One is taken off the reported value and the result is capped at 30: "x:05" gives 4 and "x:45"
  // gives 44, cut to 30. A message without a value gives -2, which onUploadFinish later treats as
  // too short.
  const int32_t duration = std::min(seconds ? *seconds - 1 : -2, kMaxDuration);
  auto known = recordData.find(id);
  if (known != recordData.end()) {
    // A repeated finish for a known id changes only the duration. The stored message keeps the
    // channel and text it was first saved with.
    known->second.set_voice_duration(duration);
    return;
  }
  content.set_voice_duration(duration);
  recordData[id] = content;
}

void VoiceTool::onUploadFinish(std::string msg) {
  auto [id, result] = IdAndValue(msg);
  const int32_t code = result.value_or(-1);
  // Set before the lookup, so recordId follows the last upload even for an id that was never
  // recorded. A failed upload, or one without a result, sets it to "-1".
  recordId = code == 0 ? id : "-1";
  Log("onUploadFinish : " + msg);
  auto stored = recordData.find(id);
  if (stored == recordData.end()) return;
  module_chat::PBChatContent& voice = stored->second;
  // The id goes behind the text already stored: "#:Record:#" becomes "#:Record:#" followed by the
  // id, which tells the receiver what to play.
  voice.set_content(voice.content() + id);
  if (code != 0) {
    ToastKey("Chat_SendRecordNotice1");
    return;
  }
  // Stored durations are already one lower than reported, so "x:01" is stored as 0 and stops here,
  // while "x:02" is stored as 1 and is sent.
  if (voice.voice_duration() < 1) {
    ToastKey("Chat_SendRecordNotice2");
    return;
  }
  if (NetManager::isInstance()) NetManager::Instance().GameRequest().ChatSend(voice);
}

void VoiceTool::onPlayerStart(std::string) { ChatPopup::isRecordPlaying = true; }

void VoiceTool::onPlayerFinish(std::string msg) {
  Mute(false);
  ChatPopup::isRecordPlaying = false;
  Log("RecordId : " + msg);
  if (EndPlay) {
    // Runs a copy, because the callback may replace or clear EndPlay, which would destroy the
    // function while it is still running.
    std::function<void()> next = EndPlay;
    next();
  }
}

void VoiceTool::onPlayerStatus(std::string) {}
