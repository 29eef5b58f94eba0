// A draw from the shop's draw page to the end of its reveal.
#include <gtest/gtest.h>

#include "prefab_kit/layout_test_support.h"
#include "shop/module_shop.pb.h"
#include "store/draw/draw_card_panel.h"
#include "store/draw/draw_card_result_panel.h"
#include "store/shop/shop_popup.h"
#include "store/store_test_support.h"
#include "uikit/ui_panel.h"
#include "world/scene_manager.h"

namespace {

// The shop state for the tests that open the shop. The free diamond draw is 90 seconds away, and
// diamond draws cost 280 and 2520, the numbers the result screens must show again. Both showcase
// lists end with the hero they begin with.
constexpr const char* kShopReply =
    "tags_flag: 8 refresh_num_limit: 2 "
    "shop_card_info { common_free_times_less: 1 common_free_times_all: 5 common_free_time: 0 diamond_free_time: 90 "
    "  diamond_times: 2 "
    "  common_one_consume { props_list { props_id: 20802 props_num: 1 } } "
    "  diamond_one_consume { props_list { props_id: 3 props_num: 280 } } "
    "  diamond_ten_consume { props_list { props_id: 3 props_num: 2520 } } } "
    "show_hero_card { show_hero_common_card: [10001, 10002, 10003, 10001] "
    "  show_hero_diamond_card: [10002, 10003, 10001, 10002] }";

// Prepares the config tables and a player, and records the draw messages, so that a test can open
// the shop, feed in a server reply and step frames through the reveal.
class DrawFlowTest : public storetest::Scene {
 protected:
  DrawFlowTest() {
    // Three heroes with different names, colours and orientations, so that a mix-up between cards
    // shows. Mei has orientation 1 and therefore the icon icon_fa_gongji.
    AddRows(ConfigFile::hero_config,
            "row { HeroId: 10001 HeroName: \"Mei\" Color: 3 OrientationId: 1 ResId: 1 }\n"
            "row { HeroId: 10002 HeroName: \"Zhao\" Color: 5 OrientationId: 2 ResId: 2 }\n"
            "row { HeroId: 10003 HeroName: \"Lin\" Color: 4 OrientationId: 4 ResId: 3 }\n");
    AddRows(ConfigFile::item_config,
            "row { ItemId: 3001 ItemType: 2 ItemName: \"Scroll\" ItemColor: 2 ItemRes: \"scroll\" }\n"
            "row { ItemId: 21402 ItemType: 2 ItemName: \"Token\" ItemColor: 2 ItemRes: \"token\" }\n");
    // Ties stone 40002 to hero 10002, which lets a draw of stones reveal a hero.
    AddRows(ConfigFile::soul_config, "row { soulId: 40002 heroId: 10002 tongQian: 1 combineCount: 50 }\n");
    OpenWith({"HeroResConfig"});
    // Leaves room for new heroes, as a draw again is preceded by a check of the hero pack.
    player().heroPackageLimit = 50;
    player().gold = 900;
  }
  ShopPopup* OpenShop() {
    // The reply comes in before the popup opens, so the page finds its state and showcase lists
    // ready.
    Receive<module_shop::PBMsgShopGoodsRes>(module_shop::ID_SHOP_GOODS_RES, kShopReply);
    Frames(4);
    return Open<ShopPopup>(ShopPopup::kPath);
  }
  // Passes a null shop on as a null page, so one ASSERT on the page covers both failures.
  DrawCardPanel* Page(ShopPopup* shop) { return shop ? shop->GetComponentInChildren<DrawCardPanel>(true) : nullptr; }
  // Counts over the whole test, since the record is never cleared; an expected 1 therefore also
  // rules out an earlier message.
  int Seen(int id) const {
    int n = 0;
    for (const auto& e : drawBus.events) n += e.first == id;
    return n;
  }
  // As a member it is built before the constructor's body runs, so it listens before a shop is
  // opened.
  net::BusRecorder drawBus{{MsgID::SHOW_DRAW_CARD_UI, MsgID::DRAW_CARD_SHOW_CARD_LIST_ITEM, MsgID::DRAW_CARD_SHOW_CARD_LIST,
                            MsgID::DRAW_CARD_SHOW_ONE_CARD}};
};

// Opens the shop and checks the gold draw's tab, countdown, price and the heroes on show.
TEST_F(DrawFlowTest, TheShopOpensOnTheGoldDrawWithItsStateAndShowcase) {
  ShopPopup* shop = OpenShop();
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(shop->tab(), ShopType::HardDrawCard);
  DrawCardPanel* page = Page(shop);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(DrawCardInfo::Instance().curShowType, ShowType::Diamond);
  // The reply's 90 seconds, written as hours, minutes and seconds.
  EXPECT_EQ(page->_labelOneFreeTime->text(), "00:01:30");
  // The price is visible because the free draw is not available yet.
  EXPECT_TRUE(page->_cost->activeSelf());
  EXPECT_TRUE(page->_drawTimes->gameObject()->activeSelf());
  // The showcase: three cards loaded a frame apart from the second configured hero on.
  Frames(3);
  std::vector<int> heroes;
  // A missing card is entered as 0, so the comparison below fails instead of the test crashing.
  for (const auto& card : page->showcase()) heroes.push_back(card ? card->heroId() : 0);
  // The list is 10002, 10003, 10001, 10002 and the cards start at its second entry, which gives
  // 10003, 10001, 10002.
  EXPECT_EQ(heroes, (std::vector<int>{10003, 10001, 10002}));
  // The middle card is hero 10001, whose row names Mei with orientation 1.
  EXPECT_EQ(page->showcase()[1]->heroName(), "Mei");
  EXPECT_EQ(page->showcase()[1]->duty(), "icon_fa_gongji");
}

// The cards slide past the page's edges: the showcase cuts them there. A name in its quality's
// blue reads on the page's light grey ground by its dark ring.
TEST_F(DrawFlowTest, TheShowcaseCutsItsCardsAtThePagesEdgesAndTheirNamesStandOffItsGround) {
  ShopPopup* shop = OpenShop();
  DrawCardPanel* page = Page(shop);
  ASSERT_NE(page, nullptr);
  // Name and colour are set only when a card's countdown ends, so the frames must pass before they
  // are measured.
  Frames(3);
  // The background and the showcase strip are both children of the page's parent, not of the page.
  engine::Transform* drawCard = page->transform()->parent();
  const engine::Transform* ground = drawCard->Find("Background");
  ASSERT_NE(ground, nullptr);
  const auto* strip = drawCard->Find("Showcase")->GetComponent<uikit::UIPanel>();
  ASSERT_NE(strip, nullptr) << "the showcase shows its sliding cards unclipped";
  EXPECT_NE(strip->clipping(), uikit::UIPanel::Clipping::None);
  const engine::Bounds seen = prefab_kit::layout::ClipArea(strip);
  // An empty string means that the background reaches beyond the clipped area on no side.
  EXPECT_EQ(prefab_kit::layout::Overhang(prefab_kit::layout::Area(ground), seen), "");
  // Cut only at the sides: a card shows its duty and name whole.
  for (const auto& card : page->showcase()) {
    // Only the vertical edges are compared; sideways a card may be cut while it slides.
    const engine::Bounds at = prefab_kit::layout::Area(card->transform());
    EXPECT_GE(at.min().y, seen.min().y) << card->heroName();
    EXPECT_LE(at.max().y, seen.max().y) << card->heroName();
  }
  const engine::Color lightGrey(0x9a / 255.0f, 0x9a / 255.0f, 0xa1 / 255.0f, 1);
  for (const auto& card : page->showcase()) {
    const uikit::UILabel* name = card->_labelHeroName.get();
    // Either the text colour or its ring has to reach the contrast, so a blue too close to the
    // grey still passes by its ring.
    EXPECT_GE(std::max(prefab_kit::layout::Contrast(name->color(), lightGrey),
                       prefab_kit::layout::Contrast(name->drawnEffectColor(), lightGrey)),
              3.0f)
        << card->heroName();
  }
}

// Covers both ways a blocked button comes free: the single draw by a server error, the ten-draw by
// time.
TEST_F(DrawFlowTest, ADrawBlocksItsButtonUntilAServerErrorOrThreeSeconds) {
  DrawCardPanel* page = Page(OpenShop());
  ASSERT_NE(page, nullptr);
  // Takes out what opening the shop has sent, so that the next call returns the draw's own frames
  // only.
  SentFrames();
  page->OnDrawOne(page->_buttonOne.get());
  const auto sent = SentFrames();
  // One tap sends two requests in a fixed order: the purchase, then the query for the card shop's
  // state.
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].id, module_shop::ID_CARD_SHOP_BUY_REQ);
  EXPECT_EQ(Body<module_shop::PBMsgShopBuyCardReq>(sent[0]).card_shop(), module_shop::SHOP_CARD_GOLD_ONE);
  EXPECT_EQ(sent[1].id, module_shop::ID_CARDS_SHOP_REQ);
  ASSERT_NE(page->oneCollider(), nullptr);
  EXPECT_FALSE(page->oneCollider()->enabled);
  // The error releases the button in the same call; no frame has to pass.
  MsgManager::Instance().SendMsg(MsgID::ON_SERVER_ERROR);
  EXPECT_TRUE(page->oneCollider()->enabled);
  // Without an answer the block ends by itself after 3.0 s.
  page->OnDrawTen(page->_buttonTen.get());
  EXPECT_FALSE(page->tenCollider()->enabled);
  // A frame is 0.1 seconds here, so this is 2.9 seconds, just short of the limit; two more frames
  // make 3.1 and pass it. Staying a step away on both sides keeps rounding in the summed time from
  // deciding the test.
  Frames(29);
  EXPECT_FALSE(page->tenCollider()->enabled);
  Frames(2);
  EXPECT_TRUE(page->tenCollider()->enabled);
}

