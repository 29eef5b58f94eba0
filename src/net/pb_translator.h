#pragma once
// One outgoing client frame: a 12-byte header (total length, request id and the
// session id, all big-endian) followed by the encoded request.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "core/callbacks.h"

class PBTranslator {
 public:
  static constexpr int kHeaderSize = 12;
  // The 16-bit length counts the header, so this is the longest body a frame holds.
  static constexpr int kMaxBody = 0xFFFF - kHeaderSize;

  // A body longer than kMaxBody gives a translator that is not valid() and holds no frame.
  PBTranslator(uint16_t protocolId, std::string_view data, uint64_t sessionId, uint16_t receiveId,
               FCallBack callback);

  bool valid() const { return !mData.empty(); }

  uint16_t mProtocolId;
  std::vector<uint8_t> mData;
  uint16_t ReceiveId;
  bool RequireReceive = false;
  float waitTimer = 0;
  FCallBack MsgSendFinish;
  // The connection the frame was last written on (0 before it is written).
  uint64_t writtenOnConnection = 0;
  // Set when the player asked to send it again once a new connection is up.
  bool resendOnReconnect = false;
  // Given by the manager that sends it, counting from 1; a server error names the
  // waited request it answers by this number.
  uint64_t serial = 0;
};

using PBTranslatorPtr = std::shared_ptr<PBTranslator>;
