/*
 * Drives the keepsake screen and its material list in a test scene with small config tables, a bag
 * and a team, then checks texts, slots, opened popups and sent requests. The fixture's constructor
 * lays down the tables; the bag and team must be filled before a panel opens, since the panel
 * shows what they hold. Handlers are called directly, often with null in place of the tapped
 * object, and Frames lets opened panels and delayed steps run. Selection tests build their own
 * bundle and open the list without the keepsake screen.
 */
#include "hero/token_popup.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "hero/partner_test_support.h"
#include "prefab_kit/layout_test_support.h"
#include "prefab_kit/tap_test_support.h"
#include "player/model/pack_data.h"
#include "ui/motion/experience_bar.h"
#include "uikit/draw_order.h"
#include "uikit/ui_panel.h"

namespace {

class TokenTest : public partnertest::Scene {
 protected:
  // UpgradeExp is a running total: level 2 starts at 100, level 3 at 200. Type1 changes from 1 to
  // 9 between those levels, which puts a plain number beside a percentage on the screen. 13002 has
  // a row for level 1 only, although its MaxLevel is 4, and the arrows test relies on that.
  TokenTest() {
    // Every level spans 100; level 4 is the highest.
    AddRows(ConfigFile::token_config,
            "row { TokenId: 13001 Level: 1 Type1: 1 Value1: 30 UpgradeExp: 0 }\n"
            "row { TokenId: 13001 Level: 2 Type1: 1 Value1: 60 UpgradeExp: 100 }\n"
            "row { TokenId: 13001 Level: 3 Type1: 9 Value1: 1550 UpgradeExp: 200 }\n"
            "row { TokenId: 13001 Level: 4 Type1: 9 Value1: 2000 UpgradeExp: 300 }\n"
            "row { TokenId: 13002 Level: 1 Type1: 1 Value1: 10 UpgradeExp: 0 }\n");
    // The two Consume values differ so that a cost taken from the wrong keepsake shows: two 13002s
    // must cost 40, where the worn one's value would give 100.
    AddRows(ConfigFile::token_define_config,
            "row { TokenId: 13001 MaxLevel: 4 ConsumeType: 2 Consume: 50 }\n"
            "row { TokenId: 13002 MaxLevel: 4 ConsumeType: 2 Consume: 20 }\n");
    OpenPartnerTables();
    uitest::RegisterPanel("panels/ItemCollectPopup");
    Collection({1, 2}, {});
  }
  // Mei (team position 0) wears the keepsake at bag position 10 in slot 1;
  // the free ones are 13002s of the given experiences at positions 11, 12, ...
  void Bag(int level, int exp, const std::vector<int>& free) {
    std::vector<module_props::PBPropsGrid2> grids{playertest::Grid(10, 13001, 1, 13, level, exp)};
    // The levels run 1, 2, 3 and start over, so the free keepsakes differ in one of the keys the
    // bag is sorted by.
    for (size_t i = 0; i < free.size(); ++i)
      grids.push_back(playertest::Grid(11 + static_cast<int>(i), 13002, 1, 13, 1 + static_cast<int>(i % 3), free[i]));
    FillBag(grids);
    // {1, 10} pairs the worn slot with a bag position. Being worn is what keeps position 10 out of
    // the free keepsakes.
    SetTeam({playertest::TeamEntry(0, 1, 0, {}, {{1, 10}}), playertest::TeamEntry(1, 2, 1)});
  }
  // Opens the upgrade tab (2) for team position 0 and worn slot 1. Callers assert the result
  // before using it.
  TokenPopup* OpenToken() {
    auto bundle = std::make_shared<Bundle>();
    bundle->setValue("TeamPos", 0);
    bundle->setValue("TokenIndex", 1);
    bundle->setValue("TabIndex", 2);
    pm().ShowPopup(TokenPopup::kPath, bundle);
    Frames(3);
    return Open<TokenPopup>(TokenPopup::kPath);
  }
  // Empty slots come out as -1, so a comparison checks the gaps and the placement as well as the
  // chosen materials.
  static std::vector<int> Slots(TokenPopup* p) {
    std::vector<int> out;
    for (const auto& s : p->_UpgradePanel._items) out.push_back(s->TokenPos());
    return out;
  }
};

// A total of 130 is 30 past the start of level 2, hence 30/100. The next level's 1550 belongs to
// the percentage type and reads 15.5%, while the current 60 stays a plain number.
TEST_F(TokenTest, TheScreenShowsTheWornKeepsakeNowAndAtTheNextLevel) {
  Bag(2, 130, {40});
  TokenPopup* p = OpenToken();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->_tokenName->text(), "Jade Lv.2");
  EXPECT_EQ(p->_tokenMaster->text(), "Wen");
  EXPECT_FALSE(p->_leftArrow->activeSelf());  // one keepsake worn: no switching
  EXPECT_EQ(p->currentExp(), 30);
  EXPECT_EQ(p->nextLevelExp(), 100);
  const TokenUpgradePanel& u = p->_UpgradePanel;
  EXPECT_EQ(u._currentLevel->text(), "2/4");
  EXPECT_EQ(u._nextLevel->text(), "3/4");
  EXPECT_EQ(u._currentPropertyValue->text(), "60");
  EXPECT_EQ(u._nextPropertyValue->text(), "15.5%");
  EXPECT_EQ(u._expLabel->text(), "30/100");
  EXPECT_EQ(p->_infoPanel._tokenLevel->text(), "Level 2");
}

