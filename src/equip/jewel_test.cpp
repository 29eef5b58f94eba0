/*
 * Drives the gem screens against a scripted server: composing, inlaying and removing a gem, the
 * sockets of an equipment popup and the gem shop. The fixture puts known gems into the player
 * model; a test then opens a popup, calls the handlers a tap would reach, and reads either the
 * request bodies that were sent or the widgets after a reply is fed in. Toasts, requests and
 * closing popups are checked after Frames has let some frames pass. The layout tests measure areas
 * in one common space and expect an empty string where nothing sticks out.
 */
#include <gtest/gtest.h>

#include "core/msg_id.h"
#include "engine/atomic_file.h"
#include "engine/box_collider.h"
#include "engine/media_fixtures_test_support.h"
#include "engine/resources.h"
#include "equip/equip_team_popup.h"
#include "equip/equip_test_support.h"
#include "equip/jewel_compose_popup.h"
#include "equip/jewel_inlay_popup.h"
#include "jewel/module_jewel.pb.h"
#include "prefab_kit/layout_test_support.h"
#include "prefab_kit/tap_test_support.h"
#include "core/module_core.pb.h"
#include "shop/module_shop.pb.h"
#include "uikit/ui_panel.h"
#include "uikit/ui_scroll_view.h"

namespace {

using playertest::Grid;
using playertest::TeamEntry;

// The tests share this starting state and several replace the bag with FillBag before opening a
// popup. Item ids, counts and positions are repeated as literals in the tests, so a change here
// shifts their expected values.
class JewelTest : public equiptest::Scene {
 protected:
  JewelTest() {
    player().level = 36;
    AddHeroes({playertest::Hero(1, 10001, 30)});
    // The pair {1, 3} says that socket 1 of team position 0 holds the gem at position 3 of
    // jewelPackage, which the next line stores. Without that entry the socket would point at a
    // position with no gem.
    SetTeam({TeamEntry(0, 1, 0, {}, {}, {{1, 3}})});
    player().jewelPackage.Set(3, std::make_shared<module_props::PBPropsGrid2>(Grid(3, 14001, 1, 14, 1)));
    // Grid takes position, item id, count and type. The three stacks hold 7, 2 and 1 gems, so just
    // the first one reaches the three that composing needs, and the other two serve the refusal
    // cases.
    FillBag({Grid(27, 14001, 7, 14), Grid(28, 14002, 2, 14), Grid(29, 14003, 1, 14)});
  }
  JewelComposePopup* OpenCompose() { return OpenPopup<JewelComposePopup>(JewelComposePopup::kPath, nullptr); }
  // Finds a bag entry by item id, so a test does not depend on the order the popup gives its
  // items. With two stacks of the same gem the first one wins; an id that is not in the bag gives
  // null, which is why callers assert on it or use ids from the fixture.
  JewelItem* GemAt(JewelComposePopup* p, int itemId) {
    for (const auto& item : p->packItems())
      if (item && item->PropsGrid() && item->PropsGrid()->props().props_info().props_info_id() == itemId) return item.get();
    return nullptr;
  }
  // Builds a bag change of one stack. The count is the new total and not a difference: Modify(27,
  // 14001, 4) means that four gems remain at position 27.
  static module_props::PBMsgPropsNotify Modify(int pos, int itemId, int num) {
    module_props::PBMsgPropsNotify n;
    *n.add_props_list() = playertest::Change(2, Grid(pos, itemId, num, 14));
    return n;
  }
};

TEST_F(JewelTest, TheComposeScreenShowsItsBackgroundPicture) {
  // The picture has to be on disk before the popup opens, because the popup loads it while it is
  // being built. Its width of 56 is checked below, which tells this file from another texture that
  // could have ended up in the widget.
  ASSERT_TRUE(engine::WriteFileAtomically(folders.data() / "Raw" / JewelComposePopup::kBackground,
                                          engine::media_fixtures::Png(56, 80)));
  JewelComposePopup* compose = OpenCompose();
  ASSERT_TRUE(compose);
  Frames(3);
  ASSERT_TRUE(compose->m_tex_bg);
  ASSERT_NE(compose->m_tex_bg->mainTexture(), nullptr);
  EXPECT_EQ(compose->m_tex_bg->mainTexture()->width(), 56);
}

// Walks through three states in one popup: nothing chosen, a stack of 2 and a stack of 7. The
// first two must end in a toast with no request, and the last one in a single request that names
// the stack's bag position.
TEST_F(JewelTest, ComposingNeedsAStackOfThree) {
  JewelComposePopup* compose = OpenCompose();
  ASSERT_TRUE(compose);
  ASSERT_EQ(compose->packItems().size(), 3u);
  compose->OnClickCompose();
  Frames(1);
  EXPECT_EQ(LastToast(), "Choose");
  JewelItem* fine = GemAt(compose, 14002);
  ASSERT_TRUE(fine);
  compose->ClickItemCallback(fine);
  EXPECT_FALSE(compose->ready());
  EXPECT_EQ(compose->composeItem(3)->transform()->localScale(), engine::Vector3::zero()) << "two of three shown";
  EXPECT_EQ(compose->nextName(), "") << "the highest gem makes nothing";
  compose->OnClickCompose();
  Frames(1);
  EXPECT_EQ(LastToast(), "Needs 3");
  // A refused compose must stay on the client. This check comes before the valid compose, since
  // afterwards the list of sent bodies would hold that request as well.
  EXPECT_TRUE(Bodies(module_jewel::ID_COMPOSE_JEWEL_REQ).empty());
  JewelItem* red = GemAt(compose, 14001);
  compose->ClickItemCallback(red);
  EXPECT_TRUE(compose->ready());
  EXPECT_EQ(compose->nextName(), "Fine red gem");
  EXPECT_EQ(compose->m_composeCost->text(), "1000");
  compose->OnClickCompose();
  Frames(1);
  const std::vector<std::string> sent = Bodies(module_jewel::ID_COMPOSE_JEWEL_REQ);
  ASSERT_EQ(sent.size(), 1u);
  module_jewel::PBMsgComposeJewelReq req;
  ASSERT_TRUE(req.ParseFromString(sent[0]));
  // The request carries the bag position 27 of the stack and not the gem's item id 14001.
  EXPECT_EQ(req.pack_pos(), 27);
}

// The four gem places, the cost, the button and the bag's gems lie on the frame, none on its title bar.
TEST_F(JewelTest, TheComposeAreaAndTheBagLieInsideTheFrame) {
  // A part with a collider is measured by the collider's box, the rest by what they draw. Both
  // ways test against the same frame and its title bar.
  JewelComposePopup* compose = OpenCompose();
  ASSERT_TRUE(compose);
  engine::Transform* frame = compose->mFrameTransform->Find("ScrollFrame(Clone)");
  ASSERT_NE(frame, nullptr);
  for (const auto& slot : compose->m_composeItemParents) EXPECT_EQ(prefab_kit::layout::OffFrame(frame, slot.get()), "") << slot->name();
  for (const char* part : {"CostIcon", "Cost", "BtnCompose", "View"}) {
    engine::Transform* t = compose->transform()->Find(part);
    ASSERT_NE(t, nullptr) << part;
    // The view is the bag's scrolled area: its place is its collider's.
    if (auto* box = t->gameObject()->GetComponent<engine::BoxCollider>()) {
      const engine::Transform* root = t->root();
      const engine::Vector3 c = root->InverseTransformPoint(t->position());
      // Dividing the part's world scale by the root's gives its scale in root units. With a world
      // scale of 0.5 under a root of 0.25 the factor is 2, so a box 100 wide counts as 200 there.
      const float kx = t->lossyScale().x / root->lossyScale().x, ky = t->lossyScale().y / root->lossyScale().y;
      const engine::Bounds area(c, {box->size.x * kx, box->size.y * ky, 0});
      EXPECT_EQ(prefab_kit::layout::Overhang(prefab_kit::layout::Area(frame->Find("bg")), area), "") << part;
      EXPECT_FALSE(prefab_kit::layout::Overlap(prefab_kit::layout::Area(frame->Find("bottom/roller")), area)) << part;
      continue;
    }
    EXPECT_EQ(prefab_kit::layout::OffFrame(frame, t), "") << part;
  }
}

// After a compose the popup must look for a stack that still has three gems and keep it chosen, or
// clear the area when none is left. The test feeds both outcomes, one after the other.
TEST_F(JewelTest, AComposeReplyRefillsTheGridAndKeepsAStackOfThree) {
  JewelComposePopup* compose = OpenCompose();
  ASSERT_TRUE(compose);
  compose->ClickItemCallback(GemAt(compose, 14001));
  // Seven became four, and two fine ones three.
  Reply(module_props::ID_PROPS_NOTIFY, Modify(27, 14001, 4), 1);
  // The bag changes go in before the compose reply, because the reply makes the popup judge the
  // stacks by the counts the player model holds then: 4 and 3, so a stack of three is still there.
  Reply(module_props::ID_PROPS_NOTIFY, Modify(28, 14002, 3), 1);
  module_jewel::PBMsgComposeJewelRes res;
  res.set_pack_pos(27);
  auto* gain = res.mutable_jewel_props();
  gain->set_props_type(14);
  gain->set_props_id(14002);
  gain->set_props_info_id(14002);
  gain->set_props_num(1);
  Reply(module_jewel::ID_COMPOSE_JEWEL_RES, res, 1);
  ASSERT_TRUE(compose->srcProps());
  EXPECT_TRUE(compose->ready());
  EXPECT_EQ(compose->srcProps()->props().props_info().props_num() >= 3, true);
  EXPECT_FALSE(IsOpen("panels/GainPropPopup")) << "the gained gem shows a second later";
  // The gain popup is delayed, so it must be closed right after the reply and open once these
  // frames have passed. Fewer frames could end before the delay does.
  Frames(12);
  EXPECT_TRUE(IsOpen("panels/GainPropPopup"));
  // Nothing of three left: the area is cleared.
  Reply(module_props::ID_PROPS_NOTIFY, Modify(27, 14001, 1), 1);
  // The stacks now hold 1 and 2 gems and the third kind still 1, so no stack reaches three. The
  // empty reply that follows is enough to trigger the new search.
  Reply(module_props::ID_PROPS_NOTIFY, Modify(28, 14002, 2), 1);
  Reply(module_jewel::ID_COMPOSE_JEWEL_RES, module_jewel::PBMsgComposeJewelRes(), 1);
  EXPECT_FALSE(compose->srcProps());
  EXPECT_EQ(compose->m_composeCost->text(), "0");
}

TEST_F(JewelTest, AGridOfNineGemsLaysOutInRowsOfFour) {
  std::vector<module_props::PBPropsGrid2> bag;
  for (int i = 0; i < 9; ++i) bag.push_back(Grid(40 + i, 14001, 1, 14));
  FillBag(bag);
  JewelComposePopup* compose = OpenCompose();
  ASSERT_TRUE(compose);
  ASSERT_EQ(compose->packItems().size(), 9u);
  // Index 8 is the first column of the third row, as 8 % 4 = 0 and 8 / 4 = 2. The two values fit a
  // step of 90 with four columns centred on zero: -1.5 * 90 = -135 and -2 * 90 = -180.
  EXPECT_FLOAT_EQ(compose->packItems()[8]->transform()->localPosition().x, -135.0f);
  EXPECT_FLOAT_EQ(compose->packItems()[8]->transform()->localPosition().y, -180.0f);
}

TEST_F(JewelTest, TheInlayListPutsTheHeldGemFirstWithARemoveButton) {
  auto held = std::make_shared<module_props::PBPropsGrid2>(Grid(3, 14001, 1, 14, 1));
  // The bundle names the socket by team position and index, and hands over the held gem under its
  // own key. The next test leaves that key out, and its list has no extra row.
  auto bundle = Args({{"teamPos", 0}, {"index", 1}});
  bundle->setValue("jewel_data", held);
  auto* inlay = OpenPopup<JewelInlayPopup>(JewelInlayPopup::kPath, bundle);
  ASSERT_TRUE(inlay);
  // Three stacks from the bag and the held gem make four rows. The held one comes on top of the
  // bag's rows, as it lives in jewelPackage.
  ASSERT_EQ(inlay->rows().size(), 4u);
  EXPECT_TRUE(inlay->rows()[0]->isRemove());
  EXPECT_FALSE(inlay->rows()[1]->isRemove());
  EXPECT_FALSE(inlay->rows()[0]->canDrag()) << "three counted before the held one";
  // The caption is its button picture's own: the stand-in art then draws that picture with no
  // word of its own under it, in either state.
  EXPECT_EQ(Text(inlay->rows()[0].get(), "BtnInlay/bg/Label"), "Remove");
  EXPECT_EQ(Text(inlay->rows()[1].get(), "BtnInlay/bg/Label"), "Inlay");
  // A gem of level 0 and count 1 shows neither badge.
  JewelInlayItem* blue = inlay->rows()[3].get();
  EXPECT_FALSE(Active(blue, "LevelBadge"));
  EXPECT_FALSE(Active(blue, "CountBadge"));
  // Row 1 is a bag stack with more than one gem, so its count badge shows, in contrast to the
  // single gem checked just above.
  EXPECT_TRUE(Active(inlay->rows()[1].get(), "CountBadge"));
  // On the row of the held gem the same handler sends a removal; on a bag row it sends an inlay,
  // as the next test shows. The removal names the socket alone, by team position and jewel index.
  inlay->rows()[0]->OnInaly();
  Frames(2);
  EXPECT_FALSE(IsOpen(JewelInlayPopup::kPath)) << "closed before any reply";
  const std::vector<std::string> sent = Bodies(module_jewel::ID_DEMOUNT_JEWEL_REQ);
  ASSERT_EQ(sent.size(), 1u);
  module_jewel::PBMsgDemountJewelReq req;
  ASSERT_TRUE(req.ParseFromString(sent[0]));
  EXPECT_EQ(req.team_pos(), 0);
  EXPECT_EQ(req.jewel_index(), 1);
}

TEST_F(JewelTest, FiveGemsMakeADraggableListAndAChoiceInlays) {
  // Five stacks are enough for dragging, while the three of the fixture were not. Positions 30 and
  // 31 repeat gems already listed, and they still get rows of their own.
  FillBag({Grid(27, 14001, 7, 14), Grid(28, 14002, 2, 14), Grid(29, 14003, 1, 14), Grid(30, 14001, 1, 14),
           Grid(31, 14002, 1, 14)});
  auto* inlay = OpenPopup<JewelInlayPopup>(JewelInlayPopup::kPath, Args({{"teamPos", 0}, {"index", 2}}));
  ASSERT_TRUE(inlay);
  ASSERT_EQ(inlay->rows().size(), 5u);
  EXPECT_TRUE(inlay->rows()[0]->canDrag());
  inlay->rows()[0]->OnInaly();
  Frames(2);
  const std::vector<std::string> sent = Bodies(module_jewel::ID_INLAY_JEWEL_REQ);
  ASSERT_EQ(sent.size(), 1u);
  module_jewel::PBMsgInlayJewelReq req;
  ASSERT_TRUE(req.ParseFromString(sent[0]));
  EXPECT_EQ(req.jewel_index(), 2);
  // The exact position depends on how the popup orders the bag, so the test asks just for a real
  // one above zero.
  EXPECT_GT(req.jewel_pos(), 0);
}

TEST_F(JewelTest, InlayAndRemovalRepliesRedrawTheSockets) {
  player().level = 45;
  auto* team = OpenPopup<EquipTeamPopup>(EquipTeamPopup::kPath, Args({{"teamPos", 0}}));
  ASSERT_TRUE(team);
  // mJewels counts from 0 while sockets are numbered from 1 in the widget names and in the
  // replies: mJewels[0] is Jewel1 and props_index 1.
  JewelShow* first = team->mJewels[0].get();
  JewelShow* second = team->mJewels[1].get();
  EXPECT_FALSE(first->stateNull());
  EXPECT_EQ(Text(team, "Jewels/Jewel1/Level"), "+1");
  EXPECT_TRUE(second->stateNull());
  EXPECT_TRUE(Active(team, "Jewels/Jewel2/Have"));
  // Socket 3 opens at level 40 (no row: 200): its name says so and a tap does nothing.
  EXPECT_EQ(Text(team, "Jewels/Jewel3/Name"), "Opens at 200");
  // The tap on the closed socket must not open the gem list, so the popup is looked for after two
  // frames and expected to be missing.
  team->mJewels[2]->OnClick();
  Frames(2);
  EXPECT_FALSE(IsOpen(JewelInlayPopup::kPath));
  // The server sets the fine gem in socket 2.
  module_jewel::PBMsgInlayJewelRes res;
  auto* notify = res.mutable_jewel_notify();
  notify->set_team_pos(0);
  *notify->add_pack_props() = playertest::Change(1, Grid(4, 14002, 1, 14, 2));
  // A reply has two halves that belong together: the gem added to the package at position 4, and
  // the link from socket 2 to that position. With just the first half the gem would be owned but
  // sit in no socket.
  notify->add_props_index()->mutable_props_index()->set_props_index(2);
  notify->mutable_props_index(0)->mutable_props_index()->set_props_pos(4);
  Reply(module_jewel::ID_INLAY_JEWEL_RES, res);
  EXPECT_FALSE(second->stateNull());
  EXPECT_EQ(Text(team, "Jewels/Jewel2/Name"), "Fine red gem");
  // And takes the first one out.
  module_jewel::PBMsgDemountJewelRes removed;
  auto* out = removed.mutable_jewel_notify();
  out->set_team_pos(0);
  *out->add_pack_props() = playertest::Change(3, Grid(3, 14001, 1, 14, 1));
  // The link for socket 1 is sent without a props_pos, which marks the socket as empty, and the
  // gem itself is taken out of the package by the change above.
  out->add_props_index()->mutable_props_index()->set_props_index(1);
  Reply(module_jewel::ID_DEMOUNT_JEWEL_RES, removed);
  EXPECT_TRUE(first->stateNull());
}

// The shop's title is the text table's, in the player's language.
TEST_F(JewelTest, TheGemShopsTitleReadsTheTextTable) {
  // A null table loads the shipped texts; otherwise the given text becomes the table. Both cases
  // run in one test, so the first popup has to be closed before the second is opened.
  struct Case {
    const char* name;
    const char* table;  // null: the shipped one
    std::string title;
  };
  const Case cases[] = {
      {"the shipped table", nullptr, "Gem shop"},
      {"a table in another language", "HeroTeamPopup_Jewel_Shop=宝石商店\n", "宝石商店"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.table)
      Texts(c.table);
    else
      ShippedTexts();
    // The prefab's template is built again, with this table.
    engine::Resources::UnloadPrefab(JewelShopPopup::kPath);
    auto bundle = std::make_shared<Bundle>();
    bundle->setValue("res", std::make_shared<module_jewel::PBMsgJewelShopRes>());
    auto* shop = OpenPopup<JewelShopPopup>(JewelShopPopup::kPath, bundle);
    ASSERT_TRUE(shop);
    engine::Transform* title = shop->transform()->Find("Title");
    ASSERT_NE(title, nullptr);
    const auto* label = title->gameObject()->GetComponent<uikit::UILabel>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), c.title);
    // Closing takes a few frames; the wait keeps the next round from finding the old popup still
    // open.
    EXPECT_TRUE(shop->onBackKey());
    Frames(3);
  }
}

