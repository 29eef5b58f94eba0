/*
 * Feeds hand-made hero actions to FReportParse::parse and checks the sections that come out.
 * CmdAct turns short rows of unit code, hero and parameter into the protobuf step, and the parsing
 * tests then look at list[0], the opening section, and at the skill sections after it. Units
 * before the first Attack land in the pre lists and later ones in the hit lists, with AngerSub as
 * the exception. Some tests build records directly or compare text dumps of whole section lists.
 */
#include "battle/report/section.h"

#include <gtest/gtest.h>

#include "battle/test_support/unit_dump.h"
#include "fight/module_fight.pb.h"

namespace {

// Member order matters, because rows are positional lists: {Hurt, 2, 40} is code, hero and param,
// while loop and src fall back to 1 and 0.
struct ActedUnit {
  int code;
  int hero;
  int param;
  int loop = 1;
  int src = 0;
};

// Packs the source into the thousands of actionid: Hurt with src 1 is sent as Hurt + 1000, and src
// 0 sends the bare code. Units keep the order of the list, which decides what counts as before the
// first Attack.
module_fight::PBCmdAct CmdAct(std::initializer_list<ActedUnit> units) {
  module_fight::PBCmdAct act;
  for (const ActedUnit& u : units) {
    auto* unit = act.add_cmd_list();
    unit->set_loop(u.loop);
    unit->set_actionid(u.code + 1000 * u.src);
    unit->set_heroindex(u.hero);
    unit->set_param(u.param);
  }
  return act;
}

namespace sections {
using namespace module_fight;

// Without an Attack unit nothing opens a second section, so all six units end in list[0], even the
// AngerSub that goes to its hit list.
TEST(Sections, ActionWithoutSkillIsOneOpeningSection) {
  FSectionList list = FReportParse::parse(CmdAct({{Hurt, 2, 40, 3, 1}, {Cure, 2, 10, 3}, {AngerAdd, 2, 30, 3},
                                               {AngerSub, 3, 0, 3}, {Dead, 4, 0, 3}, {RemoveBuff, 2, 15, 3}}));
  ASSERT_EQ(list.size(), 1u);
  const FSection& s = list[0];
  EXPECT_EQ(s.loop, 3);
  EXPECT_EQ(s.actionId, NONE);
  EXPECT_EQ(s.attacker, 0);
  ASSERT_EQ(s._preDamages.size(), 1u);
  EXPECT_EQ(s._preDamages[0].get_value(), 40);
  ASSERT_NE(s.getCureByHeroIndex(2, true), nullptr);
  ASSERT_NE(s.getMoralByHeroIndex(2, true), nullptr);
  // AngerSub always goes to the hit list.
  ASSERT_NE(s.getMoralByHeroIndex(3, false), nullptr);
  EXPECT_EQ(s.getMoralByHeroIndex(3, true), nullptr);
  ASSERT_EQ(s._preDeathes.size(), 1u);
  EXPECT_FALSE(s.isHeroDied(4));  // only the hit list counts
  ASSERT_EQ(s.preBuffs.size(), 1u);
  // A removal is stored as the negated id in the same list as additions, so RemoveBuff 15 becomes
  // -15.
  EXPECT_EQ(s.preBuffs[0].get_value(), -15);
  EXPECT_TRUE(s._damages.empty());
}

// The step starts with Attack and still gets an opening section, so two Attack units give three
// sections and the first skill is list[1].
TEST(Sections, AttackUnitsOpenSections) {
  FSectionList list = FReportParse::parse(
      CmdAct({{Attack, 1, 20001, 2}, {HIT, 9, 0, 2}, {Hurt, 9, 300, 2}, {Hurt, 9, 200, 2}, {HIT, 9, 0, 2},
           {Attack, 9, 20002, 2}, {Hurt, 1, 5, 2}}));
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].loop, 2);  // set by the first Attack unit before it opens the next section
  EXPECT_TRUE(list[0]._preDamages.empty());
  const FSection& skill = list[1];
  EXPECT_EQ(skill.attacker, 1);
  EXPECT_EQ(skill.skillId, 20001);
  EXPECT_EQ(skill.actionId, Attack);
  // Hero 9 is named by two HIT units but listed once.
  EXPECT_EQ(skill._hiter, std::vector<int>{9});
  // Hurt units on one hero within a section share a record that keeps both the single amounts and
  // their sum: 300 + 200 = 500.
  ASSERT_EQ(skill._damages.size(), 1u);
  EXPECT_EQ(skill._damages[0].get_values(), (std::vector<int>{300, 200}));
  EXPECT_EQ(skill._damages[0].get_value(), 500);
  EXPECT_EQ(list[2].attacker, 9);
  ASSERT_EQ(list[2]._damages.size(), 1u);
  EXPECT_TRUE(list[2]._preDamages.empty());  // pre only before the step's first skill unit
}

