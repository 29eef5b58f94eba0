/*
 * Registers the guild's prefabs and sets the town's entry to send the enter-guild request; without
 * a NetManager the entry does nothing.
 */
#include "startup/guild_wiring.h"

#include "guild/guild_prefabs.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "town/town_services.h"

namespace guild_wiring {

void Install() {
  GuildPrefabs::Register();
  TownServices::enterGuild = [] {
    if (NetManager::isInstance()) NetManager::Instance().GameRequest().EnterGuildReq();
  };
}

void Reset() { TownServices::enterGuild = nullptr; }

}  // namespace guild_wiring
