#include "native/update/http_loads.h"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <mutex>

#include "codec/url_escape.h"
#include "device/main_queue.h"
#include "device/phone_system.h"

namespace native {
namespace {

void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

size_t Append(char* data, size_t size, size_t count, void* user) {
  static_cast<std::string*>(user)->append(data, size * count);
  return size * count;
}

// How long a transfer may take to connect, and to go without moving.
struct Limits {
  double connectSeconds;
  long stallSeconds;
};

Limits LimitsOf(double timeoutSeconds) {
  return {timeoutSeconds, std::max(1L, static_cast<long>(std::ceil(timeoutSeconds)))};
}

void SetUp(CURL* easy, const std::string& url, std::string* body, Limits limits) {
  curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, Append);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, body);
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, std::max(1L, static_cast<long>(limits.connectSeconds * 1000)));
  curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, std::max(1L, limits.stallSeconds));
}

HttpReply ReplyOf(CURL* easy, CURLcode code, std::string body) {
  HttpReply reply;
  if (code != CURLE_OK) {
    reply.error = curl_easy_strerror(code);
    return reply;
  }
  reply.transportOk = true;
  curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &reply.status);
  reply.body = std::move(body);
  return reply;
}

// A path keeps its separators and sub-delimiters; a query value only the unreserved characters.
constexpr std::string_view kPathKept = "!$&'()*+,;=:@/";

}  // namespace

HttpReply LoadURL(const std::string& url, double timeoutSeconds) {
  GlobalInit();
  CURL* easy = curl_easy_init();
  if (!easy) return HttpReply{false, 0, {}, "no HTTP handle"};
  std::string body;
  SetUp(easy, url, &body, LimitsOf(timeoutSeconds));
  // Without a network nothing reaches even a peer on this machine.
  const CURLcode code = url.empty()                                  ? CURLE_URL_MALFORMAT
                        : !device::PhoneSystem::internetReachable() ? CURLE_COULDNT_CONNECT
                                                                     : curl_easy_perform(easy);
  HttpReply reply = ReplyOf(easy, code, std::move(body));
  curl_easy_cleanup(easy);
  return reply;
}

HttpReply PostBody(const std::string& url, const std::string& contentType, const std::string& body,
                   double timeoutSeconds) {
  GlobalInit();
  CURL* easy = curl_easy_init();
  if (!easy) return HttpReply{false, 0, {}, "no HTTP handle"};
  std::string reply;
  SetUp(easy, url, &reply, LimitsOf(timeoutSeconds));
  curl_easy_setopt(easy, CURLOPT_POST, 1L);
  curl_easy_setopt(easy, CURLOPT_POSTFIELDS, body.data());
  curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
  curl_slist* headers = nullptr;
  headers = curl_slist_append(headers, ("Content-Type: " + contentType).c_str());
  headers = curl_slist_append(headers, "Expect:");
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
  const CURLcode code = !device::PhoneSystem::internetReachable() ? CURLE_COULDNT_CONNECT : curl_easy_perform(easy);
  HttpReply out = ReplyOf(easy, code, std::move(reply));
  curl_slist_free_all(headers);
  curl_easy_cleanup(easy);
  return out;
}

std::string EscapePath(std::string_view path) { return codec::UrlEscape(path, {.alsoKept = kPathKept}); }
std::string EscapeQueryValue(std::string_view text) { return codec::UrlEscape(text); }

struct DownloadQueue::Impl {
  Options options;
  Done done;
  CURLM* multi = nullptr;
  struct Transfer {
    Request request;
    int attempts = 0;
    std::string body;
  };
  std::deque<Transfer> waiting;
  std::map<CURL*, Transfer> running;
  bool started = false;
  bool cancelled = false;
  bool turning = false;
};

std::shared_ptr<DownloadQueue> DownloadQueue::Create(Options options, Done done) {
  return std::shared_ptr<DownloadQueue>(new DownloadQueue(options, std::move(done)));
}

