#pragma once
// Composite formatting: "{0}", "{1,5}", "{0:F2}", with "{{" and "}}" for
// literal braces. A placeholder whose argument is missing renders empty, and
// a malformed placeholder is copied as it stands; formatting never fails.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace textutil {

// One argument: a text, a boolean ("True"/"False"), an integer or a float.
class FormatArg {
 public:
  FormatArg(std::string_view text) : kind_(Kind::Text), text_(text) {}  // NOLINT: implicit by design
  FormatArg(const std::string& text) : kind_(Kind::Text), text_(text) {}  // NOLINT
  FormatArg(const char* text) : kind_(Kind::Text), text_(text ? text : "") {}  // NOLINT
  FormatArg(bool value) : kind_(Kind::Bool), int_(value) {}  // NOLINT
  FormatArg(char value) : kind_(Kind::Text), text_(1, value) {}  // NOLINT
  template <class T, std::enable_if_t<std::is_integral_v<T> && std::is_signed_v<T>, int> = 0>
  FormatArg(T value) : kind_(Kind::Int), int_(value), bits_(sizeof(T) * 8) {}  // NOLINT
  template <class T, std::enable_if_t<std::is_integral_v<T> && std::is_unsigned_v<T>, int> = 0>
  FormatArg(T value) : kind_(Kind::UInt), uint_(value) {}  // NOLINT
  FormatArg(float value) : kind_(Kind::Single), double_(value) {}  // NOLINT
  FormatArg(double value) : kind_(Kind::Double), double_(value) {}  // NOLINT

  // The argument's text under a format specifier ("" for the default).
  std::string ToString(std::string_view specifier = {}) const;

 private:
  enum class Kind { Text, Bool, Int, UInt, Single, Double };
  Kind kind_;
  std::string text_;
  int64_t int_ = 0;
  uint64_t uint_ = 0;
  double double_ = 0;
  int bits_ = 32;
};

std::string Format(std::string_view format, const std::vector<FormatArg>& args);
std::string Format(std::string_view format, std::initializer_list<FormatArg> args);
std::string Format(std::string_view format, const std::vector<std::string>& args);

// Format("{0}:{1}", a, b) with any mix of argument types.
template <class... Args>
std::string FormatWith(std::string_view format, const Args&... args) {
  return Format(format, std::vector<FormatArg>{FormatArg(args)...});
}

}  // namespace textutil
