/*
 * Runs the reward fly-out and the treasure box in a real scene and checks where they stand, what
 * the HUD is told and when they go. A test starts the scene, triggers a drop, then steps time with
 * `Run` and looks again at the children of the drop root. What the HUD was told is read from the
 * fixture's `rec` as text lines. The box is followed through an `engine::Ref`, which turns false
 * once its object is destroyed.
 */
#include "battle_view/card_drop_item.h"

#include <gtest/gtest.h>

#include <vector>

#include "battle_view/battle3d_root.h"
#include "battle_view/f_tween.h"
#include "battle_view/test_support/view_fixture.h"
#include "drop/module_drop.pb.h"
#include "engine/object.h"
#include "engine/resources.h"
#include "uikit/ui_panel.h"
#include "uikit/ui_widget.h"
#include "widgets/cards/card_prefabs.h"

namespace {

using battle_view_test::BattleViewFixture;

// One id fills both `props_id` and `props_info_id`, so these tests cannot tell which of the two
// the code reads.
module_props::PBPropsInfo Prop(int type, int infoId, int num) {
  module_props::PBPropsInfo p;
  p.set_props_type(type);
  p.set_props_id(infoId);
  p.set_props_info_id(infoId);
  p.set_props_num(num);
  return p;
}

class Drops : public BattleViewFixture {
 public:
  void SetUp() override {
    BattleViewFixture::SetUp();
    CardDropItem::RegisterPrefab();
    BattleBoxDrop::RegisterPrefab();
    CardPrefabs::Register();
  }
  // Active items only, in child order: those made ahead and those hidden after their flight are
  // left out, so an empty list does not mean an empty drop root. Without a scene root the list is
  // empty too.
  std::vector<CardDropItem*> Items() {
    std::vector<CardDropItem*> out;
    Battle3DRoot* root = Battle3DRoot::Instance();
    if (root == nullptr) return out;
    engine::Transform* drops = root->dropRoot();
    for (int i = 0; i < drops->childCount(); ++i)
      if (auto* item = drops->GetChild(i)->GetComponent<CardDropItem>(); item && item->gameObject()->activeSelf())
        out.push_back(item);
    return out;
  }
};

TEST_F(Drops, RewardsFlyOutInOneRowUnderTheCardAndTheHudCountsThem) {
  ASSERT_NE(StartScene(), nullptr);
  engine::Transform* root = Battle3DRoot::Instance()->dropRoot();
  // The card's position is divided by the root's scale to get local units, while the 60 and 40 are
  // already local. The check below keeps that division valid.
  const float s = root->localScale().x;
  ASSERT_GT(s, 0);
  const engine::Vector3 card{1.0f, 0.5f, 0};
  CardDropItem::PlayDrop(card, {Prop(1, 2, 500), Prop(1, 3, 40), Prop(2, 7001, 3)});
  std::vector<CardDropItem*> items = Items();
  ASSERT_EQ(items.size(), 3u);
  // The row is centred on the card: three items 60 apart start at -60, two start at -30.
  const float xs[] = {-60, 0, 60};
  for (size_t i = 0; i < 3; ++i) {
    engine::Vector3 p = items[i]->transform()->localPosition();
    EXPECT_NEAR(p.x, xs[i] + card.x / s, 0.01f) << i;
    EXPECT_NEAR(p.y, card.y / s - 40, 0.01f) << i;
    ASSERT_NE(items[i]->mIconRoot.get(), nullptr);
    EXPECT_EQ(items[i]->mIconRoot->childCount(), 1) << "the reward's card under its icon root";
    // Seen in the card layer: every widget of the reward's card draws through the item's own panel.
    auto* panel = items[i]->GetComponent<uikit::UIPanel>();
    ASSERT_NE(panel, nullptr) << i;
    std::vector<uikit::UIWidget*> widgets = items[i]->GetComponentsInChildren<uikit::UIWidget>();
    EXPECT_FALSE(widgets.empty()) << i;
    for (uikit::UIWidget* w : widgets) EXPECT_EQ(w->panel(), panel) << i;
  }
  // Silver is counted apart; another numerical drop counts nothing.
  EXPECT_TRUE(rec.Has("awards 0 500"));
  // The 40 of the second prop shows in neither number, the 500 of the first lands in the second
  // number and the 3 of the last in the first.
  EXPECT_TRUE(rec.Has("awards 0 0"));
  EXPECT_TRUE(rec.Has("awards 3 0"));

  // Looks at 1.0 s and then at 1.4 s, on either side of the clip's 1.2 s.
  Run(CardDropItem::kClipLength - 0.2f);
  EXPECT_EQ(Items().size(), 3u) << "still flying";
  Run(0.4f);
  EXPECT_TRUE(Items().empty()) << "gone when the fly-out clip ends";
}

// A card's drops made with its wave fly out when it falls without a thing made, in the places and
// counts of those made then; once their clip ends they wait hidden, and a second fall of the same
// records (a replayed wave) makes them anew.
TEST_F(Drops, DropsMadeWithTheWaveFlyOutWithoutMakingAnything) {
  ASSERT_NE(StartScene(), nullptr);
  // This one list serves `MakeAhead` and both falls, as items made ahead are kept for those very
  // records.
  module_drop::PBDropList drops;
  *drops.add_props_list() = Prop(1, 2, 500);
  *drops.add_props_list() = Prop(2, 7001, 3);
  CardDropItem::MakeAhead(drops);
  FTween::PrepareKept();  // the wave's delayed calls' room, as a wave's loading makes it
  EXPECT_EQ(CardDropItem::madeAhead(), 2u);
  EXPECT_TRUE(Items().empty()) << "hidden until the card falls";
  Run(0.1f);
  engine::Transform* root = Battle3DRoot::Instance()->dropRoot();
  const float s = root->localScale().x;
  const engine::Vector3 card{1.0f, 0.5f, 0};
  // Taken after the scene, the items and the delayed calls' room are made, so that only what the
  // fall itself creates is counted.
  const int64_t objectsBefore = engine::Object::CreatedCount();
  CardDropItem::PlayDrop(card, drops);
  EXPECT_EQ(engine::Object::CreatedCount() - objectsBefore, 0);
  Run(0.1f);
  std::vector<CardDropItem*> items = Items();
  ASSERT_EQ(items.size(), 2u);
  const float xs[] = {-30, 30};
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_NEAR(items[i]->transform()->localPosition().x, xs[i] + card.x / s, 0.01f) << i;
    EXPECT_NEAR(items[i]->transform()->localPosition().y, card.y / s - 40, 0.01f) << i;
    ASSERT_NE(items[i]->mIconRoot.get(), nullptr);
    EXPECT_EQ(items[i]->mIconRoot->childCount(), 1) << "the reward's card made with it";
  }
  EXPECT_TRUE(rec.Has("awards 0 500"));
  EXPECT_TRUE(rec.Has("awards 3 0"));
  EXPECT_EQ(CardDropItem::madeAhead(), 0u);
  Run(CardDropItem::kClipLength);
  EXPECT_TRUE(Items().empty()) << "hidden when the fly-out clip ends";
  // `childCount` includes hidden children, which `Items` skips.
  EXPECT_EQ(root->childCount(), 2) << "kept, not destroyed";
  CardDropItem::PlayDrop(card, drops);
  EXPECT_EQ(Items().size(), 2u) << "made anew";
}

