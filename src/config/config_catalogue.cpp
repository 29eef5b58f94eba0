/*
 * Holds the fixed list of configuration tables and answers look-ups in it by number, by enumerator
 * and by name. A row ties a table's number to its name, its protobuf row type, the ways it is read
 * and the form of its keys. Nothing is loaded here: the reading flags are plain data for the
 * callers. The number look-up is a binary search and depends on the order of the rows, while the
 * name look-up walks the list. Both return pointers into the same constant array, so callers share
 * the entries and own none of them.
 */
#include "config/config_catalogue.h"

#include <algorithm>
#include <array>

#include "config_rows/action_config.pb.h"
#include "config_rows/active_battle_config.pb.h"
#include "config_rows/active_code_error_config.pb.h"
#include "config_rows/area_config.pb.h"
#include "config_rows/arena_award_config.pb.h"
#include "config_rows/attack_config.pb.h"
#include "config_rows/award_config.pb.h"
#include "config_rows/barrage_config.pb.h"
#include "config_rows/battle_info_config.pb.h"
#include "config_rows/battle_scene_config.pb.h"
#include "config_rows/broadcast_config.pb.h"
#include "config_rows/buff_config.pb.h"
#include "config_rows/chat_face_config.pb.h"
#include "config_rows/collect_config.pb.h"
#include "config_rows/collect_task_config.pb.h"
#include "config_rows/concubine_config.pb.h"
#include "config_rows/concubine_event_config.pb.h"
#include "config_rows/effect_config.pb.h"
#include "config_rows/error_config.pb.h"
#include "config_rows/exp_item_config.pb.h"
#include "config_rows/fair_award_config.pb.h"
#include "config_rows/fragment_config.pb.h"
#include "config_rows/game_config.pb.h"
#include "config_rows/government_class_config.pb.h"
#include "config_rows/guide_action_config.pb.h"
#include "config_rows/guide_config.pb.h"
#include "config_rows/guide_talk_node_config.pb.h"
#include "config_rows/guild_config.pb.h"
#include "config_rows/guild_log_config.pb.h"
#include "config_rows/hero_config.pb.h"
#include "config_rows/hero_exp_config.pb.h"
#include "config_rows/hero_join_config.pb.h"
#include "config_rows/hero_join_series_config.pb.h"
#include "config_rows/hero_orientation_config.pb.h"
#include "config_rows/hero_res_config.pb.h"
#include "config_rows/hero_series_config.pb.h"
#include "config_rows/imperialexam_config.pb.h"
#include "config_rows/item_config.pb.h"
#include "config_rows/loadingtips_config.pb.h"
#include "config_rows/material_config.pb.h"
#include "config_rows/npc_config.pb.h"
#include "config_rows/npc_hero_config.pb.h"
#include "config_rows/opera_config.pb.h"
#include "config_rows/other_config.pb.h"
#include "config_rows/properity_config.pb.h"
#include "config_rows/qingan_gift_config.pb.h"
#include "config_rows/qingan_item_gifts.pb.h"
#include "config_rows/shop_sort_config.pb.h"
#include "config_rows/skill_config.pb.h"
#include "config_rows/skill_desc_config.pb.h"
#include "config_rows/soul_config.pb.h"
#include "config_rows/stage_info_config.pb.h"
#include "config_rows/talent_config.pb.h"
#include "config_rows/talk_config.pb.h"
#include "config_rows/talk_node_config.pb.h"
#include "config_rows/task_config.pb.h"
#include "config_rows/vip_config.pb.h"
#include "config_rows/equip_config.pb.h"
#include "config_rows/equip_evo_config.pb.h"
#include "config_rows/equip_grow_config.pb.h"
#include "config_rows/equip_join_config.pb.h"
#include "config_rows/equip_upgrade_cost.pb.h"
#include "config_rows/glyph_config.pb.h"
#include "config_rows/glyph_icon_config.pb.h"
#include "config_rows/glyph_unlock_config.pb.h"
#include "config_rows/background_tex_config.pb.h"
#include "config_rows/npc_hero_desc_config.pb.h"
#include "config_rows/battle_bezier_config.pb.h"
#include "config_rows/equip_resonate_config.pb.h"
#include "config_rows/token_config.pb.h"
#include "config_rows/xinji_skill_config.pb.h"
#include "config_rows/xinji_unlock_config.pb.h"
#include "config_rows/xinji_level_config.pb.h"
#include "config_rows/stage_box_config.pb.h"
#include "config_rows/gem_config.pb.h"
#include "config_rows/active_battle_list_config.pb.h"
#include "config_rows/palace_config.pb.h"
#include "config_rows/module_unlock_config.pb.h"
#include "config_rows/item_drop_config.pb.h"
#include "config_rows/drop_infos_config.pb.h"
#include "config_rows/gem_shop_vip_limit.pb.h"
#include "config_rows/guide_link_panel_config.pb.h"
#include "config_rows/levelup_module_unlock_config.pb.h"
#include "config_rows/pvp_config.pb.h"
#include "config_rows/goods_config.pb.h"
#include "config_rows/token_define_config.pb.h"
#include "config_rows/pack_tab_config.pb.h"
#include "config_rows/ui_effect_config.pb.h"
#include "config_rows/comic_trigger.pb.h"
#include "config_rows/comic_TPL.pb.h"
#include "config_rows/comic_cell.pb.h"
#include "config_rows/comic_node.pb.h"
#include "config_rows/icon_preload_config.pb.h"
#include "config_rows/gem_shop_category_config.pb.h"
#include "config_rows/task_day_config.pb.h"
#include "config_rows/qinqu_config.pb.h"
#include "config_rows/qinqu_node_config.pb.h"
#include "config_rows/qinqu_poem_config.pb.h"
#include "config_rows/hyperlink_config.pb.h"
#include "config_rows/qlt_award_description_config.pb.h"
#include "config_rows/active_coolpltaform_battle_config.pb.h"
#include "config_rows/active_challenge_award_description_config.pb.h"
#include "config_rows/pet_config.pb.h"
#include "config_rows/pet_exp_config.pb.h"
#include "config_rows/hero_res_review_art.pb.h"
#include "config_rows/vip_buy_config.pb.h"
#include "config_rows/vip_privilege_config.pb.h"
#include "config_rows/fight_skip_config.pb.h"
#include "config_rows/fight_audio_config.pb.h"
#include "config_rows/effect_fix_config.pb.h"
#include "config_rows/charge_logo_config.pb.h"
#include "config_rows/audio_config.pb.h"
#include "config_rows/kitchen_notification_config.pb.h"
#include "config_rows/naughty_config.pb.h"
#include "config_rows/award_consume_active_config.pb.h"
#include "config_rows/share_config.pb.h"
#include "config_rows/story_review_config.pb.h"
#include "config_rows/story_review_item_config.pb.h"
#include "config_rows/hero_face_config.pb.h"
#include "config_rows/guild_boss_config.pb.h"
#include "config_rows/guild_boss_award_config.pb.h"

