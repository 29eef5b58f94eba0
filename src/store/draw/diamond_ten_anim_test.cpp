/*
 * Checks the crystal reveal from its pure geometry up to a full run. CrystalPosition is compared
 * with a table of points, then the fixture builds the prefab under the draw scene's camera and
 * steps it in fixed frames. The tests follow the timeline through the reveal's own counters, its
 * recorded sounds and the bus messages. Heroes are handed over before the object is activated, and
 * each wait continues from where the previous one stopped, so changing one wait moves all later
 * checks of that test.
 */
#include "store/draw/diamond_ten_anim.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/instantiate.h"
#include "engine/resources.h"
#include "store/draw/draw_card_scene.h"
#include "store/store_test_support.h"

namespace {

using engine::Vector3;

using storetest::ExpectNear;

TEST(CrystalRingTest, TheLastCrystalStandsInTheMiddleAndTheOthersRoundIt) {
  const float r = 3.0f;
  // The angle is measured from the z axis, so the sine goes to x and the cosine to z, while the
  // height stays that of the centre. 0 degrees gives (1, 2, 6) and 40 degrees about (2.93, 2,
  // 5.30).
  auto ring = [r](float degrees) {
    const float a = degrees * engine::Mathf::Deg2Rad;
    return Vector3{1 + r * std::sin(a), 2, 3 + r * std::cos(a)};
  };
  // One crystal takes the middle, so the step is 360 / (count - 1) in whole degrees: 40 for ten,
  // 120 for four, 51 for eight. With eight, crystal 6 stands at 6 * 51 = 306 and the gap back to
  // crystal 0 is 54 degrees. A single crystal has no ring and sits at the centre.
  const struct {
    int i, count;
    Vector3 at;
  } rows[] = {
      {0, 10, ring(0)},    {1, 10, ring(40)}, {8, 10, ring(320)}, {9, 10, {1, 2, 3}},
      {2, 4, ring(240)},   {3, 4, {1, 2, 3}},
      {0, 8, ring(0)},     {6, 8, ring(306)},  // 360 / 7 is 51 whole degrees
      {0, 1, {1, 2, 3}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::to_string(row.i) + " of " + std::to_string(row.count));
    ExpectNear(DrawDiamondTenAnim::CrystalPosition(row.i, row.count, {1, 2, 3}, r), row.at, 1e-4f);
  }
}

class DiamondTenTest : public storetest::Scene {
 protected:
  DiamondTenTest() {
    AddRows(ConfigFile::hero_config, "row { HeroId: 10001 HeroName: \"Mei\" Color: 3 OrientationId: 1 ResId: 1 }\n"
                                     "row { HeroId: 10002 HeroName: \"Zhao\" Color: 5 OrientationId: 2 ResId: 2 }\n");
    OpenWith({"HeroResConfig"});
  }
  // The reveal under the draw scene's camera, not started yet.
  DrawDiamondTenAnim* Make() {
    DrawCardScene* scene = DrawCardScene::Ensure();
    auto* prefab = engine::Resources::Load<engine::GameObject>(DrawDiamondTenAnim::kPrefab);
    // A null result stands for a missing scene, prefab or camera parent, so each test asserts on
    // it before using the reveal.
    if (!scene || !prefab || !scene->_cameraParent) return nullptr;
    engine::GameObject* go = engine::Instantiate(prefab);
    go->transform()->SetParent(scene->_cameraParent->transform(), false);
    return go->GetComponent<DrawDiamondTenAnim>();
  }
  // Frames of 0.02 s until `done` or `seconds` have passed.
  template <class Done>
  void RunUntil(float seconds, Done done) {
    // The condition is asked before each frame, so a wait that is already fulfilled runs none. A
    // condition that stays false turns this into a plain wait.
    for (int i = 0; i < static_cast<int>(seconds / 0.02f) && !done(); ++i) Frames(1, 0.02f);
  }
  net::BusRecorder bus{{MsgID::SHOW_DRAW_CARD_UI, MsgID::DRAW_CARD_SHOW_ONE_CARD}};
  int Seen(int id, bool show) const {
    int n = 0;
    // The show flag is compared just for the one-card message; for the other id the argument has
    // no effect.
    for (const auto& e : bus.events) n += e.first == id && (id != MsgID::DRAW_CARD_SHOW_ONE_CARD || e.second->getValue<bool>("show") == show);
    return n;
  }
};

TEST_F(DiamondTenTest, MoreHeroesThanCrystalsAreCutOffWithAnError) {
  DrawDiamondTenAnim* reveal = Make();
  ASSERT_NE(reveal, nullptr);
  engine::LogCapture log;
  std::vector<int32_t> ids;
  // The ids alternate, so slot 9 holds 10001 + 9 % 2 = 10002.
  for (int i = 0; i < 12; ++i) ids.push_back(10001 + i % 2);
  reveal->setHerosId(ids);
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "card number is beyound ten~!!!!"));
  ASSERT_EQ(reveal->heroIds().size(), 10u);
  EXPECT_EQ(reveal->heroIds()[9], 10002);
  engine::LogCapture quiet;
  // A shorter list replaces the ten held before instead of being added to them. It gets its own
  // capture because the first one already contains the error.
  reveal->setHerosId({10001, 10002});
  EXPECT_FALSE(quiet.Contains(engine::LogType::Error, "beyound"));
  EXPECT_EQ(reveal->heroIds().size(), 2u);
}

