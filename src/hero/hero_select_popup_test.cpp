/*
 * Drives both popups through the real panel manager with a scripted player state. A test first
 * gives the player heroes and in most cases a team, then opens a popup with a bundle, lets some
 * frames pass and calls the handlers directly or looks at the layout. Heroes and team must be in
 * place before the picker opens, since its list is checked right after. Answers come back through
 * callbacks that write into locals or fixture fields.
 */
#include "hero/hero_select_popup.h"

#include <gtest/gtest.h>

#include "hero/hero_test_support.h"
#include "prefab_kit/layout_test_support.h"
#include "prefab_kit/tap_test_support.h"
#include "engine/box_collider.h"
#include "uikit/ui_label.h"
#include "uikit/ui_camera.h"
#include "uikit/ui_test_driver.h"

namespace {

// The config rows are chosen so that each sort key can be told apart: colour 4 belongs to hero 103
// alone, and the aptitudes of 102 to 105 all differ. Hero 101, the leader, is the only one with
// orientation 0. Hero 105 carries the long name that the full page test needs.
class HeroSelectTest : public herotest::Scene {
 protected:
  HeroSelectTest() {
    AddRows(ConfigFile::hero_config,
            "row { HeroId: 101 HeroName: \"Lead\" Color: 5 OrientationId: 0 }\n"
            "row { HeroId: 102 HeroName: \"Ann\" Color: 3 OrientationId: 1 Aptitude: 12 }\n"
            "row { HeroId: 103 HeroName: \"Bo\" Color: 4 OrientationId: 1 Aptitude: 10 }\n"
            "row { HeroId: 104 HeroName: \"Cy\" Color: 3 OrientationId: 2 Aptitude: 14 }\n"
            "row { HeroId: 105 HeroName: \"General Zhao\" Color: 3 OrientationId: 2 Aptitude: 11 }\n");
    OpenWith({"HeroResConfig"});
    player().roleName = "Consort Wu";
  }
  // `n` more heroes besides the leader at pack position 1.
  void Heroes(const std::vector<std::tuple<int, int, int, int>>& rows) {  // pos, id, level, time
    // The leader takes position 1 in every call, so the rows passed in start at position 2.
    std::vector<module_hero::PBHero> list{playertest::Hero(1, 101, 30)};
    for (const auto& [pos, id, level, time] : rows) {
      module_hero::PBHero h = playertest::Hero(pos, id, level);
      h.mutable_base_info()->set_get_time(time);
      list.push_back(h);
    }
    AddHeroes(list);
  }
  // The defaults ask for one hero and exclude none. The fill function runs after them and before
  // the popup is shown, so a test can replace or remove a default as well as add keys.
  HeroSelectPopup* OpenPicker(std::function<void(Bundle&)> fill = nullptr) {
    auto b = std::make_shared<Bundle>();
    b->setValue("selectCount", 1);
    b->setValue("NotOptional", std::vector<int>{});
    if (fill) fill(*b);
    pm().ShowPopup(HeroSelectPopup::kPath, b);
    Frames(3);
    return Open<HeroSelectPopup>(HeroSelectPopup::kPath);
  }
  static std::vector<int> Positions(const HeroList& list) {
    std::vector<int> out;
    for (const auto& h : list) out.push_back(h->pack_pos());
    return out;
  }
  // Searches the cells of the page on screen, so a hero on another page gives null just like one
  // that is not listed.
  ItemListHero* Cell(HeroSelectPopup* p, int pos) {
    for (ItemListHero* c : p->cells())
      if (c->heroPos() == pos) return c;
    return nullptr;
  }
};

TEST_F(HeroSelectTest, TheTeamComesFirstThenQualityLevelAndTimeOfGain) {
  // Positions 4 and 6 share hero and level and differ only in time, 200 against 150, so 6 comes
  // first. Position 5 is the same hero and level as 2, yet leads the whole list because the team
  // below names it.
  Heroes({{2, 102, 5, 300}, {3, 103, 5, 100}, {4, 104, 9, 200}, {5, 102, 5, 100}, {6, 104, 9, 150}});
  SetTeam({playertest::TeamEntry(0, 1, 0), playertest::TeamEntry(1, 5, 1)});
  HeroSelectPopup* p = OpenPicker();
  ASSERT_NE(p, nullptr);
  // The leader is left out; 5 stands in the team; then colour 4, then colour 3 by level, then the earlier gained.
  EXPECT_EQ(Positions(p->heroes()), (std::vector<int>{5, 3, 6, 4, 2}));
  EXPECT_EQ(p->pageCount->text(), "1/1");
  EXPECT_EQ(p->ItemCount->text(), "Heroes: 5");
  // The leader is the only hero with orientation 0 and is not listed, so this tab is empty
  // although the player owns such a hero.
  p->SetTabIndex(HeroSelectPopup::TabIndex::Balance);  // orientation 0
  EXPECT_TRUE(p->heroes().empty());
  // Filtering keeps the order of the full list: 5, 3, 6, 4, 2 loses the two heroes of orientation
  // 2, at positions 6 and 4, and leaves 5, 3, 2.
  p->SetTabIndex(HeroSelectPopup::TabIndex::Attack);  // orientation 1
  EXPECT_EQ(Positions(p->heroes()), (std::vector<int>{5, 3, 2}));
}

TEST_F(HeroSelectTest, FifteenToAPage) {
  struct Case {
    int heroes;
    const char* label;
    bool next;
  };
  // The cases sit on the edges of the page count: no heroes still make one page, fifteen just fill
  // it, and the sixteenth opens a second.
  const Case cases[] = {{0, "1/1", false}, {15, "1/1", false}, {16, "1/2", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.heroes);
    // Clears the heroes of the case before, which would otherwise count towards this one.
    ResetPlayerState();
    std::vector<std::tuple<int, int, int, int>> rows;
    for (int i = 0; i < c.heroes; ++i) rows.emplace_back(i + 2, 102, 1, i);
    Heroes(rows);
    SetTeam({playertest::TeamEntry(0, 1, 0)});
    HeroSelectPopup* p = OpenPicker();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->pageCount->text(), c.label);
    EXPECT_EQ(p->buttonNext->activeSelf(), c.next);
    EXPECT_FALSE(p->buttonPrevious->activeSelf());
    // The first page holds at most fifteen cells, so 16 heroes give 15 here and the remaining one
    // after onNext.
    EXPECT_EQ(p->cells().size(), static_cast<size_t>(std::min(c.heroes, 15)));
    if (c.next) {
      p->onNext(nullptr);
      EXPECT_EQ(p->pageCount->text(), "2/2");
      EXPECT_EQ(p->cells().size(), 1u);
      EXPECT_TRUE(p->buttonPrevious->activeSelf());
    }
    // The picker is closed before the next round, so that the lookup by path finds the one opened
    // for that case.
    pm().CloseAllPopups();
    Frames(3);
  }
}

