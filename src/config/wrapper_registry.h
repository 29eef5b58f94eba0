#pragma once
// The table wrappers are created once, in a fixed order, when the config index
// has been read; each may use the wrappers created before it. Every wrapper's
// own source file registers it with its position in that order:
//
//   REGISTER_CONFIG_WRAPPER(ErrorConfig, 9);
//
// so that adding a wrapper never edits a shared list.
#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "config/proto_manager.h"

struct ConfigWrapperRegistration {
  int position = 0;            // 1-based, in the creation order
  std::string name;            // the class name
  void (*create)() = nullptr;  // constructs the wrapper and registers it with ProtoManager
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
class ConfigWrapperCreator {
 public:
  ConfigWrapperCreator() = default;
  ConfigWrapperCreator(std::vector<ConfigWrapperRegistration> registrations, bool checkOrder);

  // Takes up to `count` more registrations; true once every one has been taken.
  bool Step(size_t count);
  bool done() const { return next_ >= registrations_.size(); }
  const ConfigWrapperCreation& result() const { return result_; }

 private:
  std::vector<ConfigWrapperRegistration> registrations_;
  bool checkOrder_ = false;
  size_t next_ = 0;
  std::vector<bool> taken_;  // by position, once the order is checked
  ConfigWrapperCreation result_;
};

template <class W>
struct RegisterConfigWrapper {
  RegisterConfigWrapper(int position, const char* name) {
    ConfigWrapperRegistry::Add({position, name, &RegisterConfigWrapper::Create});
  }
  static void Create() { ProtoManager::Instance().setProto<W>(std::make_unique<W>(), false); }
};

#define REGISTER_CONFIG_WRAPPER(Class, position) \
  static const RegisterConfigWrapper<Class> kConfigWrapperRegistration##Class(position, #Class)