// The raise page's levels and values are printed on the paper under the keepsake's picture, not across its foot.
TEST_F(TokenTest, TheRaisePagesTextsLieBelowThePicture) {
  Bag(2, 130, {40});
  TokenPopup* p = OpenToken();
  ASSERT_NE(p, nullptr);
  Frames(30);
  const TokenUpgradePanel& u = p->_UpgradePanel;
  // The page has to be showing first; the place of hidden labels would say nothing about what the
  // player sees.
  ASSERT_TRUE(u._panel->activeInHierarchy());
  const engine::Bounds picture = prefab_kit::layout::Area(p->_backgroundTex->transform());
  for (const uikit::UILabel* label : {u._currentLevel.get(), u._nextLevel.get(), u._currentProperty.get(),
                                      u._nextProperty.get(), u._currentPropertyValue.get(), u._nextPropertyValue.get()}) {
    EXPECT_FALSE(prefab_kit::layout::Overlap(prefab_kit::layout::PrintedArea(label), picture)) << label->text();
  }
}

TEST_F(TokenTest, TheGainsPreviewIsDrawnOverTheBarsFillAndUnderItsValue) {
  Bag(2, 130, {40});
  TokenPopup* p = OpenToken();
  ASSERT_NE(p, nullptr);
  // One material worth 40 gives the bar a gain to preview, from 30 to 70 of 100. The slot index is
  // -1 because no slot was tapped.
  p->onSelectedCallback({11}, -1);
  Frames(2);
  const TokenUpgradePanel& u = p->_UpgradePanel;
  ASSERT_NE(u._expBar, nullptr);
  const uikit::UIWidget* preview = u._expBar->prospectiveBar.get();
  ASSERT_NE(preview, nullptr);
  ASSERT_TRUE(preview->gameObject()->activeInHierarchy());
  EXPECT_TRUE(uikit::DrawnOver(preview, u._expBar->bar.get()));
  EXPECT_TRUE(uikit::DrawnOver(u._expLabel.get(), preview));
}

