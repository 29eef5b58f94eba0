#include "uikit/ui_label.h"

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/instantiate.h"
#include "utf16/utf16.h"
#include "uikit/ui_text.h"
#include "uikit/uikit_test_support.h"

namespace uikit {
namespace {

class UILabelTest : public UIScene {
 protected:
  UILabel* MakeLabel(int width, int height, UILabel::Overflow o) {
    auto* l = Child("Label")->AddComponent<UILabel>();
    l->SetDimensions(width, height);
    l->set_fontSize(20);
    l->set_overflowMethod(o);
    return l;
  }
};

// Twelve CJK characters at 20: five per 100-unit line.
const char* kTwelveCjk =
    "\xE4\xB8\x80\xE4\xBA\x8C\xE4\xB8\x89\xE5\x9B\x9B\xE4\xBA\x94\xE5\x85\xAD"
    "\xE4\xB8\x83\xE5\x85\xAB\xE4\xB9\x9D\xE5\x8D\x81\xE7\x99\xBE\xE5\x8D\x83";

TEST_F(UILabelTest, ResizeHeightGrowsToTheWrappedText) {
  UILabel* l = MakeLabel(100, 20, UILabel::Overflow::ResizeHeight);
  l->set_spacingY(4);
  l->set_text(kTwelveCjk);
  EXPECT_EQ(l->lineCount(), 3);
  EXPECT_FLOAT_EQ(l->printedSize().x, 100);
  EXPECT_FLOAT_EQ(l->printedSize().y, 3 * 20 + 2 * 4);
  EXPECT_EQ(l->height(), 68);
  EXPECT_EQ(l->width(), 100);
}

TEST_F(UILabelTest, ResizeFreelyTakesThePrintedSizeWithoutCodes) {
  UILabel* l = MakeLabel(10, 10, UILabel::Overflow::ResizeFreely);
  l->set_text("[ffcc00]Gold[-] x5");
  EXPECT_EQ(l->width(), 70);  // "Gold x5": seven half-width characters
  EXPECT_EQ(l->height(), 20);
  EXPECT_EQ(l->processedText(), "[ffcc00]Gold[-] x5");
}

TEST_F(UILabelTest, ShrinkContentLowersTheFontSizeUntilTheTextFits) {
  UILabel* l = MakeLabel(100, 20, UILabel::Overflow::ShrinkContent);
  l->set_text("abcdefghijklmnopqrst");
  EXPECT_EQ(l->finalFontSize(), 10);
  EXPECT_EQ(l->lineCount(), 1);
  EXPECT_TRUE(l->fits());
  EXPECT_EQ(l->height(), 20);  // the box stays
  l->set_text("abc");
  EXPECT_EQ(l->finalFontSize(), 20);
}

TEST_F(UILabelTest, ClampContentDropsWhatDoesNotFit) {
  UILabel* l = MakeLabel(40, 45, UILabel::Overflow::ClampContent);
  l->set_text("aaaa bbbb cccc");
  EXPECT_EQ(l->processedText(), "aaaa\nbbbb");
  EXPECT_FALSE(l->fits());
}

TEST_F(UILabelTest, MaxLineCountLimitsResizeHeight) {
  UILabel* l = MakeLabel(100, 20, UILabel::Overflow::ResizeHeight);
  l->set_maxLineCount(2);
  l->set_text(kTwelveCjk);
  EXPECT_EQ(l->lineCount(), 2);
  EXPECT_EQ(l->height(), 40);
}

TEST_F(UILabelTest, WidthChangeWrapsAgain) {
  UILabel* l = MakeLabel(100, 20, UILabel::Overflow::ResizeHeight);
  l->set_text(kTwelveCjk);
  EXPECT_EQ(l->height(), 60);
  l->set_width(240);
  EXPECT_EQ(l->lineCount(), 1);
  EXPECT_EQ(l->height(), 20);
}

TEST_F(UILabelTest, FillWritesOneQuadPerVisibleCharacterInItsCodeColour) {
  UILabel* l = MakeLabel(200, 20, UILabel::Overflow::ClampContent);
  l->set_rawPivot(Pivot::Left);
  l->set_text("[ff0000]a[-] b");
  panel->Refresh();
  const UIGeometry& g = l->geometry();
  ASSERT_EQ(g.quadCount(), 2);
  EXPECT_EQ(g.cols[0], Color::red());
  EXPECT_EQ(g.cols[4], Color::white());
  // Left aligned from the left edge; "b" after "a" and a space.
  EXPECT_FLOAT_EQ(g.verts[0].x, 0);
  EXPECT_FLOAT_EQ(g.verts[4].x, 20);
  EXPECT_FLOAT_EQ(g.verts[5].y, 10);  // top of the line at the top edge
}

TEST_F(UILabelTest, CentredTextIsCentredInTheBox) {
  UILabel* l = MakeLabel(100, 20, UILabel::Overflow::ClampContent);
  l->set_text("ab");
  panel->Refresh();
  const UIGeometry& g = l->geometry();
  ASSERT_EQ(g.quadCount(), 2);
  EXPECT_FLOAT_EQ(g.verts[0].x, -10);
  EXPECT_FLOAT_EQ(g.verts[6].x, 10);
}

TEST_F(UILabelTest, WrapReportsWhetherTextFits) {
  UILabel* l = MakeLabel(40, 20, UILabel::Overflow::ClampContent);
  std::string out;
  EXPECT_FALSE(l->Wrap("aaaa bbbb", out));
  EXPECT_EQ(out, "aaaa");
  EXPECT_TRUE(l->Wrap("aaaa", out));
}

TEST_F(UILabelTest, MarkupTakesNoRoomInTheLabelsSize) {
  struct Row {
    const char* name;
    const char* text;
    int width;  // ResizeFreely: the printed width
  } rows[] = {
      {"colours", "[ffcc00]Gold[-] x5", 70},
      {"bold and italic", "[b]Gold[/b] [i]x5[/i]", 70},
      {"underline and strike", "[u]Gold[/u] [s]x5[/s]", 70},
      {"superscript is three quarters", "[b]Gold[/b] [sup]x5[/sup]", 65},
      {"subscript too", "H[sub]2[/sub]O", 28},  // 27.5 rounded up
      {"upper case tags are text", "[B]x[/B]", 80},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    UILabel* l = MakeLabel(10, 10, UILabel::Overflow::ResizeFreely);
    l->set_text(r.text);
    EXPECT_EQ(l->width(), r.width);
    EXPECT_EQ(l->height(), 20);
    EXPECT_EQ(l->processedText(), r.text);  // markup stays in the text
    engine::Object::DestroyImmediate(l->gameObject());
  }
  // Wrapping counts the same widths: the tags do not push a word over.
  UILabel* l = MakeLabel(40, 20, UILabel::Overflow::ResizeHeight);
  l->set_text("[b]aaaa[/b] [u]bbbb[/u]");
  EXPECT_EQ(l->processedText(), "[b]aaaa[/b]\n[u]bbbb[/u]");
  EXPECT_EQ(l->height(), 40);
}

// A label printing a line with markup from a dynamic font.
class UILabelGlyphTest : public UILabelTest {
 protected:
  UILabelGlyphTest() {
    font = Font::Create("Body", 20);
    label = MakeLabel(200, 20, UILabel::Overflow::ClampContent);
    label->set_rawPivot(Pivot::Left);
    label->set_trueTypeFont(font);
  }
  engine::CharacterInfo Glyph(char32_t c) {
    engine::CharacterInfo g;
    EXPECT_TRUE(font->GetCharacterInfo(c, g, 20));
    return g;
  }
  Font* font = nullptr;
  UILabel* label = nullptr;
};

TEST_F(UILabelGlyphTest, ALineWithMarkupPrintsEachGlyphWhereItsStyleSays) {
  label->set_text("a[b]b[/b][i]c[/i][sub]d[/sub][u]e[/u]");
  panel->Refresh();
  const UIGeometry& g = label->geometry();
  // a, four offset copies of the bold b, c, d, e and the underline under e.
  ASSERT_EQ(g.quadCount(), 9);
  EXPECT_EQ(label->material(), font->material());
  // The line's top is at y 10 (a 20-unit line centred on the label), its baseline at 10 - 16.
  struct Quad {
    const char* name;
    int quad;
    float left, right, bottom, top;  // from the bottom-left and top-right corners
  } quads[] = {
      {"a from the pen at 0", 0, 0, 10, -10, 10},
      {"b, first bold copy half a unit left", 1, 9.5f, 19.5f, -10, 10},
      {"b, last bold copy half a unit up", 4, 10, 20, -9.5f, 10.5f},
      {"d: three quarters, lowered by 0.4 of the size", 6, 30, 37.5f, -13, 2},
      {"e after the subscript's shorter advance", 7, 37.5f, 47.5f, -10, 10},
      {"the underline: the bar of _ across e", 8, 37.5f, 47.5f, -10, -9},
  };
  for (const Quad& q : quads) {
    SCOPED_TRACE(q.name);
    size_t v = static_cast<size_t>(q.quad) * 4;
    EXPECT_FLOAT_EQ(g.verts[v].x, q.left);
    EXPECT_FLOAT_EQ(g.verts[v].y, q.bottom);
    EXPECT_FLOAT_EQ(g.verts[v + 2].x, q.right);
    EXPECT_FLOAT_EQ(g.verts[v + 2].y, q.top);
  }
  // Italic c leans right: its top edge moves right and its bottom edge left by a tenth of its height.
  EXPECT_FLOAT_EQ(g.verts[20].x, 18);
  EXPECT_FLOAT_EQ(g.verts[21].x, 22);
  EXPECT_FLOAT_EQ(g.verts[22].x, 32);
  EXPECT_FLOAT_EQ(g.verts[23].x, 28);

  // UVs are the glyphs' places in the font texture; a half-width glyph lies turned.
  engine::CharacterInfo a = Glyph('a');
  ASSERT_TRUE(a.flipped);
  EXPECT_FLOAT_EQ(g.uvs[0].x, a.uv.xMax());  // bottom left of the quad
  EXPECT_FLOAT_EQ(g.uvs[0].y, a.uv.yMin());
  EXPECT_FLOAT_EQ(g.uvs[1].x, a.uv.xMin());  // top left
  EXPECT_FLOAT_EQ(g.uvs[1].y, a.uv.yMin());
  EXPECT_FLOAT_EQ(g.uvs[2].x, a.uv.xMin());  // top right
  EXPECT_FLOAT_EQ(g.uvs[2].y, a.uv.yMax());
  engine::CharacterInfo bar = Glyph('_');
  EXPECT_FLOAT_EQ(g.uvs[32].x, bar.uv.x + bar.uv.width * 0.5f);
  EXPECT_FLOAT_EQ(g.uvs[32].y, bar.uv.y + bar.uv.height * 0.5f);
  // The underline fades at its top edge.
  EXPECT_FLOAT_EQ(g.cols[32].a, 1);
  EXPECT_FLOAT_EQ(g.cols[33].a, 0.75f);
}

TEST_F(UILabelGlyphTest, ARebuiltFontTextureRedrawsTheLabelsThatListen) {
  label->set_text("ab");
  panel->Refresh();
  EXPECT_EQ(font->listenerCount(), 1);
  std::string many;
  for (char32_t c = 0x4E00; c < 0x4E00 + 200; ++c) many += utf16::EncodeUtf8(c);
  font->RequestCharactersInTexture(many, 20);  // does not fit: the texture grows and every glyph moves
  ASSERT_EQ(font->rebuildCount(), 1);
  panel->Refresh();
  engine::CharacterInfo a = Glyph('a');
  EXPECT_FLOAT_EQ(label->geometry().uvs[0].x, a.uv.xMax());
  EXPECT_FLOAT_EQ(label->geometry().uvs[0].y, a.uv.yMin());

  // Only enabled labels listen; a copy listens for itself.
  label->set_enabled(false);
  EXPECT_EQ(font->listenerCount(), 0);
  label->set_enabled(true);
  EXPECT_EQ(font->listenerCount(), 1);
  engine::GameObject* copy = engine::Instantiate(label->gameObject(), panelObject->transform());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(font->listenerCount(), 2);
  engine::Object::DestroyImmediate(copy);
  EXPECT_EQ(font->listenerCount(), 1);
  label->set_trueTypeFont(nullptr);
  EXPECT_EQ(font->listenerCount(), 0);
}

TEST_F(UILabelGlyphTest, GlyphsAreAskedInTheStyleOfTheFontTheyComeFrom) {
  label->set_fontStyle(FontStyle::Italic);
  label->set_text("a");
  panel->Refresh();
  engine::CharacterInfo g;
  EXPECT_TRUE(font->GetCharacterInfo('a', g, 20, FontStyle::Italic));
  EXPECT_FALSE(font->GetCharacterInfo('a', g, 20, FontStyle::Normal));
  // Through a dynamic bitmap font: its own style, and its material unless it has none.
  auto* wrapper = Child("Font")->AddComponent<UIFont>();
  wrapper->set_dynamicFont(font);
  wrapper->dynamicFontStyle = FontStyle::Bold;
  label->set_trueTypeFont(nullptr);
  label->set_bitmapFont(wrapper);
  EXPECT_EQ(label->activeFont(), font);
  EXPECT_EQ(label->material(), font->material());
  EXPECT_EQ(font->listenerCount(), 1);
  label->set_text("b");
  panel->Refresh();
  EXPECT_TRUE(font->GetCharacterInfo('b', g, 20, FontStyle::Bold));
}

// A change of colour or alpha alone writes the colours a new fill would write, bit for
// bit, without filling again: markup colours, bold copies, under- and strike lines.
TEST_F(UILabelGlyphTest, AFadeWritesTheColoursAFillWould) {
  const char* texts[] = {
      "plain",
      "[ff0000]red[-] white",
      "[u]under[/u] and [s]struck[/s]",
      "[b]bold[/b] [i]lean[/i]",
      "[00ff0080][u]half green[/u][-] [s][4080ff]blue cut[-][/s]",
      "tab\tand [sup]up[/sup][sub]down[/sub]",
      "[ff0000]literal",
  };
  const Color tints[] = {Color(1, 1, 1, 0.5f), Color(0.3f, 0.6f, 0.9f, 1), Color(0.7f, 0.1f, 0.2f, 0.33f)};
  auto bits = [](const std::vector<Color>& cols) {
    std::vector<uint32_t> b;
    for (const Color& c : cols)
      for (float f : {c.r, c.g, c.b, c.a}) b.push_back(std::bit_cast<uint32_t>(f));
    return b;
  };
  for (bool encoding : {true, false}) {
    label->set_supportEncoding(encoding);
    for (const char* text : texts) {
      SCOPED_TRACE(std::string(text) + (encoding ? "" : " (no markup)"));
      label->set_color(Color::white());
      label->set_text(text);
      panel->Refresh();
      ASSERT_GT(label->geometry().quadCount(), 0);
      const uint32_t fills = label->fillCount();
      for (const Color& tint : tints) {
        label->set_color(tint);
        panel->Refresh();
        EXPECT_EQ(label->fillCount(), fills);
        std::vector<Vector3> verts;
        std::vector<Vector2> uvs;
        std::vector<Color> cols;
        label->OnFill(verts, uvs, cols);
        EXPECT_EQ(verts, label->geometry().verts);
        EXPECT_EQ(uvs, label->geometry().uvs);
        EXPECT_EQ(bits(cols), bits(label->geometry().cols));
        EXPECT_EQ(bits(cols), bits(panel->FindDrawCall(label)->cols));
      }
    }
  }
}

// A label with nothing printed, or faded out, holds no buffers: shown again, it is filled.
TEST_F(UILabelGlyphTest, AnEmptyOrHiddenLabelIsFilledWhenItShows) {
  label->set_text("");
  panel->Refresh();
  EXPECT_FALSE(label->geometry().hasVertices());
  label->set_alpha(0.5f);
  label->set_text("shown");
  panel->Refresh();
  EXPECT_EQ(label->geometry().quadCount(), 5);
  label->set_alpha(0);
  panel->Refresh();
  EXPECT_FALSE(label->geometry().hasVertices());
  EXPECT_EQ(label->drawCall(), nullptr);
  const uint32_t fills = label->fillCount();
  label->set_alpha(0.8f);
  panel->Refresh();
  EXPECT_EQ(label->fillCount(), fills + 1);
  ASSERT_EQ(label->geometry().quadCount(), 5);
  EXPECT_FLOAT_EQ(label->geometry().cols[0].a, 0.8f);
}

TEST(UIText, ParsesStyleTagsAndColoursOntoAStack) {
  TextStyle style;
  std::vector<Color> colors{Color(1, 1, 1, 0.5f)};
  struct Row {
    const char* text;
    size_t length;
  } rows[] = {{"[b]", 3}, {"[i]", 3}, {"[u]", 3}, {"[s]", 3}, {"[sub]", 5}, {"[/sub]", 6}, {"[sup]", 5},
              {"[ff0000]", 8}, {"[00ff0080]", 10}, {"[-]", 3}, {"[/b]", 4}, {"[B]", 0}, {"[x]", 0},
              {"[ff00gg]", 0}, {"[sub", 0}, {"b]", 0}};
  for (const Row& r : rows) EXPECT_EQ(UIText::ParseSymbol(r.text, 0, &style, &colors), r.length) << r.text;
  EXPECT_FALSE(style.bold);
  EXPECT_TRUE(style.italic);
  EXPECT_TRUE(style.underline);
  EXPECT_TRUE(style.strike);
  EXPECT_EQ(style.script, TextStyle::Script::Sup);
  // Six digits keep the alpha below; eight bring their own; [-] took the last off.
  ASSERT_EQ(colors.size(), 2u);
  EXPECT_EQ(colors[1], Color(1, 0, 0, 0.5f));
  for (int k = 0; k < 3; ++k) UIText::ParseSymbol("[-]", 0, &style, &colors);
  EXPECT_EQ(colors.size(), 1u);  // the base colour stays
  EXPECT_EQ(UIText::StripSymbols("[b]bold[/b] [sub]2[/sub] [B]"), "bold 2 [B]");
}

TEST(UIText, EncodesAndStripsColours) {
  EXPECT_EQ(UIText::EncodeColor(Color(1, 0.8f, 0)), "FFCC00");
  EXPECT_EQ(UIText::EncodeAlpha(Color(1, 0, 0, 0.5f)), "FF000080");
  EXPECT_EQ(UIText::StripSymbols("[ff0000]red[-] and [xx]"), "red and [xx]");
  Color c;
  EXPECT_TRUE(UIText::ParseColor("00ff00", c));
  EXPECT_EQ(c, Color::green());
  EXPECT_FALSE(UIText::ParseColor("00ff0", c));
}

}  // namespace
}  // namespace uikit
