/*
 * Turns the server's campaign replies into stored stage and battle records, bus events and panels.
 * The shared state is playerFbData in PlayerData, and a handler that changes it does so before
 * posting the event that announces the change. A stage is opened by one helper, reached either
 * directly from a stored record or through the reply to a stages request. Handlers that change
 * stages, star awards or boxes finish by rescanning the store for an award still to be collected.
 */
#include "handlers/campaign_receive.h"

#include <algorithm>
#include <limits>
#include <string>

#include "battle/module_battle.pb.h"
#include "battle/report/battle_type.h"
#include "config/tables/game_values.h"
#include "config/tables/stage_battle.h"
#include "core/language_util.h"
#include "core/msg_id.h"
#include "core/textutil/cs_number.h"
#include "engine/debug.h"
#include "handlers/fight_receive.h"
#include "handlers/handler_shapes.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "player/model/config_tables.h"
#include "player/model/gain_props_request.h"
#include "player/model/player_data.h"

using namespace handlers;

namespace {

PlayerFbData& Fb() { return PlayerData::Instance().playerFbData; }

// Copies a repeated field into a vector, so what goes into a bundle or the store does not depend
// on the message staying alive.
template <class T>
std::vector<T> ListOf(const google::protobuf::RepeatedPtrField<T>& list) {
  return std::vector<T>(list.begin(), list.end());
}

// The event carries a null bundle, so its listeners have to read what they need from elsewhere.
void PostLater(int msgID) { MsgManager::Instance().SendMsg(msgID, nullptr, CampaignReceive::kLateEventDelay); }

// The campaign map opened on a stage, or the gate map popup over the map already shown.
void OpenStage(const module_battle::PBStageBattleInfo& record, bool withBattleType) {
  HandlerUi& ui = HandlerServices::ui();
  auto bundle = std::make_shared<Bundle>();
  // Without the map loaded, the panel is opened and told only the stage id. With it loaded, the
  // popup gets the whole record instead, under a different key.
  if (!HandlerServices::features().CampaignMapLoaded()) {
    bundle->setValue("enter_stage", true);
    bundle->setValue("stage_id", record.stage_info().id());
    if (withBattleType) {
      // Only the value 2 gives Elite; 0, 1 or 3 all give Normal. When withBattleType is false the
      // key is left out altogether, so a reader must cope with its absence.
      const BattleType kind = record.stage_info().battle_type() == 2 ? BattleType::Elite : BattleType::Normal;
      bundle->setValue("battleType", static_cast<int32_t>(kind));
    }
    ui.ChangePanel("panels/HeDengPanel", bundle);
    return;
  }
  // The popup gets its own copy, since the record passed in may belong to a message or a local
  // that ends with the caller.
  bundle->setValue("data", std::make_shared<module_battle::PBStageBattleInfo>(record));
  ui.ShowPopup("panels/GateMapPopup", bundle);
}

// Yields no value for text that is not an int32, leaving the fallback to the caller: a logged
// error for the guide's stage, the largest int32 for the entry level.
std::optional<int32_t> ParseInt(const std::string& text) { return textutil::TryParseInt32(text); }

void ShowGainLater(const google::protobuf::RepeatedPtrField<module_props::PBPropsInfo>& props) {
  // Queued: it opens in a later frame.
  GainPropsRequest::Of(props).ShowOn(HandlerServices::ui(), 0.0f);
}

}  // namespace

