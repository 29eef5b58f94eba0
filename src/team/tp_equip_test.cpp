/*
 * Drives the equipment tab through the team screen and checks what it shows, opens and sends. A
 * test sets the bag, the team and the role level, opens the tab with OpenEquip, calls a click
 * handler or sends a message, lets a few frames pass, and then reads labels, toasts, open panels
 * or recorded requests. Player state belongs before OpenEquip when the rows are to show it, as
 * they are drawn from it. ForgetSent stands before the click under test, so that requests from
 * opening the screen are not counted.
 */
#include "team/tp_equip.h"

#include <gtest/gtest.h>

#include "core/game_status.h"
#include "core/msg_id.h"
#include "engine/resources.h"
#include "equip/equip_change_popup.h"
#include "equip/equip_detail_popup.h"
#include "hero/module_hero.pb.h"
#include "team/tp_equip_test_support.h"

namespace {

using Row = TpEquipDragItem;

// Gives the tests one shared team of three on top of the tables and texts of TabsScene. A test
// that needs other gear calls FillBag or SetTeam again with the complete new list before it opens
// the tab.
class TpEquipTest : public teamtest::TabsScene {
 protected:
  // Wu (team position 1) wears the sword (level 12) and the hairpin (level 2);
  // two hats are free, the boots are worn by the leader, nobody has a robe.
  TpEquipTest() {
    // The first number of a grid is the bag position that team slots refer to, the second the item
    // id and the last the strengthening level. So 101 is a level 12 sword, and slot entry {1, 101}
    // below wears it.
    FillBag({playertest::Grid(101, 30001, 1, 3, 12), playertest::Grid(102, 31001, 1, 3, 5),
             playertest::Grid(103, 31002, 1, 3, 1), playertest::Grid(105, 33001, 1, 3, 4),
             playertest::Grid(201, 13001, 1, 13, 2)});
    // An entry starts with the team position and the hero's pack position, and ends with the
    // equipment slots and then the keepsake slots as {slot, bag position}. Slots count from 1.
    SetTeam({playertest::TeamEntry(0, 1, 0, {{4, 105}}), playertest::TeamEntry(1, 2, 1, {{1, 101}}, {{1, 201}}),
             playertest::TeamEntry(2, 3, 2)});
  }
  // Remembers the screen in `team` so that a test can close it, and returns null when the shown
  // tab is of another kind. Callers therefore assert the result before using it.
  TpEquip* OpenEquip(int teamPos = 1) {
    team = OpenTeamAt(teamPos, static_cast<int>(HeroTeamType::Equip));
    return Shown<TpEquip>(team);
  }
  static std::string Text(const engine::Ref<uikit::UILabel>& l) { return l ? l->text() : "<none>"; }
  std::vector<module_hero::PBMsgWearEquipReq> Wears() { return SentOf<module_hero::PBMsgWearEquipReq>(module_hero::ID_WEAR_EQUIP_REQ); }

