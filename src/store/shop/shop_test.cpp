/*
 * Plays the shop screen, its purchase popup and the VIP digit names against hand-written server
 * replies, config rows and simulated frames and taps. The fixture fills the tables and texts, its
 * helpers send a goods reply in protobuf text form or show the purchase popup directly, and the
 * tests read widgets, cell lists and the messages that went out. Popups and cells need frames to
 * appear, so many actions are followed by a few frames before the checks. Tests that count
 * messages first empty the record of sent ones, or the opening traffic would be counted too.
 */
#include <gtest/gtest.h>

#include "core/module_core.pb.h"
#include "core/time_util.h"
#include "engine/resources.h"
#include "engine/transform.h"
#include "engine/time.h"
#include "equip/jewel_compose_popup.h"
#include "jewel/module_jewel.pb.h"
#include "widgets/controls/ui_dragable_object.h"
#include "shop/module_shop.pb.h"
#include "store/shop/shop_buy_item_popup.h"
#include "store/shop/shop_popup.h"
#include "store/store_test_support.h"
#include "store/vip/vip_sprites.h"
#include "uikit/draw_order.h"
#include "prefab_kit/prefab_kit.h"
#include "ui/ui_test_support.h"
#include "uikit/ui_camera.h"
#include "uikit/ui_event_listener.h"
#include "uikit/ui_test_driver.h"

