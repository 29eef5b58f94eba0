#pragma once
// A text field. Typed text passes the validation rule, the game's onValidate
// hook and the character limit (UTF-16 code units) before it joins the value;
// the label shows the value, or the default text while empty and unselected.
#include <functional>
#include <string>

#include "engine/behaviour.h"
#include "uikit/event_delegate.h"
#include "uikit/ui_label.h"

namespace uikit {

class UIInput : public engine::Behaviour {
 public:
  enum class Validation { None, Integer, Float, Alphanumeric, Username, Name, Filename };
  enum class InputType { Standard, AutoCorrect, Password };
  enum class OnReturnKey { Default, Submit, NewLine };
  // Returns the character to insert for `addedChar` at `charIndex`, or 0 to refuse it.
  using OnValidate = std::function<char32_t(const std::string& text, int charIndex, char32_t addedChar)>;

  UIInput();
  UIInput(const UIInput&) = default;

  // The input whose callbacks are running, and the one being typed into.
  static inline UIInput* current = nullptr;
  static inline UIInput* selection = nullptr;

  engine::Ref<UILabel> label;
  InputType inputType = InputType::Standard;
  OnReturnKey onReturnKey = OnReturnKey::Default;
  Validation validation = Validation::None;
  // 0: no limit.
  int characterLimit = 0;
  bool hideInput = false;
  engine::NotCopied<OnValidate> onValidate;
  EventDelegate::List onSubmit;
  EventDelegate::List onChange;

  const std::string& value() const { return value_; }
  // Cut to the character limit; runs onChange when it changes.
  void set_value(std::string v);
  const std::string& defaultText() const { return default_text_; }
  void set_defaultText(std::string t);
  bool isSelected() const { return selection == this; }
  void set_isSelected(bool s);

  // Types text at the end of the value, character by character.
  void Insert(std::string_view text);
  // Removes the last character (backspace).
  void DeleteBackward();
  // Return key: submits (or adds a new line in a multi-line label when so set).
  void Submit();
  void OnSelect(bool selected);
  void RemoveFocus() { set_isSelected(false); }
  // The character a validation rule lets through (0 refuses).
  static char32_t Validate(Validation v, const std::string& text, int pos, char32_t ch);
  void UpdateLabel();

  void VisitRefs(engine::RefVisitor& v) override {
    v.Visit(label);
    onSubmit.VisitRefs(v);
    onChange.VisitRefs(v);
  }

 protected:
  void Awake() override;
  void OnDisable() override;

 private:
  std::string value_;
  std::string default_text_;
  bool default_taken_ = false;
};

}  // namespace uikit
