#include "engine/curl_worker.h"

#include <chrono>
#include <utility>

namespace engine {
namespace {

// Out of transfers, the thread waits this long for more before it ends: a screen's
// pictures come over a few frames, and each new thread costs the caller.
constexpr std::chrono::milliseconds kCurlIdleLinger{500};
// The longest wait on the sockets; the library shortens it to its own next time-out.
constexpr int kCurlPollMs = 1000;

}  // namespace

std::shared_ptr<CurlWorker> CurlWorker::Create() {
  const CurlCalls* curl = OpenCurl();
  if (!curl) return nullptr;
  auto worker = std::make_shared<CurlWorker>(*curl);
  if (!worker->multi_) return nullptr;
  return worker;
}

CurlWorker::CurlWorker(const CurlCalls& curl) : curl_(curl), multi_(curl.multi_init()) {}

CurlWorker::~CurlWorker() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    if (alive_ && multi_) curl_.multi_wakeup(multi_);
  }
  changed_.notify_all();
  if (thread_.joinable()) thread_.join();
  for (auto& [easy, transfer] : running_) {
    curl_.multi_remove_handle(multi_, easy);
    curl_.easy_cleanup(easy);
  }
  running_.clear();
  commands_.clear();
  if (multi_) curl_.multi_cleanup(multi_);
}

void CurlWorker::Add(std::shared_ptr<Transfer> transfer) {
  if (transfer) Give({std::move(transfer), nullptr});
}

void CurlWorker::Remove(const Transfer* transfer) {
  if (transfer) Give({nullptr, transfer});
}

bool CurlWorker::threadAlive() {
  std::lock_guard lock(mutex_);
  return alive_;
}

void CurlWorker::Give(Command command) {
  std::lock_guard lock(mutex_);
  if (stopping_ || !multi_) return;
  if (alive_) {
    commands_.push_back(std::move(command));
    changed_.notify_all();
    curl_.multi_wakeup(multi_);  // it may be waiting on the sockets
    return;
  }
  // A thread that has left holds no transfer: a cancel has nothing to do.
  if (!command.add) return;
  commands_.push_back(std::move(command));
  // The last thread has left its loop (or there was none); it only needs joining.
  if (thread_.joinable()) thread_.join();
  alive_ = true;
  thread_ = std::thread([this] { Work(); });
}

void CurlWorker::Work() {
  std::deque<Command> taken;
  for (;;) {
    {
      std::unique_lock lock(mutex_);
      if (running_.empty() && commands_.empty() && !stopping_ &&
          !changed_.wait_for(lock, kCurlIdleLinger, [this] { return !commands_.empty() || stopping_; })) {
        alive_ = false;
        return;
      }
      if (stopping_) {
        alive_ = false;
        return;
      }
      taken.swap(commands_);
    }
    Apply(taken);
    if (running_.empty()) continue;
    int active = 0;
    curl_.multi_perform(multi_, &active);
    int left = 0;
    while (CURLMsg* msg = curl_.multi_info_read(multi_, &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      CURL* easy = msg->easy_handle;
      const CURLcode code = msg->data.result;
      if (auto it = running_.find(easy); it != running_.end()) it->second->Ended(curl_, easy, code);
      Drop(easy);
    }
    if (running_.empty()) continue;
    curl_.multi_poll(multi_, nullptr, 0, kCurlPollMs, nullptr);
  }
}

void CurlWorker::Apply(std::deque<Command>& commands) {
  for (Command& command : commands) {
    if (!command.add) {
      for (auto it = running_.begin(); it != running_.end(); ++it) {
        if (it->second.get() != command.remove) continue;
        Drop(it->first);
        break;
      }
      continue;
    }
    CURL* easy = curl_.easy_init();
    if (!easy) {
      command.add->Ended(curl_, nullptr, CURLE_FAILED_INIT);
      continue;
    }
    command.add->SetUp(curl_, easy);
    if (curl_.multi_add_handle(multi_, easy) != CURLM_OK) {
      command.add->Ended(curl_, easy, CURLE_FAILED_INIT);
      curl_.easy_cleanup(easy);
      continue;
    }
    running_.emplace(easy, std::move(command.add));
  }
  commands.clear();
}

void CurlWorker::Drop(CURL* easy) {
  curl_.multi_remove_handle(multi_, easy);
  curl_.easy_cleanup(easy);
  running_.erase(easy);
}

}  // namespace engine
