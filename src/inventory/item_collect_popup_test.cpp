/*
 * Opens the popup on small made-up tables and checks its rows, layout, icons, locks and taps. The
 * fixture writes the tables and texts and sets the level; each test then opens an item through
 * OpenSources and finds rows by id with Row. Server answers are played by sending messages through
 * MsgManager, and requests are read back with SentIds. Reading them also empties the record, so
 * the tests call it once before the step they want to watch.
 */
#include "inventory/item_collect_popup.h"

#include <gtest/gtest.h>

#include "battle/module_battle.pb.h"
#include "shop/module_shop.pb.h"
#include "inventory/inventory_test_support.h"
#include "prefab_kit/layout_test_support.h"
#include "prefab_kit/tap_test_support.h"
#include "uikit/ui_label.h"

namespace {

using playertest::Grid;

class ItemCollectTest : public invtest::Scene {
 protected:
  ItemCollectTest() {
    // Item 2001 has sources in the drop table below, while 2002 is known only as an item, for the
    // test of the tips.
    AddRows(ConfigFile::item_config,
            "row { ItemId: 2001 ItemType: 2 ItemName: \"Tea\" ItemColor: 3 ItemRes: \"tea.png\" }\n"
            "row { ItemId: 2002 ItemType: 2 ItemName: \"Silk\" ItemColor: 2 ItemRes: \"silk.png\" }\n");
    // The three entries take the three ways through addRows: type 1 holds battles, type 3 shops
    // and type 10 the VIP gift. Battle 599 is left out of the battle table on purpose.
    AddRows(ConfigFile::item_drop_config,
            "row { itemId: 2001 dropType1: 1 dropIds1: 501 dropIds1: 502 dropIds1: 599 dropType2: 3 dropIds2: 1 "
            "dropIds2: 5 dropType3: 10 dropIds3: 4 }\n");
    // The VIP row stands under parmId 0 although the drop entry lists id 4, because that type is
    // looked up with id 0.
    AddRows(ConfigFile::drop_infos_config,
            "row { type: 3 parmId: 1 icon: \"shop.png\" battleName: \"Shop\" desName: \"Buy it\" }\n"
            "row { type: 3 parmId: 5 icon: \"shop.png\" battleName: \"Odd shop\" desName: \"Nothing\" }\n"
            "row { type: 10 parmId: 0 icon: \"vip.png\" battleName: \"VIP\" desName: \"Gift\" expParm: 2 }\n");
    AddRows(ConfigFile::stage_info_config, "row { StageId: 7 StageType: 1 StageName: \"Lotus Pond\" }\n");
    AddRows(ConfigFile::battle_info_config,
            "row { StageId: 7 BattleId: 501 BattleName: \"Gate 1\" BossId: 0 }\n"
            "row { StageId: 7 BattleId: 502 BattleName: \"Gate 2\" BossId: 9001 }\n");
    // Gate 2's picture is found in steps: BossId 9001 leads to this row, its ResId 77 to the next
    // table, and that one to the image.
    AddRows(ConfigFile::npc_hero_config, "row { NPCHeroID: 9001 Name: \"Boss\" ResId: 77 }\n");
    AddRows(ConfigFile::hero_res_config, "row { ResId: 77 ImgName: \"boss.png\" }\n");
    OpenWith({"NPCHeroConfig", "ItemDropConfig", "DropInfoConfig", "HeroResConfig"});
    Texts("Item_Count=Held:\nCommon_Num1OfNum2={0}/{1}\nCommon_Multiply=x{0}\nItemCollect_UnlockLevel=(Lv.{0})\n"
          "ItemCollect_GetWay=Where to get\n");
    // The level goes into the experience texts, so the expected numbers below depend on it.
    player().level = 8;
  }
  ItemCollectPopup* OpenSources(int item, int max) {
    auto b = std::make_shared<Bundle>();
    b->setValue("item_id", item);
    // With 0 the key is left out altogether, which also tests the popup's reading of a bundle
    // without a maximum.
    if (max > 0) b->setValue("max", max);
    pm().ShowPopup(ItemCollectPopup::kPath, b);
    Frames(8);
    return Open<ItemCollectPopup>(ItemCollectPopup::kPath);
  }
  // Gives the first bound row with this id, whatever its type. That is enough here because the
  // fixture's ids differ across the types; a new entry should keep it so.
  static ItemCollectItem* Row(ItemCollectPopup* p, int battleId) {
    for (const auto& r : p->bound())
      if (r && r->battleId() == battleId) return r.get();
    return nullptr;
  }
};

TEST_F(ItemCollectTest, RowsFromTheDropTablesWithTheAmount) {
  FillBag({Grid(1, 2001, 2)});
  // Empties the record of sent requests, so that what is read further down comes from opening the
  // popup.
  SentIds();
  ItemCollectPopup* p = OpenSources(2001, 5);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->textItemName->text(), "Tea");
  EXPECT_EQ(p->textItemAmount->text(), "Held: 2/5");
  EXPECT_FALSE(p->textTips->gameObject()->activeSelf());
  // 599 has no battle row; shop 5 and the VIP entry have descriptions.
  EXPECT_EQ(errorsLogged("no battle config found of 599 in item 2001 drops"), 1);
  // Battles 501 and 502, shops 1 and 5 and the VIP gift, in table order; 599 got no row.
  ASSERT_EQ(p->rows().size(), 5u);
  EXPECT_EQ(p->rows()[0]->resPath, ItemCollectPopup::mComPath);
  EXPECT_EQ(p->rows()[1]->resId, 77);
  // The stage row names no unlock level, so it reads as 0, and 0 is still written after the name.
  EXPECT_EQ(p->rows()[0]->areastage, "Lotus Pond(Lv.0)");
  EXPECT_EQ(p->rows()[0]->ExpParm, 10);
  EXPECT_EQ(p->rows()[4]->areastage, "VIP");
  const auto sent = SentIds();
  // The status request goes out while the rows are being made, without any tap.
  EXPECT_NE(std::find(sent.begin(), sent.end(), module_battle::ID_C2S_BATTLE_STATUS_REQ), sent.end());
  ItemCollectItem* gate = Row(p, 501);
  ASSERT_NE(gate, nullptr);
  // An ordinary battle counts 10 for each level, and the player is at level 8: 10 * 8 = 80.
  EXPECT_EQ(gate->textExp->text(), "x80");
  EXPECT_TRUE(gate->locked());  // not known yet
  // A pack change with none held empties the amount.
  FillBag({});
  // The popup does not watch the bag itself; this message is what makes it count again.
  MsgManager::Instance().SendMsg(MsgID::PACK_UPDATE);
  Frames(1);
  EXPECT_EQ(p->textItemAmount->text(), "");
}

