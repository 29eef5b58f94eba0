#pragma once
// One side of a finished fight, as the result popups show it: the side's hero
// card (grey for the loser), its name in a quality colour, level and power, and
// the mark of the player's own side. Screens set the flags and the colour
// before the name and the card.
#include <string>

#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/transform.h"
#include "uikit/ui_label.h"

class CardBase;

class PlunderResultRoleInfo : public engine::Behaviour {
 public:
  PlunderResultRoleInfo() = default;
  PlunderResultRoleInfo(const PlunderResultRoleInfo& o)
      : engine::Behaviour(o), _roleIconRoot(o._roleIconRoot), _roleNameLabel(o._roleNameLabel),
        _roleLevel(o._roleLevel), _power(o._power), _self(o._self) {}

  engine::Ref<engine::Transform> _roleIconRoot;
  engine::Ref<uikit::UILabel> _roleNameLabel, _roleLevel, _power;
  engine::Ref<engine::GameObject> _self;

  void set_IsNpc(bool v) { isNpc = v; }
  void set_Isdied(bool v) { isdied = v; }
  // Black stands for no colour chosen: the name then takes its card's.
  void set_MColor(engine::Color c) { mColor = c; }
  void set_RoleIconId(int id);
  void set_RoleName(const std::string& name);
  void set_RoleLevel(int level);
  void set_Power(int power);
  // The mark of the player's own side.
  void set_Self(bool self);
  bool Isdied() const { return isdied; }
  bool IsNpc() const { return isNpc; }
  engine::Color MColor() const { return mColor; }
  const std::string& RoleName() const { return mRoleName; }
  int RoleLevel() const { return mRoleLevel; }
  int Power() const { return mPower; }
  CardBase* card() const { return mCard.get(); }

  void VisitRefs(engine::RefVisitor& v) override;

 private:
  engine::Ref<CardBase> mCard;
  engine::Color mColor = engine::Color(0, 0, 0, 1);
  bool isNpc = false;
  bool isdied = false;
  std::string mRoleName;
  int mRoleLevel = -1;
  int mPower = 0;
};
