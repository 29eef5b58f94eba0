#include "device/phone_system.h"

#include <mutex>
#include <utility>

namespace device {
namespace {

struct State {
  std::mutex mutex;
  Network network = Network::Wifi;
  std::vector<std::string> opened;
  std::vector<int> exits;
  std::function<void(int)> exitHandler;
};

State& S() {
  static State s;
  return s;
}

}  // namespace

Network PhoneSystem::network() {
  std::lock_guard<std::mutex> lock(S().mutex);
  return S().network;
}

void PhoneSystem::SetNetwork(Network network) {
  std::lock_guard<std::mutex> lock(S().mutex);
  S().network = network;
}

void PhoneSystem::OpenURL(const std::string& url) {
  std::lock_guard<std::mutex> lock(S().mutex);
  S().opened.push_back(url);
}

std::vector<std::string> PhoneSystem::openedURLs() {
  std::lock_guard<std::mutex> lock(S().mutex);
  return S().opened;
}

void PhoneSystem::Exit(int status) {
  std::function<void(int)> handler;
  {
    std::lock_guard<std::mutex> lock(S().mutex);
    S().exits.push_back(status);
    handler = S().exitHandler;
  }
  if (handler) handler(status);
}

void PhoneSystem::SetExitHandler(std::function<void(int status)> handler) {
  std::lock_guard<std::mutex> lock(S().mutex);
  S().exitHandler = std::move(handler);
}

std::vector<int> PhoneSystem::exits() {
  std::lock_guard<std::mutex> lock(S().mutex);
  return S().exits;
}

void PhoneSystem::Reset() {
  std::lock_guard<std::mutex> lock(S().mutex);
  S().network = Network::Wifi;
  S().opened.clear();
  S().exits.clear();
  S().exitHandler = nullptr;
}

}  // namespace device