TEST_F(TokenTest, ThePreviewCountsTheLevelsTheMaterialsGive) {
  struct Case {
    const char* name;
    std::vector<int> free;
    int levels;
    const char* cost;
  };
  // Each case starts with 30 in level 1. 30 + 69 = 99 stays one short of level 2, and 30 + 70 =
  // 100 just reaches it. 30 + 250 = 280 passes 100 and 200 with 80 left. 530 is beyond the last
  // threshold of 300, so the count stops at 3 levels. The cost is 20 for each material, whatever
  // its experience.
  const Case cases[] = {
      {"short of the next level", {30, 39}, 0, "40"},
      {"exactly the rest of the level", {70}, 1, "20"},
      {"two levels, 80 over", {200, 50}, 2, "40"},
      {"up to the highest level and no further", {500}, 3, "20"},
  };
  for (const Case& c : cases) {
    Bag(1, 30, c.free);
    TokenPopup* p = OpenToken();
    ASSERT_NE(p, nullptr) << c.name;
    std::vector<int> all;
    for (size_t i = 0; i < c.free.size(); ++i) all.push_back(11 + static_cast<int>(i));
    p->onSelectedCallback(all, -1);
    EXPECT_EQ(p->previewLevel(), c.levels) << c.name;
    EXPECT_EQ(p->_UpgradePanel._consume->text(), c.cost) << c.name;
    // A label's text can be right while its row is hidden, so the row itself is checked too.
    EXPECT_TRUE(p->_UpgradePanel._consume->transform()->parent()->gameObject()->activeSelf()) << c.name;
    // Closing the screen makes the next case open it afresh with its own bag.
    pm().CloseAllPopups();
    Frames(2);
  }
}

TEST_F(TokenTest, AutomaticFillKeepsThePlacedAndAddsTheLowestRanked) {
  Bag(1, 0, {10, 20, 30, 40, 50, 60, 70});
  TokenPopup* p = OpenToken();
  ASSERT_NE(p, nullptr);
  // With all slots empty and no tapped slot, the materials take the slots in the order given.
  p->onSelectedCallback({12, 14}, -1);
  ASSERT_EQ(Slots(p), (std::vector<int>{12, 14, -1, -1, -1}));
  p->onAutoAdd(nullptr);
  GridRecords free = TokenPopup::FreeTokens();
  ASSERT_EQ(free.size(), 7u);
  // The lowest ranked come last in the bag's order, so the reversed list is the order of filling.
  // Building the expectation from FreeTokens ties the test to that order without writing out
  // positions.
  std::reverse(free.begin(), free.end());
  std::vector<int> expected{12, 14};
  for (const auto& g : free)
    if (g->pos() != 12 && g->pos() != 14 && expected.size() < 5) expected.push_back(g->pos());
  EXPECT_EQ(Slots(p), expected);
  // A selection from an empty slot: kept positions stay, unchosen ones leave, the
  // tapped slot takes the first new one and the rest fill the empty slots.
  p->onSelectedCallback({12, 14}, -1);
  // The same choice as before now has to clear the three slots that the automatic fill had taken.
  ASSERT_EQ(Slots(p), (std::vector<int>{12, 14, -1, -1, -1}));
  // 12 is still chosen and stays in slot 0, while 14 is not and frees slot 1. The tapped slot 3
  // takes 13, the first new one, and 16 goes to the first empty slot, which is 1.
  p->onSelectedCallback({13, 12, 16}, 3);
  EXPECT_EQ(Slots(p), (std::vector<int>{12, 16, -1, 13, -1}));
  // Cancelling empties just that slot; the others do not move up.
  p->onItemCancel(p->_UpgradePanel._items[0].get());
  EXPECT_EQ(Slots(p), (std::vector<int>{-1, 16, -1, 13, -1}));
}

TEST_F(TokenTest, AtTheHighestLevelOrWithoutMaterialsNothingIsChosen) {
  Bag(4, 300, {20});
  TokenPopup* p = OpenToken();
  ASSERT_NE(p, nullptr);
  // Level 4 has no successor in the table, which is reported as -1. The total of 300 is exactly
  // where level 4 starts, so the label reads 0, with no span after it.
  EXPECT_EQ(p->nextLevelExp(), -1);
  EXPECT_EQ(p->_UpgradePanel._nextLevel->text(), p->_UpgradePanel._currentLevel->text());
  EXPECT_EQ(p->_UpgradePanel._expLabel->text(), "0");
  p->onAutoAdd(nullptr);
  Frames(2);
  ASSERT_TRUE(pm().AlertExist());
  // The alert is closed before the second half, which opens the screen again with no free
  // keepsakes.
  pm().CloseAlert(pm().curAlert());
  EXPECT_EQ(Slots(p)[0], -1);
  pm().CloseAllPopups();
  Frames(2);
  Bag(1, 0, {});
  p = OpenToken();
  ASSERT_NE(p, nullptr);
  p->onItemPlus(p->_UpgradePanel._items[0].get());
  Frames(2);
  EXPECT_EQ(LastToast(), "None free");
  // Checked before the longer wait to prove that the popup comes after the toast and not along
  // with it.
  EXPECT_EQ(BundleOf("panels/ItemCollectPopup"), nullptr);
  Frames(11);  // a second later, the sources of keepsakes
  BundlePtr sources = BundleOf("panels/ItemCollectPopup");
  ASSERT_NE(sources, nullptr);
  EXPECT_EQ(sources->getValue<int>("item_id"), 405);
}

