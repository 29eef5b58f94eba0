#include "engine/object.h"

#include <atomic>

#include "engine/world.h"

namespace engine {
namespace {
std::atomic<int64_t> g_next_instance_id{1};
}

Object::Object() : Object(std::string()) {}

Object::Object(std::string name)
    : name_(std::move(name)), id_(g_next_instance_id++), liveness_(std::make_shared<detail::Liveness>()) {
  liveness_->object = this;
}

Object::Object(const Object& other) : Object(other.name_) {}

Object::~Object() { MarkDead(); }

void Object::Destroy(Object* object, float delay) {
  if (object && object->alive()) object->ScheduleDestroy(delay);
}

void Object::DestroyImmediate(Object* object) {
  if (object && object->alive()) object->DestroyNow();
}

void Object::DontDestroyOnLoad(Object* object) {
  if (object && object->alive()) object->KeepOnLoad();
}

int64_t Object::CreatedCount() { return g_next_instance_id.load() - 1; }

void Object::ScheduleDestroy(float delay) { World::Instance().ScheduleDestroy(this, delay); }

}  // namespace engine
