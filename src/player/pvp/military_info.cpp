#include "player/pvp/military_info.h"

#include "define/module_define.pb.h"
#include "engine/debug.h"
#include "player/activity/active_data.h"

int32_t MilitaryBaseDesc::remain_reset_num() const {
  return ActiveData::Instance().getActiveRedPoint(module_define::ACTIVE_KUNGFU);
}

bool MilitaryInfo::isHaveTakeBox() const {
  if (!KungfuInfo || !KungfuInfo->has_box_state()) return false;
  for (const auto& box : KungfuInfo->box_state().box_state())
    if (box.box_state() == 1) return true;
  return false;
}

namespace {

void WriteHp(module_kungfuexam::PBKungfuRoleInfo* role, const module_kungfuexam::PBKungfuHpList* list) {
  if (list == nullptr || role == nullptr) return;
  auto* heroes = role->mutable_hero_list()->mutable_hero_list();
  for (const auto& hp : list->cur_hp()) {
    for (auto& hero : *heroes) {
      if (hero.hero_index() != hp.hero_index()) continue;
      hero.set_hp(hp.cur_hp());
      break;
    }
  }
}

}  // namespace

void MilitaryInfo::fightResultReport(const module_kungfuexam::PBKungfuHpList* heroLst,
                                     const module_kungfuexam::PBKungfuHpList* enemyLst) {
  if (!KungfuInfo) {
    engine::Debug::LogError("fightResultReport mKungfuInfo is null");
    return;
  }
  if (heroLst) WriteHp(KungfuInfo->mutable_player(), heroLst);
  if (enemyLst) WriteHp(KungfuInfo->mutable_enemy(), enemyLst);
}

namespace {

module_kungfuexam::PBKungfuHpList HpList(const module_fight::PBClientSquare& side) {
  module_kungfuexam::PBKungfuHpList list;
  for (const auto& hero : side.herolist()) {
    auto* hp = list.add_cur_hp();
    hp->set_hero_index(hero.heroindex());
    hp->set_square_pos(hero.squarepoint());
    hp->set_cur_hp(hero.armycount());
    hp->set_cur_anger(hero.anger());
  }
  return list;
}

}  // namespace

module_kungfuexam::PBMsgKungfuFightResultReq MilitaryInfo::FightEnd(bool isWin,
                                                                    const module_fight::PBFightEndReportList& report) {
  module_kungfuexam::PBMsgKungfuFightResultReq req;
  req.set_fight_result(isWin ? 1 : 2);
  if (report.end_report_size() > 0) {
    const module_fight::PBFightEndReport& last = report.end_report(report.end_report_size() - 1);
    *req.mutable_role_hp() = HpList(last.src_client());
    *req.mutable_enemy_hp() = HpList(last.dec_client());
  }
  fightResultReport(&req.role_hp(), &req.enemy_hp());
  if (KungfuInfo) req.set_owner_id(KungfuInfo->enemy().owner_id());
  return req;
}

std::string MilitaryInfo::SceneOfBattle(int battleNum) {
  if (battleNum >= 1 && battleNum <= 5) return "map_zhenfu_02";
  if (battleNum >= 6 && battleNum <= 10) return "map_yhy_01";
  return "map_hg_02";
}

int MilitaryInfo::StepOfBattle(int battleNum) {
  if (battleNum == 0) return kStepsPerScene - 1;
  const int step = (battleNum - 1) % kStepsPerScene;
  return step < 0 ? step + kStepsPerScene : step;
}

bool MilitaryInfo::IsBossBattle(int battleNum) { return battleNum % kStepsPerScene == 0; }

int MilitaryInfo::MapIdOfBattle(int battleNum) {
  if (battleNum < 6) return 17;
  if (battleNum <= 10) return 15;
  return 16;
}

int MilitaryInfo::ProgressWidth(int length, int battleNum, bool finished) {
  if (finished) return length;
  return static_cast<int>(static_cast<int64_t>(length) * battleNum / kBattleCount);
}
