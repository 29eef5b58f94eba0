/*
 * Carries out the supporting effects of skills, buffs and passives: cures, anger, buffs, attribute
 * bonuses, revival, counter-attacks and extra skill uses. LoadActionJson reads an action's numbers
 * from its template, and ActionEffect later applies them to the heroes it is given, changing the
 * hero first and then adding a report. Cures that credit the source add to its action_cure_, and
 * some bonuses read state left by the current action, such as action_damage_ or
 * action_use_skill_id_. A null hero that an effect needs makes it do nothing.
 */
#include "battle/rules/support_actions.h"

#include <string>

#include "battle/rules/battle_log.h"
#include "battle/rules/battle_math.h"
#include "battle/rules/buff.h"
#include "battle/rules/damage_actions.h"
#include "battle/rules/dice.h"
#include "battle/rules/fight_logic.h"
#include "battle/rules/fight_process.h"
#include "battle/rules/formula.h"
#include "battle/rules/square.h"
#include "battle/rules/square_hero.h"
#include "fight/module_fight.pb.h"

using battle_math::Add32;

namespace {

void ReportUnit(CFightLogic& fight, const CSquareHero& hero, int code, int src_type, int param) {
  CFightProcess::addReport(fight, hero, code, src_type, param);
}

// Shared ending of the plain cures. The source is credited with what was really restored, while
// the report carries the full amount: a cure of 500 on a hero at 900 of 1000 credits 100 and
// reports 500.
void GiveCure(CFightLogic& fight, CSquareHero& src, CSquareHero& dec, int amount, int src_type) {
  const int restored = dec.CureArmy(amount);
  src.action_cure_ = Add32(src.action_cure_, restored);
  ReportUnit(fight, dec, module_fight::Cure, src_type, amount);
}

}  // namespace

void CSkillCureAction::LoadActionJson(const tpl_json::Value& param) { coeff_ = tpl_read::RequiredInt(param, "coeff"); }

void CSkillCureAction::ActionEffect(CFightLogic& fight, CSquareHero* src, CSquareHero* dec, int) const {
  if (!src || !dec) return;
  // The skill, army and damage cures differ just in the formula called; coefficient, crediting and
  // report are the same.
  GiveCure(fight, *src, *dec, CFormulaInterface::SkillCure(*src, *dec, coeff_), GetActionSourceType());
}

void CArmyCureAction::ActionEffect(CFightLogic& fight, CSquareHero* src, CSquareHero* dec, int) const {
  if (!src || !dec) return;
  GiveCure(fight, *src, *dec, CFormulaInterface::ArmyCure(*src, *dec, coeff_), GetActionSourceType());
}

void CDamageCureAction::ActionEffect(CFightLogic& fight, CSquareHero* src, CSquareHero* dec, int) const {
  if (!src || !dec) return;
  GiveCure(fight, *src, *dec, CFormulaInterface::DamageCure(*src, *dec, coeff_), GetActionSourceType());
}

void CFixedCureAction::LoadActionJson(const tpl_json::Value& param) { value_ = tpl_read::RequiredInt(param, "value"); }

void CFixedCureAction::ActionEffect(CFightLogic& fight, CSquareHero* src, CSquareHero* dec, int) const {
  // A value of 0 or less leaves no trace, neither show ids nor a report.
  if (!src || !dec || value_ <= 0) return;
  WriteShowIds(fight, src, dec);
  GiveCure(fight, *src, *dec, value_, GetActionSourceType());
}

void CDamageFixedCureAction::LoadActionJson(const tpl_json::Value& param) {
  // Each number may be absent, so a template can give a share of the damage, a flat amount, or
  // both.
  coeff_ = tpl_read::OptionalInt(param, "coeff", 0);
  value_ = tpl_read::OptionalInt(param, "value", 0);
  limit_by_damage_ = tpl_read::OptionalInt(param, "limit_by_damage", 0);
}

void CDamageFixedCureAction::ActionEffect(CFightLogic& fight, CSquareHero* src, CSquareHero* dec, int) const {
  // Lives off the damage the source has dealt in its current action; without any, there is nothing
  // to convert.
  if (!src || !dec || src->action_damage_ <= 0) return;
  // The coefficient is out of 10000. With 2000 damage, coefficient 3000 and value 100 the amount
  // is 600 + 100 = 700. With 500 damage and value 1000 it is 1150, which the limit cuts to 500.
  int amount = Add32(value_, battle_math::Mul32(src->action_damage_, coeff_) / 10000);
  if (limit_by_damage_ != 0 && amount > src->action_damage_) amount = src->action_damage_;
  const int restored = dec->CureArmy(amount);
  // GiveCure is not used here because a target already at full army must produce no show ids and
  // no report.
  if (restored <= 0) return;
  WriteShowIds(fight, src, dec);
  src->action_cure_ = Add32(src->action_cure_, restored);
  ReportUnit(fight, *dec, module_fight::Cure, GetActionSourceType(), amount);
}

