#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "charge/module_charge.pb.h"
#include "core/module_core.pb.h"
#include "define/module_define.pb.h"
#include "props/module_props.pb.h"
#include "device/native/native_stand_in.h"
#include "engine/box_collider.h"
#include "engine/native_messages.h"
#include "login/bridge/bridge_net_services.h"
#include "login/bridge/platform_interface.h"
#include "player/activity/active_data.h"
#include "prefab_kit/layout_test_support.h"
#include "store/charge/charge_popup.h"
#include "store/store_test_support.h"
#include "uikit/ui_label.h"
#include "widgets/cards/item_card.h"

namespace {

// The packs are deliberately out of order and each covers a case: recommended with and without a
// bonus, plain with and without one, multipliers with a badge (2 and 3) and without (4), and a
// price of 648 hundredths that is not whole yuan. Several tests edit this text by searching for
// exact substrings, so changing the spacing or the field order here breaks them.
constexpr const char* kPacks =
    "month_card { diamond_amount: 300 daily_diamond: 100 consume: 2500 item_id: \"card\" } "
    "charge { "
    "  charge_items { diamond_amount: 600 bind_diamond: 60 consume: 6000 recommend: 1 item_id: \"g600\" multi: 2 } "
    "  charge_items { diamond_amount: 6 consume: 100 item_id: \"g6\" multi: 4 } "
    "  charge_items { diamond_amount: 60 consume: 600 recommend: 1 item_id: \"g60\" } "
    "  charge_items { diamond_amount: 300 bind_diamond: 30 consume: 3000 item_id: \"g300\" multi: 3 } "
    "  charge_items { diamond_amount: 648 consume: 648 item_id: \"odd\" } } "
    "total_charege: 0 daily_award_stat: 0 "
    "daily_charge_drop_list { props_list { props_type: 2 props_id: 3001 props_info_id: 3001 props_num: 2 } "
    "  props_list { props_type: 2 props_id: 3001 props_info_id: 3001 props_num: 1 } "
    "  props_list { props_type: 1 props_id: 2 props_info_id: 2 props_num: 900 } }";

class ChargeTest : public storetest::Scene {
 protected:
  ChargeTest() {
    device::NativeStandIn::Shared().Reset();
    ResetBridgeStatics();
    engine::NativeMessages::Clear();
    AddRows(ConfigFile::item_config,
            "row { ItemId: 3 ItemType: 1 ItemName: \"Gold\" ItemColor: 4 ItemRes: \"icon_gold\" }\n"
            "row { ItemId: 3001 ItemType: 2 ItemName: \"Scroll\" ItemColor: 2 ItemRes: \"scroll\" }\n");
    AddRows(ConfigFile::charge_logo_config,
            "row { ChargeAmount: 0 LogoPath: \"first\" IgnoreDaily: 0 }\n"
            "row { ChargeAmount: 600 LogoPath: \"silver\" IgnoreDaily: 0 }\n"
            "row { ChargeAmount: 3000 LogoPath: \"gold\" IgnoreDaily: 1 }\n");
    OpenWith({"ChargeLogoConfig", "HeroResConfig"});
    Texts("Charge_Title={0} gold\nCharge_yuan={0} yuan\nCharge_NoneAdded={0} gold\nCharge_Content=+{0}\n"
          "Charge_ContentFirst=first +{0}\nCharge_PriceRefused=Refused\nCommon_Value_Gold=Gold\n");
    player().isChargeOpen = true;
  }
  ~ChargeTest() override {
    device::NativeStandIn::Shared().Reset();
    ResetBridgeStatics();
  }
  // Delivers the enter response as if the server had sent it, runs a few frames and looks the
  // popup up by its path. Callers check for null before they use it.
  ChargePopup* OpenCharge(const std::string& text = kPacks) {
    Receive<module_charge::PBChargeEnterRes>(module_charge::ID_CHARGE_ENTER_RES, text);
    Frames(3);
    return Open<ChargePopup>(ChargePopup::kPath);
  }
  // Row 0 is the month card, so packs start at 1. An index past the end, or an empty row, gives
  // null.
  static GridPrefab* Row(ChargePopup* p, size_t i) {
    const auto& rows = p->gridList->rows();
    return i < rows.size() && rows[i] ? rows[i]->GetComponent<GridPrefab>() : nullptr;
  }
  // The platform bridge, started as the game starts it (the stand-in answers its init).
  PlatFormInterface* StartBridge() {
    PlatFormInterface* bridge = PlatFormInterface::Instance();
    bool ready = false;
    bridge->Init([&ready] { ready = true; });
    // Waits at most 20 frames for the answer, so a bridge that never gets ready fails the check
    // below instead of hanging the test.
    for (int i = 0; i < 20 && !ready; ++i) Frame();
    EXPECT_TRUE(ready);
    return bridge;
  }
};

TEST_F(ChargeTest, RecommendedPacksComeFirstEachGroupByAmountUnderTheMonthCard) {
  ChargePopup* p = OpenCharge();
  ASSERT_NE(p, nullptr);
  ASSERT_EQ(p->gridList->rows().size(), 6u);
  std::vector<int> diamonds;
  std::vector<float> ys;
  // Starts at 1 because the month card in row 0 is not a pack.
  for (size_t i = 1; i < 6; ++i) diamonds.push_back(Row(p, i)->Diamond());
  for (size_t i = 0; i < 6; ++i) ys.push_back(p->gridList->rows()[i]->transform()->localPosition().y);
  // Recommended 60 and 600 come first, then 6, 300 and 648, although the message lists 600, 6, 60,
  // 300, 648.
  EXPECT_EQ(diamonds, (std::vector<int>{60, 600, 6, 300, 648}));
  EXPECT_EQ(ys, (std::vector<float>{0, -150, -300, -450, -600, -750}));
  GridPrefab* g600 = Row(p, 2);
  // This pack is recommended and carries 60 bonus diamonds, so the first-charge text shows the
  // bonus and not the 600.
  EXPECT_EQ(g600->mDes1->text(), "first +60");
  EXPECT_EQ(g600->mPrice->text(), "60 yuan");
  EXPECT_EQ(g600->_multi->spriteName(), "icon_redshuangbei");
  GridPrefab* g6 = Row(p, 3);
  // Without a bonus the line falls back to the pack's own amount.
  EXPECT_EQ(g6->mDes1->text(), "6 gold");
  EXPECT_FALSE(g6->_multi->gameObject()->activeSelf());  // multi 4 has no badge
  EXPECT_EQ(Row(p, 4)->_multi->spriteName(), "icon_red3bei");
  // A price that is not whole yuan is shown as it is.
  EXPECT_EQ(Row(p, 5)->mPrice->text(), "6.48 yuan");
}

// Each pack shows the card of its picture item (recommended packs from their own range), sized
// for a press-and-hold tip; the logo follows the recharge total.
TEST_F(ChargeTest, PacksShowTheCardsOfTheirPictureItemsAndTheLogoLoads) {
  ChargePopup* p = OpenCharge();
  ASSERT_NE(p, nullptr);
  // Each id is the range start plus ten times the diamonds plus one: row 1 is 9000000 + 60 * 10 +
  // 1, and row 3 is 8000000 + 6 * 10 + 1.
  const struct {
    size_t row;
    int item;
  } rows[] = {{1, 9000601}, {2, 9006001}, {3, 8000061}, {4, 8003001}, {5, 8006481}};
  for (const auto& r : rows) {
    GridPrefab* g = Row(p, r.row);
    ASSERT_NE(g, nullptr) << r.row;
    auto* card = dynamic_cast<ItemCard*>(g->card());
    ASSERT_NE(card, nullptr) << r.row;
    EXPECT_EQ(card->ItemId(), r.item) << r.row;
    EXPECT_EQ(card->transform()->parent(), g->_cardRoot.get());
    auto* box = card->GetComponent<engine::BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->size, (engine::Vector3{100, 100, 0}));
  }
  // A rebuild replaces a row's card instead of stacking a second one.
  GridPrefab* first = Row(p, 1);
  // Row 1 already shows this item, so the call returns early and its root keeps a single child.
  first->createIcon(9000601);
  EXPECT_EQ(first->_cardRoot->childCount(), 1);
  ASSERT_NE(p->_logo, nullptr);
  EXPECT_EQ(p->_logo->image, "textures/chargebg/first");
}

