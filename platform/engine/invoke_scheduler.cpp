/*
 * Keeps delayed calls in one list and runs those that are due. Cancelling only marks an entry and
 * RunDue erases marked ones after its loop, so a called method can cancel calls without shifting
 * the indices in use.
 */
#include "engine/invoke_scheduler.h"

#include <algorithm>

#include "engine/debug.h"
#include "engine/time.h"
#include "engine/world.h"

namespace engine {

void InvokeScheduler::Add(Behaviour* owner, std::string method, float delay, float rate) {
  // The raw pointer serves as a key for comparing, while the Ref tells whether the owner still
  // exists.
  items_.push_back(Item{Ref<Behaviour>(owner), owner, std::move(method), Time::timeAsDouble() + delay, rate,
                        World::Instance().update_tick()});
}

void InvokeScheduler::Cancel(const Behaviour* owner) {
  for (auto& i : items_)
    if (i.key == owner) i.cancelled = true;
}

void InvokeScheduler::Cancel(const Behaviour* owner, std::string_view method) {
  for (auto& i : items_)
    if (i.key == owner && i.method == method) i.cancelled = true;
}

bool InvokeScheduler::Has(const Behaviour* owner) const {
  return std::any_of(items_.begin(), items_.end(),
                     [&](const Item& i) { return i.key == owner && !i.cancelled && i.owner; });
}

bool InvokeScheduler::Has(const Behaviour* owner, std::string_view method) const {
  return std::any_of(items_.begin(), items_.end(), [&](const Item& i) {
    return i.key == owner && !i.cancelled && i.owner && i.method == method;
  });
}

void InvokeScheduler::RunDue() {
  double now = Time::timeAsDouble() + 1e-6;
  int tick = World::Instance().update_tick();
  // Calls added while the loop runs lie beyond this count and wait for a later run.
  size_t n = items_.size();
  for (size_t k = 0; k < n; ++k) {
    // Copy what we need: a call may add items and move the vector.
    if (items_[k].cancelled || !items_[k].owner) {
      items_[k].cancelled = true;
      continue;
    }
    // An entry added in this tick waits too, even with no delay.
    if (items_[k].tick >= tick || items_[k].due > now) continue;
    Behaviour* owner = items_[k].owner.get();
    std::string method = items_[k].method;
    if (items_[k].rate < 0) {
      items_[k].cancelled = true;
    } else {
      // Counts from the old due time: due at 1.0 with rate 0.5 but run at 1.2, it is next due at
      // 1.5.
      items_[k].due += std::max(items_[k].rate, 0.0f);
      items_[k].tick = tick;  // at most once per frame
    }
    try {
      if (!owner->CallMethod(method)) {
        Debug::LogError("Trying to Invoke method: " + method + " couldn't be called.");
      }
    } catch (const std::exception& e) {
      Debug::LogException(e);
    }
  }
  std::erase_if(items_, [](const Item& i) { return i.cancelled; });
}

}  // namespace engine
