#pragma once
// The records of the screens that the harness's looks for pictures that never came and
// for widgets drawn over read: one walk for both, taken again only when something the
// records hold may have changed since the last one (ScreenLookKey), into room kept
// from look to look.
#include <cstdint>
#include <span>
#include <vector>

#include "look_keys.h"
#include "uikit/ui_describe.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace client {

class ScreenWalk {
 public:
  ScreenWalk() = default;
  ScreenWalk(const ScreenWalk&) = delete;
  ScreenWalk& operator=(const ScreenWalk&) = delete;
  // What the records held is given back to the looks' share.
  ~ScreenWalk();
  // The panels brought up to date (their widgets' quads as they would draw them now), then
  // the records of what is drawn under `roots` (the looks read no other), without tap
  // tests, walked again only when the key moved. True when a walk was taken.
  bool Take(const std::vector<engine::GameObject*>& roots);
  // The records under the root at `index` of the last roots taken.
  std::span<const uikit::UIElement> Of(size_t index) const;
  const std::vector<uikit::UIElement>& records() const { return records_; }
  size_t roots() const { return starts_.empty() ? 0 : starts_.size() - 1; }
  // The walks taken: what a look found in the records holds while it reads the same.
  uint64_t walks() const { return walks_; }
  // What the records hold on the heap, told to the memory shares as the looks' own.
  size_t HeldBytes() const;

 private:
  LookKey key_;
  LookGate gate_;
  std::vector<uikit::UIElement> records_;
  std::vector<size_t> starts_;  // where each root's records start, then their end
  uint64_t walks_ = 0;
  double held_bytes_ = 0;
};

}  // namespace client
