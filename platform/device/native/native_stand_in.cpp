/*
 * Plays the phone's native side in memory: a native function records its call, then returns a
 * value from the table or sends messages back to a named game object. Reply picks the scripted
 * messages or the function's default ones and fills in placeholders, and Queue posts them at once
 * or parks them until Pump finds them due. The mutex is not recursive, so Record, Reply, Queue,
 * Documents and the object getters, which lock it themselves, must be called without holding it.
 * That is why many functions copy a table value in a small block first and reply after it.
 */
#include "device/native/native_stand_in.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/application.h"
#include "engine/behaviour.h"
#include "engine/debug.h"
#include "engine/game_object.h"
#include "engine/native_messages.h"
#include "engine/screen.h"
#include "engine/time.h"
#include "engine/touch_screen_keyboard.h"
#include "utf16/utf16.h"

namespace device {
namespace {

namespace fs = std::filesystem;

void Log(const std::string& line) { engine::Debug::Log("native: " + line); }

// Sends the delayed replies as their frames come.
class NativeReplyPump : public engine::Behaviour {
 protected:
  void Update() override { NativeStandIn::Shared().Pump(); }
};

engine::Ref<engine::GameObject>& PumpObject() {
  static engine::Ref<engine::GameObject> object;
  return object;
}

// Runs when the first delayed reply is parked, so a game that uses none gets no extra object.
void EnsurePump() {
  if (PumpObject()) return;
  engine::GameObject* go = engine::GameObject::Create("NativeStandIn");
  go->AddComponent<NativeReplyPump>();
  // The object has to outlive scene changes, or parked replies would have nobody to send them.
  engine::Object::DontDestroyOnLoad(go);
  PumpObject() = go;
}

// The search resumes after the inserted text, so a replacement that contains `from` is not
// expanded again and the loop ends. `from` must not be empty, as an empty text is found at every
// position.
std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

// The first three dot-separated parts of a version.
std::string ThreeParts(const std::string& version) {
  size_t dots = 0;
  for (size_t i = 0; i < version.size(); ++i)
    if (version[i] == '.' && ++dots == 3) return version.substr(0, i);
  return version;
}

// A picture of the screen's size; nothing is drawn headless, so only its header says anything.
std::string ScreenPicture(int width, int height) {
  // Writes 16 bits, high byte first: 1136 (0x0470) becomes 04 70. Larger values lose their upper
  // bits.
  auto be16 = [](std::string& s, int v) {
    s.push_back(static_cast<char>((v >> 8) & 0xFF));
    s.push_back(static_cast<char>(v & 0xFF));
  };
  std::string s("\xFF\xD8\xFF\xC0", 4);
  be16(s, 17);
  s.push_back(8);
  be16(s, height);
  be16(s, width);
  // The explicit length is needed because the literal holds a zero byte, where a plain C string
  // would end.
  s += std::string("\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01", 10);
  s += std::string("\xFF\xD9", 2);
  return s;
}

// Replaces an existing file. The stream does not create folders, so the caller makes them first; a
// missing one gives false.
bool WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  return static_cast<bool>(out);
}

}  // namespace

NativeStandIn& NativeStandIn::Shared() {
  static NativeStandIn stand_in;
  return stand_in;
}

// The constructor goes through Reset, so a fresh object and a reset one start from the same
// values.
NativeStandIn::NativeStandIn() { Reset(); }

// Drops parked replies, but messages already handed to NativeMessages are not recalled. The pump
// object stays and finds nothing to send.
void NativeStandIn::Reset() {
  std::lock_guard<std::mutex> lock(mutex_);
  table_ = Table();
  account_ = SdkAccount();
  scripts_.clear();
  answered_.clear();
  calls_.clear();
  pending_.clear();
  sdk_object_ = kCallbackObject;
  share_object_.clear();
  photo_object_.clear();
  keyboard_observed_ = false;
  keyboard_height_ = 0;
  entered_server_id_.clear();
  entered_user_name_.clear();
  voice_object_ = "VoiceTool";
  voice_game_.clear();
  voice_user_.clear();
  voice_id_.clear();
  voice_recording_ = false;
  // Below every frame number, so the "still playing" comparison is false.
  voice_playing_until_ = -1;
}

