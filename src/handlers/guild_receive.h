#pragma once
// The guild. The client keeps no guild state of its own here: the guild
// screens hold what they show. The entry replies open those screens with the
// reply under "res"; every other reply reaches the open screen as a bus event.
#include <memory>

#include "bundle/bundle.h"
#include "guild/module_guild.pb.h"

class NetManager;

class GuildReceive {
 public:
  static void Register(NetManager& manager);

  // The bundles of the guild's log ("panels/guild/GuildLogPopup") and of its boss's chests
  // ("panels/guild/GuildBossAwardPopup"): the server's reply under "res".
  static BundlePtr LogBundle(std::shared_ptr<module_guild::PBMsgGetGuildLogRes> res);
  static BundlePtr BossBoxesBundle(std::shared_ptr<module_guild::PBMsgGuildBossBoxListRes> res);
};