namespace {

// Referencing every row type here also keeps its descriptor linked in, so
// tools can find rows by name through the generated pool.
template <class Row>
const google::protobuf::Message* Prototype() {
  // Gives the row type's shared default instance, which protobuf owns: it must not be deleted or
  // changed, and a writable row comes from calling New() on it. The return type is the full
  // Message, so a row type generated for the lite runtime would not compile here. The table stores
  // the address of this function and not its result, so building the table touches no default
  // instance; that happens when a caller invokes the pointer.
  return &Row::default_instance();
}

// Rows must stand in ascending order of their enumerator's number, with no number twice, because
// FindConfigTable searches by halves. The third column is the message's name inside the config
// namespace and can differ from the table's: guide_config holds DBGuideTrigger rows. Five rows
// have null for both type name and prototype, so test the pointer before calling it. The kNotRead
// flag does not settle that, since attack_config carries it and still has a prototype. KeyForm is
// None exactly where kByKey is absent. Flags combine: award_config is read whole at the start and
// also by key.
const ConfigTableInfo kTables[] = {
    {ConfigFile::action_config, "action_config", "action_config", kByKey, KeyForm::Id, &Prototype<config::action_config>},
    {ConfigFile::active_battle_config, "active_battle_config", "active_battle_config", kWholeAtStart, KeyForm::None, &Prototype<config::active_battle_config>},
    {ConfigFile::active_code_error_config, "active_code_error_config", "active_code_error_config", kByKey, KeyForm::Id, &Prototype<config::active_code_error_config>},
    {ConfigFile::area_config, "area_config", "area_config", kWholeAtStart, KeyForm::None, &Prototype<config::area_config>},
    {ConfigFile::arena_award_config, "arena_award_config", "arena_award_config", kWholeAtStart, KeyForm::None, &Prototype<config::arena_award_config>},
    {ConfigFile::attack_config, "attack_config", "attack_config", kNotRead, KeyForm::None, &Prototype<config::attack_config>},
    {ConfigFile::award_config, "award_config", "award_config", kWholeAtStart | kByKey, KeyForm::Id, &Prototype<config::award_config>},
    {ConfigFile::barrage_config, "barrage_config", "barrage_config", kWholeAtStart | kByKey, KeyForm::Id, &Prototype<config::barrage_config>},
    {ConfigFile::battle_info_config, "battle_info_config", "battle_info_config", kWholeAtStart, KeyForm::None, &Prototype<config::battle_info_config>},
    {ConfigFile::battle_scene_config, "battle_scene_config", "battle_scene_config", kByKey, KeyForm::Id, &Prototype<config::battle_scene_config>},
    {ConfigFile::broadcast_config, "broadcast_config", "broadcast_config", kByKey, KeyForm::Id, &Prototype<config::broadcast_config>},
    {ConfigFile::buff_config, "buff_config", "buff_config", kByKey, KeyForm::Id, &Prototype<config::buff_config>},
    {ConfigFile::chat_face_config, "chat_face_config", "chat_face_config", kWholeAtStart, KeyForm::None, &Prototype<config::chat_face_config>},
    {ConfigFile::collect_config, "collect_config", "collect_config", kWholeAtStart, KeyForm::None, &Prototype<config::collect_config>},
    {ConfigFile::collect_task_config, "collect_task_config", "collect_task_config", kWholeAtStart, KeyForm::None, &Prototype<config::collect_task_config>},
    {ConfigFile::colourful_egg_config, "colourful_egg_config", nullptr, kNotRead, KeyForm::None, nullptr},
    {ConfigFile::concubine_config, "concubine_config", "concubine_config", kByKey, KeyForm::Id, &Prototype<config::concubine_config>},
    {ConfigFile::concubine_event_config, "concubine_event_config", "concubine_event_config", kByKey, KeyForm::Id, &Prototype<config::concubine_event_config>},
    {ConfigFile::effect_config, "effect_config", "effect_config", kByKey, KeyForm::Id, &Prototype<config::effect_config>},
    {ConfigFile::error_config, "error_config", "error_config", kByKey, KeyForm::Id, &Prototype<config::error_config>},
    {ConfigFile::exp_item_config, "exp_item_config", "exp_item_config", kByKey, KeyForm::Id, &Prototype<config::exp_item_config>},
    {ConfigFile::fair_award_config, "fair_award_config", "fair_award_config", kByKey, KeyForm::Id, &Prototype<config::fair_award_config>},
    {ConfigFile::fragment_config, "fragment_config", "fragment_config", kWholeAtStart | kByKey, KeyForm::Id, &Prototype<config::fragment_config>},
    {ConfigFile::game_config, "game_config", "game_config", kByKey, KeyForm::Name, &Prototype<config::game_config>},
    {ConfigFile::government_class_config, "government_class_config", "government_class_config", kByKey, KeyForm::Id, &Prototype<config::government_class_config>},
    {ConfigFile::guide_action_config, "guide_action_config", "DBGuideAction", kByKey, KeyForm::Id, &Prototype<config::DBGuideAction>},
    {ConfigFile::guide_config, "guide_config", "DBGuideTrigger", kWholeAtStart, KeyForm::None, &Prototype<config::DBGuideTrigger>},
    {ConfigFile::guide_talk_node_config, "guide_talk_node_config", "guide_talk_node_config", kByKey, KeyForm::Id, &Prototype<config::guide_talk_node_config>},
    {ConfigFile::guild_config, "guild_config", "guild_config", kByKey, KeyForm::Id, &Prototype<config::guild_config>},
    {ConfigFile::guild_log_config, "guild_log_config", "guild_log_config", kByKey, KeyForm::Id, &Prototype<config::guild_log_config>},
    {ConfigFile::hero_config, "hero_config", "hero_config", kByKey, KeyForm::Id, &Prototype<config::hero_config>},
    {ConfigFile::hero_exp_config, "hero_exp_config", "hero_exp_config", kByKey, KeyForm::Id, &Prototype<config::hero_exp_config>},
    {ConfigFile::hero_join_config, "hero_join_config", "hero_join_config", kWholeAtStart, KeyForm::None, &Prototype<config::hero_join_config>},
    {ConfigFile::hero_join_series_config, "hero_join_series_config", "hero_join_series_config", kByKey, KeyForm::Id, &Prototype<config::hero_join_series_config>},
    {ConfigFile::hero_orientation_config, "hero_orientation_config", "hero_orientation_config", kByKey, KeyForm::Id, &Prototype<config::hero_orientation_config>},
    {ConfigFile::hero_res_config, "hero_res_config", "hero_res_config", kByKey, KeyForm::Id, &Prototype<config::hero_res_config>},
    {ConfigFile::hero_series_config, "hero_series_config", "hero_series_config", kWholeAtStart, KeyForm::None, &Prototype<config::hero_series_config>},
    {ConfigFile::imperialexam_config, "imperialexam_config", "imperialexam_config", kByKey, KeyForm::Id, &Prototype<config::imperialexam_config>},
    {ConfigFile::item_config, "item_config", "item_config", kByKey, KeyForm::Id, &Prototype<config::item_config>},
    {ConfigFile::lianliankan_item_config, "lianliankan_item_config", nullptr, kNotRead, KeyForm::None, nullptr},
    {ConfigFile::loadingtips_config, "loadingtips_config", "loadingtips_config", kWholeAtStart, KeyForm::None, &Prototype<config::loadingtips_config>},
    {ConfigFile::material_config, "material_config", "material_config", kWholeAtStart, KeyForm::None, &Prototype<config::material_config>},
    {ConfigFile::npc_config, "npc_config", "npc_config", kByKey, KeyForm::Id, &Prototype<config::npc_config>},
    {ConfigFile::npc_hero_config, "npc_hero_config", "npc_hero_config", kByKey, KeyForm::Id, &Prototype<config::npc_hero_config>},
    {ConfigFile::opera_config, "opera_config", "opera_config", kByKey, KeyForm::Id, &Prototype<config::opera_config>},
    {ConfigFile::other_config, "other_config", "other_config", kByKey, KeyForm::Id, &Prototype<config::other_config>},
    {ConfigFile::properity_config, "properity_config", "properity_config", kWholeAtStart, KeyForm::None, &Prototype<config::properity_config>},
    {ConfigFile::qingan_gift_config, "qingan_gift_config", "qingan_gift_config", kWholeAtStart, KeyForm::None, &Prototype<config::qingan_gift_config>},
    {ConfigFile::qingan_special_config, "qingan_special_config", "qingan_special_config", kWholeAtStart, KeyForm::None, &Prototype<config::qingan_special_config>},
    {ConfigFile::sgly_event_config, "sgly_event_config", nullptr, kNotRead, KeyForm::None, nullptr},
    {ConfigFile::sgly_point_config, "sgly_point_config", nullptr, kNotRead, KeyForm::None, nullptr},
    {ConfigFile::sgly_talk_config, "sgly_talk_config", nullptr, kNotRead, KeyForm::None, nullptr},
    {ConfigFile::shop_sort_config, "shop_sort_config", "shop_sort_config", kByKey, KeyForm::Id, &Prototype<config::shop_sort_config>},
    {ConfigFile::skill_config, "skill_config", "skill_config", kByKey, KeyForm::Id, &Prototype<config::skill_config>},
    {ConfigFile::skill_desc_config, "skill_desc_config", "skill_desc_config", kByKey, KeyForm::Id, &Prototype<config::skill_desc_config>},
    {ConfigFile::soul_config, "soul_config", "soul_config", kWholeAtStart, KeyForm::None, &Prototype<config::soul_config>},
    {ConfigFile::stage_info_config, "stage_info_config", "stage_info_config", kWholeAtStart, KeyForm::None, &Prototype<config::stage_info_config>},
    {ConfigFile::talent_config, "talent_config", "talent_config", kByKey, KeyForm::Id, &Prototype<config::talent_config>},
    {ConfigFile::talk_config, "talk_config", "talk_config", kWholeAtStart, KeyForm::None, &Prototype<config::talk_config>},
    {ConfigFile::talk_node_config, "talk_node_config", "DBTalkNode", kByKey, KeyForm::Id, &Prototype<config::DBTalkNode>},
    {ConfigFile::task_config, "task_config", "task_config", kByKey, KeyForm::Id, &Prototype<config::task_config>},
    {ConfigFile::vip_config, "vip_config", "vip_config", kByKey, KeyForm::Id, &Prototype<config::vip_config>},
    {ConfigFile::equip_config, "equip_config", "equip_config", kByKey, KeyForm::Id, &Prototype<config::equip_config>},
    {ConfigFile::equip_evo_config, "equip_evo_config", "equip_evo_config", kByKey, KeyForm::Id, &Prototype<config::equip_evo_config>},
    {ConfigFile::equip_grow_config, "equip_grow_config", "equip_grow_config", kByKey, KeyForm::IdId, &Prototype<config::equip_grow_config>},
    {ConfigFile::equip_join_config, "equip_join_config", "equip_join_config", kByKey, KeyForm::Id, &Prototype<config::equip_join_config>},
    {ConfigFile::equip_upgrade_cost, "equip_upgrade_cost", "equip_upgrade_cost", kWholeAtStart, KeyForm::None, &Prototype<config::equip_upgrade_cost>},
    {ConfigFile::glyph_config, "glyph_config", "glyph_config", kByKey, KeyForm::IdId, &Prototype<config::glyph_config>},
    {ConfigFile::glyph_icon_config, "glyph_icon_config", "glyph_icon_config", kByKey, KeyForm::Id, &Prototype<config::glyph_icon_config>},
    {ConfigFile::glyph_unlock_config, "glyph_unlock_config", "glyph_unlock_config", kWholeOnFirstUse, KeyForm::None, &Prototype<config::glyph_unlock_config>},
    {ConfigFile::background_tex_config, "background_tex_config", "background_tex_config", kByKey, KeyForm::Id, &Prototype<config::background_tex_config>},
    {ConfigFile::npc_hero_desc_config, "npc_hero_desc_config", "npc_hero_desc_config", kWholeAtStart, KeyForm::None, &Prototype<config::npc_hero_desc_config>},
    {ConfigFile::battle_bezier_config, "battle_bezier_config", "battle_bezier_config", kByKey, KeyForm::Id, &Prototype<config::battle_bezier_config>},
    {ConfigFile::equip_resonate_config, "equip_resonate_config", "equip_resonate_config", kWholeOnFirstUse | kByKey, KeyForm::Id, &Prototype<config::equip_resonate_config>},
    {ConfigFile::token_config, "token_config", "token_config", kByKey, KeyForm::IdId, &Prototype<config::token_config>},
    {ConfigFile::xinji_skill_config, "xinji_skill_config", "xinji_skill_config", kByKey, KeyForm::Id, &Prototype<config::xinji_skill_config>},
    {ConfigFile::xinji_unlock_config, "xinji_unlock_config", "xinji_unlock_config", kWholeAtStart, KeyForm::None, &Prototype<config::xinji_unlock_config>},
    {ConfigFile::xinji_level_config, "xinji_level_config", "xinji_level_config", kByKey, KeyForm::IdId, &Prototype<config::xinji_level_config>},
    {ConfigFile::stage_box_config, "stage_box_config", "DBStageBoxConfig", kByKey, KeyForm::Id, &Prototype<config::DBStageBoxConfig>},
    {ConfigFile::gem_config, "gem_config", "DBGemItem", kByKey, KeyForm::Id, &Prototype<config::DBGemItem>},
    {ConfigFile::active_battle_list_config, "active_battle_list_config", "active_battle_list_config", kByKey, KeyForm::Id, &Prototype<config::active_battle_list_config>},
    {ConfigFile::palace_config, "palace_config", "DBPalaceItem", kByKey, KeyForm::Id, &Prototype<config::DBPalaceItem>},
    {ConfigFile::module_unlock_config, "module_unlock_config", "DBModuleUnlock", kByKey, KeyForm::Name, &Prototype<config::DBModuleUnlock>},
    {ConfigFile::item_drop_config, "item_drop_config", "item_drop_config", kByKey, KeyForm::Id, &Prototype<config::item_drop_config>},
    {ConfigFile::drop_infos_config, "drop_infos_config", "drop_infos_config", kByKey, KeyForm::IdId, &Prototype<config::drop_infos_config>},
    {ConfigFile::gem_shop_vip_limit, "gem_shop_vip_limit", "DBGemShopCategory", kWholeAtStart, KeyForm::None, &Prototype<config::DBGemShopCategory>},
    {ConfigFile::guide_link_panel_config, "guide_link_panel_config", "DBGuideLinkPanel", kByKey, KeyForm::Id, &Prototype<config::DBGuideLinkPanel>},
    {ConfigFile::levelup_module_unlock_config, "levelup_module_unlock_config", "levelup_module_unlock_config", kWholeAtStart | kByKey, KeyForm::Id, &Prototype<config::levelup_module_unlock_config>},
    {ConfigFile::pvp_config, "pvp_config", "pvp_config", kWholeOnFirstUse, KeyForm::None, &Prototype<config::pvp_config>},
    {ConfigFile::goods_config, "goods_config", "goods_config", kWholeAtStart, KeyForm::None, &Prototype<config::goods_config>},
    {ConfigFile::token_define_config, "token_define_config", "token_define_config", kByKey, KeyForm::Id, &Prototype<config::token_define_config>},
    {ConfigFile::pack_tab_config, "pack_tab_config", "pack_tab_config", kWholeAtStart, KeyForm::None, &Prototype<config::pack_tab_config>},
    {ConfigFile::ui_effect_config, "ui_effect_config", "ui_effect_config", kByKey, KeyForm::Id, &Prototype<config::ui_effect_config>},
    {ConfigFile::comic_trigger, "comic_trigger", "DBComicTrigger", kWholeAtStart, KeyForm::None, &Prototype<config::DBComicTrigger>},
    {ConfigFile::comic_TPL, "comic_TPL", "DBComicTpl", kByKey, KeyForm::Id, &Prototype<config::DBComicTpl>},
    {ConfigFile::comic_cell, "comic_cell", "DBComicCell", kByKey, KeyForm::Id, &Prototype<config::DBComicCell>},
    {ConfigFile::comic_node, "comic_node", "DBComicNode", kByKey, KeyForm::Id, &Prototype<config::DBComicNode>},
    {ConfigFile::icon_preload_config, "icon_preload_config", "DBIconPath", kWholeOnFirstUse, KeyForm::None, &Prototype<config::DBIconPath>},
    {ConfigFile::gem_shop_category_config, "gem_shop_category_config", "DBGemCategory", kByKey, KeyForm::Id, &Prototype<config::DBGemCategory>},
    {ConfigFile::task_day_config, "task_day_config", "task_day_config", kWholeOnFirstUse | kByKey, KeyForm::Id, &Prototype<config::task_day_config>},
    {ConfigFile::qinqu_config, "qinqu_config", "DBQinqu", kWholeAtStart, KeyForm::None, &Prototype<config::DBQinqu>},
    {ConfigFile::qinqu_node_config, "qinqu_node_config", "DBQinquNode", kByKey, KeyForm::IdId, &Prototype<config::DBQinquNode>},
    {ConfigFile::qinqu_poem_config, "qinqu_poem_config", "DBQinquPoem", kByKey, KeyForm::Id, &Prototype<config::DBQinquPoem>},
    {ConfigFile::hyperlink_config, "hyperlink_config", "hyperlink_config", kByKey, KeyForm::Id, &Prototype<config::hyperlink_config>},
    {ConfigFile::qlt_award_description_config, "qlt_award_description_config", "qlt_award_description_config", kWholeAtStart, KeyForm::None, &Prototype<config::qlt_award_description_config>},
    {ConfigFile::active_coolpltaform_battle_config, "active_coolpltaform_battle_config", "active_coolpltaform_battle_config", kWholeAtStart, KeyForm::None, &Prototype<config::active_coolpltaform_battle_config>},
    {ConfigFile::active_challenge_award_description_config, "active_challenge_award_description_config", "active_challenge_award_description_config", kWholeAtStart, KeyForm::None, &Prototype<config::active_challenge_award_description_config>},
    {ConfigFile::pet_config, "pet_config", "pet_config", kWholeAtStart, KeyForm::None, &Prototype<config::pet_config>},
    {ConfigFile::pet_exp_config, "pet_exp_config", "pet_exp_config", kWholeAtStart, KeyForm::None, &Prototype<config::pet_exp_config>},
    {ConfigFile::hero_res_config_special, "hero_res_config_special", "hero_res_config_special", kByKey, KeyForm::Id, &Prototype<config::hero_res_config_special>},
    {ConfigFile::vip_buy_config, "vip_buy_config", "vip_buy_config", kByKey, KeyForm::Id, &Prototype<config::vip_buy_config>},
    {ConfigFile::vip_privilege_config, "vip_privilege_config", "vip_privilege_config", kWholeAtStart, KeyForm::None, &Prototype<config::vip_privilege_config>},
    {ConfigFile::fight_skip_config, "fight_skip_config", "fight_skip_config", kByKey, KeyForm::Id, &Prototype<config::fight_skip_config>},
    {ConfigFile::fight_audio_config, "fight_audio_config", "fight_audio_config", kByKey, KeyForm::Id, &Prototype<config::fight_audio_config>},
    {ConfigFile::effect_fix_config, "effect_fix_config", "effect_fix_config", kByKey, KeyForm::Id, &Prototype<config::effect_fix_config>},
    {ConfigFile::charge_logo_config, "charge_logo_config", "charge_logo_config", kWholeOnFirstUse, KeyForm::None, &Prototype<config::charge_logo_config>},
    {ConfigFile::audio_config, "audio_config", "DBAudio", kByKey, KeyForm::Id, &Prototype<config::DBAudio>},
    {ConfigFile::kitchen_notification_config, "kitchen_notification_config", "kitchen_notification_config", kByKey, KeyForm::Id, &Prototype<config::kitchen_notification_config>},
    {ConfigFile::naughty_config, "naughty_config", "naughty_config", kByKey, KeyForm::Id, &Prototype<config::naughty_config>},
    {ConfigFile::award_consume_active_config, "award_consume_active_config", "award_consume_active_config", kWholeAtStart, KeyForm::None, &Prototype<config::award_consume_active_config>},
    {ConfigFile::share_config, "share_config", "share_config", kWholeOnFirstUse, KeyForm::None, &Prototype<config::share_config>},
    {ConfigFile::story_review_config, "story_review_config", "story_review_config", kWholeAtStart, KeyForm::None, &Prototype<config::story_review_config>},
    {ConfigFile::story_review_item_config, "story_review_item_config", "story_review_item_config", kByKey, KeyForm::Id, &Prototype<config::story_review_item_config>},
    {ConfigFile::hero_face_config, "hero_face_config", "hero_face_config", kWholeAtStart, KeyForm::None, &Prototype<config::hero_face_config>},
    {ConfigFile::guild_boss_config, "guild_boss_config", "guild_boss_config", kWholeOnFirstUse | kByKey, KeyForm::Id, &Prototype<config::guild_boss_config>},
    {ConfigFile::guild_boss_award_config, "guild_boss_award_config", "guild_boss_award_config", kByKey, KeyForm::Id, &Prototype<config::guild_boss_award_config>},
};

}  // namespace

