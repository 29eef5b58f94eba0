#pragma once
// What the campaign's screens share: the tutorial check they make before they
// post a tutorial step, the player's campaign state, and a short toast.
#include <string>

#include "guide/tutorial/guide_manager.h"
#include "player/model/player_data.h"
#include "ui/overlay/toast_data.h"
#include "ui/panel_manager.h"
#include "ui/overlay/toasts.h"

namespace campaign_parts {

inline bool Guiding() {
  GuideManager* guide = GuideManager::Instance();
  return guide != nullptr && guide->IsGuiding();
}

inline PlayerFbData& Fb() { return PlayerData::Instance().playerFbData; }


}  // namespace campaign_parts
