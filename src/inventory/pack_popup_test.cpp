/*
 * Runs the bag popup in a test scene with small item, tab and text tables, and checks what a
 * player would see. The fixture opens the popup, steps frames and sends pack changes; the tests
 * then read cards by tab and position. Time matters in several of them: cards arrive over frames,
 * so a test that looks between batches must control when the page is first shown. Cards are
 * compared with the order the pack sorts them in, highest colour first.
 */
#include "inventory/pack_popup.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "inventory/inventory_test_support.h"
#include "inventory/sell_popup.h"
#include "shop/module_shop.pb.h"
#include "uikit/ui_describe.h"
#include "widgets/controls/ui_radio_button.h"
#include "uikit/golden_test_support.h"

namespace {

using playertest::Change;
using playertest::Grid;

// Holds the tables and helpers the tests share; what a test puts into the bag it sets up itself.
class PackTest : public invtest::Scene {
 protected:
  PackTest() {
    // The colours fix the order the tests expect: chest 4, pearl 3, tea 2, key 1 on the item page,
    // and sword 4 before shield 3 on the gear page.
    AddRows(ConfigFile::item_config,
            "row { ItemId: 2001 ItemType: 2 ItemName: \"Tea\" ItemColor: 2 ItemRes: \"tea.png\" }\n"
            "row { ItemId: 2002 ItemType: 2 ItemName: \"Chest\" ItemColor: 4 ItemRes: \"chest.png\" }\n"
            "row { ItemId: 2003 ItemType: 2 ItemName: \"Key\" ItemColor: 1 ItemRes: \"key.png\" }\n"
            "row { ItemId: 2004 ItemType: 2 ItemName: \"Pearl\" ItemColor: 3 ItemRes: \"pearl.png\" }\n"
            "row { ItemId: 3001 ItemType: 3 ItemName: \"Sword\" ItemColor: 4 ItemRes: \"sword.png\" }\n"
            "row { ItemId: 3002 ItemType: 3 ItemName: \"Shield\" ItemColor: 3 ItemRes: \"shield.png\" }\n"
            "row { ItemId: 5001 ItemType: 5 ItemName: \"Soul\" ItemColor: 5 ItemRes: \"soul.png\" }\n");
    // The chest names the key, 2003, as related, so its dot depends on holding one, while the tea
    // needs none. The pearl's price of 0 keeps it out of the sell popup.
    AddRows(ConfigFile::other_config,
            "row { OtherId: 2001 OtherType: 1 SellCoin: 10 }\n"
            "row { OtherId: 2002 OtherType: 12 SellCoin: 20 Related: 2003 }\n"
            "row { OtherId: 2003 OtherType: 0 SellCoin: 5 }\n"
            "row { OtherId: 2004 OtherType: 19 SellCoin: 0 }\n");
    // As many rows as the prefab has pages; with any other number PackPopup::Start wires no page
    // and no test could open a tab. Only the first two tabs allow selling.
    AddRows(ConfigFile::pack_tab_config,
            "row { PackTabIndex: 1 PackTabName: \"Items\" PackContentItemType: 2 Tip: \"{0} items\" containSell: 1 }\n"
            "row { PackTabIndex: 2 PackTabName: \"Gear\" PackContentItemType: 3 Tip: \"{0} pieces\" containSell: 1 }\n"
            "row { PackTabIndex: 3 PackTabName: \"Souls\" PackContentItemType: 5 Tip: \"{0} souls\" containSell: 0 }\n"
            "row { PackTabIndex: 4 PackTabName: \"Other\" PackContentItemType: 101 PackContentItemType: 102 "
            "Tip: \"{0} others\" containSell: 0 }\n");
    OpenWith({"PackTabConfig", "HeroResConfig"});
    // The fill text is built in two steps: 30 and 100 give "30/100", which then gives "Bag
    // 30/100".
    Texts("Common_Number_1=Bag {0}\nCommon_Num1OfNum2={0}/{1}\nPack_Empty_Count=Empty ({0})\n"
          "Pack_Consume=Use\nPack_Box=Open\nPack_Look_Up=View\nPack_Equip=Wear\nPack_LoudSpeaker=Shout\n"
          "Pack_Sell_None=Nothing to sell\nCommon_Ten_Thousand=W\n");
    player().bagLimit = 100;
    // Lets a tapped card open its detail panel here.
    uitest::RegisterPanel("panels/PackDetailPopup");
  }
  // Gives the popup once it has started and chosen a page, or null if that takes more than five
  // frames.
  PackPopup* OpenBag(BundlePtr b = nullptr) {
    pm().ShowPopup(PackPopup::kPath, b);
    for (int i = 0; i < 5 && !Bag(); ++i) Frame();
    return Bag();
  }
  PackPopup* Bag() {
    PackPopup* p = Open<PackPopup>(PackPopup::kPath);
    // Index 0 means the popup exists but has not started, and its pages are not wired yet.
    return p && p->index() != 0 ? p : nullptr;
  }
  // Gives 0 for a page never shown as well as for an empty one; a test that must tell them apart
  // looks at PropsData.
  static size_t Cards(PackPopup* p, int tab) {
    PackPage* page = p->page(tab);
    return page && page->PropsData ? page->PropsData->size() : 0;
  }
  // The page must have been shown, as its card list is read without a check. An empty ref appears
  // as -1.
  static std::vector<int> Positions(PackPopup* p, int tab) {
    std::vector<int> out;
    for (const auto& c : *p->page(tab)->PropsData) out.push_back(c ? c->Pos() : -1);
    return out;
  }
  // Fifteen chests and fifteen teas; the item page shown between frames, so that its first batch is seen alone.
  PackPopup* ThirtyItemsShownBetweenFrames() {
    std::vector<module_props::PBPropsGrid2> grids;
    // Odd positions hold teas and even ones chests: position 1 is a tea, position 2 a chest, up to
    // a chest at 30. The amounts run from 1 to 30.
    for (int i = 0; i < 30; ++i) grids.push_back(Grid(i + 1, 2001 + i % 2, 1 + i));
    FillBag(grids);
    // Opening on the empty souls page uses up the cells copied ahead, so the item page has to make
    // all its cells itself.
    auto souls = std::make_shared<Bundle>();
    souls->setValue("Index", 3);
    PackPopup* p = OpenBag(souls);
    // Called between two frames, so the caller sees the first 12 cards before any batch adds to
    // them.
    if (p) p->SetE_PACK_TYPE(1);
    return p;
  }
  // Sends pack changes and runs two frames, so that the cards are patched before the caller looks.
  // The pointers stay good because the list is passed by value and lives until the end of the
  // call.
  void Notify(std::vector<module_props::PBMsgPropsNotifyInfo> changes) {
    std::vector<const module_props::PBMsgPropsNotifyInfo*> list;
    for (const auto& c : changes) list.push_back(&c);
    pack().RefreshData(list);
    Frames(2);
  }
};

TEST_F(PackTest, ThirtyItemsShowTwelveThenFiveAFrameTwoToARow) {
  PackPopup* p = ThirtyItemsShownBetweenFrames();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(Cards(p, 1), 12u);
  std::vector<size_t> counts;
  for (int i = 0; i < 4; ++i) {
    Frame();
    counts.push_back(Cards(p, 1));
  }
  // 12 and then 5 a frame: 17, 22, 27, and a last batch of just 3.
  EXPECT_EQ(counts, (std::vector<size_t>{17, 22, 27, 30}));
  const auto& cards = *p->page(1)->PropsData;
  ASSERT_EQ(cards.size(), 30u);
  // Two a row, rows going down by the template's step.
  const engine::Vector3 a = cards[0]->transform()->localPosition();
  const engine::Vector3 b = cards[1]->transform()->localPosition();
  const engine::Vector3 c = cards[2]->transform()->localPosition();
  const engine::Vector3 last = cards[29]->transform()->localPosition();
  EXPECT_FLOAT_EQ(a.y, b.y);
  EXPECT_FLOAT_EQ(b.x - a.x, 270);
  EXPECT_FLOAT_EQ(c.x, a.x);
  EXPECT_FLOAT_EQ(a.y - c.y, 150);
  // Thirty cards, two a row, make fifteen rows, so the last lies fourteen steps below the first.
  EXPECT_FLOAT_EQ(a.y - last.y, 150 * 14);
  // Highest colour first: the chests before the tea.
  EXPECT_EQ(cards[0]->ItemId(), 2002);
  // The chests take places 0 to 14 and the teas 15 to 29.
  EXPECT_EQ(cards[29]->ItemId(), 2001);
  EXPECT_EQ(p->_tip->text(), "30 items");
  EXPECT_EQ(p->_itemNum->text(), "Bag 30/100");
}

// The first page's cells are copied hidden as the popup is made, as many as the bag could show at
// once, and its start fills and shows them; the rest still come five a frame from the start's own
// frame on, and copies the page
// does not take go.
TEST_F(PackTest, TheFirstCellsAreCopiedHiddenWithThePopupAndShownFilledWhenItStarts) {
  struct Case {
    int items;   // grids on the item page, shown first
    int souls;   // grids on another page
    size_t ahead;  // cells copied as the popup is made
    std::vector<size_t> shown;  // the item page's cards after its start's frame and each frame after
  };
  // In the first case the start's frame already holds the 12 copies and a batch of 5. In the
  // second the bag has 23 grids, so 12 cells are copied, but the item page takes 3 and the other 9
  // must go.
  const Case cases[] = {
      {30, 0, 12, {17, 22, 27, 30}},
      {3, 20, 12, {3, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.items);
    std::vector<module_props::PBPropsGrid2> grids;
    for (int i = 0; i < c.items; ++i) grids.push_back(Grid(i + 1, 2001 + i % 2, 1 + i));
    for (int i = 0; i < c.souls; ++i) grids.push_back(Grid(100 + i, 5001, 1, 5));
    FillBag(grids);
    // OpenBag is no use here: it waits until the popup has started, and this test has to see it
    // before that.
    pm().ShowPopup(PackPopup::kPath, nullptr);
    PackPopup* p = nullptr;
    for (int i = 0; i < 5 && !p; ++i) {
      if (engine::GameObject* go = engine::GameObject::Find("PackPopup(Clone)")) p = go->GetComponent<PackPopup>();
      if (!p) Frame();
    }
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->index(), 0) << "the popup is made, not started";
    // Taken from _pages, as page(1) finds nothing until the start has matched pages to tabs.
    engine::Transform* root = p->_pages[0]->getCardRoot();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->childCount(), 0) << "no cell shows before the start";
    engine::Transform* ahead = p->transform()->Find("CellsAhead");
    ASSERT_NE(ahead, nullptr);
    EXPECT_FALSE(ahead->gameObject()->activeSelf());
    ASSERT_EQ(static_cast<size_t>(ahead->childCount()), c.ahead);
    // Kept as refs, which turn false when their object is destroyed; the check on the leftover
    // copies relies on it.
    std::vector<engine::Ref<engine::GameObject>> copies;
    for (int i = 0; i < ahead->childCount(); ++i) {
      EXPECT_FALSE(ahead->GetChild(i)->gameObject()->activeSelf());
      copies.emplace_back(ahead->GetChild(i)->gameObject());
    }
    // This frame runs the popup's start, which fills the first page.
    Frame();
    ASSERT_EQ(p->index(), 1);
    std::vector<size_t> shown{Cards(p, 1)};
    // Stays valid through the batches below, as they add to this same list and do not replace it.
    const auto& cards = *p->page(1)->PropsData;
    ASSERT_GE(cards.size(), std::min(copies.size(), static_cast<size_t>(c.items)));
    for (size_t i = 0; i < copies.size() && i < cards.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(cards[i]->gameObject(), copies[i].get()) << "the page takes the copies made ahead, in order";
      EXPECT_TRUE(cards[i]->gameObject()->activeInHierarchy());
      EXPECT_EQ(cards[i]->transform()->parent(), root);
    }
    while (shown.size() < c.shown.size()) {
      Frame();
      shown.push_back(Cards(p, 1));
    }
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(p->transform()->Find("CellsAhead"), nullptr) << "the holder goes with the copies left over";
    for (size_t i = cards.size(); i < copies.size(); ++i) EXPECT_FALSE(copies[i]) << "a copy left over goes";
    // Counts the cells under the page itself, so a spare cell that never became a card would show
    // up.
    EXPECT_EQ(static_cast<size_t>(root->childCount()), static_cast<size_t>(c.items));
    EXPECT_EQ(p->_tip->text(), std::to_string(c.items) + " items");
    pm().ClosePopup(p->gameObject());
    // The next case finds its popup by the same name, so this one has to be gone first.
    for (int i = 0; i < 60 && engine::GameObject::Find("PackPopup(Clone)"); ++i) Frame();
    ASSERT_EQ(engine::GameObject::Find("PackPopup(Clone)"), nullptr);
  }
}

