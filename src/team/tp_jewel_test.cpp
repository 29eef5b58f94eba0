/*
 * Opens the team screen on its gem page and checks the sockets, the rows beside them, the buttons
 * and the red dots. A test that needs a certain bag, inlaid gem or team sets it before calling
 * OpenJewel, so that the page is built from it. Taps are made by calling the handlers directly,
 * and some frames are run before the popups they lead to are looked up.
 */
#include "team/tp_jewel.h"

#include <gtest/gtest.h>

#include "core/game_status.h"
#include "core/msg_id.h"
#include "net/net_manager.h"
#include "shop/module_shop.pb.h"
#include "team/tp_equip_test_support.h"
#include "uikit/draw_order.h"

namespace {

class TpJewelTest : public teamtest::TabsScene {
 protected:
  // Keeps the popup in team, so that a test can close it or press its buttons later. The returned
  // tab may be null, which is why callers assert it first.
  TpJewel* OpenJewel(int teamPos = 1) {
    team = OpenTeamAt(teamPos, static_cast<int>(HeroTeamType::Jewel));
    return Shown<TpJewel>(team);
  }
  static std::string LockText(TpJewelShow* s) {
    engine::Transform* t = s && s->mLock ? s->mLock->transform()->Find("lockLabel") : nullptr;
    auto* l = t ? t->gameObject()->GetComponent<uikit::UILabel>() : nullptr;
    return l ? l->text() : "<none>";
  }
  HeroTeamPopup* team = nullptr;
};

TEST_F(TpJewelTest, TheGemButtonShowsTheTabWithASocketAndARowPerSocket) {
  TpJewel* tab = OpenJewel();
  ASSERT_NE(tab, nullptr);
  EXPECT_FALSE(IsOpen("panels/EquipTeamPopup"));
  ASSERT_EQ(tab->mJewels.size(), 4u);
  ASSERT_EQ(tab->rows().size(), 4u);
  // Rows are stored from 0 but carry indices from 1: rows()[2] has index 3 and sits at y = -210.
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(tab->rows()[i]->mType, TpEquipDragItem::EquipType::Jewel) << i;
    EXPECT_EQ(tab->rows()[i]->index(), static_cast<int>(i) + 1) << i;
    EXPECT_FLOAT_EQ(tab->rows()[i]->transform()->localPosition().y, -105.0f * static_cast<float>(i)) << i;
  }
}

TEST_F(TpJewelTest, ASocketBelowItsUnlockLevelShowsOnlyTheLockAndIgnoresTaps) {
  // The bag holds a gem on purpose: the lock has to win over it, or the row would read "A gem is
  // ready" instead of the level text.
  FillBag({playertest::Grid(301, 14001, 1, 14, 3)});
  TpJewel* tab = OpenJewel();
  ASSERT_NE(tab, nullptr);
  TpJewelShow* second = tab->mJewels[1].get();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->unlockLevel(), 40);
  EXPECT_TRUE(second->mLock->activeSelf());
  EXPECT_EQ(LockText(second), "Opens at level 40");
  EXPECT_FALSE(second->mGoHave->activeSelf());
  EXPECT_FALSE(second->mGoNone->activeSelf());
  EXPECT_FALSE(second->levelGo->activeSelf());
  // Both the socket and its row are tapped, and the number of open panels must be the same two
  // frames later.
  const size_t before = pm().panelDatas().size();
  second->OnClick();
  tab->rows()[1]->OnClick();
  Frames(2);
  EXPECT_EQ(pm().panelDatas().size(), before);
  EXPECT_EQ(tab->rows()[1]->mLabelTip->text(), "Opens at level 40");
}

