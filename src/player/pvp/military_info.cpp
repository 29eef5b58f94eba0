/*
 * Carries the results of trial fights back into the server's trial record and derives what the
 * screens show from a battle number. FightEnd takes the fight's end report, updates the health in
 * KungfuInfo and returns the request body, which the caller has to send. fightResultReport applies
 * health lists that are already in the trial's own format. Both need KungfuInfo to be filled
 * first.
 */
#include "player/pvp/military_info.h"

#include "define/module_define.pb.h"
#include "engine/debug.h"
#include "player/activity/active_data.h"

int32_t MilitaryBaseDesc::remain_reset_num() const {
  return ActiveData::Instance().getActiveRedPoint(module_define::ACTIVE_KUNGFU);
}

bool MilitaryInfo::isHaveTakeBox() const {
  // Without a record or box data the answer is no, so this can be called before the trial's reply
  // has arrived.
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
      // Heroes are matched by hero_index, not by their place in the list. An entry with no
      // matching hero changes nothing.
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

// The result points into side, so it is valid only while that message lives unchanged.
const module_fight::PBClientHeroInfo* HeroById(const module_fight::PBClientSquare& side, int32_t heroId) {
  for (const auto& hero : side.herolist())
    if (hero.heroid() == heroId) return &hero;
  return nullptr;
}

// One entry per trial hero, in the trial's order: a hero that fought reports
// (and keeps) the health it ended with and its place counted from 1; one that
// sat the fight out reports the health it had and place 0.
module_kungfuexam::PBKungfuHpList HpList(module_kungfuexam::PBKungfuRoleInfo* role,
                                         const module_fight::PBClientSquare& side) {
  module_kungfuexam::PBKungfuHpList list;
  if (role == nullptr) return list;
  for (auto& hero : *role->mutable_hero_list()->mutable_hero_list()) {
    auto* hp = list.add_cur_hp();
    hp->set_hero_index(hero.hero_index());
    // The fight report identifies heroes by hero id, while the request needs the trial's
    // hero_index, so both are handled here.
    if (const auto* fought = HeroById(side, hero.simple_info().hero_id())) {
      hero.set_hp(fought->armycount());
      hp->set_cur_anger(fought->anger());
      hp->set_cur_hp(fought->armycount());
      // Square 0 is sent as 1, which leaves 0 free to mean that the hero did not fight.
      hp->set_square_pos(fought->squarepoint() + 1);
    } else {
      hp->set_cur_anger(0);
      hp->set_cur_hp(hero.hp());
      hp->set_square_pos(0);
    }
  }
  return list;
}

}  // namespace

std::optional<module_kungfuexam::PBMsgKungfuFightResultReq> MilitaryInfo::FightEnd(
    bool isWin, const module_fight::PBFightEndReportList& report) {
  // Both checks come before HpList, which writes to the record, so a refused call leaves the
  // health untouched.
  if (report.end_report_size() == 0) {
    engine::Debug::LogError("FightData::FightEnd - PBFightEndReportList.Count = 0");
    return std::nullopt;
  }
  if (!KungfuInfo) {
    engine::Debug::LogError("FightEnd mKungfuInfo is null");
    return std::nullopt;
  }
  const module_fight::PBFightEndReport& first = report.end_report(0);
  module_kungfuexam::PBMsgKungfuFightResultReq req;
  req.set_fight_result(isWin ? 1 : 2);
  *req.mutable_role_hp() = HpList(KungfuInfo->mutable_player(), first.src_client());
  *req.mutable_enemy_hp() = HpList(KungfuInfo->mutable_enemy(), first.dec_client());
  req.set_owner_id(KungfuInfo->enemy().owner_id());
  return req;
}

std::string MilitaryInfo::SceneOfBattle(int battleNum) {
  if (battleNum >= 1 && battleNum <= 5) return "map_zhenfu_02";
  if (battleNum >= 6 && battleNum <= 10) return "map_yhy_01";
  return "map_hg_02";
}

// Battles 1 to 5 give steps 0 to 4, and battle 6 starts again at 0. The remainder of a negative
// number is negative in C++, hence the correction: -1 gives -2, then 3.
int MilitaryInfo::StepOfBattle(int battleNum) {
  if (battleNum == 0) return kStepsPerScene - 1;
  const int step = (battleNum - 1) % kStepsPerScene;
  return step < 0 ? step + kStepsPerScene : step;
}

// True for 5, 10 and 15, and also for 0.
bool MilitaryInfo::IsBossBattle(int battleNum) { return battleNum % kStepsPerScene == 0; }

int MilitaryInfo::MapIdOfBattle(int battleNum) {
  if (battleNum < 6) return 17;
  if (battleNum <= 10) return 15;
  return 16;
}

int MilitaryInfo::ProgressWidth(int length, int battleNum, bool finished) {
  if (finished) return length;
  // The product is taken in 64 bits so that a large length cannot overflow. A length of 100 at
  // battle 7 gives 700 / 15, truncated to 46.
  return static_cast<int>(static_cast<int64_t>(length) * battleNum / kBattleCount);
}
