/*
 * Handles the replies of the arena, the token shops, the ranking lists and the kungfu trial.
 * Register binds the reply ids; a handler first stores what has to outlast the reply, in
 * PlayerData or MilitaryInfo, and then posts an event or opens a popup. That order matters, since
 * some events carry no data and their listeners have to read the stored state. The trial's
 * handlers share MilitaryInfo: entering fills it, and later replies update parts of it.
 */
#include "handlers/pvp_receive.h"

#include <string>
#include <vector>

#include "arena/module_arena.pb.h"
#include "config/proto_manager.h"
#include "config/tables/hero.h"
#include "core/language_util.h"
#include "core/module_core.pb.h"
#include "core/msg_id.h"
#include "engine/debug.h"
#include "fight/module_fight.pb.h"
#include "battle/report/battle_type.h"
#include "handlers/fight_receive.h"
#include "handlers/handler_shapes.h"
#include "kungfuexam/module_kungfuexam.pb.h"
#include "net/net_manager.h"
#include "player/model/player_data.h"
#include "player/pvp/military_info.h"
#include "rank/module_rank.pb.h"
#include "shop/module_shop.pb.h"

using namespace handlers;

namespace {

using namespace module_arena;
using namespace module_kungfuexam;

// ---- Arena

void OnEnterArena(uint16_t, const std::shared_ptr<PBMsgEnterArenaRes>& res) {
  auto bundle = BundleWith("arenaRes", res);
  bundle->setValue("isShop", false);
  Post(MsgID::PANELENTER_ARENA, bundle);
}

void OnArenaFight(uint16_t, const std::shared_ptr<PBMsgArenaFightRes>& res) {
  // A reply without its report has nothing to keep; the screen still hears of it.
  if (res->has_fight_report())
    PlayerData::Instance().AddFightEndReport(res->fight_report().report_id(), res->fight_report().report());
  else
    engine::Debug::LogError("arena fight reply without its fight report");
  Forward(MsgID::ARENA_FIGHT_RES, "res", res);
}

void OnArenaFightLog(uint16_t, const std::shared_ptr<PBMsgArenaFightLogRes>& res) {
  // Collects each log id once, in the order of first appearance: 7, 7, 9 becomes 7, 9. The popup
  // still gets the reply with its full list.
  std::vector<int64_t> ids;
  for (const auto& log : res->battle_log().log_list()) {
    bool seen = false;
    for (int64_t id : ids) seen = seen || id == log.log_id();
    if (!seen) ids.push_back(log.log_id());
  }
  PlayerData::Instance().SetFightReportIds(ids);
  Popup("panels/ArenaReportPopup", "arenaFightLog", res);
}

void OnArenaReplayer(uint16_t, const std::shared_ptr<module_fight::PBMsgS2CLoadFightReport>& res) {
  // The report is stored under its id before the event, so it can already be looked up when the
  // replay is asked for.
  PlayerData::Instance().AddFightEndReport(res->report_id(), res->report());
  Forward(MsgID::ARENA_REPLAYER, "fightReport", res);
}

// ---- Token shops (arena, guild, kungfu)

void OnArenaShopGoods(uint16_t, const std::shared_ptr<module_shop::PBMsgArenaShopGoodsRes>& res) {
  Popup("panels/ArenaShopPopup", "res", res);
}

// ---- Ranking lists

void OnRankInfos(uint16_t, const std::shared_ptr<module_rank::PBMsgGetRankInfoRes>& res) {
  // An empty reply changes nothing on screen. The check also protects rank(0) below, which needs
  // at least one list; further lists in the reply are ignored.
  if (res->rank_size() == 0) return;
  auto bundle = BundleWith("rank", std::make_shared<module_rank::PBS2CRankList>(res->rank(0)));
  // The key is spelled begain, and whoever reads the bundle must use the same spelling.
  bundle->setValue("begain", 1);
  // An open ranking screen just changes its tab with the new list; otherwise the same bundle opens
  // the screen.
  if (PlayerData::Instance().RankIsOpen)
    Post(MsgID::RANK_CHANGE_TAB, bundle);
  else
    HandlerServices::ui().ShowPopup("panels/RankListPopup", bundle);
}

// ---- Kungfu trial

void TakeResetCost(const module_drop::PBConsume& consume) {
  // Just the first entry counts as the price. An empty list leaves the previous price in place
  // instead of setting it to 0.
  if (consume.props_list_size() > 0) MilitaryInfo::Instance().BaseInfo.buy_reset_num_cost = consume.props_list(0).props_num();
}

void OnEnterKungFu(uint16_t, const std::shared_ptr<PBMsgEnterKungfuRes>& res) {
  engine::Debug::Log(std::string("onEnterKungFu:") + (res->pop_alert() ? "True" : "False"));
  MilitaryInfo& info = MilitaryInfo::Instance();
  TakeResetCost(res->buy_reset_consume());
  info.BaseInfo.next_cure_cost = res->next_cure_cost();
  info.BaseInfo.remain_cure_num = res->remain_cure_num();
  info.BaseInfo.vip_lvl = res->vip_lvl();
  info.dropList.assign(res->drop_list().begin(), res->drop_list().end());
  // Makes a copy that outlives the reply. The bundle below shares this very object, so later
  // changes to the stored info, such as a new box state, are also seen by a screen that kept the
  // pointer.
  info.KungfuInfo = std::make_shared<PBKungfuInfo>(res->kungfu_info());
  info.BaseInfo.left_buy_reset_num = res->remain_buy_reset_num();
  // Forgets a cure asked for earlier; otherwise a later cure reply without a type would be filled
  // in from that old request.
  info.pendingCure = {};
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("alert", res->pop_alert());
  bundle->setValue("info", info.KungfuInfo);
  bundle->setValue("list", std::make_shared<PBKungfuSquareList>(res->square()));
  Post(MsgID::PANELENTER_MILITARY, bundle);
}

void OnResetKungFu(uint16_t, const std::shared_ptr<PBMsgKungfuResetRes>& res) {
  engine::Debug::Log("onResetKungFu !!!");
  MilitaryInfo& info = MilitaryInfo::Instance();
  // The cure price and count are taken over at once, even if the player then cancels the alert.
  // The kungfu info itself goes just into the bundle and isn't stored here.
  info.BaseInfo.next_cure_cost = res->next_cure_cost();
  info.BaseInfo.remain_cure_num = res->remain_cure_num();
  info.pendingCure = {};
  auto bundle = BundleWith("info", std::make_shared<PBKungfuInfo>(res->kungfu_info()));
  if (!res->pop_alert()) {
    Post(MsgID::MILITARY_RESET, bundle);
    return;
  }
  auto alert = std::make_shared<AlertData>("", LanguageUtil::Get("Military_EnterAlert"), true);
  // The reset event waits for the player's OK, and the bundle is handed to the handler so that it
  // lives until then. Cancelling goes back to the PvP panel and never posts the event.
  alert->setOKHandler<BundlePtr>([](BundlePtr b) { Post(MsgID::MILITARY_RESET, b); }, bundle);
  alert->setCancelHandler<int>([](int) { HandlerServices::ui().ChangePanel("panels/PvpPanel", nullptr); }, 0);
  HandlerServices::ui().ShowAlert(alert);
}

void OnStartKungFuFight(uint16_t, const std::shared_ptr<PBMsgKungfuFightInfoRes>& res) {
  // Without a report there is no fight to start, so neither of the two events is posted.
  if (!res->has_fight_report()) return;
  const MilitaryInfo& info = MilitaryInfo::Instance();
  // Works on a copy, so setting the map id doesn't alter the reply. The map follows from the
  // current battle number, or from 0 when no trial info has been stored yet.
  module_fight::PBFightReport report = res->fight_report();
  report.set_map_id(MilitaryInfo::MapIdOfBattle(info.KungfuInfo ? info.KungfuInfo->cur_battle_num() : 0));
  auto bundle = std::make_shared<Bundle>();
  // If the fight can't be put into the bundle, the handler stops here, so no listener receives a
  // fight start without its data.
  if (!FightReceive::PutComputedFight(*bundle, report, std::vector<module_drop::PBDropList>{})) return;
  bundle->setValue("fightType", static_cast<int32_t>(fight::BattleType::Military));
  // Listeners of the notification hear of the fight before the start itself; both events share one
  // bundle.
  Post(MsgID::FIGHT_START_NOTIFY, bundle);
  Post(MsgID::FIGHT_START, bundle);
}

void OnKungFuFightResult(uint16_t, const std::shared_ptr<PBMsgKungfuFightResultRes>& res) {
  engine::Debug::Log("onKungFuFightResult");
  MilitaryInfo& info = MilitaryInfo::Instance();
  if (res->fight_result() == 1) {
    // A win can arrive before any trial info is stored, so an empty one is created to hold the
    // drops. The result popup reads them from that stored object.
    if (!info.KungfuInfo) info.KungfuInfo = std::make_shared<PBKungfuInfo>();
    *info.KungfuInfo->mutable_drop_list() = res->kungfu_drop();
    auto bundle = std::make_shared<Bundle>();
    bundle->setValue("result", true);
    bundle->setValue("info", info.KungfuInfo);
    HandlerServices::ui().ShowPopup("panels/MilitaryResultPopup", bundle);
  } else {
    HandlerServices::ui().ShowPopup("panels/BattleLosePopup", nullptr);
  }
  // Sent after a win and after a loss alike. The reply's trial info travels in this event alone;
  // the stored info isn't replaced by it.
  Forward(MsgID::MILITARY_REFELASH, "info", std::make_shared<PBKungfuInfo>(res->kungfu_info()));
}

void OnKungFuCureHeroInfo(uint16_t, const std::shared_ptr<PBMsgKungfuCureHeroInfoRes>& res) {
  MilitaryInfo::Instance().BaseInfo.remain_cure_num = res->remain_cure_num();
  Forward(MsgID::MILITARY_CUREINFO, "info", res);
}

void OnKungFuCureHero(uint16_t, const std::shared_ptr<PBMsgKungfuCureHeroRes>& res) {
  MilitaryInfo& info = MilitaryInfo::Instance();
  info.BaseInfo.remain_cure_num = res->remain_cure_num();
  info.BaseInfo.next_cure_cost = res->next_cure_cost();
  // What was healed: the reply's own word, else the cure that was asked for.
  auto confirmed = std::make_shared<PBMsgKungfuCureHeroRes>(*res);
  if (!res->has_cure_type()) {
    confirmed->set_cure_type(info.pendingCure.cure_type);
    confirmed->set_hero_index(info.pendingCure.hero_index);
  }
  // Cleared just after its last use above; clearing it earlier would report an empty cure.
  info.pendingCure = {};
  Forward(MsgID::MILITARY_CURE, "info", confirmed);
}

void OnKungFuBuyCureInfo(uint16_t, const std::shared_ptr<PBMsgKungfuBuyCureInfoRes>& res) {
  // This purchase isn't tied to a hero, so index and id are 0. Unless the hero table has a row 0,
  // the popup then names the whole team.
  HandlerServices::ui().ShowPopup("panels/MilitaryBuyPopup",
                                  PvpReceive::MilitaryBuyBundle(res->had_cure_num(), res->can_buy_num(),
                                                                res->need_gold(), 3, 0, 0));
}

void OnKungFuBuyCure(uint16_t, const std::shared_ptr<PBMsgKungfuBuyCureRes>& res) {
  MilitaryInfo::Instance().BaseInfo.remain_cure_num = res->remain_cure_num();
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("lefttimes", res->remain_cure_num());
  Post(MsgID::MILITARY_REFELASH_CURE_TIMES, bundle);
}

void OnKungFuObtainBoxAward(uint16_t, const std::shared_ptr<PBMsgKungfuGetBoxAwardRes>& res) {
  MilitaryInfo& info = MilitaryInfo::Instance();
  // The box state needs an object to go into, even if the trial hasn't been entered yet. It is
  // stored before the award event, while the drops go just into the bundle.
  if (!info.KungfuInfo) info.KungfuInfo = std::make_shared<PBKungfuInfo>();
  *info.KungfuInfo->mutable_box_state() = res->box_state();
  Forward(MsgID::MILITARY_OBTAIN_BOX_AWARD, "droplist", std::make_shared<module_drop::PBDropList>(res->drop_list()));
}

void OnKungBuyResetNum(uint16_t, const std::shared_ptr<PBMsgBuyResetNumRes>& res) {
  MilitaryInfo& info = MilitaryInfo::Instance();
  // Two different counts: the resets that remain, and how often more can still be bought. The
  // event below has no bundle, so both and the new price must be stored before it is posted.
  info.BaseInfo.remain_reset_num2 = res->remain_reset_num();
  info.BaseInfo.left_buy_reset_num = res->remain_buy_reset_num();
  TakeResetCost(res->buy_reset_consume());
  Post(MsgID::MILITARY_BUY_RESET_NUM);
}

}  // namespace

