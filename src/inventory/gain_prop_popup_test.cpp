/*
 * Drives the gain popup, its toast, the queued toast stream and the drop icon through running
 * frames, and checks texts, places, closing, bus events and logged errors. The fixture fills the
 * item and hero tables and the text templates, and OpenGain hands the props to the popup in a
 * Bundle. Timing is checked by counting frames on both sides of a deadline, so the counts here
 * depend on the popup's delay and the toasts' lifetime.
 */
#include "inventory/gain_prop_popup.h"

#include <gtest/gtest.h>

#include "core/trigger_sender.h"
#include "inventory/inventory_test_support.h"
#include "uikit/draw_order.h"
#include "uikit/tweens.h"

namespace {

// The type decides what a prop is in these tests: 2 is an item, 4 a hero, and 1 a value told apart
// by its id, 14 for hero experience and 2 for silver.
module_props::PBPropsInfo Prop(int type, int id, int infoId, int num) {
  module_props::PBPropsInfo p;
  p.set_props_type(type);
  p.set_props_id(id);
  p.set_props_info_id(infoId);
  p.set_props_num(num);
  return p;
}
// Items use one number as both prop id and table id, so 2001 leads to the Tea row.
module_props::PBPropsInfo Item(int infoId, int num) { return Prop(2, infoId, infoId, num); }

class GainTest : public invtest::Scene {
 protected:
  GainTest() {
    // The three colours give three different markups in the expected texts: 2 becomes [00ff00], 3
    // becomes [00b4ff] and 5 becomes [ff5000].
    AddRows(ConfigFile::item_config,
            "row { ItemId: 2001 ItemType: 2 ItemName: \"Tea\" ItemColor: 2 ItemRes: \"tea.png\" }\n"
            "row { ItemId: 2002 ItemType: 2 ItemName: \"Silk\" ItemColor: 3 ItemRes: \"silk.png\" }\n"
            "row { ItemId: 2003 ItemType: 2 ItemName: \"Jade\" ItemColor: 5 ItemRes: \"jade.png\" }\n");
    // Colour 3 again, so the hero's line carries the same markup as Silk.
    AddRows(ConfigFile::hero_config, "row { HeroId: 101 HeroName: \"Li\" ResId: 501 Color: 3 }\n");
    OpenWith({"HeroResConfig", "LevelUpUnlockConfig"});
    // The expected strings follow from these templates: "{0} x{1}" with the coloured name and 1
    // reads "[00ff00]Tea[-] x1", and W is the ending of "1.23W".
    Texts("Gain_Prop_Item={0} x{1}\nGainProps=Got\nCommon_Ten_Thousand=W\nCommon_Num=x{0}\nCommon_Multiply=*{0}\n");
  }
  // Writes the props into the given bundle, so a test can put keys of its own there first, such as
  // callback or adapter. Two frames pass before the popup is looked up; the tests check the result
  // for null before they use it.
  GainPropPopup* OpenGain(std::vector<module_props::PBPropsInfo> props, BundlePtr b = nullptr) {
    if (!b) b = std::make_shared<Bundle>();
    b->setValue("props", std::move(props));
    pm().ShowPopup(GainPropPopup::kPath, b);
    Frames(2);
    return Open<GainPropPopup>(GainPropPopup::kPath);
  }
  static std::string Content(ItemToast* t) { return t->m_content->text(); }
};

// Seven props go in. The hero experience is left out without using up a line, which leaves six,
// and the limit of five then drops the last one, Jade x6.
TEST_F(GainTest, FiveLinesAtMostSkippingHeroExperienceSpacedDownwards) {
  GainPropPopup* popup = OpenGain({Item(2001, 1), Prop(1, 14, 14, 500), Item(2002, 2), Item(2003, 3), Item(2001, 4),
                                   Item(2002, 5), Item(2003, 6)});
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->lines().size(), 5u);
  const char* expected[] = {"[00ff00]Tea[-] x1", "[00b4ff]Silk[-] x2", "[ff5000]Jade[-] x3", "[00ff00]Tea[-] x4",
                            "[00b4ff]Silk[-] x5"};
  for (size_t k = 0; k < 5; ++k) {
    SCOPED_TRACE(k);
    ItemToast* line = popup->lines()[k];
    EXPECT_EQ(Content(line), expected[k]);
    EXPECT_EQ(line->m_textFirst->text(), "Got");
    // Each line stands 52 lower than the one before: the fifth, k = 4, is at y -208.
    EXPECT_EQ(line->transform()->localPosition(), engine::Vector3(0, -52.0f * static_cast<float>(k), 0));
    EXPECT_EQ(line->transform()->parent(), popup->_itemParent.get());
  }
  // Top by default: the lines hang under "Top" at (0, -300).
  EXPECT_EQ(popup->_itemParent->parent()->gameObject()->name(), "Top");
  EXPECT_EQ(popup->_itemParent->localPosition(), engine::Vector3(0, -300, 0));
  EXPECT_EQ(popup->GetComponent<uikit::UIPanel>()->depth(), 910);
}

