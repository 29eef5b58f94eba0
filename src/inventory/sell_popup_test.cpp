/*
 * Runs the sell list and the amount popup against small config tables, a filled bag and, in some
 * tests, a scripted server over a loopback socket. The fixture loads the tables and texts; a test
 * fills the bag, calls Serve if it needs answers, opens the popup and then mostly presses its
 * methods directly. Popups and replies take effect over frames, so the tests step with Frames or
 * wait with FramesUntil before they check the outcome. What they check is prices, clamping, the
 * lock during a sale and the requests the server received.
 */
#include "inventory/sell_popup.h"

#include <gtest/gtest.h>

#include "hero/module_hero.pb.h"
#include "handlers/message_handlers.h"
#include "tools/gameserver/loopback_test_support.h"
#include "inventory/inventory_test_support.h"
#include "inventory/pack_detail_popup.h"
#include "prefab_kit/layout_test_support.h"
#include "prefab_kit/tap_test_support.h"

namespace {

using playertest::Grid;

class SellTest : public invtest::Scene {
 protected:
  SellTest() {
    AddRows(ConfigFile::item_config,
            "row { ItemId: 2001 ItemType: 2 ItemName: \"Tea\" ItemColor: 2 ItemRes: \"tea.png\" }\n"
            "row { ItemId: 2002 ItemType: 2 ItemName: \"Silk\" ItemColor: 3 ItemRes: \"silk.png\" }\n"
            "row { ItemId: 2003 ItemType: 2 ItemName: \"Key\" ItemColor: 1 ItemRes: \"key.png\" }\n"
            "row { ItemId: 2005 ItemType: 2 ItemName: \"Box\" ItemColor: 2 ItemRes: \"box.png\" }\n"
            "row { ItemId: 3001 ItemType: 3 ItemName: \"Sword\" ItemColor: 3 ItemRes: \"sword.png\" }\n"
            "row { ItemId: 5001 ItemType: 5 ItemName: \"Soul\" ItemColor: 2 ItemRes: \"soul.png\" }\n"
            "row { ItemId: 14001 ItemType: 14 ItemName: \"Ruby\" ItemColor: 2 ItemRes: \"ruby.png\" }\n"
            "row { ItemId: 10101 ItemType: 101 ItemName: \"Plan\" ItemColor: 2 ItemRes: \"plan.png\" }\n");
    // The ids carry the cases: 2001 to 2003 sell for 10, 20 and 5, while 2005 has a row with price
    // 0 and is tied to 2003 by Related, which makes 2003 the key to that box.
    AddRows(ConfigFile::other_config,
            "row { OtherId: 2001 OtherType: 1 SellCoin: 10 }\n"
            "row { OtherId: 2002 OtherType: 0 SellCoin: 20 }\n"
            "row { OtherId: 2003 OtherType: 0 SellCoin: 5 }\n"
            "row { OtherId: 2005 OtherType: 12 SellCoin: 0 Related: 2003 }\n");
    AddRows(ConfigFile::material_config, "row { MaterialId: 10101 SellCoin: 7 }\n");
    AddRows(ConfigFile::pack_tab_config,
            "row { PackTabIndex: 1 PackTabName: \"Items\" PackContentItemType: 2 Tip: \"{0}\" containSell: 1 }\n"
            "row { PackTabIndex: 2 PackTabName: \"Gear\" PackContentItemType: 3 Tip: \"{0}\" containSell: 1 }\n");
    OpenWith({"PackTabConfig", "HeroResConfig"});
    Texts("Pack_Sell_None=Nothing to sell\nSell_Title=Sell\nEquip_SellComplete=Sold for {0}\n"
          "Select_Amount_Use=Open\nSelect_Amount_Tip_Use=Open {0}\nStruff_ColorAlert2=Sure?\n");
    MessageHandlers::Install();
  }