// Ties each reply id to the message type its handler takes. The type in angle brackets has to
// match the handler's parameter, and a new reply needs a line here to reach this class.
void CampaignReceive::Register(NetManager& manager) {
  using namespace module_battle;
  manager.Register<PBMsgWorldInfo>(ID_S2C_SEND_WORLD_INFO, OnReceiveWorldInfo);
  manager.Register<PBMsgAreaInfo>(ID_S2C_SEND_AREA_INFO, OnEnterArea);
  manager.Register<PBMsgBattleInfo>(ID_S2C_SEND_BATTLE_INFO, OnEnterBattle);
  manager.Register<PBMsgPassBattleDrop>(ID_S2C_BATTLE_DROP, OnBattleDrop);
  manager.Register<PBMsgBattlePassInfoNotify>(ID_S2C_BATTLE_PASS_NOTIFY, onBattlePassNofity);
  manager.Register<PBMsgBattleInfoRes>(ID_S2C_BATTLE_INFO_RES, OnHandleBattles);
  manager.Register<PBMsgGetAreaStarAwardRes>(ID_S2C_BATTLE_GET_STAR_AWARD, OnGetAreaStarAward);
  manager.Register<PBMsgBattleSDRes>(ID_S2C_BATTLE_SD_RES, OnSweepDone);
  manager.Register<PBMsgStagesInfoRes>(ID_S2C_STAGES_INFO_RES, OnHandleStages);
  manager.Register<PBMsgJYBattleResetInfoRes>(ID_S2C_JY_BATTLE_RESET_INFO_RES, OnOpenFbBuyPopup);
  manager.Register<PBMsgJYBattleResetRes>(ID_S2C_JY_BATTLE_RESET_RES, OnFbNumBuyRes);
  manager.Register<PBMsgOpenStageBoxRes>(ID_S2C_OPEN_STAGE_BOX_RES, OnGetGateBox);
  manager.Register<PBMsgBattleFirstDropNotify>(ID_S2C_FIRST_BATTLE_DROP_NOTIFY, OnBattleFirstDropNotify);
  manager.Register<PBMsgBattleStatusRes>(ID_S2C_BATTLE_STATUS_RES, onBattleStatus);
}

void CampaignReceive::GetStagesInfo(const std::vector<int32_t>& stageIds, bool isPopup) {
  if (stageIds.empty()) return;
  // Only a popup for a single stage can be served from the store. One known id opens at once; two
  // ids, an unknown id or a call without the popup go to the server, and OnHandleStages takes the
  // reply.
  if (isPopup && stageIds.size() == 1) {
    if (std::optional<module_battle::PBStageBattleInfo> known = Fb().getStageBattleInfo(stageIds[0])) {
      OpenStage(*known, false);
      return;
    }
  }
  NetManager::Instance().GameRequest().SendStagesInfo(stageIds, isPopup);
}

void CampaignReceive::OnReceiveWorldInfo(uint16_t, const std::shared_ptr<module_battle::PBMsgWorldInfo>& msg) {
  PlayerData& player = PlayerData::Instance();
  const GuideForcePanel force = HandlerServices::features().EnterGameForceChangePanel();
  player.sweepCost = msg->sd_buy_consume();
  // The push replaces the whole map, so an area missing from it does not keep an old status.
  player.areaStatus.clear();
  // The first record of an id wins.
  for (const module_battle::PBInfo& area : msg->area_info()) {
    player.areaStatus.emplace(area.id(), AreaStatus{area.status(), area.isnew()});
  }
  // The guide's choice decides the first screen: 1 opens the stage named in its parameter, 0 takes
  // the ordinary entry screen, and a value without a case opens nothing. Each way still reaches
  // the delayed event at the end.
  switch (force.forceToPanel) {
    case 2: engine::Debug::LogError("delete old arm ,plaese reset heroTeamPopup"); break;
    case 1:
      if (std::optional<int32_t> stage = ParseInt(force.param)) {
        GetStagesInfo({*stage}, true);
      } else {
        engine::Debug::LogError("world info: the guide's stage \"" + force.param + "\" is not a number");
      }
      break;
    case 0: {
      GameConfig* values = ConfigTable<GameConfig>();
      const std::string text = values ? values->getGameValue("GameEntryMenuLevel") : std::string();
      // A missing table, an empty text or one that is not a number becomes the largest int32,
      // which sends the player to HeDengPanel. With the text "10", level 9 goes to HeDengPanel and
      // level 10 to MainMenuPanel.
      const int32_t entryLevel =
          text.empty() ? std::numeric_limits<int32_t>::max() : ParseInt(text).value_or(std::numeric_limits<int32_t>::max());
      HandlerServices::ui().ChangePanel(player.level < entryLevel ? "panels/HeDengPanel" : "panels/MainMenuPanel",
                                        nullptr);
      // AdvertData may be null, so it is tested before its size. The popup is asked for after the
      // panel change, and only on the ordinary entry path.
      if (player.AdvertData && player.AdvertData->advert_id_size() > 0) {
        HandlerServices::ui().ShowPopup("panels/PromotionPopup", nullptr);
      }
      break;
    }
    default: break;
  }
  PostLater(MsgID::UPDATE_ELITE_CONSUME);
}

