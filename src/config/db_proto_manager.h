#pragma once
// The client's config reader. On first use it opens the packed row file; the
// start-up then steps it once per frame (StartReadKeyFile, or ReadIndexStep):
// the index and the fight templates are read and parsed on the background
// worker, taken in by the next step, and then every table wrapper is created
// (a share of them a step; those that only read tables are built ahead on the
// worker, and registered at their step) and MainState::g_isProtoInited raised. A missing or broken index or
// pack, or a wrapper that cannot be created, ends the reading in the Failed
// state with a message that start-up shows instead of waiting forever.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/config_file.h"
#include "config/config_store.h"
#include "config/wrapper_registry.h"
#include "core/singleton.h"
#include "engine/coroutine.h"

class DBProtoManager : public Singleton<DBProtoManager>, public std::enable_shared_from_this<DBProtoManager> {
 public:
  enum class State { Constructed, Reading, Creating, Ready, Failed, Cleared };

  // How many wrappers a step creates.
  static constexpr size_t kWrappersPerStep = 30;

  // Opens the packed file found by the resource path rule.
  DBProtoManager();

  void Initialize(bool /*isEditor*/) {}

  // The index reading as an engine coroutine: ReadIndexStep once per frame.
  engine::Coroutine StartReadKeyFile();

  // One frame's share of the reading. The first call tests that the index
  // exists and gives its reading, and the fight file's, to the worker; the
  // second waits for that reading if it is still going (so rows appear at the
  // same step whatever the worker's pace), takes the whole index in and sets
  // the fight templates; each call after it creates up to kWrappersPerStep
  // wrappers, and the one that creates the last raises the ready flag. True
  // once the reading has ended, ready or failed.
  bool ReadIndexStep();

  // Reads the fight templates here and now.
  void StartLoadFightFile();
  // Which wrappers the end of the reading creates; by default every static
  // registration, checked against the creation order.
  void SetWrapperRegistrations(std::vector<ConfigWrapperRegistration> registrations, bool checkOrder);

  template <class T>
  std::unique_ptr<T> GetItem(ConfigFile file, std::string_view key) {
    return store_.GetItem<T>(file, key);
  }
  template <class T>
  std::unique_ptr<T> GetConfigItem(ConfigFile fileIndex, std::string_view key) {
    return GetItem<T>(fileIndex, key);
  }
  template <class T>
  std::unique_ptr<T> GetConfigItem(ConfigFile fileIndex, int key) {
    return GetItem<T>(fileIndex, ConfigKey(key));
  }
  template <class T>
  std::unique_ptr<T> GetConfigItem(ConfigFile fileIndex, int mKey, int pKey) {
    return GetItem<T>(fileIndex, ConfigKey(mKey, pKey));
  }
  template <class T>
  std::unique_ptr<T> GetConfigItem(ConfigFile fileIndex, const std::vector<std::string>& keys) {
    return GetItem<T>(fileIndex, ConfigKey(keys));
  }
  // Every row in index order, or no list; the table stays in the index, so a
  // second whole read gives the rows again.
  template <class T>
  std::optional<std::vector<T>> GetAllItem(ConfigFile file) {
    return store_.GetAllItem<T>(file);
  }

  // Closes the packed file and empties the index (application quit).
  void Clear();

  State state() const { return state_; }
  bool failed() const { return state_ == State::Failed; }
  // Why the reading failed, for start-up to show.
  const std::string& failureMessage() const { return failureMessage_; }

  // The index and pack underneath, with their read counts for tests.
  ConfigStore& store() { return store_; }
  // The store the table wrappers read: on a worker building wrappers, the one it
  // was given (the client's, reached without the singleton); else the client's.
  static ConfigStore& WrapperStore();
  const std::string& packPath() const { return packPath_; }

 private:
  struct IndexRead;
  static engine::Coroutine ReadKeyFile(std::shared_ptr<DBProtoManager> self);
  static void ReadOnWorker(IndexRead& read);
  bool TakeIndexRead();
  void SetFightConfigs(const std::string& path, std::optional<std::string> text);
  bool Fail(std::string message);
  bool Finish();
  bool CreateStep();
  bool CreationFailed(const ConfigWrapperCreation& creation);

  ConfigStore store_;
  State state_ = State::Constructed;
  std::string packPath_;
  std::string packError_;
  std::string indexPath_;
  std::string failureMessage_;
  // The worker's reading, from the first step until the second takes it in.
  std::shared_ptr<IndexRead> indexRead_;
  // The fight file as the worker read it, set when the index's end is taken in.
  std::optional<std::string> pendingFight_;
  std::string fightPath_;
  bool customRegistrations_ = false;
  bool checkOrder_ = true;
  std::vector<ConfigWrapperRegistration> registrations_;
  ConfigWrapperCreator creator_;
};
