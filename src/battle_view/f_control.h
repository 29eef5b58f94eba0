#pragma once
// Super-skill release: the tap on a card and the release by the fight flow.
// The state is class-wide: releases are allowed only between sections, and the
// scripted first battle asks for the own heroes' skills in a fixed slot order.
#include <functional>
#include <memory>
#include <vector>

#include "battle/report/fight_report_provider.h"
#include "battle_view/battle_card.h"

// The flow's side of a release: the tutorial's guide flag and the step loop it parks.
class FBattleControl {
 public:
  static inline bool IsMoralReleaseGuide = false;
  static inline int guidedIndex = 0;
  // The step the tutorial holds until the player releases a super skill.
  static inline std::function<void()> getNectSectionRun;
  // A release was queued: the guide is done and a parked step runs now.
  static void ReleaseSuperSkill();
  static void Reset();
};

class FControl : public engine::Behaviour {
 public:
  static constexpr int specialDecid = 9500102;
  static constexpr int specialDecid2 = 9500104;
  static inline std::vector<int> firstBattleSkillQuene = {0, 2, 3, 4, 5, 6, 1};
  static inline bool canIntegrateMoral = false;
  static inline std::shared_ptr<IFightReportProvider> reportProvider;
  static constexpr int GUIDE_COMPLETE_FANGJINENG = 2204;

  void Awake() override;
  void OnClick();
  void ReleaseSkill(bool autoRelease);

  // Back to the state of a fresh process.
  static void ResetStatics();
};
