#pragma once
// The wire rules over libprotobuf's generated messages: a field equal to its declared
// default is never written, present nested messages are written even when empty,
// unknown fields travel back as read, and a value outside its enumeration is refused
// on the way out.
#include <google/protobuf/generated_enum_reflection.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace google::protobuf {
class Descriptor;
class EnumDescriptor;
class Message;
}  // namespace google::protobuf

namespace protocol {

// The frame body of `message`, or nothing when an enumeration field holds a value
// that is not a member (logged with the field's name). The message itself is not
// changed; a copy is normalised when it needs to be.
std::optional<std::string> Encode(const google::protobuf::Message& message);

// Clears, recursively through present nested messages and repeated message elements,
// every optional non-message field whose value equals its declared default, and sets
// every unset required non-message field to its default so that it is written.
void NormalizeDefaults(google::protobuf::Message& message);

// True when no enumeration field of `message` (recursively) holds a non-member; logs
// each offending field.
bool EnumValuesValid(const google::protobuf::Message& message);

// Builds, on the background worker, the descriptors of the files these messages' types
// come from (libprotobuf builds a file's whole descriptor the first time any of its types
// is sent or read), so that the frame that first sends or reads one does not. Their
// imports are left to be built when a type of theirs is first asked for, as before: no
// file is built that the game would not build. Takes generated default instances,
// which exist before their descriptors do.
void BuildDescriptorsAhead(std::vector<const google::protobuf::Message*> prototypes);

// As BuildDescriptorsAhead, and resolves the types of each message's own fields too, as the
// encoder's enum check does the first time one is sent (which may build the files they come
// from): for the request a screen is made to send.
void BuildRequestsAhead(std::vector<const google::protobuf::Message*> prototypes);

// Parses `bytes` into `message` (cleared first). Unknown tags are kept; truncated or
// malformed input logs an error and returns false.
bool DecodeInto(google::protobuf::Message& message, std::string_view bytes);

// A new message of `type` decoded from `bytes`, or null on malformed input.
std::unique_ptr<google::protobuf::Message> Decode(const google::protobuf::Descriptor& type,
                                                  std::string_view bytes);

// As above, by full type name ("module_core.PBMsgRoleBaseInfoRes") in the generated pool;
// an unknown name is logged and gives null.
std::unique_ptr<google::protobuf::Message> Decode(std::string_view full_type_name,
                                                  std::string_view bytes);

template <typename T>
std::optional<T> Decode(std::string_view bytes) {
  T message;
  if (!DecodeInto(message, bytes)) return std::nullopt;
  return message;
}

// Sets the enumeration field `field_name` of `message` to `value` when `value` is a
// member; otherwise logs an error, leaves the field alone and returns false.
bool SetEnumChecked(google::protobuf::Message& message, std::string_view field_name, int value);

// Logs and returns false when `value` is not a member of `type`.
bool IsEnumMember(const google::protobuf::EnumDescriptor& type, int value, std::string_view context);

// The member of the generated enumeration E with number `value`, or nothing (logged).
template <typename E>
std::optional<E> CheckedEnum(int value) {
  if (!IsEnumMember(*google::protobuf::GetEnumDescriptor<E>(), value, "CheckedEnum")) {
    return std::nullopt;
  }
  return static_cast<E>(value);
}

}  // namespace protocol
