#include "native/update/http_loads.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <vector>

#include "codec/url_escape.h"
#include "device/main_queue.h"
#include "device/phone_system.h"
#include "engine/curl_worker.h"

namespace native {
namespace {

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

void SetUp(const engine::CurlCalls& curl, CURL* easy, const std::string& url, std::string* body, Limits limits) {
  curl.easy_setopt(easy, CURLOPT_URL, url.c_str());
  curl.easy_setopt(easy, CURLOPT_WRITEFUNCTION, Append);
  curl.easy_setopt(easy, CURLOPT_WRITEDATA, body);
  curl.easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl.easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl.easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl.easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl.easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, std::max(1L, static_cast<long>(limits.connectSeconds * 1000)));
  curl.easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl.easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, std::max(1L, limits.stallSeconds));
}

HttpReply ReplyOf(const engine::CurlCalls& curl, CURL* easy, CURLcode code, std::string body) {
  HttpReply reply;
  if (code != CURLE_OK) {
    reply.error = curl.easy_strerror(code);
    return reply;
  }
  reply.transportOk = true;
  curl.easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &reply.status);
  reply.body = std::move(body);
  return reply;
}

// A path keeps its separators and sub-delimiters; a query value only the unreserved characters.
constexpr std::string_view kPathKept = "!$&'()*+,;=:@/";

}  // namespace

HttpReply LoadURL(const std::string& url, double timeoutSeconds) {
  const engine::CurlCalls* calls = engine::OpenCurl();
  if (!calls) return HttpReply{false, 0, {}, engine::kNoCurl};
  const engine::CurlCalls& curl = *calls;
  CURL* easy = curl.easy_init();
  if (!easy) return HttpReply{false, 0, {}, "no HTTP handle"};
  std::string body;
  SetUp(curl, easy, url, &body, LimitsOf(timeoutSeconds));
  // Without a network nothing reaches even a peer on this machine.
  const CURLcode code = url.empty()                                  ? CURLE_URL_MALFORMAT
                        : !device::PhoneSystem::internetReachable() ? CURLE_COULDNT_CONNECT
                                                                     : curl.easy_perform(easy);
  HttpReply reply = ReplyOf(curl, easy, code, std::move(body));
  curl.easy_cleanup(easy);
  return reply;
}

HttpReply PostBody(const std::string& url, const std::string& contentType, const std::string& body,
                   double timeoutSeconds) {
  const engine::CurlCalls* calls = engine::OpenCurl();
  if (!calls) return HttpReply{false, 0, {}, engine::kNoCurl};
  const engine::CurlCalls& curl = *calls;
  CURL* easy = curl.easy_init();
  if (!easy) return HttpReply{false, 0, {}, "no HTTP handle"};
  std::string reply;
  SetUp(curl, easy, url, &reply, LimitsOf(timeoutSeconds));
  curl.easy_setopt(easy, CURLOPT_POST, 1L);
  curl.easy_setopt(easy, CURLOPT_POSTFIELDS, body.data());
  curl.easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
  curl_slist* headers = nullptr;
  headers = curl.slist_append(headers, ("Content-Type: " + contentType).c_str());
  headers = curl.slist_append(headers, "Expect:");
  curl.easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
  const CURLcode code = !device::PhoneSystem::internetReachable() ? CURLE_COULDNT_CONNECT : curl.easy_perform(easy);
  HttpReply out = ReplyOf(curl, easy, code, std::move(reply));
  curl.slist_free_all(headers);
  curl.easy_cleanup(easy);
  return out;
}

std::string EscapePath(std::string_view path) { return codec::UrlEscape(path, {.alsoKept = kPathKept}); }
std::string EscapeQueryValue(std::string_view text) { return codec::UrlEscape(text); }

// One request of the queue, handed to the worker for each attempt.
struct DownloadQueue::Transfer final : engine::CurlWorker::Transfer, std::enable_shared_from_this<Transfer> {
  Request request;
  int attempts = 0;
  Limits limits{};
  std::weak_ptr<DownloadQueue> queue;
  std::string body;  // the worker's while an attempt runs

  void SetUp(const engine::CurlCalls& curl, CURL* easy) override {
    body.clear();
    native::SetUp(curl, easy, request.url, &body, limits);
  }
  // Each result goes to the main run loop in the order the transfers ended.
  void Ended(const engine::CurlCalls& curl, CURL* easy, CURLcode code) override {
    HttpReply reply = easy ? ReplyOf(curl, easy, code, std::move(body)) : HttpReply{false, 0, {}, "no HTTP handle"};
    device::MainQueue::Post([self = shared_from_this(), timedOut = code == CURLE_OPERATION_TIMEDOUT,
                             reply = std::move(reply)]() mutable {
      if (auto owner = self->queue.lock()) owner->Finished(self, timedOut, std::move(reply));
    });
  }
};

