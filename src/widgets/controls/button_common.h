/*
 * Declares the behaviours behind a button, each driven by press, release or click messages on its
 * object. ButtonCommon holds references to a ButtonCommon_Scale and a ButtonCommon_Blink and
 * repeats their durations, curve codes and widget list as settings of its own. ColliderDelay works
 * on the same BoxCollider as ButtonCommon, so isControlling and stopControlling exist to settle
 * which of the two decides whether it takes touches.
 */
#pragma once
// The game's buttons: a press sound by kind, a slight shrink while pressed, a
// colour pulse while held, and a disabled look (grey widgets, collider off).
// The click itself comes from the kit's event listener on the same object.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/animation_curve.h"
#include "engine/behaviour.h"
#include "engine/box_collider.h"
#include "uikit/tweens.h"
#include "uikit/ui_widget.h"

// The values run on from 0 to 8 in this order, so a kind inserted in the middle renumbers those
// after it. Add new kinds at the end.
enum class soundsType {
  SoundCommon = 0,
  SoundBack,
  SoundArrow,
  SoundFB,
  SoundClickHero,
  SoundQingan,
  SoundChangeFb,
  SoundEnterBattle,
  SoundAward,
};

// The easing curve of a code (the tween subsystem installs its table; linear until then).
using AnimationCurveProvider = std::function<engine::AnimationCurve(int)>;
void SetButtonCurveProvider(AnimationCurveProvider provider);
engine::AnimationCurve ButtonCurve(int method);

using btnAnimFinish = std::function<void()>;

class ButtonCommon_Scale : public engine::Behaviour {
 public:
  ButtonCommon_Scale();
  ButtonCommon_Scale(const ButtonCommon_Scale& o);
  float duration = 0.168f;
  // Above 1 the button would grow; ButtonCommon's own default, SCALE_FACTOR, is below 1 and
  // shrinks it.
  float factor = 1.1f;
  int clickMethod = 0;
  int loosenMethod = 0;
  bool animFinish = false;
  uikit::TweenScale* tweenScale() const { return mTweenScale.get(); }

  void OnPress(bool isPress);
  void OnClick();
  void btnClick(btnAnimFinish callback);
  void btnLoosen();
  void VisitRefs(engine::RefVisitor& v) override { v.Visit(mTweenScale); }

 private:
  engine::Ref<uikit::TweenScale> mTweenScale;
  uint64_t runs_ = 0;  // the tweens started, so a click's handler knows its run is over
};

// Keeps the colour from before the pulse beside the tween that changes it, so a release can lead
// the widget back to exactly that colour.
struct BtnAnimData {
  engine::Ref<uikit::TweenColor> mTween;
  engine::Color mBeforeColor;
  uikit::TweenColor* Tween() const { return mTween.get(); }
  engine::Color BeforeColor() const { return mBeforeColor; }
};

class ButtonCommon_Blink : public engine::Behaviour {
 public:
  ButtonCommon_Blink();
  ButtonCommon_Blink(const ButtonCommon_Blink& o);
  float duration = 1.0f;
  engine::Color downColor{0.5f, 0.5f, 0.5f, 1};
  bool includingLabel = false;
  std::vector<engine::Ref<uikit::UIWidget>> widgets;
  // The pointer itself is the state: a list that exists but is empty still counts as pulsing, so
  // the end of a pulse has to reset the pointer.
  bool pulsing() const { return mTweenData != nullptr; }

  void OnPress(bool isPress);
  void VisitRefs(engine::RefVisitor& v) override { v.VisitAll(widgets); }

 protected:
  void Start() override;

 private:
  std::shared_ptr<std::vector<BtnAnimData>> mTweenData;
};

class ColliderDelay : public engine::Behaviour {
 public:
  ColliderDelay();
  ColliderDelay(const ColliderDelay& o);
  float enableDelay = 1.0f;
  bool isControlling() const { return mControlling; }
  void OnClick();
  void stopControlling() { mControlling = false; }

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  float mDelayTimer = -1.0f;
  bool mControlling = false;
  engine::BoxCollider* collider() const;
};

class ButtonCommon : public engine::Behaviour {
 public:
  static constexpr float SCALE_FACTOR = 0.98f;
  static constexpr float SCALE_DURATION = 0.1f;
  static const char* SoundPath(soundsType type);

  ButtonCommon();
  ButtonCommon(const ButtonCommon& o);

  soundsType sType = soundsType::SoundCommon;
  bool AudioEffect = true;
  bool includingLabel = false;
  float scaleFactor = SCALE_FACTOR;
  float scaleDuration = SCALE_DURATION;
  float blinkDuration = 1.0f;
  int clickMethod = 0;
  int loosenMethod = 0;
  std::vector<engine::Ref<uikit::UIWidget>> widgets;

  bool isEnabled() const;
  void set_isEnabled(bool value);
  void OnPress(bool isPressed);

  // Reports the three Ref members of this class; a Ref added later needs its own line here to be
  // visited.
  void VisitRefs(engine::RefVisitor& v) override {
    v.VisitAll(widgets);
    v.Visit(mButtonScale);
    v.Visit(mButtonBlink);
  }

 protected:
  void Start() override;

 private:
  bool mEnabled = true;
  bool mColliderEnable = true;
  engine::Ref<ButtonCommon_Scale> mButtonScale;
  engine::Ref<ButtonCommon_Blink> mButtonBlink;
};
