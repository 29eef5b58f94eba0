/*
 * Turns the server's messages about the role into player state, events and panels. Register ties
 * each message id to a static handler, which the network manager then calls with the decoded
 * message. Handlers that change the player's main data go through PlayerMessages, and the two with
 * events tied to the fill pass a callback, so that those events are posted at the right point of
 * it. Login state lives in MainState, the loading wait in NetManager and the time-out in WQTime,
 * and all three have to be settled when a login is answered. The handlers keep no state of their
 * own.
 */
#include "handlers/role_receive.h"

#include <string>
#include <vector>

#include "active/module_active.pb.h"
#include "config/tables/chat.h"
#include "core/game_status.h"
#include "core/main_state.h"
#include "core/module_core.pb.h"
#include "core/msg_id.h"
#include "core/trigger_sender.h"
#include "core/wq_time.h"
#include "define/module_define.pb.h"
#include "engine/debug.h"
#include "handlers/handler_shapes.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "net/net_services.h"
#include "player/model/config_tables.h"
#include "player/model/equip_team.h"
#include "player/model/player_data.h"
#include "player/player_messages.h"
#include "player/reddot/red_dot_manager.h"
#include "player/settings/switch_mnager.h"

using namespace handlers;

namespace {

// The login is answered: its time-out and its wait end.
void EndLoginWait(EMLoginStatus status) {
  // The status is what code waiting for the login looks at. The wait and the time-out have to end
  // with it, or "LoginTimeOut" would stay registered after the server has answered.
  MainState::g_isLogin = status;
  NetManager::Instance().DisableLoadingNet(1);
  WQTime::Unregister("LoginTimeOut");
}

// Reports one step of the start-up sequence: the event is fixed to EVENT_STARTUNITY and only the
// step and its description vary.
void Statistic(net::StatisticEvent step, const std::string& desc) {
  net::NetServices::bridge().actionStatistic(net::StatisticEvent::EVENT_STARTUNITY, 0, step, desc);
}

}  // namespace

// Has to run before the first of these messages arrives. The template argument is the type a
// handler receives, so it must match both the id and the handler's signature.
void RoleReceive::Register(NetManager& manager) {
  using namespace module_core;
  manager.Register<PBMsgCreateRoleRes>(ID_CREATE_ROLE_RES, ReceiveCreateRoleInfo);
  manager.Register<PBMsgRoleBaseInfoRes>(ID_ROLE_BASE_RES, OnReceiveRoleBase);
  manager.Register<PBMsgRoleNumericalValueNotify>(ID_PLAYER_NUMERICAL_NOTIFY, OnReceiveRoleNumericalNotify);
  manager.Register<PBMsgBroadCast>(ID_S2C_BROADCAST_GLOBAL, OnBroadcast);
  manager.Register<PBMsgServerNotice>(ID_S2C_GM_NOTICE, OnGMNotice);
  manager.Register<PBMsgRoleLevelUpNotify>(ID_ROLE_LEVEL_UP_NOTIFY, OnLevelUpMotify);
  manager.Register<PBMsgModuleStatusNotify>(ID_S2C_MODULE_STATUS_NOTIFY, onActiveSwitch);
  manager.Register<PBMsgActiveListNotify>(ID_S2C_ACTIVE_LIST_NOTIFY, onActiveNotify);
  manager.Register<PBMsgActiveListNotifyOnLogin>(ID_S2C_ACTIVE_LIST_NOTIFY_ONLOGIN, onActiveLogin);
  manager.Register<PBMsgHeroDetailInfoRes>(ID_S2C_HERO_DETAIL_INFO_RES, onRankRoleInfo);
  manager.Register<PBMsgNumericalRefreshNotify>(ID_S2C_NUMERICAL_REFRESH_NOTIFY, OnNumericalRefreshNotify);
  manager.Register<PBMsgPlayerSettingsRes>(ID_S2C_PLAYER_SETTINGS_RES, OnIsShwoVIP);
  manager.Register<PBMsgRoleListNotify>(ID_S2C_ROLE_LIST_NOTIFY, VieRoleName);
}