// Follows one gold single draw from the reply through the reveal to the result, then tries drawing
// again and going back.
TEST_F(DrawFlowTest, ASingleDrawHidesItsUiUntilTheRevealEndsWith1800) {
  ASSERT_NE(OpenShop(), nullptr);
  Receive<module_shop::PBMsgShopBuyCardRes>(
      module_shop::ID_CARD_SHOP_BUY_RES,
      "card_type: SHOP_CARD_GOLD_ONE drop_list { props_list { props_type: 4 props_id: 10002 props_info_id: 10002 "
      "props_num: 1 } } real_drop_list { props_list { props_type: 4 props_id: 10002 props_info_id: 10002 props_num: 1 } }");
  // Gives the popup time to close and the result screen time to open.
  Frames(3);
  auto* one = Screen<DrawCardOnePanel>();
  ASSERT_NE(one, nullptr);
  EXPECT_FALSE(IsOpen(ShopPopup::kPath));
  EXPECT_TRUE(one->isPlayAnim());
  ASSERT_NE(one->revealPrefab(), nullptr);
  // The gold card type plays the diamond reveal.
  EXPECT_NE(one->revealPrefab()->GetComponent<DrawDiamondOneAnim>(), nullptr);
  EXPECT_FALSE(one->_backGroundWnd->activeSelf());
  // The diamond single draw shows its result at 4.0 s of the reveal's clock (no move to the UI).
  while (one->reveal() && one->reveal()->passTime() < 3.9f) Frame(0.1f);
  // The loop has stopped at about 3.9 seconds, so the result must not have been announced yet.
  EXPECT_EQ(Seen(MsgID::SHOW_DRAW_CARD_UI), 0);
  // Carries the clock to about 4.2 seconds, past the 4.0 at which the result is due.
  Frames(3);
  EXPECT_EQ(Seen(MsgID::SHOW_DRAW_CARD_UI), 1);
  EXPECT_FALSE(one->isPlayAnim());
  EXPECT_TRUE(one->_backGroundWnd->activeSelf());
  // This test supplies no texts, so the label shows the text's key.
  EXPECT_EQ(one->_cardName->_name->text(), "DrawCard_HeroName");
  // The diamond_one_consume amount of kShopReply.
  EXPECT_EQ(one->_laberCost->text(), "280");
  EXPECT_TRUE(one->_buttonCollider->enabled);
  // Drawing again blocks the button; the server's refusal releases it.
  player().heroPackageLimit = 50;
  // Drops earlier frames, so that the count below belongs to the second draw alone.
  SentFrames();
  one->onDrawAgain(one->_buttonAgain.get());
  EXPECT_FALSE(one->_buttonCollider->enabled);
  // Drawing again sends as many frames as a draw on the shop page: two.
  EXPECT_EQ(SentFrames().size(), 2u);
  MsgManager::Instance().SendMsg(MsgID::ON_SERVER_ERROR);
  EXPECT_TRUE(one->_buttonCollider->enabled);
  // Returning asks for the shop on the gold draw tab, with the refresh flag.
  one->onBackKey();
  const auto back = SentFrames();
  // Going back makes a single request; its tab and refresh flag are read below.
  ASSERT_EQ(back.size(), 1u);
  const auto req = Body<module_shop::PBMsgShopGoodsReq>(back[0]);
  EXPECT_EQ(req.tags_flag(), ShopType::HardDrawCard);
  EXPECT_EQ(req.refresh_flag(), 1);
  EXPECT_TRUE(DrawCardResultPanel::isDrawcardBack);
  // The flag is static and would carry over into the next test.
  DrawCardResultPanel::isDrawcardBack = false;
}