  HeroTeamPopup* team = nullptr;
};

// Pack position 2 comes from the fixture's entry for team position 1, which shows that the tab
// looks the hero up instead of reusing the team position.
TEST_F(TpEquipTest, TheEquipmentButtonShowsTheTabWithSixRowsInsteadOfAnotherScreen) {
  TpEquip* tab = OpenEquip();
  ASSERT_NE(tab, nullptr);
  EXPECT_FALSE(IsOpen("panels/EquipTeamPopup"));
  EXPECT_EQ(tab->teamPos(), 1);
  EXPECT_EQ(tab->packPos(), 2);
  ASSERT_EQ(tab->rows().size(), 6u);
  for (size_t i = 0; i < tab->rows().size(); ++i) {
    ASSERT_NE(tab->rows()[i], nullptr);
    // Rows hang downwards by 105 each: row 0 at 0, row 1 at -105, row 5 at -525.
    EXPECT_FLOAT_EQ(tab->rows()[i]->transform()->localPosition().y, -105.0f * static_cast<float>(i)) << i;
  }
  // The row template stays in the tab as the source of the copies, so it has to be there and
  // hidden; if active it would show as a seventh row.
  ASSERT_NE(tab->mEquipProto, nullptr);
  EXPECT_FALSE(tab->mEquipProto->activeSelf());
}

// Rows 0 to 3 are equipment slots 1 to 4 and rows 4 and 5 are keepsake slots 1 and 2, so the index
// starts again at 1 after the fourth row.
TEST_F(TpEquipTest, EachRowShowsItsSlotState) {
  TpEquip* tab = OpenEquip();
  ASSERT_NE(tab, nullptr);
  ASSERT_EQ(tab->rows().size(), 6u);
  struct Case {
    const char* name;
    Row::EquipType type;
    int index;
    const char* itemName, *prop1, *value1, *tip, *click;
    bool canEquip;
  };
  // The growth rows give 150 attack per level, so a level 12 sword comes to 1800; the single
  // precision rate lands just under it and the cut to an integer shows 1799. The hairpin's 60 is
  // read straight from its level 2 row.
  const Case cases[] = {
      {"a worn sword at level 12", Row::EquipType::Equip, 1, "Sword", "Attack", "+1799", "", "Strengthen", false},
      {"an empty hat slot with free hats", Row::EquipType::Equip, 2, "", "", "", "A piece is ready", "Wear", true},
      {"an empty robe slot and no robe", Row::EquipType::Equip, 3, "", "", "", "No piece", "Find", true},
      {"boots worn by another position do not count", Row::EquipType::Equip, 4, "", "", "", "No piece", "Find", true},
      {"a worn keepsake at level 2", Row::EquipType::Token, 1, "Jade hairpin", "Attack", "+60", "", "Strengthen", false},
      {"an empty keepsake slot and no spare", Row::EquipType::Token, 2, "", "", "", "No keepsake", "Find", true},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    Row* row = tab->rows()[i].get();
    ASSERT_NE(row, nullptr) << c.name;
    EXPECT_EQ(row->mType, c.type) << c.name;
    EXPECT_EQ(row->index(), c.index) << c.name;
    EXPECT_EQ(Text(row->mLabelName), c.itemName) << c.name;
    EXPECT_EQ(Text(row->mLabelProty1), c.prop1) << c.name;
    EXPECT_EQ(Text(row->mLabelValue1), c.value1) << c.name;
    EXPECT_EQ(Text(row->mLabelTip), c.tip) << c.name;
    EXPECT_EQ(Text(row->mLabelClick), c.click) << c.name;
    ASSERT_NE(row->mGoCanEquip, nullptr);
    // The marker is on for an empty unlocked slot even when the bag has nothing for it, as the
    // robe and boots cases show; the tip and the button text tell the two apart.
    EXPECT_EQ(row->mGoCanEquip->activeSelf(), c.canEquip) << c.name;
    ASSERT_NE(row->mGoLock, nullptr);
    EXPECT_FALSE(row->mGoLock->activeSelf()) << c.name;
  }
  // The worn sword's card shows it at half size; an empty slot's card is gone.
  ASSERT_NE(tab->rows()[0]->card(), nullptr);
  EXPECT_EQ(tab->rows()[0]->card()->ItemId(), 30001);
  EXPECT_FLOAT_EQ(tab->rows()[0]->card()->transform()->localScale().x, 0.5f);
}

// The state of the slot picks the screen: worn gear opens its detail, an empty slot with a free
// piece the change list, and an empty slot with nothing free the list of sources.
TEST_F(TpEquipTest, ARowTapOpensTheScreenThatFitsItsSlot) {
  TpEquip* tab = OpenEquip();
  ASSERT_NE(tab, nullptr);
  ASSERT_EQ(tab->rows().size(), 6u);
  struct Case {
    const char* name;
    size_t row;
    const char* path;
    std::vector<std::pair<const char*, int>> values;
  };
  // Key spelling is part of the contract with the opened screen: equipment screens get "teamPos",
  // the keepsake screen "TeamPos".
  const Case cases[] = {
      {"worn equipment", 0, "panels/EquipDetailPopup", {{"teamPos", 1}, {"type", 1}, {"index", 1}}},
      {"an empty slot with a free piece", 1, "panels/EquipChangePopup", {{"teamPos", 1}, {"index", 2}}},
      {"an empty slot with nothing to wear", 2, "panels/ItemCollectPopup", {{"item_id", 13200}}},
      {"the shoes' sources", 3, "panels/ItemCollectPopup", {{"item_id", 14200}}},
      {"a worn keepsake", 4, "panels/TokenPopup", {{"TeamPos", 1}, {"TokenIndex", 1}}},
      {"an empty keepsake slot 2 with no spare", 5, "panels/ItemCollectPopup", {{"item_id", 402}}},
  };
  for (const Case& c : cases) {
    tab->rows()[c.row]->OnClick();
    Frames(2);
    BundlePtr b = BundleOf(c.path);
    ASSERT_NE(b, nullptr) << c.name;
    for (const auto& [key, value] : c.values) EXPECT_EQ(b->getValue<int>(key), value) << c.name << " " << key;
    // Closed before the next tap, so that the following case starts again from the team screen
    // alone.
    pm().ClosePopup(c.path);
    Frames(2);
  }
}

TEST_F(TpEquipTest, BelowTheUnlockLevelTheEquipmentRowsAreLockedAndOneClickWearOnlyTellsTheLevel) {
  // The table opens equipment at level 6, so level 5 gives a limit above the current level and
  // locked() is true. The level is set before opening because the rows are drawn with it.
  player().level = 5;
  TpEquip* tab = OpenEquip();
  ASSERT_NE(tab, nullptr);
  ASSERT_EQ(tab->rows().size(), 6u);
  for (size_t i = 0; i < 4; ++i) {
    Row* row = tab->rows()[i].get();
    EXPECT_TRUE(row->locked()) << i;
    EXPECT_TRUE(row->mGoLock->activeSelf()) << i;
    EXPECT_EQ(Text(row->mLabelTip), "Opens at level 6") << i;
    EXPECT_EQ(Text(row->mLabelName), "") << i;
  }
  // Comparing the number of panels catches a tap that opens a screen of whatever path.
  const size_t before = pm().panelDatas().size();
  tab->rows()[0]->OnClick();
  Frames(2);
  EXPECT_EQ(pm().panelDatas().size(), before);
  ForgetSent();
  tab->onClickEquipAll();
  Frames(1);
  EXPECT_EQ(LastToast(), "Opens at level 6");
  EXPECT_TRUE(Wears().empty());
}

// Checks the choice in getPropsPos first and then the request that onClickEquipAll builds from it.
// The screen is not reopened between the two bags, so the choice has to read the bag at the time
// of the call.
TEST_F(TpEquipTest, OneClickWearPicksTheBestFreePieceForEachEmptySlot) {
  // A higher colour beats a higher level; a level beats a lower one of the same colour.
  FillBag({playertest::Grid(101, 30001, 1, 3, 12), playertest::Grid(102, 31001, 1, 3, 5),
           playertest::Grid(103, 31001, 1, 3, 12), playertest::Grid(105, 33001, 1, 3, 4),
           playertest::Grid(106, 32001, 1, 3, 1)});
  TpEquip* tab = OpenEquip();
  ASSERT_NE(tab, nullptr);
  auto hat = tab->getPropsPos(2);
  ASSERT_TRUE(hat.has_value());
  EXPECT_EQ(hat->props_pos(), 103);
  FillBag({playertest::Grid(101, 30001, 1, 3, 12), playertest::Grid(102, 31001, 1, 3, 5),
           playertest::Grid(103, 31001, 1, 3, 12), playertest::Grid(104, 31002, 1, 3, 1),
           playertest::Grid(105, 33001, 1, 3, 4), playertest::Grid(106, 32001, 1, 3, 1)});
  // Bag position 104 is a crown of colour 4 at level 1, and it beats the colour 2 hat at level 12
  // because colour is compared before level.
  hat = tab->getPropsPos(2);
  ASSERT_TRUE(hat.has_value());
  EXPECT_EQ(hat->props_pos(), 104);
  // The boots are worn by the leader: never picked.
  EXPECT_FALSE(tab->getPropsPos(4).has_value());
  ForgetSent();
  tab->onClickEquipAll();
  const auto sent = Wears();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].team_pos(), 1);
  // One request carries the empty slots that can be filled. Slot 1 is already worn and the boots
  // for slot 4 belong to the leader, which leaves slots 2 and 3.
  ASSERT_EQ(sent[0].equip_list_size(), 2);
  EXPECT_EQ(sent[0].equip_list(0).props_index(), 2);
  EXPECT_EQ(sent[0].equip_list(0).props_pos(), 104);
  EXPECT_EQ(sent[0].equip_list(1).props_index(), 3);
  EXPECT_EQ(sent[0].equip_list(1).props_pos(), 106);
}

