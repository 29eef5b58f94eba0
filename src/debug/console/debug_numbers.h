#pragma once
// The three number reads of the console words: every parameter arrives as
// text and each word converts its own. A failing strict read throws, which
// stops the word; the console logs the failure and sends nothing.
#include <string>

namespace debug_numbers {

// A signed 32-bit decimal (white space around it and one sign allowed);
// std::invalid_argument otherwise.
int ReadInt(const std::string& text);
// The same read, 0 when it fails.
int ReadIntOr0(const std::string& text);
// A decimal floating-point number; std::invalid_argument otherwise.
float ReadFloat(const std::string& text);

}  // namespace debug_numbers
