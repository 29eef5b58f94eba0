/*
 * Tests the item and NPC tip panels against a small set of config rows and a hand-built panel. The
 * fixture writes the texts and rows, opens the tables and registers the prefabs before a test
 * builds its panel. Each test then fills a panel and reads the card, texts and positions back.
 * Expected growth is measured on a separate label with the same settings, so the tests do not
 * depend on exact font metrics.
 */
#include <gtest/gtest.h>

#include "campaign/choose_battle_info.h"
#include "engine/transform.h"
#include "hud/hud_prefabs.h"
#include "hud/hud_test_support.h"
#include "widgets/atlas/icon_atlas.h"
#include "widgets/cards/card_prefabs.h"
#include "widgets/colors/const_define.h"
#include "uikit/ui_sprite.h"
#include "uikit/ui_text.h"

namespace {

using engine::GameObject;
using engine::Vector3;

class ChooseBattleInfoTest : public hudtest::HudScene {
 protected:
  // The rows refer to each other: soul 4001 names hero 101, and both that hero and NPC 7001 use
  // picture row 501 and orientation 1. Changing one id means changing the rows that point to it.
  ChooseBattleInfoTest() {
    Texts("Common_Color=[{0}]{1}[-]\n");
    AddRows(ConfigFile::item_config,
            "row { ItemId: 2001 ItemType: 2 ItemName: \"Tea\" ItemColor: 4 ItemRes: \"tea.png\" "
            "ItemDescription: \"A cup\" }\n");
    AddRows(ConfigFile::soul_config, "row { soulId: 4001 heroId: 101 }\n");
    AddRows(ConfigFile::hero_config, "row { HeroId: 101 HeroName: \"Li\" ResId: 501 Color: 5 OrientationId: 1 }\n");
    AddRows(ConfigFile::hero_res_config,
            "row { ResId: 501 ImgName: \"a501.png\" }\nrow { ResId: 10001 ImgName: \"a1.png\" }\n");
    AddRows(ConfigFile::hero_orientation_config, "row { OrientationId: 1 OrientationDetail: \"Guards\" }\n");
    AddRows(ConfigFile::npc_hero_config,
            "row { NPCHeroID: 7001 Name: \"Bandit\" Color: 2 ResId: 501 OrientationId: 1 }\n");
    // The rows have to be written before this call, which names the tables to open.
    Open({"ItemConfig", "SoulConfig", "HeroConfig", "HeroResConfig", "HeroOrientationConfig", "NPCHeroConfig",
          "NPCConfig"});
    HudPrefabs::Register();
    HudPrefabs::InstallHooks();
    CardPrefabs::Register();
  }
  ~ChooseBattleInfoTest() override { IconAtlas::clearInstance(); }

