/*
 * Drives the partner popup the way a player would and reads the outcome from its labels, the
 * positions of its groups and the bundles handed to the screens it opens. A test first lays out
 * the heroes, the team and the support team, then opens the popup through the panel manager. Later
 * changes are made straight in the shared player data and announced by a message, so data has to
 * be set before the message that makes the pages read it. Frames are run after opening panels,
 * dragging or laying out text, before the result is checked. The sorting test needs no popup and
 * calls the comparison directly.
 */
#include "hero/partner_popup.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "hero/partner_fragment_page.h"
#include "hero/partner_hero_join.h"
#include "hero/partner_test_support.h"
#include "prefab_kit/layout_test_support.h"
#include "uikit/draw_order.h"
#include "widgets/controls/ui_radio_button.h"

namespace {

class PartnerPopupTest : public partnertest::Scene {
 protected:
  // Taps in these tests open other screens. Their paths are registered here so that the panel
  // manager can open them and a test can then read the bundle each one was given.
  PartnerPopupTest() {
    OpenPartnerTables();
    for (const char* path : {"panels/HeroTeamPopup", "panels/HeroDetailInfoPopup", "panels/partner/PartnerChangePopup"})
      uitest::RegisterPanel(path);
  }
  // The reveal hook is static and outlives the popup. A test's hook captures that test's local
  // variables by reference, so it has to be gone before the next test starts.
  ~PartnerPopupTest() override { PartnerPopup::SetObtainCardReveal(nullptr); }

