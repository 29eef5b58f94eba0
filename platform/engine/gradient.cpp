/*
 * Colour and alpha are kept as two separately timed key lists, sorted on entry by SetKeys;
 * Evaluate samples each on its own and joins the results, relying on that order.
 */
#include "engine/gradient.h"

#include <algorithm>

namespace engine {
namespace {

// The blend of a key list at t: held outside, linear between neighbours.
template <class Key, class Value, class Get>
Value Sample(const std::vector<Key>& keys, float t, Value fallback, Get get) {
  if (keys.empty()) return fallback;
  if (t <= keys.front().time) return get(keys.front());
  if (t >= keys.back().time) return get(keys.back());
  for (size_t i = 1; i < keys.size(); ++i) {
    // The first key at or after t ends the segment; the early returns above leave t past the first
    // key.
    if (t > keys[i].time) continue;
    const Key& a = keys[i - 1];
    const Key& b = keys[i];
    const float span = b.time - a.time;
    // Keys at 0.2 and 0.6 with t = 0.3 give 0.1 / 0.4 = 0.25.
    const float f = span > 0 ? (t - a.time) / span : 1.0f;
    return get(a) + (get(b) - get(a)) * f;
  }
  return get(keys.back());
}

}  // namespace

Gradient::Gradient()
    : color_keys_{{Color::white(), 0}, {Color::white(), 1}}, alpha_keys_{{1, 0}, {1, 1}} {}

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
  // Stable, so keys sharing a time keep the caller's order: between outer keys, the first gives
  // the value at that time, the last starts the next blend.
  auto byTime = [](const auto& a, const auto& b) { return a.time < b.time; };
  std::stable_sort(colorKeys.begin(), colorKeys.end(), byTime);
  std::stable_sort(alphaKeys.begin(), alphaKeys.end(), byTime);
  color_keys_ = std::move(colorKeys);
  alpha_keys_ = std::move(alphaKeys);
}

Color Gradient::Evaluate(float time) const {
  // Has no alpha: a colour key's own alpha is ignored.
  struct Rgb {
    float r, g, b;
    Rgb operator+(Rgb o) const { return {r + o.r, g + o.g, b + o.b}; }
    Rgb operator-(Rgb o) const { return {r - o.r, g - o.g, b - o.b}; }
    Rgb operator*(float f) const { return {r * f, g * f, b * f}; }
  };
  const Rgb rgb = Sample(color_keys_, time, Rgb{1, 1, 1},
                         [](const GradientColorKey& k) { return Rgb{k.color.r, k.color.g, k.color.b}; });
  const float a = Sample(alpha_keys_, time, 1.0f, [](const GradientAlphaKey& k) { return k.alpha; });
  return {rgb.r, rgb.g, rgb.b, a};
}

}  // namespace engine
