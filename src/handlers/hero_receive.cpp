/*
 * Turns the server's hero messages into player state and bus events. Register ties each message id
 * to its type and its handler; from then on the net manager calls the handlers with decoded
 * messages. Handlers that change stored heroes or teams go through PlayerMessages, while the pack
 * sizes are written straight to PlayerData. The others pack the reply into a bundle for a screen
 * to read. Bond pushes take a longer path: the state is updated first, then the tips are
 * collected, and they are sent one after another with a delay.
 */
#include "handlers/hero_receive.h"

#include "config/tables/equip.h"
#include "config/tables/hero.h"
#include "config/tables/hero_bond.h"
#include "core/language_util.h"
#include "core/msg_id.h"
#include "define/module_define.pb.h"
#include "engine/debug.h"
#include "hero/module_hero.pb.h"
#include "handlers/handler_shapes.h"
#include "net/net_manager.h"
#include "player/model/config_tables.h"
#include "player/model/hero_team.h"
#include "player/model/player_data.h"
#include "player/player_messages.h"
#include "props/module_props.pb.h"

using namespace handlers;

void HeroReceive::Register(NetManager& manager) {
  using namespace module_hero;
  manager.Register<PBMsgSetHeroTeamRes>(ID_SET_HERO_TEAM_RES, onSetHeroTeam);
  manager.Register<PBMsgSetHeroProtectRes>(ID_SET_HERO_PROTECT_RES, onSetHeroProtect);
  // The square reply has the same type as the team reply and shares its handler, so a change to
  // onSetHeroTeam affects both ids.
  manager.Register<PBMsgSetHeroTeamRes>(ID_SET_HERO_SQUARE_RES, onSetHeroTeam);
  manager.Register<PBMsgHeroNotify>(ID_HERO_NOTIFY, onHeroNotify);
  manager.Register<PBMsgHeroUseExpPillRes>(ID_HERO_USE_EXP_PILL_RES, onHeroUsePill);
  manager.Register<PBMsgSetSupportTeamRes>(ID_SET_SUPPORT_TEAM_RES, onSetHeroSupportTeam);
  manager.Register<PBMsgHeroComposeRes>(ID_HERO_COMPOSE_RES, onSoulCombine);
  manager.Register<PBMsgHeroRebirthRes>(ID_HERO_REBIRTH_RES, OnHeroRebirth);
  manager.Register<PBMsgHeroUpgradeInfoRes>(ID_HERO_UPGRADE_INFO_RES, onHeroUpgrateInfo);
  manager.Register<PBMsgHeroEvoInfoRes>(ID_HERO_EVO_INFO_RES, onHeroEvoInfo);
  manager.Register<PBMsgHeroEvoRes>(ID_HERO_EVO_RES, onHeroEvo);
  manager.Register<PBMsgJoinNotify>(ID_JOIN_NOTIFY, onHeroJoinNotify);
  manager.Register<PBMsgPackSizeNotify>(ID_PACK_SIZE_NOTIFY, onPackSizeChange);
}

void HeroReceive::onSetHeroTeam(uint16_t, const std::shared_ptr<module_hero::PBMsgSetHeroTeamRes>& res) {
  // The event is handed over as a callback, so PlayerMessages decides at which point of the update
  // it is posted.
  PlayerMessages::OnSetHeroTeam(*res, [] { Post(MsgID::UPDATE_HERO_TEAM); });
}

void HeroReceive::onSetHeroSupportTeam(uint16_t, const std::shared_ptr<module_hero::PBMsgSetSupportTeamRes>& res) {
  PlayerMessages::OnSetSupportTeam(*res);
  // Posted after the team is stored, so that a listener reading the player data finds the new
  // support team.
  Post(MsgID::UPDATE_HERO_SUPPORTTEAM);
}

// A bare event: the reply's contents are not passed on.
void HeroReceive::onSetHeroProtect(uint16_t, const std::shared_ptr<module_hero::PBMsgSetHeroProtectRes>&) {
  Post(MsgID::HERO_PROTECT);
}

