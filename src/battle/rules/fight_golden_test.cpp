// Whole fights: report, templates, dice and push schedule into every step's units
// and every wave's end report, against golden files.
#include <gtest/gtest.h>

#include "battle/report/auto_calc_fight.h"
#include "battle/report/fight_report_provider.h"

#include "battle/test_support/battle_fixture.h"
#include "battle/test_support/fight_runner.h"
#include "battle/test_support/golden.h"
#include "battle/test_support/recording_provider.h"
#include "battle/test_support/sample_fight.h"
#include "battle/test_support/template_lines.h"

namespace {

using namespace battle_test::tpl;
using battle_test::PushSchedule;
using battle_test::ReportBuilder;
using battle_test::ScriptedDice;

class GoldenFights : public battle_test::BattleFixture {};

// The smallest fight, grown by a second wave, a stun and a pushed super skill.
TEST_F(GoldenFights, MinimalFight) {
  LoadTemplates({
      Skill(20001, {Entry("skill_target_des_one", {Act("common_damage", {{"coeff", 10000}})})}),
      Skill(20002, {Entry("skill_target_des_one", {Act("common_damage", {{"coeff", 10000}}),
                                                   Act("insert_buff", {{"buff_id", 7}, {"loop", 1}, {"possible", 5000}})})}),
      Skill(10001, {Entry("skill_target_des_all", {Act("skill_damage", {{"coeff", 15000}, {"crit", 0}}, 2, 0, 0)}, 0)}),
      Buff(7, 15, {1}, {{"loop", Act("buff_damage", {{"is_self", 0}, {"coeff", 1000}})}}),
      Passive(500, {{"cmd_actions", {PassiveEntry{{Entry("skill_target_self", {Act("add_anger", {{"anger", 50}})})}, 3, 1}}}}),
  });
  ReportBuilder report;
  auto src = report.Src(5000, 1);
  src.Hero(0, 1).Common(20001, 7000, 20002).Super(10001).Attr(40, 600).Attr(50, 10).Passive(500);
  auto first = report.Dec(4000, 1001);
  first.Hero(0, 2).Common(20002, 10000, 20002).Attr(50, 10);
  auto second = report.Dec(4500, 1002);
  second.Hero(1, 3).Common(20001, 10000, 20001).Army(600);
  second.Hero(4, 4).Common(20001, 10000, 20001).Army(400).Attr(7, 3000);
  report.Wave(0, 0, true).Wave(0, 1, true).Verify(1, 123, 77);
  PushSchedule pushes;
  pushes.At(3, 1).At(6, 1).At(8, 1).At(10, 1);
  battle_test::FightRunner runner(report.Build(), std::make_shared<ScriptedDice>(std::vector<int>{3000, 17, 6999, 4999}, 21));
  runner.Run(pushes);
  EXPECT_EQ(runner.waves(), 2);
  battle_test::ExpectGolden("minimal_fight", runner.Dump());
}

// What a wave of the sample shows: super skills, deaths, revivals and damage over time
// (a hurt before its step's first attack comes from a buff's loop event).
struct WaveShows {
  int supers = 0;
  int deaths = 0;
  int revivals = 0;
  int overTime = 0;
};

WaveShows Shows(const battle_test::FightRunner& runner, int wave) {
  WaveShows shows;
  for (const battle_test::StepRecord& step : runner.steps()) {
    if (step.wave != wave) continue;
    bool attacked = false;
    for (const module_fight::PBCmdUnit& unit : step.units.cmd_list()) {
      const int code = unit.actionid() % 1000;
      if (code == module_fight::Attack) {
        attacked = true;
        if (unit.param() >= 10001 && unit.param() <= 10003) ++shows.supers;
      }
      if (code == module_fight::Dead) ++shows.deaths;
      if (code == module_fight::Relive) ++shows.revivals;
      if (code == module_fight::Hurt && !attacked) ++shows.overTime;
    }
  }
  return shows;
}

TEST_F(GoldenFights, SampleFightOfTwoWaves) {
  LoadTemplates(battle_test::SampleTemplates());
  battle_test::SampleFightOptions options;
  options.srcArmy = 4000;
  options.decArmy = 1500;
  // The pushes a skip of this fight makes: every card released as its morale fills.
  const std::optional<PushSchedule> pushes = PushSchedule::Parse(
      "6:22 11:20 22:21 28:7 28:26 29:1 32:20 36:2 39:3 40:22 46:21 58:7 58:26 68:21 69:1 82:2 82:3 84:40 88:41 "
      "94:7 104:40 106:1 113:46 114:42 119:2 120:41 125:7 126:3 127:42");
  ASSERT_TRUE(pushes.has_value());
  battle_test::FightRunner runner(battle_test::SampleFight(options),
                                  std::make_shared<ScriptedDice>(std::vector<int>{}, 2024));
  runner.Run(*pushes);
  ASSERT_EQ(runner.waves(), 2);
  EXPECT_EQ(runner.lastResult(), Ret::Win);
  for (int wave : {1, 2}) {
    SCOPED_TRACE(wave);
    const WaveShows shows = Shows(runner, wave);
    EXPECT_GT(shows.supers, 0);
    EXPECT_GT(shows.deaths, 0);
    EXPECT_GT(shows.overTime, 0);
  }
  EXPECT_GT(Shows(runner, 2).revivals, 0);
  battle_test::ExpectGolden("sample_fight", runner.Dump());
}

// The manager keeps its arena's room from fight to fight: the same fight played again on it
// is the same fight, and the room the first one left holds the whole of the next.
TEST_F(GoldenFights, AFightPlayedAgainOnTheSameManagerIsTheSameInTheRoomTheFirstLeft) {
  LoadTemplates(battle_test::SampleTemplates());
  battle_test::SampleFightOptions options;
  options.srcArmy = 4000;
  options.decArmy = 1500;
  const module_fight::PBFightReport fight = battle_test::SampleFight(options);
  const std::optional<PushSchedule> pushes = PushSchedule::Parse("6:22 11:20 22:21 28:7 28:26 29:1");
  ASSERT_TRUE(pushes.has_value());
  std::string first;
  uint64_t firstHeld = 0;
  for (int run = 0; run < 3; ++run) {
    SCOPED_TRACE(run);
    battle_test::FightRunner runner(fight, std::make_shared<ScriptedDice>(std::vector<int>{}, 2024));
    runner.Run(*pushes);
    ASSERT_EQ(runner.waves(), 2);
    if (run == 0) {
      first = runner.Dump();
      firstHeld = manager().Arena().SpaceAllocated();
      EXPECT_GT(firstHeld, 16u * 1024) << "a fight that outgrows the arena's first block, or nothing is tested";
      continue;
    }
    EXPECT_EQ(runner.Dump(), first);
    EXPECT_EQ(manager().Arena().SpaceAllocated(), firstHeld) << "no block beyond the kept one";
  }
}

// Each fight the client computes is seeded afresh and says so with its start; its end
// gives the seed and the pushes again, and with the report and the templates the fight
// runner plays the same fight from them.
TEST_F(GoldenFights, ClientFightIsReplayedFromItsSeedAndPushes) {
  LoadTemplates(battle_test::SampleTemplates());
  const module_fight::PBFightReport fight = battle_test::SampleFight({});
  manager().SetDice(nullptr);
  uint64_t next = 9001;
  manager().SetSeedSource([&next] { return next++; });

  // As the client plays it: the live provider, skipped at once.
  auto recorder = std::make_shared<battle_test::RecordingProvider>(std::make_shared<FightReportProvider>(fight, std::nullopt));
  EXPECT_EQ(manager().DiceSeed(), std::optional<uint64_t>(9001));
  EXPECT_TRUE(Logged("fight started: dice seed 9001, 2 waves, loop limit 30"));
  std::shared_ptr<FSquare> square;
  ASSERT_EQ(recorder->getSquare(square), Ret::Success);
  AutoCalcFight skip(recorder, square, [](bool) {});
  ASSERT_FALSE(recorder->pushes().empty());
  std::string over;
  for (const std::string& note : notes)
    if (note.rfind("fight over", 0) == 0) over = note;
  ASSERT_FALSE(over.empty());
  const std::optional<battle_test::ReplayInputs> replay = battle_test::ParseReplayNote(over);
  ASSERT_TRUE(replay.has_value()) << over;
  EXPECT_EQ(replay->seed, 9001u);
  EXPECT_EQ(replay->pushes.all(), recorder->pushes().all());

  // From the bug report: report, templates, seed and pushes.
  Reset();
  LoadTemplates(battle_test::SampleTemplates());
  battle_test::FightRunner runner(fight, replay->seed);
  runner.Run(replay->pushes);
  EXPECT_EQ(runner.SectionsDump(), recorder->sectionsDump());
  EXPECT_EQ(manager().DiceSeed(), std::optional<uint64_t>(9001));
}

TEST_F(GoldenFights, EveryFightReceivedHasASeedOfItsOwn) {
  LoadTemplates(battle_test::SampleTemplates());
  manager().SetDice(nullptr);
  uint64_t next = 40;
  manager().SetSeedSource([&next] { return next++; });
  manager().InitFightMsg(battle_test::SampleFight({}));
  EXPECT_EQ(manager().DiceSeed(), std::optional<uint64_t>(40));
  manager().InitFightMsg(battle_test::SampleFight({}));
  EXPECT_EQ(manager().DiceSeed(), std::optional<uint64_t>(41));
  EXPECT_TRUE(Logged("fight started: dice seed 41"));
  // A dice given from outside serves every following fight and has no seed to log.
  manager().SetDice(std::make_shared<ScriptedDice>(ScriptedDice::Constant(0)));
  manager().InitFightMsg(battle_test::SampleFight({}));
  EXPECT_EQ(manager().DiceSeed(), std::nullopt);
  EXPECT_TRUE(Logged("fight started: fixed dice"));
}

}  // namespace
