/*
 * Plays small hand-built fights through the live provider, the replay provider and the reader, and
 * checks the steps, results and end reports they give. Most tests follow one path: getSquare opens
 * a wave, Drain calls getSection until a result ends it, and the next getSquare opens the wave
 * after. Live providers share the fight manager, so building one replaces the fight that an
 * earlier one loaded. The last test ties the two kinds together by replaying the end reports of a
 * live run and comparing the sections.
 */
#include "battle/report/fight_report_provider.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "battle/rules/fight_manager.h"
#include "battle/test_support/battle_fixture.h"
#include "battle/test_support/fight_runner.h"
#include "battle/test_support/sample_fight.h"
#include "battle/test_support/template_lines.h"
#include "battle/test_support/unit_dump.h"

namespace {

using namespace battle_test::tpl;
using battle_test::ReportBuilder;
using battle_test::ScriptedDice;

// Loads two skills for each test: 20001 kills its target outright and 20009 has no entries, so it
// does nothing. With the dice fixed at 0 the own hero wins every wave built by Waves, whatever the
// damage formula gives.
class Providers : public battle_test::BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    LoadTemplates({Skill(20001, {Entry("skill_target_des_one", {Act("death_damage", nullptr)}, 0)}), Skill(20009, {})});
    manager().SetDice(std::make_shared<ScriptedDice>(ScriptedDice::Constant(0)));
  }
  // Hero 1 kills one enemy per action; wave w has one enemy, 10 + w.
  module_fight::PBFightReport Waves(int waves, bool drops = false) {
    // The enemy's numbers follow the wave: for w = 2 the formation is 1003, the hero index 12 and
    // the hero id 502. The tests below compare against these values.
    ReportBuilder report;
    report.Src(5000, 1).Hero(0, 1).Common(20001, 10000, 20001).Anger(30, 100);
    for (int w = 0; w < waves; ++w) {
      auto hero = report.Dec(4000, 1001 + w).Name("foe").Face(77).Hero(0, 10 + w).Id(500 + w).Common(20009, 10000, 20009);
      // Only the first wave's hero gets a drop, which leaves the second wave with a hero that has
      // none.
      if (drops && w == 0) hero.Drop(3001, 2);
      report.Wave(0, w, waves > 1);
    }
    return report.Build();
  }
  // The end reports and the two death counts the provider gives.
  static void ExpectFightReport(IFightReportProvider& provider, int reports, int srcDie, int decDie) {
    module_fight::PBFightEndReportList list;
    // Both counts start at -1 so that an expected 0 has to be written by the provider and cannot
    // be a leftover.
    int src = -1, dec = -1;
    EXPECT_EQ(provider.RequestFightReport(list, src, dec), 0);
    EXPECT_EQ(list.end_report_size(), reports);
    EXPECT_EQ(src, srcDie);
    EXPECT_EQ(dec, decDie);
    // The live fight lends the manager's own reports to the result; they read as the copies do.
    src = dec = -1;
    const module_fight::PBFightEndReportList* shared = provider.SharedFightReport(src, dec);
    // The replay provider keeps the interface's default, which returns null, so there is nothing
    // more to compare for it.
    if (!dynamic_cast<FightReportProvider*>(&provider)) {
      EXPECT_EQ(shared, nullptr);
      return;
    }
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared->SerializeAsString(), list.SerializeAsString());
    EXPECT_EQ(src, srcDie);
    EXPECT_EQ(dec, decDie);
    const auto& own = CFightManager::Instance().EndReports();
    ASSERT_EQ(own.size(), static_cast<size_t>(shared->end_report_size()));
    // Equal bytes would also hold for a copy. Comparing addresses shows that the shared list
    // points at the manager's own report objects.
    for (size_t i = 0; i < own.size(); ++i) EXPECT_EQ(&shared->end_report(static_cast<int>(i)), own[i]);
  }
  // Steps the open wave to its end and returns the result that ended it, anything but Success or
  // Repeated. A wave that has not ended after 1000 steps gives Ret::Empty, so a test that expects
  // Win fails instead of hanging. The optional is fresh in each round, so a step that sets no
  // sections adds nothing to `lists`.
  static Ret Drain(IFightReportProvider& provider, std::vector<FSectionList>* lists = nullptr) {
    for (int guard = 0; guard < 1000; ++guard) {
      std::optional<FSectionList> sections;
      Ret r = provider.getSection(sections);
      if (lists && sections) lists->push_back(*sections);
      if (r != Ret::Success && r != Ret::Repeated) return r;
    }
    return Ret::Empty;
  }
};

