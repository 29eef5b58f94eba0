/*
 * Drives the xinji popup through a scene with small config tables, a fake bag and a record of the
 * sent requests. The fixture sets up the tables, Hero() adds a hero and OpenAt() opens the popup
 * on it, in that order, since the popup reads the hero when it opens. The tests then call the
 * popup's handlers directly or send bus messages, and check labels, active objects and the
 * requests that went out. The static helpers are tested without opening anything.
 */
#include "hero/xinji_popup.h"

#include <gtest/gtest.h>

#include "config/tables/pet_xinji.h"
#include "hero/hero_test_support.h"
#include "xinji/module_xinji.pb.h"

namespace {

// Holds the tables and the role that the tests share; a test adds its own hero, and changes the
// role or the bag where it needs to.
class XinjiTest : public herotest::Scene {
 protected:
  XinjiTest() {
    AddRows(ConfigFile::item_config,
            "row { ItemId: 21801 ItemType: 2 ItemName: \"Jade heart\" ItemColor: 3 ItemRes: \"xj1\" }\n"
            "row { ItemId: 21802 ItemType: 2 ItemName: \"Iron will\" ItemColor: 4 ItemRes: \"xj2\" }\n"
            "row { ItemId: 33 ItemType: 1 ItemName: \"Wit\" }\n");
    // Xinji 21801 ends at level 2, so a single upgrade takes it to its last level. Xinji 21802 has
    // five levels, enough to search for a level from above and from below.
    AddRows(ConfigFile::xinji_level_config,
            "row { XinjiId: 21801 XinjiLevel: 1 XinjiExp: 0 XinjiValueType: 1 XinjiValue: 20 }\n"
            "row { XinjiId: 21801 XinjiLevel: 2 XinjiExp: 100 XinjiValueType: 1 XinjiValue: 45 }\n"
            "row { XinjiId: 21802 XinjiLevel: 1 XinjiExp: 0 XinjiValueType: 5 XinjiValue: 150 }\n"
            "row { XinjiId: 21802 XinjiLevel: 2 XinjiExp: 100 XinjiValueType: 5 XinjiValue: 200 }\n"
            "row { XinjiId: 21802 XinjiLevel: 3 XinjiExp: 300 XinjiValueType: 5 XinjiValue: 250 }\n"
            "row { XinjiId: 21802 XinjiLevel: 4 XinjiExp: 600 XinjiValueType: 5 XinjiValue: 300 }\n"
            "row { XinjiId: 21802 XinjiLevel: 5 XinjiExp: 1000 XinjiValueType: 5 XinjiValue: 350 }\n");
    // A hero at level 45 has all four slots open, one at level 5 has none.
    AddRows(ConfigFile::xinji_unlock_config,
            "row { XinjiIndex: 1 RoleLevel: 10 }\nrow { XinjiIndex: 2 RoleLevel: 20 }\n"
            "row { XinjiIndex: 3 RoleLevel: 30 }\nrow { XinjiIndex: 4 RoleLevel: 40 }\n");
    // Percentage decides how XinjiValue is printed: type 1 shows 20 as "+20", type 5 shows 150 as
    // "+1.5%".
    AddRows(ConfigFile::properity_config,
            "row { ProperityId: 1 ProperityName: \"Attack\" Percentage: 0 }\n"
            "row { ProperityId: 5 ProperityName: \"Critical\" Percentage: 1 }\n");
    AddRows(ConfigFile::ui_effect_config, "row { effectId: 9000000 effectUrl: \"effects/ui_xinji_levelup\" }\n");
    uitest::RegisterPanel("effects/ui_xinji_levelup");
    OpenWith({"XinjiSkillConfig", "BackgroundTexConfig", "UIEffectConfig"});
    uitest::RegisterPanel("panels/ItemCollectPopup");
    // Exactly the price of level 2 of xinji 21801, so an upgrade is affordable unless a test
    // lowers it.
    player().xinjiExp = 100;
  }
  // A hero of that level whose first `records` slots hold xinji 21801 at level 1.
  void Hero(int level, int records) {
    // The hero stands at position 2, which OpenAt() passes as "HeroPos" and the upgrade request
    // has to carry.
    module_hero::PBHero h = playertest::Hero(2, 102, level);
    for (int i = 1; i <= records; ++i) {
      module_xinji::PBClientXinji* x = h.mutable_xinji()->add_xinji();
      // Record positions are 1-based like the slots, so the loop starts at 1.
      x->set_xinji_pos(i);
      x->set_xinji_id(21801);
      x->set_xinji_lvl(1);
    }
    AddHeroes({h});
  }
  // Runs a few frames before looking the popup up. The result can be null, so callers assert on it
  // first.
  XinjiPopup* OpenAt(int slot) {
    auto b = std::make_shared<Bundle>();
    b->setValue("HeroPos", 2);
    b->setValue("XinjiIndex", slot);
    pm().ShowPopup(XinjiPopup::kPath, b);
    Frames(3);
    return Open<XinjiPopup>(XinjiPopup::kPath);
  }
};

// One hundred units make one percent. The cases cover no decimals (1500), one (110), two (1234)
// and a value below one percent that needs a padding zero (5 gives "0.05%").
TEST_F(XinjiTest, PercentValuesShowTheirDecimalsOnlyWhenNeeded) {
  const std::pair<int, const char*> cases[] = {{100, "1%"},   {110, "1.1%"},  {111, "1.11%"},
                                               {1500, "15%"}, {150, "1.5%"}, {1234, "12.34%"}, {5, "0.05%"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(XinjiUpgradePanel::calcValue(true, value), text) << value;
  EXPECT_EQ(XinjiUpgradePanel::calcValue(false, 1234), "1234");
}

// The rows of 21802 stand at 0, 100, 300, 600 and 1000 experience. 400 lies between levels 3 and
// 4: coming from level 3 the answer is 4, coming from level 5 or 7 it is 3. 2000 is beyond the
// last row and stays at level 5.
TEST_F(XinjiTest, TheOfferedXinjiMatchesTheExperienceSpent) {
  const struct {
    int exp, level, answer;
  } cases[] = {{300, 3, 3}, {400, 3, 4}, {400, 5, 3}, {100, 4, 3}, {2000, 5, 5}, {400, 7, 3}};
  for (const auto& c : cases) {
    const XinjiLevelData* r = XinjiChangePanel::getTargetLevel(c.exp, c.level, 21802);
    ASSERT_NE(r, nullptr) << c.exp << "/" << c.level;
    EXPECT_EQ(r->XinjiLevel, c.answer) << c.exp << "/" << c.level;
  }
  // An id without rows gives null, which callers have to expect.
  EXPECT_EQ(XinjiChangePanel::getTargetLevel(100, 3, 99999), nullptr);
}

TEST_F(XinjiTest, FewerRecordsThanSlotsLeaveTheRestEmpty) {
  Hero(45, 1);
  XinjiPopup* p = OpenAt(1);
  ASSERT_NE(p, nullptr);
  // Four slots are open although the hero has one record: the level opens them, not the records.
  EXPECT_EQ(p->unlockNum(), 4);
  ASSERT_EQ(p->_items.size(), 4u);
  EXPECT_EQ(p->_items[0]->XinjiId(), 21801);
  EXPECT_EQ(p->_items[3]->XinjiId(), 0);
  EXPECT_EQ(p->_upgradePanel->_xinjiName->text(), "[00b4ff]Jade heart[-]");
  // Slot 4 is open but holds nothing: it is shown as empty, selected, with nothing to raise.
  p->onItemClick(p->_items[3].get());
  EXPECT_EQ(p->xinjiIndex(), 4);
  EXPECT_FALSE(p->_rightArrow->activeSelf());
  EXPECT_TRUE(p->_leftArrow->activeSelf());
  EXPECT_EQ(p->_upgradePanel->_xinjiName->text(), "No xinji in this slot yet");
  EXPECT_EQ(p->_upgradePanel->_descriptionCurrent->text(), "");
  // The experience held stays visible; the price alone turns into "-".
  EXPECT_EQ(p->_upgradePanel->_consume->text(), "Cost: [00980b]100[-]/-");
  EXPECT_EQ(p->_upgradePanel->Consume(), 0);
  EXPECT_FALSE(p->_items[0]->_select->activeSelf());
  EXPECT_TRUE(p->_items[3]->_select->activeSelf());
  // Drops what opening the popup sent, so the check below sees this click alone.
  ForgetSent();
  p->onUpgrade(nullptr);
  EXPECT_TRUE(SentOf<module_xinji::PBMsgXinjiUpgradeReq>(module_xinji::ID_C2S_XINJI_UPGRADE_REQ).empty());
  // With no request out there is no reply to free the lock, so taking it here would leave the
  // buttons waiting.
  EXPECT_FALSE(p->requestPending());
  // Back on the filled slot, its xinji shows again.
  p->onItemClick(p->_items[0].get());
  EXPECT_EQ(p->_upgradePanel->_xinjiName->text(), "[00b4ff]Jade heart[-]");
  EXPECT_EQ(p->_upgradePanel->_descriptionCurrent->text(), "Attack +20");
}

// The opposite case: four records exist, but level 5 is below the first threshold of 10, so no
// slot opens.
TEST_F(XinjiTest, BelowEveryUnlockLevelAllSlotsAreLocked) {
  Hero(5, 4);
  XinjiPopup* p = OpenAt(1);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->unlockNum(), 0);
  EXPECT_FALSE(p->_leftArrow->activeSelf());
  EXPECT_FALSE(p->_rightArrow->activeSelf());
  for (auto& item : p->_items) EXPECT_TRUE(item->_lock->activeSelf());
  p->onItemClick(p->_items[2].get());
  // The click on locked slot 3 leaves the selection on slot 1.
  EXPECT_EQ(p->xinjiIndex(), 1);
  EXPECT_EQ(LastToast(), "The hero opens this slot at a higher level");
}

TEST_F(XinjiTest, TheLockIsReleasedByAnErrorARefreshOrAResult) {
  Hero(45, 2);
  // Each event gets a popup of its own, because the lock has to be taken afresh before the event
  // can free it.
  for (int event : {MsgID::ON_SERVER_ERROR, MsgID::UPDATE_ROLE_BASE_INFO, MsgID::XINJI_CHANGE_NOTIFY,
                    MsgID::XINJI_REPLACE_NOTIFY}) {
    SCOPED_TRACE(event);
    XinjiPopup* p = OpenAt(1);
    ASSERT_NE(p, nullptr);
    ForgetSent();
    p->onUpgrade(nullptr);
    EXPECT_TRUE(p->requestPending());
    // The lock is held from here on, so none of the next four calls may send a request or move the
    // selection.
    p->onUpgrade(nullptr);
    p->onChange(1);
    p->onReplace(nullptr);
    p->onIndexChange(1);
    EXPECT_EQ(p->xinjiIndex(), 1);  // the arrows wait too
    const auto ups = SentOf<module_xinji::PBMsgXinjiUpgradeReq>(module_xinji::ID_C2S_XINJI_UPGRADE_REQ);
    ASSERT_EQ(ups.size(), 1u);
    EXPECT_EQ(ups[0].hero_pos(), 2);
    EXPECT_EQ(ups[0].xinji_pos(), 1);
    // The keys of a re-roll result; the same bundle goes with each event to keep the loop uniform.
    auto b = std::make_shared<Bundle>();
    b->setValue("index", 1);
    b->setValue("targetId", 21802);
    MsgManager::Instance().SendMsg(event, b);
    Frames(1);
    EXPECT_FALSE(p->requestPending());
    // A request that goes out now proves the lock is free. The earlier onChange(1) was refused, so
    // exactly one re-roll is expected, and type 2 makes it the high-grade one.
    p->onChange(2);
    const auto rolls = SentOf<module_xinji::PBMsgXinjiXilianReq>(module_xinji::ID_C2S_XINJI_XILIAN_REQ);
    ASSERT_EQ(rolls.size(), 1u);
    EXPECT_EQ(rolls[0].xilian_type(), module_xinji::E_XILIAN_TYPE_HIGH_GRADE);
    // Closes the popup so the next pass opens a new one rather than meeting this one.
    pm().CloseAllPopups();
    Frames(3);
  }
}

TEST_F(XinjiTest, ShortOfXinjiExperienceTheSourcesOpenInstead) {
  Hero(45, 1);
  // One short of the price of 100.
  player().xinjiExp = 99;
  XinjiPopup* p = OpenAt(1);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->_upgradePanel->Consume(), 100);
  EXPECT_EQ(p->_upgradePanel->_consume->text(), "Cost: [ff0000]99[-]/100");
  ForgetSent();
  p->onUpgrade(nullptr);
  Frames(3);
  EXPECT_TRUE(SentOf<module_xinji::PBMsgXinjiUpgradeReq>(module_xinji::ID_C2S_XINJI_UPGRADE_REQ).empty());
  BundlePtr b = BundleOf("panels/ItemCollectPopup");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->getValue<int>("item_id"), 33);
  EXPECT_EQ(b->getValue<int>("max"), 100);
  // The collect popup replaces this one instead of lying on top of it.
  EXPECT_FALSE(IsOpen(XinjiPopup::kPath));
}

