/*
 * Supplies the table that pairs message ids with full protobuf type names for the core and social
 * modules, and gathers it with the tables of the other modules. The types are held as text, so
 * nothing in a row refers to the generated class it names; a separate list of function addresses
 * makes that connection. Asking for the table goes through the code that uses this list, and
 * KnownMsgIdTypeTables takes the same way in. The names are meant for a lookup in the generated
 * descriptor pool, such as NewMessage does, and that finds only modules linked into the program.
 */
#include "protocol/message_id_types.h"

#include "core/module_core.pb.h"
#include "fight/module_fight.pb.h"
#include "find_emperor/module_find_emperor.pb.h"
#include "friend/module_friend.pb.h"
#include "government/module_government.pb.h"
#include "guild/module_guild.pb.h"
#include "guqin/module_guqin.pb.h"
#include "harem/module_harem.pb.h"

namespace protocol {

namespace {

// Naming one type of each module keeps its generated code linked, so that its types and
// id enumeration are in the generated pool wherever this table is used.
using EnumDescriptorFn = const google::protobuf::EnumDescriptor* (*)();
// Every module prefix used in kCoreAndSocial needs an entry here. The rows name their types only
// as strings, which the linker cannot follow, so with a static library a module without an entry
// may be left out of the program. NewMessage would then log an error and return null for its
// types, although the row itself looks right. Which descriptor function is named makes no
// difference, as one reference brings in the whole generated source: the entry for module_fight
// names its action enumeration, since its messages here travel under ids among those of
// module_core, such as 1053 and 1057.
constexpr EnumDescriptorFn kLinkedModules[] = {
    &module_core::MSGID_MODULE_CORE_descriptor,
    &module_fight::EFightAction_descriptor,
    &module_find_emperor::MSGID_MODULE_FIND_EMPEROR_descriptor,
    &module_friend::MSGID_MODULE_FRIEND_descriptor,
    &module_government::MSGID_MODULE_GOVERNMENT_descriptor,
    &module_guild::MSGID_MODULE_GUILD_descriptor,
    &module_guqin::MSGID_MODULE_GUQIN_descriptor,
    &module_harem::MSGID_MODULE_HAREM_descriptor,
};

// Ids without a type (block bounds, 1051, 1052, 14381) are left out.
constexpr MsgIdType kCoreAndSocial[] = {
    {1025, "module_core.PBMsgLoginInfoReq"},  // ID_LOGIN_INFO_REQ
    {1029, "module_core.PBMsgCreateRoleReq"},  // ID_CREATE_ROLE_REQ
    {1030, "module_core.PBMsgCreateRoleRes"},  // ID_CREATE_ROLE_RES
    {1032, "module_core.PBMsgRoleBaseInfoRes"},  // ID_ROLE_BASE_RES
    {1033, "module_core.PBDebugCommandReq"},  // ID_COMMON_DEBUG
    {1035, "module_core.PBMsgFetchLedraItemReq"},  // ID_FETCH_LEDRA_ITEM_REQ
    {1036, "module_core.PBMsgFetchLedraItemRes"},  // ID_FETCH_LEDRA_ITEM_RES
    {1037, "module_core.PBMsgClientCloseSocketNotice"},  // ID_CLIENT_CLOSE_SOCKET_NOTICE
    {1038, "module_core.PBMsgServerCloseSocketNotice"},  // ID_SERVER_CLOSE_SOCKET_NOTICE
    {1039, "module_core.PBMsgCommonErrorCode"},  // ID_ERR_CODE_NOTICE
    {1041, "module_core.PBMsgRoleNumericalValueNotify"},  // ID_PLAYER_NUMERICAL_NOTIFY
    {1042, "module_core.PBMsgPlayerSessionIDNotify"},  // ID_PLAYER_SESSION_NOTIFY
    {1043, "module_core.PBMsgPlayerEnergyRefreshTimeReq"},  // ID_PLAYER_REFRESH_TIME_REQ
    {1044, "module_core.PBMsgBroadCast"},  // ID_S2C_BROADCAST_GLOBAL
    {1045, "module_core.PBMsgServerNotice"},  // ID_S2C_GM_NOTICE
    {1046, "module_core.PBMsgRoleBaseSyncNotify"},  // ID_S2C_ROLEBASE_SYNC_NOTIFY
    {1047, "module_core.PBMsgRoleVipRes"},  // ID_S2C_ROLE_VIP_RES
    {1048, "module_core.PBMsgGetRoleVipReq"},  // ID_C2S_ROLE_VIP_REQ
    {1049, "module_core.PBMsgChangeRoleClientDataReq"},  // ID_C2S_CHANGE_CLIENT_DATA_REQ
    {1050, "module_core.PBMsgRoleDropNotify"},  // ID_S2C_DROP_NOTIFY
    {1053, "module_fight.PBMsgC2SLoadFightReport"},  // ID_C2S_LOAD_FIGHT_REPORT
    {1054, "module_fight.PBMsgS2CLoadFightReport"},  // ID_S2C_LOAD_FIGHT_REPORT
    {1061, "module_fight.PBMsgS2CLoadFightReport"},  // ID_S2C_LOAD_FIGHT_REPORT2
    {1055, "module_core.PBMsgRoleLevelUpNotify"},  // ID_ROLE_LEVEL_UP_NOTIFY
    {1056, "module_fight.PBMsgRoleFightWithNPC"},  // ID_ROLE_FIGHT_WITH_NPC_DEBUG
    {1057, "module_fight.PBMsgFirstFightReq"},  // ID_FIRST_FIGHT_REQ
    {1058, "module_fight.PBMsgFirstFightRes"},  // ID_FIRST_FIGHT_RES
    {1059, "module_core.PBMsgVipGetAwardReq"},  // ID_C2S_ROLE_VIP_GET_AWARD_REQ
    {1060, "module_core.PBMsgVipGetAwardRes"},  // ID_S2C_ROLE_VIP_GET_AWARD_RES
    {1062, "module_core.PBMsgVipAwardCountNotify"},  // ID_S2C_ROLE_VIP_AWARD_NOTIFY
    {1063, "module_core.PBMsgModuleStatusNotify"},  // ID_S2C_MODULE_STATUS_NOTIFY
    {1064, "module_core.PBMsgActiveListNotify"},  // ID_S2C_ACTIVE_LIST_NOTIFY
    {1065, "module_core.PBMsgPlayerEventRecord"},  // ID_C2S_GAME_EVENT_RECORD
    {1066, "module_core.PBMsgActiveListNotifyOnLogin"},  // ID_S2C_ACTIVE_LIST_NOTIFY_ONLOGIN
    {1067, "module_core.PBMsgTimeVerifyReq"},  // ID_C2S_TIME_VERIFY_REQ
    {1068, "module_core.PBMsgTimeVerifyRes"},  // ID_S2C_TIME_VERIFY_RES
    {1069, "module_core.PBMsgActiveOpenReq"},  // ID_C2S_ACTIVE_OPEN_REQ
    {1072, "module_core.PBMsgHeroDetailInfoReq"},  // ID_C2S_HERO_DETIAL_INFO_REQ
    {1073, "module_core.PBMsgHeroDetailInfoRes"},  // ID_S2C_HERO_DETAIL_INFO_RES
    {1074, "module_core.PBMsgNumericalRefreshNotify"},  // ID_S2C_NUMERICAL_REFRESH_NOTIFY
    {1075, "module_core.PBMsgVipBuyInfoReq"},  // ID_VIP_BUY_INFO_REQ
    {1076, "module_core.PBMsgVipBuyInfoRes"},  // ID_VIP_BUY_INFO_RES
    {1077, "module_core.PBMsgC2SChargeEndReq"},  // ID_C2S_CHARGE_END
    {1078, "module_core.PBMsgVipBuyReq"},  // ID_VIP_BUY_REQ
    {1079, "module_core.PBMsgPlayerSettingsReq"},  // ID_C2S_PLAYER_SETTINGS_REQ
    {1080, "module_core.PBMsgPlayerSettingsRes"},  // ID_S2C_PLAYER_SETTINGS_RES
    {1081, "module_core.PBMsgChangeCustomFaceVersionReq"},  // ID_CHANGE_CUSTOM_FACE_VERSION_REQ
    {1082, "module_core.PBMsgChangeCustomFaceVersionRes"},  // ID_CHANGE_CUSTOM_FACE_VERSION_RES
    {1083, "module_core.PBMsgRoleListNotify"},  // ID_S2C_ROLE_LIST_NOTIFY
    {15249, "module_find_emperor.PBEnterEmperorReq"},  // ID_ENTER_EMPEROR_REQ
    {15250, "module_find_emperor.PBEnterEmperorRes"},  // ID_ENTER_EMPEROR_RES
    {15251, "module_find_emperor.PBEmperorFightBattleReq"},  // ID_EMPEROR_FIGHT_BATTLE_REQ
    {15252, "module_find_emperor.PBEmperorFightBattleRes"},  // ID_EMPEROR_FIGHT_BATTLE_RES
    {15253, "module_find_emperor.PBEmperorFightBattleResultReq"},  // ID_EMPEROR_FIGHT_BATTLE_RESULT_REQ
    {15254, "module_find_emperor.PBEmperorFightBattleResultRes"},  // ID_EMPEROR_FIGHT_BATTLE_RESULT_RES
    {15255, "module_find_emperor.PBEmperorFightBossReq"},  // ID_EMPEROR_FIGHT_BOSS_REQ
    {15256, "module_find_emperor.PBEmperorFightBossRes"},  // ID_EMPEROR_FIGHT_BOSS_RES
    {15257, "module_find_emperor.PBEmperorFightBossResultReq"},  // ID_EMPEROR_FIGHT_BOSS_RESULT_REQ
    {15258, "module_find_emperor.PBEmperorFightBossResultRes"},  // ID_EMPEROR_FIGHT_BOSS_RESULT_RES
    {15259, "module_find_emperor.PBEmperorResetReq"},  // ID_EMPEROR_RESET_REQ
    {15260, "module_find_emperor.PBEmperorResetRes"},  // ID_EMPEROR_RESET_RES
    {15261, "module_find_emperor.PBMsgEmperorBuyResetNumReq"},  // ID_EMPEROR_BUY_RESET_NUM_REQ
    {15262, "module_find_emperor.PBMsgEmperorBuyResetNumRes"},  // ID_EMPEROR_BUY_RESET_NUM_RES
    {3073, "module_friend.PBMsgC2SQueryListReq"},  // ID_C2S_FRIENDS_QUERY_LIST_REQ
    {3074, "module_friend.PBMsgS2CQueryListRes"},  // ID_S2C_FRIENDS_QUERY_LIST_RES
    {3077, "module_friend.PBMsgC2SAddPeopleReq"},  // ID_C2S_FRIENDS_ADD_REQ
    {3078, "module_friend.PBMsgS2CAddPeopleRes"},  // ID_S2C_FRIENDS_ADD_RES
    {3079, "module_friend.PBMsgC2SDelPeopleReq"},  // ID_C2S_FRIENDS_DEL_REQ
    {3080, "module_friend.PBMsgS2CDelPeopleRes"},  // ID_S2C_FRIENDS_DEL_RES
    {3081, "module_friend.PBMsgC2SAgreeFriendReq"},  // ID_C2S_FRIENDS_AGREE_ADD_REQ
    {3082, "module_friend.PBMsgS2CAgreeFriendRes"},  // ID_S2C_FRIENDS_AGREE_ADD_RES
    {3083, "module_friend.PBMsgC2SRefuseFriendReq"},  // ID_C2S_FRIENDS_REFUSE_ADD_REQ
    {3084, "module_friend.PBMsgS2CRefuseFriendRes"},  // ID_S2C_FRIENDS_REFUSE_ADD_RES
    {3085, "module_friend.PBMsgS2CAddPeopleNotify"},  // ID_S2C_FRIENDS_ADD_PEOPLE_NOTIFY
    {3086, "module_friend.PBMsgS2CDelPeopleNotify"},  // ID_S2C_FRIENDS_DEL_PEOPLE_NOTIFY
    {3087, "module_friend.PBMsgS2CAgreeFriendNotify"},  // ID_S2C_FRIENDS_AGREE_ADD_NOTIFY
    {3088, "module_friend.PBMsgS2CRefuseFriendNotify"},  // ID_S2C_FRIENDS_REFUSE_ADD_NOTIFY
    {3089, "module_friend.PBMsgC2SSendPropsReq"},  // ID_C2S_FRIENDS_SEND_PROPS_REQ
    {3090, "module_friend.PBMsgS2CSendPropsRes"},  // ID_S2C_FRIENDS_SEND_PROPS_RES
    {3091, "module_friend.PBMsgC2SAcceptPropsReq"},  // ID_C2S_FRIENDS_ACCEPT_PROPS_REQ
    {3092, "module_friend.PBMsgS2CAcceptPropsRes"},  // ID_S2C_FRIENDS_ACCEPT_PROPS_RES
    {3093, "module_friend.PBMsgS2CRecvPropsNotify"},  // ID_S2C_FRIENDS_RECV_PROPS_NOTIFY
    {3094, "module_friend.PBMsgC2SSearchPeopleReq"},  // ID_C2S_FRIENDS_SERACH_REQ
    {3095, "module_friend.PBMsgS2CSearchPeopleRes"},  // ID_S2C_FRIENDS_SERACH_RES
    {3096, "module_friend.PBMsgC2SRefreshListReq"},  // ID_C2S_FRIENDS_REFRESH_LIST_REQ
    {3097, "module_friend.PBMsgS2CRefreshListRes"},  // ID_S2C_FRIENDS_REFRESH_LIST_RES
    {3098, "module_friend.PBMsgS2CRefreshFriendListNotify"},  // ID_S2C_REFRESH_FRIEND_LIST_NOTIFY
    {3099, "module_friend.PBMsgS2CQinganRefreshNotify"},  // ID_S2C_QINGAN_REFRESH_NOTIFY
    {3100, "module_friend.PBMsgC2SFriendFightReq"},  // ID_C2S_FRIENDS_FIGHT_REQ
    {3101, "module_friend.PBMsgS2CFriendFightRes"},  // ID_S2C_FRIENDS_FIGHT_RES
    {13825, "module_government.PBMsgGetGovermentClassListReq"},  // ID_MODULE_GOVERNMENT_CLASS_LIST_REQ
    {13826, "module_government.PBMsgGetGovermentClassListRes"},  // ID_MODULE_GOVERNMENT_CLASS_LIST_RES
    {13827, "module_government.PBMsgGetGovermentClassSalary"},  // ID_MODULE_GOVERNMENT_CLASS_SALARY_GET_REQ
    {13828, "module_government.PBMsgGetGovermentClassSalaryRes"},  // ID_MODULE_GOVERNMENT_CLASS_SALARY_GET_RES
    {14081, "module_guild.PBMsgCreateGuildReq"},  // ID_CREATE_GUILD_REQ
    {14082, "module_guild.PBMsgCreateGuildRes"},  // ID_CREATE_GUILD_RES
    {14083, "module_guild.PBMsgGetJoinGuildListReq"},  // ID_GET_JOIN_GUILD_LIST_REQ
    {14084, "module_guild.PBMsgGetJoinGuildListRes"},  // ID_GET_JOIN_GUILD_LIST_RES
    {14085, "module_guild.PBMsgJoinGuildReq"},  // ID_JOIN_GUILD_REQ
    {14086, "module_guild.PBMsgJoinGuildRes"},  // ID_JOIN_GUILD_RES
    {14087, "module_guild.PBMsgEnterGuildReq"},  // ID_ENTER_GUILD_REQ
    {14088, "module_guild.PBMsgEnterGuildRes"},  // ID_ENTER_GUILD_RES
    {14089, "module_guild.PBMsgEnterGuildStudyReq"},  // ID_ENTER_GUILD_STUDY_REQ
    {14090, "module_guild.PBMsgEnterGuildStudyRes"},  // ID_ENTER_GUILD_STUDY_RES
    {14091, "module_guild.PBMsgGuildStudyReq"},  // ID_GUILD_STUDY_REQ
    {14092, "module_guild.PBMsgGuildStudyRes"},  // ID_GUILD_STUDY_RES
    {14093, "module_guild.PBMsgGetStudyAwardReq"},  // ID_GET_STUDY_AWARD_REQ
    {14094, "module_guild.PBMsgGetStudyAwardRes"},  // ID_GET_STUDY_AWARD_RES
    {14095, "module_guild.PBMsgEnterGuildBuildReq"},  // ID_ENTER_GUILD_BUILD_REQ
    {14096, "module_guild.PBMsgEnterGuildBuildRes"},  // ID_ENTER_GUILD_BUILD_RES
    {14097, "module_guild.PBMsgGuildBuildReq"},  // ID_GUILD_BUILD_REQ
    {14098, "module_guild.PBMsgGuildBuildRes"},  // ID_GUILD_BUILD_RES
    {14099, "module_guild.PBMsgHandleGuildApplicationReq"},  // ID_HANDLE_GUILD_APPLICATION_REQ
    {14100, "module_guild.PBMsgHandleGuildApplicationRes"},  // ID_HANDLE_GUILD_APPLICATION_RES
    {14101, "module_guild.PBMsgGuildMemberManageReq"},  // ID_GUILD_MEMBER_MANAGE_REQ
    {14102, "module_guild.PBMsgGuildMemberManageRes"},  // ID_GUILD_MEMBER_MANAGE_RES
    {14103, "module_guild.PBMsgModifyGuildBriefReq"},  // ID_MODIFY_GUILD_BRIEF_REQ
    {14104, "module_guild.PBMsgModifyGuildBriefRes"},  // ID_MODIFY_GUILD_BRIEF_RES
    {14105, "module_guild.PBMsgGuildApplyLevelLimitReq"},  // ID_GUILD_APPLY_LEVEL_LIMIT_REQ
    {14106, "module_guild.PBMsgGuildApplyLevelLimitRes"},  // ID_GUILD_APPLY_LEVEL_LIMIT_RES
    {14107, "module_guild.PBMsgQuitGuildReq"},  // ID_QUIT_GUILD_REQ
    {14108, "module_guild.PBMsgQuitGuildRes"},  // ID_QUIT_GUILD_RES
    {14109, "module_guild.PBMsgGetGuildApplicationReq"},  // ID_GET_GUILD_APPLICATION_REQ
    {14110, "module_guild.PBMsgGetGuildApplicationRes"},  // ID_GET_GUILD_APPLICATION_RES
    {14111, "module_guild.PBMsgGetGuildLogReq"},  // ID_GET_GUILD_LOG_REQ
    {14112, "module_guild.PBMsgGetGuildLogRes"},  // ID_GET_GUILD_LOG_RES
    {14113, "module_guild.PBMsgSearchGuildReq"},  // ID_SEARCH_GUILD_REQ
    {14114, "module_guild.PBMsgSearchGuildRes"},  // ID_SEARCH_GUILD_RES
    {14115, "module_guild.PBMsgAppointGuildPositionReq"},  // ID_APPOINT_GUILD_POSITION_REQ
    {14116, "module_guild.PBMsgAppointGuildPositionRes"},  // ID_APPOINT_GUILD_POSITION_RES
    {14117, "module_guild.PBMsgEnterGuildBossReq"},  // ID_ENTER_GUILD_BOSS_REQ
    {14118, "module_guild.PBMsgEnterGuildBossRes"},  // ID_ENTER_GUILD_BOSS_RES
    {14119, "module_guild.PBMsgGuildDamageRankReq"},  // ID_GUILD_DAMAGE_RANK_REQ
    {14120, "module_guild.PBMsgGuildDamageRankRes"},  // ID_GUILD_DAMAGE_RANK_RES
    {14121, "module_guild.PBMsgGuildBossAwardReq"},  // ID_GUILD_BOSS_AWARD_REQ
    {14122, "module_guild.PBMsgGuildBossAwardRes"},  // ID_GUILD_BOSS_AWARD_RES
    {14123, "module_guild.PBMsgGuildFightReq"},  // ID_GUILD_FIGHT_REQ
    {14124, "module_guild.PBMsgGuildFightRes"},  // ID_GUILD_FIGHT_RES
    {14125, "module_guild.PBMsgSetGuildTitleReq"},  // ID_SET_GUILD_TITLE_REQ
    {14126, "module_guild.PBMsgSetGuildTitleRes"},  // ID_SET_GUILD_TITLE_RES
    {14127, "module_guild.PBMsgGuildBossSetReq"},  // ID_SET_GUILD_BOSS_REQ
    {14128, "module_guild.PBMsgGuildBossSetRes"},  // ID_SET_GUILD_BOSS_RES
    {14129, "module_guild.PBMsgGuildBossBoxListReq"},  // ID_GUILD_BOSS_BOX_LIST_REQ
    {14130, "module_guild.PBMsgGuildBossBoxListRes"},  // ID_GUILD_BOSS_BOX_LIST_RES
    {14131, "module_guild.PBMsgGetBossBoxAwardReq"},  // ID_GET_GUILD_BOSS_BOX_AWARD_REQ
    {14132, "module_guild.PBMsgGetBossBoxAwardRes"},  // ID_GET_GUILD_BOSS_BOX_AWARD_RES
    {14133, "module_guild.PBMsgBuyGuildBossFightNumReq"},  // ID_BUY_GUILD_BOSS_FIGHT_NUM_REQ
    {14134, "module_guild.PBMsgBuyGuildBossFightNumRes"},  // ID_BUY_GUILD_BOSS_FIGHT_NUM_RES
    {15665, "module_guqin.PBMsgGuqinInfoReq"},  // ID_C2S_GUQIN_INFO_REQ
    {15666, "module_guqin.PBMsgGuqinInfoRes"},  // ID_S2C_GUQIN_INFO_RES
    {15667, "module_guqin.PBMsgGuqinUpgradeReq"},  // ID_C2S_GUQIN_UPGRADE_REQ
    {15668, "module_guqin.PBMsgGuqinUpgradeRes"},  // ID_S2C_GUQIN_UPGRADE_RES
    {15669, "module_guqin.PBMsgOpenNotify"},  // ID_S2C_GUQIN_POEM_OPENED_NOTIFY
    {15670, "module_guqin.PBMsgGuqinOpenPoemReq"},  // ID_C2S_GUQIN_OPEN_POEM_REQ
    {15671, "module_guqin.PBMsgGuqinOpenPoemRes"},  // ID_S2C_GUQIN_OPEN_POEM_RES
    {14369, "module_harem.PBHaremInfoReq"},  // ID_C2S_HAREM_INFO_REQ
    {14370, "module_harem.PBHaremInfoRes"},  // ID_S2C_HAREM_INFO_RES
    {14371, "module_harem.PBHaremExploreEventReq"},  // ID_C2S_HAREM_EXPLORE_EVENT_REQ
    {14372, "module_harem.PBHaremExploreEventRes"},  // ID_S2C_HAREM_EXPLORE_EVENT_RES
    {14373, "module_harem.PBHaremEnterConsumePointReq"},  // ID_C2S_HAREM_ENTER_CONSUME_POINT_REQ
    {14374, "module_harem.PBHaremEnterConsumePointRes"},  // ID_S2C_HAREM_ENTER_CONSUME_POINT_RES
    {14375, "module_harem.PBHaremTouZiReq"},  // ID_C2S_HAREM_TOUZI_REQ
    {14376, "module_harem.PBHaremTouZiRes"},  // ID_S2C_HAREM_TOUZI_RES
    {14377, "module_harem.PBHaremCaiQuanReq"},  // ID_C2S_HAREM_CAIQUAN_REQ
    {14378, "module_harem.PBHaremCaiQuanRes"},  // ID_S2C_HAREM_CAIQUAN_RES
    {14379, "module_harem.PBHaremCaiMiReq"},  // ID_C2S_HAREM_CAIMI_REQ
    {14380, "module_harem.PBHaremCaiMiRes"},  // ID_S2C_HAREM_CAIMI_RES
};

}  // namespace

// The returned span views a constant array with static storage, so it stays valid for the whole
// run and callers may keep it without copying the rows. The type names in it view string literals
// and live as long. The static below is initialised on the first call, and the language makes that
// initialisation happen once even if several threads arrive together.
std::span<const MsgIdType> CoreAndSocialMsgIdTypes() {
  // Only their addresses are taken: a call would build each module's descriptors.
  static const bool linked = [] {
    // What counts is that this loop exists in the compiled code: it refers to the address list,
    // and through it to every module, when the program is linked. Running it has no further
    // effect.
    for (EnumDescriptorFn descriptor : kLinkedModules) {
      // A store to a volatile object counts as observable behaviour, so the compiler has to keep
      // it and the read of the address that feeds it. With a plain local variable the whole loop
      // could be optimised away, and the references to the modules could go with it.
      volatile EnumDescriptorFn kept = descriptor;
      // Counts as a use of the variable, which keeps the compiler from warning that it is set but
      // never used. As kept is volatile, the value may be read once more here, which does no harm.
      static_cast<void>(kept);
    }
    // The value carries no information. The lambda returns something only so that it can
    // initialise a static variable, which is what limits the loop to a single run.
    return true;
  }();
  // Nothing reads the flag, so this marks it as used and avoids a warning.
  static_cast<void>(linked);
  // The rows are not sorted by id: 1061 stands between 1054 and 1055, and 3073 follows 15262. A
  // lookup has to scan them or build its own index, as a binary search would miss entries. Nor
  // does a type lead back to a single id, since 1054 and 1061 both carry
  // module_fight.PBMsgS2CLoadFightReport. An id above 65535 fails to compile, because the braces
  // allow no narrowing to uint16_t, but a misspelt type name compiles and shows only when the name
  // is looked up.
  return kCoreAndSocial;
}

// Each call builds a new vector, but only of spans: the rows themselves are not copied. A caller
// that looks up ids often does better to keep the result, or an index made from it, than to call
// this for every message.
std::vector<std::span<const MsgIdType>> KnownMsgIdTypeTables() {
  // The first table is fetched through its function instead of naming kCoreAndSocial directly, so
  // that the linking step above runs on this path as well. Code that walks all the tables has to
  // allow for rows with an empty type, which MsgIdType permits for ids that carry no message; the
  // table in this file has none, so testing with it alone would not show that case. A table for
  // more modules needs its function declared in the header and its call added to this list, or
  // lookups that rely on the list will not see its ids.
  return {CoreAndSocialMsgIdTypes(), ActivityCampaignTradeMsgIdTypes(), HeroShopPalaceMsgIdTypes()};
}

}  // namespace protocol
