/*
 * Gives NetGameReceive a single callback that registers the message handlers of the game features
 * on the NetManager passed to it. A feature outside the list gets no handlers from here, so a new
 * receive class needs its own line in the callback.
 */
#include "net/handlers/message_handlers.h"

#include "net/handlers/campaign_receive.h"
#include "net/handlers/charge_receive.h"
#include "net/handlers/chat_receive.h"
#include "net/handlers/fight_receive.h"
#include "net/handlers/equip_receive.h"
#include "net/handlers/hero_receive.h"
#include "net/handlers/pet_receive.h"
#include "net/handlers/task_receive.h"
#include "net/handlers/where_go_receive.h"
#include "net/handlers/item_receive.h"
#include "net/handlers/role_receive.h"
#include "net/handlers/shop_receive.h"
#include "net/net_game_receive.h"
#include "net/net_manager.h"

void MessageHandlers::Install() {
  static bool installed = false;
  if (installed) return;
  // Set before the callback is handed over, so even a nested call would return at once. Without
  // the flag a second Install would add the same callback again.
  installed = true;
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
  });
}