TEST_F(GainTest, AnItemsCardIsDrawnOverItsLinesGround) {
  GainPropPopup* popup = OpenGain({Item(2001, 1)});
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->lines().size(), 1u);
  Frames(1);
  ItemToast* line = popup->lines()[0];
  auto* ground = line->transform()->Find("Background")->GetComponent<uikit::UIWidget>();
  const auto card = line->m_iconCardParent->gameObject()->GetComponentsInChildren<uikit::UIWidget>(false);
  // Without this check the loop below would pass for a card that has no widgets at all.
  EXPECT_GE(card.size(), 2u) << "the card's ground and frame";
  for (uikit::UIWidget* w : card) EXPECT_TRUE(uikit::DrawnOver(w, ground)) << w->gameObject()->name();
}

// The popup is still open 12 frames after the request and gone by frame 27, so its closing does
// not depend on having a line to show.
TEST_F(GainTest, AnEmptyListShowsNothingAndStillClosesAfterOneAndAHalfSeconds) {
  GainPropPopup* popup = OpenGain({});
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->lines().empty());
  Frames(10);
  EXPECT_TRUE(IsOpen(GainPropPopup::kPath));
  Frames(15);
  EXPECT_FALSE(IsOpen(GainPropPopup::kPath));
}

TEST_F(GainTest, ClosingRunsTheCallbackAndTellsTheTutorialOnce) {
  int called = 0;
  auto b = std::make_shared<Bundle>();
  b->setValue("callback", FCallBack([&called] { ++called; }));
  ASSERT_NE(OpenGain({Item(2001, 1)}, b), nullptr);
  Frames(25);
  EXPECT_FALSE(IsOpen(GainPropPopup::kPath));
  EXPECT_EQ(called, 1);
  EXPECT_EQ(BusSeen(MsgID::GUIDE_NEXT), 1);
  EXPECT_EQ(BusSeen(MsgID::EXIT_GAIN_POPUP), 1);
  const std::vector<int> closing = {36, 35, 37, 40, 46, 47};
  std::vector<int> triggers = Triggers();
  // Stepping six back from the end is valid only when six triggers exist, so this has to stop the
  // test. Only the tail is compared, in order; triggers sent earlier do not matter.
  ASSERT_GE(triggers.size(), closing.size());
  EXPECT_EQ(std::vector<int>(triggers.end() - 6, triggers.end()), closing);
}

TEST_F(GainTest, AdapterAndOffsetPlaceTheLines) {
  struct Row {
    int adapter;
    bool offset;
    const char* parent;
    engine::Vector3 at;
  };
  // The first two rows set no offset and check each adapter's default place. The third shows that
  // an offset replaces the default (0, -60, 0) and is not added to it.
  const Row rows[] = {{1, false, "Center", {0, -60, 0}}, {2, false, "Bottom", {0, 130, 0}}, {1, true, "Center", {5, 6, 0}}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.parent);
    auto b = std::make_shared<Bundle>();
    b->setValue("adapter", static_cast<GainPropPopup::AdapterType>(r.adapter));
    if (r.offset) b->setValue("offset", engine::Vector3(5, 6, 0));
    GainPropPopup* popup = OpenGain({Item(2001, 1)}, b);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->_itemParent->parent()->gameObject()->name(), r.parent);
    EXPECT_EQ(popup->_itemParent->localPosition(), r.at);
    // The popup gets frames to go away before the next row opens the same path again.
    pm().ClosePopup(GainPropPopup::kPath);
    Frames(5);
  }
}

TEST_F(GainTest, ARequestOpensItWithItsPlaceAndItsCallback) {
  int called = 0;
  GainPropsRequest request = GainPropsRequest::Of(std::vector<module_props::PBPropsInfo>{Item(2001, 1), Item(2002, 2)});
  // The request has an Adapter type of its own, and ToBundle has to turn it, the props and the
  // callback into the values the popup reads.
  request.adapter = GainPropsRequest::Adapter::Bottom;
  request.callback = [&called] { ++called; };
  pm().ShowPopup(GainPropsRequest::kPath, request.ToBundle());
  Frames(2);
  GainPropPopup* popup = Open<GainPropPopup>(GainPropPopup::kPath);
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->lines().size(), 2u);
  EXPECT_EQ(Content(popup->lines()[1]), "[00b4ff]Silk[-] x2");
  EXPECT_EQ(popup->_itemParent->parent()->gameObject()->name(), "Bottom");
  EXPECT_EQ(popup->_itemParent->localPosition(), engine::Vector3(0, 130, 0));
  Frames(25);
  EXPECT_FALSE(IsOpen(GainPropPopup::kPath));
  EXPECT_EQ(called, 1);
}