TEST_F(Drops, NothingDropsWithoutASceneOrRewards) {
  // Must come before `StartScene`, while there is no root to drop under.
  CardDropItem::PlayDrop({0, 0, 0}, {Prop(2, 7001, 1)});
  EXPECT_EQ(rec.Count("awards"), 0) << "no scene root";
  ASSERT_NE(StartScene(), nullptr);
  // The vector is spelled out because bare braces would fit more than one `PlayDrop` overload.
  CardDropItem::PlayDrop({0, 0, 0}, std::vector<module_props::PBPropsInfo>{});
  EXPECT_TRUE(Items().empty());
  EXPECT_EQ(rec.Count("awards"), 0);
}

TEST_F(Drops, TheBoxDropsOpensCallsBackOnceAndGoesASecondLater) {
  ASSERT_NE(StartScene(), nullptr);
  int finished = 0;
  engine::Ref<BattleBoxDrop> box(BattleBoxDrop::Play(Battle3DRoot::Instance()->transform(), [&] { ++finished; }));
  ASSERT_TRUE(box);
  ASSERT_TRUE(box->effectOpenBox);
  EXPECT_TRUE(box->effectOpenBox->activeSelf()) << "the opening effect plays";
  EXPECT_TRUE(box->boxAnimation->IsPlaying(box->dropAnimName));
  // At 0.9 s the 0.8 s drop is over and the opening runs; at 1.9 s both clips are done (1.8 s); at
  // 3.0 s the further second has passed too (2.8 s).
  Run(BattleBoxDrop::kDropLength + 0.1f);
  EXPECT_TRUE(box->boxAnimation->IsPlaying(box->openAnimName)) << "the open clip follows the drop";
  EXPECT_EQ(finished, 0);
  Run(BattleBoxDrop::kOpenLength);
  EXPECT_EQ(finished, 1);
  EXPECT_TRUE(box) << "kept a second after it opened";
  Run(BattleBoxDrop::kDestroyDelay + 0.1f);
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(box);
}

TEST_F(Drops, ABoxMadeWithoutPlayingWaitsWithItsEffectOff) {
  ASSERT_NE(StartScene(), nullptr);
  engine::Ref<BattleBoxDrop> box(BattleBoxDrop::create(Battle3DRoot::Instance()->transform()));
  ASSERT_TRUE(box);
  EXPECT_FALSE(box->effectOpenBox->activeSelf());
  EXPECT_EQ(box->transform()->localPosition().x, 0);
  // Longer than the 2.8 s a played box lasts, so one that had started by itself would be gone.
  Run(3);
  EXPECT_TRUE(box) << "nothing to finish, nothing destroyed";
}

}  // namespace