namespace {

// A goods record's fields in text form.
std::string GoodsFields(int id, int item, int limit, int bought, int price) {
  // A record holds what the goods cost (goods_consume, one entry with id 3) and what a purchase
  // gives (goods_props, one piece of the item). The id 3 is also the ConsumeId of the fixture's
  // price tiers.
  return "goods_id: " + std::to_string(id) + " goods_num_limit: " + std::to_string(limit) +
         " goods_buy_num: " + std::to_string(bought) +
         " goods_consume { props_list { props_type: 1 props_id: 3 props_info_id: 3 props_num: " +
         std::to_string(price) + " } } goods_props { props_type: 2 props_id: " + std::to_string(item) +
         " props_info_id: " + std::to_string(item) + " props_num: 1 }";
}

// Wraps the fields as one entry of a goods list, so several results can be joined with spaces
// inside common_goods or mystical_goods. Where a single PBShopGoodsInfo is parsed by itself,
// GoodsFields is used without this wrapper.
std::string Goods(int id, int item, int limit, int bought, int price) {
  return "shop_goods { " + GoodsFields(id, item, limit, bought, price) + " }";
}

class ShopTest : public storetest::Scene {
 protected:
  ShopTest() {
    // 3001 is the plain item. 20801 is the one the sort table marks with an IsVipItem number, and
    // it also pays for shop refreshes. 20817 is the one whose quantity stops at 99 in the quantity
    // test.
    AddRows(ConfigFile::item_config,
            "row { ItemId: 3001 ItemType: 2 ItemName: \"Scroll\" ItemColor: 2 ItemRes: \"scroll\" }\n"
            "row { ItemId: 20801 ItemType: 2 ItemName: \"Token\" ItemColor: 1 ItemRes: \"token\" }\n"
            "row { ItemId: 20817 ItemType: 2 ItemName: \"Capped\" ItemColor: 1 ItemRes: \"capped\" }\n");
    // SaleNum is the purchase from which a row's price holds, counted from one: the 1st and 2nd
    // purchase cost 50, the 3rd and 4th 80, the 5th and later 100. Only goods 1 has tiers.
    AddRows(ConfigFile::goods_config,
            "row { GoodsId: 1 SaleNum: 0 ConsumeId: 3 Consume: 50 }\n"
            "row { GoodsId: 1 SaleNum: 3 ConsumeId: 3 Consume: 80 }\n"
            "row { GoodsId: 1 SaleNum: 5 ConsumeId: 3 Consume: 100 }\n");
    // itemPos decides the order of the cells: the token comes before the scroll even when the
    // server lists it second. Its IsVipItem number 30 comes back as the buy_type of the offer
    // request.
    AddRows(ConfigFile::shop_sort_config,
            "row { itemID: 20801 itemPos: 1 IsVipItem: 30 }\n"
            "row { itemID: 3001 itemPos: 2 IsVipItem: 0 }\n");
    // The path is the one under which the picture test registers its texture; the two must stay
    // equal for the draw page to find it.
    AddRows(ConfigFile::background_tex_config, "row { BackgroundID: 18 TexturePath: \"textures/backgrounds/draw\" }\n");
    OpenWith({"GoodsConfig", "ShopSortConfig", "HeroResConfig", "BackgroundTexConfig"});
    Texts("Shop_Null=Sold out\nShop_Num=Left {0}\nShop_Max=At most {0}\n");
  }
  // The goods reply itself opens the shop; nothing here calls ShowPopup. The tag flag picks the
  // first tab, and the goods fill the common list alone, so a mystical tab opened this way has no
  // goods from this reply. The result may be null, which is why callers assert it.
  ShopPopup* OpenShop(const std::string& goods, int tab) {
    Receive<module_shop::PBMsgShopGoodsRes>(module_shop::ID_SHOP_GOODS_RES,
                                            "tags_flag: " + std::to_string(tab) + " common_goods { " + goods + " }");
    Frames(3);
    return Open<ShopPopup>(ShopPopup::kPath);
  }
  // Seven goods in the normal shop, one in the mystical.
  ShopPopup* OpenSevenGoods() {
    // Seven is one more than the six cells that show at the design height, so the normal list must
    // scroll, while the single mystical goods must not.
    std::string goods;
    for (int i = 1; i <= 7; ++i) goods += Goods(i, 3001, 5, 0, 10) + " ";
    Receive<module_shop::PBMsgShopGoodsRes>(
        module_shop::ID_SHOP_GOODS_RES, "tags_flag: 1 common_goods { " + goods + " } mystical_goods { " +
                                            Goods(11, 3001, 1, 0, 10) + " }");
    Frames(3);
    return Open<ShopPopup>(ShopPopup::kPath);
  }
  // Shows the purchase popup without a shop under it. MaxNum is given apart from the record's own
  // limit, so a test can set the ceiling on the quantity freely, even to zero.
  ShopBuyItemPopup* OpenBuy(const std::string& goods, int maxNum, bool vip = false) {
    auto info = std::make_shared<module_shop::PBShopGoodsInfo>();
    // EXPECT rather than ASSERT, because ASSERT macros return without a value and so cannot stand
    // in a function that returns a pointer.
    EXPECT_TRUE(google::protobuf::TextFormat::ParseFromString(goods, info.get()));
    auto b = std::make_shared<Bundle>();
    b->setValue("Info", info);
    b->setValue("MaxNum", maxNum);
    b->setValue("type", static_cast<int32_t>(ShopType::Normal));
    if (vip) b->setValue("Vip", true);
    pm().ShowPopup(ShopBuyItemPopup::kPath, b);
    Frames(3);
    return Open<ShopBuyItemPopup>(ShopBuyItemPopup::kPath);
  }
};

// With the shop open, a tap anywhere on the screen reaches the shop, never the screen under
// it: not where the town's hero building stands (on the shop's ground, left of its goods),
// nor beside the shop.
TEST_F(ShopTest, NoTapReachesTheScreenUnderTheShop) {
  engine::Resources::RegisterPrefab("panels/UnderTheShop", [] {
    engine::GameObject* root = engine::GameObject::Create("UnderTheShop");
    root->AddComponent<uitest::RecordingPanel>();
    // The town's hero building, where the town puts it, and a ground over the whole screen.
    engine::GameObject* ground = prefab_kit::Child("Ground", root);
    ground->AddComponent<uikit::UIWidget>()->SetDimensions(640, 960);
    // The ground takes taps over the full 640 by 960, so a tap that slipped past the shop at any
    // point would have a taker under it and be seen.
    prefab_kit::Tappable(ground, 640, 960);
    prefab_kit::Button("BtnHero", root, {-220, 160, 0}, 120, 100, "btn_hero", 10);
    return root;
  });
  pm().ChangePanel("panels/UnderTheShop", nullptr);
  Frames(3);
  engine::GameObject* hero = engine::GameObject::Find("BtnHero");
  ASSERT_NE(hero, nullptr);
  int heroTaps = 0;
  uikit::UIEventListener::Get(hero)->onClick = [&heroTaps](engine::GameObject*) { ++heroTaps; };
  // Taken once, before the shop opens, and used for both taps, so the second one lands on exactly
  // the same spot.
  const uikit::Vector2 heroPoint = uikit::UITestDriver::ScreenPointOf(hero);
  uikit::UITestDriver::TapAt(heroPoint);
  Frames(1);
  // Without this first counted tap the later check would prove nothing: a callback that never
  // fires would also leave the count unchanged.
  ASSERT_EQ(heroTaps, 1) << "the building takes a tap while no popup is open";
  ShopPopup* shop = OpenShop(Goods(1, 3001, 20, 0, 50), 1);
  ASSERT_NE(shop, nullptr);
  // A grid of points 40 apart: 24 rows from 10 to 930 and 16 columns from 10 to 610, 384 points in
  // all.
  for (float y = 10; y < 960; y += 40)
    for (float x = 10; x < 640; x += 40) {
      // A raycast only asks who would take the tap. Real taps over the whole grid would press the
      // close button and the tabs on the way and change the screen being measured.
      engine::GameObject* taker = uikit::UICamera::Raycast({x, y});
      EXPECT_TRUE(taker && taker->transform()->IsChildOf(shop->transform()))
          << "a tap at " << x << "," << y << " reaches " << (taker ? taker->name() : "nothing");
    }
  // There the shop's goods take it.
  uikit::UITestDriver::TapAt(heroPoint);
  Frames(1);
  EXPECT_EQ(heroTaps, 1) << "a tap through the shop reached the hero building";
}

// Each row sends a fresh goods reply, from the second on while the shop is already open, so the
// test also covers switching by reply. Flag 0 falls back to the normal tab, and flag 5 shows that
// same tab with its gem page in front.
TEST_F(ShopTest, TheTabOfTheReplyOpensAndTheGemFlagOpensTheGemPage) {
  const struct {
    int flag;
    ShopType tab;
  } rows[] = {{0, ShopType::Normal}, {1, ShopType::Normal}, {2, ShopType::Mystical}, {5, ShopType::Normal},
              {7, ShopType::NormalDrawCard}, {8, ShopType::HardDrawCard}};
  for (const auto& r : rows) {
    ShopPopup* shop = OpenShop(Goods(1, 3001, 20, 0, 50), r.flag);
    ASSERT_NE(shop, nullptr) << r.flag;
    EXPECT_EQ(shop->tab(), r.tab) << r.flag;
    EXPECT_EQ(shop->jewelPage(), r.flag == 5) << r.flag;
    // Only the chosen tab is drawn lit.
    const std::pair<engine::GameObject*, ShopType> tabs[] = {{shop->_tabNormal.get(), ShopType::Normal},
                                                             {shop->_tabMystical.get(), ShopType::Mystical},
                                                             {shop->_tabDrawCard.get(), ShopType::NormalDrawCard},
                                                             {shop->_tabHardDrawCard.get(), ShopType::HardDrawCard}};
    for (const auto& [tab, type] : tabs) {
      ASSERT_NE(tab, nullptr);
      // The lit look is a child named On beneath each tab, so the test depends on that name in the
      // prefab.
      const engine::Transform* lit = tab->transform()->Find("On");
      ASSERT_NE(lit, nullptr) << tab->name();
      EXPECT_EQ(lit->gameObject()->activeInHierarchy(), type == r.tab) << r.flag << " " << tab->name();
    }
    EXPECT_FALSE(shop->SetTabIndex(r.tab, false));  // the shown tab again changes nothing
  }
}

// What each tab shows of the pictures: the draw pages their ground from the built-in
// resources, the goods tabs their banner; a showcase card no portrait before its hero's.
TEST_F(ShopTest, EachTabShowsOnlyPicturesItWasGiven) {
  // The width of 64 serves as the mark of this picture: the check below recognises the registered
  // texture by it.
  engine::Resources::RegisterAsset("textures/backgrounds/draw", [] { return std::make_unique<engine::Texture2D>(64, 96); });
  for (const int flag : {1, 2, 7, 8}) {
    ShopPopup* shop = OpenShop(Goods(1, 3001, 20, 0, 50), flag);
    ASSERT_NE(shop, nullptr) << flag;
    const bool draw = flag >= 7;
    // The path follows the node names of the shop's prefab; renaming a node there makes Find fail
    // here. The ground is expected to be loaded on the goods tabs too, not only when a draw tab
    // shows.
    auto* ground = shop->transform()->Find("Pages/DrawPage/DrawCard/Background")->GetComponent<uikit::UITexture>();
    ASSERT_NE(ground->mainTexture(), nullptr) << flag;
    EXPECT_EQ(ground->mainTexture()->width(), 64) << flag;
    EXPECT_EQ(shop->_image->gameObject()->activeInHierarchy(), !draw) << flag;
    // The showcase holds three numbered copies of the prefab's HeroCard.
    for (int i = 0; i < 3; ++i) {
      engine::Transform* card = shop->transform()->Find("Pages/DrawPage/DrawCard/Showcase/HeroCard" + std::to_string(i));
      ASSERT_NE(card, nullptr) << i;
      auto* portrait = card->Find("Portrait")->GetComponent<uikit::UITexture>();
      // Either state is fine: a hidden portrait, or a visible one with a texture. What must not
      // occur is a visible portrait with nothing to draw.
      EXPECT_TRUE(!portrait->gameObject()->activeInHierarchy() || portrait->mainTexture()) << flag << " card " << i;
    }
  }
}

TEST_F(ShopTest, GoodsCellsComeTwoAtOnceThenTenAFrame) {
  std::string goods;
  for (int i = 1; i <= 25; ++i) goods += Goods(i, 3001, 5, 0, 10) + " ";
  // Opened on the mystic goods; the normal tab is shown between frames, so that its first cells are seen alone.
  ShopPopup* shop = OpenShop(goods, 2);
  ASSERT_NE(shop, nullptr);
  ASSERT_TRUE(shop->SetTabIndex(ShopType::Normal, false));
  std::vector<size_t> counts;
  // The count is read before each frame is played, so the first number is the state right after
  // the tab switch. With 25 goods the list grows 2, 12, 22, and then takes the last three instead
  // of ten.
  for (int i = 0; i < 5; ++i) {
    const auto* cells = shop->cells(ShopType::Normal);
    counts.push_back(cells ? cells->size() : 0);
    Frame();
  }
  EXPECT_EQ(counts, (std::vector<size_t>{2, 12, 22, 25, 25}));
  // Shown again, the tab keeps its cells.
  shop->SetTabIndex(ShopType::Mystical, false);
  // No frame is played after coming back, so a full count of 25 means that the cells were kept and
  // not built again in batches.
  shop->SetTabIndex(ShopType::Normal, false);
  EXPECT_EQ(shop->cells(ShopType::Normal)->size(), 25u);
}

// Both goods have been bought up to their limit, 3 of 3 and 5 of 5. What sets them apart is the
// sort table: the token has a non-zero IsVipItem, the scroll has zero.
TEST_F(ShopTest, ASoldOutCellShowsItsMaskAndOffersMoreOnlyForAVipGoods) {
  ShopPopup* shop = OpenShop(Goods(1, 3001, 3, 3, 50) + " " + Goods(2, 20801, 5, 5, 20), 1);
  ASSERT_NE(shop, nullptr);
  Frames(2);
  const auto* cells = shop->cells(ShopType::Normal);
  ASSERT_NE(cells, nullptr);
  ASSERT_EQ(cells->size(), 2u);
  ShopItem* token = (*cells)[0].get();  // sorted by the sort table: the token first
  ShopItem* scroll = (*cells)[1].get();
  ASSERT_NE(token, nullptr);
  ASSERT_NE(scroll, nullptr);
  EXPECT_EQ(token->Info().goods_id(), 2);
  EXPECT_TRUE(scroll->_overMask->activeSelf());
  EXPECT_TRUE(scroll->_count->gameObject()->activeSelf());  // the normal tab shows the count, 0
  EXPECT_EQ(scroll->_count->text(), "Left 0");
  // Called for its side effect: it drops the messages sent while the shop opened, so the next call
  // returns just what the taps caused.
  SentFrames();
  scroll->OnClick();
  Frames(2);
  EXPECT_EQ(LastToast(), "Sold out");
  EXPECT_TRUE(SentFrames().empty());
  token->OnClick();
  const auto sent = SentFrames();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].id, module_core::ID_VIP_BUY_INFO_REQ);
  const auto req = Body<module_core::PBMsgVipBuyInfoReq>(sent[0]);
  // The same number as IsVipItem in the token's sort row.
  EXPECT_EQ(req.buy_type(), 30);
  EXPECT_EQ(req.param(), 2);  // the goods id
}