TEST_F(ChargeTest, ATapHandsThePackToThePlatformWithTheExactArguments) {
  PlatFormInterface* bridge = StartBridge();
  ASSERT_NE(bridge, nullptr);
  // The server id and the user's uid come back in the order string checked below, so they are set
  // to recognisable values.
  bridge->setServerId(7);
  bridge->getUser().uid = "u9";
  bridge->getUser().uname = "wen";
  ChargePopup* p = OpenCharge();
  ASSERT_NE(p, nullptr);
  // Takes out the frames sent while opening, so the next call returns just what the tap sent.
  SentFrames();
  Row(p, 1)->OnClickItem();
  const auto sent = SentFrames();
  ASSERT_EQ(sent.size(), 1u);
  // onCharge asks for the player's refresh time before it pays, and that is the one request a tap
  // sends to the game server.
  EXPECT_EQ(sent[0].id, module_core::ID_PLAYER_REFRESH_TIME_REQ);
  device::NativeStandIn& native = device::NativeStandIn::Shared();
  ASSERT_EQ(native.count("vuvevPayWithAmount"), 1u);
  // The price of 600 hundredths arrives as "6", and the second argument joins the server id, the
  // platform, the uid and the product id.
  EXPECT_EQ(native.calls("vuvevPayWithAmount")[0],
            (std::vector<std::string>{"6", "7:ios:u9:g60", "Gold", "g60",
                                      R"({"userName":"wen","inBillingId":"g60","productCode":"g60"})"}));
}