TEST_F(JewelTest, TheGemShopSellsThroughTheBuyPopupAndRefreshesOnThePurchase) {
  auto res = std::make_shared<module_jewel::PBMsgJewelShopRes>();
  // The five goods cover the cases of a purchase: no limit (-1), limit used up (5 of 5), locked
  // with the limit used up, and two with purchases left. The first and fourth are the same gem,
  // which the reply at the end relies on.
  auto add = [&](int id, int limit, int bought, int unlock) {
    module_jewel::PBJewelInfo* info = res->mutable_jewel_list()->add_shop_jewel();
    info->mutable_jewel_props()->set_props_id(id);
    info->mutable_jewel_props()->set_props_info_id(id);
    info->mutable_jewel_props()->set_props_param1(1);
    auto* price = info->mutable_jewel_consume()->add_props_list();
    price->set_props_num(50);
    info->set_jewel_num_limit(limit);
    info->set_jewel_buy_num(bought);
    info->set_jewel_unlock(unlock);
    info->set_next_vip_lvl(4);
  };
  add(14001, -1, 0, 1);
  add(14002, 5, 5, 1);
  add(14003, 5, 5, 0);
  add(14001, 3, 0, 1);
  add(14002, 3, 0, 1);
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("res", res);
  uitest::RegisterPanel("panels/ShopBuyItemPopup");
  auto* shop = OpenPopup<JewelShopPopup>(JewelShopPopup::kPath, bundle);
  ASSERT_TRUE(shop);
  // Over the gem compose popup: no tap beside the shop reaches it.
  EXPECT_EQ(prefab_kit::taps::NotHeldBy(shop->transform()), "");
  ASSERT_EQ(shop->items().size(), 5u);
  // Two goods stand in a row, so index 4 is the left one of the third row: half an item left of
  // the centre and two item heights down.
  EXPECT_FLOAT_EQ(shop->items()[4]->transform()->localPosition().x, -shop->m_itemSize.x / 2);
  EXPECT_FLOAT_EQ(shop->items()[4]->transform()->localPosition().y, -2 * shop->m_itemSize.y);
  EXPECT_EQ(shop->items()[0]->m_textPrice->text(), "50");
  EXPECT_FALSE(shop->items()[0]->m_soldOut->gameObject()->activeSelf());
  // Entry 1 has reached its limit but is unlocked, so it shows no mark. The mark belongs to locked
  // goods such as entry 2, and its text is built from next_vip_lvl, here 4.
  EXPECT_FALSE(shop->items()[1]->m_soldOut->gameObject()->activeSelf());
  EXPECT_TRUE(shop->items()[2]->m_soldOut->gameObject()->activeSelf());
  EXPECT_EQ(shop->items()[2]->m_soldOut->text(), "VIP 4");
  // No limit: the buy popup with 9999.
  shop->ClickJewelShopItemCallback(shop->items()[0].get());
  Frames(2);
  auto* buy = Open<PanelBase>("panels/ShopBuyItemPopup");
  ASSERT_TRUE(buy);
  ASSERT_TRUE(buy->bundle());
  EXPECT_EQ(buy->bundle()->getValue<int>("MaxNum"), 9999);
  EXPECT_FALSE(buy->bundle()->getValue<bool>("Limit"));
  EXPECT_EQ(buy->bundle()->getValue<int32_t>("type"), 5);
  // Limit reached: the VIP purchase information instead.
  shop->ClickJewelShopItemCallback(shop->items()[1].get());
  Frames(1);
  EXPECT_EQ(Bodies(module_core::ID_VIP_BUY_INFO_REQ).size(), 1u);
  // The purchase reply comes under its own id and updates the first entry of that gem.
  module_jewel::PBMsgJewelBuyRes bought;
  *bought.mutable_jewel_info() = res->jewel_list().shop_jewel(3);
  // The reply is a copy of entry 3, gem 14001, with a new price of 60. Goods are matched by gem id
  // from the front, so entry 0 takes the price and entry 3 keeps its 50.
  bought.mutable_jewel_info()->set_jewel_buy_num(3);
  bought.mutable_jewel_info()->mutable_jewel_consume()->mutable_props_list(0)->set_props_num(60);
  auto* drop = bought.mutable_drop_list()->add_props_list();
  drop->set_props_type(14);
  drop->set_props_id(14001);
  drop->set_props_info_id(14001);
  drop->set_props_num(1);
  Reply(module_jewel::ID_JEWEL_SHOP_BUY_RES, bought, 3);
  EXPECT_EQ(shop->items()[0]->m_textPrice->text(), "60") << "the first entry of the gem";
  EXPECT_EQ(shop->items()[3]->m_textPrice->text(), "50");
  EXPECT_TRUE(IsOpen("panels/GainPropPopup"));
}

}  // namespace

