#include "codec/md5.h"

#include <openssl/evp.h>

namespace codec {

namespace {

// Fetched once: an implicit fetch at each digest looks the algorithm up in the
// library's tables again, and the first one builds them (a fraction of a millisecond).
const EVP_MD* Md5Method() {
  static const EVP_MD* const fetched = EVP_MD_fetch(nullptr, "MD5", nullptr);
  return fetched ? fetched : EVP_md5();
}

}  // namespace

std::optional<std::array<uint8_t, 16>> Md5(std::string_view bytes) {
  std::array<uint8_t, 16> digest{};
  unsigned int length = 0;
  if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, Md5Method(), nullptr) != 1 ||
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
