#include "config/wrapper_registry.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <vector>
#include <utility>

#include "engine/debug.h"

namespace {

const char* const kCreationOrder[] = {
    "GameConfig",
    "ItemConfig",
    "BackgroundTexConfig",
    "NPCHeroConfig",
    "GovernmentClassConfig",
    "ActiveBattleConfig",
    "ActiveCodeErrorConfig",
    "ActionConfig",
    "ErrorConfig",
    "SkillConfig",
    "SkillDescConfig",
    "ExpItemConfig",
    "ImperialexamConfig",
    "GlyphConfig",
    "GlyhpUnlockConfig",
    "GlyphIconConfig",
    "FragmentConfig",
    "FairAwardConfigs",
    "BarrageConfig",
    "NPCConfig",
    "SoulConfig",
    "GuildBossAwardConfig",
    "GuildBossConfig",
    "AreaConfig",
    "StageConfig",
    "HeroSeriesConfig",
    "HeroTalentConfig",
    "HeroResConfig",
    "HeroJoinSeriesConfig",
    "BattleConfig",
    "HeroOrientationConfig",
    "ChatFaceConfig",
    "EquipConfig",
    "EquipJoinConfig",
    "EquipEvoConfig",
    "HeroExpConfig",
    "TaskConfig",
    "MaterialConfig",
    "OtherConfig",
    "ShopSortConfig",
    "BuffConfig",
    "ArenaAwardConfig",
    "GuideTalkNodeConfig",
    "AwardConfig",
    "BroadcastConfig",
    "QingAnGiftConfig",
    "VIPRoleConfig",
    "QinganSpecialConfig",
    "LoadingTipConfig",
    "CollectConfig",
    "CollectTaskConfig",
    "BattleSceneConfig",
    "OperaConfig",
    "ConcubineEventConfig",
    "ConcubineConfig",
    "GuildConfig",
    "GuildLogConfig",
    "HeroConfig",
    "HeroJoinConfig",
    "EquipUpgradeCostConfig",
    "EquipGrowConfig",
    "GuideActionConfig",
    "TalkNodeConfig",
    "StoryConfig",
    "GuideConfig",
    "GuideLinkPanelConfig",
    "EffectConfig",
    "ProperityConfig",
    "BattleBezierConfig",
    "EquipResonateConfig",
    "TokenConfig",
    "XinjiLevelConfig",
    "XinjiSkillConfig",
    "XinjiUnlockConfig",
    "GemConfig",
    "ActiveBattleListConfig",
    "ModuleUnlockConfig",
    "PalaceNewConfig",
    "ItemDropConfig",
    "DropInfoConfig",
    "GemShopConfig",
    "GemShopCategory",
    "LevelUpUnlockConfig",
    "StageBoxConfig",
    "PvpConfig",
    "GoodsConfig",
    "TokenDefineConfig",
    "PackTabConfig",
    "QltAwardDescriptionConfig",
    "ActiveCoolpltaformBattleConfig",
    "ActiveChallengeAwardDescriptionConfig",
    "QinquConfig",
    "QinquNodeConfig",
    "QinquPoemConfig",
    "ComicTriggerConfig",
    "ComicTplConfig",
    "ComicCellConfig",
    "ComicNodeConfig",
    "UIEffectConfig",
    "AudioConfig",
    "TaskDayConfig",
    "HyperLinkConfig",
    "PetConfig",
    "PetExpConfig",
    "VipBuyConfig",
    "VipPrivilegeConfig",
    "FightSkipConfig",
    "FightAudioConfig",
    "EffectFixConfig",
    "ChargeLogoConfig",
    "KitchenNotificationConfig",
    "NaughtyConfig",
    "AwardConsumeActiveConfig",
    "ShareConfig",
    "StoryReiviewConfig",
    "HeroFaceConfig"

};

// Kept in position order as they are added (before main): the start-up's frames only copy it.
std::vector<ConfigWrapperRegistration>& Registrations() {
  static std::vector<ConfigWrapperRegistration> registrations;
  return registrations;
}

bool PositionBefore(const ConfigWrapperRegistration& a, const ConfigWrapperRegistration& b) {
  return a.position < b.position;
}

// By position; registrations at one position keep their order. A list already
// in order (the registry's) is only checked.
void SortByPosition(std::vector<ConfigWrapperRegistration>& registrations) {
  if (std::is_sorted(registrations.begin(), registrations.end(), PositionBefore)) return;
  std::stable_sort(registrations.begin(), registrations.end(), PositionBefore);
}

}  // namespace

std::span<const char* const> ConfigWrapperCreationOrder() { return kCreationOrder; }

int ConfigWrapperPlace(std::string_view name) {
  auto order = ConfigWrapperCreationOrder();
  auto it = std::find(order.begin(), order.end(), name);
  return it == order.end() ? 0 : static_cast<int>(it - order.begin()) + 1;
}

void ConfigWrapperRegistry::Add(ConfigWrapperRegistration registration) {
  std::vector<ConfigWrapperRegistration>& list = Registrations();
  // After every registration at its position or before: one position keeps the order of adding.
  auto at = std::upper_bound(list.begin(), list.end(), registration, PositionBefore);
  list.insert(at, std::move(registration));
}

std::vector<ConfigWrapperRegistration> ConfigWrapperRegistry::Sorted() { return Registrations(); }

ConfigWrapperCreator::ConfigWrapperCreator(std::vector<ConfigWrapperRegistration> registrations, bool checkOrder)
    : registrations_(std::move(registrations)), checkOrder_(checkOrder) {
  SortByPosition(registrations_);
}

bool ConfigWrapperCreator::Step(size_t count) {
  auto fail = [this](std::string text) {
    engine::Debug::LogError(text);
    result_.failures.push_back(std::move(text));
  };
  for (size_t taken = 0; taken < count && next_ < registrations_.size(); ++taken) {
    const ConfigWrapperRegistration& r = registrations_[next_++];
    if (checkOrder_) {
      auto order = ConfigWrapperCreationOrder();
      bool inRange = r.position >= 1 && r.position <= static_cast<int>(order.size());
      if (!inRange || r.name != order[r.position - 1]) {
        fail("config wrapper " + r.name + " registered at position " + std::to_string(r.position) +
             (inRange ? std::string(", which belongs to ") + order[r.position - 1] : std::string(", out of range")));
        continue;
      }
      if (taken_.empty()) taken_.assign(order.size() + 1, false);
      if (taken_[static_cast<size_t>(r.position)]) {
        fail("config wrapper " + r.name + " registered twice at position " + std::to_string(r.position));
        continue;
      }
      taken_[static_cast<size_t>(r.position)] = true;
    }
    try {
      r.create();
      ++result_.created;
    } catch (const std::exception& e) {
      fail("config wrapper " + r.name + " could not be created: " + e.what());
    } catch (...) {
      fail("config wrapper " + r.name + " could not be created: unknown exception");
    }
  }
  return done();
}
