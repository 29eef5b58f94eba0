/*
 * Pairs each passive armed on a hero with its own fire count and keeps the pairs in one list per
 * moment of the fight. The Add methods fill the lists when a hero is armed, the event methods
 * offer them during the fight, and Clear empties them for the next arming.
 */
#pragma once
// A hero's armed passive entries, and the moments each list is offered.
#include <memory>
#include <vector>

class CFightLogic;
class CPassiveAction;
class CSquareHero;

// The passive logic id whose "cmd_actions" revive a hero.
constexpr int kReliveLogicId = 2400;

// The action is held const through a shared pointer, so what changes during a fight, the count,
// lives in the entry.
class CLogic {
 public:
  CLogic(int logic_id, std::shared_ptr<const CPassiveAction> action)
      : logic_id_(logic_id), logic_action_(std::move(action)) {}
  // The new fire count when it fired, else 0.
  int HeroLogicEffect(CFightLogic& fight, CSquareHero* src, CSquareHero* dec_hero);

  // Not unique: a passive with several entries gives them all the same id.
  int logic_id_;
  std::shared_ptr<const CPassiveAction> logic_action_;
  // Counts firings, not offers; a refused offer leaves it as it is.
  int fire_num_ = 0;
};

class CLogicMgr {
 public:
  int AddHeroCmdLogic(int logic_id, std::shared_ptr<const CPassiveAction> action);
  int AddHeroInitLogic(int logic_id, std::shared_ptr<const CPassiveAction> action);
  int AddHeroLoopLogic(int logic_id, std::shared_ptr<const CPassiveAction> action);
  int AddHeroBeforeLogic(int logic_id, std::shared_ptr<const CPassiveAction> action);
  int AddHeroEveryLogic(int logic_id, std::shared_ptr<const CPassiveAction> action);
  void Clear();

  int HeroInitEvent(CFightLogic& fight, CSquareHero* src_hero, CSquareHero* dec_hero);
  int HeroEveryEvent(CFightLogic& fight, CSquareHero* src_hero, CSquareHero* dec_hero);
  int HeroActioneEvent(CFightLogic& fight, CSquareHero* src_hero, CSquareHero* dec_hero);
  int HeroBeforeCmd(CFightLogic& fight, CSquareHero* src_hero, CSquareHero* dec_hero, int cmd_type);
  int HeroCmdEvent(CFightLogic& fight, CSquareHero* src_hero, CSquareHero* dec_hero, int cmd_type);

  std::vector<CLogic> loop_logic_list_;
  // Never holds an entry with kReliveLogicId, which goes to relive_logic_.
  std::vector<CLogic> cmd_logic_list_;
  std::vector<CLogic> init_logic_list_;
  std::vector<CLogic> before_logic_list_;
  std::vector<CLogic> every_logic_list_;
  // Null while the hero has no relive passive armed.
  std::unique_ptr<CLogic> relive_logic_;
};
