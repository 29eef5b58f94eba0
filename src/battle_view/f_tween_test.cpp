#include "battle_view/f_tween.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "battle_view/battle3d_root.h"
#include "battle_view/battle_res_manager.h"
#include "battle_view/card_registry.h"
#include "battle_view/fight_data.h"
#include "battle_view/test_support/view_fixture.h"
#include "tween/action/action_tree_pool.h"
#include "widgets/controls/time_scale_manager.h"
#include "engine/object.h"
#include "engine/time.h"

namespace {

using battle_view_test::BattleViewFixture;

class SectionPlayer : public BattleViewFixture {
 public:
  void SetUp() override {
    BattleViewFixture::SetUp();
    StartScene();
    attacker = AddCard(1, 1, 0, 0);
    target = AddCard(20, -1, 0, 0);
    second = AddCard(21, -1, 1, 0);
    for (auto* c : {attacker.get(), target.get(), second.get()}) c->army_count = c->army_max = 1000;
    BuildCards();
  }
  FSection Skill(std::vector<int> hit) {
    FSection s;
    s.loop = 3;
    s.attacker = 1;
    s.skillId = 500;
    for (int h : hit) s.addHiter(h);
    return s;
  }
  // A blow without bullet that kills `hero` (the attacker's script strikes at once).
  FSection Kill(int hero) {
    rec.skills[0].bulletActionId = -1;
    rec.actions[1] = "Sequence(CallFunc(attack),Delay(0.1))";
    FSection s = Skill({hero});
    s.addDamage(hero, 1000, false);
    s.addDeath(hero, false, false, 0);
    return s;
  }
  // Plays the list in frames of `frame`; the time (in game seconds) its completion came after.
  float Play(FSectionList list, float limit = 10, float frame = kFrame) {
    auto tween = FTween::Create(std::move(list));
    float doneAt = -1, now = 0;
    tween->play([&] { doneAt = now; });
    for (int i = 0; doneAt < 0 && i < static_cast<int>(limit / frame); ++i) {
      Step(frame);
      now += frame;
    }
    return doneAt;
  }
  std::shared_ptr<FCard> attacker, target, second;
};

TEST_F(SectionPlayer, AnEmptyListCompletesAtOnce) {
  int calls = 0;
  FTween::Create({})->play([&calls] { ++calls; });
  EXPECT_EQ(calls, 1);
}

TEST_F(SectionPlayer, ASectionWithoutAttackerShowsItsRecordsAndCompletesInTheCall) {
  FSection s;
  s.loop = 4;
  s.addDamage(20, 300, false);
  s.addCure(1, 50, false);
  attacker->army_count = 980;
  EXPECT_FLOAT_EQ(Play({s}), 0.0f);
  EXPECT_EQ(target->army_count, 700);
  EXPECT_EQ(attacker->army_count, 1000);  // healing never passes the maximum
  EXPECT_EQ(FightData::Instance().loop, 4);
  EXPECT_TRUE(rec.Has("effect 1 300"));
  EXPECT_TRUE(rec.Has("effect 0 50"));
}

// Numbers and buff words stand over the card they belong to, in the battle's standard space.
TEST_F(SectionPlayer, NumbersAndBuffWordsStandOverTheirCards) {
  BattleCardBase* targetView = FCardRegistry::getModel(20);
  BattleCardBase* attackerView = FCardRegistry::getModel(1);
  ASSERT_NE(targetView, nullptr);
  ASSERT_NE(attackerView, nullptr);
  const engine::Vector3 targetAt = targetView->position();
  const engine::Vector3 attackerAt = attackerView->position();
  ASSERT_GT(targetAt.y, attackerAt.y);  // the enemy stands above the middle line

  FSection s;
  s.addDamage(20, 300, false);
  s.addCure(1, 50, false);
  s.addBuff(20, 7, false);
  s.addBuff(20, 8, false);
  Play({s});
  struct Row {
    int type, value;
    engine::Vector3 at;
  } rows[] = {
      {0, 50, attackerAt + engine::Vector3(10, 0, 0)},  // a heal leans towards its own side
      {1, 300, targetAt},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.type) + " " + std::to_string(row.value));
    auto f = std::find_if(rec.floats.begin(), rec.floats.end(),
                          [&](const auto& e) { return e.type == row.type && e.value == row.value; });
    ASSERT_NE(f, rec.floats.end());
    EXPECT_NEAR(f->x, row.at.x, 1e-3);
    EXPECT_NEAR(f->y, row.at.y, 1e-3);
  }
  // A section without an attacker still shows its hit buffs over the card, and later takes them off.
  ASSERT_EQ(rec.buffWords.size(), 2u);
  EXPECT_EQ(rec.buffWords[0].value, 7);
  EXPECT_EQ(rec.buffWords[1].value, 8);
  EXPECT_NEAR(rec.buffWords[0].x, targetAt.x, 1e-3);
  EXPECT_NEAR(rec.buffWords[0].y, targetAt.y, 1e-3);
  auto* model = dynamic_cast<BattleCardModel*>(targetView);
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->buffs(), (std::vector<int>{7, 8}));
  FSection off;
  off.removeBuff(20, 7, false);
  Play({off});
  EXPECT_EQ(model->buffs(), (std::vector<int>{8}));
}