TEST_F(ChargeTest, APriceThatIsNotWholeYuanIsRefusedInsteadOfChargedCut) {
  ASSERT_NE(StartBridge(), nullptr);
  ChargePopup* p = OpenCharge();
  ASSERT_NE(p, nullptr);
  // Row 5 costs 648 hundredths, and 648 % 100 leaves 48, so onCharge stops before the payment
  // call.
  Row(p, 5)->OnClickItem();
  Frames(2);
  // Refusing has to be visible in three ways: no native payment, one logged error and a toast for
  // the player.
  EXPECT_EQ(device::NativeStandIn::Shared().count("vuvevPayWithAmount"), 0u);
  EXPECT_EQ(errorsLogged("is not whole yuan"), 1);
  EXPECT_EQ(LastToast(), "Refused");
}

// No activity record for the month card exists here, so RefillInPlace declines and every push
// takes the full rebuild path. The in-place path has its own test further down.
TEST_F(ChargeTest, AStatusPushRebuildsTheScreenWithoutStaleObjects) {
  ChargePopup* p = OpenCharge();
  ASSERT_NE(p, nullptr);
  ASSERT_EQ(p->dailyAwards().size(), 3u);
  std::vector<float> xs;
  for (const auto& a : p->dailyAwards()) xs.push_back(a->transform()->localPosition().x);
  EXPECT_EQ(xs, (std::vector<float>{-100, 0, 100}));
  EXPECT_EQ(p->logoPath(), "textures/chargebg/first");
  // The references are copied because the popup's own vectors are replaced by a push. A reference
  // turns false once its object is destroyed, which is what the checks after the pushes rely on.
  std::vector<engine::Ref<engine::GameObject>> before(p->dailyAwards().begin(), p->dailyAwards().end());
  std::vector<engine::Ref<engine::GameObject>> rowsBefore(p->gridList->rows().begin(), p->gridList->rows().end());
  // Pushed twice, so leftovers that pile up with each rebuild would show as well.
  for (int push = 0; push < 2; ++push) {
    Receive<module_charge::PBChargeStatusNotify>(module_charge::ID_CHARGE_STATUS_NOTIFY,
                                                 std::string("charge_status: 1 charge_diamond: 60 refresh_info { ") +
                                                     kPacks + " }");
    Frames(2);
  }
  for (const auto& old : before) EXPECT_FALSE(old) << "a daily reward of the first build is still there";
  for (const auto& old : rowsBefore) EXPECT_FALSE(old) << "a pack row of the first build is still there";
  EXPECT_EQ(p->dailyAwards().size(), 3u);
  EXPECT_EQ(p->gridList->rows().size(), 6u);
  // Counts the children under the root and not the list entries, which also finds rows that were
  // dropped from the list but never destroyed.
  EXPECT_EQ(p->gridList->mRoot->transform()->childCount(), 6);
  EXPECT_EQ(p->_dailyAwardRoot->childCount(), 3);
  // The total reaches the silver logo; with the day's reward taken no rewards show.
  std::string claimed = kPacks;
  // 36 is the length of the text being replaced. Award state 1 makes InitInfo keep the logo of the
  // total and skip the rewards, so both checks below hang on this edit.
  claimed.replace(claimed.find("total_charege: 0 daily_award_stat: 0"), 36, "total_charege: 500 daily_award_stat: 1");
  Receive<module_charge::PBChargeStatusNotify>(module_charge::ID_CHARGE_STATUS_NOTIFY,
                                               "charge_status: 1 refresh_info { " + claimed + " }");
  Frames(2);
  EXPECT_EQ(p->logoPath(), "textures/chargebg/silver");
  EXPECT_TRUE(p->dailyAwards().empty());
}

