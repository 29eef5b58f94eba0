/*
 * Keeps the class list and the table list in one place, so that tests can loop over them instead
 * of repeating names. The class list is expanded here into strings and in the registration test
 * into entries that use the types, so a new class needs only one X(...) entry. Expanding it with
 * the types requires the class headers; the strings in kWrappers need none of them.
 */
#pragma once
// The tables and wrapper classes of this folder, for its tests and benchmark.

// The wrapper classes, as an X-macro so that a test can expand it with the
// classes themselves; kWrappers holds their names.
#define WRAPPERS2_CLASSES(X) \
    X(GovernmentClassConfig) X(ActiveBattleConfig) X(ActiveCodeErrorConfig) X(ImperialexamConfig) \
    X(FairAwardConfigs) X(BarrageConfig) X(GuildBossAwardConfig) X(GuildBossConfig) X(ChatFaceConfig) X(TaskConfig) \
    X(ArenaAwardConfig) X(GuideTalkNodeConfig) X(AwardConfig) X(BroadcastConfig) X(QingAnGiftConfig) \
    X(VIPRoleConfig) X(QinganSpecialConfig) X(CollectConfig) X(CollectTaskConfig) X(OperaConfig) \
    X(ConcubineEventConfig) X(ConcubineConfig) X(GuildConfig) X(GuildLogConfig) X(GuideActionConfig) \
    X(TalkNodeConfig) X(StoryConfig) X(GuideConfig) X(GuideLinkPanelConfig) X(ActiveBattleListConfig) \
    X(ModuleUnlockConfig) X(PalaceNewConfig) X(LevelUpUnlockConfig) X(PvpConfig) X(QltAwardDescriptionConfig) \
    X(ActiveCoolpltaformBattleConfig) X(ActiveChallengeAwardDescriptionConfig) X(QinquConfig) X(QinquNodeConfig) \
    X(QinquPoemConfig) X(ComicTriggerConfig) X(ComicTplConfig) X(ComicCellConfig) X(ComicNodeConfig) \
    X(TaskDayConfig) X(HyperLinkConfig) X(VipBuyConfig) X(VipPrivilegeConfig) X(ChargeLogoConfig) \
    X(KitchenNotificationConfig) X(NaughtyConfig) X(AwardConsumeActiveConfig) X(ShareConfig) X(StoryReiviewConfig)

namespace wrappers2 {

// Separate from the class list and not matched to it by position. The shipped data test looks up
// each name in the catalogue and among the shipped sources, so a name that either does not know
// fails its SetUp. A table that the wrappers read in that test must be listed here, or its rows
// are not in the pack.
inline constexpr const char* kTables[] = {
    "module_unlock_config", "levelup_module_unlock_config", "vip_config", "vip_privilege_config", "vip_buy_config",
    "charge_logo_config", "task_config", "task_day_config", "collect_config", "collect_task_config", "award_config",
    "award_consume_active_config", "fair_award_config", "active_code_error_config", "active_battle_config",
    "active_battle_list_config", "active_coolpltaform_battle_config", "qlt_award_description_config",
    "active_challenge_award_description_config", "pvp_config", "arena_award_config", "imperialexam_config",
    "qingan_gift_config", "qingan_special_config", "guide_config", "guide_action_config", "guide_link_panel_config",
    "guide_talk_node_config", "talk_config", "talk_node_config", "story_review_config", "story_review_item_config",
    "opera_config", "comic_trigger", "comic_TPL", "comic_cell", "comic_node", "palace_config", "naughty_config",
    "kitchen_notification_config", "concubine_config", "concubine_event_config", "guild_config", "guild_log_config",
    "guild_boss_config", "guild_boss_award_config", "government_class_config", "qinqu_config", "qinqu_node_config",
    "qinqu_poem_config", "chat_face_config", "hyperlink_config", "broadcast_config", "share_config", "barrage_config"};

// Supplies the comma that the list itself lacks: X(PvpConfig) becomes "PvpConfig" followed by a
// comma, and the last comma is allowed in an initializer.
#define WRAPPERS2_CLASS_NAME(Class) #Class,
// The strings are the class names exactly as spelled in the list, and the registration test
// compares them with the registered names, so both spellings must agree. The order here is not
// checked.
inline constexpr const char* kWrappers[] = {WRAPPERS2_CLASSES(WRAPPERS2_CLASS_NAME)};
#undef WRAPPERS2_CLASS_NAME

}  // namespace wrappers2
