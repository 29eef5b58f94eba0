#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/assets.h"
#include "engine/test_support.h"
#include "widgets/render/color_matrix.h"
#include "widgets/render/image_blender.h"
#include "widgets/render/image_scaler.h"

namespace {

using engine::Color;
using engine::Texture2D;

class ImageFiltersTest : public ::testing::Test {
 protected:
  void TearDown() override { engine::Assets::Reset(); }

  // Pixels row by row from the bottom, clamped at the edges.
  static Texture2D* Picture(int w, int h, const std::vector<Color>& pixels) {
    auto* tex = Texture2D::Create(w, h, engine::TextureFormat::RGBA32, false);
    tex->set_wrapMode(engine::TextureWrapMode::Clamp);
    tex->SetPixels(pixels);
    return tex;
  }
  // Textures keep a byte a channel: what is read back is within a step of the exact result.
  static void ExpectColor(Color actual, Color expected, const std::string& what) {
    constexpr float kStep = 1.0f / 255.0f + 1e-6f;
    EXPECT_NEAR(actual.r, expected.r, kStep) << what;
    EXPECT_NEAR(actual.g, expected.g, kStep) << what;
    EXPECT_NEAR(actual.b, expected.b, kStep) << what;
    EXPECT_NEAR(actual.a, expected.a, kStep) << what;
  }
  engine::QuietLog quiet_;
};

TEST_F(ImageFiltersTest, PixelBlendMixesByTheSourceAlpha) {
  struct Row {
    const char* name;
    Color below, over, expected;
  } rows[] = {
      {"opaque red over transparent black", Color::clear(), Color::red(), Color::red()},
      {"half white over opaque black", Color::black(), Color(1, 1, 1, 0.5f), Color(0.5f, 0.5f, 0.5f, 1)},
      {"half white over half red", Color(1, 0, 0, 0.5f), Color(1, 1, 1, 0.5f), Color(1, 0.5f, 0.5f, 0.75f)},
      {"nothing over anything", Color::green(), Color::clear(), Color::green()},
  };
  for (const Row& row : rows) {
    Texture2D* target = Picture(1, 1, {row.below});
    ImageBlender::blend(*target, row.over, 0, 0);
    ExpectColor(target->GetPixel(0, 0), row.expected, row.name);
  }
}

TEST_F(ImageFiltersTest, BlendsPlaceWholePicturesRegionsAndStretchedCopies) {
  const Color a(0.1f, 0, 0, 1), b(0.2f, 0, 0, 1), c(0.3f, 0, 0, 1), d(0.4f, 0, 0, 1);
  Texture2D* src = Picture(2, 2, {a, b, c, d});

  Texture2D* whole = Picture(3, 3, std::vector<Color>(9, Color::clear()));
  ImageBlender::Blend(*whole, 1, 1, *src);
  ExpectColor(whole->GetPixel(1, 1), a, "lower left");
  ExpectColor(whole->GetPixel(2, 2), d, "upper right");
  ExpectColor(whole->GetPixel(0, 0), Color::clear(), "outside");

  // The region (1, 0, 1, 2) in pixels: the right column.
  Texture2D* region = Picture(2, 2, std::vector<Color>(4, Color::clear()));
  ImageBlender::Blend(*region, 0, 0, *src, engine::Rect(1, 0, 1, 2));
  ExpectColor(region->GetPixel(0, 0), b, "region bottom");
  ExpectColor(region->GetPixel(0, 1), d, "region top");
  ExpectColor(region->GetPixel(1, 0), Color::clear(), "region width");

  // Stretched to 3 x 1: the ends take the texture's edges, the middle its centre.
  Texture2D* row = Picture(3, 1, std::vector<Color>(3, Color::clear()));
  ImageBlender::Blend(*row, 0, 0, 3, 1, *src);
  ExpectColor(row->GetPixel(0, 0), a, "first column");
  ExpectColor(row->GetPixel(1, 0), Color(0.15f, 0, 0, 1), "middle column");
  ExpectColor(row->GetPixel(2, 0), b, "last column");

  // The upper half of the texture stretched to 2 x 2.
  Texture2D* upper = Picture(2, 2, std::vector<Color>(4, Color::clear()));
  ImageBlender::Blend(*upper, 0, 0, 2, 2, *src, engine::Rect(0, 0.5f, 1, 0.5f));
  ExpectColor(upper->GetPixel(0, 0), Color(0.2f, 0, 0, 1), "uv region starts between the rows");
  ExpectColor(upper->GetPixel(1, 1), d, "uv region ends at the top right");
}

TEST_F(ImageFiltersTest, NineSliceKeepsTheCornersAndStretchesTheMiddle) {
  // A 4 x 4 ramp: red is the column / 3, green the row / 3.
  std::vector<Color> ramp;
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) ramp.emplace_back(x / 3.0f, y / 3.0f, 0, 1);
  Texture2D* src = Picture(4, 4, ramp);
  Texture2D* target = Picture(6, 6, std::vector<Color>(36, Color::clear()));
  ImageBlender::Blend(*target, 0, 0, 6, 6, *src, engine::Rect(0, 0, 1, 1), engine::Vector4(1, 1, 1, 1));
  struct Probe {
    int x, y;
    Color expected;
  } probes[] = {
      {0, 0, Color(0, 0, 0, 1)},            // the corner pixels themselves
      {5, 5, Color(1, 1, 0, 1)},
      {1, 0, Color(1 / 6.0f, 0, 0, 1)},     // middle band starts at u = 1/4
      {3, 3, Color(0.5f, 0.5f, 0, 1)},      // halfway through the middle band
      {0, 5, Color(0, 1, 0, 1)},
  };
  for (const Probe& p : probes) ExpectColor(target->GetPixel(p.x, p.y), p.expected, std::to_string(p.x) + "," + std::to_string(p.y));

