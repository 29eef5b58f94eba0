#pragma once
// Base64 of the standard alphabet, padded with "=" to whole groups of four.
#include <optional>
#include <string>
#include <string_view>

namespace codec {

std::string Base64Encode(std::string_view bytes);
// None when the text is not whole groups of four of the alphabet.
std::optional<std::string> Base64Decode(std::string_view text);

}  // namespace codec
