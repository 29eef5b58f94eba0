#include "cairo_calls.h"

#include <dlfcn.h>

#include <string>
#include <type_traits>

#include "engine/debug.h"

namespace snapshot {
namespace {

// The name the linker would have recorded: the system's loader finds it the same way.
constexpr const char* kLibrary = "libcairo.so.2";

struct Opened {
  CairoCalls calls;
  bool ok = false;
};

Opened Open() {
  Opened opened;
  void* library = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    const char* why = dlerror();
    engine::Debug::LogError(std::string("snapshot: cannot open ") + kLibrary + ": " + (why ? why : "unknown error"));
    return opened;
  }
  std::string missing;
  auto find = [&](auto& call, const char* name) {
    call = reinterpret_cast<std::remove_reference_t<decltype(call)>>(dlsym(library, name));
    if (!call) missing += std::string(missing.empty() ? "" : ", ") + name;
  };
#define SNAPSHOT_CAIRO_FIND(name) find(opened.calls.name, "cairo_" #name);
  SNAPSHOT_CAIRO_CALLS(SNAPSHOT_CAIRO_FIND)
#undef SNAPSHOT_CAIRO_FIND
  find(opened.calls.font_config_fini, "FcFini");
  if (!missing.empty()) {
    engine::Debug::LogError(std::string("snapshot: ") + kLibrary + " lacks " + missing);
    return opened;
  }
  opened.ok = true;
  return opened;
}

const Opened& Library() {
  static const Opened opened = Open();
  return opened;
}

}  // namespace

const CairoCalls* OpenCairo() {
  const Opened& opened = Library();
  return opened.ok ? &opened.calls : nullptr;
}

const CairoCalls& Cairo() { return Library().calls; }

}  // namespace snapshot
