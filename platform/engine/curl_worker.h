#pragma once
// Transfers of the HTTP library moved on by a thread of their own, so that a
// frame never waits on the network or on the library's bookkeeping: the
// thread owns the handles, sets each transfer up, waits on its sockets and
// tells it when it has ended; the caller only hands transfers over and takes
// them back. The thread ends a moment after its last transfer (an idle
// process keeps none) and starts again with the next; the connections it
// keeps open stay with the worker between its runs.
//
//   struct Fetch : engine::CurlWorker::Transfer { ... };   // its options and its end, on the worker
//   auto worker = engine::CurlWorker::Create();             // null without the library
//   worker->Add(fetch);                                      // Ended() comes later, on the worker
//   worker->Remove(fetch.get());                             // cancels it, if it has not ended
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/curl_calls.h"

namespace engine {

class CurlWorker {
 public:
  class Transfer {
   public:
    virtual ~Transfer() = default;
    // On the worker, with the transfer's new handle: its options and callbacks.
    virtual void SetUp(const CurlCalls& curl, CURL* easy) = 0;
    // On the worker, once, when the transfer has ended; the handle is still open for
    // its information, and null when none could be made. Never after a Remove of it
    // has been taken by the worker, nor for transfers the worker's end drops.
    virtual void Ended(const CurlCalls& curl, CURL* easy, CURLcode code) = 0;
  };

  // Opens the library (on the caller's thread, when nothing opened it ahead); null,
  // logged there, when it cannot be opened.
  static std::shared_ptr<CurlWorker> Create();
  explicit CurlWorker(const CurlCalls& curl);
  // Stops the thread; transfers still running are dropped without being told.
  ~CurlWorker();
  CurlWorker(const CurlWorker&) = delete;
  CurlWorker& operator=(const CurlWorker&) = delete;

  // Any thread. Transfers start in the order they were added.
  void Add(std::shared_ptr<Transfer> transfer);
  // Any thread. Cancels a transfer not yet ended; one that has ended, or that the
  // worker does not know, is left alone. The handle goes on the worker.
  void Remove(const Transfer* transfer);

  const CurlCalls& curl() const { return curl_; }
  // Whether the thread is alive now (tests).
  bool threadAlive();

 private:
  struct Command {
    std::shared_ptr<Transfer> add;   // set: a transfer to start
    const Transfer* remove = nullptr;  // else: one to cancel
  };
  void Give(Command command);
  void Work();
  void Apply(std::deque<Command>& commands);
  void Drop(CURL* easy);

  const CurlCalls curl_;  // a copy: a worker of a static may outlive the library's own static
  CURLM* multi_ = nullptr;
  // Touched by the worker only (and by the destructor, once it has stopped).
  std::map<CURL*, std::shared_ptr<Transfer>> running_;

  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Command> commands_;
  bool alive_ = false;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace engine
