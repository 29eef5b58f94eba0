#pragma once
// A card's back-and-forth walking movement: down to z = moveToZ and back, with a
// step sound each time round, for as long as the object lives.
#include "engine/animation_curve.h"
#include "engine/behaviour.h"
#include "engine/math.h"

class CradMoveEffect : public engine::Behaviour {
 public:
  engine::AnimationCurve animationCurveUp;
  engine::AnimationCurve animationCurveDown;
  float upTime = 0.25f;
  float downTime = 0.25f;
  float moveToZ = 1.0f;
  engine::Vector3 pos{};
  engine::Vector3 sc{1, 1, 1};
  float delayTime = 0;

  CradMoveEffect();
  void Start() override;
  void StartPostion();
  void StartScale();
  int cycles() const { return mCycles; }

 private:
  void Down();
  void Up();
  void Again();
  void ScaleDown();
  void ScaleUp();
  int mCycles = 0;
};
