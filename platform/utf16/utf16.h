#pragma once
// Texts are UTF-8 in this client, but lengths, positions and cuts are counted
// in UTF-16 code units, the way the runtime's string type counts them, so that
// the kit and the game measure a text alike. A cut never splits a surrogate pair.
#include <cstdint>
#include <string>
#include <string_view>

namespace utf16 {

// Code units of `utf8` in UTF-16; a malformed byte counts as one unit (U+FFFD).
int Length(std::string_view utf8);

std::u16string Widen(std::string_view utf8);
std::string Narrow(std::u16string_view utf16);
// One code point as UTF-8 (invalid values become U+FFFD).
std::string EncodeUtf8(char32_t cp);

// The UTF-16 units [start, start + length) of `utf8`, clamped to the text:
// a negative start counts as 0 and a length past the end stops at the end.
// When a bound falls between the two halves of a surrogate pair the pair is
// left out, so the result is always whole characters.
std::string Substring(std::string_view utf8, int start, int length);
std::string Substring(std::string_view utf8, int start);
// The first `max_units` UTF-16 units (the whole text when it is shorter).
std::string Truncate(std::string_view utf8, int max_units);

// Decodes one code point at `pos`, advancing it; malformed input yields U+FFFD
// and advances by one byte.
char32_t DecodeUtf8(std::string_view utf8, size_t& pos);

}  // namespace utf16