// With no record of the month card's activity yet (none runs), its row offers the card as not
// yet running: its title and what it grants, its price and picture, and a tap buys it.
TEST_F(ChargeTest, TheMonthCardRowWithoutAnActivityRecordOffersTheCardAsNotYetRunning) {
  Texts("Charge_TitleMonth=Month card\nCharge_DesMonth=Month card\n"
        "Charge_ContentMonthFirst={0} gold now and {1} a day\nCharge_yuan={0} yuan\n");
  // States the condition this test depends on: with a record the row could take the text of a
  // running card.
  ASSERT_EQ(ActiveData::Instance().getActive(module_define::ACTIVE_MONTH_CARD), nullptr);
  PlatFormInterface* bridge = StartBridge();
  ASSERT_NE(bridge, nullptr);
  ChargePopup* p = OpenCharge();
  ASSERT_NE(p, nullptr);
  GridPrefab* month = Row(p, 0);
  ASSERT_NE(month, nullptr);
  EXPECT_EQ(month->mTitle->text(), "Month card");
  // The first number is the amount granted at once, the second the daily amount, in the order
  // InitInfo passes them.
  EXPECT_EQ(month->mDes1->text(), "300 gold now and 100 a day");
  EXPECT_EQ(month->mPrice->text(), "25 yuan");
  auto* card = dynamic_cast<ItemCard*>(month->card());
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->ItemId(), module_props::NUMERICAL_MONTH_CARD);
  month->OnClickItem();
  device::NativeStandIn& native = device::NativeStandIn::Shared();
  ASSERT_EQ(native.count("vuvevPayWithAmount"), 1u) << "a tap on the month card starts nothing";
  // The month card goes through the same payment path as the packs: 2500 hundredths become "25".
  EXPECT_EQ(native.calls("vuvevPayWithAmount")[0][0], "25");
}

