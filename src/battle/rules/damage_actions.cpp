/*
 * Turns the damage actions of skill and buff templates into lost army and the units that show it.
 * LoadActionJson reads the numbers, GetDamageValue makes an amount of them, and either
 * CDamageAction::ActionEffect applies it with crit, block, hooks and anger, or the plainer
 * CommonDamageEffect does. ActionEffect parks its amount in action_will_mkdamage_ and then in
 * action_will_damage_, where the effect actions further down can change it before it is read back.
 */
#include "battle/rules/damage_actions.h"

#include "battle/rules/battle_math.h"
#include "battle/rules/dice.h"
#include "battle/rules/fight_logic.h"
#include "battle/rules/fight_process.h"
#include "battle/rules/formula.h"
#include "battle/rules/square_hero.h"
#include "fight/module_fight.pb.h"

using battle_math::Add32;

// The rate is a change in ten-thousandths: 200 at -2500 gives 200 * 7500 / 10000 = 150. The sum is
// widened so that it cannot overflow. Single precision rounds large products, so another type or
// order of steps can change results.
int ScaleBySingleRate(int value, int rate) {
  const float factor = static_cast<float>(static_cast<int64_t>(rate) + 10000);
  const float scaled = static_cast<float>(value) * factor;
  const float result = scaled / 10000.0f;
  return battle_math::TruncToInt(result);
}

int CDamageAction::ReduceArmy(CSquareHero& hero, int damage) { return hero.CostArmy(damage); }

namespace {

void Unit(CFightLogic& fight, const CSquareHero& hero, int code, int src_type, int param) {
  CFightProcess::addReport(fight, hero, code, src_type, param);
}

}  // namespace

void CDamageAction::ActionEffect(CFightLogic& fight, CSquareHero* src, CSquareHero* dec, int num) const {
  if (!src || !dec) return;
  const int st = GetActionSourceType();
  const int value = GetDamageValue(fight, src, dec, num);
  // Crit is asked before block on the same dice; swapping the two can change which draw each one
  // gets.
  const bool crit = CSkillFunc::SkillIsCrit(fight.Dice(), *src, *dec, crit_);
  const bool block = CSkillFunc::IsBroken(fight.Dice(), *src, *dec);
  src->action_will_mkdamage_ = CFormulaInterface::DamageEffect(*src, *dec, value, crit, block);
  // The hook can change the pending damage through the field, so the amount is read again after
  // it; 0 or less ends the hit.
  src->hero_logic_mgr.HeroBeforeCmd(fight, src, dec, module_fight::MakeHurt);
  const int made = src->action_will_mkdamage_;
  if (made <= 0) return;
  dec->action_will_damage_ = made;
  // The roles swap here: the hero being hit is passed first, and effects such as
  // CEffectDamageAction change the action_will_damage_ of their src.
  dec->hero_logic_mgr.HeroBeforeCmd(fight, dec, src, module_fight::Hurt);
  const int taken = dec->action_will_damage_;
  if (taken <= 0) return;
  const int lost = ReduceArmy(*dec, taken);
  // Adds the full amount taken, not the value ReduceArmy returned.
  src->action_damage_ = Add32(src->action_damage_, taken);
  if (lost > 0) {
    if (crit) Unit(fight, *dec, module_fight::Crit, st, 0);
    if (block) Unit(fight, *dec, module_fight::Block, st, 0);
    Unit(fight, *dec, module_fight::Hurt, st, taken);
  }
  if (dec->CurArmy() <= 0) {
    Unit(fight, *src, module_fight::Killer, 0, 0);
    Unit(fight, *dec, module_fight::Dead, 0, 0);
    // A fallen hero gains no anger.
    return;
  }
  // One anger step per twentieth of the maximum army taken; a hero without a maximum gets none.
  const int64_t max = dec->GetAttrValue(2);
  const int64_t twenty = static_cast<int64_t>(taken) * 20;
  // With a maximum of 4000, 650 taken gives 13000 / 4000 = 3 steps. Exactly a twentieth, 200,
  // gives none, as 4000 <= 4000, while 201 gives one.
  if (max <= 0 || twenty <= max) return;
  const int64_t steps = twenty / max;
  const int gain = battle_math::Low32(battle_math::Mul64(steps, dec->AddAnger4Damage()));
  if (dec->AddAnger(gain) >= 1) Unit(fight, *dec, module_fight::AngerAdd, st, dec->Anger());
}

