/*
 * Turns the server's fight messages into a bundle and posts it as FIGHT_START, with "fightType"
 * telling the fight screen which kind it is. Fights that the client computes go through
 * PutComputedFight first, and a refused report ends the handler before anything is posted. A
 * replay skips that check, since its report is put in by a call that returns no fault. The first
 * battle also belongs to the login: it reports that the login has been answered whichever way it
 * ends.
 */
#include "handlers/fight_receive.h"

#include "battle/report/battle_type.h"
#include "core/module_core.pb.h"
#include "core/language_util.h"
#include "core/msg_id.h"
#include "drop/module_drop.pb.h"
#include "engine/debug.h"
#include "fight/module_fight.pb.h"
#include "find_emperor/module_find_emperor.pb.h"
#include "handlers/campaign_receive.h"
#include "handlers/handler_shapes.h"
#include "net/net_manager.h"
#include "net/net_services.h"

using namespace handlers;

void FightReceive::Register(NetManager& manager) {
  using namespace module_core;
  manager.Register<module_fight::PBMsgRoleFightWithNPC>(ID_ROLE_FIGHT_WITH_NPC_DEBUG, onNPCFight);
  manager.Register<module_fight::PBMsgFirstFightRes>(ID_FIRST_FIGHT_RES, onFirstBattle);
  manager.Register<module_fight::PBMsgS2CLoadFightReport>(ID_S2C_LOAD_FIGHT_REPORT2, OnReceiveServerReport);
  manager.Register<module_find_emperor::PBEmperorFightBattleRes>(module_find_emperor::ID_EMPEROR_FIGHT_BATTLE_RES,
                                                                  onWhereGoFight);
  manager.Register<module_find_emperor::PBEmperorFightBossRes>(module_find_emperor::ID_EMPEROR_FIGHT_BOSS_RES,
                                                                onWhereGoFightBoss);
}

bool FightReceive::PutComputedFight(Bundle& bundle, const module_fight::PBFightReport& report,
                                    std::optional<std::vector<module_drop::PBDropList>> boxes) {
  // An empty string means that the report was accepted; any other text is the reason for the
  // refusal. The boxes are moved on, so they must not be used after this call.
  const std::string fault = HandlerServices::fights().PutFightReport(bundle, report, std::move(boxes));
  if (fault.empty()) return true;
  engine::Debug::LogError("fight report refused: " + fault);
  HandlerServices::ui().ShowAlert(std::make_shared<AlertData>("", LanguageUtil::Get("Fight_ReportRefused"), false));
  return false;
}

// A reply with is_show set starts the battle; a null reply or is_show 0 leads to the choice of the
// first hero instead.
void FightReceive::onFirstBattle(uint16_t, const std::shared_ptr<module_fight::PBMsgFirstFightRes>& res) {
  if (res && res->is_show() != 0) {
    auto bundle = std::make_shared<Bundle>();
    bundle->setValue("battle_id", kFirstBattleId);
    if (!PutComputedFight(*bundle, res->fight_report(), std::nullopt)) {
      // The early return needs its own call, or the login would go on waiting for an answer after
      // a refused report.
      HandlerServices::bridge().setLoginHasRespond(true);
      return;
    }
    bundle->setValue("fightType", static_cast<int32_t>(fight::BattleType::FirstBattle));
    Post(MsgID::FIGHT_START, bundle);
    // Comes after the post, so a refused report is not counted as a battle begun.
    net::NetServices::bridge().actionStatistic(net::StatisticEvent::EVENT_STARTUNITY, 0,
                                               net::StatisticEvent::STARTUNITY_STEP_FIRSTBATTLE_BEGIN, "FIRSTBATTLE");
  } else {
    HandlerServices::ui().ChangePanel("panels/ChooseDefaultHeroPanel", nullptr);
  }
  HandlerServices::bridge().setLoginHasRespond(true);
}

void FightReceive::onNPCFight(uint16_t, const std::shared_ptr<module_fight::PBMsgRoleFightWithNPC>& msg) {
  auto bundle = std::make_shared<Bundle>();
  // The fight start reads "battle_id" as a number: this debug fight has none (0);
  // its map travels under a key of its own.
  bundle->setValue("battle_id", 0);
  // Wrapped in std::string so that the bundle is given a string and not a pointer to characters.
  bundle->setValue("map_id", std::string("map_cl_01"));
  bundle->setValue("fightType", static_cast<int32_t>(fight::BattleType::Normal));
  // On a refusal the half-filled bundle is simply dropped; the player has already been told by
  // PutComputedFight.
  if (!PutComputedFight(*bundle, msg->fight_report(), std::nullopt)) return;
  Post(MsgID::FIGHT_START, bundle);
}

void FightReceive::OnReceiveServerReport(uint16_t,
                                         const std::shared_ptr<module_fight::PBMsgS2CLoadFightReport>& msg) {
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("isReplay", true);
  // The replay takes an end report, a different message from the one the computed fights use, and
  // "isReplay" marks the bundle for the reader.
  HandlerServices::fights().PutReplayReport(*bundle, msg->report());
  bundle->setValue("fightType", static_cast<int32_t>(fight::BattleType::ServerFight));
  Post(MsgID::FIGHT_START, bundle);
}

// The battle's id is put in first, but nothing leaves this handler until the report is accepted.
void FightReceive::onWhereGoFight(uint16_t, const std::shared_ptr<module_find_emperor::PBEmperorFightBattleRes>& res) {
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("battle_id", res->battle_id());
  // The report keeps its own map; the boxes of the reply are not handed on.
  if (!PutComputedFight(*bundle, res->report(), std::vector<module_drop::PBDropList>{})) return;
  bundle->setValue("fightType", static_cast<int32_t>(fight::BattleType::WhereGo));
  Post(MsgID::FIGHT_START, bundle);
}

void FightReceive::onWhereGoFightBoss(uint16_t, const std::shared_ptr<module_find_emperor::PBEmperorFightBossRes>& res) {
  auto bundle = std::make_shared<Bundle>();
  // An empty list of boxes is passed, not std::nullopt as for the first battle and the debug
  // fight: the provider can tell "no boxes" from "none stated".
  if (!PutComputedFight(*bundle, res->report(), std::vector<module_drop::PBDropList>{})) return;
  bundle->setValue("fightType", static_cast<int32_t>(fight::BattleType::WhereGo));
  Post(MsgID::FIGHT_START, bundle);
}
