#pragma once
// The first drop of a stage battle, kept until the guqin-score feature may be
// shown: then the gained-items popup opens with it, once.
#include <memory>

namespace module_battle {
class PBMsgBattleFirstDropNotify;
}

class BattlwFirstDropData {
 public:
  // The holder of the logged-in role (reset with the player's data).
  static BattlwFirstDropData& Instance();
  static void Reset();

  std::shared_ptr<module_battle::PBMsgBattleFirstDropNotify> m_Notify;
  int m_UnlockLevel = -1;

  void SetData(const module_battle::PBMsgBattleFirstDropNotify& notify);
  // Opens "panels/GainPropPopup" with the stored drop when the feature is open; else keeps it.
  void ShowQinpuUnlock();
  // The feature's open level ("QINPU_OPEN"; 10 without a row), read once.
  int UnlockLevel();
  // Only after a stage battle, and not while the tutorial guides.
  static bool QinpuUnlockValid();
};