// Builds the bundle for the buy popup. The item name starts as the text for the whole team and is
// replaced when the hero table is loaded and has a row for heroId, so an unknown id still gives a
// readable name. The parameters are all int, so the compiler won't notice swapped arguments;
// usedTimes comes before canBuyTimes.
BundlePtr PvpReceive::MilitaryBuyBundle(int usedTimes, int canBuyTimes, int cost, int type, int heroIndex, int heroId) {
  std::string name = LanguageUtil::Get("Military_ALLTeam");
  if (auto* heroes = ProtoManager::Instance().getProto<HeroConfig>())
    if (const HeroConfigData* row = heroes->getHeroConfigData(heroId)) name = row->heroName;
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("canbuytimes", canBuyTimes);
  bundle->setValue("usedtimes", usedTimes);
  bundle->setValue("cost", cost);
  bundle->setValue("type", type);
  bundle->setValue("buyitem", name);
  bundle->setValue("heroindex", heroIndex);
  return bundle;
}

// The lambdas pass the reply on or post a bare event and keep nothing. A reply that has to change
// PlayerData or MilitaryInfo gets one of the functions above.
void PvpReceive::Register(NetManager& manager) {
  manager.Register<PBMsgEnterArenaRes>(ID_ENTER_ARENA_RES, OnEnterArena);
  manager.Register<PBMsgGet10RankInfoRes>(ID_GET_10_RANK_INFO_RES, [](uint16_t, const auto& res) {
    Forward(MsgID::ARENA_TOP10_INFO, "rank10Info", res);
  });
  manager.Register<PBMsgGet10HeroInfoRes>(ID_GET_10_HERO_INFO_RES, [](uint16_t, const auto& res) {
    Forward(MsgID::ARENA_TOP10_HERO_INFO, "rank10HeroInfo", res);
  });
  manager.Register<PBMsgArenaFightRes>(ID_ARENA_FIGHT_RES, OnArenaFight);
  manager.Register<PBMsgArenaFightLogRes>(ID_ARENA_FIGHT_LOG_RES, OnArenaFightLog);
  // The id comes from module_core and the message from module_fight, unlike the arena replies
  // around it, where both come from module_arena.
  manager.Register<module_fight::PBMsgS2CLoadFightReport>(module_core::ID_S2C_LOAD_FIGHT_REPORT, OnArenaReplayer);
  manager.Register<PBMsgArenaRefreshRes>(ID_ARENA_REFRESH_RES, [](uint16_t, const auto& res) {
    Forward(MsgID::ARENA_REFRESH, "arenaRefresh", res);
  });
  manager.Register<PBMsgBuyArenaTokenInfoRes>(ID_BUY_ARENA_TOKEN_INFO_RES, [](uint16_t, const auto& res) {
    Forward(MsgID::ARENA_TOKEN_PRICE, "tokenInfo", res);
  });
  // The reply's content isn't passed on: listeners just learn that tokens were bought.
  manager.Register<PBMsgBuyArenaTokenRes>(ID_BUY_ARENA_TOKEN_RES, [](uint16_t, const auto&) {
    Post(MsgID::ARENA_TOKEN_REFRESH);
  });
  manager.Register<PBArenaClearCDConsumeRes>(ID_ARENA_CLEAR_CD_CONSUME_RES, [](uint16_t, const auto& res) {
    Forward(MsgID::ARENA_CD_CONSUME_REFRESH, "res", res);
  });
  manager.Register<PBArenaClearCDRes>(ID_ARENA_CLEAR_CD_RES, [](uint16_t, const auto&) { Post(MsgID::ARENA_CLEAR_CD); });

  using namespace module_shop;
  manager.Register<PBMsgArenaShopGoodsRes>(ID_ARENA_SHOP_GOODS_RES, OnArenaShopGoods);
  manager.Register<PBMsgArenaShopGoodsBuyRes>(ID_ARENA_SHOP_GOODS_BUY_RES, [](uint16_t, const auto& res) {
    Forward(MsgID::ARENA_SHOP_BUY, "res", res);
  });
  manager.Register<PBMsgArenaShopRefreshRes>(ID_ARENA_SHOP_REFRESH_RES, [](uint16_t, const auto& res) {
    Forward(MsgID::ARENA_SHOP_REFRESH, "res", res);
  });

  manager.Register<module_rank::PBMsgGetRankInfoRes>(module_rank::ID_S2C_RANK_INFO_RES, OnRankInfos);

  manager.Register<PBMsgEnterKungfuRes>(ID_ENTER_KUNGFU_RES, OnEnterKungFu);
  manager.Register<PBMsgKungfuResetRes>(ID_KUNGFU_RESET_RES, OnResetKungFu);
  manager.Register<PBMsgKungfuFightInfoRes>(ID_KUNGFU_FIGHT_INFO_RES, OnStartKungFuFight);
  manager.Register<PBMsgKungfuFightResultRes>(ID_KUNGFU_FIGHT_RESULT_RES, OnKungFuFightResult);
  manager.Register<PBMsgKungfuSquareRes>(ID_KUNGFU_SQUARE_RES, [](uint16_t, const auto& res) {
    Forward(MsgID::MILITARY_SQUARE_INFO, "info", res);
  });
  manager.Register<PBMsgKungfuSetSquareRes>(ID_KUNGFU_SET_SQUARE_RES, [](uint16_t, const auto& res) {
    Forward(MsgID::MILITARY_RESET_SQUARE, "info", res);
  });
  manager.Register<PBMsgKungfuCureHeroInfoRes>(ID_KUNGFU_CURE_HERO_INFO_RES, OnKungFuCureHeroInfo);
  manager.Register<PBMsgKungfuCureHeroRes>(ID_KUNGFU_CURE_HERO_RES, OnKungFuCureHero);
  manager.Register<PBMsgKungfuBuyCureInfoRes>(ID_KUNGFU_BUY_CURE_INFO_RES, OnKungFuBuyCureInfo);
  manager.Register<PBMsgKungfuBuyCureRes>(ID_KUNGFU_BUY_CURE_RES, OnKungFuBuyCure);
  manager.Register<PBMsgKungfuGetBoxAwardRes>(ID_KUNGFU_GET_BOX_AWARD_RES, OnKungFuObtainBoxAward);
  manager.Register<PBMsgBuyResetNumRes>(ID_BUY_RESET_NUM_RES, OnKungBuyResetNum);
}
