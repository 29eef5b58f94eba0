#include "platform_sdk/pay/pay_layout.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "device/device_identity.h"
#include "device/main_queue.h"

namespace platform_sdk {

using device::NativeRect;

PayDevice PayDevice::Current() {
  PayDevice d;
  const NativeRect screen = device::KeyWindow::Shared().screen();
  d.screenShort = std::min(screen.width, screen.height);
  d.screenLong = std::max(screen.width, screen.height);
  d.tablet = !IsPhone();
  d.systemMajor = std::atoi(device::DeviceIdentity::Current().systemVersion.c_str());
  return d;
}

NativeSize PayAreaSize(const PayDevice& device, bool landscape) {
  if (device.tablet) return {540, 620};
  if (landscape) return {device.screenLong, device.screenShort};
  return {device.screenShort, device.screenLong};
}

float InitialDeltaY(const PayDevice& device) { return !device.tablet && ModernSystem(device.systemMajor) ? 60 : 40; }

float InitialStripWidth(const PayDevice& device, float payWidth) {
  return payWidth / 4 * (device.tablet ? 1.8f : 1.5f);
}

namespace {

void LayBar(PayFrames& f, float w, float h) {
  f.bar = {0, 0, w, f.deltaY};
  f.title = {0, (f.deltaY - 40) / 2, w, 40};
  f.close = {w - 30 - 20, (f.deltaY - 30) / 2, 30, 30};
  f.lineBox = {0, f.deltaY, w, h - f.deltaY};
}

}  // namespace

PayFrames LayoutPortrait(float w, float h) {
  PayFrames f;
  f.deltaY = 60;
  LayBar(f, w, h);
  f.stripWidth = w / 3;
  const float height = h - f.deltaY;
  f.stripContainer = {0, f.deltaY, f.stripWidth + 33, height};
  f.strip = {0, 0, f.stripWidth, height};
  f.handle = NativeRect{f.stripWidth, (height - 66) / 2, 33, 66};
  f.payArea = {0, f.deltaY, w, height};
  f.payContentOffset = {-f.stripWidth, 0};
  return f;
}

PayFrames LayoutLandscape(float w, float h) {
  PayFrames f;
  f.deltaY = 60;
  LayBar(f, w, h);
  f.stripWidth = h / 4;
  const float height = h - f.deltaY;
  f.stripContainer = {0, f.deltaY, f.stripWidth, height};
  f.strip = {0, 0, f.stripWidth, height};
  f.payArea = {f.stripWidth, f.deltaY, w - f.stripWidth, height};
  f.payContentOffset = {0, 0};
  return f;
}

float KeyboardLift(int orientation, NativeRect field, float kbWidth, float kbHeight, float W, float H,
                   int systemMajor) {
  const float bottom = field.y + field.height;
  const bool landscape = orientation == 3 || orientation == 4;
  if (landscape && systemMajor >= 8) return bottom - (W - kbHeight);
  switch (orientation) {
    case 2:
      return kbHeight - field.y;
    case 3:
      return kbWidth - field.x;
    case 4:
      return field.x + field.width - (W - kbWidth);
    default:
      return bottom - (H - kbHeight);
  }
}

StripStep MoveStrip(float left, float distance, float stripWidth) {
  StripStep step{left + distance, std::nullopt};
  if (step.left < -stripWidth) {
    step.left = -stripWidth;
    step.dismissCount = 0;
  } else if (step.left > 0) {
    step.left = 0;
    step.dismissCount = kStripCountdown;
  }
  return step;
}

// ---- The vertical tab strip

VXVerticalSegmentedControl::VXVerticalSegmentedControl(std::vector<std::string> titles_, NativeRect frame)
    : FilledView(frame, Rgb255(255, 255, 255, 0.3f), "VXVerticalSegmentedControl"), titles(std::move(titles_)) {
  box_ = std::make_shared<FilledView>(NativeRect{}, RGBA{1, 1, 1, 0.6f}, "SelectionBox");
  AddSubview(box_);
  for (size_t i = 0; i < titles.size(); ++i) {
    auto tab = std::make_shared<device::Button>(NativeRect{}, titles[i]);
    tab->name = "payTab" + std::to_string(i);
    tab->action = [this, i] { Pick(static_cast<int>(i)); };
    AddSubview(tab);
    tabs_.push_back(tab);
  }
  indicator_ = std::make_shared<FilledView>(NativeRect{}, indicatorColor, "SelectionIndicator");
  AddSubview(indicator_);
  redraw();
}

void VXVerticalSegmentedControl::setSelectedSegmentIndex(int index) {
  if (index < 0 || index >= static_cast<int>(tabs_.size())) return;
  selectedSegmentIndex = index;
  redraw();
}

void VXVerticalSegmentedControl::Pick(int index) {
  setSelectedSegmentIndex(index);
  if (vxDelegate) vxDelegate->vxSegmentChangeToIndex(index);
}

void VXVerticalSegmentedControl::redraw() {
  const NativeRect b = bounds();
  const float rowHeight = tabs_.empty() ? 0 : std::min(b.height / static_cast<float>(tabs_.size()), 60.0f);
  for (size_t i = 0; i < tabs_.size(); ++i) tabs_[i]->SetFrame({0, rowHeight * static_cast<float>(i), b.width, rowHeight});
  const float y = rowHeight * static_cast<float>(std::max(selectedSegmentIndex, 0));
  box_->SetFrame({0, y, b.width, rowHeight});
  indicator_->fill = indicatorColor;
  indicator_->SetFrame({b.width - indicatorThickness, y, indicatorThickness, rowHeight});
  for (size_t i = 0; i < tabs_.size(); ++i) tabs_[i]->selected = static_cast<int>(i) == selectedSegmentIndex;
}

std::string VXVerticalSegmentedControl::Describe() const {
  return FilledView::Describe() + " selected=" + std::to_string(selectedSegmentIndex);
}

// ---- The strip's timer

PayRepeatingTimer::PayRepeatingTimer(double period, std::function<void()> tick)
    : period_(period),
      tick_(std::make_shared<std::function<void()>>(std::move(tick))),
      generation_(std::make_shared<unsigned>(0)) {}

PayRepeatingTimer::~PayRepeatingTimer() { invalidate(); }

void PayRepeatingTimer::pause() {
  running_ = false;
  ++*generation_;
}

void PayRepeatingTimer::resume() {
  ++*generation_;
  running_ = true;
  Schedule(0);
}

void PayRepeatingTimer::invalidate() {
  pause();
  *tick_ = nullptr;
}

void PayRepeatingTimer::Schedule(double after) {
  std::weak_ptr<unsigned> generation = generation_;
  std::weak_ptr<std::function<void()>> tick = tick_;
  const unsigned mine = *generation_;
  const double period = period_;
  auto fire = [this, generation, tick, mine, period] {
    const std::shared_ptr<unsigned> g = generation.lock();
    const std::shared_ptr<std::function<void()>> t = tick.lock();
    if (!g || !t || *g != mine || !*t) return;
    // The next tick is booked first: the tick itself may pause the timer.
    Schedule(period);
    (*t)();
  };
  if (after <= 0) device::MainQueue::Post(fire);
  else device::MainQueue::After(after, fire);
}

NativeRect WindowFrameOf(const device::View& view) {
  NativeRect r = view.frame();
  for (const device::View* up = view.superview(); up; up = up->superview()) {
    r.x += up->frame().x;
    r.y += up->frame().y;
  }
  return r;
}

}  // namespace platform_sdk
