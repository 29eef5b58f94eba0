#pragma once
// An unsigned 32-bit number as a Chinese numeral in the common reading form:
// 1005 -> "一千零五", 4294967295 -> "四十二亿九千四百九十六万七千二百九十五".
#include <cstdint>
#include <string>
#include <vector>

class NumberTransfer {
 public:
  // Positions 0..9 are the digits, 10 十, 11 百, 12 千, 13 万, 14 亿.
  static const std::vector<std::string>& CharTable();

  static std::string TransferToStr(uint32_t num);
  // The positions in CharTable of the numeral's characters, in reading order.
  static std::vector<int> TransferToInt(uint32_t num);

  // The steps; each appends to `list` and reports whether it wrote anything.
  static void get8(uint32_t num, std::vector<int>& list);
  static bool calc8(uint32_t a, std::vector<int>& list);
  static bool calc4(uint32_t a, std::vector<int>& list);
  static bool calc3(uint32_t a, std::vector<int>& list);
  static bool calc2(uint32_t a, std::vector<int>& list);
  static bool calc1(uint32_t a, std::vector<int>& list);
};
