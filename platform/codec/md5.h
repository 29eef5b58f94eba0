#pragma once
// The MD5 digest of some bytes, as the sixteen bytes or their hexadecimal text.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "codec/hex.h"

namespace codec {

// None when the digest is not available (a crypto library without MD5).
std::optional<std::array<uint8_t, 16>> Md5(std::string_view bytes);
// Thirty-two digits; empty when the digest is not available.
std::string Md5Hex(std::string_view bytes, HexCase letters);

}  // namespace codec
