#pragma once
// The two frame layouts on the game's connection. The server writes a 2-byte total
// length (header included) and a 2-byte id before the body; the client writes a
// 12-byte header: total length, id and an 8-byte session, all big-endian.
#include <cstddef>
#include <cstdint>
#include <string>

namespace protocol {

inline constexpr size_t kServerHeaderSize = 4;
inline constexpr size_t kClientHeaderSize = 12;

// A server frame of `body` under `id`.
std::string ServerFrame(uint16_t id, const std::string& body);

struct ClientHeader {
  uint16_t length = 0;  // the whole frame's, header included
  uint16_t id = 0;
  uint64_t session = 0;
};

// The client header at `pos` of `bytes`; false when fewer than its 12 bytes are there.
bool ReadClientHeader(const std::string& bytes, size_t pos, ClientHeader* header);

}  // namespace protocol
