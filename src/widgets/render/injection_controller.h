#pragma once
// A trail of prefab particles left behind a moving object: the emitter copies
// its particle prefab at a fixed rate, spread evenly along the path covered
// since the last frame, and each copy flies on with the emitter's velocity of
// that moment, under gravity and one of three speed rules, until its lifetime
// ends.
#include "engine/animation_curve.h"
#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "engine/math.h"

enum class eVelocityChangeMode { DecreaseRate = 0, CurveOverLifetime = 1, Acceleration = 2 };

struct _Status {
  float time = 0;
  engine::Vector3 status;
};

class InjectionParticle : public engine::Behaviour {
 public:
  InjectionParticle() = default;
  InjectionParticle(const InjectionParticle&) = default;

  eVelocityChangeMode velocityChangeMode = eVelocityChangeMode::DecreaseRate;
  float speedDecreaseRate = 0.5f;
  engine::AnimationCurve speedCurveOverLifetime;
  float accleration = 0;
  engine::Vector3 gravity{0, -9.8f, 0};
  float lifetime = 1;
  engine::Vector3 startVelocity;

  engine::Vector3 currentVelocity() const { return velocity; }

 protected:
  void Start() override;
  void FixedUpdate() override;

 private:
  float mStartTime = 0;
  float mLastTime = 0;
  engine::Vector3 mStartPosition;
  engine::Vector3 position;
  engine::Vector3 velocity;
};

class InjectionController : public engine::Behaviour {
 public:
  InjectionController();
  InjectionController(const InjectionController&) = default;

  engine::Ref<engine::GameObject> mParticlePrefab;
  float mStartSpeedFactor = 1.0f;
  eVelocityChangeMode mVelocityChangeMode = eVelocityChangeMode::DecreaseRate;
  float mSpeedDecreaseRate = 0.5f;
  // A straight ramp from 1 to 0 over the lifetime.
  engine::AnimationCurve mSpeedCurveOverLifetime;
  float mAcceleration = 0;
  engine::Vector3 mGravity{0, -9.8f, 0};
  float mParticleLifeTime = 1.0f;
  int mInjectionRate = 10;

  engine::Vector3 measuredVelocity() const { return mCurrentVelocity.status; }

  void VisitRefs(engine::RefVisitor& v) override { v.Visit(mParticlePrefab); }

 protected:
  void LateUpdate() override;

 private:
  void Emit(engine::Vector3 at);

  _Status mLastPosition;
  _Status mCurrentVelocity;
  float mLastInjectTime = 0;
  int mCount = 0;
};
