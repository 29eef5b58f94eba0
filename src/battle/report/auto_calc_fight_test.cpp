#include "battle/report/auto_calc_fight.h"

#include <deque>

#include <gtest/gtest.h>

#include "battle/test_support/battle_fixture.h"
#include "battle/test_support/fight_runner.h"
#include "battle/test_support/recording_provider.h"
#include "battle/test_support/sample_fight.h"
#include "battle/test_support/template_lines.h"

namespace {

using battle_test::ScriptedDice;

// A provider that answers from a script and writes down what the skip asks.
class ScriptProvider : public IFightReportProvider {
 public:
  struct Answer {
    Ret ret;
    std::optional<FSectionList> sections;
  };
  std::deque<Answer> answers;
  std::deque<Ret> squares;  // answers of getSquare after the first
  std::vector<std::string> calls;
  bool autoFight = true;

  Ret getSection(std::optional<FSectionList>& sections) override {
    calls.push_back("section");
    if (answers.empty()) return Ret::Complete;
    // Moved straight from the queue: g++ 12 at -O2 takes a moved local optional for uninitialised.
    const Ret ret = answers.front().ret;
    sections = std::move(answers.front().sections);
    answers.pop_front();
    return ret;
  }
  Ret getSquare(std::shared_ptr<FSquare>& square) override {
    calls.push_back("square");
    Ret r = squares.empty() ? Ret::Error : squares.front();
    if (!squares.empty()) squares.pop_front();
    square = r == Ret::Success ? NewSquare() : nullptr;
    return r;
  }
  int RequestFightReport(module_fight::PBFightEndReportList&, int&, int&) override { return 0; }
  bool pushHeroForSkill(int side, int heroIndex, bool autoRelease) override {
    calls.push_back("push " + std::to_string(side) + " " + std::to_string(heroIndex) + (autoRelease ? " auto" : ""));
    return true;
  }
  void disableHeroSkill() override {}
  void setAutoFight(bool value) override { autoFight = value; }
  void resetData() override {}
  const std::vector<module_drop::PBDropList>* dropBoxes() const override { return nullptr; }
  int decs() const override { return 1; }
  const std::vector<int>& heroIds() const override { return ids; }
  int mapId() const override { return 0; }
  void setMapId(int) override {}
  const module_drop::PBDropList* getHeroDrop(int) const override { return nullptr; }
  bool isWalk() const override { return false; }