void NativeStandIn::SetAccount(SdkAccount account) {
  std::lock_guard<std::mutex> lock(mutex_);
  account_ = std::move(account);
}

void NativeStandIn::Answer(const std::string& function, std::vector<NativeReply> replies) {
  // Wraps the replies as a single set that serves every call. An empty list becomes one empty set,
  // which silences the function; it does not bring the default replies back, which Reset does.
  Answers(function, {std::move(replies)});
}

void NativeStandIn::Answers(const std::string& function, std::vector<std::vector<NativeReply>> sets) {
  std::lock_guard<std::mutex> lock(mutex_);
  scripts_[function] = std::move(sets);
  // The count belongs to the old script; without this a new one could start past its first set.
  answered_.erase(function);
}

void NativeStandIn::Send(const std::string& method, const std::string& text, int delayFrames) {
  // The target is read now, so a later vuvevSetMessageObjName does not redirect this message.
  Queue(sdkObject(), NativeReply{method, text, delayFrames});
}

std::vector<NativeCall> NativeStandIn::calls() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return {calls_.begin(), calls_.end()};
}

std::vector<std::vector<std::string>> NativeStandIn::calls(const std::string& function) const {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<std::vector<std::string>> out;
  for (const NativeCall& c : calls_)
    if (c.function == function) out.push_back(c.args);
  return out;
}

// Counts among the kept calls, so in a long run the number can fall as old calls drop out.
size_t NativeStandIn::count(const std::string& function) const { return calls(function).size(); }

void NativeStandIn::ClearCalls() {
  std::lock_guard<std::mutex> lock(mutex_);
  calls_.clear();
}

std::vector<std::string> NativeStandIn::statistics() const {
  std::vector<std::string> out;
  // RecordCall can store an entry under this name without arguments, hence the check before
  // args[0].
  for (const auto& args : calls("QVBIfetchEventInterface")) out.push_back(args.empty() ? "" : args[0]);
  return out;
}

std::string NativeStandIn::sdkObject() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return sdk_object_;
}

std::string NativeStandIn::photoObject() const {
  std::lock_guard<std::mutex> lock(mutex_);
  // Until QCloudInit has given a non-empty name, photo replies go to the common callback object.
  return photo_object_.empty() ? kCallbackObject : photo_object_;
}

void NativeStandIn::Record(const char* function, std::vector<std::string> args) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Room is made before adding, so the deque does not grow past kKeptCalls and the oldest call
  // goes first.
  if (calls_.size() >= kKeptCalls) calls_.pop_front();
  calls_.push_back({function, std::move(args)});
}

// Reads the account without locking because Reply calls it with the mutex held; locking here would
// deadlock. The ordered JSON type keeps the keys in the order written, time_stamp is a number in
// whole seconds, and the two optional names are left out when empty.
std::string NativeStandIn::LoginPayload() const {
  nlohmann::ordered_json json;
  json["userId"] = account_.userId;
  json["token"] = account_.token;
  json["time_stamp"] = engine::WallClock::NowUtcMs() / 1000;
  if (!account_.userName.empty()) json["userName"] = account_.userName;
  if (!account_.userType.empty()) json["userType"] = account_.userType;
  return json.dump();
}

void NativeStandIn::Reply(const std::string& function, const std::vector<NativeReply>& fallback,
                          const std::string& object) {
  std::vector<NativeReply> replies;
  std::string login;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = scripts_.find(function);
    // No script means the default replies. A script with no sets at all leaves `replies` empty, so
    // nothing is sent.
    if (it == scripts_.end()) {
      replies = fallback;
    } else if (!it->second.empty()) {
      size_t& n = answered_[function];
      // The index stops at the last set: with two sets, calls one, two and three use sets 0, 1 and
      // 1.
      replies = it->second[std::min(n, it->second.size() - 1)];
      ++n;
    }
    login = LoginPayload();
  }
  const std::string now = std::to_string(engine::WallClock::NowUtcMs() / 1000);
  // Works on a copy, so a script keeps its placeholders and each call gets fresh values.
  for (NativeReply r : replies) {
    // Filled in at call time, not at delivery: changing the account afterwards does not alter a
    // parked login. "{login}" goes first, so a "{now}" or "{voice}" inside the account's own texts
    // is expanded too.
    r.text = ReplaceAll(ReplaceAll(ReplaceAll(r.text, "{login}", login), "{now}", now), "{voice}", voice_id_);
    Queue(object, r);
  }
}

