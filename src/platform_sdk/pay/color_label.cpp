/*
 * Lays out a label's text on one line, centred and split into coloured runs. `drawRect` has the
 * subclass's `Compose` turn `colorText` into a display string and runs, measures that string, then
 * copies the outcome into the label's own fields and keeps it for `drawing()` and `Describe()`.
 */
#include "platform_sdk/pay/color_label.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <tuple>

#include "platform_sdk/usercenter/shared_controls.h"
#include "engine/math.h"

namespace platform_sdk {

using device::NativeRect;

namespace {

const RGBA kBlack{0, 0, 0, 1};

// Scales channels from 0..1 to 0..255 and drops alpha: {1, 0.2, 0, 1} gives "rgb(255,51,0)".
std::string ColorName(const RGBA& c) {
  char text[48];
  std::snprintf(text, sizeof text, "rgb(%d,%d,%d)", engine::Mathf::RoundToInt(c.r * 255),
                engine::Mathf::RoundToInt(c.g * 255), engine::Mathf::RoundToInt(c.b * 255));
  return text;
}

}  // namespace

PayFont SystemFontOfSize(float size) { return {"System", size}; }

QMColorLabelBase::QMColorLabelBase(NativeRect frame) : device::Label(frame) {
  color = "black";
  // The setter keeps the measuring and drawing fonts equal from the start. Don't draw here:
  // `Compose` is still pure virtual during this constructor.
  setTextFont(SystemFontOfSize(15));
}

void QMColorLabelBase::setTextFont(const std::optional<PayFont>& font) {
  if (!font) return;
  text_font_ = *font;
  fontSize = font->size;
  fontName = font->name;
}

NativeSize QMColorLabelBase::textSizeWithText(const std::optional<std::string>& text, const PayFont& font,
                                              NativeSize limit) {
  if (!text) return {0, 0};
  return QMUnderLineClickLabel::textSizeWithText(*text, font.size, limit);
}

ColorLabelDrawing QMColorLabelBase::drawRect() {
  // Writes the empty string back, so a missing text counts as present after the first drawing.
  if (!colorText) colorText = std::string();
  ColorLabelDrawing d;
  std::tie(d.display, d.runs) = Compose(*colorText);
  d.font = {fontName, fontSize};
  const NativeRect b = bounds();
  const NativeSize s = textSizeWithText(d.display, text_font_, {FLT_MAX, frame().height});
  // In bounds 100 wide, a text of 60 gets x 20 and width 60; one of 140 gets x 0 and width 100.
  d.rect = {b.width > s.width ? (b.width - s.width) / 2 : 0, (b.height - s.height) / 2,
            b.width > s.width ? s.width : b.width, b.height > s.height ? s.height : b.height};
  // What the picture shows: the display string in the coloured span's colour.
  text = d.display;
  // This class's `fontSize` hides the base's field of that name, so the base needs its own copy.
  Label::fontSize = fontSize;
  color = ColorName(textColor);
  drawing_ = d;
  return d;
}

std::string QMColorLabelBase::Describe() const {
  std::string runs;
  for (const ColorLabelDrawing::Run& r : drawing_.runs)
    runs += " [" + r.text + " " + ColorName(r.color) + (r.underline ? " underlined" : "") + "]";
  return device::Label::Describe() + runs;
}

QMPaidRecordsCellColrLabel::QMPaidRecordsCellColrLabel(NativeRect frame)
    : QMColorLabelBase(frame) {}

std::pair<std::string, std::vector<ColorLabelDrawing::Run>> QMPaidRecordsCellColrLabel::Compose(
    const std::string& t) const {
  std::vector<ColorLabelDrawing::Run> runs;
  // An empty text yields no runs.
  if (!t.empty()) runs.push_back({t, textColor, underLine});
  return {t, runs};
}

QMUCColorTextLabel::QMUCColorTextLabel(NativeRect frame) : QMColorLabelBase(frame) {}

std::pair<std::string, std::vector<ColorLabelDrawing::Run>> QMUCColorTextLabel::Compose(const std::string& t) const {
  const std::string display = "（" + t + "）";
  std::vector<ColorLabelDrawing::Run> runs;
  // Searching for an empty string would match at 0, so that case is sent to the all-black branch.
  // Offsets count bytes, not characters.
  const size_t at = t.empty() ? std::string::npos : display.find(t);
  if (at == std::string::npos) {
    runs.push_back({display, kBlack, false});
    return {display, runs};
  }
  if (at > 0) runs.push_back({display.substr(0, at), kBlack, false});
  runs.push_back({t, textColor, false});
  if (at + t.size() < display.size()) runs.push_back({display.substr(at + t.size()), kBlack, false});
  return {display, runs};
}

}  // namespace platform_sdk