// The card, the item's name and count and the sources' list all lie on the frame's ground,
// clear of its title; the frame's mask takes a tap anywhere beside it.
TEST_F(ItemCollectTest, TheCardItsNameAndTheSourcesLieInsideTheFrameUnderItsTitle) {
  // Takes the place of the fixture's short texts, so the layout is measured with the real ones.
  // That is why the title ends in "it" here.
  ShippedTexts();
  FillBag({Grid(1, 2001, 2)});
  ItemCollectPopup* p = OpenSources(2001, 5);
  ASSERT_NE(p, nullptr);
  const engine::Transform* frame = p->transform()->Find("Center/RectFrame(Clone)");
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->Find("top/title_bar/title")->GetComponent<uikit::UILabel>()->text(), "Where to get it");
  ASSERT_GT(p->cardParent->childCount(), 0) << "no card";
  // OffFrame gives an empty string when the widget lies on the frame; otherwise its text tells in
  // the failure what is wrong.
  for (const engine::Transform* t : {p->cardParent.get(), p->textItemName->transform(), p->textItemAmount->transform()})
    EXPECT_EQ(prefab_kit::layout::OffFrame(frame, t), "") << t->name();
  using prefab_kit::layout::Area;
  const engine::Bounds list = prefab_kit::layout::ClipArea(p->canvas.get());
  EXPECT_EQ(prefab_kit::layout::Overhang(Area(frame->Find("bg")), list), "");
  EXPECT_FALSE(prefab_kit::layout::Overlap(Area(frame->Find("top/title_bar")), list));
  EXPECT_FALSE(prefab_kit::layout::Overlap(Area(p->cardParent.get()), list));
  // The rows start under the list's top edge: as many as its height holds show whole.
  ASSERT_EQ(p->bound().size(), 5u);
  for (size_t i = 0; i < 4; ++i)
    EXPECT_EQ(prefab_kit::layout::Overhang(list, Area(p->bound()[i]->transform())), "") << "row " << i;
  EXPECT_EQ(prefab_kit::taps::NotHeldBy(p->transform()), "");
}