TEST_F(ShopTest, ThePurchasePricesEachUnitByHowManyWereBoughtBefore) {
  const struct {
    int bought, chosen, total;
  } rows[] = {
      {0, 1, 50},   // the first purchase: its tier's price
      {2, 3, 260},  // the 3rd and 4th purchase at 80, the 5th at 100
      {4, 3, 300},  // the 5th, 6th and 7th at 100
  };
  for (const auto& r : rows) {
    ShopBuyItemPopup* p = OpenBuy(GoodsFields(1, 3001, 20, r.bought, 50), 20);
    ASSERT_NE(p, nullptr);
    // setNumLabel takes a step and not a target. The popup starts at one, so a step of chosen - 1
    // ends at the chosen number.
    p->setNumLabel(r.chosen - 1);
    EXPECT_EQ(p->selectNum(), r.chosen);
    EXPECT_EQ(p->totalPrice(), r.total) << r.bought << " bought, " << r.chosen << " chosen";
    // The popup is closed and given frames to go, so the next row opens a new one with its own
    // count of earlier purchases.
    p->onBackKey();
    Frames(3);
  }
  // A goods without tiers costs its own price each time.
  ShopBuyItemPopup* p = OpenBuy(GoodsFields(9, 3001, 20, 0, 35), 20);
  ASSERT_NE(p, nullptr);
  // One plus three makes four pieces, and 4 times 35 is 140.
  p->setNumLabel(3);
  EXPECT_EQ(p->totalPrice(), 140);
}

