#pragma once
// The controls the SDK's screens share: the underlined button whose title
// dims while a finger is on it, the form's scroll view that closes the
// keyboard and scrolls back to the top on a tap of its background, and the
// underlined text control. Clicks go through the buttons' own actions.
#include <cfloat>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform_sdk/usercenter/uc_kit.h"

namespace platform_sdk {

// A colour as the controls read it: a pattern colour has no components.
struct ControlColor {
  RGBA rgba;
  bool hasComponents = true;
  bool operator==(const ControlColor&) const = default;
};

class QMUnderLineButton : public device::Button {
 public:
  static std::shared_ptr<QMUnderLineButton> underlinedButton();
  QMUnderLineButton();

  // The title label: its frame, its font's descender (negative below the baseline) and colour.
  device::NativeRect titleLabelFrame;
  float titleDescender = -3;
  ControlColor titleColor;  // the normal-state title colour, as shown
  std::optional<ControlColor> defaultTitleColor;

  struct Line {
    device::NativePoint from, to;
    ControlColor color;
  };
  // What drawRect: strokes: the line 3 points under the title's baseline.
  Line drawRect() const;
  bool beginTrackingWithTouch();
  bool continueTrackingWithTouch() { return true; }
  void endTrackingWithTouch();
  void cancelTrackingWithEvent() { endTrackingWithTouch(); }
  static ControlColor colorWithColor(const ControlColor& color);
  int redisplays = 0;
  std::string Describe() const override;
};

class QMScrollView : public device::View {
 public:
  explicit QMScrollView(device::NativeRect frame = {});
  bool allowTouchEndEditing = false;
  void setAllowTouchEndEditing(bool allow) { allowTouchEndEditing = allow; }
  std::shared_ptr<device::TextField> actionTextField;
  void setActionTextField(const std::shared_ptr<device::TextField>& field) { actionTextField = field; }

  bool scrollEnabled = true;
  bool pagingEnabled = false;
  NativeSize contentSize;
  device::NativePoint contentOffset;
  // Where an animated scroll is heading (none when the last one was not animated).
  std::optional<device::NativePoint> animatingTo;
  void setContentOffset(device::NativePoint offset, bool animated);

  // Touches: with allowTouchEndEditing a touch that begins here ends editing
  // and scrolls back to the top; every touch then goes to the next responder.
  std::function<void(const std::string& phase)> nextResponder;
  void touchesBegan();
  void touchesMoved() { Pass("moved"); }
  void touchesEnded() { Pass("ended"); }
  void touchesCancelled() { Pass("cancelled"); }
  std::string Describe() const override;

 private:
  void Pass(const std::string& phase) {
    if (nextResponder) nextResponder(phase);
  }
};

class QMUnderLineClickLabel : public device::View {
 public:
  explicit QMUnderLineClickLabel(device::NativeRect frame = {});
  std::optional<std::string> colorText;
  ControlColor textColor{{0, 0, 0, 1}};
  float fontSize = 15;
  std::string fontName = "System";
  int textAlignment = 0;  // 0 left, 1 centred, 2 right
  void setTextFont(const std::optional<std::pair<std::string, float>>& font);
  // The size the text needs on one line within the limit (a CJK character is
  // a font size wide, any other half; a line is 1.2 font sizes high).
  static NativeSize textSizeWithText(const std::string& text, float fontSize, NativeSize limit);
  // Where drawRect: lays the text out.
  device::NativeRect drawRect() ;
  std::string Describe() const override;
};

}  // namespace platform_sdk
