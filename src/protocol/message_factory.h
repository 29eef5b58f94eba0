#pragma once
// Empty messages by type name, from the generated descriptor pool (the receive table
// builds the message of an id this way).
#include <memory>
#include <string_view>

namespace google::protobuf {
class Descriptor;
class Message;
}  // namespace google::protobuf

namespace protocol {

// A new message of the type with this full name ("module_core.PBMsgLoginInfoReq"), or
// null when the generated pool has no such type (logged).
std::unique_ptr<google::protobuf::Message> NewMessage(std::string_view full_type_name);

// A new message of `type`: the generated class when `type` is from the generated pool,
// a dynamic message otherwise.
std::unique_ptr<google::protobuf::Message> NewMessage(const google::protobuf::Descriptor& type);

}  // namespace protocol
