#pragma once
// The guild. The client keeps no guild state of its own here: the guild
// screens hold what they show. The entry replies open those screens with the
// reply under "res"; every other reply reaches the open screen as a bus event.
class NetManager;

class GuildReceive {
 public:
  static void Register(NetManager& manager);
};
