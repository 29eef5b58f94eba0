/*
 * Prepares a complete equipment scene for each test: configuration rows first, then the opened
 * scene, the texts, the message handlers and the evolution service. The rows refer to one another
 * by id across tables, so a changed number can shift expected results in several screens. Tests
 * then open a popup, play the server's part and read labels or sent frames, letting frames pass in
 * between. The configuration tool is a shared instance and is therefore cleared both before and
 * after a test.
 */
#pragma once
// For the equipment screens' tests: the inventory's scene (player state, UI
// root, panel manager, the scripted peer) with the equipment prefabs, a small
// set of equipment, growth, cost, advance, resonance and gem rows, and
// helpers to answer as the server and to read what the client sent.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "equip/equip_config_data_tool.h"
#include "equip/equip_prefabs.h"
#include "handlers/message_handlers.h"
#include "inventory/inventory_test_support.h"
#include "uikit/ui_label.h"

namespace equiptest {

// The members are protected because a gtest body is a class derived from its fixture and reaches
// them that way.
class Scene : public invtest::Scene {
 protected:
  Scene() {
    EquipPrefabs::Register();
    // Drops the instance an earlier test may have left, so that nothing it holds is carried over
    // to the rows below.
    EquipConfigDataTool::clearInstance();
    // Equipment, gems and souls use the same ids here as in their own tables further down, so a
    // new piece needs a row in each. The soul items carry their hero's id as the picture name:
    // 40001 has "10001", the hero that soul_config gives it.
    AddRows(ConfigFile::item_config,
            "row { ItemId: 30001 ItemType: 3 ItemName: \"Sword\" ItemColor: 2 ItemRes: \"sword\" ItemDescription: \"A sword.\" }\n"
            "row { ItemId: 31001 ItemType: 3 ItemName: \"Hat\" ItemColor: 2 ItemRes: \"hat\" ItemDescription: \"A hat.\" }\n"
            "row { ItemId: 31002 ItemType: 3 ItemName: \"Crown\" ItemColor: 4 ItemRes: \"crown\" ItemDescription: \"A crown.\" }\n"
            "row { ItemId: 31003 ItemType: 3 ItemName: \"Cap\" ItemColor: 2 ItemRes: \"cap\" ItemDescription: \"A cap.\" }\n"
            "row { ItemId: 32001 ItemType: 3 ItemName: \"Robe\" ItemColor: 3 ItemRes: \"robe\" ItemDescription: \"A robe.\" }\n"
            "row { ItemId: 2101 ItemType: 102 ItemName: \"Ore\" ItemColor: 1 ItemRes: \"ore\" }\n"
            "row { ItemId: 2102 ItemType: 102 ItemName: \"Stone\" ItemColor: 2 ItemRes: \"stone\" }\n"
            "row { ItemId: 14001 ItemType: 14 ItemName: \"Red gem\" ItemColor: 2 ItemRes: \"red\" }\n"
            "row { ItemId: 14002 ItemType: 14 ItemName: \"Fine red gem\" ItemColor: 3 ItemRes: \"fine\" }\n"
            "row { ItemId: 14003 ItemType: 14 ItemName: \"Blue gem\" ItemColor: 2 ItemRes: \"blue\" }\n"
            "row { ItemId: 40001 ItemType: 5 ItemName: \"Mei soul\" ItemColor: 3 ItemRes: \"10001\" }\n"
            "row { ItemId: 40005 ItemType: 5 ItemName: \"Gold soul\" ItemColor: 5 ItemRes: \"10005\" }\n"
            "row { ItemId: -2 ItemType: 0 ItemColor: 1 ItemRes: \"empty\" }\n"
            "row { ItemId: -3 ItemType: 0 ItemColor: 1 ItemRes: \"empty\" }\n"
            "row { ItemId: -4 ItemType: 0 ItemColor: 1 ItemRes: \"empty\" }\n"
            "row { ItemId: -5 ItemType: 0 ItemColor: 1 ItemRes: \"empty\" }\n");
    // CostParm counts in ten-thousandths, as UnpricedCost divides it: the 15000 of 31001 means a
    // factor of 1.5, the 10000 of the others 1. QualityLevel becomes the level cap of the
    // strengthening tab, so 32001 with its 12 reaches the cap early while the others go to 60.
    AddRows(ConfigFile::equip_config,
            "row { EquipId: 30001 Pos: 1 GrowId1: 1 GrowFactor1: 10000 GrowId4: 2 GrowFactor4: 10000 MaxStars: 5 "
            "CostParm: 10000 QualityLevel: 60 }\n"
            "row { EquipId: 31001 Pos: 2 GrowId1: 3 GrowFactor1: 10000 GrowId4: 2 GrowFactor4: 10000 MaxStars: 5 "
            "CostParm: 15000 QualityLevel: 60 }\n"
            "row { EquipId: 31002 Pos: 2 GrowId1: 3 GrowFactor1: 15000 GrowId2: 5 GrowFactor2: 10000 MaxStars: 5 "
            "CostParm: 10000 QualityLevel: 60 }\n"
            "row { EquipId: 31003 Pos: 2 GrowId1: 3 GrowFactor1: 10000 CostParm: 10000 QualityLevel: 60 }\n"
            "row { EquipId: 32001 Pos: 3 GrowId1: 3 GrowFactor1: 10000 CostParm: 10000 QualityLevel: 12 }\n");
    std::string grow;
    // Values rise in a straight line so that results can be worked out by hand: at level 10 growth
    // 1 gives 100, growth 2 gives 50, growth 3 gives 120 and growth 5 gives 250. Level 0 has a row
    // with value 0, and the rows end at level 40, below the cap of 60 that most pieces have.
    for (int lv = 0; lv <= 40; ++lv) {
      grow += "row { GrowId: 1 Level: " + std::to_string(lv) + " AttrType: 1 AttrValue: " + std::to_string(10 * lv) + " }\n";
      grow += "row { GrowId: 2 Level: " + std::to_string(lv) + " AttrType: 1 AttrValue: " + std::to_string(5 * lv) + " }\n";
      grow += "row { GrowId: 3 Level: " + std::to_string(lv) + " AttrType: 2 AttrValue: " + std::to_string(12 * lv) + " }\n";
      grow += "row { GrowId: 5 Level: " + std::to_string(lv) + " AttrType: 5 AttrValue: " + std::to_string(25 * lv) + " }\n";
    }
    // Growth 7: odd values by level, for the single-precision scaling.
    const int odd[] = {10000, 12345, 7, 500, 3, 0};
    // Levels count from 1 and the array from 0, so level 2 takes odd[1], which is 12345. The bound
    // of 6 has to match the length of the array.
    for (int lv = 1; lv <= 6; ++lv)
      grow += "row { GrowId: 7 Level: " + std::to_string(lv) + " AttrType: 3 AttrValue: " + std::to_string(odd[lv - 1]) + " }\n";
    AddRows(ConfigFile::equip_grow_config, grow);
    std::string cost;
    // Prices start at level 1, unlike growth, and also end at 40. The row for level 7 says 700 for
    // each of the four types; a factor of 1.5 makes that 1050.
    for (int type = 1; type <= 4; ++type)
      for (int lv = 1; lv <= 40; ++lv)
        cost += "row { EquipType: " + std::to_string(type) + " Level: " + std::to_string(lv) +
                " CostSilver: " + std::to_string(100 * lv) + " }\n";
    AddRows(ConfigFile::equip_upgrade_cost, cost);
    // The rows differ in shape on purpose of coverage: 31001 takes two materials, 31003 only one,
    // 31002 ends the chain with a next id of 0, and 30001 leads to 30009, which has no row in the
    // lists above.
    AddRows(ConfigFile::equip_evo_config,
            "row { EquipId: 31001 Evolution: 1 NextEquipId: 31002 Material0: 2101 Num0: 3 Material1: 2102 Num1: 5 Cost: 1000 }\n"
            "row { EquipId: 31002 Evolution: 2 NextEquipId: 0 }\n"
            "row { EquipId: 31003 Evolution: 1 NextEquipId: 31002 Material0: 2101 Num0: 3 Cost: 500 }\n"
            "row { EquipId: 30001 Evolution: 1 NextEquipId: 30009 }\n");
    // Each level adds one property to the level before: attack alone from equipment level 10, crit
    // as well at 20, defence as well at 30.
    AddRows(ConfigFile::equip_resonate_config,
            "row { ResonateLevel: 1 EquipLevel: 10 Properity1: 1 value1: 20 }\n"
            "row { ResonateLevel: 2 EquipLevel: 20 Properity1: 1 value1: 50 Properity2: 5 value2: 250 }\n"
            "row { ResonateLevel: 3 EquipLevel: 30 Properity1: 1 value1: 90 Properity2: 5 value2: 300 Properity3: 2 value3: 40 }\n");
    // These ids are the attribute types used in the growth, gem and resonance rows. Type 3 of
    // growth 7 has no name in this list.
    AddRows(ConfigFile::properity_config,
            "row { ProperityId: 1 ProperityName: \"Attack\" Percentage: 0 }\n"
            "row { ProperityId: 2 ProperityName: \"Defence\" Percentage: 0 }\n"
            "row { ProperityId: 5 ProperityName: \"Crit\" Percentage: 1 }\n");
    // The thresholds lie far apart, so a player level of 30 is past the first jewel position and
    // short of the second.
    AddRows(ConfigFile::module_unlock_config,
            "row { ModuleKey: \"EQUIP_UNLOCK\" OpenLevel: 6 }\n"
            "row { ModuleKey: \"JEWEL_UNLOCK_POS1\" OpenLevel: 20 }\n"
            "row { ModuleKey: \"JEWEL_UNLOCK_POS2\" OpenLevel: 40 }\n");
    // 14001 composes into 14002, where a next id of 0 ends the chain. 14003 has no successor
    // either and leaves its compose cost out.
    AddRows(ConfigFile::gem_config,
            "row { GemID: 14001 Level: 1 GemType: 1 AttrType: 1 AttrValue: 15 NextGemID: 14002 ComposeCost: 1000 }\n"
            "row { GemID: 14002 Level: 2 GemType: 1 AttrType: 1 AttrValue: 40 NextGemID: 0 ComposeCost: 0 }\n"
            "row { GemID: 14003 Level: 0 GemType: 2 AttrType: 2 AttrValue: 9 NextGemID: 0 }\n");
    AddRows(ConfigFile::hero_config,
            "row { HeroId: 10001 HeroName: \"Mei\" Color: 3 Aptitude: 12 }\n"
            "row { HeroId: 10002 HeroName: \"Zhao\" Color: 4 Aptitude: 14 }\n"
            "row { HeroId: 10003 HeroName: \"Lin\" Color: 2 Aptitude: 10 }\n"
            "row { HeroId: 10005 HeroName: \"Gold\" Color: 5 Aptitude: 16 }\n");
    // Two of the four heroes above get a soul here; 10002 and 10003 have none, which gives tests a
    // hero without one.
    AddRows(ConfigFile::soul_config,
            "row { soulId: 40001 heroId: 10001 }\n"
            "row { soulId: 40005 heroId: 10005 }\n");
    AddRows(ConfigFile::gem_shop_category_config, "row { GemCategoryID: 1 GemID: 14001 Name: \"Red gems\" }\n");
    AddRows(ConfigFile::glyph_unlock_config, "row { GlyphIndex: 0 RequireRoleLevel: 15 }\n");
    AddRows(ConfigFile::material_config, "row { MaterialId: 2101 Jexp: 30 }\nrow { MaterialId: 2102 Jexp: 10 }\n");
    AddRows(ConfigFile::background_tex_config, "row { BackgroundID: 101 TexturePath: \"textures/backgrounds/xinji\" }\n");
    // Follows the last AddRows, so the scene opens on complete tables.
    OpenWith({"EquipEvoConfig", "EquipGrowConfig", "GlyhpUnlockConfig", "GemShopCategory", "BackgroundTexConfig"});
    // The texts are short and keep their placeholders, so a test can tell from a label which key
    // was used and with which arguments: Equip_CurLevel with 5 and 60 reads "Lv.5 of 60".
    Texts("EquipProps_PropsValue0={0}%\nCommon_Num1OfNum2={0}/{1}\nHeroLevel=Lv.{0}\nEquip_WearNew=Wear\n"
          "Equip_WearOther=Take over\nEquip_CurLevel=Lv.{0} of {1}\nEqyuos_Up5_bLevel=Before {0}\n"
          "Eqyuos_Up5_aLevel=After {0}\nCommon_Unlock=Opens at {0}\nJewelInlay=Inlay\nJewelRemove=Remove\n"
          "Jewel_Compose_Tip=Choose\nJewel_Compose_Count=Needs {0}\nSmithy_Melt_Alert0=Nothing\n"
          "Smithy_Melt_Alert2=No hero\nSmithy_Melt_Alert3=No equipment\nSmithy_Melt_Alert4=From {0}\n"
          "Smithy_Melt_Alert5=No soul\nSmithy_Melt_Alert6=Sure?\nSmithy_Melt=Melt\nSmithy_Preview={0} {1}\n"
          "Common_Ten_Thousand=w\nCommon_Num=x{0}\nShop_Jewel_CantBuy=VIP {0}\nEquipPro_Level=Level\n");
    // Reply relies on these handlers to act on the frames it delivers.
    MessageHandlers::Install();
    PlayerServices::SetEquipEvolution(std::make_shared<EquipEvolutionService>());
  }
  ~Scene() override { EquipConfigDataTool::clearInstance(); }