TEST_F(PackTest, AnEmptyBagSaysSo) {
  FillBag({});
  PackPopup* p = OpenBag();
  ASSERT_NE(p, nullptr);
  // The whole-bag text takes the place of the tab's own "{0} items".
  EXPECT_EQ(p->_tip->text(), "Empty (0)");
  EXPECT_EQ(p->_itemNum->text(), "Bag 0/100");
}

TEST_F(PackTest, TabsSellButtonAndTheIndexOfTheBundle) {
  FillBag({Grid(1, 2001), Grid(2, 3001, 1, 2), Grid(3, 5001, 1, 5)});
  auto b = std::make_shared<Bundle>();
  b->setValue("Index", 3);
  PackPopup* p = OpenBag(b);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->index(), 3);
  EXPECT_FALSE(p->_btnSell->activeSelf());
  EXPECT_EQ(p->page(3)->_contentRoot->parent()->localScale(), engine::Vector3::one());
  // A page not chosen is scaled to nothing and its collider is off, while its object stays active.
  EXPECT_EQ(p->page(1)->_contentRoot->parent()->localScale(), engine::Vector3::zero());
  EXPECT_FALSE(p->page(1)->_contentRoot->parent()->gameObject()->GetComponent<engine::BoxCollider>()->enabled);
  // Opening on tab 3 builds that page alone; the item page gets its cards when it is tapped below.
  EXPECT_FALSE(p->page(1)->PropsData.has_value());
  // The tab shows its name; a tap switches.
  EXPECT_EQ(p->page(1)->_tab->GetComponentInChildren<uikit::UILabel>(true)->text(), "Items");
  // Goes through the tab's click listener, and so tests the wiring made in PackPage::setData too.
  p->page(1)->_tab->SendMessage("OnClick");
  EXPECT_EQ(p->index(), 1);
  EXPECT_TRUE(p->_btnSell->activeSelf());
  EXPECT_EQ(Cards(p, 1), 1u);
  EXPECT_TRUE(p->page(1)->_tab->GetComponent<UIRadioButton>()->isChecked());
  EXPECT_FALSE(p->page(3)->_tab->GetComponent<UIRadioButton>()->isChecked());
  // The chosen tab is drawn lit, the others plain.
  for (int i : {1, 2, 3}) {
    const engine::Transform* lit = p->page(i)->_tab->transform()->Find("On");
    ASSERT_NE(lit, nullptr) << i;
    EXPECT_EQ(lit->gameObject()->activeInHierarchy(), i == 1) << i;
  }
}