namespace {

// The category widget is assembled by hand and not from a prefab. Its labels and card parent have
// to be set before SetGemCategoryID, which writes the name and the description into them.
TEST_F(JewelTest, AGemCategoryAsksForItsColoursGoods) {
  engine::GameObject* go = engine::GameObject::Create("Category", config->popupCanvas.get());
  auto* category = go->AddComponent<JewelCategoryItem>();
  category->m_textName = engine::GameObject::Create("Name", go->transform())->AddComponent<uikit::UILabel>();
  category->m_desc = engine::GameObject::Create("Desc", go->transform())->AddComponent<uikit::UILabel>();
  category->m_cardParent = engine::GameObject::Create("Card", go->transform())->transform();
  category->SetGemCategoryID(1);
  EXPECT_EQ(category->m_textName->text(), "Red gems");
  EXPECT_EQ(category->m_desc->text(), "Attack");
  category->OnClickItem();
  Frames(1);
  const std::vector<std::string> sent = Bodies(module_jewel::ID_JEWEL_SHOP_LIST_REQ);
  ASSERT_EQ(sent.size(), 1u);
  module_jewel::PBMsgJewelShopReq req;
  ASSERT_TRUE(req.ParseFromString(sent[0]));
  EXPECT_EQ(static_cast<int>(req.jewel_color()), 1);
}


// The goods scroll in a window between the title and the frame's foot; the drag area is that
// window, so it reaches neither off the screen nor over the title and the close button.
TEST_F(JewelTest, TheGemShopsGoodsScrollInAWindowUnderItsTitle) {
  namespace layout = prefab_kit::layout;
  auto res = std::make_shared<module_jewel::PBMsgJewelShopRes>();
  // Nine goods at two in a row make five rows, a list long enough to need scrolling. The ids cycle
  // through 14001 to 14003.
  for (int i = 0; i < 9; ++i) {
    module_jewel::PBJewelInfo* info = res->mutable_jewel_list()->add_shop_jewel();
    info->mutable_jewel_props()->set_props_id(14001 + i % 3);
    info->mutable_jewel_props()->set_props_info_id(14001 + i % 3);
    info->mutable_jewel_consume()->add_props_list()->set_props_num(50);
    info->set_jewel_num_limit(-1);
    info->set_jewel_unlock(1);
  }
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("res", res);
  auto* shop = OpenPopup<JewelShopPopup>(JewelShopPopup::kPath, bundle);
  ASSERT_TRUE(shop);
  ASSERT_EQ(shop->items().size(), 9u);
  const engine::Transform* view = shop->m_dragObject->transform();
  const auto* clip = view->gameObject()->GetComponent<uikit::UIPanel>();
  ASSERT_NE(clip, nullptr) << "the goods are cut at a window";
  ASSERT_NE(view->gameObject()->GetComponent<uikit::UIScrollView>(), nullptr);
  const auto* box = view->gameObject()->GetComponent<engine::BoxCollider>();
  ASSERT_NE(box, nullptr);
  const engine::Transform* root = view->root();
  // The bounds start as a single point at the box's lower corner and grow to take in the opposite
  // one. Both corners go through the view's transform into root space, so offset and scale of the
  // view are included.
  engine::Bounds drag(root->InverseTransformPoint(view->TransformPoint(box->center - box->size * 0.5f)), {});
  drag.Encapsulate(root->InverseTransformPoint(view->TransformPoint(box->center + box->size * 0.5f)));
  const engine::Bounds window = layout::ClipArea(clip);
  const engine::Bounds frame = layout::Area(shop->transform()->Find("Frame"));
  for (const auto& [name, area] : {std::pair{"the window", window}, std::pair{"the drag area", drag}}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(layout::Overhang(frame, area), "");
    EXPECT_FALSE(layout::Overlap(area, layout::Area(shop->transform()->Find("Title"))));
    EXPECT_FALSE(layout::Overlap(area, layout::Area(shop->_closeBtn->transform())));
  }
  EXPECT_EQ(layout::Overhang(window, drag), "") << "a drag beside the goods";
  const engine::Bounds first = layout::Area(shop->items()[0]->transform());
  EXPECT_EQ(layout::Overhang(window, first), "");
  // The gap between the window's top and the first row must stay below 12 units; together with the
  // check above, the row starts inside the window and close to its edge.
  EXPECT_LT(window.max().y - first.max().y, 12.0f) << "the first row starts at the window's top";
}

}  // namespace