TEST_F(XinjiTest, AnUpgradeOfTheShownSlotPlaysItsEffectOnce) {
  Hero(45, 1);
  XinjiPopup* p = OpenAt(1);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->_upgradePanel->_descriptionCurrent->text(), "Attack +20");
  EXPECT_EQ(p->_upgradePanel->_descriptionNext->text(), "Attack +45");
  // Works on a copy and puts it back with Set, so the popup meets the new level through the
  // refresh, as it would after a server update.
  auto h = std::make_shared<module_hero::PBHero>(*player().getHeroPkgInfoAt(2));
  h->mutable_xinji()->mutable_xinji(0)->set_xinji_lvl(2);
  player().heroPackage.Set(2, h);
  MsgManager::Instance().SendMsg(MsgID::UPDATE_ROLE_BASE_INFO);
  Frames(1);
  EXPECT_EQ(p->_upgradePanel->effectsPlayed(), 1);
  // The last level: nothing more to raise, the cost reads "-".
  EXPECT_EQ(p->_upgradePanel->Consume(), 0);
  EXPECT_EQ(p->_upgradePanel->_consume->text(), "Cost: [00980b]100[-]/-");
  // The same level again: a refresh without a change must not replay the effect.
  MsgManager::Instance().SendMsg(MsgID::UPDATE_ROLE_BASE_INFO);
  Frames(1);
  EXPECT_EQ(p->_upgradePanel->effectsPlayed(), 1);
}

