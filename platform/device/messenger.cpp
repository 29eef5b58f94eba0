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
  std::function<void(const MessengerResponse&)> handler;
  std::function<void(const MessengerAppRequest&)> asked;
  std::optional<int> automatic;
};

State& S() {
  static State s;
  return s;
}

// Hands the value to the handler in that slot on the main run loop (none set: dropped).
template <typename T>
void Deliver(std::function<void(const T&)> State::*slot, T value) {
  MainQueue::Post([slot, value = std::move(value)] {
    std::function<void(const T&)> handler;
    {
      std::lock_guard<std::mutex> lock(S().mutex);
      handler = S().*slot;
    }
    if (handler) handler(value);
  });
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

void Messenger::SetResponseHandler(std::function<void(const MessengerResponse&)> handler) {
  std::lock_guard<std::mutex> lock(S().mutex);
  S().handler = std::move(handler);
}

void Messenger::SetRequestHandler(std::function<void(const MessengerAppRequest&)> handler) {
  std::lock_guard<std::mutex> lock(S().mutex);
  S().asked = std::move(handler);
}

void Messenger::Respond(int errorCode) {
  MessengerResponse response;
  response.errCode = errorCode;
  Respond(std::move(response));
}

void Messenger::Respond(MessengerResponse response) { Deliver(&State::handler, std::move(response)); }

void Messenger::Ask(MessengerAppRequest request) { Deliver(&State::asked, std::move(request)); }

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
  S().asked = nullptr;
  S().automatic.reset();
}

}  // namespace device