// A double attack's banner stands over the attacker.
TEST_F(SectionPlayer, TheDoubleAttackBannerStandsOverTheAttacker) {
  FSection s = Skill({20});
  s.addDamage(20, 120, false);
  s.addLianji(1);
  Play({s});
  const engine::Vector3 at = FCardRegistry::getModel(1)->position();
  auto f = std::find_if(rec.floats.begin(), rec.floats.end(), [](const auto& e) { return e.type == 9; });
  ASSERT_NE(f, rec.floats.end());
  EXPECT_NEAR(f->x, at.x, 1e-3);
  EXPECT_NEAR(f->y, at.y, 1e-3);
}

TEST_F(SectionPlayer, TheSkillEndsWhenItsLastScriptEnds) {
  FSection s = Skill({20});
  s.addDamage(20, 120, false);
  s.addDamage(20, 80, false);
  // attacker 0.5 s; bullet 0.15 s then the hit script 0.2 s
  float t = Play({s});
  EXPECT_NEAR(t, 0.5f, kFrame + 1e-4);
  EXPECT_EQ(target->army_count, 800);  // lowered once by the sum
  EXPECT_EQ(rec.Count("effect 1 "), 2);  // one number per hit
}

TEST_F(SectionPlayer, APreDeathDelaysTheSkillByOneSecond) {
  FSection s = Skill({20});
  s.addDamage(20, 10, false);
  s.addDeath(21, true, false, 0);
  float t = Play({s});
  EXPECT_NEAR(t, 1.5f, 2 * kFrame);
  EXPECT_TRUE(second->isDeath);
}

TEST_F(SectionPlayer, MissingScriptsFallBackToTheReservedOnesAndNoneAtAllStillEnds) {
  rec.skills.clear();
  rec.actions.clear();
  rec.actions[FTween::kAttackerAction] = "Delay(0.3)";
  FSection s = Skill({20});
  s.addDamage(20, 10, false);
  EXPECT_NEAR(Play({s}), 0.3f, kFrame + 1e-4);
  rec.actions.clear();
  EXPECT_FLOAT_EQ(Play({s}), 0.0f);
}

TEST_F(SectionPlayer, ASkillWithoutBulletShowsTheOtherTargetsWithoutScripts) {
  rec.skills[0].bulletActionId = -1;
  rec.actions[1] = "Sequence(Delay(0.1),CallFunc(attack),Delay(0.2))";
  FSection s = Skill({20, 21});
  s.addDamage(20, 100, false);
  s.addDamage(21, 60, false);
  auto tween = FTween::Create({s});
  bool done = false;
  tween->play([&done] { done = true; });
  Run(1.0f);
  ASSERT_TRUE(done);
  EXPECT_EQ(tween->bugDamageList, std::vector<int>{21});
  EXPECT_EQ(target->army_count, 900);
  EXPECT_EQ(second->army_count, 940);
}

TEST_F(SectionPlayer, DamageInPiecesShowsSharesAndWhatIsLeft) {
  rec.skills[0].bulletActionId = -1;
  rec.actions[3] = "Sequence(CallFunc(playDamagePercent,60),CallFunc(playDamagePercent,60),CallFunc(playDamagePercent,0))";
  rec.actions[1] = "Sequence(CallFunc(attack),Delay(0.2))";
  FSection s = Skill({20});
  s.addDamage(20, 100, false);
  Play({s});
  std::vector<std::string> numbers;
  for (const auto& e : rec.log)
    if (e.rfind("effect 1 ", 0) == 0) numbers.push_back(e.substr(9));
  EXPECT_EQ(numbers, (std::vector<std::string>{"60", "60", "0"}));
}

