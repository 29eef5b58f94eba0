#pragma once
// The tutorial and the story as the player state and the network client reach
// them: start-up installs GuidePlayerHooks with PlayerServices::SetGuide, and
// the network client's hooks forward their ClearGuide and ClearStory here.
#include "bundle/bundle.h"
#include "player/player_services.h"

class GuidePlayerHooks final : public GuideHooks {
 public:
  // Posts the trigger for the next bus update.
  void SendTrigger(int32_t trigger, const BundlePtr& bundle) override;
  void ClearGuide() override;
  // The story manager is made again, on first use, for the next login.
  void DropStoryManager() override;

  static void Install();
};

namespace guide_entry {
// Ends the guide on screen (logout, a lost session).
void ClearGuide();
// Ends the story in progress and closes its popups (a lost session).
void ClearStory();
}  // namespace guide_entry
