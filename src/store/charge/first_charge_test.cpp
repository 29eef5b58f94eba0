/*
 * Drives the recharge rewards and the diamond purchase in a test scene: config rows and texts come
 * from strings, popups are opened with bundles, and then widgets, outgoing requests and toasts are
 * checked. The reward cell is tested on a bare object, while the activity's list, claim and layout
 * go through the opened popup. Popups are read only after a few frames have been stepped. Short
 * fixture texts serve the exact comparisons, and ShippedTexts is called where titles and names are
 * measured.
 */
#include "store/charge/first_charge.h"

#include <gtest/gtest.h>

#include "charge/module_charge.pb.h"
#include "store/charge/buy_and_pay_popup.h"
#include "prefab_kit/layout_test_support.h"
#include "store/store_test_support.h"

namespace {

// Puts the same id in props_id and props_info_id, so a reward is found by either field.
module_props::PBPropsInfo Prop(int type, int id, int num) {
  module_props::PBPropsInfo p;
  p.set_props_type(type);
  p.set_props_id(id);
  p.set_props_info_id(id);
  p.set_props_num(num);
  return p;
}

// A card is switched off by its widgets, not its object.
bool Shown(CardBase* card) {
  // The true asks for inactive children too, and activeSelf reads a widget's own flag, so the
  // result does not depend on whether the parents are active. A card without widgets counts as
  // hidden.
  for (auto* w : card->GetComponentsInChildren<uikit::UIWidget>(true))
    if (w->gameObject()->activeSelf()) return true;
  return false;
}

class FirstChargeTest : public storetest::Scene {
 protected:
  // The tables are linked by id: soul 40002 belongs to hero 10002, so a soul reward can be
  // followed to a hero card.
  FirstChargeTest() {
    AddRows(ConfigFile::item_config, "row { ItemId: 3001 ItemType: 2 ItemName: \"Scroll\" ItemColor: 2 ItemRes: \"s\" }\n");
    AddRows(ConfigFile::hero_config, "row { HeroId: 10002 HeroName: \"Zhao\" Color: 4 ResId: 2 }\n");
    AddRows(ConfigFile::soul_config, "row { soulId: 40002 heroId: 10002 tongQian: 1 combineCount: 50 }\n");
    OpenWith({"HeroResConfig"});
    Texts("Common_Multiply=x{0}\nCommon_Ten_Thousand=0k\nCharge_ActiveType1=once {0}\nCharge_ActiveType2=all {0}\n"
          "Drop_Fragment_Pay=Short\n");
  }
  // The charge activity opened with the info of `info` (protobuf text), or without a bundle when it is empty.
  ChargeActivePopup* OpenActivity(const std::string& info) {
    BundlePtr b;
    if (!info.empty()) {
      auto parsed = std::make_shared<module_charge::PBActivityChargeInfo>();
      // An EXPECT, since a gtest ASSERT returns without a value and cannot stand in a function
      // that returns a pointer.
      EXPECT_TRUE(google::protobuf::TextFormat::ParseFromString(info, parsed.get()));
      b = std::make_shared<Bundle>();
      b->setValue("info", parsed);
    }
    pm().ShowPopup(ChargeActivePopup::kPath, b);
    Frames(3);
    return Open<ChargeActivePopup>(ChargeActivePopup::kPath);
  }
  // Wires only the soul mark and the amount label; the cell's other widget fields stay unassigned
  // here, and InitItem has to cope with that.
  FirstItemAward* Cell() {
    engine::GameObject* go = engine::GameObject::Create("Cell");
    auto* cell = go->AddComponent<FirstItemAward>();
    engine::GameObject* soul = engine::GameObject::Create("Soul");
    soul->transform()->SetParent(go->transform(), false);
    cell->iconSoul = soul;
    engine::GameObject* num = engine::GameObject::Create("Num");
    num->transform()->SetParent(go->transform(), false);
    cell->ItemNum = num->AddComponent<uikit::UILabel>();
    return cell;
  }
};

TEST_F(FirstChargeTest, TheAmountShowsFromTwoAndInTenThousandsAboveTenThousand) {
  FirstItemAward* cell = Cell();
  // A single piece has its amount hidden, though the text is still set. 10000 is the last amount
  // here written in full; 25000 holds two whole ten thousands, so 2 is followed by the fixture's
  // "0k", the remaining 5000 is dropped, and x{0} makes it "x20k".
  const struct {
    int num;
    bool shown;
    const char* text;
  } rows[] = {{1, false, "x1"}, {2, true, "x2"}, {10000, true, "x10000"}, {25000, true, "x20k"}};
  for (const auto& r : rows) {
    cell->InitItem(Prop(2, 3001, r.num));
    EXPECT_EQ(cell->ItemNum->gameObject()->activeSelf(), r.shown) << r.num;
    EXPECT_EQ(cell->ItemNum->text(), r.text) << r.num;
  }
}

// The same cell is filled three times, so anything left over from an earlier reward would show. A
// card is made when first needed: after the item alone heroCard() is still null.
TEST_F(FirstChargeTest, ACellKeepsBothCardsAndShowsTheOneItsRewardNeeds) {
  FirstItemAward* cell = Cell();
  cell->InitItem(Prop(2, 3001, 1));
  ASSERT_NE(cell->itemCard(), nullptr);
  EXPECT_EQ(cell->heroCard(), nullptr);
  EXPECT_EQ(cell->Name(), "Scroll");
  cell->InitItem(Prop(5, 40002, 10));  // a soul: the hero's card and the soul mark
  ASSERT_NE(cell->heroCard(), nullptr);
  // The reward carries the soul's id 40002; the card must show the hero that the soul row names.
  EXPECT_EQ(cell->heroCard()->heroId(), 10002);
  EXPECT_TRUE(cell->iconSoul->activeSelf());
  EXPECT_TRUE(Shown(cell->heroCard()));
  EXPECT_FALSE(Shown(cell->itemCard()));
  cell->InitItem(Prop(2, 3001, 3));  // an item again: no soul mark
  EXPECT_FALSE(cell->iconSoul->activeSelf());
  EXPECT_TRUE(Shown(cell->itemCard()));
  EXPECT_FALSE(Shown(cell->heroCard()));
}

TEST_F(FirstChargeTest, ThresholdsAreListedByTypeThenAmountAndAClaimRefreshesItsRow) {
  // The thresholds arrive out of order, 300 of type 2 before 100 and 200 of type 1.
  auto* popup = OpenActivity(
      "charge_id: 77 charge_items { diamond_amount: 300 charge_type: 2 award_status: 1 item_id: \"a\" } "
      "charge_items { diamond_amount: 100 charge_type: 1 award_status: 2 } "
      "charge_items { diamond_amount: 200 charge_type: 1 award_status: 1 item_id: \"c\" "
      "  award_list { props_list { props_type: 2 props_id: 3001 props_info_id: 3001 props_num: 2 } } }");
  ASSERT_NE(popup, nullptr);
  const auto& rows = popup->GridListPart->rows();
  ASSERT_EQ(rows.size(), 3u);
  std::vector<int> amounts;
  std::vector<float> ys;
  for (const auto& r : rows) {
    amounts.push_back(r->GetComponent<GridItemPrefab>()->MAxAmount());
    ys.push_back(r->transform()->localPosition().y);
  }
  EXPECT_EQ(amounts, (std::vector<int>{100, 200, 300}));
  // Rows lie 145 apart going down: 80, then 80 - 145 = -65, then -65 - 145 = -210.
  EXPECT_EQ(ys, (std::vector<float>{80, -65, -210}));
  GridItemPrefab* second = rows[1]->GetComponent<GridItemPrefab>();
  EXPECT_EQ(second->mTitleDes->text(), "once 200");
  // This threshold has one prop, so the first award cell is used and the next is switched off.
  EXPECT_TRUE(second->fAward[0]->gameObject()->activeSelf());
  EXPECT_FALSE(second->fAward[1]->gameObject()->activeSelf());
  // Called only to take what was sent before the click, so that the count below covers the click
  // alone.
  SentFrames();
  second->OnClickItem();
  const auto sent = SentFrames();
  ASSERT_EQ(sent.size(), 1u);
  const auto req = Body<module_charge::PBChargeGetActivityAwardsReq>(sent[0]);
  EXPECT_EQ(req.charge_id(), 77);
  EXPECT_EQ(req.diamond_amount(), 200);
  EXPECT_EQ(req.item_id(), "c");
  // The answer names the threshold by its diamond_amount, without charge_id or item_id, so the
  // popup has to match it to the row of 200.
  Receive<module_charge::PBChargeGetActivityAwardsRes>(
      module_charge::ID_CHARGE_GET_ACTIVITY_AWARDS_RES,
      "diamond_amount: 200 award_status: 2 award_list { props_list { props_type: 2 props_id: 3001 props_num: 2 } }");
  Frames(3);
  // The same row pointer is read after the answer, so the refresh must change the row in place;
  // rebuilding the list would leave it dangling.
  EXPECT_TRUE(second->mHaveget->activeSelf());
  EXPECT_FALSE(second->buttonCharge->activeSelf());
  // The 300 row also has award status 1 and must keep its button: only the claimed row changes.
  EXPECT_TRUE(rows[2]->GetComponent<GridItemPrefab>()->buttonCharge->activeSelf());
  EXPECT_TRUE(IsOpen("panels/GainPropPopup"));
}

// The activity's frame carries its title; without thresholds it says so; with them each row lies on the frame
// under the title.
TEST_F(FirstChargeTest, TheChargeActivityTitlesItsFrameAndSaysWhenItOffersNothing) {
  ShippedTexts();
  // The second pass mixes both charge types with the award statuses 0, 1 and 2, so rows in
  // different states are all measured.
  for (const bool offered : {false, true}) {
    auto* popup = OpenActivity(offered ? "charge_id: 77 charge_items { diamond_amount: 100 charge_type: 1 award_status: 1 } "
                                         "charge_items { diamond_amount: 300 charge_type: 1 award_status: 2 } "
                                         "charge_items { diamond_amount: 600 charge_type: 2 award_status: 0 } "
                                         "charge_items { diamond_amount: 900 charge_type: 2 award_status: 1 }"
                                       : "");
    ASSERT_NE(popup, nullptr);
    const engine::Transform* frame = popup->transform()->Find("Frame");
    const engine::Transform* title = popup->transform()->Find("Title");
    ASSERT_TRUE(frame && title);
    EXPECT_FALSE(title->GetComponent<uikit::UILabel>()->text().empty());
    // Overhang returns a text, and an empty one means that nothing sticks out.
    EXPECT_EQ(prefab_kit::layout::Overhang(frame, title), "");
    const auto& rows = popup->GridListPart->rows();
    EXPECT_EQ(rows.size(), offered ? 4u : 0u);
    ASSERT_NE(popup->emptyNotice, nullptr);
    // The notice is the opposite of the list: visible without rows, hidden with them.
    EXPECT_EQ(popup->emptyNotice->activeInHierarchy(), rows.empty());
    EXPECT_FALSE(popup->emptyNotice->GetComponent<uikit::UILabel>()->text().empty());
    for (const auto& row : rows) {
      EXPECT_EQ(prefab_kit::layout::Overhang(frame, row->transform()), "") << row->transform()->localPosition().y;
      EXPECT_FALSE(prefab_kit::layout::Overlap(title, row->transform())) << row->transform()->localPosition().y;
    }
    // Leaves the popup before the next pass opens the same path again.
    popup->onBackKey();
    Frames(3);
  }
}

// A threshold's row holds its whole reward: the threshold on one line over the cards, and each
// card's name under it inside the row, clear of its neighbours.
TEST_F(FirstChargeTest, AThresholdsRowHoldsItsTitleCardsAndTheirNames) {
  ShippedTexts();
  // The rewards are an item, a soul named after its hero, and an item with the five-digit amount
  // 10000.
  auto* popup = OpenActivity(
      "charge_id: 7 charge_items { diamond_amount: 300 charge_type: 1 award_status: 1 item_id: \"300\" award_list { "
      "props_list { props_type: 2 props_id: 3001 props_info_id: 3001 props_num: 2 } "
      "props_list { props_type: 5 props_id: 40002 props_info_id: 40002 props_num: 10 } "
      "props_list { props_type: 2 props_id: 3001 props_info_id: 3001 props_num: 10000 } } }");
  ASSERT_NE(popup, nullptr);
  const auto& rows = popup->GridListPart->rows();
  ASSERT_EQ(rows.size(), 1u);
  auto* row = rows[0]->GetComponent<GridItemPrefab>();
  const engine::Transform* ground = row->transform()->Find("Background");
  ASSERT_NE(ground, nullptr);
  const engine::Bounds rowArea = prefab_kit::layout::Area(ground);
  const engine::Bounds title = prefab_kit::layout::PrintedArea(row->mTitleDes.get());
  EXPECT_EQ(prefab_kit::layout::Overhang(rowArea, title), "") << row->mTitleDes->text();
  // One line is about one font size high and two lines about two, so a limit of 1.5 tells them
  // apart.
  EXPECT_LE(title.size.y, row->mTitleDes->fontSize() * 1.5f) << row->mTitleDes->text() << " on more than one line";
  ASSERT_EQ(row->fAward.size(), 3u);
  std::vector<engine::Bounds> names;
  for (const auto& cell : row->fAward) {
    ASSERT_TRUE(cell->gameObject()->activeSelf());
    SCOPED_TRACE(cell->ItemName->text());
    EXPECT_FALSE(cell->ItemName->text().empty());
    const engine::Bounds name = prefab_kit::layout::PrintedArea(cell->ItemName.get());
    EXPECT_EQ(prefab_kit::layout::Overhang(rowArea, name), "") << "the name off its row";
    // Measures the whole cell, since a card could reach up into the title while its name is in
    // place.
    EXPECT_FALSE(prefab_kit::layout::Overlap(title, prefab_kit::layout::Area(cell->transform()))) << "the card under the title";
    // Compares with the names already passed, so each pair is checked once: none for the first
    // cell, one for the second, two for the third.
    for (const engine::Bounds& other : names) EXPECT_FALSE(prefab_kit::layout::Overlap(other, name));
    names.push_back(name);
  }
}

TEST_F(FirstChargeTest, TheTipFollowsTheCellWithinItsBounds) {
  // With wide bounds 0 gives 60 and 640 gives 580, each 60 inwards. Bounds of 100 to 500 then
  // raise the 60 to 100 and lower the 580 to 500.
  EXPECT_FLOAT_EQ(AwardTipX(0, -1000, 1000), 60);
  EXPECT_FLOAT_EQ(AwardTipX(640, -1000, 1000), 580);
  EXPECT_FLOAT_EQ(AwardTipX(0, 100, 500), 100);
  EXPECT_FLOAT_EQ(AwardTipX(640, 100, 500), 500);
}

TEST_F(FirstChargeTest, TheDiamondPurchaseCountsBoundDiamondsToo) {
  // The price is 100. 60 gold and 40 bound make exactly 100, which is enough; 60 and 39 make 99,
  // so the popup stays open with a toast.
  const struct {
    bool showPay, showBuy;
    int gold, bound;
    bool closes;
  } rows[] = {{false, false, 60, 40, true}, {true, true, 60, 39, false}};
  for (const auto& r : rows) {
    auto b = std::make_shared<Bundle>();
    b->setValue("showPay", r.showPay);
    b->setValue("showBuy", r.showBuy);
    b->setValue("notify", std::string("Buy it?"));
    b->setValue("consume", 100);
    pm().ShowPopup(BuyAndPayMoneryPopup::kPath, b);
    Frames(3);
    auto* p = Open<BuyAndPayMoneryPopup>(BuyAndPayMoneryPopup::kPath);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->_buttonPayMonery->gameObject()->activeSelf(), r.showPay);
    EXPECT_EQ(p->_buttonMidBuy->gameObject()->activeSelf(), !r.showPay);
    // With showPay the buy button stands beside the pay button, without it the middle button takes
    // over; showBuy is checked on the one in use.
    ButtonCommon* shown = r.showPay ? p->_buttonBuy.get() : p->_buttonMidBuy.get();
    EXPECT_EQ(shown->isEnabled(), r.showBuy);
    // The balance is set after the popup has opened, so OnBuy has to read it at the moment of
    // purchase.
    player().gold = r.gold;
    player().goldVol = r.bound;
    // Called directly, so it also runs in the first case, where showBuy is false and the button is
    // disabled.
    p->OnBuy();
    Frames(3);
    EXPECT_EQ(IsOpen(BuyAndPayMoneryPopup::kPath), !r.closes);
    if (!r.closes) {
      EXPECT_EQ(LastToast(), "Short");
      SentFrames();
      p->OnPayMonery();
      const auto sent = SentFrames();
      ASSERT_EQ(sent.size(), 1u);
      EXPECT_EQ(sent[0].id, module_charge::ID_CHARGE_ENTER_REQ);
      Frames(3);
      EXPECT_FALSE(IsOpen(BuyAndPayMoneryPopup::kPath));
    }
  }
}