TEST_F(SectionPlayer, AnAttackOnItselfPlaysOnASubstituteCard) {
  rec.actions[1] = "Delay(0.2)";
  rec.actions[2] = "CallFunc(attack)";
  rec.actions[3] = "Sequence(CallFunc(playCure),Delay(0.3))";
  FSection s = Skill({1});
  s.addCure(1, 40, false);
  attacker->army_count = 500;
  float t = Play({s});
  EXPECT_NEAR(t, 0.3f, kFrame + 1e-4);
  EXPECT_EQ(attacker->army_count, 540);
  // Put away when its script ends, and taken again by the next such attack.
  auto substitutes = [] {
    std::vector<engine::GameObject*> found;
    engine::Transform* side = FCardRegistry::getModel(1)->transform()->parent();
    for (int i = 0; side && i < side->childCount(); ++i)
      if (side->GetChild(i)->gameObject()->name() == "EmptyCard") found.push_back(side->GetChild(i)->gameObject());
    return found;
  };
  std::vector<engine::GameObject*> first = substitutes();
  ASSERT_EQ(first.size(), 1u);
  EXPECT_FALSE(first[0]->activeSelf());
  attacker->army_count = 500;
  EXPECT_NEAR(Play({s}), 0.3f, kFrame + 1e-4);
  EXPECT_EQ(attacker->army_count, 540);
  EXPECT_EQ(substitutes(), first);
  EXPECT_FALSE(first[0]->activeSelf());
}

TEST_F(SectionPlayer, ASlowedScriptHalvesTheSpeedUntilTheSectionEnds) {
  TimeScaleManager::ChangeFightSpeed(2.0f);
  rec.actions[1] = "Sequence(CallFunc(timeScaleTo,50),Delay(0.5))";
  FSection s = Skill({20});
  s.addDamage(20, 10, false);
  auto tween = FTween::Create({s});
  bool done = false;
  tween->play([&done] { done = true; });
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
  Run(2.0f);
  EXPECT_TRUE(done);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 2.0f);
}

TEST_F(SectionPlayer, ARevivedCardFallsRisesAndComesBackWithItsBlood) {
  rec.skills[0].bulletActionId = -1;
  rec.actions[1] = "Sequence(CallFunc(attack),Delay(0.1))";
  rec.actions[3] = "Sequence(CallFunc(playDamage),Delay(0.1))";
  FSection s = Skill({20});
  s.addDamage(20, 1000, false);
  s.addDeath(20, false, true, 300);
  Play({s});
  Run(1.0f);
  EXPECT_EQ(target->army_count, 300);
  EXPECT_TRUE(FCardRegistry::getModel(20)->gameObject()->activeSelf());
  EXPECT_TRUE(rec.Has("sound audio/sound/kp_fuhuo"));
}

TEST_F(SectionPlayer, ADeadCardIsPutAwayAfterItsFall) {
  Play({Kill(20)});
  Run(1.0f);
  EXPECT_TRUE(target->isDeath);
  EXPECT_EQ(target->army_count, 0);
  EXPECT_FALSE(FCardRegistry::getModel(20)->gameObject()->activeSelf());
  EXPECT_TRUE(FCardRegistry::IsEnemyAllDie() == false);  // the second enemy lives
  // The dead card is kept, switched off, and the next fall of its colour takes it again.
  BattleCardDead* kept = BattleResManager::Instance().getBattleCardDead(*FCardRegistry::getModel(20), 0);
  ASSERT_NE(kept, nullptr);
  BattleResManager::Instance().ReturnBattleCardDead(kept);
  EXPECT_FALSE(kept->gameObject()->activeSelf());
  Play({Kill(21)});
  Run(1.0f);
  EXPECT_TRUE(second->isDeath);
  EXPECT_FALSE(FCardRegistry::getModel(21)->gameObject()->activeSelf());
  // The fall took the kept card: it is the only one put away (a new one has never played).
  EXPECT_EQ(BattleResManager::Instance().getBattleCardDead(*FCardRegistry::getModel(21), 0), kept);
  EXPECT_FALSE(BattleResManager::Instance().getBattleCardDead(*FCardRegistry::getModel(21), 0)->played());
}