TEST_F(TpJewelTest, AnOpenSocketLeadsToTheSourcesOrTheInlayScreen) {
  // path is the popup a tap on the first socket must open, and withData tells whether its bundle
  // carries jewel_data. level is compared only when a gem is inlaid.
  struct Case {
    const char* name;
    bool gemInBag, gemInlaid;
    const char* path;
    bool withData;
    const char* level;
    const char* rowTip;
  };
  const Case cases[] = {
      {"no gem at all", false, false, "panels/ItemCollectPopup", false, "", "No gem"},
      {"a gem in the bag", true, false, "panels/JewelInlayPopup", false, "", "A gem is ready"},
      {"a gem in the socket", false, true, "panels/JewelInlayPopup", true, "+3", ""},
  };
  // Bag, inlaid gems and team are all set anew in each round, so that nothing of the case before
  // decides what the socket shows.
  for (const Case& c : cases) {
    std::vector<module_props::PBPropsGrid2> bag;
    if (c.gemInBag) bag.push_back(playertest::Grid(301, 14001, 1, 14, 3));
    FillBag(bag);
    player().jewelPackage.Clear();
    // An inlaid gem needs two matching entries: the grid stored under 401 in jewelPackage, and the
    // slot {1, 401} in the team entry, whose 1 is the index of the first socket.
    if (c.gemInlaid) player().jewelPackage.Add(401, std::make_shared<module_props::PBPropsGrid2>(playertest::Grid(401, 14001, 1, 14, 3)));
    SetTeam({playertest::TeamEntry(0, 1, 0), playertest::TeamEntry(1, 2, 1, {}, {}, c.gemInlaid ? std::vector<playertest::Slot>{{1, 401}} : std::vector<playertest::Slot>{}),
             playertest::TeamEntry(2, 3, 2)});
    TpJewel* tab = OpenJewel();
    ASSERT_NE(tab, nullptr) << c.name;
    TpJewelShow* first = tab->mJewels[0].get();
    EXPECT_FALSE(first->mLock->activeSelf()) << c.name;
    // A gem that only lies in the bag does not fill the socket: stateNull stays true in the second
    // case, though the row's text and the popup change.
    EXPECT_EQ(first->stateNull(), !c.gemInlaid) << c.name;
    EXPECT_EQ(first->levelGo->activeSelf(), c.gemInlaid) << c.name;
    if (c.gemInlaid) {
      EXPECT_EQ(first->labelLevel->text(), c.level) << c.name;
      ASSERT_NE(first->card(), nullptr) << c.name;
      EXPECT_EQ(first->card()->ItemId(), 14001) << c.name;
    }
    EXPECT_EQ(tab->rows()[0]->mLabelTip->text(), c.rowTip) << c.name;
    first->OnClick();
    Frames(2);
    BundlePtr b = BundleOf(c.path);
    ASSERT_NE(b, nullptr) << c.name;
    if (std::string(c.path) == "panels/ItemCollectPopup") {
      EXPECT_EQ(b->getValue<int>("item_id"), 404) << c.name;
    } else {
      EXPECT_EQ(b->getValue<int>("teamPos"), 1) << c.name;
      EXPECT_EQ(b->getValue<int>("index"), 1) << c.name;
      EXPECT_EQ(b->contains("jewel_data"), c.withData) << c.name;
    }
    // The popup and then the team screen are closed, and two frames run, before the next round
    // opens the screen again.
    pm().ClosePopup(c.path);
    pm().ClosePopup(team->gameObject());
    Frames(2);
  }
}

// The gem's level and its plate are drawn over the gem's card in the socket.
TEST_F(TpJewelTest, AnInlaidGemsLevelIsDrawnOverItsCard) {
  FillBag({});
  player().jewelPackage.Add(401, std::make_shared<module_props::PBPropsGrid2>(playertest::Grid(401, 14001, 1, 14, 3)));
  SetTeam({playertest::TeamEntry(0, 1, 0), playertest::TeamEntry(1, 2, 1, {}, {}, {{1, 401}}),
           playertest::TeamEntry(2, 3, 2)});
  TpJewel* tab = OpenJewel();
  ASSERT_NE(tab, nullptr);
  Frames(2);
  TpJewelShow* first = tab->mJewels[0].get();
  ASSERT_NE(first->card(), nullptr);
  ASSERT_TRUE(first->levelGo->activeInHierarchy());
  const auto* plate = first->levelGo->transform()->Find("LevelBg")->GetComponent<uikit::UIWidget>();
  // Plate and label are each compared with every card widget found, since a single one drawn
  // higher could cover the level.
  for (const uikit::UIWidget* w : first->card()->gameObject()->GetComponentsInChildren<uikit::UIWidget>(false)) {
    EXPECT_TRUE(uikit::DrawnOver(plate, w)) << w->gameObject()->name();
    EXPECT_TRUE(uikit::DrawnOver(first->labelLevel.get(), w)) << w->gameObject()->name();
  }
}

