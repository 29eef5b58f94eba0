/*
 * Checks how a hero's bonds are worked out and drawn, in the information tab's bars and in the
 * details popup's bond list. Most tests call SetContent with a hero id and a pack position, then
 * read back titles, colours, sizes and the data behind them. ReportActive or a join list plays the
 * server's part and has to come before the filling, since a bond's active flag is worked out at
 * that time. Other tests compare pointers to see which bars and cards are reused.
 */
#include "team/tp_bond.h"

#include <gtest/gtest.h>

#include "engine/transform.h"
#include "hero/hero_prefabs.h"
#include "team/bond_test_support.h"
#include "team/hero_bond_list.h"

namespace {

using bondtest::Saturation;

// Mei and Zhao in the team, Gao in the support team, Lin idle.
class TpBondTest : public bondtest::Scene {
 protected:
  TpBondTest() {
    Collection({1, 2}, {5});
    root = engine::GameObject::Create("Root");
  }
  // The page builder is set for the whole program by the details popup's test, so it is taken back
  // here to keep it out of the tests that follow.
  ~TpBondTest() override { HeroPrefabs::SetJoinsPage(nullptr); }
  // Bars left over from another hero are hidden, not removed, so they are skipped here and the
  // list holds what a player would see.
  std::vector<std::string> Titles(const TpTeamJoins* joins) {
    std::vector<std::string> out;
    for (const auto& bar : joins->bars())
      if (bar->gameObject()->activeSelf()) out.push_back(bar->mLabelTitle->text());
    return out;
  }
  engine::GameObject* root = nullptr;
};

TEST_F(TpBondTest, TheBondTabListsAHerosBondsHeroBondsFirst) {
  TpTeamJoins* joins = BondPrefabs::TeamJoins(root, {});
  joins->SetContent(10001, 1);  // nothing reported: every bond inactive
  EXPECT_EQ(Titles(joins), (std::vector<std::string>{"Court", "Inner", "Blades"}));
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_FLOAT_EQ(joins->bars()[i]->transform()->localPosition().y, -110.0f * static_cast<float>(i)) << i;
    EXPECT_FALSE(joins->joinDatas()[i].IsActive) << i;
    EXPECT_EQ(joins->bars()[i]->mLabelTitle->color(), engine::Color::grey()) << i;
  }
  // Three bonds make 71.5 + 3 x 110 = 401.5, cut to a whole number.
  EXPECT_EQ(joins->mWidgetBg->height(), 401);
  EXPECT_FALSE(joins->mTpJoinBar->gameObject()->activeSelf());
  // The Court's members in a fresh row beside the (empty) row template.
  const TpTeamJoinBar* court = joins->bars()[0].get();
  ASSERT_NE(court->row(), nullptr);
  EXPECT_NE(court->row(), court->mTransRoot.get());
  EXPECT_EQ(court->mTransRoot->childCount(), 0);
  ASSERT_EQ(court->cards().size(), 3u);
  // A card's x is its index less the number of cards, times the card step, so the first of three
  // stands three steps left of the row's origin.
  EXPECT_FLOAT_EQ(court->cards()[0]->transform()->localPosition().x, -210.0f);
  // Mei and Zhao stand in the team, An (series 7) in none.
  EXPECT_FLOAT_EQ(Saturation(court->cards()[1]->card()->frame.get()), 1.0f);
  // A card's colour follows its own member, not the bond: the Court is inactive, yet one of its
  // cards is in full colour and another is grey.
  EXPECT_FLOAT_EQ(Saturation(court->cards()[2]->card()->frame.get()), 0.0f);
}

TEST_F(TpBondTest, AnEquipmentBondTheServerListsIsActive) {
  // An id is unique within one kind of bond only. Id 1 is reported here as an equipment bond, so
  // the Blades light up while the Court, a hero bond with the same id, stays grey.
  ReportActive(0, 1, module_hero::E_EQUIP_JOIN);
  TpTeamJoins* joins = BondPrefabs::TeamJoins(root, {});
  joins->SetContent(10001, 1);
  ASSERT_EQ(joins->joinDatas().size(), 3u);
  EXPECT_FALSE(joins->joinDatas()[0].IsActive);  // the Court hero bond of the same id
  EXPECT_TRUE(joins->joinDatas()[2].IsActive);
  const TpTeamJoinBar* blades = joins->bars()[2].get();
  EXPECT_EQ(blades->mLabelTitle->color(), BondBars::kGreen);
  EXPECT_FLOAT_EQ(Saturation(blades->mSpriteLeft.get()), 1.0f);
  ASSERT_EQ(blades->cards().size(), 1u);
  EXPECT_FLOAT_EQ(Saturation(blades->cards()[0]->card()->frame.get()), 1.0f);
}