  static std::shared_ptr<FSquare> NewSquare() {
    auto square = std::make_shared<FSquare>();
    for (int i : {1, 2}) {
      auto card = std::make_shared<FCard>();
      card->hero_index = i;
      card->hero_id = 100 + i;
      card->hero_square = i == 1 ? 1 : -1;
      card->moral_max = 100;
      square->cards.push_back(card);
    }
    return square;
  }
  std::vector<int> ids;
};

// A list with one skill section raising hero `hero`'s anger to `anger`, in `loop`.
FSectionList Morale(int hero, int anger, int loop = 1) {
  FSectionList list(2);
  list[1].attacker = hero;
  list[1].loop = loop;
  list[1].addMoral(hero, anger, false);
  return list;
}

struct Outcome {
  int calls = 0;
  bool win = false;
};

Outcome Skip(std::shared_ptr<IFightReportProvider> provider, std::shared_ptr<FSquare> square,
             AutoCalcFight::LoopCallBack onLoop = {}) {
  Outcome outcome;
  AutoCalcFight skip(provider, std::move(square), [&outcome](bool win) {
    ++outcome.calls;
    outcome.win = win;
  }, std::move(onLoop));
  return outcome;
}

TEST(Skip, WonLastWaveCallsBackTrueOnce) {
  auto provider = std::make_shared<ScriptProvider>();
  provider->answers.push_back({Ret::Success, Morale(2, 40)});
  provider->answers.push_back({Ret::Repeated, std::nullopt});
  provider->answers.push_back({Ret::Win, FSectionList(1)});
  provider->answers.push_back({Ret::Win, FSectionList(1)});
  provider->squares = {Ret::Success};
  Outcome outcome = Skip(provider, ScriptProvider::NewSquare());
  EXPECT_EQ(outcome.calls, 1);
  EXPECT_TRUE(outcome.win);
  EXPECT_EQ(provider->calls, (std::vector<std::string>{"section", "section", "section", "square", "section", "square"}));
}

TEST(Skip, ResultsOfTheProvider) {
  struct Row {
    Ret ret;
    bool win;
  };
  for (Row row : {Row{Ret::Lose, false}, Row{Ret::Complete, true}, Row{Ret::Empty, false}, Row{Ret::WinEnd, false},
                  Row{Ret::Error, false}}) {
    auto provider = std::make_shared<ScriptProvider>();
    provider->answers.push_back({row.ret, std::nullopt});
    Outcome outcome = Skip(provider, ScriptProvider::NewSquare());
    EXPECT_EQ(outcome.calls, 1) << RetName(row.ret);
    EXPECT_EQ(outcome.win, row.win) << RetName(row.ret);
  }
}

TEST(Skip, WithoutProviderOrSquare) {
  int calls = 0;
  bool win = true;
  AutoCalcFight none(nullptr, ScriptProvider::NewSquare(), [&](bool w) {
    ++calls;
    win = w;
  });
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(win);
  // No square and none to fetch: a loss.
  auto provider = std::make_shared<ScriptProvider>();
  Outcome outcome = Skip(provider, nullptr);
  EXPECT_EQ(outcome.calls, 1);
  EXPECT_FALSE(outcome.win);
  EXPECT_EQ(provider->calls, std::vector<std::string>{"square"});
}

TEST(Skip, FullCardsAreReleasedAtTheStartOfTheNextPass) {
  auto provider = std::make_shared<ScriptProvider>();
  FSectionList two;
  // Two sections in one list: hero 1 reaches its maximum in the first; the push waits for the next pass.
  two.push_back(Morale(1, 100)[1]);
  two.push_back(Morale(2, 50)[1]);
  provider->answers.push_back({Ret::Success, two});
  provider->answers.push_back({Ret::Repeated, std::nullopt});
  provider->answers.push_back({Ret::Lose, std::nullopt});
  auto square = ScriptProvider::NewSquare();
  square->cards[1]->set_morale(120);  // already full when the skip starts
  Outcome outcome = Skip(provider, square);
  EXPECT_FALSE(outcome.win);
  EXPECT_EQ(provider->calls, (std::vector<std::string>{"push -1 2 auto", "section", "push 1 1 auto", "section", "section"}));
  EXPECT_EQ(square->cards[0]->morale(), 0);
  EXPECT_EQ(square->cards[1]->morale(), 50);
  EXPECT_FALSE(square->cards[0]->isMoralPlaying);
}

TEST(Skip, ClosingSectionsOfAWonWaveAreNotFollowed) {
  auto provider = std::make_shared<ScriptProvider>();
  provider->answers.push_back({Ret::Win, Morale(1, 100, 7)});
  provider->answers.push_back({Ret::Lose, std::nullopt});
  provider->squares = {Ret::Success};
  std::vector<int> loops;
  Outcome outcome = Skip(provider, ScriptProvider::NewSquare(), [&](int loop) { loops.push_back(loop); });
  EXPECT_FALSE(outcome.win);
  for (const std::string& call : provider->calls) EXPECT_EQ(call.find("push"), std::string::npos) << call;
  EXPECT_EQ(loops, std::vector<int>{7});
}

TEST(Skip, ReportsTheLoopsItSees) {
  auto provider = std::make_shared<ScriptProvider>();
  provider->answers.push_back({Ret::Success, Morale(1, 10, 1)});
  provider->answers.push_back({Ret::Success, Morale(1, 20, 1)});
  provider->answers.push_back({Ret::Success, Morale(1, 30, 2)});
  provider->answers.push_back({Ret::Lose, std::nullopt});
  std::vector<int> loops;
  int finalLoop = 0;
  AutoCalcFight skip(provider, ScriptProvider::NewSquare(), [&](bool) { finalLoop = loops.empty() ? 0 : loops.back(); },
                     [&](int loop) { loops.push_back(loop); });
  EXPECT_EQ(loops, (std::vector<int>{1, 2}));
  EXPECT_EQ(finalLoop, 2);
  EXPECT_EQ(skip.Loop(), 2);
}

class SkipFight : public battle_test::BattleFixture {};

TEST_F(SkipFight, StepsWithTheSkipsPushesGiveTheSkipsSections) {
  LoadTemplates(battle_test::SampleTemplates());
  const module_fight::PBFightReport fight = battle_test::SampleFight({});
  manager().SetDice(std::make_shared<ScriptedDice>(std::vector<int>{}, 11));
  auto recorder = std::make_shared<battle_test::RecordingProvider>(std::make_shared<FightReportProvider>(fight, std::nullopt));
  std::shared_ptr<FSquare> square;
  ASSERT_EQ(recorder->getSquare(square), Ret::Success);
  const Outcome outcome = Skip(recorder, square);
  EXPECT_EQ(outcome.calls, 1);
  EXPECT_FALSE(recorder->pushes().empty());
  const std::string skipped = recorder->sectionsDump();
  const Ret last = manager().FightLogic().FightResult();

  Reset();
  LoadTemplates(battle_test::SampleTemplates());
  battle_test::FightRunner runner(fight, std::make_shared<ScriptedDice>(std::vector<int>{}, 11));
  runner.Run(recorder->pushes());
  EXPECT_EQ(runner.SectionsDump(), skipped);
  EXPECT_EQ(outcome.win, runner.lastResult() == Ret::Win);
  EXPECT_EQ(last, runner.lastResult());
}

// Gives up after `limit` steps, so a skip that would not end fails its test instead of hanging it.
class GuardedProvider : public battle_test::RecordingProvider {
 public:
  GuardedProvider(std::shared_ptr<IFightReportProvider> inner, int limit)
      : RecordingProvider(std::move(inner)), limit_(limit) {}
  Ret getSection(std::optional<FSectionList>& sections) override {
    if (steps() >= limit_) {
      gaveUp = true;
      return Ret::Error;
    }
    return RecordingProvider::getSection(sections);
  }
  bool gaveUp = false;

