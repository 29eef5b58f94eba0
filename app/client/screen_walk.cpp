#include "screen_walk.h"

#include "frame_times.h"
#include <algorithm>
#include <string_view>

#include "uikit/ui_describe.h"
#include "uikit/ui_panel.h"

namespace client {

bool EffectPicture(const uikit::UIElement& e) {
  if (e.atlas == "ui_effects") return true;
  // The sprite name's words, "_" between.
  size_t from = 0;
  while (from <= e.sprite.size()) {
    const size_t to = std::min(e.sprite.find('_', from), e.sprite.size());
    const std::string_view word = std::string_view(e.sprite).substr(from, to - from);
    if (word == "fx" || word == "effect" || word == "texiao" || word == "glow") return true;
    from = to + 1;
  }
  return false;
}

std::unordered_map<const uikit::UIWidget*, size_t> WidgetDrawOrder() {
  std::unordered_map<const uikit::UIWidget*, size_t> order;
  for (const uikit::UIPanel* p : uikit::UIPanel::list())
    for (const uikit::UIWidget* w : p->widgets()) order.try_emplace(w, order.size());
  return order;
}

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
