#include "battle/rules/fight_logic.h"

#include <functional>

#include <gtest/gtest.h>

#include "battle/rules/square.h"
#include "battle/test_support/battle_fixture.h"
#include "battle/test_support/fight_runner.h"
#include "battle/test_support/template_lines.h"
#include "battle/test_support/unit_dump.h"

namespace {

using namespace battle_test::tpl;
using battle_test::ReportBuilder;
using battle_test::ScriptedDice;

// Skills used below: 20001 hits the matched enemy, 20009 does nothing, 10001 (super)
// hits every enemy, 20002 stuns the matched enemy for one action, 20003 kills the
// matched enemy and its user. Buff 7 stuns for its duration, buff 8 stuns for good.
// Passive 600 stuns its owner when the wave begins; 601 at the start of every loop
// (through the hero the event hands over, which for an adviser is itself).
std::vector<std::string> Templates() {
  return {
      Skill(20001, {Entry("skill_target_des_one", {Act("common_damage", {{"coeff", 10000}})})}),
      Skill(20009, {}),
      Skill(10001, {Entry("skill_target_des_all", {Act("skill_damage", {{"coeff", 15000}, {"crit", 0}}, 2)}, 0)}),
      Skill(20002, {Entry("skill_target_des_one", {Act("insert_buff", {{"buff_id", 7}, {"loop", 1}, {"possible", 10000}})})}),
      Skill(20003, {Entry("skill_target_des_one", {Act("death_damage", nullptr)}),
                    Entry("skill_target_self", {Act("death_damage", nullptr)})}),
      Buff(7, 15, {1}, {}),
      Buff(8, 16, {1}, {}),
      Passive(600, {{"init_actions",
                     {PassiveEntry{{Entry("skill_target_self",
                                          {Act("insert_buff", {{"buff_id", 8}, {"loop", 0}, {"possible", 10000}})})}}}}}),
      Passive(601, {{"every_actions",
                     {PassiveEntry{{Entry("handed_over",
                                          {Act("insert_buff", {{"buff_id", 8}, {"loop", 0}, {"possible", 10000}})})}}}}}),
  };
}

class TurnLoop : public battle_test::BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    LoadTemplates(Templates());
  }
  // The hero index of every Attack unit of a step, in order.
  static std::vector<int> Attackers(const module_fight::PBCmdAct& act) {
    std::vector<int> heroes;
    for (const auto& unit : act.cmd_list())
      if (unit.actionid() % 1000 == module_fight::Attack) heroes.push_back(unit.heroindex());
    return heroes;
  }
  // Hero 1 (source, power 5000, owner 1) against hero 2 (destination, power 4000, owner
  // 1001), both in slot 0, one wave, every dice 0; `tweak` adjusts them before the start.
  void StartDuel(int srcSkill, int decSkill,
                 const std::function<void(battle_test::HeroBuilder&, battle_test::HeroBuilder&)>& tweak = {},
                 int loopMax = 30) {
    ReportBuilder report;
    battle_test::HeroBuilder src = report.Src(5000, 1).Hero(0, 1).Common(srcSkill, 10000, srcSkill);
    battle_test::HeroBuilder dec = report.Dec(4000, 1001).Hero(0, 2).Common(decSkill, 10000, decSkill);
    if (tweak) tweak(src, dec);
    report.Wave(0, 0).LoopMax(loopMax);
    StartFight(report.Build(), std::make_shared<ScriptedDice>(ScriptedDice::Constant(0)));
  }
  std::vector<int> OrderOfSteps(int steps) {
    std::vector<int> order;
    for (int i = 0; i < steps; ++i) {
      const module_fight::PBCmdAct* act = nullptr;
      manager().RequestCommand(act);
      for (int h : Attackers(*act)) order.push_back(h);
    }
    return order;
  }
};

