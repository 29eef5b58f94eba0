// Every wrapper here registers itself; creating the registered wrappers the
// way start-up does must create each of them, at its place in the order.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "config/config_test_support.h"
#include "config/tables/active_battle.h"
#include "config/tables/audio_effect.h"
#include "config/tables/award.h"
#include "config/tables/chat.h"
#include "config/tables/comic.h"
#include "config/tables/equip.h"
#include "config/tables/game_values.h"
#include "config/tables/gem_glyph.h"
#include "config/tables/greeting_gift.h"
#include "config/tables/guide.h"
#include "config/tables/guild.h"
#include "config/tables/hero.h"
#include "config/tables/hero_bond.h"
#include "config/tables/item.h"
#include "config/tables/item_kind.h"
#include "config/tables/module_unlock.h"
#include "config/tables/npc.h"
#include "config/tables/palace.h"
#include "config/tables/pet_xinji.h"
#include "config/tables/pvp.h"
#include "config/tables/qinqu.h"
#include "config/tables/shop_bag.h"
#include "config/tables/skill.h"
#include "config/tables/stage_battle.h"
#include "config/tables/story.h"
#include "config/tables/task.h"
#include "config/tables/token.h"
#include "config/tables/vip.h"

namespace {

// The wrappers that the first two tests walk through, each with its name and a way to ask whether
// it was created. The list is kept by hand: a wrapper that is registered but not entered here is
// not reported by these tests, so a new one needs a line here as well as its registration. The
// order of the lines does not matter, since each entry is checked by itself.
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
    WRAPPER_CLASS(GovernmentClassConfig),
    WRAPPER_CLASS(ActiveBattleConfig),
    WRAPPER_CLASS(ActiveCodeErrorConfig),
    WRAPPER_CLASS(ImperialexamConfig),
    WRAPPER_CLASS(FairAwardConfigs),
    WRAPPER_CLASS(BarrageConfig),
    WRAPPER_CLASS(GuildBossAwardConfig),
    WRAPPER_CLASS(GuildBossConfig),
    WRAPPER_CLASS(ChatFaceConfig),
    WRAPPER_CLASS(TaskConfig),
    WRAPPER_CLASS(ArenaAwardConfig),
    WRAPPER_CLASS(GuideTalkNodeConfig),
    WRAPPER_CLASS(AwardConfig),
    WRAPPER_CLASS(BroadcastConfig),
    WRAPPER_CLASS(QingAnGiftConfig),
    WRAPPER_CLASS(VIPRoleConfig),
    WRAPPER_CLASS(QinganSpecialConfig),
    WRAPPER_CLASS(CollectConfig),
    WRAPPER_CLASS(CollectTaskConfig),
    WRAPPER_CLASS(OperaConfig),
    WRAPPER_CLASS(ConcubineEventConfig),
    WRAPPER_CLASS(ConcubineConfig),
    WRAPPER_CLASS(GuildConfig),
    WRAPPER_CLASS(GuildLogConfig),
    WRAPPER_CLASS(GuideActionConfig),
    WRAPPER_CLASS(TalkNodeConfig),
    WRAPPER_CLASS(StoryConfig),
    WRAPPER_CLASS(GuideConfig),
    WRAPPER_CLASS(GuideLinkPanelConfig),
    WRAPPER_CLASS(ActiveBattleListConfig),
    WRAPPER_CLASS(ModuleUnlockConfig),
    WRAPPER_CLASS(PalaceNewConfig),
    WRAPPER_CLASS(LevelUpUnlockConfig),
    WRAPPER_CLASS(PvpConfig),
    WRAPPER_CLASS(QltAwardDescriptionConfig),
    WRAPPER_CLASS(ActiveCoolpltaformBattleConfig),
    WRAPPER_CLASS(ActiveChallengeAwardDescriptionConfig),
    WRAPPER_CLASS(QinquConfig),
    WRAPPER_CLASS(QinquNodeConfig),
    WRAPPER_CLASS(QinquPoemConfig),
    WRAPPER_CLASS(ComicTriggerConfig),
    WRAPPER_CLASS(ComicTplConfig),
    WRAPPER_CLASS(ComicCellConfig),
    WRAPPER_CLASS(ComicNodeConfig),
    WRAPPER_CLASS(TaskDayConfig),
    WRAPPER_CLASS(HyperLinkConfig),
    WRAPPER_CLASS(VipBuyConfig),
    WRAPPER_CLASS(VipPrivilegeConfig),
    WRAPPER_CLASS(ChargeLogoConfig),
    WRAPPER_CLASS(KitchenNotificationConfig),
    WRAPPER_CLASS(NaughtyConfig),
    WRAPPER_CLASS(AwardConsumeActiveConfig),
    WRAPPER_CLASS(ShareConfig),
    WRAPPER_CLASS(StoryReiviewConfig),
};