// Sends eleven entries to check three rules at once: a hero entry becomes one card per hero, some
// goods get no card, and the list stops at ten.
TEST_F(DrawFlowTest, ATenDrawPlacesEveryCardInOrderAndShowsItsUiOnce) {
  ASSERT_NE(OpenShop(), nullptr);
  Receive<module_shop::PBMsgShopBuyCardRes>(
      module_shop::ID_CARD_SHOP_BUY_RES,
      "card_type: SHOP_CARD_GOLD_TEN real_drop_list { "
      "props_list { props_type: 4 props_id: 10001 props_info_id: 10001 props_num: 3 } "
      "props_list { props_type: 2 props_id: 21402 props_info_id: 21402 props_num: 1 } "
      "props_list { props_type: 1 props_id: 2 props_info_id: 2 props_num: 500 } "
      "props_list { props_type: 2 props_id: 3001 props_info_id: 3001 props_num: 2 } "
      "props_list { props_type: 2 props_id: 3001 props_info_id: 3001 props_num: 1 } "
      "props_list { props_type: 2 props_id: 3001 props_info_id: 3001 props_num: 1 } "
      "props_list { props_type: 2 props_id: 3001 props_info_id: 3001 props_num: 1 } "
      "props_list { props_type: 2 props_id: 3001 props_info_id: 3001 props_num: 1 } "
      "props_list { props_type: 2 props_id: 3001 props_info_id: 3001 props_num: 1 } "
      "props_list { props_type: 2 props_id: 3001 props_info_id: 3001 props_num: 1 } "
      "props_list { props_type: 4 props_id: 10002 props_info_id: 10002 props_num: 2 } }");
  Frames(3);
  auto* ten = Screen<DrawCardTenPanel>();
  ASSERT_NE(ten, nullptr);
  // Three heroes of one entry, no token of the gold ten-draw, no silver; ten cards at most.
  ASSERT_EQ(ten->items().size(), 10u);
  // Index 2 is the third copy from the entry of three heroes. Index 3 is already the scroll, which
  // proves that the token and the silver between them were passed over.
  EXPECT_EQ(ten->items()[2]->itemId, 10001);
  EXPECT_EQ(ten->items()[3]->itemId, 3001);
  // The tenth card ends the walk: the last heroes are not shown.
  EXPECT_EQ(ten->items()[9]->itemId, 3001);
  std::vector<int> slots;
  // At most 400 steps, or 40 seconds, so a reveal that never ends fails the test instead of
  // hanging it.
  for (int i = 0; i < 400 && Seen(MsgID::SHOW_DRAW_CARD_UI) == 0; ++i) {
    Frame(0.1f);
    // The recorder keeps every message, so the list is rebuilt from the start on each pass;
    // otherwise indices would pile up twice.
    slots.clear();
    for (const auto& e : drawBus.events)
      if (e.first == MsgID::DRAW_CARD_SHOW_CARD_LIST_ITEM) slots.push_back(e.second->getValue<int>("index"));
  }
  // Each place is announced once and in ascending order.
  EXPECT_EQ(slots, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  // Two more seconds, in which a second announcement of the result would come to light.
  Frames(20);
  EXPECT_EQ(Seen(MsgID::SHOW_DRAW_CARD_UI), 1);
  // The list window opens with item cards only (seven here).
  EXPECT_EQ(Seen(MsgID::DRAW_CARD_SHOW_CARD_LIST), 7);
  // The price of another ten-draw, the diamond_ten_consume amount of kShopReply.
  EXPECT_EQ(ten->laberCost->text(), "2520");
  EXPECT_FALSE(ten->isPlayAnim());
}

// A skip in the middle of the reveal must leave the same state as its normal end, with every card
// on show.
TEST_F(DrawFlowTest, ADoubleTapDuringATenDrawSkipsTheReveal) {
  ASSERT_NE(OpenShop(), nullptr);
  Receive<module_shop::PBMsgShopBuyCardRes>(
      module_shop::ID_CARD_SHOP_BUY_RES,
      "card_type: SHOP_CARD_SILVER_TEN real_drop_list { "
      "props_list { props_type: 2 props_id: 3001 props_info_id: 3001 props_num: 1 } "
      "props_list { props_type: 2 props_id: 21402 props_info_id: 21402 props_num: 1 } }");
  Frames(5);
  auto* ten = Screen<DrawCardTenPanel>();
  ASSERT_NE(ten, nullptr);
  ASSERT_EQ(ten->items().size(), 2u);  // the token shows on a normal ten-draw
  // Makes sure that there is a running reveal to skip; without it the checks below would prove
  // nothing.
  EXPECT_TRUE(ten->isPlayAnim());
  ten->onDuoubleWindow();
  EXPECT_FALSE(ten->isPlayAnim());
  // The reveal's object is gone as soon as the call returns, with no frame in between.
  EXPECT_EQ(ten->revealPrefab(), nullptr);
  for (const auto& item : ten->items()) {
    ASSERT_TRUE(item->itemCommonCtrl);
    // The reveal had no time to reach all the cards, so the skip itself has to switch them on.
    EXPECT_TRUE(item->itemCommonCtrl->gameObject()->activeSelf());
  }
}

// Takes sample positions from the start to the last card of a ten-draw.
TEST_F(DrawFlowTest, TheRevealSoundsFollowTheCardsIndex) {
  const struct {
    int index;
    const char* sound;
  } rows[] = {{0, "audio/sound/ck_putong3"}, {3, "audio/sound/ck_putong5"}, {6, "audio/sound/ck_putong7"},
              {9, "audio/sound/ck_putong8"}};
  // Compares the characters, since equal literals in two source files need not share an address.
  for (const auto& r : rows) EXPECT_STREQ(DrawGoldTenAnim::ItemSound(r.index), r.sound);
}

}  // namespace