  // A panel as a screen's prefab holds it: 100 high, the separator at 40, the description a line high.
  template <class T>
  T* Panel() {
    GameObject* root = GameObject::Create("Info", config->contentCanvas.get());
    auto* panel = root->AddComponent<T>();
    auto* bg = GameObject::Create("Bg", root->transform())->AddComponent<uikit::UISprite>();
    bg->SetDimensions(300, 100);
    panel->_background = bg;
    auto* line = GameObject::Create("Line", root->transform())->AddComponent<uikit::UISprite>();
    line->transform()->set_localPosition({0, 40, 0});
    panel->_line = line;
    panel->_tops = GameObject::Create("Tops", root->transform());
    panel->_tops->transform()->set_localPosition({0, 100, 0});
    panel->_cardRoot = GameObject::Create("CardRoot", panel->_tops->transform())->transform();
    panel->_textName = Text("Name", root);
    panel->_textDesc = Text("Desc", root);
    // This text sets the base height: the panel measures it on its first fill, so it must be there
    // before setItem or setNpc runs.
    panel->_textDesc->set_text("One line");
    return panel;
  }
  static uikit::UILabel* Text(const char* name, GameObject* parent) {
    auto* l = GameObject::Create(name, parent->transform())->AddComponent<uikit::UILabel>();
    l->set_width(260);
    l->set_fontSize(20);
    l->set_overflowMethod(uikit::UILabel::Overflow::ResizeHeight);
    return l;
  }
  // The printed height of a text on a label like the description.
  float Printed(const std::string& text) {
    // Uses the same width, font size and overflow mode as the description, so both labels wrap
    // alike.
    uikit::UILabel* l = Text("Measure", uiRoot);
    l->set_text(text);
    return l->printedSize().y;
  }
};

// Covers three fills of one panel: the config text, a taller text from the caller, then the config
// text again.
TEST_F(ChooseBattleInfoTest, TheItemPanelGrowsWithItsDescription) {
  auto* panel = Panel<ChooseBattleItemInfo>();
  // As tall as the prefab's description: the prefab's layout stays.
  ASSERT_TRUE(panel->setItem(2001));
  ASSERT_NE(panel->card(), nullptr);
  EXPECT_EQ(panel->card()->transform()->parent(), panel->_cardRoot.get());
  EXPECT_TRUE(panel->card()->checkFragment);
  EXPECT_EQ(panel->_textName->text(), "[" + uikit::UIText::EncodeColor(ConstDefine::GetColor(4)) + "]Tea[-]");
  EXPECT_EQ(panel->_textDesc->text(), "A cup");
  // "A cup" prints as high as "One line", so the growth is zero and the prefab's 100, 40 and 100
  // remain.
  EXPECT_EQ(panel->_background->height(), 100);
  EXPECT_EQ(panel->_line->transform()->localPosition().y, 40);
  EXPECT_EQ(panel->_tops->transform()->localPosition().y, 100);

  // One line more raises background, separator and top by that line.
  const float line = Printed("a\nb") - Printed("a");
  // Without a positive line height the growth checks below would pass on a panel that did not
  // grow.
  ASSERT_GT(line, 0);
  ASSERT_TRUE(panel->setItem(2001, false, "First\nSecond"));
  EXPECT_EQ(panel->_textDesc->text(), "First\nSecond");
  // For a line height of 20 this expects a background of 120 and a separator at 60. The background
  // is a whole number, while the separator keeps the fraction, hence the tolerance on the next
  // check.
  EXPECT_EQ(panel->_background->height(), 100 + static_cast<int>(std::lround(line)));
  EXPECT_NEAR(panel->_line->transform()->localPosition().y, 40 + line, 0.01);
  EXPECT_EQ(panel->_tops->transform()->localPosition().y, panel->_background->height());
  // Back to one line: back to the prefab's heights (measured once, on first use).
  ASSERT_TRUE(panel->setItem(2001));
  // A panel that measured itself on each fill would take the two-line layout as its base and miss
  // 100 here.
  EXPECT_EQ(panel->_background->height(), 100);
}

TEST_F(ChooseBattleInfoTest, UnknownIdsLeaveThePanelAsItWas) {
  auto* items = Panel<ChooseBattleItemInfo>();
  ASSERT_TRUE(items->setItem(2001));
  EXPECT_FALSE(items->setItem(999999));
  // A description from the caller does not make an unknown id acceptable; the card's validity is
  // checked first.
  EXPECT_FALSE(items->setItem(999999, true, "Any"));
  EXPECT_EQ(items->_textDesc->text(), "A cup");
  EXPECT_NE(items->_textName->text().find("Tea"), std::string::npos);

  auto* npcs = Panel<ChooseBattleNpcInfo>();
  // Here the very first fill fails: the card gets created, but the prefab's description and the
  // empty name stay.
  EXPECT_FALSE(npcs->setNpc(999999));
  EXPECT_EQ(npcs->_textDesc->text(), "One line");
  EXPECT_EQ(npcs->_textName->text(), "");
}

TEST_F(ChooseBattleInfoTest, TheNpcPanelShowsTheHeroAndTheCallersText) {
  auto* panel = Panel<ChooseBattleNpcInfo>();
  ASSERT_TRUE(panel->setNpc(7001, "Waits at the gate"));
  ASSERT_NE(panel->card(), nullptr);
  EXPECT_EQ(panel->card()->npcId(), 7001);
  EXPECT_EQ(panel->_textName->text(), "[" + uikit::UIText::EncodeColor(ConstDefine::GetColor(2)) + "]Bandit[-]");
  EXPECT_EQ(panel->_textDesc->text(), "Waits at the gate");
  // The caller's text fits on one line of the 260 wide label, so the panel keeps its height.
  EXPECT_EQ(panel->_background->height(), 100);
  // Without a text from the caller the description falls back to the card's own detail.
  ASSERT_TRUE(panel->setNpc(7001));
  EXPECT_EQ(panel->_textDesc->text(), panel->card()->CardDetail());
}

}  // namespace
