/*
 * Gathers the Register functions of the feature handlers into one callback and gives it to
 * NetGameReceive, which applies it to a network manager. Install itself registers no message; the
 * rows are added when the callback runs with a manager. A new feature's handlers take effect by
 * adding their Register call to this list.
 */
#include "handlers/message_handlers.h"

#include "handlers/activity_battle_receive.h"
#include "handlers/activity_receive.h"
#include "handlers/festival_receive.h"
#include "handlers/auction_receive.h"
#include "handlers/campaign_receive.h"
#include "handlers/charge_receive.h"
#include "handlers/chat_receive.h"
#include "handlers/fight_receive.h"
#include "handlers/equip_receive.h"
#include "handlers/hero_receive.h"
#include "handlers/pet_receive.h"
#include "handlers/plunder_receive.h"
#include "handlers/pvp_receive.h"
#include "handlers/red_packet_receive.h"
#include "handlers/task_receive.h"
#include "handlers/where_go_receive.h"
#include "handlers/guqin_receive.h"
#include "handlers/item_receive.h"
#include "handlers/role_receive.h"
#include "handlers/shop_receive.h"
#include "handlers/social_receive.h"
#include "handlers/palace_receive.h"
#include "handlers/guild_receive.h"
#include "net/net_game_receive.h"
#include "net/net_manager.h"

void MessageHandlers::Install() {
  // Set before the callback is handed over, so even a call to Install made from within that step
  // would return at once and not add the list a second time.
  static bool installed = false;
  if (installed) return;
  installed = true;
  // The lambda captures nothing and works only on the manager it is given, so it can be run again
  // for another one.
  NetGameReceive::AddFeatureHandlers([](NetManager& manager) {
    RoleReceive::Register(manager);
    HeroReceive::Register(manager);
    ItemReceive::Register(manager);
    ShopReceive::Register(manager);
    CampaignReceive::Register(manager);
    FightReceive::Register(manager);
    WhereGoReceive::Register(manager);
    EquipReceive::Register(manager);
    TaskReceive::Register(manager);
    PetReceive::Register(manager);
    ChargeReceive::Register(manager);
    ChatReceive::Register(manager);
    SocialReceive::Register(manager);
    PalaceReceive::Register(manager);
    AuctionReceive::Register(manager);
    PvpReceive::Register(manager);
    PlunderReceive::Register(manager);
    activity_receive::Register(manager);
    activity_battle_receive::Register(manager);
    GuqinReceive::Register(manager);
    GuildReceive::Register(manager);
    RedPacketReceive::Register(manager);
    festival_receive::Register(manager);
  });
}