namespace {

// Builds the grid by hand, without the shop, and steps through its layout, its timing and its
// clearing.
TEST_F(DrawFlowTest, TheResultGridLaysOutFourARowAndFliesTheCardsInOneAfterTheOther) {
  engine::GameObject* root = engine::GameObject::Create("Grid");
  auto* grid = root->AddComponent<DrawCardAnimation>();
  engine::GameObject* cards = engine::GameObject::Create("Cards");
  cards->transform()->SetParent(root->transform(), false);
  grid->_cradsRoot = cards;
  // The slot serves as the template. It hangs beside the card root, not under it, so hiding it
  // leaves the cards alone.
  engine::GameObject* slot = ItemPrefabs::Create(ItemPrefabs::kItemSlot, root->transform());
  ASSERT_NE(slot, nullptr);
  grid->_itemPrefab = slot->GetComponent<ItemCtrlBase>();
  module_shop::PBMsgShopBuyCardRes res;
  ASSERT_TRUE(google::protobuf::TextFormat::ParseFromString(
      "real_drop_list { props_list { props_type: 4 props_id: 10001 props_info_id: 10001 props_num: 5 } "
      "props_list { props_type: 1 props_id: 2 props_info_id: 2 props_num: 100 } "
      "props_list { props_type: 2 props_id: 21402 props_info_id: 21402 props_num: 1 } }",
      &res));
  grid->setData(res);
  // The hero entry of five gives indices 0 to 4 and the token index 5.
  ASSERT_EQ(grid->items().size(), 6u);  // five heroes and the token; no silver
  // The template itself must not stay visible among its copies.
  EXPECT_FALSE(slot->activeSelf());
  ASSERT_TRUE(grid->items()[5]->itemCommonCtrl);
  // Index 5 is the second column of the second row: -20 + 120 = 100 across and 130 down.
  EXPECT_EQ(grid->items()[5]->itemCommonCtrl->transform()->localPosition(), (engine::Vector3{100, -130, 0}));
  // Before play a card exists at its slot but has no size.
  EXPECT_EQ(grid->items()[0]->itemCommonCtrl->transform()->localScale(), engine::Vector3::zero());
  grid->play();
  Frames(6);  // 0.6 s: the first card has begun
  EXPECT_EQ(grid->items()[0]->itemCommonCtrl->transform()->localScale(), engine::Vector3::one());
  // The second card is due at 3.0 + 0.5 = 3.5 seconds, so it must still be waiting.
  EXPECT_EQ(grid->items()[1]->itemCommonCtrl->transform()->localScale(), engine::Vector3::zero());
  Frames(30);  // 3.6 s: the second too
  EXPECT_EQ(grid->items()[1]->itemCommonCtrl->transform()->localScale(), engine::Vector3::one());
  EXPECT_EQ(grid->findItem(21402), grid->items()[5].get());
  // Clearing removes the items together with their cards.
  grid->DestroyAllItemCard();
  EXPECT_TRUE(grid->items().empty());
}

}  // namespace