TEST_F(PackTest, BadgeHintAndDot) {
  FillBag({Grid(1, 2001, 1), Grid(2, 2002, 12000), Grid(3, 2003, 2), Grid(4, 2004, 3)});
  PackPopup* p = OpenBag();
  ASSERT_NE(p, nullptr);
  const auto& cards = *p->page(1)->PropsData;
  ASSERT_EQ(cards.size(), 4u);
  // Sorted: chest (4), pearl (3), tea (2), key (1).
  EXPECT_EQ(Positions(p, 1), (std::vector<int>{2, 4, 1, 3}));
  PackItem* chest = cards[0].get();
  // The badge is the label's parent. It shows for 12000 chests and hides below for the single tea.
  EXPECT_TRUE(chest->_itemNum->transform()->parent()->gameObject()->activeSelf());
  EXPECT_EQ(chest->_itemNum->text(), "\xC3\x97" + LanguageUtil::CompressNumber(12000));
  EXPECT_EQ(chest->_tip->text(), "Open");
  EXPECT_TRUE(chest->_redDot->activeSelf());  // its key is held
  PackItem* tea = cards[2].get();
  EXPECT_FALSE(tea->_itemNum->transform()->parent()->gameObject()->activeSelf());
  EXPECT_EQ(tea->_tip->text(), "Use");
  EXPECT_EQ(cards[3]->_tip->text(), "View");
  EXPECT_EQ(cards[1]->_tip->text(), "Shout");
  EXPECT_TRUE(tea->_redDot->activeSelf());  // no key needed
  EXPECT_EQ(tea->_itemName->text(), "Tea");
}