// With the month card's activity known, a push listing the same packs fills the rows where they
// stand: a pack keeps its card unless its picture item changes, and the logo shown is not read
// again. A push with another number of packs builds the list anew.
TEST_F(ChargeTest, AStatusPushWithTheSamePacksFillsTheRowsInPlace) {
  // A record is all the refill asks for. This one has no parameters, so the row still shows the
  // card as not yet running.
  module_core::PBMsgActiveListNotify actives;
  actives.add_active_list()->set_active_id(module_define::ACTIVE_MONTH_CARD);
  ActiveData::Instance().RefreshData(actives);
  ChargePopup* p = OpenCharge();
  ASSERT_NE(p, nullptr);
  ASSERT_EQ(p->gridList->rows().size(), 6u);
  std::vector<engine::Ref<engine::GameObject>> rows(p->gridList->rows().begin(), p->gridList->rows().end());
  std::vector<engine::Ref<CardBase>> cards;
  for (size_t i = 0; i < 6; ++i) cards.emplace_back(Row(p, i)->card());
  // The texture pointer is kept to show later that the logo was not loaded again.
  engine::Texture2D* logo = p->_logo->getTex();
  auto push = [this](std::string packs) {
    Receive<module_charge::PBChargeStatusNotify>(module_charge::ID_CHARGE_STATUS_NOTIFY,
                                                 "charge_status: 0 refresh_info { " + packs + " }");
    Frames(2);
  };
  std::string changed = kPacks;
  // A changed bonus alters the text but not the picture item, so this pack has to keep its card.
  changed.replace(changed.find("bind_diamond: 60"), 16, "bind_diamond: 90");
  // Going from 6 to 7 diamonds moves the picture item from 8000061 to 8000071 while the row stays
  // third in the list, so just this card is replaced.
  changed.replace(changed.find("diamond_amount: 6 consume: 100"), 30, "diamond_amount: 7 consume: 100");
  push(changed);
  ASSERT_EQ(p->gridList->rows().size(), 6u);
  // Compares object addresses: a refill must leave the very same rows standing, not equal ones.
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(p->gridList->rows()[i].get(), rows[i].get()) << i;
  EXPECT_EQ(p->gridList->mRoot->transform()->childCount(), 6);
  EXPECT_EQ(Row(p, 2)->mDes1->text(), "first +90");
  EXPECT_EQ(Row(p, 3)->mTitle->text(), "7 gold");
  EXPECT_EQ(Row(p, 3)->Diamond(), 7);
  // Row 3 is left out because its pack changed; its old card is checked on the next line.
  for (size_t i : {0u, 1u, 2u, 4u, 5u}) EXPECT_EQ(Row(p, i)->card(), cards[i].get()) << i;
  EXPECT_FALSE(cards[3]) << "the changed pack's old card is still there";
  ASSERT_NE(Row(p, 3)->card(), nullptr);
  EXPECT_EQ(dynamic_cast<ItemCard*>(Row(p, 3)->card())->ItemId(), 8000071);
  EXPECT_EQ(Row(p, 3)->_cardRoot->childCount(), 1);
  EXPECT_EQ(p->_logo->getTex(), logo);
  EXPECT_EQ(p->_logo->image, "textures/chargebg/first");
  // The 60-gold pack's first-charge bonus taken: it moves below the 7, the 600 and the 7 move up
  // with their cards, and only the 60 gets a new one.
  std::vector<engine::Ref<CardBase>> shown;
  for (size_t i = 0; i < 6; ++i) shown.emplace_back(Row(p, i)->card());
  std::string taken = changed;
  // Without its recommendation the 60 pack leaves the front group, so the sort puts it between 7
  // and 300 and three rows change their pack at once.
  taken.replace(taken.find("consume: 600 recommend: 1"), 25, "consume: 600");
  push(taken);
  ASSERT_EQ(p->gridList->rows().size(), 6u);
  std::vector<int> diamonds;
  for (size_t i = 1; i < 6; ++i) diamonds.push_back(Row(p, i)->Diamond());
  EXPECT_EQ(diamonds, (std::vector<int>{600, 7, 60, 300, 648}));
  // The card from row 2 now stands in row 1, and the next line checks the same for row 3 and row
  // 2. This proves that cards travel between rows instead of being made again.
  EXPECT_EQ(Row(p, 1)->card(), shown[2].get());
  EXPECT_EQ(Row(p, 2)->card(), shown[3].get());
  // The recommended 60 used item 9000601 and the plain one uses 8000601, so the old card fits no
  // row and must be gone.
  EXPECT_FALSE(shown[1]) << "the bonus pack's card is still there";
  for (size_t i : {0u, 4u, 5u}) EXPECT_EQ(Row(p, i)->card(), shown[i].get()) << i;
  // Entry 0 only fills the month card's place, so that the index matches the row; the loop starts
  // at 1.
  const int items[] = {0, 9006001, 8000071, 8000601, 8003001, 8006481};
  for (size_t i = 1; i < 6; ++i) {
    auto* card = dynamic_cast<ItemCard*>(Row(p, i)->card());
    ASSERT_NE(card, nullptr) << i;
    EXPECT_EQ(card->ItemId(), items[i]) << i;
    EXPECT_EQ(card->transform()->parent(), Row(p, i)->_cardRoot.get()) << i;
    // A single child means that a moved card left its old root and that no second card was stacked
    // on it.
    EXPECT_EQ(Row(p, i)->_cardRoot->childCount(), 1) << i;
  }
  std::string fewer = kPacks;
  // Cuts from the last pack to the end of the text, which also removes the closing brace, the
  // totals and the rewards. The next line puts back the brace and the totals.
  fewer.erase(fewer.find("  charge_items { diamond_amount: 648"));
  fewer += "} total_charege: 0 daily_award_stat: 0";
  push(fewer);
  ASSERT_EQ(p->gridList->rows().size(), 5u);
  // Five packs and the month card no longer match the six rows less one, so the list is rebuilt
  // and none of the earlier rows may survive.
  for (const auto& old : rows) EXPECT_FALSE(old) << "a pack row of the six is still there";
  EXPECT_EQ(p->gridList->mRoot->transform()->childCount(), 5);
  EXPECT_EQ(Row(p, 2)->mDes1->text(), "first +60");
}