TEST_F(Providers, LiveFightOfThreeWaves) {
  FightReportProvider provider(Waves(3), std::nullopt);
  EXPECT_EQ(provider.decs(), 3);
  EXPECT_TRUE(provider.isWalk());
  EXPECT_EQ(provider.dropBoxes(), nullptr);
  // Enemy ids come first, in wave order, and the own side's last. The own hero is given no id in
  // Waves and reads as 10001.
  EXPECT_EQ(provider.heroIds(), (std::vector<int>{500, 501, 502, 10001}));
  for (int w = 0; w < 3; ++w) {
    std::shared_ptr<FSquare> square;
    ASSERT_EQ(provider.getSquare(square), Ret::Success);
    ASSERT_NE(square, nullptr);
    EXPECT_TRUE(square->bCardMovie);
    EXPECT_TRUE(square->bWalk);
    EXPECT_EQ(square->decId, 1001 + w);
    EXPECT_EQ(square->srcId, 1);
    EXPECT_EQ(square->enemyLeaderFaceId, 77);
    EXPECT_EQ(square->enemyLeaderName, "foe");
    ASSERT_EQ(square->cards.size(), 2u);
    EXPECT_EQ(square->cards[0]->hero_square, 1);
    EXPECT_EQ(square->cards[0]->morale(), 30);
    EXPECT_EQ(square->cards[0]->moral_max, 100);
    EXPECT_EQ(square->cards[1]->hero_square, -1);
    EXPECT_EQ(square->cards[1]->hero_index, 10 + w);
    EXPECT_EQ(square->cards[1]->army_max, 1000);
    EXPECT_EQ(Drain(provider), Ret::Win);
  }
  std::shared_ptr<FSquare> square;
  // After the last wave the live provider gives Error and a null square. The replay provider gives
  // Error with an empty square instead, so callers must go by the result and not by the pointer.
  EXPECT_EQ(provider.getSquare(square), Ret::Error);
  EXPECT_EQ(square, nullptr);
  ExpectFightReport(provider, 3, 0, 3);
}

TEST_F(Providers, APeekShowsTheNextWaveAsItComesWithoutMovingOn) {
  FightReportProvider provider(Waves(2), std::nullopt);
  for (int w = 0; w < 2; ++w) {
    std::shared_ptr<FSquare> peeked = provider.PeekSquare();
    ASSERT_NE(peeked, nullptr);
    // Peeking twice makes a peek that advances show up: the getSquare that follows would then give
    // a later wave than 1001 + w.
    ASSERT_NE(provider.PeekSquare(), nullptr);
    std::shared_ptr<FSquare> square;
    ASSERT_EQ(provider.getSquare(square), Ret::Success);
    EXPECT_EQ(peeked->decId, 1001 + w) << "a peek moved the fight on";
    EXPECT_EQ(peeked->decId, square->decId);
    EXPECT_EQ(peeked->srcId, square->srcId);
    EXPECT_EQ(peeked->enemyLeaderFaceId, square->enemyLeaderFaceId);
    EXPECT_EQ(peeked->bWalk, square->bWalk);
    ASSERT_EQ(peeked->cards.size(), square->cards.size());
    for (size_t i = 0; i < square->cards.size(); ++i) {
      EXPECT_EQ(peeked->cards[i]->hero_index, square->cards[i]->hero_index);
      EXPECT_EQ(peeked->cards[i]->hero_id, square->cards[i]->hero_id);
      EXPECT_EQ(peeked->cards[i]->square_point, square->cards[i]->square_point);
      EXPECT_EQ(peeked->cards[i]->army_count, square->cards[i]->army_count);
    }
    EXPECT_EQ(Drain(provider), Ret::Win);
  }
  EXPECT_EQ(provider.PeekSquare(), nullptr) << "no wave is left";
  ExpectFightReport(provider, 2, 0, 2);
}

