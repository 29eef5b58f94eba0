#include "battle_view/crad_move_effect.h"
#include "battle_view/fight_sounds.h"

#include "battle_view/battle_services.h"
#include "engine/game_object.h"
#include "uikit/tweens.h"

namespace {

// One step of the loop: only `next` runs when it ends. A method by name, which the
// tween holds without an allocation and drops when the walk is destroyed.
template <class Tween>
void Step(Tween* t, const engine::AnimationCurve& curve, CradMoveEffect* self, const char* next) {
  if (t == nullptr) return;
  if (curve.length() > 0) t->animationCurve = curve;
  t->ignoreTimeScale = false;
  t->onFinished.clear();
  uikit::EventDelegate::Add(t->onFinished, self, next, true);
}

}  // namespace

CradMoveEffect::CradMoveEffect() {
  RegisterMethod("StartPostion", &CradMoveEffect::StartPostion);
  RegisterMethod("StartScale", &CradMoveEffect::StartScale);
  RegisterMethod("Up", &CradMoveEffect::Up);
  RegisterMethod("Again", &CradMoveEffect::Again);
  RegisterMethod("ScaleDown", &CradMoveEffect::ScaleDown);
  RegisterMethod("ScaleUp", &CradMoveEffect::ScaleUp);
}

void CradMoveEffect::Start() {
  sc = engine::Vector3::one();
  pos = transform()->localPosition();
  if (delayTime > 0)
    Invoke("StartPostion", delayTime);
  else
    StartPostion();
}

void CradMoveEffect::StartPostion() {
  pos = transform()->localPosition();
  Down();
}

void CradMoveEffect::Down() {
  Step(uikit::TweenPosition::Begin(gameObject(), downTime, {pos.x, pos.y, moveToZ}), animationCurveDown,
       this, "Up");
}

void CradMoveEffect::Up() {
  Step(uikit::TweenPosition::Begin(gameObject(), upTime, pos), animationCurveUp, this, "Again");
}

// A step sound each time round, then down again.
void CradMoveEffect::Again() {
  ++mCycles;
  BattleServices::sound().PlayOneShot(fight_sounds::kStep);
  Down();
}

void CradMoveEffect::StartScale() { ScaleDown(); }

void CradMoveEffect::ScaleDown() {
  Step(uikit::TweenScale::Begin(gameObject(), downTime, {moveToZ, moveToZ, moveToZ}), animationCurveDown,
       this, "ScaleUp");
}

void CradMoveEffect::ScaleUp() {
  Step(uikit::TweenScale::Begin(gameObject(), upTime, sc), animationCurveUp, this, "ScaleDown");
}
