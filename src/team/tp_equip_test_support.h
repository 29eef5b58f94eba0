/*
 * Builds the scene that the tab tests run in: TabsScene writes the texts and config rows, resets
 * the cached config, opens the scene and registers the panels the tabs may open. OpenTeamAt then
 * shows the team screen on a given tab and Shown hands back that tab in its own type. Expected
 * numbers in the tests are worked out from the rows here, so changing a row changes what those
 * tests must expect.
 */
#pragma once
// For the tests of the team screen's equipment, gem, xinji and evolution
// tabs: the team scene with equipment, keepsake, gem and xinji rows, the
// unlock levels of their slots and the tabs' texts, and the screens they
// open recorded.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/config_test_support.h"
#include "engine/behaviour.h"
#include "equip/equip_config_data_tool.h"

#include "team/hero_team_popup.h"
#include "team/team_test_support.h"

namespace teamtest {

// One key=value pair per line, with {0} filled at run time; the tests compare the finished text
// exactly. Three keys share the wording "Opens at level {0}", so that text alone does not tell
// which key was used. Each piece must end with a line break, or the next key would run into its
// value.
inline constexpr const char* kTabTexts =
    "HeroTeamPopup_Common_Unlock=Opens at level {0}\nHeroTeamPopup_Common_ToGet=Find\n"
    "HeroTeamPopup_Equip_EquipHave=A piece is ready\nHeroTeamPopup_Equip_EquipNone=No piece\n"
    "HeroTeamPopup_Equip_ToEquip=Wear\nHeroTeamPopup_Equip_ClickUp=Strengthen\n"
    "HeroTeamPopup_Token_TokenCan=A keepsake is ready\nHeroTeamPopup_Token_TokenNone=No keepsake\n"
    "HeroTeamPopup_Equip_ToToken=Wear\nHeroTeamPopup_Jewel_JewelCan=A gem is ready\n"
    "HeroTeamPopup_Jewel_JewelNone=No gem\nHeroTeamPopup_Jewel_ToJewel=Inlay\nHeroTeamPopup_Jewel_JewelWear=Change\n"
    "HeroTeamPopup_Equip_EquipAllFaild1=Everything is worn\nHeroTeamPopup_Equip_EquipAllFaild2=Nothing to wear\n"
    "TeamPos_UnlockLevel=Opens at level {0}\nEquip_Have_Null=Nothing worn\nEquip_Up_Top=At the top\n"
    "Equip_Unhave_All=Wear all four\nCommon_Open_Soon=Coming soon\nCommon_Unlock=Opens at level {0}\n"
    "Xinji_Lock=(opens at hero level {0})\nXinji_Level=(Lv.{0})\nHero_Evolution=Stage {0}\nHero_Evolution_Green=Stage {0}\n";

// A behaviour that records the presses and drags it is sent.
class DragRecorder : public engine::Behaviour {
 public:
  // SendMessage finds a method by its registered name, so both handlers are registered here under
  // the names that rows use when they pass input on.
  DragRecorder() {
    RegisterMethod("OnPress", &DragRecorder::OnPress);
    RegisterMethod("OnDrag", &DragRecorder::OnDrag);
  }
  // Copies only the behaviour part; the copy starts with empty lists.
  DragRecorder(const DragRecorder& o) : engine::Behaviour(o) {}
  void OnPress(bool pressed) { presses.push_back(pressed); }
  void OnDrag(engine::Vector2 delta) { drags.push_back(delta); }
  // Both lists keep the order of arrival, so a test can check that a press comes before its
  // release.
  std::vector<bool> presses;
  std::vector<engine::Vector2> drags;
};

// Does its setup in the constructor, so a derived fixture finds tables, texts and panels ready and
// only has to add its bag and team.
class TabsScene : public Scene {
 protected:
  TabsScene() {
    Texts(std::string(herotest::kTexts) + kTeamTexts + kTabTexts);
    // The hat and the crown fit the same slot but have colours 2 and 4, which lets a test rank
    // colour against level. The ids match those in the equipment, keepsake and gem rows below.
    AddRows(ConfigFile::item_config,
            "row { ItemId: 30001 ItemType: 3 ItemName: \"Sword\" ItemColor: 2 ItemRes: \"sword\" }\n"
            "row { ItemId: 31001 ItemType: 3 ItemName: \"Hat\" ItemColor: 2 ItemRes: \"hat\" }\n"
            "row { ItemId: 31002 ItemType: 3 ItemName: \"Crown\" ItemColor: 4 ItemRes: \"crown\" }\n"
            "row { ItemId: 32001 ItemType: 3 ItemName: \"Robe\" ItemColor: 3 ItemRes: \"robe\" }\n"
            "row { ItemId: 33001 ItemType: 3 ItemName: \"Boots\" ItemColor: 3 ItemRes: \"boots\" }\n"
            "row { ItemId: 13001 ItemType: 13 ItemName: \"Jade hairpin\" ItemColor: 3 ItemRes: \"pin\" }\n"
            "row { ItemId: 13002 ItemType: 13 ItemName: \"Silk fan\" ItemColor: 2 ItemRes: \"fan\" }\n"
            "row { ItemId: 14001 ItemType: 14 ItemName: \"Red gem\" ItemColor: 2 ItemRes: \"red\" }\n"
            "row { ItemId: 21801 ItemType: 2 ItemName: \"Jade heart\" ItemColor: 3 ItemRes: \"xj1\" }\n"
            "row { ItemId: 21803 ItemType: 2 ItemName: \"Loyal soul\" ItemColor: 4 ItemRes: \"10001\" }\n"
            "row { ItemId: 40002 ItemType: 5 ItemName: \"Wu soul\" ItemColor: 3 ItemRes: \"10002\" }\n"
            "row { ItemId: -6 ItemType: 0 ItemColor: 1 ItemRes: \"token_empty1\" }\n"
            "row { ItemId: -7 ItemType: 0 ItemColor: 1 ItemRes: \"token_empty2\" }\n");
    // Pos is the slot the piece fits, 1 to 4. GrowId1 and GrowId2 name the growth rows that give
    // its bonuses, so the hat has two bonuses (2 and 5) and the others have one.
    AddRows(ConfigFile::equip_config,
            "row { EquipId: 30001 Pos: 1 GrowId1: 1 GrowFactor1: 10000 MaxStars: 5 CostParm: 10000 QualityLevel: 60 }\n"
            "row { EquipId: 31001 Pos: 2 GrowId1: 2 GrowFactor1: 10000 GrowId2: 5 GrowFactor2: 10000 MaxStars: 5 "
            "CostParm: 10000 QualityLevel: 60 }\n"
            "row { EquipId: 31002 Pos: 2 GrowId1: 2 GrowFactor1: 10000 MaxStars: 5 CostParm: 10000 QualityLevel: 60 }\n"
            "row { EquipId: 32001 Pos: 3 GrowId1: 2 GrowFactor1: 10000 CostParm: 10000 QualityLevel: 60 }\n"
            "row { EquipId: 33001 Pos: 4 GrowId1: 2 GrowFactor1: 10000 CostParm: 10000 QualityLevel: 60 }\n");
    std::string grow;
    // Growth is linear, which keeps expected values easy to work out: attack 150, defence 10 and
    // crit 5 per level. A level 12 sword gets 1800 before rounding. Rows end at level 40, so a
    // test piece above that would find none.
    for (int lv = 0; lv <= 40; ++lv) {
      grow += "row { GrowId: 1 Level: " + std::to_string(lv) + " AttrType: 1 AttrValue: " + std::to_string(150 * lv) + " }\n";
      grow += "row { GrowId: 2 Level: " + std::to_string(lv) + " AttrType: 2 AttrValue: " + std::to_string(10 * lv) + " }\n";
      grow += "row { GrowId: 5 Level: " + std::to_string(lv) + " AttrType: 5 AttrValue: " + std::to_string(5 * lv) + " }\n";
    }
    AddRows(ConfigFile::equip_grow_config, grow);
    // Percentage 1 marks crit as a value in hundredths of a percent, so it is printed with a
    // percent sign while attack and defence stay plain integers.
    AddRows(ConfigFile::properity_config,
            "row { ProperityId: 1 ProperityName: \"Attack\" Percentage: 0 }\n"
            "row { ProperityId: 2 ProperityName: \"Defence\" Percentage: 0 }\n"
            "row { ProperityId: 5 ProperityName: \"Crit\" Percentage: 1 }\n");
    // The hairpin has a row for each of two levels, so a test can tell that the level was used: 30
    // at level 1 and 60 at level 2. TokenIndex is the keepsake slot the item fits.
    AddRows(ConfigFile::token_config,
            "row { TokenId: 13001 Level: 1 TokenIndex: 1 Type1: 1 Value1: 30 }\n"
            "row { TokenId: 13001 Level: 2 TokenIndex: 1 Type1: 1 Value1: 60 }\n"
            "row { TokenId: 13002 Level: 1 TokenIndex: 2 Type1: 5 Value1: 250 }\n");
    AddRows(ConfigFile::gem_config, "row { GemID: 14001 Level: 3 GemType: 1 AttrType: 1 AttrValue: 40 }\n");
    // Equipment opens at 6, so role levels 5 and 6 are the two sides of its lock. The four gem
    // positions open at 20, 40, 50 and 60, so level 30 opens just the first.
    AddRows(ConfigFile::module_unlock_config,
            "row { ModuleKey: \"EQUIP_UNLOCK\" OpenLevel: 6 }\nrow { ModuleKey: \"Plunder_Token\" OpenLevel: 25 }\n"
            "row { ModuleKey: \"JEWEL_UNLOCK_POS1\" OpenLevel: 20 }\nrow { ModuleKey: \"JEWEL_UNLOCK_POS2\" OpenLevel: 40 }\n"
            "row { ModuleKey: \"JEWEL_UNLOCK_POS3\" OpenLevel: 50 }\nrow { ModuleKey: \"JEWEL_UNLOCK_POS4\" OpenLevel: 60 }\n");
    AddRows(ConfigFile::xinji_level_config,
            "row { XinjiId: 21801 XinjiLevel: 2 XinjiValueType: 5 XinjiValue: 1000 }\n"
            "row { XinjiId: 21803 XinjiLevel: 1 XinjiSkillId: 7 XinjiSkillValue: \"55-1,300-0\" }\n");
    AddRows(ConfigFile::xinji_skill_config, "row { SkillId: 7 SkillType: \"Guard\" SkillDescript: \"Shields {0} for {1}\" }\n");
    // The limits are spread so that level 30 opens the first three positions and leaves the
    // fourth, at 40, locked.
    AddRows(ConfigFile::xinji_unlock_config,
            "row { XinjiIndex: 1 RoleLevel: 1 }\nrow { XinjiIndex: 2 RoleLevel: 10 }\n"
            "row { XinjiIndex: 3 RoleLevel: 19 }\nrow { XinjiIndex: 4 RoleLevel: 40 }\n");
    // Read again from scratch: the scene has read its own rows already.
    ConfigTestFolders::ResetConfigState();
    // Must come after the rows are written and before the scene opens, so that the tool is built
    // again from these rows and not kept from an earlier read.
    EquipConfigDataTool::clearInstance();
    OpenWith({"HeroResConfig", "XinjiSkillConfig", "HeroTalentConfig", "PackTabConfig", "EquipGrowConfig"});
    // Panels that a tab may open under test. A tab that gets a new target needs its path added
    // here.
    for (const char* path : {"panels/EquipDetailPopup", "panels/EquipChangePopup", "panels/ItemCollectPopup",
                             "panels/TokenPopup", "panels/JewelInlayPopup", "panels/EquipResonatePopup",
                             "panels/EquipsUpPopup", "panels/XinjiPopup", "panels/JewelComposePopup", "panels/PackPopup"})
      uitest::RegisterPanel(path);
  }

  // The type is the integer of the tab's enum value, and both values travel in the bundle as the
  // screen expects them.
  HeroTeamPopup* OpenTeamAt(int teamPos, int type) {
    auto b = std::make_shared<Bundle>();
    b->setValue("teamPos", teamPos);
    b->setValue("type", type);
    pm().ShowPopup(HeroTeamPopup::kPath, b);
    // Another tab than the information's comes two frames after that one is made, the first
    // time its template is built.
    Frames(5);
    return Open<HeroTeamPopup>(HeroTeamPopup::kPath);
  }
  // The shown tab of the open team screen as that kind.
  template <class T>
  T* Shown(HeroTeamPopup* p) {
    // Null when the screen is missing, has no tab manager, or shows a tab of another kind, so one
    // null check in the test covers the three cases.
    return p && p->mTpmanager ? dynamic_cast<T*>(p->mTpmanager->current()) : nullptr;
  }
  // The path of the top popup, empty when none.
  std::string TopPath() {
    return pm().panelDatas().empty() ? std::string() : pm().panelDatas().back()->path();
  }
};

}  // namespace teamtest
