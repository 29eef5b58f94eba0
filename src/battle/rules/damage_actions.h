/*
 * Splits a damage action in two: CDamageAction holds the hit itself, and GetDamageValue, answered
 * further down the hierarchy, gives its size. LoadActionJson fills the fields and the effect
 * methods are const, so running an action leaves those fields as loaded. The death damage and the
 * effect actions derive from CAction directly and so have neither GetDamageValue nor crit_.
 */
#pragma once
// The actions that take army away: the damage family, the fixed death damage,
// and the effect actions that change a pending damage inside a passive before
// the damage is applied.
#include <vector>

#include "battle/rules/action.h"

class CDamageAction : public CAction {
 public:
  // The full hit: critical and block tests, the passives of both sides, units and anger.
  void ActionEffect(CFightLogic& fight, CSquareHero* src, CSquareHero* dec, int num) const override;
  // The plain hit: no tests, no passives, no anger.
  virtual void CommonDamageEffect(CFightLogic& fight, CSquareHero* src, CSquareHero* dec, int num) const;
  // Pure, so a concrete damage action states its own number or inherits one, as CBuffDamageAction
  // does.
  virtual int GetDamageValue(CFightLogic& fight, CSquareHero* src, CSquareHero* dec, int num) const = 0;
  // Static, so code that has a hero and a number can call it without a damage action.
  static int ReduceArmy(CSquareHero& hero, int damage);

  int crit_ = 0;
};

class CSkillDamageAction : public CDamageAction {
 public:
  void LoadActionJson(const tpl_json::Value& param) override;
  int GetDamageValue(CFightLogic& fight, CSquareHero* src, CSquareHero* dec, int num) const override;
  int coeff_ = 0;
};

class CSkillDamage2Action : public CDamageAction {
 public:
  void LoadActionJson(const tpl_json::Value& param) override;
  int GetDamageValue(CFightLogic& fight, CSquareHero* src, CSquareHero* dec, int num) const override;
  // A list where the sibling actions hold a single number; it is empty until LoadActionJson has
  // run.
  std::vector<int> coeff_;
};

class CAtkDamageAction : public CDamageAction {
 public:
  void LoadActionJson(const tpl_json::Value& param) override;
  int GetDamageValue(CFightLogic& fight, CSquareHero* src, CSquareHero* dec, int num) const override;
  int coeff_ = 0;
};

class CCommonDamageAction : public CDamageAction {
 public:
  void LoadActionJson(const tpl_json::Value& param) override;
  int GetDamageValue(CFightLogic& fight, CSquareHero* src, CSquareHero* dec, int num) const override;
  int coeff_ = 0;
};

// Replaces the inherited ActionEffect as well as the number, so the full hit of CDamageAction
// applies here only if that override calls it.
class CArmyDamageAction : public CDamageAction {
 public:
  void LoadActionJson(const tpl_json::Value& param) override;
  void ActionEffect(CFightLogic& fight, CSquareHero* src, CSquareHero* dec, int num) const override;
  int GetDamageValue(CFightLogic& fight, CSquareHero* src, CSquareHero* dec, int num) const override;
  int coeff_ = 0;
  int is_self_ = 0;
  int damage_ = 0;
};

// Loads and computes in its own way but inherits ActionEffect, so a change to that method in
// CArmyDamageAction changes this action too.
class CCurArmyDamageAction : public CArmyDamageAction {
 public:
  void LoadActionJson(const tpl_json::Value& param) override;
  int GetDamageValue(CFightLogic& fight, CSquareHero* src, CSquareHero* dec, int num) const override;
};

// The other way round: loading and number are inherited, and only the effect is replaced.
class CBuffDamageAction : public CArmyDamageAction {
 public:
  void ActionEffect(CFightLogic& fight, CSquareHero* src, CSquareHero* dec, int num) const override;
};

class CDeathDamageAction : public CAction {
 public:
  // Takes no parameters, so the JSON is ignored.
  void LoadActionJson(const tpl_json::Value&) override {}
  void ActionEffect(CFightLogic& fight, CSquareHero* src, CSquareHero* dec, int num) const override;
};

class CEffectDamageAction : public CAction {
 public:
  void LoadActionJson(const tpl_json::Value& param) override;
  void ActionEffect(CFightLogic& fight, CSquareHero* src, CSquareHero* dec, int num) const override;
  int fight_action_ = 0;
  int effect_damage_ = 0;
};

class CEffectMakeDamageAction : public CAction {
 public:
  void LoadActionJson(const tpl_json::Value& param) override;
  void ActionEffect(CFightLogic& fight, CSquareHero* src, CSquareHero* dec, int num) const override;
  int damage_effect_ = 0;
};

class CEffectDamageFTAction : public CAction {
 public:
  void LoadActionJson(const tpl_json::Value& param) override;
  void ActionEffect(CFightLogic& fight, CSquareHero* src, CSquareHero* dec, int num) const override;
  int effect_damage_ = 0;
};

// value x (rate + 10000) / 10000 in single precision, truncated toward zero.
int ScaleBySingleRate(int value, int rate);
