#pragma once
// The chat's seams: the player state's mini chat, the broadcast switch's and
// the tutorial's hiding reasons, the handlers' emoticon test and mini chat
// release, and the bridge's voice start-up and registration.
#include <memory>

class BridgeHooks;

namespace chat_wiring {

void Install();
// The bridge's hooks with the voice tool's start-up and user registration added.
std::shared_ptr<BridgeHooks> WithVoice(std::shared_ptr<BridgeHooks> inner);
void Reset();

}  // namespace chat_wiring
