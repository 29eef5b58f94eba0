#pragma once
// A local web server for a test's lifetime, on 127.0.0.1: the routes are set
// before it listens, and it stops when it goes.
#include <httplib.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

namespace engine {

class WebTestPeer {
 public:
  explicit WebTestPeer(const std::function<void(httplib::Server&)>& routes) {
    routes(server_);
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~WebTestPeer() {
    server_.stop();
    thread_.join();
  }
  WebTestPeer(const WebTestPeer&) = delete;
  WebTestPeer& operator=(const WebTestPeer&) = delete;
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
};

}  // namespace engine
