/*
 * Handles the server's replies about activity battles by packing each one into a Bundle and then
 * opening a screen or posting a message. Register ties each message id to its handler. The enter
 * and pass handlers both ask Scored which of two bundle layouts to build, so the two stay in step
 * about which kinds carry a score. No state is kept between replies.
 */
#include "handlers/activity_battle_receive.h"

#include <optional>
#include <vector>

#include "active_battle/module_active_battle.pb.h"
#include "battle/module_battle.pb.h"
#include "battle/report/battle_type.h"
#include "core/msg_id.h"
#include "engine/debug.h"
#include "handlers/fight_receive.h"
#include "handlers/handler_shapes.h"
#include "net/net_manager.h"

using namespace handlers;
using namespace module_active_battle;

namespace activity_battle_receive {
namespace {

constexpr int32_t kCoolPlatform = 31;
constexpr int32_t kChallengeMoge = 32;

// With active_type 31 or 32 this is true; with 3 or 4 it is false. Adding a kind here changes both
// how its fight starts and how its result is shown.
bool Scored(int32_t activeType) { return activeType == kCoolPlatform || activeType == kChallengeMoge; }

void onGetActiveInfo(uint16_t, const std::shared_ptr<PBMsgActiveBattleListRes>& res) {
  Panel("panels/ActiveBattlePanel", "Res", res);
}

void onActiveEnter(uint16_t, const std::shared_ptr<PBMsgActiveBattleEnterRes>& res) {
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("battle_id", res->active_battle_id());
  fight::BattleType type = fight::BattleType::Active;
  // Absent and empty differ: a scored kind passes no list at all, while a plain kind without
  // box_drop entries passes an empty list.
  std::optional<std::vector<module_drop::PBDropList>> boxes;
  if (Scored(res->active_type())) {
    // The key holds the activity type, such as 31, while the battle's own id, such as 31001, is
    // under "battle_id".
    bundle->setValue("activeBattleId", res->active_type());
    type = fight::BattleType::ActiveQingliang;
  } else {
    const auto& drops = res->common_enter_res().box_drop();
    boxes = std::vector<module_drop::PBDropList>(drops.begin(), drops.end());
  }
  // The bundle is posted only when the fight could be put into it; a refused report ends here and
  // no fight starts.
  if (!FightReceive::PutComputedFight(*bundle, res->fight_report(), std::move(boxes))) return;
  bundle->setValue("fightType", static_cast<int32_t>(type));
  Post(MsgID::FIGHT_START, bundle);
}

void onActivePass(uint16_t, const std::shared_ptr<PBMsgActiveBattlePassRes>& res) {
  auto drop = std::make_shared<module_battle::PBMsgPassBattleDrop>();
  drop->set_battle_id(res->active_battle_id());
  auto bundle = std::make_shared<Bundle>();
  // Plain kinds copy the whole drop, detail included; scored kinds copy only its drop list.
  if (!Scored(res->active_type())) {
    *drop->mutable_battle_drop() = res->active_battle_drop();
  } else {
    // A scored result without its drop still shows the score, with nothing gained.
    if (!res->has_active_battle_drop())
      engine::Debug::LogError("activity battle result " + std::to_string(res->active_battle_id()) + " without its drop");
    *drop->mutable_battle_drop()->mutable_drop_list() = res->active_battle_drop().drop_list();
    bundle->setValue("ActiveBattleId", res->active_type());
    // Rounds and damage share one key but not one type: damage is stored as int64_t, so a reader
    // has to check "ActiveBattleId" first.
    if (res->active_type() == kCoolPlatform)
      bundle->setValue("ActiveRoundOrDamage", res->qing_liang_tai_fight_res().survive_round());
    else
      bundle->setValue("ActiveRoundOrDamage", static_cast<int64_t>(res->tiao_zhan_moge_fight_res().damage()));
  }
  bundle->setValue("drop", drop);
  HandlerServices::ui().ShowPopup("panels/BattleWinPopup", bundle);
}

void onActiveRefresh(uint16_t, const std::shared_ptr<PBMsgActiveBattleNotify>& res) {
  auto bundle = std::make_shared<Bundle>();
  // The entries are copied, so the posted list does not depend on the reply's lifetime.
  bundle->setValue("Res", std::vector<PBActive>(res->active_list().begin(), res->active_list().end()));
  Post(MsgID::ACTIVE_BATTLE_REFRESH, bundle);
}

}  // namespace

void Register(NetManager& manager) {
  manager.Register<PBMsgActiveBattleListRes>(ID_S2C_ACTIVEBATTLE_LIST_RES, onGetActiveInfo);
  manager.Register<PBMsgActiveBattleEnterRes>(ID_S2C_ACTIVEBATTLE_ENTER_RES, onActiveEnter);
  manager.Register<PBMsgActiveBattlePassRes>(ID_S2C_ACTIVEBATTLE_PASS_RES, onActivePass);
  manager.Register<PBMsgActiveBattleNotify>(ID_S2C_ACTIVEBATTLE_NOTIFY, onActiveRefresh);
}

}  // namespace activity_battle_receive