TEST_F(TurnLoop, FirstStepOfTheMinimalFightIsPredictable) {
  ReportBuilder report;
  report.Src(5000, 1).Hero(0, 1).Common(20001, 10000, 20001).Attr(50, 10);
  report.Dec(4000, 1001).Hero(0, 2).Common(20001, 10000, 20001).Attr(50, 10);
  report.Wave(0, 0).Verify(1, 0, 0);
  auto d = std::make_shared<ScriptedDice>();
  d->Then(DiceSite::SkillChoice, 5).Then(DiceSite::HitTest, 17);
  StartFight(report.Build(), d);
  std::string units;
  EXPECT_EQ(Step(&units), Ret::Success);
  // 300 - 100 = 200 damage (no critical or block dice); 200 x 20 / 1000 = 4 steps of 10 anger.
  EXPECT_EQ(units, "L1 Attack h1 20001\nL1 HIT h2 0\nL1 Hurt/s1 h2 200\nL1 AngerAdd/s1 h2 40\n");
  EXPECT_EQ(dice->draws().size(), 2u);
  EXPECT_TRUE(dice->problems().empty());
  EXPECT_EQ(Hero(2).CurArmy(), 800);
  EXPECT_EQ(Hero(1).Damage(), 200);
}

struct PowerRow {
  const char* name;
  int srcPower;
  int decPower;
  std::vector<int> order;
};
class PowerOrder : public TurnLoop, public ::testing::WithParamInterface<PowerRow> {};
TEST_P(PowerOrder, Row) {
  ReportBuilder report;
  auto src = report.Src(GetParam().srcPower, 1);
  src.Hero(0, 1).Common(20009, 10000, 20009);
  src.Hero(3, 2).Common(20009, 10000, 20009);
  src.Hero(4, 3).Common(20009, 10000, 20009);
  auto dec = report.Dec(GetParam().decPower, 2);
  dec.Hero(1, 11).Common(20009, 10000, 20009);
  dec.Hero(2, 12).Common(20009, 10000, 20009);
  report.Wave(0, 0);
  StartFight(report.Build(), std::make_shared<ScriptedDice>(ScriptedDice::Constant(0)));
  EXPECT_EQ(OrderOfSteps(10), GetParam().order);
}
INSTANTIATE_TEST_SUITE_P(TurnLoop, PowerOrder,
                         ::testing::Values(PowerRow{"source_stronger", 5000, 4000, {1, 11, 2, 12, 3, 1, 11, 2, 12, 3}},
                                           PowerRow{"equal_source_first", 5000, 5000, {1, 11, 2, 12, 3, 1, 11, 2, 12, 3}},
                                           PowerRow{"destination_stronger", 4000, 5000,
                                                    {11, 1, 12, 2, 3, 11, 1, 12, 2, 3}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TurnLoop, WaveIsLostAtTheFirstStepOfTheLastLoop) {
  StartDuel(20009, 20009, {}, 30);
  for (int step = 1; step <= 58; ++step) ASSERT_EQ(Step(), Ret::Success) << step;
  EXPECT_EQ(fight().Loop(), 29);
  std::string units;
  EXPECT_EQ(Step(&units), Ret::Lose);
  EXPECT_EQ(units, "");
  EXPECT_EQ(fight().Loop(), 30);
  EXPECT_EQ(manager().FightVerify().Loop(), 30);
  EXPECT_EQ(manager().FightVerify().TargetList2String(), "1001:");
  ASSERT_EQ(manager().EndReports().size(), 1u);
  EXPECT_EQ(manager().EndReports()[0]->command().all_cmd_list().all_cmd_list_size(), 59);
}

TEST_F(TurnLoop, PushedSuperSkillComesBeforeTheNextCommonAction) {
  StartDuel(20009, 20009, [](auto& src, auto&) { src.Super(10001).Anger(100, 100); });
  EXPECT_EQ(manager().PushPlayerCommand(1), 0);
  EXPECT_EQ(manager().PushPlayerCommand(1), 0);
  EXPECT_EQ(fight().ControlList().size(), 1u);  // pushed twice, queued once
  EXPECT_EQ(manager().PushPlayerCommand(99), -1);
  std::string units;
  EXPECT_EQ(Step(&units), Ret::Success);
  EXPECT_EQ(units, "L1 AngerSub h1 0\nL1 Attack h1 10001\nL1 HIT h2 0\nL1 Hurt/s2 h2 300\n");
  EXPECT_TRUE(fight().ControlList().empty());
  // The common order of the loop is unchanged: hero 1 still has its common action.
  EXPECT_EQ(OrderOfSteps(2), (std::vector<int>{1, 2}));
}

// A super skill that fills its user's anger again would be due before every common action,
// and the loop would never go on: a hero's super skill is served once between two common
// actions, and a push in between waits for the next common action to be taken.
TEST_F(TurnLoop, SuperSkillIsServedOnceBetweenCommonActions) {
  std::vector<std::string> templates = Templates();
  templates.push_back(Skill(10005, {Entry("skill_target_self", {Act("add_anger", {{"anger", 100}})})}));
  LoadTemplates(templates);
  StartDuel(20009, 20009, [](auto& src, auto&) { src.Super(10005).Anger(100, 100); });
  std::string units;
  manager().PushPlayerCommand(1);
  EXPECT_EQ(Step(&units), Ret::Success);
  EXPECT_EQ(units, "L1 AngerSub h1 0\nL1 Attack h1 10005\nL1 HIT h1 0\nL1 AngerAdd/s1 h1 100\n");
  manager().PushPlayerCommand(1);
  EXPECT_EQ(fight().ControlList().size(), 1u);
  EXPECT_EQ(Step(&units), Ret::Success);
  EXPECT_EQ(units, "L1 Attack h1 20009\n");  // the common action comes first
  EXPECT_EQ(Step(&units), Ret::Success);
  EXPECT_EQ(units.substr(0, 36), "L1 AngerSub h1 0\nL1 Attack h1 10005\n");
  manager().PushPlayerCommand(1);
  EXPECT_EQ(OrderOfSteps(4), (std::vector<int>{2, 1, 1, 2}));  // hero 2, the super skill, then loop 2
}

TEST_F(TurnLoop, AngerAboveALowLevelStillReleases) {
  StartDuel(20009, 20009, [](auto& src, auto&) { src.Super(10001).Anger(70, 50); });
  manager().PushPlayerCommand(1);
  std::string units;
  Step(&units);
  EXPECT_NE(units.find("Attack h1 10001"), std::string::npos) << units;
  EXPECT_EQ(Hero(1).Anger(), 0);
}

TEST_F(TurnLoop, StunnedPushedHeroStaysQueued) {
  StartDuel(20009, 20002, [](auto& src, auto&) { src.Super(10001).Anger(100, 100); });
  std::string units;
  Step(&units);  // hero 1's common action
  Step(&units);  // hero 2 stuns hero 1
  EXPECT_EQ(units, "L1 Attack h2 20002\nL1 HIT h1 0\nL1 AddBuff h1 15\n");
  manager().PushPlayerCommand(1);
  EXPECT_EQ(Step(&units), Ret::Success);  // the super skill cannot go; the stunned common action ends the stun
  EXPECT_EQ(units, "L2 RemoveBuff h1 15\n");
  EXPECT_EQ(fight().ControlList().size(), 1u);
  EXPECT_EQ(Hero(1).Anger(), 100);
  EXPECT_EQ(Step(&units), Ret::Success);
  EXPECT_EQ(units.substr(0, 34), "L2 AngerSub h1 0\nL2 Attack h1 1000");
  EXPECT_TRUE(fight().ControlList().empty());
}

TEST_F(TurnLoop, PushedHeroWhoseAngerWasDrainedIsDropped) {
  StartDuel(20009, 20009, [](auto& src, auto&) { src.Super(10001).Anger(100, 100); });
  manager().PushPlayerCommand(1);
  Hero(1).SetAnger(40);
  std::string units;
  Step(&units);
  EXPECT_EQ(units, "L1 Attack h1 20009\n");
  EXPECT_TRUE(fight().ControlList().empty());
}

TEST_F(TurnLoop, HeroWithoutSuperSkillAngerIsNeverQueued) {
  // An anger level of 0 would make the hero due at every step and the loop would never go on.
  StartDuel(20009, 20009, [](auto& src, auto&) { src.Super(10001).Anger(0, 0); });
  EXPECT_EQ(manager().PushPlayerCommand(1), 0);
  EXPECT_TRUE(fight().ControlList().empty());
}

TEST_F(TurnLoop, WaveWithoutItsOwnDropEntryHasNone) {
  ReportBuilder report;
  report.Src(5000, 1).Hero(0, 1);
  report.Dec(4000, 1001).Hero(0, 2);
  report.Dec(4000, 1002).Hero(0, 3);
  report.Wave(0, 0).Wave(0, 1).WaveDrop(3001, 1);
  manager().InitFightMsg(report.Build());
  module_fight::PBClientSquareAll squares;
  int src_id = 0, dec_id = 0;
  ASSERT_EQ(manager().InitFight(squares, src_id, dec_id), 0);
  EXPECT_TRUE(squares.has_drop_list());
  ASSERT_EQ(manager().InitFight(squares, src_id, dec_id), 0);
  EXPECT_FALSE(squares.has_drop_list());
  EXPECT_EQ(dec_id, 1002);
}

TEST_F(TurnLoop, SuperSkillIdZeroIsServedWithoutUnits) {
  StartDuel(20009, 20009, [](auto& src, auto&) { src.Anger(100, 100); });
  manager().PushPlayerCommand(1);
  std::string units;
  EXPECT_EQ(Step(&units), Ret::Success);
  EXPECT_EQ(units, "");
  EXPECT_TRUE(fight().ControlList().empty());
}

TEST_F(TurnLoop, BothSquaresWipedOutLoseTheWave) {
  StartDuel(20003, 20009);
  EXPECT_EQ(Step(), Ret::Success);
  EXPECT_EQ(Step(), Ret::Lose);
  EXPECT_EQ(manager().SrcHeroDieCount(), 1);
  EXPECT_EQ(manager().DecHeroDieCount(), 1);
}

TEST_F(TurnLoop, TwelveEntriesWithoutActionGiveAnEmptyRepeat) {
  ReportBuilder report;
  auto src = report.Src(5000, 1);
  src.Hero(0, 1).Common(20009, 10000, 20009);
  for (int slot = 1; slot <= 5; ++slot) src.Hero(slot, 1 + slot).Common(20009, 10000, 20009).Passive(600);
  src.Hero(6, 7).Adviser().Common(20009, 10000, 20009).Passive(601);
  auto dec = report.Dec(4000, 1001);
  for (int slot = 0; slot <= 5; ++slot) dec.Hero(slot, 11 + slot).Common(20009, 10000, 20009).Passive(600);
  dec.Hero(6, 17).Adviser().Common(20009, 10000, 20009).Passive(601);
  report.Wave(0, 0);
  StartFight(report.Build(), std::make_shared<ScriptedDice>(ScriptedDice::Constant(0)));
  std::string units;
  EXPECT_EQ(Step(&units), Ret::Success);
  EXPECT_EQ(units, "L1 AddBuff h7 16\nL1 AddBuff h17 16\nL1 Attack h1 20009\n");
  EXPECT_EQ(Step(&units), Ret::Repeated);  // 12 stunned heroes taken
  EXPECT_EQ(units, "");
  EXPECT_EQ(Step(&units), Ret::Repeated);  // the last one, and the loop's adviser anger
  EXPECT_EQ(units, "L1 AngerAdd h7 1\nL1 AngerAdd h17 1\n");
  EXPECT_EQ(Step(&units), Ret::Success);  // a new loop
  EXPECT_EQ(units, "L2 AddBuff h7 16\nL2 AddBuff h17 16\nL2 Attack h1 20009\n");
}

TEST_F(TurnLoop, AdviserOfOneSideGainsAngerAtEachLoopEnd) {
  ReportBuilder report;
  auto src = report.Src(5000, 1);
  src.Hero(0, 1).Common(20009, 10000, 20009);
  src.Hero(6, 3).Adviser().Common(20009, 10000, 20009).Anger(2, 3);
  report.Dec(4000, 1001).Hero(0, 2).Common(20009, 10000, 20009);
  report.Wave(0, 0);
  StartFight(report.Build(), std::make_shared<ScriptedDice>(ScriptedDice::Constant(0)));
  std::string units;
  Step(&units);  // 1
  Step(&units);  // 2
  Step(&units);  // the adviser acts last and the loop ends
  EXPECT_EQ(units, "L1 Attack h3 20009\nL1 AngerAdd h3 3\n");
  Step(&units);
  Step(&units);
  Step(&units);
  EXPECT_EQ(units, "L2 Attack h3 20009\nL2 AngerAdd h3 3\n");  // written at the cap too
}

TEST_F(TurnLoop, WonWaveHealsAndRecordsUnlessScripted) {
  for (bool plot : {false, true}) {
    ReportBuilder report;
    report.Src(5000, 1).Hero(0, 1).Common(20001, 10000, 20001).Army(500, 1000).Attr(51, 200).Attr(52, 30);
    // The destination opens the loop, so the winning step opens loop 2.
    report.Dec(6000, 1001).Hero(0, 2).Common(20009, 10000, 20009).Army(150, 1000);
    report.Wave(0, 0, false, plot);
    StartFight(report.Build(), std::make_shared<ScriptedDice>(ScriptedDice::Constant(0)));
    std::string units;
    EXPECT_EQ(Step(), Ret::Success);
    EXPECT_EQ(Step(), Ret::Success);
    EXPECT_EQ(Step(&units), Ret::Win);
    if (plot) {
      EXPECT_EQ(units, "");
      EXPECT_TRUE(manager().SrcList().empty());
    } else {
      EXPECT_EQ(units, "L2 Cure h1 200\nL2 AngerAdd h1 30\n");
      ASSERT_EQ(manager().SrcList().size(), 6u);
      EXPECT_EQ(manager().SrcList()[0].army, 700);
      EXPECT_EQ(manager().SrcList()[0].anger, 30);
      EXPECT_EQ(manager().SrcList()[1].army, 0);
    }
    // The winning step opened loop 2, and that loop is counted.
    EXPECT_EQ(manager().FightVerify().Loop(), 2);
  }
}

// Once a wave is won or lost, a further step is refused: nothing is healed, added or
// recorded again, so the end reports and the digest's loops stay those of the wave.
TEST_F(TurnLoop, StepAfterTheWavesEndIsRefused) {
  struct Row {
    const char* name;
    int decArmy;  // 150 falls to the first hit; a large army outlasts the loop limit
    Ret end;
  };
  for (const Row& row : {Row{"won", 150, Ret::Win}, Row{"lost", 1000000, Ret::Lose}}) {
    SCOPED_TRACE(row.name);
    Reset();
    LoadTemplates(Templates());
    ReportBuilder report;
    report.Src(5000, 1).Hero(0, 1).Common(20001, 10000, 20001).Army(500, 1000).Attr(51, 200).Attr(52, 30);
    report.Dec(4000, 1001).Hero(0, 2).Common(20009, 10000, 20009).Army(row.decArmy, row.decArmy);
    report.Wave(0, 0).LoopMax(3);
    StartFight(report.Build(), std::make_shared<ScriptedDice>(ScriptedDice::Constant(0)));
    Ret r = Ret::Success;
    for (int guard = 0; guard < 20 && (r == Ret::Success || r == Ret::Repeated); ++guard) r = Step();
    ASSERT_EQ(r, row.end);
    const int army = Hero(1).CurArmy();
    const int anger = Hero(1).Anger();
    const int loops = manager().FightVerify().Loop();
    errors.clear();
    std::string units;
    EXPECT_EQ(Step(&units), Ret::Error);
    EXPECT_EQ(units, "");
    EXPECT_EQ(Hero(1).CurArmy(), army);
    EXPECT_EQ(Hero(1).Anger(), anger);
    EXPECT_EQ(manager().FightVerify().Loop(), loops);
    EXPECT_EQ(manager().FightVerify().TargetList2String(), "1001:");
    EXPECT_EQ(manager().EndReports().size(), 1u);
    EXPECT_TRUE(Logged("after the wave ended"));
    EXPECT_EQ(fight().FightResult(), row.end);
  }
}

TEST_F(TurnLoop, WaveNamingNoSquareIsRefused) {
  ReportBuilder report;
  report.Src(5000, 1).Hero(0, 1);
  report.Dec(4000, 1001).Hero(0, 2);
  report.Wave(0, 3).Wave(-1, 0).Wave(0, 0);
  manager().InitFightMsg(report.Build());
  module_fight::PBClientSquareAll squares;
  int src_id = 7;
  int dec_id = 7;
  EXPECT_EQ(manager().InitFight(squares, src_id, dec_id), -1);
  EXPECT_EQ(src_id, 0);
  EXPECT_EQ(dec_id, 0);
  EXPECT_TRUE(Logged("which the report does not hold"));
  EXPECT_EQ(manager().WaveCounter(), 0);
  // Stepping without a wave is refused, not a crash.
  const module_fight::PBCmdAct* act = nullptr;
  EXPECT_EQ(manager().RequestCommand(act), Ret::Error);
}

TEST_F(TurnLoop, EmptyDestinationListIsLogged) {
  ReportBuilder report;
  report.Src(5000, 1).Hero(0, 1);
  report.Wave(0, 0);
  manager().InitFightMsg(report.Build());
  EXPECT_TRUE(Logged("dec square is empty"));
  module_fight::PBClientSquareAll squares;
  int src_id = 0;
  int dec_id = 0;
  EXPECT_EQ(manager().InitFight(squares, src_id, dec_id), -1);
}

TEST_F(TurnLoop, AReportTheRulesCannotPlayIsRefusedWhole) {
  // Such a report would play no wave, or fewer than it names, and end as a win.
  struct Row {
    const char* name;
    std::function<void(ReportBuilder&)> build;
    const char* fault;  // empty: played
  } rows[] = {
      {"one wave of two squares", [](ReportBuilder& r) { r.Wave(0, 0); }, ""},
      {"two waves against two enemies", [](ReportBuilder& r) {
         r.Dec(3000, 1002).Hero(0, 3);
         r.Wave(0, 0).Wave(0, 1);
       }, ""},
      {"no wave", [](ReportBuilder&) {}, "the report has no wave"},
      {"a second wave naming a missing enemy", [](ReportBuilder& r) { r.Wave(0, 0).Wave(0, 1); },
       "fight wave 1 names square 0 against 1, which the report does not hold"},
      {"a wave naming a negative own square", [](ReportBuilder& r) { r.Wave(-1, 0); },
       "fight wave 0 names square -1 against 0, which the report does not hold"},
  };
  for (const Row& row : rows) {
    ReportBuilder report;
    report.Src(5000, 1).Hero(0, 1);
    report.Dec(4000, 1001).Hero(0, 2);
    row.build(report);
    const module_fight::PBFightReport built = report.Build();
    EXPECT_EQ(CFightManager::ReportFault(built), row.fault) << row.name;
    const bool played = std::string(row.fault).empty();
    EXPECT_EQ(manager().InitFightMsg(built), played ? 0 : -1) << row.name;
    EXPECT_EQ(manager().MaxRound() > 0, played) << row.name << ": a refused report leaves nothing to play";
    if (!played) {
      EXPECT_TRUE(Logged(row.fault)) << row.name;
    }
  }
  ReportBuilder noEnemy;
  noEnemy.Src(5000, 1).Hero(0, 1);
  noEnemy.Wave(0, 0);
  EXPECT_EQ(CFightManager::ReportFault(noEnemy.Build()), "dec square is empty");
  EXPECT_EQ(manager().InitFightMsg(noEnemy.Build()), -1);
}

TEST_F(TurnLoop, CommandWriterPacksAndCounts) {
  ReportBuilder report;
  auto src = report.Src(5000, 1);
  src.Hero(0, 1).Common(20009, 10000, 20009);
  src.Hero(1, 2).Common(20009, 10000, 20009);
  report.Dec(4000, 1001).Hero(0, 7).Common(20009, 10000, 20009);
  report.Wave(0, 0);
  StartFight(report.Build(), std::make_shared<ScriptedDice>(ScriptedDice::Constant(0)));
  EXPECT_EQ(manager().FightResult().SrcNum(), 2);
  for (int i = 0; i < 10; ++i) Step();
  ASSERT_EQ(fight().Loop(), 4);
  fight().SetCommand(3, 7, 12, 500);
  fight().SetCommand(3, 0, 2, 200);
  fight().SetCommand(4, 0, 99, 0);  // no hero of that index: counted nowhere
  fight().SetCommand(4, 0, 7, 0);
  const module_fight::PBCmdActAll& all = fight().ReportCmd();
  const module_fight::PBCmdAct& last = all.all_cmd_list(all.all_cmd_list_size() - 1);
  ASSERT_GE(last.cmd_list_size(), 4);
  const module_fight::PBCmdUnit& unit = last.cmd_list(last.cmd_list_size() - 4);
  EXPECT_EQ(unit.loop(), 4);
  EXPECT_EQ(unit.actionid(), 7003);
  EXPECT_EQ(unit.heroindex(), 12);
  EXPECT_EQ(unit.param(), 500);
  EXPECT_EQ(manager().FightResult().SrcKillDamage(), 500);
  EXPECT_EQ(manager().FightResult().SrcGetDamage(), 200);
  EXPECT_EQ(manager().SrcHeroDieCount(), 0);
  EXPECT_EQ(manager().DecHeroDieCount(), 1);
  EXPECT_EQ(manager().CurBattleDecHeroDieCount(), 1);
}

}  // namespace