// Covers the two reasons for sending no wear request, and checks resonance on the same team, as it
// needs all four slots worn.
TEST_F(TpEquipTest, OneClickWearAndResonanceRefuseWithAToast) {
  struct Case {
    const char* name;
    std::vector<playertest::Slot> worn;
    const char* wearToast;
    bool resonanceOpens;
  };
  const Case cases[] = {
      {"all four worn", {{1, 101}, {2, 102}, {3, 106}, {4, 107}}, "Everything is worn", true},
      {"three worn and nothing free for the fourth", {{1, 101}, {2, 102}, {3, 106}}, "Nothing to wear", false},
  };
  for (const Case& c : cases) {
    FillBag({playertest::Grid(101, 30001, 1, 3, 12), playertest::Grid(102, 31001, 1, 3, 5),
             playertest::Grid(106, 32001, 1, 3, 1), playertest::Grid(107, 33001, 1, 3, 1)});
    // With three pieces worn, the leader gets the boots at 107, so that they are in the bag but
    // not free. With four worn, the hero has them and the leader wears nothing.
    SetTeam({playertest::TeamEntry(0, 1, 0, c.worn.size() < 4 ? std::vector<playertest::Slot>{{4, 107}} : std::vector<playertest::Slot>{}),
             playertest::TeamEntry(1, 2, 1, c.worn), playertest::TeamEntry(2, 3, 2)});
    TpEquip* tab = OpenEquip();
    ASSERT_NE(tab, nullptr) << c.name;
    ForgetSent();
    tab->onClickEquipAll();
    Frames(1);
    EXPECT_EQ(LastToast(), c.wearToast) << c.name;
    EXPECT_TRUE(Wears().empty()) << c.name;
    tab->onClickResonate();
    Frames(2);
    if (c.resonanceOpens) {
      BundlePtr b = BundleOf("panels/EquipResonatePopup");
      ASSERT_NE(b, nullptr) << c.name;
      EXPECT_EQ(b->getValue<int>("teamPos"), 1) << c.name;
      pm().ClosePopup("panels/EquipResonatePopup");
    } else {
      EXPECT_FALSE(IsOpen("panels/EquipResonatePopup")) << c.name;
      EXPECT_EQ(LastToast(), "Wear all four") << c.name;
    }
    // The screen is closed so that the next case opens a new one on its own bag and team.
    pm().ClosePopup(team->gameObject());
    Frames(2);
  }
}