  // Returns the open popup, which tests check for null before using it. A bundle with an "index"
  // picks the first page; without one the hero page opens.
  PartnerPopup* OpenPopup(BundlePtr bundle = nullptr) {
    pm().ShowPopup(PartnerPopup::kPath, bundle);
    Frames(3);
    return Open<PartnerPopup>(PartnerPopup::kPath);
  }
  // Lists the hero position behind each cell. An open team position reports -1 itself, so a
  // missing cell is given -2 to keep the two apart in a failed comparison.
  static std::vector<int> Positions(const std::vector<engine::Ref<PartnerItem>>& items) {
    std::vector<int> out;
    for (const auto& item : items) out.push_back(item ? item->HeroPos() : -2);
    return out;
  }
  static float Y(engine::Component* c) { return c->transform()->localPosition().y; }
};

TEST_F(PartnerPopupTest, TheHeroPageGroupsTheHeroesByWhereTheyStand) {
  // Six heroes in all: 1 to 3 fill the first team positions and 5 supports, which leaves 4 and 6
  // for the idle group.
  Collection({1, 2, 3}, {5});
  PartnerPopup* p = OpenPopup();
  ASSERT_NE(p, nullptr);
  PagePartner* page = p->m_partnerPartner.get();
  ASSERT_TRUE(page && page->teamGroup() && page->supportGroup() && page->idleGroup());
  // The open page's tab is drawn lit, the others plain.
  for (const auto& [tab, chosen] : {std::pair{p->m_tabPartner.get(), true}, std::pair{p->m_tabFragment.get(), false},
                                    std::pair{p->m_tabLot.get(), false}, std::pair{p->m_tabSet.get(), false}}) {
    ASSERT_NE(tab, nullptr);
    const engine::Transform* on = tab->transform()->Find("On");
    ASSERT_NE(on, nullptr) << tab->gameObject()->name();
    EXPECT_EQ(on->gameObject()->activeInHierarchy(), chosen) << tab->gameObject()->name();
  }
  EXPECT_EQ(page->m_heroPackSize->text(), "5/50");  // one fewer than the package holds
  EXPECT_EQ(page->m_TeamLabel->text(), "Team");
  EXPECT_EQ(page->m_TeamNumLabel->text(), "3/6");
  // The three team heroes, then the three open positions (team positions 3 to 5).
  EXPECT_EQ(Positions(page->teamList()), (std::vector<int>{1, 2, 3, -1, -1, -1}));
  // TeamIndex counts from 0 and names the position in the team, so the first open cell after three
  // heroes is position 3 and the last one 5.
  EXPECT_EQ(page->teamList()[3]->TeamIndex(), 3);
  EXPECT_EQ(page->teamList()[5]->TeamIndex(), 5);
  EXPECT_EQ(page->teamList()[0]->m_nameLabel->text(), "Wen");  // the role's own hero
  EXPECT_EQ(page->teamList()[1]->m_powerLabel->text(), "Power 200");
  EXPECT_EQ(page->teamList()[1]->m_aptitudeLabel->text(), "Apt 14");
  EXPECT_TRUE(page->teamList()[3]->m_emptyGo->activeSelf());
  EXPECT_EQ(page->teamList()[3]->m_emptyIcon->spriteName(), "icon_huang_jiahao");
  EXPECT_EQ(Positions(page->supportList()), (std::vector<int>{5}));
  EXPECT_EQ(page->supportGroup()->m_num->text(), "1/4");
  // Supporting is no state of its own: the hero in the support group still reports Idle, and only
  // the group it is listed in tells the difference.
  EXPECT_EQ(page->supportList()[0]->GetHeroState(), HeroStatus::Idle);
  // Idle: higher quality first (Hua 5, then Lan 3, evolved).
  EXPECT_EQ(Positions(page->idleList()), (std::vector<int>{4, 6}));
  EXPECT_EQ(page->idleGroup()->m_numLabel->text(), "Idle (2)");
  EXPECT_EQ(page->idleList()[1]->m_nameLabel->text(), "Lan+2");
  // Stacked 40 below each other: 15 + 155 per row.
  EXPECT_FLOAT_EQ(page->teamGroup()->GroupHeight(), 480);
  // Six team cells in two columns make three rows, 15 + 3 * 155 = 480. One support hero still
  // takes a whole row, 15 + 155 = 170.
  EXPECT_FLOAT_EQ(page->supportGroup()->GroupHeight(), 170);
  EXPECT_FLOAT_EQ(Y(page->teamGroup()), 30);
  EXPECT_FLOAT_EQ(Y(page->supportGroup()), 30 - 40 - 480);
  // Each group starts 40 below the end of the one before: the team at 30, support at 30 - 40 - 480
  // = -490, idle at -490 - 40 - 170 = -700.
  EXPECT_FLOAT_EQ(Y(page->idleGroup()), 30 - 40 - 480 - 40 - 170);
  // Two columns; an odd last row keeps its item on the left.
  EXPECT_FLOAT_EQ(page->supportList()[0]->transform()->localPosition().x, -145);
  // Cell 5 is in the third row (5 / 2 = 2), two steps of 155 below the first.
  EXPECT_FLOAT_EQ(page->teamList()[5]->transform()->localPosition().y, -310);
}

// Each group's ground lies under its items: their grounds, cards and texts are deeper and drawn
// after it (at equal depths the order would follow the pictures' materials).
// A group's count follows its title, short or long, and is printed clear of it.
TEST_F(PartnerPopupTest, AGroupsCountIsPrintedAfterItsTitle) {
  Collection({1, 2, 3}, {5});
  PartnerPopup* p = OpenPopup();
  ASSERT_NE(p, nullptr);
  PartnerGroup* group = p->m_partnerPartner->supportGroup();
  ASSERT_NE(group, nullptr);
  for (const std::string title : {"Support", "S", "The support team of the court"}) {
    const std::string count = "1/4";
    // The setters take pointers to strings. Both strings live until the end of this pass, past the
    // frame in which the texts are laid out and measured.
    group->set_NumLabel(&title);
    group->set_NumString(&count);
    Frames(1);
    const engine::Bounds name = prefab_kit::layout::PrintedArea(group->m_numLabel.get());
    const engine::Bounds num = prefab_kit::layout::PrintedArea(group->m_num.get());
    EXPECT_FALSE(prefab_kit::layout::Overlap(name, num)) << title;
    // Stricter than the overlap check, which a count printed to the left of the title or on
    // another line would also pass.
    EXPECT_GT(num.min().x, name.max().x) << title;
    EXPECT_FLOAT_EQ(num.center.y, name.center.y) << title;
  }
}

TEST_F(PartnerPopupTest, AGroupsItemsAreDrawnOverTheGroupsGround) {
  Collection({1, 2, 3}, {5});
  PartnerPopup* p = OpenPopup();
  ASSERT_NE(p, nullptr);
  PagePartner* page = p->m_partnerPartner.get();
  ASSERT_TRUE(page && page->teamGroup() && page->supportGroup() && page->idleGroup());
  Frames(2);
  // Holds pointers to the page's own lists, so the cells checked are the ones on screen and no
  // list is copied.
  const std::pair<PartnerGroup*, const std::vector<engine::Ref<PartnerItem>>*> groups[] = {
      {page->teamGroup(), &page->teamList()}, {page->supportGroup(), &page->supportList()},
      {page->idleGroup(), &page->idleList()}};
  for (const auto& [group, items] : groups) {
    ASSERT_NE(group->m_frame, nullptr);
    ASSERT_FALSE(items->empty());
    for (const auto& item : *items)
      for (const uikit::UIWidget* w : item->gameObject()->GetComponentsInChildren<uikit::UIWidget>(false)) {
        // Depth has to be strictly greater. With equal depths the order would hang on materials,
        // and the DrawnOver check below could pass by luck.
        EXPECT_GT(w->depth(), group->m_frame->depth()) << group->name() << " " << w->name();
        EXPECT_TRUE(uikit::DrawnOver(w, group->m_frame.get())) << group->name() << " " << w->name();
      }
  }
}

// The groups run below the list's clipped area: a drag on an item brings the lower ones up.
TEST_F(PartnerPopupTest, ADragOnAnItemScrollsTheGroupsUp) {
  Collection({1, 2, 3}, {5});
  PartnerPopup* p = OpenPopup();
  ASSERT_NE(p, nullptr);
  PagePartner* page = p->m_partnerPartner.get();
  ASSERT_TRUE(page && !page->teamList().empty());
  // The groups hang under the scroll area's Content, so the parent is the area itself. Scrolling
  // moves that area, while Content keeps its place inside it.
  engine::Transform* list = page->m_groupParent->parent();
  const float top = list->localPosition().y;
  PartnerItem* item = page->teamList()[0].get();
  item->OnPress(true);
  // Four moves of 30 add up to 120. The check below asks only for more than 30, so it doesn't
  // depend on how far the list glides or settles after the release.
  for (int i = 0; i < 4; ++i) {
    item->OnDrag({0, 30});
    Frames(1);
  }
  item->OnPress(false);
  Frames(30);
  EXPECT_GT(list->localPosition().y, top + 30);
  // The list scrolls vertically only, so its x must not have drifted.
  EXPECT_FLOAT_EQ(list->localPosition().x, 0);
}

// A group is built the first time it has a hero to show. After that it is kept and only switched
// off when empty, so a null group and a hidden one are different results here.
TEST_F(PartnerPopupTest, GroupsAppearAndHideWithTheHeroBag) {
  Collection({1, 2, 3, 4, 5, 6}, {});
  PartnerPopup* p = OpenPopup();
  ASSERT_NE(p, nullptr);
  PagePartner* page = p->m_partnerPartner.get();
  EXPECT_EQ(page->supportGroup(), nullptr);
  EXPECT_EQ(page->idleGroup(), nullptr);  // everyone stands in the team
  EXPECT_EQ(page->teamList().size(), 6u);
  // Two heroes leave the team, one of them into the support team.
  SetTeam({playertest::TeamEntry(0, 1, 0), playertest::TeamEntry(1, 2, 1), playertest::TeamEntry(2, 3, 2),
           playertest::TeamEntry(3, 4, 3)});
  Support({5});
  // Holding a reference keeps the first cell comparable after the update: the same object must
  // come back, not a new one with the same content.
  engine::Ref<PartnerItem> reused = page->teamList()[0];
  MsgManager::Instance().SendMsg(MsgID::HERO_BAG_UPDATE);
  Frames(1);
  ASSERT_TRUE(page->supportGroup() && page->idleGroup());
  EXPECT_EQ(page->teamList()[0].get(), reused.get());  // refilled in place
  EXPECT_EQ(page->teamList().size(), 6u);              // four heroes and two open positions
  // Hero 5 went to the support team, so of the two that left the team only hero 6 is idle.
  EXPECT_EQ(page->idleGroup()->m_numLabel->text(), "Idle (1)");
  EXPECT_FLOAT_EQ(Y(page->supportGroup()), 30 - 40 - 480);
  // The support hero returns to idle: its group hides and the idle one moves up.
  Support({});
  MsgManager::Instance().SendMsg(MsgID::HERO_BAG_UPDATE);
  Frames(1);
  EXPECT_FALSE(page->supportGroup()->gameObject()->activeSelf());
  // A hidden group takes no room: idle moves up to -490, exactly where the support group stood.
  EXPECT_FLOAT_EQ(Y(page->idleGroup()), 30 - 40 - 480);
  EXPECT_EQ(page->idleGroup()->m_numLabel->text(), "Idle (2)");
}

// Two bag updates in one frame (a combine's notice and its reply) fill the page once, but
// whatever changed between them shows.
TEST_F(PartnerPopupTest, ASecondUpdateInTheSameFrameShowsWhatChangedSinceTheFirst) {
  // One change made between two updates, how to read its effect from the page, and the text
  // expected there.
  struct Case {
    const char* name;
    std::function<void()> change;
    std::function<std::string(PagePartner*)> shown;
    std::string expected;
  };
  // Looks the hero up when the change runs, not when the table is built, because the package is
  // filled anew for each case. The position must exist: the result is used without a check.
  const auto hero = [this](int pos) { return player().heroPackage.Find(pos)->get(); };
  const Case cases[] = {
      {"nothing", [] {}, [](PagePartner* p) { return p->teamList()[1]->m_powerLabel->text(); },
       "Power 200"},
      {"a hero's power", [&] { hero(2)->mutable_fight_info()->set_power(999); },
       [](PagePartner* p) { return p->teamList()[1]->m_powerLabel->text(); }, "Power 999"},
      {"a hero's level", [&] { hero(2)->mutable_base_info()->set_hero_level(41); },
       [](PagePartner* p) { return p->teamList()[1]->m_levelLabel->text(); }, "41"},
      {"a hero evolved into another", [&] { hero(4)->mutable_base_info()->set_hero_id(10006); },
       [](PagePartner* p) { return p->idleList()[0]->m_nameLabel->text(); }, "Lan+2"},
      {"the role's name", [this] { player().roleName = "Qiu"; },
       [](PagePartner* p) { return p->teamList()[0]->m_nameLabel->text(); }, "Qiu"},
      {"the bag's room", [this] { player().heroPackageLimit = 60; },
       [](PagePartner* p) { return p->m_heroPackSize->text(); }, "5/60"},
      {"the player's level", [this] { player().level = 12; },
       [](PagePartner* p) { return p->m_TeamNumLabel->text(); }, "3/4"},
      {"the team", [this] { SetTeam({playertest::TeamEntry(0, 1, 0)}); },
       [](PagePartner* p) { return p->idleGroup()->m_numLabel->text(); }, "Idle (4)"},
      {"the support team", [this] { Support({}); },
       [](PagePartner* p) { return p->idleGroup()->m_numLabel->text(); }, "Idle (3)"},
      {"the list scrolled down", [] {},
       [](PagePartner* p) {
         // Here the reading itself does the work. The heroes are unchanged, but the content is
         // pushed to 200 and a further update sent in the same frame. That update must still put
         // the content back to 0, so a skipped fill may not leave the list scrolled.
         p->m_groupParent->set_localPosition({0, 200, 0});
         MsgManager::Instance().SendMsg(MsgID::HERO_BAG_UPDATE);
         return std::to_string(p->m_groupParent->localPosition().y);
       },
       std::to_string(0.0f)},
  };
  for (const Case& c : cases) {
    Collection({1, 2, 3}, {5});
    PartnerPopup* p = OpenPopup();
    ASSERT_NE(p, nullptr) << c.name;
    PagePartner* page = p->m_partnerPartner.get();
    ASSERT_TRUE(page && page->teamList().size() > 1 && page->idleGroup()) << c.name;
    // No frame runs between the two sends or before the check. The second update therefore has to
    // show the change at once, not on the next frame.
    MsgManager::Instance().SendMsg(MsgID::HERO_BAG_UPDATE);
    c.change();
    MsgManager::Instance().SendMsg(MsgID::HERO_BAG_UPDATE);
    EXPECT_EQ(c.shown(page), c.expected) << c.name;
    pm().CloseAllPopups();
    Frames(2);
    // The package is shared by the cases, so it is emptied once the popup has closed. Otherwise
    // heroes altered by one case could show in the next.
    player().heroPackage.Clear();
  }
}

TEST_F(PartnerPopupTest, IdleHeroesGoByQualityThenLevelThenTime) {
  struct Case {
    const char* name;
    // The expected value follows the usual comparison: -1 puts a first, 1 puts b first, 0 leaves
    // them equal.
    int idA, levelA, timeA, idB, levelB, timeB, expected;
  };
  const Case cases[] = {
      {"higher quality first", 10004, 1, 0, 10001, 50, 0, -1},
      {"same quality: higher level first", 10005, 20, 0, 10001, 30, 0, 1},
      {"same level: earlier first", 10005, 20, 5, 10001, 20, 9, -1},
      {"all equal", 10005, 20, 5, 10001, 20, 5, 0},
  };
  for (const Case& c : cases) {
    // The two heroes always differ in position and id, so the result 0 in the last case also shows
    // that neither of these breaks a tie.
    module_hero::PBHero a = playertest::Hero(1, c.idA, c.levelA);
    a.mutable_base_info()->set_get_time(c.timeA);
    module_hero::PBHero b = playertest::Hero(2, c.idB, c.levelB);
    b.mutable_base_info()->set_get_time(c.timeB);
    EXPECT_EQ(PagePartner::heroSortByColor(a, b), c.expected) << c.name;
  }
}

// The taps go in this order on purpose: opening the team screen closes the popup, so that tap
// comes last and the page is not touched after it.
TEST_F(PartnerPopupTest, TapsLeadToTheTeamTheDetailsOrTheHeroChange) {
  // The 0 leaves team position 1 open. The list shows the heroes first and the gaps after them, so
  // cells 0 to 5 stand for positions 0, 2, 1, 3, 4 and 5.
  Collection({1, 0, 3}, {5});
  PartnerPopup* p = OpenPopup();
  ASSERT_NE(p, nullptr);
  PagePartner* page = p->m_partnerPartner.get();
  // The second team hero stands at position 2: the team screen opens at that position, not at the gap.
  ASSERT_EQ(Positions(page->teamList()), (std::vector<int>{1, 3, -1, -1, -1, -1}));
  page->idleList()[0]->OnClickItem(nullptr);
  Frames(2);
  BundlePtr detail = BundleOf("panels/HeroDetailInfoPopup");
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(detail->getValue<int>("packpos"), page->idleList()[0]->HeroPos());
  EXPECT_EQ(detail->getValue<int>("btntype"), 1);
  EXPECT_TRUE(IsOpen(PartnerPopup::kPath));
  page->teamList()[2]->OnClickItem(nullptr);  // team position 1 is open
  Frames(2);
  BundlePtr change = BundleOf("panels/partner/PartnerChangePopup");
  ASSERT_NE(change, nullptr);
  EXPECT_EQ(change->getValue<int>("hero"), 1);
  EXPECT_EQ(change->getValue<int>("teamIndex"), 1);
  EXPECT_EQ(page->teamList()[1]->TeamIndex(), 2);
  page->teamList()[1]->OnClickItem(nullptr);
  Frames(2);
  BundlePtr team = BundleOf("panels/HeroTeamPopup");
  ASSERT_NE(team, nullptr);
  // Cell 1 holds the hero at position 2, and it is the position that is passed on, not the cell's
  // place in the list.
  EXPECT_EQ(team->getValue<int>("teamPos"), 2);
  EXPECT_EQ(team->getValue<int>("type"), 1);
  EXPECT_FALSE(IsOpen(PartnerPopup::kPath));
}

TEST_F(PartnerPopupTest, ALockedPositionShowsItsLevelAndOnlyAToast) {
  // The last argument sets the player's level to 2, one short of what the third position needs.
  Collection({1, 2, 3}, {}, 2);  // the third position opens at level 3
  PartnerPopup* p = OpenPopup();
  ASSERT_NE(p, nullptr);
  PartnerItem* third = p->m_partnerPartner->teamList()[2].get();
  ASSERT_NE(third, nullptr);
  EXPECT_TRUE(third->locked());
  EXPECT_EQ(third->unlockLevel(), 3);
  EXPECT_TRUE(third->m_filledGo->activeSelf());  // the hero it holds is still shown
  third->OnClickItem(nullptr);
  Frames(2);
  EXPECT_EQ(LastToast(), "Opens at 3");
  // No bundle means the team screen was not opened: the toast is all the tap does.
  EXPECT_EQ(BundleOf("panels/HeroTeamPopup"), nullptr);
}

TEST_F(PartnerPopupTest, TheIndexChoosesTheFirstPageAndPagesAreBuiltOnce) {
  Collection({1, 2}, {});
  auto bundle = std::make_shared<Bundle>();
  // Index 3 is the bonds page, the third tab from the left. The other pages are not initialised
  // until they are first chosen.
  bundle->setValue("index", 3);
  PartnerPopup* p = OpenPopup(bundle);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->tabIndex(), PartnerPopup::TabIndex::Lot);
  EXPECT_TRUE(p->m_tabLot->isChecked());
  EXPECT_FALSE(p->m_tabPartner->isChecked());
  EXPECT_TRUE(p->m_partnerLot->inited());
  EXPECT_FALSE(p->m_partnerPartner->inited());
  // A page is hidden by scaling it to 0, so checks on activeSelf would not tell whether it can be
  // seen.
  EXPECT_FLOAT_EQ(p->m_partnerPartner->transform()->localScale().x, 0);
  p->SetTabIndex(PartnerPopup::TabIndex::Partner);
  EXPECT_TRUE(p->m_partnerPartner->inited());
  EXPECT_FLOAT_EQ(p->m_partnerLot->transform()->localScale().x, 0);
  EXPECT_TRUE(p->m_partnerLot->gameObject()->activeSelf());  // hidden by scale only
}

