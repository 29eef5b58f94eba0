/*
 * Exercises item slots, item records, the reward strip and the talk bubble on top of a small set
 * of config rows and a UI root. The fixture resets the framework, registers prefabs and panels,
 * loads a few language lines and adds its rows before the tables are read; the tests then create
 * widgets under one screen object. Many tests run a table of inputs through the public setters and
 * compare cards, labels, colours or opened popups. A second fixture adds helpers that fill a
 * reward strip and collect the slots it made.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/tables/equip.h"
#include "config/tables/gem_glyph.h"
#include "config/tables/pet_xinji.h"
#include "core/language_util.h"
#include "tween/audio/audio_manager.h"
#include "engine/debug.h"
#include "props/module_props.pb.h"
#include "ui/framework_services.h"
#include "ui/ui_test_support.h"
#include "uikit/ui_event_listener.h"
#include "widgets/cards/cards_test_support.h"
#include "widgets/cards/hero_card.h"
#include "widgets/cards/item_card.h"
#include "widgets/controls/ui_widget_depth_fixer.h"
#include "widgets/colors/const_define.h"
#include "config/tables/game_consts.h"
#include "widgets/controls/ui_dragable_object.h"
#include "ui/items/common_item.h"
#include "ui/items/item_prefabs.h"
#include "ui/items/reward_ctrl.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// Records the touch messages a slot forwards.
class TouchRecorder : public engine::Behaviour {
 public:
  // Both constructors register the handlers, so a copied recorder answers SendMessage as well.
  TouchRecorder() { Register(); }
  TouchRecorder(const TouchRecorder& o) : engine::Behaviour(o) { Register(); }
  void OnPress(bool p) { presses.push_back(p); }
  void OnDrag(engine::Vector2 d) { drags.push_back(d); }
  std::vector<bool> presses;
  std::vector<engine::Vector2> drags;

 private:
  void Register() {
    RegisterMethod("OnPress", &TouchRecorder::OnPress);
    RegisterMethod("OnDrag", &TouchRecorder::OnDrag);
  }
};

// Hands each frame's time step to the panel manager, so panels advance when a test steps the
// player.
class PanelUpdater : public engine::Behaviour {
 protected:
  void Update() override { PanelManager::Instance().Update(engine::Time::deltaTime()); }
};

// A negative infoId stands for "same as id": Drop(2, 2001) carries 2001 in both fields, while
// Drop(2, 99, 3, 2001) keeps 99 and 2001 apart.
module_props::PBPropsInfo Drop(int type, int id, int num = 1, int infoId = -1) {
  module_props::PBPropsInfo p;
  p.set_props_type(type);
  p.set_props_id(id);
  p.set_props_num(num);
  p.set_props_info_id(infoId < 0 ? id : infoId);
  return p;
}

// Card tables with souls, a glyph and its attributes, the UI root and the
// item prefabs; the detail screens record what they were opened with.
class ItemsTest : public cardtest::CardWorld {
 protected:
  void SetUp() override {
    uitest::UIFramework::ResetSingletons();
    // A fixed resolution keeps screen positions meaningful, such as the touch at {320, 300} in the
    // tip test.
    engine::Screen::SetResolution(640, 960);
    FrameworkPrefabs::Register();
    FrameworkServices::Install();
    ItemPrefabs::Register();
    // ShowPopup needs these two paths registered; the opened panel then keeps the bundle that the
    // popup tests read back.
    uitest::RegisterPanel(ItemCtrlBase::kCheckDetailPopup);
    uitest::RegisterPanel(ItemCtrlBase::kHeroDetailPopup);
    GameObject::Create("Main")->AddComponent<PanelUpdater>();
    uiRoot = engine::Instantiate(engine::Resources::Load<GameObject>(FrameworkPrefabs::kUIRoot));
    // The old instance is cleared first so that only these lines apply. The unit line is what
    // turns 123456 into "12W".
    LanguageUtil::clearInstance();
    LanguageUtil::Instance().Init(
        "EquipProps_PropsValue0={0}%\nGlyph_Atk=Attack +{0}\nCommon_NumUnit1={0}W\n");
    ReadCardTables();
    // Slots, strips and bubbles go under this object, so destroying it closes the whole screen in
    // one step.
    screen = GameObject::Create("Screen", uiRoot->transform());
  }
  // The singletons and the screen size outlive a test, so both are put back for the next one.
  void TearDown() override {
    uitest::UIFramework::ResetSingletons();
    engine::Screen::Reset();
  }
  // The extra rows are added before the card tables are read.
  void ReadCardTables() {
    // Soul 2001 deliberately shares its id with an item and leads to hero 102. Item 3001 gets no
    // soul row, which the failing popup case uses.
    AddRows(ConfigFile::soul_config, "row { soulId: 2001 heroId: 102 }\n");
    // Heroes with evolution, aptitude, voice lines and a pivoted image.
    AddRows(ConfigFile::hero_config,
            "row { HeroId: 201 HeroName: \"Qin\" ResId: 601 Color: 5 OrientationId: 1 Evolution: 2 Aptitude: 13 "
            "Sound: 0 }\n"
            "row { HeroId: 202 HeroName: \"Zhao\" ResId: 601 Color: 2 OrientationId: 1 Sound: 41 Sound: 42 }\n");
    AddRows(ConfigFile::hero_res_config,
            "row { ResId: 601 ImgName: \"a601.png\" GravityCenter { x: 350 y: 440 } }\n");
    // Both glyphs hold 1250, but attribute 3 is a percentage and attribute 1 is not, so the same
    // number has to come out as 12.5% and as 1250. Item 7003 below has no glyph row at all.
    AddRows(ConfigFile::glyph_config,
            "row { GlyphId: 7001 Level: 1 Type1: 3 Value1: 1250 }\n"
            "row { GlyphId: 7002 Level: 1 Type1: 1 Value1: 1250 }\n");
    AddRows(ConfigFile::properity_config,
            "row { ProperityId: 1 ProperityName: \"hp\" }\n"
            "row { ProperityId: 3 ProperityName: \"crit\" Percentage: 1 }\n");
    AddRows(ConfigFile::item_config,
            "row { ItemId: 7001 ItemType: 7 ItemName: \"Glyph\" ItemColor: 3 ItemRes: \"g.png\" "
            "ItemDescription: \"Glyph_Atk\" }\n"
            "row { ItemId: 7002 ItemType: 7 ItemName: \"Glyph2\" ItemColor: 2 ItemRes: \"g.png\" "
            "ItemDescription: \"Glyph_Atk\" }\n"
            "row { ItemId: 7003 ItemType: 7 ItemName: \"Glyph3\" ItemColor: 2 ItemRes: \"g.png\" "
            "ItemDescription: \"Glyph_Atk\" }\n");
    cardtest::CardWorld::ReadCardTables();
    // Read again with the tables the card world does not open.
    ConfigTestFolders::ResetConfigState();
    // The hero and item tables are listed again because the state was reset just before; a table
    // left out here would not be read for these tests.
    ConfigTestFolders::ReadAllSteps({WRAPPER_ENTRY(SoulConfig), WRAPPER_ENTRY(GlyphConfig),
                                     WRAPPER_ENTRY(ProperityConfig), WRAPPER_ENTRY(NPCHeroConfig),
                                     WRAPPER_ENTRY(NPCConfig), WRAPPER_ENTRY(HeroConfig), WRAPPER_ENTRY(HeroResConfig),
                                     WRAPPER_ENTRY(HeroOrientationConfig), WRAPPER_ENTRY(ItemConfig),
                                     WRAPPER_ENTRY(TokenConfig)});
    // A failed ASSERT leaves only this helper, not SetUp, which would still go on to create the
    // screen.
    ASSERT_TRUE(MainState::g_isProtoInited) << DBProtoManager::Instance().failureMessage();
  }

  // Without an argument the slot goes under the screen. The result is null when the prefab is
  // missing, so tests assert on it first.
  ItemCtrlBase* Slot(GameObject* parent = nullptr) {
    GameObject* go = ItemPrefabs::Create(ItemPrefabs::kItemSlot, (parent ? parent : screen)->transform());
    return go ? go->GetComponent<ItemCtrlBase>() : nullptr;
  }
  PanelManager& pm() { return PanelManager::Instance(); }
  // The newest popup's path and the bundle it was given.
  const PanelData* OpenedPopup() {
    const auto& list = pm().panelDatas();
    return list.empty() ? nullptr : list.back().get();
  }
  // The panel object may be absent even though the popup's data exists, so both are checked before
  // the bundle is read.
  static BundlePtr BundleOf(const PanelData* popup) {
    return popup && popup->panelBase() ? popup->panelBase()->bundle() : nullptr;
  }

  GameObject* uiRoot = nullptr;
  GameObject* screen = nullptr;
};

// Covers both orders of the two setters, the card's place in the hierarchy and the panel its
// widgets draw in.
TEST_F(ItemsTest, TheCardIsBuiltOnceBothIdAndTypeAreSet) {
  ItemCtrlBase* slot = Slot();
  ASSERT_NE(slot, nullptr);
  // With the type still at -1, set_itemId stores the id and returns before Refresh, so neither
  // card nor name appears.
  slot->set_itemId(2001);
  EXPECT_EQ(slot->baseCard(), nullptr) << "the type is still unset";
  EXPECT_EQ(slot->_labelName->text(), "");
  slot->set_type(2);
  ASSERT_NE(slot->baseCard(), nullptr);
  EXPECT_EQ(slot->_labelName->text(), "Tea");
  // Under the placeholder's parent, at its place.
  EXPECT_EQ(slot->baseCard()->transform()->parent(), slot->_objItem->transform()->parent());
  EXPECT_EQ(slot->baseCard()->transform()->localPosition(), slot->_objItem->transform()->localPosition());
  // The panel is added before the second slot gets its card. The card is made first and moved
  // under the screen afterwards, so its widgets find this panel only through JoinParentPanel.
  auto* panel = screen->AddComponent<uikit::UIPanel>();
  ItemCtrlBase* inPanel = Slot();
  ASSERT_NE(inPanel, nullptr);
  inPanel->set_type(2);
  inPanel->set_itemId(3001);
  ASSERT_NE(inPanel->baseCard(), nullptr);
  for (auto* w : inPanel->baseCard()->gameObject()->GetComponentsInChildren<uikit::UIWidget>()) {
    EXPECT_EQ(w->panel(), panel) << w->gameObject()->name() << " draws in the slot's panel";
  }

  // The other order works the same.
  ItemCtrlBase* other = Slot();
  ASSERT_NE(other, nullptr);
  other->set_type(4);
  EXPECT_EQ(other->baseCard(), nullptr);
  // The cast proves the kind of card as well as its existence: type 4 has to give a hero card, not
  // an item card with the same id.
  other->set_itemId(101);
  ASSERT_NE(dynamic_cast<HeroCard*>(other->baseCard()), nullptr);
  EXPECT_EQ(other->_labelName->text(), "Li");
}

// The card is kept as long as type and id do not change, and replaced as soon as the id does.
TEST_F(ItemsTest, SameIdKeepsTheCardAndAnotherReplacesIt) {
  ItemCtrlBase* slot = Slot();
  ASSERT_NE(slot, nullptr);
  slot->set_type(2);
  slot->set_itemId(2001);
  // The Ref turns null when its object is destroyed, so it can show that the old card is really
  // gone; a raw pointer could not.
  engine::Ref<CardBase> first = slot->baseCard();
  ASSERT_TRUE(first);
  // Both setters see an equal value, leave _isInit true and reach Refresh, which then only
  // rewrites the name.
  slot->set_itemId(2001);
  slot->set_type(2);
  EXPECT_EQ(slot->baseCard(), first.get()) << "no rebuild";
  slot->set_itemId(3001);
  EXPECT_FALSE(first) << "the old card is destroyed at once";
  ASSERT_NE(slot->baseCard(), nullptr);
  EXPECT_EQ(dynamic_cast<ItemCard*>(slot->baseCard())->ItemId(), 3001);
  EXPECT_EQ(slot->_labelName->text(), "Sword");

  engine::Ref<CardBase> second = slot->baseCard();
  // Destroying the slot's object at once also has to take the card with it, which the Ref shows
  // without a frame step.
  engine::Object::DestroyImmediate(slot->gameObject());
  EXPECT_FALSE(second) << "the card goes with its slot";
}

// Each drop type runs through CreateCard, with 3 and 2 taking the default branch. Id 2001 appears
// as soul, fragment and plain item to show that the type, not the id, decides.
TEST_F(ItemsTest, DropTypesChooseTheCard) {
  struct Row {
    const char* name;
    int type;
    int id;
    bool hero;
    bool soul;
  } rows[] = {
      {"hero", 4, 102, true, false},   {"hero soul", 5, 2001, false, true}, {"fragment", 6, 2001, false, false},
      {"glyph", 7, 7001, false, false}, {"equipment", 3, 3001, false, false}, {"props", 2, 2001, false, false},
  };
  for (const Row& row : rows) {
    ItemCtrlBase* slot = Slot();
    ASSERT_NE(slot, nullptr);
    // The mark is switched on by hand first, since the prefab hides it already and the later check
    // would otherwise prove nothing.
    slot->_soul->SetActive(true);
    slot->set_type(row.type);
    slot->set_itemId(row.id);
    CardBase* card = slot->baseCard();
    ASSERT_NE(card, nullptr) << row.name;
    EXPECT_EQ(dynamic_cast<HeroCard*>(card) != nullptr, row.hero) << row.name;
    if (auto* item = dynamic_cast<ItemCard*>(card)) {
      EXPECT_EQ(item->ItemId(), row.id) << row.name;
      EXPECT_EQ(item->IsSoul(), row.soul) << row.name;
    }
    EXPECT_FALSE(slot->_soul->activeSelf()) << row.name << ": the slot's own soul mark stays hidden";
    EXPECT_EQ(slot->isHero(), row.hero) << row.name;
  }
}

// Scale and grey are tried on a slot before its card exists and on a card already shown, as the
// two cases take different paths.
TEST_F(ItemsTest, TheCardIsRebasedToDepthElevenAndTakesScaleAndGrey) {
  ItemCtrlBase* slot = Slot();
  ASSERT_NE(slot, nullptr);
  // Set before the card exists, the scale is only stored and has to be applied by CreateCard; the
  // second call further down goes straight to the card.
  slot->set_itemScale({0.8f, 0.8f, 0.8f});
  slot->set_type(2);
  slot->set_itemId(2001);
  ASSERT_NE(slot->baseCard(), nullptr);
  EXPECT_EQ(UIWidgetDepthFixer::getMinDepth(slot->baseCard()->gameObject()), ItemCtrlBase::kCardDepth);
  EXPECT_EQ(slot->baseCard()->transform()->localScale(), Vector3(0.8f, 0.8f, 0.8f));
  slot->set_itemScale({1.2f, 1.2f, 1.2f});
  EXPECT_EQ(slot->baseCard()->transform()->localScale(), Vector3(1.2f, 1.2f, 1.2f));
  slot->set_isGray(true);
  EXPECT_TRUE(slot->baseCard()->contentSaturation);
  slot->set_isGray(false);
  EXPECT_FALSE(slot->baseCard()->contentSaturation);

  // A grey hero slot makes a grey hero card.
  ItemCtrlBase* hero = Slot();
  ASSERT_NE(hero, nullptr);
  // Here the flag comes first, so CreateCard itself must pass it to the new hero card.
  hero->set_isGray(true);
  hero->set_type(4);
  hero->set_itemId(101);
  ASSERT_NE(hero->baseCard(), nullptr);
  EXPECT_TRUE(hero->baseCard()->contentSaturation);
  EXPECT_EQ(UIWidgetDepthFixer::getMinDepth(hero->baseCard()->gameObject()), ItemCtrlBase::kCardDepth);
}

TEST_F(ItemsTest, CountBadge) {
  ItemCtrlBase* slot = Slot();
  ASSERT_NE(slot, nullptr);
  // The rows share one slot, so their order matters: the last two expect the text that the row
  // with 123456 left behind.
  struct Row {
    int count;
    bool shown;
    std::string text;
  } rows[] = {
      {1, false, ""},
      {2, true, "x2"},
      {123456, true, "x" + LanguageUtil::CompressNumber(123456)},
      {0, false, "x" + LanguageUtil::CompressNumber(123456)},  // the text is left as it was
      {-3, false, "x" + LanguageUtil::CompressNumber(123456)},
  };
  for (const Row& row : rows) {
    slot->set_itemNum(row.count);
    EXPECT_EQ(slot->itemNum(), row.count);
    EXPECT_EQ(slot->_number->activeSelf(), row.shown) << row.count;
    EXPECT_EQ(slot->_laberNumber->text(), row.text) << row.count;
  }
  // 123456 holds 12 full units of 10000, and the language line "{0}W" adds the letter.
  EXPECT_EQ(LanguageUtil::CompressNumber(123456), "12W") << "a large count is shortened";
}

// A type and id with a row give the colour of that row; an id without one gives white. The flag is
// false throughout, yet the colour is still expected.
TEST_F(ItemsTest, TheNameTakesTheQualityColourWhateverTheFlag) {
  struct Row {
    int type;
    int id;
    engine::Color color;
  } rows[] = {
      {2, 2001, ConstDefine::GetColor(4)},
      {4, 102, ConstDefine::GetColor(3)},
      {2, 99999, engine::Color::white()},  // no row
      {4, 99999, engine::Color::white()},
  };
  for (const Row& row : rows) {
    ItemCtrlBase* slot = Slot();
    ASSERT_NE(slot, nullptr);
    slot->set_type(row.type);
    slot->set_itemId(row.id);
    // Black is painted on first, so a setter that left the label alone would be noticed.
    slot->_labelName->set_color({0, 0, 0, 1});
    slot->set_isUseItemColor(false);
    EXPECT_EQ(slot->_labelName->color(), row.color) << row.id;
    EXPECT_FALSE(slot->isUseItemColor());
  }
}

// Follows each lookup path: hero row to orientation row, plain item row, and glyph row into the
// item's text. Missing rows must end in an empty string.
TEST_F(ItemsTest, DescriptionsOfEachKind) {
  struct Row {
    const char* name;
    int type;
    int id;
    std::string description;
  } rows[] = {
      {"hero: its orientation's detail", 4, 101, "defence"},
      {"hero without a row", 4, 99999, ""},
      {"item", 2, 2001, "a cup"},
      {"soul: the item row", 5, 2001, "a cup"},
      {"item without a row", 2, 99999, ""},
      {"glyph with a percentage", 7, 7001, "Attack +12.5%"},
      {"glyph with a plain value", 7, 7002, "Attack +1250"},
      {"glyph without level-1 data", 7, 7003, ""},
  };
  for (const Row& row : rows) {
    ItemCtrlBase* slot = Slot();
    ASSERT_NE(slot, nullptr);
    slot->set_type(row.type);
    slot->set_itemId(row.id);
    EXPECT_EQ(slot->getItemDescription(), row.description) << row.name;
  }
}

// The decimals come from the integer and not from the float: 5 is no multiple of 10 and needs two,
// giving 0.05, while 0 is a multiple of 100 and prints without any. -150 shows that a negative
// remainder of 0 works too.
TEST_F(ItemsTest, DecimalsFollowTheIntegerValue) {
  struct Row {
    int value;
    std::string text;
  } rows[] = {{1250, "12.5"}, {1234, "12.34"}, {1200, "12"}, {0, "0"}, {5, "0.05"}, {-150, "-1.5"}};
  for (const Row& row : rows) {
    EXPECT_EQ(ItemCtrlBase::getProperity(static_cast<float>(row.value) * 0.01f, row.value), row.text) << row.value;
  }
}

// Checks path and bundle for each kind, including the soul that is swapped for its hero.
TEST_F(ItemsTest, DetailPopupOfEachKind) {
  // The capture has to exist before the first popup call, because the soul without a row is
  // recognised by its error log.
  engine::LogCapture log;
  struct Row {
    const char* name;
    int type;
    int id;
    int num;
    const char* path;  // null: nothing opens
    std::vector<std::pair<const char*, int>> keys;
  } rows[] = {
      {"item", 2, 2001, 3, ItemCtrlBase::kCheckDetailPopup, {{"itemId", 2001}, {"type", 2}, {"number", 3}}},
      {"glyph", 7, 7001, 1, ItemCtrlBase::kCheckDetailPopup, {{"itemId", 7001}, {"type", 7}, {"number", 1}}},
      {"hero", 4, 101, 1, ItemCtrlBase::kHeroDetailPopup, {{"heroId", 101}, {"btntype", 1}}},
      {"soul: its hero", 5, 2001, 1, ItemCtrlBase::kHeroDetailPopup, {{"heroId", 102}, {"btntype", 1}}},
      {"soul without a row", 5, 3001, 1, nullptr, {}},
  };
  for (const Row& row : rows) {
    ItemCtrlBase* slot = Slot();
    ASSERT_NE(slot, nullptr);
    slot->set_type(row.type);
    slot->set_itemId(row.id);
    slot->set_itemNum(row.num);
    // Popups of earlier rows stay in the list, so the case that opens nothing compares the count
    // before and after instead of expecting an empty list.
    const size_t before = pm().panelDatas().size();
    slot->showDetialPopup();
    const PanelData* opened = OpenedPopup();
    if (!row.path) {
      EXPECT_EQ(pm().panelDatas().size(), before) << row.name;
      EXPECT_TRUE(log.Contains(engine::LogType::Error, "not found soul ID:3001")) << row.name;
      continue;
    }
    ASSERT_NE(opened, nullptr) << row.name;
    EXPECT_EQ(opened->path(), row.path) << row.name;
    const BundlePtr bundle = BundleOf(opened);
    ASSERT_NE(bundle, nullptr);
    // Comparing the size rules out surplus keys: a hero bundle has exactly two entries and no
    // number.
    EXPECT_EQ(bundle->size(), row.keys.size()) << row.name;
    for (const auto& [key, value] : row.keys) EXPECT_EQ(bundle->getValue<int>(key), value) << row.name << key;
  }
}

// Messages sent to the slot's object must come out at the drag root in the same order and with the
// same values.
TEST_F(ItemsTest, PressesAndDragsReachTheDragRoot) {
  ItemCtrlBase* slot = Slot();
  ASSERT_NE(slot, nullptr);
  auto* root = GameObject::Create("Strip", screen->transform())->AddComponent<TouchRecorder>();
  slot->gameObject()->SendMessage("OnPress", true);  // no drag root yet: nothing to pass on
  slot->set_dragRoot(root->gameObject());
  slot->gameObject()->SendMessage("OnPress", true);
  slot->gameObject()->SendMessage("OnDrag", engine::Vector2{3, -4});
  slot->gameObject()->SendMessage("OnPress", false);
  // Two entries and not three: the first press came before the drag root was set and must not be
  // delivered later.
  EXPECT_EQ(root->presses, (std::vector<bool>{true, false}));
  ASSERT_EQ(root->drags.size(), 1u);
  EXPECT_EQ(root->drags[0], (engine::Vector2{3, -4}));
  EXPECT_EQ(slot->bubble(), nullptr) << "no bubble without the bundle flag";
}

// Follows the shared bubble through its life: made by the first press, reused by the second slot,
// gone with its screen and made anew on the next one.
TEST_F(ItemsTest, SlotsWithoutABubbleShareOneUntilItsScreenCloses) {
  ItemCtrlBase* a = Slot();
  ItemCtrlBase* b = Slot();
  ASSERT_TRUE(a && b);
  a->set_isShowBundle(true);
  b->set_isShowBundle(true);
  // OnPress is called directly on slots without type or id, as the bubble does not depend on a
  // card.
  a->OnPress(true);
  b->OnPress(true);
  ASSERT_NE(a->bubble(), nullptr);
  EXPECT_EQ(a->bubble(), b->bubble());
  EXPECT_EQ(a->bubble(), ItemCtrlBase::tipsSingleton());
  EXPECT_EQ(a->bubble()->transform()->parent(), a->transform()->parent());
  // Inactive objects are counted too, so a second hidden bubble would be noticed.
  EXPECT_EQ(uiRoot->GetComponentsInChildren<ItemCtrlBaseTips>(true).size(), 1u);

  // A slot given its own bubble keeps it.
  ItemCtrlBase* own = Slot();
  ASSERT_NE(own, nullptr);
  auto* given = ItemPrefabs::Create(ItemCtrlBase::kTipsPrefab, screen->transform())->GetComponent<ItemCtrlBaseTips>();
  // The bubble is handed over before the limits, which setBundleTipsMinMaxXPos writes into it and
  // drops when there is none.
  own->setBundlePanel(given);
  own->setBundleTipsMinMaxXPos(-300, 250);
  own->set_isShowBundle(true);
  own->OnPress(true);
  EXPECT_EQ(own->bubble(), given);
  EXPECT_EQ(given->minLeft(), -300);
  EXPECT_EQ(given->maxRight(), 250);

  // The shared bubble sits under this screen as a sibling of the first slot. The pointers to the
  // earlier slots and to the given bubble are invalid from here on.
  engine::Object::DestroyImmediate(screen);
  EXPECT_EQ(ItemCtrlBase::tipsSingleton(), nullptr);
  screen = GameObject::Create("Screen2", uiRoot->transform());
  ItemCtrlBase* next = Slot();
  ASSERT_NE(next, nullptr);
  next->set_isShowBundle(true);
  next->OnPress(true);
  ASSERT_NE(next->bubble(), nullptr);
  // The new bubble must hang under the new screen, which shows that it was created again and not
  // kept from before.
  EXPECT_EQ(next->bubble()->transform()->parent(), screen->transform());
}

// The tip service is driven through the listener on the slot, without a real touch.
TEST_F(ItemsTest, ABundleSlotAnswersPressesWithTheTip) {
  ItemCtrlBase* slot = Slot();
  ASSERT_NE(slot, nullptr);
  // The flag has to precede type and id, because the tip is registered while the card is built.
  slot->set_isShowBundle(true);
  slot->set_type(2);
  slot->set_itemId(2001);
  auto* listener = slot->gameObject()->GetComponent<uikit::UIEventListener>();
  ASSERT_NE(listener, nullptr) << "registered with the tip service";
  ASSERT_TRUE(listener->onPress.get());
  // The camera keeps only a pointer to this local touch, so it is set back to null before the
  // variable goes out of scope.
  uikit::UICamera::MouseOrTouch touch;
  touch.pos = {320, 300};
  uikit::UICamera::currentTouch = &touch;
  listener->onPress.get()(slot->gameObject(), true);
  TipBase* tip = TipManager::Instance().Tips();
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(tip->m_TextName->text(), "Tea");
  listener->onPress.get()(slot->gameObject(), false);
  // The tip asks the slot for its id at each press.
  slot->set_itemId(3001);
  // The new id has rebuilt the card and registered the tip again, so the listener is fetched
  // afresh.
  listener = slot->gameObject()->GetComponent<uikit::UIEventListener>();
  listener->onPress.get()(slot->gameObject(), true);
  EXPECT_EQ(tip->m_TextName->text(), "Sword");
  uikit::UICamera::currentTouch = nullptr;

  // The counterpart: without the flag, building the card must not add a listener.
  ItemCtrlBase* plain = Slot();
  ASSERT_NE(plain, nullptr);
  plain->set_type(2);
  plain->set_itemId(2001);
  EXPECT_EQ(plain->gameObject()->GetComponent<uikit::UIEventListener>(), nullptr);
}

// Compares the background's height with the change in the printed text, first from empty to short,
// then to long, then to empty again.
TEST_F(ItemsTest, TheBubbleGrowsByTheChangeOfItsText) {
  auto* bubble = ItemPrefabs::Create(ItemCtrlBase::kTipsPrefab, screen->transform())->GetComponent<ItemCtrlBaseTips>();
  ASSERT_NE(bubble, nullptr);
  // Both heights are taken before setItemID, just as the bubble itself caches them, so the
  // expected value is the old height plus the text's growth.
  const int bgBefore = bubble->_background->height();
  const float descBefore = bubble->_textDesc->printedSize().y;
  bubble->setItemID(2001, 2);
  EXPECT_EQ(bubble->_textDesc->text(), "a cup");
  EXPECT_FALSE(bubble->_textLevel->gameObject()->activeSelf());
  EXPECT_EQ(bubble->_labelName->color(), ConstDefine::GetColor(4));
  ASSERT_NE(bubble->baseCard(), nullptr);
  EXPECT_EQ(bubble->baseCard()->transform()->localScale(), bubble->_defaultScale);
  const float descAfter = bubble->_textDesc->printedSize().y;
  EXPECT_GT(descAfter, descBefore);
  EXPECT_EQ(bubble->_background->height(), bgBefore + static_cast<int>(descAfter - descBefore));

  // A long text grows it further; an empty one shrinks it back.
  LanguageUtil::clearInstance();
  // The new instance knows only these lines, so the percentage line is given again. 200 letters do
  // not fit into a width of 250 and have to wrap.
  LanguageUtil::Instance().Init("Glyph_Atk=" + std::string(200, 'a') + " {0}\nEquipProps_PropsValue0={0}%\n");
  const int bgShort = bubble->_background->height();
  const float descShort = bubble->_textDesc->printedSize().y;
  bubble->setItemID(7001, 7);
  EXPECT_GT(bubble->_textDesc->printedSize().y, descShort);
  EXPECT_EQ(bubble->_background->height(),
            bgShort + static_cast<int>(bubble->_textDesc->printedSize().y - descShort));
  // An id without a row gives an empty description and the fallback colour, and must not keep the
  // glyph's text.
  bubble->setItemID(99999, 2);
  EXPECT_EQ(bubble->_textDesc->text(), "");
  EXPECT_EQ(bubble->_labelName->color(), engine::Color::white());
}

// ---- CommonItem ----

TEST_F(ItemsTest, RecordsResolveTheirDisplayData) {
  // CommonItem takes the id first and the type second, the reverse of Drop.
  CommonItem hero(201, 4);
  EXPECT_TRUE(hero.isHeroCard());
  EXPECT_EQ(hero.itemName, "Qin");
  EXPECT_EQ(hero.itemColorIndex, 5);
  EXPECT_EQ(hero.itemColor, GetCardColor::GetCardColorByType(GetCardColor::ColorType::orange));
  EXPECT_EQ(hero.itemNum, 1);
  EXPECT_EQ(hero.heroEvolution, 2);
  EXPECT_EQ(hero.aptitude, 13);
  ASSERT_TRUE(hero.soundIds);
  EXPECT_EQ(*hero.soundIds, (std::vector<int32_t>{0}));
  EXPECT_EQ(hero.itemImage, "textures/heros/a601.png");
  EXPECT_EQ(hero.itemFreePivot, (engine::Vector2{0.5f, 0.5f}));
  EXPECT_FALSE(hero.isSoul);

  // A hero id without a row leaves the defaults: empty texts, white, colour index 1, a pivot of
  // {1, 1} and no voice list at all.
  CommonItem missing(99999, 4);
  EXPECT_EQ(missing.itemName, "");
  EXPECT_EQ(missing.itemColor, engine::Color::white());
  EXPECT_EQ(missing.itemColorIndex, 1);
  EXPECT_EQ(missing.itemImage, "");
  EXPECT_EQ(missing.itemFreePivot, (engine::Vector2{1, 1}));
  EXPECT_FALSE(missing.soundIds);
  EXPECT_EQ(missing.heroEvolution, 0);

  CommonItem item(2001, 5);
  EXPECT_FALSE(item.isHeroCard());
  EXPECT_EQ(item.itemName, "Tea");
  EXPECT_EQ(item.itemColorIndex, 4);
  EXPECT_EQ(item.itemColor, GetCardColor::GetCardColorByType(GetCardColor::ColorType::purple));
  EXPECT_TRUE(item.isSoul) << "2001 is also a soul id";

  // Type 4 with id 2001 finds no hero, but the soul lookup goes by id alone and still succeeds.
  CommonItem heroSoulId(2001, 4);
  EXPECT_TRUE(heroSoulId.isSoul) << "resolved without a hero row too";

  // The count is moved away from its default of 1, so the copy shows whether it was really taken
  // over.
  item.itemNum = 9;
  CommonItem copy(item);
  EXPECT_EQ(copy.itemId, 2001);
  EXPECT_EQ(copy.itemType, 5);
  EXPECT_EQ(copy.itemNum, 9);
  EXPECT_EQ(copy.itemName, "Tea");
  EXPECT_EQ(copy.itemColor, item.itemColor);
  EXPECT_TRUE(copy.isSoul);
  // A copy takes the image and the voice list along but starts with evolution 0, so code that
  // needs the hero numbers cannot read them from a copy.
  CommonItem heroCopy(hero);
  EXPECT_EQ(heroCopy.soundIds, hero.soundIds) << "the voice lines are shared";
  EXPECT_EQ(heroCopy.heroEvolution, 0) << "the hero numbers are not taken";
  EXPECT_EQ(heroCopy.itemImage, hero.itemImage);
}

// Playing is recognised by the manager's current audio id, which must stay the same for a silent
// record.
TEST_F(ItemsTest, VoiceLinesPlayOnlyRealIds) {
  AudioManager::Init({0, 0, 0});
  ASSERT_NE(AudioManager::Instance(), nullptr);
  const int before = AudioManager::Instance()->CurrentAudioId();
  // Hero 201 does have a voice list, but its only entry is 0; the item record after it has no
  // list. Neither may start a sound.
  CommonItem silent(201, 4);  // one line, id 0
  silent.speakWrod();
  CommonItem none(2001, 2);
  none.speakWrod();
  EXPECT_EQ(AudioManager::Instance()->CurrentAudioId(), before);
  CommonItem talking(202, 4);  // lines 41 and 42
  // Which of the two lines plays is left open, so several calls are made and either id is accepted
  // each time.
  for (int i = 0; i < 8; ++i) {
    talking.speakWrod();
    const int played = AudioManager::Instance()->CurrentAudioId();
    EXPECT_TRUE(played == 41 || played == 42) << played;
  }
  // The audio manager was created for this test only and is removed at once so that later tests do
  // not find it.
  engine::Object::DestroyImmediate(AudioManager::Instance()->gameObject());
}

// A record can make a bare card in two sizes or a whole slot copied from a template, and it
// remembers what it made.
TEST_F(ItemsTest, RecordsMakeCardsAndSlots) {
  struct Row {
    const char* name;
    int type;
    int id;
    bool small;
    bool hero;
  } rows[] = {
      {"hero large", 4, 101, false, true}, {"hero small", 4, 101, true, true},
      {"soul: a plain item card", 5, 2001, true, false}, {"fragment", 6, 2001, false, false},
      {"item", 2, 3001, true, false},
  };
  for (const Row& row : rows) {
    CommonItem record(row.id, row.type);
    // The small flag only selects the card size; parent and position are applied the same way for
    // both kinds of card.
    CardBase* card = record.CreateItem(screen->transform(), {5, 6, 0}, row.small);
    ASSERT_NE(card, nullptr) << row.name;
    EXPECT_EQ(record.itemCard.get(), card);
    EXPECT_EQ(card->transform()->parent(), screen->transform());
    EXPECT_EQ(card->transform()->localPosition(), Vector3(5, 6, 0));
    if (row.hero) {
      auto* hero = dynamic_cast<HeroCard*>(card);
      ASSERT_NE(hero, nullptr) << row.name;
      EXPECT_EQ(hero->heroId(), row.id);
      EXPECT_EQ(hero->size, row.small ? HeroCard::CardSize::Small : HeroCard::CardSize::Large);
    } else {
      auto* item = dynamic_cast<ItemCard*>(card);
      ASSERT_NE(item, nullptr) << row.name;
      EXPECT_EQ(item->ItemId(), row.id);
      // A soul record gives a card without the soul mark here, unlike a slot of type 5, which sets
      // it.
      EXPECT_FALSE(item->IsSoul()) << row.name;
      EXPECT_EQ(item->Size(), row.small ? ItemCard::CardSize::Small : ItemCard::CardSize::Large);
    }
  }

  // The template gets neither type nor id, so it has no card of its own; the later check would
  // reveal it if the record had filled the template instead of a copy.
  ItemCtrlBase* templ = Slot();
  ASSERT_NE(templ, nullptr);
  CommonItem record(2001, 2);
  record.itemNum = 4;
  ItemCtrlBase* slot = record.CreateComonItem(screen->transform(), templ, {130, 0, 0}, true);
  ASSERT_NE(slot, nullptr);
  EXPECT_NE(slot, templ);
  EXPECT_EQ(record.itemCommonCtrl.get(), slot);
  EXPECT_EQ(slot->transform()->localPosition(), Vector3(130, 0, 0));
  EXPECT_TRUE(slot->isShowBundle());
  ASSERT_NE(slot->baseCard(), nullptr);
  EXPECT_EQ(slot->_labelName->text(), "Tea");
  EXPECT_EQ(slot->_laberNumber->text(), "x4");
  EXPECT_EQ(templ->baseCard(), nullptr) << "the template is left alone";
  // Without a template there is nothing to copy, and the result is null.
  EXPECT_EQ(record.CreateComonItem(screen->transform(), nullptr, {}, false), nullptr);

  record.showDetialPopup();
  const PanelData* opened = OpenedPopup();
  ASSERT_NE(opened, nullptr);
  EXPECT_EQ(opened->path(), ItemCtrlBase::kCheckDetailPopup);
  ASSERT_NE(BundleOf(opened), nullptr);
  // The popup gets the record's own count of 4, not the default of 1.
  EXPECT_EQ(BundleOf(opened)->getValue<int>("number"), 4);
}

// Type 1 is turned down for ids 0 to 4 and 16 but accepted for 6 and 14. With other types the same
// low ids count as items, as 2/2 and 0/2 show.
TEST_F(ItemsTest, OnlyPlainNumericalDropsAreNoItems) {
  struct Row {
    int type;
    int id;
    bool valid;
  } rows[] = {{1, 0, false}, {1, 1, false}, {1, 2, false}, {1, 3, false}, {1, 4, false}, {1, 16, false},
              {1, 6, true},  {1, 14, true}, {2, 2, true},  {4, 0, true},  {0, 2, true}};
  for (const Row& row : rows) {
    EXPECT_EQ(CommonItem::isValidItem(Drop(row.type, row.id)), row.valid) << row.type << "/" << row.id;
  }
}

// ---- RewardCtrl and TalkPop ----

class RewardTest : public ItemsTest {
 protected:
  // The sort type is set before any list is created, because it decides where the first slot goes.
  RewardCtrl* Strip(ItemListSortType sort) {
    GameObject* go = ItemPrefabs::Create(ItemPrefabs::kRewardCtrl, screen->transform());
    auto* strip = go ? go->GetComponent<RewardCtrl>() : nullptr;
    if (strip) strip->set_SortType(sort);
    return strip;
  }
  // Returns the list by value. Callers keep it in a named variable, since createItemList takes a
  // pointer to it.
  static RewardCtrl::PropsList Drops(std::vector<module_props::PBPropsInfo> drops) {
    RewardCtrl::PropsList list;
    for (auto& d : drops) *list.Add() = d;
    return list;
  }
  // Searches the row with inactive children included, so the hidden template turns up as well and
  // is filtered out by its pointer.
  static std::vector<ItemCtrlBase*> Slots(RewardCtrl* strip) {
    std::vector<ItemCtrlBase*> out;
    for (auto* s : strip->_dragRoot->GetComponentsInChildren<ItemCtrlBase>(true)) {
      if (s != strip->_itemPerfab.get()) out.push_back(s);
    }
    return out;
  }
};

// Centred rows start at minus half of the steps between slots: three slots have two steps of 130
// and start at -130, four start at -195, one at 0. Left and right start at -200 and 200, top and
// bottom at 0.
TEST_F(RewardTest, StartPositionsBySortType) {
  struct Row {
    ItemListSortType sort;
    int num;
    float x;
  } rows[] = {{ItemListSortType::Left, 3, -200},   {ItemListSortType::Right, 3, 200},
              {ItemListSortType::Center, 1, 0},    {ItemListSortType::Center, 3, -130},
              {ItemListSortType::Center, 4, -195}, {ItemListSortType::Top, 3, 0},
              {ItemListSortType::Bottom, 5, 0}};
  RewardCtrl* strip = Strip(ItemListSortType::Left);
  ASSERT_NE(strip, nullptr);
  for (const Row& row : rows) {
    strip->set_SortType(row.sort);
    EXPECT_EQ(strip->getStartX(row.num), row.x) << static_cast<int>(row.sort) << " " << row.num;
  }
}

// Fills a strip with an item, a hero and a soul, and checks what each slot receives.
TEST_F(RewardTest, ThreeCentredEntries) {
  RewardCtrl* strip = Strip(ItemListSortType::Center);
  ASSERT_NE(strip, nullptr);
  player.StepFrame(0.1f);
  auto* drag = strip->gameObject()->AddComponent<UIDragableObject>();
  // The first drop has id 99 but info id 2001, so the name "Tea" can only come from the info id.
  const auto drops = Drops({Drop(2, 99, 3, 2001), Drop(4, 0, 1, 101), Drop(5, 0, 12, 2001)});
  strip->createItemList(&drops);
  const auto slots = Slots(strip);
  ASSERT_EQ(slots.size(), 3u);
  const float xs[] = {-130, 0, 130};
  for (size_t k = 0; k < slots.size(); ++k) {
    EXPECT_EQ(slots[k]->transform()->localPosition(), Vector3(xs[k], 0, 0)) << k;
    EXPECT_TRUE(slots[k]->gameObject()->activeSelf());
    EXPECT_TRUE(slots[k]->isShowBundle());
    // The slots forward touches to the strip's own object, not to the row that the strip keeps in
    // its _dragRoot field.
    EXPECT_EQ(slots[k]->dragRoot(), strip->gameObject());
    EXPECT_EQ(slots[k]->bubble(), strip->_itemTipPerfab.get());
    ASSERT_NE(slots[k]->baseCard(), nullptr);
  }
  EXPECT_EQ(slots[0]->_labelName->text(), "Tea") << "the info id names the thing";
  EXPECT_EQ(slots[0]->_laberNumber->text(), "x3");
  EXPECT_EQ(slots[0]->_labelName->color(), ConstDefine::GetColor(4));
  EXPECT_EQ(slots[1]->_labelName->text(), "Li");
  EXPECT_FALSE(slots[1]->_number->activeSelf());
  EXPECT_EQ(slots[2]->_laberNumber->text(), "x12");
  EXPECT_FALSE(strip->_itemPerfab->gameObject()->activeSelf());
  EXPECT_FALSE(strip->_buttonPre->activeSelf());
  EXPECT_FALSE(strip->_buttonNext->activeSelf());
  EXPECT_FALSE(drag->enabled()) << "a short row is not dragged";

  // The strip takes what its slots pass on and does nothing with it.
  const Vector3 rowAt = strip->_dragRoot->transform()->localPosition();
  // These go from the slot to the strip's handlers, and the row must stay where it was.
  slots[0]->gameObject()->SendMessage("OnPress", true);
  slots[0]->gameObject()->SendMessage("OnDrag", engine::Vector2{40, 0});
  EXPECT_EQ(strip->_dragRoot->transform()->localPosition(), rowAt);
  EXPECT_TRUE(strip->HasMethod("OnPress") && strip->HasMethod("OnDrag"));
}

// Five slots are enough to show the arrow buttons, where three leave them hidden.
TEST_F(RewardTest, FiveLeftAlignedEntriesShowTheButtonsThatShiftTheRow) {
  RewardCtrl* strip = Strip(ItemListSortType::Left);
  ASSERT_NE(strip, nullptr);
  player.StepFrame(0.1f);  // the buttons' handlers are set at start
  auto* drag = strip->gameObject()->AddComponent<UIDragableObject>();
  const auto drops =
      Drops({Drop(2, 2001), Drop(2, 3001), Drop(6, 2001), Drop(7, 7001), Drop(3, 3001, 2)});
  strip->createItemList(&drops);
  const auto slots = Slots(strip);
  ASSERT_EQ(slots.size(), 5u);
  // The start of -200 plus four steps of 130 puts the last slot at 320.
  const float xs[] = {-200, -70, 60, 190, 320};
  for (size_t k = 0; k < slots.size(); ++k) EXPECT_EQ(slots[k]->transform()->localPosition().x, xs[k]) << k;
  EXPECT_TRUE(strip->_buttonPre->activeSelf());
  EXPECT_TRUE(strip->_buttonNext->activeSelf());
  EXPECT_TRUE(drag->enabled()) << "dragging is left as it is";

  auto click = [](GameObject* go) { uikit::UIEventListener::Get(go)->onClick.get()(go); };
  // Each click shifts the row by one step of 130: two on next give 260, and one on the other
  // button brings it back to 130.
  click(strip->_buttonNext.get());
  click(strip->_buttonNext.get());
  EXPECT_EQ(strip->_dragRoot->transform()->localPosition().x, 260);
  click(strip->_buttonPre.get());
  EXPECT_EQ(strip->_dragRoot->transform()->localPosition().x, 130);
  // The handler compares the clicked object with the two buttons, so a call with the strip itself
  // changes nothing.
  strip->onMoveItem(strip->gameObject());
  EXPECT_EQ(strip->_dragRoot->transform()->localPosition().x, 130) << "only the two buttons move it";
}

// The handlers must not act on a strip that no longer exists.
TEST_F(RewardTest, TheButtonsOfADestroyedStripDoNothing) {
  RewardCtrl* strip = Strip(ItemListSortType::Left);
  ASSERT_NE(strip, nullptr);
  player.StepFrame(0.1f);
  GameObject* next = strip->_buttonNext.get();
  GameObject* row = strip->_dragRoot.get();
  ASSERT_TRUE(next && row);
  const Vector3 rowAt = row->transform()->localPosition();
  // Only the component is destroyed. Buttons and row live on, so a click can still arrive and the
  // row's position can still be read.
  engine::Object::DestroyImmediate(strip);
  uikit::UIEventListener::Get(next)->OnClick();
  EXPECT_EQ(row->transform()->localPosition(), rowAt);
}

TEST_F(RewardTest, AnEmptyOrAbsentListChangesNothing) {
  // The template is tried both shown and hidden, so any change made by an empty or null list shows
  // up in one of the two rounds.
  for (bool templateShown : {true, false}) {
    RewardCtrl* strip = Strip(ItemListSortType::Center);
    ASSERT_NE(strip, nullptr);
    strip->_itemPerfab->gameObject()->SetActive(templateShown);
    // The button is switched on by hand, so it would be noticed if an empty list hid it.
    strip->_buttonPre->SetActive(true);
    const RewardCtrl::PropsList empty;
    strip->createItemList(&empty);
    strip->createItemList(nullptr);
    EXPECT_EQ(strip->_itemPerfab->gameObject()->activeSelf(), templateShown);
    EXPECT_TRUE(strip->_buttonPre->activeSelf());
    EXPECT_TRUE(Slots(strip).empty());
  }
}

// Checks that position, size and text reach the bubble's parts, and that the setters tolerate
// missing parts.
TEST_F(RewardTest, TalkBubble) {
  GameObject* go = ItemPrefabs::Create(ItemPrefabs::kTalkPop, screen->transform());
  ASSERT_NE(go, nullptr);
  auto* pop = go->GetComponent<TalkPop>();
  ASSERT_NE(pop, nullptr);
  pop->changePosition(12, -40);
  EXPECT_EQ(go->transform()->localPosition(), Vector3(12, -40, 0));
  pop->set_width(300);
  pop->set_height(120);
  EXPECT_EQ(pop->_spriteBKGround->width(), 300);
  EXPECT_EQ(pop->_spriteBKGround->height(), 120);
  pop->set_talkText("Your Majesty!");
  EXPECT_EQ(pop->_talkText->text(), "Your Majesty!");
  // With these references cleared, the last two calls pass if they simply return without touching
  // a part.
  pop->_spriteBKGround = nullptr;
  pop->_talkText = nullptr;
  pop->set_width(10);  // a bubble without its parts ignores the setters
  pop->set_talkText("x");
}

}  // namespace
