#include "device/user_defaults.h"

#include <memory>

#include "device/device_storage.h"
#include "engine/atomic_file.h"
#include "engine/debug.h"

namespace device {
namespace {

std::unique_ptr<UserDefaults>& StandardSlot() {
  static std::unique_ptr<UserDefaults> standard = std::make_unique<UserDefaults>();
  return standard;
}

void LogWriteFailure(const std::filesystem::path& file) {
  engine::Debug::LogError("device: the user defaults could not be written to " + file.string());
}

constexpr unsigned kDefaultsMode = 0600;  // the app's own: nobody else reads them

int g_batches = 0;     // batches alive (main thread only)
bool g_soon = false;   // the outermost one ends with a write on the worker

}  // namespace

UserDefaults::UserDefaults(std::filesystem::path file) : file_(std::move(file)) {
  if (file_.empty()) return;
  const std::optional<std::string> text = engine::ReadWholeFile(file_);
  if (!text) {
    // No file holds what empty defaults hold: a fresh phone's first Synchronize has nothing to give.
    std::error_code ec;
    if (!std::filesystem::exists(file_, ec) && !ec) *unsynced_ = false;
    return;
  }
  nlohmann::json parsed = nlohmann::json::parse(*text, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) {
    DeviceStorage::SetDamagedAside(file_, "user defaults", "not a JSON object");
    return;
  }
  values_ = std::move(parsed);
  *unsynced_ = false;  // what was read is what the file holds
}

// A batch's write still owed is not lost with the defaults (another file taken in its course).
UserDefaults::~UserDefaults() {
  if (deferred_) Write();
}

UserDefaults& UserDefaults::Standard() { return *StandardSlot(); }

UserDefaults::Batch::Batch(End end) {
  if (g_batches++ == 0) g_soon = end == End::Soon;
}

UserDefaults::Batch::~Batch() {
  if (--g_batches > 0) return;
  UserDefaults& d = Standard();
  if (!d.deferred_) return;
  if (g_soon) d.WriteSoon();
  else d.Write();
}

void UserDefaults::Batch::KeepOnDisk() { g_soon = false; }

void UserDefaults::UseFile(std::filesystem::path file) {
  StandardSlot() = std::make_unique<UserDefaults>(std::move(file));
  PrepareNextWrite();
}

// The app's defaults are synchronised from the frames, which wait for the disk: each such write
// finds its temporary made already, on the worker.
void UserDefaults::PrepareNextWrite() {
  const UserDefaults& d = Standard();
  if (!d.file_.empty()) engine::PrepareAtomicWrite(d.file_, kDefaultsMode);
}

std::optional<nlohmann::json> UserDefaults::Get(const std::string& key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return *it;
}

bool UserDefaults::Bool(const std::string& key) const {
  const std::optional<nlohmann::json> v = Get(key);
  if (!v) return false;
  if (v->is_boolean()) return v->get<bool>();
  if (v->is_number()) return v->get<double>() != 0;
  if (v->is_string()) {
    const std::string s = v->get<std::string>();
    return s == "1" || s == "YES" || s == "yes" || s == "true" || s == "TRUE";
  }
  return false;
}

std::string UserDefaults::String(const std::string& key) const {
  const std::optional<nlohmann::json> v = Get(key);
  return v && v->is_string() ? v->get<std::string>() : std::string();
}

// The SDK's start sets most of its keys to what a last run left: those give the disk nothing new.
void UserDefaults::Set(const std::string& key, nlohmann::json value) {
  nlohmann::json& held = values_[key];
  if (held == value && !held.is_null()) return;
  held = std::move(value);
  *unsynced_ = true;
}

void UserDefaults::Remove(const std::string& key) {
  if (values_.erase(key) > 0) *unsynced_ = true;
}

void UserDefaults::Clear() {
  values_ = nlohmann::json::object();
  *unsynced_ = true;
}

void UserDefaults::Synchronize() {
  if (file_.empty()) return;
  // The SDK synchronises after every step of its start, most of them with nothing new.
  if (!*unsynced_) return;
  if (g_batches > 0 && this == StandardSlot().get()) {
    deferred_ = true;
    return;
  }
  Write();
}

void UserDefaults::SynchronizeSoon() {
  if (file_.empty() || !*unsynced_) return;
  if (deferred_) return;
  WriteSoon();
}

void UserDefaults::Write() {
  deferred_ = false;
  if (!*unsynced_) return;
  *unsynced_ = false;
  // A text cut inside a character is written with U+FFFD for its bad bytes rather than refused.
  std::string text = values_.dump(1, ' ', false, nlohmann::json::error_handler_t::replace);
  // On the disk when this returns: a process ended just after (a crash after a login) keeps the value.
  if (engine::WriteFileAtomically(file_, text, kDefaultsMode)) {
    if (this == StandardSlot().get()) PrepareNextWrite();
    return;
  }
  *unsynced_ = true;
  LogWriteFailure(file_);
}

void UserDefaults::WriteSoon() {
  deferred_ = false;
  if (!*unsynced_) return;
  *unsynced_ = false;
  std::string text = values_.dump(1, ' ', false, nlohmann::json::error_handler_t::replace);
  // The flag outlives these defaults: one that failed is written whole by the next Synchronize.
  engine::WriteFileAtomicallyInBackground(file_, std::move(text), kDefaultsMode,
                                          [unsynced = unsynced_, file = file_](bool written) {
                                            if (written) {
                                              // Its folder is there now, if it was not at the start.
                                              if (Standard().file_ == file) PrepareNextWrite();
                                              return;
                                            }
                                            *unsynced = true;
                                            LogWriteFailure(file);
                                          });
}

}  // namespace device