// With three slots, taps on 2, 3 and 4 fill them, the tap on 5 changes nothing, and a second tap
// on 2 frees its slot. That leaves 3 and 4, which the callback receives when the picker closes.
TEST_F(HeroSelectTest, ASetIsChosenInSlotsAndHandedOverOnClose) {
  Heroes({{2, 102, 5, 1}, {3, 103, 5, 2}, {4, 104, 5, 3}, {5, 102, 4, 4}});
  SetTeam({playertest::TeamEntry(0, 1, 0)});
  std::vector<int> chosen;
  HeroSelectPopup* p = OpenPicker([&chosen](Bundle& b) {
    b.setValue("selectCount", 3);
    b.setValue("CallBack", HeroSelectPopup::CallBack([&chosen](const std::vector<int>& pos) { chosen = pos; }));
  });
  ASSERT_NE(p, nullptr);
  for (int pos : {2, 3, 4}) p->onHeroSelect(Cell(p, pos), {});
  p->onHeroSelect(Cell(p, 5), {});  // the slots are full
  p->onHeroSelect(Cell(p, 2), {});  // the first one taken back
  EXPECT_EQ(p->selected(), (std::vector<int>{3, 4}));
  // A chosen cell reads as disabled and becomes enabled again once it is taken back, so 2 and 3
  // differ here.
  EXPECT_TRUE(Cell(p, 2)->isEnabled());
  EXPECT_FALSE(Cell(p, 3)->isEnabled());
  p->onClose(nullptr);
  Frames(3);
  EXPECT_EQ(chosen, (std::vector<int>{3, 4}));
  EXPECT_FALSE(IsOpen(HeroSelectPopup::kPath));
}