// The big step gives three sections and the small one two, so the pairs cover a shrinking list, a
// growing one and one of unchanged size.
TEST(Sections, ParsingIntoAUsedListGivesWhatAFreshParseGives) {
  const PBCmdAct big = CmdAct({{Attack, 1, 20001, 2}, {HIT, 9, 0, 2}, {Hurt, 9, 300, 2}, {AddBuff, 9, 7, 2},
                            {Attack, 9, 20002, 2}, {Hurt, 1, 5, 2}, {Dead, 1, 0, 2}, {AngerAdd, 9, 50, 2}});
  const PBCmdAct small = CmdAct({{Hurt, 2, 40, 3, 1}, {Attack, 2, 20003, 3}, {Dodge, 4, 0, 3}});
  // Larger before smaller and the other way round: nothing of the last step is left over.
  for (const auto& [before, after] : {std::pair{&big, &small}, std::pair{&small, &big}, std::pair{&big, &big}}) {
    FSectionList used;
    FReportParse::parse(*before, used);
    FReportParse::parse(*after, used);
    EXPECT_EQ(battle_test::DumpSections(used), battle_test::DumpSections(FReportParse::parse(*after)));
  }
}

// Dead and Relive for one hero meet in one record: hero 3 is first marked dead, then gets the
// relive flag and 4000 blood. Hero 5 has no Dead unit, and Relive alone makes its record.
TEST(Sections, DeathThenReliveAndReliveAlone) {
  FSectionList list =
      FReportParse::parse(CmdAct({{Attack, 1, 20001}, {Dead, 3, 0}, {Relive, 3, 4000}, {Relive, 5, 700}, {Relive, 5, 0}}));
  ASSERT_EQ(list.size(), 2u);
  const FDeath* three = list[1].getDeathByHeroIndex(3, false);
  ASSERT_NE(three, nullptr);
  EXPECT_TRUE(three->isRelive);
  EXPECT_EQ(three->blood, 4000);
  // Being revived in the same section does not undo the death, since the record stays in the hit
  // list.
  EXPECT_TRUE(list[1].isHeroDied(3));
  const FDeath* five = list[1].getDeathByHeroIndex(5, false);
  ASSERT_NE(five, nullptr);
  EXPECT_TRUE(five->isRelive);
  EXPECT_EQ(five->blood, 700);  // a later 0 does not replace it
  EXPECT_EQ(list[1]._deathes.size(), 2u);
}

// The values are levels reached and not differences, so 60 followed by 0 reads as 0, not as a sum
// of 60.
TEST(Sections, MoraleFollowsTheLastChange) {
  FSectionList list = FReportParse::parse(CmdAct({{Attack, 1, 20001}, {AngerAdd, 2, 60}, {AngerSub, 2, 0}}));
  const FMoral* moral = list[1].getMoralByHeroIndex(2, false);
  ASSERT_NE(moral, nullptr);
  EXPECT_EQ(moral->moral_value, (std::vector<int>{60, 0}));
  EXPECT_EQ(moral->get_value(), 0);
  FMoral sub(4, 30);
  sub.addValue(-45);
  // The sign is dropped when the level is read: the last entry is -45 and the answer is 45.
  EXPECT_EQ(sub.get_value(), 45);
}

