#pragma once
// Plays, on the sprite of its object, the sprites of the atlas whose names
// start with a prefix, in name order, at a frame rate (game time). Changing
// the prefix starts again from its first frame.
#include <string>
#include <vector>

#include "engine/behaviour.h"

namespace uikit {

class UISpriteAnimation : public engine::Behaviour {
 public:
  int framesPerSecond = 30;
  bool loop = true;

  const std::string& namePrefix() const { return prefix_; }
  void set_namePrefix(std::string prefix);
  int frameIndex() const { return index_; }
  int frameCount() const { return static_cast<int>(frames_.size()); }
  bool isPlaying() const { return playing_; }

  void Start() override { RebuildSpriteList(); }
  void Update() override;
  void RebuildSpriteList();

 private:
  std::string prefix_;
  std::vector<std::string> frames_;
  int index_ = 0;
  float delta_ = 0;
  bool playing_ = true;
};

}  // namespace uikit
