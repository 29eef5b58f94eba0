/*
 * Builds a character filter by chained calls and hands it to the text input as a function.
 * Settings live in a state object shared between copies, so the chain, the copies and the
 * validators made from them all see the same rules.
 */
#include "widgets/controls/ui_input_restrict.h"

#include "utf16/utf16.h"

UIInputRestrict::UIInputRestrict() : state_(std::make_shared<State>()) {}

// Skips characters already in the set, so repeated additions do not make it grow.
void UIInputRestrict::Append(std::u32string& set, char32_t c) {
  if (set.find(c) == std::u32string::npos) set.push_back(c);
}

UIInputRestrict& UIInputRestrict::AddContains(std::string_view text) {
  // There is no increment here because DecodeUtf8 moves `i` past each character it reads.
  for (size_t i = 0; i < text.size();) Append(state_->mContains, utf16::DecodeUtf8(text, i));
  state_->mExcepts.clear();
  return *this;
}

UIInputRestrict& UIInputRestrict::AddContains(std::initializer_list<char32_t> chars) {
  for (char32_t c : chars) Append(state_->mContains, c);
  state_->mExcepts.clear();
  return *this;
}

UIInputRestrict& UIInputRestrict::AddExcepts(std::string_view text) {
  for (size_t i = 0; i < text.size();) Append(state_->mExcepts, utf16::DecodeUtf8(text, i));
  state_->mContains.clear();
  return *this;
}

UIInputRestrict& UIInputRestrict::AddExcepts(std::initializer_list<char32_t> chars) {
  for (char32_t c : chars) Append(state_->mExcepts, c);
  state_->mContains.clear();
  return *this;
}

UIInputRestrict& UIInputRestrict::SetMaxUnicodeBytes(int max) {
  state_->mMaxUnicodeBytes = max;
  return *this;
}

UIInputRestrict& UIInputRestrict::SetUpdateCallback(VoidDelegate onUpdate) {
  state_->mOnUpdate = std::move(onUpdate);
  return *this;
}

int UIInputRestrict::UnicodeBytes(std::string_view text) {
  int weight = 0;
  // A character outside the 16-bit range is two units, each above 255, and so weighs 4.
  for (char16_t unit : utf16::Widen(text)) weight += unit >= 256 ? 2 : 1;
  return weight;
}

char32_t UIInputRestrict::restrict(const std::string& currentText, int /*charIndex*/, char32_t nextChar) const {
  const State& s = *state_;
  // Weighs the text before the insertion, so at 11 of 12 a wide character is still accepted and
  // brings it to 13. A limit of 0 or less means none.
  if (s.mMaxUnicodeBytes > 0 && UnicodeBytes(currentText) >= s.mMaxUnicodeBytes) return 0;
  if (!s.mContains.empty() && s.mContains.find(nextChar) == std::u32string::npos) return 0;
  if (!s.mExcepts.empty() && s.mExcepts.find(nextChar) != std::u32string::npos) return 0;
  // Runs for accepted characters only, and before the caller has the character to insert.
  if (s.mOnUpdate) s.mOnUpdate();
  return nextChar;
}

uikit::UIInput::OnValidate UIInputRestrict::validator() const {
  // The copy captured by the function keeps the shared state alive, so a validator made from a
  // temporary restriction goes on working.
  UIInputRestrict self = *this;
  return [self](const std::string& text, int index, char32_t c) { return self.restrict(text, index, c); };
}

UIInputRestrict UIInputRestrict::NumberRestrict() {
  UIInputRestrict r;
  r.AddContains("0123456789");
  return r;
}