TEST_F(Providers, HeroDropsByWave) {
  module_fight::PBFightReport fight = Waves(2, true);
  // A hero that stands in two waves is listed twice.
  *fight.mutable_square()->mutable_dec(1)->add_herolist() = fight.square().dec(0).herolist(0);
  // The hero copied from the first wave moves to point 1, because hero 11 already stands where the
  // copy came from.
  fight.mutable_square()->mutable_dec(1)->mutable_herolist(1)->mutable_heroclient()->set_squarepoint(1);
  FightReportProvider provider(fight, std::vector<module_drop::PBDropList>(2));
  ASSERT_NE(provider.dropBoxes(), nullptr);
  EXPECT_EQ(provider.dropBoxes()->size(), 2u);
  // Ids are not merged: the first wave gives 500, the second gives 501 and then the copied hero's
  // 500 again.
  EXPECT_EQ(provider.heroIds(), (std::vector<int>{500, 501, 500, 10001}));
  // Drops are looked up in the wave that is open, so before the first getSquare even a hero with
  // drops gives null.
  EXPECT_EQ(provider.getHeroDrop(10), nullptr);  // before the first square
  std::shared_ptr<FSquare> square;
  provider.getSquare(square);
  const module_drop::PBDropList* drop = provider.getHeroDrop(10);
  ASSERT_NE(drop, nullptr);
  EXPECT_EQ(drop->props_list(0).props_id(), 3001);
  EXPECT_EQ(provider.getHeroDrop(11), nullptr);  // not in this wave
  Drain(provider);
  provider.getSquare(square);
  // Null covers both cases, a hero that is not in the wave and one that is there without drops; a
  // caller cannot tell them apart from it.
  EXPECT_EQ(provider.getHeroDrop(11), nullptr);  // a hero without drops
  EXPECT_NE(provider.getHeroDrop(10), nullptr);
}

TEST_F(Providers, RepeatedHeroIndexInAWaveIsLoggedNotFatal) {
  // The copy puts index 10 into one wave twice, while the drops of a wave are kept in a map by
  // hero index. Construction has to finish and leave a log line.
  module_fight::PBFightReport fight = Waves(1);
  *fight.mutable_square()->mutable_dec(0)->add_herolist() = fight.square().dec(0).herolist(0);
  FightReportProvider provider(fight, std::nullopt);
  EXPECT_TRUE(Logged("repeats hero index 10"));
}

// A step asked for before any getSquare yields Complete and leaves the optional unset, so the
// caller must not read sections from it.
TEST_F(Providers, LiveStepWithoutWaveIsComplete) {
  FightReportProvider provider(Waves(1), std::nullopt);
  std::optional<FSectionList> sections;
  EXPECT_EQ(provider.getSection(sections), Ret::Complete);
  EXPECT_FALSE(sections.has_value());
  EXPECT_TRUE(Logged(">>>>getSection_Ret.Error"));
}

// One case of the gate: the provider's automatic mode, the side of the hero, whether automatic
// play or a touch asks, and whether the request should reach the manager's control list.
struct GateRow {
  bool autoFight;
  int side;
  bool autoRelease;
  bool passed;
};

TEST_F(Providers, SuperSkillGate) {
  // With automatic mode on, every request passes. With it off, an own hero passes only by touch
  // (autoRelease false) and an enemy only by automatic play (autoRelease true).
  const std::vector<GateRow> rows = {{false, 1, false, true}, {false, 1, true, false}, {false, -1, true, true},
                                     {false, -1, false, false}, {true, 1, false, true}, {true, 1, true, true},
                                     {true, -1, true, true},    {true, -1, false, true}};
  for (const GateRow& row : rows) {
    SCOPED_TRACE(std::to_string(row.autoFight) + " " + std::to_string(row.side) + " " + std::to_string(row.autoRelease));
    ReportBuilder report;
    // Both heroes have 100 of 100 anger. A hero short of full is refused for that reason alone,
    // which would hide what the gate decided.
    report.Src(5000, 1).Hero(0, 1).Common(20009, 10000, 20009).Anger(100, 100);
    report.Dec(4000, 1001).Hero(0, 2).Common(20009, 10000, 20009).Anger(100, 100);
    report.Wave(0, 0);
    FightReportProvider provider(report.Build(), std::nullopt);
    std::shared_ptr<FSquare> square;
    provider.getSquare(square);
    provider.setAutoFight(row.autoFight);
    const int hero = row.side > 0 ? 1 : 2;
    provider.pushHeroForSkill(row.side, hero, row.autoRelease);
    EXPECT_EQ(manager().FightLogic().ControlList().size(), row.passed ? 1u : 0u);
    // After the wave's skills are disabled nothing passes until the next square.
    manager().FightLogic().ClearFight();
    provider.disableHeroSkill();
    provider.pushHeroForSkill(row.side, hero, row.autoRelease);
    // The clear above removed the first request, so an entry here could only come from the second
    // one getting past the disabled skills.
    EXPECT_TRUE(manager().FightLogic().ControlList().empty());
  }
}