TEST_F(SectionPlayer, AfterTheWaveIsBuiltASkillWithBulletsAndADeathMakesNoObject) {
  // The wave's cards came with their script hosts and dead cards; the kept bullets are filled;
  // the scene has its background, as a fight's has from its start.
  FTween::PrepareKept();
  ASSERT_NE(Battle3DRoot::Instance()->getBackground(), nullptr);
  Run(kFrame);  // the scene's first frame builds its background's mesh
  FSection s = Skill({20, 21});
  s.addDamage(20, 1000, false);
  s.addDamage(21, 10, false);
  s.addDeath(20, false, false, 0);
  int64_t before = engine::Object::CreatedCount();
  EXPECT_GE(Play({s}), 0.0f);
  Run(1.5f);  // the fall ends
  EXPECT_TRUE(target->isDeath);
  EXPECT_FALSE(FCardRegistry::getModel(20)->gameObject()->activeSelf());
  EXPECT_EQ(engine::Object::CreatedCount(), before);
}

TEST_F(SectionPlayer, ADeathHangsItsDeadCardUnderTheCardWithoutGrowingTheCardsChildList) {
  FTween::PrepareKept();
  Run(kFrame);
  engine::GameObject* card = FCardRegistry::getModel(20)->gameObject();
  const auto& children = card->children();
  const size_t room = children.capacity();
  const auto* first = children.data();
  FSection s = Skill({20, 21});
  s.addDamage(20, 1000, false);
  s.addDeath(20, false, false, 0);
  EXPECT_GE(Play({s}), 0.0f);
  Run(kFrame);  // falling
  BattleCardDead* dead = static_cast<BattleCardModel*>(FCardRegistry::getModel(20))->hostedDeadCard();
  ASSERT_NE(dead, nullptr);
  EXPECT_EQ(dead->transform()->parent(), card->transform());
  EXPECT_EQ(children.capacity(), room) << "the card's list had room for its dead card from its load";
  EXPECT_EQ(children.data(), first);
}

// The attacker strikes its target dead at once and its bullet strikes it again: the second hit
// comes after the fall has ended and put the card away when the bullet is slow, or when one long
// frame (a loaded phone) ends both. The section still ends, and the card stays down.
TEST_F(SectionPlayer, AHitLandingAfterItsTargetsFallHasEndedStillEndsTheSection) {
  struct Row {
    int hero;
    const char* bullet;
    float frame;
  } rows[] = {{20, "Sequence(Delay(1.0),CallFunc(attack))", kFrame},
              {21, "Sequence(Delay(0.15),Delay(0.15),CallFunc(attack))", 1.0f}};
  rec.actions[1] = "Sequence(CallFunc(attack),Delay(0.5))";
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.bullet) + " in frames of " + std::to_string(row.frame) + " s");
    rec.actions[2] = row.bullet;
    FSection s = Skill({row.hero});
    s.addDamage(row.hero, 1000, false);
    s.addDeath(row.hero, false, false, 0);
    EXPECT_GE(Play({s}, 10, row.frame), 0.0f) << "the section ended";
    EXPECT_FALSE(FCardRegistry::getModel(row.hero)->gameObject()->activeSelf());
  }
}

TEST_F(SectionPlayer, AFallWhoseDeadCardGoesCallsNothingAndTheNextFallStillEnds) {
  Play({Kill(20)});
  // The fall runs (0.6 s): its dead card is destroyed under it.
  BattleCardDead* falling = nullptr;
  for (BattleCardDead* d : engine::FindObjectsOfType<BattleCardDead>())
    if (d->played() && d->gameObject()->activeSelf()) falling = d;
  ASSERT_NE(falling, nullptr);
  engine::Object::DestroyImmediate(falling->gameObject());
  Run(1.0f);
  // Its end never came: the card keeps its death state, nothing crashed.
  EXPECT_TRUE(FCardRegistry::getModel(20)->gameObject()->activeSelf());
  Play({Kill(21)});
  Run(1.0f);
  EXPECT_TRUE(second->isDeath);
  EXPECT_FALSE(FCardRegistry::getModel(21)->gameObject()->activeSelf());
}

