#pragma once
// The game request of the net manager, as the screens reach it.
#include "net/net_game_request.h"
#include "net/net_manager.h"

namespace net_access {

inline NetGameRequest& Request() { return NetManager::Instance().GameRequest(); }

// Null before the net manager is made.
inline NetGameRequest* Requests() { return NetManager::isInstance() ? &NetManager::Instance().GameRequest() : nullptr; }

}  // namespace net_access
