#pragma once
// Empty messages by type name, from the generated descriptor pool (the receive table
// builds the message of an id this way), and types built at run time.
#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <memory>
#include <string_view>

namespace google::protobuf {
class DynamicMessageFactory;
}

namespace protocol {

// A new message of the type with this full name ("module_core.PBMsgLoginInfoReq"), or
// null when the generated pool has no such type (logged).
std::unique_ptr<google::protobuf::Message> NewMessage(std::string_view full_type_name);

// A new message of `type`: the generated class when `type` is from the generated pool,
// a dynamic message when it is from a live `RuntimeTypes`; otherwise null (logged).
std::unique_ptr<google::protobuf::Message> NewMessage(const google::protobuf::Descriptor& type);

// Message types built at run time (tests, tools): a descriptor pool and the factory of
// its messages, which live and go together, the factory first. Messages made from these
// types must be gone before it.
class RuntimeTypes {
 public:
  RuntimeTypes();
  ~RuntimeTypes();
  RuntimeTypes(const RuntimeTypes&) = delete;
  RuntimeTypes& operator=(const RuntimeTypes&) = delete;

  google::protobuf::DescriptorPool& pool() { return pool_; }

 private:
  google::protobuf::DescriptorPool pool_;
  std::unique_ptr<google::protobuf::DynamicMessageFactory> factory_;
};

}  // namespace protocol