TEST_F(TokenTest, TheUpgradeSendsTheMaterialsOnceUntilTheAnswer) {
  Bag(1, 0, {50, 60});
  TokenPopup* p = OpenToken();
  ASSERT_NE(p, nullptr);
  p->onAutoAdd(nullptr);
  // Drops whatever was sent while the screen was set up, so that the count below covers the
  // upgrade alone.
  ForgetSent();
  p->onUpgrade(nullptr);
  // The first request is still unanswered, so this call must send nothing.
  p->onUpgrade(nullptr);
  auto sent = SentOf<module_hero::PBMsgKeepsakeUpgradeReq>(module_hero::ID_UPGRADE_KEEPSAKE_REQ);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].team_pos(), 0);
  EXPECT_EQ(sent[0].keepsake_index(), 1);
  const std::vector<int> slots = Slots(p);
  // Two of the five slots are filled. The request lists those two in slot order and leaves out the
  // -1 of the empty ones.
  EXPECT_EQ(std::vector<int>(sent[0].pack_pos().begin(), sent[0].pack_pos().end()),
            (std::vector<int>{slots[0], slots[1]}));
  MsgManager::Instance().SendMsg(MsgID::ON_SERVER_ERROR);
  p->onUpgrade(nullptr);
  EXPECT_EQ(SentOf<module_hero::PBMsgKeepsakeUpgradeReq>(module_hero::ID_UPGRADE_KEEPSAKE_REQ).size(), 1u);
  // The answer: the keepsake grew to level 2 with 10 over; the slots empty.
  FillBag({playertest::Grid(10, 13001, 1, 13, 2, 110)});
  // The bag is refilled first because the screen takes the new level and experience from it when
  // this message arrives. The numbers fit the materials: 0 + 50 + 60 = 110, which is 10 past the
  // start of level 2.
  MsgManager::Instance().SendMsg(MsgID::TOKEN_POPUP_UPGRADE);
  EXPECT_EQ(Slots(p), (std::vector<int>{-1, -1, -1, -1, -1}));
  EXPECT_EQ(p->_UpgradePanel._currentLevel->text(), "2/4");
  EXPECT_EQ(p->_UpgradePanel._expLabel->text(), "10/100");
  EXPECT_TRUE(p->btnStatus());
}

// The list's drag area is its clipped window: what shows of the list can be dragged, and
// nothing below it is.
TEST_F(TokenTest, TheSelectionsDragAreaIsItsWindow) {
  Bag(1, 0, {5, 6});
  pm().ShowPopup(TokenSelectPopup::kPath, std::make_shared<Bundle>());
  Frames(3);
  TokenSelectPopup* p = Open<TokenSelectPopup>(TokenSelectPopup::kPath);
  ASSERT_NE(p, nullptr);
  engine::Transform* list = p->transform()->Find("List");
  ASSERT_NE(list, nullptr);
  const auto* panel = list->gameObject()->GetComponent<uikit::UIPanel>();
  const auto* box = list->gameObject()->GetComponent<engine::BoxCollider>();
  ASSERT_TRUE(panel && box);
  // The clip region holds its centre in x and y and its size in z and w, so the box's centre and
  // size are each compared with one half of it.
  const auto clip = panel->baseClipRegion();
  EXPECT_FLOAT_EQ(box->center.x, clip.x);
  EXPECT_FLOAT_EQ(box->center.y, clip.y);
  EXPECT_FLOAT_EQ(box->size.x, clip.z);
  EXPECT_FLOAT_EQ(box->size.y, clip.w);
}

