#include "screen_walk.h"

#include "frame_times.h"
#include "uikit/ui_panel.h"

namespace client {

ScreenWalk::~ScreenWalk() { HarnessLook::Keeps(-held_bytes_); }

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
  const double bytes = static_cast<double>(HeldBytes());
  HarnessLook::Keeps(bytes - held_bytes_);
  held_bytes_ = bytes;
  return true;
}

namespace {

size_t HeapBytes(const std::string& s) { return s.capacity() > 15 ? s.capacity() + 1 : 0; }

}  // namespace

size_t ScreenWalk::HeldBytes() const {
  size_t bytes = records_.capacity() * sizeof(uikit::UIElement) + starts_.capacity() * sizeof(size_t);
  for (const uikit::UIElement& e : records_)
    bytes += HeapBytes(e.path) + HeapBytes(e.kind) + HeapBytes(e.atlas) + HeapBytes(e.sprite) + HeapBytes(e.texture) +
             HeapBytes(e.text) + HeapBytes(e.tapTaker) + HeapBytes(e.renderer) + HeapBytes(e.mesh) +
             HeapBytes(e.material);
  return bytes;
}

std::span<const uikit::UIElement> ScreenWalk::Of(size_t index) const {
  if (index + 1 >= starts_.size()) return {};
  return std::span<const uikit::UIElement>(records_).subspan(starts_[index], starts_[index + 1] - starts_[index]);
}

}  // namespace client
