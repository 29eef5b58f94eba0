/*
 * Steps a small scene through time and checks the attack preview by where its objects stand and
 * whether their particles play. The fixture builds the scene with one EffectTest and its five
 * references; tests set its flags and advance frames, or call StartEffect directly. The checks are
 * placed between the moments when the default timers fire, so changing those defaults means moving
 * the checks as well.
 */
#include "debug/tests/effect_preview.h"

#include <gtest/gtest.h>

#include "engine/debug.h"
#include "engine/game_object.h"
#include "engine/player.h"
#include "engine/renderer.h"
#include "engine/test_support.h"

namespace {

using engine::GameObject;
using engine::Vector3;

class EffectPreviewTest : public ::testing::Test {
 protected:
  // The particle systems sit one level below the effect objects, so the component has to search
  // the children to find them.
  EffectPreviewTest() {
    scene = GameObject::Create("Scene");
    auto child = [&](const char* name, Vector3 pos, bool particles) {
      GameObject* go = GameObject::Create(name, scene->transform());
      go->transform()->set_localPosition(pos);
      if (particles) GameObject::Create("Particles", go->transform())->AddComponent<engine::ParticleSystem>();
      return go;
    };
    test = scene->AddComponent<EffectTest>();
    test->mStartPos = child("Start", {10, 20, 5}, false)->transform();
    test->mEndPos = child("End", {300, 400, 0}, false)->transform();
    test->mSelfEffect = child("Self", {}, true);
    test->mMoveEffect = child("Move", {}, true);
    test->mAttackedEffect = child("Hit", {0, 0, 7}, true);
    // One frame passes with both flags off, so a test begins from a component that has been
    // updated but has played nothing.
    Frame(0.01f);
  }
  ~EffectPreviewTest() override { engine::Object::DestroyImmediate(scene); }
  void Frame(float dt = 0.02f) { player.StepFrame(dt); }
  // Steps of 0.02 s: Run(0.3f) is about 15 frames. Rounding in the float sum can add one, so
  // checks keep some distance from the moment a timer is due.
  void Run(float seconds) {
    for (float t = 0; t < seconds; t += 0.02f) Frame();
  }
  Vector3 At(const engine::Ref<GameObject>& go) const { return go->transform()->localPosition(); }
  // Gives 1 while the first particle system is playing and 0 otherwise; it does not count plays.
  int Plays(const engine::Ref<GameObject>& go) const {
    return go->GetComponentInChildren<engine::ParticleSystem>()->isPlaying() ? 1 : 0;
  }

  engine::Player player;
  GameObject* scene = nullptr;
  EffectTest* test = nullptr;
};

TEST_F(EffectPreviewTest, OnePlayFliesTheProjectileAndParksEverythingAfterwards) {
  test->mStartEffect = true;
  Frame();
  EXPECT_FALSE(test->mStartEffect);
  // The attacker effect half a unit lower in z; the projectile waits at the start.
  EXPECT_EQ(At(test->mSelfEffect), (Vector3{10, 20, 4.5f}));
  EXPECT_EQ(At(test->mMoveEffect), (Vector3{10, 20, 5}));
  EXPECT_EQ(Plays(test->mSelfEffect), 1);
  EXPECT_EQ(Plays(test->mMoveEffect), 0);
  // The 0.2 s delay is over and the 0.3 s flight is still under way.
  Run(0.3f);
  EXPECT_EQ(Plays(test->mMoveEffect), 1);
  // Landed about 0.5 s after the start: the hit effect keeps its own z.
  Run(0.35f);
  EXPECT_EQ(At(test->mAttackedEffect), (Vector3{300, 400, 7}));
  EXPECT_EQ(Plays(test->mAttackedEffect), 1);
  // This reaches about 0.95 s, past the parking of the projectile near 0.7 s.
  Run(0.3f);
  EXPECT_EQ(At(test->mMoveEffect), (Vector3{-1000, -1000, 0}));
  EXPECT_EQ(Plays(test->mMoveEffect), 0);
  // The hit effect landed near 0.5 s and stays for 2 s, so it is gone by about 2.95 s.
  Run(2.0f);
  EXPECT_EQ(At(test->mAttackedEffect), (Vector3{-1000, -1000, 7}));
  // One play only.
  EXPECT_EQ(test->isPlayOver, 0);
}

TEST_F(EffectPreviewTest, RepeatingPlaysStartEveryRepeatTime) {
  test->mRepeatPlay = true;
  test->mStartEffect = true;
  Frame();
  EXPECT_FALSE(test->mStartEffect);
  EXPECT_EQ(test->isPlayOver, 1);
  // Just short of the 2 s repeat time, so the first play still holds the state at 1.
  Run(1.9f);
  EXPECT_EQ(test->isPlayOver, 1);
  Run(0.2f);
  // The repeat time passed and the next frame played again.
  EXPECT_EQ(test->isPlayOver, 1);
  // The state reads 1 in both plays, so the position is the real proof. The first play parked the
  // projectile at x -1000; x 10 means the second play has put it back at the start, where it waits
  // out its delay.
  EXPECT_EQ(At(test->mMoveEffect).x, 10);
}

TEST_F(EffectPreviewTest, MissingPiecesAreNamedAndNothingMoves) {
  const struct {
    const char* missing;
    const char* error;
  } rows[] = {{"start", "please check satrt pos or end pos!!!"},
              {"move", "mMoveEffect is missing!!!"},
              {"self", "mSelfEffect is missing!!!"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.missing);
    // A fresh component borrows the fixture's objects and loses one of them, so the fixture's own
    // component stays complete for the next row.
    EffectTest* t = GameObject::Create("Other", scene->transform())->AddComponent<EffectTest>();
    t->mStartPos = test->mStartPos;
    t->mEndPos = test->mEndPos;
    t->mMoveEffect = test->mMoveEffect;
    t->mSelfEffect = test->mSelfEffect;
    if (std::string(row.missing) == "start") t->mStartPos = nullptr;
    if (std::string(row.missing) == "move") t->mMoveEffect = nullptr;
    if (std::string(row.missing) == "self") t->mSelfEffect = nullptr;
    engine::LogCapture log;
    t->StartEffect();
    EXPECT_TRUE(log.Contains(engine::LogType::Error, row.error));
    // Still at the origin where it was created: the checks for missing pieces come before anything
    // is placed.
    EXPECT_EQ(At(test->mSelfEffect), (Vector3{}));
  }
}

}  // namespace