// The array is private to this source, so this view is how other code walks through all the
// tables. It copies nothing and stays valid for the whole run, because the array has static
// storage. Entries come in order of number, not of name. The view is unfiltered: it includes the
// kNotRead rows and those without a row type, so a loop that loads tables or creates rows has to
// check the flags and the prototype pointer itself.
std::span<const ConfigTableInfo> AllConfigTables() { return kTables; }

// Takes a plain integer so that a number which matches no enumerator can be asked about without
// first being cast to one. The answer for such a number is null, and callers have to test for it.
// The other overload and ConfigFileName both go through this function, so the three agree on which
// numbers are known.
const ConfigTableInfo* FindConfigTable(int32_t number) {
  // Finds the first row whose number is not below the wanted one, in about seven comparisons for
  // this table. The comparison takes the row first and the number second, as lower_bound requires.
  // A row out of order can become unreachable without any error: with numbers 1, 2, 9, 4, 5, a
  // search for 4 looks at 9, goes left, looks at 2 and stops on 9, so 4 is reported as unknown
  // although it is there. FindConfigTableByName would still find that row.
  auto it = std::lower_bound(std::begin(kTables), std::end(kTables), number,
                             [](const ConfigTableInfo& t, int32_t n) { return t.number() < n; });
  // lower_bound gives a position, not a match, so both tests are needed. Take rows numbered 1, 2
  // and 5: asking for 4 stops on 5, which the number test rejects; asking for 0 stops on 1 and is
  // rejected as well; asking for 6 runs to the end. The end test has to come first, because there
  // is no row at that position to read a number from.
  if (it == std::end(kTables) || it->number() != number) return nullptr;
  // This is the address of the entry in the table itself, not of a copy. It can be kept for the
  // whole run, and two look-ups of the same table give equal pointers, whether made by number or
  // by name.
  return &*it;
}

