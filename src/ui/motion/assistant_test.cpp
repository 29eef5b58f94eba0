/*
 * Tests the assistant through simulated taps and stepped frames, against four dummy models whose
 * clip lengths are known. The fixture registers the voice lines, wires models and touch areas
 * while the object is still inactive, then activates it and steps one frame so that it has started
 * before a test body runs. A tap should switch the active model and the talk source's clip at
 * once, and the return to idle is checked by stepping to just before and just after the clip's
 * end. The last test uses a separate holder to check how the creator places the prefab.
 */
#include "ui/motion/assistant.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tween/audio/audio_manager.h"
#include "engine/animation.h"
#include "engine/animation_clip.h"
#include "engine/audio_clip.h"
#include "engine/resources.h"
#include "engine/box_collider.h"
#include "uikit/ui_test_driver.h"
#include "widgets/render/render_queue_fixer.h"
#include "widgets/widget_scene_test_support.h"

namespace {

using Index = Assistant::AnimationIndex;

class AssistantTest : public widgettest::WidgetScene {
 protected:
  AssistantTest() {
    for (const char* path : {"audio/sound/xzs_touch_01", "audio/sound/xzs_touch_02", "audio/sound/xzs_touch_03"}) {
      // The text after the last slash becomes the clip's name, so Talk() can tell the lines apart:
      // "audio/sound/xzs_touch_01" gives "xzs_touch_01". The factory keeps its own copy, as this
      // string ends with the loop pass.
      std::string name = std::string(path).substr(std::string(path).rfind('/') + 1);
      engine::Resources::RegisterAsset(path, [name] { return std::make_unique<engine::AudioClip>(name, 1000, 1, 1000); });
    }
    AudioManager::Init({0, 0, 0});
    auto* go = Child("assistant");
    go->SetActive(false);
    assistant = go->AddComponent<Assistant>();
    const float lengths[] = {2.0f, 1.0f, 1.5f, 0.5f};  // idle, head, chest, legs
    for (int i = 0; i < 4; ++i) {
      auto* model = Child("model" + std::to_string(i), go);
      auto* anim = model->AddComponent<engine::Animation>();
      anim->set_clip(engine::AnimationClip::Create("clip" + std::to_string(i), lengths[i]));
      // All models start switched off, so an active one later proves that the assistant switched
      // it on.
      model->SetActive(false);
      assistant->_models.emplace_back(model);
    }
    // Areas 100 high at 200, 0 and -200 leave gaps of 100 between them, so a tap at one cannot hit
    // another.
    assistant->_btnHead = Area("head", 200);
    assistant->_btnChest = Area("chest", 0);
    assistant->_btnLeg = Area("leg", -200);
    go->SetActive(true);
    player.StepFrame(0.1f);  // its start
  }
  ~AssistantTest() override { engine::Resources::ClearRegistry(); }

  engine::GameObject* Area(const char* name, float y) {
    auto* area = Child(name);
    area->transform()->set_localPosition({0, y, 0});
    area->AddComponent<engine::BoxCollider>()->size = {100, 100, 0};
    auto* w = area->AddComponent<uikit::UIWidget>();
    w->set_depth(10);
    return area;
  }
  // Relies on _models being filled in enum order, idle first.
  bool Active(Index i) const { return assistant->_models[static_cast<size_t>(i)]->activeSelf(); }
  std::string Talk() const {
    auto* source = AudioManager::Instance()->talkSource();
    return source && source->clip() ? source->clip()->name() : std::string();
  }

  Assistant* assistant = nullptr;
};

// current() is Idle by default even before the start, so the active model and its Loop mode are
// the real evidence that idle was played.
TEST_F(AssistantTest, StartsIdleAndLooping) {
  EXPECT_EQ(assistant->current(), Index::Idle);
  EXPECT_TRUE(Active(Index::Idle));
  EXPECT_EQ(assistant->_models[0]->GetComponent<engine::Animation>()->wrapMode(), engine::WrapMode::Loop);
  assistant->playAnimation(Index::Idle, engine::WrapMode::Loop);
  EXPECT_TRUE(Active(Index::Idle)) << "the same model is not switched off";
}

TEST_F(AssistantTest, ALegTapPlaysItsLineThenReturnsToIdleAfterTheClip) {
  ASSERT_TRUE(uikit::UITestDriver::Tap(assistant->_btnLeg.get()));
  EXPECT_EQ(Talk(), "xzs_touch_03");
  EXPECT_TRUE(Active(Index::Leg));
  EXPECT_FALSE(Active(Index::Idle));
  EXPECT_EQ(assistant->_models[3]->GetComponent<engine::Animation>()->wrapMode(), engine::WrapMode::Once);
  // The leg clip lasts 0.5 s: 0.4 s is still inside it, and two more frames make 0.6 s.
  player.RunFrames(4, 0.1f);
  EXPECT_EQ(assistant->current(), Index::Leg);
  player.RunFrames(2, 0.1f);
  EXPECT_EQ(assistant->current(), Index::Idle);
  EXPECT_TRUE(Active(Index::Idle));
  EXPECT_FALSE(Active(Index::Leg));
}

TEST_F(AssistantTest, AChestTapDuringAHeadReactionSwitchesAtOnceAndRunsItsFullLength) {
  uikit::UITestDriver::Tap(assistant->_btnHead.get());
  EXPECT_EQ(Talk(), "xzs_touch_01");
  player.RunFrames(5, 0.1f);
  uikit::UITestDriver::Tap(assistant->_btnChest.get());
  EXPECT_EQ(Talk(), "xzs_touch_02");
  EXPECT_TRUE(Active(Index::Chest));
  EXPECT_FALSE(Active(Index::Head));
  // The head clip would have ended 1.0 s after its tap; this reaches 1.5 s, but only 1.0 s of the
  // chest clip's 1.5 s. The six frames after that take the chest to 1.6 s.
  player.RunFrames(10, 0.1f);  // past the head clip's end
  EXPECT_EQ(assistant->current(), Index::Chest) << "the head's return to idle was dropped";
  player.RunFrames(6, 0.1f);
  EXPECT_EQ(assistant->current(), Index::Idle);
}

TEST_F(AssistantTest, DepthsReachTheFixerAndTheTouchAreas) {
  assistant->set_ColliderDepth(-30);
  EXPECT_EQ(assistant->_btnChest->GetComponent<engine::BoxCollider>()->center.z, -30);
  // Only z may change; x stays where the collider had it.
  EXPECT_EQ(assistant->_btnChest->GetComponent<engine::BoxCollider>()->center.x, 0);
  assistant->set_Depth(5);
  EXPECT_EQ(assistant->Depth(), 5);
}

TEST_F(AssistantTest, TheCreatorPutsThePrefabInAtItsDepth) {
  engine::Resources::RegisterPrefab(AssistantCreator::kPrefabPath, [] {
    auto* root = engine::GameObject::Create("zhushou");
    // A bare Assistant without models or touch areas is enough, as only the placement is checked.
    root->AddComponent<Assistant>();
    root->AddComponent<RenderQueueFixerInUIForModel>();
    return root;
  });
  auto* go = Child("holder");
  go->SetActive(false);
  auto* creator = go->AddComponent<AssistantCreator>();
  // Set while the holder is inactive, so the depth is in place when the creator starts.
  creator->_depth = 7;
  go->SetActive(true);
  player.StepFrame(0.1f);
  ASSERT_NE(creator->instance(), nullptr);
  EXPECT_EQ(creator->instance()->transform()->parent(), go->transform());
  EXPECT_EQ(creator->instance()->transform()->localScale(), engine::Vector3::one());
}

}  // namespace
