/*
 * Assembles the complete frame, header and copied body, in one buffer while the object is
 * constructed.
 */
#include "net/pb_translator.h"

#include <cstring>

PBTranslator::PBTranslator(uint16_t protocolId, std::string_view data, uint64_t sessionId, uint16_t receiveId,
                           FCallBack callback)
    : mProtocolId(protocolId), ReceiveId(receiveId), MsgSendFinish(std::move(callback)) {
  if (data.size() > static_cast<size_t>(kMaxBody)) return;
  const size_t total = data.size() + kHeaderSize;
  // An empty body still gives a 12-byte frame. For 300 body bytes, total is 312 and the first two
  // bytes are 0x01 and 0x38.
  mData.resize(total);
  mData[0] = static_cast<uint8_t>(total >> 8);
  mData[1] = static_cast<uint8_t>(total & 0xFF);
  mData[2] = static_cast<uint8_t>(protocolId >> 8);
  mData[3] = static_cast<uint8_t>(protocolId & 0xFF);
  for (int i = 0; i < 8; ++i) mData[4 + i] = static_cast<uint8_t>(sessionId >> (56 - 8 * i));
  if (!data.empty()) std::memcpy(mData.data() + kHeaderSize, data.data(), data.size());
}