TEST_F(ChargeTest, TheListFitsScreensFrom960To1136UnitsTall) {
  ChargePopup* p = OpenCharge();
  ASSERT_NE(p, nullptr);
  auto* fit = p->GetComponent<ChargeAdaptFix>();
  ASSERT_NE(fit, nullptr);
  // Read after the popup has fitted itself once. The table below uses these values as the 960
  // layout, so the test relies on the scene opening at that height.
  const float top = fit->topParts[0]->localPosition().y;
  const float bottom = fit->bottomPart[0]->localPosition().y;
  const float clip = fit->_panel->baseClipRegion().w;
  // 1048 is halfway and gives half of each shift. 1400 and 800 lie outside the range and must give
  // the same layout as 1136 and 960.
  const struct {
    float height;
    float clip, mirror, top, bottom;
  } rows[] = {
      {960, clip, 780, top, bottom},
      {1048, clip + 100, 880, top + 95, bottom - 95},
      {1136, clip + 200, 980, top + 190, bottom - 190},
      {1400, clip + 200, 980, top + 190, bottom - 190},
      {800, clip, 780, top, bottom},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.height);
    // Called repeatedly on the same object, and the tall screens come before the 800 one. If
    // shifts were added to the current positions, the last row would not return to the base.
    fit->fixPanelClippingSize(640, r.height);
    EXPECT_FLOAT_EQ(fit->_panel->baseClipRegion().w, r.clip);
    EXPECT_FLOAT_EQ(fit->_panel->baseClipRegion().z, 640);
    EXPECT_EQ(fit->uMirror->height(), static_cast<int>(r.mirror));
    EXPECT_FLOAT_EQ(fit->topParts[0]->localPosition().y, r.top);
    EXPECT_FLOAT_EQ(fit->bottomPart[0]->localPosition().y, r.bottom);
    auto* box = fit->_panel->gameObject()->GetComponent<engine::BoxCollider>();
    ASSERT_NE(box, nullptr);
    // The collider has to keep the height of the clip region, or drags would miss part of the
    // list.
    EXPECT_FLOAT_EQ(box->size.y, r.clip);
  }
}

