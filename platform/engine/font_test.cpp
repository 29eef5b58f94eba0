#include "engine/font.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/debug.h"
#include "engine/player.h"
#include "engine/test_support.h"
#include "utf16/utf16.h"

namespace engine {
namespace {

TEST(FontTest, GlyphsStandOnTheLabelMetrics) {
  struct Row {
    const char* name;
    char32_t c;
    int size;
    float advance;
    Rect vert;
  } rows[] = {
      {"latin is half the size wide", 'A', 20, 10, {0, -4, 10, 20}},
      {"cjk is the size wide", 0x4E2D, 20, 20, {0, -4, 20, 20}},
      {"odd size keeps the half", 'x', 15, 7.5f, {0, -3, 7.5f, 15}},
      {"a space has no ink", ' ', 20, 10, {0, 0, 0, 0}},
      {"an ideographic space is full width", 0x3000, 20, 20, {0, 0, 0, 0}},
      {"underscore is a bar at the bottom", '_', 24, 12, {0, -4, 12, 2}},
      {"hyphen is a bar above the baseline", '-', 24, 12, {0, 6, 12, 2}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    CharacterInfo g = Font::Measure(r.c, r.size);
    EXPECT_FLOAT_EQ(g.advance(), r.advance);
    EXPECT_FLOAT_EQ(g.vert.x, r.vert.x);
    EXPECT_FLOAT_EQ(g.vert.y, r.vert.y);
    EXPECT_FLOAT_EQ(g.vert.width, r.vert.width);
    EXPECT_FLOAT_EQ(g.vert.height, r.vert.height);
    EXPECT_EQ(g.index, static_cast<int>(r.c));
    EXPECT_EQ(g.size, r.size);
  }
  // The baseline splits the box the same way at every size: the glyph box is
  // one size tall and its top is Ascent above the baseline.
  for (int size : {8, 16, 20, 25, 144}) {
    CharacterInfo g = Font::Measure(')', size);
    EXPECT_FLOAT_EQ(g.maxY(), static_cast<float>(Font::Ascent(size))) << size;
    EXPECT_FLOAT_EQ(g.maxY() - g.minY(), static_cast<float>(size)) << size;
  }
}

TEST(FontTest, AGlyphIsAvailableOnlyOnceRequestedAtItsSizeAndStyle) {
  Font font("Body", 20);
  CharacterInfo g;
  EXPECT_FALSE(font.GetCharacterInfo('a', g));
  font.RequestCharactersInTexture("ab\xE4\xB8\xAD");  // "ab" and a CJK character at the default size
  ASSERT_TRUE(font.GetCharacterInfo('a', g));
  EXPECT_EQ(g.size, 20);
  EXPECT_TRUE(font.GetCharacterInfo('a', g, 20));
  EXPECT_FALSE(font.GetCharacterInfo('a', g, 22));
  EXPECT_FALSE(font.GetCharacterInfo('a', g, 20, FontStyle::Bold));
  EXPECT_FALSE(font.GetCharacterInfo('c', g));
  font.RequestCharactersInTexture("a", 22, FontStyle::Bold);
  EXPECT_TRUE(font.GetCharacterInfo('a', g, 22, FontStyle::Bold));
  EXPECT_EQ(g.style, FontStyle::Bold);
  // Control characters have no glyph, requested or not.
  font.RequestCharactersInTexture("\n\t");
  EXPECT_FALSE(font.HasCharacter('\n'));
  EXPECT_FALSE(font.GetCharacterInfo('\n', g));
  EXPECT_EQ(font.glyphCount(), 4);
  // A size below one requests nothing.
  font.RequestCharactersInTexture("z", -3);
  EXPECT_EQ(font.glyphCount(), 4);
}

// The rectangles of every glyph, in texture pixels, for overlap checks.
std::vector<Rect> PixelRects(const Font& font, const std::u32string& chars, int size) {
  std::vector<Rect> out;
  float side = static_cast<float>(font.texture()->width());
  for (char32_t c : chars) {
    CharacterInfo g;
    EXPECT_TRUE(font.GetCharacterInfo(c, g, size));
    out.push_back({g.uv.x * side, g.uv.y * side, g.uv.width * side, g.uv.height * side});
  }
  return out;
}

bool Overlap(const Rect& a, const Rect& b) {
  return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

TEST(FontTest, GlyphsArePackedApartAndHalfWidthOnesLieTurned) {
  Font font("Body", 20);
  font.RequestCharactersInTexture("ab\xE4\xB8\xAD\xE6\x96\x87");  // a, b and two CJK characters
  CharacterInfo a, wide;
  ASSERT_TRUE(font.GetCharacterInfo('a', a));
  ASSERT_TRUE(font.GetCharacterInfo(0x4E2D, wide));
  EXPECT_TRUE(a.flipped);
  EXPECT_FALSE(wide.flipped);
  float side = static_cast<float>(font.texture()->width());
  EXPECT_EQ(font.texture()->width(), Font::kInitialTextureSize);
  // A turned half-width glyph takes a cell as wide as the size and half as tall.
  EXPECT_FLOAT_EQ(a.uv.width * side, 20);
  EXPECT_FLOAT_EQ(a.uv.height * side, 10);
  EXPECT_FLOAT_EQ(wide.uv.width * side, 20);
  EXPECT_FLOAT_EQ(wide.uv.height * side, 20);
  std::vector<Rect> rects = PixelRects(font, U"ab\u4E2D\u6587", 20);
  for (size_t i = 0; i < rects.size(); ++i) {
    EXPECT_GE(rects[i].xMin(), 0);
    EXPECT_GE(rects[i].yMin(), 0);
    EXPECT_LE(rects[i].xMax(), side);
    EXPECT_LE(rects[i].yMax(), side);
    for (size_t j = i + 1; j < rects.size(); ++j) EXPECT_FALSE(Overlap(rects[i], rects[j])) << i << " " << j;
  }
  // A blank glyph takes no room in the texture.
  font.RequestCharactersInTexture(" ");
  CharacterInfo space;
  ASSERT_TRUE(font.GetCharacterInfo(' ', space));
  EXPECT_FLOAT_EQ(space.uv.width, 0);
}

TEST(FontTest, ARequestThatDoesNotFitRebuildsTheTextureAndTellsTheListeners) {
  Font font("Body", 40);
  std::vector<int> told;
  uint64_t first = font.AddTextureRebuiltListener([&](Font* f) { told.push_back(f->rebuildCount()); });
  uint64_t second = font.AddTextureRebuiltListener([&](Font*) { told.push_back(-1); });
  font.RemoveTextureRebuiltListener(second);
  EXPECT_EQ(font.listenerCount(), 1);

  // 36 cells of 40 x 40 fill a 256 texture (6 x 6 with their one-pixel gaps).
  std::string fits;
  for (char32_t c = 0x4E00; c < 0x4E00 + 36; ++c) fits += utf16::EncodeUtf8(c);
  font.RequestCharactersInTexture(fits);
  EXPECT_TRUE(told.empty());
  EXPECT_EQ(font.texture()->width(), 256);
  CharacterInfo before;
  ASSERT_TRUE(font.GetCharacterInfo(0x4E00, before));

  font.RequestCharactersInTexture("\xE9\xBE\x8D");  // one more: no room left
  EXPECT_EQ(told, std::vector<int>{1});
  EXPECT_EQ(font.rebuildCount(), 1);
  EXPECT_EQ(font.texture()->width(), 512);
  EXPECT_EQ(font.texture()->height(), 512);
  CharacterInfo after;
  ASSERT_TRUE(font.GetCharacterInfo(0x4E00, after));  // kept, at a new place in the bigger texture
  EXPECT_NE(after.uv.width, before.uv.width);
  EXPECT_TRUE(font.GetCharacterInfo(0x9F8D, after));
  EXPECT_EQ(font.glyphCount(), 37);

  // Asking again for glyphs already there changes nothing.
  font.RequestCharactersInTexture(fits);
  EXPECT_EQ(font.rebuildCount(), 1);
  font.RemoveTextureRebuiltListener(first);
  EXPECT_EQ(font.listenerCount(), 0);
}

TEST(FontTest, AFullTextureKeepsTheLatestRequestAndDropsOlderGlyphs) {
  Font font("Huge", 1000);
  LogCapture log;
  QuietLog quiet;
  font.RequestCharactersInTexture("\xE4\xB8\x80\xE4\xB8\x81\xE4\xB8\x82\xE4\xB8\x83");  // four 1000 px squares
  EXPECT_EQ(font.texture()->width(), Font::kMaxTextureSize);
  EXPECT_EQ(font.glyphCount(), 4);
  font.RequestCharactersInTexture("\xE4\xB8\x84");  // a fifth does not fit even the largest texture
  CharacterInfo g;
  EXPECT_TRUE(font.GetCharacterInfo(0x4E04, g));
  EXPECT_FALSE(font.GetCharacterInfo(0x4E00, g));
  EXPECT_EQ(font.glyphCount(), 1);
  EXPECT_TRUE(log.Contains(LogType::Warning, "the glyph texture is full"));
  // A glyph larger than any texture is refused and leaves the others.
  font.RequestCharactersInTexture("a", Font::kMaxTextureSize + 1);
  EXPECT_FALSE(font.GetCharacterInfo('a', g, Font::kMaxTextureSize + 1));
  EXPECT_TRUE(font.GetCharacterInfo(0x4E04, g));
  EXPECT_TRUE(log.Contains(LogType::Warning, "larger than the glyph texture can be"));
}

TEST(FontTest, TheMaterialDrawsTheGlyphTextureAndGoesWithTheFont) {
  Player player;
  Font* font = Font::Create("Body", 20);
  Material* m = font->material();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->mainTexture(), font->texture());
  EXPECT_EQ(m->shader()->name(), Font::kShaderName);
  Ref<Texture2D> texture = font->texture();
  Ref<Material> material = m;
  Object::DestroyImmediate(font);
  EXPECT_FALSE(texture);
  EXPECT_FALSE(material);
}

}  // namespace
}  // namespace engine