// A fight closed while a card falls (a replay ends as its wave is won) leaves that fall unended:
// the next fight's waves take the list it held again rather than making lists in their frames.
TEST_F(SectionPlayer, AFallLeftUnendedHoldsItsListNoLongerOnceTheNextWaveIsReadied) {
  FSectionList kill{Kill(20)};
  std::shared_ptr<FTween> tween = FTween::Take(kill);
  const std::weak_ptr<FTween> played = tween;
  bool done = false;
  tween->play([&done] { done = true; });
  tween.reset();
  Run(0.2f);  // the blow lands and the section ends; the fall (0.6 s) runs on
  ASSERT_TRUE(done);
  BattleCardDead* falling = nullptr;
  for (BattleCardDead* d : engine::FindObjectsOfType<BattleCardDead>())
    if (d->played() && d->gameObject()->activeSelf()) falling = d;
  ASSERT_NE(falling, nullptr);
  EXPECT_EQ(played.use_count(), 2) << "the lists and the fall";
  engine::Object::DestroyImmediate(falling->gameObject());
  FTween::PrepareKept();
  EXPECT_EQ(played.use_count(), 1) << "only the lists";
}

TEST_F(SectionPlayer, TheRecoveryWaitsAfterItsSections) {
  FSection s;
  s.addCure(1, 10, false);
  auto tween = FTween::Create({s});
  float now = 0, doneAt = -1;
  tween->playRecovey([&] { doneAt = now; }, 1.2f);
  for (int i = 0; i < 60 && doneAt < 0; ++i) {
    Run(kFrame);
    now += kFrame;
  }
  EXPECT_NEAR(doneAt, 1.2f, kFrame + 1e-4);
}

TEST_F(SectionPlayer, AnEndedListIsTakenAgainWithItsRoomAndHandsBackThePlayedSections) {
  FSection s = Skill({20});
  s.addDamage(20, 100, false);
  FSectionList first{s, s};
  auto tween = FTween::Take(first);
  bool done = false;
  tween->play([&done] { done = true; });
  FTween* raw = tween.get();
  // Held by someone (or still playing): never handed out again.
  FSectionList other{s};
  EXPECT_NE(FTween::Take(other).get(), raw);
  Run(2.0f);
  ASSERT_TRUE(done);
  tween.reset();
  FSectionList next{s};
  auto again = FTween::Take(next);
  EXPECT_EQ(again.get(), raw);
  EXPECT_EQ(next.size(), 2u);  // the two played sections come back to be parsed into
  EXPECT_TRUE(again->bugDamageList.empty());
  done = false;
  again->play([&done] { done = true; });
  Run(1.0f);
  EXPECT_TRUE(done);
  EXPECT_EQ(target->army_count, 700);  // three sections of 100
}

TEST_F(SectionPlayer, AnAbandonedListCallsNothingBackWhenItsScriptsEnd) {
  FSection s = Skill({20});
  s.addDamage(20, 100, false);
  auto tween = FTween::Create({s});
  int calls = 0;
  tween->play([&calls] { ++calls; });
  Run(0.2f);
  tween->Abandon();
  Run(2.0f);
  EXPECT_EQ(calls, 0);
  // Abandoned lists are free for the next one.
  FTween* raw = tween.get();
  tween.reset();
  FSectionList next{s};
  EXPECT_EQ(FTween::Take(next).get(), raw);
}

}  // namespace

