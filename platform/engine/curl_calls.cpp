/*
 * Looks up the HTTP library's functions by name, runs its global set-up, and shares the one
 * resulting table with later callers.
 */
#include "engine/curl_calls.h"

#include <string>

#include "engine/background_jobs.h"
#include "engine/debug.h"
#include "engine/library_calls.h"

namespace engine {
namespace {

struct Opened {
  CurlCalls calls;
  bool ok = false;
};

Opened Open() {
  Opened opened;
  LibraryCalls library("http", "libcurl.so.4");
// For easy_init this becomes library.Find(opened.calls.easy_init, "curl_easy_init").
#define ENGINE_CURL_FIND(name) library.Find(opened.calls.name, "curl_" #name);
  ENGINE_CURL_CALLS(ENGINE_CURL_FIND)
#undef ENGINE_CURL_FIND
  if (!library.Complete()) return opened;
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
  // A failed open is kept too, so later calls return null without trying again.
  static const Opened opened = Open();
  return opened.ok ? &opened.calls : nullptr;
}

void OpenCurlAhead() {
  BackgroundJobs::Run([] {
    // The pointer can be dropped here: the static inside keeps the outcome.
    OpenCurl();
    return BackgroundJobs::Result{};
  });
}

}  // namespace engine