void NativeStandIn::Queue(const std::string& object, const NativeReply& reply) {
  // Posting already costs one frame, so delays of 1, 0 or less all take this direct path.
  if (reply.delayFrames <= 1) {
    engine::NativeMessages::Post(object, reply.method, reply.text);
    return;
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    pending_.push_back({engine::Time::frameCount() + reply.delayFrames, object, reply.method, reply.text});
  }
  // Comes after the lock is released, so no engine object is created while the mutex is held.
  EnsurePump();
}

void NativeStandIn::Pump() {
  std::vector<Pending> due;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Looks one frame ahead to make up for the frame that posting takes. A reply with delay 2
    // queued in frame 100 is due in 102; the pump posts it in 101 and it arrives in 102.
    const int next = engine::Time::frameCount() + 1;
    for (auto it = pending_.begin(); it != pending_.end();) {
      // "At or before" rather than "equal", so a reply whose frame was missed still goes out.
      if (it->dueFrame <= next) {
        due.push_back(std::move(*it));
        it = pending_.erase(it);
      } else {
        ++it;
      }
    }
  }
  // Posted after unlocking and in the order parked, so replies due together keep their sequence.
  for (const Pending& p : due) engine::NativeMessages::Post(p.object, p.method, p.text);
}

std::string NativeStandIn::Documents() const {
  std::lock_guard<std::mutex> lock(mutex_);
  // A path that is set but empty still counts as set; the engine's folder is used when there is
  // none.
  return table_.documentPath ? *table_.documentPath : engine::Application::persistentDataPath();
}

void NativeStandIn::ShowKeyboard(float height) {
  engine::TouchScreenKeyboard::Show(height);
  bool observed;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Kept even while nobody observes, so a listener registered after the keyboard rose still gets
    // the right height when it hides.
    keyboard_height_ = height;
    observed = keyboard_observed_;
  }
  if (observed) Queue(kCallbackObject, {"onShowKeyboard", "0"});
}

void NativeStandIn::HideKeyboard() {
  engine::TouchScreenKeyboard::Hide();
  bool observed;
  float height;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    observed = keyboard_observed_;
    height = keyboard_height_;
    // Read and cleared under one lock, so hiding twice reports the height once and then
    // "0.000000".
    keyboard_height_ = 0;
  }
  char text[64];
  // Six decimals, so 216 is sent as "216.000000"; even the largest float fits in the 64 bytes.
  std::snprintf(text, sizeof text, "%f", static_cast<double>(height));
  if (observed) Queue(kCallbackObject, {"onHiddenKeyboard", text});
}

// ---- device ----

std::string NativeStandIn::GetIOSClientVersion() {
  // __func__ is the bare method name, which is also the key for calls() and for scripts, so
  // renaming a method changes what tests must ask for. Recording comes before the lock because
  // Record takes it too.
  Record(__func__, {});
  std::lock_guard<std::mutex> lock(mutex_);
  return ThreeParts(table_.clientVersion);
}

std::string NativeStandIn::GetIOSLanchVersion() {
  Record(__func__, {});
  std::lock_guard<std::mutex> lock(mutex_);
  return table_.launchVersion;
}

std::string NativeStandIn::GetDeviceUUID() {
  Record(__func__, {});
  std::lock_guard<std::mutex> lock(mutex_);
  return table_.deviceId;
}

std::string NativeStandIn::GetIOSConfigItem(const std::string& key) {
  Record(__func__, {key});
  std::lock_guard<std::mutex> lock(mutex_);
  // Uses find, so asking for an unknown key does not add it to the table.
  auto it = table_.configItems.find(key);
  std::string value = it == table_.configItems.end() ? "" : it->second;
  if (key == "ADID" && value.empty()) return "0";
  return value;
}

std::string NativeStandIn::GetDocumentPath() {
  Record(__func__, {});
  return Documents();
}