  // A target no larger than its borders has no middle band: still finite colours.
  Texture2D* tight = Picture(2, 2, std::vector<Color>(4, Color::clear()));
  ImageBlender::Blend(*tight, 0, 0, 2, 2, *src, engine::Rect(0, 0, 1, 1), engine::Vector4(1, 1, 1, 1));
  for (const Color& c : tight->GetPixels()) EXPECT_TRUE(std::isfinite(c.r) && std::isfinite(c.g));
}

TEST_F(ImageFiltersTest, ColorMatricesTransformAsWorkedOutByHand) {
  struct Row {
    const char* name;
    ColorMatrix m;
    Color in, expected;
  } rows[] = {
      {"identity", ColorMatrix::identity(), Color(0.2f, 0.3f, 0.4f, 0.5f), Color(0.2f, 0.3f, 0.4f, 0.5f)},
      {"grey of red", ColorMatrix::saturate(0), Color::red(), Color(0.3f, 0.3f, 0.3f, 1)},
      {"grey of green", ColorMatrix::saturate(0), Color::green(), Color(0.59f, 0.59f, 0.59f, 1)},
      {"half saturated red", ColorMatrix::saturate(0.5f), Color::red(), Color(0.65f, 0.15f, 0.15f, 1)},
      {"saturation above 1 is the identity", ColorMatrix::saturate(2), Color(0.2f, 0.3f, 0.4f, 1),
       Color(0.2f, 0.3f, 0.4f, 1)},
      // brightenMatrix(2) clamps to 1: red gains 1, red also feeds green and alpha.
      {"brighten matrix", ColorMatrix::brightenMatrix(2), Color(0.2f, 0.3f, 0.4f, 1), Color(1.2f, 0.5f, 0.4f, 1.2f)},
      {"nine values", ColorMatrix(0, 1, 0, 1, 0, 0, 0, 0, 1), Color(0.2f, 0.3f, 0.4f, 0.5f),
       Color(0.3f, 0.2f, 0.4f, 0.5f)},
      {"sixteen values move alpha into red", ColorMatrix(0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 0, 0, 1),
       Color(0.2f, 0.3f, 0.4f, 0.5f), Color(0.5f, 0.3f, 0.4f, 0.5f)},
      {"twenty values add factors", ColorMatrix(1, 0, 0, 0, 0.1f, 0, 1, 0, 0, 0.2f, 0, 0, 1, 0, 0.3f, 0, 0, 0, 1, 0),
       Color(0.2f, 0.3f, 0.4f, 1), Color(0.3f, 0.5f, 0.7f, 1)},
  };
  for (const Row& row : rows)
    ExpectColor(ImageColorTransform::TransformColor(row.in, row.m), row.expected, row.name);

  ColorMatrix toward = ColorMatrix::identity();
  toward.factorMode = ColorMatrix::FactorMode::Brighten;
  toward.rf = 0.5f;
  EXPECT_NEAR(ImageColorTransform::TransformColor(Color(0.2f, 0, 0, 1), toward).r, 0.6f, 1e-6f);
  toward.rf = -0.5f;
  EXPECT_NEAR(ImageColorTransform::TransformColor(Color(0.2f, 0, 0, 1), toward).r, 0.1f, 1e-6f);
  toward.rf = 0;
  EXPECT_NEAR(ImageColorTransform::TransformColor(Color(0.2f, 0, 0, 1), toward).r, 0.2f, 1e-6f);

  // A part of an array, and a part that runs past its end.
  std::vector<Color> pixels(4, Color::red());
  ImageColorTransform::Transform(pixels, 1, 2, ColorMatrix::saturate(0));
  ExpectColor(pixels[0], Color::red(), "before the part");
  ExpectColor(pixels[2], Color(0.3f, 0.3f, 0.3f, 1), "in the part");
  ExpectColor(pixels[3], Color::red(), "after the part");
  ImageColorTransform::Transform(pixels, 3, 5, ColorMatrix::saturate(0));
  ExpectColor(pixels[3], Color(0.3f, 0.3f, 0.3f, 1), "the part is cut at the end");

  Texture2D* tex = Picture(1, 2, {Color::red(), Color::blue()});
  ImageColorTransform::Transform(*tex, ColorMatrix::saturate(0));
  ExpectColor(tex->GetPixel(0, 1), Color(0.11f, 0.11f, 0.11f, 1), "whole texture");
}