void RoleReceive::ReceiveCreateRoleInfo(uint16_t, const std::shared_ptr<module_core::PBMsgCreateRoleRes>&) {
  // The account has no role yet, so the login ends in EM_CREATEROLE instead of EM_LOGINON. The
  // steps are those of EndLoginWait, with the first battle requested before the time-out is
  // removed.
  MainState::g_isLogin = EM_CREATEROLE;
  NetManager::Instance().DisableLoadingNet(1);
  NetManager::Instance().GameRequest().ReqFirstBattle();
  WQTime::Unregister("LoginTimeOut");
}

void RoleReceive::OnReceiveRoleBase(uint16_t, const std::shared_ptr<module_core::PBMsgRoleBaseInfoRes>& res) {
  GameStatus::RefreshAppStoreShielding();
  // The wait ends before the player is filled, so the status already reads EM_LOGINON while the
  // callbacks and events of the fill run.
  EndLoginWait(EM_LOGINON);
  OnReceiveRoleBaseImp(*res);
  LoginBridge& bridge = HandlerServices::bridge();
  // Asked only after the fill. A role that is not yet inited reports its creation first, and the
  // two reports below follow in either case.
  if (!bridge.roleInited()) {
    bridge.createRoleStatistic();
    Statistic(net::StatisticEvent::STARTUNITY_STEP_CREATEROLE_COMPLETE, "Script_NetGameReceive_CREATEROLECOMPLETE");
  }
  bridge.enterGameStatistic();
  Statistic(net::StatisticEvent::STARTUNITY_STEP_LOGINGAME_FINISH, "Script_NetGameReceive_ReceiveRoleBase");
}

void RoleReceive::OnReceiveRoleBaseImp(const module_core::PBMsgRoleBaseInfoRes& msg) {
  // Name and id of the account, not of the role: a reply with user_name "acct-9" and role name
  // "Consort Mei" stores "acct-9".
  MainState::last_username = msg.user_name();
  MainState::last_userId = msg.user_id();
  LoginBridge& bridge = HandlerServices::bridge();
  HandlerFeatures& features = HandlerServices::features();
  // The player state's own fill (identity, numbers, packages, teams, bag, tasks,
  // pets), then these events, then its dots, resonance and VIP-display setting.
  PlayerMessages::OnRoleBaseInfo(msg, [&] {
    // The callback captures msg, bridge and features by reference, so it must run before
    // OnRoleBaseInfo returns and must not be kept for later.
    engine::Debug::Log("receive role base !!!!!");
    bridge.setUser(msg.user_name(), std::to_string(msg.user_id()));
    features.InitStoryAndGuideRecords();

    // From here on the events tell the screens to read the player again. They belong inside the
    // callback because the data they announce has been filled by then.
    Post(MsgID::MAIL_REFRESH_TAG);
    Post(MsgID::UPDATE_ROLE_BASE_INFO);
    Post(MsgID::UPDATE_HERO_LIST);
    Post(MsgID::UPDATE_HERO_TEAM);
    Post(MsgID::LOCALPHOTO_CHANGE);
    Post(MsgID::EQUIP_TEAM_REFRESH);
    Post(MsgID::SGLY_RED_DOT);
    // The argument order is day, remaining, begin, end, which differs from the order begin, end,
    // remaining in which one might expect them.
    features.SetSevenDayInfo(msg.login_day(), msg.seven_remain_time(), msg.seven_begin_time(), msg.seven_end_time());
    Post(MsgID::TASK_ICON_REFRESH);

    auto trigger = std::make_shared<Bundle>();
    // Stored as int32_t, so a listener has to read "trigger" back as that type and not as the
    // enum.
    trigger->setValue("trigger", static_cast<int32_t>(ENTER_GAME));
    Post(MsgID::GUIDE_TRIGGER, trigger);
  });

  // Set after OnRoleBaseInfo has returned, so whoever sees the flag finds the player filled.
  bridge.setLoginHasRespond(true);
  features.ShowChatMini("chat_init");
}

