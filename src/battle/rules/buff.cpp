/*
 * Keeps buff instances in the bearer's buffList and takes their effects from templates looked up
 * by id. InsertBuff adds an instance and runs its add events, BuffLoop raises the counter and runs
 * the loop events, and BuffEnd drops expired or marked instances and undoes their add events.
 * BuffEnd judges by the counter that BuffLoop raises, so within an action it belongs after it.
 */
#include "battle/rules/buff.h"

#include "battle/rules/action.h"
#include "battle/rules/fight_logic.h"
#include "battle/rules/fight_process.h"
#include "battle/rules/skill_mgr.h"
#include "battle/rules/square_hero.h"
#include "fight/module_fight.pb.h"

int CBuffControl::InsertBuff(CFightLogic& fight, CSquareHero* src, CSquareHero* dec, const CBuffObj& buffobj) {
  if (!dec) return -1;
  const CBuffTpl* tpl = CSkillMgr::Instance().GetBuffTpl(buffobj.buffId);
  if (!tpl) return -1;
  for (const CBuffObj& held : dec->buffList) {
    // A held buff keeps its counter, duration and giver; only the unit is repeated. This comes
    // before the size limit, so a full hero still reports it.
    if (held.buffId == buffobj.buffId) {
      CFightProcess::addReport(fight, *dec, module_fight::AddBuff, 0, tpl->showId);
      return 0;
    }
  }
  if (static_cast<int>(dec->buffList.size()) >= BUFF_MAX_SIZE) return -1;
  // The add events run while the buff is not yet in the list, and their units precede AddBuff.
  CBuffDoing::InsertDoing(fight, src, dec, *tpl);
  CFightProcess::addReport(fight, *dec, module_fight::AddBuff, 0, tpl->showId);
  dec->buffList.push_back(buffobj);
  return 0;
}

int CBuffControl::BuffLoop(CFightLogic& fight, CSquareHero& hero) {
  // Buffs applied by these loop events wait for the bearer's next action.
  const size_t count = hero.buffList.size();
  for (size_t i = 0; i < count && i < hero.buffList.size(); ++i) {
    CBuffObj& buff = hero.buffList[i];
    if (buff.remove != 0) continue;
    const int old = buff.loop;
    buff.loop = old + 1;
    // With loopmax 2 the events run at old 0 and 1; with loopmax 0 they never run.
    if (old >= buff.loopmax) continue;
    // Copied out first, since a loop event that changes the list could leave the reference
    // dangling.
    const int buffId = buff.buffId;
    const int giverIndex = buff.srcIndex;
    const CBuffTpl* tpl = CSkillMgr::Instance().GetBuffTpl(buffId);
    if (!tpl) continue;
    // A giver no square of the wave holds cannot act.
    CSquareHero* giver = fight.GetHeroByIndex(giverIndex);
    if (!giver) continue;
    CBuffDoing::LoopDoing(fight, giver, &hero, *tpl);
  }
  return 0;
}

int CBuffControl::BuffEnd(CFightLogic& fight, CSquareHero& hero) {
  size_t i = 0;
  while (i < hero.buffList.size()) {
    const CBuffObj& buff = hero.buffList[i];
    const bool stays = (buff.loopmax == 0 || buff.loop < buff.loopmax) && buff.remove == 0;
    if (stays) {
      ++i;
      continue;
    }
    // Copied before the erase, after which the reference no longer names this buff.
    const int buffId = buff.buffId;
    hero.buffList.erase(hero.buffList.begin() + static_cast<std::ptrdiff_t>(i));
    const CBuffTpl* tpl = CSkillMgr::Instance().GetBuffTpl(buffId);
    if (!tpl) return -1;
    CBuffDoing::RemoveDoing(fight, nullptr, &hero, *tpl);
    CFightProcess::addReport(fight, hero, module_fight::RemoveBuff, 0, tpl->showId);
  }
  return 0;
}

bool CBuffControl::BuffInStatus(const CSquareHero& hero, int status) {
  for (const CBuffObj& buff : hero.buffList) {
    if (buff.remove != 0) continue;
    const CBuffTpl* tpl = CSkillMgr::Instance().GetBuffTpl(buff.buffId);
    // One buff must carry all the bits asked for; bits spread over two buffs do not add up.
    if (tpl && (tpl->buff_status & status) == status) return true;
  }
  return false;
}

void CBuffDoing::InsertDoing(CFightLogic& fight, CSquareHero* src, CSquareHero* dec, const CBuffTpl& tpl) {
  for (const auto& action : tpl.add_event_) action->ActionEffect(fight, src, dec, 0);
}

void CBuffDoing::LoopDoing(CFightLogic& fight, CSquareHero* src, CSquareHero* dec, const CBuffTpl& tpl) {
  for (const auto& action : tpl.loop_event_) action->ActionEffect(fight, src, dec, 0);
}

void CBuffDoing::RemoveDoing(CFightLogic& fight, CSquareHero* src, CSquareHero* dec, const CBuffTpl& tpl) {
  for (const auto& action : tpl.add_event_) action->ActionUnEffect(fight, src, dec);
}