TEST_F(ImageFiltersTest, ScalersResampleIntoTheSharedBuffer) {
  EXPECT_FLOAT_EQ(ImageScaler::getRight(0), 1);
  EXPECT_FLOAT_EQ(ImageScaler::getRight(1), 0);
  EXPECT_FLOAT_EQ(ImageScaler::getRight(1.5f), -0.125f);
  EXPECT_FLOAT_EQ(ImageScaler::getRight(-0.5f), 0.625f);
  EXPECT_FLOAT_EQ(ImageScaler::getRight(2), 0);

  // Nearest: a row of four to two takes columns 0 and 2.
  const Color c0(0, 0, 0, 1), c1(0.25f, 0, 0, 1), c2(0.5f, 0, 0, 1), c3(0.75f, 0, 0, 1);
  Texture2D* row = Picture(4, 1, {c0, c1, c2, c3});
  ColorBuffer& nearest = ImageScaler::ScaleImageLinear(*row, 0, 0, 4, 1, 2, 1);
  ASSERT_EQ(nearest.Count(), 2);
  ExpectColor(nearest[0], c0, "nearest 0");
  ExpectColor(nearest[1], c2, "nearest 1");

  // Bilinear: red, blue doubled to four: the samples sit at u = 0, 1/4, 1/2, 3/4.
  Texture2D* pair = Picture(2, 1, {Color::red(), Color::blue()});
  ColorBuffer& bilinear = ImageScaler::ScaleImageBilinear(*pair, 0, 0, 2, 1, 4, 1);
  ASSERT_EQ(bilinear.Count(), 4);
  const Color expected[] = {Color::red(), Color::red(), Color(0.5f, 0, 0.5f, 1), Color::blue()};
  for (int i = 0; i < 4; ++i) ExpectColor(bilinear[i], expected[i], "bilinear " + std::to_string(i));

  // Bicubic at x = 0.5: -1/8 of the pixel left of 0, 5/8 of 0 and 1, -1/8 of 2;
  // the left neighbour is pixel 0 when clamped and pixel 3 when repeating
  // (of the pixels as the texture holds them, a byte a channel).
  const float p1 = row->GetPixel(1, 0).r, p2 = row->GetPixel(2, 0).r, p3 = row->GetPixel(3, 0).r;
  ColorBuffer& clamped = ImageScaler::ScaleImageTrilinear(*row, 0, 0, 4, 1, 8, 1);
  ASSERT_EQ(clamped.Count(), 8);
  EXPECT_NEAR(clamped[0].r, 0, 1e-6f);
  EXPECT_NEAR(clamped[1].r, 0.625f * p1 - 0.125f * p2, 1e-6f);
  EXPECT_NEAR(clamped[1].r, 0.09375f, 1.0f / 255) << "0.09375 for exact quarters";
  row->set_wrapMode(engine::TextureWrapMode::Repeat);
  ColorBuffer& repeated = ImageScaler::ScaleImageTrilinear(*row, 0, 0, 4, 1, 8, 1);
  EXPECT_NEAR(repeated[1].r, -0.125f * p3 + 0.625f * p1 - 0.125f * p2, 1e-6f);

  // Too large an output leaves the buffer empty.
  engine::LogCapture log;
  EXPECT_EQ(ImageScaler::ScaleImageBilinear(*pair, 0, 0, 2, 1, 1024, 1024).Count(), 0);
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "do not fit"));
}

}  // namespace
