#pragma once
// The table wrappers are created once, in a fixed order, when the config index
// has been read; each may use the wrappers created before it. The order is one
// list of class names (kCreationOrder, wrapper_registry.cpp), and every
// wrapper's own source file registers it with its position in that list:
//
//   REGISTER_CONFIG_WRAPPER(ErrorConfig, 9);
//
// A new wrapper takes its place in both: a registration whose position names
// another class is refused when the wrappers are created.
#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "config/proto_manager.h"

class ConfigStore;

struct ConfigWrapperRegistration {
  int position = 0;            // 1-based, in the creation order
  std::string name;            // the class name
  void (*create)() = nullptr;  // constructs the wrapper and registers it with ProtoManager
  // Set for a wrapper that may be built apart, on a worker, ahead of its step
  // (REGISTER_CONFIG_WRAPPER_APART): `build` constructs it on any thread,
  // `publish` registers what it built, on the main thread.
  std::unique_ptr<BaseProtoData> (*build)() = nullptr;
  void (*publish)(std::unique_ptr<BaseProtoData>) = nullptr;
};

// The class names in creation order (position 1 first).
std::span<const char* const> ConfigWrapperCreationOrder();
// The position of a class name in that order, or 0 when it is not there.
int ConfigWrapperPlace(std::string_view name);

class ConfigWrapperRegistry {
 public:
  // Called by the static registrations below.
  static void Add(ConfigWrapperRegistration registration);
  // Every registration, by position.
  static std::vector<ConfigWrapperRegistration> Sorted();
};

struct ConfigWrapperCreation {
  int created = 0;
  std::vector<std::string> failures;  // one text per wrapper not created
};

// Creates the wrappers in position order, a few registrations at a time so that
// start-up can spread it over frames, each guarded: a wrapper whose constructor
// throws is logged and left out, and the rest are still created. With
// `checkOrder`, a registration whose name is not the one at its position in the
// creation order (or that repeats a position) is refused.
//
// After StartApart, the wrappers that may be built apart are built in order on
// the engine's background worker while the steps go on; a step still
// registers each wrapper at its own turn, on the main thread, so no reader
// sees one sooner (or half built). A wrapper the worker has not begun when
// its turn comes is built by the step itself, as without the worker; one it
// is building is waited for. What such a constructor logs is written at its
// turn, and what it throws fails it there, as if it had been built then.
class ConfigWrapperCreator {
 public:
  ConfigWrapperCreator() = default;
  ConfigWrapperCreator(std::vector<ConfigWrapperRegistration> registrations, bool checkOrder);
  ~ConfigWrapperCreator();
  ConfigWrapperCreator(ConfigWrapperCreator&& other) noexcept;
  ConfigWrapperCreator& operator=(ConfigWrapperCreator&& other) noexcept;

  // Gives the wrappers that may be built apart to the worker, which reads
  // `store` for them (it must outlive the creator, or its next Stop). Once only.
  void StartApart(ConfigStore& store);
  // Takes up to `count` more registrations; true once every one has been taken.
  bool Step(size_t count);
  bool done() const { return next_ >= registrations_.size(); }
  const ConfigWrapperCreation& result() const { return result_; }
  // Ends the worker's share: when it returns the worker reads the store no more.
  // Wrappers built and not yet taken are dropped. The destructor stops too.
  void Stop();

 private:
  struct Apart;

  std::vector<ConfigWrapperRegistration> registrations_;
  size_t next_ = 0;
  ConfigWrapperCreation result_;
  // Why each registration is refused (empty for none), worked out at once so
  // that the worker builds only what a step will take; logged at its turn.
  std::vector<std::string> refusals_;
  std::shared_ptr<Apart> apart_;
  size_t nextApart_ = 0;  // the worker's next entry that a step takes
};

// The store a wrapper built apart reads on this thread while it is built, or null.
ConfigStore* ConfigWrapperBuildStore();

template <class W>
struct RegisterConfigWrapper {
  RegisterConfigWrapper(int position, const char* name, bool apart = false) {
    ConfigWrapperRegistration registration{position, name, &RegisterConfigWrapper::Create};
    if (apart) {
      registration.build = &RegisterConfigWrapper::Build;
      registration.publish = &RegisterConfigWrapper::Publish;
    }
    ConfigWrapperRegistry::Add(std::move(registration));
  }
  static void Create() { ProtoManager::Instance().setProto<W>(std::make_unique<W>(), false); }
  static std::unique_ptr<BaseProtoData> Build() { return std::make_unique<W>(); }
  static void Publish(std::unique_ptr<BaseProtoData> built) {
    ProtoManager::Instance().setProto<W>(std::unique_ptr<W>(static_cast<W*>(built.release())), false);
  }
};

#define REGISTER_CONFIG_WRAPPER(Class, position) \
  static const RegisterConfigWrapper<Class> kConfigWrapperRegistration##Class(position, #Class)

// For a wrapper whose constructor may run on the worker: it reads only through
// wrapper_support's row and table reads, logs only through config_log, and
// touches no other wrapper, singleton, engine object or shared state.
#define REGISTER_CONFIG_WRAPPER_APART(Class, position) \
  static const RegisterConfigWrapper<Class> kConfigWrapperRegistration##Class(position, #Class, true)
