/*
 * Builds server frames and parses client headers by shifting single bytes, so the result does not
 * depend on the machine's byte order.
 */
#include "protocol/frames.h"

namespace protocol {

std::string ServerFrame(uint16_t id, const std::string& body) {
  const size_t total = body.size() + kServerHeaderSize;
  std::string frame;
  frame.reserve(total);
  frame.push_back(static_cast<char>((total >> 8) & 0xFF));
  frame.push_back(static_cast<char>(total & 0xFF));
  frame.push_back(static_cast<char>(id >> 8));
  frame.push_back(static_cast<char>(id & 0xFF));
  return frame + body;
}

bool ReadClientHeader(const std::string& bytes, size_t pos, ClientHeader* header) {
  // The position is tested first because the unsigned subtraction would wrap to a huge number for
  // a pos past the end.
  if (pos > bytes.size() || bytes.size() - pos < kClientHeaderSize) return false;
  // Where char is signed, a byte from 0x80 up would otherwise spread its sign bits over the
  // combined value.
  auto byte = [&](size_t i) { return static_cast<uint8_t>(bytes[pos + i]); };
  header->length = static_cast<uint16_t>((byte(0) << 8) | byte(1));
  header->id = static_cast<uint16_t>((byte(2) << 8) | byte(3));
  header->session = 0;
  for (size_t i = 0; i < 8; ++i) header->session = (header->session << 8) | byte(4 + i);
  return true;
}

}  // namespace protocol
