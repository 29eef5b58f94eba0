/*
 * Runs the wave show-ins, the idle breathing and the scripted first battle in a fixture scene and
 * checks when and in what order the cards come on. The action scripts are replaced by short ones
 * that wait out their delay and then call back into the test. A test adds its cards, builds their
 * views, registers the callbacks on the views' players, starts a show-in and lets time pass with
 * Run. The callbacks write into maps and lists that the test then compares with the expected
 * delays. Scripts must be in place before a show-in starts, and callbacks can be registered once
 * the views exist.
 */
#include "battle_view/f_show_in.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "battle_view/card_registry.h"
#include "battle_view/f_first_battle_show_in.h"
#include "battle_view/fight_data.h"
#include "battle_view/test_support/view_fixture.h"
#include "engine/debug.h"
#include "engine/time.h"
#include "tween/action/action_player.h"

namespace {

using battle_view_test::BattleViewFixture;

// Each card's script reports when it has run its delay.
class ShowIns : public BattleViewFixture {
 public:
  void SetUp() override {
    BattleViewFixture::SetUp();
    StartScene();
    Run(kFrame);
    // `delay` is the variable the show-in hands to the script, so the moment `arrived` is called
    // tells which delay the card was given.
    rec.actions[104] = "Sequence(Delay(delay),CallFunc(arrived))";
    // Calls a different function from the other scripts, which is how a test sees that a card came
    // in by the boss script.
    rec.actions[106] = "Sequence(Delay(delay),CallFunc(boss))";
    rec.actions[105] = "Sequence(Delay(delay),CallFunc(arrived))";
    rec.actions[107] = "Sequence(Delay(delay),CallFunc(arrived))";
    rec.actions[108] = "Sequence(Delay(delay),CallFunc(arrived))";
  }
  // Cards of `side`, `boss` marked with 'B' and advisers with 'A', indexes from `first`.
  void Cards(int side, const std::string& kinds, int first) {
    for (size_t i = 0; i < kinds.size(); ++i) {
      int index = first + static_cast<int>(i);
      // Type 2 marks an adviser: it is in the side's list and in the count, but it plays no
      // script.
      AddCard(index, side, kinds[i] == 'A' ? 6 : static_cast<int>(i), 0, kinds[i] == 'A' ? 2 : 1);
    }
    BuildCards();
    // What the NPC rows would have said.
    for (size_t i = 0; i < kinds.size(); ++i)
      FCardRegistry::getCardHeroByIndex(first + static_cast<int>(i))->isBoss = kinds[i] == 'B';
    Listen();
  }
  void Listen() {
    // The show-in is started after this with no Run between, so a recorded time is the card's own
    // delay, give or take a frame.
    start = engine::Time::time();
    for (FCard* c : FCardRegistry::getAllCardHeros()) {
      BattleCardBase* view = FCardRegistry::getModel(c->hero_index);
      if (view == nullptr) continue;
      int index = c->hero_index;
      ActionPlayer* player = ActionPlayer::Get(view->gameObject());
      player->registerFunction("arrived", ActionPlayer::CallFuncDelegateG([this, index](engine::GameObject*) {
        arrived[index] = engine::Time::time() - start;
        order.push_back(index);
      }));
      player->registerFunction("boss", ActionPlayer::CallFuncDelegateG([this, index](engine::GameObject*) {
        arrived[index] = engine::Time::time() - start;
        bossScript.push_back(index);
        order.push_back(index);
      }));
    }
  }
  float start = 0;
  std::map<int, float> arrived;
  std::vector<int> order;
  std::vector<int> bossScript;
};

// Own cards wait (i + 1) x 0.05 s, and an adviser still uses up its place: in "ANN" the second
// card waits 0.10. An enemy boss waits (cards still counted - bosses before it) x 0.05. In "NBNB"
// the bosses get (4 - 0) and (4 - 1) steps, 0.20 and 0.15, so the later boss in the list comes in
// first. The ordinary card between them gets (3 - 1) steps, 0.10.
TEST_F(ShowIns, DelaysByListOrderAndBossesLast) {
  struct Row {
    const char* name;
    int side;
    std::string kinds;
    std::vector<float> delays;  // per card in list order; -1 for a card without a script
    std::vector<int> bosses;
  } rows[] = {
      {"four own cards", 1, "NNNN", {0.05f, 0.10f, 0.15f, 0.20f}, {}},
      {"own adviser first", 1, "ANN", {-1, 0.10f, 0.15f}, {}},
      {"enemy boss first", -1, "BNN", {0.15f, 0.05f, 0.10f}, {1}},
      {"two enemy bosses", -1, "NBNB", {0.05f, 0.20f, 0.10f, 0.15f}, {2, 4}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // The rows use the same card indexes from 1 on, so the cards and records of the row before
    // have to go first.
    FCardRegistry::Clear();
    arrived.clear();
    order.clear();
    bossScript.clear();
    Cards(r.side, r.kinds, 1);
    bool done = false;
    if (r.side > 0)
      FCardShowIn().play([&done] { done = true; });
    else
      FEnemyShowIn().play([&done] { done = true; });
    // Every row has a card with a script to wait for, so the count cannot reach zero inside play.
    EXPECT_FALSE(done);
    Run(0.4f);
    EXPECT_TRUE(done);
    for (size_t i = 0; i < r.delays.size(); ++i) {
      int index = 1 + static_cast<int>(i);
      if (r.delays[i] < 0) {
        EXPECT_EQ(arrived.count(index), 0u) << index;
        continue;
      }
      ASSERT_EQ(arrived.count(index), 1u) << index;
      // An arrival is noticed on a frame, hence the tolerance of one frame plus a little for float
      // rounding.
      EXPECT_NEAR(arrived[index], r.delays[i], kFrame + 1e-4) << index;
      EXPECT_TRUE(FCardRegistry::getModel(index)->visible());
    }
    // Recorded in order of arrival: for "NBNB" card 4 comes at 0.15 and card 2 at 0.20, giving {4,
    // 2} before the sort.
    std::sort(bossScript.begin(), bossScript.end());
    EXPECT_EQ(bossScript, r.bosses);  // the bosses, and only they, came in with the boss script
  }
}

// No Run here: with a count of 0 the callback is called by Start itself, and play2 returns before
// it would pick from an empty list of points. A lone adviser starts a count of 1, which PlayCard
// takes down at once.
TEST_F(ShowIns, EmptyListsAndAdvisersOnlyCallBackWithinPlay) {
  bool own = false, enemy = false;
  FCardShowIn().play([&own] { own = true; });
  FEnemyShowIn().play([&enemy] { enemy = true; });
  EXPECT_TRUE(own);
  EXPECT_TRUE(enemy);
  bool circle = false;
  FCardShowIn().play2([&circle] { circle = true; });
  EXPECT_TRUE(circle);
  Cards(1, "A", 1);
  bool advisers = false;
  FCardShowIn().play([&advisers] { advisers = true; });
  EXPECT_TRUE(advisers);
}

// Both cards find no text and count down at once, 2 to 1 to 0, so the callback comes within play.
// They are visible all the same, since a card is switched on before its script is looked up.
TEST_F(ShowIns, AMissingScriptDoesNotHoldTheWave) {
  rec.actions.erase(104);
  Cards(-1, "NN", 1);
  bool done = false;
  FEnemyShowIn().play([&done] { done = true; });
  EXPECT_TRUE(done);
  EXPECT_TRUE(FCardRegistry::getModel(1)->visible());
}

TEST_F(ShowIns, CirclePoints) {
  std::vector<engine::Vector3> p = FCardShowIn::getHeroInPositions(3, {320, 300, 0}, 120);
  ASSERT_EQ(p.size(), 3u);
  // Three points start at 270 degrees and go on in steps of 120: 270, 390 and 510, which are 270,
  // 30 and 150.
  const float deg[] = {270, 30, 150};
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(p[i].x, 320 + 120 * std::cos(deg[i] * 3.14159265f / 180), 1e-3);
    EXPECT_NEAR(p[i].y, 300 + 120 * std::sin(deg[i] * 3.14159265f / 180), 1e-3);
  }
  // A single point lies at 0 degrees, 320 + 120 = 440; the first of two lies at 180 degrees, 320 -
  // 120 = 200.
  EXPECT_NEAR(FCardShowIn::getHeroInPositions(1, {320, 300, 0}, 120)[0].x, 440, 1e-3);
  EXPECT_NEAR(FCardShowIn::getHeroInPositions(2, {320, 300, 0}, 120)[0].x, 200, 1e-3);
  EXPECT_TRUE(FCardShowIn::getHeroInPositions(7, {320, 300, 0}, 120).empty());
  Cards(1, "NN", 1);
  bool done = false;
  FCardShowIn().play2([&done] { done = true; });
  Run(0.3f);
  EXPECT_TRUE(done);
  EXPECT_NEAR(arrived[2], 0.10f, kFrame + 1e-4);
}

TEST_F(ShowIns, BreathingStartsOnceAndEndsAtTheRestPosition) {
  engine::GameObject* go = engine::GameObject::Create("card");
  go->transform()->set_localPosition({1, 2, 3});
  auto* b = go->AddComponent<FBreath>();
  b->StartBreath();
  const float wait = b->randomTime;
  EXPECT_GE(wait, 0);
  EXPECT_LE(wait, 3);
  // Moved away so that a second start which took the rest position again would show up as 9
  // instead of 1.
  go->transform()->set_localPosition({9, 9, 9});
  b->StartBreath();  // already breathing: the first rest position and timing stay
  EXPECT_FLOAT_EQ(b->mPos.x, 1);
  EXPECT_FLOAT_EQ(b->randomTime, wait);
  // Long enough for the wait and the whole out-breath towards z 3 - 0.05 = 2.95, so the in-breath
  // towards 3.05 has begun.
  Run(wait + 0.1f + b->mBreathTime);
  ASSERT_TRUE(b->tw);
  EXPECT_LT(go->transform()->localPosition().z, 3.0f + 0.05f);
  b->EndBreath();
  EXPECT_FALSE(b->isBreath);
  EXPECT_FLOAT_EQ(go->transform()->localPosition().z, 3);
  // Ended while waiting for the first breath: the delayed out-breath only puts it back.
  auto* w = engine::GameObject::Create("other")->AddComponent<FBreath>();
  w->StartBreath();
  w->EndBreath();
  // Longer than the longest possible wait of 3 s. EndBreath leaves the delayed call pending, so it
  // has to fire here, find the breathing off and make no tween.
  Run(3.2f);
  EXPECT_FALSE(w->isBreath);
  EXPECT_FALSE(w->tw);
}

// The scripted first battle, by the wave's enemy id.
class FirstBattle : public ShowIns {
 public:
  // The ids are set before the caller builds the views. With more than six heroes the squares
  // repeat: the seventh stands on square 0 again. Listen is left to the caller too.
  void Heroes(int side, const std::vector<int>& ids, int first) {
    for (size_t i = 0; i < ids.size(); ++i) {
      auto c = AddCard(first + static_cast<int>(i), side, static_cast<int>(i % 6), 0);
      c->hero_id = ids[i];
    }
  }
  // For an unknown id this gives -1, and reading `arrived` with it yields a new entry of 0 rather
  // than an error.
  int IndexOf(int heroId) {
    for (FCard* c : FCardRegistry::getAllCardHeros())
      if (c->hero_id == heroId) return c->hero_index;
    return -1;
  }
};

TEST_F(FirstBattle, AnyOtherWaveGetsTheStandardShowInWithoutOpera) {
  FightData::Instance().decId = 101;
  Heroes(1, {95001025}, 1);
  Heroes(-1, {300001}, 2);
  BuildCards();
  Listen();
  bool done = false;
  FFirstBattleShowIn().play([&done] { done = true; });
  Run(0.3f);
  EXPECT_TRUE(done);
  EXPECT_TRUE(rec.Has("alpha 10"));
  EXPECT_EQ(order, (std::vector<int>{1, 2}));  // own cards first, then the enemy
}

TEST_F(FirstBattle, TheHeroEntranceOfWave102) {
  FightData::Instance().decId = 102;
  // Nine heroes, but 95001015 is not among the eight arrivals expected below.
  Heroes(1, {95001015, 95001025, 95001021, 95001023, 95001024, 95001026, 95001011, 95001013, 95001014}, 1);
  BuildCards();
  Listen();
  bool done = false;
  engine::LogCapture log;
  FFirstBattleShowIn().play([&done] { done = true; });
  Run(4.0f);
  EXPECT_TRUE(done);
  std::vector<int> heroes;
  for (int index : order)
    for (FCard* c : FCardRegistry::getAllCardHeros())
      if (c->hero_index == index) heroes.push_back(c->hero_id);
  // The first hero has its own script; then the timed group, then one after another; the
  // missing 95001016 is logged and the sequence goes on.
  EXPECT_EQ(heroes, (std::vector<int>{95001025, 95001021, 95001023, 95001024, 95001026, 95001011, 95001013, 95001014}));
  // Differences between two arrivals, so the time that passes before 95001025 comes in does not
  // matter.
  EXPECT_NEAR(arrived[IndexOf(95001021)] - arrived[IndexOf(95001025)], 0.5f, kFrame + 1e-4);
  EXPECT_NEAR(arrived[IndexOf(95001026)] - arrived[IndexOf(95001025)], 2.0f, kFrame + 1e-4);
  EXPECT_NEAR(arrived[IndexOf(95001011)] - arrived[IndexOf(95001026)], 0.3f, kFrame + 1e-4);
  EXPECT_TRUE(log.Contains("can not find this hero id, please check first battle!!!"));
  for (FCard* c : FCardRegistry::getAllCardHeros())
    EXPECT_TRUE(FCardRegistry::getModel(c->hero_index)->gameObject()->activeSelf());
}

TEST_F(FirstBattle, TheRevivalsOfWave103) {
  FightData::Instance().decId = 103;
  Heroes(1, {95001035, 95001021, 95001023}, 1);
  Heroes(-1, {300001}, 4);
  for (FCard* c : FCardRegistry::getSelfCards()) c->isDeath = false;
  BuildCards();
  // Hidden beforehand, so that finding the enemy visible at the end shows that the show-in brought
  // it on.
  FCardRegistry::ShowEnemy(false);
  bool done = false;
  FFirstBattleShowIn().play([&done] { done = true; });
  auto* first = dynamic_cast<BattleCardModel*>(FCardRegistry::getModel(1));
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->dead());  // the fallen hero shows its dead card while it comes back
  EXPECT_FALSE(first->nameActive());
  EXPECT_FALSE(done);
  EXPECT_FALSE(FCardRegistry::getModel(4)->visible());
  Run(0.7f);
  EXPECT_FALSE(done);  // the last two come back together after the first
  Run(0.7f);
  EXPECT_TRUE(done);
  EXPECT_FALSE(first->dead());
  EXPECT_TRUE(FCardRegistry::getModel(4)->visible());
}

