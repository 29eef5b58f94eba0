#include "uikit/ui_label.h"
#include "uikit/ui_text.h"

#include "uikit/uikit_test_fixture.h"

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