  // A server frame, handled in the frames after it.
  void Reply(uint16_t id, const google::protobuf::Message& message, int frames = 2) {
    world.peer->DeliverFrame(id, message.SerializeAsString());
    Frames(frames);
  }
  // The bodies of the frames of that id the client sent so far.
  std::vector<std::string> Bodies(uint16_t id) {
    // The bodies keep the order of sending and are still serialized, so a test parses them with
    // the matching message type. The result is empty when no frame has that id.
    std::vector<std::string> out;
    for (const auto& f : Sent())
      if (f.id == id) out.push_back(f.body);
    return out;
  }
  // A missing label gives a marker with its path rather than an empty string, so a failed
  // comparison names the path and differs from a label that is present but blank.
  static std::string Text(engine::Component* c, const std::string& path) {
    engine::GameObject* go = At(c, path);
    auto* label = go ? go->GetComponent<uikit::UILabel>() : nullptr;
    return label ? label->text() : std::string("(no label " + path + ")");
  }
  // False can mean a missing object as well as a hidden one or a hidden parent; where the
  // difference matters, the test has to look the object up itself.
  static bool Active(engine::Component* c, const std::string& path) {
    engine::GameObject* go = At(c, path);
    return go && go->activeInHierarchy();
  }
  // Frames run between the request and the lookup, so the popup has time to appear and fill
  // itself. T has to be the panel class that belongs to the path.
  template <class T>
  T* OpenPopup(const std::string& path, BundlePtr bundle, int frames = 4) {
    pm().ShowPopup(path, std::move(bundle));
    Frames(frames);
    return Open<T>(path);
  }
  // Takes integers only, as in Args({{"teamPos", 0}, {"index", 2}}). A list such as the "levels"
  // of EquipsUpPopup has to be set on the bundle separately. An empty list gives an empty bundle,
  // not null.
  static BundlePtr Args(std::initializer_list<std::pair<const char*, int>> values) {
    auto b = std::make_shared<Bundle>();
    for (const auto& [k, v] : values) b->setValue(k, v);
    return b;
  }
};

}  // namespace equiptest
