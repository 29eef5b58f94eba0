/*
 * Parses fight template lines into skill, buff and passive objects and keeps them in three
 * dictionaries by id. LoadSkill takes the lines from the line source set beforehand and passes
 * them to OnJsonLoadSkill, which empties the dictionaries, parses line after line and picks the
 * template class by the "key" member. The constructors throw TemplateFault on bad data, which ends
 * the load at that line, except inside a passive's action lists, where only the list is cut.
 * HeroInitLogicAction then registers a passive's entries with a hero, and FireAction runs the
 * actions of one entry.
 */
#include "battle/rules/skill_mgr.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "battle/rules/battle_log.h"
#include "battle/rules/fight_logic.h"
#include "battle/rules/square.h"
#include "battle/rules/square_hero.h"

namespace {

// The static is built on first use, so a source can be set during another file's static
// initialization. It starts as an empty function, which LoadSkill tests before calling it.
CSkillMgr::LineSource& Source() {
  static CSkillMgr::LineSource source;
  return source;
}

}  // namespace

CSkillTpl::CSkillTpl(const tpl_json::Value& data, int type) {
  skillId = tpl_read::RequiredInt(data, "skillid");
  // Id 0 is logged but does not throw: the constructor returns before "skills" is read, and the
  // loader still stores the empty template under 0.
  if (skillId == 0) {
    battle_log::Error("Load Skill wrong!");
    return;
  }
  tpl_json::Value skills = tpl_read::RequiredObject(data, "skills");
  tpl_json::Value actions = tpl_read::RequiredMember(skills, "actions");
  // A missing "actions" is a fault, while one of another type, such as 3, leaves a skill without
  // entries.
  if (!actions.isArray()) return;
  target_action_list_.reserve(actions.size());
  for (tpl_json::Value element : actions) {
    CSkillTargetAction entry;
    entry.LoadJson(element, type);
    target_action_list_.push_back(std::move(entry));
  }
}

CBuffTpl::CBuffTpl(const tpl_json::Value& data, int type) {
  buffId = tpl_read::RequiredInt(data, "buffid");
  showId = tpl_read::RequiredInt(data, "showid");
  tpl_json::Value status = tpl_read::RequiredMember(data, "buff_status");
  if (status.isArray()) {
    for (tpl_json::Value element : status) {
      if (!element.isObject()) throw TemplateFault("an element of \"buff_status\" is not an object");
      // Statuses are summed: 1 and 4 give 5. A "buff_status" that is no array leaves the sum at 0.
      buff_status += tpl_read::RequiredInt(element, "status");
    }
  }
  tpl_json::Value events = tpl_read::RequiredMember(data, "event");
  if (!events.isArray()) return;
  for (tpl_json::Value element : events) {
    if (!element.isObject()) throw TemplateFault("an element of \"event\" is not an object");
    std::unique_ptr<CAction> action = CAction::CreateAction(tpl_read::RequiredMember(element, "action"), type);
    // The kind is read before the null check, so an event without it is a fault even when its
    // action type is unknown.
    std::string_view kind = tpl_read::RequiredString(element, "kind");
    if (!action) continue;
    // Actions of a kind other than these two are parsed, and so can still fault, but are then
    // discarded.
    if (kind == "add")
      add_event_.push_back(std::move(action));
    else if (kind == "loop")
      loop_event_.push_back(std::move(action));
  }
}

namespace {

// Ids above 20000 count here and nonzero ids below it in SkillIsAnger; 20000 itself satisfies
// neither.
bool SkillIsComm(CFightLogic&, CSquareHero* hero, CSquareHero*) { return hero && hero->action_use_skill_id_ > 20000; }
bool SkillIsAnger(CFightLogic&, CSquareHero* hero, CSquareHero*) {
  return hero && hero->action_use_skill_id_ != 0 && hero->action_use_skill_id_ < 20000;
}
bool DamageBigArmy(CFightLogic&, CSquareHero* hero, CSquareHero*) {
  return hero && hero->action_will_damage_ >= hero->CurArmy();
}
// Compares with a tenth of attribute 2 instead of the current army: with the attribute at 1000, a
// damage of 100 is enough.
bool DamageBigArmy2(CFightLogic&, CSquareHero* hero, CSquareHero*) {
  return hero && hero->action_will_damage_ >= hero->GetAttrValue(2) / 10;
}
// The comparison is strict, so two equal armies satisfy neither this check nor ArmyLess.
bool ArmyLarge(CFightLogic&, CSquareHero* hero, CSquareHero* other) {
  return hero && other && other->CurArmy() < hero->CurArmy();
}
bool ArmyLess(CFightLogic&, CSquareHero* hero, CSquareHero* other) {
  return hero && other && hero->CurArmy() < other->CurArmy();
}
// False for hero ids 300100 to 300299, the two ranges being adjacent; 300099 and 300300 are
// outside. Both sex checks need it to be true.
bool OutsideLeaderIds(const CSquareHero& hero) {
  return !(hero.heroId >= 300100 && hero.heroId <= 300199) && !(hero.heroId >= 300200 && hero.heroId <= 300299);
}
bool TargeIsMale(CFightLogic&, CSquareHero*, CSquareHero* other) {
  return other && other->hero_sex_ == 1 && OutsideLeaderIds(*other);
}
bool TargeIsFeMale(CFightLogic&, CSquareHero*, CSquareHero* other) {
  return other && other->hero_sex_ == 2 && OutsideLeaderIds(*other);
}

}  // namespace