TEST_F(GainTest, AMissingAdapterChildIsLoggedAndTheParentStays) {
  GainPropPopup* popup = OpenGain({Item(2001, 1)});
  ASSERT_NE(popup, nullptr);
  // The child is gone at once, not at the end of the frame, so the set_Type call that follows
  // already fails to find it.
  engine::Object::DestroyImmediate(popup->transform()->Find("Bottom")->gameObject());
  popup->set_Type(GainPropPopup::AdapterType::Bottom);
  EXPECT_EQ(errorsLogged("GainPropPopup cannot find the Bottom"), 1);
  EXPECT_EQ(popup->_itemParent->parent()->gameObject()->name(), "Top");
}

TEST_F(GainTest, AmountsInTenThousands) {
  // From 10000 up the amount is given in ten thousands, with at most two decimals and no trailing
  // zeros: 12345 is 1.2345 and reads 1.23W, 10050 is 1.005 and reads 1W.
  const std::pair<int, const char*> rows[] = {{9999, "9999"}, {10000, "1W"},    {10050, "1W"},
                                              {12345, "1.23W"}, {21000, "2.1W"}, {150000, "15W"}};
  for (const auto& [n, text] : rows) EXPECT_EQ(ItemIcon::AmountText(n), text) << n;
}

TEST_F(GainTest, AHeroLineSendsBothHeroTriggersOnce) {
  GainPropPopup* popup = OpenGain({Prop(4, 101, 101, 1), Item(2001, 1)});
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->lines().size(), 2u);
  EXPECT_EQ(Content(popup->lines()[0]), "[00b4ff]Li[-] x1");
  Frames(1);
  std::vector<int> heroTriggers;
  BundlePtr first;
  // Collecting the triggers in sending order lets one comparison prove both their order and that
  // neither is repeated.
  for (const auto& e : screenBus.events) {
    if (e.first != MsgID::GUIDE_TRIGGER) continue;
    const int t = e.second->getValue<int>("trigger");
    if (t == 100 || t == 50) heroTriggers.push_back(t);
    if (t == 100) first = e.second;
  }
  EXPECT_EQ(heroTriggers, (std::vector<int>{100, 50}));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->getValue<int>("heroId"), 101);
}

TEST_F(GainTest, WithoutPropsThePopupIsLoggedAndClosed) {
  // A null bundle is an error, whereas an empty list of props opens the popup normally.
  pm().ShowPopup(GainPropPopup::kPath, nullptr);
  Frames(5);
  EXPECT_FALSE(IsOpen(GainPropPopup::kPath));
  EXPECT_EQ(errorsLogged("GainPropPopup opened without"), 1);
}

TEST_F(GainTest, AToastWithoutCallbackLogsOnceAndGoes) {
  auto* proto = engine::Resources::Load<engine::GameObject>(GainPropManager::kToastPrefab);
  ASSERT_NE(proto, nullptr);
  // The Ref reads as empty once the toast is destroyed, which the last check relies on; a plain
  // pointer would be left dangling.
  engine::Ref<ItemToast> toast = engine::Instantiate(proto)->GetComponent<ItemToast>();
  ASSERT_TRUE(toast);
  toast->SetItemToastData(ItemToastData{"", "", Item(2001, 1), 0.3f});
  toast->StartTimer(nullptr);
  Frames(30);
  EXPECT_EQ(errorsLogged("OnTimeLifeEnd callback is null."), 1);
  EXPECT_FALSE(toast);
}

