/*
 * Loads a hero from its report, guards the bounds of its army and anger, and runs one action from
 * skill choice to buff end. InitHero fills the plain values, then the attributes, then arms the
 * passives through InitFightLogic, which ClearFight calls again after wiping the fight state.
 * During an action the passives and buffs run first, and their outcome decides whether the skill
 * is still used.
 */
#include "battle/rules/square_hero.h"

#include "battle/rules/battle_math.h"
#include "battle/rules/buff.h"
#include "battle/rules/fight_logic.h"
#include "battle/rules/fight_process.h"
#include "battle/rules/skill_mgr.h"
#include "battle/rules/square.h"
#include "fight/module_fight.pb.h"

int CSquareHero::InitHero(const module_fight::PBHeroReport& pbMsg, CSquare* square) {
  const module_fight::PBClientHeroInfo& info = pbMsg.heroclient();
  heroId = info.heroid();
  heroLevel = info.herolevel();
  heroIndex = info.heroindex();
  heroPoint = info.squarepoint();
  SetCurArmy(info.armycount());
  hero_type = info.square_hero_type();
  SetSkill(pbMsg.commonskill1(), comSkill1);
  SetSkill(pbMsg.commonskill2(), comSkill2);
  SetSkill(pbMsg.angerskill(), conSkill);
  // A report without attributes builds a hero with all of them 0.
  InitHeroData(pbMsg.heroformula().attr());
  // A buff taken in the fight allocates nothing: a hero holds at most this many.
  buffList.reserve(CBuffControl::BUFF_MAX_SIZE);
  // Starting anger is attribute 5, so the attributes must be loaded before this line.
  SetAnger(GetAttrValue(5));
  SetAngerMax(info.angermax());
  // Ids are appended, so InitHero expects a newly made hero; a repeated call would arm the
  // passives twice.
  for (const module_fight::PBHeroSkill& passive : pbMsg.passivelist()) logic_id_list_.push_back(passive.skillid());
  square_ = square;
  hero_sex_ = pbMsg.hero_sex();
  hero_type = info.square_hero_type();
  InitFightLogic();
  return 0;
}

void CSquareHero::SetSkill(const module_fight::PBHeroSkill& obj, stSkill& skill) {
  skill.id = obj.skillid();
  skill.param = obj.param();
}

void CSquareHero::InitFightLogic() {
  // Dropping the old logic first keeps a repeated call, as from ClearFight, from arming a passive
  // twice.
  hero_logic_mgr.Clear();
  const CSkillMgr& templates = CSkillMgr::Instance();
  for (int id : logic_id_list_) {
    // A logic id without a template arms nothing.
    if (const CPassiveLogicTpl* tpl = templates.GetPassTpl(id)) tpl->HeroInitLogicAction(*this);
  }
}

void CSquareHero::ClearFight() {
  // Army and anger survive this reset. Passives are armed last, so the wipes above them cannot
  // remove what arming sets up.
  buffList.clear();
  ClearBuffData();
  ClearLogicTempData();
  action_use_skill_id_ = action_damage_ = action_cure_ = action_will_damage_ = action_will_mkdamage_ = 0;
  InitFightLogic();
}

int CSquareHero::CostArmy(int damage) {
  const int army = CurArmy();
  if (army >= damage) {
    SetCurArmy(battle_math::Sub32(army, damage));
    return damage;
  }
  SetCurArmy(0);
  return army;
}

int CSquareHero::CureArmy(int cure) {
  // Widened to 64 bits so that a large cure cannot overflow before it is compared with the
  // maximum.
  const int64_t army = CurArmy();
  const int64_t max = GetArmyCountMax();
  if (army + cure <= max) {
    SetCurArmy(battle_math::Low32(army + cure));
    return cure;
  }
  SetCurArmy(static_cast<int>(max));
  return battle_math::Low32(max - army);
}

int CSquareHero::AddAnger(int n) {
  int cap = 0;
  if (hero_type == 2)
    cap = 3;
  else if (hero_type == 1)
    cap = 100;
  else
    return 0;
  // The cap comes from the hero type; AngerMax plays no part.
  const int64_t had = Anger();
  if (had + n <= cap) {
    SetAnger(battle_math::Low32(had + n));
    return n;
  }
  SetAnger(cap);
  return battle_math::Low32(cap - had);
}

void CSquareHero::SubAnger(int n) {
  const int had = Anger();
  SetAnger(had > n ? had - n : 0);
}

bool CSquareHero::CanAction() const { return CurArmy() > 0 && !CBuffControl::BuffInStatus(*this, 1); }

int CSquareHero::GetActionSkillId(bool index, IDiceSource& dice, DiceSite site) const {
  if (index) return conSkill.id;
  // Drawn on every common action, whatever the chance says.
  const int roll = RollDice(dice, site);
  return roll < comSkill1.param ? comSkill1.id : comSkill2.id;
}

int CSquareHero::Action(CFightLogic& fight, CSquare& src, CSquare& des, bool isConSkill) {
  const int skill = GetActionSkillId(isConSkill, fight.Dice());
  // With no skill the action ends before any event or buff step, though a common action has
  // already drawn its dice.
  if (skill == 0) return 0;
  CActionScope scope(fight, this, false);
  ClearLogicTempData();
  hero_logic_mgr.HeroActioneEvent(fight, this, this);
  action_damage_ = 0;
  action_cure_ = 0;
  if (!isConSkill) CBuffControl::BuffLoop(fight, *this);
  int result = -1;
  // Asked after the passives and the buff loop, so army or status changed by them counts. A hero
  // stopped here returns -1, yet a common action still reaches BuffEnd.
  if (CanAction()) {
    if (isConSkill) {
      SubAnger(Anger());
      // The report carries the anger left after spending, which is 0.
      CFightProcess::addReport(fight, *this, module_fight::AngerSub, 0, Anger());
    }
    CFightProcess::UseSkill(fight, &src, &des, heroPoint, skill, true);
    result = 0;
  }
  if (!isConSkill) CBuffControl::BuffEnd(fight, *this);
  return result;
}

int CSquareHero::HeroBeginEvent(CFightLogic& fight, CSquare*, CSquare*) {
  hero_logic_mgr.HeroInitEvent(fight, this, nullptr);
  return 0;
}
