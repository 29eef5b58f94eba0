/*
 * Encodes and decodes protobuf messages through reflection, so one set of walkers serves every
 * generated type. On the way out, Encode first checks enumeration values, then asks
 * NeedsNormalizing whether the default rule would change anything; it serialises the message
 * directly if not, and a normalised copy if so. Both the question and the change go through
 * FixFor, which keeps them in agreement. On the way in, the Decode overloads create a message and
 * hand it to DecodeInto, which leaves it empty on failure. Descriptor building can be moved to a
 * background job ahead of first use.
 */
#include "protocol/wire.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <climits>
#include <vector>

#include "engine/background_jobs.h"
#include "engine/debug.h"
#include "protocol/message_factory.h"

namespace protocol {

namespace gp = google::protobuf;
using gp::FieldDescriptor;

namespace {

// The verdict of FixFor on one field. kClear drops a set value equal to the default, kSetDefault
// fills an unset required field, and kKeep leaves the field alone; NeedsNormalizing treats
// anything but kKeep as a reason to copy.
enum class FieldFix { kKeep, kClear, kSetDefault };

// Compares by C++ type, since reflection has a separate getter for each. An unset field reads as
// its default and so compares equal here; the caller must test presence first. A floating-point
// NaN compares unequal even to itself, so it is kept and written.
bool EqualsDefault(const gp::Message& message, const gp::Reflection& reflection,
                   const FieldDescriptor& field) {
  switch (field.cpp_type()) {
    case FieldDescriptor::CPPTYPE_INT32:
      return reflection.GetInt32(message, &field) == field.default_value_int32();
    case FieldDescriptor::CPPTYPE_INT64:
      return reflection.GetInt64(message, &field) == field.default_value_int64();
    case FieldDescriptor::CPPTYPE_UINT32:
      return reflection.GetUInt32(message, &field) == field.default_value_uint32();
    case FieldDescriptor::CPPTYPE_UINT64:
      return reflection.GetUInt64(message, &field) == field.default_value_uint64();
    case FieldDescriptor::CPPTYPE_BOOL:
      return reflection.GetBool(message, &field) == field.default_value_bool();
    case FieldDescriptor::CPPTYPE_FLOAT:
      return reflection.GetFloat(message, &field) == field.default_value_float();
    case FieldDescriptor::CPPTYPE_DOUBLE:
      return reflection.GetDouble(message, &field) == field.default_value_double();
    case FieldDescriptor::CPPTYPE_ENUM:
      return reflection.GetEnumValue(message, &field) == field.default_value_enum()->number();
    case FieldDescriptor::CPPTYPE_STRING:
      return reflection.GetString(message, &field) == field.default_value_string();
    // A message field has no declared default to compare with; FixFor turns these away before
    // calling.
    case FieldDescriptor::CPPTYPE_MESSAGE:
      return false;
  }
  return false;
}

// What the default rule does to one singular non-message field. Members of a oneof keep
// their presence: which member is set is information of its own.
FieldFix FixFor(const gp::Message& message, const gp::Reflection& reflection,
                const FieldDescriptor& field) {
  // This test has to come before HasField, which libprotobuf does not allow on a repeated field.
  // real_containing_oneof leaves out the synthetic oneof behind a proto3 `optional`, so such a
  // field still follows the default rule.
  if (field.is_repeated() || field.cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE ||
      field.real_containing_oneof() != nullptr) {
    return FieldFix::kKeep;
  }
  const bool set = reflection.HasField(message, &field);
  // A required field has to be on the wire, so one that is set stays even when it equals its
  // default. An optional int32 with default 1 that is set to 1 gives kClear; the same field
  // declared required gives kKeep, and kSetDefault when unset.
  if (field.is_required()) return set ? FieldFix::kKeep : FieldFix::kSetDefault;
  return set && EqualsDefault(message, reflection, field) ? FieldFix::kClear : FieldFix::kKeep;
}

// Writes the declared default into an unset required field, so that it is written.
void SetToDefault(gp::Message& message, const gp::Reflection& reflection,
                  const FieldDescriptor& field) {
  switch (field.cpp_type()) {
    case FieldDescriptor::CPPTYPE_INT32:
      return reflection.SetInt32(&message, &field, field.default_value_int32());
    case FieldDescriptor::CPPTYPE_INT64:
      return reflection.SetInt64(&message, &field, field.default_value_int64());
    case FieldDescriptor::CPPTYPE_UINT32:
      return reflection.SetUInt32(&message, &field, field.default_value_uint32());
    case FieldDescriptor::CPPTYPE_UINT64:
      return reflection.SetUInt64(&message, &field, field.default_value_uint64());
    case FieldDescriptor::CPPTYPE_BOOL:
      return reflection.SetBool(&message, &field, field.default_value_bool());
    case FieldDescriptor::CPPTYPE_FLOAT:
      return reflection.SetFloat(&message, &field, field.default_value_float());
    case FieldDescriptor::CPPTYPE_DOUBLE:
      return reflection.SetDouble(&message, &field, field.default_value_double());
    case FieldDescriptor::CPPTYPE_ENUM:
      return reflection.SetEnumValue(&message, &field, field.default_value_enum()->number());
    case FieldDescriptor::CPPTYPE_STRING:
      return reflection.SetString(&message, &field, field.default_value_string());
    // There is no default to write for a message; FixFor never asks for one.
    case FieldDescriptor::CPPTYPE_MESSAGE:
      return;
  }
}

// Calls visit(field, nested) for every present nested message and every element of a
// repeated message field.
template <typename Visit>
void ForEachNested(const gp::Message& message, Visit&& visit) {
  // Goes down one level only; a visitor that wants the whole tree calls its own walker on
  // `nested`. Access is const, so walking never creates a field.
  const gp::Descriptor& type = *message.GetDescriptor();
  const gp::Reflection& reflection = *message.GetReflection();
  for (int i = 0; i < type.field_count(); ++i) {
    const FieldDescriptor& field = *type.field(i);
    if (field.cpp_type() != FieldDescriptor::CPPTYPE_MESSAGE) continue;
    if (field.is_repeated()) {
      const int size = reflection.FieldSize(message, &field);
      for (int k = 0; k < size; ++k) visit(field, reflection.GetRepeatedMessage(message, &field, k));
    } else if (reflection.HasField(message, &field)) {
      // Reached only for a present field. GetMessage on an absent one returns the default
      // instance, and for a type that contains itself a recursive visitor would then never come to
      // an end.
      visit(field, reflection.GetMessage(message, &field));
    }
  }
}

// A read-only rehearsal of NormalizeDefaults: true as soon as one field at any depth would be
// changed. It must cover the same fields as NormalizeDefaults, because Encode serialises the
// original when this says false.
bool NeedsNormalizing(const gp::Message& message) {
  const gp::Descriptor& type = *message.GetDescriptor();
  const gp::Reflection& reflection = *message.GetReflection();
  for (int i = 0; i < type.field_count(); ++i) {
    if (FixFor(message, reflection, *type.field(i)) != FieldFix::kKeep) return true;
  }
  bool needs = false;
  ForEachNested(message, [&needs](const FieldDescriptor&, const gp::Message& nested) {
    // Once `needs` is true the remaining nested messages are still visited but no longer searched.
    needs = needs || NeedsNormalizing(nested);
  });
  return needs;
}

// The silent membership test; EnumValuesValid logs for itself so that the line can name the field.
bool IsMember(const FieldDescriptor& field, int value) {
  return field.enum_type()->FindValueByNumber(value) != nullptr;
}

void LogNonMember(const FieldDescriptor& field, int value) {
  engine::Debug::LogError("protocol: " + field.full_name() + " holds " + std::to_string(value) +
                          ", which is not a member of " + field.enum_type()->full_name() +
                          "; the message is not encoded");
}

}  // namespace

void NormalizeDefaults(gp::Message& message) {
  const gp::Descriptor& type = *message.GetDescriptor();
  const gp::Reflection& reflection = *message.GetReflection();
  // Declared fields only: unknown fields are not listed by the descriptor, so they stay in the
  // message as read.
  for (int i = 0; i < type.field_count(); ++i) {
    const FieldDescriptor& field = *type.field(i);
    if (field.cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE) {
      if (field.is_repeated()) {
        const int size = reflection.FieldSize(message, &field);
        for (int k = 0; k < size; ++k) {
          NormalizeDefaults(*reflection.MutableRepeatedMessage(&message, &field, k));
        }
      } else if (reflection.HasField(message, &field)) {
        // The HasField test above matters: MutableMessage creates an absent message, which would
        // then be written with length 0. A nested message whose fields are all cleared stays
        // present for the same reason.
        NormalizeDefaults(*reflection.MutableMessage(&message, &field));
      }
      // Message fields end here, so FixFor below sees only scalars, strings and enumerations.
      continue;
    }
    switch (FixFor(message, reflection, field)) {
      case FieldFix::kKeep:
        break;
      case FieldFix::kClear:
        // Reading the field afterwards gives the same value as before; only its presence, and so
        // its place on the wire, is gone.
        reflection.ClearField(&message, &field);
        break;
      case FieldFix::kSetDefault:
        SetToDefault(message, reflection, field);
        break;
    }
  }
}

// Does not stop at the first bad value, so one refused message logs all its offending fields
// together.
bool EnumValuesValid(const gp::Message& message) {
  const gp::Descriptor& type = *message.GetDescriptor();
  const gp::Reflection& reflection = *message.GetReflection();
  bool valid = true;
  for (int i = 0; i < type.field_count(); ++i) {
    const FieldDescriptor& field = *type.field(i);
    if (field.cpp_type() != FieldDescriptor::CPPTYPE_ENUM) continue;
    if (field.is_repeated()) {
      const int size = reflection.FieldSize(message, &field);
      for (int k = 0; k < size; ++k) {
        const int value = reflection.GetRepeatedEnumValue(message, &field, k);
        if (!IsMember(field, value)) {
          LogNonMember(field, value);
          valid = false;
        }
      }
    } else {
      // No presence test is needed: an unset field reads its default, which is a member.
      const int value = reflection.GetEnumValue(message, &field);
      if (!IsMember(field, value)) {
        LogNonMember(field, value);
        valid = false;
      }
    }
  }
  ForEachNested(message, [&valid](const FieldDescriptor&, const gp::Message& nested) {
    // The recursive call stands on the left of && so that it runs, and logs, even when `valid` is
    // already false.
    valid = EnumValuesValid(nested) && valid;
  });
  return valid;
}

std::optional<std::string> Encode(const gp::Message& message) {
  if (!EnumValuesValid(message)) return std::nullopt;
  std::string bytes;
  if (!NeedsNormalizing(message)) {
    // The partial form skips the check for required fields. NormalizeDefaults fills in only
    // non-message ones, so a required nested message may still be absent here.
    message.SerializePartialToString(&bytes);
    return bytes;
  }
  // New() gives an empty message of the same concrete type, and CopyFrom brings the unknown fields
  // along, so both paths write them.
  std::unique_ptr<gp::Message> copy(message.New());
  copy->CopyFrom(message);
  NormalizeDefaults(*copy);
  copy->SerializePartialToString(&bytes);
  return bytes;
}

namespace {

// The pointers are read later on the worker, so the messages must outlive the job; generated
// default instances do.
void BuildAhead(std::vector<const gp::Message*> prototypes, bool fieldTypes) {
  if (prototypes.empty()) return;
  // Building is thread-safe in libprotobuf: a frame that needs a file the worker is still
  // building waits for it instead of building it again.
  engine::BackgroundJobs::Run([prototypes = std::move(prototypes), fieldTypes]() -> engine::BackgroundJobs::Result {
    for (const gp::Message* prototype : prototypes) {
      if (prototype == nullptr) continue;
      // Called for its side effect: asking for the reflection makes libprotobuf build the
      // descriptors of the type's file.
      prototype->GetReflection();
      if (!fieldTypes) continue;
      const gp::Descriptor& type = *prototype->GetDescriptor();
      // Asking for a field's type resolves it, which can build an imported file. This covers the
      // message's direct fields, not the fields of their types.
      for (int i = 0; i < type.field_count(); ++i) type.field(i)->cpp_type();
    }
    return {};
  });
}

}  // namespace

void BuildDescriptorsAhead(std::vector<const gp::Message*> prototypes) { BuildAhead(std::move(prototypes), false); }

void BuildRequestsAhead(std::vector<const gp::Message*> prototypes) { BuildAhead(std::move(prototypes), true); }

bool DecodeInto(gp::Message& message, std::string_view bytes) {
  message.Clear();
  // The size test must run before the cast: ParsePartialFromArray takes an int, which a larger
  // length does not fit. Parsing is partial, so a missing required field is not a failure.
  if (bytes.size() > static_cast<size_t>(INT_MAX) ||
      !message.ParsePartialFromArray(bytes.data(), static_cast<int>(bytes.size()))) {
    engine::Debug::LogError("protocol: " + message.GetTypeName() + ": body of " +
                            std::to_string(bytes.size()) +
                            " bytes is truncated or malformed; no message decoded");
    // Drops whatever was read before the fault, so the caller sees an empty message and not half
    // of one.
    message.Clear();
    return false;
  }
  return true;
}

std::unique_ptr<gp::Message> Decode(const gp::Descriptor& type, std::string_view bytes) {
  std::unique_ptr<gp::Message> message = NewMessage(type);
  // The null test comes first because DecodeInto takes a reference.
  if (message == nullptr || !DecodeInto(*message, bytes)) return nullptr;
  return message;
}

std::unique_ptr<gp::Message> Decode(std::string_view full_type_name, std::string_view bytes) {
  std::unique_ptr<gp::Message> message = NewMessage(full_type_name);
  if (message == nullptr || !DecodeInto(*message, bytes)) return nullptr;
  return message;
}

// `context` opens the log line and says who asked: SetEnumChecked passes the field's full name,
// CheckedEnum its own name.
bool IsEnumMember(const gp::EnumDescriptor& type, int value, std::string_view context) {
  if (type.FindValueByNumber(value) != nullptr) return true;
  engine::Debug::LogError("protocol: " + std::string(context) + ": " + std::to_string(value) +
                          " is not a member of " + type.full_name());
  return false;
}

bool SetEnumChecked(gp::Message& message, std::string_view field_name, int value) {
  // The lookup uses the name as spelled in the schema, case included: "HeroID", though the
  // generated accessor is heroid().
  const FieldDescriptor* field = message.GetDescriptor()->FindFieldByName(std::string(field_name));
  if (field == nullptr || field->cpp_type() != FieldDescriptor::CPPTYPE_ENUM || field->is_repeated()) {
    engine::Debug::LogError("protocol: " + message.GetTypeName() + " has no singular enumeration field \"" +
                            std::string(field_name) + "\"");
    return false;
  }
  // Must come before the write. For a closed enumeration SetEnumValue puts a non-member among the
  // unknown fields, where EnumValuesValid does not look, and it would go out with the message.
  if (!IsEnumMember(*field->enum_type(), value, field->full_name())) return false;
  message.GetReflection()->SetEnumValue(&message, field, value);
  return true;
}

}  // namespace protocol