void RoleReceive::OnReceiveRoleNumericalNotify(
    uint16_t, const std::shared_ptr<module_core::PBMsgRoleNumericalValueNotify>& notify) {
  // Without the numerical block there is nothing to apply, so neither the player nor the screens
  // are touched.
  if (!notify || !notify->has_numerical()) return;
  const module_core::PBRoleNumericalValue& numerical = notify->numerical();
  const int32_t newLevel = numerical.level();
  // Must be read before OnRoleNumericalNotify, which brings in the new numbers; read afterwards,
  // both levels would be equal and no level trigger would be sent.
  const int32_t oldLevel = PlayerData::Instance().level;
  PlayerMessages::OnRoleNumericalNotify(*notify, [&] {
    Post(MsgID::UPDATE_ROLE_BASE_INFO);
    Post(MsgID::SGLY_RED_DOT);
    // Only a rise counts. Going from 17 to 18 sends all five triggers and the gift refresh; 18 to
    // 18, as when only silver changed, sends none.
    if (oldLevel < newLevel) {
      for (eGuideTrigger t : {REACH_LEVEL, hero_to_team_index, qingpu_avalible, hero_support_avilabe,
                              diamond_chouka_available}) {
        TriggerSender::SendTrigger(t);
      }
      Post(MsgID::NEW_HAND_GIFT_REFRESH);
    }
    // Guild events are posted only if the push carries guild data. InGuild is asked inside the
    // callback, so it decides between a new contribution and having been kicked; the base event
    // follows both.
    if (numerical.has_guild()) {
      Post(PlayerData::Instance().InGuild() ? MsgID::UPDATE_GUILD_CONTRIBUTION : MsgID::GUILD_KICKED);
      Post(MsgID::GUILD_BASE_NOTIFY);
    }
  });
}

void RoleReceive::OnLevelUpMotify(uint16_t, const std::shared_ptr<module_core::PBMsgRoleLevelUpNotify>& notify) {
  PlayerData& player = PlayerData::Instance();
  // Flag and data are stored before the events are posted, so a listener can read them from the
  // player; the events themselves carry nothing.
  player.isLevelUp = true;
  player.levelUpData = *notify;
  Post(MsgID::ROLE_LEVELUP_UPDATE);
  Post(MsgID::ACTIVE_WELFARE);
}

void RoleReceive::OnNumericalRefreshNotify(uint16_t, const std::shared_ptr<module_core::PBMsgNumericalRefreshNotify>&) {
  // The push is only a signal: its content is ignored and the energy refresh time is requested
  // from the server.
  NetManager::Instance().GameRequest().PlayerEnergyRefreshTime();
}

void RoleReceive::VieRoleName(uint16_t, const std::shared_ptr<module_core::PBMsgRoleListNotify>& notify) {
  HandlerUi& ui = HandlerServices::ui();
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("VieRoleRes", notify);
  // Compared before ChangePanel below, which replaces the current scene. "IsAlert" is false when
  // coming from the login panel and true from anywhere else.
  bundle->setValue("IsAlert", ui.GetCurrentScenePath() != "panels/LoginPanel");
  ui.ChangePanel("panels/VieRolePanel", bundle);
}

