/*
 * Opens the item detail popup and the notice board through the panel manager, and a reward strip
 * directly, over small tables written in the test. The fixture loads the tables, texts and
 * prefabs; each test then shows a panel, runs a few frames so that it comes up, and reads its
 * widgets. Closing needs frames as well before the panel leaves the manager's list. Two tests
 * compare a text description of the widgets with a stored one.
 */
#include "hud/check_detail_popup.h"

#include <gtest/gtest.h>

#include "config/config_test_support.h"
#include "config/tables/gem_glyph.h"
#include "config/tables/hero.h"
#include "config/tables/hero_bond.h"
#include "config/tables/item.h"
#include "config/tables/pet_xinji.h"
#include "props/module_props.pb.h"
#include "ui/back_key_manager.h"
#include "hud/hud_prefabs.h"
#include "hud/hud_test_support.h"
#include "hud/notice_board_popup.h"
#include "prefab_kit/layout_test_support.h"
#include "tools/snapshot/snapshot_renderer.h"
#include "uikit/ui_describe.h"
#include "uikit/ui_event_listener.h"
#include "widgets/atlas/icon_atlas.h"
#include "widgets/cards/card_prefabs.h"
#include "widgets/cards/hero_card.h"
#include "widgets/cards/item_card.h"
#include "ui/items/item_prefabs.h"
#include "ui/items/reward_ctrl.h"
#include "uikit/golden_test_support.h"

namespace {

using engine::GameObject;

void Click(GameObject* go) {
  ASSERT_NE(go, nullptr);
  // Calls the handler directly, with no touch or collider involved, so a click succeeds even on a
  // button that something covers.
  uikit::UIEventListener::Get(go)->onClick.get()(go);
}

BundlePtr Item(int id, int type, int number) {
  auto b = std::make_shared<Bundle>();
  b->setValue("itemId", id);
  b->setValue("type", type);
  // A negative number leaves the key out altogether, which is how a test asks for a bundle without
  // a count.
  if (number >= 0) b->setValue("number", number);
  return b;
}

// One battle drop in the form in which the reward strip takes it.
module_props::PBPropsInfo Drop(int type, int infoId, int num) {
  module_props::PBPropsInfo p;
  p.set_props_type(type);
  p.set_props_info_id(infoId);
  p.set_props_num(num);
  return p;
}

// The HUD's world with items, heroes, a soul and a glyph in its tables.
class ItemPopupsTest : public hudtest::HudScene {
 protected:
  ItemPopupsTest() {
    // The atlas is a singleton, so it is cleared here and again in the destructor; icons of one
    // test then do not reach the next.
    IconAtlas::clearInstance();
    AddRows(ConfigFile::item_config,
            "row { ItemId: 2001 ItemType: 2 ItemName: \"Jade Tea\" ItemColor: 4 ItemRes: \"tea.png\" "
            "ItemDescription: \"A cup that calms the Empress.\" }\n"
            "row { ItemId: 3001 ItemType: 3 ItemName: \"Phoenix Hairpin\" ItemColor: 5 ItemRes: \"pin.png\" "
            "ItemDescription: \"Worn at the spring banquet.\" }\n"
            "row { ItemId: 4001 ItemType: 5 ItemName: \"Soul of Li\" ItemColor: 3 ItemRes: \"soul.png\" "
            "ItemDescription: \"Gather ten to call her.\" }\n"
            "row { ItemId: 7001 ItemType: 7 ItemName: \"Crane Glyph\" ItemColor: 3 ItemRes: \"glyph.png\" "
            "ItemDescription: \"Glyph_Crit\" }\n");
    // Hero 101 points to resource 501 for its picture and to orientation 2 for its text, "Guards
    // the palace.", which is what the popup has to show as the hero's description.
    AddRows(ConfigFile::hero_config,
            "row { HeroId: 101 HeroName: \"Consort Li\" ResId: 501 Color: 5 OrientationId: 2 }\n");
    AddRows(ConfigFile::hero_res_config, "row { ResId: 501 ImgName: \"li.png\" }\n"
                                         "row { ResId: 10001 ImgName: \"default.png\" }\n");
    AddRows(ConfigFile::hero_orientation_config,
            "row { OrientationId: 2 OrientationDetail: \"Guards the palace.\" }\n");
    // Ties the soul item 4001 to hero 101; its name and description still come from the item row.
    AddRows(ConfigFile::soul_config, "row { soulId: 4001 heroId: 101 }\n");
    // The glyph's text is put together from several rows: the item's description names the text
    // Glyph_Crit, property 3 is a percentage, and the value 1250 is expected as 12.5%, giving
    // "Critical chance +12.5%".
    AddRows(ConfigFile::glyph_config, "row { GlyphId: 7001 Level: 1 Type1: 3 Value1: 1250 }\n");
    AddRows(ConfigFile::properity_config, "row { ProperityId: 3 ProperityName: \"crit\" Percentage: 1 }\n");
    // Names the same seven tables that were given rows above; a table added to the fixture needs
    // an entry in both places.
    Read({WRAPPER_ENTRY(ItemConfig), WRAPPER_ENTRY(HeroConfig), WRAPPER_ENTRY(HeroResConfig),
          WRAPPER_ENTRY(HeroOrientationConfig), WRAPPER_ENTRY(SoulConfig), WRAPPER_ENTRY(GlyphConfig),
          WRAPPER_ENTRY(ProperityConfig)});
    Texts("EquipProps_PropsValue0={0}%\nGlyph_Crit=Critical chance +{0}\nCommon_NumUnit1={0}W\nCommon_OK=OK\nCommon_Cancel=Cancel\n");
    HudPrefabs::Register();
    HudPrefabs::InstallHooks();
    CardPrefabs::Register();
    Frame();
  }
  ~ItemPopupsTest() override { IconAtlas::clearInstance(); }

