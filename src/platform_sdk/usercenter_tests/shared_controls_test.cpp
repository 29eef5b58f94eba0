#include "platform_sdk/usercenter/shared_controls.h"

#include "device/device_identity.h"
#include "platform_sdk/usercenter/form_page.h"
#include "platform_sdk/usercenter/uc_kit.h"
#include "platform_sdk/usercenter_tests/usercenter_test_support.h"

namespace platform_sdk {
namespace {

TEST(SharedControls, TheUnderlineLiesThreePointsBelowTheBaseline) {
  auto button = QMUnderLineButton::underlinedButton();
  button->titleLabelFrame = {10, 5, 60, 20};
  button->titleDescender = -4;
  const QMUnderLineButton::Line line = button->drawRect();
  EXPECT_EQ(line.from, (device::NativePoint{10, 24}));
  EXPECT_EQ(line.to, (device::NativePoint{70, 24}));
}

TEST(SharedControls, ATouchDimsTheTitleUntilItEnds) {
  QMUnderLineButton button;
  button.titleColor = {{1, 1, 1, 1}, true};
  EXPECT_TRUE(button.beginTrackingWithTouch());
  EXPECT_EQ(button.titleColor, (ControlColor{{1, 1, 1, 0.3f}, true}));
  EXPECT_EQ(button.drawRect().color, button.titleColor);  // the line dims with it
  EXPECT_TRUE(button.continueTrackingWithTouch());
  button.endTrackingWithTouch();
  EXPECT_EQ(button.titleColor, (ControlColor{{1, 1, 1, 1}, true}));
  // The colour to restore is taken once: a later change by the screen is not picked up.
  button.titleColor = {{1, 0, 0, 1}, true};
  button.beginTrackingWithTouch();
  button.cancelTrackingWithEvent();
  EXPECT_EQ(button.titleColor, (ControlColor{{1, 1, 1, 1}, true}));
  // A pattern colour has no components and is not dimmed.
  const ControlColor pattern{{0.2f, 0.2f, 0.2f, 1}, false};
  EXPECT_EQ(QMUnderLineButton::colorWithColor(pattern), pattern);
}

TEST(SharedControls, TheFormsScrollViewEndsEditingOnlyWhenAllowed) {
  for (bool allow : {true, false}) {
    QMScrollView scroll({0, 0, 320, 400});
    auto field = std::make_shared<device::TextField>();
    scroll.AddSubview(field);
    scroll.setContentOffset({0, 80}, false);
    scroll.setAllowTouchEndEditing(allow);
    std::vector<std::string> passed;
    scroll.nextResponder = [&](const std::string& phase) { passed.push_back(phase); };
    field->BeginEditing();
    scroll.touchesBegan();
    scroll.touchesEnded();
    EXPECT_EQ(field->editing(), !allow);
    EXPECT_FLOAT_EQ(scroll.contentOffset.y, allow ? 0 : 80);
    EXPECT_EQ(scroll.animatingTo.has_value(), allow);
    EXPECT_EQ(passed, (std::vector<std::string>{"began", "ended"}));
  }
}

TEST(SharedControls, TheClickLabelsTextRectangle) {
  struct Row {
    std::string text;
    int alignment;
    float x, width;
  };
  // Bounds 100 x 30, font 15: "abcd" is 30 wide; 20 characters are 150 wide.
  const Row rows[] = {
      {"abcd", 0, 0, 30}, {"abcd", 1, 35, 30}, {"abcd", 2, 70, 30},
      {std::string(20, 'a'), 0, 0, 100}, {std::string(20, 'a'), 1, 0, 100}, {std::string(20, 'a'), 2, -50, 100},
  };
  for (const Row& r : rows) {
    QMUnderLineClickLabel label({0, 0, 100, 30});
    label.colorText = r.text;
    label.textAlignment = r.alignment;
    const device::NativeRect rect = label.drawRect();
    EXPECT_FLOAT_EQ(rect.x, r.x) << r.text << " " << r.alignment;
    EXPECT_FLOAT_EQ(rect.width, r.width) << r.text << " " << r.alignment;
    EXPECT_FLOAT_EQ(rect.y, (30 - 18) / 2.0f);
  }
  QMUnderLineClickLabel empty({0, 0, 100, 30});
  EXPECT_EQ(empty.drawRect().width, 0);
  EXPECT_EQ(empty.colorText, std::string());
  empty.setTextFont(std::nullopt);
  EXPECT_EQ(empty.fontSize, 15);
  empty.setTextFont(std::make_pair(std::string("Helvetica-Light"), 12.0f));
  EXPECT_EQ(empty.fontName, "Helvetica-Light");
  EXPECT_EQ(empty.fontSize, 12);
}

TEST(SharedControls, KeyboardOverlapByOrientationAndSystem) {
  device::KeyWindow::Shared().SetScreen(480, 320);
  struct Row {
    int orientation;
    bool ios8;
    float overlap;
  };
  // A field at (100, 200, 120, 30) in window points; a keyboard 162 high; sides 320 and 480.
  const Row rows[] = {
      {1, true, 230 - (480 - 162)}, {2, true, 230 - (480 - 162)}, {3, true, 230 - (320 - 162)}, {4, true, 230 - (320 - 162)},
      {1, false, 230 - (480 - 162)}, {2, false, 162 - 200},        {3, false, 162 - 100},        {4, false, 220 - (320 - 162)},
  };
  for (const Row& r : rows)
    EXPECT_FLOAT_EQ(KeyboardOverlap({100, 200, 120, 30}, 162, r.orientation, r.ios8), r.overlap)
        << r.orientation << " " << r.ios8;
}

TEST(SharedControls, AWebViewReadsAPagesTextAndLinks) {
  const std::string page =
      "<html><head><title>MO9</title><style>p{}</style></head><body>\n<p>订单  7</p><p>金额 10 元</p>"
      "<a id=\"pay\" href=\"/mo9/pay.do?order=7\">确认 支付</a><a href=\"/no-id\">x</a>"
      "<a id=\"noHref\">y</a><abbr id=\"z\" href=\"/z\">z</abbr></body></html>";
  EXPECT_EQ(QMWebView::TextOf(page), "订单 7 金额 10 元 确认 支付 x y z");
  const std::vector<QMWebView::PageLink> links = QMWebView::LinksOf(page);
  ASSERT_EQ(links.size(), 1u);
  EXPECT_EQ(links[0].id, "pay");
  EXPECT_EQ(links[0].href, "/mo9/pay.do?order=7");
  EXPECT_EQ(links[0].text, "确认 支付");
  // An unclosed tag ends the text; no page, no text.
  EXPECT_EQ(QMWebView::TextOf("a <b"), "a");
  EXPECT_EQ(QMWebView::TextOf(""), "");
  struct Case {
    const char *url, *href, *resolved;
  };
  for (const Case& c : {Case{"http://h:1/mo9/pay.html?o=1", "/mo9/pay.do?o=1", "http://h:1/mo9/pay.do?o=1"},
                        Case{"http://h:1/mo9/pay.html?o=/x", "pay.do", "http://h:1/mo9/pay.do"},
                        Case{"http://h:1", "pay.do", "http://h:1/pay.do"},
                        Case{"http://h:1/a", "https://o/p", "https://o/p"}, Case{"no-scheme", "/p", "/p"}})
    EXPECT_EQ(QMWebView::Resolve(c.url, c.href), c.resolved) << c.url << " " << c.href;
}

TEST(SharedControls, AWebViewThatFetchesNothingKeepsTheAddressOnly) {
  auto web = std::make_shared<QMWebView>();
  web->loadRequest("http://127.0.0.1:1/forum.php");
  EXPECT_EQ(web->requestUrl, "http://127.0.0.1:1/forum.php");
  EXPECT_EQ(web->loads, 1);
  EXPECT_TRUE(web->subviews().empty());
  EXPECT_EQ(web->pageText, "");
}

}  // namespace
}  // namespace platform_sdk