// The palace's drop, the guild boss's awards and the daily awards lay the count straight on
// the item: a single one hides the count, never the item.
TEST_F(PackTest, ACountLaidOnTheItemItselfHidesAloneForASingleOne) {
  struct Case {
    bool on_badge;
    int num;
    bool count_shown;
  };
  // The count hangs either on a badge of its own or straight on the cell, each with one item and
  // with three.
  for (const Case& c : {Case{false, 1, false}, Case{false, 3, true}, Case{true, 1, false}, Case{true, 3, true}}) {
    engine::GameObject* cell = engine::GameObject::Create("Cell");
    auto* item = cell->AddComponent<PackItemBase>();
    item->_iconRoot = engine::GameObject::Create("Icon")->transform();
    item->_iconRoot->SetParent(cell->transform(), false);
    engine::GameObject* holder = cell;
    if (c.on_badge) {
      holder = engine::GameObject::Create("Badge");
      holder->transform()->SetParent(cell->transform(), false);
    }
    engine::GameObject* num = engine::GameObject::Create("Num");
    num->transform()->SetParent(holder->transform(), false);
    item->_itemNum = num->AddComponent<uikit::UILabel>();
    item->setItem(7, 2001, 2, c.num, 1);
    SCOPED_TRACE(testing::Message() << "badge " << c.on_badge << ", " << c.num);
    // When the label's parent is the cell itself, hiding that parent for a count of 1 would take
    // the whole item away.
    EXPECT_TRUE(cell->activeSelf());
    // Checked through the hierarchy, so it holds whether the label or the badge above it was
    // switched off.
    EXPECT_EQ(num->activeInHierarchy(), c.count_shown);
    engine::Object::Destroy(cell);
  }
}