TEST_F(GainTest, ATitleToastHidesTheItemPart) {
  auto* proto = engine::Resources::Load<engine::GameObject>(GainPropManager::kToastPrefab);
  ASSERT_NE(proto, nullptr);
  ItemToast* toast = engine::Instantiate(proto)->GetComponent<ItemToast>();
  ASSERT_NE(toast, nullptr);
  // The prefab starts in the item form with its title hidden, so this call has to switch the title
  // on as well as the item parts off.
  toast->SetItemToastData(ItemToastData{"Rewards", "", {}, 1.0f});
  EXPECT_TRUE(toast->m_textTitle->gameObject()->activeSelf());
  EXPECT_EQ(toast->m_textTitle->text(), "Rewards");
  EXPECT_FALSE(toast->m_itemInfo->activeSelf());
  EXPECT_FALSE(toast->m_textFirst->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(toast->lifeTime(), 1.0f);
}

TEST_F(GainTest, AListWithASubtitleUsesItsFirstItemThere) {
  std::vector<module_props::PBPropsInfo> list = {Item(2001, 1), Prop(1, 14, 14, 9), Item(2002, 2), Item(2003, 3)};
  // The list is filtered through the pointer, so the caller's four props become three. The title
  // takes entry 0 and moves the items to entries 1 to 3.
  GainPropsList gains(&list, "Title", "From the box", engine::Vector3(0, 10, 0));
  EXPECT_EQ(list.size(), 3u);  // the caller's list loses the hero experience
  ASSERT_EQ(gains.itemToastDatas.size(), 4u);
  EXPECT_EQ(gains.itemToastDatas[0].title, "Title");
  EXPECT_EQ(gains.itemToastDatas[1].textPre, "From the box");
  EXPECT_EQ(gains.itemToastDatas[1].propsInfo.props_info_id(), 2001);
  EXPECT_EQ(gains.itemToastDatas[2].propsInfo.props_info_id(), 2002);
  EXPECT_EQ(gains.itemToastDatas[3].propsInfo.props_info_id(), 2003);
  EXPECT_EQ(gains.endPos, engine::Vector3(0, 190, 0));
  EXPECT_EQ(gains.startPos, engine::Vector3::zero());
  // Nothing is left once the experience is removed, which makes the list as invalid as a null one.
  std::vector<module_props::PBPropsInfo> onlyExperience = {Prop(1, 14, 14, 9)};
  EXPECT_FALSE(GainPropsList(&onlyExperience, "T", "S", {}).ValidToShow());
  EXPECT_FALSE(GainPropsList(nullptr, "T", "S", {}).ValidToShow());
}

TEST_F(GainTest, TheStreamShowsOneListAtATimeAndQueuesTheNext) {
  auto* manager = engine::GameObject::Create("Gains", config->contentCanvas.get())->AddComponent<GainPropManager>();
  Frame();
  ASSERT_EQ(GainPropManager::Instance(), manager);
  // The first list shows its first toast at once; the second finds the stream busy and waits.
  manager->ShowDrops({Item(2001, 1), Item(2002, 2)});
  manager->ShowDrops({Item(2003, 3)});
  EXPECT_EQ(manager->currentShow().size(), 1u);
  EXPECT_EQ(manager->queued(), 1u);
  // A new toast of the list every 0.6 s.
  Frames(7);
  EXPECT_EQ(manager->currentShow().size(), 2u);
  EXPECT_EQ(manager->queued(), 1u);
  // The second list starts only when the last toast of the first is gone (0.6 + 1.8 s).
  Frames(14);
  EXPECT_EQ(manager->queued(), 1u);
  // These frames carry the stream past 2.4 s, when the last toast of the first list ends and the
  // queue moves on.
  Frames(6);
  EXPECT_EQ(manager->queued(), 0u);
  ASSERT_EQ(manager->currentShow().size(), 1u);
  EXPECT_EQ(Content(manager->currentShow()[0].get()), "[ff5000]Jade[-] x3");
  Frames(30);
  EXPECT_TRUE(manager->currentShow().empty());
  // A toast whose time ends without a callback logs this error, so its absence shows that the
  // manager's toasts had one.
  EXPECT_EQ(errorsLogged("OnTimeLifeEnd"), 0);
}

TEST_F(GainTest, DropIconCountsItemsAndSilver) {
  auto* icon = engine::GameObject::Create("Drop", config->contentCanvas.get())->AddComponent<DropItemIcon>();
  icon->_label = engine::GameObject::Create("Num", icon->transform())->AddComponent<uikit::UILabel>();
  // Neither count may stay at -1, which proves that the call writes both.
  int32_t items = -1, silvers = -1;
  // Silver counts as one item whatever its amount, and the label keeps the whole number where
  // AmountText would give 2.5W.
  icon->SetPropsInfo(Prop(1, 2, 2, 25000), items, silvers);
  EXPECT_EQ(items, 1);
  EXPECT_EQ(silvers, 25000);
  EXPECT_EQ(icon->_label->text(), "*25000");
  // For an item the count is its amount, and silvers has to go back from 25000 to 0.
  icon->SetPropsInfo(Item(2001, 7), items, silvers);
  EXPECT_EQ(items, 7);
  EXPECT_EQ(silvers, 0);
}

}  // namespace
