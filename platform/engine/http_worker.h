#pragma once
// HTTP and HTTPS requests, and threads that run them so that a frame never
// waits on the network: a caller hands a transfer over and is told of its end
// on a worker thread. Each request runs on a thread of its own, up to a few at
// once (more wait their turn); a thread ends a moment after its last transfer
// (an idle process keeps none). The caller starts at most one thread, a
// dispatcher, when none is alive: it starts the others, so that a burst of
// transfers does not cost the caller a thread each.
//
//   struct Fetch : engine::HttpWorker::Transfer { ... };  // its request, body and end, on the worker
//   auto worker = std::make_shared<engine::HttpWorker>();
//   worker->Add(fetch);                                    // Ended() comes later, on the worker
//   worker->Remove(fetch.get());                           // cancels it, if it has not ended
//
// Only http and https are spoken, redirects included; certificates are verified.
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

struct HttpRequest {
  std::string method = "GET";  // or "POST"
  std::string url;
  std::string body;
  std::string contentType;           // of the body
  std::vector<std::string> headers;  // further "Name: value" lines; one with no value is not sent
  bool followRedirects = true;       // false: a redirect is the reply
  int maxRedirects = 5;
  double connectTimeoutSeconds = 15;
  // No byte at all for this long, sent or received, ends the transfer; a slow one that keeps moving goes on.
  double stallTimeoutSeconds = 30;
  // HTTPS only. Non-empty: the server's key must hash to one of these
  // ("sha256//BASE64;sha256//BASE64"), else the transfer fails.
  std::string pinnedPublicKeys;
  // HTTPS only. Non-empty: a PEM file of the certificates trusted instead of the system's.
  std::string trustedCertificates;
};

enum class HttpFailure {
  kNone,          // a reply came, whatever its status
  kAddress,       // not an http or https address
  kConnect,       // nobody answered at the address
  kTimeout,       // the connection or the transfer went quiet for too long
  kTls,           // the secure connection failed (a certificate not trusted, a pinned key not met, ...)
  kRedirect,      // a redirect to another scheme, or too many of them
  kRefused,       // the transfer's own Head or Body ended it
  kCancelled,     // removed, or the worker's end
  kBroken,        // the connection broke off
};

struct HttpEnd {
  HttpFailure failure = HttpFailure::kNone;
  long status = 0;                   // the final reply's, 0 without one
  std::vector<std::string> headers;  // the final reply's header lines ("Name: value")
  std::string error;                 // what failed, empty when a reply came
  bool replied() const { return failure == HttpFailure::kNone; }
};

// Where a reply goes, on the thread that runs the request.
class HttpSink {
 public:
  virtual ~HttpSink() = default;
  // The final reply's head (a redirect followed is not told); `length` is its
  // Content-Length, 0 when it gives none. False ends the transfer (kRefused).
  virtual bool Head(long status, const std::vector<std::string>& headers, std::uint64_t length) {
    (void)status;
    (void)headers;
    (void)length;
    return true;
  }
  // The reply's body as it comes, decoded when it was compressed. False ends the transfer (kRefused).
  virtual bool Body(const char* data, std::size_t size) = 0;
};

// Stops a request from another thread: it closes the request's connection,
// which ends a wait on it at once.
class HttpCancel {
 public:
  HttpCancel() = default;
  ~HttpCancel();
  HttpCancel(const HttpCancel&) = delete;
  HttpCancel& operator=(const HttpCancel&) = delete;

  // Any thread.
  void Cancel();
  bool cancelled() const;

  // The request's: the socket it uses now (held open here, so that a cancel
  // never reaches a socket number the system has given to another).
  void Watch(int socket);
  void Unwatch();

 private:
  mutable std::mutex mutex_;
  bool cancelled_ = false;
  int socket_ = -1;
};

// Runs one request on the caller's thread until its end. `cancel` may be null.
HttpEnd PerformHttp(const HttpRequest& request, HttpSink& sink, HttpCancel* cancel = nullptr);

// The "sha256//BASE64" pin of a DER SubjectPublicKeyInfo.
std::string PublicKeyPinOf(const unsigned char* der, std::size_t size);

class HttpWorker {
 public:
  class Transfer : public HttpSink {
   public:
    // Read on the worker when the transfer starts; it stays unchanged until its end.
    virtual const HttpRequest& httpRequest() const = 0;
    // On the worker, once, when the transfer has ended. Never once a Remove of it
    // has returned, nor for transfers the worker's end drops. It must not Remove.
    virtual void Ended(const HttpEnd& end) = 0;
  };

  // At most `maxThreads` transfers run at once; more wait in the order they were added.
  explicit HttpWorker(std::size_t maxThreads = 6);
  // Stops what runs, drops what waits (none of them told), and ends the threads.
  ~HttpWorker();
  HttpWorker(const HttpWorker&) = delete;
  HttpWorker& operator=(const HttpWorker&) = delete;

  // Any thread. Transfers start in the order they were added.
  void Add(std::shared_ptr<Transfer> transfer);
  // Any thread. Cancels a transfer not yet ended; one that has ended, or that the
  // worker does not know, is left alone.
  void Remove(const Transfer* transfer);

  // Whether a thread is alive now (the dispatcher or one that runs transfers), and
  // how many run transfers (tests).
  bool threadAlive();
  std::size_t threadCount();

 private:
  struct Running {
    std::shared_ptr<Transfer> transfer;
    HttpCancel cancel;
  };
  struct Thread {
    std::thread thread;
    bool done = false;
  };
  // Both under mutex_ on entry; each leaves its thread's entry done.
  void Dispatch(std::unique_lock<std::mutex>& lock, Thread* self);
  void Work(std::unique_lock<std::mutex>& lock, Thread* self);
  // Under mutex_: a new thread running `body`, its entry kept for joining.
  void Start(std::unique_lock<std::mutex>& lock,
             void (HttpWorker::*body)(std::unique_lock<std::mutex>&, Thread*));

  const std::size_t max_threads_;
  // Taken around an end's telling and by Remove, before mutex_: a Remove that has
  // returned is never followed by the Ended of its transfer.
  std::mutex ending_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::shared_ptr<Transfer>> waiting_;
  std::list<std::shared_ptr<Running>> running_;
  std::list<Thread> threads_;
  bool dispatching_ = false;  // the dispatcher is alive
  std::size_t alive_ = 0;     // threads that run transfers
  std::size_t idle_ = 0;      // of those, waiting for one
  std::size_t starting_ = 0;  // of those, started and not yet in their loop
  bool stopping_ = false;
};

}  // namespace engine