std::string NativeStandIn::getIsShowSpecial() {
  Record(__func__, {});
  std::lock_guard<std::mutex> lock(mutex_);
  return table_.isShowSpecial;
}

std::string NativeStandIn::GetUpdateInfor() {
  Record(__func__, {});
  std::lock_guard<std::mutex> lock(mutex_);
  return table_.updateInfoUrl;
}

std::string NativeStandIn::GetServerListUrl() {
  Record(__func__, {});
  std::lock_guard<std::mutex> lock(mutex_);
  return table_.serverListUrl;
}

void NativeStandIn::checkUpdate() { Record(__func__, {}); }

void NativeStandIn::showIOSWebView(const std::string& url) { Record(__func__, {url}); }

void NativeStandIn::QVBIfetchEventInterface(const std::string& info) { Record(__func__, {info}); }

// ---- messenger share and screen capture ----

void NativeStandIn::WXInit(const std::string& objName) {
  Record(__func__, {objName});
  std::lock_guard<std::mutex> lock(mutex_);
  share_object_ = objName;
}

void NativeStandIn::WXShareMessage(const std::string& sendType, const std::string& content) {
  Record(__func__, {sendType, content});
  std::lock_guard<std::mutex> lock(mutex_);
  // A missing messenger leads to a warning and nothing else; this call sends no reply either way.
  if (!table_.messengerInstalled) engine::Debug::LogWarning("native: the messenger is not installed");
}

void NativeStandIn::WXShareImage(const std::string& sendType, const std::string& imageName) {
  Record(__func__, {sendType, imageName});
  std::string result;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    result = table_.shareResult;
  }
  Reply(__func__, {{"onShareWXFinish", result}}, kCallbackObject);
}

void NativeStandIn::WXShareLink(const std::string& type) { Record(__func__, {type}); }

void NativeStandIn::saveCurrentImage() {
  Record(__func__, {});
  const fs::path folder = fs::path(Documents()) / "Data" / "ScreenShot";
  std::error_code ec;
  fs::create_directories(folder, ec);
  const int w = engine::Screen::width();
  const int h = engine::Screen::height();
  // The second picture has half the size, rounded down: 1136 by 641 gives 568 by 320. The first
  // failure skips the rest, and the game then gets a log line but no message.
  if (ec || !WriteFile(folder / "shotImg.jpg", ScreenPicture(w, h)) ||
      !WriteFile(folder / "shotImg1.jpg", ScreenPicture(w / 2, h / 2))) {
    engine::Debug::LogWarning("native: the screenshot could not be written to " + folder.string());
    return;
  }
  Reply(__func__, {{"onGetandSaveCurrentImage", (folder / "shotImg.jpg").string()}}, kCallbackObject);
}

std::string NativeStandIn::getDocumentPath(const std::string& fileName) {
  Record(__func__, {fileName});
  const fs::path folder = fs::path(Documents()) / "Data" / "ScreenShot";
  std::error_code ec;
  fs::create_directories(folder, ec);
  // The folder is checked, the file is not: a path comes back even when nothing has been saved
  // under that name.
  if (ec || !fs::is_directory(folder, ec)) return "";
  return Documents() + "/Data/ScreenShot/" + fileName;
}

void NativeStandIn::saveThumbImage(const std::string& imagePath) {
  Record(__func__, {imagePath});
  std::error_code ec;
  const fs::path source(imagePath);
  if (!fs::is_regular_file(source, ec)) {
    engine::Debug::LogWarning("native: no picture to make a thumbnail of at " + imagePath);
    return;
  }
  // The thumbnail is an unscaled copy placed beside its source, replacing the previous one. Errors
  // land in `ec` and are logged rather than thrown, and the game gets no message.
  fs::copy_file(source, source.parent_path() / "ThumbImg.jpg", fs::copy_options::overwrite_existing, ec);
  if (ec) engine::Debug::LogWarning("native: the thumbnail could not be written: " + ec.message());
}

// ---- photos ----

void NativeStandIn::QCloudInit(const std::string& objName) {
  Record(__func__, {objName});
  std::lock_guard<std::mutex> lock(mutex_);
  photo_object_ = objName;
}

