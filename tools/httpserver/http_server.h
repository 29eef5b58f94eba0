#pragma once
// A scripted HTTP peer for tests and the headless run: a cpp-httplib server on
// 127.0.0.1 that answers scripted routes (status, body, a delay, a connection
// closed in the middle of the body) and otherwise serves the files of a
// folder. It records every request and stops by itself after its lifetime.
#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace httpserver {

// One scripted answer.
struct Answer {
  int status = 200;
  std::string body;
  std::string contentType = "text/plain; charset=utf-8";
  int delayMs = 0;           // waits this long (real time) before answering
  bool closeMidBody = false;  // announces the whole body, sends its first half, closes
  int trickleMs = 0;          // sends the body in ten pieces, waiting this long before each
};

Answer Text(std::string body, int status = 200);
Answer Json(std::string body, int status = 200);
Answer Status(int status);
Answer Delayed(Answer answer, int delayMs);
Answer ClosedMidBody(Answer answer);
// A slow answer that keeps moving: ten pieces of the body, one every `pieceMs`.
Answer Trickled(Answer answer, int pieceMs);

// A request as it arrived.
struct Request {
  std::string method;                                     // "GET", "POST"
  std::string path;                                       // without the query
  std::vector<std::pair<std::string, std::string>> query;  // decoded, in order
  std::vector<std::pair<std::string, std::string>> form;   // decoded form fields of a POST
  std::string body;
  std::string contentType;

  // The first value of a query or form parameter, "" when absent.
  std::string Param(const std::string& name) const;
};

// Answers by "METHOD PATH" ("GET /notice.xml"). Several answers for one route
// are given in turn, and the last one stays.
struct Script {
  std::map<std::string, std::vector<Answer>> routes;
  double lifetimeSeconds = 0;  // 0: the caller's default
};

// The text form documented in README.md; false with `error` (line number first).
bool ParseScript(const std::string& text, Script* script, std::string* error);

class HttpServer {
 public:
  struct Options {
    int port = 0;                   // 0: an ephemeral port
    double lifetimeSeconds = 30;    // stops by itself after this long
    std::filesystem::path folder;   // files served for routes without an answer; empty: none
    bool logRequests = false;       // print one line per request to standard output
  };

  explicit HttpServer(Options options, Script script = {});
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  bool Start(std::string* error = nullptr);
  void Stop();
  bool running() const { return running_.load(); }
  int port() const { return port_; }
  // "http://127.0.0.1:<port>" + path.
  std::string Url(const std::string& path) const;

  // Replaces the answers of a route (thread-safe).
  void On(const std::string& method, const std::string& path, std::vector<Answer> answers);
  void On(const std::string& method, const std::string& path, Answer answer) {
    On(method, path, std::vector<Answer>{std::move(answer)});
  }

  std::vector<Request> requests() const;
  // Waits (real time) until at least n requests have arrived; false on time-out.
  bool WaitForRequests(size_t n, int timeoutMs) const;
  // Blocks until the server has stopped (lifetime over or Stop).
  void Join();

 private:
  struct Impl;
  void Record(Request request);
  // The scripted answer for a request, if any; takes the next of a sequence.
  bool Next(const std::string& method, const std::string& path, Answer* answer);
  // Waits up to `ms`; false when the server stops meanwhile.
  bool Sleep(int ms);

  Options options_;
  std::unique_ptr<Impl> impl_;
  std::thread thread_;
  std::thread timer_;
  std::atomic<bool> running_{false};
  int port_ = 0;

  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  bool stop_ = false;
  Script script_;
  std::map<std::string, size_t> served_;  // answers given per route
  std::vector<Request> requests_;
};

}  // namespace httpserver
