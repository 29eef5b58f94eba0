#include "platform_sdk/account/validator_rules.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <memory>

#include "platform_sdk/account/sdk_support.h"

namespace platform_sdk {
namespace {

using Code = std::unique_ptr<pcre2_code, decltype(&pcre2_code_free)>;
using Match = std::unique_ptr<pcre2_match_data, decltype(&pcre2_match_data_free)>;

// "$" matches at the very end only: by default it also matches before a final
// line feed, and no rule takes a line break.
Code Compile(const std::string& pattern, uint32_t options) {
  int error = 0;
  PCRE2_SIZE offset = 0;
  pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.c_str()), pattern.size(),
                                   options | PCRE2_UTF | PCRE2_UCP | PCRE2_DOLLAR_ENDONLY, &error, &offset, nullptr);
  if (!code) SdkWarn("a text rule's pattern does not compile: " + pattern);
  return Code(code, &pcre2_code_free);
}

// Matches of the pattern in the text, each found after the last.
size_t CountMatches(const std::string& pattern, const std::string& text, uint32_t options = 0) {
  Code code = Compile(pattern, options);
  if (!code) return 0;
  Match match(pcre2_match_data_create_from_pattern(code.get(), nullptr), &pcre2_match_data_free);
  size_t count = 0;
  PCRE2_SIZE at = 0;
  while (at <= text.size()) {
    const int rc = pcre2_match(code.get(), reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), at, 0,
                               match.get(), nullptr);
    if (rc < 0) break;
    const PCRE2_SIZE* ov = pcre2_get_ovector_pointer(match.get());
    ++count;
    at = ov[1] > ov[0] ? ov[1] : ov[1] + 1;
  }
  return count;
}

size_t Utf16Length(const std::string& text) {
  size_t n = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if ((c & 0xC0) == 0x80) continue;
    n += c >= 0xF0 ? 2 : 1;
  }
  return n;
}

bool EveryUnit(const std::optional<std::string>& text, const char* cls) {
  if (!text) return false;
  if (!IsValidUtf8(*text)) return false;
  return CountMatches(cls, *text) == Utf16Length(*text);
}

bool ExactlyOne(const std::string& pattern, const std::string& text, uint32_t options = 0) {
  return IsValidUtf8(text) && CountMatches(pattern, text, options) == 1;
}

}  // namespace

bool ValidatorRules::checkIfAlphabetical(const std::optional<std::string>& t) { return EveryUnit(t, "[a-zA-Z]"); }
bool ValidatorRules::checkIfAlphaNumeric(const std::optional<std::string>& t) { return EveryUnit(t, "[a-zA-Z0-9]"); }
bool ValidatorRules::checkNumeric(const std::optional<std::string>& t) { return EveryUnit(t, "[0-9]"); }
bool ValidatorRules::vxCheckIfAlphaNumericWithoutEmailId(const std::optional<std::string>& t) {
  return EveryUnit(t, "[a-zA-Z0-9_\\-@.]");
}

bool ValidatorRules::checkIfEmailId(const std::optional<std::string>& t) {
  return ExactlyOne("^[+\\w\\.\\-']+@[a-zA-Z0-9-]+(\\.[a-zA-Z]{2,})+$", t.value_or(""), PCRE2_CASELESS);
}

bool ValidatorRules::checkPostCodeUK(const std::optional<std::string>& t) {
  static const char* pattern =
      "^([A-PR-UWYZa-pr-uwyz]([0-9]{1,2}|([A-HK-Ya-hk-y][0-9]|[A-HK-Ya-hk-y][0-9]([0-9]|[ABEHMNPRV-Yabehmnprv-y]))|[0-9]"
      "[A-HJKS-UWa-hjks-uw])\\ {0,1}[0-9][ABD-HJLNP-UW-Zabd-hjlnp-uw-z]{2}|([Gg][Ii][Rr]\\ 0[Aa][Aa])|([Ss][Aa][Nn]\\ "
      "{0,1}[Tt][Aa]1)|([Bb][Ff][Pp][Oo]\\ {0,1}([Cc]\\/[Oo]\\ )?[0-9]{1,4})|(([Aa][Ss][Cc][Nn]|[Bb][Bb][Nn][Dd]|[BFSbfs]"
      "[Ii][Qq][Qq]|[Pp][Cc][Rr][Nn]|[Ss][Tt][Hh][Ll]|[Tt][Dd][Cc][Uu]|[Tt][Kk][Cc][Aa])\\ {0,1}1[Zz][Zz]))$";
  return ExactlyOne(pattern, t.value_or(""));
}

