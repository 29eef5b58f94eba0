#pragma once
// The activity battles' replies: the battle list opens the activity battle
// hall, the enter reply starts the client-computed fight (the scored kinds,
// the cool platform and the challenge, without boxes and with their activity),
// the pass reply opens the win popup (the scored kinds with their rounds or
// damage), and the battle notify is posted for the open screens.
class NetManager;

namespace activity_battle_receive {

void Register(NetManager& manager);

}  // namespace activity_battle_receive
