#pragma once
// The tables and wrapper classes of this folder, for its tests and benchmark.
namespace wrappers2 {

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

inline constexpr const char* kWrappers[] = {
    "GovernmentClassConfig", "ActiveBattleConfig", "ActiveCodeErrorConfig", "ImperialexamConfig", "FairAwardConfigs",
    "BarrageConfig", "GuildBossAwardConfig", "GuildBossConfig", "ChatFaceConfig", "TaskConfig", "ArenaAwardConfig",
    "GuideTalkNodeConfig", "AwardConfig", "BroadcastConfig", "QingAnGiftConfig", "VIPRoleConfig", "QinganSpecialConfig",
    "CollectConfig", "CollectTaskConfig", "OperaConfig", "ConcubineEventConfig", "ConcubineConfig", "GuildConfig",
    "GuildLogConfig", "GuideActionConfig", "TalkNodeConfig", "StoryConfig", "GuideConfig", "GuideLinkPanelConfig",
    "ActiveBattleListConfig", "ModuleUnlockConfig", "PalaceNewConfig", "LevelUpUnlockConfig", "PvpConfig",
    "QltAwardDescriptionConfig", "ActiveCoolpltaformBattleConfig", "ActiveChallengeAwardDescriptionConfig",
    "QinquConfig", "QinquNodeConfig", "QinquPoemConfig", "ComicTriggerConfig", "ComicTplConfig", "ComicCellConfig",
    "ComicNodeConfig", "TaskDayConfig", "HyperLinkConfig", "VipBuyConfig", "VipPrivilegeConfig", "ChargeLogoConfig",
    "KitchenNotificationConfig", "NaughtyConfig", "AwardConsumeActiveConfig", "ShareConfig", "StoryReiviewConfig"};

}  // namespace wrappers2
