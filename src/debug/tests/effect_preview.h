#pragma once
// A developer's preview of one attack in a test scene: an effect on the
// attacker, a projectile that waits, flies from the start to the end
// position and lands, and a hit effect there. Set `mStartEffect` to play once,
// or `mRepeatPlay` to play again every `mRepeatTime` seconds.
#include <string>

#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "uikit/ui_tweener.h"

class EffectTest : public engine::Behaviour {
 public:
  static constexpr float kParkX = -1000;
  static constexpr float kParkY = -1000;

  EffectTest() = default;
  EffectTest(const EffectTest&) = default;

  engine::Ref<engine::Transform> mStartPos;
  engine::Ref<engine::Transform> mEndPos;
  engine::Ref<engine::GameObject> mMoveEffect;
  float mMoveEffectDelayTime = 0.2f;
  float mMoveEffectTime = 0.3f;
  engine::Ref<engine::GameObject> mSelfEffect;
  float mSelfEffectTime = 0.2f;
  engine::Ref<engine::GameObject> mAttackedEffect;
  float mAttackedEffectTime = 2.0f;
  uikit::UITweener::Method mTweenMethod = uikit::UITweener::Method::EaseIn;
  bool mStartEffect = false;
  bool mRepeatPlay = false;
  float mRepeatTime = 2.0f;

  // 0 never played, 1 a repeating play runs, 2 the next one may start.
  int isPlayOver = 0;

  // One play of the attack (the editor's "Start Effect").
  void StartEffect();
  // The landing, when the flight ends.
  void ShowAttacked();

  void VisitRefs(engine::RefVisitor& v) override {
    v.Visit(mStartPos);
    v.Visit(mEndPos);
    v.Visit(mMoveEffect);
    v.Visit(mSelfEffect);
    v.Visit(mAttackedEffect);
  }

 protected:
  void Update() override;
};
