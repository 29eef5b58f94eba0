#pragma once
// The game's white-space, split and replace rules for UTF-8 texts.
#include <string>
#include <string_view>
#include <vector>

namespace textutil {

// White space as the original Trim sees it (the Unicode space separators,
// line and paragraph separators, and the controls 9-13, 0x85).
bool IsWhiteSpace(char32_t cp);
std::string_view Trim(std::string_view utf8);
std::string_view TrimStart(std::string_view utf8);
std::string_view TrimEnd(std::string_view utf8);

// Every part between separators, empty parts kept ("a,,b" gives 3 parts).
std::vector<std::string> Split(std::string_view text, char separator);

// Every occurrence of `from` replaced by `to`, left to right, non-overlapping.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);


}  // namespace textutil