void CAddAngerAction::LoadActionJson(const tpl_json::Value& param) { anger_ = tpl_read::RequiredInt(param, "anger"); }

void CAddAngerAction::ActionEffect(CFightLogic& fight, CSquareHero*, CSquareHero* dec, int) const {
  if (!dec) return;
  // The sign in the template does not matter: -20 and 20 both add 20 here, and both take 20 in
  // CSubAngerAction. The report carries the anger reached, not the change.
  dec->AddAnger(battle_math::Abs32(anger_));
  ReportUnit(fight, *dec, module_fight::AngerAdd, GetActionSourceType(), dec->Anger());
}

void CSubAngerAction::ActionEffect(CFightLogic& fight, CSquareHero*, CSquareHero* dec, int) const {
  if (!dec) return;
  dec->SubAnger(battle_math::Abs32(anger_));
  ReportUnit(fight, *dec, module_fight::AngerSub, GetActionSourceType(), dec->Anger());
}

void CInsertBuffAction::LoadActionJson(const tpl_json::Value& param) {
  buff_id_ = tpl_read::RequiredInt(param, "buff_id");
  loop_ = tpl_read::RequiredInt(param, "loop");
  possible_ = tpl_read::RequiredInt(param, "possible");
}

void CInsertBuffAction::ActionEffect(CFightLogic& fight, CSquareHero* src, CSquareHero* dec, int) const {
  if (!src || !dec) return;
  // The roll is made before the chance is looked at, so the number of draws does not depend on the
  // template. A buff goes in when the roll is below possible_.
  const int dice = RollDice(fight.Dice(), DiceSite::InsertBuff);
  if (dice >= possible_) return;
  CBuffObj buff;
  buff.buffId = buff_id_;
  // The source is remembered by hero index, not by slot.
  buff.srcIndex = src->heroIndex;
  buff.loop = 0;
  buff.loopmax = loop_;
  FLog::outputDebug("hero ", dec->heroIndex, " add buff ", buff_id_);
  CBuffControl::InsertBuff(fight, src, dec, buff);
}

void CBuffAttrAction::LoadActionJson(const tpl_json::Value& param) {
  key_ = tpl_read::RequiredAttrKey(param, "key");
  value_ = tpl_read::RequiredInt(param, "value");
}

void CBuffAttrAction::ActionEffect(CFightLogic&, CSquareHero*, CSquareHero* dec, int) const {
  // Adds to the buff layer of the target; ActionUnEffect must use the same key and value to bring
  // it back.
  if (dec) dec->AddBuffEffectValue(key_, value_);
}

void CBuffAttrAction::ActionUnEffect(CFightLogic&, CSquareHero*, CSquareHero* dec) const {
  // Not the clamping subtraction: two buffs on one slot must each take back exactly their own part.
  if (dec) dec->AddBuffEffectValue(key_, battle_math::Sub32(0, value_));
}

void CReliveAction::LoadActionJson(const tpl_json::Value& param) { coeff_ = tpl_read::OptionalInt(param, "coeff", 0); }

void CReliveAction::ActionEffect(CFightLogic& fight, CSquareHero*, CSquareHero* dec, int) const {
  if (!dec) return;
  // The fallen hero serves as both healer and healed in the formula, so the acting hero's
  // attributes do not count and its action_cure_ does not grow.
  const int amount = CFormulaInterface::ArmyCure(*dec, *dec, coeff_);
  dec->CureArmy(amount);
  ReportUnit(fight, *dec, module_fight::Relive, GetActionSourceType(), amount);
}

void CDoubleAttackAction::LoadActionJson(const tpl_json::Value& param) { rand_ = tpl_read::RequiredInt(param, "rand"); }

void CDoubleAttackAction::ActionEffect(CFightLogic& fight, CSquareHero* src, CSquareHero*, int) const {
  if (!src) return;
  const int dice = RollDice(fight.Dice(), DiceSite::DoubleAttack);
  // Tested after the roll, so a chance of 0 or less still uses up a draw.
  if (rand_ <= 0 || dice > rand_) return;
  // A repeat inside the skill it repeats would repeat again; one repeat per hero action.
  if (!fight.TakeRepeat(*src)) return;
  CFightProcess::UseSkill(fight, fight.OwnSquare(*src), fight.OtherSquare(*src), src->heroPoint,
                          src->action_use_skill_id_, false);
}

void CFanjiAction::LoadActionJson(const tpl_json::Value& param) { value_ = tpl_read::RequiredInt(param, "value"); }

