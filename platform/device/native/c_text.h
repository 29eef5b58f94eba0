#pragma once
// Texts across the game's C boundary: they come in as UTF-8 (a null reads as
// empty) and go out as copies made with the C allocator, which the caller frees.
#include <cstdlib>
#include <cstring>
#include <string>

namespace device {

inline std::string FromCText(const char* text) { return text ? std::string(text) : std::string(); }

// Null only when the allocator fails.
inline char* ToCText(const std::string& text) {
  char* copy = static_cast<char*>(std::malloc(text.size() + 1));
  if (!copy) return nullptr;
  std::memcpy(copy, text.c_str(), text.size() + 1);
  return copy;
}

}  // namespace device
