/*
 * Runs passives inside whole fights and compares the show units of each step as text. The
 * fixture's Start loads the templates, builds a report of hero 1 against one hero per wave and
 * begins the fight with scripted dice. The tests then step through the actions, the two heroes
 * taking turns, and check which passives fired, in what order and how often. The expected strings
 * therefore depend on the order of units as well as on their values.
 */
#include "battle/rules/logic_mgr.h"

#include <gtest/gtest.h>

#include "battle/test_support/battle_fixture.h"
#include "battle/test_support/template_lines.h"

namespace {

using namespace battle_test::tpl;
using battle_test::ReportBuilder;
using battle_test::ScriptedDice;

// Hero 1 (source) hits hero 2 with 20001 (100 damage); hero 2 waits (20009).
class Passives : public battle_test::BattleFixture {
 protected:
  // The passives named by onePassive and twoPassive must be among the templates, and 0 arms none.
  // The two common skills are added here, so a test lists just what it is about.
  void Start(std::vector<std::string> templates, int onePassive, int twoPassive, std::vector<int> dice = {},
             int waves = 1) {
    templates.push_back(Skill(20001, {Entry("skill_target_des_one", {Act("common_damage", {{"coeff", 5000}})}, 0)}));
    templates.push_back(Skill(20009, {}));
    LoadTemplates(templates);
    ReportBuilder report;
    auto one = report.Src(5000, 1).Hero(0, 1).Common(20001, 10000, 20001);
    if (onePassive) one.Passive(onePassive);
    // Each wave has its own defender, numbered from 2 on, so the second wave shows up as h3 in the
    // units.
    for (int w = 0; w < waves; ++w) {
      auto two = report.Dec(4000, 1001 + w).Hero(0, 2 + w).Common(20009, 10000, 20009).Army(5000);
      if (twoPassive) two.Passive(twoPassive);
      report.Wave(0, w);
    }
    StartFight(report.Build(), std::make_shared<ScriptedDice>(ScriptedDice::Constant(0, dice)));
  }
  std::string StepUnits() {
    std::string units;
    Step(&units);
    return units;
  }
  // The 3 is the event type raised when the owner is hurt, so the 50 anger appears right after the
  // Hurt unit.
  static std::string AngerOnHurt(int logicId, std::optional<int> limit, std::optional<int> rand = {},
                                 std::optional<std::string> check = {}) {
    return Passive(logicId, {{"cmd_actions", {PassiveEntry{{Entry("skill_target_self", {Act("add_anger", {{"anger", 50}})})},
                                                            3, limit, rand, check}}}});
  }
};

// Two heroes whose passives answer a hurt by hitting the attacker back would offer each
// other's passives without end; the nesting of passives is bounded as skill nesting is.
TEST_F(Passives, PassivesAnsweringEachOtherAreBounded) {
  // The entry aims at the hero handed over with the event, here the one who struck, so each answer
  // is a new hurt that offers the other hero's passive.
  const std::string hitBack = Passive(
      510, {{"before_actions",
             {PassiveEntry{{Entry("handed_over", {Act("common_damage", {{"coeff", 1000}})}, 0)}, 3}}}});
  Start({hitBack}, 510, 510);
  // Armies this large outlast the whole chain, so the nesting bound ends it and not a death.
  Hero(1).SetCurArmy(1000000);
  Hero(2).SetCurArmy(1000000);
  auto hurts = [](const std::string& units) {
    size_t n = 0;
    // The search resumes one character further on, so each Hurt unit is counted once.
    for (size_t at = units.find("Hurt"); at != std::string::npos; at = units.find("Hurt", at + 1)) ++n;
    return n;
  };
  std::string units;
  EXPECT_EQ(Step(&units), Ret::Success);
  // The first hit and one answer per passive level.
  EXPECT_EQ(hurts(units), 1u + CFightLogic::kMaxPassiveNesting);
  // The offer at the bound is refused with a log line, while the step itself still succeeds.
  EXPECT_TRUE(Logged("passive"));
  // The bound is per chain: the next action of hero 1 nests as deep again.
  EXPECT_EQ(Step(), Ret::Success);
  EXPECT_EQ(Step(&units), Ret::Success);
  EXPECT_EQ(hurts(units), 1u + CFightLogic::kMaxPassiveNesting);
}

TEST_F(Passives, FireLimitCountsPerWave) {
  Start({AngerOnHurt(500, 1)}, 0, 500, {}, 2);
  EXPECT_EQ(StepUnits(), "L1 Attack h1 20001\nL1 HIT h2 0\nL1 Hurt/s1 h2 100\nL1 AngerAdd/s1 h2 50\n");
  // This is hero 2's own waiting action; hero 1 strikes again in the step after it.
  StepUnits();
  // The hurt is there but no anger: the count of 1 has reached the limit of 1.
  EXPECT_EQ(StepUnits(), "L2 Attack h1 20001\nL2 HIT h2 0\nL2 Hurt/s1 h2 100\n");
  // The next wave arms the passives again with their counts at 0.
  module_fight::PBClientSquareAll squares;
  int a = 0, b = 0;
  // Starts the second wave directly, without playing the first one to its end.
  ASSERT_EQ(manager().InitFight(squares, a, b), 0);
  EXPECT_EQ(StepUnits(), "L1 Attack h1 20001\nL1 HIT h3 0\nL1 Hurt/s1 h3 100\nL1 AngerAdd/s1 h3 50\n");
}

struct RandRow {
  const char* name;
  int rand;
  int dice;
  bool fires;
  // Rolls made for the passive alone, told apart from those of the attack by their dice site.
  size_t passiveDraws;
};
class PassiveRand : public Passives, public ::testing::WithParamInterface<RandRow> {};
TEST_P(PassiveRand, Row) {
  const RandRow& row = GetParam();
  // The leading 0 serves the hit test of the attack, and the row's dice is then left for the
  // passive.
  Start({AngerOnHurt(500, {}, row.rand)}, 0, 500, {0, row.dice});
  EXPECT_EQ(StepUnits().find("AngerAdd") != std::string::npos, row.fires);
  size_t draws = 0;
  for (const auto& d : dice->draws())
    if (d.site == DiceSite::PassiveRand) ++draws;
  EXPECT_EQ(draws, row.passiveDraws);
}
// Rates 0, 10000 and -5 lie outside 1 to 9999, so they fire without a roll even though the waiting
// dice is 9999.
INSTANTIATE_TEST_SUITE_P(Passives, PassiveRand,
                         ::testing::Values(RandRow{"zero_always", 0, 9999, true, 0},
                                           RandRow{"one_on_dice_one", 1, 1, true, 1},
                                           RandRow{"one_not_on_dice_two", 1, 2, false, 1},
                                           RandRow{"ten_thousand_always", 10000, 9999, true, 0},
                                           RandRow{"negative_always", -5, 9999, true, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Passives, FalseConditionUsesNoFiringAndNoDice) {
  // "army_large": the other hero (the attacker, 1000) has less army than the owner (5000).
  // "army_less" is false for the owner, so the second entry stays silent and keeps its one firing.
  Start({Passive(500, {{"cmd_actions",
                        {PassiveEntry{{Entry("skill_target_self", {Act("add_anger", {{"anger", 1}})})}, 3, 1, 5000,
                                      std::string("army_less")},
                         PassiveEntry{{Entry("skill_target_self", {Act("add_anger", {{"anger", 2}})})}, 3, 1, {},
                                      std::string("army_large")}}}})},
        0, 500);
  EXPECT_EQ(StepUnits(), "L1 Attack h1 20001\nL1 HIT h2 0\nL1 Hurt/s1 h2 100\nL1 AngerAdd/s1 h2 2\n");
  // The silent entry has a rate of 5000, so a roll would show up here if the condition were tested
  // after it.
  for (const auto& d : dice->draws()) EXPECT_NE(d.site, DiceSite::PassiveRand);
  // Both entries come from logic id 500 and keep the order they have in the template.
  EXPECT_EQ(Hero(2).hero_logic_mgr.cmd_logic_list_[0].fire_num_, 0);
  EXPECT_EQ(Hero(2).hero_logic_mgr.cmd_logic_list_[1].fire_num_, 1);
}

TEST_F(Passives, ReliveComesFirstAndSilencesTheOtherDeathEntries) {
  // A death entry, type 4, that may fire once.
  const auto relive = [](int amount) {
    return PassiveEntry{{Entry("skill_target_self", {Act("relive", {{"coeff", amount}})}, 0)}, 4, 1};
  };
  // Both relive entries go to the same slot and the second stays: 5000 x 2000 / 10000 = 1000 army,
  // where the first would give 500.
  Start({Passive(2400, {{"cmd_actions", {relive(1000), relive(2000)}}}),
         Passive(2401, {{"cmd_actions", {PassiveEntry{{Entry("skill_target_self", {Act("add_anger", {{"anger", 9}})})}, 4}}}})},
        0, 0);
  // Hero 2 carries both logic ids; the relive logic is the last cmd entry of 2400.
  CSquareHero& two = Hero(2);
  // 2401 is armed first on purpose, to show that the relive goes ahead whatever the arming order.
  two.logic_id_list_ = {2401, 2400};
  two.InitFightLogic();
  ASSERT_NE(two.hero_logic_mgr.relive_logic_, nullptr);
  EXPECT_TRUE(two.hero_logic_mgr.cmd_logic_list_.size() == 1u);
  // An army of 50 cannot take the hit of 100, so the next attack kills.
  two.SetCurArmy(50);
  // The relive fires once (fire limit 1); the second death reaches the other entry.
  EXPECT_EQ(StepUnits(), "L1 Attack h1 20001\nL1 HIT h2 0\nL1 Hurt/s1 h2 100\nL1 Killer h1 0\nL1 Dead h2 0\n"
                         "L1 Relive/s1 h2 1000\n");
  EXPECT_EQ(two.CurArmy(), 1000);
  // Hero 2's own action, played so that hero 1 can strike a second time.
  StepUnits();
  two.SetCurArmy(50);
  EXPECT_EQ(StepUnits(), "L2 Attack h1 20001\nL2 HIT h2 0\nL2 Hurt/s1 h2 100\nL2 Killer h1 0\nL2 Dead h2 0\n"
                         "L2 AngerAdd/s1 h2 9\n");
}

// The buff hurts hero 2 at the start of its action, ahead of its Attack unit. The 40 damage is
// shown, but the anger passive stays silent although nothing limits it.
TEST_F(Passives, HurtBeforeTheFirstAttackRaisesNoCmdEvent) {
  Start({AngerOnHurt(500, {}),
         Skill(20002, {Entry("skill_target_des_one", {Act("insert_buff", {{"buff_id", 7}, {"loop", 3}, {"possible", 10000}})}, 0)}),
         Buff(7, 15, {}, {{"loop", Act("buff_damage", {{"is_self", 0}, {"damage", 40}})}})},
        0, 500);
  // Swaps hero 1's common skill for the one that inserts the buff.
  Hero(1).comSkill1 = {20002, 10000};
  StepUnits();  // hero 2 gets the buff
  EXPECT_EQ(StepUnits(), "L1 Hurt/s1 h2 40\nL1 Attack h2 20009\n");
}

// The report is built here because the passive's owner is a second hero on the source side, which
// Start does not provide. The amounts 3 and 5 tell which list fired.
TEST_F(Passives, EveryAndLoopListsOfADeadHero) {
  ReportBuilder report;
  LoadTemplates({Passive(510, {{"every_actions", {PassiveEntry{{Entry("skill_target_des_all", {Act("add_anger", {{"anger", 3}})}, 0)}}}},
                               {"loop_actions", {PassiveEntry{{Entry("skill_target_des_all", {Act("add_anger", {{"anger", 5}})}, 0)}}}}}),
                 Skill(20009, {})});
  auto src = report.Src(5000, 1);
  src.Hero(0, 1).Common(20009, 10000, 20009);
  // Hero 3 enters with an army of 0, so it counts as dead from the start.
  src.Hero(1, 3).Common(20009, 10000, 20009).Army(0, 1000).Passive(510);
  report.Dec(4000, 1001).Hero(0, 2).Common(20009, 10000, 20009);
  report.Wave(0, 0);
  StartFight(report.Build(), std::make_shared<ScriptedDice>(ScriptedDice::Constant(0)));
  // No every firing (army 0); the loop list fires in the after-action pass, without show units.
  EXPECT_EQ(StepUnits(), "L1 Attack h1 20009\nL1 AngerAdd/s1 h2 5\n");
}

// The loop list is offered twice within one step, before the attack and after it. Each firing adds
// 1 anger, and the units show the anger reached, 1 and then 2.
TEST_F(Passives, LoopEntriesFireAtTheActionAndAfterIt) {
  Start({Passive(520, {{"loop_actions",
                        {PassiveEntry{{Entry("skill_target_self", {Act("logic_attr", {{"key", 3}, {"value", 1}}),
                                                                   Act("add_anger", {{"anger", 1}})})}}}}})},
        520, 0);
  // A passive firing writes no HIT units.
  EXPECT_EQ(StepUnits(), "L1 AngerAdd/s1 h1 1\nL1 Attack h1 20001\nL1 HIT h2 0\nL1 Hurt/s1 h2 100\n"
                         "L1 AngerAdd/s1 h1 2\n");
  // The two firings add up in the layer that lasts for the rest of the fight.
  EXPECT_EQ(Hero(1).mLogicAttrData.GetAttrValue(3), 2);
}

TEST_F(Passives, InitPassivesAddToTheLastingLayerAgainAtEachWave) {
  Start({Passive(530, {{"init_actions",
                        {PassiveEntry{{Entry("skill_target_self", {Act("logic_attr", {{"key", 3}, {"value", 10}})})}}}}})},
        530, 0, {}, 2);
  EXPECT_EQ(Hero(1).mLogicAttrData.GetAttrValue(3), 10);
  module_fight::PBClientSquareAll squares;
  int a = 0, b = 0;
  // The new wave arms hero 1 again and its init entry fires a second time. The lasting layer is
  // not cleared in between, so 10 + 10 = 20.
  ASSERT_EQ(manager().InitFight(squares, a, b), 0);
  EXPECT_EQ(Hero(1).mLogicAttrData.GetAttrValue(3), 20);
}

}  // namespace