 private:
  int limit_;
};

// A hero whose super skill fills its side's anger again is at full anger after every use:
// the skip pushes it at every pass, yet the loop goes on and ends at the loop limit.
TEST_F(SkipFight, SuperSkillThatRefillsItsSideEndsAtTheLoopLimit) {
  using namespace battle_test::tpl;
  LoadTemplates({Skill(20009, {}), Skill(10005, {Entry("skill_target_self_all", {Act("add_anger", {{"anger", 100}})})})});
  battle_test::ReportBuilder report;
  report.Src(5000, 1).Hero(0, 1).Common(20009, 10000, 20009).Super(10005).Anger(100, 100);
  report.Dec(4000, 1001).Hero(0, 2).Common(20009, 10000, 20009);
  report.Wave(0, 0).LoopMax(30);
  manager().SetDice(std::make_shared<ScriptedDice>(ScriptedDice::Constant(0)));
  auto guarded = std::make_shared<GuardedProvider>(std::make_shared<FightReportProvider>(report.Build(), std::nullopt), 5000);
  std::shared_ptr<FSquare> square;
  ASSERT_EQ(guarded->getSquare(square), Ret::Success);
  const Outcome outcome = Skip(guarded, square);
  EXPECT_FALSE(guarded->gaveUp) << "the skip was still going after " << guarded->steps() << " steps";
  EXPECT_EQ(outcome.calls, 1);
  EXPECT_FALSE(outcome.win);
  EXPECT_EQ(manager().FightLogic().Loop(), 30);
  EXPECT_EQ(manager().EndReports().size(), 1u);
}

// Two heroes that never end the wave, both of common skill `skill` (and passive `passive`
// when not 0), under a huge loop limit; the provider gives up after `guard` steps.
class SkipStalemate : public SkipFight {
 protected:
  std::shared_ptr<GuardedProvider> Stalemate(int skill, int passive, int guard) {
    using namespace battle_test::tpl;
    // Passive 600 stuns its owner for good when the wave begins (buff 8).
    LoadTemplates({Skill(20009, {}), Buff(8, 16, {1}, {}),
                   Passive(600, {{"init_actions",
                                  {PassiveEntry{{Entry("skill_target_self", {Act("insert_buff", {{"buff_id", 8},
                                                                                                  {"loop", 0},
                                                                                                  {"possible", 10000}})})}}}}})});
    battle_test::ReportBuilder report;
    battle_test::HeroBuilder src = report.Src(5000, 1).Hero(0, 1).Common(skill, 10000, skill);
    battle_test::HeroBuilder dec = report.Dec(4000, 1001).Hero(0, 2).Common(skill, 10000, skill);
    if (passive != 0) {
      src.Passive(passive);
      dec.Passive(passive);
    }
    report.Wave(0, 0).LoopMax(1000000);
    manager().SetDice(std::make_shared<ScriptedDice>(ScriptedDice::Constant(0)));
    return std::make_shared<GuardedProvider>(std::make_shared<FightReportProvider>(report.Build(), std::nullopt), guard);
  }
};

// A stalemate under a huge loop limit is not computed to its end inside one call: the skip
// stops at its own cap of loops, logs it, and the fight ends as lost. The cap counts the
// rules' loops whatever the steps give: sections of a skill that does nothing, steps without
// sections (heroes without a common skill act in none), or steps in which no hero may act at
// all (both stunned for good), which the rules answer with a repeat.
TEST_F(SkipStalemate, StalematesStopAtTheClientsLoopCap) {
  struct Row {
    const char* name;
    int skill, passive, guard;
  };
  const Row rows[] = {
      {"a skill that does nothing", 20009, 0, 4 * AutoCalcFight::kMaxLoopsPerWave},
      {"steps without sections", 0, 0, 20 * AutoCalcFight::kMaxLoopsPerWave},
      {"both stunned for good", 20009, 600, 20 * AutoCalcFight::kMaxLoopsPerWave},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Reset();
    auto guarded = Stalemate(row.skill, row.passive, row.guard);
    std::shared_ptr<FSquare> square;
    ASSERT_EQ(guarded->getSquare(square), Ret::Success);
    std::vector<int> loops;
    const Outcome outcome = Skip(guarded, square, [&loops](int loop) { loops.push_back(loop); });
    EXPECT_FALSE(guarded->gaveUp) << "the skip was still going after " << guarded->steps() << " steps";
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_FALSE(outcome.win);
    EXPECT_EQ(manager().FightLogic().Loop(), AutoCalcFight::kMaxLoopsPerWave + 1);
    ASSERT_FALSE(loops.empty());
    EXPECT_EQ(loops.back(), AutoCalcFight::kMaxLoopsPerWave + 1);
    EXPECT_TRUE(Logged("cap of " + std::to_string(AutoCalcFight::kMaxLoopsPerWave) + " loops"));
  }
}

TEST_F(SkipFight, WithAutomaticPlayOffOwnCardsAreResetWithoutSuperSkill) {
  LoadTemplates(battle_test::SampleTemplates());
  battle_test::SampleFightOptions options;
  options.waves = 1;
  manager().SetDice(std::make_shared<ScriptedDice>(std::vector<int>{}, 3));
  auto provider = std::make_shared<FightReportProvider>(battle_test::SampleFight(options), std::nullopt);
  provider->setAutoFight(false);
  auto recorder = std::make_shared<battle_test::RecordingProvider>(provider);
  std::shared_ptr<FSquare> square;
  ASSERT_EQ(recorder->getSquare(square), Ret::Success);
  square->cards[0]->set_morale(100);
  int calls = 0;
  AutoCalcFight skip(recorder, square, [&](bool) { ++calls; });
  EXPECT_EQ(calls, 1);
  // The own card was pushed (and its morale reset) but no own super skill was used.
  ASSERT_FALSE(recorder->pushes().Before(1).empty());
  EXPECT_EQ(recorder->sectionsDump().find("attacker 1 skill 1000"), std::string::npos);
  EXPECT_NE(recorder->sectionsDump().find("skill 1000"), std::string::npos);  // enemies still release theirs
}

}  // namespace
