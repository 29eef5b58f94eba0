/*
 * Turns an empty result from the textutil parsers into an exception or, in ReadIntOr0, into zero.
 */
#include "debug/console/debug_numbers.h"

#include <stdexcept>

#include "core/textutil/cs_number.h"

namespace debug_numbers {

int ReadInt(const std::string& text) {
  if (auto v = textutil::TryParseInt32(text)) return *v;
  throw std::invalid_argument("Input string was not in a correct format: \"" + text + "\"");
}

// A typed "0" and unreadable text give the same result, so callers cannot tell them apart.
int ReadIntOr0(const std::string& text) { return textutil::TryParseInt32(text).value_or(0); }

float ReadFloat(const std::string& text) {
  if (auto v = textutil::TryParseFloat(text)) return *v;
  throw std::invalid_argument("Input string was not in a correct format: \"" + text + "\"");
}

}  // namespace debug_numbers
