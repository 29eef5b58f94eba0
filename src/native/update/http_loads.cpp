#include "native/update/http_loads.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <vector>

#include "codec/url_escape.h"
#include "device/main_queue.h"
#include "device/phone_system.h"
#include "engine/http_worker.h"

namespace native {
namespace {

// A body kept up to its bound, checked on what came so far as the bytes come, not
// against the announced length: a compressed or unannounced body says nothing of
// its size until it is in. Past the bound nothing is kept and the transfer stops.
struct BoundedBody {
  std::optional<std::uint64_t> bound;
  std::string body;
  long status = 0;
  bool over = false;

  void Restart(long replyStatus) {
    body.clear();
    status = replyStatus;
    over = false;
  }
  bool Add(const char* data, std::size_t size) {
    if (bound && body.size() + size > *bound) {
      over = true;
      body.clear();
      body.shrink_to_fit();
      return false;
    }
    body.append(data, size);
    return true;
  }
  // `what`: the bound's name in the failure, which ends with it.
  HttpReply OverBoundReply(const std::string& what) const {
    if (status < 200 || status > 299) return HttpReply{true, status, {}, {}};
    return HttpReply{false, 0, {}, what + " (" + std::to_string(*bound) + " bytes); the transfer was stopped"};
  }
};

class LoadBodySink final : public engine::HttpSink {
 public:
  explicit LoadBodySink(BoundedBody& body) : body_(body) {}
  bool Head(long status, const std::vector<std::string>&, std::uint64_t) override {
    body_.Restart(status);
    return true;
  }
  bool Body(const char* data, std::size_t size) override { return body_.Add(data, size); }

 private:
  BoundedBody& body_;
};

// How long a transfer may take to connect, and to go without moving.
struct Limits {
  double connectSeconds;
  long stallSeconds;
};

Limits LimitsOf(double timeoutSeconds) {
  return {timeoutSeconds, std::max(1L, static_cast<long>(std::ceil(timeoutSeconds)))};
}

engine::HttpRequest LoadRequestOf(const std::string& url, Limits limits) {
  engine::HttpRequest request;
  request.url = url;
  request.connectTimeoutSeconds = std::max(0.001, limits.connectSeconds);
  request.stallTimeoutSeconds = static_cast<double>(std::max(1L, limits.stallSeconds));
  return request;
}

HttpReply ReplyOf(const engine::HttpEnd& end, std::string body) {
  HttpReply reply;
  if (!end.replied()) {
    reply.error = end.error;
    return reply;
  }
  reply.transportOk = true;
  reply.status = end.status;
  reply.body = std::move(body);
  return reply;
}

// What a transfer answers with no network: without one nothing reaches even a peer on this machine.
constexpr const char* kLoadNoNetwork = "No network: the address cannot be reached";

HttpReply PerformLoad(const engine::HttpRequest& request, std::uint64_t maxBytes) {
  if (request.url.empty()) return HttpReply{false, 0, {}, "No address to load"};
  if (!device::PhoneSystem::internetReachable()) return HttpReply{false, 0, {}, kLoadNoNetwork};
  BoundedBody body;
  body.bound = maxBytes;
  LoadBodySink sink(body);
  const engine::HttpEnd end = engine::PerformHttp(request, sink);
  if (body.over) return body.OverBoundReply(request.url + ": more than the most its kind takes");
  return ReplyOf(end, std::move(body.body));
}

// A path keeps its separators and sub-delimiters; a query value only the unreserved characters.
constexpr std::string_view kPathKept = "!$&'()*+,;=:@/";

}  // namespace

HttpReply LoadURL(const std::string& url, double timeoutSeconds, std::uint64_t maxBytes) {
  return PerformLoad(LoadRequestOf(url, LimitsOf(timeoutSeconds)), maxBytes);
}

HttpReply PostBody(const std::string& url, const std::string& contentType, const std::string& body,
                   double timeoutSeconds, std::uint64_t maxBytes) {
  engine::HttpRequest request = LoadRequestOf(url, LimitsOf(timeoutSeconds));
  request.method = "POST";
  request.body = body;
  request.contentType = contentType;
  return PerformLoad(request, maxBytes);
}

std::string EscapePath(std::string_view path) { return codec::UrlEscape(path, {.alsoKept = kPathKept}); }
std::string EscapeQueryValue(std::string_view text) { return codec::UrlEscape(text); }

// One request of the queue, handed to the worker for each attempt.
struct DownloadQueue::Transfer final : engine::HttpWorker::Transfer, std::enable_shared_from_this<Transfer> {
  Request request;
  engine::HttpRequest http;
  int attempts = 0;
  std::weak_ptr<DownloadQueue> queue;
  // The worker's while an attempt runs.
  BoundedBody body;

  const engine::HttpRequest& httpRequest() const override { return http; }
  bool Head(long replyStatus, const std::vector<std::string>&, std::uint64_t) override {
    body.bound = request.maxBytes;
    body.Restart(replyStatus);  // each attempt starts its body again
    return true;
  }
  bool Body(const char* data, std::size_t size) override { return body.Add(data, size); }
  // Each result goes to the main run loop in the order the transfers ended.
  void Ended(const engine::HttpEnd& end) override {
    HttpReply reply =
        body.over ? body.OverBoundReply(request.name + ": more than " + request.boundName) : ReplyOf(end, std::move(body.body));
    body.body.clear();
    device::MainQueue::Post([self = shared_from_this(), timedOut = end.failure == engine::HttpFailure::kTimeout,
                             reply = std::move(reply)]() mutable {
      if (auto owner = self->queue.lock()) owner->Finished(self, timedOut, std::move(reply));
    });
  }
};

struct DownloadQueue::Impl {
  Options options;
  Done done;
  // Made by the first turn, not by the queue's making.
  std::shared_ptr<engine::HttpWorker> worker;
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
  transfer->http = LoadRequestOf(transfer->request.url, {impl_->options.connectTimeoutSeconds, impl_->options.stallSeconds});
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
  if (!q.worker) q.worker = std::make_shared<engine::HttpWorker>(q.options.maxParallel);
  while (q.running.size() < q.options.maxParallel && !q.waiting.empty()) {
    std::shared_ptr<Transfer> transfer = std::move(q.waiting.front());
    q.waiting.pop_front();
    ++transfer->attempts;
    if (!device::PhoneSystem::internetReachable()) {
      ++finished_;
      q.done(transfer->request, HttpReply{false, 0, {}, kLoadNoNetwork});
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
