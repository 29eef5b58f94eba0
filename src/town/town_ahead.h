#pragma once
// Builds the town's templates ahead while the screen before it fades out. A change
// to the town waits on the mask's close fade, frames with little else to do, while
// the frame that made the town screen and the two after it built every template
// they copied: the screen and the HUD, the hero cards, the fight button's glow and
// the 3D menu. One template a frame, from the third frame the change is seen
// waiting: the first is the frame that asked for it, the login's busiest, and the
// next writes what the login saved; a template already loaded is passed over.
#include <string>
#include <vector>

#include "engine/behaviour.h"

class TownAhead final : public engine::Behaviour {
 public:
  TownAhead() = default;
  TownAhead(const TownAhead&) = default;

  // The templates in the order they are built: those the town's first frames copy first.
  static std::vector<std::string> Templates();

  // The frame of the wait, counted from the one that sees it first, that builds the first template.
  static constexpr int kFirstFrame = 3;

  void Update() override;

  // Templates this one built (tests).
  int built() const { return built_; }

 private:
  int waitingFrames_ = 0;
  size_t next_ = 0;
  int built_ = 0;
};
