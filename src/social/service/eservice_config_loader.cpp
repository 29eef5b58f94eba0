/*
 * Loads the customer-service texts from a resource file into one shared dictionary and serves them
 * by key. Load checks that the file exists and starts a coroutine on a loader object that outlives
 * scene changes; the bytes are fetched there, parsed on a worker and put in place on the main
 * thread. A failed download is repeated with a new loader until the retries are used up, while a
 * file that is not UTF-8 is given up at once. In both cases the earlier texts stay. Until a first
 * load has succeeded, a key stands in for its text.
 */
#include "social/service/eservice_config_loader.h"

#include <filesystem>
#include <memory>
#include <system_error>
#include <utility>

#include "core/language_util.h"
#include "core/textutil/cs_format.h"
#include "core/textutil/strings.h"
#include "engine/background_jobs.h"
#include "engine/debug.h"
#include "engine/game_object.h"
#include "login/bridge/address_config.h"
#include "core/media/timed_download.h"
#include "utf16/utf16.h"

namespace {

constexpr std::string_view kFileScheme = "file://";

// Malformed sequences decode to U+FFFD; a U+FFFD written out in the file is fine.
bool IsUtf8Text(std::string_view bytes) {
  size_t pos = 0;
  while (pos < bytes.size()) {
    // DecodeUtf8 moves pos on, so the start is kept to compare the three bytes of a written-out
    // U+FFFD.
    const size_t at = pos;
    // UTF-16 text with Latin letters is full of zero bytes and is turned away here.
    if (bytes[at] == '\0') return false;
    if (utf16::DecodeUtf8(bytes, pos) == 0xFFFD && bytes.substr(at, 3) != "\xEF\xBF\xBD") return false;
  }
  return true;
}

}  // namespace

void EServiceConfigLoader::Load(FCallBack onLoaded) { Load(std::move(onLoaded), 0); }

// Without a file onLoaded runs before this returns, otherwise once download and parsing are
// through; callers have to cope with both.
void EServiceConfigLoader::Load(FCallBack onLoaded, int retries) {
  const std::string path = AddressConfig::GetResPath(kConfigFile, true);
  // The disk check needs a plain path, while the request further down keeps the one with its
  // scheme.
  std::string file = path;
  if (file.starts_with(kFileScheme)) file.erase(0, kFileScheme.size());
  std::error_code ec;
  // With the error code this does not throw: a path that cannot be examined counts as a missing
  // file.
  if (file.empty() || !std::filesystem::is_regular_file(file, ec)) {
    if (!file.empty()) engine::Debug::Log(path + " not exist!!!");
    if (onLoaded) onLoaded();
    return;
  }
  engine::GameObject* go = engine::GameObject::Create(kObjectName);
  engine::Object::DontDestroyOnLoad(go);
  auto* loader = go->AddComponent<EServiceConfigLoader>();
  // Set before the coroutine starts, which reads it to decide on a retry.
  loader->mFail2TryNum = retries;
  loader->StartCoroutine(load(loader, path, std::move(onLoaded)));
}

// Path and callback are taken by value because the coroutine goes on after its caller has
// returned; references would dangle after the first wait.
engine::Coroutine EServiceConfigLoader::load(EServiceConfigLoader* self, std::string path, FCallBack onLoaded) {
  engine::Debug::Log("load ServiceConfig from url " + path);
  std::shared_ptr<TimedDownload> request = TimedDownload::Get(path, mOutDeadTime);
  co_await request;
  // Copied out of the loader, as the number is still needed after the loader's object has been
  // given to Destroy.
  const int retries = self->mFail2TryNum;
  if (request->succeeded()) {
    // Parsed on the worker: the texts, the loader's end and the callback come together at the
    // start of a later frame, on the main thread. The worker only carries the loader's handle.
    std::string bytes = request->text();
    request->Dispose();
    engine::BackgroundJobs::Run(
        [bytes = std::move(bytes), path, loader = engine::Ref<EServiceConfigLoader>(self),
         onLoaded = std::move(onLoaded)]() mutable -> engine::BackgroundJobs::Result {
          std::optional<std::map<std::string, std::string>> read = Parse(bytes);
          return [read = std::move(read), path = std::move(path), loader = std::move(loader),
                  onLoaded = std::move(onLoaded)]() mutable {
            applyRead(loader.get(), path, std::move(read), onLoaded);
          };
        });
    co_return;
  }
  FCallBack done;
  const std::string error = request->error();
  engine::Debug::Log(error.empty() ? "load serviceCfg " + path + " timeout" : error);
  // Counting starts at 0, so there are at most kMaxRetries + 1 downloads.
  const bool retry = retries < kMaxRetries;
  if (!retry) {
    engine::Debug::LogError("load serviceCfg " + path + ": given up after " + std::to_string(kMaxRetries) +
                            " retries; the customer-service texts stay as they were");
    // Taken only on giving up. On a retry the callback moves on to the next loader, so the caller
    // is not told of the failed attempts in between.
    done = std::move(onLoaded);
  }
  request->Dispose();
  engine::Object::Destroy(self->gameObject());
  if (retry) {
    Load(std::move(onLoaded), retries + 1);
  } else if (done) {
    done();
  }
}

void EServiceConfigLoader::applyRead(EServiceConfigLoader* loader, const std::string& path,
                                     std::optional<std::map<std::string, std::string>> read,
                                     const FCallBack& onLoaded) {
  // A loader gone meanwhile (a reset world) leaves the texts and its caller alone, as a stopped read does.
  if (!loader) return;
  if (read) {
    // Replaces the dictionary as a whole: a key that only the earlier file had is gone.
    dict_ = std::move(*read);
  } else {
    // Read again it would be the same bytes: no retry, and what was read before stays.
    engine::Debug::LogError("load serviceCfg " + path +
                            ": not UTF-8 text; the customer-service texts stay as they were");
  }
  engine::Object::Destroy(loader->gameObject());
  // Runs for unreadable text too, so it tells that the load is over, not that the texts are new.
  if (onLoaded) onLoaded();
}

// Runs on the worker, so it returns a new map and leaves dict_ to applyRead. No value means the
// bytes are not text; an empty map is a valid result and does replace the dictionary.
std::optional<std::map<std::string, std::string>> EServiceConfigLoader::Parse(const std::string& bytes) {
  if (!IsUtf8Text(bytes)) return std::nullopt;
  std::map<std::string, std::string> entries;
  // Entries without a value are dropped, so get later reports such a key as missing and returns
  // the key instead of a blank.
  for (auto& [key, value] : LanguageUtil::ParseTable(bytes))
    if (!value.empty()) entries.emplace(key, std::move(value));
  return entries;
}

std::string EServiceConfigLoader::get(const std::string& key) {
  // Nothing loaded yet: the key is returned without the warning that a key missing from a loaded
  // dictionary gets.
  if (!dict_) return key;
  auto it = dict_->find(key);
  if (it != dict_->end()) return it->second;
  engine::Debug::LogWarning("key not found : " + key);
  return key;
}

std::string EServiceConfigLoader::Get(const std::string& key, const std::vector<std::string>& replaces) {
  return textutil::Format(get(key), replaces);
}

// With the text "a,b,c" index 1 gives "b" and index 3 an empty string. For a missing key the key
// itself is split, so index 0 of a key without a comma returns that key.
std::string EServiceConfigLoader::Get(const std::string& key, int splitIndex) {
  const std::vector<std::string> parts = textutil::Split(get(key), ',');
  if (splitIndex < 0 || static_cast<size_t>(splitIndex) >= parts.size()) return {};
  return parts[static_cast<size_t>(splitIndex)];
}