// Each free keepsake's row shows, with its card, name and experience; a single keepsake hides
// only its count's badge.
TEST_F(TokenTest, TheSelectionShowsARowForEachFreeKeepsake) {
  struct Case {
    const char* name;
    int count;
    bool badge;
  };
  const Case cases[] = {{"a single keepsake", 1, false}, {"a stack of two", 2, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FillBag({playertest::Grid(10, 13001, 1, 13, 1, 0), playertest::Grid(11, 13002, c.count, 13, 1, 40)});
    SetTeam({playertest::TeamEntry(0, 1, 0, {}, {{1, 10}}), playertest::TeamEntry(1, 2, 1)});
    // An empty bundle is enough to open the list: nothing is chosen beforehand and there is no
    // callback to answer.
    pm().ShowPopup(TokenSelectPopup::kPath, std::make_shared<Bundle>());
    Frames(3);
    TokenSelectPopup* p = Open<TokenSelectPopup>(TokenSelectPopup::kPath);
    ASSERT_NE(p, nullptr);
    // A stack fills one bag place and so gets one row, whatever its count.
    ASSERT_EQ(p->rows().size(), 1u);
    const TokenSelectItem* row = p->rows()[0].get();
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->gameObject()->activeInHierarchy());
    ASSERT_NE(row->_iconRoot, nullptr);
    EXPECT_GT(row->_iconRoot->childCount(), 0) << "the keepsake's card";
    EXPECT_TRUE(row->_itemName->gameObject()->activeInHierarchy());
    EXPECT_EQ(row->_itemName->text(), "Pin");
    EXPECT_TRUE(row->_expLabel->gameObject()->activeInHierarchy());
    // The row shows the experience of a single keepsake: the stack of two also reads +40, not +80.
    EXPECT_EQ(row->_expLabel->text(), "+40");
    EXPECT_EQ(row->_itemNum->gameObject()->activeInHierarchy(), c.badge);
    pm().CloseAllPopups();
    Frames(2);
  }
}

TEST_F(TokenTest, TheSelectionOffersFreeKeepsakesUpToNine) {
  // Ten free keepsakes, one more than may be chosen, so that the limit is reached.
  Bag(1, 0, {5, 6, 7, 8, 9, 10, 11, 12, 13, 14});
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("SelectedPos", std::vector<int>{11, 12});
  bundle->setValue("Index", 3);
  std::vector<int> got;
  // Starts at a value that is neither the index passed in nor the -1 used for no slot, so a
  // callback that never ran would show.
  int gotIndex = -2;
  bundle->setValue("Callback", TokenSelectPopup::OnSelectedCallback([&](std::vector<int> poses, int index) {
                     got = std::move(poses);
                     gotIndex = index;
                   }));
  pm().ShowPopup(TokenSelectPopup::kPath, bundle);
  Frames(3);
  TokenSelectPopup* p = Open<TokenSelectPopup>(TokenSelectPopup::kPath);
  ASSERT_NE(p, nullptr);
  // Over the keepsake screen: no tap beside the list reaches it.
  EXPECT_EQ(prefab_kit::taps::NotHeldBy(p->transform()), "");
  ASSERT_EQ(p->rows().size(), 10u);  // the worn keepsake is not offered
  EXPECT_EQ(p->expPreview(), 11);    // 5 + 6, already chosen
  EXPECT_EQ(p->_selectedNum->text(), "Chosen 2");
  int marked = 0;
  // IsSelect adds 1 for each marked row. The marks are counted apart from selected() because the
  // rows and the list of positions are separate state.
  for (const auto& row : p->rows()) marked += row->IsSelect();
  EXPECT_EQ(marked, 2);
  // Eight rows are still unmarked: seven bring the choice from 2 to 9, and the eighth is turned
  // away.
  for (const auto& row : p->rows())
    if (!row->IsSelect()) p->onItemSelect(row.get());
  EXPECT_EQ(p->selected().size(), 9u);  // the tenth is refused
  TokenSelectItem* chosen = nullptr;
  for (const auto& row : p->rows())
    if (row->IsSelect()) chosen = row.get();
  ASSERT_NE(chosen, nullptr);
  // The choice is full at this point, so the limit must hold back new rows only and not the
  // removal of a chosen one.
  p->onItemSelect(chosen);  // unchoosing still works
  EXPECT_EQ(p->selected().size(), 8u);
  p->onOkClick(nullptr);
  EXPECT_EQ(got.size(), 8u);
  // The index comes back as it was given, which tells the receiver which slot was tapped.
  EXPECT_EQ(gotIndex, 3);
}