TEST_F(PackTest, CardsOfOneKindAndOfTwoKindsEachShowTheirOwnHintAndDot) {
  // Two teas and a chest whose key is not held on the item page; two swords and a shield on the gear page.
  FillBag({Grid(1, 2001, 1), Grid(2, 2002, 1), Grid(3, 2001, 5), Grid(4, 3001, 1, 2), Grid(5, 3002, 1, 2),
           Grid(6, 3001, 2, 2)});
  PackPopup* p = OpenBag();
  ASSERT_NE(p, nullptr);
  struct Row {
    int tab;
    int pos;
    const char* hint;
    bool dot;
  };
  const Row rows[] = {
      {1, 1, "Use", true}, {1, 3, "Use", true}, {1, 2, "Open", false},
      {2, 4, "Wear", false}, {2, 5, "Wear", false}, {2, 6, "Wear", false},
  };
  // Builds the gear page as well. The item page keeps its cards, so the loop can read both.
  p->SetE_PACK_TYPE(2);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.pos);
    ASSERT_TRUE(p->page(row.tab)->PropsData);
    const auto& cards = *p->page(row.tab)->PropsData;
    auto it = std::find_if(cards.begin(), cards.end(), [&](const auto& c) { return c && c->Pos() == row.pos; });
    ASSERT_NE(it, cards.end());
    EXPECT_EQ((*it)->_tip->text(), row.hint);
    EXPECT_EQ((*it)->_redDot->activeSelf(), row.dot);
  }
  // The key arrives: a chest card made from now on shows the dot, beside a tea made with it.
  Notify({Change(1, Grid(7, 2003)), Change(1, Grid(8, 2002)), Change(1, Grid(9, 2001))});
  // The changes came while the gear page was shown, so the item page was patched out of sight.
  p->SetE_PACK_TYPE(1);
  const auto& cards = *p->page(1)->PropsData;
  for (int pos : {8, 9}) {
    auto it = std::find_if(cards.begin(), cards.end(), [&](const auto& c) { return c && c->Pos() == pos; });
    ASSERT_NE(it, cards.end()) << pos;
    EXPECT_EQ((*it)->_tip->text(), pos == 8 ? "Open" : "Use");
    EXPECT_TRUE((*it)->_redDot->activeSelf()) << pos;
  }
  // Positions 1, 2, 3, 7, 8 and 9 are on the item page; the three pieces of gear bring the bag to
  // 9.
  EXPECT_EQ(p->_tip->text(), "6 items");
  EXPECT_EQ(p->_itemNum->text(), "Bag 9/100");
}

