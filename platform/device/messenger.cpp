#include "device/messenger.h"

#include <mutex>

#include "device/main_queue.h"

namespace device {
namespace {

struct State {
  std::mutex mutex;
  bool installed = true;
  std::vector<std::string> apps;
  std::vector<MessengerRequest> requests;
  std::function<void(int)> handler;
  std::optional<int> automatic;
};

State& S() {
  static State s;
  return s;
}

}  // namespace

bool Messenger::installed() {
  std::lock_guard<std::mutex> lock(S().mutex);
  return S().installed;
}

void Messenger::SetInstalled(bool installed) {
  std::lock_guard<std::mutex> lock(S().mutex);
  S().installed = installed;
}

void Messenger::RegisterApp(const std::string& appId) {
  std::lock_guard<std::mutex> lock(S().mutex);
  S().apps.push_back(appId);
}

std::vector<std::string> Messenger::registeredApps() {
  std::lock_guard<std::mutex> lock(S().mutex);
  return S().apps;
}

bool Messenger::SendRequest(MessengerRequest request) {
  std::optional<int> automatic;
  {
    std::lock_guard<std::mutex> lock(S().mutex);
    S().requests.push_back(std::move(request));
    automatic = S().automatic;
  }
  if (automatic) Respond(*automatic);
  return true;
}

std::vector<MessengerRequest> Messenger::requests() {
  std::lock_guard<std::mutex> lock(S().mutex);
  return S().requests;
}

void Messenger::SetResponseHandler(std::function<void(int errorCode)> handler) {
  std::lock_guard<std::mutex> lock(S().mutex);
  S().handler = std::move(handler);
}

void Messenger::Respond(int errorCode) {
  MainQueue::Post([errorCode] {
    std::function<void(int)> handler;
    {
      std::lock_guard<std::mutex> lock(S().mutex);
      handler = S().handler;
    }
    if (handler) handler(errorCode);
  });
}

void Messenger::SetAutomaticAnswer(std::optional<int> errorCode) {
  std::lock_guard<std::mutex> lock(S().mutex);
  S().automatic = errorCode;
}

void Messenger::Reset() {
  std::lock_guard<std::mutex> lock(S().mutex);
  S().installed = true;
  S().apps.clear();
  S().requests.clear();
  S().handler = nullptr;
  S().automatic.reset();
}

}  // namespace device
