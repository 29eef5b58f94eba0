#pragma once
// The HTTP library's calls, opened at their first use rather than linked: it
// stands on some twenty-five libraries (its TLS, name and compression stacks)
// that cost a start about 9 ms to load and relocate, and a run that opens it
// ahead on the worker keeps that off the main thread.
#include <curl/curl.h>

namespace engine {

// Every call the HTTP code makes, without its "curl_" prefix.
#define ENGINE_CURL_CALLS(X)                                                                                  \
  X(easy_cleanup) X(easy_getinfo) X(easy_init) X(easy_perform) X(easy_setopt) X(easy_strerror) X(global_init) \
  X(multi_add_handle) X(multi_cleanup) X(multi_info_read) X(multi_init) X(multi_perform) X(multi_poll)        \
  X(multi_remove_handle) X(multi_wakeup) X(slist_append) X(slist_free_all)

struct CurlCalls {
#define ENGINE_CURL_MEMBER(name) decltype(&::curl_##name) name = nullptr;
  ENGINE_CURL_CALLS(ENGINE_CURL_MEMBER)
#undef ENGINE_CURL_MEMBER
};

// Any thread. Opens the library and runs its global set-up on the first call,
// and keeps it for the process; a second caller waits for the first. Null,
// logged once, when the library or one of its calls cannot be found.
const CurlCalls* OpenCurl();

// Opens it on the engine's worker, so that the first request finds it open.
void OpenCurlAhead();

// What a request answers when the library cannot be opened.
inline constexpr const char* kNoCurl = "the HTTP library cannot be opened";

}  // namespace engine
