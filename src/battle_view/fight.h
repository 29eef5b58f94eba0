#pragma once
// The fight flow on the battle scene's root: takes the fight's provider,
// creates and starts the section driver, switches automatic play, skips the
// fight through the skip calculation, and hands the end to `FightData`.
#include <memory>

#include "battle/report/auto_calc_fight.h"
#include "battle/report/fight_report_provider.h"
#include "battle_view/f_animation.h"
#include "engine/behaviour.h"

class Fight : public engine::Behaviour {
 public:
  void InitFightData(std::shared_ptr<IFightReportProvider> report, FCallBack callback);
  void playFight(FCallBack callback);
  void replayFight();
  void setAuto(bool boo);
  bool getAuto() const { return autoFight; }
  bool SkipFight() const { return isSkipFight; }
  void setSkipFight(bool value);
  void logOut(bool isWin);
  void clearFight();

  std::shared_ptr<FAnimation> animation() const { return fAnimation; }
  bool IsQuitFight = false;
  int logOutCount() const { return mLogOuts; }

  // The auto flag of the scene root's fight flow (false without a battle scene).
  static bool AutoOfScene();

  // The card views follow the battle camera when it moves.
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  engine::Vector3 mLastCamPos{};
  std::shared_ptr<FAnimation> fAnimation;
  bool autoFight = false;
  bool isSkipFight = false;
  std::shared_ptr<IFightReportProvider> mReport;
  int mLogOuts = 0;
};
