#include "screen_walk.h"

#include "uikit/ui_panel.h"

namespace client {

bool ScreenWalk::Take(const std::vector<engine::GameObject*>& roots) {
  // The panels' update moves the counts it changes before the key reads them.
  uikit::UIPanel::UpdateAll();
  ScreenLookKey(roots, key_);
  if (!gate_.Due(key_)) return false;
  // Over the last walk's records, whose room the new ones take.
  size_t used = 0;
  starts_.clear();
  for (engine::GameObject* root : roots) {
    starts_.push_back(used);
    uikit::CollectUIOver(root, uikit::TapTests::Skip, uikit::Below::Drawn, records_, used);
  }
  records_.resize(used);
  starts_.push_back(used);
  ++walks_;
  return true;
}

std::span<const uikit::UIElement> ScreenWalk::Of(size_t index) const {
  if (index + 1 >= starts_.size()) return {};
  return std::span<const uikit::UIElement>(records_).subspan(starts_[index], starts_[index + 1] - starts_[index]);
}

}  // namespace client
