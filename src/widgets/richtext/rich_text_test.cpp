/*
 * Checks the text printer by setting its static options, calling it on short strings and comparing
 * vertices, colours, emoticon placements and wrapped text with figures worked out by hand. The
 * fixture resets the options before and after each test, so a test may change them freely. Print
 * gathers the vertex buffers and Wrap the broken text. A test that changes the font size, scale or
 * spacing calls Update before it measures.
 */
#include "widgets/richtext/rich_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/material.h"
#include "engine/player.h"
#include "engine/shader.h"
#include "engine/texture.h"

namespace {

using engine::Color;
using engine::Vector2;
using engine::Vector3;

// On the stand-in font a Latin glyph at size 24 is 12 wide and fills the
// line box from 0 down to -24; an emoticon sprite "smile" is 40 x 40.
class RichTextTest : public ::testing::Test {
 protected:
  // Starts from the defaults, since the options are static and outlive a test, and calls Update
  // once the font and size are in place.
  RichTextTest() {
    font = engine::Font::Create("chat", 24);
    auto* atlasObject = engine::GameObject::Create("Faces");
    atlas = atlasObject->AddComponent<uikit::UIAtlas>();
    auto* mat = engine::Material::Create(engine::Shader::Find("Unlit/Transparent Colored"));
    mat->set_mainTexture(engine::Texture2D::Create(256, 256));
    atlas->set_spriteMaterial(mat);
    atlas->AddSprite(uikit::UISpriteData("smile", 0, 0, 40, 40));
    auto& padded = atlas->AddSprite(uikit::UISpriteData("wink", 40, 0, 30, 20));
    padded.SetPadding(3, 0, 5, 2);
    RichText::ResetSettings();
    RichText::dynamicFont = font;
    RichText::fontSize = 24;
    RichText::faceAtlas = atlas;
    RichText::encoding = true;
    RichText::Update();
  }
  ~RichTextTest() override { RichText::ResetSettings(); }

  struct Printed {
    std::vector<Vector3> verts;
    std::vector<Vector2> uvs;
    std::vector<Color> cols;
    std::vector<FaceSyn> faces;
    // Each letter or bar is a run of four vertices, so the tests find quad n at vertex 4n.
    size_t quads() const { return verts.size() / 4; }
  };
  // The buffers must grow in step. EXPECT is used because ASSERT cannot leave a function that
  // returns a value.
  Printed Print(const std::string& text) {
    Printed p;
    p.faces = RichText::Print(text, &p.verts, &p.uvs, &p.cols);
    EXPECT_EQ(p.verts.size(), p.uvs.size());
    EXPECT_EQ(p.verts.size(), p.cols.size());
    return p;
  }
  std::string Wrap(const std::string& text, bool* fits = nullptr) {
    std::string out;
    const bool f = RichText::WrapText(text, out);
    if (fits) *fits = f;
    return out;
  }