// The show id before the Attack unit goes to the opening section, the rest to the skill section.
// Adding and removing buff 15 gives two records in unit order; they neither cancel out nor merge
// as damage does.
TEST(Sections, BuffsShowIdsAndMarks) {
  FSectionList list = FReportParse::parse(
      CmdAct({{AddActionShow, 1, 31}, {Attack, 1, 20001}, {AddBuff, 2, 15}, {RemoveBuff, 2, 15}, {AddActionShow, 2, 32},
           {RemoveActionShow, 2, 32}, {Dodge, 3, 0}, {Block, 2, 0}, {Crit, 2, 0}, {Jianzhen, 2, 0}, {BuQu, 2, 0},
           {Fanji, 1, 150}, {Lianji, 1, 0}, {Killer, 1, 0}, {MakeHurt, 1, 0}, {AttackHurt, 1, 0}, {TeXiao, 1, 0},
           {77, 1, 0, 5}}));
  ASSERT_EQ(list.size(), 2u);
  ASSERT_EQ(list[0].preShowIds.size(), 1u);
  const FSection& s = list[1];
  ASSERT_EQ(s.hitBuffs.size(), 2u);
  EXPECT_EQ(s.hitBuffs[0].get_value(), 15);
  EXPECT_EQ(s.hitBuffs[1].get_value(), -15);
  ASSERT_EQ(s.hitShowIds.size(), 2u);
  EXPECT_EQ(s.hitShowIds[1].get_value(), -32);
  EXPECT_NE(s.getDodgeByHeroIndex(3), nullptr);
  EXPECT_NE(s.getBlockByHeroIndex(2), nullptr);
  EXPECT_NE(s.getCritByHeroIndex(2), nullptr);
  EXPECT_NE(s.getJianRenByHeroIndex(2), nullptr);
  EXPECT_NE(s.getBuQuByHeroIndex(2), nullptr);
  EXPECT_NE(s.getFanjiByHeroIndex(1), nullptr);
  EXPECT_NE(s.getLianjiByHeroIndex(1), nullptr);
  EXPECT_EQ(s.getDodgeByHeroIndex(2), nullptr);
  // Codes no section shows only carry their loop.
  EXPECT_EQ(s.loop, 5);
  EXPECT_TRUE(s.preXinjiBuff.empty() && s.hitXinjiBuff.empty());
}

// An Attack unit's loop goes to the section it closes, and the new section waits for a later unit
// to set its own. Nothing follows here, so it keeps the initial 0.
TEST(Sections, SkillUnitLastKeepsLoopZero) {
  FSectionList list = FReportParse::parse(CmdAct({{Hurt, 2, 1, 4}, {Attack, 1, 20001, 4}}));
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].loop, 4);
  EXPECT_EQ(list[1].loop, 0);
}

TEST(Sections, VisibleTargets) {
  FSectionList dodged = FReportParse::parse(CmdAct({{Attack, 1, 20001}, {HIT, 2, 0}, {Dodge, 2, 0}, {HIT, 3, 0}, {Dodge, 3, 0}}));
  EXPECT_EQ(dodged[1].get_gethiters(), (std::vector<int>{2, 3}));
  FSectionList healed = FReportParse::parse(CmdAct({{Attack, 1, 20001}, {HIT, 4, 0}, {Cure, 4, 100}, {Cure, 5, 100}}));
  EXPECT_EQ(healed[1].get_gethiters(), (std::vector<int>{4, 5}));
  // A reflected hurt on a hero that was not targeted does not make it hit.
  FSectionList mixed = FReportParse::parse(
      CmdAct({{Attack, 1, 20001}, {HIT, 2, 0}, {Hurt, 1, 30}, {Hurt, 2, 70}, {AddBuff, 6, 15}, {Dead, 7, 0}}));
  FSection& s = mixed[1];
  // The order goes by kind and not by unit: the killed hero 7 comes before hero 6, whose buff unit
  // came first.
  EXPECT_EQ(s.get_gethiters(), (std::vector<int>{2, 7, 6}));
  // IsHiter is set by the get_gethiters call above, so these two checks have to come after it.
  EXPECT_TRUE(s.getDamageByHeroIndex(2, false)->get_IsHiter());
  EXPECT_FALSE(s.getDamageByHeroIndex(1, false)->get_IsHiter());
}

TEST(Sections, DebugText) {
  FSectionList list = FReportParse::parse(CmdAct({{Hurt, 3, 5}, {Attack, 1, 20001}, {Hurt, 2, 70}, {Cure, 1, 9}, {Dead, 2, 0}}));
  EXPECT_EQ(list[1].toString(), "1使用技能20001发动攻击,2掉血70,1加血9,2死亡");
  // The opening section prints its pre records, with attacker and skill still 0.
  EXPECT_EQ(list[0].toString(), "0使用技能0发动攻击,3掉血5,");
}

// A later false, or a blood value of 0 or less, leaves what was set before.
TEST(Sections, SettersOnlySwitchOn) {
  FDeath death(3, true, 0);
  death.set_IsRelive(false);
  death.set_Blood(-5);
  EXPECT_TRUE(death.get_IsRelive());
  EXPECT_EQ(death.get_Blood(), 0);
  FDamage damage(2, 10);
  damage.set_IsHiter(true);
  damage.set_IsHiter(false);
  EXPECT_TRUE(damage.get_IsHiter());
}

}  // namespace sections
}  // namespace
