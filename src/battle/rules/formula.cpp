/*
 * Computes attack, defence, damage and healing from hero attributes, and rolls for hit, crit and
 * block. Attributes are sums over several layers, and rates are in ten-thousandths, so 10000 means
 * unchanged. A damage function takes attack and defence from GetRateValue, applies its coefficient
 * and leaves the bonuses to FinishDamage; DamageEffect then applies a crit or block that the
 * caller has decided. The formulas draw no dice; the rolls in CSkillFunc do.
 */
#include "battle/rules/formula.h"

#include "battle/rules/battle_math.h"
#include "battle/rules/dice.h"
#include "battle/rules/square_hero.h"

using battle_math::Add32;
using battle_math::Add64;
using battle_math::Div64;
using battle_math::Low32;
using battle_math::Mul64;
using battle_math::Sub32;
using battle_math::Sub64;

int CFormulaInterface::GetAttrValue(int key) const {
  return Add32(Add32(mHeroAttrData.GetAttrValue(key), mBuffAttrData.GetAttrValue(key)),
               Add32(mLogicTempAttrData.GetAttrValue(key), mLogicAttrData.GetAttrValue(key)));
}

int CFormulaInterface::GetLogicEffectValue(int key) const {
  return Add32(mLogicAttrData.GetAttrValue(key), mLogicTempAttrData.GetAttrValue(key));
}

// The a keys are summed as the base, the r keys raise the rate and the s keys lower it. A base of
// 1000 with raises of 2000 and cuts of 500 gives 1000 x 11500 / 10000 = 1150.
int CFormulaInterface::GetRateValue(int a1, int a2, int r1, int r2, int s1, int s2) const {
  const int32_t base = Add32(GetAttrValue(a1), GetAttrValue(a2));
  // Rates come from the buff and logic layers only.
  int32_t rate = 10000;
  rate = Add32(rate, Add32(GetBuffAttrValue(r1), GetBuffAttrValue(r2)));
  rate = Add32(rate, Add32(GetLogicEffectValue(r1), GetLogicEffectValue(r2)));
  rate = Sub32(rate, Add32(GetBuffAttrValue(s1), GetBuffAttrValue(s2)));
  rate = Sub32(rate, Add32(GetLogicEffectValue(s1), GetLogicEffectValue(s2)));
  return Low32(Div64(Mul64(base, rate), 10000));
}

int CFormulaInterface::GetAtkValue() const {
  if (GetHeroAtkType() == 1) return GetRateValue(40, 3, 54, 17, 56, 18);
  return GetRateValue(41, 3, 55, 17, 57, 18);
}

// The type is the attacker's attack type, not the defender's own: the damage functions pass
// src.GetHeroAtkType(), so the defence matches the kind of attack.
int CFormulaInterface::GetDefValue(int type) const {
  if (type == 1) return GetRateValue(42, 4, 44, 19, 46, 20);
  return GetRateValue(43, 4, 45, 19, 47, 20);
}

namespace {

struct DamageKeys {
  int flat_dealt;   // src flat bonus of the kind
  int rate_dealt;   // src rate bonus of the kind
  int flat_taken;   // des flat reduction of the kind
  int rate_taken;   // des rate reduction of the kind
};
constexpr DamageKeys kSkillKeys{28, 29, 32, 33};
constexpr DamageKeys kCommonKeys{26, 27, 30, 31};

// Adds the flat bonuses and reductions to x first, then applies the dealer's rate r and the
// target's rate v. With x 500, no flat values, r 12000 and v 9000, u is 600 and the result 540.
int FinishDamage(const CSquareHero& src, const CSquareHero& des, int64_t x, const DamageKeys& k, int break_def_coeff) {
  int64_t t = x;
  t = Add64(t, src.GetAttrValue(k.flat_dealt));
  t = Add64(t, src.GetAttrValue(34));
  t = Add64(t, des.GetAttrValue(36));
  t = Sub64(t, des.GetAttrValue(k.flat_taken));
  t = Sub64(t, des.GetAttrValue(38));
  // Widened before the additions, so large attributes cannot overflow an int in the sum.
  const int64_t r = 10000 + static_cast<int64_t>(src.GetAttrValue(k.rate_dealt)) + src.GetAttrValue(35);
  const int64_t v = 10000 + static_cast<int64_t>(des.GetAttrValue(37)) - des.GetAttrValue(k.rate_taken) -
                    des.GetAttrValue(39);
  const int64_t u = Div64(Mul64(t, r), 10000);
  const int64_t p = Mul64(u, v);
  // p is still scaled by 10000, so this asks whether at least 1 point of damage is left.
  // Otherwise, as when defence outweighs attack, the hit deals a share of the attack: attack 1000
  // with break_def_coeff 500 gives 50.
  if (p > 9999) return Low32(p / 10000);
  return Low32(Div64(Mul64(src.GetAtkValue(), break_def_coeff), 10000));
}

}  // namespace

