#pragma once
// The tutorial check the campaign's screens make before they post a tutorial
// step.
#include "guide/tutorial/guide_manager.h"

namespace campaign_parts {

inline bool Guiding() {
  GuideManager* guide = GuideManager::Instance();
  return guide != nullptr && guide->IsGuiding();
}

}  // namespace campaign_parts