// Each source's icon draws the picture the atlas gave for it: the stage rows their boss's avatar
// or the stage's own, the shop rows their shop's, each with its place in the atlas.
TEST_F(ItemCollectTest, EachSourceShowsThePictureTheAtlasGaveForItsIcon) {
  ItemCollectPopup* p = OpenSources(2001, 0);
  ASSERT_NE(p, nullptr);
  ASSERT_EQ(p->bound().size(), 5u);
  // Counting both kinds shows that neither branch was skipped, which the checks inside the loop
  // alone would not.
  int avatars = 0, items = 0;
  for (const auto& row : p->bound()) {
    ASSERT_NE(row, nullptr);
    const ItemCollectIcon* icon = row->mItemIcon.get();
    ASSERT_NE(icon, nullptr);
    engine::Material* mat = nullptr;
    engine::Rect uv;
    bool found = false;
    if (icon->heldAvatar() >= 0) {
      ++avatars;
      found = IconAtlas::Instance().getHeroAvatar(icon->heldAvatar(), mat, uv);
      // The lookup above was made only to compare, so its hold is given back at once and the
      // icon's own stays as it was.
      IconAtlas::Instance().releaseHeroAvatar(icon->heldAvatar());
    } else if (!icon->heldIcon().empty()) {
      ++items;
      found = IconAtlas::Instance().getItem(icon->heldIcon(), mat, uv);
      IconAtlas::Instance().releaseItem(icon->heldIcon());
    }
    ASSERT_TRUE(found) << "row " << row->battleId() << " holds no icon";
    ASSERT_NE(mat, nullptr);
    EXPECT_EQ(icon->_taskIcon->material(), mat) << "row " << row->battleId();
    // The material alone would not tell two pictures of one atlas apart, so the place in it is
    // compared as well.
    const engine::Rect shown = icon->_taskIcon->uvRect();
    EXPECT_EQ(std::vector<float>({shown.x, shown.y, shown.width, shown.height}),
              std::vector<float>({uv.x, uv.y, uv.width, uv.height}))
        << "row " << row->battleId();
  }
  // Gate 2's boss shows his avatar; the other gate and the shops show pictures by path.
  EXPECT_EQ(avatars, 1);
  // Gate 1's common picture, the two shops and the VIP gift.
  EXPECT_EQ(items, 4);
}

TEST_F(ItemCollectTest, ALockedBattleIgnoresTapsUntilTheServerOpensIt) {
  ItemCollectPopup* p = OpenSources(2001, 0);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->textItemAmount->text(), "");
  ItemCollectItem* gate = Row(p, 501);
  ASSERT_NE(gate, nullptr);
  module_battle::PBBattleInfo closed;
  closed.set_id(501);
  // Bit 0 is clear in 2, so the battle is known but not open; a status of 1 or 3 would unlock the
  // row.
  closed.set_status(2);
  auto b = std::make_shared<Bundle>();
  b->setValue("battle_list", std::vector<module_battle::PBBattleInfo>{closed});
  MsgManager::Instance().SendMsg(MsgID::BATTLES_INFO_GOT, b);
  Frames(1);
  EXPECT_TRUE(gate->locked());
  // Drops the requests made while opening, so that the empty record below speaks for the tap
  // alone.
  SentIds();
  gate->OnClick();
  EXPECT_TRUE(SentIds().empty());
  auto ids = std::make_shared<Bundle>();
  // Being in this list is enough to open the battle, even after the closed status sent before.
  ids->setValue("Ids", std::vector<int32_t>{501});
  MsgManager::Instance().SendMsg(MsgID::WHEREGO_BATLLE_STATUS, ids);
  Frames(1);
  EXPECT_FALSE(gate->locked());
  // The same tap as before now sends the battle request, so it was the lock that held it back.
  gate->OnClick();
  const auto sent = SentIds();
  EXPECT_NE(std::find(sent.begin(), sent.end(), module_battle::ID_C2S_BATTLE_INFO_REQ), sent.end());
}

TEST_F(ItemCollectTest, ShopRowsLeadToTheirShopsAndAnUnknownOneDoesNothing) {
  ItemCollectPopup* p = OpenSources(2001, 0);
  ASSERT_NE(p, nullptr);
  ItemCollectItem* shop = Row(p, 1);
  // Shop 5 has a description, so it gets a row, but onItemClick has no case for its id.
  ItemCollectItem* odd = Row(p, 5);
  ASSERT_NE(shop, nullptr);
  ASSERT_NE(odd, nullptr);
  // Shops need no answer from the server: onItemStart unlocks them as soon as the row is filled.
  EXPECT_FALSE(shop->locked());
  SentIds();
  // The odd shop is tapped first, while the record is empty, so a request sent by mistake could
  // not be taken for the real shop's.
  odd->OnClick();
  EXPECT_TRUE(SentIds().empty());
  shop->OnClick();
  const auto sent = SentIds();
  EXPECT_NE(std::find(sent.begin(), sent.end(), module_shop::ID_SHOP_GOODS_REQ), sent.end());
}

TEST_F(ItemCollectTest, AnItemWithoutDropsKeepsItsTips) {
  // With no drop row, initialize sets the name and returns before the loop that hides the tips.
  ItemCollectPopup* p = OpenSources(2002, 0);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->textItemName->text(), "Silk");
  EXPECT_TRUE(p->textTips->gameObject()->activeSelf());
  EXPECT_TRUE(p->rows().empty());
}

}  // namespace
