#include "codec/deflate.h"

#include <zlib.h>

#include <vector>

namespace codec {

std::string Deflate(std::span<const uint8_t> bytes, int level) {
  if (bytes.empty()) return {};
  std::vector<Bytef> room(compressBound(static_cast<uLong>(bytes.size())));
  uLongf size = static_cast<uLongf>(room.size());
  if (compress2(room.data(), &size, bytes.data(), static_cast<uLong>(bytes.size()), level) != Z_OK) return {};
  // Kept exactly as long as it packed to, not the room asked for.
  return std::string(reinterpret_cast<const char*>(room.data()), size);
}

bool Inflate(std::string_view packed, std::span<uint8_t> out) {
  uLongf size = static_cast<uLongf>(out.size());
  uLong read = static_cast<uLong>(packed.size());
  const int result = uncompress2(out.data(), &size, reinterpret_cast<const Bytef*>(packed.data()), &read);
  return result == Z_OK && size == out.size() && read == packed.size();
}

}  // namespace codec
