#include "widgets/render/injection_controller.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/game_object.h"
#include "engine/player.h"
#include "engine/time.h"

namespace {

class InjectionTest : public ::testing::Test {
 protected:
  InjectionTest() {
    engine::Time::setFixedDeltaTime(0.25f);
    prefab = engine::GameObject::Create("spark");
    prefab->SetActive(false);
    emitterObject = engine::GameObject::Create("emitter");
    emitter = emitterObject->AddComponent<InjectionController>();
    emitter->mParticlePrefab = prefab;
  }
  ~InjectionTest() override { engine::Time::setFixedDeltaTime(0.02f); }
  std::vector<InjectionParticle*> Particles() const { return engine::FindObjectsOfType<InjectionParticle>(); }

  engine::Player player;
  engine::GameObject* prefab = nullptr;
  engine::GameObject* emitterObject = nullptr;
  InjectionController* emitter = nullptr;
};

TEST_F(InjectionTest, ParticlesAreSpreadEvenlyAlongTheFramesPath) {
  prefab->SetActive(true);
  player.StepFrame(0.25f);  // the first frame only records the time
  EXPECT_TRUE(Particles().empty());
  emitterObject->transform()->set_position({30, 0, 0});
  player.StepFrame(0.25f);  // 2.5 particles due: rounded to 3
  const auto ps = Particles();
  ASSERT_EQ(ps.size(), 3u);
  std::vector<float> xs;
  for (auto* p : ps) xs.push_back(p->transform()->position().x);
  std::sort(xs.begin(), xs.end());
  EXPECT_FLOAT_EQ(xs[0], 10);
  EXPECT_FLOAT_EQ(xs[1], 20);
  EXPECT_FLOAT_EQ(xs[2], 30);
  EXPECT_EQ(ps[0]->startVelocity, engine::Vector3(120, 0, 0)) << "the emitter's velocity: 30 units in 0.25 s";
}

TEST_F(InjectionTest, ARestingEmitterDropsParticlesThatFallAndDie) {
  prefab->SetActive(true);
  emitter->mParticleLifeTime = 1;
  emitter->mSpeedDecreaseRate = 0;
  player.StepFrame(0.25f);
  player.StepFrame(0.25f);
  auto ps = Particles();
  ASSERT_FALSE(ps.empty());
  engine::Ref<InjectionParticle> first(ps[0]);
  EXPECT_EQ(first->startVelocity, engine::Vector3(0, 0, 0));
  EXPECT_FLOAT_EQ(first->speedDecreaseRate, 0.0001f) << "a rate of 0 is raised";
  const float y0 = first->transform()->position().y;
  player.StepFrame(0.25f);  // its start
  player.StepFrame(0.25f);
  EXPECT_LT(first->transform()->position().y, y0) << "falls under gravity";
  EXPECT_TRUE(std::isfinite(first->currentVelocity().y));
  player.RunFrames(4, 0.25f);
  EXPECT_FALSE(first) << "destroyed once older than its lifetime";
}

TEST_F(InjectionTest, WithTheDefaultCurveOwnSpeedFallsToNothing) {
  prefab->SetActive(true);
  emitter->mVelocityChangeMode = eVelocityChangeMode::CurveOverLifetime;
  emitter->mGravity = engine::Vector3::zero();
  emitter->mParticleLifeTime = 2;
  player.StepFrame(0.25f);
  emitterObject->transform()->set_position({10, 0, 0});
  player.StepFrame(0.25f);
  auto ps = Particles();
  ASSERT_FALSE(ps.empty());
  engine::Ref<InjectionParticle> p(ps[0]);
  const float v0 = p->startVelocity.x;
  ASSERT_GT(v0, 0);
  player.StepFrame(0.25f);  // start
  std::vector<float> speeds;
  for (int i = 0; i < 7; ++i) {
    player.StepFrame(0.25f);
    speeds.push_back(p->currentVelocity().x);
  }
  for (size_t i = 1; i < speeds.size(); ++i) EXPECT_LT(speeds[i], speeds[i - 1]);
  EXPECT_NEAR(speeds.back(), v0 * (1 - 1.625f / 2), 0.05f * v0) << "near the end of its life";
}

TEST_F(InjectionTest, ABurstAfterALongPauseMakesNoMoreThanCanLive) {
  prefab->SetActive(true);
  emitter->mParticleLifeTime = 1;  // at 10 a second: 10 alive at most
  player.StepFrame(0.25f);
  emitterObject->transform()->set_position({100, 0, 0});
  player.StepFrame(600.0f);  // ten minutes away: 6000 particles due
  const auto ps = Particles();
  EXPECT_GE(ps.size(), 1u);
  EXPECT_LE(ps.size(), 10u);
  // The newest ones, at the end of the path.
  for (auto* p : ps) EXPECT_GT(p->transform()->position().x, 99.0f);
}

}  // namespace
