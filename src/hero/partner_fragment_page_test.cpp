#include "hero/partner_fragment_page.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "guide/tutorial/guide_keys.h"
#include "hero/partner_test_support.h"
#include "ui/overlay/alert.h"

namespace {

class FragmentPageTest : public partnertest::Scene {
 protected:
  FragmentPageTest() {
    OpenPartnerTables();
    for (const char* path : {"panels/HeroTeamPopup", "panels/HeroDetailInfoPopup"}) uitest::RegisterPanel(path);
    // Mei and Zhao in the team, Hua idle; An and Yan not owned.
    Collection({1, 2}, {});
    player().heroPackage.Remove(3);
    player().heroPackage.Remove(5);
    player().heroPackage.Remove(6);
  }
  // Soul stacks as (pack position, soul id, count).
  void Souls(const std::vector<std::array<int, 3>>& stacks) {
    player().soulPackage.Clear();
    for (const auto& s : stacks)
      player().soulPackage.Add(s[0], std::make_shared<module_props::PBPropsGrid2>(playertest::Grid(s[0], s[1], s[2], 5)));
  }
  PartnerFragmentPage* OpenPage() {
    auto bundle = std::make_shared<Bundle>();
    bundle->setValue("index", 2);
    pm().ShowPopup(PartnerPopup::kPath, bundle);
    Frames(3);
    auto* popup = Open<PartnerPopup>(PartnerPopup::kPath);
    return popup ? popup->m_partnerFragment.get() : nullptr;
  }
  static std::vector<int> Order(PartnerFragmentPage* page) {
    std::vector<int> out;
    for (const auto& g : page->allSouls()) out.push_back(g->props().props_info().props_info_id());
    return out;
  }
};

TEST_F(FragmentPageTest, StacksAreSortedAndLaidOutTwoAFrame) {
  // An complete (not owned), Hua complete (owned), Yan 9 of 10 (not owned),
  // Mei 12 and Zhao 0 (owned), and a soul without a soul row.
  Souls({{1, 40002, 0}, {2, 40001, 12}, {3, 40008, 9}, {4, 40004, 10}, {5, 40007, 10}, {6, 49999, 5}});
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("index", 2);
  pm().ShowPopup(PartnerPopup::kPath, bundle);
  PartnerFragmentPage* page = nullptr;
  for (int i = 0; i < 5 && !(page && page->inited()); ++i) {
    Frame();
    auto* popup = Open<PartnerPopup>(PartnerPopup::kPath);
    page = popup ? popup->m_partnerFragment.get() : nullptr;
  }
  ASSERT_TRUE(page && page->inited());
  EXPECT_EQ(Order(page), (std::vector<int>{40007, 40001, 40004, 40008, 40002}));
  // Two at once, then two a frame: not all in the frame the page is built.
  EXPECT_LE(page->items().size(), 4u);
  Frames(2);
  ASSERT_EQ(page->items().size(), 5u);
  EXPECT_NE(ButtonBase::GetBtn("partner_fragment_item_5"), nullptr);
  const float x = 143.5f;
  const std::vector<std::pair<float, float>> expected{{-x, 0}, {x, 0}, {-x, -155}, {x, -155}, {-x, -310}};
  for (size_t i = 0; i < expected.size(); ++i) {
    const engine::Vector3 p = page->items()[i]->transform()->localPosition();
    EXPECT_FLOAT_EQ(p.x, expected[i].first) << i;
    EXPECT_FLOAT_EQ(p.y, expected[i].second) << i;
  }
}

TEST_F(FragmentPageTest, EachStackCountsTowardsCombiningOrEvolving) {
  struct Case {
    const char* name;
    int soul, held;
    const char* progress;
    bool redDot;
  };
  const Case cases[] = {
      {"not owned, exactly enough", 40007, 10, "Combine!", true},
      {"not owned, one short", 40008, 9, "9/10", false},
      {"owned series, short of its evolution", 40004, 10, "10/20", false},
      {"owned series, enough to evolve", 40001, 30, "Evolve!", false},
  };
  for (const Case& c : cases) {
    Souls({{1, c.soul, c.held}});
    PartnerFragmentPage* page = OpenPage();
    ASSERT_NE(page, nullptr) << c.name;
    ASSERT_EQ(page->items().size(), 1u) << c.name;
    PFragItem* item = page->items()[0].get();
    EXPECT_EQ(item->m_progressLabel->text(), c.progress) << c.name;
    EXPECT_EQ(item->m_redDot->activeSelf(), c.redDot) << c.name;
    pm().CloseAllPopups();
    Frames(2);
  }
}

TEST_F(FragmentPageTest, TapsCombineEvolveOrShowWhereSoulsComeFrom) {
  Souls({{1, 40007, 10}, {2, 40001, 30}, {3, 40004, 25}, {4, 40008, 3}});
  PartnerFragmentPage* page = OpenPage();
  ASSERT_NE(page, nullptr);
  Frames(2);
  ASSERT_EQ(Order(page), (std::vector<int>{40007, 40001, 40004, 40008}));
  // A complete stack of a hero not owned: an alert, whose confirmation asks the server.
  ForgetSent();
  page->ClickFragItemCallback(page->items()[0].get());
  Frames(2);
  ASSERT_TRUE(pm().AlertExist());
  auto* alert = pm().curAlert()->GetComponent<AlertBase>();
  ASSERT_TRUE(alert && alert->data() && alert->data()->okHandler);
  EXPECT_EQ(alert->data()->content, "Combine for 7000?");
  alert->data()->okHandler->notify();
  const auto sent = SentOf<module_hero::PBMsgHeroComposeReq>(module_hero::ID_HERO_COMPOSE_REQ);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].soul_pos(), 1);
  pm().CloseAlert(pm().curAlert());
  // Enough to evolve an idle hero: only the team evolves here.
  page->ClickFragItemCallback(page->items()[2].get());
  Frames(2);
  EXPECT_EQ(LastToast(), "Team only");
  // Too few to combine: the details with the souls' sources.
  page->ClickFragItemCallback(page->items()[3].get());
  Frames(2);
  BundlePtr detail = BundleOf("panels/HeroDetailInfoPopup");
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(detail->getValue<int>("heroId"), 10008);
  EXPECT_EQ(detail->getValue<int>("btntype"), 3);
  // Enough to evolve a team hero: the team screen at its position, this popup closed.
  page->ClickFragItemCallback(page->items()[1].get());
  Frames(2);
  BundlePtr team = BundleOf("panels/HeroTeamPopup");
  ASSERT_NE(team, nullptr);
  EXPECT_EQ(team->getValue<int>("teamPos"), 0);
  EXPECT_FALSE(IsOpen(PartnerPopup::kPath));
}

