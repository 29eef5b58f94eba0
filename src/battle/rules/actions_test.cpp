// The command units each action writes, one row per case, against one golden file.
#include <functional>

#include <gtest/gtest.h>

#include "battle/rules/damage_actions.h"
#include "battle/test_support/battle_fixture.h"
#include "battle/test_support/golden.h"
#include "battle/test_support/template_lines.h"
#include "battle/test_support/unit_dump.h"

namespace {

using namespace battle_test::tpl;
using battle_test::HeroBuilder;
using battle_test::ReportBuilder;
using battle_test::ScriptedDice;
using Tweak = std::function<void(ReportBuilder&)>;
using Check = std::function<void(battle_test::BattleFixture&)>;

// Hero 1 (source slot 0, skill 20001 on every common action) against hero 2
// (destination slot 0, skill 20009 that does nothing); the source acts first.
struct ActionRow {
  // Heads the row's block in the golden file and names the row in failure messages, so renaming a
  // row changes the golden text.
  const char* name;
  // The template lines loaded for this row. Each row also lists the empty skill 20009, because
  // hero 2's common action refers to it.
  std::vector<std::string> templates;
  Tweak tweak;            // more heroes or attributes
  std::vector<int> dice;  // then every dice is 0
  // How many times the fight is stepped. Some rows spell out the default 1 to reach the check that
  // follows it.
  int steps = 1;
  // Runs after the steps, for state worth checking by value beside the golden text; an empty one
  // is skipped.
  Check check = {};
};

// Wraps the actions in skill 20001, the one hero 1 uses by default, with a single target entry. A
// row that gives no other `dodge` gets 0, and hit_test_per_target passes none at all.
std::string Hit(std::vector<Json> actions, const char* target = "skill_target_des_one", std::optional<int> dodge = 0) {
  return Skill(20001, {Entry(target, std::move(actions), dodge)});
}

// The tweak runs last, on a report that already has both heroes and the wave, so it can change
// slot 0 or add further slots.
ReportBuilder Base(const ActionRow& row) {
  ReportBuilder report;
  report.Src(5000, 1).Hero(0, 1).Common(20001, 10000, 20001);
  report.Dec(4000, 1001).Hero(0, 2).Common(20009, 10000, 20009);
  report.Wave(0, 0);
  if (row.tweak) row.tweak(report);
  return report;
}

// Edits a hero already in the report. The protobuf accessors do not create missing elements, so
// `i` must name a hero that Base or the tweak has added.
HeroBuilder SrcHero(ReportBuilder& r, int i = 0) { return HeroBuilder(r.report().mutable_square()->mutable_src(0)->mutable_herolist(i)); }
HeroBuilder DecHero(ReportBuilder& r, int i = 0) { return HeroBuilder(r.report().mutable_square()->mutable_dec(0)->mutable_herolist(i)); }

std::vector<ActionRow> Rows() {
  const std::string noop = Skill(20009, {});
  return {
      {"full_hit_kills", {Hit({Act("skill_damage", {{"coeff", 25000}, {"crit", 0}}, 3)}), noop},
       [](ReportBuilder& r) { DecHero(r).Army(300, 1000); }, {}, 1,
       [](battle_test::BattleFixture& f) { EXPECT_EQ(f.Hero(1).Damage(), 500); }},
      {"full_hit_crit_block_anger", {Hit({Act("common_damage", {{"coeff", 10000}})}), noop},
       [](ReportBuilder& r) {
         SrcHero(r).Attr(10, 5000).Attr(12, 5000);
         // The last attribute here is also set on the target in the next two rows, which follow
         // the anger a target gains from damage.
         DecHero(r).Attr(8, 5000).Attr(53, 4000).Attr(50, 10);
       },
       {0, 0}},
      // 200 x coeff: hits of 50, 51 and 120 on a maximum army of 1000 give 0, 1 and 2 anger steps.
      {"anger_from_damage_50_51_120",
       {Hit({Act("common_damage", {{"coeff", 2500}}), Act("common_damage", {{"coeff", 2550}}),
             Act("common_damage", {{"coeff", 6000}})}),
        noop},
       [](ReportBuilder& r) { DecHero(r).Army(5000, 1000).Attr(50, 10); }, {}},
      // A target without a maximum army gets no anger from damage (and no division by zero).
      {"anger_without_maximum_army", {Hit({Act("common_damage", {{"coeff", 10000}})}), noop},
       [](ReportBuilder& r) { DecHero(r).Army(1000, 0).Attr(50, 10); }, {}},
      {"attacker_passive_cancels_the_hit",
       {Hit({Act("common_damage", {{"coeff", 10000}})}), noop,
        Passive(70, {{"before_actions",
                      {PassiveEntry{{Entry("skill_target_self", {Act("effect_makedamage", {{"damage_effect", -10000}})})},
                                    15}}}})},
       [](ReportBuilder& r) { SrcHero(r).Passive(70); }, {}, 1,
       [](battle_test::BattleFixture& f) { EXPECT_EQ(f.Hero(1).Damage(), 0); }},
      {"target_passive_lowers_and_shows",
       {Hit({Act("common_damage", {{"coeff", 10000}})}), noop,
        Passive(71, {{"before_actions",
                      {PassiveEntry{{Entry("skill_target_self",
                                           {Act("effect_damage", {{"fight_action", 17}, {"effect_damage", -3000}}, 4)})},
                                    3}}}})},
       [](ReportBuilder& r) {
         // 1100 less the default defence of 100 makes a hit of 1000, a round number to lower: at
         // -3000 it becomes 1000 x 7000 / 10000 = 700.
         SrcHero(r).Attr(40, 1100);
         // Loading template 71 is not enough; the hero has to carry the passive id for it to take
         // part in the fight.
         DecHero(r).Passive(71);
       },
       {}},
      // 10001 damage lowered by 0.01 %: 10000 in single precision (double precision would say 9999).
      {"target_passive_lowers_in_single_precision",
       {Hit({Act("common_damage", {{"coeff", 10000}})}), noop,
        Passive(71, {{"before_actions",
                      {PassiveEntry{{Entry("skill_target_self", {Act("effect_damage", {{"fight_action", 0}, {"effect_damage", -1}})})},
                                    3}}}})},
       [](ReportBuilder& r) {
         SrcHero(r).Attr(40, 10101);  // less the default defence of 100: a hit of 10001
         // An army of 20000 outlasts the hit, so the rounding can be read from what is left: 20000
         // - 10000 = 10000, where a damage of 9999 would leave 10001.
         DecHero(r).Army(20000, 20000).Passive(71);
       },
       {}, 1, [](battle_test::BattleFixture& f) { EXPECT_EQ(f.Hero(2).CurArmy(), 10000); }},
      {"target_passive_reflects",
       {Hit({Act("common_damage", {{"coeff", 10000}})}), noop,
        Passive(72, {{"before_actions",
                      {PassiveEntry{{Entry("reflect", {Act("effect_damage_ft", {{"effect_damage", -3000}})})}, 3}}}})},
       [](ReportBuilder& r) {
         // The same hit of 1000 as in target_passive_lowers_and_shows, so the two golden blocks
         // can be compared directly.
         SrcHero(r).Attr(40, 1100);
         DecHero(r).Passive(72);
       },
       {}},
      {"skill_damage2_per_position",
       {Hit({Act("skill_damage2", {{"coeff", {10000, 5000}}, {"crit", 0}})}, "skill_target_des_all"), noop},
       [](ReportBuilder& r) {
         // Heroes 3 and 4 join hero 2 on the destination side, which makes three targets for a
         // list of two coefficients. Position 0 has 10000 and position 1 has 5000, while the third
         // target lies past the end of the list and puts that case into the golden file.
         auto dec = r.report().mutable_square()->mutable_dec(0);
         battle_test::SquareBuilder(dec).Hero(1, 3).Common(20009, 10000, 20009);
         battle_test::SquareBuilder(dec).Hero(2, 4).Common(20009, 10000, 20009);
       },
       {}},
      {"army_damage_of_own_maximum",
       {Hit({Act("army_damage", {{"is_self", 1}, {"coeff", 1000}, {"damage", 50}}, 2, 31, 32)}), noop},
       [](ReportBuilder& r) { SrcHero(r).Army(3000); }, {}},
      {"current_army_damage_capped",
       {Hit({Act("buff_curarmy_damage", {{"coeff", 10000}})}), noop}, [](ReportBuilder& r) { DecHero(r).Army(25000); },
       {}},
      {"death_damage_always_kills", {Hit({Act("death_damage", nullptr)}), noop}, {}, {}},
      {"hit_test_per_target",
       {Hit({Act("add_anger", {{"anger", 5}})}, "skill_target_des_all", std::nullopt), noop},
       [](ReportBuilder& r) {
         // The 5000 set here meets the row's last two draws at its edge: 5000 is equal to it and
         // 5001 just above. Changing one without the other would lose the boundary case.
         SrcHero(r).Attr(6, 5000);
         auto dec = r.report().mutable_square()->mutable_dec(0);
         // A second target, so that the hit test has to be made more than once within a single
         // skill.
         battle_test::SquareBuilder(dec).Hero(1, 3).Common(20009, 10000, 20009);
       },
       {0, 5000, 5001}},
      {"allies_are_never_tested",
       {Hit({Act("add_anger", {{"anger", 5}})}, "skill_target_self", 1), noop},
       [](ReportBuilder& r) { SrcHero(r).Attr(6, -1); }, {}},
      {"cures",
       {Hit({Act("skill_cure", {{"coeff", 5000}}), Act("army_cure", {{"coeff", 1000}}), Act("damage_cure", {{"coeff", 5000}})},
            "skill_target_self"),
        noop},
       [](ReportBuilder& r) { SrcHero(r).Army(100, 4000); }, {}},
      {"fixed_cures",
       {Hit({Act("fixed_cure", {{"value", 0}}), Act("fixed_cure", {{"value", 500}}, 1, 41, 42)}, "skill_target_self"),
        noop},
       [](ReportBuilder& r) { SrcHero(r).Army(800, 1000); }, {}, 1,
       [](battle_test::BattleFixture& f) { EXPECT_EQ(f.Hero(1).action_cure_, 200); }},
      {"life_steal",
       {Skill(20001, {Entry("skill_target_des_one", {Act("death_damage", nullptr)}, 0),
                      Entry("skill_target_self",
                            {Act("damage_fixed_cure", {{"coeff", 3000}}),
                             Act("damage_fixed_cure", {{"value", 500}, {"limit_by_damage", 1}})})}),
        noop},
       [](ReportBuilder& r) {
         // With 100 of 5000 there is room for 4900, well above the fixed cure of 500, so the
         // maximum army does not cut that cure short. Since 500 is also more than the 200 damage
         // done, limit_by_damage has something to limit. The next row takes the hero at full army.
         SrcHero(r).Army(100, 5000);
         DecHero(r).Army(50, 100);  // the death damage makes 200
       },
       {}},
      {"life_steal_at_full_army",
       {Skill(20001, {Entry("skill_target_des_one", {Act("common_damage", {{"coeff", 10000}})}, 0),
                      Entry("skill_target_self", {Act("damage_fixed_cure", {{"coeff", 3000}}, 1, 5, 6)})}),
        noop},
       {}, {}},
      {"anger_up_and_down",
       {Hit({Act("add_anger", {{"anger", -30}}), Act("sub_anger", {{"anger", 45}}), Act("add_anger", {{"anger", 500}})}),
        noop},
       [](ReportBuilder& r) { DecHero(r).Anger(20, 100); }, {}},
      {"insert_buff_chance",
       {Hit({Act("insert_buff", {{"buff_id", 5}, {"loop", 2}, {"possible", 5000}}),
             Act("insert_buff", {{"buff_id", 6}, {"loop", 2}, {"possible", 5000}})}),
        noop, Buff(5, 105, {}, {}), Buff(6, 106, {}, {})},
       {}, {0, 4999, 5000}},
      {"insert_buff_without_template",
       {Hit({Act("insert_buff", {{"buff_id", 77}, {"loop", 2}, {"possible", 10000}})}), noop}, {}, {}},
      {"double_attack_repeats_once",
       {Skill(20001, {Entry("skill_target_des_one", {Act("common_damage", {{"coeff", 10000}})}, 0),
                      Entry("skill_target_self", {Act("double_attack", {{"rand", 9999}}), Act("add_anger", {{"anger", 7}})})}),
        noop},
       {}, {}},
      {"double_attack_chance",
       {Skill(20001, {Entry("skill_target_self", {Act("double_attack", {{"rand", 0}})})}), noop}, {}, {0}},
      {"counter_attack",
       {Hit({Act("fanji_damage", {{"value", 150}}, 6)}), noop},
       [](ReportBuilder& r) { SrcHero(r).Common(20001, 4000, 20001); }, {}},
      // The attacker's passive on hurting someone counters the hero it just killed.
      {"counter_attack_on_the_dead",
       {Hit({Act("death_damage", nullptr)}), noop,
        Passive(73, {{"cmd_actions",
                      {PassiveEntry{{Entry("handed_over", {Act("fanji_damage", {{"value", 150}})}, 0)}, 20}}}})},
       [](ReportBuilder& r) { SrcHero(r).Passive(73); }, {}},
      {"use_skill",
       {Hit({Act("use_skill", {{"skill_id", 20005}})}), noop,
        Skill(20005, {Entry("skill_target_des_one", {Act("add_anger", {{"anger", 9}})}, 0)})},
       {}, {}},
      {"use_skill_of_itself_is_bounded",
       {Hit({Act("use_skill", {{"skill_id", 20001}})}, "skill_target_self"), noop}, {}, {}},
      {"relive", {Hit({Act("relive", {{"coeff", 2000}})}, "skill_target_self"), noop},
       [](ReportBuilder& r) { SrcHero(r).Army(100, 5000); }, {}},
  };
}

// The effect rates scale in single precision: rows where single and double precision part.
struct RateRow {
  // The amount before scaling.
  int value;
  // A change in ten-thousandths: -3000 takes off 30 per cent, 5000 adds half, 0 would change
  // nothing and -10000 leaves nothing.
  int rate;
  int single;  // what the rules give
  int double_; // what double precision would give
};

// 10001 at -1 shows where the precisions part. 10001 x 9999 is 99999999, but floats of that size
// lie 8 apart, so it becomes 100000000 and the result is 10000; a double keeps 9999.9999, which is
// cut to 9999. At 17902 and 5000 it goes the other way: the product 268530000 rounds down to
// 268529984 and gives 26852. The last two rows are controls where both agree.
TEST(EffectRates, ScaleInSinglePrecision) {
  for (const RateRow& row : {RateRow{10001, -1, 10000, 9999}, RateRow{17902, 5000, 26852, 26853},
                             RateRow{1000, -3000, 700, 700}, RateRow{1000, -10000, 0, 0}}) {
    SCOPED_TRACE(std::to_string(row.value) + " at " + std::to_string(row.rate));
    EXPECT_EQ(ScaleBySingleRate(row.value, row.rate), row.single);
    // Works out the double column as well, so a row that claims a difference is proved to have
    // one. Changing the rule to double precision would fail the first two rows above.
    EXPECT_EQ(static_cast<int>(static_cast<double>(row.value) * (row.rate + 10000.0) / 10000.0), row.double_);
  }
}

class Actions : public battle_test::BattleFixture {};

// All rows run in one test body and their text is joined in row order, so a new row in the middle
// shifts the golden file from there on.
TEST_F(Actions, UnitsOfEachAction) {
  std::string text;
  for (const ActionRow& row : Rows()) {
    SCOPED_TRACE(row.name);
    // The rows share one fixture, so the state of the previous fight has to go before the next
    // row's templates are loaded.
    Reset();
    std::vector<std::string> templates = row.templates;
    LoadTemplates(templates);
    ReportBuilder report = Base(row);
    // The row's own draws are handed out first and zeros after that, which keeps each fight
    // repeatable.
    StartFight(report.Build(), std::make_shared<ScriptedDice>(ScriptedDice::Constant(0, row.dice)));
    text += std::string("== ") + row.name + "\n";
    for (int i = 0; i < row.steps; ++i) {
      std::string units;
      Ret ret = Step(&units);
      // The result name is written along with the units, so a step that ends differently shows
      // even when it writes the same units.
      text += std::string("step ") + RetName(ret) + "\n" + units;
    }
    // Logged errors are part of the expected text, which covers rows such as
    // insert_buff_without_template.
    for (const std::string& e : errors) text += "error: " + e + "\n";
    // The draws are compared too: an action that takes one die more or fewer is noticed even if
    // its units come out the same.
    text += "draws:\n" + dice->DrawLog();
    EXPECT_TRUE(dice->problems().empty());
    // Has to run before the next turn of the loop, whose Reset ends the fight being looked at.
    if (row.check) row.check(*this);
  }
  // Compared once after the loop; the expectations inside it do not stop the test, so one failing
  // row does not hide the rows after it.
  battle_test::ExpectGolden("actions", text);
}

// A repeat is bounded per hero action: the acting hero's repeat leaves the repeat of
// another hero's passive skill in the same step alone.
TEST_F(Actions, DoubleAttackOncePerHeroAction) {
  // Both skills ask for a repeat with a rate of 9999 against dice that are constantly 0, so chance
  // does not stop them and the bound is what ends the repeating. Hero 2's passive 74 uses skill
  // 20006, which carries a repeat of its own.
  LoadTemplates({Skill(20001, {Entry("skill_target_des_one", {Act("common_damage", {{"coeff", 10000}})}, 0),
                               Entry("skill_target_self", {Act("double_attack", {{"rand", 9999}})})}),
                 Skill(20006, {Entry("skill_target_des_one", {Act("add_anger", {{"anger", 1}})}, 0),
                               Entry("skill_target_self", {Act("double_attack", {{"rand", 9999}})})}),
                 Skill(20009, {}),
                 Passive(74, {{"cmd_actions",
                               {PassiveEntry{{Entry("skill_target_self", {Act("use_skill", {{"skill_id", 20006}})})},
                                             3, 1}}}})});
  ReportBuilder report;
  report.Src(5000, 1).Hero(0, 1).Common(20001, 10000, 20001);
  report.Dec(4000, 1001).Hero(0, 2).Common(20009, 10000, 20009).Passive(74);
  report.Wave(0, 0);
  StartFight(report.Build(), std::make_shared<ScriptedDice>(ScriptedDice::Constant(0)));
  std::string units;
  ASSERT_EQ(Step(&units), Ret::Success);
  // Four skill runs are expected, two for each hero. Hero 2 is hurt twice, yet its passive skill
  // appears as one run and one repeat. A bound shared between the heroes would lose the last run,
  // and no bound would add more.
  EXPECT_EQ(units,
            "L1 Attack h1 20001\nL1 HIT h2 0\nL1 Hurt/s1 h2 200\nL1 HIT h1 0\n"   // hero 1's skill
            "L1 Attack h1 20001\nL1 HIT h2 0\nL1 Hurt/s1 h2 200\nL1 HIT h1 0\n"   // its one repeat
            "L1 Attack h2 20006\nL1 HIT h1 0\nL1 AngerAdd/s1 h1 1\nL1 HIT h2 0\n"  // hero 2's passive skill
            "L1 Attack h2 20006\nL1 HIT h1 0\nL1 HIT h2 0\n");  // its own repeat, which adds no anger
}

// Three of the four actions write to the temporary layer and logic_attr writes to the lasting one.
// Each has its own key, 17 to 20, so the results can be read separately.
TEST_F(Actions, LogicAttributesGrowWithLossesAndDeaths) {
  LoadTemplates({Skill(20009, {}),
                 Passive(80, {{"loop_actions",
                               {PassiveEntry{{Entry("skill_target_self",
                                                    {Act("logic_damage_attr", {{"key", 17}, {"value", 200}, {"per", 10}}),
                                                     Act("logic_damage_attr", {{"key", 18}, {"value", 200}, {"per", 10}, {"max", 500}}),
                                                     Act("logic_death_attr", {{"key", 19}, {"value", 100}, {"per", 2}, {"is_self", 1}}),
                                                     Act("logic_attr", {{"key", 20}, {"value", 3}})})}}}}})});
  ReportBuilder report;
  auto src = report.Src(5000, 1);
  // 550 of 1000 is a loss of 45 per cent, chosen to fall between two steps of 10 so that the
  // rounding down shows.
  src.Hero(0, 1).Common(20009, 10000, 20009).Army(550, 1000).Passive(80);
  // An army of 0 makes a hero count as dead. Three dead against a `per` of 2 leave a remainder,
  // which must not count as a second step.
  src.Hero(1, 2).Army(0);
  src.Hero(2, 3).Army(0);
  src.Hero(3, 4).Army(0);
  report.Dec(4000, 1001).Hero(0, 9).Common(20009, 10000, 20009);
  report.Wave(0, 0);
  StartFight(report.Build(), std::make_shared<ScriptedDice>(ScriptedDice::Constant(0)));
  CSquareHero& hero = Hero(1);
  // The loop list fires at the start of the action; read the layers before the after-action pass clears them.
  hero.ClearLogicTempData();
  hero.hero_logic_mgr.HeroActioneEvent(fight(), &hero, &hero);
  // Four whole steps x 200 = 800. Key 18 grows by the same steps but stops at its `max` of 500.
  EXPECT_EQ(hero.mLogicTempAttrData.GetAttrValue(17), 800);  // 45 per cent lost: 4 steps
  EXPECT_EQ(hero.mLogicTempAttrData.GetAttrValue(18), 500);
  EXPECT_EQ(hero.mLogicTempAttrData.GetAttrValue(19), 100);  // 3 dead / 2 = 1 step
  // One firing adds 3, so a value of 3 here also shows that starting the fight has not fired the
  // list yet.
  EXPECT_EQ(hero.mLogicAttrData.GetAttrValue(20), 3);
  // The step fires the list twice more, at the start of the action and after it. The lasting layer
  // therefore goes 3 + 3 + 3 = 9, while the temporary layer is cleared in between and reads 800
  // again and not a multiple of it.
  Step();
  // After every step the temporary layer is emptied and the loop list fires again.
  EXPECT_EQ(hero.mLogicTempAttrData.GetAttrValue(17), 800);
  EXPECT_EQ(hero.mLogicAttrData.GetAttrValue(20), 9);  // the lasting layer grows at each firing
}

}  // namespace