// Compares three sources by name: the list above, the registry and ConfigWrapperPlace. The checks
// are EXPECTs, so the loop goes on after a failure and one run names all wrappers that are wrong.
TEST(WrapperRegistrationTest, EveryWrapperHereIsRegisteredOnceAtItsPlace) {
  std::vector<ConfigWrapperRegistration> all = ConfigWrapperRegistry::Sorted();
  for (const WrapperClass& w : kOurWrappers) {
    int place = ConfigWrapperPlace(w.name);
    // Zero is refused separately, because a registration at position 0 would otherwise agree with
    // a place of 0 and pass the comparison below.
    EXPECT_NE(place, 0) << w.name;
    // The scan counts matches and does not stop at the first. No registration gives 0 and a double
    // one gives 2, and both fail the check for exactly 1.
    int found = 0;
    for (const auto& r : all) {
      if (r.name != w.name) continue;
      ++found;
      // Checked for each match, so a second registration at another position is reported here as
      // well as by the count.
      EXPECT_EQ(r.position, place) << w.name;
    }
    EXPECT_EQ(found, 1) << w.name;
  }
}

// Runs creation against a pack without tables. Constructors that read a whole table then find
// nothing, and they must still finish: QinquConfig, for one, logs an error in that case but has to
// count as created.
TEST(WrapperRegistrationTest, StartUpCreationCreatesEveryWrapperHereEvenOnAnEmptyPack) {
  ConfigTestFolders folders;
  // The builder is passed on with nothing added to it, so the pack holds no tables; it has to be
  // written before the reader starts on its index.
  folders.WritePack(config_pack::PackBuilder());
  DBProtoManager& reader = DBProtoManager::Instance();
  // The registrations are handed over before the first index step, so that the steps below work
  // with the full sorted list.
  reader.SetWrapperRegistrations(ConfigWrapperRegistry::Sorted(), true);
  // The work is done in the condition and the body stays empty. The loop runs until a step reports
  // true, so a reader that never finishes shows up as a test that hangs, not as a failed check.
  while (!reader.ReadIndexStep()) {
  }
  for (const WrapperClass& w : kOurWrappers) {
    EXPECT_TRUE(w.created()) << w.name;
    // The space closes the name, so an entry is not blamed for a longer name that merely begins
    // the same way. The whole message is printed on failure, because it covers more than the
    // wrapper being checked.
    EXPECT_EQ(reader.failureMessage().find(std::string(w.name) + " "), std::string::npos) << reader.failureMessage();
  }
  // Whole-table wrappers whose tables are missing stay empty.
  auto* tabs = ProtoManager::Instance().getProto<PackTabConfig>();
  // Three wrappers stand in for the rest, each asked through a different kind of getter: a list of
  // tabs, a computed amount and the attribute order.
  auto* goods = ProtoManager::Instance().getProto<GoodsConfig>();
  auto* attrs = ProtoManager::Instance().getProto<ProperityConfig>();
  // This has to be an ASSERT: the lines below dereference all three pointers.
  ASSERT_TRUE(tabs && goods && attrs);
  EXPECT_TRUE(tabs->getTab().empty());
  // With no goods row to work from, the amount is 0.
  EXPECT_EQ(goods->getGoodsConsume(1, 1), 0);
  // The order list grows along with the attribute map, so an empty list also means that no
  // attribute was stored.
  EXPECT_TRUE(attrs->getPropertySort().empty());
}

// Guards an absence: registering this wrapper would make the test fail, even though the list above
// would not notice it.
TEST(WrapperRegistrationTest, TheReviewEntriesWrapperIsNotRegistered) {
  std::vector<ConfigWrapperRegistration> all = ConfigWrapperRegistry::Sorted();
  // The name is written as a string, so the test needs neither the class nor its header.
  EXPECT_TRUE(std::none_of(all.begin(), all.end(), [](const auto& r) { return r.name == "StoryItemConfig"; }));
}

}  // namespace