namespace {

// Camera scripts, bullets and where scripts move things.
class SkillSpace : public SectionPlayer {};

TEST_F(SkillSpace, ACameraScriptHoldsTheSectionForItsLengthAndANewOneCutsTheOldShort) {
  rec.actions[1] = "Sequence(CallFunc(cameraAction,900),Delay(0.1))";
  rec.actions[900] = "Delay(0.8)";
  FSection s = Skill({20});
  s.addDamage(20, 10, false);
  EXPECT_NEAR(Play({s}), 0.8f, kFrame + 1e-4) << "the camera's script is the last to end";

  // The second camera script replaces the first, which counts as finished at once.
  rec.actions[1] = "Sequence(CallFunc(cameraAction,900),Delay(0.2),CallFunc(cameraAction,901),Delay(0.1))";
  rec.actions[901] = "Delay(0.3)";
  EXPECT_NEAR(Play({s}), 0.5f, kFrame + 1e-4);

  // An action without a script moves no camera and holds nothing.
  rec.actions[1] = "Delay(0.1)";
  const float without = Play({s});
  rec.actions[1] = "Sequence(CallFunc(cameraAction,902),Delay(0.1))";
  EXPECT_NEAR(Play({s}), without, 1e-4);
}

TEST_F(SkillSpace, BulletsFlyInTheCardLayerAndScriptsMoveInTheStandardSpace) {
  Battle3DRoot* root = Battle3DRoot::Instance();
  ASSERT_NE(root, nullptr);
  // The bullet flies to the target's standard place and reports where it is when it strikes.
  rec.actions[2] = "Sequence(MoveTo(x1,y1,z1,0.2),CallFunc(attack))";
  engine::Ref<engine::Transform> bullet;
  std::vector<engine::Vector3> seen;
  auto tween = FTween::Create({[&] {
    FSection s = Skill({20});
    s.addDamage(20, 10, false);
    return s;
  }()});
  tween->play([] {});
  for (int i = 0; i < 10; ++i) {
    Run(kFrame);
    if (!bullet)
      for (int c = 0; c < root->canvas1()->childCount(); ++c)
        if (root->canvas1()->GetChild(c)->gameObject()->name() == "bullet" &&
            root->canvas1()->GetChild(c)->gameObject()->activeSelf())
          bullet = root->canvas1()->GetChild(c);
  }
  ASSERT_TRUE(bullet) << "the bullet is made under the card layer";
  EXPECT_FLOAT_EQ(bullet->localScale().x, 1);
  const engine::Vector3 targetLocal = FCardRegistry::getModel(20)->transform()->localPosition();
  EXPECT_NEAR(bullet->localPosition().x, targetLocal.x, 1e-3) << "x1 is a standard place, converted on the way";
  EXPECT_NEAR(bullet->localPosition().y, targetLocal.y, 1e-3);
  Run(1);
}

// Readied during the walk, a script a timer, the skills' trees leave the wave's preparation
// nothing to parse; without that the wave's preparation parses them.
TEST_F(SectionPlayer, ScriptsReadiedAheadLeaveTheWavesPreparationNothingToParse) {
  struct Case {
    const char* name;
    bool ahead;
    const char* tag;  // makes the case's texts its own: the pool keeps trees of earlier tests
  };
  const Case cases[] = {{"at the wave", false, "0.11"}, {"ahead, a timer each", true, "0.12"}};
  ActionTreePool& trees = ActionTreePool::Instance();
  for (const Case& c : cases) {
    const std::string t = c.tag;
    rec.actions[1] = "Sequence(Delay(" + t + "),Delay(0.3))";
    rec.actions[2] = "Sequence(Delay(" + t + "),CallFunc(attack))";
    rec.actions[3] = "Sequence(CallFunc(playDamage),Delay(" + t + "))";
    const uint64_t before = trees.parseCount();
    if (c.ahead) {
      FTween::PrepareScriptsAhead({500}, 3, kFrame / 2, kFrame);
      EXPECT_EQ(trees.parseCount(), before) << c.name << ": the call itself parses nothing";
      Run(kFrame);
      EXPECT_EQ(trees.parseCount(), before) << c.name << ": the next frame makes the list only";
      Run(kFrame);
      const uint64_t first = trees.parseCount();
      EXPECT_GT(first, before) << c.name << ": the first script in the frame after";
      Run(3 * kFrame);
      EXPECT_GT(trees.parseCount(), first) << c.name << ": the others in later frames";
    }
    const uint64_t readied = trees.parseCount();
    FTween::PrepareFight({500}, 3);
    if (c.ahead)
      EXPECT_EQ(trees.parseCount(), readied) << c.name;
    else
      EXPECT_GT(trees.parseCount(), readied) << c.name;
  }
}

// The walk readies the wave's kept hit records and skill buffers too, a timer after the last
// script: the wave's preparation finds them.
TEST_F(SectionPlayer, TheWalkReadiesTheWavesPoolsAfterItsScripts) {
  // More cards than any wave of the other tests, so that no earlier test sized the pools.
  constexpr size_t kCards = 60;
  ASSERT_FALSE(FTween::HasRoomFor(kCards));
  rec.actions[1] = "Sequence(Delay(0.21),Delay(0.3))";
  rec.actions[2] = "Sequence(Delay(0.21),CallFunc(attack))";
  rec.actions[3] = "Sequence(CallFunc(playDamage),Delay(0.21))";
  FTween::PrepareScriptsAhead({500}, kCards, kFrame / 2, kFrame);
  EXPECT_FALSE(FTween::HasRoomFor(kCards)) << "the call itself sizes nothing";
  Run(2 * kFrame);
  EXPECT_FALSE(FTween::HasRoomFor(kCards)) << "the scripts come first";
  Run(6 * kFrame);
  EXPECT_TRUE(FTween::HasRoomFor(kCards));
  EXPECT_FALSE(FTween::HasRoomFor(kCards + 1));
}

}  // namespace