TEST_F(HeroSelectTest, AHeroNotAllowedIsReportedAndThePickerStays) {
  Heroes({{5, 102, 5, 1}, {6, 103, 5, 2}, {7, 104, 5, 3}});
  SetTeam({playertest::TeamEntry(0, 1, 0)});
  std::vector<int> chosen, refused;
  HeroSelectPopup* p = OpenPicker([&](Bundle& b) {
    // Removed so that the list of allowed positions alone decides: 5 and 7 may be chosen, 6 may
    // not.
    b.removeValue("NotOptional");
    b.setValue("Optional", std::vector<int>{5, 7});
    b.setValue("CallBack", HeroSelectPopup::CallBack([&chosen](const std::vector<int>& pos) { chosen = pos; }));
    b.setValue("UnSelectCount", HeroSelectPopup::CallBack([&refused](const std::vector<int>& pos) { refused = pos; }));
  });
  ASSERT_NE(p, nullptr);
  // The refused position goes to the second callback, and neither the choice nor the popup
  // changes, so another hero can still be tapped.
  p->onHeroSelect(Cell(p, 6), {});
  EXPECT_EQ(refused, std::vector<int>{6});
  EXPECT_TRUE(chosen.empty());
  EXPECT_TRUE(IsOpen(HeroSelectPopup::kPath));
  // With a select count of one, an allowed tap is the whole choice: it hands over the position and
  // closes the picker without a call to onClose.
  p->onHeroSelect(Cell(p, 7), {});
  Frames(3);
  EXPECT_EQ(chosen, std::vector<int>{7});
  EXPECT_FALSE(IsOpen(HeroSelectPopup::kPath));
}

// The delegate writes into the fixture's fields, so a test can check both how often the popup
// answered and with what. Key and direction start as None, which tells a real answer from none at
// all.
class HeroSortTest : public herotest::Scene {
 protected:
  HeroSortPopup* OpenSort(std::function<void(Bundle&)> fill) {
    auto b = std::make_shared<Bundle>();
    b->setValue("on_sort", HeroSortPopup::HeroSortDelegate([this](HeroSortType t, HeroSortOrder o) {
                  ++calls;
                  type = t;
                  order = o;
                }));
    if (fill) fill(*b);
    pm().ShowPopup(HeroSortPopup::kPath, b);
    Frames(3);
    return Open<HeroSortPopup>(HeroSortPopup::kPath);
  }
  int calls = 0;
  HeroSortType type = HeroSortType::None;
  HeroSortOrder order = HeroSortOrder::None;
};

// No fill function means the bundle has neither sort_by nor sort_order, so the popup has to choose
// what it shows by itself.
TEST_F(HeroSortTest, WithoutAChoiceLevelAndFallingAreShown) {
  HeroSortPopup* p = OpenSort(nullptr);
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(p->getSortByButton(HeroSortType::Level)->isChecked());
  EXPECT_TRUE(p->getSortOrderButton(HeroSortOrder::Decrease)->isChecked());
  EXPECT_EQ(p->getSortByButton(HeroSortType::Default), nullptr);
  // Closed untouched: no answer.
  p->onBack(nullptr);
  Frames(3);
  EXPECT_EQ(calls, 0);
}

TEST_F(HeroSortTest, ATouchedButtonAnswersOnClose) {
  HeroSortPopup* p = OpenSort([](Bundle& b) {
    b.setValue("sort_by", HeroSortType::Aptitude);
    b.setValue("sort_order", HeroSortOrder::Increase);
  });
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(p->getSortByButton(HeroSortType::Aptitude)->isChecked());
  EXPECT_FALSE(p->getSortByButton(HeroSortType::Level)->isChecked());
  // Calls the touch handler without changing any button. The answer therefore has to repeat the
  // key and direction from the bundle, and come exactly once.
  p->onDirty(nullptr);  // touched and left as it was
  p->onBack(nullptr);
  Frames(3);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(type, HeroSortType::Aptitude);
  EXPECT_EQ(order, HeroSortOrder::Increase);
}

}  // namespace

