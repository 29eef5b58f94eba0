#pragma once
// The pay centre's geometry and movements: the pay area's size, the frames
// of the bar, the tab strip and the pay area held upright or on the side,
// how far the edited field is lifted over the keyboard, the strip's drag
// clamp, the vertical tab strip itself and the strip's one-second timer.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "device/native_views.h"
#include "platform_sdk/usercenter/uc_kit.h"

namespace platform_sdk {

// The device facts the layout reads.
struct PayDevice {
  float screenShort = 320, screenLong = 480;  // the screen's sides in points
  bool tablet = false;
  int systemMajor = 8;  // the whole-number part of the system version
  static PayDevice Current();
};

// Before 7.0 the system's own bars and insets differ (Foundation 993 or less).
inline bool ModernSystem(int systemMajor) { return systemMajor >= 7; }

// The pay area: the screen upright (short side wide) or on its side, a
// tablet's form sheet always 540 x 620.
NativeSize PayAreaSize(const PayDevice& device, bool landscape);
// The bar's height before the first layout: 60 on a phone from 7.0, else 40.
float InitialDeltaY(const PayDevice& device);
// The strip's width before the first layout: a quarter of the width, times
// 1.5 on a phone and 1.8 on a tablet.
float InitialStripWidth(const PayDevice& device, float payWidth);

struct PayFrames {
  float deltaY = 60;
  float stripWidth = 0;
  device::NativeRect bar, title, close, lineBox;
  device::NativeRect stripContainer, strip, payArea;
  std::optional<device::NativeRect> handle;  // only held upright on a phone
  device::NativePoint payContentOffset;      // with the strip shown
};
// Held upright on a phone: the strip lies over the pay area, whose content
// moves right by the strip's width while it shows.
PayFrames LayoutPortrait(float payWidth, float payHeight);
// On the side, and on a tablet always: the strip stands beside the pay area.
PayFrames LayoutLandscape(float payWidth, float payHeight);

// How far the page scrolls so that the field (its frame in the window) stays
// above the keyboard; 0 or less means it need not move. W and H are the
// screen's short and long sides; orientation as the system numbers it.
float KeyboardLift(int orientation, device::NativeRect field, float keyboardWidth, float keyboardHeight, float W,
                   float H, int systemMajor);

// The strip's left edge after a drag step, clamped to [-stripWidth, 0]; at an
// end the countdown is set (0 hidden, 6 shown).
struct StripStep {
  float left = 0;
  std::optional<int> dismissCount;
};
StripStep MoveStrip(float left, float distance, float stripWidth);

// The strip's countdown: 6 after it was shown or dragged open.
inline constexpr int kStripCountdown = 6;
inline constexpr double kStripSlideSeconds = 0.3;
inline constexpr float kDragFactor = 0.05f;

class VXVerticalSegmentedControlDelegate {
 public:
  virtual ~VXVerticalSegmentedControlDelegate() = default;
  virtual void vxSegmentChangeToIndex(int) {}
};

// A vertical list of tabs: each a button named "payTab<i>", the selected one
// drawn in its own colour over a filled box with an indicator stripe.
class VXVerticalSegmentedControl : public FilledView {
 public:
  explicit VXVerticalSegmentedControl(std::vector<std::string> titles, device::NativeRect frame = {});
  std::vector<std::string> titles;
  RGBA textColor, selectedTextColor, separatorColor, indicatorColor{1, 1, 1, 1};
  float fontSize = 16;
  float indicatorThickness = 3.6f;
  int selectedSegmentIndex = 0;
  VXVerticalSegmentedControlDelegate* vxDelegate = nullptr;  // not retained

  void setSelectedSegmentIndex(int index);
  // Lays the tabs out again in the current frame.
  void redraw();
  // The player picks a tab.
  void Pick(int index);
  const std::vector<std::shared_ptr<device::Button>>& tabs() const { return tabs_; }
  std::string Describe() const override;

 private:
  std::vector<std::shared_ptr<device::Button>> tabs_;
  std::shared_ptr<FilledView> box_, indicator_;
};

// A repeating timer on the main run loop. Pausing sets its next fire into
// the distant future; resuming into the distant past, so it ticks at the
// next turn and then every period. Ticks of a paused or dropped timer never run.
class PayRepeatingTimer {
 public:
  PayRepeatingTimer(double period, std::function<void()> tick);
  ~PayRepeatingTimer();
  PayRepeatingTimer(const PayRepeatingTimer&) = delete;
  PayRepeatingTimer& operator=(const PayRepeatingTimer&) = delete;
  void pause();
  void resume();
  void invalidate();
  bool running() const { return running_; }

 private:
  void Schedule(double after);
  double period_;
  std::shared_ptr<std::function<void()>> tick_;
  std::shared_ptr<unsigned> generation_;
  bool running_ = false;
};

// A view's frame in the key window's points (its superviews' origins added).
device::NativeRect WindowFrameOf(const device::View& view);

}  // namespace platform_sdk
