#include "engine/player_prefs.h"

#include <cmath>
#include <filesystem>
#include <cstdint>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <variant>

#include <nlohmann/json.hpp>

#include "engine/application.h"
#include "engine/atomic_file.h"
#include "engine/debug.h"

namespace engine {
namespace {

using Value = std::variant<int, float, std::string>;
using Values = std::map<std::string, Value, std::less<>>;
using json = nlohmann::json;

struct PrefsState {
  // The store is read from native callbacks too; recursive because what it logs
  // (a corrupt or unwritable file) reaches log receivers that may read it.
  std::recursive_mutex mutex;
  bool loaded = false;
  std::string file;  // where the loaded store lives; "" keeps it in memory
  Values values;
  bool dirty = false;
  uint64_t generation = 0;  // counts changes and saves, so a late failure knows whether it is news
};

PrefsState& PrefsStore() {
  static PrefsState state;
  return state;
}

constexpr int kFormat = 1;

// JSON has no non-finite numbers; they are written as text.
json FloatToJson(float f) {
  if (std::isnan(f)) return "nan";
  if (std::isinf(f)) return f > 0 ? "inf" : "-inf";
  return f;
}

std::optional<float> FloatFromJson(const json& j) {
  if (j.is_number()) return j.get<float>();
  if (j.is_string()) {
    const auto& s = j.get_ref<const std::string&>();
    if (s == "nan") return std::numeric_limits<float>::quiet_NaN();
    if (s == "inf") return std::numeric_limits<float>::infinity();
    if (s == "-inf") return -std::numeric_limits<float>::infinity();
  }
  return std::nullopt;
}

std::optional<int> IntFromJson(const json& j) {
  if (j.is_number_unsigned()) {
    auto u = j.get<uint64_t>();
    if (u > static_cast<uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
    return static_cast<int>(u);
  }
  if (j.is_number_integer()) {
    auto n = j.get<int64_t>();
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(n);
  }
  return std::nullopt;
}

// Each value is {"int": n}, {"float": x} or {"string": s}.
std::optional<Value> ValueFromJson(const json& j) {
  if (!j.is_object() || j.size() != 1) return std::nullopt;
  const std::string& type = j.begin().key();
  const json& v = j.begin().value();
  if (type == "int") {
    if (auto i = IntFromJson(v)) return *i;
  } else if (type == "float") {
    if (auto f = FloatFromJson(v)) return *f;
  } else if (type == "string" && v.is_string()) {
    return v.get<std::string>();
  }
  return std::nullopt;
}

// The whole file or nothing: a file with any damaged part is treated as corrupt.
std::optional<Values> Parse(const std::string& text) {
  json doc = json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!doc.is_object()) return std::nullopt;
  auto format = doc.find("format");
  auto values = doc.find("values");
  if (format == doc.end() || !format->is_number_integer() || format->get<int>() != kFormat) return std::nullopt;
  if (values == doc.end() || !values->is_object()) return std::nullopt;
  Values out;
  for (auto it = values->begin(); it != values->end(); ++it) {
    auto value = ValueFromJson(it.value());
    if (!value) return std::nullopt;
    out.emplace(it.key(), std::move(*value));
  }
  return out;
}

std::string Serialize(const Values& values) {
  json jvalues = json::object();
  for (const auto& [key, value] : values) {
    if (auto* i = std::get_if<int>(&value)) jvalues[key] = {{"int", *i}};
    else if (auto* f = std::get_if<float>(&value)) jvalues[key] = {{"float", FloatToJson(*f)}};
    else jvalues[key] = {{"string", std::get<std::string>(value)}};
  }
  json doc = {{"format", kFormat}, {"values", std::move(jvalues)}};
  // Bytes that are not UTF-8 cannot be JSON text; replacing them keeps the rest of the store savable.
  return doc.dump(1, '\t', false, json::error_handler_t::replace) + "\n";
}

bool SaveLocked(PrefsState& s) {
  if (!s.file.empty() && !WriteFileAtomically(s.file, Serialize(s.values))) return false;
  s.dirty = false;
  ++s.generation;
  return true;
}

std::string CurrentFile() {
  const std::string& folder = Application::persistentDataPath();
  return folder.empty() ? std::string() : (std::filesystem::path(folder) / PlayerPrefs::kFileName).string();
}

void LoadLocked(PrefsState& s, std::string file) {
  s.file = std::move(file);
  s.values.clear();
  s.dirty = false;
  s.loaded = true;
  if (s.file.empty()) return;
  auto text = ReadWholeFile(s.file);
  if (!text) return;  // first run: an empty store
  if (auto values = Parse(*text)) {
    s.values = std::move(*values);
    return;
  }
  auto aside = SetFileAside(s.file);
  Debug::LogError("PlayerPrefs: " + s.file + " is corrupt; set aside as " +
                  (aside ? aside->string() : std::string("(could not move)")) + ", starting empty");
}

// Loads on first use, and again when the documents folder has moved since.
PrefsState& Ready(PrefsState& s) {
  std::string file = CurrentFile();
  if (s.loaded && file == s.file) return s;
  if (s.loaded && s.dirty) SaveLocked(s);  // changes made for the old folder belong there
  LoadLocked(s, std::move(file));
  return s;
}

template <typename T>
T Get(std::string_view key, T default_value) {
  auto& s = PrefsStore();
  std::lock_guard lock(s.mutex);
  Ready(s);
  auto it = s.values.find(key);
  if (it == s.values.end()) return default_value;
  if (auto* v = std::get_if<T>(&it->second)) return *v;
  return default_value;
}

void Set(std::string_view key, Value value) {
  auto& s = PrefsStore();
  std::lock_guard lock(s.mutex);
  Ready(s);
  auto it = s.values.find(key);
  if (it == s.values.end()) {
    s.values.emplace(std::string(key), std::move(value));
  } else if (it->second != value) {
    it->second = std::move(value);
  } else {
    return;
  }
  s.dirty = true;
  ++s.generation;
}

}  // namespace

void PlayerPrefs::Reset() {
  auto& s = PrefsStore();
  std::lock_guard lock(s.mutex);
  s.loaded = false;
  s.file.clear();
  s.values.clear();
  s.dirty = false;
}

std::string PlayerPrefs::filePath() { return CurrentFile(); }

int PlayerPrefs::GetInt(std::string_view key, int default_value) { return Get<int>(key, default_value); }

float PlayerPrefs::GetFloat(std::string_view key, float default_value) { return Get<float>(key, default_value); }

std::string PlayerPrefs::GetString(std::string_view key, std::string_view default_value) {
  return Get<std::string>(key, std::string(default_value));
}

void PlayerPrefs::SetInt(std::string_view key, int value) { Set(key, value); }
void PlayerPrefs::SetFloat(std::string_view key, float value) { Set(key, value); }
void PlayerPrefs::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

bool PlayerPrefs::HasKey(std::string_view key) {
  auto& s = PrefsStore();
  std::lock_guard lock(s.mutex);
  Ready(s);
  return s.values.find(key) != s.values.end();
}

void PlayerPrefs::DeleteKey(std::string_view key) {
  auto& s = PrefsStore();
  std::lock_guard lock(s.mutex);
  Ready(s);
  auto it = s.values.find(key);
  if (it == s.values.end()) return;
  s.values.erase(it);
  s.dirty = true;
  ++s.generation;
}

void PlayerPrefs::DeleteAll() {
  auto& s = PrefsStore();
  std::lock_guard lock(s.mutex);
  Ready(s);
  if (s.values.empty()) return;
  s.values.clear();
  s.dirty = true;
  ++s.generation;
}

bool PlayerPrefs::Save() {
  auto& s = PrefsStore();
  std::lock_guard lock(s.mutex);
  return SaveLocked(Ready(s));
}

namespace {

void SaveLockedInBackground(PrefsState& s) {
  if (s.file.empty()) {
    s.dirty = false;
    return;
  }
  const uint64_t generation = ++s.generation;
  s.dirty = false;
  WriteFileAtomicallyInBackground(s.file, Serialize(s.values), 0644, [file = s.file, generation](bool written) {
    if (written) return;
    auto& st = PrefsStore();
    std::lock_guard relock(st.mutex);
    // Unless the store changed or moved since, what this write held is still unsaved.
    if (st.loaded && st.file == file && st.generation == generation) st.dirty = true;
  });
}

}  // namespace

void PlayerPrefs::SaveInBackground() {
  auto& s = PrefsStore();
  std::lock_guard lock(s.mutex);
  SaveLockedInBackground(Ready(s));
}

void PlayerPrefs::FlushInBackground() {
  auto& s = PrefsStore();
  std::lock_guard lock(s.mutex);
  // Pending changes go to the file they were made for, even if the folder moved since.
  if (s.loaded && s.dirty) SaveLockedInBackground(s);
}

bool PlayerPrefs::Flush() {
  auto& s = PrefsStore();
  std::lock_guard lock(s.mutex);
  // Pending changes go to the file they were made for, even if the folder moved since.
  return !s.loaded || !s.dirty || SaveLocked(s);
}

bool PlayerPrefs::HasUnsavedChanges() {
  auto& s = PrefsStore();
  std::lock_guard lock(s.mutex);
  return s.loaded && s.dirty;
}

}  // namespace engine
