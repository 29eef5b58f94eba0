#pragma once
// The festivals' replies: the festive tree, the lantern festival, the temple
// fair and the lucky wheel. Each handler only repacks its reply into a bundle
// and posts the event its page redraws from; none changes the player state.
#include <cstdint>

class NetManager;

namespace festival_receive {

// The client's own bus event, next to the tree's 4420: a shake reply that gave no
// gift (no bundle), so that the tree can be shaken again.
constexpr int32_t kChristmasTreeShakeRefused = 4421;

void Register(NetManager& manager);

}  // namespace festival_receive
