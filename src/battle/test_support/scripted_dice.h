#pragma once
// A dice source for tests: hands out the scripted values in order and records
// every draw with its site. When the script runs out it goes on with a seeded
// generator (or a constant), so a long fight needs only its interesting draws
// scripted and stays the same from run to run.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "battle/rules/dice.h"

namespace battle_test {

class ScriptedDice : public IDiceSource {
 public:
  struct Draw {
    DiceSite site;
    int lo;
    int hi;
    int value;
    bool scripted;
  };

  explicit ScriptedDice(std::vector<int> script = {}, uint64_t fallbackSeed = 1);
  // After the script, every draw gives `value` (cut into the draw's range).
  static ScriptedDice Constant(int value, std::vector<int> script = {});

  ScriptedDice& Then(int value);
  // A value that must be drawn at `site`; another site is recorded as a problem.
  ScriptedDice& Then(DiceSite site, int value);

  int Range(DiceSite site, int minInclusive, int maxExclusive) override;

  const std::vector<Draw>& draws() const { return draws_; }
  size_t remaining() const { return script_.size() - next_; }
  // Scripted values outside their draw's range and draws at an unexpected site.
  const std::vector<std::string>& problems() const { return problems_; }
  // One line per draw: "site value [lo,hi)".
  std::string DrawLog() const;

 private:
  struct Scripted {
    std::optional<DiceSite> site;
    int value;
  };
  std::vector<Scripted> script_;
  size_t next_ = 0;
  SeededDice fallback_;
  std::optional<int> constant_;
  std::vector<Draw> draws_;
  std::vector<std::string> problems_;
};

}  // namespace battle_test
