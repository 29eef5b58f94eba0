#include "widgets/render/injection_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/instantiate.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "engine/rounding.h"

namespace {
constexpr int kMaxParticlesPerFrame = 100;
}  // namespace

void InjectionParticle::Start() {
  mStartTime = engine::Time::time();
  mLastTime = 0;
  mStartPosition = position = transform()->position();
  velocity = startVelocity;
}

void InjectionParticle::FixedUpdate() {
  const float age = engine::Time::time() - mStartTime;
  if (age > lifetime) {
    engine::Object::Destroy(gameObject());
    return;
  }
  const float dt = age - mLastTime;
  velocity += gravity * dt;
  switch (velocityChangeMode) {
    case eVelocityChangeMode::DecreaseRate:
      velocity *= std::pow(speedDecreaseRate, dt);
      break;
    case eVelocityChangeMode::CurveOverLifetime:
      // The curve is read at the middle of the step.
      velocity = startVelocity * speedCurveOverLifetime.Evaluate((age + mLastTime) / (2 * lifetime)) + gravity * age;
      break;
    case eVelocityChangeMode::Acceleration:
      velocity += velocity.normalized() * accleration * dt;
      break;
  }
  position += velocity * dt;
  transform()->set_position(position);
  mLastTime = age;
}

InjectionController::InjectionController()
    : mSpeedCurveOverLifetime({engine::Keyframe(0, 1, 0, -1), engine::Keyframe(1, 0, -1, 0)}) {}

void InjectionController::LateUpdate() {
  ++mCount;
  const float now = engine::Time::time();
  const engine::Vector3 p = transform()->position();
  if (mCount == 1) {
    mLastInjectTime = now;
  } else {
    // Two frames at the same time give no new measure.
    if (now > mLastPosition.time) mCurrentVelocity = {now, (p - mLastPosition.status) / (now - mLastPosition.time)};
    const long long n = engine::RoundHalfAwayFromZeroToLong((now - mLastInjectTime) * static_cast<float>(mInjectionRate));
    if (n >= 1) {
      mLastInjectTime = now;
      // After a long pause most of the due particles would be dead already:
      // make only the newest that can still live (never more than 100 a frame).
      const float alive = std::ceil(static_cast<float>(mInjectionRate) * std::max(mParticleLifeTime, 0.0f));
      const int cap = static_cast<int>(std::clamp(alive, 1.0f, static_cast<float>(kMaxParticlesPerFrame)));
      for (long long k = std::max<long long>(0, n - cap); k < n; ++k)
        Emit(engine::Vector3::LerpUnclamped(mLastPosition.status, p,
                                            static_cast<float>(k + 1) / static_cast<float>(n)));
    }
  }
  mLastPosition = {now, p};
}

void InjectionController::Emit(engine::Vector3 at) {
  if (!mParticlePrefab) return;
  engine::Transform* source = mParticlePrefab->transform();
  engine::GameObject* copy = engine::Instantiate(mParticlePrefab.get());
  engine::Transform* t = copy->transform();
  t->set_rotation(source->rotation());
  t->set_localScale(source->lossyScale());
  auto* particle = copy->AddComponent<InjectionParticle>();
  particle->velocityChangeMode = mVelocityChangeMode;
  particle->speedDecreaseRate = std::max(mSpeedDecreaseRate, 0.0001f);
  particle->speedCurveOverLifetime = mSpeedCurveOverLifetime;
  particle->accleration = mAcceleration;
  particle->gravity = mGravity;
  particle->lifetime = mParticleLifeTime;
  particle->startVelocity = mCurrentVelocity.status * mStartSpeedFactor;
  t->set_position(at);
}
