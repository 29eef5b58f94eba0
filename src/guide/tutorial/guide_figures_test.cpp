/*
 * Runs both guide figures for more than one cycle to show that their motion repeats.
 */
#include "guide/tutorial/guide_figures.h"

#include <gtest/gtest.h>

#include "engine/animation.h"
#include "engine/animation_clip.h"
#include "engine/debug.h"
#include "engine/game_object.h"
#include "engine/player.h"
#include "engine/resources.h"
#include "engine/test_support.h"

namespace {

TEST(GuideFiguresTest, TheFingerLoopsAndTheAssistantPlaysForever) {
  engine::Player player;
  auto* finger = engine::GameObject::Create("Finger")->AddComponent<GuideDragFinger>();
  // No frame has run yet: adding the component already calls OnEnable, which sets the start.
  EXPECT_FLOAT_EQ(finger->transform()->localPosition().x, 40);
  player.RunFrames(15, 0.1f);  // one and a half loops: half way again
  // Halfway is -62. The finger covers 204 units a second, about 20 in a frame, so 12 allows for
  // roughly half a frame.
  EXPECT_NEAR(finger->transform()->localPosition().x, (40 - 164) / 2.0f, 12);

  engine::Resources::RegisterPrefab(GuideAssistant::kPrefab, [] {
    auto* root = engine::GameObject::Create("girl");
    root->AddComponent<engine::Animation>()->set_clip(engine::AnimationClip::Create("idle", 1.0f));
    return root;
  });
  auto* assistant = engine::GameObject::Create("Assistant")->AddComponent<GuideAssistant>();
  // Four seconds is four times the clip's length, so an animation that played once would have
  // stopped.
  player.RunFrames(40, 0.1f);
  auto* anim = assistant->gameObject()->GetComponentInChildren<engine::Animation>(true);
  ASSERT_TRUE(anim);
  EXPECT_TRUE(anim->isPlaying());
}

}  // namespace
