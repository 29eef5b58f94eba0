#include "engine/curl_calls.h"

#include <dlfcn.h>

#include <string>
#include <type_traits>

#include "engine/background_jobs.h"
#include "engine/debug.h"

namespace engine {
namespace {

// The name the linker would have recorded: the system's loader finds it the same way.
constexpr const char* kLibrary = "libcurl.so.4";

struct Opened {
  CurlCalls calls;
  bool ok = false;
};

Opened Open() {
  Opened opened;
  void* library = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    const char* why = dlerror();
    Debug::LogError(std::string("http: cannot open ") + kLibrary + ": " + (why ? why : "unknown error"));
    return opened;
  }
  std::string missing;
  auto find = [&](auto& call, const char* name) {
    call = reinterpret_cast<std::remove_reference_t<decltype(call)>>(dlsym(library, name));
    if (!call) missing += std::string(missing.empty() ? "" : ", ") + name;
  };
#define ENGINE_CURL_FIND(name) find(opened.calls.name, "curl_" #name);
  ENGINE_CURL_CALLS(ENGINE_CURL_FIND)
#undef ENGINE_CURL_FIND
  if (!missing.empty()) {
    Debug::LogError(std::string("http: ") + kLibrary + " lacks " + missing);
    return opened;
  }
  // Not thread-safe in the library, so it runs once, here, under the static's guard.
  const CURLcode code = opened.calls.global_init(CURL_GLOBAL_DEFAULT);
  if (code != CURLE_OK) {
    Debug::LogError(std::string("http: the library's set-up failed: ") + opened.calls.easy_strerror(code));
    return opened;
  }
  opened.ok = true;
  return opened;
}

}  // namespace

const CurlCalls* OpenCurl() {
  static const Opened opened = Open();
  return opened.ok ? &opened.calls : nullptr;
}

void OpenCurlAhead() {
  BackgroundJobs::Run([] {
    OpenCurl();
    return BackgroundJobs::Result{};
  });
}

}  // namespace engine