// The rows in turn: 3 - 10 rises to the floor of 1; 95 + 10 = 105 is allowed under 200; the same
// step for item 20817 stops at 99; 3 + 10 stops at the limit of 4; and a limit of 0 gives 0.
TEST_F(ShopTest, TheQuantityStepsStayWithinTheLimit) {
  const struct {
    int item, max, start;
    int step;
    int expected;
  } rows[] = {
      {3001, 200, 3, -10, 1}, {3001, 200, 95, 10, 105}, {20817, 200, 95, 10, 99}, {3001, 4, 3, 10, 4},
      {3001, 0, 1, 1, 0},  // nothing left: the limit wins over the floor of one
  };
  for (const auto& r : rows) {
    ShopBuyItemPopup* p = OpenBuy(GoodsFields(1, r.item, 300, 0, 50), r.max);
    ASSERT_NE(p, nullptr);
    // The first step brings the popup to the row's start from whatever quantity it opened with;
    // only the second step is the one under test.
    p->setNumLabel(r.start - p->selectNum());
    p->setNumLabel(r.step);
    EXPECT_EQ(p->selectNum(), r.expected) << r.item << " from " << r.start << " by " << r.step;
    p->onBackKey();
    Frames(3);
  }
}

TEST_F(ShopTest, TheGoodsCardIsDrawnOverThePopupsFrame) {
  ShopBuyItemPopup* p = OpenBuy(GoodsFields(4, 3001, 1, 0, 50), 1);
  ASSERT_NE(p, nullptr);
  Frames(2);
  auto* frame = p->transform()->Find("Frame")->GetComponent<uikit::UIWidget>();
  const auto widgets = p->_cardRoot->gameObject()->GetComponentsInChildren<uikit::UIWidget>(false);
  // Guards the loop below, which would pass without checking anything if the card had no widgets.
  EXPECT_GE(widgets.size(), 2u) << "the card's ground and frame";
  for (uikit::UIWidget* w : widgets) EXPECT_TRUE(uikit::DrawnOver(w, frame)) << w->gameObject()->name();
}

