#pragma once
// One effect of a template: the base of the 27 action types, the factory that
// picks the type by its "actype" name, and the readers of template values.
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "battle/rules/template_json.h"

class CFightLogic;
class CSquareHero;

// A template line that cannot be read (a missing or mistyped required key).
class TemplateFault : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Template types, passed down to every action of a template.
constexpr int E_SKILL_TPL_TYPE_NONE = 0;
constexpr int E_SKILL_TPL = 1;
constexpr int E_BUFF_TPL = 2;
constexpr int E_LOGIC_TPL = 3;

namespace tpl_read {
// A required integer member; a fault when it is absent or not an integer.
int RequiredInt(const tpl_json::Value& object, std::string_view key);
// An optional integer member; `fallback` when it is absent or not an integer.
int OptionalInt(const tpl_json::Value& object, std::string_view key, int fallback);
std::string_view RequiredString(const tpl_json::Value& object, std::string_view key);
tpl_json::Value RequiredMember(const tpl_json::Value& object, std::string_view key);
tpl_json::Value RequiredObject(const tpl_json::Value& object, std::string_view key);
// A required attribute key: an integer naming one of the 60 slots.
int RequiredAttrKey(const tpl_json::Value& object, std::string_view key);
}  // namespace tpl_read

class CAction {
 public:
  virtual ~CAction() = default;

  std::string_view action_name_;  // the "actype"; points into the factory table
  int action_flag_ = 0;           // source type + template type x 100
  int src_show_id_ = 0;
  int des_show_id_ = 0;

  virtual void LoadActionJson(const tpl_json::Value& param) = 0;
  // `num` is the target's position in its entry's target list, 0 for buff events.
  virtual void ActionEffect(CFightLogic& fight, CSquareHero* src, CSquareHero* dec, int num) const = 0;
  virtual void ActionUnEffect(CFightLogic&, CSquareHero*, CSquareHero*) const {}

  int GetActionSourceType() const { return action_flag_ % 100; }
  int GetSkillTplType() const { return action_flag_ / 100; }

  // None (logged) when the type name is unknown; throws TemplateFault on a bad line.
  static std::unique_ptr<CAction> CreateAction(const tpl_json::Value& json, int type);

 protected:
  // The show-id units of the actions that report them, only while the fight shows them.
  void WriteShowIds(CFightLogic& fight, CSquareHero* src, CSquareHero* dec) const;
};
