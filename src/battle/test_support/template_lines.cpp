/*
 * Assembles JSON objects and dumps them as single lines. Act and PassiveEntry::ToJson give the
 * inner pieces, Entry wraps actions with a target, and Skill, Buff and Passive produce the
 * finished string. ordered_json keeps insertion order, so the order of the assignments is the
 * order of keys in the text.
 */
#include "battle/test_support/template_lines.h"

namespace battle_test::tpl {

Json Act(const std::string& actype, Json param, std::optional<int> src_type, int src_show_id, int des_show_id) {
  Json action = Json::object();
  action["actype"] = actype;
  // An empty {} argument arrives as null and is written as an empty object, so "param" is an
  // object there too.
  action["param"] = param.is_null() ? Json::object() : std::move(param);
  // Show ids passed without src_type are dropped.
  if (src_type) {
    action["src_type"] = *src_type;
    action["src_show_id"] = src_show_id;
    action["des_show_id"] = des_show_id;
  }
  return action;
}

Json Entry(const std::string& target, std::vector<Json> actions, std::optional<int> dodge) {
  Json entry = Json::object();
  entry["target"] = target;
  if (dodge) entry["dodge"] = *dodge;
  // Creating the array before the loop makes an empty list come out as [] and not as null.
  entry["action"] = Json::array();
  for (Json& a : actions) entry["action"].push_back(std::move(a));
  return entry;
}

std::string Skill(int skillId, std::vector<Json> entries) {
  Json line = Json::object();
  line["key"] = "skill";
  line["skillid"] = skillId;
  line["skills"]["actions"] = Json::array();
  for (Json& e : entries) line["skills"]["actions"].push_back(std::move(e));
  return line.dump();
}

std::string Buff(int buffId, int showId, std::vector<int> statuses, std::vector<std::pair<std::string, Json>> events) {
  Json line = Json::object();
  line["key"] = "buff";
  line["buffid"] = buffId;
  line["showid"] = showId;
  line["buff_status"] = Json::array();
  for (int s : statuses) line["buff_status"].push_back(Json{{"status", s}});
  // Events form an array, not an object keyed by kind, so two events of the same kind both
  // survive.
  line["event"] = Json::array();
  for (auto& [kind, action] : events) line["event"].push_back(Json{{"kind", kind}, {"action", std::move(action)}});
  return line.dump();
}

Json PassiveEntry::ToJson() const {
  Json entry = Json::object();
  entry["action"] = Json::array();
  // Copies the actions, as the method is const, so the same entry can be written again.
  for (const Json& e : entries) entry["action"].push_back(e);
  if (caseCode) entry["case"] = *caseCode;
  if (fireLimit) entry["fire_limit"] = *fireLimit;
  if (rand) entry["rand"] = *rand;
  if (checkFun) entry["check_fun"] = *checkFun;
  return entry;
}

std::string Passive(int logicId, std::vector<std::pair<std::string, std::vector<PassiveEntry>>> lists) {
  Json line = Json::object();
  line["key"] = "passive";
  line["logic_id"] = logicId;
  for (auto& [key, entries] : lists) {
    Json list = Json::array();
    for (const PassiveEntry& e : entries) list.push_back(e.ToJson());
    // Assigns by key, so if a key occurs twice in lists, the later one replaces the earlier.
    line[key] = std::move(list);
  }
  return line.dump();
}

}  // namespace battle_test::tpl
