/*
 * Checks the hero's own arithmetic on bare CSquareHero objects, then squares built from reports
 * made with ReportBuilder. The SquareHero tests set fields by hand and need no fixture, while the
 * SquareTest cases go through Init4Square and read the result back through the lookups. Scripted
 * dice make the skill choice repeatable and let the number of draws be counted.
 */
#include "battle/rules/square.h"

#include <cstring>

#include <gtest/gtest.h>

#include "battle/test_support/battle_fixture.h"
#include "fight/module_fight.pb.h"

namespace {

using battle_test::ReportBuilder;

// Returns a copy of the first source square, so the result does not depend on the builder.
module_fight::PBSquareReport OneSquare(ReportBuilder& report) { return report.report().square().src(0); }

TEST(SquareHero, AngerIsCappedByHeroType) {
  CSquareHero adviser;
  adviser.hero_type = 2;
  adviser.SetAnger(2);
  // From 2 with a cap of 3, just 1 of the 5 points is gained; the return value is the gain, not
  // the request.
  EXPECT_EQ(adviser.AddAnger(5), 1);
  EXPECT_EQ(adviser.Anger(), 3);
  CSquareHero common;
  common.hero_type = 1;
  common.SetAnger(98);
  EXPECT_EQ(common.AddAnger(5), 2);
  EXPECT_EQ(common.Anger(), 100);
  CSquareHero none;
  // Type 0 has no cap of its own and gains nothing.
  EXPECT_EQ(none.AddAnger(10), 0);
  EXPECT_EQ(none.Anger(), 0);
  common.SubAnger(30);
  EXPECT_EQ(common.Anger(), 70);
  // Taking more than the hero has stops at 0 instead of going negative.
  common.SubAnger(500);
  EXPECT_EQ(common.Anger(), 0);
}

TEST(SquareHero, ArmyIsLostAndRestoredWithinItsBounds) {
  CSquareHero hero;
  // Attribute 2 is the maximum army, the bound CureArmy fills up to.
  hero.mHeroAttrData.SetAttrValue(2, 1000);
  hero.SetCurArmy(200);
  EXPECT_EQ(hero.CostArmy(500), 200);
  EXPECT_EQ(hero.CurArmy(), 0);
  EXPECT_TRUE(hero.isDead());
  hero.SetCurArmy(900);
  // 900 + 500 would pass 1000, so 100 is restored and reported back.
  EXPECT_EQ(hero.CureArmy(500), 100);
  EXPECT_EQ(hero.CurArmy(), 1000);
  hero.SetCurArmy(300);
  EXPECT_EQ(hero.CostArmy(100), 100);
  EXPECT_EQ(hero.CurArmy(), 200);
}

TEST(SquareHero, CommonSkillDiceIsAlwaysDrawn) {
  CSquareHero hero;
  hero.comSkill1 = {20001, 3000};
  hero.comSkill2 = {20002, 0};
  hero.conSkill = {10001, 0};
  // The chance is 3000, so a roll of 2999 is the last to pick the first skill and 3000 the first
  // to pick the second.
  battle_test::ScriptedDice dice({2999, 3000, 0});
  EXPECT_EQ(hero.GetActionSkillId(false, dice), 20001);
  EXPECT_EQ(hero.GetActionSkillId(false, dice), 20002);
  EXPECT_EQ(hero.GetActionSkillId(true, dice), 10001);
  // The super skill took no roll, leaving the scripted 0 for the next common choice.
  EXPECT_EQ(dice.draws().size(), 2u);
  hero.comSkill1.param = 10000;
  EXPECT_EQ(hero.GetActionSkillId(false, dice), 20001);
  hero.comSkill1.param = 0;
  EXPECT_EQ(hero.GetActionSkillId(false, dice), 20002);
  // A certain chance and a zero chance each still cost a draw. Skipping them would shift later
  // rolls of a fight.
  EXPECT_EQ(dice.draws().size(), 4u);
}

TEST(SquareHero, ValuesAreNotHeldInPlainForm) {
  CSquareHero hero;
  hero.SetCurArmy(123456);
  const auto* bytes = reinterpret_cast<const unsigned char*>(&hero);
  const int32_t plain = 123456;
  bool found = false;
  // Compares at every byte offset, so a plain copy would be found whatever the layout of the
  // class.
  for (size_t i = 0; i + sizeof(plain) <= sizeof(hero); ++i)
    if (std::memcmp(bytes + i, &plain, sizeof(plain)) == 0) found = true;
  EXPECT_FALSE(found);
  EXPECT_EQ(hero.CurArmy(), 123456);
}

class SquareTest : public battle_test::BattleFixture {};

TEST_F(SquareTest, BuildsHeroesBySlotAndRefusesASlotOutOfRange) {
  ReportBuilder report;
  auto src = report.Src(5000, 77);
  src.Hero(0, 1).Army(500, 1000).Anger(40, 100).Common(20001, 5000, 20002).Super(10001).Passive(9).Sex(2);
  // Id(0) is applied to an adviser that does occupy slot 6, which separates a filled slot from a
  // usable adviser.
  src.Hero(6, 2).Adviser().Id(0);
  CSquare square;
  ASSERT_EQ(square.Init4Square(OneSquare(report)), 0);
  EXPECT_EQ(square.power, 5000);
  EXPECT_EQ(square.OwnerID(), 77);
  CSquareHero* hero = square.GetSquareHero(0);
  ASSERT_NE(hero, nullptr);
  EXPECT_EQ(hero->heroIndex, 1);
  EXPECT_EQ(hero->CurArmy(), 500);
  EXPECT_EQ(hero->GetArmyCountMax(), 1000);
  EXPECT_EQ(hero->Anger(), 40);
  EXPECT_EQ(hero->AngerMax(), 100);
  EXPECT_EQ(hero->comSkill1.id, 20001);
  EXPECT_EQ(hero->comSkill1.param, 5000);
  EXPECT_EQ(hero->conSkill.id, 10001);
  EXPECT_EQ(hero->logic_id_list_, std::vector<int>{9});
  EXPECT_EQ(hero->hero_sex_, 2);
  EXPECT_EQ(hero->square_, &square);
  // An adviser with hero id 0 counts as none.
  EXPECT_EQ(square.getSquareAdviser(), nullptr);

  ReportBuilder bad;
  auto badSquare = bad.Src(9, 9);
  badSquare.Hero(1, 1);
  // Slot 7 is one past the adviser. The hero in slot 1 was built before it and stays, while power
  // and owner are still at their defaults.
  badSquare.Hero(7, 2);
  CSquare broken;
  EXPECT_EQ(broken.Init4Square(OneSquare(bad)), -1);
  EXPECT_NE(broken.GetSquareHero(1), nullptr);
  EXPECT_EQ(broken.power, 0);
  EXPECT_EQ(broken.OwnerID(), 0);
}

TEST_F(SquareTest, LookupsLossAndDeaths) {
  ReportBuilder report;
  auto src = report.Src(1, 1);
  src.Hero(0, 1).Army(0, 100);
  src.Hero(2, 2).Army(50, 100);
  src.Hero(6, 3).Adviser().Army(0, 100);
  src.Hero(2, 4).Army(70, 100);  // takes slot 2 from hero 2
  CSquare square;
  ASSERT_EQ(square.Init4Square(OneSquare(report)), 0);
  EXPECT_EQ(square.getSquareHero(0), nullptr);
  EXPECT_NE(square.GetSquareHero(0), nullptr);
  // Index 2 vanished with its hero when index 4 was stored in the same slot.
  EXPECT_EQ(square.GetSquareHeroByIndex(2), nullptr);
  ASSERT_NE(square.GetSquareHeroByIndex(4), nullptr);
  // Slot 6 has army 0: hidden from the living lookup, but still returned as adviser.
  EXPECT_EQ(square.getSquareHero(6), nullptr);
  EXPECT_NE(square.getSquareAdviser(), nullptr);
  EXPECT_EQ(square.getSquareHero(7), nullptr);
  EXPECT_EQ(square.getSquareHero(-1), nullptr);
  // Slots 0 and 6 are down, slot 2 stands with 70, and empty slots are not counted.
  EXPECT_EQ(square.GetHeroDeathNum(), 2);  // the dead adviser counts
  EXPECT_FALSE(square.isLost());
  square.GetSquareHero(2)->SetCurArmy(0);
  EXPECT_TRUE(square.isLost());
  // A square whose only living hero is its adviser is lost.
  square.GetSquareHero(6)->SetCurArmy(10);
  EXPECT_TRUE(square.isLost());
}

TEST_F(SquareTest, SnapshotShowsCurrentValuesAndNoDeadCommonHeroes) {
  ReportBuilder report;
  auto src = report.Src(3000, 5).Name("side").Face(390001);
  src.Hero(0, 1).Army(800, 1000).Anger(10, 100);
  src.Hero(1, 2).Army(0, 1000);
  src.Hero(6, 3).Adviser().Army(0, 500);
  const module_fight::PBSquareReport squareReport = OneSquare(report);
  CSquare square;
  ASSERT_EQ(square.Init4Square(squareReport), 0);
  // Changed after building, so the snapshot must read the live hero and not the report's 800 and
  // 10.
  square.GetSquareHero(0)->SetCurArmy(300);
  square.GetSquareHero(0)->SetAnger(60);
  module_fight::PBClientSquare client;
  square.GetClientSquarePB(squareReport, client);
  EXPECT_EQ(client.name(), "side");
  EXPECT_EQ(client.face_id(), 390001);
  EXPECT_EQ(client.power(), 3000);
  // Of three heroes the fallen common one in slot 1 is dropped, so the adviser with index 3
  // becomes the second entry.
  ASSERT_EQ(client.herolist_size(), 2);
  EXPECT_EQ(client.herolist(0).armycount(), 300);
  EXPECT_EQ(client.herolist(0).anger(), 60);
  EXPECT_EQ(client.herolist(0).armycountmax(), 1000);
  EXPECT_EQ(client.herolist(1).heroindex(), 3);
}

}  // namespace