// Names must match exactly. An unknown name gives null, the same result as an entry without
// "check_fun", and is not logged here.
LogicCallCheck FindLogicCheck(std::string_view name) {
  if (name == "use_common_skill") return SkillIsComm;
  if (name == "use_anger_skill") return SkillIsAnger;
  if (name == "damage_big_army") return DamageBigArmy;
  if (name == "damage_big_army/10") return DamageBigArmy2;
  if (name == "army_large") return ArmyLarge;
  if (name == "army_less") return ArmyLess;
  if (name == "target_is_male") return TargeIsMale;
  if (name == "target_is_female") return TargeIsFeMale;
  return nullptr;
}

void CPassiveAction::InitPassiveAction(const tpl_json::Value& json, int type) {
  if (!json.isObject()) throw TemplateFault("a passive entry is not an object");
  tpl_json::Value actions = tpl_read::RequiredMember(json, "action");
  if (actions.isArray()) {
    target_action_.reserve(actions.size());
    for (tpl_json::Value element : actions) {
      CSkillTargetAction entry;
      entry.LoadJson(element, type);
      target_action_.push_back(std::move(entry));
    }
  }
  // These three numbers may be left out and then stay 0; "action" above is the only member an
  // entry must have.
  fire_limit_num_ = tpl_read::OptionalInt(json, "fire_limit", 0);
  case_action_cmd_type_ = tpl_read::OptionalInt(json, "case", 0);
  rand_ = tpl_read::OptionalInt(json, "rand", 0);
  tpl_json::Value check = json.find("check_fun");
  call_check_fun_ = check.isString() ? FindLogicCheck(check.str()) : nullptr;
}

// Runs every target entry in file order, with the squares seen from src's side. The limit, chance
// and condition are not consulted here, so a caller has to apply them first. The method is const
// because the entry is shared between heroes; counts that belong to one fight cannot be kept in
// it.
void CPassiveAction::FireAction(CFightLogic& fight, CSquareHero* src, CSquareHero* target_hero) const {
  if (!src) return;
  CSquare* own = fight.OwnSquare(*src);
  CSquare* other = fight.OtherSquare(*src);
  for (const CSkillTargetAction& entry : target_action_)
    entry.ActionDoing(fight, own, other, src, 0, target_hero, true);
}

CPassiveLogicTpl::CPassiveLogicTpl(const tpl_json::Value& data, int type) {
  // Read first, because the list parser names this id in its warning. A fault here is outside that
  // parser's catch and ends the whole load.
  logic_id_ = tpl_read::RequiredInt(data, "logic_id");
  ParseActionJsonData(data.find("loop_actions"), loop_action_, type, "loop_actions");
  ParseActionJsonData(data.find("cmd_actions"), cmd_action_, type, "cmd_actions");
  ParseActionJsonData(data.find("init_actions"), init_action_, type, "init_actions");
  ParseActionJsonData(data.find("before_actions"), before_action_, type, "before_actions");
  ParseActionJsonData(data.find("every_actions"), every_action_, type, "every_actions");
}

// Fills one list up to its first faulty entry. With good, bad, good the list keeps one entry, and
// the constructor goes on with the next list. An absent list is no array and stays empty.
void CPassiveLogicTpl::ParseActionJsonData(const tpl_json::Value& list_json, List& list, int type, const char* name) {
  if (!list_json.isArray()) return;
  list.reserve(list_json.size());
  try {
    for (tpl_json::Value element : list_json) {
      auto action = std::make_shared<CPassiveAction>();
      action->InitPassiveAction(element, type);
      // Added only once fully read, so a throw above never leaves a half-read entry in the list.
      list.push_back(std::move(action));
    }
  } catch (const TemplateFault& fault) {
    // Only this list is cut short.
    battle_log::Warning("passive " + std::to_string(logic_id_) + ": \"" + name + "\" stops at a faulty entry (" +
                        fault.what() + ")");
  }
}

// Hands the five lists to the hero's logic manager, each under its own kind and with the passive's
// id. The result is 0 in every case.
int CPassiveLogicTpl::HeroInitLogicAction(CSquareHero& hero) const {
  CLogicMgr& mgr = hero.hero_logic_mgr;
  for (const auto& a : cmd_action_) mgr.AddHeroCmdLogic(logic_id_, a);
  for (const auto& a : init_action_) mgr.AddHeroInitLogic(logic_id_, a);
  for (const auto& a : loop_action_) mgr.AddHeroLoopLogic(logic_id_, a);
  for (const auto& a : before_action_) mgr.AddHeroBeforeLogic(logic_id_, a);
  for (const auto& a : every_action_) mgr.AddHeroEveryLogic(logic_id_, a);
  return 0;
}