// Every shipped item name stays within the two lines under its daily award, inside its own width.
TEST_F(ChargeTest, TheDailyAwardsNamesKeepToTwoLinesUnderTheirCards) {
  // Uses the real item names instead of the fixture's two, because the limit matters for the
  // longest of them.
  const std::vector<std::string> names = ShippedItemNames();
  ASSERT_FALSE(names.empty()) << "the shipped item table is not there";
  ChargePopup* p = OpenCharge();
  ASSERT_NE(p, nullptr);
  ASSERT_EQ(p->dailyAwards().size(), 3u);
  std::vector<uikit::UILabel*> labels;
  for (const auto& a : p->dailyAwards()) {
    const engine::Transform* nameAt = a->transform()->Find("Name");
    ASSERT_NE(nameAt, nullptr);
    labels.push_back(nameAt->GetComponent<uikit::UILabel>());
    ASSERT_NE(labels.back(), nullptr);
  }
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    // Each name is tried in all three rewards, not just in the one that would show it.
    for (uikit::UILabel* label : labels) {
      label->set_text(name);
      EXPECT_LE(label->lineCount(), 2) << label->processedText();
      // Half a unit of slack allows for rounding in the printed width.
      EXPECT_LE(label->printedSize().x, static_cast<float>(label->width()) + 0.5f) << "the name runs out of its box";
    }
  }
}

// The day's rewards lie between the list's window and the frame's edge (the stand-in frame's rim,
// one of its 32 rows stretched to the popup's 780, about 24), each name under its card and each
// count in its card's corner, both at a size a player reads.
TEST_F(ChargeTest, TheDailyAwardsReadOnTheFramesGroundUnderTheList) {
  namespace layout = prefab_kit::layout;
  constexpr float kEdge = 24, kLegible = 12;
  std::string packs = kPacks;
  // A five-digit count replaces the 900 to test the corner with a wide number; 14 is the length of
  // the text replaced.
  packs.replace(packs.find("props_num: 900"), 14, "props_num: 10000");
  ChargePopup* p = OpenCharge(packs);
  ASSERT_NE(p, nullptr);
  ASSERT_EQ(p->dailyAwards().size(), 3u);
  const engine::Bounds frame = layout::Area(p->transform()->Find("Frame"));
  engine::Bounds ground;
  // The frame's area is shrunk by the rim on each side, so overhanging this box means touching the
  // edge.
  ground.SetMinMax(frame.min() + engine::Vector3(kEdge, kEdge, 0), frame.max() - engine::Vector3(kEdge, kEdge, 0));
  auto* fit = p->GetComponent<ChargeAdaptFix>();
  ASSERT_NE(fit, nullptr);
  const engine::Bounds window = layout::ClipArea(fit->_panel.get());
  const std::vector<std::string> names = ShippedItemNames();
  ASSERT_FALSE(names.empty());
  for (const auto& award : p->dailyAwards()) {
    SCOPED_TRACE(award->transform()->localPosition().x);
    // Rewards are drawn at a reduced scale, so the font size is multiplied by the scale relative
    // to the popup to get the size as it appears there.
    const float scale = award->transform()->lossyScale().x / p->transform()->lossyScale().x;
    const engine::Bounds card = layout::Area(award->transform()->Find("IconRoot"));
    EXPECT_FALSE(layout::Overlap(card, window)) << "a card under the list's window";
    EXPECT_EQ(layout::Overhang(ground, card), "") << "a card on the frame's edge";
    auto* name = award->transform()->Find("Name")->GetComponent<uikit::UILabel>();
    // The label is borrowed for every shipped name, then given its own text back before the count
    // is checked.
    const std::string shown = name->text();
    for (const std::string& text : names) {
      name->set_text(text);
      EXPECT_GE(name->finalFontSize() * scale, kLegible) << text;
      EXPECT_EQ(layout::Overhang(ground, layout::PrintedArea(name)), "") << text << " on the frame's edge";
      EXPECT_FALSE(layout::Overlap(card, layout::PrintedArea(name))) << text << " over its card";
    }
    name->set_text(shown);
    auto* count = award->transform()->Find("Num")->GetComponent<uikit::UILabel>();
    // A reward whose count is hidden has nothing to measure.
    if (!count->gameObject()->activeInHierarchy()) continue;
    EXPECT_EQ(layout::Overhang(card, layout::PrintedArea(count)), "") << count->text() << " past its card";
    EXPECT_GE(count->finalFontSize() * scale, kLegible) << count->text();
  }
  // The two bytes are the multiplication sign in UTF-8. The literal is split because a hex escape
  // takes in every hex digit that follows, and would swallow the 10000.
  EXPECT_EQ(p->dailyAwards()[2]->transform()->Find("Num")->GetComponent<uikit::UILabel>()->text(), "\xC3\x97" "10000");
}

