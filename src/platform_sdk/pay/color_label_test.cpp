/*
 * Checks what the two colour labels return from drawRect: the displayed text, its runs with colour
 * and underline, the rectangle and the font. The cases build labels of a fixed size, set their
 * fields and compare the resulting drawing. Expected rectangles rest on a text measure in which a
 * 15-point character is 15 wide and a line is 18 high.
 */
#include "platform_sdk/pay/color_label.h"

#include <gtest/gtest.h>

namespace platform_sdk {
namespace {

using Runs = std::vector<ColorLabelDrawing::Run>;
const RGBA kRed{1, 0, 0, 1};
const RGBA kBlack{0, 0, 0, 1};

TEST(ColorLabelTest, ALabelNeverGivenATextDrawsNothingOrOnlyTheBrackets) {
  QMPaidRecordsCellColrLabel word({0, 0, 100, 30});
  EXPECT_TRUE(word.drawRect().runs.empty());
  EXPECT_EQ(word.colorText, "");
  QMUCColorTextLabel bracketed({0, 0, 100, 30});
  const ColorLabelDrawing d = bracketed.drawRect();
  EXPECT_EQ(d.display, "（）");
  EXPECT_EQ(d.runs, (Runs{{"（）", kBlack, false}}));
  EXPECT_EQ(bracketed.colorText, "");
}

TEST(ColorLabelTest, TheTextBetweenTheBracketsHasTheLabelsColour) {
  QMUCColorTextLabel label({0, 0, 100, 30});
  label.colorText = "5";
  label.textColor = kRed;
  const ColorLabelDrawing d = label.drawRect();
  EXPECT_EQ(d.display, "（5）");
  EXPECT_EQ(d.runs, (Runs{{"（", kBlack, false}, {"5", kRed, false}, {"）", kBlack, false}}));
  // Drawing leaves the bracketed string in text, while colorText holds only what stands between
  // the brackets.
  EXPECT_EQ(label.text, "（5）");
}

TEST(ColorLabelTest, TheStatusWordIsUnderlinedWhenAsked) {
  QMPaidRecordsCellColrLabel label({0, 0, 100, 30});
  label.colorText = "成功";
  label.textColor = kRed;
  EXPECT_EQ(label.drawRect().runs, (Runs{{"成功", kRed, false}}));
  label.underLine = true;
  EXPECT_EQ(label.drawRect().runs, (Runs{{"成功", kRed, true}}));
}

TEST(ColorLabelTest, TheTextIsCentredWhenItFitsAndStartsAtTheLeftWhenNot) {
  QMPaidRecordsCellColrLabel label({0, 0, 100, 30});
  label.colorText = "成功";  // two characters of 15 points, 18 high
  device::NativeRect r = label.drawRect().rect;
  // Centred both ways: x is (100 - 30) / 2 = 35 and y is (30 - 18) / 2 = 6.
  EXPECT_EQ(r, (device::NativeRect{35, 6, 30, 18}));
  label.colorText = "一二三四五六七八";  // 120 wide
  r = label.drawRect().rect;
  EXPECT_EQ(r, (device::NativeRect{0, 6, 100, 18}));
  QMPaidRecordsCellColrLabel low({0, 0, 100, 10});
  low.colorText = "成功";
  EXPECT_EQ(low.drawRect().rect, (device::NativeRect{35, 0, 30, 10}));  // measured within its height
}

TEST(ColorLabelTest, TheDrawingFontAndTheMeasuringFontAgreeOnlyThroughTextFont) {
  QMPaidRecordsCellColrLabel label({0, 0, 100, 30});
  label.setTextFont(std::nullopt);
  EXPECT_EQ(label.textFont(), SystemFontOfSize(15));
  EXPECT_EQ(label.fontSize, 15);
  label.colorText = "成功";
  // Set directly, the size reaches the drawing but not the measure. setTextFont below changes
  // both, so the two characters then take 2 * 20 = 40.
  label.fontSize = 20;
  const ColorLabelDrawing d = label.drawRect();
  EXPECT_EQ(d.font.size, 20);
  EXPECT_EQ(d.rect.width, 30);  // placed by the 15-point measure
  label.setTextFont(PayFont{"Heiti", 20});
  EXPECT_EQ(label.fontName, "Heiti");
  EXPECT_EQ(label.drawRect().rect.width, 40);
  EXPECT_EQ(QMColorLabelBase::textSizeWithText(std::nullopt, label.textFont(), {100, 100}), (NativeSize{0, 0}));
}

}  // namespace
}  // namespace platform_sdk
