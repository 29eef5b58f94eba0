#pragma once
// A shake put on any object on demand: the battle camera for an earthquake, a
// card, the objects of the card-draw animations. It moves the object around its
// rest position in the engine's fixed steps, never twice in a row into the same
// quadrant, and puts it back and goes when its time is over.
#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "engine/math.h"

class FShake : public engine::Behaviour {
 public:
  engine::Vector3 mAmplitude{10, 10, 1};
  float mAttenuation = 0.85f;
  float mDuration = 0.2f;
  int mShakeRate = 1;
  int mRateNum = 0;
  engine::Vector3 mInitPos{};
  int mQuadrant = 0;
  float mTime = 0;
  bool flag = false;

  // Starts or restarts a shake of `go`.
  static FShake* Shake(engine::GameObject* go, engine::Vector3 amplitude, float duration);
  // Shakes the battle camera.
  static void EarthQuake(engine::Vector3 amplitude, float duration);
  static FShake* Get(engine::GameObject* go);
  // The action players' shake and quake nodes, when nothing else took them.
  static void RegisterActionHooks();

  void shake();
  void destory();
  float duration() const { return mDuration; }
  void set_duration(float d) { mDuration = mTime = d; }
  engine::Vector3 amplitude() const { return mAmplitude; }
  void set_amplitude(engine::Vector3 a) { mAmplitude = a; }
  int shakeRate() const { return mShakeRate; }
  void set_shakeRate(int r) { mShakeRate = r < 1 ? 1 : r; }

  void Awake() override;
  void FixedUpdate() override;

 private:
  void ShakeMove();
  void End();
};