TEST_F(PartnerPopupTest, AHiddenHeroPageShowsTheBagAsItIsWhenFirstShown) {
  Collection({1, 2}, {});
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("index", 3);
  PartnerPopup* p = OpenPopup(bundle);
  ASSERT_NE(p, nullptr);
  PagePartner* page = p->m_partnerPartner.get();
  ASSERT_NE(page, nullptr);
  // The bag changes twice while the bonds show: the hero page is left for its first showing.
  SetTeam({playertest::TeamEntry(0, 1, 0), playertest::TeamEntry(1, 2, 1), playertest::TeamEntry(2, 3, 2)});
  // The message reaches the popup while the hero page is hidden, so nothing may be built for it.
  // Its first showing reads the data as it then stands, with both changes in it.
  MsgManager::Instance().SendMsg(MsgID::HERO_BAG_UPDATE);
  Frames(1);
  Support({4});
  MsgManager::Instance().SendMsg(MsgID::HERO_BAG_UPDATE);
  Frames(1);
  EXPECT_FALSE(page->inited());
  EXPECT_EQ(page->teamGroup(), nullptr) << "nothing built for a page no one sees";
  p->SetTabIndex(PartnerPopup::TabIndex::Partner);
  // The page is filled within SetTabIndex, so no frame is needed before the check.
  ASSERT_TRUE(page->teamGroup() && page->supportGroup());
  EXPECT_EQ(Positions(page->teamList()), (std::vector<int>{1, 2, 3, -1, -1, -1}));
  EXPECT_EQ(Positions(page->supportList()), (std::vector<int>{4}));
  EXPECT_EQ(page->m_TeamNumLabel->text(), "3/6");
  // Once shown, a bag update refills it at once.
  Support({});
  MsgManager::Instance().SendMsg(MsgID::HERO_BAG_UPDATE);
  Frames(1);
  EXPECT_FALSE(page->supportGroup()->gameObject()->activeSelf());
}

