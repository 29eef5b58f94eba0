#pragma once
// A small HTTP client for form-style web services: a GET with query
// parameters or a form POST, answered through a callback with the body text
// (none after a transport error). Requests run as coroutines of pooled
// components on the scene object "HttpClient", which survives scene loads; a
// component runs one request at a time and goes back to the pool after it.
// Per address a request can be intercepted: after a delay (or one frame) a
// registered listener answers it instead of the network.
//
//   HttpClient::HttpPost(url, {{"passportName", name}, {"password", pw}},
//                        [](const std::optional<std::string>& body) { ... });
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/behaviour.h"
#include "engine/coroutine.h"

class TimedDownload;

class HttpClient : public engine::Behaviour {
 public:
  // The parameters in table order.
  using Params = std::vector<std::pair<std::string, std::string>>;
  // The body of a successful answer, or none when the transport failed.
  using ResponseCallback = std::function<void(const std::optional<std::string>&)>;
  using InterceptorDelegate =
      std::function<void(const std::string& url, const Params& paras, const ResponseCallback& onResponse)>;
  struct InterceptorData {
    float delay = 0;
    InterceptorDelegate listener;
  };
  static constexpr const char* kHostName = "HttpClient";

  static void HttpGet(const std::string& url, const Params& paras, ResponseCallback onResponse);
  static void HttpPost(const std::string& url, const Params& paras, ResponseCallback onResponse);
  // Without a listener nothing changes; otherwise replaces the address's entry.
  static void RegisterGetInterception(const std::string& url, float delay, InterceptorDelegate listener);
  static void RegisterPostInterception(const std::string& url, float delay, InterceptorDelegate listener);
  // The oldest idle component, or a new one on the host object.
  static HttpClient* getHttpClient();

  // The request address of a GET: url, or url?k=v&... percent-encoded.
  static std::string GetAddress(const std::string& url, const Params& paras);
  // The POST log line; a "password" value is not written.
  static std::string PostLogLine(const std::string& url, const Params& paras);
  // Components on the host object, idle or not.
  static size_t clientCount();
  // Forgets the interceptions and the pool (a new test).
  static void Reset();

 private:
  static engine::Coroutine httpGet(HttpClient* self, std::string url, Params paras, ResponseCallback onResponse);
  static engine::Coroutine httpPost(HttpClient* self, std::string url, Params paras, ResponseCallback onResponse);
  static engine::Coroutine intercepted(HttpClient* self, InterceptorData data, std::string url, Params paras,
                                       ResponseCallback onResponse);
  static engine::Coroutine transfer(HttpClient* self, std::shared_ptr<TimedDownload> request,
                                    ResponseCallback onResponse);
  static void Respond(const ResponseCallback& onResponse, const std::optional<std::string>& response,
                      const std::string& error);
  static void Recycle(HttpClient* self);
};
