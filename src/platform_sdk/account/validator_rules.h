#pragma once
// The SDK's text rules: character classes, e-mail, UK postcode, length range,
// URLs, the mobile-number rule, and the "can still become a full match" test
// that pattern-restricted text fields apply to every typed change. Regular
// expressions are PCRE2 (ICU-like syntax; std::regex has no partial match).
// A none text is std::nullopt.
#include <cstdint>
#include <optional>
#include <string>

namespace platform_sdk {

class ValidatorRules {
 public:
  static bool checkIfAlphabetical(const std::optional<std::string>& text);
  static bool checkIfAlphaNumeric(const std::optional<std::string>& text);
  static bool checkNumeric(const std::optional<std::string>& text);
  static bool vxCheckIfAlphaNumericWithoutEmailId(const std::optional<std::string>& text);
  static bool checkIfEmailId(const std::optional<std::string>& text);
  static bool checkPostCodeUK(const std::optional<std::string>& text);
  static bool checkIfInRange(const std::optional<std::string>& text, uint32_t location, uint32_t length);
  static bool checkIfURL(const std::optional<std::string>& text);
  static bool checkIfShorthandURL(const std::optional<std::string>& text);
  // A mainland mobile number: "1", then 3 to 9, then nine digits.
  static bool validateMobile(const std::optional<std::string>& text);

  // Helpers of the string extension.
  static bool isNotEqualToString(const std::string& a, const std::string& b) { return a != b; }
  static bool containsString(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
  }
  static std::optional<std::string> stringBetweenString(const std::string& text, const std::string& start,
                                                        const std::string& end);

  // Whether the text matches `pattern` whole, or could once more is typed.
  static bool CanStillMatch(const std::string& pattern, const std::string& text);
  // Whether the whole text matches `pattern`.
  static bool FullMatch(const std::string& pattern, const std::string& text, bool caseless = false);
};

}  // namespace platform_sdk