int CFormulaInterface::SkillDamage(const CSquareHero& src, const CSquareHero& des, int coeff, int break_def_coeff) {
  const int64_t atk = src.GetAtkValue();
  const int64_t def = des.GetDefValue(src.GetHeroAtkType());
  return FinishDamage(src, des, Div64(Mul64(atk - def, coeff), 10000), kSkillKeys, break_def_coeff);
}

int CFormulaInterface::CommonDamage(const CSquareHero& src, const CSquareHero& des, int coeff, int break_def_coeff) {
  const int64_t atk = src.GetAtkValue();
  const int64_t def = des.GetDefValue(src.GetHeroAtkType());
  return FinishDamage(src, des, Div64(Mul64(atk - def, coeff), 10000), kCommonKeys, break_def_coeff);
}

int CFormulaInterface::CommonDamage2(const CSquareHero& src, const CSquareHero& des, int coeff, int break_def_coeff) {
  const int64_t atk = src.GetAtkValue();
  const int64_t def = des.GetDefValue(src.GetHeroAtkType());
  // Here the coefficient scales the attack alone and defence is taken off in full afterwards. With
  // attack 1000, defence 400 and coeff 15000 this passes on 1100, where CommonDamage passes on
  // 900.
  return FinishDamage(src, des, Div64(Mul64(atk, coeff), 10000) - def, kCommonKeys, break_def_coeff);
}

int CFormulaInterface::DamageEffect(const CSquareHero& src, const CSquareHero& des, int damage, bool is_crit,
                                    bool is_block) {
  // Crit comes before block: damage 1000 with a crit bonus of 5000 becomes 1500, and a block of
  // 2000 then leaves 1200.
  if (is_crit) damage = Low32(Div64(Mul64(damage, 10000 + static_cast<int64_t>(src.GetAttrValue(12))), 10000));
  if (is_block) {
    const int64_t k = des.GetAttrValue(53);
    // A block of 10000 or more would leave nothing or a negative amount, so the hit deals 1
    // instead, crit or not.
    if (k > 9999) return 1;
    damage = Low32(Div64(Mul64(damage, 10000 - k), 10000));
  }
  return damage;
}

namespace {

// Flat bonuses of healer and target join the base before both rates apply: a base of 300 with
// flats 50 and 50 and rates 1000 and 1500 gives 400 x 12500 / 10000 = 500.
int Cure(const CSquareHero& src, const CSquareHero& des, int64_t base) {
  const int64_t amount = base + src.GetAttrValue(22) + des.GetAttrValue(24);
  const int64_t rate = 10000 + static_cast<int64_t>(src.GetAttrValue(23)) + des.GetAttrValue(25);
  return Low32(Div64(Mul64(amount, rate), 10000));
}

}  // namespace

int CFormulaInterface::SkillCure(const CSquareHero& src, const CSquareHero& des, int coeff) {
  return Cure(src, des, Div64(Mul64(src.GetAtkValue(), coeff), 10000));
}

int CFormulaInterface::DamageCure(const CSquareHero& src, const CSquareHero& dec, int coeff) {
  // Reads the damage stored on src, so that has to be set before this is called.
  return Cure(src, dec, Div64(Mul64(src.action_damage_, coeff), 10000));
}

int CFormulaInterface::ArmyCure(const CSquareHero& src, const CSquareHero& dec, int coeff) {
  return Cure(src, dec, Div64(Mul64(src.GetArmyCountMax(), coeff), 10000));
}

bool CSkillFunc::IsHit(IDiceSource& dice, const CSquareHero& src, const CSquareHero& des) {
  const int64_t h = static_cast<int64_t>(src.GetAttrValue(6)) - des.GetAttrValue(7);
  // Returns without rolling. In all three tests a settled case draws no dice, so moving a roll
  // would shift the later draws of a fight replayed from its seed.
  if (h < 0) return false;
  return h >= RollDice(dice, DiceSite::HitTest);
}

bool CSkillFunc::SkillIsCrit(IDiceSource& dice, const CSquareHero& src, const CSquareHero& des, int crit_add) {
  int64_t c = static_cast<int64_t>(src.GetAttrValue(10)) + crit_add - des.GetAttrValue(11);
  if (c < 1) return false;
  // The cap keeps a crit chance of, say, 9500 at 8000, so unlike a block it always depends on a
  // roll.
  if (c > 8000) c = 8000;
  return c >= RollDice(dice, DiceSite::CritTest);
}

bool CSkillFunc::IsBroken(IDiceSource& dice, const CSquareHero& src, const CSquareHero& des) {
  // Block belongs to the target and is lowered by the attacker's attribute 9; from 10000 on it
  // succeeds without a roll.
  const int64_t k = static_cast<int64_t>(des.GetAttrValue(8)) - src.GetAttrValue(9);
  if (k < 1) return false;
  if (k > 9999) return true;
  return k >= RollDice(dice, DiceSite::BlockTest);
}
