/*
 * Serves each draw from the script first, then from the constant if one is set, else from the
 * seeded generator. Range is the single path for all three and logs what it returned. Mismatches
 * are collected in problems_ instead of stopping the fight, so a test has to look at problems()
 * and remaining() itself.
 */
#include "battle/test_support/scripted_dice.h"

namespace battle_test {

ScriptedDice::ScriptedDice(std::vector<int> script, uint64_t fallbackSeed) : fallback_(fallbackSeed) {
  for (int v : script) script_.push_back({std::nullopt, v});
}

ScriptedDice ScriptedDice::Constant(int value, std::vector<int> script) {
  ScriptedDice dice(std::move(script));
  dice.constant_ = value;
  return dice;
}

ScriptedDice& ScriptedDice::Then(int value) {
  script_.push_back({std::nullopt, value});
  return *this;
}

ScriptedDice& ScriptedDice::Then(DiceSite site, int value) {
  script_.push_back({site, value});
  return *this;
}

int ScriptedDice::Range(DiceSite site, int lo, int hi) {
  int value = 0;
  bool scripted = false;
  if (next_ < script_.size()) {
    // The entry is used up, and its value returned unchanged, even when the site or range check
    // below reports it.
    const Scripted& s = script_[next_++];
    scripted = true;
    value = s.value;
    if (s.site && *s.site != site)
      problems_.push_back("draw " + std::to_string(draws_.size() + 1) + " at " + DiceSiteName(site) + ", scripted for " +
                          DiceSiteName(*s.site));
    if (hi > lo && (value < lo || value >= hi))
      problems_.push_back("draw " + std::to_string(draws_.size() + 1) + " at " + DiceSiteName(site) + ": " +
                          std::to_string(value) + " outside [" + std::to_string(lo) + "," + std::to_string(hi) + ")");
  } else if (constant_) {
    value = *constant_;
    // Cutting to lo comes last, so an empty range gives lo: 9 in [3,3) becomes 2, then 3.
    if (value >= hi) value = hi - 1;
    if (value < lo) value = lo;
  } else {
    value = fallback_.Range(site, lo, hi);
  }
  draws_.push_back({site, lo, hi, value, scripted});
  return value;
}

std::string ScriptedDice::DrawLog() const {
  std::string log;
  for (const Draw& d : draws_)
    log += std::string(DiceSiteName(d.site)) + " " + std::to_string(d.value) + " [" + std::to_string(d.lo) + "," +
           std::to_string(d.hi) + ")\n";
  return log;
}

}  // namespace battle_test
