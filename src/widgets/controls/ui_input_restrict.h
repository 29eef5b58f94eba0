#pragma once
// A validator for the kit's text input: accepts a typed character only when
// it is in the allowed set (when one is given), not in the forbidden set, and
// while the text is below a length limit that counts wide characters twice.
// A restriction is either a whitelist or a blacklist: the last kind added wins.
//
//   input->onValidate = UIInputRestrict().AddExcepts("%/\\*.+-").SetMaxUnicodeBytes(12).validator();
//
// Copies share one restriction, so a validator follows later changes.
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "uikit/ui_input.h"

class UIInputRestrict {
 public:
  using VoidDelegate = std::function<void()>;

  UIInputRestrict();

  UIInputRestrict& AddContains(std::string_view text);
  UIInputRestrict& AddContains(std::initializer_list<char32_t> chars);
  UIInputRestrict& AddExcepts(std::string_view text);
  UIInputRestrict& AddExcepts(std::initializer_list<char32_t> chars);
  UIInputRestrict& SetMaxUnicodeBytes(int max);
  UIInputRestrict& SetUpdateCallback(VoidDelegate onUpdate);

  uikit::UIInput::OnValidate validator() const;
  // The character to insert, or 0 to refuse it.
  char32_t restrict(const std::string& currentText, int charIndex, char32_t nextChar) const;

  // Only the ten decimal digits.
  static UIInputRestrict NumberRestrict();

  // The text's weight against the limit: one per UTF-16 unit, two for a unit at or above 256.
  static int UnicodeBytes(std::string_view text);

 private:
  struct State {
    VoidDelegate mOnUpdate;
    std::u32string mContains;
    std::u32string mExcepts;
    int mMaxUnicodeBytes = 0;
  };
  static void Append(std::u32string& set, char32_t c);
  std::shared_ptr<State> state_;
};
