#pragma once
// The game's text field: when the on-screen keyboard comes up it moves the
// field (or a root above it, or the whole UI camera) so that the field stays
// above the keyboard, and back when the field loses focus. WQInputManager is
// the registry the platform bridge tells about the keyboard; the field relies
// on its own selection and the engine's keyboard area instead.
#include "core/singleton.h"
#include "engine/behaviour.h"
#include "uikit/ui_input.h"
#include "uikit/ui_widget.h"

class TweenerDelay;

class WQUIInput : public uikit::UIInput {
 public:
  static constexpr float kKeyboardDelay = 0.7f;

  WQUIInput() = default;
  WQUIInput(const WQUIInput&) = default;

  engine::Ref<uikit::UIWidget> _background;
  engine::Ref<engine::GameObject> _moveRoot;
  bool mIsCameraMove = false;

  void Initialization();
  void ShowKeyboard();
  void HideKeyboard();
  // Works out where to move for a keyboard `keyboardheight` pixels high.
  void reset(float keyboardheight, bool changeType);
  void move(float pos);

  float basePos() const { return mBasePos; }
  float movePos() const { return mMovePos; }
  bool keyboardPending() const;

  void VisitRefs(engine::RefVisitor& v) override {
    uikit::UIInput::VisitRefs(v);
    v.Visit(_background);
    v.Visit(_moveRoot);
    v.Visit(mCamera);
  }

 protected:
  void Start() override;
  void OnSelectionChanged(bool selected) override;

 private:
  float mBasePos = 0;
  float mMovePos = 0;
  engine::Ref<engine::GameObject> mCamera;
  float mBasePosRelativeToCameraBottom = 0;
  float mFixedScreenHeight = 0;
  float mRadio = 0;
  float mKeyboardHeight = 0;
  engine::Ref<engine::Behaviour> mDelayCall;
};

class WQInputManager : public Singleton<WQInputManager> {
 public:
  void RegisterInput(WQUIInput* /*input*/) {}
  void UnRegisterInput(WQUIInput* /*input*/) {}
  void ShowKeyboard(float /*keyboardheight*/) {}
  void HideKeyboard() {}
};
