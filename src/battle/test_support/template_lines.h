#pragma once
// Writes fight template lines for tests, one JSON object per line, in the
// template file's own format.
//
//   using namespace battle_test::tpl;
//   std::string line = Skill(20001, {Entry("skill_target_des_one", {Act("common_damage", {{"coeff", 10000}})})});
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace battle_test::tpl {

using Json = nlohmann::ordered_json;

// An action; without `src_type` the source-type block is left out (source type 1).
Json Act(const std::string& actype, Json param, std::optional<int> src_type = std::nullopt, int src_show_id = 0,
         int des_show_id = 0);
// A target-action entry; `dodge` left out when none.
Json Entry(const std::string& target, std::vector<Json> actions, std::optional<int> dodge = std::nullopt);
std::string Skill(int skillId, std::vector<Json> entries);
// Buff events are (kind, action) pairs.
std::string Buff(int buffId, int showId, std::vector<int> statuses, std::vector<std::pair<std::string, Json>> events);

struct PassiveEntry {
  std::vector<Json> entries = {};
  std::optional<int> caseCode = std::nullopt;
  std::optional<int> fireLimit = std::nullopt;
  std::optional<int> rand = std::nullopt;
  std::optional<std::string> checkFun = std::nullopt;
  Json ToJson() const;
};
// Lists by key: "loop_actions", "cmd_actions", "init_actions", "before_actions", "every_actions".
std::string Passive(int logicId, std::vector<std::pair<std::string, std::vector<PassiveEntry>>> lists);

}  // namespace battle_test::tpl
