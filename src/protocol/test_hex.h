// Hex text <-> bytes for tests that compare message bodies with bytes worked
// out by hand: "08 00 2A 00" is the four bytes 0x08 0x00 0x2A 0x00.
#pragma once

#include <cstdio>
#include <string>

namespace protocol_test {

inline std::string Hex(const std::string& text) {
  std::string out;
  for (size_t i = 0; i + 1 < text.size(); i += 3)
    out.push_back(static_cast<char>(std::stoi(text.substr(i, 2), nullptr, 16)));
  return out;
}

inline std::string ToHex(const std::string& bytes) {
  std::string out;
  char buf[4];
  for (unsigned char c : bytes) {
    std::snprintf(buf, sizeof buf, out.empty() ? "%02X" : " %02X", c);
    out += buf;
  }
  return out;
}

}  // namespace protocol_test