  // The client on a real socket to the scripted server.
  void Serve(gameserver::Script script) {
    // The existing connection is dropped before loopback is switched on, and the server is started
    // before Connect. A failed ASSERT leaves just this helper, so the calling test goes on.
    world.manager().DisConnect();
    net::UseLoopback(world.manager());
    ASSERT_TRUE(net::StartGameServer(server, std::move(script)));
    world.manager().Connect();
    ASSERT_TRUE(net::FramesUntil(world, [this] { return world.manager().SockState() == State_Connected; }));
  }
  // The frames the server received with that id.
  std::vector<std::string> Received(uint16_t id) {
    std::vector<std::string> out;
    for (const auto& f : server->frames())
      if (f.id == id) out.push_back(f.body);
    return out;
  }
  SellPopup* OpenSell(BundlePtr b = nullptr) {
    pm().ShowPopup(SellPopup::kPath, b);
    Frames(4);
    return Open<SellPopup>(SellPopup::kPath);
  }
  SelectAmountPopup* OpenAmount(std::shared_ptr<AmountData> data) {
    auto b = std::make_shared<Bundle>();
    b->setValue("UseData", std::move(data));
    pm().ShowPopup(SelectAmountPopup::kPath, b);
    Frames(3);
    return Open<SelectAmountPopup>(SelectAmountPopup::kPath);
  }
  // Text form of the notification that empties the given bag positions, with one props_list entry
  // per position.
  static std::string DeleteNotify(std::initializer_list<int> poses) {
    std::string text;
    for (int p : poses) text += "props_list { type: E_NOTIFY_DELETE pack_type: 8 props { pos: " + std::to_string(p) + " } } ";
    return text;
  }

  std::unique_ptr<gameserver::GameServer> server;
};

// The same sword, 3001, is worth 0 without melt info and 300 with it, because equipment is priced
// from the item's own data. 2005 has a table row with price 0, 9999 has no item row, and 10101
// takes its 7 from the material table.
TEST_F(SellTest, PricesByKind) {
  module_props::PBPropsGrid2 melted = Grid(4, 3001, 1, 2);
  melted.mutable_props()->mutable_props_extend()->mutable_equip()->mutable_melt_info()->set_sell_get_silver(300);
  const std::pair<module_props::PBPropsGrid2, int> rows[] = {
      {Grid(1, 2001), 10},        {Grid(2, 2005), 0}, {Grid(3, 3001, 1, 2), 0}, {melted, 300},
      {Grid(5, 5001, 1, 5), 0},   {Grid(6, 14001), 0}, {Grid(7, 10101), 7},     {Grid(8, 9999), 0}};
  for (const auto& [grid, price] : rows) EXPECT_EQ(SellPopup::CheckPrice(grid), price) << grid.ShortDebugString();
}

// Each item in the bag has price 0, so the list stays empty although the bag is not. Tab 9 has no
// row in the tab table and ends the same way.
TEST_F(SellTest, NothingToSellGivesAToastAndFalse) {
  FillBag({Grid(1, 2005), Grid(2, 5001, 3, 5), Grid(3, 3001, 1, 2)});
  std::vector<module_props::PBPropsGrid2> list;
  EXPECT_FALSE(SellPopup::CheckSellItem(0, list));
  EXPECT_TRUE(list.empty());
  Frames(2);
  EXPECT_EQ(LastToast(), "Nothing to sell");
  EXPECT_FALSE(SellPopup::CheckSellItem(9, list));  // no such tab
}

// Both swords get a price of 50, so price cannot be what drops one of them; the team entry holds
// the sword at position 1, and only position 2 is left.
TEST_F(SellTest, WornGearIsNotOffered) {
  module_props::PBPropsGrid2 a = Grid(1, 3001, 1, 2), b = Grid(2, 3001, 1, 2);
  for (auto* g : {&a, &b}) g->mutable_props()->mutable_props_extend()->mutable_equip()->mutable_melt_info()->set_sell_get_silver(50);
  FillBag({a, b});
  SetTeam({playertest::TeamEntry(0, 1, 0, {{1, 1}})});
  std::vector<module_props::PBPropsGrid2> list;
  ASSERT_TRUE(SellPopup::CheckSellItem(2, list));
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].pos(), 2);
}

