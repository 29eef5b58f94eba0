/*
 * Drives the detail popup through a test scene, from a filled bag to the panel that opens, and
 * checks texts, visibility, sent messages and closing. DetailTest writes a few config rows by
 * hand, so the expected prices and captions can be worked out from this file. ShippedDetailTest
 * loads the shipped tables instead and looks at the layout of the price. The tests share a rhythm:
 * fill the bag, show a grid, run some frames, tap, run frames again and look at what is open.
 */
#include "inventory/pack_detail_popup.h"

#include <gtest/gtest.h>

#include "hero/module_hero.pb.h"
#include "inventory/inventory_test_support.h"
#include "prefab_kit/layout_test_support.h"
#include "prefab_kit/tap_test_support.h"

#include <fstream>
#include <sstream>

namespace {

using playertest::Grid;

// Holds one item for each path under test: a sellable consumable, a loudspeaker worth nothing, a
// piece of equipment, a glyph and a gem. The rows and texts are set up in the constructor, so a
// test need only fill the bag.
class DetailTest : public invtest::Scene {
 protected:
  DetailTest() {
    // ItemType picks the branch in setRightAction: 2 is a plain item, 3 equipment, 7 a glyph and
    // 14 a gem.
    AddRows(ConfigFile::item_config,
            "row { ItemId: 2001 ItemType: 2 ItemName: \"Tea\" ItemColor: 2 ItemRes: \"tea.png\" ItemDescription: \"A cup\" }\n"
            "row { ItemId: 2006 ItemType: 2 ItemName: \"Horn\" ItemColor: 2 ItemRes: \"horn.png\" }\n"
            "row { ItemId: 3001 ItemType: 3 ItemName: \"Sword\" ItemColor: 3 ItemRes: \"sword.png\" }\n"
            "row { ItemId: 7001 ItemType: 7 ItemName: \"Glyph\" ItemColor: 3 ItemRes: \"glyph.png\" "
            "ItemDescription: \"Attack +{0}\" }\n"
            "row { ItemId: 14001 ItemType: 14 ItemName: \"Ruby\" ItemColor: 2 ItemRes: \"ruby.png\" }\n");
    // OtherType 1 is Consume and 19 is LoudSpeaker, which lead to the captions "Use" and "Shout".
    // The selling price of 10 is the base of the sums checked below.
    AddRows(ConfigFile::other_config,
            "row { OtherId: 2001 OtherType: 1 SellCoin: 10 }\n"
            "row { OtherId: 2006 OtherType: 19 SellCoin: 0 }\n");
    // The glyph has a row for level 2 alone; the last test of this fixture relies on another level
    // being absent.
    AddRows(ConfigFile::glyph_config, "row { GlyphId: 7001 Level: 2 Type1: 1 Value1: 45 }\n");
    AddRows(ConfigFile::module_unlock_config, "row { ModuleKey: \"JEWEL_UNLOCK_POS1\" OpenLevel: 20 }\n");
    OpenWith({"GlyphConfig", "HeroResConfig"});
    Texts("Pack_Sell=Sell\nPack_Equip=Wear\nPack_Consume=Use\nPack_Gem=Inlay\nPack_Glyph=Glyph\n"
          "Pack_PlunderFragment=Plunder\nPack_LoudSpeaker=Shout\nPack_Detail_Sell_Price=Sells for\n"
          "Common_Unlock=From level {0}\n");
    // These are the panels that the right button opens in the tests.
    for (const char* path : {"panels/HeroTeamPopup", "panels/LoudSpeakerPopup"}) uitest::RegisterPanel(path);
  }
  // Runs three frames between the request and the look-up. Callers assert that the result is not
  // null before they read its labels.
  PackDetailPopup* Show(const module_props::PBPropsGrid2* grid) {
    PackDetailPopup::showDetailPopup(grid);
    Frames(3);
    return Open<PackDetailPopup>(PackDetailPopup::kPath);
  }
  static float X(engine::GameObject* go) { return go->transform()->localPosition().x; }
};

// The same sword appears with and without melt information, which is what gives it a price.
TEST_F(DetailTest, EquipmentWithAndWithoutMeltInformation) {
  module_props::PBPropsGrid2 melted = Grid(1, 3001, 2, 2);
  // 150 silver a piece for a stack of 2 makes the 300 expected below.
  melted.mutable_props()->mutable_props_extend()->mutable_equip()->mutable_melt_info()->set_sell_get_silver(150);
  FillBag({melted, Grid(2, 3001, 1, 2)});
  PackDetailPopup* p = Show(pack().GetPropByPos(1));
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->_priceNum->text(), "300");
  EXPECT_EQ(p->_priceLabel->text(), "Sells for");
  EXPECT_TRUE(p->_btnCustomLeft->activeSelf());
  EXPECT_FALSE(p->_notForSale->activeSelf());
  EXPECT_EQ(p->_btnLeftLabel->text(), "Sell");
  EXPECT_EQ(p->_btnRightLabel->text(), "Wear");
  // With both buttons on view the right one keeps its place at 90.
  EXPECT_FLOAT_EQ(X(p->_btnCustomRight.get()), 90);
  p->onRight();
  Frames(3);
  EXPECT_TRUE(IsOpen("panels/HeroTeamPopup"));
  EXPECT_FALSE(IsOpen(PackDetailPopup::kPath));