TEST_F(XinjiTest, LevelUpEffectsDoNotPileUp) {
  Hero(45, 1);
  XinjiPopup* p = OpenAt(1);
  ASSERT_NE(p, nullptr);
  // Called back to back, before a frame has passed between the effects.
  for (int i = 0; i < 3; ++i) p->_upgradePanel->PlayEffect();
  Frames(1);
  EXPECT_EQ(p->_upgradePanel->effectsPlayed(), 3);
  EXPECT_EQ(p->_upgradePanel->_effectRoot->childCount(), 1);
}

// The tab is asked for through the opening bundle, which holds it as an int, hence the cast. The
// popup still opens, but on no tab.
TEST_F(XinjiTest, TheReRollTabCannotBeEntered) {
  Hero(45, 1);
  auto b = std::make_shared<Bundle>();
  b->setValue("HeroPos", 2);
  b->setValue("XinjiIndex", 1);
  b->setValue("TabIndex", static_cast<int>(xinji::TabIndex::Change));
  pm().ShowPopup(XinjiPopup::kPath, b);
  Frames(3);
  XinjiPopup* p = Open<XinjiPopup>(XinjiPopup::kPath);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->tab(), xinji::TabIndex::None);
  EXPECT_EQ(LastToast(), "Not open yet");
}