// The cast selects the int32_t overload. Without it the call would resolve to this same function
// and recurse without end. An enumerator that has no row in the table gives null here just as an
// unknown number does, so having a ConfigFile value does not spare the caller the null test.
const ConfigTableInfo* FindConfigTable(ConfigFile file) { return FindConfigTable(static_cast<int32_t>(file)); }

// Looks up the table's own name, not the name of its row type: "talk_node_config" is found,
// whereas "DBTalkNode" gives null. The rows are sorted by number, so a binary search cannot be
// used for names and the list is walked from the start. The cost grows with the length of the
// table, and a name that is not in it costs a full pass; code that asks often can keep the
// returned pointer.
const ConfigTableInfo* FindConfigTableByName(std::string_view name) {
  for (const ConfigTableInfo& t : kTables) {
    // Compares whole contents, including length and letter case: "comic_TPL" matches but
    // "comic_tpl" does not, and "hero" does not match "hero_config". The argument need not end in
    // a null character, so a slice of a longer string will do. Unlike the type name, the table
    // name is filled in for every row, so this comparison needs no null test.
    if (name == t.name) return &t;
  }
  // An empty name ends here too, since no row has one. So does "None", although ConfigFileName
  // returns that text for 0: the two functions are not inverses for every input.
  return nullptr;
}

// Turns a number into text for any input, with no failure value. There are three outcomes: 0 gives
// "None", a number in the table gives the table's name, and another number gives its decimal
// digits, so -7 becomes "-7" if no row has it. The result is returned by value because the digits
// are made during the call and have no lasting storage to point into.
std::string ConfigFileName(int32_t number) {
  // Tested before the look-up, so 0 reads as "None" whatever the table contains; further down it
  // would come out as a row's name or as "0".
  if (number == 0) return "None";
  const ConfigTableInfo* t = FindConfigTable(number);
  // The null test has to guard the read of the name. The fallback keeps the number visible in the
  // result, and it cannot be confused with a known table, because every table name starts with a
  // letter while the digits start with a figure or a minus sign.
  return t ? std::string(t->name) : std::to_string(number);
}