// The tip reads as the VIP page's does: the amount, then the currency in words (a label prints no sprite).
TEST_F(ChargeTest, TheVipTipNamesTheCurrencyInWords) {
  ShippedTexts();
  ChargePopup* p = OpenCharge();
  ASSERT_NE(p, nullptr);
  // 3000 - 1200 leaves the 1800 that the sentence below must name.
  p->vVipPart->ResetVipInfo(3, 1200, 3000);
  ASSERT_NE(p->vVipPart->_consumeLabel.get(), nullptr);
  EXPECT_EQ(p->vVipPart->_consumeLabel->text(), "Recharge 1800 gold more for the next VIP level");
}

TEST_F(ChargeTest, TheVipStripShowsTheRechargeStillNeeded) {
  Texts("Common_Num1OfNum2={0}/{1}\nCharge_AmountTip={0} {1}\n");
  ChargePopup* p = OpenCharge();
  ASSERT_NE(p, nullptr);
  // The cases are below the goal, past it and at the level cap. Past the goal, 120 of 100 prints
  // as 120/120, and at level 60 the goal of 90 is ignored.
  const struct {
    int level, exp, next;
    const char* text;
    bool tip;
  } rows[] = {{3, 1200, 3000, "1200/3000", true}, {4, 120, 100, "120/120", false}, {60, 50, 90, "50/50", false}};
  for (const auto& r : rows) {
    p->vVipPart->ResetVipInfo(r.level, r.exp, r.next);
    EXPECT_EQ(p->vVipPart->Exp->text(), r.text);
    EXPECT_EQ(p->vVipPart->VipTip->activeSelf(), r.tip);
  }
  // New role numbers redraw the strip.
  player().vipLevel = 3;
  player().vipExp = 1860;
  player().vipUpgradeExp = 3000;
  // Sent without a bundle: the popup must read the new numbers from the player data and not from
  // the message.
  MsgManager::Instance().SendMsg(MsgID::UPDATE_ROLE_BASE_INFO);
  EXPECT_EQ(p->vVipPart->Exp->text(), "1860/3000");
  p->vVipPart->ResetVipInfo(12, 0, 10);
  // A two-digit level takes one sprite per digit after the label sprite.
  EXPECT_EQ(p->vVipPart->currentV->spriteNames(),
            (std::vector<std::string>{"txt_vip_label", "txt_vip_1", "txt_vip_2"}));
}

}  // namespace
