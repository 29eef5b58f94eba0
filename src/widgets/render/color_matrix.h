#pragma once
// Colour transforms on the CPU: a 4 x 5 matrix (four weights per output
// channel and a factor) applied to colours, colour arrays and whole readable
// textures. In a field name the first letter is the input channel and the
// second the output channel (`rg`: input red into output green); a second
// letter `f` is the factor of the output channel named by the first.
#include <span>
#include <type_traits>

#include "engine/math.h"
#include "engine/texture.h"

struct ColorMatrix {
  enum class FactorMode { Plus = 0, Brighten = 1 };

  float rr = 0, rg = 0, rb = 0, ra = 0, rf = 0;
  float gr = 0, gg = 0, gb = 0, ga = 0, gf = 0;
  float br = 0, bg = 0, bb = 0, ba = 0, bf = 0;
  float ar = 0, ag = 0, ab = 0, aa = 0, af = 0;
  // Plus: factors are added; Brighten: they move the channel towards 1 (above 0) or 0 (below 0).
  FactorMode factorMode = FactorMode::Plus;

  ColorMatrix() = default;
  // 9 values: rr rg rb gr gg gb br bg bb (aa = 1). 16 values: the four rows
  // without factors. 20 values: every field in order. Mode Plus.
  template <class... F>
    requires((sizeof...(F) == 9 || sizeof...(F) == 16 || sizeof...(F) == 20) && (std::is_convertible_v<F, float> && ...))
  explicit ColorMatrix(F... values) {
    const float v[] = {static_cast<float>(values)...};
    Assign(v);
  }

  static ColorMatrix identity();
  // 1 gives the identity, 0 the grey value 0.3 r + 0.59 g + 0.11 b in every channel.
  static ColorMatrix saturate(float saturation);
  static ColorMatrix brightenMatrix(float bright);
  // Sets rf, rg and ra to `bright` clamped to -1..1.
  void brighten(float bright);

 private:
  void Assign(std::span<const float> v);
};

class ImageColorTransform {
 public:
  // Unclamped result.
  static engine::Color TransformColor(engine::Color c, const ColorMatrix& m);
  // Every pixel, rows from the bottom; the caller applies the texture. An
  // unreadable texture is logged and left alone.
  static void Transform(engine::Texture2D& tex, const ColorMatrix& m);
  static void Transform(std::span<engine::Color> pixels, const ColorMatrix& m);
  static void Transform(std::span<engine::Color> pixels, int start, int length, const ColorMatrix& m);
};