// Ties the result of onCheckCanUp to what the button does: 1 sends one request, while 0 and -1
// send none and show their own toasts.
TEST_F(TpEquipTest, OneClickStrengthenSendsOnlyWhenAWornPieceIsBelowTheRoleLevel) {
  struct Case {
    const char* name;
    int swordLevel;
    std::vector<playertest::Slot> worn;
    int expected;
    const char* toast;
  };
  // The role level here is 30, so a piece at 30 is at its top and one at 29 can still go up. Bag
  // position 150 is not in the bag and counts like an empty slot.
  const Case cases[] = {
      {"nothing worn", 12, {}, -1, "Nothing worn"},
      {"a worn piece missing from the bag", 12, {{1, 150}}, -1, "Nothing worn"},
      {"every piece at the role's level", 30, {{1, 101}}, 0, "At the top"},
      {"a piece below the role's level", 29, {{1, 101}}, 1, ""},
  };
  for (const Case& c : cases) {
    FillBag({playertest::Grid(101, 30001, 1, 3, c.swordLevel)});
    SetTeam({playertest::TeamEntry(0, 1, 0), playertest::TeamEntry(1, 2, 1, c.worn), playertest::TeamEntry(2, 3, 2)});
    TpEquip* tab = OpenEquip();
    ASSERT_NE(tab, nullptr) << c.name;
    EXPECT_EQ(tab->onCheckCanUp(), c.expected) << c.name;
    ForgetSent();
    tab->onClickUp();
    Frames(1);
    const auto sent = SentOf<module_hero::PBMsgUpgradeEquipAllReq>(module_hero::ID_UPGRADE_EQUIP_ALL_REQ);
    EXPECT_EQ(sent.size(), c.expected == 1 ? 1u : 0u) << c.name;
    // A sent request has no toast of its own to compare, so the text is checked for the refusals
    // only.
    if (c.expected != 1) {
      EXPECT_EQ(LastToast(), c.toast) << c.name;
    }
    pm().ClosePopup(team->gameObject());
    Frames(2);
  }
}