// With a limit of one there is no quantity to choose, so the description takes the place of the
// step buttons. Both texts are still filled in.
TEST_F(ShopTest, OneThatCanBeBoughtOnceShowsItsDescriptionAndBuyingSendsTheShopsRequest) {
  ShopBuyItemPopup* p = OpenBuy(GoodsFields(4, 3001, 1, 0, 50), 1);
  ASSERT_NE(p, nullptr);
  EXPECT_FALSE(p->_selectMouleRoot->activeSelf());
  EXPECT_TRUE(p->_DetailMouleRoot->activeSelf());
  EXPECT_EQ(p->_totalPrice->text(), "50");
  EXPECT_EQ(p->_maxNum->text(), "At most 1");
  SentFrames();
  // The handler is called directly with no sender, so it must not depend on the button it came
  // from.
  p->buyItem(nullptr);
  const auto sent = SentFrames();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].id, module_shop::ID_SHOP_BUY_REQ);
  const auto req = Body<module_shop::PBMsgShopBuyReq>(sent[0]);
  EXPECT_EQ(req.goods_id(), 4);
  EXPECT_EQ(req.goods_num(), 1);
  EXPECT_EQ(req.shop_type(), module_shop::SHOP_TYPE_COMMON);
  // No purchase reply has been received at this point: the popup closes on sending the request and
  // does not wait for the answer.
  Frames(3);
  EXPECT_FALSE(IsOpen(ShopBuyItemPopup::kPath));
}

// A gem row in text form: its item, price, whether it is unlocked and how many were bought of how many.
std::string Gem(int item, int price, int unlock, int bought = 0, int limit = 5) {
  // The defaults describe a gem of which none of five was bought. next_vip_lvl is fixed at 4,
  // which is where the "VIP 4" on a locked gem comes from.
  return "shop_jewel { jewel_props { props_type: 2 props_id: " + std::to_string(item) +
         " props_info_id: " + std::to_string(item) + " props_num: 1 props_param1: 2 } jewel_consume { props_list { "
         "props_id: 3 props_num: " + std::to_string(price) + " } } jewel_unlock: " + std::to_string(unlock) +
         " jewel_buy_num: " + std::to_string(bought) + " jewel_num_limit: " + std::to_string(limit) +
         " next_vip_lvl: 4 }";
}

