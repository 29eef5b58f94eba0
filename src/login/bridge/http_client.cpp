/*
 * Sends GET and POST requests through pooled components on one host object that outlives scene
 * changes. A request takes an idle component, or adds one when none is idle, and runs its
 * coroutine there. The coroutine either hands the call to a listener registered for that url or
 * makes the transfer and calls back; both ways end by returning the component to the pool.
 * Everything shared lies in one unlocked static, so the calls belong on a single thread.
 */
#include "login/bridge/http_client.h"

#include <exception>

#include <nlohmann/json.hpp>

#include "engine/debug.h"
#include "engine/game_object.h"
#include "engine/www.h"
#include "core/media/timed_download.h"

namespace {

// The queue holds idle components only; a busy one is known to its own coroutine alone. Separate
// maps let a url be intercepted for GET and still go out for POST.
struct Pool {
  engine::Ref<engine::GameObject> host;
  std::deque<engine::Ref<HttpClient>> cached_clients;
  std::map<std::string, HttpClient::InterceptorData> get_interceptor;
  std::map<std::string, HttpClient::InterceptorData> post_interceptor;
};

Pool& State() {
  static Pool pool;
  return pool;
}

// A null exception stands for something thrown that does not derive from std::exception.
void LogFailure(const char* where, const std::exception* e) {
  if (e) engine::Debug::LogException(*e);
  engine::Debug::LogError(std::string("http client: ") + where + " failed" + (e ? std::string(": ") + e->what() : ""));
}

// A response for the log: values of secret-looking keys of a JSON answer are hidden.
std::string ForLog(const std::string& body) {
  // With exceptions switched off, malformed text gives a discarded value, which is no object, and
  // the body is logged as it came.
  nlohmann::json json = nlohmann::json::parse(body, nullptr, false);
  if (!json.is_object()) return body;
  bool hidden = false;
  for (auto it = json.begin(); it != json.end(); ++it) {
    std::string key = it.key();
    // Lower case first, so that a key such as "accessToken" matches "token".
    for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (key.find("token") != std::string::npos || key.find("pwd") != std::string::npos ||
        key.find("password") != std::string::npos) {
      it.value() = "***";
      hidden = true;
    }
  }
  // The original text is kept unless a value was replaced; only then is the JSON written out
  // again, on one line.
  return hidden ? json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) : body;
}

}  // namespace

HttpClient* HttpClient::getHttpClient() {
  Pool& pool = State();
  if (!pool.host) {
    engine::GameObject* host = engine::GameObject::Create(kHostName);
    engine::Object::DontDestroyOnLoad(host);
    pool.host = host;
    // The queued components belonged to the former host and must not be handed out for the new
    // one.
    pool.cached_clients.clear();
  }
  // Skips references whose component is gone and takes the first live one.
  while (!pool.cached_clients.empty()) {
    engine::Ref<HttpClient> client = pool.cached_clients.front();
    pool.cached_clients.pop_front();
    if (client) return client.get();
  }
  return pool.host->AddComponent<HttpClient>();
}

size_t HttpClient::clientCount() {
  Pool& pool = State();
  return pool.host ? pool.host->GetComponents<HttpClient>().size() : 0;
}

void HttpClient::Reset() {
  Pool& pool = State();
  pool.cached_clients.clear();
  pool.get_interceptor.clear();
  pool.post_interceptor.clear();
  pool.host.reset();
}

void HttpClient::RegisterGetInterception(const std::string& url, float delay, InterceptorDelegate listener) {
  if (!listener) return;
  // The key is the bare url, since the lookup happens before any parameters are appended. A second
  // registration for the same url replaces the first.
  State().get_interceptor[url] = {delay, std::move(listener)};
}

void HttpClient::RegisterPostInterception(const std::string& url, float delay, InterceptorDelegate listener) {
  if (!listener) return;
  State().post_interceptor[url] = {delay, std::move(listener)};
}

void HttpClient::HttpGet(const std::string& url, const Params& paras, ResponseCallback onResponse) {
  HttpClient* client = getHttpClient();
  // The coroutine outlives this call, so it takes its own copies of the url and parameters.
  client->StartCoroutine(httpGet(client, url, paras, std::move(onResponse)));
}

void HttpClient::HttpPost(const std::string& url, const Params& paras, ResponseCallback onResponse) {
  HttpClient* client = getHttpClient();
  client->StartCoroutine(httpPost(client, url, paras, std::move(onResponse)));
}