// Builds a finished wave of hero 1 (id 100) against hero 2 (id 200) with map id 9. With steps it
// holds a single act of four units, the first from hero 1 and the others on hero 2; they include
// the one enemy death counted in ReplayOfOneReport.
module_fight::PBFightEndReport OneReport(int result, bool withSteps) {
  module_fight::PBFightEndReport report;
  report.set_map_id(9);
  report.set_fight_result(result);
  auto* hero = report.mutable_src_client()->add_herolist();
  hero->set_heroindex(1);
  hero->set_heroid(100);
  hero->set_angermax(100);
  auto* foe = report.mutable_dec_client()->add_herolist();
  foe->set_heroindex(2);
  foe->set_heroid(200);
  report.mutable_dec_client()->set_name("foe");
  // Calling the mutable accessor makes the step list present in the message, so a report without
  // steps has an empty list and not an absent one.
  report.mutable_command()->mutable_all_cmd_list();
  if (withSteps) {
    auto* act = report.mutable_command()->mutable_all_cmd_list()->add_all_cmd_list();
    for (int code : {1, 2, 3, 4}) {
      auto* unit = act->add_cmd_list();
      unit->set_actionid(code);
      unit->set_heroindex(code == 1 ? 1 : 2);
      unit->set_loop(1);
    }
  }
  return report;
}

TEST_F(Providers, ReplayOfOneReport) {
  FightReportReplayProvider provider(OneReport(1, true));
  EXPECT_EQ(provider.decs(), 1);
  EXPECT_FALSE(provider.isWalk());
  // The map id comes from the single report; a provider built from a list starts at 0, as
  // ReplayOfAListWalks checks.
  EXPECT_EQ(provider.mapId(), 9);
  EXPECT_EQ(provider.heroIds(), (std::vector<int>{100, 200}));
  std::optional<FSectionList> sections;
  EXPECT_EQ(provider.getSection(sections), Ret::Complete);  // before the first square
  std::shared_ptr<FSquare> square;
  ASSERT_EQ(provider.getSquare(square), Ret::Success);
  EXPECT_FALSE(square->bWalk);
  EXPECT_FALSE(square->bCardMovie);
  EXPECT_EQ(square->enemyLeaderName, "foe");
  ASSERT_EQ(square->cards.size(), 2u);
  ASSERT_EQ(provider.getSection(sections), Ret::Success);
  ASSERT_TRUE(sections.has_value());
  // The act gives two sections: the leading one that the parser opens for units before an attack,
  // and the one opened by the attack.
  EXPECT_EQ(sections->size(), 2u);
  // The act was the only step, so the next call gives the wave's result with a list that is
  // present but empty. Asking again gives the same result.
  EXPECT_EQ(provider.getSection(sections), Ret::WinEnd);
  ASSERT_TRUE(sections.has_value());
  EXPECT_TRUE(sections->empty());
  EXPECT_EQ(provider.getSection(sections), Ret::WinEnd);
  EXPECT_EQ(provider.getSquare(square), Ret::Error);
  ASSERT_NE(square, nullptr);
  EXPECT_TRUE(square->cards.empty());
  // Rewound, it plays again from the start.
  provider.resetData();
  // resetData puts the report index back to -1, the state before the first square, so a step is
  // refused until getSquare opens the wave again.
  EXPECT_EQ(provider.getSection(sections), Ret::Complete);
  EXPECT_EQ(provider.getSquare(square), Ret::Success);
  EXPECT_EQ(provider.getSection(sections), Ret::Success);
  ExpectFightReport(provider, 1, 0, 1);
}

