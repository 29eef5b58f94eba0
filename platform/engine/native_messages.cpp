#include "engine/native_messages.h"

#include <deque>
#include <mutex>

#include "engine/game_object.h"

namespace engine {
namespace {

struct Message {
  std::string object, method, text;
};

struct Queue {
  std::mutex mutex;
  std::deque<Message> items;
};

Queue& TheQueue() {
  static Queue q;
  return q;
}

}  // namespace

void NativeMessages::Post(std::string object, std::string method, std::string text) {
  auto& q = TheQueue();
  std::lock_guard lock(q.mutex);
  q.items.push_back(Message{std::move(object), std::move(method), std::move(text)});
}

void NativeMessages::DeliverPending() {
  std::deque<Message> batch;
  {
    auto& q = TheQueue();
    std::lock_guard lock(q.mutex);
    batch.swap(q.items);
  }
  for (auto& m : batch) {
    if (m.object.empty()) continue;
    GameObject* target = GameObject::Find(m.object);
    if (!target) continue;
    target->SendMessage(m.method, std::any(std::move(m.text)), SendMessageOptions::DontRequireReceiver);
  }
}

size_t NativeMessages::pendingCount() {
  auto& q = TheQueue();
  std::lock_guard lock(q.mutex);
  return q.items.size();
}

void NativeMessages::Clear() {
  auto& q = TheQueue();
  std::lock_guard lock(q.mutex);
  q.items.clear();
}

}  // namespace engine

extern "C" void UnitySendMessage(const char* object, const char* method, const char* text) {
  engine::NativeMessages::Post(object ? object : "", method ? method : "", text ? text : "");
}
