#include "tools/peerkit/loopback_server.h"

#include <httplib.h>

#include <chrono>
#include <sstream>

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

LoopbackServer::LoopbackServer() : server_(std::make_unique<httplib::Server>()) {}

LoopbackServer::~LoopbackServer() { Stop(); }

bool LoopbackServer::Start(int port, double lifetimeSeconds, std::string* error) {
  httplib::Server& server = *server_;
  server.set_keep_alive_max_count(1);
  // A handful of workers: a peer answers one client, and the library's own pool is one a core.
  server.new_task_queue = [] { return new httplib::ThreadPool(4); };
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
  timer_ = std::thread([this, lifetimeSeconds] {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait_for(lock, std::chrono::duration<double>(lifetimeSeconds), [this] { return stop_; });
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
