#pragma once
// HTTP for the native layer: a blocking load for the small documents of the
// update flow, and a download queue that runs several transfers at once on
// the engine's HTTP threads (engine::HttpWorker), retries those
// that time out and reports each result on the main run loop
// (device::MainQueue) in the order they ended, never holding more than the
// bodies of the transfers in flight.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace native {

struct HttpReply {
  bool transportOk = false;  // an answer came (whatever its status)
  long status = 0;
  std::string body;
  std::string error;  // the transport's error when there was no answer
  bool ok() const { return transportOk && status >= 200 && status <= 299; }
};

// The longest answers of each kind the native layer takes: a body that says
// nothing of its size could otherwise fill the memory.
inline constexpr std::uint64_t kSmallAnswerBytes = 64u << 10;  // a service's JSON or text answer
inline constexpr std::uint64_t kPageBytes = 4u << 20;          // a notice page
inline constexpr std::uint64_t kVoiceBytes = 8u << 20;         // a voice message

// Blocks until the answer; the time-out applies to the connection and to a
// transfer that stops moving, not to a slow one that keeps on. A body longer
// than `maxBytes` stops the transfer: the reply is a failure naming the bound
// (an answer that is not a success keeps its status).
HttpReply LoadURL(const std::string& url, double timeoutSeconds, std::uint64_t maxBytes);
// A POST of the body as it stands, with its content type and length; blocks and is bounded likewise.
HttpReply PostBody(const std::string& url, const std::string& contentType, const std::string& body,
                   double timeoutSeconds, std::uint64_t maxBytes);

// Every byte not allowed in an address path becomes %XX (UTF-8).
std::string EscapePath(std::string_view path);
// Every byte but letters, digits and "-_.~" becomes %XX (query names and values).
std::string EscapeQueryValue(std::string_view text);

class DownloadQueue : public std::enable_shared_from_this<DownloadQueue> {
 public:
  // A transfer times out when it cannot connect in time or stops moving (less
  // than one byte a second for `stallSeconds`); a slow file that keeps moving
  // is never cut, however long it takes.
  struct Options {
    size_t maxParallel = 5;
    double connectTimeoutSeconds = 10;
    long stallSeconds = 10;  // whole seconds, at least 1
    int retriesOnTimeout = 3;
  };
  struct Request {
    std::string url;
    std::string name;  // the caller's own values, handed back with the result
    int number = 0;
    std::string item;
    // A body longer than this stops its transfer at once: the reply is a
    // failure naming the bound (an answer that is not a success keeps its status).
    std::optional<std::uint64_t> maxBytes{};
    std::string boundName = "its listed size";
  };
  // Called on the main run loop, one call per request; the reply is the handler's to keep.
  using Done = std::function<void(const Request& request, HttpReply reply)>;

  static std::shared_ptr<DownloadQueue> Create(Options options, Done done);
  ~DownloadQueue();
  void Add(Request request);
  // Starts the transfers; each result that comes back starts the next one waiting.
  void Start();
  // No result is reported after this, not even one already on its way.
  void Cancel();

  size_t finished() const { return finished_; }
  size_t maxInFlight() const { return max_in_flight_; }
  size_t retries() const { return retries_; }
  bool idle() const;

 private:
  struct Impl;
  struct Transfer;
  DownloadQueue(Options options, Done done);
  // Starts what waits while there is room.
  void Turn();
  // On the main run loop, for each attempt that ended on the worker.
  void Finished(const std::shared_ptr<Transfer>& transfer, bool timedOut, HttpReply reply);

  std::unique_ptr<Impl> impl_;
  size_t finished_ = 0;
  size_t max_in_flight_ = 0;
  size_t retries_ = 0;
};

}  // namespace native
