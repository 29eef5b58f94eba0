/*
 * Forwards a component's name and transform to its game object, and its destruction to the World;
 * without an owner it has its own name and a null transform.
 */
#include "engine/component.h"

#include <atomic>

#include "engine/game_object.h"
#include "engine/world.h"

namespace engine {

int Component::NextTypeNumber() {
  // Counts from 1, since 0 means an unknown type; atomic, so concurrent first asks get different
  // numbers.
  static std::atomic<int> last{0};
  return ++last;
}

Transform* Component::transform() const { return owner_ ? owner_->transform() : nullptr; }

const std::string& Component::name() const { return owner_ ? owner_->name() : Object::name(); }

void Component::set_name(std::string name) {
  if (owner_) {
    owner_->set_name(std::move(name));
  } else {
    Object::set_name(std::move(name));
  }
}

void Component::ScheduleDestroy(float delay) {
  if (World::Instance().RefusesDestroy(owner_)) return;
  if (delay <= 0) pending_destroy_ = true;
  World::Instance().ScheduleDestroy(this, delay);
}

void Component::DestroyNow() { World::Instance().DestroyImmediate(this); }

void Component::KeepOnLoad() {
  if (owner_) Object::DontDestroyOnLoad(owner_);
}

}  // namespace engine
