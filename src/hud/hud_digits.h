#pragma once
// A row of digit sprites (the VIP level and the power): one child sprite per
// name, laid out from the left, extra children hidden.
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "uikit/ui_sprite.h"

class HudDigits : public engine::Behaviour {
 public:
  HudDigits() = default;
  HudDigits(const HudDigits&) = default;

  // The width each sprite takes.
  int digitWidth = 20;
  int digitHeight = 26;
  int depth = 5;

  void SetSpriteNames(const std::vector<std::string>& names);
  const std::vector<std::string>& spriteNames() const { return mNames; }

 private:
  std::vector<std::string> mNames;
};
