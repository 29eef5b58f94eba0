#pragma once
// The rules' only source of chance. Every draw names the place in the rules
// that asks for it, so a scripted source in a test can check the sequence and
// a fight is fully determined by its report, the templates, the draws and the
// super-skill pushes. The client seeds one `SeededDice` per fight.
#include <cstdint>

enum class DiceSite {
  SkillChoice,         // common action: first or second common skill
  HitTest,             // a target that may evade
  CritTest,            // full hit: critical
  BlockTest,           // full hit: block
  PassiveRand,         // a passive entry with a chance
  InsertBuff,          // "insert_buff" chance
  DoubleAttack,        // "double_attack" chance
  CounterSkillChoice,  // the common skill a counter-attack shows
  TargetDraw,          // random target selectors, one draw per candidate taken
};

const char* DiceSiteName(DiceSite site);

class IDiceSource {
 public:
  virtual ~IDiceSource() = default;
  // A uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  virtual int Range(DiceSite site, int minInclusive, int maxExclusive) = 0;
};

// The dice of a chance out of 10000: 0 to 9999.
inline int RollDice(IDiceSource& dice, DiceSite site) { return dice.Range(site, 0, 10000); }

// A generator of its own, seeded: the same seed gives the same draws.
class SeededDice : public IDiceSource {
 public:
  explicit SeededDice(uint64_t seed);
  int Range(DiceSite site, int minInclusive, int maxExclusive) override;

 private:
  uint64_t Next();
  uint64_t state_;
};
