/*
 * Checks the item and hero orders against small config tables that the fixture installs. One test
 * runs random records through the item comparisons and the hero sort types, and verifies the
 * ordering rules on pairs and triples. The other tests fix the result for short hand-made lists,
 * reading it back as pack positions, which are distinct within each list.
 */
#include "player/model/sorters.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "player/player_test_support.h"

namespace {

using playertest::Grid;
using playertest::Hero;

class SortersTest : public playertest::PlayerTest {
 protected:
  void SetUp() override {
    // Items 1..6 have rows with colours 1..3; items 7 and 8 have none.
    AddRows(ConfigFile::item_config,
            "row { ItemId: 1 ItemColor: 3 } row { ItemId: 2 ItemColor: 5 } row { ItemId: 3 ItemColor: 4 }"
            "row { ItemId: 4 ItemColor: 4 } row { ItemId: 5 ItemColor: 1 } row { ItemId: 6 ItemColor: 3 }");
    // Only items 1 to 3 have material rows, and 2 and 3 tie at 10, so random grids meet both
    // missing rows and equal experience.
    AddRows(ConfigFile::material_config,
            "row { MaterialId: 1 Jexp: 30 } row { MaterialId: 2 Jexp: 10 } row { MaterialId: 3 Jexp: 10 }");
    // Heroes 1 and 3 tie on aptitude but differ in evolution, which lets the tests tell the two
    // orders apart.
    AddRows(ConfigFile::hero_config,
            "row { HeroId: 1 Aptitude: 12 Evolution: 1 } row { HeroId: 2 Aptitude: 15 Evolution: 0 }"
            "row { HeroId: 3 Aptitude: 12 Evolution: 2 }");
    OpenTables();
  }
};

template <class T>
using Cmp = std::function<int(const T&, const T&)>;

// The comparisons promise a sign and no particular size, so results are reduced to -1, 0 or 1
// before they are checked against each other.
int Sign(int v) { return (v > 0) - (v < 0); }

// Checks that `cmp` is a strict weak order over `items`: equal to itself,
// antisymmetric, and with transitive "before" and "equal".
template <class T>
void ExpectStrictWeakOrder(const std::vector<T>& items, const Cmp<T>& cmp, const char* name) {
  // Each pair is compared once and the result reused: for 24 records, 576 calls serve 13824
  // triples.
  const size_t n = items.size();
  std::vector<std::vector<int>> c(n, std::vector<int>(n));
  for (size_t i = 0; i < n; ++i) {
    for (size_t j = 0; j < n; ++j) c[i][j] = Sign(cmp(items[i], items[j]));
  }
  for (size_t i = 0; i < n; ++i) {
    // A failed ASSERT returns from this helper only; the calling test goes on to its next check.
    ASSERT_EQ(c[i][i], 0) << name << ": item " << i << " against itself";
    for (size_t j = 0; j < n; ++j) {
      ASSERT_EQ(c[i][j], -c[j][i]) << name << ": " << i << " and " << j;
      for (size_t k = 0; k < n; ++k) {
        if (c[i][j] < 0 && c[j][k] < 0) {
          ASSERT_LT(c[i][k], 0) << name << ": " << i << " < " << j << " < " << k;
        }
        // Equality must be transitive too. A comparison that ranked a missing row equal to
        // everything would pass the check above and fail here, as two different colours would both
        // equal the same record.
        if (c[i][j] == 0 && c[j][k] == 0) {
          ASSERT_EQ(c[i][k], 0) << name << ": " << i << " ~ " << j << " ~ " << k;
        }
      }
    }
  }
}

TEST_F(SortersTest, EveryComparisonIsAStrictWeakOrderOnRandomLists) {
  // The fixed seed makes a failure repeatable with the same standard library.
  std::mt19937 random(20240617);
  // Ids reach 7 and 8, which have no item row, and four possible values spread over 24 records
  // force ties.
  std::uniform_int_distribution<int> id(1, 8);
  std::uniform_int_distribution<int> small(0, 3);
  for (int round = 0; round < 20; ++round) {
    std::vector<module_props::PBPropsGrid2> grids;
    std::vector<module_hero::PBHero> heroes;
    for (int i = 0; i < 24; ++i) {
      grids.push_back(Grid(small(random), id(random), 1, 2, small(random)));
      module_hero::PBHero hero = Hero(small(random) + 1, id(random) % 5, small(random));
      hero.mutable_base_info()->set_is_protect(small(random) == 0);
      hero.mutable_base_info()->set_get_time(small(random));
      hero.mutable_fight_info()->set_atk(small(random));
      heroes.push_back(hero);
    }
    ExpectStrictWeakOrder<module_props::PBPropsGrid2>(grids, &PropsSorter::PropsSortByColor, "by colour");
    ExpectStrictWeakOrder<module_props::PBPropsGrid2>(grids, &PropsSorter::PropsSortByJlExp, "by refine experience");
    // Runs past both ends of 1..10, so 0 and 11 cover the fallback of ComparisonOf.
    for (int type = 0; type <= 11; ++type) {
      ExpectStrictWeakOrder<module_hero::PBHero>(heroes, HeroSorter::ComparisonOf(static_cast<HeroSortType>(type)),
                                                 "heroes");
    }
    // The sort helpers order as the comparisons do.
    GridRecords list;
    for (const auto& g : grids) list.push_back(std::make_shared<module_props::PBPropsGrid2>(g));
    PropsSorter::SortByColor(list);
    // Neighbours are enough because the order is transitive, and 0 is accepted because ties may
    // fall either way.
    for (size_t i = 1; i < list.size(); ++i) EXPECT_LE(PropsSorter::PropsSortByColor(*list[i - 1], *list[i]), 0);
    PropsSorter::SortByJlExp(list);
    for (size_t i = 1; i < list.size(); ++i) EXPECT_LE(PropsSorter::PropsSortByJlExp(*list[i - 1], *list[i]), 0);
  }
}

TEST_F(SortersTest, GridsSortByColourThenLevelThenIdAndWithoutARowLast) {
  GridRecords list;
  for (const auto& g : {Grid(1, 7), Grid(2, 1), Grid(3, 2), Grid(4, 4, 1, 2, 2), Grid(5, 3, 1, 2, 10), Grid(6, 6),
                        Grid(7, 3, 1, 2, 2)}) {
    list.push_back(std::make_shared<module_props::PBPropsGrid2>(g));
  }
  PropsSorter::SortByColor(list);
  std::vector<int32_t> order;
  for (const auto& g : list) order.push_back(g->pos());
  // Colour 5 leads at position 3. Colour 4 follows: level 10 at position 5, then level 2 with item
  // 3 before item 4. Items 1 and 6 share colour 3 and go by id, and item 7, without a row, is
  // last.
  EXPECT_EQ(order, std::vector<int32_t>({3, 5, 7, 4, 2, 6, 1}));
  EXPECT_TRUE(errorsLogged("@VeZaz ItemId : 7"));
}

TEST_F(SortersTest, RefineMaterialsSortFromTheLeastExperience) {
  GridRecords list;
  for (const auto& g : {Grid(1, 1), Grid(2, 8), Grid(3, 2)}) list.push_back(std::make_shared<module_props::PBPropsGrid2>(g));
  PropsSorter::SortByJlExp(list);
  EXPECT_EQ(list[0]->pos(), 3);
  EXPECT_EQ(list[1]->pos(), 1);
  EXPECT_EQ(list[2]->pos(), 2);
}

TEST_F(SortersTest, HeroListsFollowTheSortTypeAndOrder) {
  module_hero::PBHero a = Hero(1, 1, 30);
  module_hero::PBHero b = Hero(2, 2, 10);
  b.mutable_base_info()->set_is_protect(true);
  module_hero::PBHero c = Hero(3, 3, 20);
  // Added out of order, so a list left in arrival order matches none of the full orders expected
  // below.
  AddHeroes({c, a, b});
  auto order = [&](HeroSortType type, HeroSortOrder dir) {
    std::vector<int32_t> out;
    for (const auto& h : player().getHerosPkgInfo(type, dir)) out.push_back(h->pack_pos());
    return out;
  };
  EXPECT_EQ(order(HeroSortType::Level, HeroSortOrder::Decrease), std::vector<int32_t>({1, 3, 2}));
  EXPECT_EQ(order(HeroSortType::Level, HeroSortOrder::Increase), std::vector<int32_t>({2, 3, 1}));
  // Only the front is checked: the other two heroes are both unprotected and rank equal.
  EXPECT_EQ(order(HeroSortType::Protect, HeroSortOrder::Increase).front(), 2);
  EXPECT_EQ(order(HeroSortType::Cost, HeroSortOrder::Increase), std::vector<int32_t>({1, 2, 3}));
  // None lists by ascending pack position even when Decrease is asked for.
  EXPECT_EQ(order(HeroSortType::None, HeroSortOrder::Decrease), std::vector<int32_t>({1, 2, 3}));
  // Aptitude 15 puts hero 2 last; the other two tie at 12, so their order is left open.
  EXPECT_EQ(order(HeroSortType::Default, HeroSortOrder::Increase).back(), 2);
  EXPECT_EQ(order(HeroSortType::Upgrade, HeroSortOrder::Increase), std::vector<int32_t>({2, 1, 3}));
}

}  // namespace
