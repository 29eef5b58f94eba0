/*
 * Turns a number into character indexes, then joins those characters into a string. TransferToInt
 * splits off the hundred-millions and gives each part to get8, which picks the largest calc step
 * that applies; that step writes its leading part and passes the remainder down. The steps append
 * to one list whose emptiness affects the wording, so a conversion must start with an empty one.
 */
#include "core/number_transfer.h"

namespace {
// Indexes into CharTable, so the two must change together; a digit is its own index.
constexpr int kZero = 0, kTen = 10, kHundred = 11, kThousand = 12, kWan = 13, kYi = 14;

// The numeral of 1..9999 (used inside the ten-thousands group).
void Below10000(uint32_t a, std::vector<int>& list) {
  if (!NumberTransfer::calc4(a, list) && !NumberTransfer::calc3(a, list) && !NumberTransfer::calc2(a, list)) {
    NumberTransfer::calc1(a, list);
  }
}
}  // namespace

const std::vector<std::string>& NumberTransfer::CharTable() {
  static const std::vector<std::string> table = {"零", "一", "二", "三", "四", "五", "六", "七",
                                                 "八", "九", "十", "百", "千", "万", "亿"};
  return table;
}

bool NumberTransfer::calc1(uint32_t a, std::vector<int>& list) {
  if (a % 10 == 0) return false;
  list.push_back(static_cast<int>(a % 10));
  return true;
}

bool NumberTransfer::calc2(uint32_t a, std::vector<int>& list) {
  if (a % 100 < 10) return false;
  a %= 100;
  // The leading 一 is dropped only at the very start: 15 gives 10, 5, but 110 gives 1, 11, 1, 10.
  if (!(list.empty() && a < 20)) list.push_back(static_cast<int>(a / 10));
  list.push_back(kTen);
  if (a % 10 != 0) list.push_back(static_cast<int>(a % 10));
  return true;
}

bool NumberTransfer::calc3(uint32_t a, std::vector<int>& list) {
  if (a % 1000 < 100) return false;
  a %= 1000;
  list.push_back(static_cast<int>(a / 100));
  list.push_back(kHundred);
  uint32_t rest = a % 100;
  if (rest == 0) return true;
  if (rest >= 10) {
    calc2(rest, list);
  } else {
    list.push_back(kZero);
    list.push_back(static_cast<int>(rest));
  }
  return true;
}

bool NumberTransfer::calc4(uint32_t a, std::vector<int>& list) {
  if (a % 10000 < 1000) return false;
  a %= 10000;
  list.push_back(static_cast<int>(a / 1000));
  list.push_back(kThousand);
  uint32_t rest = a % 1000;
  if (rest == 0) return true;
  if (rest >= 100) {
    calc3(rest, list);
  } else {
    list.push_back(kZero);
    if (!calc2(rest, list)) calc1(rest, list);
  }
  return true;
}

bool NumberTransfer::calc8(uint32_t a, std::vector<int>& list) {
  if (a % 100000000 < 10000) return false;
  a %= 100000000;
  Below10000(a / 10000, list);
  list.push_back(kWan);
  uint32_t rest = a % 10000;
  if (rest == 0) return true;
  if (rest >= 1000) {
    calc4(rest, list);
  } else {
    list.push_back(kZero);
    Below10000(rest, list);
  }
  return true;
}

void NumberTransfer::get8(uint32_t num, std::vector<int>& list) {
  // Largest first, because each step discards higher digits by modulo: calc4 on 12345 would lose
  // the 1. Only zero falls through all five.
  if (calc8(num, list) || calc4(num, list) || calc3(num, list) || calc2(num, list) || calc1(num, list)) return;
  list.push_back(kZero);
}

std::vector<int> NumberTransfer::TransferToInt(uint32_t num) {
  std::vector<int> list;
  if (num >= 100000000) {
    get8(num / 100000000, list);
    list.push_back(kYi);
    uint32_t rest = num % 100000000;
    // Stops here because get8 would write a 零 for an empty remainder.
    if (rest == 0) return list;
    // One 零 marks the gap after 亿: 100000005 gives 1, 14, 0, 5, while 110000000 leaves 10000000
    // and needs none.
    if (rest < 10000000) list.push_back(kZero);
    get8(rest, list);
    return list;
  }
  get8(num, list);
  return list;
}

std::string NumberTransfer::TransferToStr(uint32_t num) {
  std::string out;
  for (int i : TransferToInt(num)) out += CharTable()[static_cast<size_t>(i)];
  return out;
}
