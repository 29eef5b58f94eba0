/*
 * Generates buff, skill and passive lines from one pseudo-random stream. GenerateTemplateFile
 * passes a single Pick by reference through Entries, EnemyAction, AllyAction and Show, and the
 * template_lines helpers turn the results into text. Because the state is shared, adding, removing
 * or moving one draw changes what follows it for the same seed. The shape's counts also set the id
 * ranges, so skills can refer to buffs by number.
 */
#include "battle/test_support/template_file_generator.h"

#include "battle/test_support/template_lines.h"

namespace battle_test {

using namespace tpl;

namespace {

class Pick {
 public:
  // Unsigned arithmetic wraps, so any seed is accepted; the + 1 makes seed 0 start from state 1.
  explicit Pick(uint64_t seed) : state_(seed * 2654435761u + 1) {}
  // Gives 0 to n - 1. n must be positive, as 0 would divide by zero; shape.buffs therefore has to
  // be at least 1 once an insert_buff action can be drawn.
  int Below(int n) {
    state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
    // Uses the upper 31 bits, because the low bits of a generator modulo 2^64 repeat with short
    // periods.
    return static_cast<int>((state_ >> 33) % static_cast<uint64_t>(n));
  }
  template <class T, size_t N>
  const T& From(const T (&items)[N]) {
    return items[Below(static_cast<int>(N))];
  }

