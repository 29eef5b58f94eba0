#pragma once
// The numbers of a hit or a heal: attribute values summed over a hero's four
// layers, attack and defence values, the damage and cure formulas, the final
// damage after a critical or a block, and the three chance tests. Rates and
// coefficients are in 1/10000; products are 64-bit, divisions truncate and a
// result is the low 32 bits of its last 64-bit value.
#include <google/protobuf/repeated_field.h>

#include "battle/rules/attr.h"

class CSquareHero;
class IDiceSource;

class CFormulaInterface {
 public:
  CAttr mHeroAttrData;       // the report's base values
  CAttr mBuffAttrData;       // what running buffs add
  CAttr mLogicTempAttrData;  // what passives add for the current action
  CAttr mLogicAttrData;      // what passives add for the rest of the fight

  int GetAttrValue(int key) const;
  int GetHeroAttrValue(int key) const { return mHeroAttrData.GetAttrValue(key); }
  int GetBuffAttrValue(int key) const { return mBuffAttrData.GetAttrValue(key); }
  int GetLogicEffectValue(int key) const;
  int GetArmyCountMax() const { return GetAttrValue(2); }
  int GetHeroAtkType() const { return mHeroAttrData.GetHeroAtkType(); }
  bool IsWuliHero() const { return GetHeroAtkType() == 1; }
  int GetAtkValue() const;
  // Defence against an attacker of attack type `type`.
  int GetDefValue(int type) const;
  int GetRateValue(int add_key1, int add_key2, int add_rate_key1, int add_rate_key2, int sub_rate_key1,
                   int sub_rate_key2) const;

  int InitHeroData(const google::protobuf::RepeatedField<int32_t>& arr) { return mHeroAttrData.InitAttr(arr); }
  int AddBuffEffectValue(int key, int value) { return mBuffAttrData.AttrAdd(key, value); }
  int SubBuffEffectValue(int key, int value) { return mBuffAttrData.AttrSub(key, value); }
  int AddLogicEffectValue(int key, int value) { return mLogicAttrData.AttrAdd(key, value); }
  int AddLogicTempEffectValue(int key, int value) { return mLogicTempAttrData.AttrAdd(key, value); }
  void ClearBuffData() { mBuffAttrData.Clear(); }
  void ClearLogicTempData() { mLogicTempAttrData.Clear(); }

  // Raw damage of one hit. `break_def_coeff` is the fight's minimum-hit rate.
  static int SkillDamage(const CSquareHero& src, const CSquareHero& des, int coeff, int break_def_coeff);
  static int CommonDamage(const CSquareHero& src, const CSquareHero& des, int coeff, int break_def_coeff);
  static int CommonDamage2(const CSquareHero& src, const CSquareHero& des, int coeff, int break_def_coeff);
  static int DamageEffect(const CSquareHero& src, const CSquareHero& des, int damage, bool is_crit, bool is_block);
  static int SkillCure(const CSquareHero& src, const CSquareHero& des, int coeff);
  static int DamageCure(const CSquareHero& src, const CSquareHero& dec, int coeff);
  static int ArmyCure(const CSquareHero& src, const CSquareHero& dec, int coeff);
};

class CSkillFunc {
 public:
  static void RegisterSkillFunc() {}
  static bool IsHit(IDiceSource& dice, const CSquareHero& src_hero, const CSquareHero& dec_hero);
  static bool SkillIsCrit(IDiceSource& dice, const CSquareHero& src_hero, const CSquareHero& des_hero, int crit_add);
  static bool IsBroken(IDiceSource& dice, const CSquareHero& src_hero, const CSquareHero& dec_hero);
};