namespace {

// Throws the showcase with one long drag and follows its speed as it falls.
TEST_F(DrawFlowTest, ASwipeSpeedsTheShowcaseUpToItsLimitAndItSlowsBackToTheDrift) {
  DrawCardPanel* page = Page(OpenShop());
  ASSERT_NE(page, nullptr);
  // The drag has to lie between a press and a release, as in a real swipe.
  page->OnPress(true);
  page->OnDrag({-640, 0});  // a whole screen to the left at once
  page->OnPress(false);
  EXPECT_FLOAT_EQ(page->currentSpeed(), DrawCardPanel::kDecay);  // clamped to the largest speed
  Frames(5);  // 0.5 s
  // Half a second later the speed is still far above the drift, so it falls gradually and not in
  // one jump.
  EXPECT_NEAR(page->currentSpeed(), 1500.0f, 1.0f);
  // Brings the total to 1.1 seconds, by which time the speed rests at 40: the drift goes on and
  // does not stop at zero.
  Frames(6);
  EXPECT_FLOAT_EQ(page->currentSpeed(), 40.0f);
}

// Moves the cards a known distance each way and names the hero at the left edge after each turn.
TEST_F(DrawFlowTest, DraggingTheShowcaseBothWaysKeepsTheHeroesInListOrder) {
  DrawCardPanel* page = Page(OpenShop());
  ASSERT_NE(page, nullptr);
  Frames(3);
  // Chooses by position and not by index, because the order of the cards in the container need not
  // match their order on screen. Empty places are skipped, and 0 means no card at all.
  auto leftmost = [page] {
    const DrawCardHeroItem* best = nullptr;
    for (const auto& c : page->showcase())
      if (c && (!best || c->transform()->localPosition().x < best->transform()->localPosition().x)) best = c.get();
    return best ? best->heroId() : 0;
  };
  // The diamond list is 10002, 10003, 10001, 10002: the leftmost card starts on the second.
  EXPECT_EQ(leftmost(), 10003);
  page->moveCard(-500);  // one card width to the right and a little more
  EXPECT_EQ(leftmost(), 10002);  // the hero before it in the list
  // Two steps, each about a card's width: from 10002 back to 10003, then on to 10001.
  page->moveCard(500);
  page->moveCard(500);
  EXPECT_EQ(leftmost(), 10001);
}

// The same path as a hero draw, except that the drawn item is a stack of stones and the reveal
// ends later.
TEST_F(DrawFlowTest, ADiamondDrawOfSoulStonesRevealsTheHeroTurningIntoStones) {
  // The formats are set before the shop opens; the second one turns a count of 10 into x10.
  Texts("DrawCard_SoulNotify={0}: {1} stones\nCommon_Multiply=x{0}\n");
  ASSERT_NE(OpenShop(), nullptr);
  Receive<module_shop::PBMsgShopBuyCardRes>(
      module_shop::ID_CARD_SHOP_BUY_RES,
      "card_type: SHOP_CARD_GOLD_ONE drop_list { props_list { props_type: 5 props_id: 40002 props_info_id: 40002 "
      "props_num: 10 } } real_drop_list { props_list { props_type: 5 props_id: 40002 props_info_id: 40002 props_num: 10 } }");
  Frames(3);
  auto* one = Screen<DrawCardOnePanel>();
  ASSERT_NE(one, nullptr);
  ASSERT_NE(one->itemForAnim(), nullptr);
  // The item keeps the type of the stones even though the reveal shows a hero.
  EXPECT_EQ(one->itemForAnim()->itemType, 5);
  // The reveal shows the hero's card, and moves it to the stones' icon at the end (4.5 s).
  auto* reveal = one->revealPrefab()->GetComponent<DrawDiamondOneAnim>();
  ASSERT_NE(reveal, nullptr);
  while (one->reveal() && one->reveal()->passTime() < 4.3f) Frame(0.1f);
  // At about 4.3 seconds a plain hero draw would have shown its result already; the move to the
  // icon delays it here.
  EXPECT_EQ(Seen(MsgID::SHOW_DRAW_CARD_UI), 0);
  // Reaches about 4.7 seconds, beyond the 4.5 at which the move is over.
  Frames(4);
  EXPECT_EQ(Seen(MsgID::SHOW_DRAW_CARD_UI), 1);
  EXPECT_TRUE(one->_itemSoul->gameObject()->activeSelf());
  // The count comes from the reply's props_num and appears twice, on the icon and in the name
  // line.
  EXPECT_EQ(one->_itemSoul->itemNum(), 10);
  EXPECT_EQ(one->_cardName->_number->text(), "x10");
  EXPECT_FALSE(one->_labelSoulNotify->gameObject()->activeSelf());  // nothing was turned: the stones were drawn
}

// The reveal plays in the town's "main" scene: a result screen opened over another scene changes to it first and
// starts the reveal only once that scene is in place.
TEST_F(DrawFlowTest, AResultScreenWaitsForTheMainSceneBeforeItsReveal) {
  // Covers a single and a ten-draw from two other scenes, and a draw in the main scene, where no
  // change is needed and the remembered name stays empty.
  const struct {
    const char* from;
    const char* reply;
    const char* remembered;
  } cases[] = {
      {"map_zhuye_01",
       "card_type: SHOP_CARD_GOLD_ONE drop_list { props_list { props_type: 4 props_info_id: 10002 props_num: 1 } } "
       "real_drop_list { props_list { props_type: 4 props_info_id: 10002 props_num: 1 } }",
       "map_zhuye_01"},
      {"map_xr_02",
       "card_type: SHOP_CARD_GOLD_TEN drop_list { props_list { props_type: 4 props_info_id: 10001 props_num: 10 } } "
       "real_drop_list { props_list { props_type: 4 props_info_id: 10001 props_num: 10 } }",
       "map_xr_02"},
      {"main",
       "card_type: SHOP_CARD_GOLD_ONE drop_list { props_list { props_type: 4 props_info_id: 10002 props_num: 1 } } "
       "real_drop_list { props_list { props_type: 4 props_info_id: 10002 props_num: 1 } }",
       ""},
  };
  for (const auto& c : cases) {
    // Adds the starting scene to a failure's message, since all three cases run through the same
    // lines.
    SCOPED_TRACE(c.from);
    SceneManager::ChangeScene(c.from);
    Frames(3);
    // Confirms the starting point; a change still in progress would blur what the screen does
    // later.
    ASSERT_EQ(SceneManager::currentScene(), c.from);
    ASSERT_FALSE(SceneManager::isChanging());
    ASSERT_NE(OpenShop(), nullptr);
    Receive<module_shop::PBMsgShopBuyCardRes>(module_shop::ID_CARD_SHOP_BUY_RES, c.reply);
    // Held as the base type, because the cases open different screens.
    DrawCardResultPanel* screen = nullptr;
    // Stops as soon as the reveal plays, or after 20 steps of 0.05 seconds, one second in all.
    for (int i = 0; i < 20 && !(screen && screen->isPlayAnim()); ++i) {
      // Half the usual step gives more looks at the time during the scene change.
      Frame(0.05f);
      screen = Screen<DrawCardResultPanel>();
      // No reveal while the scene is still on its way.
      if (screen && SceneManager::isChanging()) {
        // The reveal has to wait for as long as the change lasts.
        EXPECT_FALSE(screen->isPlayAnim());
      }
    }
    ASSERT_NE(screen, nullptr);
    // A reveal started before the load would have gone with the old scene.
    EXPECT_TRUE(screen->isPlayAnim());
    EXPECT_NE(screen->revealPrefab(), nullptr);
    EXPECT_NE(DrawCardScene::Instance(), nullptr);
    // Whatever the starting scene was, the reveal runs in the main one.
    EXPECT_EQ(SceneManager::currentScene(), SceneManager::SCENE_MAIN);
    EXPECT_EQ(screen->lastSceneId(), c.remembered);
    // Ends the reveal so that the next case does not begin with one still playing.
    screen->StopDrawAnim();
  }
}

}  // namespace
