/*
 * Checks the bond page from its data up to the opened popup. The fixture sets up a small
 * collection with known bonds, and the tests then follow it through the calculated lists, the sort
 * order, the expanding items, their geometry and the advice rows. Tests that need the screen open
 * the real popup and step frames by hand, so timers, tweens and batched creation only advance when
 * Frames is called. Expected texts and numbers depend on the fixture's tables and player data.
 */
#include "hero/partner_hero_join.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/box_collider.h"
#include "engine/game_object.h"
#include "hero/hero_join_calc.h"
#include "hero/partner_test_support.h"
#include "prefab_kit/layout_test_support.h"

namespace {

// Each test gets a fresh scene, so changes to the team or to the advice service are set up again
// by the constructor.
class BondTest : public partnertest::Scene {
 protected:
  BondTest() {
    OpenPartnerTables();
    for (const char* path : {"panels/HeroTeamPopup", "panels/ItemCollectPopup"}) uitest::RegisterPanel(path);
    PlayerServices::SetHeroJoinAdvice(std::make_shared<HeroJoinAdviceService>());
    // Mei and Zhao in the team, Gao in the support team, Lin, Hua and Lan idle.
    Collection({1, 2}, {5});
    // The server reports Mei's first hero bond and her equipment bond as active.
    module_hero::PBJoinList joins;
    // Two member ids make this hero bond count as gained. Its type is not set, so it keeps the
    // message's default, which the first test reads back as 1.
    auto* court = joins.add_join_list();
    court->set_join_series_id(1);
    court->add_join_id(10001);
    court->add_join_id(10002);
    // Shares series id 1 with the hero bond above; only the type tells them apart.
    auto* blades = joins.add_join_list();
    blades->set_join_series_id(1);
    blades->set_join_type(module_hero::E_EQUIP_JOIN);
    blades->add_join_id(30001);
    // Index 0 is the first team place, whose hero reports heroPos 1 in the calculated data.
    player().heroTeam->SetJoinListAt(0, joins);
    // Three pieces of item 40008, the soul item of hero 10008, which the advice row later shows as
    // "3 of 10".
    player().soulPackage.Add(1, std::make_shared<module_props::PBPropsGrid2>(playertest::Grid(1, 40008, 3, 5)));
  }
  // Opens the partner popup with index 3 and lets three frames pass. Returns null if the popup is
  // not open, so callers assert on the result before using it.
  PartnerHeroJoin* OpenBonds() {
    auto bundle = std::make_shared<Bundle>();
    bundle->setValue("index", 3);
    pm().ShowPopup(PartnerPopup::kPath, bundle);
    Frames(3);
    auto* popup = Open<PartnerPopup>(PartnerPopup::kPath);
    return popup ? popup->m_partnerLot.get() : nullptr;
  }
};

TEST_F(BondTest, EachTeamHeroHasEveryBondOfItsSeries) {
  const std::vector<HeroTeamJoinData> datas = HeroJoinCalc::GetHeroTeamJoinDatas();
  ASSERT_EQ(datas.size(), 2u);
  EXPECT_EQ(datas[0].heroPos, 1);
  EXPECT_EQ(datas[0].heroId, 10001);
  struct Join {
    int id, type, ids;
  };
  // Reduces each bond to series id, type and number of members, so a whole list can be compared at
  // once.
  auto joins = [](const HeroTeamJoinData& d) {
    std::vector<std::tuple<int, int, int>> out;
    for (const auto& j : d.joinList) out.emplace_back(j.join_series_id(), j.join_type(), j.join_id_size());
    return out;
  };
  // Hero bonds first (the reported one keeps its members), then the equipment
  // bond, which the server lists only when active and which gains its own id.
  EXPECT_EQ(joins(datas[0]), (std::vector<std::tuple<int, int, int>>{{1, 1, 2}, {3, 1, 0}, {1, 2, 2}}));
  // Zhao's single bond has no members: bonds that are not active are listed too, with an empty id
  // list.
  EXPECT_EQ(joins(datas[1]), (std::vector<std::tuple<int, int, int>>{{2, 1, 0}}));
}

// Each advised hero carries the team heroes whose bonds name it, and the status tells how far the
// player is from having it.
TEST_F(BondTest, TheAdviceNamesTheSeriesTheTeamsBondsWant) {
  const std::vector<HeroJoinAdviceData> advice = PlayerServices::heroJoinAdvice().GetHeroJoinAdviceDatas();
  struct Row {
    int heroId;
    HeroStatus status;
    std::vector<int32_t> heroIds;
  };
  const Row expected[] = {
      {10007, HeroStatus::NotGain, {10001, 10002}},  // named by both team heroes
      {10005, HeroStatus::SupportTeam, {10001}},
      {10003, HeroStatus::Idle, {10002}},
      {10008, HeroStatus::NotGain, {10002}},
  };
  // The size is asserted first, since the loop indexes expected by the advice's length.
  ASSERT_EQ(advice.size(), std::size(expected));
  for (size_t i = 0; i < advice.size(); ++i) {
    EXPECT_EQ(advice[i].heroId, expected[i].heroId) << i;
    EXPECT_EQ(advice[i].status, expected[i].status) << i;
    EXPECT_EQ(advice[i].heroIds, expected[i].heroIds) << i;
  }
  // Without a team nothing is advised.
  SetTeam({});
  // Asks HeroJoinCalc directly here, not the service used above.
  EXPECT_TRUE(HeroJoinCalc::GetHeroJoinAdviceDatas().empty());
}

// Calls the first comparator of the chain only; the later keys are reached through ties in the
// earlier ones.
TEST_F(BondTest, AdviceGoesByBondsThenStatusThenAptitudeThenId) {
  struct Case {
    const char* name;
    HeroJoinAdviceData a, b;
    int expected;
  };
  // In the first case the entry with two bonds has the lower id and the lesser status, so only the
  // bond count can put it in front. Likewise the idle hero 10003 beats 10007 despite its lower id,
  // which shows that status is compared before id.
  const Case cases[] = {
      {"more bonds first", {10003, HeroStatus::NotGain, {1, 2}}, {10004, HeroStatus::SupportTeam, {1}}, -1},
      {"support before idle", {10003, HeroStatus::Idle, {1}}, {10004, HeroStatus::SupportTeam, {1}}, 1},
      {"idle before not gained", {10003, HeroStatus::Idle, {1}}, {10007, HeroStatus::NotGain, {1}}, -1},
      {"higher aptitude", {10003, HeroStatus::Idle, {1}}, {10005, HeroStatus::Idle, {1}}, 1},
      {"same aptitude: higher id", {10003, HeroStatus::Idle, {1}}, {10004, HeroStatus::Idle, {1}}, 1},
      {"the same hero", {10003, HeroStatus::Idle, {1}}, {10003, HeroStatus::Idle, {1}}, 0},
  };
  // The results are compared exactly, so the comparators must return -1, 0 or 1 and not just any
  // value of the right sign.
  for (const Case& c : cases) EXPECT_EQ(PartnerHeroJoin::SortByNum(c.a, c.b), c.expected) << c.name;
}

// Walks through one full cycle: the closed list, opening the first item, a tap during the
// animation, and opening the second.
TEST_F(BondTest, TheBondListCountsAndExpandsOneItemAtATime) {
  PartnerHeroJoin* page = OpenBonds();
  ASSERT_NE(page, nullptr);
  ASSERT_EQ(page->joinSimples().size(), 2u);
  HeroJoinSimple* mei = page->joinSimples()[0].get();
  HeroJoinSimple* zhao = page->joinSimples()[1].get();
  // Mei stands at position 1, so her item shows the player's role name.
  EXPECT_EQ(mei->m_nameLabel->text(), "Wen");
  // Two of her three bonds have members. The labels below repeat this, with a plus for a gained
  // bond and a minus for a lost one.
  EXPECT_EQ(mei->m_progressLabel->text(), "2/3");
  ASSERT_EQ(mei->joinLabels().size(), 3u);
  EXPECT_EQ(mei->joinLabels()[0]->text(), "+Court:atk");
  EXPECT_EQ(mei->joinLabels()[1]->text(), "-Inner:hp");
  EXPECT_EQ(mei->joinLabels()[2]->text(), "+Blades:two");
  EXPECT_EQ(zhao->m_progressLabel->text(), "0/1");
  // Still the starting position, one step of ITEM_POSY below the first item.
  EXPECT_FLOAT_EQ(zhao->transform()->localPosition().y, -152);
  // Each line 10 below the one above it.
  const auto& lines = mei->joinLabels();
  for (size_t i = 1; i < lines.size(); ++i)
    EXPECT_FLOAT_EQ(lines[i]->transform()->localPosition().y,
                    static_cast<float>(static_cast<int>(lines[i - 1]->transform()->localPosition().y)) -
                        static_cast<float>(lines[i - 1]->height() + 10));
  page->onClickTeamItem(mei);
  EXPECT_TRUE(page->tweening());
  page->onClickTeamItem(zhao);  // ignored while the heights move
  EXPECT_FALSE(zhao->IsShowDetail());
  // Four frames have to cover both the 0.2 s height tween and the 0.3 s timer that ends the
  // tweening state.
  Frames(4);
  EXPECT_FALSE(page->tweening());
  EXPECT_TRUE(mei->IsShowDetail());
  const uikit::UILabel* last = lines.back().get();
  // Repeats the item's own formula, so the expectation follows the label's real height and
  // position instead of a fixed number.
  const int expanded = last->height() + 175 - static_cast<int>(last->transform()->localPosition().y);
  EXPECT_EQ(mei->m_bkg->height(), expanded);
  // The first item sits at y 0, so the second lies one open height plus the gap of 10 below it.
  EXPECT_FLOAT_EQ(zhao->transform()->localPosition().y, -static_cast<float>(expanded) - 10);
  // Opening the other closes this one.
  page->onClickTeamItem(zhao);
  // In this one wait the first item closes and the second opens.
  Frames(4);
  EXPECT_FALSE(mei->IsShowDetail());
  EXPECT_TRUE(zhao->IsShowDetail());
  EXPECT_EQ(mei->m_bkg->height(), HeroJoinSimple::BKG_MIN_HEIGHT);
  // The open item's own height moves only what lies below it. With the first item closed again,
  // the second is back at -(142 + 10).
  EXPECT_FLOAT_EQ(zhao->transform()->localPosition().y, -152);
}

// Each item's ground starts at its top, where its tap area does: open, its lines lie on it, and
// the next item's ground and card stay clear of them.
TEST_F(BondTest, AnOpenItemsLinesLieOnItsOwnGround) {
  using namespace prefab_kit::layout;
  PartnerHeroJoin* page = OpenBonds();
  ASSERT_NE(page, nullptr);
  ASSERT_EQ(page->joinSimples().size(), 2u);
  HeroJoinSimple* mei = page->joinSimples()[0].get();
  HeroJoinSimple* zhao = page->joinSimples()[1].get();
  // Checked while both items are closed: the top of the visible ground must match the top edge of
  // the tap box.
  for (HeroJoinSimple* item : {mei, zhao}) {
    const auto* box = item->gameObject()->GetComponent<engine::BoxCollider>();
    ASSERT_NE(box, nullptr);
    // Item positions are converted into the root's space before the box's centre and half height
    // are added, to compare them with the area of the background.
    const engine::Vector3 at = item->transform()->root()->InverseTransformPoint(item->transform()->position());
    EXPECT_FLOAT_EQ(Area(item->m_bkg->transform()).max().y, at.y + box->center.y + box->size.y / 2)
        << item->gameObject()->name();
  }
  page->onClickTeamItem(mei);
  Frames(4);
  ASSERT_TRUE(mei->IsShowDetail());
  // Measured after the frames have passed, when the ground has reached its open height.
  const engine::Bounds ground = Area(mei->m_bkg->transform());
  for (const auto& line : mei->joinLabels()) {
    // An empty result means that no part of the printed line sticks out of the ground.
    EXPECT_EQ(Overhang(ground, PrintedArea(line.get())), "") << line->text();
    EXPECT_FALSE(Overlap(PrintedArea(line.get()), Area(zhao->m_bkg->transform()))) << line->text();
  }
  // The second item moved down as a whole, so its card must still lie on its own background.
  EXPECT_EQ(Overhang(Area(zhao->m_bkg->transform()), Area(zhao->m_cardParent.get())), "");
}

// Follows the four advice rows from what they display to the panel their button opens.
TEST_F(BondTest, AdviceRowsShowWhatEachHeroNeedsAndLeadThere) {
  PartnerHeroJoin* page = OpenBonds();
  ASSERT_NE(page, nullptr);
  page->set_tabIndex(PartnerHeroJoin::TabIndex::TabAdvice);
  // Four rows fit in the first batch of six, so no later batch is needed.
  Frames(2);
  std::vector<partner::HeroJoinAdvice*> rows;
  // Passing false leaves out inactive objects, so only rows that are switched on are counted.
  for (auto* row : page->m_adviceParent->GetComponentsInChildren<partner::HeroJoinAdvice>(false)) rows.push_back(row);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0]->data().heroId, 10007);
  EXPECT_NE(rows[0]->m_joinLabel->text().find("Mei"), std::string::npos);
  EXPECT_NE(rows[0]->m_joinLabel->text().find(","), std::string::npos);
  EXPECT_EQ(rows[0]->m_btnLabel->text(), "Find");
  // The player holds none of this hero's souls, so the count starts at 0.
  EXPECT_EQ(rows[0]->m_progressLabel->text(), "0 of 10");
  EXPECT_FALSE(rows[1]->m_btnGet->activeSelf());  // the support hero: a marker, no button
  EXPECT_TRUE(rows[1]->m_heroSatutationSpt->gameObject()->activeSelf());
  EXPECT_EQ(rows[2]->m_btnLabel->text(), "Team");
  EXPECT_EQ(rows[3]->m_progressLabel->text(), "3 of 10");
  // The fourth row has index 3 in a single column with a step of 154.
  EXPECT_FLOAT_EQ(rows[3]->transform()->localPosition().y, -154 * 3);
  // Hero 10008 is not gained, so the button leads to the panel for its soul item.
  rows[3]->OnClickGetHero(nullptr);
  Frames(2);
  BundlePtr sources = BundleOf("panels/ItemCollectPopup");
  ASSERT_NE(sources, nullptr);
  EXPECT_EQ(sources->getValue<int>("item_id"), 40008);
  // This click comes last because the idle case closes the partner popup that holds the rows.
  rows[2]->OnClickGetHero(nullptr);
  Frames(2);
  BundlePtr team = BundleOf("panels/HeroTeamPopup");
  ASSERT_NE(team, nullptr);
  EXPECT_EQ(team->getValue<int>("teamPos"), 0);
  EXPECT_FALSE(IsOpen(PartnerPopup::kPath));
}

