#include "net/protocol_analytical.h"

#include <google/protobuf/message.h>

#include <exception>
#include <string_view>

#include "protocol/wire.h"

namespace net_detail {

bool ParseBody(google::protobuf::Message& message, const uint8_t* bytes, int length, uint16_t id) {
  if (protocol::DecodeInto(message, std::string_view(reinterpret_cast<const char*>(bytes), length))) return true;
  engine::Debug::LogError("Frame " + std::to_string(id) + " dropped: its body does not decode as " +
                          message.GetTypeName());
  return false;
}

}  // namespace net_detail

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
