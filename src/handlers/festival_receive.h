#pragma once
// The festivals' replies: the festive tree, the lantern festival, the temple
// fair and the lucky wheel. Each handler only repacks its reply into a bundle
// and posts the event its page redraws from; none changes the player state.
class NetManager;

namespace festival_receive {

void Register(NetManager& manager);

}  // namespace festival_receive