// Follows one sale from the ticks to the closed list. The scripted answer first deletes positions
// 2 and 3 from the bag and then reports the sale; it is the sale result that removes the cells.
TEST_F(SellTest, TicksAddUpAndASaleRemovesTheSoldCells) {
  FillBag({Grid(1, 2001, 1), Grid(2, 2002, 1), Grid(3, 2003, 1)});
  gameserver::Script script = gameserver::DefaultScript();
  script.answers[module_hero::ID_BULK_SELL_REQ] = {
      gameserver::ReplyText(module_props::ID_PROPS_NOTIFY, DeleteNotify({2, 3})),
      gameserver::ReplyText(module_hero::ID_BULK_SELL_RES, "get_silver: 25")};
  Serve(script);
  SellPopup* sell = OpenSell();
  ASSERT_NE(sell, nullptr);
  ASSERT_EQ(sell->items().size(), 3u);
  // Sorted by colour: silk 20, tea 10, key 5.
  SellItem* silk = sell->items()[0].get();
  SellItem* tea = sell->items()[1].get();
  SellItem* key = sell->items()[2].get();
  ASSERT_EQ(silk->ItemId(), 2002);
  silk->OnClick();
  tea->OnClick();
  key->OnClick();
  // 20 + 10 + 5 makes 35; unticking the tea takes off 10 and leaves 25.
  EXPECT_EQ(sell->_sellPrice->text(), "35");
  tea->OnClick();
  EXPECT_EQ(sell->_sellPrice->text(), "25");
  EXPECT_FALSE(tea->_selectItem->activeSelf());
  EXPECT_TRUE(key->_selectItem->activeSelf());

  sell->onSell(nullptr);
  sell->onSell(nullptr);  // a second tap while waiting sends nothing
  tea->OnClick();         // nor does ticking change anything then
  EXPECT_EQ(sell->_sellPrice->text(), "25");
  ASSERT_TRUE(net::FramesUntil(world, [&] { return sell->items().size() == 1; }));
  const auto sent = Received(module_hero::ID_BULK_SELL_REQ);
  ASSERT_EQ(sent.size(), 1u);
  module_hero::PBMsgBulkSellReq req;
  ASSERT_TRUE(req.ParseFromString(sent[0]));
  // Positions go out in the order of ticking, silk at 2 and then key at 3; the tea left the
  // selection when it was unticked.
  EXPECT_EQ(std::vector<int>(req.pack_pos().begin(), req.pack_pos().end()), (std::vector<int>{2, 3}));
  EXPECT_EQ(sell->items()[0]->ItemId(), 2001);
  EXPECT_EQ(sell->_sellPrice->text(), "0");
  EXPECT_EQ(sell->_itemRoot->localPosition(), engine::Vector3(0, 250, 0));
  EXPECT_EQ(pack().GetPropByPos(2), nullptr);
  Frames(2);
  EXPECT_EQ(LastToast(), "Sold for 25");

  // Selling the last one closes the list.
  server->On(module_hero::ID_BULK_SELL_REQ, {gameserver::ReplyText(module_hero::ID_BULK_SELL_RES, "get_silver: 10")});
  // This reply carries no delete notice, so the cell goes because it was ticked, not because the
  // bag changed.
  sell->items()[0]->OnClick();
  sell->onSell(nullptr);
  ASSERT_TRUE(net::FramesUntil(world, [&] { return !IsOpen(SellPopup::kPath); }));
  Frames(2);
  EXPECT_EQ(LastToast(), "Nothing to sell");
}

// One silk, of colour 3, is put up for sale with no scripted reply, so the popup stays locked
// until the cancel message, sent here by hand, unlocks it. The cell must survive, since a cancel
// does not run refreshData.
TEST_F(SellTest, ACancelledValuableSaleReenablesTheList) {
  FillBag({Grid(1, 2002, 1)});
  SellPopup* sell = OpenSell();
  ASSERT_NE(sell, nullptr);
  ASSERT_EQ(sell->items().size(), 1u);
  sell->items()[0]->OnClick();
  sell->onSell(nullptr);
  EXPECT_TRUE(sell->selling());
  MsgManager::Instance().SendMsg(MsgID::MULTI_SELL_CANCEL);
  Frames(2);
  EXPECT_FALSE(sell->selling());
  EXPECT_EQ(sell->items().size(), 1u);
}

