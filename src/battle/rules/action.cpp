/*
 * Turns one JSON action of a template into a CAction object, and reports an action's show ids
 * during a fight. CreateAction looks up "actype" in a constant table of names and maker functions,
 * makes the object, lets its LoadActionJson read "param", and then fills in the fields held by the
 * base class. The tpl_read functions throw TemplateFault on a bad required value, while an unknown
 * action name is logged and gives null, so callers have to handle both outcomes.
 */
#include "battle/rules/action.h"

#include <array>
#include <string>

#include "battle/rules/attr.h"
#include "battle/rules/battle_log.h"
#include "battle/rules/damage_actions.h"
#include "battle/rules/fight_logic.h"
#include "battle/rules/fight_process.h"
#include "battle/rules/square_hero.h"
#include "battle/rules/support_actions.h"
#include "fight/module_fight.pb.h"

namespace tpl_read {

// The other Required readers come through here, so a missing key is reported as missing before its
// type is looked at.
tpl_json::Value RequiredMember(const tpl_json::Value& object, std::string_view key) {
  tpl_json::Value v = object.find(key);
  if (!v.valid()) throw TemplateFault("\"" + std::string(key) + "\" is missing");
  return v;
}

int RequiredInt(const tpl_json::Value& object, std::string_view key) {
  tpl_json::Value v = RequiredMember(object, key);
  if (!v.isInt32()) throw TemplateFault("\"" + std::string(key) + "\" is not an integer");
  return v.asInt32();
}

// A value of the wrong type is treated like an absent one: a string where a number belongs gives
// the fallback without any fault.
int OptionalInt(const tpl_json::Value& object, std::string_view key, int fallback) {
  tpl_json::Value v = object.find(key);
  return v.isInt32() ? v.asInt32() : fallback;
}

// Returns a view and not a copy, so it must not outlive the text it points to.
std::string_view RequiredString(const tpl_json::Value& object, std::string_view key) {
  tpl_json::Value v = RequiredMember(object, key);
  if (!v.isString()) throw TemplateFault("\"" + std::string(key) + "\" is not a string");
  return v.str();
}

tpl_json::Value RequiredObject(const tpl_json::Value& object, std::string_view key) {
  tpl_json::Value v = RequiredMember(object, key);
  if (!v.isObject()) throw TemplateFault("\"" + std::string(key) + "\" is not an object");
  return v;
}

// Checked while the template loads, so that actions can use the key later without testing it
// again.
int RequiredAttrKey(const tpl_json::Value& object, std::string_view key) {
  const int value = RequiredInt(object, key);
  // An attribute number outside the 60 slots could only fail later, in the middle of a fight.
  if (!CAttr::IsSlot(value)) throw TemplateFault("\"" + std::string(key) + "\" names no attribute: " + std::to_string(value));
  return value;
}

}  // namespace tpl_read

namespace {

using Make = std::unique_ptr<CAction> (*)();
// One plain function per action type, which lets the constant table hold them all as pointers of
// the same kind. The type needs a default constructor, since its values arrive later through
// LoadActionJson.
template <class T>
std::unique_ptr<CAction> MakeAction() {
  return std::make_unique<T>();
}

struct FactoryRow {
  std::string_view name;
  Make make;
};

// In the order the names are registered.
constexpr std::array<FactoryRow, 27> kFactory = {{
    {"relive", MakeAction<CReliveAction>},
    {"double_attack", MakeAction<CDoubleAttackAction>},
    {"skill_damage", MakeAction<CSkillDamageAction>},
    {"skill_damage2", MakeAction<CSkillDamage2Action>},
    {"atk_damage", MakeAction<CAtkDamageAction>},
    {"death_damage", MakeAction<CDeathDamageAction>},
    {"common_damage", MakeAction<CCommonDamageAction>},
    {"damage_fixed_cure", MakeAction<CDamageFixedCureAction>},
    {"fixed_cure", MakeAction<CFixedCureAction>},
    {"insert_buff", MakeAction<CInsertBuffAction>},
    {"army_damage", MakeAction<CArmyDamageAction>},
    {"add_anger", MakeAction<CAddAngerAction>},
    {"sub_anger", MakeAction<CSubAngerAction>},
    {"skill_cure", MakeAction<CSkillCureAction>},
    {"army_cure", MakeAction<CArmyCureAction>},
    {"damage_cure", MakeAction<CDamageCureAction>},
    {"buff_attr", MakeAction<CBuffAttrAction>},
    {"buff_damage", MakeAction<CBuffDamageAction>},
    {"fanji_damage", MakeAction<CFanjiAction>},
    {"buff_curarmy_damage", MakeAction<CCurArmyDamageAction>},
    {"logic_damage_attr", MakeAction<CLogicPerDamageAttrAction>},
    {"logic_death_attr", MakeAction<CLogicPerDeathAttrAction>},
    {"logic_attr", MakeAction<CLogicAttrAction>},
    {"use_skill", MakeAction<CUseSkillAction>},
    {"effect_damage", MakeAction<CEffectDamageAction>},
    {"effect_makedamage", MakeAction<CEffectMakeDamageAction>},
    {"effect_damage_ft", MakeAction<CEffectDamageFTAction>},
}};

}  // namespace

// The `type` is the template type constant of the caller's template and ends up in action_flag_.
std::unique_ptr<CAction> CAction::CreateAction(const tpl_json::Value& json, int type) {
  if (!json.isObject()) throw TemplateFault("an action is not an object");
  const std::string_view name = tpl_read::RequiredString(json, "actype");
  const FactoryRow* row = nullptr;
  for (const FactoryRow& candidate : kFactory)
    if (candidate.name == name) {
      row = &candidate;
      break;
    }
  // An unknown name leaves before "param" is read, so such an action gives null even if the rest
  // of it is malformed.
  if (!row) {
    battle_log::Error("cannt find match actio type " + std::string(name));
    return nullptr;
  }
  std::unique_ptr<CAction> action = row->make();
  // Taken from the table and not from `name`, which views the JSON text; the table's literals last
  // for the whole program.
  action->action_name_ = row->name;
  action->LoadActionJson(tpl_read::RequiredObject(json, "param"));
  // The three are read as one: all present integers, or source type 1 and no target show id.
  int src_type = 1;
  int src_show = 0;
  int des_show = 0;
  tpl_json::Value st = json.find("src_type");
  tpl_json::Value ss = json.find("src_show_id");
  tpl_json::Value ds = json.find("des_show_id");
  // The source show id survives a missing target id, but the source type does not: src_type 3 and
  // src_show_id 31 without des_show_id give type 1, source show 31 and target show 0.
  if (st.isInt32() && ss.isInt32()) {
    if (ds.isInt32()) {
      src_type = st.asInt32();
      des_show = ds.asInt32();
    }
    src_show = ss.asInt32();
  }
  // Source type 3 in a skill template (type 1) gives 103, which the getters split again with % 100
  // and / 100. This works while the source type stays within 0 to 99.
  action->action_flag_ = src_type + type * 100;
  action->src_show_id_ = src_show;
  action->des_show_id_ = des_show;
  return action;
}

// Either hero may be null and is then skipped. An id of 0 or less means there is nothing to show.
void CAction::WriteShowIds(CFightLogic& fight, CSquareHero* src, CSquareHero* dec) const {
  if (!fight.add_action_show_) return;
  if (src && src_show_id_ > 0) CFightProcess::addReport(fight, *src, module_fight::AddActionShow, 0, src_show_id_);
  if (dec && des_show_id_ > 0) CFightProcess::addReport(fight, *dec, module_fight::AddActionShow, 0, des_show_id_);
}
