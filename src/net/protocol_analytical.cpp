/*
 * Routes a frame body by its id to a row, which decodes it through the protobuf base class and
 * calls the stored handler. Dispatch looks up the row, the row fills a message and passes it on,
 * and an exception from either step ends in Dispatch as a log entry. Each row carries one message
 * over between frames, so a handler that keeps nothing costs no new message per frame.
 */
#include "net/protocol_analytical.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <exception>
#include <string_view>

#include "engine/debug.h"
#include "protocol/wire.h"

namespace {

// Parses `bytes` into `message` as it lies in the buffer; false (logged) when it
// is not a valid encoding.
bool ParseBody(google::protobuf::Message& message, const uint8_t* bytes, int length, uint16_t id) {
  if (protocol::DecodeInto(message, std::string_view(reinterpret_cast<const char*>(bytes), length))) return true;
  engine::Debug::LogError("Frame " + std::to_string(id) + " dropped: its body does not decode as " +
                          message.GetTypeName());
  return false;
}

}  // namespace

MessageAnalytical::MessageAnalytical(uint16_t id, const google::protobuf::Message& prototype,
                                     net_detail::Caller caller, net_detail::AnyFunction function,
                                     net_detail::Callable callable)
    : ProtocolAnalytical(id),
      prototype_(&prototype),
      caller_(caller),
      function_(function),
      callable_(std::move(callable)) {}

MessageAnalytical::~MessageAnalytical() = default;

void MessageAnalytical::AnalyzingContext(const uint8_t* receiveBuffer, int startPos, int Analyzinglenght) {
  // Taken out while in use, so a handler that dispatches a frame of its own type gets another.
  net_detail::MessagePtr message = std::move(spare_);
  // New() makes an empty message of the prototype's concrete type, which is what makes the static
  // cast back to the handler's type valid.
  if (!message) message.reset(prototype_->New());
  if (ParseBody(*message, receiveBuffer + startPos, Analyzinglenght, protocolId)) {
    // A row registered with a null handler has caller_ set but function_ null and callable_ empty,
    // so neither branch runs.
    if (function_)
      caller_(function_, protocolId, message);
    else if (callable_)
      callable_(protocolId, message);
  }
  // A count of 1 means no handler copied the pointer. A body that failed to decode also returns
  // its message here; a throwing handler skips this line, and the next frame makes a new message.
  if (message.use_count() == 1) spare_ = std::move(message);
}

std::string MessageAnalytical::TypeName() const { return prototype_->GetDescriptor()->full_name(); }

void NoneAnalytical::AnalyzingContext(const uint8_t*, int, int) {
  engine::Debug::Log("Can't analyze this data!    " + std::to_string(protocolId));
}

ReceiveTable::ReceiveTable() { entries_.reserve(512); }
ReceiveTable::~ReceiveTable() = default;

bool ReceiveTable::Add(uint16_t protocolId, const google::protobuf::Message& prototype, net_detail::Caller caller,
                       net_detail::AnyFunction function, net_detail::Callable callable) {
  // try_emplace builds no row when the id is taken, so the existing one stays untouched. The id is
  // passed twice: as the key and as the row's own first argument.
  return entries_
      .try_emplace(protocolId, protocolId, prototype, caller, function, std::move(callable))
      .second;
}

ProtocolAnalytical* ReceiveTable::Find(uint16_t protocolId) const {
  auto it = entries_.find(protocolId);
  // The pointer stays valid when later registrations rehash the map, because its nodes do not
  // move.
  return it == entries_.end() ? nullptr : &it->second;
}

void ReceiveTable::Dispatch(uint16_t protocolId, const uint8_t* buffer, int startPos, int length) const {
  try {
    if (ProtocolAnalytical* entry = Find(protocolId)) {
      entry->AnalyzingContext(buffer, startPos, length);
    } else {
      NoneAnalytical(protocolId).AnalyzingContext(buffer, startPos, length);
    }
  } catch (const std::exception& e) {
    engine::Debug::LogError("Handler of message " + std::to_string(protocolId) + " failed: " + e.what());
  } catch (...) {
    engine::Debug::LogError("Handler of message " + std::to_string(protocolId) + " failed");
  }
}
