/*
 * Keeps the messenger's state in one shared record under one mutex; the getters and setters hold
 * that lock just long enough to copy or change a value. A sent request is stored and, when an
 * automatic code is set, answered at once. Answers and incoming requests go through Deliver, which
 * posts a task to the main queue and looks up the handler when that task runs.
 */
#include "device/messenger.h"

#include <mutex>

#include "device/main_queue.h"

namespace device {
namespace {

struct MessengerState {
  std::mutex mutex;
  bool installed = true;
  std::vector<std::string> apps;
  std::vector<MessengerRequest> requests;
  std::function<void(const MessengerResponse&)> handler;
  std::function<void(const MessengerAppRequest&)> asked;
  // Unset means a request waits for a call to Respond; 0 counts as set, so requests are then
  // answered with code 0.
  std::optional<int> automatic;
};

MessengerState& Chats() {
  static MessengerState s;
  return s;
}

// Hands the value to the handler in that slot on the main run loop (none set: dropped).
template <typename T>
void Deliver(std::function<void(const T&)> MessengerState::*slot, T value) {
  // The task carries the slot, not the handler, so a handler set or cleared between posting and
  // running decides what happens.
  MainQueue::Post([slot, value = std::move(value)] {
    std::function<void(const T&)> handler;
    {
      std::lock_guard<std::mutex> lock(Chats().mutex);
      // Copied under the lock but called after its release: the mutex is not recursive, so a
      // handler that calls SendRequest or SetResponseHandler would otherwise deadlock.
      handler = Chats().*slot;
    }
    if (handler) handler(value);
  });
}

}  // namespace

bool Messenger::installed() {
  std::lock_guard<std::mutex> lock(Chats().mutex);
  return Chats().installed;
}

void Messenger::SetInstalled(bool installed) {
  std::lock_guard<std::mutex> lock(Chats().mutex);
  Chats().installed = installed;
}

void Messenger::RegisterApp(const std::string& appId) {
  std::lock_guard<std::mutex> lock(Chats().mutex);
  Chats().apps.push_back(appId);
}

std::vector<std::string> Messenger::registeredApps() {
  std::lock_guard<std::mutex> lock(Chats().mutex);
  return Chats().apps;
}

bool Messenger::SendRequest(MessengerRequest request) {
  std::optional<int> automatic;
  {
    std::lock_guard<std::mutex> lock(Chats().mutex);
    Chats().requests.push_back(std::move(request));
    automatic = Chats().automatic;
  }
  if (automatic) Respond(*automatic);
  return true;
}

std::vector<MessengerRequest> Messenger::requests() {
  std::lock_guard<std::mutex> lock(Chats().mutex);
  return Chats().requests;
}

void Messenger::SetResponseHandler(std::function<void(const MessengerResponse&)> handler) {
  std::lock_guard<std::mutex> lock(Chats().mutex);
  Chats().handler = std::move(handler);
}

void Messenger::SetRequestHandler(std::function<void(const MessengerAppRequest&)> handler) {
  std::lock_guard<std::mutex> lock(Chats().mutex);
  Chats().asked = std::move(handler);
}

void Messenger::Respond(int errorCode) {
  MessengerResponse response;
  response.errCode = errorCode;
  Respond(std::move(response));
}

void Messenger::Respond(MessengerResponse response) { Deliver(&MessengerState::handler, std::move(response)); }

void Messenger::Ask(MessengerAppRequest request) { Deliver(&MessengerState::asked, std::move(request)); }

void Messenger::SetAutomaticAnswer(std::optional<int> errorCode) {
  std::lock_guard<std::mutex> lock(Chats().mutex);
  Chats().automatic = errorCode;
}

void Messenger::Reset() {
  std::lock_guard<std::mutex> lock(Chats().mutex);
  // Answers already posted are not withdrawn; they find an empty slot unless a new handler is set
  // before they run.
  Chats().installed = true;
  Chats().apps.clear();
  Chats().requests.clear();
  Chats().handler = nullptr;
  Chats().asked = nullptr;
  Chats().automatic.reset();
}

}  // namespace device