TEST_F(FirstBattle, Wave103WithoutItsHeroShowsTheEnemiesAtOnce) {
  FightData::Instance().decId = 103;
  Heroes(1, {95001021}, 1);
  Heroes(-1, {300001}, 2);
  BuildCards();
  FCardRegistry::ShowEnemy(false);
  bool done = false;
  FFirstBattleShowIn().play([&done] { done = true; });
  EXPECT_TRUE(done);
  EXPECT_TRUE(FCardRegistry::getModel(2)->visible());
  auto* own = dynamic_cast<BattleCardModel*>(FCardRegistry::getModel(1));
  ASSERT_NE(own, nullptr);
  EXPECT_FALSE(own->dead());  // no revival played
}

TEST_F(FirstBattle, StoryStepsRunWithinTheCall) {
  int calls = 0;
  FFirstBattleShowIn::StoryTalk(7, [&calls] { ++calls; }, 0);
  EXPECT_EQ(calls, 1);
  // With a delay the callback has to wait: the count stays at 1 after the call and reaches 2 once
  // 0.3 s have passed.
  FFirstBattleShowIn::StoryTalk(7, [&calls] { ++calls; }, 0.2f);
  EXPECT_EQ(calls, 1);
  Run(0.3f);
  EXPECT_EQ(calls, 2);
  bool back = false;
  FFirstBattleShowIn::relive(nullptr, [&back] { back = true; });
  EXPECT_TRUE(back);
  back = false;
  FFirstBattleShowIn::playCardAni(true, nullptr, 108, [&back] { back = true; }, 0);
  EXPECT_TRUE(back);
}

