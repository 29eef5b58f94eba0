/*
 * Orders item grids and heroes by values from the records and from their config rows. The
 * comparisons return a three-way result and look rows up on each call, while SortByColor and
 * SortByJlExp build one key per record and sort the keys, so a key and its matching comparison
 * must change together. HeroSorter picks a comparison by sort type and passes it to one general
 * sort. The sorting is not stable: records that rank equal may come out in either order.
 */
#include "player/model/sorters.h"

#include <algorithm>
#include <string>
#include <tuple>
#include <utility>

#include "config/tables/hero.h"
#include "config/tables/item.h"
#include "config/tables/item_kind.h"
#include "engine/debug.h"
#include "player/model/config_tables.h"

namespace {

// Needs only the less-than operator. Subtracting instead could overflow for large values of
// opposite sign.
template <class T>
int Compare(const T& a, const T& b) {
  return a < b ? -1 : (b < a ? 1 : 0);
}

void LogMissingRow(int32_t itemId) { engine::Debug::LogError("@VeZaz ItemId : " + std::to_string(itemId)); }

const ItemConfigData* ItemRow(int32_t itemId) {
  ItemConfig* items = ConfigTable<ItemConfig>();
  return items ? items->getItemConfigData(itemId) : nullptr;
}

const MaterialConfigData* MaterialRow(int32_t itemId) {
  MaterialConfig* materials = ConfigTable<MaterialConfig>();
  return materials ? materials->getMaterial(itemId) : nullptr;
}

const HeroConfigData* HeroRow(const module_hero::PBHero& hero) {
  HeroConfig* heroes = ConfigTable<HeroConfig>();
  return heroes ? heroes->getHeroConfigData(hero.base_info().hero_id()) : nullptr;
}

// Rows first; a missing row on both sides is no difference.
int CompareRowPresence(bool aHas, bool bHas) { return aHas == bHas ? 0 : (aHas ? -1 : 1); }

// The sort key of PropsSortByColor: row present, colour high, level high, id low.
struct ColorKey {
  // False sorts before true, so records with a row lead. Colour and level are negated to let one
  // ascending comparison put high values first: colour 5 at level 2 gives (false, -5, -2, id),
  // ahead of colour 4 at level 10 with (false, -4, -10, id).
  bool missing;
  int32_t negColor;
  int32_t negLevel;
  int32_t id;
  auto tie() const { return std::tie(missing, negColor, negLevel, id); }
  bool operator<(const ColorKey& o) const { return tie() < o.tie(); }
};

ColorKey ColorKeyOf(const module_props::PBPropsGrid2& grid, bool log) {
  const int32_t id = GridItemId(grid);
  const ItemConfigData* row = ItemRow(id);
  if (!row && log) LogMissingRow(id);
  const int32_t level = grid.props().props_info().props_param1();
  // Negating INT32_MIN would overflow; no colour or level comes near it.
  return {row == nullptr, row ? -row->ItemColor : 0, level == INT32_MIN ? INT32_MAX : -level, id};
}

// Computes each key once, sorts key and pointer together, then writes the pointers back. Lookups
// inside the comparison would run again for each pair compared, and so would the missing-row log.
// The list must hold no null pointers, since each grid is dereferenced.
template <class Key, class KeyOf>
void SortByKey(GridRecords& list, KeyOf keyOf) {
  std::vector<std::pair<Key, ConstGridPtr>> keyed;
  keyed.reserve(list.size());
  for (const ConstGridPtr& grid : list) keyed.emplace_back(keyOf(*grid), grid);
  // Compares keys only; comparing whole pairs would settle ties by pointer address.
  std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (size_t i = 0; i < keyed.size(); ++i) list[i] = std::move(keyed[i].second);
}

}  // namespace

int PropsSorter::PropsSortByColor(const Grid& a, const Grid& b) {
  const ItemConfigData* ra = ItemRow(GridItemId(a));
  const ItemConfigData* rb = ItemRow(GridItemId(b));
  if (!ra || !rb) LogMissingRow(!ra ? GridItemId(a) : GridItemId(b));
  if (int c = CompareRowPresence(ra != nullptr, rb != nullptr)) return c;
  // Two grids without rows skip the colour test and are ranked by level and id, so a grid compared
  // with itself gives 0 whether or not it has a row.
  if (ra && rb && ra->ItemColor != rb->ItemColor) return ra->ItemColor > rb->ItemColor ? -1 : 1;
  return PropsSortByUpgrade(a, b);
}

int PropsSorter::PropsSortByUpgrade(const Grid& a, const Grid& b) {
  const int32_t la = a.props().props_info().props_param1();
  const int32_t lb = b.props().props_info().props_param1();
  if (la != lb) return la > lb ? -1 : 1;
  return PropsSortById(a, b);
}