// Runs no hooks, crit, block or anger and leaves action_damage_ alone. Its Killer and Dead units
// each carry the other hero's index, where ActionEffect sends 0.
void CDamageAction::CommonDamageEffect(CFightLogic& fight, CSquareHero* src, CSquareHero* dec, int num) const {
  if (!src || !dec) return;
  const int value = GetDamageValue(fight, src, dec, num);
  if (ReduceArmy(*dec, value) > 0) Unit(fight, *dec, module_fight::Hurt, GetActionSourceType(), value);
  if (dec->CurArmy() <= 0) {
    Unit(fight, *src, module_fight::Killer, 0, dec->heroIndex);
    Unit(fight, *dec, module_fight::Dead, 0, src->heroIndex);
  }
}

void CSkillDamageAction::LoadActionJson(const tpl_json::Value& param) {
  coeff_ = tpl_read::RequiredInt(param, "coeff");
  crit_ = tpl_read::RequiredInt(param, "crit");
}

int CSkillDamageAction::GetDamageValue(CFightLogic& fight, CSquareHero* src, CSquareHero* dec, int) const {
  return CFormulaInterface::SkillDamage(*src, *dec, coeff_, fight.BreakDefCoeff());
}

void CSkillDamage2Action::LoadActionJson(const tpl_json::Value& param) {
  tpl_json::Value coeffs = tpl_read::RequiredMember(param, "coeff");
  if (coeffs.isArray()) {
    for (tpl_json::Value c : coeffs) {
      if (!c.isInt32()) throw TemplateFault("an element of \"coeff\" is not an integer");
      coeff_.push_back(c.asInt32());
    }
  }
  crit_ = tpl_read::RequiredInt(param, "crit");
}

int CSkillDamage2Action::GetDamageValue(CFightLogic& fight, CSquareHero* src, CSquareHero* dec, int num) const {
  // With coefficients [5000, 3000], num 1 uses 3000 and num 2, past the end, uses 0.
  const int c = num >= 0 && num < static_cast<int>(coeff_.size()) ? coeff_[static_cast<size_t>(num)] : 0;
  return CFormulaInterface::SkillDamage(*src, *dec, c, fight.BreakDefCoeff());
}

void CAtkDamageAction::LoadActionJson(const tpl_json::Value& param) { coeff_ = tpl_read::RequiredInt(param, "coeff"); }

int CAtkDamageAction::GetDamageValue(CFightLogic& fight, CSquareHero* src, CSquareHero* dec, int) const {
  return CFormulaInterface::CommonDamage2(*src, *dec, coeff_, fight.BreakDefCoeff());
}

void CCommonDamageAction::LoadActionJson(const tpl_json::Value& param) {
  coeff_ = tpl_read::RequiredInt(param, "coeff");
}

int CCommonDamageAction::GetDamageValue(CFightLogic& fight, CSquareHero* src, CSquareHero* dec, int) const {
  return CFormulaInterface::CommonDamage(*src, *dec, coeff_, fight.BreakDefCoeff());
}

void CArmyDamageAction::LoadActionJson(const tpl_json::Value& param) {
  coeff_ = tpl_read::OptionalInt(param, "coeff", 0);
  is_self_ = tpl_read::RequiredInt(param, "is_self");
  damage_ = tpl_read::OptionalInt(param, "damage", 0);
}

void CArmyDamageAction::ActionEffect(CFightLogic& fight, CSquareHero* src, CSquareHero* dec, int num) const {
  // Written first, so that the show ids come before the Hurt unit.
  WriteShowIds(fight, src, dec);
  CommonDamageEffect(fight, src, dec, num);
}

int CArmyDamageAction::GetDamageValue(CFightLogic&, CSquareHero* src, CSquareHero* dec, int) const {
  // This picks whose maximum army is the base, not who is hurt; that stays dec. Damage 50 and
  // coeff 1000 on a maximum of 4000 give 50 + 400 = 450.
  const CSquareHero* h = is_self_ == 1 ? src : dec;
  const double amount = static_cast<double>(damage_) +
                        static_cast<double>(h->GetArmyCountMax()) * (static_cast<double>(coeff_) / 10000.0);
  return battle_math::TruncToInt(amount);
}

void CCurArmyDamageAction::LoadActionJson(const tpl_json::Value& param) {
  coeff_ = tpl_read::OptionalInt(param, "coeff", 0);
  damage_ = tpl_read::OptionalInt(param, "damage", 0);
}