TEST_F(PartnerPopupTest, ACombinationRevealsTheNewHeroThenReturnsToTheSouls) {
  Collection({1, 2}, {});
  std::vector<int> revealed;
  FCallBack done;
  // Stands in for the card reveal: it notes the hero and keeps the callback, so the test decides
  // when the reveal ends.
  PartnerPopup::SetObtainCardReveal([&](int heroId, FCallBack call) {
    revealed.push_back(heroId);
    done = std::move(call);
  });
  PartnerPopup* p = OpenPopup();
  ASSERT_NE(p, nullptr);
  auto res = std::make_shared<module_hero::PBMsgHeroComposeRes>();
  // No hero stands at position 99, so the first message has to log one error and reveal nothing.
  res->set_hero_pos(99);
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("res", res);
  MsgManager::Instance().SendMsg(MsgID::SOUL_COMBINE_FINISHED, bundle);
  EXPECT_EQ(errorsLogged(" the heroPos is Errow : 99"), 1);
  EXPECT_TRUE(revealed.empty());
  // The bundle holds the same shared response, so changing it here changes what the second message
  // carries.
  res->set_hero_pos(4);
  MsgManager::Instance().SendMsg(MsgID::SOUL_COMBINE_FINISHED, bundle);
  EXPECT_EQ(revealed, (std::vector<int>{10004}));
  ASSERT_TRUE(done);
  uitest::RegisterPanel("panels/MainMenuPanel");
  done();
  Frames(3);
  BundlePtr menu = BundleOf("panels/MainMenuPanel");
  ASSERT_NE(menu, nullptr);
  // Ending the reveal opens the main menu with a callback in its bundle. Running that callback
  // opens the popup again, this time on the souls page.
  FCallBack reopen = menu->getValue<FCallBack>("callback");
  ASSERT_TRUE(reopen);
  reopen();
  Frames(3);
  PartnerPopup* again = Open<PartnerPopup>(PartnerPopup::kPath);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->tabIndex(), PartnerPopup::TabIndex::Fragment);
}

TEST_F(PartnerPopupTest, TheSoulTabsRedDotFollowsTheMenuDot) {
  Collection({1}, {});
  PartnerPopup* p = OpenPopup();
  ASSERT_NE(p, nullptr);
  ASSERT_NE(p->redDotFragment(), nullptr);
  auto dot = [](bool on) {
    auto b = std::make_shared<Bundle>();
    b->setValue("mainmenu", on);
    MsgManager::Instance().SendMsg(MsgID::MAINMENU_HEROS_DOT, b);
  };
  dot(true);
  EXPECT_TRUE(p->redDotFragment()->activeSelf());
  // Sent while the dot is on, so that ignoring the message can be told from reading a missing
  // bundle as "off".
  MsgManager::Instance().SendMsg(MsgID::MAINMENU_HEROS_DOT);  // no bundle: ignored
  EXPECT_TRUE(p->redDotFragment()->activeSelf());
  dot(false);
  EXPECT_FALSE(p->redDotFragment()->activeSelf());
}

}  // namespace