namespace {

TEST_F(HeroSelectTest, TheSortPopupsAnswerIsKeptForTheNextOpening) {
  // Aptitudes are 12, 14 and 10 at positions 2, 3 and 4, so falling order is 3, 2, 4. The default
  // order would start with 4, whose colour is highest, so the result cannot pass by accident.
  Heroes({{2, 102, 5, 1}, {3, 104, 5, 2}, {4, 103, 5, 3}});
  SetTeam({playertest::TeamEntry(0, 1, 0)});
  uitest::RegisterPanel(HeroSortPopup::kPath);
  HeroSelectPopup* p = OpenPicker();
  ASSERT_NE(p, nullptr);
  p->heroSort(HeroSortType::Aptitude, HeroSortOrder::Decrease);
  EXPECT_EQ(player().SortType(), HeroSortType::Aptitude);
  EXPECT_EQ(Positions(p->heroes()), (std::vector<int>{3, 2, 4}));
  EXPECT_EQ(p->currentPage(), 0);
  p->onSortClick(nullptr);
  Frames(2);
  // Null when the popup is not open, so the check below also proves that the sort button opened
  // it. The key inside must be the one just set through heroSort.
  BundlePtr b = BundleOf(HeroSortPopup::kPath);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->getValue<HeroSortType>("sort_by"), HeroSortType::Aptitude);
}

// The picker and its sort popup each lie over a mask: no tap reaches the screen that opened them.
TEST_F(HeroSelectTest, ThePickerAndItsSortPopupHoldEveryTap) {
  Heroes({{2, 102, 5, 1}});
  SetTeam({playertest::TeamEntry(0, 1, 0)});
  HeroSelectPopup* p = OpenPicker();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(prefab_kit::taps::NotHeldBy(p->transform()), "");
  // Opened without a bundle, since only its taps matter here; initialize has to cope with null.
  pm().ShowPopup(HeroSortPopup::kPath, nullptr);
  Frames(3);
  auto* sort = Open<HeroSortPopup>(HeroSortPopup::kPath);
  ASSERT_NE(sort, nullptr);
  EXPECT_EQ(prefab_kit::taps::NotHeldBy(sort->transform()), "");
}

}  // namespace