TEST_F(ShopTest, TheGemPageSellsUnlockedGemsAndAsksTheVipOfferForLockedOnes) {
  Texts("Shop_Tip_Jewel=Gems\nShop_Tip_Normal=Goods\nShop_Jewel_CantBuy=VIP {0}\n");
  Receive<module_shop::PBMsgShopGoodsRes>(
      module_shop::ID_SHOP_GOODS_RES,
      "tags_flag: 5 common_goods { " + Goods(1, 3001, 20, 0, 50) + " } jewel_goods { " + Gem(3001, 70, 1) + " " +
          Gem(20801, 90, 0, 5) + " " + Gem(20817, 60, 1) + " }");
  Frames(3);
  ShopPopup* shop = Open<ShopPopup>(ShopPopup::kPath);
  ASSERT_NE(shop, nullptr);
  ASSERT_TRUE(shop->jewelPage());
  const auto& gems = shop->jewelCells();
  ASSERT_EQ(gems.size(), 3u);
  std::vector<int> ids;
  // A missing cell or a cell without data becomes 0, so a failure shows up as a wrong list and not
  // as a crash.
  for (const auto& g : gems) ids.push_back(g && g->JewelInfo() ? g->JewelInfo()->jewel_props().props_info_id() : 0);
  EXPECT_EQ(ids, (std::vector<int>{3001, 20801, 20817}));  // by item id
  EXPECT_EQ(shop->_tip->text(), "Gems");
  // The two pages are switched by scale, one for the shown page and zero for the other. Checking
  // whether they are active would not tell them apart.
  EXPECT_EQ(shop->_jewelItemRoot->parent()->localScale(), engine::Vector3::one());
  EXPECT_EQ(shop->_normalItemRoot->parent()->localScale(), engine::Vector3::zero());
  EXPECT_TRUE(gems[1]->m_soldOut->gameObject()->activeSelf());
  EXPECT_EQ(gems[1]->m_soldOut->text(), "VIP 4");

  // An unlocked gem opens the purchase popup for as many as wanted.
  gems[2]->OnTap();
  Frames(3);
  auto* buy = Open<ShopBuyItemPopup>(ShopBuyItemPopup::kPath);
  ASSERT_NE(buy, nullptr);
  buy->onBackKey();
  Frames(3);
  // A locked one asks for the diamond-purchase offer.
  SentFrames();
  gems[1]->OnTap();
  auto sent = SentFrames();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].id, module_core::ID_VIP_BUY_INFO_REQ);
  // Gems ask for offer 42, where the sold-out token asks for 30.
  EXPECT_EQ(Body<module_core::PBMsgVipBuyInfoReq>(sent[0]).buy_type(), 42);

  // A purchase reply gives its gem the new row; the xinji notice with no bundle is ignored.
  MsgManager::Instance().SendMsg(MsgID::JEWEL_BUY_REFRESH);
  auto res = std::make_shared<module_jewel::PBMsgJewelBuyRes>();
  ASSERT_TRUE(google::protobuf::TextFormat::ParseFromString(
      "jewel_info { jewel_props { props_type: 2 props_id: 20817 props_info_id: 20817 props_num: 1 } "
      "jewel_consume { props_list { props_id: 3 props_num: 65 } } jewel_unlock: 1 jewel_buy_num: 1 "
      "jewel_num_limit: 5 } drop_list { props_list { props_type: 2 props_id: 20817 props_info_id: 20817 props_num: 1 } }",
      res.get()));
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("res", res);
  MsgManager::Instance().SendMsg(MsgID::JEWEL_BUY_REFRESH, bundle);
  EXPECT_EQ(gems[2]->JewelInfo()->jewel_buy_num(), 1);
  EXPECT_EQ(gems[2]->m_textPrice->text(), "65");
  // The gem that was not in the reply keeps its row, so the update goes by item and does not touch
  // the whole page.
  EXPECT_EQ(gems[0]->JewelInfo()->jewel_buy_num(), 0);

  // The goods sub-tab shows the goods under the same main tab.
  uikit::UIEventListener::Get(shop->_tabItem.get())->onClick.get()(shop->_tabItem.get());
  EXPECT_FALSE(shop->jewelPage());
  EXPECT_EQ(shop->tab(), ShopType::Normal);
  EXPECT_EQ(shop->_tip->text(), "Goods");
  EXPECT_EQ(shop->_normalItemRoot->parent()->localScale(), engine::Vector3::one());
  EXPECT_EQ(shop->_jewelItemRoot->parent()->localScale(), engine::Vector3::zero());
}

TEST_F(ShopTest, ScrollingIsOnOnlyWhereATabHasMoreCellsThanTheScreenShows) {
  ShopPopup* shop = OpenSevenGoods();
  ASSERT_NE(shop, nullptr);
  shop->SetTabIndex(ShopType::Mystical, false);
  Frames(2);
  auto* normal = shop->_normalItemRoot->parent()->GetComponent<UIDragableObject>();
  auto* mystic = shop->_mysticalItemRoot->parent()->GetComponent<UIDragableObject>();
  ASSERT_NE(normal, nullptr);
  ASSERT_NE(mystic, nullptr);
  // Called by hand so that both lists are judged now: seven cells are more than six, one cell is
  // not.
  shop->checkDrag();  // six cells show at the design height
  EXPECT_TRUE(normal->enabled());
  EXPECT_FALSE(mystic->enabled());
}

