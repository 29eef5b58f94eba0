#include "protocol/message_factory.h"

#include <google/protobuf/dynamic_message.h>

#include <string>

#include "engine/debug.h"

namespace protocol {

namespace gp = google::protobuf;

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
  if (type.file()->pool() == gp::DescriptorPool::generated_pool()) {
    const gp::Message* prototype = gp::MessageFactory::generated_factory()->GetPrototype(&type);
    if (prototype != nullptr) return std::unique_ptr<gp::Message>(prototype->New());
  }
  // Types of other pools (built at run time) have no generated class.
  static gp::DynamicMessageFactory dynamic_factory;
  return std::unique_ptr<gp::Message>(dynamic_factory.GetPrototype(&type)->New());
}

}  // namespace protocol