// A long advice list (as a large collection gives), fixed by the test.
class LongAdvice final : public HeroJoinAdvice {
 public:
  explicit LongAdvice(int n) : n_(n) {}
  std::vector<HeroJoinAdviceData> GetHeroJoinAdviceDatas() override {
    std::vector<HeroJoinAdviceData> out;
    // Ids cycle through 10001 to 10008, so with 13 entries the last five repeat 10001 to 10005.
    // All other fields are equal, which leaves the order to aptitude and id.
    for (int i = 0; i < n_; ++i) out.push_back({10001 + i % 8, HeroStatus::NotGain, {10001}});
    return out;
  }

 private:
  int n_;
};

// Counts the rows right after the tab change and after each following frame.
TEST_F(BondTest, AdviceRowsComeSixAtOnceThenFourAFrame) {
  struct Case {
    int count;
    std::vector<size_t> rowsByFrame;  // at once, then after each frame
  };
  // For 13 entries the counts are 6, then 6 + 4 = 10, then 13, as only three are left for the last
  // batch. The repeated final number shows that no extra rows follow.
  const Case cases[] = {
      {13, {6, 10, 13, 13}},
      {6, {6, 6}},
      {7, {6, 7, 7}},
      {3, {3, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    // The service is replaced before the advice tab is chosen, since the page reads the list only
    // once.
    PlayerServices::SetHeroJoinAdvice(std::make_shared<LongAdvice>(c.count));
    PartnerHeroJoin* page = OpenBonds();
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->m_adviceParent, nullptr);
    auto rows = [page] { return page->m_adviceParent->GetComponentsInChildren<partner::HeroJoinAdvice>(false); };
    // The expected order is built from a second, equal list with the same stable sort and
    // comparator the page uses.
    std::vector<HeroJoinAdviceData> order = LongAdvice(c.count).GetHeroJoinAdviceDatas();
    std::stable_sort(order.begin(), order.end(), [](const HeroJoinAdviceData& a, const HeroJoinAdviceData& b) {
      return PartnerHeroJoin::SortByNum(a, b) < 0;
    });
    page->set_tabIndex(PartnerHeroJoin::TabIndex::TabAdvice);
    for (size_t f = 0; f < c.rowsByFrame.size(); ++f) {
      // The first pass steps no frame, so it sees only the rows created inside set_tabIndex.
      if (f > 0) Frames(1);
      const auto made = rows();
      ASSERT_EQ(made.size(), c.rowsByFrame[f]) << "frame " << f;
      // Each row holds its own entry, in the list's order.
      for (size_t i = 0; i < made.size(); ++i) {
        EXPECT_EQ(made[i]->gameObject()->name(), "Advice" + std::to_string(i + 1));
        EXPECT_EQ(made[i]->data().heroId, order[i].heroId);
      }
    }
    EXPECT_EQ(engine::GameObject::Find("AsyncInstantiate"), nullptr) << "the batching object is gone";
    // Closing the popup lets the next case open a page that has not loaded its advice yet.
    pm().ClosePopup(PartnerPopup::kPath);
    Frames(2);
  }
}

}  // namespace
