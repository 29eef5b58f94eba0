/*
 * Plays small scripted fights step by step and checks the units written and the buffs, anger and
 * attributes the heroes then hold. Start loads the templates and a one-wave report, GiveBuff makes
 * the giving skill, and StepUnits returns the text of one step. The heroes act in turn, so a buff
 * on hero 2 counts on at every second step.
 */
#include "battle/rules/buff.h"

#include <gtest/gtest.h>

#include "battle/test_support/battle_fixture.h"
#include "battle/test_support/template_lines.h"

namespace {

using namespace battle_test::tpl;
using battle_test::ReportBuilder;
using battle_test::ScriptedDice;

// Hero 1 (source) gives buffs through its common skill 20001; hero 2 only waits (20009).
class Buffs : public battle_test::BattleFixture {
 protected:
  void Start(std::vector<std::string> templates, int heroOneSkill = 20001) {
    // Both heroes' report entries name skill 20009, so it is added here for every test.
    templates.push_back(Skill(20009, {}));
    LoadTemplates(templates);
    ReportBuilder report;
    report.Src(5000, 1).Hero(0, 1).Common(heroOneSkill, 10000, heroOneSkill).Super(20009).Anger(100, 100);
    report.Dec(4000, 1001).Hero(0, 2).Common(20009, 10000, 20009).Army(5000);
    report.Wave(0, 0);
    StartFight(report.Build(), std::make_shared<ScriptedDice>(ScriptedDice::Constant(0)));
  }
  static std::string GiveBuff(int buffId, int loop, const char* target = "skill_target_des_one") {
    return Skill(20001, {Entry(target, {Act("insert_buff", {{"buff_id", buffId}, {"loop", loop}, {"possible", 10000}})}, 0)});
  }
  std::string StepUnits() {
    std::string units;
    Step(&units);
    return units;
  }
  // Hero 1 gives its buff once, then only waits.
  void GiveOnce() {
    StepUnits();
    Hero(1).comSkill1 = {20009, 10000};
  }
};

// The first step applies the buff at loop 0 and hero 2's action raises it to 1. The second
// application must leave it there; a restart would show 0.
TEST_F(Buffs, AppliedTwiceIsOneInstanceCountedFromTheFirst) {
  Start({GiveBuff(7, 3), Buff(7, 15, {}, {{"add", Act("add_anger", {{"anger", 10}})}})});
  EXPECT_EQ(StepUnits(), "L1 Attack h1 20001\nL1 HIT h2 0\nL1 AngerAdd/s1 h2 10\nL1 AddBuff h2 15\n");
  StepUnits();
  ASSERT_EQ(Hero(2).buffList.size(), 1u);
  EXPECT_EQ(Hero(2).buffList[0].loop, 1);
  EXPECT_EQ(StepUnits(), "L2 Attack h1 20001\nL2 HIT h2 0\nL2 AddBuff h2 15\n");  // no second add event
  ASSERT_EQ(Hero(2).buffList.size(), 1u);
  EXPECT_EQ(Hero(2).buffList[0].srcIndex, 1);
  EXPECT_EQ(Hero(2).buffList[0].loopmax, 3);
  EXPECT_EQ(Hero(2).buffList[0].loop, 1);
}

// Show ids are 100 + id, so 110 and 111 tell the tenth buff from the eleventh. Each add event
// gives 1 anger, so 10 means that ten ran.
TEST_F(Buffs, TheEleventhBuffIsRefusedWithoutUnit) {
  std::vector<std::string> templates;
  std::vector<Json> gives;
  for (int id = 1; id <= 11; ++id) {
    templates.push_back(Buff(id, 100 + id, {}, {{"add", Act("add_anger", {{"anger", 1}})}}));
    gives.push_back(Act("insert_buff", {{"buff_id", id}, {"loop", 0}, {"possible", 10000}}));
  }
  templates.push_back(Skill(20001, {Entry("skill_target_des_one", gives, 0)}));
  Start(templates);
  const std::string units = StepUnits();
  EXPECT_NE(units.find("AddBuff h2 110"), std::string::npos);
  EXPECT_EQ(units.find("AddBuff h2 111"), std::string::npos);
  EXPECT_EQ(Hero(2).buffList.size(), 10u);
  EXPECT_EQ(Hero(2).Anger(), 10);  // the refused buff ran no add event
}

// The counter goes from 0 to 1 and then to 2, which meets loopmax 2. The unchecked steps between
// are hero 1 waiting.
TEST_F(Buffs, DamageOverTwoActionsThenTakenOff) {
  Start({GiveBuff(7, 2), Buff(7, 15, {}, {{"loop", Act("buff_damage", {{"is_self", 0}, {"damage", 40}})}})});
  GiveOnce();
  // The bearer's next two common actions start with the damage; the second ends the buff.
  EXPECT_EQ(StepUnits(), "L1 Hurt/s1 h2 40\nL1 Attack h2 20009\n");
  StepUnits();
  EXPECT_EQ(StepUnits(), "L2 Hurt/s1 h2 40\nL2 Attack h2 20009\nL2 RemoveBuff h2 15\n");
  StepUnits();
  EXPECT_EQ(StepUnits(), "L3 Attack h2 20009\n");
}

// With loopmax 0 the counter is at its limit from the start (0 >= 0), so the loop damage never
// shows, while the add event's 50 stays in slot 4.
TEST_F(Buffs, PermanentBuffRunsNoLoopEventsAndStays) {
  Start({GiveBuff(7, 0), Buff(7, 15, {}, {{"add", Act("buff_attr", {{"key", 4}, {"value", 50}})},
                                            {"loop", Act("buff_damage", {{"is_self", 0}, {"damage", 40}})}})});
  for (int i = 0; i < 8; ++i) EXPECT_EQ(StepUnits().find("Hurt"), std::string::npos);
  ASSERT_EQ(Hero(2).buffList.size(), 1u);
  EXPECT_EQ(Hero(2).GetBuffAttrValue(4), 50);
}

// The stun blocks the skill but not the counting: the lost action brings loop to loopmax 1, so the
// buff ends there and hero 2 attacks the next time.
TEST_F(Buffs, StunLosesExactlyOneAction) {
  Start({GiveBuff(7, 1), Buff(7, 15, {1}, {{"loop", Act("buff_damage", {{"is_self", 0}, {"damage", 40}})}})});
  GiveOnce();
  EXPECT_TRUE(CBuffControl::BuffInStatus(Hero(2), 1));
  EXPECT_FALSE(Hero(2).CanAction());
  // No skill unit, the loop event still runs, and the buff is taken off.
  EXPECT_EQ(StepUnits(), "L1 Hurt/s1 h2 40\nL1 RemoveBuff h2 15\n");
  StepUnits();
  EXPECT_EQ(StepUnits(), "L2 Attack h2 20009\n");
}

// The buff hero 1 gives itself starts at loop 0 and must still be there after the super skill; a
// common action would have made it 1.
TEST_F(Buffs, SuperSkillActionsDoNotCountBuffsOn) {
  Start({GiveBuff(7, 2, "skill_target_self"), Buff(7, 15, {}, {})});
  StepUnits();
  ASSERT_EQ(Hero(1).buffList.size(), 1u);
  manager().PushPlayerCommand(1);
  StepUnits();  // hero 1's super skill (20009)
  EXPECT_EQ(Hero(1).buffList[0].loop, 0);
}

TEST_F(Buffs, AttributeBuffsOnOneSlotAreTakenBackExactly) {
  // Buff 5 lowers defence by 500 for two actions, buff 6 raises it by 300 for one.
  Start({Skill(20001, {Entry("skill_target_self",
                             {Act("insert_buff", {{"buff_id", 5}, {"loop", 2}, {"possible", 10000}}),
                              Act("insert_buff", {{"buff_id", 6}, {"loop", 1}, {"possible", 10000}})},
                             0)}),
         Buff(5, 105, {}, {{"add", Act("buff_attr", {{"key", 4}, {"value", -500}})}}),
         Buff(6, 106, {}, {{"add", Act("buff_attr", {{"key", 4}, {"value", 300}})}})});
  CSquareHero& hero = Hero(1);
  hero.comSkill1 = {20001, 10000};
  StepUnits();  // applied: -500 + 300
  EXPECT_EQ(hero.GetBuffAttrValue(4), -200);
  // Waiting from here on keeps the buffs from being given again once they end.
  hero.comSkill1 = {20009, 10000};
  hero.comSkill2 = {20009, 0};
  StepUnits();
  StepUnits();  // hero 1's next action ends buff 6
  EXPECT_EQ(hero.buffList.size(), 1u);
  // Taking buff 6 off subtracts just its own value: -200 - 300 = -500. A result held at 0 or
  // above, as CAttr::AttrSub gives, would fail here.
  EXPECT_EQ(hero.GetBuffAttrValue(4), -500);
  StepUnits();
  StepUnits();  // and the one after ends buff 5
  EXPECT_TRUE(hero.buffList.empty());
  EXPECT_EQ(hero.GetBuffAttrValue(4), 0);
}

// With loopmax 0 no action ends this buff, so the empty list is the work of ClearFight. Army and
// anger are set to values of their own to show that they carry over.
TEST_F(Buffs, NextWaveStartsWithoutBuffs) {
  Start({GiveBuff(7, 0), Buff(7, 15, {}, {{"add", Act("buff_attr", {{"key", 4}, {"value", 50}})}})});
  StepUnits();
  CSquareHero& hero = Hero(2);
  ASSERT_EQ(hero.buffList.size(), 1u);
  hero.SetCurArmy(300);
  hero.SetAnger(60);
  hero.ClearFight();
  EXPECT_TRUE(hero.buffList.empty());
  EXPECT_EQ(hero.GetBuffAttrValue(4), 0);
  EXPECT_EQ(hero.CurArmy(), 300);
  EXPECT_EQ(hero.Anger(), 60);
}

}  // namespace