TEST_F(DiamondTenTest, TenCrystalsRiseIntoTheirRingFallInTurnAndEachLandingFliesAHero) {
  DrawDiamondTenAnim* reveal = Make();
  ASSERT_NE(reveal, nullptr);
  std::vector<int32_t> ids;
  // Only the first hero differs, which lets the first landing prove that it took entry 0.
  for (int i = 0; i < 10; ++i) ids.push_back(i == 0 ? 10002 : 10001);
  reveal->setHerosId(ids);
  reveal->gameObject()->SetActive(true);
  Frames(1, 0.02f);
  // The template and nine copies beside it, where it stands.
  ASSERT_EQ(reveal->crystals().size(), 10u);
  ASSERT_NE(reveal->_crystalTemplate, nullptr);
  const Vector3 begin = reveal->_crystalTemplate->transform()->localPosition();
  for (const auto& crystal : reveal->crystals()) {
    ASSERT_TRUE(crystal);
    EXPECT_EQ(crystal->transform()->parent(), reveal->_crystalTemplate->transform()->parent());
    EXPECT_EQ(crystal->transform()->localPosition(), begin);
  }
  // The rise: one after the other 0.3 s apart, each for 1.0 s, from the ring round the start to the ring above.
  RunUntil(5.9f, [] { return false; });
  EXPECT_EQ(std::count(reveal->sounds.begin(), reveal->sounds.end(), "audio/sound/ck_zuanshi10_fly"), 10);
  // From the first start to the last arrival takes 9 * 0.3 + 1.0 = 3.7 s. The wait ends after that
  // and before the first fall, the one moment when the whole ring stands still.
  for (int i = 0; i < 10; ++i) {
    SCOPED_TRACE(i);
    ExpectNear(reveal->crystals()[static_cast<size_t>(i)]->transform()->localPosition(),
               DrawDiamondTenAnim::CrystalPosition(i, 10, reveal->_crystalEndPos, reveal->_radio), 1e-3f);
  }
  // The first falls at 6.4 s and lands at 7.0 s: a shake, its sound and the first hero's card.
  RunUntil(0.9f, [] { return false; });
  // About 6.8 s have passed, so the first crystal is still in the air.
  EXPECT_EQ(reveal->shakes, 0);
  RunUntil(0.5f, [reveal] { return reveal->shakes > 0; });
  ASSERT_EQ(reveal->shakes, 1);
  EXPECT_EQ(reveal->sounds.back(), "audio/sound/ck_zuanshi10_hit");
  EXPECT_EQ(reveal->cardsFlown(), 1);
  ASSERT_NE(reveal->sceneItem(), nullptr);
  ASSERT_NE(reveal->sceneItem()->ItemUtil(), nullptr);
  EXPECT_EQ(reveal->sceneItem()->ItemUtil()->itemId, 10002);
  ASSERT_NE(reveal->_card, nullptr);
  EXPECT_TRUE(reveal->_card->activeSelf());
  // The handle is kept apart from the reveal's list so that it can be asked later whether the
  // crystal still exists.
  const engine::Ref<engine::GameObject> first = reveal->crystals()[0];
  // The card comes 1.3 units from the camera towards where it stood, at height 2, and its name shows.
  RunUntil(0.6f, [] { return false; });
  // The root is about 4.011, so z moves by 1.3 * 4 / 4.011 = 1.296 and ends near -2.704. That is
  // slightly less than 1.3 because the direction does not run purely along z.
  ExpectNear(reveal->_card->transform()->localPosition(), {0, 2.0f, -4.0f + 1.3f * 4.0f / std::sqrt(16.09f)}, 2e-3f);
  EXPECT_EQ(Seen(MsgID::DRAW_CARD_SHOW_ONE_CARD, true), 1);
  EXPECT_TRUE(first);
  RunUntil(0.5f, [] { return false; });
  EXPECT_FALSE(first);  // the landed crystal went after 0.7 s
  EXPECT_FALSE(reveal->_card->activeSelf());
  EXPECT_EQ(Seen(MsgID::DRAW_CARD_SHOW_ONE_CARD, false), 1);
  // Every three seconds the next; two seconds after the last the result screen's UI.
  RunUntil(30.0f, [this] { return Seen(MsgID::SHOW_DRAW_CARD_UI, true) > 0; });
  // The last landing comes 9 * 3 = 27 s after the first and the UI 2 s later. With 1.1 s already
  // spent, about 28 s remain, which fits the limit of 30.
  EXPECT_EQ(reveal->shakes, 10);
  EXPECT_EQ(reveal->cardsFlown(), 10);
  // The extra frames would reveal a second UI message or a card that stays visible after the end.
  Frames(50);
  EXPECT_EQ(Seen(MsgID::SHOW_DRAW_CARD_UI, true), 1);
  EXPECT_EQ(Seen(MsgID::DRAW_CARD_SHOW_ONE_CARD, false), 10);
  EXPECT_FALSE(reveal->_card->activeSelf());
}

TEST_F(DiamondTenTest, ALandingWithoutItsHeroFliesNoCard) {
  DrawDiamondTenAnim* reveal = Make();
  ASSERT_NE(reveal, nullptr);
  reveal->setHerosId({10001});
  reveal->gameObject()->SetActive(true);
  engine::LogCapture log;
  // The second landing is due at about 10 s, 3 s after the first.
  RunUntil(12.0f, [reveal] { return reveal->shakes >= 2; });
  ASSERT_EQ(reveal->shakes, 2);
  EXPECT_EQ(reveal->cardsFlown(), 1);
  // Cards are counted from zero, so card 1 belongs to the second crystal. It still shakes the
  // camera, but the flown count stays at 1.
  EXPECT_TRUE(log.Contains("the crystal reveal has no hero for its card 1"));
}

}  // namespace
