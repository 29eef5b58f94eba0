#pragma once
// Texts are UTF-8 in this client, but lengths, positions and cuts that the
// game logic computes are counted in UTF-16 code units, the way the original
// string type counts them. A cut never splits a surrogate pair.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace textutil {

// Code units of `utf8` in UTF-16; a malformed byte counts as one unit (U+FFFD).
int Utf16Length(std::string_view utf8);

std::u16string ToUtf16(std::string_view utf8);
std::string FromUtf16(std::u16string_view utf16);
// One code point as UTF-8 (invalid values become U+FFFD).
std::string EncodeUtf8(char32_t cp);

// The UTF-16 units [start, start + length) of `utf8`, clamped to the text:
// a negative start counts as 0 and a length past the end stops at the end.
// When a bound falls between the two halves of a surrogate pair the pair is
// left out, so the result is always whole characters.
std::string Utf16Substring(std::string_view utf8, int start, int length);
std::string Utf16Substring(std::string_view utf8, int start);
// The first `max_units` UTF-16 units (the whole text when it is shorter).
std::string Utf16Truncate(std::string_view utf8, int max_units);

// Decodes one code point at `pos`, advancing it; malformed input yields U+FFFD
// and advances by one byte.
char32_t DecodeUtf8(std::string_view utf8, size_t& pos);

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
