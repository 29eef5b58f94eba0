/*
 * Checks the buffer fills, the bilinear sampler and the cleared textures against small textures
 * with known pixels. Exact reads use a gradient whose colour tells the pixel's position, so a
 * wrong offset or a swapped row shows in the value. The fills share one buffer, so each test looks
 * at a result before it starts the next fill.
 */
#include "core/media/color_buffer_tools.h"

#include <gtest/gtest.h>

#include <utility>

#include "core/media/stored_color_test_support.h"
#include "engine/assets.h"
#include "engine/debug.h"
#include "engine/player.h"
#include "engine/color32.h"
#include "engine/test_support.h"

namespace {

using media_test::StoredColor;

using engine::Color;
using engine::Texture2D;

class ColorBufferToolsTest : public ::testing::Test {
 protected:
  // A texture whose pixel (x, y) is (x / 10, y / 10, 0, 1).
  static Texture2D* Gradient(int w, int h) {
    auto* tex = Texture2D::Create(w, h, engine::TextureFormat::ARGB32, false);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) tex->SetPixel(x, y, Color(x / 10.0f, y / 10.0f, 0, 1));
    return tex;
  }
  engine::QuietLog quiet_;
  engine::Player player_;
};

TEST_F(ColorBufferToolsTest, AnAreaIsReadRowByRowFromItsBottomRow) {
  Texture2D* tex = Gradient(6, 6);
  ColorBuffer& b = color_buffer::GetTexture2DPixels(*tex, 1, 1, 4, 2);
  EXPECT_EQ(&b, &ColorBuffer::Instance());
  ASSERT_EQ(b.Count(), 8);
  EXPECT_EQ(b[5], StoredColor(Color(0.2f, 0.2f, 0, 1)));  // row 1, column 1: pixel (2, 2)
  EXPECT_EQ(b[0], StoredColor(Color(0.1f, 0.1f, 0, 1)));
  // The last element is row 1, column 3: pixel (4, 2).
  EXPECT_EQ(b[7], StoredColor(Color(0.4f, 0.2f, 0, 1)));
  ColorBuffer& whole = color_buffer::GetTexture2DPixels(*tex);
  EXPECT_EQ(whole.Count(), 36);
}

TEST_F(ColorBufferToolsTest, GetEmptiesTheSameBuffer) {
  ColorBuffer& a = ColorBuffer::Get();
  a.SetCount(10);
  ColorBuffer& b = ColorBuffer::Get();
  EXPECT_EQ(&a, &b);
  EXPECT_EQ(b.Count(), 0);
  // 512 x 512 elements.
  EXPECT_EQ(b.capacity(), 262144);
}

TEST_F(ColorBufferToolsTest, FillsThatCannotBeMadeLeaveTheBufferEmpty) {
  struct Row {
    const char* name;
    int w, h;
    bool readable;
    const char* error;
  };
  // 513 x 512 is 262656, one column of 512 more than the buffer holds. The negative size is
  // refused with the same message.
  const Row rows[] = {
      {"larger than the buffer", 513, 512, true, "does not fit"},
      {"negative", -1, 4, true, "does not fit"},
      {"unreadable", 2, 2, false, "not readable"},
  };
  for (const Row& row : rows) {
    engine::LogCapture log;
    Texture2D* tex = Gradient(4, 4);
    // The second argument gives up the readable copy of the pixels.
    if (!row.readable) tex->Apply(false, true);
    // A length left from earlier use, so that the 0 below shows that the refused fill emptied the
    // buffer.
    ColorBuffer::Get().SetCount(3);
    ColorBuffer& b = color_buffer::GetTexture2DPixels(*tex, 0, 0, row.w, row.h);
    EXPECT_EQ(b.Count(), 0) << row.name;
    EXPECT_TRUE(log.Contains(engine::LogType::Error, row.error)) << row.name;
  }
  // An area of exactly the capacity is still accepted. It reaches far beyond the 1 x 1 texture, as
  // only the size of the area is checked.
  ColorBuffer& full = color_buffer::GetTexture2DPixels(*Gradient(1, 1), 0, 0, 512, 512);
  EXPECT_EQ(full.Count(), 262144);
}

