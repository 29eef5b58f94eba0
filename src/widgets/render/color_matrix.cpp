/*
 * Builds colour matrices and applies them to single colours, pixel spans and readable textures.
 * TransformColor holds the arithmetic: it sums the weighted inputs for the four outputs, then
 * passes each sum through ApplyFactor with that channel's factor. The Transform overloads work in
 * place; a pixel's result depends only on its own old value, so the visiting order does not
 * matter.
 */
#include "widgets/render/color_matrix.h"

#include <algorithm>

#include "engine/math.h"
#include "engine/debug.h"

namespace {

// One output channel's factor step.
float ApplyFactor(float value, float factor, ColorMatrix::FactorMode mode) {
  if (mode == ColorMatrix::FactorMode::Plus) return value + factor;
  // With value 0.5, factor 0.5 gives 0.75 (halfway to 1) and factor -0.5 gives 0.25 (halfway to
  // 0).
  if (factor > 0) return engine::Mathf::Lerp(value, 1, factor);
  if (factor < 0) return engine::Mathf::Lerp(0, value, factor + 1);
  return value;
}

}  // namespace

// The reset comes first because the shorter forms leave fields unwritten, which must be 0. The
// last branch reads 20 values and relies on the constructor's constraint.
void ColorMatrix::Assign(std::span<const float> v) {
  *this = ColorMatrix();
  if (v.size() == 9) {
    rr = v[0], rg = v[1], rb = v[2];
    gr = v[3], gg = v[4], gb = v[5];
    br = v[6], bg = v[7], bb = v[8];
    aa = 1;
  } else if (v.size() == 16) {
    rr = v[0], rg = v[1], rb = v[2], ra = v[3];
    gr = v[4], gg = v[5], gb = v[6], ga = v[7];
    br = v[8], bg = v[9], bb = v[10], ba = v[11];
    ar = v[12], ag = v[13], ab = v[14], aa = v[15];
  } else {
    rr = v[0], rg = v[1], rb = v[2], ra = v[3], rf = v[4];
    gr = v[5], gg = v[6], gb = v[7], ga = v[8], gf = v[9];
    br = v[10], bg = v[11], bb = v[12], ba = v[13], bf = v[14];
    ar = v[15], ag = v[16], ab = v[17], aa = v[18], af = v[19];
  }
}

ColorMatrix ColorMatrix::identity() {
  ColorMatrix m;
  m.rr = m.gg = m.bb = m.aa = 1;
  return m;
}

// The three colour weights into an output add up to 1, so greys keep their value. With s = 0.5, rr
// is 0.65 and rg and rb are 0.15: pure red becomes (0.65, 0.15, 0.15).
ColorMatrix ColorMatrix::saturate(float s) {
  if (s == 1) return identity();
  ColorMatrix m;
  m.rr = engine::Mathf::Lerp(0.3f, 1, s);
  m.rg = m.rb = engine::Mathf::Lerp(0.3f, 0, s);
  m.gg = engine::Mathf::Lerp(0.59f, 1, s);
  m.gr = m.gb = engine::Mathf::Lerp(0.59f, 0, s);
  m.bb = engine::Mathf::Lerp(0.11f, 1, s);
  m.br = m.bg = engine::Mathf::Lerp(0.11f, 0, s);
  m.aa = 1;
  return m;
}

ColorMatrix ColorMatrix::brightenMatrix(float bright) {
  ColorMatrix m = identity();
  m.brighten(bright);
  return m;
}

void ColorMatrix::brighten(float bright) {
  const float b = std::clamp(bright, -1.0f, 1.0f);
  rf = rg = ra = b;
}

engine::Color ImageColorTransform::TransformColor(engine::Color c, const ColorMatrix& m) {
  float r = c.r * m.rr + c.g * m.gr + c.b * m.br + c.a * m.ar;
  float g = c.r * m.rg + c.g * m.gg + c.b * m.bg + c.a * m.ag;
  float b = c.r * m.rb + c.g * m.gb + c.b * m.bb + c.a * m.ab;
  float a = c.r * m.ra + c.g * m.ga + c.b * m.ba + c.a * m.aa;
  return {ApplyFactor(r, m.rf, m.factorMode), ApplyFactor(g, m.gf, m.factorMode), ApplyFactor(b, m.bf, m.factorMode),
          ApplyFactor(a, m.af, m.factorMode)};
}

void ImageColorTransform::Transform(engine::Texture2D& tex, const ColorMatrix& m) {
  if (!tex.isReadable()) {
    engine::Debug::LogError("ImageColorTransform: texture '" + tex.name() + "' is not readable");
    return;
  }
  for (int y = 0; y < tex.height(); ++y)
    for (int x = 0; x < tex.width(); ++x) tex.SetPixel(x, y, TransformColor(tex.GetPixel(x, y), m));
}

void ImageColorTransform::Transform(std::span<engine::Color> pixels, const ColorMatrix& m) {
  for (engine::Color& c : pixels) c = TransformColor(c, m);
}

void ImageColorTransform::Transform(std::span<engine::Color> pixels, int start, int length, const ColorMatrix& m) {
  // Only the part inside the array.
  const int begin = std::clamp(start, 0, static_cast<int>(pixels.size()));
  // Start -2 with length 5 covers pixels 0 to 2. Taking begin as the lower bound keeps the count
  // from going negative.
  const int end = std::clamp(start + std::max(length, 0), begin, static_cast<int>(pixels.size()));
  Transform(pixels.subspan(static_cast<size_t>(begin), static_cast<size_t>(end - begin)), m);
}
