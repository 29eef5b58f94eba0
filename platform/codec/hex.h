#pragma once
// Bytes as hexadecimal text, two digits a byte, and back.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace codec {

enum class HexCase { Upper, Lower };

std::string ToHex(std::span<const uint8_t> bytes, HexCase letters = HexCase::Upper);
std::string ToHex(std::string_view bytes, HexCase letters = HexCase::Upper);
// The same digits added at the end of `out`.
void AppendHex(std::string& out, std::span<const uint8_t> bytes, HexCase letters = HexCase::Upper);
void AppendHex(std::string& out, std::string_view bytes, HexCase letters = HexCase::Upper);

// Digits of either case; none when the text is not whole pairs of digits.
std::optional<std::vector<uint8_t>> FromHex(std::string_view hex);

}  // namespace codec