  p = Show(pack().GetPropByPos(2));
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(p->_notForSale->activeSelf());
  EXPECT_FALSE(p->_btnCustomLeft->activeSelf());
  // The parent is checked because the popup hides the price through it and leaves the label's own
  // flag alone.
  EXPECT_FALSE(p->_priceNum->transform()->parent()->gameObject()->activeSelf());
  // With the sale button gone the right button has moved from 90 to the middle.
  EXPECT_FLOAT_EQ(X(p->_btnCustomRight.get()), 0);
}

TEST_F(DetailTest, SellingTheStackSendsItsPositionAndCloses) {
  FillBag({Grid(4, 2001, 3)});
  PackDetailPopup* p = Show(pack().GetPropByPos(4));
  ASSERT_NE(p, nullptr);
  // 3 pieces at 10 each.
  EXPECT_EQ(p->_priceNum->text(), "30");
  EXPECT_EQ(p->_detail->text(), "A cup");
  // Read once before the tap with the result dropped, so that the check rests on the list read
  // afterwards.
  SentIds();
  p->onLeft();
  const auto sent = SentIds();
  EXPECT_NE(std::find(sent.begin(), sent.end(), module_hero::ID_BULK_SELL_REQ), sent.end());
  Frames(3);
  EXPECT_FALSE(IsOpen(PackDetailPopup::kPath));
}

TEST_F(DetailTest, UsingAConsumableSendsOneUse) {
  // Two plain items with different uses: the first sends a request, the second opens another
  // panel. Its price of 0 does not matter here, as the right button works without a sale.
  FillBag({Grid(4, 2001, 3), Grid(5, 2006)});
  PackDetailPopup* p = Show(pack().GetPropByPos(4));
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->_btnRightLabel->text(), "Use");
  SentIds();
  p->onRight();
  const auto sent = SentIds();
  EXPECT_NE(std::find(sent.begin(), sent.end(), module_hero::ID_USE_PROPS_REQ), sent.end());
  Frames(3);
  p = Show(pack().GetPropByPos(5));
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->_btnRightLabel->text(), "Shout");
  p->onRight();
  Frames(3);
  EXPECT_TRUE(IsOpen("panels/LoudSpeakerPopup"));
}

TEST_F(DetailTest, AGemBelowItsLevelSaysFromWhichAndCloses) {
  // 12 is below the opening level of 20 in the config row, so the tap must give the toast and not
  // the team popup.
  player().level = 12;
  FillBag({Grid(1, 14001)});
  PackDetailPopup* p = Show(pack().GetPropByPos(1));
  ASSERT_NE(p, nullptr);
  // A gem has no sale button, whatever its price.
  EXPECT_FALSE(p->_btnCustomLeft->activeSelf());
  p->onRight();
  Frames(3);
  EXPECT_EQ(LastToast(), "From level 20");
  EXPECT_FALSE(IsOpen("panels/HeroTeamPopup"));
  EXPECT_FALSE(IsOpen(PackDetailPopup::kPath));
}

TEST_F(DetailTest, AGridNoLongerInThePackOpensAsAPlunderFragment) {
  FillBag({});
  // Position 9 is empty, so the id and count passed in are used. Item 2001 is a consumable in the
  // table, yet the caption is that of a fragment, because the table is not asked for an item
  // outside the pack.
  PackDetailPopup::showDetailPopup(2001, 9, 2);
  Frames(3);
  auto* p = Open<PackDetailPopup>(PackDetailPopup::kPath);
  ASSERT_NE(p, nullptr);
  EXPECT_FALSE(p->_btnCustomLeft->activeSelf());
  EXPECT_EQ(p->_btnRightLabel->text(), "Plunder");
}