TEST_F(SellTest, TheAmountCounter) {
  int chosen = -1;
  auto data = std::make_shared<AmountData>();
  // realNum 7 is the limit and propNum 9 goes just to the cell, so the steps below would reveal a
  // mix-up of the two.
  data->realNum = 7;
  data->propId = 2005;
  data->propType = 2;
  data->propNum = 9;
  data->selected = [&chosen](int32_t n) { chosen = n; };
  auto* popup = OpenAmount(data);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->_selectNum->text(), "1");
  // One centred cell without a related item.
  EXPECT_FALSE(popup->_item2->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(popup->_item1->transform()->localPosition().x, 0);
  EXPECT_EQ(popup->_item1->ItemId(), 2005);
  struct Step {
    void (SelectAmountPopup::*press)();
    int count;
  };
  // From 1: up to the limit 7, held at 7, down to 6, down to 1, held at 1, up to 2. The order
  // matters, as each step starts from the count the previous one left.
  for (const Step& s : {Step{&SelectAmountPopup::onPlusTen, 7}, Step{&SelectAmountPopup::onPlus, 7},
                        Step{&SelectAmountPopup::onSub, 6}, Step{&SelectAmountPopup::onSubTen, 1},
                        Step{&SelectAmountPopup::onSub, 1}, Step{&SelectAmountPopup::onPlus, 2}}) {
    (popup->*s.press)();
    EXPECT_EQ(popup->count(), s.count);
  }
  EXPECT_EQ(popup->_selectNum->text(), "2");
  popup->_btnUse->SendMessage("OnClick");
  EXPECT_EQ(chosen, 2);
  Frames(5);
  EXPECT_FALSE(IsOpen(SelectAmountPopup::kPath));
}

// realNum is not set here. onPlus finds the count not below the limit and countCtrl lifts it back
// to 1, so the callback gets 1 and not 0. With relatedNum 2 the second cell stays visible.
TEST_F(SellTest, ARealNumOfZeroHandsOverOne) {
  int chosen = -1;
  auto data = std::make_shared<AmountData>();
  data->propId = 2005;
  data->relatedId = 2003;
  data->relatedNum = 2;
  data->selected = [&chosen](int32_t n) { chosen = n; };
  auto* popup = OpenAmount(data);
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->_item2->gameObject()->activeSelf());
  popup->onPlus();
  popup->onUse();
  EXPECT_EQ(chosen, 1);
}

// Two limits meet: five boxes and three keys allow three uses. The scripted notice then leaves 5 -
// 3 = 2 boxes at position 1 and deletes the keys at position 2.
TEST_F(SellTest, OpeningABoxChoosesAnAmountAndUsesItOverTheNetwork) {
  FillBag({Grid(1, 2005, 5), Grid(2, 2003, 3)});
  gameserver::Script script = gameserver::DefaultScript();
  script.answers[module_hero::ID_USE_PROPS_REQ] = {gameserver::ReplyText(
      module_props::ID_PROPS_NOTIFY,
      "props_list { type: E_NOTIFY_MODIFY pack_type: 8 props { pos: 1 props { props_info { props_type: 2 props_id: 2005 "
      "props_info_id: 2005 props_num: 2 } } } } "
      "props_list { type: E_NOTIFY_DELETE pack_type: 8 props { pos: 2 } }")};
  Serve(script);
  PackDetailPopup::showDetailPopup(pack().GetPropByPos(1));
  Frames(3);
  auto* amount = Open<SelectAmountPopup>(SelectAmountPopup::kPath);
  ASSERT_NE(amount, nullptr);
  EXPECT_FALSE(IsOpen(PackDetailPopup::kPath));
  EXPECT_EQ(amount->_item2->ItemId(), 2003);
  EXPECT_EQ(amount->_tip->text(), "Open Box");
  amount->onPlusTen();
  EXPECT_EQ(amount->count(), 3);  // three keys for five boxes
  amount->onUse();
  ASSERT_TRUE(net::FramesUntil(world, [&] { return pack().GetPropByPos(2) == nullptr; }));
  const auto sent = Received(module_hero::ID_USE_PROPS_REQ);
  ASSERT_EQ(sent.size(), 1u);
  module_hero::PBMsgUsePropsReq req;
  ASSERT_TRUE(req.ParseFromString(sent[0]));
  EXPECT_EQ(req.pack_pos(), 1);
  EXPECT_EQ(req.num(), 3);
  EXPECT_EQ(pack().GetPropByPos(1)->props().props_info().props_num(), 2);
}

