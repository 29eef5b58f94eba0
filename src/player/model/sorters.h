#pragma once
// The orders of item and hero lists. Each comparison answers negative when
// the first record goes first, positive when it goes after and 0 when they
// rank equal, and is a strict weak order, so that any sort may use it: a
// record compared with itself ranks equal, and a record whose config row is
// missing goes after every record that has one (two such records rank by
// what follows, or equal). The Sort helpers look each record's row up once.
#include <cstdint>
#include <memory>
#include <vector>

#include "hero/module_hero.pb.h"
#include "player/model/records.h"

enum class HeroSortType : int32_t {
  None = 0,
  Default = 1,
  Cost = 2,
  Protect = 3,
  Level = 4,
  Attack = 5,
  Defence = 6,
  HP = 7,
  Upgrade = 8,
  TimeGot = 9,
  Aptitude = 10,
};

enum class HeroSortOrder : int32_t { None = 0, Increase = 1, Decrease = 2 };

using HeroList = std::vector<std::shared_ptr<const module_hero::PBHero>>;

class PropsSorter {
 public:
  using Grid = module_props::PBPropsGrid2;

  // Higher item colour first, then PropsSortByUpgrade.
  static int PropsSortByColor(const Grid& a, const Grid& b);
  // Higher strengthening level (props_param1) first, then PropsSortById.
  static int PropsSortByUpgrade(const Grid& a, const Grid& b);
  // Lower item id first.
  static int PropsSortById(const Grid& a, const Grid& b);
  // Lower refine experience of the material row first.
  static int PropsSortByJlExp(const Grid& a, const Grid& b);

  static void SortByColor(GridRecords& list);
  static void SortByJlExp(GridRecords& list);
};

class HeroSorter {
 public:
  using Hero = module_hero::PBHero;

  // Lower pack position first.
  static int heroSortByDefault(const Hero& a, const Hero& b);
  static int heroSortByCost(const Hero& a, const Hero& b);
  static int heroSrotByAttack(const Hero& a, const Hero& b);
  static int heroSortByDefence(const Hero& a, const Hero& b);
  static int heroSortByHp(const Hero& a, const Hero& b);
  static int heroSortByLevel(const Hero& a, const Hero& b);
  // Obtained earlier first.
  static int heroSortByTimeGot(const Hero& a, const Hero& b);
  // Protected heroes first.
  static int heroSortByProtect(const Hero& a, const Hero& b);
  // Lower aptitude of the hero row first.
  static int heroSortByAptitude(const Hero& a, const Hero& b);
  // Lower evolution of the hero row first.
  static int heroSortByUpgrade(const Hero& a, const Hero& b);

  using Comparison = int (*)(const Hero&, const Hero&);
  // The comparison of a sort type (Default and Aptitude both by aptitude);
  // the pack position for a type outside 1..10.
  static Comparison ComparisonOf(HeroSortType type);
  static void Sort(HeroList& list, Comparison comparison);
};
