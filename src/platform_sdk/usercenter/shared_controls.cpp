/*
 * Keeps an underlined button, a scroll view and an underlined text control as plain state: the
 * drawRect methods return geometry and paint nothing. Tracking a touch swaps the button's title
 * colour for a dimmed one and back, counting a redisplay each time. The scroll view handles a
 * beginning touch itself before passing it on.
 */
#include "platform_sdk/usercenter/shared_controls.h"

#include <algorithm>

namespace platform_sdk {

std::shared_ptr<QMUnderLineButton> QMUnderLineButton::underlinedButton() { return std::make_shared<QMUnderLineButton>(); }

QMUnderLineButton::QMUnderLineButton() { titleColor = {{1, 1, 1, 1}, true}; }

QMUnderLineButton::Line QMUnderLineButton::drawRect() const {
  const device::NativeRect f = titleLabelFrame;
  // The descender is negative, so it lifts the line back to the baseline before the 3 points are
  // added: y 10, height 20 and descender -3 give 30.
  const float y = f.y + f.height + titleDescender + 3;
  return {{f.x, y}, {f.x + f.width, y}, titleColor};
}

ControlColor QMUnderLineButton::colorWithColor(const ControlColor& c) {
  if (!c.hasComponents) return c;
  ControlColor dim = c;
  dim.rgba.a = c.rgba.a * 0.3f;
  return dim;
}

bool QMUnderLineButton::beginTrackingWithTouch() {
  // Saved once, so a second begin without an end still dims from the full colour; alpha 1 gives
  // 0.3, not 0.09.
  if (!defaultTitleColor) defaultTitleColor = titleColor;
  titleColor = colorWithColor(*defaultTitleColor);
  ++redisplays;
  return true;
}

void QMUnderLineButton::endTrackingWithTouch() {
  if (defaultTitleColor) titleColor = *defaultTitleColor;
  ++redisplays;
}

std::string QMUnderLineButton::Describe() const { return device::Button::Describe() + " underlined"; }

QMScrollView::QMScrollView(device::NativeRect frame) : device::View(frame, "QMScrollView") {}

void QMScrollView::setContentOffset(device::NativePoint offset, bool animated) {
  contentOffset = offset;
  if (animated) animatingTo = offset;
  else animatingTo.reset();
}

void QMScrollView::touchesBegan() {
  if (allowTouchEndEditing) {
    EndEditing();
    setContentOffset({0, 0}, true);
  }
  Pass("began");
}

std::string QMScrollView::Describe() const {
  std::string line = device::View::Describe();
  if (contentOffset.y != 0 || contentOffset.x != 0)
    line += " offset " + std::to_string(static_cast<int>(contentOffset.x)) + "," +
            std::to_string(static_cast<int>(contentOffset.y));
  return line;
}

QMUnderLineClickLabel::QMUnderLineClickLabel(device::NativeRect frame) : device::View(frame, "QMUnderLineClickLabel") {}

void QMUnderLineClickLabel::setTextFont(const std::optional<std::pair<std::string, float>>& font) {
  if (!font) return;
  fontName = font->first;
  fontSize = font->second;
}

NativeSize QMUnderLineClickLabel::textSizeWithText(const std::string& text, float size, NativeSize limit) {
  float width = 0;
  for (size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The lead byte gives the UTF-8 length, and 3 or 4 bytes count as full width: one ASCII letter
    // and one CJK character at size 16 need 8 + 16 = 24.
    size_t len = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    width += len >= 3 ? size : size / 2;
    i += len;
  }
  if (text.empty()) return {0, 0};
  return {std::min(width, limit.width), std::min(size * 1.2f, limit.height)};
}

device::NativeRect QMUnderLineClickLabel::drawRect() {
  if (!colorText) colorText = std::string();
  const device::NativeRect b = bounds();
  const NativeSize s = textSizeWithText(*colorText, fontSize, {FLT_MAX, frame().height});
  // In bounds 100 wide, a text of 40 starts at 30 centred, 60 right and 0 left.
  float x = b.width > s.width ? (b.width - s.width) / 2 : 0;
  if (textAlignment == 2) x = b.width - s.width;
  else if (textAlignment == 0) x = 0;
  return {x, (b.height - s.height) / 2, std::min(b.width, s.width), std::min(b.height, s.height)};
}

std::string QMUnderLineClickLabel::Describe() const {
  return device::View::Describe() + " \"" + colorText.value_or("") + "\" underlined";
}

}  // namespace platform_sdk
