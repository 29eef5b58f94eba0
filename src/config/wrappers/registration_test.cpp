// Every wrapper here registers itself; creating the registered wrappers the
// way start-up does must create each of them, at its place in the order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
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
#include "config/wrappers/wrappers_test_support.h"

namespace {

template <class W>
bool Present() {
  return ProtoManager::Instance().getProto<W>() != nullptr;
}

struct OurWrapper {
  const char* name;
  bool (*present)();
};
#define OUR_WRAPPER(W) \
  { #W, &Present<W> }

const OurWrapper kOurWrappers[] = {
    OUR_WRAPPER(GameConfig),
    OUR_WRAPPER(LoadingTipConfig),
    OUR_WRAPPER(BackgroundTexConfig),
    OUR_WRAPPER(AudioConfig),
    OUR_WRAPPER(FightAudioConfig),
    OUR_WRAPPER(EffectConfig),
    OUR_WRAPPER(EffectFixConfig),
    OUR_WRAPPER(UIEffectConfig),
    OUR_WRAPPER(ActionConfig),
    OUR_WRAPPER(HeroConfig),
    OUR_WRAPPER(HeroSeriesConfig),
    OUR_WRAPPER(HeroResConfig),
    OUR_WRAPPER(HeroExpConfig),
    OUR_WRAPPER(SoulConfig),
    OUR_WRAPPER(StageConfig),
    OUR_WRAPPER(StageBoxConfig),
    OUR_WRAPPER(BattleConfig),
    OUR_WRAPPER(BattleSceneConfig),
    OUR_WRAPPER(BattleBezierConfig),
    OUR_WRAPPER(AreaConfig),
    OUR_WRAPPER(NPCConfig),
    OUR_WRAPPER(NPCHeroConfig),
    OUR_WRAPPER(SkillConfig),
    OUR_WRAPPER(SkillDescConfig),
    OUR_WRAPPER(BuffConfig),
    OUR_WRAPPER(FightSkipConfig),
    OUR_WRAPPER(HeroJoinSeriesConfig),
    OUR_WRAPPER(HeroJoinConfig),
    OUR_WRAPPER(HeroTalentConfig),
    OUR_WRAPPER(HeroOrientationConfig),
    OUR_WRAPPER(HeroFaceConfig),
    OUR_WRAPPER(PetConfig),
    OUR_WRAPPER(PetExpConfig),
    OUR_WRAPPER(XinjiLevelConfig),
    OUR_WRAPPER(XinjiSkillConfig),
    OUR_WRAPPER(XinjiUnlockConfig),
    OUR_WRAPPER(ProperityConfig),
    OUR_WRAPPER(ItemConfig),
    OUR_WRAPPER(MaterialConfig),
    OUR_WRAPPER(ExpItemConfig),
    OUR_WRAPPER(OtherConfig),
    OUR_WRAPPER(FragmentConfig),
    OUR_WRAPPER(EquipConfig),
    OUR_WRAPPER(EquipGrowConfig),
    OUR_WRAPPER(EquipUpgradeCostConfig),
    OUR_WRAPPER(EquipJoinConfig),
    OUR_WRAPPER(EquipEvoConfig),
    OUR_WRAPPER(EquipResonateConfig),
    OUR_WRAPPER(GemConfig),
    OUR_WRAPPER(GemShopConfig),
    OUR_WRAPPER(GemShopCategory),
    OUR_WRAPPER(GlyphConfig),
    OUR_WRAPPER(GlyphIconConfig),
    OUR_WRAPPER(GlyhpUnlockConfig),
    OUR_WRAPPER(TokenConfig),
    OUR_WRAPPER(TokenDefineConfig),
    OUR_WRAPPER(ItemDropConfig),
    OUR_WRAPPER(DropInfoConfig),
    OUR_WRAPPER(GoodsConfig),
    OUR_WRAPPER(ShopSortConfig),
    OUR_WRAPPER(PackTabConfig),
};

int PlaceInOrder(const char* name) {
  auto order = ConfigWrapperCreationOrder();
  auto it = std::find_if(order.begin(), order.end(), [name](const char* n) { return std::strcmp(n, name) == 0; });
  return it == order.end() ? 0 : static_cast<int>(it - order.begin()) + 1;
}

TEST(WrapperRegistrationTest, EveryWrapperHereIsRegisteredOnceAtItsPlace) {
  std::vector<ConfigWrapperRegistration> all = ConfigWrapperRegistry::Sorted();
  for (const OurWrapper& w : kOurWrappers) {
    int place = PlaceInOrder(w.name);
    EXPECT_NE(place, 0) << w.name;
    int found = 0;
    for (const auto& r : all) {
      if (r.name != w.name) continue;
      ++found;
      EXPECT_EQ(r.position, place) << w.name;
    }
    EXPECT_EQ(found, 1) << w.name;
  }
}

TEST(WrapperRegistrationTest, StartUpCreationCreatesEveryWrapperHereEvenOnAnEmptyPack) {
  ConfigTestFolders folders;
  folders.WritePack(config_pack::PackBuilder());
  DBProtoManager& reader = DBProtoManager::Instance();
  reader.SetWrapperRegistrations(ConfigWrapperRegistry::Sorted(), true);
  while (!reader.ReadIndexStep()) {
  }
  for (const OurWrapper& w : kOurWrappers) {
    EXPECT_TRUE(w.present()) << w.name;
    EXPECT_EQ(reader.failureMessage().find(std::string(w.name) + " "), std::string::npos) << reader.failureMessage();
  }
  // Whole-table wrappers whose tables are missing stay empty.
  EXPECT_TRUE(ProtoManager::Instance().getProto<PackTabConfig>()->getTab().empty());
  EXPECT_EQ(ProtoManager::Instance().getProto<GoodsConfig>()->getGoodsConsume(1, 1), 0);
  EXPECT_TRUE(ProtoManager::Instance().getProto<ProperityConfig>()->getPropertySort().empty());
}

}  // namespace
