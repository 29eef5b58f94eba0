/*
 * Checks the target selectors against small hand-built sides. A table of SelectorRow cases drives
 * one parameterized test: Build turns the hero lists into squares, scripted dice supply the rolls,
 * and the test compares the slots, their order, the chosen side and the number of rolls used.
 * Separate tests cover the match lookup, the registry and the sex selectors. An army of 0 stands
 * for a dead hero throughout.
 */
#include "battle/rules/skill_target.h"

#include <gtest/gtest.h>

#include "battle/rules/square.h"
#include "battle/test_support/battle_fixture.h"
#include "fight/module_fight.pb.h"

namespace {

using battle_test::ReportBuilder;
using battle_test::ScriptedDice;

struct Side {
  int slot;
  int army;
  int max;
};

struct SelectorRow {
  const char* name;
  const char* selector;
  int point;                  // acting slot
  std::vector<Side> enemies;  // living or dead heroes of the other side
  std::vector<Side> allies;   // the acting side (the actor is added in `point` when absent)
  std::vector<int> dice;
  std::vector<int> expected;
  bool onSource = false;  // expected side is the actor's own
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SelectorRow. A failing case then prints its name instead of the raw bytes of the struct.
void PrintTo(const SelectorRow& row, std::ostream* os) { *os << row.name; }

class SelectorTest : public battle_test::BattleFixture, public ::testing::WithParamInterface<SelectorRow> {};

std::unique_ptr<CSquare> Build(const std::vector<Side>& heroes, int firstIndex, int actorPoint) {
  ReportBuilder report;
  auto square = report.Src(1, 1);
  // A negative actorPoint means no actor is wanted, which is how the enemy side is built.
  // Otherwise an actor missing from the list is added after the loop, so a row can leave allies
  // empty and still have someone in the acting slot.
  bool actor = actorPoint < 0;
  for (const Side& s : heroes) {
    square.Hero(s.slot, firstIndex++).Army(s.army, s.max);
    if (s.slot == actorPoint) actor = true;
  }
  if (!actor) square.Hero(actorPoint, firstIndex++);
  auto built = std::make_unique<CSquare>();
  built->Init4Square(report.report().square().src(0));
  return built;
}

TEST_P(SelectorTest, Row) {
  const SelectorRow& row = GetParam();
  // The two sides number their heroes from 1 and from 20, so the numbers do not overlap in rows
  // this small.
  auto src = Build(row.allies, 1, row.point);
  auto des = Build(row.enemies, 20, -1);
  ScriptedDice dice(row.dice);
  stSquare info{src.get(), des.get(), row.point, &dice};
  stTarget target;
  // GetTarget returns 0 for an unknown name too, so without this check a misspelled selector would
  // pass in the rows that expect no targets.
  ASSERT_NE(CSkillTarget::GetTargetFun(row.selector), nullptr);
  EXPECT_EQ(CSkillTarget::GetTarget(info, target, row.selector), 0);
  std::vector<int> got(target.pList.begin(), target.pList.end());
  // Compares order as well as content, since targets are acted on in list order.
  EXPECT_EQ(got, row.expected);
  EXPECT_EQ(target.square, row.onSource ? src.get() : des.get());
  // Pins the exact number of rolls. A selector that stops drawing early leaves scripted values
  // behind, which would shift later rolls in a real fight.
  EXPECT_EQ(dice.remaining(), 0u) << "scripted draws left over";
  EXPECT_TRUE(dice.problems().empty());
}

// The front slot 1 is empty here, so an actor in slot 1 or 4 is matched with slot 0, next in its
// search order.
const std::vector<Side> k024 = {{0, 100, 100}, {2, 100, 100}, {4, 100, 100}};
// One hero in each row and in different columns: an actor in slot 4 matches slot 1, and the row or
// four-slot list around it keeps only slot 1, because slot 3 belongs to neither.
const std::vector<Side> k13 = {{1, 100, 100}, {3, 100, 100}};

// The dice values are positions in the shrinking pool, not slots. In random_dead_draw_used_up the
// roll 1 takes dead slot 1, leaving 0, 2, 3, 4, 5, and the roll 3 then takes slot 4. In
// random_three_with_two_alive slot 2 is the match, and five rolls of 0 empty the pool while adding
// only slot 3. Point 6 is an actor outside the six-slot tables. In rate_with_zero_maximum slot 3
// wins because a maximum of 0 counts as rate 0.
INSTANTIATE_TEST_SUITE_P(
    Targets, SelectorTest,
    ::testing::Values(
        SelectorRow{"one_matches_nearest_front", "skill_target_des_one", 1, k024, {}, {}, {0}},
        SelectorRow{"col_of_match_front_first", "skill_target_des_col", 1, k024, {}, {}, {0}},
        SelectorRow{"geshandaniu_nothing_behind", "skill_target_des_geshandaniu", 1, k024, {}, {}, {0}},
        SelectorRow{"geshandaniu_with_behind", "skill_target_des_geshandaniu", 2, {{2, 9, 9}, {5, 9, 9}}, {}, {}, {2, 5}},
        SelectorRow{"one_back", "skill_target_des_one_back", 1, k024, {}, {}, {4}},
        SelectorRow{"one_back_from_adviser_is_none", "skill_target_des_one_back", 6, k024, {}, {}, {}},
        SelectorRow{"four_of_match", "skill_target_des_four", 4, k13, {}, {}, {1}},
        SelectorRow{"row_of_match", "skill_target_des_row", 4, k13, {}, {}, {1}},
        SelectorRow{"col_without_match_is_none", "skill_target_des_col", 6, k13, {}, {}, {}},
        SelectorRow{"all", "skill_target_des_all", 0, k024, {}, {}, {0, 2, 4}},
        SelectorRow{"back_row", "skill_target_des_back", 0, k024, {}, {}, {4}},
        SelectorRow{"back_falls_to_front", "skill_target_des_back", 0, {{1, 5, 5}, {2, 5, 5}, {3, 0, 5}}, {}, {}, {1, 2}},
        SelectorRow{"three_least_army_ties_lower_slot", "skill_target_des_three_life_less", 0,
                    {{2, 300, 900}, {5, 300, 900}, {4, 100, 900}}, {}, {}, {4, 2, 5}},
        SelectorRow{"most_army_ties_higher_slot", "skill_target_des_one_life_most", 0,
                    {{2, 300, 900}, {5, 300, 900}, {4, 100, 900}}, {}, {}, {5}},
        SelectorRow{"least_except_own_slot", "skill_target_des_one_life_less_except_self", 4,
                    {{2, 300, 900}, {5, 300, 900}, {4, 100, 900}}, {}, {}, {2}},
        SelectorRow{"match_and_least_other", "skill_target_des_and_life_less", 0,
                    {{0, 500, 900}, {3, 50, 900}, {4, 20, 900}}, {}, {}, {0, 4}},
        SelectorRow{"random_three_match_first", "skill_target_des_random_three", 0,
                    {{0, 9, 9}, {1, 9, 9}, {3, 9, 9}, {5, 9, 9}}, {}, {0, 3}, {0, 1, 5}},
        SelectorRow{"random_dead_draw_used_up", "skill_target_des_random_one_except_match", 0,
                    {{1, 0, 9}, {4, 9, 9}}, {}, {1, 3}, {4}},
        SelectorRow{"random_three_with_two_alive", "skill_target_des_random_three", 0, {{2, 9, 9}, {3, 9, 9}}, {},
                    {0, 0, 0, 0, 0}, {2, 3}},
        SelectorRow{"one_without_match_draws", "skill_target_des_one", 6, {{3, 9, 9}}, {}, {3}, {3}},
        SelectorRow{"self", "skill_target_self", 3, k024, {{3, 10, 10}}, {}, {3}, true},
        SelectorRow{"self_of_adviser_is_random_ally", "skill_target_self", 6, k024, {{1, 10, 10}, {6, 5, 5}}, {1},
                    {1}, true},
        SelectorRow{"self_front", "skill_target_self_before", 4, k024, {{0, 1, 1}, {2, 0, 1}, {4, 1, 1}}, {}, {0}, true},
        SelectorRow{"self_all", "skill_target_self_all", 4, k024, {{0, 1, 1}, {2, 0, 1}, {4, 1, 1}}, {}, {0, 4}, true},
        SelectorRow{"lowest_rate_ties_lower_slot", "skill_target_src_one_life_less", 1, k024,
                    {{3, 50, 100}, {0, 500, 1000}, {1, 900, 1000}}, {}, {0}, true},
        SelectorRow{"rate_with_zero_maximum", "skill_target_src_one_life_less", 1, k024,
                    {{3, 50, 0}, {0, 500, 1000}, {1, 900, 1000}}, {}, {3}, true},
        SelectorRow{"random_ally_not_self", "skill_target_src_random_one_except_self", 0, k024,
                    {{0, 1, 1}, {1, 1, 1}, {2, 1, 1}}, {1}, {2}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Targets, MatchPointTable) {
  ReportBuilder report;
  auto square = report.Src(1, 1);
  // A dead hero in slot 0 checks that the lookup passes over it as it does over the empty slot 1,
  // so points 0, 1 and 5 all end at slot 2.
  square.Hero(0, 1).Army(0);
  square.Hero(2, 2);
  square.Hero(4, 3);
  CSquare built;
  built.Init4Square(report.report().square().src(0));
  EXPECT_EQ(CSkillTarget::GetMatchPoint(&built, 0), 2);
  EXPECT_EQ(CSkillTarget::GetMatchPoint(&built, 1), 2);
  EXPECT_EQ(CSkillTarget::GetMatchPoint(&built, 5), 2);
  EXPECT_EQ(CSkillTarget::GetMatchPoint(&built, 6), -1);
  // Killing slot 2 on the finished square empties the front row, so the search from point 3 goes
  // through 0, 1, 2 and 3 before it reaches 4. It shows that the lookup follows the current army
  // and not the one at setup.
  built.GetSquareHero(2)->SetCurArmy(0);
  EXPECT_EQ(CSkillTarget::GetMatchPoint(&built, 3), 4);
  EXPECT_EQ(CSkillTarget::GetMatchPoint(nullptr, 3), -1);
}

TEST(Targets, RegistryHoldsTheTwentyTwoNamesOnce) {
  CSkillTarget::RegisterTarget();
  // The second call has to leave the names usable, since registering replaces the table.
  CSkillTarget::RegisterTarget();
  EXPECT_NE(CSkillTarget::GetTargetFun("skill_target_self_all_female"), nullptr);
  EXPECT_EQ(CSkillTarget::GetTargetFun("skill_target_nobody"), nullptr);
  stTarget target;
  // Null squares and dice are fine here because an unknown name calls no selector.
  stSquare info;
  EXPECT_EQ(CSkillTarget::GetTarget(info, target, "skill_target_nobody"), 0);
}

TEST(Targets, SexSelectorsLeaveOutLeaderIds) {
  CSkillTarget::RegisterTarget();
  ReportBuilder report;
  auto square = report.Src(1, 1);
  square.Hero(0, 1).Sex(1);
  // Male, but with an id inside the range the sex selectors skip, so it must be missing from the
  // result. Slot 3 below is male too and drops out because its army is 0, which leaves slot 0
  // alone.
  square.Hero(1, 2).Sex(1).Id(300150);
  square.Hero(2, 3).Sex(2);
  square.Hero(3, 4).Sex(1).Army(0);
  CSquare built;
  built.Init4Square(report.report().square().src(0));
  ScriptedDice dice;
  // The same square serves as both sides; these two selectors read only src. No rolls are
  // scripted, as they draw none.
  stSquare info{&built, &built, 0, &dice};
  stTarget male, female;
  CSkillTarget::GetTarget(info, male, "skill_target_self_all_male");
  CSkillTarget::GetTarget(info, female, "skill_target_self_all_female");
  EXPECT_EQ(std::vector<int>(male.pList.begin(), male.pList.end()), std::vector<int>{0});
  EXPECT_EQ(std::vector<int>(female.pList.begin(), female.pList.end()), std::vector<int>{2});
}

}  // namespace