int CCurArmyDamageAction::GetDamageValue(CFightLogic&, CSquareHero*, CSquareHero* dec, int) const {
  const double amount =
      static_cast<double>(damage_) + static_cast<double>(dec->CurArmy()) * (static_cast<double>(coeff_) / 10000.0);
  const int value = battle_math::TruncToInt(amount);
  // The base is the army left, so the share shrinks as dec weakens. One use takes at most 10000:
  // coeff 5000 of 30000 makes 15000, cut to 10000.
  return value > 10000 ? 10000 : value;
}

void CBuffDamageAction::ActionEffect(CFightLogic& fight, CSquareHero* src, CSquareHero* dec, int num) const {
  CommonDamageEffect(fight, src, dec, num);
}

void CDeathDamageAction::ActionEffect(CFightLogic& fight, CSquareHero* src, CSquareHero* dec, int) const {
  if (!src || !dec) return;
  // The maximum plus 100 is more than an army at or below its maximum has left.
  const int amount = Add32(dec->GetArmyCountMax(), 100);
  const int lost = CDamageAction::ReduceArmy(*dec, amount);
  src->action_damage_ = amount;
  if (lost > 0) Unit(fight, *dec, module_fight::Hurt, GetActionSourceType(), amount);
  if (dec->CurArmy() <= 0) {
    Unit(fight, *src, module_fight::Killer, 0, 0);
    Unit(fight, *dec, module_fight::Dead, 0, 0);
  }
}

void CEffectDamageAction::LoadActionJson(const tpl_json::Value& param) {
  fight_action_ = tpl_read::RequiredInt(param, "fight_action");
  effect_damage_ = tpl_read::RequiredInt(param, "effect_damage");
}

void CEffectDamageAction::ActionEffect(CFightLogic& fight, CSquareHero* src, CSquareHero*, int) const {
  if (!src) return;
  // A rate of -9999 still leaves one ten-thousandth; anything lower takes the whole damage away.
  // CDamageAction ends the hit when it reads back 0.
  if (effect_damage_ >= -9999) {
    const int scaled = ScaleBySingleRate(src->action_will_damage_, effect_damage_);
    src->action_will_damage_ = scaled < 0 ? 0 : scaled;
  } else {
    src->action_will_damage_ = 0;
  }
  if (fight_action_ != 0) Unit(fight, *src, fight_action_, GetActionSourceType(), 0);
}

void CEffectMakeDamageAction::LoadActionJson(const tpl_json::Value& param) {
  damage_effect_ = tpl_read::RequiredInt(param, "damage_effect");
}

void CEffectMakeDamageAction::ActionEffect(CFightLogic&, CSquareHero* src, CSquareHero*, int) const {
  if (!src) return;
  // Scales what src is about to deal: 500 at rate 2000 becomes 600.
  src->action_will_mkdamage_ = ScaleBySingleRate(src->action_will_mkdamage_, damage_effect_);
  if (src->action_will_mkdamage_ <= 0) src->action_will_damage_ = 1;
}

void CEffectDamageFTAction::LoadActionJson(const tpl_json::Value& param) {
  effect_damage_ = tpl_read::RequiredInt(param, "effect_damage");
}

void CEffectDamageFTAction::ActionEffect(CFightLogic& fight, CSquareHero* src, CSquareHero* dec, int) const {
  if (!src) return;
  const int old = src->action_will_damage_;
  int reflected = 0;
  if (effect_damage_ >= -9999) {
    const int now = ScaleBySingleRate(old, effect_damage_);
    // What the rate takes off goes back to dec: 400 at -2500 leaves 300 and reflects 100. A
    // positive rate makes this negative, and nothing is reflected.
    reflected = battle_math::Sub32(old, now);
    src->action_will_damage_ = now < 0 ? 0 : now;
  } else {
    src->action_will_damage_ = 0;
    reflected = old;
  }
  if (reflected <= 0 || !dec) return;
  // Reflected damage goes straight to ReduceArmy without a HeroBeforeCmd call, so this step offers
  // dec no hook to reflect it again.
  CDamageAction::ReduceArmy(*dec, reflected);
  Unit(fight, *dec, module_fight::Hurt, GetActionSourceType(), reflected);
  if (dec->CurArmy() <= 0) {
    Unit(fight, *src, module_fight::Killer, 0, 0);
    Unit(fight, *dec, module_fight::Dead, 0, 0);
  }
}