TEST_F(DetailTest, AGlyphShowsItsAttributeInTheDescription) {
  // The last argument is the glyph's level; at level 2 the value is 45.
  FillBag({Grid(1, 7001, 1, 2, 2)});
  PackDetailPopup* p = Show(pack().GetPropByPos(1));
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->_detail->text(), "Attack +45");
  // The panel has four rows and the glyph one attribute, so row 0 is shown and rows 1 to 3 must be
  // off.
  ASSERT_EQ(p->_item->_attrsMap.size(), 4u);
  EXPECT_TRUE(p->_item->_attrsMap[0]->gameObject()->activeSelf());
  EXPECT_EQ(p->_item->_attrsMap[0]->text(), "45");
  for (size_t j = 1; j < 4; ++j) EXPECT_FALSE(p->_item->_attrsMap[j]->gameObject()->activeSelf());
}

TEST_F(DetailTest, NothingOpensWithoutRows) {
  // Id 9999 is in no table, and the glyph is given level 9 where the table knows only level 2.
  FillBag({Grid(1, 9999), Grid(2, 3001, 1, 2), Grid(3, 7001, 1, 2, 9)});
  PackDetailPopup::showDetailPopup(pack().GetPropByPos(1));  // no item row
  PackDetailPopup::showDetailPopup(pack().GetPropByPos(3));  // no glyph row at that level
  PackDetailPopup::showDetailPopup(nullptr);
  // Frames run before the check, so a popup that opened late would still be caught.
  Frames(3);
  EXPECT_FALSE(IsOpen(PackDetailPopup::kPath));
}

// The shipped items and texts: a sellable hairpin and a ticket that is not for sale.
class ShippedDetailTest : public invtest::Scene {
 protected:
  ShippedDetailTest() {
    for (auto [file, table] : {std::pair{ConfigFile::item_config, "item_config.txtpb"},
                               std::pair{ConfigFile::other_config, "other_config.txtpb"}}) {
      std::ifstream in(ShippedConfigSources() / table, std::ios::binary);
      std::ostringstream text;
      text << in.rdbuf();
      // A file that cannot be opened leaves the text empty, and the failure then names the table.
      // It is an EXPECT because gtest's ASSERT macros cannot be used in a constructor.
      EXPECT_FALSE(text.str().empty()) << table;
      AddRows(file, text.str());
    }
    OpenWith({"HeroResConfig"});
    ShippedTexts();
  }
};

// The price's icon shows its currency beside the amount, clear of its caption and its figure, and goes with
// them when the item is not for sale; a tap beside the popup lands on its mask.
TEST_F(ShippedDetailTest, ThePricesIconShowsItsCurrencyOrGoesWithThePrice) {
  FillBag({Grid(4, 2001, 3), Grid(5, 20801, 2)});
  // Both items go through the same checks, with forSale turning the expectations round. The trace
  // adds the position to a failure message.
  for (int pos : {4, 5}) {
    SCOPED_TRACE(pos);
    PackDetailPopup::showDetailPopup(pack().GetPropByPos(pos));
    Frames(3);
    auto* p = Open<PackDetailPopup>(PackDetailPopup::kPath);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(prefab_kit::taps::NotHeldBy(p->transform()), "");
    const bool forSale = pos == 4;
    // The popup switches off a parent, not the icon, so the state in the hierarchy has to be
    // asked; the icon's own flag could still be on.
    EXPECT_EQ(p->_priceIcon->gameObject()->activeInHierarchy(), forSale);
    EXPECT_EQ(p->_notForSale->activeInHierarchy(), !forSale);
    if (forSale) {
      EXPECT_EQ(p->_priceIcon->spriteName(), "icon_silver");
      using prefab_kit::layout::Overlap;
      EXPECT_FALSE(Overlap(p->_priceIcon->transform(), p->_priceLabel->transform()));
      // A label's area can be wider than its digits. The test keeps the centre and height but
      // takes the printed width: an area 100 wide with 40 printed counts as 20 to either side of
      // the centre.
      const engine::Bounds figure = prefab_kit::layout::Area(p->_priceNum->transform());
      const float printed = static_cast<float>(p->_priceNum->printedSize().x);
      EXPECT_FALSE(Overlap(prefab_kit::layout::Area(p->_priceIcon->transform()),
                           engine::Bounds({figure.center.x, figure.center.y, 0}, {printed, figure.size.y, 0})))
          << "the icon lies over the amount";
    }
    // Closed before the next pass, so that the popup found there belongs to the second item.
    p->onBackKey();
    Frames(3);
  }
}

}  // namespace
