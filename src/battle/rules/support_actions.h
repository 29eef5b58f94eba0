/*
 * Declares actions that hold nothing but template numbers. LoadActionJson must fill the fields
 * before the first ActionEffect; after that the effects are const, so what changes during a fight
 * is kept in the heroes and the CFightLogic passed in. Actions that differ only in formula or
 * direction inherit their loader and fields from a sibling.
 */
#pragma once
// The actions that do not deal formula damage: healing, anger, buffs,
// attribute changes, reviving, counter-attacks and extra skill uses.
#include "battle/rules/action.h"

// Base of the formula cures: the classes derived from it keep its loader and coeff_ and replace
// just the effect.
class CSkillCureAction : public CAction {
 public:
  void LoadActionJson(const tpl_json::Value& param) override;
  void ActionEffect(CFightLogic& fight, CSquareHero* src, CSquareHero* dec, int num) const override;
  int coeff_ = 0;
};

class CArmyCureAction : public CSkillCureAction {
 public:
  void ActionEffect(CFightLogic& fight, CSquareHero* src, CSquareHero* dec, int num) const override;
};

class CDamageCureAction : public CSkillCureAction {
 public:
  void ActionEffect(CFightLogic& fight, CSquareHero* src, CSquareHero* dec, int num) const override;
};

// Restores a flat amount, without a cure formula.
class CFixedCureAction : public CAction {
 public:
  void LoadActionJson(const tpl_json::Value& param) override;
  void ActionEffect(CFightLogic& fight, CSquareHero* src, CSquareHero* dec, int num) const override;
  int value_ = 0;
};

// Turns damage the source dealt in its current action into army for the target.
class CDamageFixedCureAction : public CAction {
 public:
  void LoadActionJson(const tpl_json::Value& param) override;
  void ActionEffect(CFightLogic& fight, CSquareHero* src, CSquareHero* dec, int num) const override;
  // Share of the damage, out of 10000.
  int coeff_ = 0;
  int value_ = 0;
  // Any value but 0 keeps the cure from exceeding the damage dealt.
  int limit_by_damage_ = 0;
};

class CAddAngerAction : public CAction {
 public:
  void LoadActionJson(const tpl_json::Value& param) override;
  void ActionEffect(CFightLogic& fight, CSquareHero* src, CSquareHero* dec, int num) const override;
  // Used by its absolute value; the class decides whether it is given or taken.
  int anger_ = 0;
};

class CSubAngerAction : public CAddAngerAction {
 public:
  void ActionEffect(CFightLogic& fight, CSquareHero* src, CSquareHero* dec, int num) const override;
};

class CInsertBuffAction : public CAction {
 public:
  void LoadActionJson(const tpl_json::Value& param) override;
  void ActionEffect(CFightLogic& fight, CSquareHero* src, CSquareHero* dec, int num) const override;
  int buff_id_ = 0;
  // Becomes the buff's loopmax, while its loop counter starts at 0.
  int loop_ = 0;
  // Compared with a roll: the buff is inserted when the roll is lower.
  int possible_ = 0;
};

// An attribute change that lasts as long as its buff, so effect and un-effect have to stay exact
// opposites.
class CBuffAttrAction : public CAction {
 public:
  void LoadActionJson(const tpl_json::Value& param) override;
  void ActionEffect(CFightLogic& fight, CSquareHero* src, CSquareHero* dec, int num) const override;
  // Takes back exactly what the effect added.
  void ActionUnEffect(CFightLogic& fight, CSquareHero* src, CSquareHero* dec) const override;
  int key_ = 0;
  int value_ = 0;
};

// Restores army to a fallen hero, using that hero's own attributes.
class CReliveAction : public CAction {
 public:
  void LoadActionJson(const tpl_json::Value& param) override;
  void ActionEffect(CFightLogic& fight, CSquareHero* src, CSquareHero* dec, int num) const override;
  int coeff_ = 0;
};

// Repeats the skill the source is using in this action, at most once per hero action.
class CDoubleAttackAction : public CAction {
 public:
  void LoadActionJson(const tpl_json::Value& param) override;
  void ActionEffect(CFightLogic& fight, CSquareHero* src, CSquareHero* dec, int num) const override;
  int rand_ = 0;
};

// A counter-attack: src strikes back and dec is the one who loses army.
class CFanjiAction : public CAction {
 public:
  void LoadActionJson(const tpl_json::Value& param) override;
  void ActionEffect(CFightLogic& fight, CSquareHero* src, CSquareHero* dec, int num) const override;
  // Army taken from the target, and also the number shown in the reports.
  int value_ = 0;
};

class CUseSkillAction : public CAction {
 public:
  void LoadActionJson(const tpl_json::Value& param) override;
  void ActionEffect(CFightLogic& fight, CSquareHero* src, CSquareHero* dec, int num) const override;
  int skill_id_ = 0;
};

class CLogicAttrAction : public CAction {
 public:
  void LoadActionJson(const tpl_json::Value& param) override;
  void ActionEffect(CFightLogic& fight, CSquareHero* src, CSquareHero* dec, int num) const override;
  int key_ = 0;
  int value_ = 0;
};

// Grows with the army the source has lost, but is granted to the target, which may be another
// hero.
class CLogicPerDamageAttrAction : public CAction {
 public:
  void LoadActionJson(const tpl_json::Value& param) override;
  void ActionEffect(CFightLogic& fight, CSquareHero* src, CSquareHero* dec, int num) const override;
  int key_ = 0;
  int value_ = 0;
  // Percent of lost army per step; 0 turns the bonus off.
  int per_ = 0;
  // Negative means unlimited, while 0 suppresses the bonus altogether.
  int max_ = -1;
};

// Grows with the number of fallen heroes on one side, counted when the action runs.
class CLogicPerDeathAttrAction : public CAction {
 public:
  void LoadActionJson(const tpl_json::Value& param) override;
  void ActionEffect(CFightLogic& fight, CSquareHero* src, CSquareHero* dec, int num) const override;
  int key_ = 0;
  int value_ = 0;
  // Deaths needed for one step; 0 turns the bonus off.
  int per_ = 0;
  int is_self_ = 0;
};
