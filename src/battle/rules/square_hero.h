#pragma once
// One hero of a square: its army (hit points), anger, skills, buffs, passives
// and attribute layers, with its own rules for army and anger and the
// sequence of one of its actions.
#include <vector>

#include "battle/rules/buff.h"
#include "battle/rules/dice.h"
#include "battle/rules/formula.h"
#include "battle/rules/logic_mgr.h"
#include "battle/rules/value_mask.h"

namespace module_fight {
class PBHeroReport;
class PBHeroSkill;
}  // namespace module_fight

class CFightLogic;
class CSquare;

struct stSkill {
  int id = 0;
  int param = 0;  // for the first common skill: its chance out of 10000
};

class CSquareHero : public CFormulaInterface {
 public:
  int heroId = 0;
  int heroLevel = 0;
  int heroPoint = 0;
  int heroIndex = 0;
  CSquare* square_ = nullptr;
  int hero_type = 0;  // E_SQUARE_HERO_TYPE: 0 none, 1 common, 2 adviser
  stSkill comSkill1;
  stSkill comSkill2;
  stSkill conSkill;
  std::vector<CBuffObj> buffList;
  std::vector<int> logic_id_list_;
  CLogicMgr hero_logic_mgr;
  int action_use_skill_id_ = 0;
  int action_damage_ = 0;
  int action_cure_ = 0;
  int action_will_damage_ = 0;
  int action_will_mkdamage_ = 0;
  int hero_sex_ = 0;

  int InitHero(const module_fight::PBHeroReport& pbMsg, CSquare* square);
  static void SetSkill(const module_fight::PBHeroSkill& obj, stSkill& skill);
  void InitFightLogic();
  void ClearFight();

  // The army actually lost / restored.
  int CostArmy(int damage);
  int CureArmy(int cure);
  // The anger actually gained; capped at 100, or 3 for an adviser.
  int AddAnger(int n);
  void SubAnger(int n);

  bool isDead() const { return CurArmy() <= 0; }
  bool CanAction() const;
  // The skill of the next action: the super skill, or a common skill chosen by a dice.
  int GetActionSkillId(bool index, IDiceSource& dice, DiceSite site = DiceSite::SkillChoice) const;
  int Action(CFightLogic& fight, CSquare& src, CSquare& des, bool isConSkill);
  int HeroBeginEvent(CFightLogic& fight, CSquare* src, CSquare* des);

  int AddAnger4Damage() const { return GetAttrValue(50); }
  int AddLife4FightEnd() const { return GetAttrValue(51); }
  int AddAnger4FightEnd() const { return GetAttrValue(52); }

  int HeroId() const { return heroId; }
  int HeroType() const { return hero_type; }
  int HeroPoint() const { return heroPoint; }
  int HeroIndex() const { return heroIndex; }
  int CurArmy() const { return curArmy.get(); }
  void SetCurArmy(int v) { curArmy.set(v); }
  int Anger() const { return anger.get(); }
  void SetAnger(int v) { anger.set(v); }
  int AngerMax() const { return anger_max.get(); }
  void SetAngerMax(int v) { anger_max.set(v); }
  int Damage() const { return action_damage_; }
  void SetDamage(int v) { action_damage_ = v; }

 private:
  MaskedInt curArmy;
  MaskedInt anger;
  MaskedInt anger_max;
};