// Here the server's answer opens the popup: its reply to the info request names position 1 and a
// limit of 4, and the counter must stop there.
TEST_F(SellTest, TheServersUseInformationOpensTheAmountPopup) {
  FillBag({Grid(1, 2005, 5), Grid(2, 2003, 4)});
  gameserver::Script script = gameserver::DefaultScript();
  script.answers[module_hero::ID_USE_PROPS_INFO_REQ] = {
      gameserver::ReplyText(module_hero::ID_USE_PROPS_INFO_RES, "real_use_num: 4 pack_pos: 1")};
  Serve(script);
  world.manager().GameRequest().ItemUseInfoReq(1);
  ASSERT_TRUE(net::FramesUntil(world, [&] { return Open<SelectAmountPopup>(SelectAmountPopup::kPath) != nullptr; }));
  Frames(2);
  auto* amount = Open<SelectAmountPopup>(SelectAmountPopup::kPath);
  ASSERT_NE(amount, nullptr);
  amount->onPlusTen();
  EXPECT_EQ(amount->count(), 4);
}

TEST_F(SellTest, ABoxWithoutItsKeyAsksTheShop) {
  FillBag({Grid(1, 2005, 5)});
  // This call's result is dropped so that the next one counts just what showing the popup sends.
  SentIds();
  PackDetailPopup::showDetailPopup(pack().GetPropByPos(1));
  const auto sent = SentIds();
  EXPECT_EQ(sent.size(), 1u);
  Frames(3);
  EXPECT_FALSE(IsOpen(SelectAmountPopup::kPath));
}

// Opened without an opener's caption, the use still reads as the shipped text says; the counter's buttons lie
// apart inside the frame, over a mask that takes any tap beside it.
TEST_F(SellTest, TheAmountPopupCaptionsItsUseAndHoldsEveryTap) {
  ShippedTexts();
  // A null bundle makes initialize return early, so the caption checked is the one the popup
  // already has.
  pm().ShowPopup(SelectAmountPopup::kPath, nullptr);
  Frames(3);
  auto* p = Open<SelectAmountPopup>(SelectAmountPopup::kPath);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->_btnTitle->text(), "Use");
  EXPECT_EQ(prefab_kit::taps::NotHeldBy(p->transform()), "");
  const engine::Transform* frame = p->transform()->Find("Frame");
  ASSERT_NE(frame, nullptr);
  const std::vector<engine::Transform*> buttons = {p->_btnUse->transform(), p->_btnCancel->transform(),
                                                   p->_btnSub->transform(), p->_btnPlus->transform(),
                                                   p->_btnSubTen->transform(), p->_btnPlusTen->transform()};
  // j starts after i, so each of the 15 pairs of the six buttons is compared once.
  for (size_t i = 0; i < buttons.size(); ++i) {
    EXPECT_EQ(prefab_kit::layout::Overhang(frame, buttons[i]), "") << buttons[i]->gameObject()->name();
    for (size_t j = i + 1; j < buttons.size(); ++j)
      EXPECT_FALSE(prefab_kit::layout::Overlap(buttons[i], buttons[j]))
          << buttons[i]->gameObject()->name() << " over " << buttons[j]->gameObject()->name();
  }
}

}  // namespace