void HeroReceive::onPackSizeChange(uint16_t, const std::shared_ptr<module_hero::PBMsgPackSizeNotify>& notify) {
  // Each pack has its own limit: a hero-pack size must not become the bag's.
  PlayerData& player = PlayerData::Instance();
  switch (notify->pack_type()) {
    case module_define::E_PLAYER_PACK: player.bagLimit = notify->pack_size(); break;
    case module_define::E_HERO_PACK: player.heroPackageLimit = notify->pack_size(); break;
    // An unknown pack type leaves both limits as they were.
    default:
      engine::Debug::LogWarning("pack size: pack type " + std::to_string(notify->pack_type()) +
                                " has no limit here; ignored");
      break;
  }
}

void HeroReceive::onHeroUsePill(uint16_t, const std::shared_ptr<module_hero::PBMsgHeroUseExpPillRes>& res) {
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("HeroPos", res->hero_pack_pos());
  bundle->setValue("IsCirt", res->is_crit());
  // The change is copied into an object of its own, so the bundle does not depend on the reply.
  // Readers must ask for the keys as spelled here and for this shared pointer type.
  bundle->setValue("change", std::make_shared<module_hero::PBHeroAttrChange>(res->change_value()));
  Post(MsgID::HERO_UPGRADE_POPUP_UP, bundle);
}

void HeroReceive::onSoulCombine(uint16_t, const std::shared_ptr<module_hero::PBMsgHeroComposeRes>& res) {
  Forward(MsgID::SOUL_COMBINE_FINISHED, "res", res);
}

void HeroReceive::onHeroNotify(uint16_t, const std::shared_ptr<module_hero::PBMsgHeroNotify>& notify) {
  // The package is PlayerMessages' work; the two events refresh the role's base info and the hero
  // bag, in this order.
  PlayerMessages::OnHeroNotify(*notify, [] {
    Post(MsgID::UPDATE_ROLE_BASE_INFO);
    Post(MsgID::HERO_BAG_UPDATE);
  });
}

void HeroReceive::onHeroEvoInfo(uint16_t, const std::shared_ptr<module_hero::PBMsgHeroEvoInfoRes>& res) {
  auto bundle = std::make_shared<Bundle>();
  // Both previews fill HeroPosType, IsMax, HeroPos and Info. This one puts 2 and the upgrade
  // preview puts 3, so the value differs by source.
  bundle->setValue("HeroPosType", 2);
  bundle->setValue("nLevel", res->need_level());
  bundle->setValue("IsMax", res->is_max_evo());
  bundle->setValue("HeroPos", res->hero_pos());
  bundle->setValue("Info", std::make_shared<module_hero::PBHeroFightInfo>(res->fight_info()));
  // Copied from the repeated field into a plain vector, which is the type a reader must ask for.
  // No stuff gives an empty vector, not a missing key.
  bundle->setValue("StuffList",
                   std::vector<module_hero::PBHeroEvoStuff>(res->stuff_list().begin(), res->stuff_list().end()));
  bundle->setValue("TongQian", res->silver());
  Post(MsgID::HERO_EVOLUTION_INFO, bundle);
}

void HeroReceive::onHeroEvo(uint16_t, const std::shared_ptr<module_hero::PBMsgHeroEvoRes>& res) {
  auto bundle = std::make_shared<Bundle>();
  // The key here is "heroAttrChange", while the pill's event carries the same type under "change".
  bundle->setValue("heroAttrChange", std::make_shared<module_hero::PBHeroAttrChange>(res->change_value()));
  Post(MsgID::HERO_EVOLUTION, bundle);
}

void HeroReceive::onHeroUpgrateInfo(uint16_t, const std::shared_ptr<module_hero::PBMsgHeroUpgradeInfoRes>& res) {
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("HeroPosType", 3);
  bundle->setValue("IsMax", res->is_max_level());
  bundle->setValue("HeroPos", res->hero_pos());
  bundle->setValue("Info", std::make_shared<module_hero::PBHeroFightInfo>(res->fight_info()));
  Post(MsgID::HERO_UPGRATE_INFO, bundle);
}

void HeroReceive::onHeroJoinNotify(uint16_t, const std::shared_ptr<module_hero::PBMsgJoinNotify>& notify) {
  // Runs before the tips, so the stored bonds are updated even when no tip can be shown.
  PlayerMessages::OnJoinNotify(*notify);
  onJoinNotifyShow(notify->join_notify());
}

