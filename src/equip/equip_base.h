#pragma once
// The base of the equipment detail screen's tabs, and the rule every
// equipment screen writes an attribute with: a percentage attribute in
// hundredths of a percent through "EquipProps_PropsValue0", a flat one as the
// plain integer.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "config/tables/equip.h"
#include "engine/behaviour.h"
#include "engine/transform.h"
#include "props/module_props.pb.h"

// Two display lines of an attribute list; a line not shown holds none.
struct InfoData {
  std::optional<std::string> mPropety1, mValue1, mPropety2, mValue2;
};

using mEquipSelectCallBack = std::function<void()>;

class EquipBase : public engine::Behaviour {
 public:
  // The height the tabs rest the item card holder at.
  static constexpr float mFloatHeight = 30;

  EquipBase() = default;
  EquipBase(const EquipBase&) = default;

  mEquipSelectCallBack mCallBack;
  engine::Ref<engine::Transform> mTransItemCard;
  int mHeroPos = -1;
  int mTeamPos = -1;

  // Show the piece `props` worn in part `index` of team position `teamPos`.
  virtual void RefreshInfos(int /*teamPos*/, int /*index*/, const module_props::PBPropsGrid2* /*props*/) {}
  // The host wants to leave the tab; the tab calls `callBack` when it may.
  virtual void onChangeTab(const mEquipSelectCallBack& /*callBack*/) {}

  // The first two pairs as "name:" and value lines; a zero value is left out
  // unless `containZero`.
  static InfoData setEquipProperity(const std::vector<AttrPair>& l1, bool containZero = true);
  // `h` with 0, 1 or 2 decimals as `value` is a multiple of 100, of 10, or neither.
  static std::string getProperity(float h, int value);
  // The value of attribute `type` as the screens write it.
  static std::string ValueText(int type, int value);
  // The attribute's display name, empty without its row.
  static std::string PropertyName(int type);

  void VisitRefs(engine::RefVisitor& v) override { v.Visit(mTransItemCard); }

 protected:
  // Moves the card holder back to its resting place when it was slid aside.
  void RestCardHolder();
};
