#pragma once
// A behaviour that takes bus events. Once its object is destroyed the bus
// drops it at the next send of its ids, without calling it.
#include "core/msg_manager.h"
#include "engine/behaviour.h"
#include "engine/game_object.h"

class MsgHandlerBehaviour : public engine::Behaviour, public IMsgHandler {};
