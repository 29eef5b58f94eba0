#pragma once
// A check box or radio button: clicks switch it, its active sprite shows it.
#include "engine/behaviour.h"
#include "uikit/event_delegate.h"
#include "uikit/ui_widget.h"

namespace uikit {

// An on/off switch; toggles in the same non-zero group exclude each other.
class UIToggle : public engine::Behaviour {
 public:
  UIToggle();
  UIToggle(const UIToggle&) = default;
  ~UIToggle() override;

  static inline UIToggle* current = nullptr;
  static UIToggle* GetActiveToggle(int group);

  int group = 0;
  engine::Ref<UIWidget> activeSprite;
  bool startsActive = false;
  bool optionCanBeNone = false;
  EventDelegate::List onChange;

  bool value() const { return value_; }
  void set_value(bool v);
  void OnClick();

  void VisitRefs(engine::RefVisitor& v) override {
    v.Visit(activeSprite);
    onChange.VisitRefs(v);
  }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool value_ = false;
};

}  // namespace uikit