// Collects all texts before sending any, which is what lets a missing hero row cancel the whole
// list.
void HeroReceive::onJoinNotifyShow(const google::protobuf::RepeatedPtrField<module_hero::PBJoinNotifyInfo>& list) {
  if (list.empty()) return;
  PlayerData& player = PlayerData::Instance();
  HeroConfig* heroes = ConfigTable<HeroConfig>();
  HeroJoinSeriesConfig* heroJoins = ConfigTable<HeroJoinSeriesConfig>();
  EquipJoinConfig* equipJoins = ConfigTable<EquipJoinConfig>();
  std::vector<std::string> tips;
  for (const module_hero::PBJoinNotifyInfo& entry : list) {
    // Entries without a package position or without bonds to show are passed over silently.
    if (entry.hero_pos() < 1 || !entry.has_show_join()) continue;
    const module_hero::PBHero* hero = player.getHeroPkgInfoAt(entry.hero_pos());
    if (!hero) {
      engine::Debug::LogError(" hero is null, heroPos is Error ,heroPos :  " + std::to_string(entry.hero_pos()));
      // An empty position costs just this entry its tips; the rest of the list goes on.
      continue;
    }
    if (!hero->has_base_info()) continue;
    const HeroConfigData* row = heroes ? heroes->getHeroConfigData(hero->base_info().hero_id()) : nullptr;
    if (!row) {
      engine::Debug::LogError("can not find heroId , heroId : " + std::to_string(hero->base_info().hero_id()));
      // Leaves the method, so tips already collected are dropped too. With a good hero first and
      // one of unknown id 55555 second, nothing is shown. A hero table that is not loaded ends
      // here as well.
      return;
    }
    // Position 1 is the role's own hero and goes by the player's name; the colour still comes from
    // the table row.
    const std::string& name = entry.hero_pos() == 1 ? player.roleName : row->heroName;
    const std::string coloured = HandlerServices::text().GetColoredString(name, row->color);
    for (const module_hero::PBJoin& join : entry.show_join().join_list()) {
      std::vector<std::string> arguments;
      // A continue inside the switch moves on to the next bond, so a bond without a row or of
      // another type adds no tip.
      switch (join.join_type()) {
        case module_hero::E_HERO_JOIN: {
          const config::hero_join_series_config* series =
              heroJoins ? heroJoins->GetHeroJoinSeriesData(join.join_series_id()) : nullptr;
          // The table answers a missing series with an empty row.
          if (!series || !series->has_joinseriesid()) continue;
          arguments = {coloured, series->joinname(), series->totaldesc()};
          break;
        }
        // Both types look in the same table, so an equip bond and a keepsake bond with the same
        // series id give the same text.
        case module_hero::E_EQUIP_JOIN:
        case module_hero::E_KEEPSAKE_JOIN: {
          const config::equip_join_config* equip =
              equipJoins ? equipJoins->getEquipJoinConfigData(join.join_series_id()) : nullptr;
          if (!equip) continue;
          arguments = {coloured, equip->name(), equip->joindesc()};
          break;
        }
        default: continue;
      }
      // The arguments fill the text's places in order: coloured name, bond name, description.
      tips.push_back(LanguageUtil::Get("JoinAndResonate_JoinTip", arguments));
    }
  }
  if (!tips.empty()) onShowActiveJoins(tips);
}

void HeroReceive::onShowActiveJoins(const std::vector<std::string>& list) {
  for (size_t i = 0; i < list.size(); ++i) {
    auto bundle = std::make_shared<Bundle>();
    bundle->setValue("content", list[i]);
    // Three tips get delays of 0, 1.2 and 2.4 seconds, counted from this call. The first also
    // takes the delayed form, so it arrives on a later frame and not inside the handler.
    MsgManager::Instance().SendMsg(MsgID::TEAM_JOIN_NOTIFY, bundle, static_cast<float>(i) * kJoinTipInterval);
  }
}

void HeroReceive::OnHeroRebirth(uint16_t, const std::shared_ptr<module_hero::PBMsgHeroRebirthRes>& res) {
  if (res->has_props_list() && res->props_list().props_info_list_size() > 0) {
    ShowGainProps(res->props_list().props_info_list());
  }
  // Posted whether or not the rebirth gave items back.
  Post(MsgID::HERO_REBIRTH_SUCCESS);
}