namespace {

// A hero's cell takes a tap wherever it is drawn: on its card and on its name below it.
TEST_F(HeroSelectTest, ACellTakesTheTapsOnItsCardAndItsName) {
  Heroes({{2, 102, 5, 1}});
  HeroSelectPopup* p = OpenPicker();
  ASSERT_NE(p, nullptr);
  ItemListHero* cell = Cell(p, 2);
  ASSERT_NE(cell, nullptr);
  Frames(60);  // the picker has slid in
  for (const char* part : {"HeroCardS(Clone)/Bg", "Name/Label"}) {
    engine::Transform* drawn = cell->transform()->Find(part);
    ASSERT_NE(drawn, nullptr) << part;
    // Casts at the screen point of the drawn part and expects the cell's own object. A child or a
    // neighbour taking the tap would fail, even if it lay in the right place.
    engine::GameObject* taker = uikit::UICamera::Raycast(uikit::UITestDriver::ScreenPointOf(drawn->gameObject()));
    EXPECT_EQ(taker, cell->gameObject()) << part << " taken by " << (taker ? taker->name() : "nothing");
  }
}


// A full page: the grid lies on the picker's ground, its swipe area is the grid's (every cell on
// it, none of it off the ground), and a name its line holds shows whole.
TEST_F(HeroSelectTest, AFullPageLiesOnTheGroundUnderItsSwipeArea) {
  namespace layout = prefab_kit::layout;
  std::vector<std::tuple<int, int, int, int>> rows;
  // Positions 2 to 16 make fifteen heroes, a full page, as the leader is not listed. Position 2
  // gets the long name; the others cycle through three heroes, so 3, 4 and 5 get 102, 103 and 104.
  for (int pos = 2; pos <= 16; ++pos) rows.emplace_back(pos, pos == 2 ? 105 : 102 + pos % 3, 5, pos);
  Heroes(rows);
  HeroSelectPopup* p = OpenPicker();
  ASSERT_NE(p, nullptr);
  Frames(60);  // the picker has slid in
  ASSERT_EQ(p->cells().size(), 15u);
  const engine::Transform* ground = p->transform()->Find("Backdrop");
  ASSERT_NE(ground, nullptr);
  const engine::Bounds groundArea = layout::Area(ground);
  const auto* box = p->cardsParent->gameObject()->GetComponent<engine::BoxCollider>();
  ASSERT_NE(box, nullptr);
  const engine::Transform* root = p->transform()->root();  // the space the layout helpers measure in
  // The collider's centre and size are in the local space of cardsParent, while the layout areas
  // are measured in the root's. Each corner is taken to world space and then into the root's. The
  // bounds start as a point at the low corner, and Encapsulate stretches them to the high one.
  engine::Bounds swipe(root->InverseTransformPoint(p->cardsParent->TransformPoint(box->center - box->size * 0.5f)), {});
  swipe.Encapsulate(root->InverseTransformPoint(p->cardsParent->TransformPoint(box->center + box->size * 0.5f)));
  // Overhang takes the containing area first and the content second; swapping them would ask
  // whether the ground fits inside the swipe area.
  EXPECT_EQ(layout::Overhang(groundArea, swipe), "") << "the swipe area off the ground";
  for (ItemListHero* cell : p->cells()) {
    const engine::Bounds area = layout::Area(cell->transform());
    EXPECT_EQ(layout::Overhang(groundArea, area), "") << "cell " << cell->heroPos() << " off the ground";
    EXPECT_EQ(layout::Overhang(swipe, area), "") << "cell " << cell->heroPos() << " off the swipe area";
  }
  ItemListHero* general = Cell(p, 2);
  ASSERT_NE(general, nullptr);
  engine::Transform* name = general->transform()->Find("Name/Label");
  ASSERT_NE(name, nullptr);
  // Compares the label's text with the full configured name, so a shortened name would fail.
  EXPECT_EQ(name->gameObject()->GetComponent<uikit::UILabel>()->text(), "General Zhao");
}

// The five class tabs lie side by side on the picker's ground, in their order, each caption on
// its own tab.
TEST_F(HeroSelectTest, TheTabsLieSideBySideOnTheGround) {
  namespace layout = prefab_kit::layout;
  Heroes({{2, 102, 5, 1}});
  HeroSelectPopup* p = OpenPicker();
  ASSERT_NE(p, nullptr);
  // Lets the picker finish sliding in before its areas are measured.
  Frames(60);
  const engine::Transform* ground = p->transform()->Find("Backdrop");
  ASSERT_NE(ground, nullptr);
  ASSERT_EQ(p->tabs.size(), 5u);
  for (size_t i = 0; i < p->tabs.size(); ++i) {
    SCOPED_TRACE(i);
    const engine::Transform* tab = p->tabs[i]->transform();
    const engine::Bounds area = layout::Area(tab);
    EXPECT_EQ(layout::Overhang(layout::Area(ground), area), "") << "off the ground";
    const auto* caption = tab->GetComponentInChildren<uikit::UILabel>();
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(layout::Overhang(area, layout::PrintedArea(caption)), "") << caption->text() << " off its tab";
    // The first tab has no neighbour before it, and i - 1 would wrap around for an unsigned index
    // of zero.
    if (i == 0) continue;
    const engine::Bounds before = layout::Area(p->tabs[i - 1]->transform());
    EXPECT_FALSE(layout::Overlap(before, area)) << "over the tab before by "
                                                << std::lround(before.max().x - area.min().x) << " px";
    // Tabs in reversed order would not overlap either, so the centres are compared as well to fix
    // the order from left to right.
    EXPECT_LT(before.center.x, area.center.x);
  }
}

}  // namespace
