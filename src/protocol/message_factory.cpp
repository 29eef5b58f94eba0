#include "protocol/message_factory.h"

#include <google/protobuf/dynamic_message.h>

#include <mutex>
#include <string>
#include <unordered_map>

#include "engine/debug.h"

namespace protocol {

namespace gp = google::protobuf;

namespace {

// The factory of each live run-time pool. A factory caches prototypes that read their
// pool's descriptors, so it must never outlive that pool.
struct Factories {
  std::mutex mutex;
  std::unordered_map<const gp::DescriptorPool*, gp::DynamicMessageFactory*> by_pool;
};

Factories& Registry() {
  static Factories* registry = new Factories;  // never freed: pools may go during exit
  return *registry;
}

}  // namespace

RuntimeTypes::RuntimeTypes() : factory_(std::make_unique<gp::DynamicMessageFactory>(&pool_)) {
  Factories& r = Registry();
  std::lock_guard lock(r.mutex);
  r.by_pool[&pool_] = factory_.get();
}

RuntimeTypes::~RuntimeTypes() {
  {
    Factories& r = Registry();
    std::lock_guard lock(r.mutex);
    r.by_pool.erase(&pool_);
  }
  factory_.reset();  // before the pool, whose descriptors its prototypes read
}

std::unique_ptr<gp::Message> NewMessage(std::string_view full_type_name) {
  const gp::Descriptor* type =
      gp::DescriptorPool::generated_pool()->FindMessageTypeByName(std::string(full_type_name));
  if (type == nullptr) {
    engine::Debug::LogError("protocol: no message type named \"" + std::string(full_type_name) + "\"");
    return nullptr;
  }
  return NewMessage(*type);
}

std::unique_ptr<gp::Message> NewMessage(const gp::Descriptor& type) {
  const gp::DescriptorPool* pool = type.file()->pool();
  if (pool == gp::DescriptorPool::generated_pool()) {
    const gp::Message* prototype = gp::MessageFactory::generated_factory()->GetPrototype(&type);
    if (prototype != nullptr) return std::unique_ptr<gp::Message>(prototype->New());
  }
  // Types of other pools have no generated class: their pool's own factory makes them.
  gp::DynamicMessageFactory* factory = nullptr;
  {
    Factories& r = Registry();
    std::lock_guard lock(r.mutex);
    auto it = r.by_pool.find(pool);
    if (it != r.by_pool.end()) factory = it->second;
  }
  if (factory == nullptr) {
    engine::Debug::LogError("protocol: " + type.full_name() + " is not from a pool that makes messages");
    return nullptr;
  }
  return std::unique_ptr<gp::Message>(factory->GetPrototype(&type)->New());
}

}  // namespace protocol
