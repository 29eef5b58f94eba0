/*
 * Filters typed characters into a text field's value and keeps the label in step. Insert works on
 * a copy and hands the result to set_value, the one place where the value is stored, redrawn and
 * announced. Focus is the static selection pointer shared by all inputs, so selecting one
 * deselects another. The static current pointer is set around callbacks and then restored, which
 * lets a callback change a second input.
 */
#include "uikit/ui_input.h"

#include "uikit/text_layout.h"
#include "utf16/utf16.h"

namespace uikit {
namespace {

// The longest prefix of `text` within `limit` UTF-16 units (no limit for 0 or
// less), never splitting a character.
std::string CutToUnits(const std::string& text, int limit) {
  return limit <= 0 ? text : utf16::Truncate(text, limit);
}

// ASCII letters only, so accented letters are refused by the rules built on this.
bool IsLetter(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char32_t c) { return c >= '0' && c <= '9'; }

}  // namespace

UIInput::UIInput() { RegisterMethod("OnSelect", &UIInput::OnSelect); }

void UIInput::Awake() {
  // The label's text has to be taken before UpdateLabel overwrites it. The flag keeps a default
  // set earlier through set_defaultText.
  if (!default_taken_) {
    if (UILabel* l = label.get()) default_text_ = l->text();
    default_taken_ = true;
  }
  UpdateLabel();
}

void UIInput::OnDisable() {
  if (selection == this) selection = nullptr;
}

void UIInput::set_defaultText(std::string t) {
  default_text_ = std::move(t);
  default_taken_ = true;
  UpdateLabel();
}

void UIInput::set_value(std::string v) {
  // Cutting comes before the comparison: with a limit of 3 and the value "abc", setting "abcd"
  // changes nothing and runs no callback.
  v = CutToUnits(v, characterLimit);
  if (v == value_) return;
  value_ = std::move(v);
  UpdateLabel();
  UIInput* prev = current;
  current = this;
  EventDelegate::Execute(onChange);
  current = prev;
}

void UIInput::set_isSelected(bool s) {
  if (s == isSelected()) return;
  if (s) {
    // The old input loses focus first, so its label can go back to the default text.
    if (selection) selection->set_isSelected(false);
    selection = this;
  } else {
    selection = nullptr;
  }
  // Must follow the change of selection, since UpdateLabel asks isSelected.
  UpdateLabel();
}

void UIInput::OnSelect(bool selected) { set_isSelected(selected); }

void UIInput::UpdateLabel() {
  UILabel* l = label.get();
  if (!l) return;
  if (value_.empty() && !isSelected()) {
    l->set_text(default_text_);
    return;
  }
  if (inputType == InputType::Password) {
    // One star per UTF-16 unit, so a character outside the basic plane shows two.
    l->set_text(std::string(static_cast<size_t>(TextLayout::Utf16Length(value_)), '*'));
    return;
  }
  l->set_text(value_);
}

char32_t UIInput::Validate(Validation v, const std::string& text, int pos, char32_t ch) {
  switch (v) {
    case Validation::None: return ch;
    case Validation::Integer:
      if (IsDigit(ch)) return ch;
      if (ch == '-' && pos == 0 && text.find('-') == std::string::npos) return ch;
      return 0;
    case Validation::Float:
      if (IsDigit(ch)) return ch;
      if (ch == '-' && pos == 0 && text.find('-') == std::string::npos) return ch;
      if (ch == '.' && text.find('.') == std::string::npos) return ch;
      return 0;
    case Validation::Alphanumeric: return IsLetter(ch) || IsDigit(ch) ? ch : 0;
    case Validation::Username:
      if (ch >= 'A' && ch <= 'Z') return ch - 'A' + 'a';
      return IsLetter(ch) || IsDigit(ch) ? ch : 0;
    case Validation::Name: {
      // The position is a byte index here; at the start of the text the previous character counts
      // as a space, which makes the first letter a capital.
      char last = pos > 0 && pos <= static_cast<int>(text.size()) ? text[static_cast<size_t>(pos - 1)] : ' ';
      if (IsLetter(ch)) {
        // Words start with a capital, the rest is lower case.
        if (last == ' ') return ch >= 'a' && ch <= 'z' ? ch - 'a' + 'A' : ch;
        return ch >= 'A' && ch <= 'Z' ? ch - 'A' + 'a' : ch;
      }
      if (ch == ' ' && pos > 0 && last != ' ') return ch;
      if (ch == '\'' && last != ' ' && last != '\'') return ch;
      return 0;
    }
    case Validation::Filename:
      if (ch < 0x20) return 0;
      // The range check precedes the narrowing cast; without it U+012F would become '/' and be
      // refused.
      if (ch < 0x80 && std::string_view(":\\/*?\"<>|").find(static_cast<char>(ch)) != std::string_view::npos) return 0;
      return ch;
  }
  return ch;
}

void UIInput::Insert(std::string_view text) {
  std::string v = value_;
  for (size_t i = 0; i < text.size();) {
    char32_t ch = TextLayout::Decode(text, i);
    if (ch == '\n' || ch == '\r') {
      if (onReturnKey == OnReturnKey::NewLine) {
        ch = '\n';
      } else {
        // The value is stored before submitting so that onSubmit sees it, and read back afterwards
        // because a callback may have replaced it.
        set_value(v);
        Submit();
        v = value_;
        continue;
      }
    }
    int pos = TextLayout::Utf16Length(v);
    if (validation != Validation::None) ch = Validate(validation, v, static_cast<int>(v.size()), ch);
    if (ch && onValidate) ch = onValidate.get()(v, pos, ch);
    if (!ch) continue;
    std::string next = v;
    next += utf16::EncodeUtf8(ch);
    // Skips this character but goes on: a shorter one later may still fit. set_value, by contrast,
    // stops at the first character that does not.
    if (characterLimit > 0 && TextLayout::Utf16Length(next) > characterLimit) continue;
    v = std::move(next);
  }
  set_value(v);
}

void UIInput::DeleteBackward() {
  if (value_.empty()) return;
  // Steps back over UTF-8 continuation bytes, so a character of several bytes goes as a whole.
  size_t i = value_.size() - 1;
  while (i > 0 && (static_cast<unsigned char>(value_[i]) & 0xC0) == 0x80) --i;
  set_value(value_.substr(0, i));
}

void UIInput::Submit() {
  UIInput* prev = current;
  current = this;
  EventDelegate::Execute(onSubmit);
  current = prev;
}

}  // namespace uikit
