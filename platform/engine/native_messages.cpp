#include "engine/native_messages.h"

#include <mutex>
#include <vector>

#include "engine/game_object.h"

namespace engine {
namespace {

struct Message {
  std::string object, method, text;
};

// Two buffers that trade places, so that a frame with nothing posted, or with
// no more than was posted before, allocates nothing.
struct PendingMessages {
  std::mutex mutex;
  std::vector<Message> items;
  std::vector<Message> spare;
};

PendingMessages& TheQueue() {
  static PendingMessages q;
  return q;
}

}  // namespace

void NativeMessages::Post(std::string object, std::string method, std::string text) {
  auto& q = TheQueue();
  std::lock_guard lock(q.mutex);
  q.items.push_back(Message{std::move(object), std::move(method), std::move(text)});
}

void NativeMessages::DeliverPending() {
  auto& q = TheQueue();
  std::vector<Message> batch;
  {
    std::lock_guard lock(q.mutex);
    if (q.items.empty()) return;
    batch.swap(q.items);
    q.items.swap(q.spare);  // what is posted during the delivery goes to the next frame
  }
  for (auto& m : batch) {
    if (m.object.empty()) continue;
    GameObject* target = GameObject::Find(m.object);
    if (!target) continue;
    target->SendMessage(m.method, std::any(std::move(m.text)), SendMessageOptions::DontRequireReceiver);
  }
  batch.clear();
  std::lock_guard lock(q.mutex);
  if (q.spare.capacity() < batch.capacity()) q.spare.swap(batch);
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
