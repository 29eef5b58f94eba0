/*
 * Checks card control against a provider that records pushes instead of running a fight: who may
 * release a skill, in what order, and how a release resumes a parked step. It also covers card
 * views, colour names and the timing of death cards. Tests add cards, build their views, then tap
 * through the control component and compare the recorded strings. Much of the state is class-wide,
 * so tests set the flags they depend on.
 */
#include "battle_view/f_control.h"

#include <gtest/gtest.h>

#include "battle_view/battle_art.h"
#include "battle_view/battle_res_manager.h"
#include "battle_view/card_registry.h"
#include "battle_view/f_tween.h"
#include "battle_view/fight_data.h"
#include "battle_view/test_support/view_fixture.h"
#include "engine/box_collider.h"
#include "engine/time.h"
#include "tween/tweener/f_timer.h"

namespace {

using battle_view_test::BattleViewFixture;

// Records pushes only.
class PushProvider : public battle_test::RecordingProvider {
 public:
  PushProvider() : battle_test::RecordingProvider(nullptr) {}
  bool pushHeroForSkill(int side, int index, bool autoRelease) override {
    // A push reads side, index and origin: own card 1 tapped gives "1:1 touch", enemy card 20
    // released by the flow gives "-1:20 auto".
    pushes.push_back(std::to_string(side) + ":" + std::to_string(index) + (autoRelease ? " auto" : " touch"));
    return true;
  }
  std::vector<std::string> pushes;
};

class CardFixture : public BattleViewFixture {
 public:
  void SetUp() override {
    BattleViewFixture::SetUp();
    StartScene();
    provider = std::make_shared<PushProvider>();
    FControl::reportProvider = provider;
    // Releases are refused while this is false, so the fixture opens the gate for every test.
    FControl::canIntegrateMoral = true;
  }
  std::shared_ptr<FCard> Add(int index, int side, int point, int morale, int type = 1) {
    return AddCard(index, side, point, morale, type);
  }
  void Build() { BuildCards(); }
  // Null either when the card has no view or when its view carries no control, as with an adviser.
  FControl* Control(int index) {
    BattleCardBase* m = FCardRegistry::getModel(index);
    return m ? m->gameObject()->GetComponent<FControl>() : nullptr;
  }
  std::shared_ptr<PushProvider> provider;
};

TEST_F(CardFixture, TheTapGate) {
  struct Row {
    const char* name;
    FightData::BattleType type;
    bool replay, autoFight;
    int decId, loop;
    int tapped;  // hero index
    bool releases;
  };
  // Each row differs from the plain campaign tap in what its name says. The last two show that the
  // turn limit belongs to specialDecid: wave 7 releases even at loop 0, while the special wave at
  // loop 1 refuses.
  const Row rows[] = {
      {"campaign", FightData::BattleType::Normal, false, false, 1, 1, 1, true},
      {"replay", FightData::BattleType::Normal, true, false, 1, 1, 1, false},
      {"auto", FightData::BattleType::Normal, false, true, 1, 1, 1, false},
      {"arena", FightData::BattleType::Arena, false, false, 1, 1, 1, false},
      {"plunder", FightData::BattleType::Plunder, false, false, 1, 1, 1, false},
      {"enemy card", FightData::BattleType::Normal, false, false, 1, 1, 20, false},
      {"not full", FightData::BattleType::Normal, false, false, 1, 1, 3, false},
      {"first battle other wave", FightData::BattleType::FirstBattle, false, false, 7, 0, 1, true},
      {"first battle before turn 2", FightData::BattleType::FirstBattle, false, false, FControl::specialDecid, 1, 1, false},
  };
  for (const Row& r : rows) {
    // A released card keeps isMoralPlaying set, so every row starts with new cards, a fresh slot
    // queue and an empty push list.
    FCardRegistry::Clear();
    FControl::ResetStatics();
    FControl::reportProvider = provider;
    FControl::canIntegrateMoral = true;
    provider->pushes.clear();
    Add(1, 1, 0, 100);
    Add(3, 1, 2, 40);
    Add(20, -1, 0, 100);
    Build();
    FightData& d = FightData::Instance();
    d.fightType = r.type;
    d.isBattleReplay = r.replay;
    d.decId = r.decId;
    d.loop = r.loop;
    FTween::autoFight = r.autoFight;
    ASSERT_NE(Control(r.tapped), nullptr) << r.name;
    Control(r.tapped)->OnClick();
    EXPECT_EQ(!provider->pushes.empty(), r.releases) << r.name;
  }
  FTween::autoFight = false;
}

TEST_F(CardFixture, TheFirstBattleAsksForTheOwnSkillsInItsSlotOrder) {
  FightData& d = FightData::Instance();
  d.fightType = FightData::BattleType::FirstBattle;
  d.decId = FControl::specialDecid;
  d.loop = 2;
  // Slots 0, 2, 3, 4, 5, 6, 1; slot 3's card is dead and is passed over.
  int points[] = {0, 1, 2, 3, 4, 5, 6};
  // The index is the slot plus one, so slot 1 holds card 2 and slot 6 holds card 7. No enemy is
  // added, so none with full morale can hold the taps back.
  for (int p : points) Add(p + 1, 1, p, 100);
  FCardRegistry::getSelfCardByPoint(3)->isDeath = true;
  Build();
  Control(2)->OnClick();  // slot 1 is last: refused
  EXPECT_TRUE(provider->pushes.empty());
  const int order[] = {0, 2, 4, 5, 6, 1};
  for (int p : order) {
    FCard* c = FCardRegistry::getSelfCardByPoint(p);
    ASSERT_NE(c, nullptr);
    // After slot 2 is released the queue starts with 3. The tap on slot 4 drops that dead slot
    // first, finds 4 at the front and goes through.
    Control(c->hero_index)->OnClick();
    c->isMoralPlaying = false;  // played
  }
  std::vector<std::string> want;
  for (int p : order) want.push_back("1:" + std::to_string(p + 1) + " touch");
  EXPECT_EQ(provider->pushes, want);
  EXPECT_TRUE(FControl::firstBattleSkillQuene.empty());
}

TEST_F(CardFixture, AReleaseChargesOnceAndOnlyBetweenSections) {
  auto card = Add(1, 1, 0, 100);
  Add(7, 1, 6, 100, 2);
  Add(27, -1, 6, 100, 2);
  Add(20, -1, 0, 100);
  Build();
  FightData::Instance().fightType = FightData::BattleType::Normal;
  FControl::canIntegrateMoral = false;
  Control(1)->OnClick();
  EXPECT_TRUE(provider->pushes.empty());
  FControl::canIntegrateMoral = true;
  Control(1)->OnClick();
  // The gate is still open here; the flag set by the first tap is what refuses the second, leaving
  // one push.
  Control(1)->OnClick();  // already releasing
  EXPECT_EQ(provider->pushes, (std::vector<std::string>{"1:1 touch"}));
  EXPECT_TRUE(card->isMoralPlaying);
  EXPECT_TRUE(rec.Has("sound audio/sound/kp_xuli"));
  auto* view = dynamic_cast<BattleCardModel*>(FCardRegistry::getModel(1));
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(view->moralEffect());
  // Advisers: no view with a control; the enemy card releases automatically.
  EXPECT_EQ(Control(7), nullptr);
  // With false the enemy side is released, and card 20 is the last push although adviser 27 also
  // has full morale.
  FTween::ReleaseSuperSkill(false);
  EXPECT_EQ(provider->pushes.back(), "-1:20 auto");
}

// Cards are added against slot order on both sides, so the expected lists cannot come from
// insertion order: enemy 21 in slot 0 precedes 20 in slot 3, and own card 2 in slot 1 precedes 1
// in slot 4.
TEST_F(CardFixture, AutomaticReleasesGoInSlotOrderAndOwnCardsOnlyInAutoMode) {
  Add(1, 1, 4, 100);
  Add(2, 1, 1, 100);
  Add(20, -1, 3, 100);
  Add(21, -1, 0, 100);
  Build();
  FTween::ReleaseSuperSkill(false);
  EXPECT_EQ(provider->pushes, (std::vector<std::string>{"-1:21 auto", "-1:20 auto"}));
  provider->pushes.clear();
  // Own cards are full and the gate is open, yet nothing is pushed while autoFight is off.
  FTween::ReleaseSuperSkill(true);
  EXPECT_TRUE(provider->pushes.empty());
  FTween::autoFight = true;
  FTween::ReleaseSuperSkill(true);
  FTween::autoFight = false;
  EXPECT_EQ(provider->pushes, (std::vector<std::string>{"1:2 auto", "1:1 auto"}));
}

TEST_F(CardFixture, CardsCarryTheirColliderAndPooledViewsAreNotRebuilt) {
  Add(1, 1, 0, 0);
  Add(7, 1, 6, 0, 2);
  Build();
  BattleCardBase* first = FCardRegistry::getModel(1);
  ASSERT_NE(first, nullptr);
  auto* box = first->gameObject()->GetComponent<engine::BoxCollider>();
  ASSERT_NE(box, nullptr);
  // The size reaches the box through the control's Awake, which copies it from the battle art
  // settings.
  EXPECT_FLOAT_EQ(box->size.x, 1.9f);
  EXPECT_FLOAT_EQ(box->size.y, 2.6f);
  EXPECT_FLOAT_EQ(box->size.z, 0.1f);
  EXPECT_EQ(first->gameObject()->name(), "card/BattleCardWhite") << "no hero row: colour level 1";
  EXPECT_EQ(FCardRegistry::getModel(7)->gameObject()->name(), "EmptyCard");
  int built = BattleResManager::Instance().builtCount();
  Build();  // the same wave again: the cached views
  // Both the build count and the view's address must stay the same; a rebuilt view would raise the
  // first.
  EXPECT_EQ(BattleResManager::Instance().builtCount(), built);
  EXPECT_EQ(FCardRegistry::getModel(1), first);
}

TEST_F(CardFixture, ColourNamesByLevel) {
  // Levels outside 1 to 5 fall back to White, shown by 0 and 6.
  const std::pair<int, const char*> rows[] = {{0, "White"}, {1, "White"}, {2, "Green"}, {3, "Blue"},
                                              {4, "Purple"}, {5, "Gold"}, {6, "White"}};
  for (auto [level, name] : rows) EXPECT_EQ(BattleArt::Instance().ColourName(level), name) << level;
}

TEST_F(CardFixture, DeathCardTimingsInGameTime) {
  struct Row {
    BattleCardDead::DeathType type;
    bool reverse, revive;
    float duration;
    const char* sound;  // or null
    float soundAt;
  };
  // Reviving cuts the normal 0.6 seconds to 0.12 and changes the sound; playing it reversed as
  // well keeps the 0.12 but is silent.
  const Row rows[] = {
      {BattleCardDead::DeathType::Normal, false, false, 0.6f, "audio/sound/kp_xiaoshi_01", 0.2f},
      {BattleCardDead::DeathType::Boss, false, false, 0.9f, "audio/sound/kp_xiaoshi_01", 0.2f},
      {BattleCardDead::DeathType::Final, false, false, 1.2f, "audio/sound/kp_xiaoshi_01", 0.2f},
      {BattleCardDead::DeathType::Normal, false, true, 0.12f, "audio/sound/kp_fuhuo", 0.02f},
      {BattleCardDead::DeathType::Normal, true, true, 0.12f, nullptr, 0},
  };
  Add(1, 1, 0, 0);
  Build();
  for (const Row& r : rows) {
    // The first log entry is taken as the sound, and the silent row needs an empty log, so entries
    // from the build or the previous row must go.
    rec.log.clear();
    BattleCardDead* dead = BattleResManager::Instance().getBattleCardDead(*FCardRegistry::getModel(1), 1);
    float endedAt = -1, now = 0;
    // The callback fires inside Run, before now is advanced, so endedAt is the start of the frame
    // in which the card ended. That is why the check below allows one frame of difference.
    dead->play(nullptr, [&](BattleCardDead*) { endedAt = now; }, r.type, r.reverse, r.revive);
    EXPECT_FLOAT_EQ(dead->duration(), r.duration);
    EXPECT_EQ(dead->reversed(), r.reverse);
    float soundHeard = -1;
    // The cap of 200 frames stops a card that never ends from hanging the test; endedAt then stays
    // -1 and the duration check fails.
    for (int i = 0; i < 200 && endedAt < 0; ++i) {
      Run(kFrame);
      now += kFrame;
      if (soundHeard < 0 && !rec.log.empty()) soundHeard = now;
    }
    EXPECT_NEAR(endedAt, r.duration, kFrame + 1e-4) << r.duration;
    if (r.sound) {
      EXPECT_TRUE(rec.Has(std::string("sound ") + r.sound));
      EXPECT_NEAR(soundHeard, r.soundAt, kFrame + 1e-4);
    } else {
      EXPECT_TRUE(rec.log.empty());
    }
  }
}

TEST_F(CardFixture, DeathTimesStretchWithTheTimeScale) {
  Add(1, 1, 0, 0);
  Build();
  BattleCardDead* dead = BattleResManager::Instance().getBattleCardDead(*FCardRegistry::getModel(1), 1);
  engine::Time::setTimeScale(2.0f);
  bool ended = false;
  dead->play(nullptr, [&](BattleCardDead*) { ended = true; }, BattleCardDead::DeathType::Normal, false, false);
  // At double speed 0.25 seconds is 0.5 of game time, short of the 0.6 needed; another 0.1 brings
  // it to 0.7.
  Run(0.25f);
  EXPECT_FALSE(ended);
  Run(0.1f);
  EXPECT_TRUE(ended);  // 0.6 game seconds in 0.3 s
}

TEST_F(CardFixture, TheGuideRaisedByAFullCardParksTheStepLoopUntilARelease) {
  rec.offerGuideFor = 1;
  Add(1, 1, 0, 100);
  Add(20, -1, 0, 0);
  Build();
  FightData::Instance().fightType = FightData::BattleType::Normal;
  FCardRegistry::GuideTrigger();
  EXPECT_TRUE(FBattleControl::IsMoralReleaseGuide);
  bool ran = false;
  // The test parks the step itself, in place of the fight flow. Capturing a local by reference is
  // fine because the tap runs the step before returning.
  FBattleControl::getNectSectionRun = [&ran] { ran = true; };
  Control(1)->OnClick();
  EXPECT_TRUE(ran);
  EXPECT_FALSE(FBattleControl::IsMoralReleaseGuide);
}

}  // namespace