void CampaignReceive::OnEnterArea(uint16_t, const std::shared_ptr<module_battle::PBMsgAreaInfo>& msg) {
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("area_id", msg->area_id());
  bundle->setValue("stage_list", ListOf(msg->stage_list()));
  // The store is filled before the event and before the award check, which reads the stages from
  // the store and not from this message.
  Fb().setStages(ListOf(msg->stage_list()));
  Post(MsgID::AREA_MAP_DATA, bundle);
  CheckUnGetStageAward();
}

void CampaignReceive::OnHandleStages(uint16_t, const std::shared_ptr<module_battle::PBMsgStagesInfoRes>& msg) {
  // An empty reply leaves the stored stages as they are and posts no data event.
  if (msg->stages_size() > 0) {
    Fb().setStageBattleInfo(ListOf(msg->stages()));
    Post(MsgID::RECEIVE_STAGES_DATA);
  }
  // This depends on client_param alone, so it is posted even for an empty stage list.
  if (msg->client_param() > 0) Post(MsgID::ENTER_STAGE);
  // Opening needs exactly one stage and a positive client_param. One stage with 1 opens; two
  // stages with 1 are stored and announced but open nothing, and one stage with 0 is stored
  // silently in the same way.
  if (msg->stages_size() != 1 || msg->client_param() < 1) return;
  const module_battle::PBStageBattleInfo& record = msg->stages(0);
  HandlerServices::features().PlayTalkSound(std::to_string(record.stage_info().id()));
  OpenStage(record, true);
}

void CampaignReceive::OnHandleBattles(uint16_t, const std::shared_ptr<module_battle::PBMsgBattleInfoRes>& msg) {
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("battle_list", ListOf(msg->battle_list()));
  // An empty list has no first battle to show.
  if (msg->battle_list_size() > 0) {
    bundle->setValue("battle", std::make_shared<module_battle::PBBattleInfo>(msg->battle_list(0)));
  }
  Post(MsgID::BATTLES_INFO_GOT, bundle);
  // The popup needs a first battle, so an empty list falls to the update event even when
  // client_param is positive. Listeners to that event must therefore expect a bundle without the
  // "battle" key.
  if (msg->client_param() > 0 && msg->battle_list_size() > 0) {
    HandlerServices::ui().ShowPopup("panels/GateInfoPopup", bundle);
  } else {
    Post(MsgID::UPDATE_GATE_INFO, bundle);
  }
}

void CampaignReceive::OnEnterBattle(uint16_t, const std::shared_ptr<module_battle::PBMsgBattleInfo>& msg) {
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("battle_id", msg->battle_id());
  // The helper fills the bundle and says whether there is a fight to start. When it returns false
  // no fight begins, but the delayed result event below is still posted.
  if (FightReceive::PutComputedFight(*bundle, msg->report(), ListOf(msg->box_drop()))) {
    bundle->setValue("fightType", static_cast<int32_t>(fight::BattleType::Normal));
    Post(MsgID::FIGHT_START, bundle);
  }
  PostLater(MsgID::BATTLE_RESULT_RETURNED);
}

void CampaignReceive::OnBattleDrop(uint16_t, const std::shared_ptr<module_battle::PBMsgPassBattleDrop>& msg) {
  auto bundle = BundleWith("drop", msg);
  engine::Debug::Log("battle drop , battle id : " + std::to_string(msg->battle_id()) + "         battle drops :  " +
                     std::to_string(msg->battle_drop().drop_list().props_list_size()));
  // Only a battle already in the store is updated. The stored record is copied, its star replaced
  // and the whole record written back, so its other fields survive. An unknown battle is skipped
  // and the win popup still opens.
  if (Fb().getBattleInfoByBattleId(msg->battle_id())) {
    module_battle::PBBattleInfo updated = *Fb().getBattleInfoByBattleId(msg->battle_id());
    updated.set_star(msg->star());
    Fb().setBattles(updated);
  }
  HandlerServices::ui().ShowPopup("panels/BattleWinPopup", bundle);
}

