#include "tools/peerkit/loopback_server.h"

#include <httplib.h>
#include <strings.h>

#include <chrono>
#include <sstream>

#include "tools/peerkit/peer_program.h"

namespace peerkit {

Fields DecodeForm(const std::string& body) {
  Fields fields;
  std::istringstream pairs(body);
  std::string pair;
  while (std::getline(pairs, pair, '&')) {
    if (pair.empty()) continue;
    const size_t eq = pair.find('=');
    fields.emplace_back(httplib::detail::decode_url(pair.substr(0, eq), true),
                        eq == std::string::npos ? "" : httplib::detail::decode_url(pair.substr(eq + 1), true));
  }
  return fields;
}

std::string FieldNames(const Fields& fields) {
  std::string names;
  for (const auto& f : fields) names += (names.empty() ? "" : "&") + f.first;
  return names;
}

std::string WithoutBrotli(const std::string& acceptEncoding) {
  std::string kept;
  std::istringstream entries(acceptEncoding);
  std::string entry;
  while (std::getline(entries, entry, ',')) {
    const size_t start = entry.find_first_not_of(" \t");
    if (start == std::string::npos) continue;
    const size_t end = entry.find_last_not_of(" \t");
    entry = entry.substr(start, end - start + 1);
    const std::string coding = entry.substr(0, entry.find_first_of(" \t;"));
    if (strcasecmp(coding.c_str(), "br") == 0) continue;
    kept += (kept.empty() ? "" : ", ") + entry;
  }
  return kept;
}

void CompressWithoutBrotli(httplib::Server& server) {
  server.set_pre_routing_handler([](const httplib::Request& req, httplib::Response&) {
    // The request is the server's own, made for this exchange; the library picks the answer's
    // coding from this header, and offers no other way to leave one out.
    auto [first, last] = const_cast<httplib::Request&>(req).headers.equal_range("Accept-Encoding");
    for (auto it = first; it != last; ++it) it->second = WithoutBrotli(it->second);
    return httplib::Server::HandlerResponse::Unhandled;
  });
}

LoopbackServer::LoopbackServer() : server_(std::make_unique<httplib::Server>()) {}

LoopbackServer::~LoopbackServer() { Stop(); }

bool LoopbackServer::Start(int port, double lifetimeSeconds, std::string* error) {
  httplib::Server& server = *server_;
  server.set_keep_alive_max_count(1);
  // A handful of workers: a peer answers one client, and the library's own pool is one a core.
  server.new_task_queue = [] { return new httplib::ThreadPool(4); };
  CompressWithoutBrotli(server);
  port_ = port == 0 ? server.bind_to_any_port("127.0.0.1") : (server.bind_to_port("127.0.0.1", port) ? port : -1);
  if (port_ <= 0) {
    if (error) *error = "cannot listen on 127.0.0.1";
    return false;
  }
  // The socket listens from here on: a client's connect waits in its backlog,
  // so the start does not wait for the thread.
  thread_ = std::thread([this] {
    server_->listen_after_bind();
    served_ = true;
  });
  timer_ = std::thread([this, lifetime = BoundedLifetime(lifetimeSeconds)] {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait_for(lock, std::chrono::duration<double>(lifetime), [this] { return stop_; });
    lock.unlock();
    StopServing();
  });
  return true;
}

void LoopbackServer::StopServing() {
  while (!served_ && !server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  server_->stop();
}

void LoopbackServer::Join() {
  if (thread_.joinable()) thread_.join();
}

void LoopbackServer::Stop() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  changed_.notify_all();
  if (thread_.joinable()) StopServing();
  if (thread_.joinable()) thread_.join();
  if (timer_.joinable()) timer_.join();
}

void LoopbackServer::Pause(int ms) {
  std::unique_lock<std::mutex> lock(mutex_);
  changed_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stop_; });
}

}  // namespace peerkit