void RoleReceive::OnBroadcast(uint16_t, const std::shared_ptr<module_core::PBMsgBroadCast>& msg) {
  BroadcastConfig* table = ConfigTable<BroadcastConfig>();
  // A missing table and an unknown key both end as a null pointer, so the check below covers them
  // together with an empty text. In each case the key is logged and nothing is shown.
  const std::string* content = table ? table->getBroadcastContent(msg->key()) : nullptr;
  if (!content || content->empty()) {
    engine::Debug::LogError("broadcast: no text for key " + std::to_string(msg->key()));
    return;
  }
  // The message carries only a key and values. They are gathered here for EnrichString, which
  // combines them with the table's text.
  CommonData data;
  data.Info1 = msg->info1();
  data.Info2 = msg->info2();
  data.Value1 = msg->value1();
  data.Value2 = msg->value2();
  data.Value3 = msg->value3();
  const std::string text = HandlerServices::text().EnrichString(*content, data);
  HandlerFeatures& features = HandlerServices::features();
  // Held back only when delaying is on, the key is 103 or 107, and value3 names the player's own
  // role. For role 1207, key 103 with value3 1207 is cached, while value3 1208 is shown at once.
  if (features.DelayBroadcast() && (msg->key() == 103 || msg->key() == 107) &&
      msg->value3() == PlayerData::Instance().roleId) {
    features.CacheBroadcast(text);
    return;
  }
  HandlerServices::ui().ShowBroadcast(text);
}

void RoleReceive::OnGMNotice(uint16_t, const std::shared_ptr<module_core::PBMsgServerNotice>& msg) {
  // The notice arrives as finished text, so there is no table lookup and no delay as in
  // OnBroadcast.
  HandlerServices::ui().ShowBroadcast(msg->notice());
}

void RoleReceive::onActiveSwitch(uint16_t, const std::shared_ptr<module_core::PBMsgModuleStatusNotify>& msg) {
  GameStatus::Instance().PBMsgModuleStatusNotify(msg.get());
  PlayerData& player = PlayerData::Instance();
  // The refresh's listeners see the new list with the flags of the previous push.
  player.ActiveSwitch.emplace(msg->module_status().begin(), msg->module_status().end());
  Post(MsgID::ACTIVE_REFRESH);
  PlayerMessages::OnModuleStatusNotify(*msg);
  // Posted after OnModuleStatusNotify, so these listeners, unlike those of ACTIVE_REFRESH, already
  // see the new flags.
  Post(MsgID::VIP_CONTROL);
}

void RoleReceive::onActiveNotify(uint16_t, const std::shared_ptr<module_core::PBMsgActiveListNotify>& msg) {
  PlayerMessages::OnActiveListNotify(*msg);
}

void RoleReceive::onActiveLogin(uint16_t, const std::shared_ptr<module_core::PBMsgActiveListNotifyOnLogin>& msg) {
  // The activity data goes in first because the dots at the end are worked out anew after it.
  PlayerData::Instance().RefreshActiveData(msg->active_list());
  // An empty award list counts as no sign-in at all: the gift data stays as it was and the award
  // panel is not announced.
  if (msg->has_sign_in() && msg->sign_in().signin_awards_size() > 0) {
    const auto& awards = msg->sign_in().signin_awards();
    HandlerServices::features().ReflashSignInGiftData({awards.begin(), awards.end()});
    Post(MsgID::PANELENTER_AWARD);
  }
  RedDotManager::calcActiveBattleDotStatus();
  RedDotManager::Instance().calcPvpDotStatus();
  RedDotManager::calcPalaceDotStatus();
}

void RoleReceive::onRankRoleInfo(uint16_t, const std::shared_ptr<module_core::PBMsgHeroDetailInfoRes>& res) {
  auto bundle = BundleWith("res", res);
  // The popup is told that this team belongs to an arena role, whatever screen asked for the
  // details.
  bundle->setValue("roleType", static_cast<int32_t>(module_define::E_ARENA_ROLE));
  HandlerServices::ui().ShowPopup("panels/UserTeamPopup", bundle);
}

void RoleReceive::OnIsShwoVIP(uint16_t, const std::shared_ptr<module_core::PBMsgPlayerSettingsRes>& res) {
  // Other setting types change nothing here but still cause the refresh below. Only a param of
  // exactly 1 switches the display on; 0 or 2 switches it off.
  if (res->settings_type() == module_core::E_PLAYER_SETTINGS_IS_SHOW_VIP_LVL) {
    SwitchMnager::Instance().setSwichData(SwitchType::IsShowVIP, res->param() == 1);
  }
  Post(MsgID::UPDATE_ROLE_BASE_INFO);
}
