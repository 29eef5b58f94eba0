/*
 * Lets a hero use a skill. UseSkill checks the skill id, its template and the hero in the slot,
 * then runs the template's target actions in their stored order against the shared CFightLogic.
 * The attack report goes through addReport, which passes the hero's index on to SetCommand.
 */
#include "battle/rules/fight_process.h"

#include <string>

#include "battle/rules/battle_log.h"
#include "battle/rules/fight_logic.h"
#include "battle/rules/skill_mgr.h"
#include "battle/rules/skill_target.h"
#include "battle/rules/square.h"
#include "fight/module_fight.pb.h"

int CFightProcess::UseSkill(CFightLogic& fight, CSquare* src, CSquare* des, int point, int skill_id,
                            bool is_add_anger) {
  FLog::outputDebug("point ", point, " Use Skill ", skill_id);
  if (skill_id == 0) {
    FLog::outputError("skill's id is 0!");
    return -1;
  }
  const CSkillTpl* tpl = CSkillMgr::Instance().GetSkillTpl(skill_id);
  if (!tpl) {
    FLog::outputError("skill's configdata does not exsit", skill_id);
    return -1;
  }
  CSquareHero* user = src ? src->getSquareHero(point) : nullptr;
  if (!user) return -1;
  // A refused entry returns before the guard below exists, so LeaveSkill runs once for each entry
  // that succeeded, on whatever path the function is left.
  if (!fight.EnterSkill()) {
    battle_log::Error("skill " + std::to_string(skill_id) + " is used inside itself too deeply; the use is dropped");
    return -1;
  }
  struct Leave {
    CFightLogic& fight;
    ~Leave() { fight.LeaveSkill(); }
  } leave{fight};
  user->action_use_skill_id_ = skill_id;
  // Written before the target actions run, so the attack stands ahead of anything they report.
  addReport(fight, *user, module_fight::Attack, 0, skill_id);
  for (const CSkillTargetAction& entry : tpl->target_action_list_)
    entry.ActionDoing(fight, src, des, user, skill_id, nullptr, is_add_anger);
  return 0;
}

CSquareHero* CFightProcess::GetSquareHero(const stPoint& p) { return p.square ? p.square->GetSquareHero(p.point) : nullptr; }

int CFightProcess::addReport(CFightLogic& fight, const CSquareHero& hero, int action_id, int src_type, int param) {
  return fight.SetCommand(action_id, src_type, hero.heroIndex, param);
}
