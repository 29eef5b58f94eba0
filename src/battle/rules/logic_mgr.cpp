/*
 * Decides whether a hero's passive entries fire when the fight raises an event. Arming sorts the
 * entries into one list per moment, and each event method offers its list in arming order to
 * CLogic::HeroLogicEffect. That method passes an entry through its limit, condition, nesting bound
 * and roll before running the action. The relive entry sits outside the lists and is offered ahead
 * of them.
 */
#include "battle/rules/logic_mgr.h"

#include <string>

#include "battle/rules/battle_log.h"
#include "battle/rules/dice.h"
#include "battle/rules/fight_logic.h"
#include "battle/rules/skill_mgr.h"
#include "battle/rules/square_hero.h"

// The roll comes last, so an entry refused for another reason uses no dice and leaves the later
// rolls of the fight unchanged.
int CLogic::HeroLogicEffect(CFightLogic& fight, CSquareHero* src, CSquareHero* dec_hero) {
  const CPassiveAction& action = *logic_action_;
  // A limit of 0 means no limit. With a limit of 1 the first offer sees 0 firings and passes, the
  // second sees 1 and is refused.
  if (action.fire_limit_num_ != 0 && fire_num_ >= action.fire_limit_num_) return 0;
  if (action.call_check_fun_ && !action.call_check_fun_(fight, src, dec_hero)) return 0;
  // An action can raise events that offer further passives, so two heroes answering each other
  // come back here without end. Refusing at the bound ends the chain.
  if (fight.PassiveDepth() >= CFightLogic::kMaxPassiveNesting) {
    battle_log::Error("passive " + std::to_string(logic_id_) + " of hero " + std::to_string(src ? src->heroIndex : 0) +
                      " is offered inside " + std::to_string(fight.PassiveDepth()) +
                      " passives firing; it does not fire");
    return 0;
  }
  // Values outside 1 to 9999 fire without a roll, 0 and negative ones included. A roll equal to
  // the rate fires: rate 1 fires on 1 but not on 2.
  if (action.rand_ >= 1 && action.rand_ <= 9999) {
    const int dice = RollDice(fight.Dice(), DiceSite::PassiveRand);
    if (action.rand_ < dice) return 0;
  }
  {
    // The inner braces end the scope object as soon as the action has run.
    CActionScope scope(fight, src, true);
    action.FireAction(fight, src, dec_hero);
  }
  // The count is raised before it is returned, so a firing gives at least 1 and HeroCmdEvent can
  // tell it from a refusal.
  return ++fire_num_;
}

int CLogicMgr::AddHeroCmdLogic(int logic_id, std::shared_ptr<const CPassiveAction> action) {
  // There is a single relive slot, so a later entry with this id replaces the earlier one.
  if (logic_id == kReliveLogicId)
    relive_logic_ = std::make_unique<CLogic>(logic_id, std::move(action));
  else
    cmd_logic_list_.emplace_back(logic_id, std::move(action));
  return 0;
}

// Nothing checks for duplicates: an id added twice makes two entries, each with its own fire
// count.
int CLogicMgr::AddHeroInitLogic(int logic_id, std::shared_ptr<const CPassiveAction> action) {
  init_logic_list_.emplace_back(logic_id, std::move(action));
  return 0;
}

int CLogicMgr::AddHeroLoopLogic(int logic_id, std::shared_ptr<const CPassiveAction> action) {
  loop_logic_list_.emplace_back(logic_id, std::move(action));
  return 0;
}

int CLogicMgr::AddHeroBeforeLogic(int logic_id, std::shared_ptr<const CPassiveAction> action) {
  before_logic_list_.emplace_back(logic_id, std::move(action));
  return 0;
}

int CLogicMgr::AddHeroEveryLogic(int logic_id, std::shared_ptr<const CPassiveAction> action) {
  every_logic_list_.emplace_back(logic_id, std::move(action));
  return 0;
}

// Fire counts go with the entries, so arming again starts the limits afresh. Not to be called
// while an entry is firing, as that would destroy the entry in use.
void CLogicMgr::Clear() {
  relive_logic_.reset();
  loop_logic_list_.clear();
  cmd_logic_list_.clear();
  init_logic_list_.clear();
  before_logic_list_.clear();
  every_logic_list_.clear();
}

namespace {

// Entries are only added when a hero is armed, never while a list is offered.
void OfferAll(std::vector<CLogic>& list, CFightLogic& fight, CSquareHero* src, CSquareHero* dec) {
  // The entry runs in place inside the vector, so growing the list during a firing could move it
  // away under the running call.
  for (size_t i = 0; i < list.size(); ++i) list[i].HeroLogicEffect(fight, src, dec);
}

// Entries of another type are passed over before HeroLogicEffect, so they use neither dice nor a
// firing.
void OfferCase(std::vector<CLogic>& list, CFightLogic& fight, CSquareHero* src, CSquareHero* dec, int cmd_type) {
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].logic_action_->case_action_cmd_type_ == cmd_type) list[i].HeroLogicEffect(fight, src, dec);
}

}  // namespace

int CLogicMgr::HeroInitEvent(CFightLogic& fight, CSquareHero* src_hero, CSquareHero* dec_hero) {
  OfferAll(init_logic_list_, fight, src_hero, dec_hero);
  return 0;
}

int CLogicMgr::HeroEveryEvent(CFightLogic& fight, CSquareHero* src_hero, CSquareHero* dec_hero) {
  OfferAll(every_logic_list_, fight, src_hero, dec_hero);
  return 0;
}

int CLogicMgr::HeroActioneEvent(CFightLogic& fight, CSquareHero* src_hero, CSquareHero* dec_hero) {
  OfferAll(loop_logic_list_, fight, src_hero, dec_hero);
  return 0;
}

int CLogicMgr::HeroBeforeCmd(CFightLogic& fight, CSquareHero* src_hero, CSquareHero* dec_hero, int cmd_type) {
  OfferCase(before_logic_list_, fight, src_hero, dec_hero, cmd_type);
  return 0;
}

int CLogicMgr::HeroCmdEvent(CFightLogic& fight, CSquareHero* src_hero, CSquareHero* dec_hero, int cmd_type) {
  // Type 4 is the death event. A relive that fires keeps the other death entries silent; one that
  // is refused, for instance with its limit used up, lets them have their turn.
  if (cmd_type == 4 && relive_logic_ && relive_logic_->HeroLogicEffect(fight, src_hero, dec_hero) > 0) return 0;
  OfferCase(cmd_logic_list_, fight, src_hero, dec_hero, cmd_type);
  return 0;
}