// Opened with or without a bundle, the buttons shown lie apart on the frame.
TEST_F(FirstChargeTest, TheDiamondPurchaseShowsItsButtonsApartOnTheFrame) {
  auto both = std::make_shared<Bundle>();
  both->setValue("showPay", true);
  both->setValue("showBuy", true);
  // The null bundle must leave a single button; with both flags set the buy and pay buttons show,
  // so two are expected.
  for (const BundlePtr& b : {BundlePtr(), both}) {
    pm().ShowPopup(BuyAndPayMoneryPopup::kPath, b);
    Frames(3);
    auto* p = Open<BuyAndPayMoneryPopup>(BuyAndPayMoneryPopup::kPath);
    ASSERT_NE(p, nullptr);
    std::vector<engine::Transform*> shown;
    for (ButtonCommon* button : {p->_buttonBuy.get(), p->_buttonPayMonery.get(), p->_buttonMidBuy.get()})
      if (button->gameObject()->activeInHierarchy()) shown.push_back(button->transform());
    EXPECT_EQ(shown.size(), b ? 2u : 1u);
    const engine::Transform* frame = p->transform()->Find("Frame");
    ASSERT_NE(frame, nullptr);
    for (size_t i = 0; i < shown.size(); ++i) {
      EXPECT_EQ(prefab_kit::layout::Overhang(frame, shown[i]), "") << shown[i]->gameObject()->name();
      // Starting at i + 1 checks each pair once and never a button against itself.
      for (size_t j = i + 1; j < shown.size(); ++j)
        EXPECT_FALSE(prefab_kit::layout::Overlap(shown[i], shown[j]))
            << shown[i]->gameObject()->name() << " over " << shown[j]->gameObject()->name();
    }
    p->onBackKey();
    Frames(3);
  }
}

}  // namespace
