#include "device/phone_system.h"

#include <mutex>
#include <utility>

namespace device {
namespace {

struct PhoneState {
  std::mutex mutex;
  Network network = Network::Wifi;
  std::vector<std::string> opened;
  std::vector<int> exits;
  std::function<void(int)> exitHandler;
};

PhoneState& Phone() {
  static PhoneState s;
  return s;
}

}  // namespace

Network PhoneSystem::network() {
  std::lock_guard<std::mutex> lock(Phone().mutex);
  return Phone().network;
}

void PhoneSystem::SetNetwork(Network network) {
  std::lock_guard<std::mutex> lock(Phone().mutex);
  Phone().network = network;
}

void PhoneSystem::OpenURL(const std::string& url) {
  std::lock_guard<std::mutex> lock(Phone().mutex);
  Phone().opened.push_back(url);
}

std::vector<std::string> PhoneSystem::openedURLs() {
  std::lock_guard<std::mutex> lock(Phone().mutex);
  return Phone().opened;
}

void PhoneSystem::Exit(int status) {
  std::function<void(int)> handler;
  {
    std::lock_guard<std::mutex> lock(Phone().mutex);
    Phone().exits.push_back(status);
    handler = Phone().exitHandler;
  }
  if (handler) handler(status);
}

void PhoneSystem::SetExitHandler(std::function<void(int status)> handler) {
  std::lock_guard<std::mutex> lock(Phone().mutex);
  Phone().exitHandler = std::move(handler);
}

std::vector<int> PhoneSystem::exits() {
  std::lock_guard<std::mutex> lock(Phone().mutex);
  return Phone().exits;
}

void PhoneSystem::Reset() {
  std::lock_guard<std::mutex> lock(Phone().mutex);
  Phone().network = Network::Wifi;
  Phone().opened.clear();
  Phone().exits.clear();
  Phone().exitHandler = nullptr;
}

}  // namespace device