TEST_F(PackTest, AChangeWhileThePageIsStillMadeLeavesOneCardPerGrid) {
  PackPopup* p = ThirtyItemsShownBetweenFrames();
  ASSERT_NE(p, nullptr);
  ASSERT_EQ(Cards(p, 1), 12u) << "the chests first; the teas are still to come";
  // A tea changed and another deleted before their cards are made.
  const module_props::PBMsgPropsNotifyInfo changes[] = {Change(2, Grid(1, 2001, 99)), Change(3, Grid(3, 2001))};
  std::vector<const module_props::PBMsgPropsNotifyInfo*> list = {&changes[0], &changes[1]};
  // Sent directly and not through Notify, to reach the popup while 18 of the 30 cards are still to
  // be made.
  pack().RefreshData(list);
  Frames(8);

  std::vector<int> expected;
  // The expected order is read from the pack itself, so the test does not depend on how equal
  // items are sorted.
  for (const auto& g : pack().GetPropsByTypes(std::vector<int32_t>{2}, true)) expected.push_back(g->pos());
  ASSERT_EQ(expected.size(), 29u);
  EXPECT_EQ(Positions(p, 1), expected) << "one card per grid, in sorted order";
  // 18 cells were on their way for at most 17 missing cards, so at least one spare cell had to be
  // destroyed.
  EXPECT_EQ(p->page(1)->getCardRoot()->childCount(), 29) << "no card left over under the page";
  for (const auto& card : *p->page(1)->PropsData) {
    ASSERT_TRUE(card);
    if (card->Pos() == 1) {
      // A card filled from the list as it was when the page was made would still show 1.
      EXPECT_EQ(card->ItemNum(), 99) << "the changed tea shows its new amount";
    }
  }
  EXPECT_EQ(p->_tip->text(), "29 items");
}

TEST_F(PackTest, PackChangesPatchTheShownPageAtTheSortedPlace) {
  FillBag({Grid(1, 2001), Grid(2, 2003), Grid(3, 3001, 1, 2)});
  PackPopup* p = OpenBag();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(Positions(p, 1), (std::vector<int>{1, 2}));
  // A pearl (colour 3) goes first; a second tea beside the first.
  Notify({Change(1, Grid(7, 2004)), Change(1, Grid(8, 2001))});
  // The pearl goes in at place 0, giving 7, 1, 2; the second tea then goes in at place 2, between
  // the first tea and the key.
  EXPECT_EQ(Positions(p, 1), (std::vector<int>{7, 1, 8, 2}));
  EXPECT_EQ(p->_tip->text(), "4 items");
  // A deleted grid goes without a rebuild.
  engine::Ref<PackItem> keep = p->page(1)->PropsData->at(0);
  Notify({Change(3, Grid(1, 2001))});
  EXPECT_EQ(Positions(p, 1), (std::vector<int>{7, 8, 2}));
  EXPECT_TRUE(keep);
  // The equipment page was never shown: it gets no cards until it shows.
  Notify({Change(1, Grid(9, 3002, 1, 2))});
  EXPECT_FALSE(p->page(2)->PropsData.has_value());
  p->SetE_PACK_TYPE(2);
  // Built when first shown, the page has both the sword from the start and the shield that came
  // later, the higher colour first.
  EXPECT_EQ(Positions(p, 2), (std::vector<int>{3, 9}));
}