TEST_F(TpBondTest, AnotherHeroReusesTheBarsAndHidesTheRest) {
  TpTeamJoins* joins = BondPrefabs::TeamJoins(root, {});
  joins->SetContent(10001, 1);
  ASSERT_EQ(joins->bars().size(), 3u);
  // The bar and its row are remembered by address, so the checks below tell a reused object from a
  // new one that looks the same.
  const TpTeamJoinBar* first = joins->bars()[0].get();
  const engine::Transform* oldRow = first->row();
  joins->SetContent(10002, 2);  // Zhao: the Guard bond only
  ASSERT_EQ(joins->bars().size(), 3u);
  EXPECT_EQ(joins->bars()[0].get(), first);
  EXPECT_EQ(first->row(), oldRow);
  EXPECT_EQ(Titles(joins), (std::vector<std::string>{"Guard"}));
  // The row shows Zhao's four members and nothing left of the Court's.
  ASSERT_EQ(first->cards().size(), 4u);
  // This refers to the data held by joins and is good only until the next SetContent, which
  // replaces that list.
  const std::vector<int32_t>& guard = joins->joinDatas()[0].mHeroOrItems;
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(first->cards()[i]->id(), guard[i]) << i;
    EXPECT_EQ(first->cards()[i]->transform()->parent(), first->row()) << i;
  }
  EXPECT_EQ(first->row()->childCount(), 4);
  // One bond gives 71.5 + 110 = 181.5, cut to 181, although three bars still exist.
  EXPECT_EQ(joins->mWidgetBg->height(), 181);
  joins->SetContent(10003, 3);  // Lin: no bonds
  EXPECT_TRUE(Titles(joins).empty());
  EXPECT_EQ(joins->mWidgetBg->height(), 71);
  // A hero without a row leaves the bars as they were.
  joins->SetContent(10002, 2);
  joins->SetContent(424242, 9);
  EXPECT_EQ(Titles(joins), (std::vector<std::string>{"Guard"}));
}

TEST_F(TpBondTest, ARowKeepsTheCardsThatCanShowTheNextMembers) {
  // The Blades' item, as the bond list names it.
  TpTeamJoins* joins = BondPrefabs::TeamJoins(root, {});
  joins->SetContent(10001, 1);
  ASSERT_EQ(joins->joinDatas().size(), 3u);
  ASSERT_FALSE(joins->joinDatas()[2].mHeroOrItems.empty());
  // The item's id is taken from the bond data, so the cases below work with an item that the
  // config really has.
  const int32_t blade = joins->joinDatas()[2].mHeroOrItems[0];
  // The flag says whether the ids are heroes or items, which decides if a card can be used again.
  auto Members = [](bool heros, std::vector<int32_t> ids) {
    JoinDetailData d;
    d.IsHeros = heros;
    d.mHeroOrItems = std::move(ids);
    return d;
  };
  struct Case {
    const char* name;
    JoinDetailData first, next;
    std::vector<bool> kept;  // by card of `next`
  };
  // Hero cards are reused by index, whatever hero they showed: in the first case the card of 10001
  // goes on to show 10003, and only the third card is new. An item card is kept only for the same
  // item, and a hero card does not turn into an item card.
  const Case cases[] = {
      {"more heroes", Members(true, {10001, 10002}), Members(true, {10003, 10001, 10002}), {true, true, false}},
      {"fewer heroes", Members(true, {10001, 10002, 10003}), Members(true, {10002}), {true}},
      {"heroes, then an item", Members(true, {10001}), Members(false, {blade}), {false}},
      {"the same item", Members(false, {blade}), Members(false, {blade}), {true}},
      {"another item", Members(false, {blade}), Members(false, {blade + 1}), {false}},
  };
  for (const Case& c : cases) {
    engine::GameObject* holder = engine::GameObject::Create(c.name);
    engine::GameObject* tpl = BondPrefabs::MemberCard(holder);
    engine::GameObject* row = engine::GameObject::Create("Row");
    std::vector<engine::Ref<HeroJoinCard>> cards;
    BondBars::FillMembers(tpl, row->transform(), c.first, cards);
    ASSERT_EQ(cards.size(), c.first.mHeroOrItems.size()) << c.name;
    // A copy of the list is needed, as FillMembers changes the one it is given.
    const std::vector<engine::Ref<HeroJoinCard>> before = cards;
    BondBars::FillMembers(tpl, row->transform(), c.next, cards);
    const size_t n = c.next.mHeroOrItems.size();
    ASSERT_EQ(cards.size(), n) << c.name;
    for (size_t i = 0; i < n; ++i) {
      ASSERT_NE(cards[i], nullptr) << c.name << " " << i;
      EXPECT_EQ(cards[i]->id(), c.next.mHeroOrItems[i]) << c.name << " " << i;
      EXPECT_EQ(cards[i]->isHero(), c.next.IsHeros) << c.name << " " << i;
      // The cards end one step left of the origin: with three of them they stand at -3, -2 and -1
      // steps.
      EXPECT_FLOAT_EQ(cards[i]->transform()->localPosition().x,
                      (static_cast<float>(i) - static_cast<float>(n)) * BondBars::kCardStep)
          << c.name << " " << i;
      // The next list can be longer than the one before, so the index is checked first; a card
      // beyond the old end counts as new.
      const bool same = i < before.size() && before[i].get() == cards[i].get();
      EXPECT_EQ(same, c.kept[i]) << c.name << " " << i;
    }
    EXPECT_FALSE(tpl->activeSelf()) << c.name;
    // Cards that were dropped leave the row by the end of a frame, so the children are counted
    // after one has run.
    Frames(1);
    EXPECT_EQ(row->transform()->childCount(), static_cast<int>(n)) << c.name << ": the cards not kept are gone";
    engine::Object::Destroy(holder);
    engine::Object::Destroy(row);
  }
}