bool ValidatorRules::checkIfInRange(const std::optional<std::string>& t, uint32_t location, uint32_t length) {
  if (location == 0 && length == 0) return true;
  return ExactlyOne("^.{" + std::to_string(location) + "," + std::to_string(length) + "}$", t.value_or(""));
}

bool ValidatorRules::checkIfShorthandURL(const std::optional<std::string>& t) {
  if (!t) return false;
  return ExactlyOne("^((https?)://)?[a-z0-9-]+(\\.[a-z0-9-]+)+([/?].*)?$", *t, PCRE2_CASELESS);
}

bool ValidatorRules::checkIfURL(const std::optional<std::string>& t) {
  if (!t || !IsValidUtf8(*t)) return false;
  // The first link in the text, as a link detector finds it: a scheme address,
  // a mail address, or a bare host name with a dotted top-level part.
  Code code = Compile(
      "([a-z][a-z0-9+.\\-]*):(//)?[^\\s]+|([^\\s@:/]+@[a-z0-9\\-]+(\\.[a-z0-9\\-]+)+)|"
      "((www\\.)?[a-z0-9\\-]+(\\.[a-z0-9\\-]+)*\\.(com|net|org|cn|io|info|edu|gov|uk|de|jp)(/[^\\s]*)?)\\b",
      PCRE2_CASELESS);
  if (!code) return false;
  Match match(pcre2_match_data_create_from_pattern(code.get(), nullptr), &pcre2_match_data_free);
  const int rc = pcre2_match(code.get(), reinterpret_cast<PCRE2_SPTR>(t->data()), t->size(), 0, 0, match.get(), nullptr);
  if (rc < 0) return false;
  const PCRE2_SIZE* ov = pcre2_get_ovector_pointer(match.get());
  if (rc > 3 && ov[6] != PCRE2_UNSET) return false;  // a mail address: "mailto"
  if (ov[2] == PCRE2_UNSET) return true;             // a bare host: "http"
  std::string scheme = t->substr(ov[2], ov[3] - ov[2]);
  for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return scheme != "mailto" && scheme != "ftp";
}

bool ValidatorRules::validateMobile(const std::optional<std::string>& t) {
  return t && FullMatch("^1[3-9]\\d{9}$", *t);
}

std::optional<std::string> ValidatorRules::stringBetweenString(const std::string& text, const std::string& start,
                                                               const std::string& end) {
  const size_t a = text.find(start);
  if (a == std::string::npos) return std::nullopt;
  const size_t from = a + start.size();
  const size_t b = text.find(end, from);
  if (b == std::string::npos) return std::nullopt;
  return text.substr(from, b - from);
}

bool ValidatorRules::FullMatch(const std::string& pattern, const std::string& text, bool caseless) {
  if (!IsValidUtf8(text)) return false;
  Code code = Compile(pattern, caseless ? PCRE2_CASELESS : 0);
  if (!code) return false;
  Match match(pcre2_match_data_create_from_pattern(code.get(), nullptr), &pcre2_match_data_free);
  const int rc = pcre2_match(code.get(), reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), 0, PCRE2_ANCHORED,
                             match.get(), nullptr);
  if (rc < 0) return false;
  return pcre2_get_ovector_pointer(match.get())[1] == text.size();
}

bool ValidatorRules::CanStillMatch(const std::string& pattern, const std::string& text) {
  if (text.empty()) return true;  // a field may always be emptied
  if (!IsValidUtf8(text)) return false;
  Code code = Compile("(?:" + pattern + ")$", 0);
  if (!code) return false;
  Match match(pcre2_match_data_create_from_pattern(code.get(), nullptr), &pcre2_match_data_free);
  const int rc = pcre2_match(code.get(), reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), 0,
                             PCRE2_ANCHORED | PCRE2_PARTIAL_SOFT, match.get(), nullptr);
  return rc >= 0 || rc == PCRE2_ERROR_PARTIAL;
}

}  // namespace platform_sdk