void NativeStandIn::StartSelectPhotoActivity(const std::string& fileName, const std::string& imageUrl) {
  Record(__func__, {fileName, imageUrl});
  std::string base;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    base = table_.photoUploadUrl;
  }
  // With a base address, file "7" is reported as that address followed by "fileId_7"; without one
  // the text is empty, which stands for a failed upload.
  Reply(__func__, {{"onSelectPhotoFinish", base.empty() ? "" : base + "fileId_" + fileName}}, photoObject());
}

void NativeStandIn::DeletePhoto(const std::string& fileName) {
  Record(__func__, {fileName});
  bool ok;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    ok = table_.photoDeleteSucceeds;
  }
  Reply(__func__, {{"onDeletePhotoFinish", ok ? "success" : "fail"}}, photoObject());
}

std::string NativeStandIn::isExist(const std::string& fileName) {
  Record(__func__, {fileName});
  const std::string relative = "/Data/HeadImg/fileId_" + fileName + ".jpg";
  std::error_code ec;
  // A name with a slash or ".." is answered as absent, so it cannot point outside the HeadImg
  // folder.
  if (fileName.find('/') != std::string::npos || fileName.find("..") != std::string::npos) return "";
  // Gives the path below the documents folder, such as "/Data/HeadImg/fileId_7.jpg", not the full
  // one.
  return fs::is_regular_file(Documents() + relative, ec) ? relative : "";
}

// ---- keyboard ----

void NativeStandIn::registerKeyboardListener() {
  Record(__func__, {});
  std::lock_guard<std::mutex> lock(mutex_);
  keyboard_observed_ = true;
}

void NativeStandIn::removeKeyboardListener() {
  Record(__func__, {});
  std::lock_guard<std::mutex> lock(mutex_);
  keyboard_observed_ = false;
}

// ---- the SDK facade ----

void NativeStandIn::vuvevSetMessageObjName(const std::string& objName) {
  Record(__func__, {objName});
  std::lock_guard<std::mutex> lock(mutex_);
  // Applies to later calls; replies already queued keep the old name. Unlike the photo name, an
  // empty one has no fallback.
  sdk_object_ = objName;
}

void NativeStandIn::vuvevInit(const std::string& param) {
  Record(__func__, {param});
  Reply(__func__, {{"onInitFinish", "VUVEV-init-finish"}}, sdkObject());
}

void NativeStandIn::vuvevLogin(const std::string& ext) {
  Record(__func__, {ext});
  // By default a login succeeds with the current account, whatever `ext` holds.
  Reply(__func__, {{"onLoginFinish", "{login}"}}, sdkObject());
}

void NativeStandIn::vuvevLogout() {
  Record(__func__, {});
  Reply(__func__, {{"onLogoutFinish", "VUVEV-logout-finish"}}, sdkObject());
}

void NativeStandIn::vuvevUserCenter(const std::string& param) { Record(__func__, {param}); }

void NativeStandIn::vuvevEnterGame(const std::string& param) {
  Record(__func__, {param});
  // Keeps "serverId" and "userName" for the purchases to come.
  nlohmann::json json = nlohmann::json::parse(param, nullptr, false);
  // Malformed input parses to a discarded value instead of throwing, and that is not an object, so
  // it reads as empty. Just strings count: "serverId":"12" is kept, "serverId":12 gives an empty
  // text.
  auto field = [&json](const char* key) {
    if (!json.is_object() || !json.contains(key) || !json[key].is_string()) return std::string();
    return json[key].get<std::string>();
  };
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Both values are overwritten on each call, so a bad or partial parameter clears what an
    // earlier one left.
    entered_server_id_ = field("serverId");
    entered_user_name_ = field("userName");
  }
  Reply(__func__, {{"onEnterGame", "VUVEV-enter-finish"}}, sdkObject());
}

void NativeStandIn::vuvevPayWithAmount(const std::string& amount, const std::string& customInfo,
                                       const std::string& productName, const std::string& productId,
                                       const std::string& ext) {
  Record(__func__, {amount, customInfo, productName, productId, ext});
  // Measured by utf16::Length, not in bytes: a length of 32 passes and 33 is refused. The refused
  // call has already been recorded.
  if (static_cast<size_t>(utf16::Length(customInfo)) > kMaxCustomInfo) {
    // As the SDK does: refused, and nobody is told.
    Log("payment refused: the custom info is longer than " + std::to_string(kMaxCustomInfo) + " characters");
    return;
  }
  Reply(__func__, {{"onPayFinish", "VUVEV-pay-finish"}}, sdkObject());
}