// Replaces the earlier source; an empty function removes it. Whatever the source refers to must
// live as long as it can be called, and the lines it returns must stay valid through the load.
void CSkillMgr::SetLineSource(LineSource source) { Source() = std::move(source); }

TemplateLoadResult CSkillMgr::LoadSkill() {
  const std::vector<std::string>* lines = Source() ? Source()() : nullptr;
  TemplateLoadResult result;
  if (!lines || lines->empty()) {
    // OnJsonLoadSkill empties the dictionaries itself; this path does not reach it, so old
    // templates would otherwise survive a failed load.
    Clear();
    result.ok = false;
    result.error = "no fight template lines to load";
  } else {
    result = OnJsonLoadSkill(*lines);
  }
  // Only this path logs the fault that ended a load; whoever calls OnJsonLoadSkill directly has to
  // look at the result.
  if (!result.ok) battle_log::Error("fight templates: " + result.error);
  return result;
}

// Pointers obtained from the getters must not be used after this, which also holds for each new
// load.
void CSkillMgr::Clear() {
  mSkillDict.clear();
  mBuffDict.clear();
  mPassDict.clear();
}

namespace {

// The line without carriage returns, line feeds and tabs (also inside strings).
std::string_view CleanLine(const std::string& line, std::string& scratch) {
  // The usual line has none of the three characters and is returned as a view without a copy.
  // Otherwise the view points into scratch and lasts until the next call changes it.
  const bool clean = !std::memchr(line.data(), '\r', line.size()) && !std::memchr(line.data(), '\n', line.size()) &&
                     !std::memchr(line.data(), '\t', line.size());
  if (clean) return line;
  scratch.clear();
  for (char c : line)
    if (c != '\r' && c != '\n' && c != '\t') scratch += c;
  return scratch;
}

bool Blank(std::string_view line) { return line.find_first_not_of(' ') == std::string_view::npos; }

}  // namespace

TemplateLoadResult CSkillMgr::OnJsonLoadSkill(const std::vector<std::string>& lines) {
  Clear();
  mSkillDict.reserve(lines.size());
  tpl_json::Doc doc;
  size_t longest = 0;
  // The longest line is measured first so that the one document reused for all lines is sized
  // once.
  for (const std::string& line : lines) longest = std::max(longest, line.size());
  doc.ReserveFor(longest);
  std::string scratch;
  std::string problem;
  for (size_t i = 0; i < lines.size(); ++i) {
    // Blank lines are counted too, so the number matches the position in the input.
    const int number = static_cast<int>(i) + 1;
    const std::string_view line = CleanLine(lines[i], scratch);
    // An empty line (the end of a file, a stray break) holds no template.
    if (Blank(line)) continue;
    auto fault = [&](const std::string& why) {
      return TemplateLoadResult{false, number, "line " + std::to_string(number) + ": " + why};
    };
    if (!doc.Parse(line, &problem)) return fault("not JSON (" + problem + ")");
    tpl_json::Value root = doc.root();
    if (!root.isObject()) return fault("not a JSON object");
    // A "key" that is no string, or that names no known kind, matches no branch below, and the
    // line is skipped without a message.
    const std::string_view key = root.find("key").str();
    try {
      if (key == "skill") {
        auto tpl = std::make_shared<const CSkillTpl>(root, E_SKILL_TPL);
        // The id is copied out first because tpl is moved into the dictionary in the next
        // statement.
        const int id = tpl->skillId;
        // emplace keeps the existing entry, so the first skill of an id wins and loading goes on;
        // a repeated passive or buff ends the load instead.
        if (!mSkillDict.emplace(id, std::move(tpl)).second) battle_log::Error("already exist : " + std::to_string(id));
      } else if (key == "passive") {
        auto tpl = std::make_shared<const CPassiveLogicTpl>(root, E_LOGIC_TPL);
        const int id = tpl->logic_id_;
        if (!mPassDict.emplace(id, std::move(tpl)).second) return fault("passive " + std::to_string(id) + " repeats");
      } else if (key == "buff") {
        auto tpl = std::make_shared<const CBuffTpl>(root, E_BUFF_TPL);
        const int id = tpl->buffId;
        if (!mBuffDict.emplace(id, std::move(tpl)).second) return fault("buff " + std::to_string(id) + " repeats");
      }
    } catch (const TemplateFault& error) {
      // Templates from earlier lines stay in the dictionaries when a fault ends the load.
      return fault(error.what());
    }
  }
  return TemplateLoadResult{};
}

// Null for an unknown id. The dictionary keeps ownership of the template, as in the two getters
// below.
const CSkillTpl* CSkillMgr::GetSkillTpl(int id) const {
  auto it = mSkillDict.find(id);
  return it == mSkillDict.end() ? nullptr : it->second.get();
}

const CPassiveLogicTpl* CSkillMgr::GetPassTpl(int id) const {
  auto it = mPassDict.find(id);
  return it == mPassDict.end() ? nullptr : it->second.get();
}

const CBuffTpl* CSkillMgr::GetBuffTpl(int id) const {
  auto it = mBuffDict.find(id);
  return it == mBuffDict.end() ? nullptr : it->second.get();
}