TEST_F(Providers, ReplayListsTheSkillsItsStepsAttackWith) {
  // Per wave, a skill once for each hero that attacks with it, in the order the steps first use it;
  // the source number above 1000 is not part of the action.
  module_fight::PBFightEndReportList list;
  struct Attack {
    int hero, skill, action;
  };
  // In the first wave heroes 1 and 2 each add 20001. Action 1001 is 1 after the source number is
  // dropped, so it repeats hero 1's entry and adds nothing; 10001 is new for hero 1. Skill 0 is
  // left out, and so is 555, whose action 2 is no attack. The second wave counts afresh: 20001
  // once more, then 30001 from action 2001.
  const std::vector<std::vector<Attack>> waves = {
      {{1, 20001, 1}, {2, 20001, 1}, {1, 20001, 1001}, {1, 10001, 1}, {2, 0, 1}, {2, 555, 2}},
      {{1, 20001, 1}, {3, 30001, 2001}},
  };
  for (const std::vector<Attack>& wave : waves) {
    module_fight::PBFightEndReport* report = list.add_end_report();
    *report = OneReport(1, false);
    for (const Attack& attack : wave) {
      auto* unit = report->mutable_command()->mutable_all_cmd_list()->add_all_cmd_list()->add_cmd_list();
      unit->set_actionid(attack.action);
      unit->set_heroindex(attack.hero);
      unit->set_param(attack.skill);
    }
  }
  FightReportReplayProvider replay(list);
  EXPECT_EQ(replay.skillIds(), (std::vector<int>{20001, 20001, 10001, 20001, 30001}));
  EXPECT_TRUE(FightReportReplayProvider(OneReport(1, false)).skillIds().empty());
}

TEST_F(Providers, ReplayWithoutStepsReportsItsResult) {
  // Result 1 ends the wave as WinEnd; a draw (0) ends as Lose just as a defeat (2) does. With no
  // steps to show, the first getSection already gives the result, and a second call repeats it.
  for (int result : {1, 0, 2}) {
    FightReportReplayProvider provider(OneReport(result, false));
    std::shared_ptr<FSquare> square;
    provider.getSquare(square);
    std::optional<FSectionList> sections;
    const Ret expected = result == 1 ? Ret::WinEnd : Ret::Lose;
    EXPECT_EQ(provider.getSection(sections), expected);
    EXPECT_EQ(provider.getSection(sections), expected);
  }
}

TEST_F(Providers, ReplayOfAListWalks) {
  module_fight::PBFightEndReportList list;
  *list.add_end_report() = OneReport(1, true);
  *list.add_end_report() = OneReport(0, true);
  FightReportReplayProvider provider(list);
  EXPECT_EQ(provider.decs(), 2);
  EXPECT_TRUE(provider.isWalk());
  EXPECT_EQ(provider.mapId(), 0);
  std::shared_ptr<FSquare> square;
  provider.getSquare(square);
  EXPECT_TRUE(square->bWalk);
  // The end of the first report does not end the replay: the next getSquare opens the second one,
  // whose draw is then given as Lose.
  EXPECT_EQ(Drain(provider), Ret::WinEnd);
  provider.getSquare(square);
  EXPECT_EQ(Drain(provider), Ret::Lose);
}

TEST_F(Providers, ReaderStopsAtTheFirstLostWave) {
  // First every wave falls to the death damage; then, with a plain hit, wave 2's enemy
  // outlasts the loop limit and the fight ends there.
  module_fight::PBFightReport fight = Waves(3);
  // The limit of four loops is what ends the second fight, where neither side can finish the
  // other.
  fight.set_fight_loop_max(4);
  {
    FightReportProvider provider(fight, std::nullopt);
    module_fight::PBFightEndReportList reports;
    EXPECT_EQ(FightReportReader::read(provider, reports), E_FIGHT_RESULT::E_FIGHT_WIN);
    EXPECT_EQ(reports.end_report_size(), 3);
  }
  Reset();
  // Skill 20001 now deals plain damage instead of killing, so the size of the enemy's army decides
  // whether a wave can be won in time.
  LoadTemplates({Skill(20001, {Entry("skill_target_des_one", {Act("common_damage", {{"coeff", 10000}})}, 0)}),
                 Skill(20009, {})});
  // The second wave's enemy gets an army of 100000 while the first and third get 100. The first
  // wave must be won for the reader to get this far, and the third would be easy, so only stopping
  // at the loss explains two reports.
  fight.mutable_square()->mutable_dec(1)->mutable_herolist(0)->mutable_heroclient()->set_armycount(100000);
  fight.mutable_square()->mutable_dec(1)->mutable_herolist(0)->mutable_heroformula()->set_attr(2, 100000);
  for (int w : {0, 2}) {
    fight.mutable_square()->mutable_dec(w)->mutable_herolist(0)->mutable_heroclient()->set_armycount(100);
  }
  FightReportProvider provider(fight, std::nullopt);
  module_fight::PBFightEndReportList reports;
  EXPECT_EQ(FightReportReader::read(provider, reports), E_FIGHT_RESULT::E_FIGHT_LOSE);
  EXPECT_EQ(reports.end_report_size(), 2);  // the third wave is not fought
}

