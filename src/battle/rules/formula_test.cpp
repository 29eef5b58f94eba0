/*
 * Checks the damage, cure and chance formulas against exact integers worked out by hand. Heroes
 * are built bare and given a few numbered attributes, mostly in the base layer, and an attribute
 * left unset adds nothing to a result. The buff and passive layers come in where a test is about
 * how layers combine. The chance tests run through a scripted dice source, so they also fix how
 * many rolls a test uses.
 */
#include "battle/rules/formula.h"

#include <gtest/gtest.h>

#include "battle/rules/square_hero.h"
#include "battle/test_support/scripted_dice.h"

namespace {

using battle_test::ScriptedDice;

// A physical attacker of attack 1000 against a physical defence of 300, so an unmodified hit at
// coefficient 10000 is 700. The target needs no attack type, since the attacker's type picks the
// defence.
struct Heroes {
  CSquareHero src;
  CSquareHero des;
  Heroes() {
    src.mHeroAttrData.SetAttrValue(58, 1);  // physical
    src.mHeroAttrData.SetAttrValue(40, 1000);
    des.mHeroAttrData.SetAttrValue(42, 300);
  }
};

TEST(Formula, SkillDamageOfAttackMinusDefence) {
  Heroes h;
  EXPECT_EQ(h.src.GetAtkValue(), 1000);
  EXPECT_EQ(h.des.GetDefValue(1), 300);
  EXPECT_EQ(CFormulaInterface::SkillDamage(h.src, h.des, 10000, 0), 700);
  // At coefficient 10000 the skill and common formulas agree. The 15000 used next sets the third
  // one apart: scaling the difference instead would give 700 x 1.5 = 1050.
  EXPECT_EQ(CFormulaInterface::CommonDamage(h.src, h.des, 10000, 0), 700);
  // The third kind scales the attack and subtracts the whole defence: 1000 x 1.5 - 300.
  EXPECT_EQ(CFormulaInterface::CommonDamage2(h.src, h.des, 15000, 0), 1200);
}

TEST(Formula, DamageBonusesApplyOnTopOfTheCoefficient) {
  Heroes h;
  h.src.mHeroAttrData.SetAttrValue(28, 100);   // skill damage dealt, flat
  h.src.mHeroAttrData.SetAttrValue(29, 5000);  // skill damage dealt, rate
  // This cut works on both formulas. The common one ends at 700 x 8000 / 10000 = 560, with no part
  // taken by attributes 28 and 29.
  h.des.mHeroAttrData.SetAttrValue(39, 2000);  // all damage taken lowered, rate
  // t = 700 + 100; u = 800 x 1.5 = 1200; p = 1200 x 8000; result 960.
  EXPECT_EQ(CFormulaInterface::SkillDamage(h.src, h.des, 10000, 0), 960);
  // The common formula reads the common keys, not the skill ones.
  EXPECT_EQ(CFormulaInterface::CommonDamage(h.src, h.des, 10000, 0), 560);
}

// With defence above attack the result falls back to a share of the attack: 1000 x 1000 / 10000 =
// 100. A rate of 0 leaves no damage at all.
TEST(Formula, MinimumHitWhenDefenceExceedsAttack) {
  Heroes h;
  h.des.mHeroAttrData.SetAttrValue(42, 5000);
  EXPECT_EQ(CFormulaInterface::SkillDamage(h.src, h.des, 10000, 1000), 100);
  EXPECT_EQ(CFormulaInterface::SkillDamage(h.src, h.des, 10000, 0), 0);
  // Large negative flat modifiers end in the minimum hit as well.
  Heroes n;
  // A flat cut of 100000 pushes the 700 far below zero, and the minimum is 1000 x 2500 / 10000 =
  // 250.
  n.des.mHeroAttrData.SetAttrValue(38, 100000);
  EXPECT_EQ(CFormulaInterface::CommonDamage(n.src, n.des, 10000, 2500), 250);
}

// The minimum replaces a result below one whole point; it is not a floor under larger ones. That
// is why p = 9999 yields 100 while p = 10000 yields 1, and a change to a plain maximum would break
// the last two rows.
TEST(Formula, TheMinimumHitStartsBelowOneWholePointOfDamage) {
  // Attack 1000 against defence 999 leaves t = 1; attribute 37 of -1 makes v = 9999.
  struct Row {
    const char* name;
    int defence;
    int takenRate;  // attribute 37
    int damage;
  } rows[] = {
      {"p = 9999: below one point, the minimum hit", 999, -1, 100},
      {"p = 10000: one point", 999, 0, 1},
      {"p = 19998: still one point", 998, -1, 1},
  };
  // Heroes are made anew for each row, so no attribute carries over from the row before.
  for (const Row& row : rows) {
    Heroes h;
    h.des.mHeroAttrData.SetAttrValue(42, row.defence);
    h.des.mHeroAttrData.SetAttrValue(37, row.takenRate);
    EXPECT_EQ(CFormulaInterface::SkillDamage(h.src, h.des, 10000, 1000), row.damage) << row.name;
  }
}

// The critical is applied first and the block to its result: 1000 x 15000 / 10000 = 1500, then
// 1500 x 6000 / 10000 = 900. Both attributes stay set throughout, so the two flags alone decide
// which of them counts.
TEST(Formula, FinalDamageAfterCriticalAndBlock) {
  Heroes h;
  h.src.mHeroAttrData.SetAttrValue(12, 5000);
  h.des.mHeroAttrData.SetAttrValue(53, 4000);
  EXPECT_EQ(CFormulaInterface::DamageEffect(h.src, h.des, 1000, true, false), 1500);
  EXPECT_EQ(CFormulaInterface::DamageEffect(h.src, h.des, 1000, true, true), 900);
  EXPECT_EQ(CFormulaInterface::DamageEffect(h.src, h.des, 1000, false, false), 1000);
  // A block of 10000 takes off the whole hit, 987654 x 1.5 = 1481481 included, yet the result is 1
  // and not 0.
  h.des.mHeroAttrData.SetAttrValue(53, 10000);
  EXPECT_EQ(CFormulaInterface::DamageEffect(h.src, h.des, 987654, true, true), 1);
}

TEST(Formula, RatesComeFromBuffAndLogicLayersOnly) {
  Heroes h;
  h.src.mHeroAttrData.SetAttrValue(17, 2000);
  EXPECT_EQ(h.src.GetAtkValue(), 1000);
  h.src.AddBuffEffectValue(17, 2000);
  EXPECT_EQ(h.src.GetAtkValue(), 1200);
  h.src.AddLogicTempEffectValue(18, 1000);
  EXPECT_EQ(h.src.GetAtkValue(), 1100);
  // A base-layer flat value counts as a value (sum of the layers), not a rate.
  h.src.AddBuffEffectValue(3, 500);
  // The flat 500 joins the 1000 before the rate: 1500 x 11000 / 10000 = 1650.
  EXPECT_EQ(h.src.GetAtkValue(), 1650);
}

// Attribute 46 lowers the defence against type 1 and 47 the one against type 2, each by 1000 x
// 1000 / 10000 = 100 here, and neither touches the other type.
TEST(Formula, DefenceRatesByAttackerType) {
  CSquareHero des;
  des.mHeroAttrData.SetAttrValue(42, 1000);
  des.mHeroAttrData.SetAttrValue(43, 1000);
  des.AddBuffEffectValue(47, 1000);  // spell defence lowered
  EXPECT_EQ(des.GetDefValue(2), 900);
  EXPECT_EQ(des.GetDefValue(1), 1000);
  // Clearing drops the buff layer alone. The base defences of 1000 stay, so the second half starts
  // unmodified.
  des.ClearBuffData();
  des.AddBuffEffectValue(46, 1000);
  EXPECT_EQ(des.GetDefValue(1), 900);
  EXPECT_EQ(des.GetDefValue(2), 1000);
}

// A type 2 hero takes attribute 41 as its attack, so the larger 40 must not show. The flat bonus 3
// serves this type too: 400 + 100 = 500.
TEST(Formula, SpellHeroUsesSpellAttack) {
  CSquareHero spell;
  spell.mHeroAttrData.SetAttrValue(58, 2);
  spell.mHeroAttrData.SetAttrValue(40, 900);
  spell.mHeroAttrData.SetAttrValue(41, 400);
  spell.mHeroAttrData.SetAttrValue(3, 100);
  EXPECT_FALSE(spell.IsWuliHero());
  EXPECT_EQ(spell.GetAtkValue(), 500);
}

// The three cures differ in what they start from: attack, maximum army or damage made. The flat
// bonus 22 is then read from the healer and the rate 25 from the hero being healed.
TEST(Formula, Cures) {
  Heroes h;
  // The army cure starts from the healer's maximum army, which is why this is set on src and not
  // on des.
  h.src.mHeroAttrData.SetAttrValue(2, 4000);
  h.src.mHeroAttrData.SetAttrValue(22, 10);
  h.des.mHeroAttrData.SetAttrValue(25, 5000);
  // (1000 x 0.5 + 10) x 1.5
  EXPECT_EQ(CFormulaInterface::SkillCure(h.src, h.des, 5000), 765);
  // (4000 x 0.1 + 10) x 1.5
  EXPECT_EQ(CFormulaInterface::ArmyCure(h.src, h.des, 1000), 615);
  // No fight runs here, so the damage made is set by hand: 600 x 0.5 = 300, plus 10, times 1.5
  // gives 465.
  h.src.action_damage_ = 600;
  EXPECT_EQ(CFormulaInterface::DamageCure(h.src, h.des, 5000), 465);
}

// Every product of the damage and cure formulas is taken in 64 bits: from a value of
// 214,749 on, value x 10000 no longer fits 32 bits, so a 32-bit product would show here.
struct LargeRow {
  const char* name;
  int value;     // the attack, the maximum army and the damage made
  // Keep values a multiple of 10. The block check divides by 10 before multiplying, so 214755
  // would expect 128850 where the exact share is 128853.
  int expected;  // with coefficients of 10000 and no modifiers: the value itself
};

class LargeValues : public ::testing::TestWithParam<LargeRow> {};
// The target has no defence, so each formula must hand back the row's value unchanged. The same
// number is stored as attack, maximum army and damage made to feed the damage formulas and the
// three cures at once.
TEST_P(LargeValues, ProductsAreSixtyFourBit) {
  const LargeRow& row = GetParam();
  CSquareHero src, des;
  src.mHeroAttrData.SetAttrValue(58, 1);
  src.mHeroAttrData.SetAttrValue(40, row.value);
  src.mHeroAttrData.SetAttrValue(2, row.value);
  src.action_damage_ = row.value;
  EXPECT_EQ(src.GetAtkValue(), row.expected);
  EXPECT_EQ(CFormulaInterface::SkillDamage(src, des, 10000, 0), row.expected);
  EXPECT_EQ(CFormulaInterface::CommonDamage(src, des, 10000, 0), row.expected);
  EXPECT_EQ(CFormulaInterface::CommonDamage2(src, des, 10000, 0), row.expected);
  EXPECT_EQ(CFormulaInterface::SkillCure(src, des, 10000), row.expected);
  EXPECT_EQ(CFormulaInterface::ArmyCure(src, des, 10000), row.expected);
  EXPECT_EQ(CFormulaInterface::DamageCure(src, des, 10000), row.expected);
  // A critical of +50 % and a block of 40 % on a hit of that size.
  src.mHeroAttrData.SetAttrValue(12, 5000);
  des.mHeroAttrData.SetAttrValue(53, 4000);
  EXPECT_EQ(CFormulaInterface::DamageEffect(src, des, row.value, true, false), row.expected / 2 * 3);
  EXPECT_EQ(CFormulaInterface::DamageEffect(src, des, row.value, false, true), row.expected / 10 * 6);
}
// The middle row sits just over the edge: 214750 x 10000 = 2147500000, while a signed 32-bit
// number ends at 2147483647.
INSTANTIATE_TEST_SUITE_P(Formula, LargeValues,
                         ::testing::Values(LargeRow{"small", 1000, 1000},
                                           LargeRow{"just_past_32_bit_products", 214750, 214750},
                                           LargeRow{"large_hit", 3000000, 3000000}),
                         [](const auto& info) { return std::string(info.param.name); });

// The subtraction returns the value it leaves, so 200 less 500 gives 0 and not -300.
TEST(Formula, BuffSubtractionStopsAtZero) {
  CSquareHero hero;
  hero.AddBuffEffectValue(17, 200);
  EXPECT_EQ(hero.SubBuffEffectValue(17, 500), 0);
  EXPECT_EQ(hero.GetBuffAttrValue(17), 0);
}

// Valid keys run from 0 to 59. Reading and writing outside them both throw, and a write returns
// the value now stored.
TEST(Formula, AttributeKeysOutsideTheSlotsAreRefused) {
  CAttr attr;
  EXPECT_THROW(attr.GetAttrValue(60), std::out_of_range);
  EXPECT_THROW(attr.SetAttrValue(-1, 3), std::out_of_range);
  EXPECT_EQ(attr.SetAttrValue(59, 7), 7);
  EXPECT_EQ(attr.GetAttrValue(59), 7);
}

// Chance tests: which test, the two ratings it compares, the scripted dice,
// the result and the number of draws used.
enum class Chance { Hit, Crit, Block };

struct ChanceRow {
  const char* name;
  Chance test;
  int srcRating;
  int desRating;
  int dice;
  bool expected;
  size_t draws;
};

// Stores the two ratings under the attribute pair that the chosen test compares. For a block the
// roles turn round: the rating of 8 belongs to the defender, and the attacker's 9 works against
// it.
bool RunChance(const ChanceRow& row, ScriptedDice& dice) {
  CSquareHero src, des;
  switch (row.test) {
    case Chance::Hit:
      src.mHeroAttrData.SetAttrValue(6, row.srcRating);
      des.mHeroAttrData.SetAttrValue(7, row.desRating);
      return CSkillFunc::IsHit(dice, src, des);
    case Chance::Crit:
      src.mHeroAttrData.SetAttrValue(10, row.srcRating);
      des.mHeroAttrData.SetAttrValue(11, row.desRating);
      return CSkillFunc::SkillIsCrit(dice, src, des, 0);
    case Chance::Block:
      src.mHeroAttrData.SetAttrValue(9, row.srcRating);
      des.mHeroAttrData.SetAttrValue(8, row.desRating);
      return CSkillFunc::IsBroken(dice, src, des);
  }
  // Each enumerator returns inside the switch, so this is reached only by a value that is none of
  // the three.
  return false;
}

class ChanceTest : public ::testing::TestWithParam<ChanceRow> {};
TEST_P(ChanceTest, Row) {
  const ChanceRow& row = GetParam();
  ScriptedDice dice({row.dice});
  EXPECT_EQ(RunChance(row, dice), row.expected);
  // The number of rolls is part of the contract: where rolls come from one sequence, an extra or
  // missing one shifts those that follow.
  EXPECT_EQ(dice.draws().size(), row.draws);
}
// The chance is the difference of the ratings, and a roll equal to it still succeeds. A hit chance
// of 0 is rolled and succeeds on 0, but a critical or block chance of 0 fails without a roll. A
// block chance of 10000 succeeds without one, and a critical chance of 9500 is cut to 8000.
INSTANTIATE_TEST_SUITE_P(
    Formula, ChanceTest,
    ::testing::Values(ChanceRow{"hit_below_dodge_no_dice", Chance::Hit, 100, 200, 0, false, 0},
                      ChanceRow{"hit_zero_hits_on_zero", Chance::Hit, 0, 0, 0, true, 1},
                      ChanceRow{"hit_zero_misses_on_one", Chance::Hit, 0, 0, 1, false, 1},
                      ChanceRow{"hit_equal_to_dice", Chance::Hit, 5000, 0, 5000, true, 1},
                      ChanceRow{"hit_above_dice_misses", Chance::Hit, 5000, 0, 5001, false, 1},
                      ChanceRow{"hit_always", Chance::Hit, 9999, 0, 9999, true, 1},
                      ChanceRow{"crit_none_below_one", Chance::Crit, 100, 100, 0, false, 0},
                      ChanceRow{"crit_one_on_dice_one", Chance::Crit, 101, 100, 1, true, 1},
                      ChanceRow{"crit_capped_at_8000_hits", Chance::Crit, 9500, 0, 8000, true, 1},
                      ChanceRow{"crit_capped_at_8000_misses", Chance::Crit, 9500, 0, 8001, false, 1},
                      ChanceRow{"block_ignored_no_dice", Chance::Block, 500, 500, 0, false, 0},
                      ChanceRow{"block_certain_no_dice", Chance::Block, 0, 10000, 9999, true, 0},
                      ChanceRow{"block_chance_hits", Chance::Block, 0, 3000, 3000, true, 1},
                      ChanceRow{"block_chance_misses", Chance::Block, 0, 3000, 3001, false, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Rolls 0 to 8000 succeed under the inclusive comparison, which makes 8001 of the 10000.
TEST(Formula, CritCapGivesEightThousandOneInTenThousand) {
  int crits = 0;
  for (int d = 0; d < 10000; ++d) {
    ScriptedDice dice({d});
    // RunChance reads just the test and the two ratings of the row; the other fields are fillers.
    if (RunChance(ChanceRow{"", Chance::Crit, 9500, 0, d, true, 1}, dice)) ++crits;
  }
  EXPECT_EQ(crits, 8001);
}

}  // namespace