 private:
  uint64_t state_;
};

const char* const kEnemyTargets[] = {"skill_target_des_one", "skill_target_des_random_three", "skill_target_des_col",
                                     "skill_target_des_row", "skill_target_des_all", "skill_target_des_back",
                                     "skill_target_des_four", "skill_target_des_three_life_less",
                                     "skill_target_des_one_life_less", "skill_target_des_geshandaniu"};
const char* const kAllyTargets[] = {"skill_target_self", "skill_target_self_all", "skill_target_src_one_life_less",
                                    "skill_target_self_before", "skill_target_src_random_one_except_self"};

// About one action in three gets the display fields, with src_type 1 to 8 and ids of either 0 or
// 1000 to 1899 for the source and 2000 to 2899 for the target. The caller's Act argument is
// evaluated first, so its draws precede these.
Json Show(Pick& p, Json action) {
  if (p.Below(3) == 0) {
    action["src_type"] = 1 + p.Below(8);
    action["src_show_id"] = p.Below(2) ? 1000 + p.Below(900) : 0;
    action["des_show_id"] = p.Below(2) ? 2000 + p.Below(900) : 0;
  }
  return action;
}

Json EnemyAction(Pick& p, int buffs) {
  switch (p.Below(7)) {
    case 0: return Show(p, Act("skill_damage", {{"coeff", 8000 + 100 * p.Below(120)}, {"crit", 100 * p.Below(20)}}));
    case 1: return Show(p, Act("common_damage", {{"coeff", 9000 + 100 * p.Below(40)}}));
    case 2: return Show(p, Act("atk_damage", {{"coeff", 7000 + 100 * p.Below(60)}}));
    case 3:
      // The inner list holds plain numbers, not key-value pairs, so it becomes a JSON array of
      // three coefficients: the first 15000 to 19900, the last 8000 down to 5100.
      return Show(p, Act("skill_damage2", {{"coeff", {15000 + 100 * p.Below(50), 10000, 8000 - 100 * p.Below(30)}},
                                           {"crit", 500}}));
    // Buff ids run from 1 to buffs, matching the 1 + i given to the generated buffs, so the
    // reference resolves within the same file.
    case 4: return Act("insert_buff", {{"buff_id", 1 + p.Below(buffs)}, {"loop", 1 + p.Below(3)}, {"possible", 1000 * p.Below(11)}});
    case 5: return Act("sub_anger", {{"anger", 10 * p.Below(6)}});
    default: return Show(p, Act("army_damage", {{"is_self", p.Below(2)}, {"coeff", 100 * p.Below(30)}, {"damage", p.Below(200)}}));
  }
}

Json AllyAction(Pick& p, int buffs) {
  switch (p.Below(5)) {
    case 0: return Act("skill_cure", {{"coeff", 4000 + 100 * p.Below(40)}});
    case 1: return Act("army_cure", {{"coeff", 500 + 50 * p.Below(20)}});
    case 2: return Act("add_anger", {{"anger", 5 * p.Below(8)}});
    case 3: return Act("insert_buff", {{"buff_id", 1 + p.Below(buffs)}, {"loop", p.Below(4)}, {"possible", 10000}});
    default: return Show(p, Act("fixed_cure", {{"value", 50 * p.Below(20)}}));
  }
}

std::vector<Json> Entries(Pick& p, int buffs, int count) {
  std::vector<Json> entries;
  for (int i = 0; i < count; ++i) {
    std::vector<Json> actions;
    // The first entry is aimed at enemies without spending a draw, since || stops early; later
    // ones are in two cases out of three. Targets and actions both follow this flag, so they stay
    // on the same side.
    const bool enemy = i == 0 || p.Below(3) != 0;
    const int n = 1 + p.Below(2);
    for (int a = 0; a < n; ++a) actions.push_back(enemy ? EnemyAction(p, buffs) : AllyAction(p, buffs));
    std::optional<int> dodge;
    // About a quarter of the entries carry dodge, as 0 or 1; for the rest the key is left out.
    if (p.Below(4) == 0) dodge = p.Below(2);
    entries.push_back(Entry(enemy ? p.From(kEnemyTargets) : p.From(kAllyTargets), std::move(actions), dodge));
  }
  return entries;
}

}  // namespace

std::vector<std::string> GenerateTemplateFile(const TemplateFileShape& shape) {
  Pick p(shape.seed);
  std::vector<std::string> lines;
  lines.reserve(static_cast<size_t>(shape.skills + shape.buffs + shape.passives));
  for (int i = 0; i < shape.buffs; ++i) {
    std::vector<std::pair<std::string, Json>> events;
    // Keys range from 17 to 47 and values from -1000 to 900, so a buff may lower an attribute. A
    // buff can also end up with no events, or with two "loop" events.
    if (p.Below(2)) events.push_back({"add", Act("buff_attr", {{"key", 17 + p.Below(31)}, {"value", 100 * (p.Below(20) - 10)}})});
    if (p.Below(2)) events.push_back({"loop", Act("buff_damage", {{"is_self", 0}, {"coeff", 100 * p.Below(8)}, {"damage", p.Below(100)}})});
    if (p.Below(4) == 0) events.push_back({"loop", Act("fixed_cure", {{"value", 100 + p.Below(400)}})});
    std::vector<int> statuses;
    if (p.Below(5) == 0) statuses.push_back(1);
    if (p.Below(6) == 0) statuses.push_back(4);
    lines.push_back(Buff(1 + i, 100 + i, statuses, std::move(events)));
  }
  for (int i = 0; i < shape.skills; ++i) {
    const bool common = p.Below(3) != 0;
    // i is shared by both ranges, so ids stay distinct up to 10000 skills; beyond that 10001 + i
    // would reach 20001.
    const int id = common ? 20001 + i : 10001 + i;
    lines.push_back(Skill(id, Entries(p, shape.buffs, 1 + p.Below(3))));
  }
  static const char* const kLists[] = {"loop_actions", "cmd_actions", "init_actions", "before_actions", "every_actions"};
  static const char* const kChecks[] = {"use_common_skill", "use_anger_skill", "damage_big_army", "army_less", "target_is_male"};
  for (int i = 0; i < shape.passives; ++i) {
    std::vector<std::pair<std::string, std::vector<PassiveEntry>>> lists;
    const int n = 1 + p.Below(2);
    // Both rounds may pick the same key; Passive then keeps only the later list.
    for (int l = 0; l < n; ++l) {
      PassiveEntry entry;
      entry.entries = Entries(p, shape.buffs, 1);
      const std::string key = p.From(kLists);
      // The temporary array lives until the end of the statement, and the chosen number is copied
      // into caseCode before that.
      if (key == "cmd_actions") entry.caseCode = p.From({3, 4, 13, 20});
      if (key == "before_actions") {
        entry.caseCode = p.Below(2) ? 3 : 15;
        // Replaces the entry drawn above, whose draws still count in the stream. Case 3 is paired
        // with effect_damage and case 15 with effect_makedamage.
        entry.entries = {Entry("skill_target_self", {Act(entry.caseCode == 3 ? "effect_damage" : "effect_makedamage",
                                                         entry.caseCode == 3
                                                             ? Json{{"fight_action", p.From({0, 16, 17, 19})}, {"effect_damage", -1000 * p.Below(6)}}
                                                             : Json{{"damage_effect", 1000 * p.Below(5)}})})};
      }
      if (p.Below(3) == 0) entry.fireLimit = 1 + p.Below(3);
      if (p.Below(3) == 0) entry.rand = 1000 * (1 + p.Below(9));
      if (p.Below(4) == 0) entry.checkFun = p.From(kChecks);
      lists.push_back({key, {entry}});
    }
    lines.push_back(Passive(3000 + i, std::move(lists)));
  }
  return lines;
}

}  // namespace battle_test