TEST_F(XinjiTest, AReRollResultFillsTheReRollPanel) {
  Hero(45, 1);
  // Three of stone 21707 and none of 21708, which gives the "3/1" and "0/1" checked below.
  FillBag({playertest::Grid(1, 21707, 3)});
  XinjiPopup* p = OpenAt(1);
  ASSERT_NE(p, nullptr);
  auto b = std::make_shared<Bundle>();
  b->setValue("index", 1);
  b->setValue("targetId", 21802);
  MsgManager::Instance().SendMsg(MsgID::XINJI_CHANGE_NOTIFY, b);
  Frames(1);
  XinjiChangePanel* c = p->_changePanel.get();
  EXPECT_TRUE(c->_hasTarget->activeSelf());
  EXPECT_FALSE(c->_noTarget->activeSelf());
  EXPECT_EQ(c->_targetName->text(), "[c800ff]Iron will[-]");
  EXPECT_EQ(c->_targetDescription->text(), "Critical +1.5%");  // experience 0: its level 1
  EXPECT_EQ(c->_XjStoneCount->text(), "3/1");
  EXPECT_EQ(c->_SXjStoneCount->text(), "0/1");
  // Sent without a bundle: the replacement is confirmed and the offer has to disappear.
  MsgManager::Instance().SendMsg(MsgID::XINJI_REPLACE_NOTIFY);
  Frames(1);
  EXPECT_FALSE(c->_hasTarget->activeSelf());
  EXPECT_TRUE(c->_noTarget->activeSelf());
}

TEST_F(XinjiTest, TheMarkerHopsOnceASlotEveryTenthOfASecond) {
  Hero(45, 1);
  XinjiPopup* p = OpenAt(1);
  ASSERT_NE(p, nullptr);
  // Six hops wrap once around the four slots: 6 - 4 = 2.
  p->onPlayMoveAnimation(6);
  EXPECT_TRUE(p->requestPending());
  EXPECT_TRUE(p->_XilainSelectIcon->activeSelf());
  // Eight frames of 0.1 s make 0.8 s, a little more than the 0.6 s that six hops take.
  Frames(8, 0.1f);
  EXPECT_EQ(p->markerIndex(), 2);  // six hops over four slots
  EXPECT_FALSE(p->requestPending());
}

}  // namespace