struct DownloadQueue::Impl {
  Options options;
  Done done;
  // Made by the first turn, not by the queue's making.
  std::shared_ptr<engine::CurlWorker> worker;
  bool tried = false;
  std::deque<std::shared_ptr<Transfer>> waiting;
  std::vector<std::shared_ptr<Transfer>> running;
  bool started = false;
  bool cancelled = false;

  void DropRunning() {
    for (const std::shared_ptr<Transfer>& transfer : running) worker->Remove(transfer.get());
    running.clear();
  }
};

std::shared_ptr<DownloadQueue> DownloadQueue::Create(Options options, Done done) {
  return std::shared_ptr<DownloadQueue>(new DownloadQueue(options, std::move(done)));
}

DownloadQueue::DownloadQueue(Options options, Done done) : impl_(std::make_unique<Impl>()) {
  impl_->options = options;
  if (impl_->options.maxParallel == 0) impl_->options.maxParallel = 1;
  impl_->done = std::move(done);
}

DownloadQueue::~DownloadQueue() {
  if (impl_->worker) impl_->DropRunning();
}

void DownloadQueue::Add(Request request) {
  auto transfer = std::make_shared<Transfer>();
  transfer->request = std::move(request);
  transfer->limits = {impl_->options.connectTimeoutSeconds, impl_->options.stallSeconds};
  impl_->waiting.push_back(std::move(transfer));
}

void DownloadQueue::Start() {
  if (impl_->started) return;
  impl_->started = true;
  Turn();
}

void DownloadQueue::Cancel() {
  impl_->cancelled = true;
  impl_->waiting.clear();
  if (impl_->worker) impl_->DropRunning();
  impl_->running.clear();
}

bool DownloadQueue::idle() const { return impl_->waiting.empty() && impl_->running.empty(); }

void DownloadQueue::Turn() {
  // A result's handler may drop the queue; it goes when this turn is over.
  std::shared_ptr<DownloadQueue> keep = shared_from_this();
  Impl& q = *impl_;
  if (q.cancelled) return;
  if (!q.tried) {
    q.tried = true;
    q.worker = engine::CurlWorker::Create();
  }
  if (!q.worker) {
    // Nothing can be fetched: each waiting transfer fails rather than waits for ever.
    const char* why = engine::OpenCurl() ? "no HTTP handle" : engine::kNoCurl;
    while (!q.waiting.empty()) {
      std::shared_ptr<Transfer> transfer = std::move(q.waiting.front());
      q.waiting.pop_front();
      ++finished_;
      q.done(transfer->request, HttpReply{false, 0, {}, why});
      if (q.cancelled) return;
    }
    return;
  }
  const engine::CurlCalls& curl = q.worker->curl();
  while (q.running.size() < q.options.maxParallel && !q.waiting.empty()) {
    std::shared_ptr<Transfer> transfer = std::move(q.waiting.front());
    q.waiting.pop_front();
    ++transfer->attempts;
    if (!device::PhoneSystem::internetReachable()) {
      ++finished_;
      q.done(transfer->request, HttpReply{false, 0, {}, curl.easy_strerror(CURLE_COULDNT_CONNECT)});
      if (q.cancelled) return;
      continue;
    }
    transfer->queue = weak_from_this();
    q.running.push_back(transfer);
    q.worker->Add(std::move(transfer));
  }
  max_in_flight_ = std::max(max_in_flight_, q.running.size());
}

void DownloadQueue::Finished(const std::shared_ptr<Transfer>& transfer, bool timedOut, HttpReply reply) {
  std::shared_ptr<DownloadQueue> keep = shared_from_this();
  Impl& q = *impl_;
  if (q.cancelled) return;
  auto it = std::find(q.running.begin(), q.running.end(), transfer);
  if (it == q.running.end()) return;
  q.running.erase(it);
  if (timedOut && transfer->attempts <= q.options.retriesOnTimeout) {
    ++retries_;
    q.waiting.push_front(transfer);
  } else {
    ++finished_;
    q.done(transfer->request, std::move(reply));
    if (q.cancelled) return;
  }
  Turn();
}

}  // namespace native