TEST_F(TpBondTest, TheDetailsPopupShowsAHerosBondsAsBars) {
  // The popup gets its bond page from this builder, so it has to be set before the popup is shown.
  HeroPrefabs::SetJoinsPage(HeroBondList::BuildPage);
  // The server reports Mei's Inner bond, and a bond her series does not name.
  module_hero::PBJoinList list;
  for (int bond : {3, 2}) {
    auto* j = list.add_join_list();
    j->set_join_series_id(bond);
    j->add_join_id(10005);
  }
  ASSERT_TRUE(player().heroTeam->SetJoinListAt(0, list));
  auto bundle = std::make_shared<Bundle>();
  // The popup is given the pack position alone and has to find the hero, and with it the bonds,
  // from there.
  bundle->setValue("packpos", 1);
  pm().ShowPopup(HeroDetailInfoPopup::kPath, bundle);
  Frames(3);
  auto* popup = Open<HeroDetailInfoPopup>(HeroDetailInfoPopup::kPath);
  ASSERT_NE(popup, nullptr);
  popup->SetTabIndex(HeroDetailInfoPopup::TabType::Joins);
  auto* list2 = dynamic_cast<HeroBondList*>(popup->mDetailJoin.get());
  ASSERT_NE(list2, nullptr);
  // Two bonds were reported, but the bars come from the hero's own series: the one outside it adds
  // no fourth bar.
  ASSERT_EQ(list2->bars().size(), 3u);
  const char* titles[] = {"Court", "Inner", "Blades"};
  const bool active[] = {false, true, false};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(list2->bars()[i]->mLabelTitle->text(), titles[i]) << i;
    EXPECT_EQ(list2->joinDatas()[i].IsActive, active[i]) << i;
    // This list spaces its bars by 144, not by the 110 of the information tab.
    EXPECT_FLOAT_EQ(list2->bars()[i]->transform()->localPosition().y, -144.0f * static_cast<float>(i)) << i;
  }
  EXPECT_FALSE(list2->mTpJoinBar->gameObject()->activeSelf());
}

TEST_F(TpBondTest, TheBondListOfAHeroOutsideTheTeamHasNoActiveBond) {
  engine::GameObject* page = engine::GameObject::Create("Joins");
  auto* list = dynamic_cast<HeroBondList*>(HeroBondList::BuildPage(page));
  ASSERT_NE(list, nullptr);
  // The report belongs to team position 1, where the first Zhao stands.
  ReportActive(1, 2, module_hero::E_HERO_JOIN);  // Zhao's Guard bond
  AddHeroes({playertest::Hero(7, 10002, 5, 10)});
  // Both Zhaos have hero id 10002, so the pack position alone tells them apart: 7 is in no team
  // position, and the bond reported for the other one must not show here.
  list->SetContent(10002, 7);  // a second Zhao, in no position
  ASSERT_EQ(list->joinDatas().size(), 1u);  // no equipment bonds
  EXPECT_FALSE(list->joinDatas()[0].IsActive);
  // An inactive bond still lists all four of its members.
  EXPECT_EQ(list->bars()[0]->HeroJoins.size(), 4u);
}

}  // namespace
