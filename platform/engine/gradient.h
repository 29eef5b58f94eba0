#pragma once
// Colour over a 0..1 range from colour keys and alpha keys, blended linearly
// between neighbouring keys and held beyond the first and last. The default
// gradient is white and opaque throughout.
#include <vector>

#include "engine/math.h"

namespace engine {

struct GradientColorKey {
  Color color;
  float time = 0;
};

struct GradientAlphaKey {
  float alpha = 1;
  float time = 0;
};

class Gradient {
 public:
  Gradient();

  // Keys are kept sorted by time.
  void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
  const std::vector<GradientColorKey>& colorKeys() const { return color_keys_; }
  const std::vector<GradientAlphaKey>& alphaKeys() const { return alpha_keys_; }

  Color Evaluate(float time) const;

 private:
  std::vector<GradientColorKey> color_keys_;
  std::vector<GradientAlphaKey> alpha_keys_;
};

}  // namespace engine
