#include "widgets/atlas/draw_rect_shader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/color32.h"
#include "engine/graphics.h"
#include "engine/material.h"
#include "engine/render_texture.h"
#include "engine/texture.h"
#include "widgets/picture_test_support.h"

namespace {

using engine::Color;
using engine::Color32;

class DrawRectShaderTest : public widgettest::PictureWorld {
 protected:
  // A 4 x 4 picture whose every pixel has a colour of its own.
  engine::Texture2D* Picture() {
    engine::Texture2D* t = engine::Texture2D::Create(4, 4);
    std::vector<Color> colors;
    for (int i = 0; i < 16; ++i) colors.push_back(Color::FromBytes(i * 16, 255 - i * 13, (i * 37) % 256, 128 + i * 8));
    t->SetPixels(colors);
    return t;
  }
  // Blits `source` into the target's pixels [x0, x1) x [y0, y1).
  void Draw(engine::Texture2D* source, int x0, int y0, int x1, int y1) {
    engine::Material* m = engine::Material::Create(draw_rect_shader::Find());
    const float w = static_cast<float>(target->width()), h = static_cast<float>(target->height());
    m->SetVector(draw_rect_shader::kRectProperty, {x0 / w, y0 / h, x1 / w, y1 / h});
    engine::Graphics::Blit(source, target, m);
  }
  static Color32 Bytes(Color c) { return Color32::FromColor(c); }

  engine::RenderTexture* target = engine::RenderTexture::Create(16, 16);
};

// Drawn at its own size, a picture's pixels land as they are; stretched, each pixel is the
// picture sampled at its centre; the rest of the target keeps what it had.
TEST_F(DrawRectShaderTest, APictureFillsItsRectangleAndNothingElse) {
  struct Row {
    const char* name;
    int x0, y0, x1, y1;
  };
  const Row rows[] = {{"own size", 3, 5, 7, 9}, {"stretched", 2, 2, 10, 14}, {"squeezed", 0, 0, 3, 2}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    engine::Texture2D* picture = Picture();
    target->Release();
    target->Create();
    target->WriteSurfacePixel(15, 15, Color::red());
    Draw(picture, row.x0, row.y0, row.x1, row.y1);
    const float w = static_cast<float>(row.x1 - row.x0), h = static_cast<float>(row.y1 - row.y0);
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 16; ++x) {
        const bool inside = x >= row.x0 && x < row.x1 && y >= row.y0 && y < row.y1;
        Color expected = x == 15 && y == 15 ? Color::red() : Color::clear();
        if (inside) {
          expected = engine::Graphics::Sample(picture, (static_cast<float>(x - row.x0) + 0.5f) / w,
                                              (static_cast<float>(y - row.y0) + 0.5f) / h);
        }
        ASSERT_EQ(Bytes(target->SurfacePixel(x, y)), Bytes(expected)) << x << "," << y;
      }
    }
    if (row.x1 - row.x0 == 4 && row.y1 - row.y0 == 4) {
      for (int i = 0; i < 16; ++i)
        EXPECT_EQ(Bytes(target->SurfacePixel(row.x0 + i % 4, row.y0 + i / 4)), Bytes(picture->GetPixel(i % 4, i / 4)));
    }
  }
}

// An icon's cell in an atlas: a larger picture squeezed into a cell that crosses the
// target's tiles, and a smaller one stretched, land as the sampler reads them at each centre.
TEST_F(DrawRectShaderTest, AnIconCellAcrossTilesHoldsThePictureSampledAtEachCentre) {
  target = engine::RenderTexture::Create(256, 256);
  struct Row {
    const char* name;
    int side, x0, y0;
  };
  const Row rows[] = {{"squeezed", 128, 40, 100}, {"stretched", 50, 120, 30}, {"own size", 92, 60, 60}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    engine::Texture2D* picture = engine::Texture2D::Create(row.side, row.side);
    std::vector<Color> colors;
    for (int i = 0; i < row.side * row.side; ++i)
      colors.push_back(Color::FromBytes((i * 7) % 256, (i / 3) % 256, (i * i) % 251, 255 - i % 200));
    picture->SetPixels(colors);
    target->Release();
    target->Create();
    Draw(picture, row.x0, row.y0, row.x0 + 92, row.y0 + 92);
    for (int y = 0; y < 256; ++y) {
      for (int x = 0; x < 256; ++x) {
        const bool inside = x >= row.x0 && x < row.x0 + 92 && y >= row.y0 && y < row.y0 + 92;
        const Color expected = inside ? engine::Graphics::Sample(picture, (static_cast<float>(x - row.x0) + 0.5f) / 92,
                                                                 (static_cast<float>(y - row.y0) + 0.5f) / 92)
                                      : Color::clear();
        ASSERT_EQ(Bytes(target->SurfacePixel(x, y)), Bytes(expected)) << x << "," << y;
      }
    }
  }
}