DownloadQueue::DownloadQueue(Options options, Done done) : impl_(std::make_unique<Impl>()) {
  GlobalInit();
  impl_->options = options;
  if (impl_->options.maxParallel == 0) impl_->options.maxParallel = 1;
  impl_->done = std::move(done);
  impl_->multi = curl_multi_init();
}

DownloadQueue::~DownloadQueue() {
  for (auto& [easy, transfer] : impl_->running) {
    curl_multi_remove_handle(impl_->multi, easy);
    curl_easy_cleanup(easy);
  }
  if (impl_->multi) curl_multi_cleanup(impl_->multi);
}

void DownloadQueue::Add(Request request) { impl_->waiting.push_back({std::move(request), 0, {}}); }

void DownloadQueue::Start() {
  if (impl_->started) return;
  impl_->started = true;
  Turn();
}

void DownloadQueue::Cancel() {
  impl_->cancelled = true;
  impl_->waiting.clear();
  for (auto& [easy, transfer] : impl_->running) {
    curl_multi_remove_handle(impl_->multi, easy);
    curl_easy_cleanup(easy);
  }
  impl_->running.clear();
}

bool DownloadQueue::idle() const { return impl_->waiting.empty() && impl_->running.empty(); }

void DownloadQueue::Turn() {
  // A result's handler may drop the queue; it goes when this turn is over.
  std::shared_ptr<DownloadQueue> keep = shared_from_this();
  Impl& q = *impl_;
  if (q.cancelled || !q.multi) return;
  while (q.running.size() < q.options.maxParallel && !q.waiting.empty()) {
    Impl::Transfer transfer = std::move(q.waiting.front());
    q.waiting.pop_front();
    CURL* easy = curl_easy_init();
    if (!easy) {
      q.done(transfer.request, HttpReply{false, 0, {}, "no HTTP handle"});
      ++finished_;
      continue;
    }
    ++transfer.attempts;
    if (!device::PhoneSystem::internetReachable()) {
      curl_easy_cleanup(easy);
      ++finished_;
      q.done(transfer.request, HttpReply{false, 0, {}, curl_easy_strerror(CURLE_COULDNT_CONNECT)});
      if (q.cancelled) return;
      continue;
    }
    transfer.body.clear();
    auto [it, inserted] = q.running.emplace(easy, std::move(transfer));
    SetUp(easy, it->second.request.url, &it->second.body,
          {q.options.connectTimeoutSeconds, q.options.stallSeconds});
    curl_multi_add_handle(q.multi, easy);
  }
  max_in_flight_ = std::max(max_in_flight_, q.running.size());
  int active = 0;
  curl_multi_perform(q.multi, &active);
  int left = 0;
  while (CURLMsg* msg = curl_multi_info_read(q.multi, &left)) {
    if (msg->msg != CURLMSG_DONE) continue;
    CURL* easy = msg->easy_handle;
    const CURLcode code = msg->data.result;
    auto it = q.running.find(easy);
    curl_multi_remove_handle(q.multi, easy);
    if (it == q.running.end()) {
      curl_easy_cleanup(easy);
      continue;
    }
    Impl::Transfer transfer = std::move(it->second);
    q.running.erase(it);
    HttpReply reply = ReplyOf(easy, code, std::move(transfer.body));
    curl_easy_cleanup(easy);
    if (code == CURLE_OPERATION_TIMEDOUT && transfer.attempts <= q.options.retriesOnTimeout) {
      ++retries_;
      q.waiting.push_front(std::move(transfer));
      continue;
    }
    ++finished_;
    q.done(transfer.request, std::move(reply));
    if (q.cancelled) return;
  }
  if (idle()) return;
  std::weak_ptr<DownloadQueue> self = weak_from_this();
  device::MainQueue::Post([self] {
    if (auto queue = self.lock()) queue->Turn();
  });
}

}  // namespace native