TEST_F(TpEquipTest, AttributeValuesShowPercentagesWithTheDecimalsTheyNeed) {
  // Percentages are held in hundredths and lose trailing zeros: 1234 is 12.34%, 250 is 2.5% and
  // 1200 is 12%. Plain values are printed as they are.
  const std::tuple<bool, int, const char*> cases[] = {
      {true, 5, "0.05%"}, {true, 250, "2.5%"}, {true, 1200, "12%"}, {true, 1234, "12.34%"}, {false, 150, "150"}};
  for (const auto& [percent, value, text] : cases) EXPECT_EQ(Row::calcValue(percent, value), text) << value;
  // The hat's second bonus is a percentage.
  FillBag({playertest::Grid(102, 31001, 1, 3, 1)});
  SetTeam({playertest::TeamEntry(0, 1, 0), playertest::TeamEntry(1, 2, 1, {{2, 102}}), playertest::TeamEntry(2, 3, 2)});
  TpEquip* tab = OpenEquip();
  ASSERT_NE(tab, nullptr);
  Row* hat = tab->rows()[1].get();
  EXPECT_EQ(Text(hat->mLabelProty1), "Defence");
  // Growth rates are read in single precision, as the equipment screens show them.
  EXPECT_EQ(Text(hat->mLabelValue1), "+9");
  EXPECT_EQ(Text(hat->mLabelProty2), "Crit");
  // A level 1 hat grows 5 hundredths of crit; the single precision rate cuts that to 4, which
  // prints as 0.04%.
  EXPECT_EQ(Text(hat->mLabelValue2), "+0.04%");
}

TEST_F(TpEquipTest, InStoreReviewTheFashionButtonIsGoneAndResonanceSitsAtTheOrigin) {
  // A static flag shared by the whole process. It is set before the tab opens, as the button
  // layout is checked right after, and put back to false further down.
  GameStatus::IsAppStoreShielding = true;
  TpEquip* tab = OpenEquip();
  ASSERT_NE(tab, nullptr);
  ASSERT_NE(tab->mBtnFashion, nullptr);
  EXPECT_FALSE(tab->mBtnFashion->activeSelf());
  EXPECT_FLOAT_EQ(tab->mBtnResonate->transform()->localPosition().x, 0.0f);
  EXPECT_FLOAT_EQ(tab->mBtnResonate->transform()->localPosition().y, 0.0f);
  GameStatus::IsAppStoreShielding = false;
  tab->onClickFashion();
  Frames(1);
  EXPECT_EQ(LastToast(), "Coming soon");
}

TEST_F(TpEquipTest, RedDotsFollowTheStatusAndAMissingKeyCountsAsFalse) {
  TpEquip* tab = OpenEquip();
  ASSERT_NE(tab, nullptr);
  ASSERT_EQ(tab->mGoRedDots.size(), 6u);
  TeamPosStatus status;
  // Keys count from 0 and match the dots by position, unlike slot indices, which start at 1. Keys
  // 1, 3 and 4 are left out on purpose and key 2 is an explicit false; both must give a dark dot.
  status.mDicEquipAndTokens = {{0, true}, {2, false}, {5, true}};
  tab->onRefreshStatus(status);
  const bool expected[] = {true, false, false, false, false, true};
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(tab->mGoRedDots[i]->activeSelf(), expected[i]) << i;
}

