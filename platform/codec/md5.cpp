#include "codec/md5.h"

#include <openssl/evp.h>

namespace codec {

std::optional<std::array<uint8_t, 16>> Md5(std::string_view bytes) {
  std::array<uint8_t, 16> digest{};
  unsigned int length = 0;
  if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_md5(), nullptr) != 1 ||
      length != digest.size()) {
    return std::nullopt;
  }
  return digest;
}

std::string Md5Hex(std::string_view bytes, HexCase letters) {
  const std::optional<std::array<uint8_t, 16>> digest = Md5(bytes);
  return digest ? ToHex(std::span<const uint8_t>(*digest), letters) : std::string();
}

}  // namespace codec
