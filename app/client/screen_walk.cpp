#include "screen_walk.h"

#include "frame_times.h"
#include "uikit/ui_panel.h"

namespace client {

ScreenWalk::~ScreenWalk() { HarnessLook::Keeps(-held_bytes_); }

bool ScreenWalk::Take(const std::vector<engine::GameObject*>& roots) {
  // The panels' update marks what it changes before the walk reads the marks.
  uikit::UIPanel::UpdateAll();
  ScreenWideLookKey(roots, key_);
  const bool whole = gate_.Due(key_);
  if (!walk_.Update(roots, whole)) return false;
  ++walks_;
  const double bytes = static_cast<double>(HeldBytes());
  HarnessLook::Keeps(bytes - held_bytes_);
  held_bytes_ = bytes;
  return true;
}

}  // namespace client
