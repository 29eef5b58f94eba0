#include "engine/object.h"

#include <atomic>
#include <new>

#include "engine/world.h"

namespace engine {
namespace {
std::atomic<int64_t> g_next_instance_id{1};

constexpr std::size_t kHeader = sizeof(detail::Liveness);
static_assert(kHeader % alignof(std::max_align_t) == 0, "the object after the record keeps malloc's alignment");
static_assert(kHeader == 16, "a record stays one allocation step");

// The block that operator new handed out last on this thread, until its object takes its record.
thread_local char* t_fresh_block = nullptr;
thread_local std::size_t t_fresh_size = 0;

// The record in front of `self` when `self` lies in the block just made for it; else a block of its own.
detail::Liveness* TakeLiveness(const Object* self) {
  const char* at = reinterpret_cast<const char*>(self);
  char* block = t_fresh_block;
  if (block && at >= block + kHeader && at < block + t_fresh_size) {
    t_fresh_block = nullptr;
    return reinterpret_cast<detail::Liveness*>(block);
  }
  void* apart = ::operator new(kHeader);
  auto* life = new (apart) detail::Liveness();
  life->own_block = true;
  return life;
}
}  // namespace

// Kept out of line: inlined, the compiler pairs the object's delete with the global new inside.
[[gnu::noinline]] void* Object::operator new(std::size_t size) {
  void* block = ::operator new(kHeader + size);
  // The block's own hold, given back by operator delete.
  new (block) detail::Liveness();
  t_fresh_block = static_cast<char*>(block);
  t_fresh_size = kHeader + size;
  return static_cast<char*>(block) + kHeader;
}

namespace {
constexpr std::size_t RoundUp(std::size_t n) { return (n + kHeader - 1) / kHeader * kHeader; }
}  // namespace

[[gnu::noinline]] void* Object::NewWithPart(std::size_t size, std::size_t part) {
  const std::size_t owner = kHeader + RoundUp(size);
  void* block = ::operator new(owner + kHeader + part);
  new (block) detail::Liveness();
  t_fresh_block = static_cast<char*>(block);
  t_fresh_size = owner;
  return static_cast<char*>(block) + kHeader;
}

void* Object::PartPlace(void* owner, std::size_t size, std::size_t part) {
  char* head = static_cast<char*>(owner) - kHeader;
  char* record = static_cast<char*>(owner) + RoundUp(size);
  auto* life = new (record) detail::Liveness();
  life->inside = static_cast<uint16_t>(record - head);
  // The part's record keeps the block until it goes itself.
  auto* owner_life = reinterpret_cast<detail::Liveness*>(head);
  owner_life->Hold();
  ++owner_life->parts;
  t_fresh_block = record;
  t_fresh_size = kHeader + part;
  return record + kHeader;
}

[[gnu::noinline]] void Object::operator delete(void* p) {
  if (!p) return;
  auto* block = static_cast<char*>(p) - kHeader;
  if (block == t_fresh_block) t_fresh_block = nullptr;  // a constructor threw before taking it
  reinterpret_cast<detail::Liveness*>(block)->Release();
}

Object::Object() : id_(g_next_instance_id++), liveness_(TakeLiveness(this)) { liveness_->object = this; }

Object::Object(std::string name) : Object() {
  if (!name.empty()) name_ = std::make_unique<std::string>(std::move(name));
}

Object::Object(const Object& other) : Object() {
  if (other.name_) name_ = std::make_unique<std::string>(*other.name_);
}

const std::string& Object::NoName() {
  static const std::string* none = new std::string();
  return *none;
}

void Object::set_name(std::string name) {
  if (name.empty()) {
    name_.reset();
  } else if (name_) {
    *name_ = std::move(name);
  } else {
    name_ = std::make_unique<std::string>(std::move(name));
  }
}

Object::~Object() {
  MarkDead();
  if (liveness_->own_block) liveness_->Release();
}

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
