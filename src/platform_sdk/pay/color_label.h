#pragma once
// Two labels of the pay centre that lay their one text out themselves, so
// the text or a part of it carries a colour of its own: the records list's
// status word (one colour, optionally underlined) and the text between
// full-width brackets (the brackets black, the text in the label's colour).
// The drawing font is `fontName` at `fontSize`; the text is placed by the
// size measured with `textFont`, so the two agree only while both were last
// set through `textFont`. Setting a field does not redraw: the owner asks.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "device/native_views.h"
#include "platform_sdk/usercenter/uc_kit.h"

namespace platform_sdk {

// A font: its name and point size.
struct PayFont {
  std::string name;
  float size = 15;
  bool operator==(const PayFont&) const = default;
};
PayFont SystemFontOfSize(float size);

// What one drawing lays out: the display string in coloured runs, the font
// and the rectangle within the label's bounds.
struct ColorLabelDrawing {
  struct Run {
    std::string text;
    RGBA color;
    bool underline = false;
    bool operator==(const Run&) const = default;
  };
  std::string display;
  std::vector<Run> runs;
  PayFont font;
  device::NativeRect rect;
};

class QMColorLabelBase : public device::Label {
 public:
  explicit QMColorLabelBase(device::NativeRect frame);

  std::optional<std::string> colorText;
  RGBA textColor{0, 0, 0, 1};
  float fontSize = 15;
  std::string fontName;
  const PayFont& textFont() const { return text_font_; }
  // A missing font changes nothing; a font also sets `fontSize` and `fontName`.
  void setTextFont(const std::optional<PayFont>& font);

  // The size the text takes on one line in the font within the limit; zero for no text.
  static NativeSize textSizeWithText(const std::optional<std::string>& text, const PayFont& font, NativeSize limit);
  // Draws the label (its whole bounds); the shown text becomes the display string.
  ColorLabelDrawing drawRect();
  // The owner's ask for a redraw after a change.
  void setNeedsDisplay() { drawRect(); }
  // The last drawing (empty before the first).
  const ColorLabelDrawing& drawing() const { return drawing_; }
  std::string Describe() const override;

 protected:
  virtual std::pair<std::string, std::vector<ColorLabelDrawing::Run>> Compose(const std::string& text) const = 0;

 private:
  PayFont text_font_;
  ColorLabelDrawing drawing_;
};

// The whole text in one colour, underlined when `underLine` is set.
class QMPaidRecordsCellColrLabel : public QMColorLabelBase {
 public:
  explicit QMPaidRecordsCellColrLabel(device::NativeRect frame = {});
  bool underLine = false;

 protected:
  std::pair<std::string, std::vector<ColorLabelDrawing::Run>> Compose(const std::string& text) const override;
};

// "（text）": the brackets black, the first occurrence of the text in `textColor`.
class QMUCColorTextLabel : public QMColorLabelBase {
 public:
  explicit QMUCColorTextLabel(device::NativeRect frame = {});

 protected:
  std::pair<std::string, std::vector<ColorLabelDrawing::Run>> Compose(const std::string& text) const override;
};

}  // namespace platform_sdk
