/*
 * Shakes an object by writing a random offset around a rest position on fixed updates, until the
 * remaining time runs out and the component removes itself. Get keeps one shaker per object, Awake
 * finds the rest position, and ActionPlayer reaches all this through the hooks.
 */
#include "battle_view/f_shake.h"

#include <cmath>
#include <exception>

#include "battle_view/battle3d_root.h"
#include "battle_view/battle_card.h"
#include "engine/debug.h"
#include "engine/random.h"
#include "engine/time.h"
#include "tween/action/action_player.h"
#include "uikit/tweens.h"

namespace {
constexpr float kDeg = 3.14159265358979323846f / 180.0f;
}

FShake* FShake::Get(engine::GameObject* go) {
  if (go == nullptr) return nullptr;
  // Reuses a running shaker and restarts its time. A second one would take a shaken position as
  // its rest position and fight over the transform.
  if (FShake* s = go->GetComponent<FShake>()) {
    s->mDuration = s->mTime;
    s->set_enabled(true);
    return s;
  }
  return go->AddComponent<FShake>();
}

FShake* FShake::Shake(engine::GameObject* go, engine::Vector3 amplitude, float duration) {
  FShake* s = Get(go);
  if (s == nullptr) return nullptr;
  s->mAmplitude = amplitude;
  // Set after Get, which resets mDuration from the previous mTime.
  s->mDuration = s->mTime = duration;
  return s;
}

void FShake::EarthQuake(engine::Vector3 amplitude, float duration) {
  Battle3DRoot* root = Battle3DRoot::Instance();
  if (root == nullptr || root->cameraBattle() == nullptr) return;
  Shake(root->cameraBattle()->gameObject(), amplitude, duration);
}

// Fills only empty hooks, so one installed earlier stays and repeated calls change nothing.
void FShake::RegisterActionHooks() {
  if (!ActionPlayer::play_shake)
    ActionPlayer::play_shake = [](engine::GameObject* go, engine::Vector3 a, float t) { Shake(go, a, t); };
  if (!ActionPlayer::play_earth_quake)
    ActionPlayer::play_earth_quake = [](engine::Vector3 a, float t) { EarthQuake(a, t); };
}

void FShake::Awake() {
  mInitPos = transform()->localPosition();
  if (auto* card = gameObject()->GetComponent<BattleCardModel>()) {
    // A card stands where its design position puts it, whatever it shows now.
    mInitPos = engine::Vector3::zero();
    if (Battle3DRoot* root = Battle3DRoot::Instance()) {
      try {
        mInitPos = root->getPositionInCanvas1(card->position(), true);
      } catch (const std::exception& e) {
        engine::Debug::LogError(e.what());
        mInitPos = transform()->localPosition();
      }
    }
  }
  mTime = mDuration;
}

void FShake::FixedUpdate() {
  // Keeps the modulo below from dividing by zero.
  if (mShakeRate < 1) mShakeRate = 1;
  if (mRateNum % mShakeRate == 0) {
    ShakeMove();
    // Takes off the skipped steps too: at rate 3 and a 0.02 step, each move costs 0.06, so the
    // rate does not alter the total time.
    mDuration -= engine::Time::fixedDeltaTime() * static_cast<float>(mShakeRate);
  }
  ++mRateNum;
  if (mDuration <= 0) End();
}

void FShake::ShakeMove() {
  auto* tween = gameObject()->GetComponent<uikit::TweenPosition>();
  // A running tween moves the rest position along. The flag allows one more read after it stops,
  // to catch its final value.
  if (tween && (tween->enabled() || flag)) mInitPos = tween->value();
  flag = tween != nullptr && tween->enabled();
  int q = mQuadrant + engine::Random::Range(1, 4);
  // From quadrant 3 a step of 2 gives 5, which wraps to 1 and an angle between 0 and 90 degrees.
  if (q >= 5) q = 1;
  mQuadrant = q;
  float angle = engine::Random::Range(static_cast<float>((q - 1) * 90), static_cast<float>(q * 90)) * kDeg;
  engine::Vector3 offset(mAttenuation * std::cos(angle) * mAmplitude.x, mAttenuation * std::sin(angle) * mAmplitude.y,
                         mAmplitude.z * engine::Random::Range(-1.0f, 1.0f));
  // Offset from the rest position, not the current one, so the shaking does not drift.
  transform()->set_localPosition(mInitPos + offset);
}

void FShake::End() {
  transform()->set_localPosition(mInitPos);
  set_enabled(false);
  engine::Object::Destroy(this);
}

void FShake::shake() {
  mDuration = mTime;
  set_enabled(true);
}

void FShake::destory() {
  transform()->set_localPosition(mInitPos);
  set_enabled(false);
  mDuration = 0;
  engine::Object::Destroy(this);
}