// The bag's, the pack's and a combine's updates come in one frame: each refresh shows what
// changed since the one before, and one from the same values leaves the items as they are.
TEST_F(FragmentPageTest, RefreshesInOneFrameShowWhatChangedBetweenThem) {
  struct Case {
    const char* name;
    std::function<void()> change;
    const char* progress;
    bool redDot;
  };
  const Case cases[] = {
      {"nothing", [] {}, "9/10", false},
      {"the stack grew", [this] { Souls({{1, 40008, 10}}); }, "Combine!", true},
      {"its series joined the bag", [this] { AddHeroes({playertest::Hero(8, 10008, 5, 100)}); },
       "9/20", false},
  };
  for (const Case& c : cases) {
    Souls({{1, 40008, 9}});
    PartnerFragmentPage* page = OpenPage();
    ASSERT_NE(page, nullptr) << c.name;
    ASSERT_EQ(page->items().size(), 1u) << c.name;
    MsgManager::Instance().SendMsg(MsgID::PACK_UPDATE);
    c.change();
    MsgManager::Instance().SendMsg(MsgID::PACK_UPDATE);
    PFragItem* item = page->items()[0].get();
    EXPECT_EQ(item->m_progressLabel->text(), c.progress) << c.name;
    EXPECT_EQ(item->m_redDot->activeSelf(), c.redDot) << c.name;
    pm().CloseAllPopups();
    Frames(2);
    player().heroPackage.Remove(8);
  }
}

TEST_F(FragmentPageTest, APackUpdateRefillsTheItemsInPlace) {
  Souls({{1, 40007, 10}, {2, 40008, 3}, {3, 40001, 2}});
  PartnerFragmentPage* page = OpenPage();
  ASSERT_NE(page, nullptr);
  Frames(2);
  ASSERT_EQ(page->items().size(), 3u);
  engine::Ref<PFragItem> first = page->items()[0];
  Souls({{2, 40008, 3}, {3, 40001, 2}});
  MsgManager::Instance().SendMsg(MsgID::PACK_UPDATE);
  ASSERT_EQ(page->items().size(), 2u);
  EXPECT_EQ(page->items()[0].get(), first.get());
  EXPECT_EQ(first->HeroID(), 10008);
  Souls({{1, 40007, 1}, {2, 40008, 3}, {3, 40001, 2}});
  MsgManager::Instance().SendMsg(MsgID::PACK_UPDATE);
  EXPECT_EQ(errorsLogged("How ????"), 1);
  EXPECT_EQ(page->items().size(), 2u);
}

}  // namespace
