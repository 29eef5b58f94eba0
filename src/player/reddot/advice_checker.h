#pragma once
// The advice after a lost battle: at most two ways to get stronger, the
// earlier checks winning, with drawing cards as the fallback.
#include <cstdint>
#include <functional>
#include <vector>

#include "core/singleton.h"

enum class EAdviceItem : int32_t {
  None = 0,
  ChouKa = 1,
  ShangZhen = 2,
  EquipWear = 3,
  EquipStrength = 4,
  HeroEvo = 5,
  EquipEvo = 6,
  GemInlay = 7,
};

// One check: its advice, or None when it does not apply.
using CheckFunc = std::function<EAdviceItem()>;

class AdviceChecker : public Singleton<AdviceChecker> {
 public:
  static constexpr int MAX_ADVICE_ITEM_COUNT = 2;

  AdviceChecker();

  std::vector<EAdviceItem> GetAdvices();

  EAdviceItem AdviceToChouka();
  EAdviceItem AdviceToShangZhen();
  EAdviceItem AdviceToEquip();
  EAdviceItem AdviceToUpgrade();
  EAdviceItem AdviceToHeroEvo();
  EAdviceItem AdviceToEquipEvo();
  EAdviceItem AdviceToGemInlay();

 private:
  std::vector<CheckFunc> m_List;
};