int PropsSorter::PropsSortById(const Grid& a, const Grid& b) { return Compare(GridItemId(a), GridItemId(b)); }

int PropsSorter::PropsSortByJlExp(const Grid& a, const Grid& b) {
  const MaterialConfigData* ma = MaterialRow(GridItemId(a));
  const MaterialConfigData* mb = MaterialRow(GridItemId(b));
  if (!ma) LogMissingRow(GridItemId(a));
  if (!mb) LogMissingRow(GridItemId(b));
  if (int c = CompareRowPresence(ma != nullptr, mb != nullptr)) return c;
  return ma && mb ? Compare(ma->jexp, mb->jexp) : 0;
}

void PropsSorter::SortByColor(GridRecords& list) {
  SortByKey<ColorKey>(list, [](const Grid& g) { return ColorKeyOf(g, true); });
}

void PropsSorter::SortByJlExp(GridRecords& list) {
  // The flag is compared before the experience, so a missing row, (true, 0), goes after (false,
  // 30) although 0 is the smaller number.
  SortByKey<std::pair<bool, int32_t>>(list, [](const Grid& g) {
    const MaterialConfigData* row = MaterialRow(GridItemId(g));
    if (!row) LogMissingRow(GridItemId(g));
    return std::make_pair(row == nullptr, row ? row->jexp : 0);
  });
}

int HeroSorter::heroSortByDefault(const Hero& a, const Hero& b) { return Compare(a.pack_pos(), b.pack_pos()); }

int HeroSorter::heroSortByCost(const Hero& a, const Hero& b) { return heroSortByDefault(a, b); }

int HeroSorter::heroSrotByAttack(const Hero& a, const Hero& b) {
  return Compare(a.fight_info().atk(), b.fight_info().atk());
}

int HeroSorter::heroSortByDefence(const Hero& a, const Hero& b) {
  return Compare(a.fight_info().wuli_def(), b.fight_info().wuli_def());
}

int HeroSorter::heroSortByHp(const Hero& a, const Hero& b) { return Compare(a.fight_info().hp(), b.fight_info().hp()); }

int HeroSorter::heroSortByLevel(const Hero& a, const Hero& b) {
  return Compare(a.base_info().hero_level(), b.base_info().hero_level());
}

int HeroSorter::heroSortByTimeGot(const Hero& a, const Hero& b) {
  return Compare(a.base_info().get_time(), b.base_info().get_time());
}

// Written out because Compare would put false, the unprotected heroes, first.
int HeroSorter::heroSortByProtect(const Hero& a, const Hero& b) {
  const bool pa = a.base_info().is_protect();
  const bool pb = b.base_info().is_protect();
  return pa == pb ? 0 : (pa ? -1 : 1);
}

int HeroSorter::heroSortByAptitude(const Hero& a, const Hero& b) {
  const HeroConfigData* ra = HeroRow(a);
  const HeroConfigData* rb = HeroRow(b);
  // Settled before any value is read, so a missing row is not taken for aptitude 0 and sorted to
  // the front.
  if (int c = CompareRowPresence(ra != nullptr, rb != nullptr)) return c;
  return ra && rb ? Compare(ra->aptitude, rb->aptitude) : 0;
}

int HeroSorter::heroSortByUpgrade(const Hero& a, const Hero& b) {
  const HeroConfigData* ra = HeroRow(a);
  const HeroConfigData* rb = HeroRow(b);
  if (int c = CompareRowPresence(ra != nullptr, rb != nullptr)) return c;
  return ra && rb ? Compare(ra->evolution, rb->evolution) : 0;
}

HeroSorter::Comparison HeroSorter::ComparisonOf(HeroSortType type) {
  switch (type) {
    case HeroSortType::Cost: return &heroSortByCost;
    case HeroSortType::Protect: return &heroSortByProtect;
    case HeroSortType::Level: return &heroSortByLevel;
    case HeroSortType::Attack: return &heroSrotByAttack;
    case HeroSortType::Defence: return &heroSortByDefence;
    case HeroSortType::HP: return &heroSortByHp;
    case HeroSortType::Upgrade: return &heroSortByUpgrade;
    case HeroSortType::TimeGot: return &heroSortByTimeGot;
    // Default ranks by aptitude; heroSortByDefault serves None and values without an enumerator.
    case HeroSortType::Default:
    case HeroSortType::Aptitude: return &heroSortByAptitude;
    default: return &heroSortByDefault;
  }
}

// Has no notion of HeroSortOrder. The test must stay strictly below 0: with "<= 0" two equal
// heroes would each go before the other, which breaks the precondition of std::sort and makes its
// behaviour undefined.
void HeroSorter::Sort(HeroList& list, Comparison comparison) {
  std::sort(list.begin(), list.end(), [comparison](const auto& a, const auto& b) { return comparison(*a, *b) < 0; });
}