TEST_F(TpJewelTest, InStoreReviewTheExchangeButtonIsGoneAndTheBagSitsAtTheOrigin) {
  // Set before the tab is opened, so that the tab is laid out with the flag on.
  GameStatus::IsAppStoreShielding = true;
  TpJewel* tab = OpenJewel();
  ASSERT_NE(tab, nullptr);
  EXPECT_FALSE(tab->mBtnExChange->activeSelf());
  EXPECT_FLOAT_EQ(tab->mBtnBag->transform()->localPosition().x, 0.0f);
  GameStatus::IsAppStoreShielding = false;
}

TEST_F(TpJewelTest, TheButtonsOpenComposingTheBagAndTheShop) {
  TpJewel* tab = OpenJewel();
  ASSERT_NE(tab, nullptr);
  tab->onClickCombine();
  Frames(2);
  EXPECT_TRUE(IsOpen("panels/JewelComposePopup"));
  tab->onClickBag();
  Frames(2);
  ASSERT_NE(BundleOf("panels/PackPopup"), nullptr);
  EXPECT_TRUE(BundleOf("panels/PackPopup")->contains("Index"));
  tab->onClickExChange();
  Frames(1);
  EXPECT_EQ(LastToast(), "Coming soon");
  // What was sent while the screen opened is dropped, so a shop request found below must come from
  // the tap.
  ForgetSent();
  tab->onClickShop();
  // One network update is run by hand before the peer's frames are read.
  NetManager::Instance().Update(0);
  bool asked = false;
  for (const auto& f : world.peer->frames()) asked = asked || f.id == module_shop::ID_SHOP_GOODS_REQ;
  EXPECT_TRUE(asked);
}

TEST_F(TpJewelTest, TheStrengthenAllResultOpensItsPopupFromTheShownTabOnly) {
  // The equipment tab is made first, then the gem tab is shown: only the shown one presents the result.
  team = OpenTeamAt(1, static_cast<int>(HeroTeamType::Equip));
  ASSERT_NE(team, nullptr);
  // This button moves the popup from the equipment tab to the gem tab, which leaves two tabs made
  // and one shown.
  team->onClickEvolution();
  Frames(2);
  ASSERT_NE(Shown<TpJewel>(team), nullptr);
  // Sent through the message manager and not to one tab, so that a hidden tab listening for it
  // would have its chance to answer too. Its answer would make the count below 2.
  MsgManager::Instance().SendMsg(MsgID::EQUIP_UPGRATE_All, std::make_shared<Bundle>());
  Frames(2);
  int opened = 0;
  for (const auto& d : pm().panelDatas()) opened += d->path() == "panels/EquipsUpPopup";
  EXPECT_EQ(opened, 1);
}

TEST_F(TpJewelTest, SocketRedDotsFollowTheStatus) {
  TpJewel* tab = OpenJewel();
  ASSERT_NE(tab, nullptr);
  TeamPosStatus status;
  // The keys here count from 0, unlike the rows' indices: key 1 lights the second dot. Sockets
  // without an entry must have their dots off.
  status.mDicJewels = {{1, true}};
  tab->onRefreshStatus(status);
  const bool expected[] = {false, true, false, false};
  ASSERT_EQ(tab->mGoRedDots.size(), 4u);
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(tab->mGoRedDots[i]->activeSelf(), expected[i]) << i;
}

}  // namespace
