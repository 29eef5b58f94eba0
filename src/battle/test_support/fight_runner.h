#pragma once
// Runs a client-computed fight step by step the way the presentation asks for
// it, with super-skill pushes made before given steps, and writes down every
// step's units, every wave's end and the digest inputs: the text of a golden
// fight. The fight runs on the process-wide fight manager.
//
//   battle_test::PushSchedule pushes;
//   pushes.At(3, 1);                       // before step 3, push hero 1
//   battle_test::FightRunner runner(report.Build(), dice);
//   runner.Run(pushes);
//   ExpectGolden("two_waves", runner.Dump());
//
// A fight the client computed is replayed from its report, the templates and the line
// the rules log at its end ("fight over ...; to replay: dice seed S, pushes 3:1 5:21"):
//
//   auto replay = battle_test::ParseReplayNote(line);
//   battle_test::FightRunner runner(report, replay->seed);
//   runner.Run(replay->pushes);
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/rules/ret.h"
#include "fight/module_fight.pb.h"

class IDiceSource;

namespace battle_test {

class PushSchedule {
 public:
  // Before step `step` (counted from 1 over the whole fight) the hero `heroIndex` is pushed.
  // "STEP:HERO STEP:HERO ..." (or "none"); none when a word is not of that form.
  static std::optional<PushSchedule> Parse(const std::string& text);
  PushSchedule& At(int step, int heroIndex);
  const std::vector<int>& Before(int step) const;
  bool empty() const { return pushes_.empty(); }
  const std::map<int, std::vector<int>>& all() const { return pushes_; }

 private:
  std::map<int, std::vector<int>> pushes_;
};

// The seed and the pushes of a client's fight, read from the rules' "dice seed S, pushes
// STEP:HERO ..." (the end of the line that says so is enough); none when it has no seed.
struct ReplayInputs {
  uint64_t seed = 0;
  PushSchedule pushes;
};
std::optional<ReplayInputs> ParseReplayNote(const std::string& line);

struct StepRecord {
  int wave = 0;
  int step = 0;
  Ret ret = Ret::Empty;
  module_fight::PBCmdAct units;
};

class FightRunner {
 public:
  // Loads the fight into the fight manager with `dice` for its draws.
  FightRunner(const module_fight::PBFightReport& fight, std::shared_ptr<IDiceSource> dice);
  // Loads the fight with the dice the client gives a fight of that seed.
  FightRunner(const module_fight::PBFightReport& fight, uint64_t seed);

  // Sets up each wave and steps it until it is won or lost; a lost wave ends the fight.
  // `maxSteps` bounds a fight that would not end.
  void Run(const PushSchedule& pushes = {}, int maxSteps = 5000);
  // Runs only until step `lastStep` (inclusive), for tests that look in between.
  void RunUntil(int lastStep, const PushSchedule& pushes = {});

  const std::vector<StepRecord>& steps() const { return steps_; }
  int waves() const { return waves_; }
  Ret lastResult() const { return last_; }
  // Every wave's set-up, each step with its result and units, each end report.
  std::string Dump() const;
  // Each step's result and the sections of its units.
  std::string SectionsDump() const;

 private:
  bool SetUpWave();
  std::vector<StepRecord> steps_;
  std::string text_;
  int waves_ = 0;
  int stepCount_ = 0;
  bool waveOpen_ = false;
  bool over_ = false;
  Ret last_ = Ret::Empty;
};

}  // namespace battle_test
