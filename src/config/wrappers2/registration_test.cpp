// Every wrapper of this folder must survive linking and be created at its
// place when start-up creates all registered wrappers.
#include <algorithm>
#include <string>
#include <typeinfo>

#include "config/wrappers2/active_battle_configs.h"
#include "config/wrappers2/award_configs.h"
#include "config/wrappers2/chat_configs.h"
#include "config/wrappers2/comic_configs.h"
#include "config/wrappers2/greeting_gift_configs.h"
#include "config/wrappers2/guide_configs.h"
#include "config/wrappers2/guild_configs.h"
#include "config/wrappers2/module_unlock_configs.h"
#include "config/wrappers2/palace_configs.h"
#include "config/wrappers2/pvp_configs.h"
#include "config/wrappers2/qinqu_configs.h"
#include "config/wrappers2/story_configs.h"
#include "config/wrappers2/table_test_fixture.h"
#include "config/wrappers2/task_configs.h"
#include "config/wrappers2/vip_configs.h"
#include "config/wrappers2/wrappers2_tables.h"

namespace {

class RegistrationTest : public TableTest {};

template <class... W>
struct Wrappers {
  // The names of the wrappers that were not created.
  static std::vector<std::string> Missing(const std::vector<std::string>& names) {
    std::vector<bool> created = {ProtoManager::Instance().getProto<W>() != nullptr...};
    if (created.size() != names.size()) return {"the name list does not match the class list"};
    std::vector<std::string> missing;
    for (size_t i = 0; i < names.size(); ++i)
      if (!created[i]) missing.push_back(names[i]);
    return missing;
  }
};

#define WRAPPERS2                                                                                                      \
  GovernmentClassConfig, ActiveBattleConfig, ActiveCodeErrorConfig, ImperialexamConfig, FairAwardConfigs,              \
      BarrageConfig, GuildBossAwardConfig, GuildBossConfig, ChatFaceConfig, TaskConfig, ArenaAwardConfig,             \
      GuideTalkNodeConfig, AwardConfig, BroadcastConfig, QingAnGiftConfig, VIPRoleConfig, QinganSpecialConfig,         \
      CollectConfig, CollectTaskConfig, OperaConfig, ConcubineEventConfig, ConcubineConfig, GuildConfig,               \
      GuildLogConfig, GuideActionConfig, TalkNodeConfig, StoryConfig, GuideConfig, GuideLinkPanelConfig,               \
      ActiveBattleListConfig, ModuleUnlockConfig, PalaceNewConfig, LevelUpUnlockConfig, PvpConfig,                     \
      QltAwardDescriptionConfig, ActiveCoolpltaformBattleConfig, ActiveChallengeAwardDescriptionConfig, QinquConfig,   \
      QinquNodeConfig, QinquPoemConfig, ComicTriggerConfig, ComicTplConfig, ComicCellConfig, ComicNodeConfig,          \
      TaskDayConfig, HyperLinkConfig, VipBuyConfig, VipPrivilegeConfig, ChargeLogoConfig, KitchenNotificationConfig,   \
      NaughtyConfig, AwardConsumeActiveConfig, ShareConfig, StoryReiviewConfig

TEST_F(RegistrationTest, StartUpCreatesEveryWrapperOfThisFolderAtItsPlace) {
  // The same classes, by name, in the same order as WRAPPERS2.
  std::vector<std::string> names(std::begin(wrappers2::kWrappers), std::end(wrappers2::kWrappers));
  std::vector<ConfigWrapperRegistration> all = ConfigWrapperRegistry::Sorted();
  for (const std::string& name : names) {
    auto it = std::find_if(all.begin(), all.end(), [&](const auto& r) { return r.name == name; });
    ASSERT_NE(it, all.end()) << name << " is not registered";
    auto order = ConfigWrapperCreationOrder();
    ASSERT_GE(it->position, 1);
    ASSERT_LE(it->position, static_cast<int>(order.size()));
    EXPECT_EQ(order[it->position - 1], name);
  }
  // The whole start-up over an empty pack: every registration, order checked.
  folders_.WritePack(pack_);
  ConfigTestFolders::ReadAllSteps(all, true);
  using Mine = Wrappers<WRAPPERS2>;
  EXPECT_EQ(Mine::Missing(names), std::vector<std::string>{});
  for (const std::string& name : names) EXPECT_EQ(errors("config wrapper " + name + " "), 0) << name;
}

TEST_F(RegistrationTest, TheReviewEntriesWrapperIsNotRegistered) {
  std::vector<ConfigWrapperRegistration> all = ConfigWrapperRegistry::Sorted();
  EXPECT_TRUE(std::none_of(all.begin(), all.end(), [](const auto& r) { return r.name == "StoryItemConfig"; }));
}

}  // namespace
