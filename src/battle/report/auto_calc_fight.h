#pragma once
// The skip of a client-computed fight: the rest of the fight is computed at
// once, without animation. No one is there to touch the cards, so every card
// whose morale (followed from the sections) reaches its maximum has its super
// skill requested; the rules behind the provider do the rest. The whole
// calculation runs inside the constructor, as one loop, and ends by calling
// the finish callback exactly once. The skip computes at most `kMaxLoopsPerWave`
// loops of a wave (the rules' loops, counted also when no hero acts in them),
// whatever loop limit the server's report gives: a wave still
// undecided past them is logged and the fight ends as lost, as at a loop limit.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "battle/report/fight_report_provider.h"

class AutoCalcFight {
 public:
  using FightCallBack = std::function<void(bool isWin)>;
  // Told the loop of the wave's latest step whenever it changes (loops count from 1 in each
  // wave), so the fight's loop count is current after a skip; all before the finish callback.
  using LoopCallBack = std::function<void(int loop)>;

  AutoCalcFight(std::shared_ptr<IFightReportProvider> report, std::shared_ptr<FSquare> square, FightCallBack cBack,
                LoopCallBack onLoop = {});

  int Loop() const { return mLoop; }

  // Ten times the loop limit the server's fights come with.
  static constexpr int kMaxLoopsPerWave = 300;

 private:
  void AutoCalc();
  void ReleaseSkill();
  void CalcSections(const FSectionList& list);
  void CradMoral(const FMoral& moral);
  std::shared_ptr<FCard> GetCardByHeroIndex(int heroIndex) const;
  void NoteLoop(const std::optional<FSectionList>& list);
  void Finish(bool isWin);

  std::shared_ptr<IFightReportProvider> mReport;
  FightCallBack mCallBack;
  LoopCallBack mOnLoop;
  std::optional<FSectionList> mList;  // the latest step's sections, reused from step to step
  const std::vector<std::shared_ptr<FCard>>* cards = nullptr;  // the current square's
  std::shared_ptr<FSquare> mSquare;
  int mLoop = 0;
  bool mFinished = false;
};