std::string HttpClient::GetAddress(const std::string& url, const Params& paras) {
  if (paras.empty()) return url;
  std::string query;
  for (const auto& [key, value] : paras)
    query += (query.empty() ? "" : "&") + engine::WWW::EscapeURL(key) + "=" + engine::WWW::EscapeURL(value);
  // Url "u" with a=1 and b=2 gives "u?a=1&b=2". The "?" is added without a look at the url, which
  // must therefore carry no query of its own.
  return url + "?" + query;
}

std::string HttpClient::PostLogLine(const std::string& url, const Params& paras) {
  std::string params;
  for (const auto& [key, value] : paras)
    params += (params.empty() ? "" : ",") + ("\"" + key + "\":\"" + (key == "password" ? "***" : value) + "\"");
  return "[http post] url : " + url + ", params : {" + params + "}";
}

void HttpClient::Respond(const ResponseCallback& onResponse, const std::optional<std::string>& response,
                         const std::string& error) {
  // Without a callback the outcome is not logged either.
  if (!onResponse) return;
  engine::Debug::Log(response ? ForLog(*response) : error);
  // Whatever the callback throws stops here; otherwise the coroutine would end before the
  // component is recycled.
  try {
    onResponse(response);
  } catch (const std::exception& e) {
    LogFailure("the response callback", &e);
  } catch (...) {
    LogFailure("the response callback", nullptr);
  }
}

// Must be the last step of a request, because the next getHttpClient() may hand the component out
// again.
void HttpClient::Recycle(HttpClient* self) { State().cached_clients.emplace_back(self); }

engine::Coroutine HttpClient::intercepted(HttpClient* self, InterceptorData data, std::string url, Params paras,
                                          ResponseCallback onResponse) {
  if (data.delay > 0) {
    co_await engine::WaitForSeconds(data.delay);
  } else {
    // Even without a delay the listener runs a frame later, never inside the caller's HttpGet or
    // HttpPost.
    co_await engine::NextFrame();
  }
  try {
    // The listener receives the callback itself and decides whether and when to answer; Respond()
    // is not involved.
    data.listener(url, paras, onResponse);
  } catch (const std::exception& e) {
    LogFailure("an interception listener", &e);
  } catch (...) {
    LogFailure("an interception listener", nullptr);
  }
  Recycle(self);
}

// Waits for the request, answers and returns the component to the pool.
engine::Coroutine HttpClient::transfer(HttpClient* self, std::shared_ptr<TimedDownload> request,
                                       ResponseCallback onResponse) {
  co_await request;
  std::optional<std::string> response;
  // An empty answer is still a value; nullopt means that the request failed. Text and error are
  // both taken before Dispose().
  if (request->succeeded()) response = request->text();
  const std::string error = request->error();
  request->Dispose();
  // Runs before the recycling, so a request started from within the callback gets a different
  // component.
  Respond(onResponse, response, error);
  Recycle(self);
}

engine::Coroutine HttpClient::httpGet(HttpClient* self, std::string url, Params paras, ResponseCallback onResponse) {
  if (auto it = State().get_interceptor.find(url); it != State().get_interceptor.end()) {
    // The registration is copied into the coroutine, so a later change of the map does not touch a
    // waiting call. intercepted() recycles the component itself, hence the plain return.
    co_await intercepted(self, it->second, url, std::move(paras), std::move(onResponse));
    co_return;
  }
  const std::string address = GetAddress(url, paras);
  engine::Debug::Log("[http get] url : " + address);
  co_await transfer(self, TimedDownload::Get(address, 0), std::move(onResponse));
}

engine::Coroutine HttpClient::httpPost(HttpClient* self, std::string url, Params paras, ResponseCallback onResponse) {
  if (auto it = State().post_interceptor.find(url); it != State().post_interceptor.end()) {
    co_await intercepted(self, it->second, url, std::move(paras), std::move(onResponse));
    co_return;
  }
  // Logged through PostLogLine, which masks the "password" value; the form below carries the real
  // one.
  engine::Debug::Log(PostLogLine(url, paras));
  engine::WWWForm form;
  for (const auto& [key, value] : paras) form.AddField(key, value);
  co_await transfer(self, TimedDownload::Post(url, form, 0), std::move(onResponse));
}