// Unlike the test before it, this one never calls checkDrag: adding the cells has to switch the
// scrolling by itself.
TEST_F(ShopTest, AGoodsListTurnsItsScrollingOnByItselfOnceItHoldsMoreCellsThanTheScreenShows) {
  ShopPopup* shop = OpenSevenGoods();
  ASSERT_NE(shop, nullptr);
  auto* normal = shop->_normalItemRoot->parent()->GetComponent<UIDragableObject>();
  auto* mystic = shop->_mysticalItemRoot->parent()->GetComponent<UIDragableObject>();
  ASSERT_NE(normal, nullptr);
  ASSERT_NE(mystic, nullptr);
  // The seventh cell came in a later batch and turned the normal list's scrolling on.
  EXPECT_TRUE(normal->enabled());
  shop->SetTabIndex(ShopType::Mystical, false);
  Frames(2);
  EXPECT_FALSE(mystic->enabled());
  // A refresh that brings eight mystical goods makes that list scroll too.
  std::vector<module_shop::PBShopGoodsInfo> more;
  // Eight goods with ids 21 to 28 against the six cells that fit.
  for (int i = 21; i <= 28; ++i) {
    module_shop::PBShopGoodsInfo info;
    ASSERT_TRUE(google::protobuf::TextFormat::ParseFromString(GoodsFields(i, 3001, 1, 0, 10), &info));
    more.push_back(info);
  }
  shop->onRefreshShop(more);
  Frames(2);
  EXPECT_TRUE(mystic->enabled());
}

// Six cells up to the design height of 960, then one more at 1048 and another at 1136, steps of
// 88. Lower screens still count six, and higher ones stay at eight.
TEST_F(ShopTest, TheVisibleCellsGrowWithTheScreensHeight) {
  const struct {
    float height;
    int cells;
  } rows[] = {{800, 6}, {960, 6}, {1048, 7}, {1136, 8}, {1500, 8}};
  for (const auto& r : rows) EXPECT_EQ(ShopPopup::VisibleCells(r.height), r.cells) << r.height;
}

// The tens come from the tens digit alone, so 100 gives 0 and 0 and the hundreds are not shown.
// getSpriteName joins the same names into one string with no separator.
TEST(VipSpritesTest, ALevelIsTheLabelThenTheTensAboveNineThenTheUnits) {
  const struct {
    int level;
    std::vector<std::string> names;
  } rows[] = {
      {0, {"txt_vip_label", "txt_vip_0"}},
      {9, {"txt_vip_label", "txt_vip_9"}},
      {10, {"txt_vip_label", "txt_vip_1", "txt_vip_0"}},
      {12, {"txt_vip_label", "txt_vip_1", "txt_vip_2"}},
      {100, {"txt_vip_label", "txt_vip_0", "txt_vip_0"}},
  };
  for (const auto& r : rows) EXPECT_EQ(vip_sprites::Names(r.level), r.names) << r.level;
  EXPECT_EQ(ShopBuyItemPopup::getSpriteName(5), "txt_vip_labeltxt_vip_5");
  EXPECT_EQ(ShopBuyItemPopup::getSpriteName(12), "txt_vip_labeltxt_vip_1txt_vip_2");
}

}  // namespace