// A full fight with the show-in scripts of the action table still ends, the same way twice.
TEST_F(ShowIns, AFullFightWithScriptedShowInsCompletesTheSameTwice) {
  std::string first;
  for (int run = 0; run < 2; ++run) {
    if (run == 1) {
      // Rebuilds the scene by hand for the second round; the framework's own TearDown after the
      // test then pairs with this SetUp.
      TearDown();
      SetUp();
    }
    // Set again after SetUp, which puts in the scripts that call `arrived` and `boss`. x0, y0 and
    // z0 are where the card already stands, so the move takes its time but ends at the card's
    // place.
    rec.actions[104] = "Sequence(Delay(delay),MoveTo(x0,y0,z0,0.2))";
    rec.actions[106] = "Sequence(Delay(delay),MoveTo(x0,y0,z0,0.3))";
    FightData::Instance().SetFightData(nullptr, 101, FightData::BattleType::Normal, false);
    auto provider = SampleProvider(2, 3, 11);
    PlayFight(provider, true);
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(fight->logOutCount(), 1);
    if (run == 0)
      first = provider->sectionsDump();
    else
      EXPECT_EQ(provider->sectionsDump(), first);
  }
  // Two empty dumps would also be equal, so the comparison counts for something only if there was
  // text.
  EXPECT_FALSE(first.empty());
}

}  // namespace
