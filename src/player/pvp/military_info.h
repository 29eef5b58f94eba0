#pragma once
// The kungfu trial's client state for one login: the server's trial record,
// the box contents and the counters of cures and resets. The trial's replies
// fill it; the trial screen and the end of a trial fight read and write it.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/singleton.h"
#include "drop/module_drop.pb.h"
#include "fight/module_fight.pb.h"
#include "kungfuexam/module_kungfuexam.pb.h"

struct MilitaryBaseDesc {
  int32_t vip_lvl = 0;
  int32_t next_cure_cost = 0;
  int32_t remain_reset_num2 = 0;
  int32_t remain_cure_num = 0;
  int32_t left_buy_reset_num = 0;
  int32_t buy_reset_num_cost = 0;
  // The resets left as the trial shows them: the kungfu activity's red point.
  int32_t remain_reset_num() const;
};

// A cure asked of the server and not answered yet.
struct MilitaryPendingCure {
  int32_t cure_type = 0;  // 1 one hero, 2 the whole team; 0: none asked
  int32_t hero_index = -1;
};

class MilitaryInfo : public Singleton<MilitaryInfo> {
 public:
  static constexpr int kBattleCount = 15;
  static constexpr int kStepsPerScene = 5;
  static constexpr int kCureOne = 1;
  static constexpr int kCureAll = 2;

  std::shared_ptr<module_kungfuexam::PBKungfuInfo> KungfuInfo;
  std::vector<module_drop::PBDropList> dropList;
  MilitaryBaseDesc BaseInfo;
  MilitaryPendingCure pendingCure;

  // A box ready to be taken.
  bool isHaveTakeBox() const;
  // Writes the health of both sides after a fight (a hero missing from a list keeps its health).
  void fightResultReport(const module_kungfuexam::PBKungfuHpList* heroLst,
                         const module_kungfuexam::PBKungfuHpList* enemyLst);

  // The end of a trial fight: both sides' health from the first end report is
  // written into the record (a hero missing from the report keeps its health)
  // and the result request's body is built, one entry per trial hero (1 won,
  // 2 lost; the opponent's owner id). Nothing without a report or a record.
  std::optional<module_kungfuexam::PBMsgKungfuFightResultReq> FightEnd(
      bool isWin, const module_fight::PBFightEndReportList& report);

  // The rules of the battle number (0 stands for the last scene's last step).
  static std::string SceneOfBattle(int battleNum);
  static int StepOfBattle(int battleNum);
  static bool IsBossBattle(int battleNum);
  // The fight scene's map: 17 below battle 6, 15 for 6 to 10, 16 above.
  static int MapIdOfBattle(int battleNum);
  // The bar's width for a battle number (truncated).
  static int ProgressWidth(int length, int battleNum, bool finished);
};
