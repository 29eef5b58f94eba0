// Every wrapper here registers itself; creating the registered wrappers the
// way start-up does must create each of them, at its place in the order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/wrappers/audio_effect_config.h"
#include "config/wrappers/equip_config.h"
#include "config/wrappers/game_values_config.h"
#include "config/wrappers/gem_glyph_config.h"
#include "config/wrappers/hero_bond_config.h"
#include "config/wrappers/hero_tables_config.h"
#include "config/wrappers/item_config.h"
#include "config/wrappers/item_kind_config.h"
#include "config/wrappers/npc_config.h"
#include "config/wrappers/pet_xinji_config.h"
#include "config/wrappers/shop_bag_config.h"
#include "config/wrappers/skill_config.h"
#include "config/wrappers/stage_battle_config.h"
#include "config/wrappers/token_config.h"
#include "config/config_test_support.h"

namespace {

// Both tests walk this list, so a wrapper left out of it is checked by neither. The order of the
// entries carries no meaning here; places are looked up by name.
const WrapperClass kOurWrappers[] = {
    WRAPPER_CLASS(GameConfig),
    WRAPPER_CLASS(LoadingTipConfig),
    WRAPPER_CLASS(BackgroundTexConfig),
    WRAPPER_CLASS(AudioConfig),
    WRAPPER_CLASS(FightAudioConfig),
    WRAPPER_CLASS(EffectConfig),
    WRAPPER_CLASS(EffectFixConfig),
    WRAPPER_CLASS(UIEffectConfig),
    WRAPPER_CLASS(ActionConfig),
    WRAPPER_CLASS(HeroConfig),
    WRAPPER_CLASS(HeroSeriesConfig),
    WRAPPER_CLASS(HeroResConfig),
    WRAPPER_CLASS(HeroExpConfig),
    WRAPPER_CLASS(SoulConfig),
    WRAPPER_CLASS(StageConfig),
    WRAPPER_CLASS(StageBoxConfig),
    WRAPPER_CLASS(BattleConfig),
    WRAPPER_CLASS(BattleSceneConfig),
    WRAPPER_CLASS(BattleBezierConfig),
    WRAPPER_CLASS(AreaConfig),
    WRAPPER_CLASS(NPCConfig),
    WRAPPER_CLASS(NPCHeroConfig),
    WRAPPER_CLASS(SkillConfig),
    WRAPPER_CLASS(SkillDescConfig),
    WRAPPER_CLASS(BuffConfig),
    WRAPPER_CLASS(FightSkipConfig),
    WRAPPER_CLASS(HeroJoinSeriesConfig),
    WRAPPER_CLASS(HeroJoinConfig),
    WRAPPER_CLASS(HeroTalentConfig),
    WRAPPER_CLASS(HeroOrientationConfig),
    WRAPPER_CLASS(HeroFaceConfig),
    WRAPPER_CLASS(PetConfig),
    WRAPPER_CLASS(PetExpConfig),
    WRAPPER_CLASS(XinjiLevelConfig),
    WRAPPER_CLASS(XinjiSkillConfig),
    WRAPPER_CLASS(XinjiUnlockConfig),
    WRAPPER_CLASS(ProperityConfig),
    WRAPPER_CLASS(ItemConfig),
    WRAPPER_CLASS(MaterialConfig),
    WRAPPER_CLASS(ExpItemConfig),
    WRAPPER_CLASS(OtherConfig),
    WRAPPER_CLASS(FragmentConfig),
    WRAPPER_CLASS(EquipConfig),
    WRAPPER_CLASS(EquipGrowConfig),
    WRAPPER_CLASS(EquipUpgradeCostConfig),
    WRAPPER_CLASS(EquipJoinConfig),
    WRAPPER_CLASS(EquipEvoConfig),
    WRAPPER_CLASS(EquipResonateConfig),
    WRAPPER_CLASS(GemConfig),
    WRAPPER_CLASS(GemShopConfig),
    WRAPPER_CLASS(GemShopCategory),
    WRAPPER_CLASS(GlyphConfig),
    WRAPPER_CLASS(GlyphIconConfig),
    WRAPPER_CLASS(GlyhpUnlockConfig),
    WRAPPER_CLASS(TokenConfig),
    WRAPPER_CLASS(TokenDefineConfig),
    WRAPPER_CLASS(ItemDropConfig),
    WRAPPER_CLASS(DropInfoConfig),
    WRAPPER_CLASS(GoodsConfig),
    WRAPPER_CLASS(ShopSortConfig),
    WRAPPER_CLASS(PackTabConfig),
};

// Compares two sources: the registrations collected by the registry and the place that
// ConfigWrapperPlace gives for the name. EXPECT rather than ASSERT lets the loop go on, so one run
// reports every wrapper that fails.
TEST(WrapperRegistrationTest, EveryWrapperHereIsRegisteredOnceAtItsPlace) {
  std::vector<ConfigWrapperRegistration> all = ConfigWrapperRegistry::Sorted();
  for (const WrapperClass& w : kOurWrappers) {
    int place = ConfigWrapperPlace(w.name);
    // A place of 0 counts as a failure: a listed wrapper must have a nonzero one.
    EXPECT_NE(place, 0) << w.name;
    int found = 0;
    // The scan does not stop at the first match, so a class registered twice gives a count of 2
    // and fails, as does one not registered, with 0.
    for (const auto& r : all) {
      if (r.name != w.name) continue;
      ++found;
      EXPECT_EQ(r.position, place) << w.name;
    }
    EXPECT_EQ(found, 1) << w.name;
  }
}

// The pack is written without any tables, so wrappers that read a whole table in their constructor
// meet the absent-table case. FragmentConfig, for example, returns early there and stays empty.
TEST(WrapperRegistrationTest, StartUpCreationCreatesEveryWrapperHereEvenOnAnEmptyPack) {
  ConfigTestFolders folders;
  folders.WritePack(config_pack::PackBuilder());
  DBProtoManager& reader = DBProtoManager::Instance();
  // The registrations have to be in place before the stepping starts, since the wrappers are
  // expected to exist once it ends.
  reader.SetWrapperRegistrations(ConfigWrapperRegistry::Sorted(), true);
  // A false result asks for another step; the loop ends once a step returns true.
  while (!reader.ReadIndexStep()) {
  }
  for (const WrapperClass& w : kOurWrappers) {
    EXPECT_TRUE(w.created()) << w.name;
    // The space after the name keeps it from matching a longer name that begins the same way. A
    // result of npos means the failure message does not mention this wrapper.
    EXPECT_EQ(reader.failureMessage().find(std::string(w.name) + " "), std::string::npos) << reader.failureMessage();
  }
  // Whole-table wrappers whose tables are missing stay empty.
  EXPECT_TRUE(ProtoManager::Instance().getProto<PackTabConfig>()->getTab().empty());
  // Without goods rows the amount comes back as 0 instead of failing.
  EXPECT_EQ(ProtoManager::Instance().getProto<GoodsConfig>()->getGoodsConsume(1, 1), 0);
  EXPECT_TRUE(ProtoManager::Instance().getProto<ProperityConfig>()->getPropertySort().empty());
}

}  // namespace
