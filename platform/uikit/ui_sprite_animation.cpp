/*
 * Collects the atlas names that match the prefix into a sorted list, then moves an index through
 * it by game time and hands the current name to the UISprite.
 */
#include "uikit/ui_sprite_animation.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/time.h"
#include "uikit/ui_sprite.h"

namespace uikit {

void UISpriteAnimation::set_namePrefix(std::string prefix) {
  if (prefix == prefix_) return;
  prefix_ = std::move(prefix);
  RebuildSpriteList();
}

void UISpriteAnimation::RebuildSpriteList() {
  frames_.clear();
  index_ = 0;
  delta_ = 0;
  playing_ = true;
  auto* sprite = gameObject()->GetComponent<UISprite>();
  if (sprite == nullptr || sprite->atlas() == nullptr) return;
  // Read in place: a prefix changed mid-scene (a pet waking) copies no list of the atlas's names.
  for (const UISpriteData& s : sprite->atlas()->spriteList)
    if (prefix_.empty() || s.name.rfind(prefix_, 0) == 0) frames_.push_back(s.name);
  // Sorted as text, so "a_10" comes before "a_2"; numbers need leading zeros to play in order.
  std::sort(frames_.begin(), frames_.end());
  if (!frames_.empty()) sprite->set_spriteName(frames_.front());
}

void UISpriteAnimation::Update() {
  if (!playing_ || frames_.size() < 2 || framesPerSecond <= 0) return;
  delta_ += engine::Time::deltaTime();
  float rate = 1.0f / static_cast<float>(framesPerSecond);
  // One long step can pass several frames: at 10 per second, 0.25 seconds moves two and carries
  // 0.05 over.
  while (delta_ >= rate) {
    delta_ -= rate;
    if (++index_ >= static_cast<int>(frames_.size())) {
      if (!loop) {
        index_ = static_cast<int>(frames_.size()) - 1;
        playing_ = false;
        break;
      }
      index_ = 0;
    }
  }
  if (auto* sprite = gameObject()->GetComponent<UISprite>()) sprite->set_spriteName(frames_[static_cast<size_t>(index_)]);
}

}  // namespace uikit