namespace {

TEST_F(ShopTest, TheMysticRefreshReplacesItsCellsAndAsksForMoreWhenNoneIsLeft) {
  Texts("Shop_Count=Left {0}\nShop_RefreshItem=Tokens\nShop_Consume=Price\n");
  Receive<module_shop::PBMsgShopGoodsRes>(
      module_shop::ID_SHOP_GOODS_RES,
      "tags_flag: 2 refresh_num_limit: 1 refresh_consume { props_list { props_id: 3 props_num: 20 } } "
      "mystical_goods { " + Goods(11, 3001, 1, 0, 10) + " " + Goods(12, 3001, 1, 0, 20) + " }");
  Frames(3);
  ShopPopup* shop = Open<ShopPopup>(ShopPopup::kPath);
  ASSERT_NE(shop, nullptr);
  ASSERT_EQ(shop->tab(), ShopType::Mystical);
  ASSERT_EQ(shop->cells(ShopType::Mystical)->size(), 2u);
  EXPECT_EQ(shop->_refreshConsumeCount->text(), "20");
  EXPECT_EQ(shop->_refreshConsumeType->text(), "Price");
  EXPECT_EQ(shop->_refreshLimit->text(), "Left 1");
  EXPECT_FALSE((*shop->cells(ShopType::Mystical))[0]->_count->gameObject()->activeSelf());  // no counts here
  // Holds the old cells by Ref, which turns false once its object is destroyed. That lets the
  // check after the refresh show that the cells were really replaced.
  std::vector<engine::Ref<ShopItem>> before(shop->cells(ShopType::Mystical)->begin(), shop->cells(ShopType::Mystical)->end());
  SentFrames();
  shop->refreshShop(nullptr);
  auto sent = SentFrames();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].id, module_shop::ID_C2S_REFRESH_GOODS);
  // The reply lowers the refreshes left to 0 and raises the price to 40. The next press of the
  // same button depends on that 0.
  Receive<module_shop::PBMsgShopRefreshRes>(
      module_shop::ID_S2C_REFRESH_GOODS,
      "refresh_num_limit: 0 refresh_consume { props_list { props_id: 3 props_num: 40 } } mystical_goods { " +
          Goods(21, 3001, 1, 0, 5) + " }");
  Frames(2);
  for (const auto& old : before) EXPECT_FALSE(old);
  ASSERT_EQ(shop->cells(ShopType::Mystical)->size(), 1u);
  EXPECT_EQ((*shop->cells(ShopType::Mystical))[0]->Info().goods_id(), 21);
  EXPECT_EQ(shop->_refreshConsumeCount->text(), "40");
  // None left: the refresh asks for the offer of more refreshes.
  shop->refreshShop(nullptr);
  sent = SentFrames();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].id, module_core::ID_VIP_BUY_INFO_REQ);
  EXPECT_EQ(Body<module_core::PBMsgVipBuyInfoReq>(sent[0]).buy_type(), 30);
  // Refresh tokens in the bag pay instead, and the caption says so.
  FillBag({playertest::Grid(1, 20801, 3)});
  // The bag alone does not redraw the shop; this notice does. The count then shows the three
  // tokens held where the price of 40 stood.
  MsgManager::Instance().SendMsg(MsgID::PACK_UPDATE);
  EXPECT_EQ(shop->_refreshConsumeCount->text(), "3");
  EXPECT_EQ(shop->_refreshConsumeType->text(), "Tokens");
}

// The countdown shows the seconds left rounded to the nearest second, an exact half to the even one.
TEST_F(ShopTest, TheRefreshCountdownShowsAHalfSecondAsTheEvenSecond) {
  // The clock settings outlive a test. A destructor puts them back even when an ASSERT leaves the
  // body early.
  struct Restore {
    ~Restore() {
      engine::WallClock::UseRealClock();
      TimeUtil::Reset();
    }
  } restore;
  engine::WallClock::SetFixedUtcMs(engine::WallClock::NowUtcMs());
  // The braces make the product 64 bits wide; as plain ints it would overflow. The half second
  // leaves 2.5 seconds until the refresh time.
  TimeUtil::init(int64_t{1800000000} * 1000 + 500);
  Texts("Shop_RefreshTime=Renew {0}\n");
  Receive<module_shop::PBMsgShopGoodsRes>(module_shop::ID_SHOP_GOODS_RES,
                                          "tags_flag: 2 refresh_time: 1800000003 mystical_goods { " +
                                              Goods(11, 3001, 1, 0, 10) + " }");
  Frames(3);
  ShopPopup* shop = Open<ShopPopup>(ShopPopup::kPath);
  ASSERT_NE(shop, nullptr);
  // Frames move the wall clock on: each row sets the time left, then plays a frame that takes no time.
  struct Row {
    int64_t leftMs;
    const char* shown;
  } rows[] = {{2500, "Renew 00:00:02"}, {3500, "Renew 00:00:04"}, {1500, "Renew 00:00:02"},
              {1499, "Renew 00:00:01"}, {2501, "Renew 00:00:03"}};
  for (const Row& r : rows) {
    // Sets the present to the refresh time less the row's rest. For 2500 that is 2.5 seconds
    // before it, shown as 2, while 2501 is past the half and shows 3.
    TimeUtil::init(int64_t{1800000003} * 1000 - r.leftMs);
    Frames(1, 0.0f);
    EXPECT_EQ(shop->_refreshTime->text(), r.shown) << r.leftMs;
  }
}

// The same goods id is listed twice on purpose. A reply with 5 of 5 bought must sell out both
// cells, so an update that stopped at the first match would fail here.
TEST_F(ShopTest, APurchaseReplyUpdatesEveryCellOfItsGoods) {
  ShopPopup* shop = OpenShop(Goods(1, 3001, 5, 1, 50) + " " + Goods(1, 3001, 5, 1, 50), 1);
  ASSERT_NE(shop, nullptr);
  Frames(2);
  Receive<module_shop::PBMsgShopBuyRes>(module_shop::ID_SHOP_BUY_RES,
                                        "shop_type: SHOP_TYPE_COMMON goods_info { " + Goods(1, 3001, 5, 5, 50) + " }");
  Frames(2);
  for (const auto& cell : *shop->cells(ShopType::Normal)) {
    ASSERT_TRUE(cell);
    EXPECT_FALSE(cell->Have());
    EXPECT_TRUE(cell->_overMask->activeSelf());
  }
}

}  // namespace