void NativeStandIn::vuvevLeavePlatformUI() { Record(__func__, {}); }

void NativeStandIn::vuvevBindAcount() { Record(__func__, {}); }

void NativeStandIn::openWWWURL(const std::string& url, const std::string& ext) { Record(__func__, {url, ext}); }


// ---- voice messages

std::string NativeStandIn::voiceObject() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return voice_object_;
}

void NativeStandIn::setSpeexObjName(const std::string& objName) {
  Record(__func__, {objName});
  std::lock_guard<std::mutex> lock(mutex_);
  voice_object_ = objName;
}

void NativeStandIn::speexsdkInit(const std::string& gameId, const std::string& userId, const std::string& serverUrl) {
  Record(__func__, {gameId, userId, serverUrl});
  // Both become part of the ids that startRecord makes.
  voice_game_ = gameId;
  voice_user_ = userId;
}

void NativeStandIn::startRecord(const std::string& type) {
  Record(__func__, {type});
  if (engine::Time::frameCount() < voice_playing_until_) return;
  if (voice_recording_) {
    // A second start acts as a stop and begins no new recording; the call list then shows
    // startRecord followed by stopRecord.
    stopRecord();
    return;
  }
  voice_recording_ = true;
  // The id joins game, user and Unix seconds with underscores. It must be set before Reply, which
  // puts it in place of "{voice}", and it outlives the recording so that stopRecord can report it.
  voice_id_ = voice_game_ + "_" + voice_user_ + "_" + std::to_string(engine::WallClock::NowUtcMs() / 1000);
  Reply(__func__, {{"onRecordStart", "{voice}"}}, voiceObject());
}

void NativeStandIn::stopRecord() {
  Record(__func__, {});
  if (!voice_recording_) return;
  voice_recording_ = false;
  // Sent as two digits within a minute: 5 becomes "05" and 75 becomes "15".
  const int seconds = table_.voiceSeconds % 60;
  const std::string ss = (seconds < 10 ? "0" : "") + std::to_string(seconds);
  // The finish message arrives in the next frame and the upload result one frame later; its suffix
  // is 0 for success and 1 for failure.
  Reply(__func__, {{"onRecordFinish", "{voice}:" + ss}, {"onUploadFinish", table_.voiceUploadSucceeds ? "{voice}:0" : "{voice}:1", 2}},
        voiceObject());
}

void NativeStandIn::startPlay(const std::string& recordId, const std::string& type) {
  Record(__func__, {recordId, type});
  if (voice_recording_) return;
  if (engine::Time::frameCount() < voice_playing_until_) {
    // Starting during a playback stops it and does not begin the new record, even when the id
    // differs.
    stopPlay();
    return;
  }
  // The first frame no longer playing: started in frame 100 with 30 frames, it is busy through 129
  // and idle from 130, the frame in which onPlayerFinish arrives.
  voice_playing_until_ = engine::Time::frameCount() + table_.voicePlayFrames;
  Reply(__func__, {{"onPlayerStart", recordId}, {"onPlayerFinish", recordId, table_.voicePlayFrames}}, voiceObject());
}

void NativeStandIn::stopPlay() {
  Record(__func__, {});
  // Makes the player idle at once; an onPlayerFinish already parked is still delivered.
  voice_playing_until_ = -1;
}

bool NativeStandIn::uploadRecord(const std::string& type, const std::string& recordId) {
  Record(__func__, {type, recordId});
  // While recording or playing, the caller learns from the false result alone, as no message
  // follows.
  if (voice_recording_ || engine::Time::frameCount() < voice_playing_until_) return false;
  Reply(__func__, {{"onUploadFinish", recordId + (table_.voiceUploadSucceeds ? ":0" : ":1")}}, voiceObject());
  return true;
}

void NativeStandIn::clearRecord(const std::string& recordId, const std::string& type) { Record(__func__, {recordId, type}); }

}  // namespace device