TEST_F(ColorBufferToolsTest, BilinearSamplesBlendNeighbours) {
  auto* tex = Texture2D::Create(2, 1, engine::TextureFormat::ARGB32, false);
  tex->SetPixel(0, 0, Color(0, 0, 0, 1));
  tex->SetPixel(1, 0, Color(1, 1, 1, 1));
  tex->set_wrapMode(engine::TextureWrapMode::Clamp);
  struct Row {
    float u;
    float expected;
  };
  // With two texels the centres lie at u = 0.25 and 0.75, where the sample is the pure colour. At
  // 0.375 the position is 0.375 * 2 - 0.5 = 0.25, a quarter of the way from black to white. Beyond
  // the centres clamping holds the edge colour.
  const Row rows[] = {{0.25f, 0.0f}, {0.5f, 0.5f}, {0.75f, 1.0f}, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.375f, 0.25f}};
  for (const Row& row : rows) EXPECT_NEAR(color_buffer::SampleBilinear(*tex, row.u, 0.5f).r, row.expected, 1e-6) << row.u;
  // Repeat wrapping blends across the edge.
  tex->set_wrapMode(engine::TextureWrapMode::Repeat);
  // The position is -0.5, halfway between texel -1, which wraps to the white one, and the black
  // texel 0.
  EXPECT_NEAR(color_buffer::SampleBilinear(*tex, 0.0f, 0.5f).r, 0.5f, 1e-6);

  // Two samples over u = 0.25 to 0.75 fall on 0.25 and 0.5; the far edge is not sampled.
  ColorBuffer& b = color_buffer::GetTexture2DPixelsBilinear(*tex, engine::Rect(0.25f, 0, 0.5f, 1), 2, 1);
  ASSERT_EQ(b.Count(), 2);
  EXPECT_NEAR(b[0].r, 0.0f, 1e-6);
  EXPECT_NEAR(b[1].r, 0.5f, 1e-6);
}

TEST_F(ColorBufferToolsTest, SetAllFillsTheWholeArrayAndKeepsTheCount) {
  ColorBuffer& b = ColorBuffer::Get();
  // A length much shorter than the array tells the two apart: the fill must pass it without
  // changing it.
  b.SetCount(5);
  color_buffer::setAll(b, Color(0.1f, 0.2f, 0.3f, 0.4f));
  EXPECT_EQ(b.Count(), 5);
  const Color* data = b.buffer();
  int equal = 0;
  for (int i = 0; i < b.capacity(); ++i)
    if (data[i] == Color(0.1f, 0.2f, 0.3f, 0.4f)) ++equal;
  EXPECT_EQ(equal, b.capacity());
}

TEST_F(ColorBufferToolsTest, ClearedTexturesAreTransparent) {
  // From the smallest to an atlas-sized one: the texture reads clear
  // everywhere, holds no pixel array of its own, and leaves no helper texture
  // behind.
  for (int size : {1, 2, 3, 32, 2048}) {
    const int textures_before = engine::Assets::LiveCount<engine::Texture>();
    Texture2D* tex = color_buffer::CreateClearedTexture2D(size);
    // One more texture than before, so the helper pixel is already destroyed when the call
    // returns.
    EXPECT_EQ(engine::Assets::LiveCount<engine::Texture>(), textures_before + 1) << size;
    EXPECT_EQ(tex->width(), size);
    EXPECT_EQ(tex->height(), size);
    EXPECT_EQ(tex->format(), engine::TextureFormat::ARGB32) << size;
    EXPECT_FALSE(tex->mipmap()) << size;
    EXPECT_TRUE(tex->isReadable()) << size;
    EXPECT_FALSE(tex->pixelsStored()) << size;
    // The corners are where the packed copies lie, and the middle is the gap between them; only
    // size 32 is read in full.
    for (auto [x, y] : {std::pair{0, 0}, {size - 1, 0}, {0, size - 1}, {size - 1, size - 1}, {size / 2, size / 2}})
      EXPECT_EQ(tex->GetPixel(x, y), Color::clear()) << size << " at " << x << ", " << y;
    if (size == 32) {
      for (const Color& c : tex->GetPixels()) ASSERT_EQ(c.a, 0.0f);
    }
    engine::Object::DestroyImmediate(tex);
  }
}

}  // namespace
