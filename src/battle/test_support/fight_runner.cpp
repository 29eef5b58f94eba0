/*
 * Drives the process-wide fight manager through a fight and gathers a text of what happened. A
 * runner loads the report, then `RunUntil` opens waves, hands in the pushes due before each step
 * and requests the step; results go into `steps_` and `text_`. The pushes come from a schedule,
 * built by hand or read from a logged replay note. Since the manager is shared, `Dump` must be
 * called before another fight is loaded.
 */
#include "battle/test_support/fight_runner.h"

#include <charconv>
#include <sstream>

#include "battle/report/section.h"
#include "battle/rules/fight_manager.h"
#include "battle/test_support/unit_dump.h"

namespace battle_test {

std::optional<PushSchedule> PushSchedule::Parse(const std::string& text) {
  PushSchedule schedule;
  std::istringstream words(text);
  std::string word;
  // Empty text and "none" both give an empty schedule; words after a "none" are not read.
  while (words >> word && word != "none") {
    std::istringstream pair(word);
    int step = 0;
    int hero = 0;
    char colon = 0;
    std::string rest;
    // Reading `rest` catches leftovers: "3:1" passes, while "3:1x" is refused.
    if (!(pair >> step >> colon >> hero) || colon != ':' || (pair >> rest)) return std::nullopt;
    schedule.At(step, hero);
  }
  return schedule;
}

PushSchedule& PushSchedule::At(int step, int heroIndex) {
  pushes_[step].push_back(heroIndex);
  return *this;
}

const std::vector<int>& PushSchedule::Before(int step) const {
  static const std::vector<int> none;
  auto it = pushes_.find(step);
  return it == pushes_.end() ? none : it->second;
}

std::optional<ReplayInputs> ParseReplayNote(const std::string& line) {
  const std::string seedTag = "dice seed ";
  const std::string pushTag = ", pushes";
  const size_t at = line.find(seedTag);
  // Searched from the seed tag on, so an earlier ", pushes" in the line can't match.
  const size_t list = at == std::string::npos ? std::string::npos : line.find(pushTag, at);
  if (list == std::string::npos) return std::nullopt;
  ReplayInputs inputs;
  const char* first = line.data() + at + seedTag.size();
  const char* last = line.data() + list;
  const auto [end, error] = std::from_chars(first, last, inputs.seed);
  // The digits must fill the whole gap between the tags, so "12x" fails though `from_chars` reads
  // 12 from it.
  if (error != std::errc() || end != last) return std::nullopt;
  std::optional<PushSchedule> pushes = PushSchedule::Parse(line.substr(list + pushTag.size()));
  if (!pushes) return std::nullopt;
  inputs.pushes = std::move(*pushes);
  return inputs;
}

FightRunner::FightRunner(const module_fight::PBFightReport& fight, std::shared_ptr<IDiceSource> dice) {
  CFightManager& manager = CFightManager::Instance();
  manager.SetDice(std::move(dice));
  manager.InitFightMsg(fight);
}

FightRunner::FightRunner(const module_fight::PBFightReport& fight, uint64_t seed) {
  CFightManager& manager = CFightManager::Instance();
  manager.SetDice(nullptr);
  manager.SetSeedSource([seed] { return seed; });
  manager.InitFightMsg(fight);
}

bool FightRunner::SetUpWave() {
  CFightManager& manager = CFightManager::Instance();
  module_fight::PBClientSquareAll squares;
  int src_id = 0;
  int dec_id = 0;
  if (manager.InitFight(squares, src_id, dec_id) != 0) {
    text_ += "no wave left\n";
    return false;
  }
  ++waves_;
  text_ += "wave " + std::to_string(waves_) + " src " + std::to_string(src_id) + " dec " + std::to_string(dec_id) +
           (squares.walk() ? " walk" : "") + (squares.isplot() ? " plot" : "") + "\n";
  text_ += " src\n" + DumpClientSquare(squares.src());
  text_ += " dec\n" + DumpClientSquare(squares.des());
  return true;
}

void FightRunner::RunUntil(int lastStep, const PushSchedule& pushes) {
  CFightManager& manager = CFightManager::Instance();
  // `waveOpen_`, `stepCount_` and `over_` outlive the call, so a second call resumes in the middle
  // of a wave; `lastStep` counts from the start of the fight, not of the call.
  while (!over_ && stepCount_ < lastStep) {
    if (!waveOpen_) {
      // Also reached after the last won wave: the set-up then finds no further wave, and that ends
      // the fight.
      if (!SetUpWave()) {
        over_ = true;
        return;
      }
      waveOpen_ = true;
    }
    const int step = ++stepCount_;
    for (int hero : pushes.Before(step)) {
      const int r = manager.PushPlayerCommand(hero);
      text_ += "push h" + std::to_string(hero) + (r < 0 ? " refused" : "") + "\n";
    }
    const module_fight::PBCmdAct* act = nullptr;
    const Ret ret = manager.RequestCommand(act);
    last_ = ret;
    // Copies the units, so the record doesn't depend on what the manager does with them at the
    // next step; a null `act` gives empty units.
    StepRecord record{waves_, step, ret, act ? *act : module_fight::PBCmdAct()};
    text_ += "step " + std::to_string(step) + " " + RetName(ret) + "\n" + DumpUnits(record.units);
    steps_.push_back(std::move(record));
    if (ret == Ret::Win || ret == Ret::Lose) {
      // A win only closes the wave, and the next round tries to open another; a loss also ends the
      // fight.
      waveOpen_ = false;
      text_ += DumpEndReport(*manager.EndReports().back());
      if (ret == Ret::Lose) over_ = true;
    } else if (ret != Ret::Success && ret != Ret::Repeated) {
      over_ = true;
    }
  }
}

void FightRunner::Run(const PushSchedule& pushes, int maxSteps) {
  RunUntil(maxSteps, pushes);
  if (!over_) text_ += "stopped after " + std::to_string(maxSteps) + " steps\n";
}

std::string FightRunner::Dump() const {
  const CFightManager& manager = CFightManager::Instance();
  std::string text = text_;
  // These totals are read from the manager at the time of the call, unlike the step text gathered
  // while running.
  text += "deaths src " + std::to_string(manager.SrcHeroDieCount()) + " dec " +
          std::to_string(manager.DecHeroDieCount()) + "\n";
  const CFightResult& result = manager.FightResult();
  text += "damage dealt " + std::to_string(result.SrcKillDamage()) + " taken " + std::to_string(result.SrcGetDamage()) +
          "\n";
  const CFightVerify& verify = manager.FightVerify();
  text += "verify loops " + std::to_string(verify.Loop()) + " targets " + verify.TargetList2String() + "\n";
  return text;
}

}  // namespace battle_test

namespace battle_test {

std::string FightRunner::SectionsDump() const {
  std::string text;
  for (const StepRecord& step : steps_) {
    text += "step " + std::to_string(step.step) + " " + RetName(step.ret) + "\n";
    if (step.ret == Ret::Success || step.ret == Ret::Win) text += DumpSections(FReportParse::parse(step.units));
  }
  return text;
}

}  // namespace battle_test
