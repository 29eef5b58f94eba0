#pragma once
// The fight manager: receives a fight from the server, builds every square of
// it, sets up one wave after the other, lets the turn loop run one step per
// request and keeps each wave's end report and the data of the result digest.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "battle/rules/dice.h"
#include "battle/rules/fight_logic.h"
#include "battle/rules/fight_result.h"
#include "battle/rules/square.h"
#include "core/singleton.h"
#include "fight/module_fight.pb.h"

class CFightManager : public Singleton<CFightManager> {
 public:
  // Registers the selectors and loads the templates (once per manager).
  CFightManager();
  ~CFightManager();

  void Clear();
  // Why the rules cannot play a report (no enemy, no wave, a wave naming a
  // square the report does not hold); empty when they can.
  static std::string ReportFault(const module_fight::PBFightReport& pbMsg);
  // 0, or -1 when the report is refused whole: nothing is left to play.
  int InitFightMsg(const module_fight::PBFightReport& pbMsg);
  // 0, or -1 when no wave is left or the wave names no square.
  int InitFight(module_fight::PBClientSquareAll& pbMsg, int& src_id, int& dec_id);
  // The next wave's squares as InitFight will give them, without moving on to it; -1 as InitFight.
  int PeekFight(module_fight::PBClientSquareAll& pbMsg, int& src_id, int& dec_id) const;
  Ret RequestCommand(const module_fight::PBCmdAct*& pbMsg);
  int PushPlayerCommand(int heroIndex);
  int RequestFightReport(module_fight::PBFightEndReportList& report_list, int& src_hero_die, int& dec_hero_die) const;
  int GetFightVerifyPB(module_fight::PBFightVerify& pb) const;

  int SrcHeroDie() { return ++src_hero_die_; }
  int DecHeroDie() { return ++dec_hero_die_; }
  int CurBattleDecHeroDie() { return ++cur_battle_dec_hero_die_; }
  void ClearCurBattleDecHeroDie() { cur_battle_dec_hero_die_ = 0; }
  int SrcHeroDieCount() const { return src_hero_die_; }
  int DecHeroDieCount() const { return dec_hero_die_; }
  int CurBattleDecHeroDieCount() const { return cur_battle_dec_hero_die_; }

  int CurIndex() const { return curIndex - 1; }
  int WaveCounter() const { return curIndex; }
  int MaxRound() const { return maxRound; }
  int BreakDefCoeff() const { return break_def_coeff_; }
  CFightLogic& FightLogic() { return *fightLogic; }
  const CFightLogic& FightLogic() const { return *fightLogic; }
  CFightResult& FightResult() { return fight_result; }
  const CFightResult& FightResult() const { return fight_result; }
  const CFightVerify& FightVerify() const { return fight_verify_; }
  const std::vector<stRecordAttr>& SrcList() const { return srclist; }
  std::vector<stRecordAttr>& SrcList() { return srclist; }
  // One per finished wave; they live until the next fight is received.
  const std::vector<module_fight::PBFightEndReport*>& EndReports() const { return end_report_list_; }
  // The end reports as one list that shares them with the manager (nothing is copied);
  // valid until the next fight is loaded.
  const module_fight::PBFightEndReportList& SharedFightReport(int& src_hero_die, int& dec_hero_die);
  const std::vector<std::unique_ptr<CSquare>>& SrcSquares() const { return src_square_list; }
  const std::vector<std::unique_ptr<CSquare>>& DecSquares() const { return dec_square_list; }
  const module_fight::PBFightReport& Fight() const { return pbFight; }

  // The dice of every fight from now on (tests, benchmarks). Without one, each fight
  // received gets a `SeededDice` of its own seed, logged with the fight's start: the
  // report, the templates, the seed and the pushes (`ReplayNote`) replay the fight.
  void SetDice(std::shared_ptr<IDiceSource> dice);
  // Where each fight's seed comes from; none: the system's random source.
  void SetSeedSource(std::function<uint64_t()> source);
  IDiceSource& Dice() const { return *dice_; }
  // The seed of the fight received; none when it draws from a dice given to `SetDice`.
  std::optional<uint64_t> DiceSeed() const { return seed_; }
  // The super-skill pushes of the fight that reached a hero: {the step they came before,
  // counted from 1 over the whole fight, the hero index}.
  const std::vector<std::pair<int, int>>& Pushes() const { return pushes_; }
  // Steps asked for since the fight was received, refused ones included.
  int StepCount() const { return step_count_; }
  // "dice seed S, pushes STEP:HERO ...", logged when the fight is over.
  std::string ReplayNote() const;
  void AppendReplayNote(std::string& out) const;
  // Where a fight's steps and end reports live; emptied when the next fight is received.
  google::protobuf::Arena& Arena() { return *arena_; }

 private:
  // The control's square numbers name squares the report holds.
  bool NamesItsSquares(const module_fight::PBFightControl& control) const;
  std::unique_ptr<CFightLogic> fightLogic;
  module_fight::PBFightReport pbFight;
  std::vector<module_fight::PBFightControl> pbcontrol;
  std::vector<stRecordAttr> srclist;
  std::vector<module_drop::PBDropList> drop_list;
  CFightResult fight_result;
  CFightVerify fight_verify_;
  int curIndex = 0;
  int maxRound = 0;
  // The arena's first block, kept from fight to fight and as large as the largest fight the
  // arena held (up to a cap): a fight no longer than those before allocates no block while it runs.
  // Declared before the arena, which lives on it, so that it goes after.
  std::unique_ptr<char[]> arena_block_;
  size_t arena_block_size_ = 0;
  std::unique_ptr<google::protobuf::Arena> arena_;
  void ResetArena();
  // The "fight over" line, built in kept room.
  std::string over_line_;
  std::vector<module_fight::PBFightEndReport*> end_report_list_;
  int src_hero_die_ = 0;
  int dec_hero_die_ = 0;
  int cur_battle_dec_hero_die_ = 0;
  int break_def_coeff_ = 0;
  std::vector<std::unique_ptr<CSquare>> src_square_list;
  std::vector<std::unique_ptr<CSquare>> dec_square_list;
  std::shared_ptr<IDiceSource> dice_;
  std::shared_ptr<IDiceSource> fixed_dice_;
  std::function<uint64_t()> seed_source_;
  std::optional<uint64_t> seed_;
  int step_count_ = 0;
  std::vector<std::pair<int, int>> pushes_;
};
