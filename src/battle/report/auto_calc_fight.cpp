#include "battle/report/auto_calc_fight.h"

#include <string>

#include "battle/rules/battle_log.h"

AutoCalcFight::AutoCalcFight(std::shared_ptr<IFightReportProvider> report, std::shared_ptr<FSquare> square,
                             FightCallBack cBack, LoopCallBack onLoop)
    : mReport(std::move(report)), mCallBack(std::move(cBack)), mOnLoop(std::move(onLoop)), mSquare(std::move(square)) {
  if (!mReport) {
    Finish(false);
    return;
  }
  AutoCalc();
}

void AutoCalcFight::Finish(bool isWin) {
  if (mFinished) return;
  mFinished = true;
  if (mCallBack) mCallBack(isWin);
}

// One pass per iteration: release full cards, take one step, follow its morale.
// The passes chain into the next without recursion, so a long fight keeps a flat stack.
void AutoCalcFight::AutoCalc() {
  while (!mFinished) {
    if (!mSquare && mReport->getSquare(mSquare) != Ret::Success) {
      Finish(false);
      return;
    }
    if (!mSquare) {
      Finish(false);
      return;
    }
    cards = &mSquare->cards;
    ReleaseSkill();
    // One list for the whole skip: each step is parsed into the sections of the last.
    const Ret r = mReport->getSection(mList);
    switch (r) {
      case Ret::Win:
        NoteLoop(mList);
        if (mReport->getSquare(mSquare) == Ret::Success && mSquare) continue;
        Finish(true);
        return;
      case Ret::Complete: Finish(true); return;
      case Ret::Success:
      case Ret::Repeated:
        // Steps in which no hero acts carry no sections, so the cap counts the rules' loops.
        NoteLoop(mList);
        if (mLoop > kMaxLoopsPerWave) {
          battle_log::Warning("fight skip: a wave reached loop " + std::to_string(mLoop) + ", past the skip's cap of " +
                              std::to_string(kMaxLoopsPerWave) + " loops; the fight ends as lost");
          Finish(false);
          return;
        }
        if (r == Ret::Success && mList) CalcSections(*mList);
        continue;
      default: Finish(false); return;
    }
  }
}

void AutoCalcFight::ReleaseSkill() {
  if (!mSquare) return;
  for (const std::shared_ptr<FCard>& card : mSquare->cards) {
    if (card->morale() < card->moral_max) continue;
    card->set_morale(0);
    card->isMoralPlaying = false;
    mReport->pushHeroForSkill(card->hero_square, card->hero_index, true);
  }
}

void AutoCalcFight::CalcSections(const FSectionList& list) {
  for (const FSection& section : list) {
    for (const FMoral& moral : section._preMorals) CradMoral(moral);
    for (const FMoral& moral : section._morals) CradMoral(moral);
  }
}

void AutoCalcFight::CradMoral(const FMoral& moral) {
  if (std::shared_ptr<FCard> card = GetCardByHeroIndex(moral.hero_index)) card->set_morale(moral.get_value());
}

std::shared_ptr<FCard> AutoCalcFight::GetCardByHeroIndex(int heroIndex) const {
  if (!cards) return nullptr;
  for (const std::shared_ptr<FCard>& card : *cards)
    if (card->hero_index == heroIndex) return card;
  return nullptr;
}

void AutoCalcFight::NoteLoop(const std::optional<FSectionList>& list) {
  // The rules' loop where the provider computes them; else the step's sections tell
  // it (a section opened by the step's last unit carries none).
  int latest = mReport->CurrentLoop();
  if (latest == 0 && list)
    for (const FSection& section : *list)
      if (section.loop > latest) latest = section.loop;
  if (latest == 0 || latest == mLoop) return;
  mLoop = latest;
  if (mOnLoop) mOnLoop(mLoop);
}
