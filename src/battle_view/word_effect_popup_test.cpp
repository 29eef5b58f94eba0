/*
 * Runs the popup and the card walk on stepped time, counting calls back in `ended` and step sounds
 * in the fixture's record. Open makes the popup from its registered prefab and calls initialize
 * itself, after one frame. The times in the tests rest on the popup's defaults: fade in until 1 s,
 * hold until 3 s, fade out until 4 s.
 */
#include "battle_view/word_effect_popup.h"

#include <gtest/gtest.h>

#include "battle_view/crad_move_effect.h"
#include "battle_view/test_support/view_fixture.h"
#include "core/msg_id.h"
#include "engine/instantiate.h"
#include "engine/resources.h"
#include "uikit/tweens.h"

namespace {

using battle_view_test::BattleViewFixture;

class StoryText : public BattleViewFixture {
 public:
  WordEffectPopup* Open(const std::string& key, int count) {
    WordEffectPopup::RegisterPrefab();
    engine::GameObject* go = engine::Instantiate(engine::Resources::Load<engine::GameObject>(WordEffectPopup::kPath));
    auto* popup = go->GetComponent<WordEffectPopup>();
    auto b = std::make_shared<Bundle>();
    b->setValue("callback", FCallBack([this] { ++ended; }));
    b->setValue("key", key);
    b->setValue("count", count);
    b->setValue("fontSize", 34);
    Run(kFrame);  // started: taps and the skip event reach it
    popup->initialize(b);
    return popup;
  }
  // Counts over all popups a test opens, so a second popup's end brings it to 2.
  int ended = 0;
};

TEST_F(StoryText, OnePageFadesInHoldsAndFadesOut) {
  WordEffectPopup* p = Open("FirstEnter_", 1);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->_endWord->fontSize(), 34);
  EXPECT_EQ(p->_endWord->pivot(), uikit::Pivot::Center);
  Run(0.5f);
  EXPECT_GT(p->_endWord->alpha(), 0);
  EXPECT_LT(p->_endWord->alpha(), 1);
  Run(2.0f);  // faded in after 1.0 s, holding for 2.0 s
  EXPECT_FLOAT_EQ(p->_endWord->alpha(), 1);
  Run(1.0f);  // fading out
  EXPECT_LT(p->_endWord->alpha(), 1);
  EXPECT_EQ(ended, 0);
  // About 4.2 s in all, just past the end of the fade out.
  Run(0.7f);
  EXPECT_EQ(ended, 1);
  EXPECT_TRUE(p->isEnd);
  // One more second shows that the end is not reported twice.
  Run(1.0f);
  EXPECT_EQ(ended, 1);
}

TEST_F(StoryText, ATapDuringTheHoldEndsTheLastPageAtOnce) {
  WordEffectPopup* p = Open("FirstEnter_", 1);
  Run(1.5f);
  p->Click(nullptr);
  EXPECT_EQ(ended, 1);
  // This goes to 4.5 s, beyond the 4 s at which the untouched page would have ended by itself.
  Run(3.0f);
  EXPECT_EQ(ended, 1);  // the page chain that was running ends quietly
}

TEST_F(StoryText, ATapMovesToTheNextPage) {
  WordEffectPopup* p = Open("FirstBattleStory1_", 2);
  EXPECT_EQ(p->currentIndex, 1);
  p->Click(nullptr);
  EXPECT_EQ(p->currentIndex, 2);
  EXPECT_EQ(ended, 0);
  p->Click(nullptr);
  EXPECT_EQ(ended, 1);
}

TEST_F(StoryText, NoTextEndsAtOnceAndASkipClosesWithoutCallingBack) {
  Open("", 1);
  EXPECT_EQ(ended, 1);
  // A count of 0 leaves no page to show, so initialize itself calls back.
  Open("FirstEnter_", 0);
  EXPECT_EQ(ended, 2);
  WordEffectPopup* p = Open("FirstEnter_", 1);
  MsgManager::Instance().SendMsg(MsgID::CUT_FIRST_BATTLE);
  // Longer than the whole 4 s page, so a chain that outlived the skip would have called back by
  // now.
  Run(5.0f);
  EXPECT_EQ(ended, 2);
  (void)p;
}

TEST_F(StoryText, TheCardWalkLoopStepsOncePerCycle) {
  engine::GameObject* go = engine::GameObject::Create("card");
  go->transform()->set_localPosition({1, 2, 3});
  auto* walk = go->AddComponent<CradMoveEffect>();
  Run(kFrame);
  EXPECT_FLOAT_EQ(walk->pos.z, 3);
  Run(0.25f);
  EXPECT_NEAR(go->transform()->localPosition().z, 1.0f, 0.1f);  // down at moveToZ
  Run(1.3f);
  // Cycles of 0.25 s down and 0.25 s up (each step starting on the next frame), a step sound at the end of each.
  EXPECT_GE(walk->cycles(), 2);
  EXPECT_LE(walk->cycles(), 3);
  // Copied out while the component exists, since it goes with the object destroyed below.
  const int steps = walk->cycles();
  EXPECT_EQ(rec.Count("sound audio/sound/walk_01"), steps);
  engine::Object::Destroy(go);
  Run(1.0f);
  EXPECT_EQ(rec.Count("sound audio/sound/walk_01"), steps);
}

}  // namespace
