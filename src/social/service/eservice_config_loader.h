#pragma once
// The customer-service screens' texts: "gameconfig/serviceConfig.txt", a
// key = value file of its own (the language table's format), read once at
// start-up through the download client by its "file://" address and parsed
// off the main thread, its texts taking effect in a later frame. An attempt
// that fails or takes more than 2 s of frame time is retried three times;
// a file that is not UTF-8 text is refused. Until a file has been read every
// key answers itself, so the screens show their keys rather than nothing.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/callbacks.h"
#include "engine/behaviour.h"
#include "engine/coroutine.h"

class EServiceConfigLoader : public engine::Behaviour {
 public:
  static constexpr float mOutDeadTime = 2.0f;
  static constexpr int kMaxRetries = 3;
  static constexpr const char* kConfigFile = "gameconfig/serviceConfig.txt";
  static constexpr const char* kObjectName = "serviceConfigLoader";

  // Reads the file (the resource path rule); `onLoaded` runs once, when it has
  // been read or has finally failed, at once when there is no file.
  static void Load(FCallBack onLoaded);

  // The value of `key`; the key itself before any file was read and, with a
  // warning, for a key the file lacks.
  static std::string get(const std::string& key);
  static std::string Get(const std::string& key) { return get(key); }
  // The value as a format ("{0}", "{1}", ...) with `replaces`.
  static std::string Get(const std::string& key, const std::vector<std::string>& replaces);
  // The comma-separated part `splitIndex` (from 0) of the value; "" outside the parts.
  static std::string Get(const std::string& key, int splitIndex);

  // The file's entries (lines without a key or a value skipped); none when
  // the bytes are not UTF-8 text.
  static std::optional<std::map<std::string, std::string>> Parse(const std::string& bytes);

  // The last file read, if any (replaced whole by each read).
  static const std::optional<std::map<std::string, std::string>>& serviceCfgDict() { return dict_; }
  // Forgets what was read (a new run, a new test).
  static void Reset() { dict_.reset(); }

  int retries() const { return mFail2TryNum; }

 private:
  static void Load(FCallBack onLoaded, int retries);
  static engine::Coroutine load(EServiceConfigLoader* self, std::string path, FCallBack onLoaded);
  // The main thread's part of a read parsed on the worker.
  static void applyRead(EServiceConfigLoader* loader, const std::string& path,
                        std::optional<std::map<std::string, std::string>> read, const FCallBack& onLoaded);

  int mFail2TryNum = 0;
  static inline std::optional<std::map<std::string, std::string>> dict_;
};
