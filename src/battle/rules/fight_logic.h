#pragma once
// The turn loop of one wave. In each loop every living hero of both squares
// gets one common action, the sides taking turns slot by slot (the side with
// more power first); a hero at full anger that was pushed for its super skill
// is served before the next common action. One step lets exactly one hero act
// and collects that action's command units.
#include <memory>
#include <utility>
#include <vector>

#include <google/protobuf/arena.h>

#include "battle/rules/ret.h"
#include "fight/module_fight.pb.h"

class CFightManager;
class CSquare;
class CSquareHero;
class IDiceSource;

struct stActionPoint {
  int point = 0;
  CSquare* src = nullptr;  // the hero's own square
  CSquare* des = nullptr;  // the opposing square
};

class CFightLogic {
 public:
  static constexpr int LIST_MAX_COUNT = 12;

  explicit CFightLogic(CFightManager* owner = nullptr);
  ~CFightLogic();
  CFightLogic(const CFightLogic&) = delete;
  CFightLogic& operator=(const CFightLogic&) = delete;

  int InitFight(CSquare* src, const module_fight::PBSquareReport* src_report, CSquare* dec,
                const module_fight::PBSquareReport* dec_report, bool flag);
  void ClearFight();
  // One step; `pbMsg` points at the step's units until the next step. `Error` (nothing
  // done) without a wave, or once the wave was won or lost.
  Ret RequestCommand(const module_fight::PBCmdAct*& pbMsg);
  int PushPlayerCommand(int heroIndex);
  // Whether the super skill of the hero of that index waits in the queue for a coming step.
  bool HoldsPlayerCommand(int heroIndex) const;
  bool RemoveHeroInActionList(const CSquareHero& hero);
  int FightEnd(Ret ret);
  int SquareBackAttr();
  int RecordRole();
  static void RefreshClientSquareReport(const CSquare& square, module_fight::PBClientSquare& client);
  int GetFightEndReport(module_fight::PBFightEndReport& end_report) const;
  // The same, handing the wave's steps over instead of copying them (the wave is over).
  void TakeFightEndReport(module_fight::PBFightEndReport& end_report);
  CSquareHero* GetHeroByIndex(int index) const;
  int TargetID() const;

  // The command writer: every unit of the rules goes through here.
  int SetCommand(int action_id, int src_type, int heroIndex, int param);
  int AddCommadAll();

  int Loop() const { return loop; }
  int LoopMax() const { return loop_max; }
  void SetLoopMax(int value) { loop_max = value; }
  Ret FightResult() const { return fight_result_; }
  bool IsPlot() const { return isplot; }
  CSquare* SrcSquare() const { return src_square; }
  CSquare* DecSquare() const { return dec_square; }
  // The square that is not `hero`'s: the destination square for a hero of the source square.
  CSquare* OtherSquare(const CSquareHero& hero) const;
  // The square `hero` fights for in this wave.
  CSquare* OwnSquare(const CSquareHero& hero) const;
  const std::vector<stActionPoint>& ControlList() const { return conList; }
  const module_fight::PBCmdActAll& ReportCmd() const { return *report_cmd_; }
  const module_fight::PBClientSquare& SrcClientSquare() const { return src_client_square_report; }
  const module_fight::PBClientSquare& DecClientSquare() const { return dec_client_square_report; }
  module_fight::PBClientSquare& MutableSrcClientSquare() { return src_client_square_report; }
  module_fight::PBClientSquare& MutableDecClientSquare() { return dec_client_square_report; }

  IDiceSource& Dice() const;
  int BreakDefCoeff() const;
  CFightManager* Owner() const { return owner_; }

  bool add_action_show_ = true;

  // A hero's action, or the firing of one of its passives, while it runs (`CActionScope`):
  // a repeated skill and the nesting of passives are counted by them.
  void EnterAction(const CSquareHero* hero, bool passive);
  void LeaveAction();
  // A repeated skill ("double_attack") of `hero` may repeat once per action of that hero:
  // true the first time. Outside any action, once per step.
  bool TakeRepeat(const CSquareHero& hero);
  // Nested skill uses ("use_skill" inside a skill) are bounded so a template that uses itself ends.
  static constexpr int kMaxSkillNesting = 8;
  bool EnterSkill();
  void LeaveSkill() { --skill_depth_; }
  // Passives fired while passives fire are bounded the same way, so passives that answer
  // each other end: the number of passive firings running now.
  static constexpr int kMaxPassiveNesting = 8;
  int PassiveDepth() const { return passive_depth_; }

 private:
  void SetCommonAcList();
  Ret ControlAction();
  Ret CommonAction();
  void CommandActionEvent(int unit_count);
  void AdviserAddAnger();
  void AfterActionPass();
  void TriggerEveryAction();
  void NewStep();

  CFightManager* owner_;
  CSquare* src_square = nullptr;
  CSquare* dec_square = nullptr;
  const module_fight::PBSquareReport* src_square_report = nullptr;
  const module_fight::PBSquareReport* dec_square_report = nullptr;
  module_fight::PBClientSquare src_client_square_report;
  module_fight::PBClientSquare dec_client_square_report;
  int loop_max = 0;
  int loop = 0;
  bool loopBegin = true;
  std::vector<stActionPoint> comList;
  size_t comHead = 0;  // entries before it are taken for this loop
  std::vector<stActionPoint> conList;
  // Heroes (square, slot) whose super skill was served since the last common action.
  std::vector<std::pair<const CSquare*, int>> super_served_;
  // Where the steps live: the manager's arena for the fight, or one of this loop's own.
  google::protobuf::Arena* Arena();
  std::unique_ptr<google::protobuf::Arena> own_arena_;
  module_fight::PBCmdActAll* report_cmd_ = nullptr;
  module_fight::PBCmdAct* pending_cmd_ = nullptr;  // the step until it joins report_cmd_
  module_fight::PBCmdAct* action_cmd_ = nullptr;
  bool isplot = false;
  Ret fight_result_ = Ret::Lose;
  bool wave_over_ = false;  // the wave was won or lost: further steps are refused
  struct ActionFrame {
    const CSquareHero* hero;
    bool passive;
    bool repeated;
  };
  std::vector<ActionFrame> frames_;
  bool repeat_used_ = false;  // outside any action
  int skill_depth_ = 0;
  int passive_depth_ = 0;
};

// Marks a hero's action, or a passive's firing, for as long as it runs.
class CActionScope {
 public:
  CActionScope(CFightLogic& fight, const CSquareHero* hero, bool passive) : fight_(fight) {
    fight_.EnterAction(hero, passive);
  }
  ~CActionScope() { fight_.LeaveAction(); }
  CActionScope(const CActionScope&) = delete;
  CActionScope& operator=(const CActionScope&) = delete;

 private:
  CFightLogic& fight_;
};