void CampaignReceive::onBattlePassNofity(uint16_t,
                                         const std::shared_ptr<module_battle::PBMsgBattlePassInfoNotify>& msg) {
  PlayerFbData& fb = Fb();
  if (msg->preview_stage_size() > 0) fb.setStages(ListOf(msg->preview_stage()));
  if (msg->stages_size() > 0) fb.setStageBattleInfo(ListOf(msg->stages()));
  // Single battles are written after the stage records, so where both carry the same battle the
  // entry of battle_list is applied last.
  for (const module_battle::PBBattleInfo& battle : msg->battle_list()) fb.setBattles(battle);
  // One event goes out per stage, and only after all the writes above, so a listener that reads
  // the store for another stage of this push already finds it updated.
  for (const module_battle::PBStageBattleInfo& stage : msg->stages()) {
    auto bundle = std::make_shared<Bundle>();
    bundle->setValue("stageId", stage.stage_info().id());
    bundle->setValue("battleInfo", ListOf(stage.battle_info()));
    Post(MsgID::UPDATE_STAGE_INFO, bundle);
  }
  if (msg->new_stage_list_size() > 0) {
    auto bundle = std::make_shared<Bundle>();
    bundle->setValue("new_stages", std::vector<int32_t>(msg->new_stage_list().begin(), msg->new_stage_list().end()));
    Post(MsgID::UPDATE_AREA_MAP, bundle);
  }
  CheckUnGetStageAward();
}

void CampaignReceive::OnSweepDone(uint16_t, const std::shared_ptr<module_battle::PBMsgBattleSDRes>& msg) {
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("battle_id", msg->battle_id());
  bundle->setValue("drops", ListOf(msg->battle_drop()));
  HandlerServices::ui().ShowPopup("panels/BattleSweepResultPopup", bundle);
  PostLater(MsgID::BATTLE_RESULT_RETURNED);
  // An absent battle_info would read as a default record, so this check keeps an empty battle from
  // being written to the store and sent to the gate screen.
  if (msg->has_battle_info()) {
    Fb().setBattles(msg->battle_info());
    auto gate = std::make_shared<Bundle>();
    gate->setValue("battle", std::make_shared<module_battle::PBBattleInfo>(msg->battle_info()));
    Post(MsgID::UPDATE_GATE_INFO, gate);
  }
}

void CampaignReceive::OnGetAreaStarAward(uint16_t,
                                         const std::shared_ptr<module_battle::PBMsgGetAreaStarAwardRes>& msg) {
  Fb().setStageAwards(msg->stage_id(), msg->star_award_list());
  Post(MsgID::UPDATE_STAGE_STAR_AWARD);
  // The reply names the star level just claimed but not its items, so the matching entry of the
  // award list supplies them. With no match only the warning follows; the award list is stored and
  // announced by then.
  for (const module_battle::PBStarAward& award : msg->star_award_list().award_list()) {
    if (award.star() != msg->star()) continue;
    ShowGainLater(award.props_list().props_list());
    CheckUnGetStageAward();
    return;
  }
  engine::Debug::LogWarning("cannot find star award of star : " + std::to_string(msg->star()));
}

void CampaignReceive::OnGetGateBox(uint16_t, const std::shared_ptr<module_battle::PBMsgOpenStageBoxRes>& msg) {
  Fb().setStageBox(msg->stage_box());
  StageBoxConfig* boxes = ConfigTable<StageBoxConfig>();
  // The reply has the box id only, and the config row gives the stage it belongs to. Without the
  // table or the row the box event is skipped, while the store is updated and the gained items are
  // shown all the same.
  if (const config::DBStageBoxConfig* row = boxes ? boxes->GetStageBoxConfig(msg->stage_box().stage_box_id()) : nullptr) {
    auto bundle = std::make_shared<Bundle>();
    bundle->setValue("stageId", row->stageid());
    bundle->setValue("stageBox", std::make_shared<module_battle::PBStageBox>(msg->stage_box()));
    Post(MsgID::UPDATEW_GATE_BOX, bundle);
  }
  ShowGainLater(msg->drop_list().props_list());
  CheckUnGetStageAward();
}