// A picture still in its file is drawn when the target is first read, as it was at the draw:
// it stays undecoded meanwhile, and a picture drawn at once afterwards lands on top of it.
TEST_F(DrawRectShaderTest, APictureInItsFileIsDrawnAtTheTargetsFirstReadAsItWasThen) {
  engine::Texture2D* pixels = Picture();
  const std::string file = pixels->EncodeToPNG();
  ASSERT_FALSE(file.empty());
  engine::Texture2D* picture = engine::Texture2D::Create(2, 2);
  ASSERT_TRUE(picture->LoadImage(file));
  ASSERT_TRUE(picture->decodePending());
  target->Create();
  Draw(picture, 0, 0, 8, 8);
  EXPECT_EQ(target->deferredWrites(), 1u);
  EXPECT_TRUE(picture->decodePending()) << "nothing read its pixels yet";
  // The picture changes after the draw: the target shows it as it was.
  picture->SetPixels(std::vector<Color>(4, Color::black()));
  // A big picture is drawn at once, after the one still waiting.
  engine::Texture2D* big = engine::Texture2D::Create(80, 80);
  big->SetPixels(std::vector<Color>(80 * 80, Color::green()));
  Draw(big, 4, 4, 12, 12);
  EXPECT_EQ(target->deferredWrites(), 0u);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      Color expected = Color::clear();
      if (x >= 4 && x < 12 && y >= 4 && y < 12)
        expected = Color::green();
      else if (x < 8 && y < 8)
        expected = engine::Graphics::Sample(pixels, (static_cast<float>(x) + 0.5f) / 8, (static_cast<float>(y) + 0.5f) / 8);
      ASSERT_EQ(Bytes(target->SurfacePixel(x, y)), Bytes(expected)) << x << "," << y;
    }
  }
}

// Pictures still in their files, drawn into cells: a block read alone (a look judging one
// cell) reads as the target read whole once drawn, and the draws still wait.
TEST_F(DrawRectShaderTest, ABlockOfWaitingCellsReadsAsTheWholeTargetOnceDrawn) {
  engine::Texture2D* first = engine::Texture2D::Create(2, 2);
  ASSERT_TRUE(first->LoadImage(Picture()->EncodeToPNG()));
  engine::Texture2D* plain = engine::Texture2D::Create(6, 6);
  plain->SetPixels(std::vector<Color>(36, Color(0.2f, 0.4f, 0.6f, 0.8f)));
  engine::Texture2D* second = engine::Texture2D::Create(2, 2);
  ASSERT_TRUE(second->LoadImage(plain->EncodeToPNG()));
  engine::RenderTexture* blocks = target;
  engine::RenderTexture* whole = engine::RenderTexture::Create(16, 16);
  for (engine::RenderTexture* t : {blocks, whole}) {
    target = t;
    target->Create();
    Draw(first, 1, 1, 7, 9);
    Draw(second, 8, 4, 15, 11);
    ASSERT_EQ(target->deferredWrites(), 2u);
  }
  struct Block {
    const char* name;
    int x, y, w, h;
  };
  const Block reads[] = {{"inside the first cell", 2, 2, 3, 4}, {"across both cells", 5, 3, 6, 5},
                         {"the second cell and past it", 8, 4, 8, 12}, {"beside both", 0, 12, 16, 4},
                         {"the first cell's last column", 6, 1, 1, 8}, {"the second cell's top row", 8, 10, 7, 1}};
  for (const Block& b : reads) {
    SCOPED_TRACE(b.name);
    std::vector<Color32> pixels;
    blocks->ReadBlock(b.x, b.y, b.w, b.h, pixels);
    for (int y = 0; y < b.h; ++y)
      for (int x = 0; x < b.w; ++x)
        ASSERT_EQ(pixels[static_cast<size_t>(y * b.w + x)], Bytes(whole->SurfacePixel(b.x + x, b.y + y)))
            << b.x + x << "," << b.y + y;
  }
  EXPECT_EQ(blocks->deferredWrites(), 2u);
  EXPECT_EQ(blocks->storedBytesNow(), 0u);
  EXPECT_TRUE(first->decodePending());
}

// Bytes are the clamped channel times 255 rounded as lround does (halves away from zero),
// checked at and around every half step.
TEST(Color32Test, ChannelsRoundToTheNearestByteAsLroundDoes) {
  auto reference = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  std::vector<float> values = {-1.0f, -0.0f, 0.0f, 1.0f, 2.0f};
  for (int k = 0; k <= 255; ++k) {
    const float half = (static_cast<float>(k) + 0.5f) / 255.0f;
    values.insert(values.end(),
                  {static_cast<float>(k) / 255.0f, half, std::nextafter(half, 0.0f), std::nextafter(half, 1.0f)});
  }
  for (float v : values) {
    SCOPED_TRACE(v);
    EXPECT_EQ(Color32::FromColor({v, 0, 0, 0}).r, reference(v));
    EXPECT_EQ(Color32::FromColor({0, 0, 0, v}).a, reference(v));
  }
}

}  // namespace
