#pragma once
// The life of a scripted peer's HTTP server: it listens on 127.0.0.1, serves
// on a thread of its own and stops by itself after its lifetime, or at Stop.
// Its owner sets the routes on server() before Start. Also the reading of
// the form bodies the peers are sent.
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace httplib {
class Server;
}

namespace peerkit {

using Fields = std::vector<std::pair<std::string, std::string>>;

// "a=1&b=x%20y" decoded ('+' as a space), in the order sent; a pair without
// "=" has an empty value and empty pairs are skipped.
Fields DecodeForm(const std::string& body);
// The names joined by "&": what a log line shows of a request, never values.
std::string FieldNames(const Fields& fields);
// An Accept-Encoding value without its "br" entries.
std::string WithoutBrotli(const std::string& acceptEncoding);
// The server answers a client that takes brotli as if it took only its other codings
// (gzip at most): the library's brotli coder holds some megabytes for each answer it
// compresses, in the process of the client the peer serves.
void CompressWithoutBrotli(httplib::Server& server);

class LoopbackServer {
 public:
  LoopbackServer();
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  httplib::Server& server() { return *server_; }
  // Listens on 127.0.0.1:port (0: a free port), one request a connection, so
  // that a stop never waits for an idle keep-alive connection.
  bool Start(int port, double lifetimeSeconds, std::string* error);
  void Stop();
  // Blocks until the server has stopped.
  void Join();
  // Waits `ms`, or less when the server stops meanwhile.
  void Pause(int ms);
  // The bound port (not above 0 when binding failed).
  int port() const { return port_; }

 private:
  // Stops the server once it listens (a stop before that would leave it
  // listening for ever), or at once when its thread has ended.
  void StopServing();

  std::unique_ptr<httplib::Server> server_;
  std::thread thread_, timer_;
  std::atomic<bool> served_{false};  // the listening thread has returned
  int port_ = 0;
  std::mutex mutex_;
  std::condition_variable changed_;
  bool stop_ = false;
};

}  // namespace peerkit