void CampaignReceive::OnOpenFbBuyPopup(uint16_t,
                                       const std::shared_ptr<module_battle::PBMsgJYBattleResetInfoRes>& msg) {
  const auto& costs = msg->reset_consume().props_list();
  // Only the first cost entry is quoted. With none the price shown is 0 and the currency name is
  // empty, which also avoids indexing an empty list.
  const int32_t price = costs.empty() ? 0 : costs[0].props_num();
  // Without a cost entry there is no currency to name.
  const std::string name = costs.empty() ? std::string() : HandlerServices::features().ConsumeName(costs[0].props_id());
  const std::string text = LanguageUtil::Get(
      "EliteTimesBuyInfo", std::vector<std::string>{std::to_string(price), name, std::to_string(msg->left_reset_num()),
                                                    std::to_string(PlayerData::Instance().vipLevel)});
  auto alert = std::make_shared<AlertData>("", text, true);
  // The id is taken out of the message because the OK handler runs when the player confirms, after
  // this method has returned.
  const int32_t battleId = msg->battle_id();
  alert->setOKHandler<int32_t>([](int32_t id) { NetManager::Instance().GameRequest().BuyEliteTime(id); }, battleId);
  HandlerServices::ui().ShowAlert(alert);
}

void CampaignReceive::OnFbNumBuyRes(uint16_t, const std::shared_ptr<module_battle::PBMsgJYBattleResetRes>& msg) {
  Fb().setBattles(msg->battle_info());
  // The popup and the event share this one copy of the battle but get separate bundles, so a key
  // added to one does not show up in the other.
  auto battle = std::make_shared<module_battle::PBBattleInfo>(msg->battle_info());
  auto popup = std::make_shared<Bundle>();
  popup->setValue("battle", battle);
  HandlerServices::ui().ShowPopup("panels/GateInfoPopup", popup);
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("battle", battle);
  Post(MsgID::UPDATE_GATE_INFO, bundle);
}

void CampaignReceive::OnBattleFirstDropNotify(uint16_t,
                                              const std::shared_ptr<module_battle::PBMsgBattleFirstDropNotify>& msg) {
  HandlerFeatures& features = HandlerServices::features();
  // The drop is handed over before the unlock display is called, since that call takes no
  // arguments of its own.
  features.SetBattleFirstDrop(*msg);
  features.ShowQinpuUnlock();
}

int32_t CampaignReceive::UnGetStageAwardId(const std::vector<const module_battle::PBStageInfo*>& list) {
  for (const module_battle::PBStageInfo* stage : list) {
    if (!stage) continue;
    for (const module_battle::PBStageBox& box : stage->stage_box_info()) {
      // Only the two lowest bits count: the first must be set and the second clear. Status 1 and 5
      // match, while 0, 2 and 3 do not.
      if ((box.status() & 3) == 1) return stage->id();
    }
    if (!stage->has_star_award_list()) continue;
    const auto& taken = stage->star_award_list().rece_star_award();
    for (const module_battle::PBStarAward& award : stage->star_award_list().award_list()) {
      // An award is waiting when the stage has enough stars and its level is not among those
      // taken. With 6 stars, awards at 3, 6 and 9 and 3 already taken, the one at 6 makes this
      // stage the result.
      if (award.star() <= stage->star() && std::find(taken.begin(), taken.end(), award.star()) == taken.end()) {
        return stage->id();
      }
    }
  }
  return -1;
}

void CampaignReceive::CheckUnGetStageAward() {
  PlayerFbData& fb = Fb();
  int32_t id = UnGetStageAwardId(fb.getStageInfoList(BattleType::Normal));
  // Elite stages are searched only when no normal stage has an award waiting. Any id of 0 or less
  // counts as none, so the -1 of an empty search and 0 are treated alike.
  if (id <= 0) id = UnGetStageAwardId(fb.getStageInfoList(BattleType::Elite));
  if (id <= 0) {
    // Nothing waiting is stored as 0 and posts no event, so the field is where a reader learns
    // that the last award is gone.
    fb.unGetAwardStageId = 0;
    return;
  }
  fb.unGetAwardStageId = id;
  Post(MsgID::MAINMENU_UNGETSTAGEAWARDNOTIFY);
}

void CampaignReceive::onBattleStatus(uint16_t, const std::shared_ptr<module_battle::PBMsgBattleStatusRes>& msg) {
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("Ids", std::vector<int32_t>(msg->battle_id().begin(), msg->battle_id().end()));
  Post(MsgID::WHEREGO_BATLLE_STATUS, bundle);
}