TEST_F(TokenTest, TheArrowsSwitchBetweenTwoWornKeepsakesAndAnEmptySlotOffersOne) {
  Bag(2, 150, {});
  TokenPopup* p = OpenToken();
  ASSERT_NE(p, nullptr);
  ASSERT_EQ(p->_items.size(), 2u);
  EXPECT_EQ(p->_items[1]->status(), TokenNavigationItem::Status::Empty);
  // Registered before the click that opens it, so that its bundle can be read afterwards.
  uitest::RegisterPanel("panels/EquipChangePopup");
  p->onItemClick(p->_items[1].get());
  Frames(2);
  BundlePtr change = BundleOf("panels/EquipChangePopup");
  ASSERT_NE(change, nullptr);
  // Slots count from 1 in the bundle, so the item at place 1 of the vector is slot 2.
  EXPECT_EQ(change->getValue<int>("index"), 2);
  EXPECT_EQ(change->getValue<int>("type"), 2);
  pm().CloseAllPopups();
  Frames(2);
  // A second keepsake worn in slot 2: the arrows appear and switch between them.
  FillBag({playertest::Grid(10, 13001, 1, 13, 2, 150), playertest::Grid(20, 13002, 1, 13, 1, 0)});
  // The second pair puts bag position 20 into slot 2, which gives the arrows something to switch
  // to.
  SetTeam({playertest::TeamEntry(0, 1, 0, {}, {{1, 10}, {2, 20}}), playertest::TeamEntry(1, 2, 1)});
  p = OpenToken();
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(p->_leftArrow->activeSelf());
  EXPECT_EQ(p->_tokenName->text(), "Jade Lv.2");
  p->ChangeTokenIndex(nullptr);
  EXPECT_EQ(p->tokenIndex(), 2);
  EXPECT_EQ(p->_tokenName->text(), "Pin Lv.1");
  EXPECT_EQ(p->nextLevelExp(), -1);  // the pin has no second level
  p->ChangeTokenIndex(nullptr);
  EXPECT_EQ(p->tokenIndex(), 1);
  // Back on the first keepsake the values are worked out anew: 150 less the 100 where level 2
  // starts.
  EXPECT_EQ(p->currentExp(), 50);
}

TEST_F(TokenTest, AttributeNamesAndValuesAreWrittenAsTheScreenShowsThem) {
  struct Case {
    std::string in, out;
  };
  // Two Chinese characters are set four spaces apart and three are set two spaces apart, which
  // brings short names to a similar width. A single character and the Latin name come back
  // unchanged.
  const Case names[] = {{"攻击", "攻    击"}, {"防御力", "防  御  力"}, {"Crit", "Crit"}, {"力", "力"}};
  for (const Case& c : names) EXPECT_EQ(TokenPopup::formatPropertyName(c.in), c.out) << c.in;
  EXPECT_EQ(TokenPopup::calcValue(false, 30), "30");
  // Percentages arrive in hundredths: 1500 drops both decimals, 1550 keeps one and 1555 keeps two.
  // The same kind of number without the flag is printed as it is.
  EXPECT_EQ(TokenPopup::calcValue(true, 1500), "15%");
  EXPECT_EQ(TokenPopup::calcValue(true, 1550), "15.5%");
  EXPECT_EQ(TokenPopup::calcValue(true, 1555), "15.55%");
}

}  // namespace
