#include "config/db_proto_manager.h"

#include <exception>
#include <filesystem>
#include <future>
#include <utility>

#include "config/proto_manager.h"
#include "config/text_lines.h"
#include "core/main_state.h"
#include "core/resource_path.h"
#include "engine/atomic_file.h"
#include "engine/background_jobs.h"
#include "engine/debug.h"

namespace {

// `name` in the config folder, by the resource path rule.
std::string ResolveConfigFile(const char* name) {
  return StripFileScheme(GetResourcePath(std::string(kConfigFolderName) + "/" + name));
}

bool IsFile(const std::string& path) {
  std::error_code ec;
  return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

}  // namespace

// Everything here is the worker's until `done` is set; then the main thread's.
struct DBProtoManager::IndexRead {
  std::string indexPath;
  std::string fightPath;
  ConfigStore index;  // holds no pack: only the index is read into it
  bool indexOpened = false;
  std::optional<std::string> fightText;
  std::promise<void> done;
  std::future<void> ready = done.get_future();  // taken here, before the worker can keep the promise
};

DBProtoManager::DBProtoManager() {
  packPath_ = ResolveConfigFile(kConfigPackName);
  engine::Debug::Log("try to open file " + packPath_);
  if (!store_.OpenPack(packPath_, &packError_)) engine::Debug::LogError(packError_);
}

ConfigStore& DBProtoManager::WrapperStore() {
  if (ConfigStore* building = ConfigWrapperBuildStore()) return *building;
  return Instance().store();
}

engine::Coroutine DBProtoManager::StartReadKeyFile() { return ReadKeyFile(shared_from_this()); }

engine::Coroutine DBProtoManager::ReadKeyFile(std::shared_ptr<DBProtoManager> self) {
  while (!self->ReadIndexStep()) co_await engine::NextFrame();
}

bool DBProtoManager::ReadIndexStep() {
  switch (state_) {
    case State::Constructed: {
      if (!store_.packOpen()) return Fail(packError_.empty() ? "the config pack is closed" : packError_);
      indexPath_ = ResolveConfigFile(kConfigIndexName);
      if (!IsFile(indexPath_)) {
        std::string message = "could not open file " + indexPath_;
        engine::Debug::LogError(message);
        return Fail(message);
      }
      // Pure file reading and text parsing: the worker does it while this frame and the next go on.
      auto read = std::make_shared<IndexRead>();
      read->indexPath = indexPath_;
      read->fightPath = ResolveConfigFile(kConfigFightName);
      indexRead_ = read;
      engine::BackgroundJobs::Run([read]() -> engine::BackgroundJobs::Result {
        ReadOnWorker(*read);
        return {};
      });
      state_ = State::Reading;
      return false;
    }
    case State::Reading: {
      if (indexRead_ && !TakeIndexRead()) return true;
      switch (store_.ReadIndexLines()) {
        case ConfigStore::IndexStep::More:
          return false;
        case ConfigStore::IndexStep::Failed:
          engine::Debug::LogError(store_.error() + " (" + indexPath_ + ")");
          return Fail(store_.error());
        case ConfigStore::IndexStep::Done:
          return Finish();
      }
      return true;
    }
    case State::Creating:
      return CreateStep();
    case State::Ready:
    case State::Failed:
    case State::Cleared:
      return true;
  }
  return true;
}

void DBProtoManager::ReadOnWorker(IndexRead& read) {
  // The promise is kept whatever happens, or the step that waits would wait forever.
  try {
    if (std::optional<std::string> text = engine::ReadWholeFile(read.indexPath)) {
      read.indexOpened = true;
      read.index.ReadWholeIndex(std::move(*text), nullptr);
    }
  } catch (const std::exception& e) {
    read.indexOpened = false;
    engine::Debug::LogError(std::string("config index could not be read: ") + e.what());
  } catch (...) {
    read.indexOpened = false;
    engine::Debug::LogError("config index could not be read");
  }
  // The fight file apart: a fight file that cannot be read is only logged, as on the main thread.
  try {
    if (IsFile(read.fightPath)) read.fightText = engine::ReadWholeFile(read.fightPath);
  } catch (...) {
    read.fightText.reset();
  }
  read.done.set_value();
}

bool DBProtoManager::TakeIndexRead() {
  std::shared_ptr<IndexRead> read = std::move(indexRead_);
  read->ready.wait();
  if (!read->indexOpened) {
    std::string message = "could not open file " + indexPath_;
    engine::Debug::LogError(message);
    Fail(message);
    return false;
  }
  store_.AdoptIndex(read->index);
  pendingFight_ = std::move(read->fightText);
  fightPath_ = std::move(read->fightPath);
  return true;
}

bool DBProtoManager::Finish() {
  if (fightPath_.empty()) {
    StartLoadFightFile();
  } else {
    SetFightConfigs(fightPath_, std::move(pendingFight_));
    fightPath_.clear();
  }
  // The wrappers start in the next step: taking the index in is this frame's share.
  creator_ = ConfigWrapperCreator(customRegistrations_ ? registrations_ : ConfigWrapperRegistry::Sorted(), checkOrder_);
  // The index is whole and stays as it is from here: the wrappers that only
  // read tables are built on the worker meanwhile, and the steps register them.
  creator_.StartApart(store_);
  state_ = State::Creating;
  return false;
}

bool DBProtoManager::CreateStep() {
  if (!creator_.Step(kWrappersPerStep)) return false;
  const bool failed = CreationFailed(creator_.result());
  creator_ = ConfigWrapperCreator();
  store_.ReleaseBuffer();
  if (failed) return true;
  state_ = State::Ready;
  MainState::g_isProtoInited = true;
  return true;
}

bool DBProtoManager::Fail(std::string message) {
  state_ = State::Failed;
  failureMessage_ = std::move(message);
  engine::Debug::LogError("config tables are not ready: " + failureMessage_);
  return true;
}

void DBProtoManager::StartLoadFightFile() {
  std::string path = ResolveConfigFile(kConfigFightName);
  std::optional<std::string> text = IsFile(path) ? engine::ReadWholeFile(path) : std::nullopt;
  SetFightConfigs(path, std::move(text));
}

void DBProtoManager::SetFightConfigs(const std::string& path, std::optional<std::string> text) {
  if (!text) {
    engine::Debug::LogError("could not open file " + path);
    return;
  }
  ProtoManager::Instance().setFightConfigs(config_text::SplitLines(*text));
}

bool DBProtoManager::CreationFailed(const ConfigWrapperCreation& creation) {
  if (creation.failures.empty()) return false;
  std::string message = "config table wrappers could not be created: ";
  for (size_t i = 0; i < creation.failures.size(); ++i) {
    if (i) message += "; ";
    message += creation.failures[i];
  }
  Fail(std::move(message));
  return true;
}

void DBProtoManager::SetWrapperRegistrations(std::vector<ConfigWrapperRegistration> registrations, bool checkOrder) {
  customRegistrations_ = true;
  checkOrder_ = checkOrder;
  registrations_ = std::move(registrations);
}

void DBProtoManager::Clear() {
  // A reading still on the worker fills only its own store, dropped with it.
  indexRead_.reset();
  pendingFight_.reset();
  fightPath_.clear();
  // The worker stops reading the store before it closes.
  creator_ = ConfigWrapperCreator();
  store_.Clear();
  state_ = State::Cleared;
}