  template <class T>
  T* Opened() {
    // The newest panel is the last in the list. The result is null when the list is empty or that
    // panel is of another type, so callers assert on it before use.
    const auto& list = pm().panelDatas();
    return list.empty() ? nullptr : dynamic_cast<T*>(list.back()->panelBase());
  }
  // Looks through the whole list by path, so it also notices a popup that is open beneath another.
  bool IsOpen(const std::string& path) {
    for (const auto& p : pm().panelDatas()) {
      if (p->path() == path) return true;
    }
    return false;
  }
  CheckDetailPopup* OpenDetail(const BundlePtr& bundle) {
    pm().ShowPopup(CheckDetailPopup::kPath, bundle);
    // The popup is not there as soon as ShowPopup returns; these frames bring it up.
    Frames(3);
    return Opened<CheckDetailPopup>();
  }
};

TEST_F(ItemPopupsTest, TheDetailPopupShowsEachKind) {
  // One row per kind. The fragment row passes type 6 with item 2001, whose table row says type 2,
  // and still expects that item's name and text. The last row asks for an id that no table holds:
  // an icon is expected all the same, with no name and no description.
  struct Row {
    const char* name;
    int type;
    int id;
    int number;
    std::string label;
    std::string detail;
    bool heroCard;
    bool badge;
  } rows[] = {
      {"item", 2, 2001, 5, "Jade Tea", "A cup that calms the Empress.", false, true},
      {"equipment", 3, 3001, 1, "Phoenix Hairpin", "Worn at the spring banquet.", false, false},
      {"hero soul", 5, 4001, 12, "Soul of Li", "Gather ten to call her.", false, true},
      {"fragment", 6, 2001, 2, "Jade Tea", "A cup that calms the Empress.", false, true},
      {"glyph", 7, 7001, 1, "Crane Glyph", "Critical chance +12.5%", false, false},
      {"hero", 4, 101, 1, "Consort Li", "Guards the palace.", true, false},
      {"no number: a count of 0", 2, 2001, -1, "Jade Tea", "A cup that calms the Empress.", false, false},
      {"unknown item", 2, 99999, 1, "", "", false, false},
  };
  for (const Row& row : rows) {
    CheckDetailPopup* popup = OpenDetail(Item(row.id, row.type, row.number));
    ASSERT_NE(popup, nullptr) << row.name;
    ItemCtrlBase* icon = popup->shownItem();
    ASSERT_NE(icon, nullptr) << row.name;
    // The icon shown must be a new object and not the template, which the next line expects to be
    // hidden.
    EXPECT_NE(icon, popup->_item.get());
    EXPECT_FALSE(popup->_item->gameObject()->activeSelf()) << row.name << ": the template is hidden";
    EXPECT_TRUE(icon->gameObject()->activeSelf());
    EXPECT_EQ(icon->transform()->localPosition(), popup->_item->transform()->localPosition());
    EXPECT_FALSE(icon->isShowBundle());
    // A missing number has to come out as 0, so the -1 that marks that row is translated here.
    EXPECT_EQ(icon->itemNum(), row.number < 0 ? 0 : row.number) << row.name;
    // In these rows the badge is expected for the counts 5, 12 and 2, and not for 1 or 0.
    EXPECT_EQ(icon->_number->activeSelf(), row.badge) << row.name;
    EXPECT_EQ(icon->_labelName->text(), row.label) << row.name;
    EXPECT_EQ(popup->_labelDetail->text(), row.detail) << row.name;
    ASSERT_NE(icon->baseCard(), nullptr) << row.name;
    // The cast tells whether the card inside the icon is a hero's; the soul row expects an
    // ordinary card although its item belongs to a hero.
    EXPECT_EQ(dynamic_cast<HeroCard*>(icon->baseCard()) != nullptr, row.heroCard) << row.name;
    EXPECT_TRUE(icon->isUseItemColor());
    Click(popup->_buttonCancel.get());
    // Lets the close finish before the next row opens its popup, as OpenDetail takes whichever
    // panel is last in the list.
    Frames(3);
    EXPECT_FALSE(IsOpen(CheckDetailPopup::kPath)) << row.name;
  }
}

TEST_F(ItemPopupsTest, BothButtonsAndTheBackKeyOnlyClose) {
  for (int way = 0; way < 3; ++way) {
    CheckDetailPopup* popup = OpenDetail(Item(2001, 2, 3));
    ASSERT_NE(popup, nullptr);
    // Counted after the popup is up, so calls made while opening it are left out of the
    // comparison.
    const size_t before = hudFeatures->calls.size();
    if (way == 0) {
      Click(popup->_buttonOK.get());
    } else if (way == 1) {
      Click(popup->_buttonCancel.get());
    } else {
      // Goes through the manager and not the popup's own method, so it also shows that the popup
      // is registered for the key.
      EXPECT_TRUE(BackKeyManager::Instance().onBackKey()) << "the key is taken: nothing else asks to quit";
    }
    Frames(3);
    EXPECT_FALSE(IsOpen(CheckDetailPopup::kPath)) << way;
    EXPECT_EQ(hudFeatures->calls.size(), before);
    EXPECT_EQ(Toasts(), 0u);
  }
}

TEST_F(ItemPopupsTest, ItemDetailPopupAsThePlayerSeesIt) {
  CheckDetailPopup* popup = OpenDetail(Item(2001, 2, 12));
  ASSERT_NE(popup, nullptr);
  // HUD_SNAPSHOT_DIR set: the popup as a picture too, to look at.
  if (const char* dir = std::getenv("HUD_SNAPSHOT_DIR")) {
    EXPECT_TRUE(snapshot::RenderPng({uiRoot}, std::filesystem::path(dir) / "item_detail_popup.png"));
  }
  // Describes the popup's own tree only, while the picture above takes in the whole UI root.
  const std::string described = uikit::DescribeUI(popup->gameObject());
  EXPECT_EQ(described, golden::Text("src/hud/testdata/item_detail_popup.txt", described));
}

TEST_F(ItemPopupsTest, RewardStripFromBattleDrops) {
  // Made straight from its prefab under the content canvas; no popup or panel manager is involved.
  GameObject* go = ItemPrefabs::Create(ItemPrefabs::kRewardCtrl, config->contentCanvas.get());
  ASSERT_NE(go, nullptr);
  auto* strip = go->GetComponent<RewardCtrl>();
  ASSERT_NE(strip, nullptr);
  strip->set_SortType(ItemListSortType::Center);
  Frame();
  google::protobuf::RepeatedPtrField<module_props::PBPropsInfo> drops;
  // An item, a hero, a glyph and a soul, so the strip has to mix card kinds; the counts 3, 1, 1
  // and 25 cover single and stacked drops.
  for (const auto& d : {Drop(2, 2001, 3), Drop(4, 101, 1), Drop(7, 7001, 1), Drop(5, 4001, 25)}) *drops.Add() = d;
  // The strip gets a pointer to the list, which stays alive to the end of the test.
  strip->createItemList(&drops);
  Frame();
  if (const char* dir = std::getenv("HUD_SNAPSHOT_DIR")) {
    EXPECT_TRUE(snapshot::RenderPng({uiRoot}, std::filesystem::path(dir) / "reward_strip.png"));
  }
  const std::string described = uikit::DescribeUI(go);
  EXPECT_EQ(described, golden::Text("src/hud/testdata/reward_strip.txt", described));
}

// The OK says so in the shipped text; the notice and the OK lie on the frame's ground, clear of its title bar
// and rollers.
TEST_F(ItemPopupsTest, NoticeBoardsOkIsCaptionedAndAllLiesOnTheFrame) {
  ShippedTexts();
  // Long enough to wrap in the 440 wide label, so the layout checks below see a text that has
  // grown down towards the OK.
  NoticeBoardPopup::ShowPopup("The spring banquet starts at noon. Every consort is asked to the lotus pond, "
                              "where the musicians will play until the lanterns are lit.",
                              "Palace notice");
  Frames(3);
  auto* popup = Opened<NoticeBoardPopup>();
  ASSERT_NE(popup, nullptr);
  ASSERT_NE(popup->scrollFrame(), nullptr);
  // Searches active children only, so a caption that exists but is hidden fails the test.
  const auto* caption = popup->_buttonOk->GetComponentInChildren<uikit::UILabel>(false);
  ASSERT_NE(caption, nullptr);
  EXPECT_EQ(caption->text(), "OK");
  const engine::Transform* frame = popup->scrollFrame()->transform();
  EXPECT_EQ(prefab_kit::layout::OffFrame(frame, popup->_labelNoticeText->transform()), "");
  EXPECT_EQ(prefab_kit::layout::OffFrame(frame, popup->_buttonOk->transform()), "");
  // Both could lie on the frame and still cover each other, so this is checked apart.
  EXPECT_FALSE(prefab_kit::layout::Overlap(popup->_labelNoticeText->transform(), popup->_buttonOk->transform()));
}

TEST_F(ItemPopupsTest, NoticeBoardShowsItsTextAndTitle) {
  NoticeBoardPopup::ShowPopup("The spring banquet starts at noon.", "Palace notice");
  Frames(3);
  auto* popup = Opened<NoticeBoardPopup>();
  ASSERT_NE(popup, nullptr);
  // An ASSERT and not an EXPECT, because the frame is dereferenced right after.
  ASSERT_NE(popup->scrollFrame(), nullptr);
  // The frame has to share its parent with the notice and the OK, whose positions are laid out
  // relative to "Center".
  EXPECT_EQ(popup->scrollFrame()->transform()->parent(), popup->transform()->Find("Center"));
  EXPECT_EQ(popup->_labelNoticeText->text(), "The spring banquet starts at noon.");
  EXPECT_EQ(popup->scrollFrame()->m_textTitle->text(), "Palace notice");
  Click(popup->_buttonOk.get());
  Frames(3);
  EXPECT_FALSE(IsOpen(NoticeBoardPopup::kPath));

  // Without a title the title is empty; the frame's close button and the back key close it too.
  auto bundle = std::make_shared<Bundle>();
  // Only the notice is set, and the popup is opened by its path, without the ShowPopup helper that
  // takes a title.
  bundle->setValue("notice", std::string("Rain today."));
  pm().ShowPopup(NoticeBoardPopup::kPath, bundle);
  Frames(3);
  // Fetched again after each opening, since the earlier pointer belongs to a popup that has been
  // closed.
  popup = Opened<NoticeBoardPopup>();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->scrollFrame()->m_textTitle->text(), "");
  EXPECT_EQ(popup->_labelNoticeText->text(), "Rain today.");
  Click(popup->scrollFrame()->m_btnClose.get());
  Frames(3);
  EXPECT_FALSE(IsOpen(NoticeBoardPopup::kPath));

  // With no bundle at all the popup must still come up complete and be closable.
  pm().ShowPopup(NoticeBoardPopup::kPath, nullptr);
  Frames(3);
  popup = Opened<NoticeBoardPopup>();
  ASSERT_NE(popup, nullptr);
  EXPECT_NE(popup->scrollFrame(), nullptr) << "the frame is made without a bundle too";
  EXPECT_EQ(popup->_labelNoticeText->text(), "");
  EXPECT_TRUE(BackKeyManager::Instance().onBackKey());
  Frames(3);
  EXPECT_FALSE(IsOpen(NoticeBoardPopup::kPath));
}

}  // namespace
