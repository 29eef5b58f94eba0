#pragma once
// The fight templates: skills, buffs and passive logic, read from the lines of
// the fight template file (one JSON object per line) and shared read-only by
// every fight.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "battle/rules/action.h"
#include "battle/rules/skill_target.h"
#include "core/singleton.h"

class CFightLogic;
class CSquareHero;

struct stAction {
  std::string ackind;
  std::string actype;
  std::string exstr;
  std::vector<int> plist;
};

struct stAcList {
  std::string target;
  std::vector<stAction> acsublist;
};

class CSkillTpl {
 public:
  CSkillTpl(const tpl_json::Value& data, int type);
  int skillId = 0;
  // Part of the template's shape, though the template file fills neither: both stay empty.
  std::vector<stAcList> aclist;
  stAction afevent;
  std::vector<CSkillTargetAction> target_action_list_;
};

class CBuffTpl {
 public:
  CBuffTpl(const tpl_json::Value& data, int type);
  int buffId = 0;
  int showId = 0;
  int buff_status = 0;
  std::vector<std::unique_ptr<CAction>> loop_event_;
  std::vector<std::unique_ptr<CAction>> add_event_;
};

// A condition of a passive entry: (fight, the passive's owner, the event's other hero).
using LogicCallCheck = bool (*)(CFightLogic& fight, CSquareHero* hero, CSquareHero* other);

class CPassiveAction {
 public:
  void InitPassiveAction(const tpl_json::Value& json, int type);
  void FireAction(CFightLogic& fight, CSquareHero* src, CSquareHero* target_hero) const;
  int get_FireLimitNum() const { return fire_limit_num_; }
  void set_FireLimitNum(int value) { fire_limit_num_ = value; }

  std::vector<CSkillTargetAction> target_action_;
  int fire_limit_num_ = 0;
  int case_action_cmd_type_ = 0;
  int rand_ = 0;
  LogicCallCheck call_check_fun_ = nullptr;
};

// The condition of a "check_fun" name, or none.
LogicCallCheck FindLogicCheck(std::string_view name);

class CPassiveLogicTpl {
 public:
  using List = std::vector<std::shared_ptr<const CPassiveAction>>;
  CPassiveLogicTpl(const tpl_json::Value& data, int type);
  int HeroInitLogicAction(CSquareHero& hero) const;

  int logic_id_ = 0;
  List cmd_action_;
  List init_action_;
  List loop_action_;
  List before_action_;
  List every_action_;

 private:
  void ParseActionJsonData(const tpl_json::Value& list_json, List& list, int type, const char* name);
};

// How a load ended: `ok`, or the fault that ended it and the line (counted from 1).
struct TemplateLoadResult {
  bool ok = true;
  int line = 0;
  std::string error;
};

class CSkillMgr : public Singleton<CSkillMgr> {
 public:
  // Where the template lines come from: null when there are none (the file was missing).
  using LineSource = std::function<const std::vector<std::string>*()>;
  static void SetLineSource(LineSource source);

  // Reads the lines of the line source; a fault is logged and returned.
  TemplateLoadResult LoadSkill();
  TemplateLoadResult OnJsonLoadSkill(const std::vector<std::string>& lines);
  void Clear();

  const CSkillTpl* GetSkillTpl(int id) const;
  const CPassiveLogicTpl* GetPassTpl(int id) const;
  const CBuffTpl* GetBuffTpl(int id) const;

  size_t SkillCount() const { return mSkillDict.size(); }
  size_t BuffCount() const { return mBuffDict.size(); }
  size_t PassiveCount() const { return mPassDict.size(); }

 private:
  std::unordered_map<int, std::shared_ptr<const CSkillTpl>> mSkillDict;
  std::unordered_map<int, std::shared_ptr<const CBuffTpl>> mBuffDict;
  std::unordered_map<int, std::shared_ptr<const CPassiveLogicTpl>> mPassDict;
};