TEST_F(TpEquipTest, TheStrengthenAllResultOpensItsPopupOnceAndRedrawsTheRows) {
  TpEquip* tab = OpenEquip();
  ASSERT_NE(tab, nullptr);
  // The sword went up to level 20 with the reply.
  FillBag({playertest::Grid(101, 30001, 1, 3, 20), playertest::Grid(201, 13001, 1, 13, 2)});
  // The message carries only the team position. The new level comes from the bag, which is why the
  // bag is filled before the message goes out.
  auto b = std::make_shared<Bundle>();
  b->setValue("teamPos", 1);
  MsgManager::Instance().SendMsg(MsgID::EQUIP_UPGRATE_All, b);
  Frames(2);
  int opened = 0;
  // Counts the entries with this path instead of asking whether one is open, so that a handler
  // that runs twice is noticed.
  for (const auto& d : pm().panelDatas()) opened += d->path() == "panels/EquipsUpPopup";
  EXPECT_EQ(opened, 1);
  BundlePtr shown = BundleOf("panels/EquipsUpPopup");
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->getValue<int>("teamPos"), 1);
  // At level 20 the growth is 150 * 20 = 3000, shown as 2999 for the same reason as at level 12.
  EXPECT_EQ(Text(tab->rows()[0]->mLabelValue1), "+2999");
}

TEST_F(TpEquipTest, RowsPassTheirPressesAndDragsToTheList) {
  TpEquip* tab = OpenEquip();
  ASSERT_NE(tab, nullptr);
  Row* row = tab->rows()[0].get();
  ASSERT_NE(row->mGoDrag, nullptr);
  EXPECT_EQ(row->mGoDrag.get(), tab->mTpDragPanel.get());
  engine::Ref<engine::GameObject> target = engine::GameObject::Create("Target");
  auto* recorder = target->AddComponent<teamtest::DragRecorder>();
  // Points the row at a recorder in place of the scrolling list, so that what the row passes on
  // can be read back.
  row->mGoDrag = target;
  // Goes through SendMessage by name, as input events do, so the row's method registration is
  // tested along with the forwarding.
  row->gameObject()->SendMessage("OnPress", true);
  row->gameObject()->SendMessage("OnDrag", engine::Vector2{0, -12});
  row->gameObject()->SendMessage("OnPress", false);
  EXPECT_EQ(recorder->presses, (std::vector<bool>{true, false}));
  ASSERT_EQ(recorder->drags.size(), 1u);
  EXPECT_FLOAT_EQ(recorder->drags[0].y, -12.0f);
  // Created outside the team screen, so closing that screen would not remove it.
  engine::Object::Destroy(target.get());
}

// The team screen going drops a detail template built ahead that no detail was copied from; one
// loaded otherwise stays.
TEST_F(TpEquipTest, ClosingTheTeamScreenDropsAnUnusedDetailTemplateBuiltAhead) {
  for (const bool builtAhead : {true, false}) {
    // Both passes start with the template unloaded; otherwise the second could find the one left
    // by the first.
    engine::Resources::UnloadPrefab(EquipDetailPopup::kPath);
    ASSERT_NE(OpenEquip(), nullptr) << builtAhead;
    if (builtAhead)
      EquipDetailPopup::PrepareTemplate();
    else
      engine::Resources::Load<engine::GameObject>(EquipDetailPopup::kPath);
    ASSERT_TRUE(engine::Resources::IsPrefabLoaded(EquipDetailPopup::kPath)) << builtAhead;
    pm().ClosePopup(HeroTeamPopup::kPath);
    Frames(3);
    // The expected state is the opposite of builtAhead: a template prepared ahead is gone after
    // closing, one loaded through Resources is still there.
    EXPECT_EQ(engine::Resources::IsPrefabLoaded(EquipDetailPopup::kPath), !builtAhead) << builtAhead;
  }
}

}  // namespace