TEST_F(Providers, ReaderCountsAWonReplayWaveAsWon) {
  // The first report has steps and the second has none, so the reader must take a win after
  // playing sections and a win on the very first call alike.
  module_fight::PBFightEndReportList list;
  *list.add_end_report() = OneReport(1, true);
  *list.add_end_report() = OneReport(1, false);
  FightReportReplayProvider won(list);
  module_fight::PBFightEndReportList out;
  EXPECT_EQ(FightReportReader::read(won, out), E_FIGHT_RESULT::E_FIGHT_WIN);
  *list.mutable_end_report(0) = OneReport(0, true);
  FightReportReplayProvider lost(list);
  // The first report is now a draw, which loses the whole fight even though the second is still a
  // win.
  EXPECT_EQ(FightReportReader::read(lost, out), E_FIGHT_RESULT::E_FIGHT_LOSE);
}

TEST_F(Providers, ReaderPushesFullCards) {
  Reset();
  std::vector<std::string> templates = battle_test::SampleTemplates();
  LoadTemplates(templates);
  manager().SetDice(std::make_shared<ScriptedDice>(std::vector<int>{}, 99));
  battle_test::SampleFightOptions options;
  FightReportProvider provider(battle_test::SampleFight(options), std::nullopt);
  module_fight::PBFightEndReportList reports;
  FightReportReader::read(provider, reports);
  ASSERT_GE(reports.end_report_size(), 1);
  int supers = 0;
  // The remainder by 1000 drops the source number from the action, so 2001 counts as 1. An attack
  // with a skill id below 20000 is taken for a super skill in this test.
  for (const auto& report : reports.end_report())
    for (const auto& act : report.command().all_cmd_list().all_cmd_list())
      for (const auto& unit : act.cmd_list())
        if (unit.actionid() % 1000 == module_fight::Attack && unit.param() < 20000) ++supers;
  EXPECT_GT(supers, 0);
}

TEST_F(Providers, LiveEndReportsReplayAsTheSameSections) {
  Reset();
  LoadTemplates(battle_test::SampleTemplates());
  battle_test::FightRunner runner(battle_test::SampleFight({}), std::make_shared<ScriptedDice>(std::vector<int>{}, 5));
  battle_test::PushSchedule pushes;
  pushes.At(4, 1).At(9, 21).At(15, 2);
  runner.Run(pushes);
  // The run has to end in a win or a loss. If it stopped midway, the last wave's end report could
  // not be compared step by step.
  ASSERT_EQ(runner.lastResult() == Ret::Win || runner.lastResult() == Ret::Lose, true);
  module_fight::PBFightEndReportList reports;
  int a = 0, b = 0;
  manager().RequestFightReport(reports, a, b);
  ASSERT_EQ(reports.end_report_size(), runner.waves());
  // The replay hands out one section list per recorded step, wave by wave.
  FightReportReplayProvider replay(reports);
  // All steps of all waves go into one string per side, so a step that is missing or out of order
  // fails the comparison too.
  std::string live;
  std::string replayed;
  for (const battle_test::StepRecord& step : runner.steps())
    live += battle_test::DumpSections(FReportParse::parse(step.units));
  std::shared_ptr<FSquare> square;
  while (replay.getSquare(square) == Ret::Success) {
    std::vector<FSectionList> lists;
    // The empty list that comes with a wave's result is collected as well; it must add nothing to
    // the dump for the two strings to match.
    Drain(replay, &lists);
    for (const FSectionList& list : lists) replayed += battle_test::DumpSections(list);
  }
  // Without this check two empty strings would count as a match.
  EXPECT_FALSE(live.empty());
  EXPECT_EQ(replayed, live);
  // What the replay lists ahead is among the skills the live fight's heroes carry.
  FightReportProvider carried(battle_test::SampleFight({}), std::nullopt);
  // Building `carried` loads another fight into the manager, so it has to come after the live
  // reports were taken. The check for a non-empty list keeps the loop below from passing without
  // comparing anything.
  ASSERT_FALSE(replay.skillIds().empty());
  for (int skill : replay.skillIds())
    EXPECT_NE(std::find(carried.skillIds().begin(), carried.skillIds().end(), skill), carried.skillIds().end()) << skill;
}

}  // namespace