  engine::Player player;
  engine::Font* font = nullptr;
  uikit::UIAtlas* atlas = nullptr;
};

// A space prints no quad, so " plain" counts five. Bold costs four quads a letter, an underline
// one more, and an unknown code is printed as it stands. One [/b] ends bold however often it was
// opened, so [b][b]x[/b]y gives 4 + 1.
TEST_F(RichTextTest, TheMarkupTable) {
  const Color red(1, 0, 0, 1), white = Color::white();
  struct Row {
    const char* text;
    size_t quads;
    Color first;  // colour of the first vertex
    Color last;   // colour of the last vertex
  };
  const Row rows[] = {
      {"[ff0000]red[-] plain", 3 + 5, red, white},
      {"[FF00gg]", 8, white, white},
      {"[b]bold[/b]", 16, white, white},
      {"[b][b]x[/b]y", 5, white, white},
      {"[B]x", 4, white, white},
      {"[-]x", 1, white, white},
      {"[u]a[/u]", 2, white, Color(1, 1, 1, 191 / 255.0f)},
      {"[i]a[sup]b[/sup][/i]", 2, white, white},
      {"[00FF00][ff0000]r[-]g", 2, red, Color(0, 1, 0, 1)},
      {"[zz]", 4, white, white},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    Printed p = Print(row.text);
    // Stops here on a wrong count, because front and back of an empty buffer are undefined.
    ASSERT_EQ(p.quads(), row.quads);
    EXPECT_EQ(p.cols.front(), row.first);
    EXPECT_EQ(p.cols.back(), row.last);
  }
}

// The copies sit half a unit left, right, below and above, in that order.
TEST_F(RichTextTest, BoldIsFourOffsetCopies) {
  Printed p = Print("[b]x[/b]");
  ASSERT_EQ(p.quads(), 4u);
  ASSERT_EQ(p.cols.size(), 16u);
  EXPECT_FLOAT_EQ(p.verts[0].x, -0.5f);
  EXPECT_FLOAT_EQ(p.verts[4].x, 0.5f);
  EXPECT_FLOAT_EQ(p.verts[8].y, -0.5f);
  EXPECT_FLOAT_EQ(p.verts[12].y, 0.5f);
}

// At size 24 the subscript's top is at -9.6 and its bottom at -18 - 9.6 = -27.6. The superscript
// is raised by 1.2.
TEST_F(RichTextTest, ScriptsShrinkAndShift) {
  Printed p = Print("[sub]2[/sub]a");
  ASSERT_EQ(p.quads(), 2u);
  EXPECT_FLOAT_EQ(p.verts[0].y, -24 * 0.4f) << "lowered by 0.4 of the size";
  EXPECT_FLOAT_EQ(p.verts[1].y, -24 * 0.75f - 24 * 0.4f) << "three quarters high";
  EXPECT_FLOAT_EQ(p.verts[2].x, 12 * 0.75f);
  EXPECT_FLOAT_EQ(p.verts[4].x, 9) << "the pen moved by three quarters of the advance";
  Printed q = Print("[sup]2[/sup]");
  EXPECT_FLOAT_EQ(q.verts[0].y, 24 * 0.05f);
}

// ParseSymbol moves its index past a code it has read, so the index goes back to 0 before the next
// call. A colour code pushes an entry with the alpha of the one below; premultiplied, red becomes
// 1 * 0.5 and the alpha 0.5 * 0.5 = 0.25. The [-] code pops one entry, from three to two.
TEST_F(RichTextTest, ColourCodesKeepTheAlphaBelowAndMayBePremultiplied) {
  std::vector<Color> stack = {Color(1, 1, 1, 0.5f)};
  int sub = 0;
  bool b = false, i = false, u = false, s = false;
  size_t at = 0;
  EXPECT_EQ(RichText::ParseSymbol("[ff8000]", at, &stack, false, sub, b, i, u, s, nullptr), ParseSymbolRet::FontStyle);
  EXPECT_EQ(at, 8u);
  EXPECT_EQ(stack.back(), Color(1, 128 / 255.0f, 0, 0.5f));
  at = 0;
  RichText::ParseSymbol("[ff0000]", at, &stack, true, sub, b, i, u, s, nullptr);
  EXPECT_EQ(stack.back(), Color(0.5f, 0, 0, 0.25f)) << "every channel times the alpha";
  at = 0;
  EXPECT_EQ(RichText::ParseSymbol("[-]", at, &stack, false, sub, b, i, u, s, nullptr), ParseSymbolRet::FontStyle);
  EXPECT_EQ(stack.size(), 2u);
  EXPECT_EQ(RichText::StripSymbols("[ff0000]a[-][b]b[/b][x]#smile#"), "ab[x]#smile#");
}

// The 40-high sprite reaches 9 above the top of the 24-high line, so its bottom is at 9 - 40 =
// -31. An emoticon's corners start at the bottom left, whereas a glyph's start at the top.
TEST_F(RichTextTest, AnEmoticonLeavesAnInvisibleQuadCentredOnTheLine) {
  Printed p = Print("#smile#a");
  ASSERT_EQ(p.faces.size(), 1u);
  const FaceSyn& f = p.faces[0];
  EXPECT_EQ(f.faceName, "smile");
  EXPECT_EQ(f.index, 0);
  ASSERT_EQ(f.poses.size(), 4u);
  EXPECT_EQ(f.poses[0], Vector3(0, -31, 0));
  EXPECT_EQ(f.poses[2], Vector3(40, 9, 0)) << "(40 - 24) / 2 + 1 above the line top";
  EXPECT_EQ(p.verts[0], f.poses[0]);
  EXPECT_EQ(p.cols[0], Color(0, 0, 0, 0));
  EXPECT_FLOAT_EQ(p.verts[4].x, 40) << "the pen advanced by the sprite";
  Printed padded = Print("#wink#");
  EXPECT_FLOAT_EQ(padded.faces.at(0).poses[0].x, 3) << "left padding, top padding unused";
  EXPECT_FLOAT_EQ(padded.faces[0].poses[1].y, (20 - 24) * 0.5f + 1);
  struct Row {
    const char* text;
    size_t quads;
  };
  for (Row row : {Row{"#nosuch#", 8}, Row{"##", 2}, Row{"a#b", 3}}) {
    SCOPED_TRACE(row.text);
    Printed t = Print(row.text);
    EXPECT_TRUE(t.faces.empty());
    EXPECT_EQ(t.quads(), row.quads) << "plain text";
  }
}

// Running out of lines at a newline still counts as a fit, though c is dropped; running out within
// a run of letters does not. A break at a space replaces the space, and a word longer than a line
// is cut after five letters.
TEST_F(RichTextTest, WrappingWithALineLimit) {
  RichText::rectWidth = 60;  // five letters of 12
  struct Row {
    int maxLines;
    const char* text;
    const char* wrapped;
    bool fits;
  };
  const Row rows[] = {
      {2, "a\nb\nc", "a\nb", true},
      {2, "aaaaabbbbbccccc", "aaaaa\nbbbbb", false},
      {0, "aaaaabbbbbccccc", "aaaaa\nbbbbb\nccccc", true},
      {0, "ab cd efgh", "ab cd\nefgh", true},
      {2, "abc defghijklm", "abc\ndefgh", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    RichText::maxLines = row.maxLines;
    bool fits = !row.fits;
    EXPECT_EQ(Wrap(row.text, &fits), row.wrapped);
    EXPECT_EQ(fits, row.fits);
  }
  RichText::maxLines = 0;
  RichText::rectHeight = 30;
  bool fits = true;
  EXPECT_EQ(Wrap("aaaaabbbbb", &fits), "aaaaa") << "only one line of 24 fits in 30";
  EXPECT_FALSE(fits) << "without a line limit only a consumed text fits";
}

// Three letters take 36, and 36 + 40 is over 60, so the emoticon moves down in one piece. With
// encoding off, [ff0000]ab is ten characters, 120 wide.
TEST_F(RichTextTest, EmoticonsWrapWholeAndCodesTakeNoRoom) {
  RichText::rectWidth = 60;
  EXPECT_EQ(Wrap("abc#smile#"), "abc\n#smile#") << "the line ends just before its #";
  EXPECT_EQ(Wrap("[ff0000]abcde[-]fg"), "[ff0000]abcde[-]\nfg") << "codes stay where they stood";
  RichText::encoding = false;
  EXPECT_EQ(Wrap("[ff0000]ab"), "[ff00\n00]ab") << "with encoding off codes are characters";
  EXPECT_FLOAT_EQ(RichText::CalculatePrintedSize("[ff0000]ab").x, 120);
  Printed p = Print("[ff0000]ab");
  EXPECT_EQ(p.quads(), 2u) << "printing still reads them";
}

TEST_F(RichTextTest, ShrunkTextCountsHalfAnEmoticonButPrintsItWhole) {
  RichText::fontScale = 0.5f;
  RichText::Update();
  EXPECT_EQ(RichText::CalculatePrintedSize("#smile#").x, 20);
  Printed p = Print("#smile#");
  ASSERT_EQ(p.faces.size(), 1u);
  EXPECT_FLOAT_EQ(p.faces[0].poses[2].x - p.faces[0].poses[0].x, 40);
}

// Spacing follows every character and line, the last included: 2 * (12 + 2) = 28 wide, 2 * (24 +
// 6) = 60 high. An emoticon does not raise its line above 30.
TEST_F(RichTextTest, PrintedSizeIncludesTheSpacing) {
  RichText::spacingX = 2;
  RichText::spacingY = 6;
  RichText::Update();
  EXPECT_EQ(RichText::CalculatePrintedSize("ab\nc"), Vector2(28, 60));
  EXPECT_EQ(RichText::CalculatePrintedSize(""), Vector2(0, 0));
  EXPECT_EQ(RichText::CalculatePrintedSize("a#smile#"), Vector2(14 + 42, 30));
}

// Three letters of 11 leave 67 free, so the line starts at 33.5 + 0.5 = 34, a whole number. The
// newline prints no quad, so vertex 12 opens the fourth letter.
TEST_F(RichTextTest, CentredLinesWithAnOddFreeWidth) {
  RichText::fontSize = 22;  // 11 wide
  RichText::alignment = TextAlignment::Center;
  RichText::rectWidth = 100;
  RichText::Update();
  Printed p = Print("abc\nab");
  ASSERT_EQ(p.quads(), 5u);
  EXPECT_FLOAT_EQ(p.verts[0].x, 67 * 0.5f + 0.5f) << "free 67 in an even width: a further half";
  EXPECT_FLOAT_EQ(p.verts[12].x, 78 * 0.5f) << "free 78: no adjustment";
  RichText::alignment = TextAlignment::Right;
  Printed r = Print("ab");
  EXPECT_FLOAT_EQ(r.verts[0].x, 78);
}

// The index is the emoticon's first vertex, and its poses must still match those four vertices
// after alignment. Alone on its line the sprite starts at (200 - 40) / 2 = 80.
TEST_F(RichTextTest, PlacementsFollowTheAlignment) {
  RichText::alignment = TextAlignment::Center;
  RichText::rectWidth = 200;
  Printed p = Print("a#smile#\n#smile#");
  ASSERT_EQ(p.faces.size(), 2u);
  for (const FaceSyn& f : p.faces)
    for (size_t k = 0; k < 4; ++k) EXPECT_EQ(f.poses[k], p.verts[static_cast<size_t>(f.index) + k]);
  EXPECT_FLOAT_EQ(p.faces[1].poses[0].x, 80);
}

// Each bar follows its own letter: a, bar, b, bar, c, bar. So vertex 4 opens the first underline
// and vertex 20 the strike-through.
TEST_F(RichTextTest, UnderlinesAndStrikeThroughsUseTheFontsBars) {
  Printed p = Print("[u]ab[/u][s]c[/s]");
  ASSERT_EQ(p.quads(), 6u);
  EXPECT_FLOAT_EQ(p.verts[4].x, 0) << "the underline runs from the pen before the glyph";
  EXPECT_FLOAT_EQ(p.verts[6].x, 12);
  EXPECT_FLOAT_EQ(p.cols[4].a, 191 / 255.0f);
  EXPECT_FLOAT_EQ(p.cols[20].r, 128 / 255.0f) << "a strike-through is darker";
  EXPECT_GT(p.verts[20].y, p.verts[4].y) << "and higher";
}

TEST_F(RichTextTest, GradientsRunFromTopToBottom) {
  RichText::gradient = true;
  RichText::gradientTop = Color(1, 0, 0, 1);
  RichText::gradientBottom = Color(0, 0, 1, 1);
  Printed p = Print("a");
  EXPECT_EQ(p.cols[0], Color(1, 0, 0, 1));
  EXPECT_EQ(p.cols[1], Color(0, 0, 1, 1));
}

TEST_F(RichTextTest, NoFontStillPlacesEmoticons) {
  RichText::dynamicFont = nullptr;
  Printed p = Print("ab#smile#");
  EXPECT_EQ(p.quads(), 1u);
  EXPECT_EQ(p.faces.size(), 1u);
  EXPECT_FLOAT_EQ(RichText::GetGlyphWidth('a'), 0);
}

// Each letter gives two positions, its left side with its own index and its right side with the
// next; the newline adds one more, 2. GetClosestCharacter returns a place in these lists, not a
// text index, hence the lookup through indices.
TEST_F(RichTextTest, CaretPositionsAndTheClosestCharacter) {
  std::vector<Vector3> verts;
  std::vector<int> indices;
  RichText::PrintCharacterPositions("ab\ncd", verts, indices);
  EXPECT_EQ(indices, (std::vector<int>{0, 1, 1, 2, 2, 3, 4, 4, 5}));
  EXPECT_EQ(indices[static_cast<size_t>(RichText::GetClosestCharacter(verts, {100, -36}))], 5)
      << "beside the last line: its end";
  EXPECT_EQ(RichText::GetClosestCharacter({}, {0, 0}), 0);

  std::vector<Vector3> caret, highlight;
  // The selection covers b and c from 12 to 36, the newline at 36, and d, which ends at 12 on the
  // second line. The caret stands there too, its quad starting one unit to the left.
  RichText::PrintCaretAndSelection("abc\nde", 1, 5, &caret, &highlight);
  ASSERT_EQ(caret.size(), 4u);
  EXPECT_FLOAT_EQ(caret[0].x, 11) << "at index 5, after d";
  EXPECT_FLOAT_EQ(caret[0].y, -48);
  ASSERT_EQ(highlight.size(), 12u) << "bc, a sliver at the line end, d";
  EXPECT_FLOAT_EQ(highlight[0].x, 12);
  EXPECT_FLOAT_EQ(highlight[2].x, 36);
  EXPECT_FLOAT_EQ(highlight[4].x, 36);
  EXPECT_FLOAT_EQ(highlight[10].x, 12);
}

// Counts whole letters back from the end: 30 / 12 admits two, so the visible part starts at 6 - 2
// = 4.
TEST_F(RichTextTest, OffsetToFitCountsFromTheEnd) {
  RichText::rectWidth = 30;
  EXPECT_EQ(RichText::CalculateOffsetToFit("abcdef"), 4) << "two and a half letters: two whole ones";
  EXPECT_EQ(RichText::GetEndOfLineThatFits("abcdef"), "ef");
  RichText::rectWidth = 36;
  EXPECT_EQ(RichText::CalculateOffsetToFit("abcdef"), 3);
}

}  // namespace