TEST_F(PackTest, WornEquipmentLeavesTheGearPageAndComesBack) {
  FillBag({Grid(1, 3001, 1, 2), Grid(2, 3002, 1, 2)});
  auto b = std::make_shared<Bundle>();
  b->setValue("Index", 2);
  PackPopup* p = OpenBag(b);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(Positions(p, 2), (std::vector<int>{1, 2}));
  // The team now wears the sword at pack position 1; the pack itself does not change, only what
  // the gear page may list.
  SetTeam({playertest::TeamEntry(0, 1, 0, {{1, 1}})});
  MsgManager::Instance().SendMsg(MsgID::EQUIP_CHANGE_REFRESH);
  Frames(2);
  EXPECT_EQ(Positions(p, 2), std::vector<int>{2});
  SetTeam({playertest::TeamEntry(0, 1, 0, {})});
  // The other of the two messages that lead to refreshEquip, so both are covered.
  MsgManager::Instance().SendMsg(MsgID::TEAM_TOKEN_REFRESH);
  Frames(2);
  EXPECT_EQ(Positions(p, 2), (std::vector<int>{1, 2}));
}

TEST_F(PackTest, SellShopAndClose) {
  FillBag({Grid(1, 2001, 2), Grid(2, 2004)});
  PackPopup* p = OpenBag();
  ASSERT_NE(p, nullptr);
  // The handler does not use the object it is given, so null will do.
  p->onSell(nullptr);
  Frames(2);
  SellPopup* sell = Open<SellPopup>(SellPopup::kPath);
  ASSERT_NE(sell, nullptr);
  // The pearl sells for nothing: only the tea is offered.
  Frames(2);
  ASSERT_EQ(sell->items().size(), 1u);
  // Two teas at 10 each: the price is for the whole stack.
  EXPECT_EQ(sell->items()[0]->ItemPrice(), 20);
  pm().ClosePopup(SellPopup::kPath);
  Frames(3);
  SentIds();
  p->onShop(nullptr);
  const auto sent = SentIds();
  EXPECT_NE(std::find(sent.begin(), sent.end(), module_shop::ID_SHOP_GOODS_REQ), sent.end());
  Frames(5);
  EXPECT_FALSE(IsOpen(PackPopup::kPath));
}

TEST_F(PackTest, TappingACardOpensItsDetail) {
  FillBag({Grid(1, 3001, 1, 2)});
  auto b = std::make_shared<Bundle>();
  b->setValue("Index", 2);
  PackPopup* p = OpenBag(b);
  ASSERT_NE(p, nullptr);
  ASSERT_EQ(Cards(p, 2), 1u);
  p->page(2)->PropsData->at(0)->gameObject()->SendMessage("OnClick");
  Frames(2);
  EXPECT_TRUE(IsOpen("panels/PackDetailPopup"));
}

TEST_F(PackTest, DescribedBag) {
  FillBag({Grid(1, 2001, 3), Grid(2, 2002), Grid(3, 2003, 15000)});
  PackPopup* p = OpenBag();
  ASSERT_NE(p, nullptr);
  Frames(2);
  const std::string described = uikit::DescribeUI(p->gameObject());
  // Compares a text description of the whole popup with a stored one, so an intended change to the
  // bag's look needs the stored text changed as well.
  EXPECT_EQ(described, golden::Text("src/inventory/testdata/pack_popup.txt", described));
}

}  // namespace

namespace {

TEST_F(PackTest, TheEquipmentButtonOpensTheTeamScreensEquipmentTab) {
  // Registered although it must not open, so that opening it by mistake would be noticed by the
  // check below.
  uitest::RegisterPanel("panels/EquipTeamPopup");
  uitest::RegisterPanel("panels/HeroTeamPopup");
  PackPopup* p = OpenBag();
  ASSERT_NE(p, nullptr);
  p->onHeroEquip(p->_btnHeroEquip.get());
  Frames(3);
  EXPECT_FALSE(IsOpen("panels/EquipTeamPopup"));
  auto* team = Open<PanelBase>("panels/HeroTeamPopup");
  ASSERT_TRUE(team);
  ASSERT_TRUE(team->bundle());
  EXPECT_EQ(team->bundle()->getValue<int>("teamPos"), 0);
  // The same number as kTeamEquipTab in the popup's code; the two have to change together.
  EXPECT_EQ(team->bundle()->getValue<int>("type"), 2);
}

}  // namespace