void CFanjiAction::ActionEffect(CFightLogic& fight, CSquareHero* src, CSquareHero* dec, int) const {
  if (!src || !dec) return;
  const int st = GetActionSourceType();
  // The counter takes a flat value_, without a damage formula. The dice below is drawn only when
  // this returns more than 0.
  if (CDamageAction::ReduceArmy(*dec, value_) > 0) {
    // The chosen skill is just named in the Attack report and is not used. It has its own dice
    // site, apart from the normal skill choice.
    const int skill = src->GetActionSkillId(false, fight.Dice(), DiceSite::CounterSkillChoice);
    ReportUnit(fight, *src, module_fight::Attack, st, skill);
    ReportUnit(fight, *dec, module_fight::HIT, st, 0);
    ReportUnit(fight, *src, module_fight::Fanji, st, value_);
    ReportUnit(fight, *dec, module_fight::Hurt, st, value_);
  }
  if (dec->CurArmy() <= 0) {
    // The two reports point at each other: Killer holds the index of the fallen hero, Dead the
    // index of the one who struck.
    ReportUnit(fight, *src, module_fight::Killer, 0, dec->heroIndex);
    ReportUnit(fight, *dec, module_fight::Dead, 0, src->heroIndex);
  }
}

void CUseSkillAction::LoadActionJson(const tpl_json::Value& param) {
  skill_id_ = tpl_read::RequiredInt(param, "skill_id");
}

void CUseSkillAction::ActionEffect(CFightLogic& fight, CSquareHero* src, CSquareHero*, int) const {
  if (!src) return;
  // The target passed in is ignored; the skill starts from the source's slot and receives both
  // squares.
  CFightProcess::UseSkill(fight, fight.OwnSquare(*src), fight.OtherSquare(*src), src->heroPoint, skill_id_, true);
}

void CLogicAttrAction::LoadActionJson(const tpl_json::Value& param) {
  key_ = tpl_read::RequiredAttrKey(param, "key");
  value_ = tpl_read::RequiredInt(param, "value");
}

void CLogicAttrAction::ActionEffect(CFightLogic&, CSquareHero*, CSquareHero* dec, int) const {
  // Goes to the logic layer, not to the temporary one used by the two actions below.
  if (dec) dec->AddLogicEffectValue(key_, value_);
}

void CLogicPerDamageAttrAction::LoadActionJson(const tpl_json::Value& param) {
  key_ = tpl_read::RequiredAttrKey(param, "key");
  value_ = tpl_read::RequiredInt(param, "value");
  per_ = tpl_read::RequiredInt(param, "per");
  // -1 stands for no upper limit.
  max_ = tpl_read::OptionalInt(param, "max", -1);
}

void CLogicPerDamageAttrAction::ActionEffect(CFightLogic& fight, CSquareHero* src, CSquareHero* dec, int) const {
  if (!src || !dec) return;
  const int64_t max = src->GetAttrValue(2);
  if (per_ == 0 || max <= 0) return;
  // Percent of army the source has lost, rounded down. At 650 of 1000 it is 35; with per_ 10 that
  // gives 3 steps, with value_ 200 a bonus of 600, and a max_ of 500 cuts it to 500.
  const int64_t percent = battle_math::Mul64(max - src->CurArmy(), 100) / max;
  const int64_t steps = battle_math::Div64(percent, per_);
  int64_t v = battle_math::Mul64(steps, value_);
  if (max_ >= 0 && v > max_) v = max_;
  // Below one full step there is no bonus and no show ids; a negative value_ ends here too.
  if (v <= 0) return;
  WriteShowIds(fight, src, dec);
  // Temporary, because the bonus follows the source's present losses and is worked out anew when
  // the action runs.
  dec->AddLogicTempEffectValue(key_, battle_math::Low32(v));
}

void CLogicPerDeathAttrAction::LoadActionJson(const tpl_json::Value& param) {
  key_ = tpl_read::RequiredAttrKey(param, "key");
  value_ = tpl_read::RequiredInt(param, "value");
  per_ = tpl_read::RequiredInt(param, "per");
  is_self_ = tpl_read::RequiredInt(param, "is_self");
}

void CLogicPerDeathAttrAction::ActionEffect(CFightLogic& fight, CSquareHero* src, CSquareHero* dec, int) const {
  if (!src || !dec) return;
  // 1 counts the source's own side, any other value the opposing one. A fallen adviser is included
  // in the count.
  const CSquare* side = is_self_ == 1 ? fight.OwnSquare(*src) : fight.OtherSquare(*src);
  const int n = side ? side->GetHeroDeathNum() : 0;
  if (n == 0 || per_ == 0) return;
  // Whole groups count: three dead with per_ 2 give value_ once, and one dead gives 0.
  dec->AddLogicTempEffectValue(key_, battle_math::Mul32(n / per_, value_));
}
