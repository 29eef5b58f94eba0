/*
 * Shows one alert at a time inside a caller's root view: type 1 is a centred box, type 0 a banner
 * that slides down from the top. showAlertViewWith first dismisses an alert already up and
 * continues once Gone has cleared it; Build then makes the views and starts the entry animation.
 * alert_id_ ties timers and animations to their alert: Build, Gone and Reset change it, and a
 * callback holding an older id does nothing.
 */
#include "platform_sdk/account/alert_manager.h"

#include <algorithm>

#include "device/device_identity.h"
#include "device/main_queue.h"
#include "platform_sdk/account/sdk_support.h"
#include "platform_sdk/account/view_stack.h"

namespace platform_sdk {
namespace {

std::shared_ptr<device::Label> MakeLabel(const std::optional<std::string>& text, float size, float width, int lines) {
  // Absent text gives null, which Build skips; an empty string still gets a label.
  if (!text) return nullptr;
  auto label = std::make_shared<device::Label>(device::NativeRect{}, *text);
  label->fontSize = size;
  label->lines = lines;
  label->shrinksToFit = true;
  label->SetFrame({0, 0, width, label->HeightFor(width)});
  return label;
}

}  // namespace

QMAlertViewManager& QMAlertViewManager::defaultAlertManager() {
  // The instance lasts until the program exits, which is why timers and animations can capture a
  // plain this.
  static QMAlertViewManager manager;
  return manager;
}

void QMAlertViewManager::Reset() {
  if (holder_) holder_->RemoveFromSuperview();
  box_.reset();
  holder_.reset();
  show_ = false;
  // Pending completions are dropped without being run.
  show_finish_ = dismiss_finish_ = nullptr;
  ++alert_id_;
  history_.clear();
  title_.reset();
  message_.reset();
}

// Gone leaves the texts in place, so box_ decides whether they still count as shown.
std::optional<std::string> QMAlertViewManager::shownTitle() const { return box_ ? title_ : std::nullopt; }
std::optional<std::string> QMAlertViewManager::shownMessage() const { return box_ ? message_ : std::nullopt; }

void QMAlertViewManager::showAlertViewWith(const std::optional<std::string>& title,
                                           const std::optional<std::string>& message,
                                           const std::shared_ptr<device::View>& root, int type, Done showComplete,
                                           double delay, Done dismissComplete) {
  // Set before the old alert is dismissed, so that alert leaves in the manner of the new type.
  alert_type_ = type;
  auto next = [this, title, message, root, type, showComplete, delay, dismissComplete]() mutable {
    if (show_) {
      SdkWarn("error : alertView already show on window !");
      return;
    }
    // Checked only after an earlier alert has been dismissed, so a null root still takes that one
    // down.
    if (!root) {
      SdkWarn("error: the rootView can't be nil !");
      return;
    }
    Build(title, message, root, type);
    if (!box_) return;
    // Build has already started the entry animation, so this relies on the animation finishing
    // later than this line.
    if (showComplete) show_finish_ = std::move(showComplete);
    if (delay <= 0) return;
    const unsigned id = alert_id_;
    // The shortest display time is half a second: 0.2 becomes 0.5, while 2 stays 2. An alert that
    // has gone before then never runs its dismissComplete.
    device::MainQueue::After(std::max(delay, 0.5), [this, id, dismissComplete] {
      if (id != alert_id_ || !box_) return;  // that alert has gone already
      if (dismissComplete) dismiss_finish_ = dismissComplete;
      animation_type_ = 1;
      FadeOut();
    });
  };
  if (box_) dismissWithDismissComplete(std::move(next));
  else next();
}

void QMAlertViewManager::Build(const std::optional<std::string>& title, const std::optional<std::string>& message,
                               const std::shared_ptr<device::View>& root, int type) {
  if (type != 0 && type != 1) return;
  ++alert_id_;
  title_ = title;
  message_ = message;
  history_.push_back(title.value_or("") + " / " + message.value_or(""));
  SdkLog("alert: " + (title ? *title + " / " : std::string()) + message.value_or(""));
  holder_ = std::make_shared<device::View>(root->bounds());
  holder_->name = "alertViewBgView";
  holder_->userInteractionEnabled = false;
  if (type == 1) {
    box_ = std::make_shared<device::View>(device::NativeRect{0, 0, 240, 100});
    box_->name = "alertView";
    auto background = std::make_shared<device::ImageView>(box_->bounds(), "logout_confirm_msg.png");
    box_->AddSubview(background);
    auto panel = std::make_shared<device::View>();
    float h = 0;
    if (auto t = MakeLabel(title, 22, 240, 1)) {
      t->name = "alertTitle";
      panel->AddSubview(t);
      h = t->frame().height;
    }
    if (auto m = MakeLabel(message, 16, 240, 0)) {
      m->name = "alertMessage";
      device::NativeRect f = m->frame();
      f.y = h;
      m->SetFrame(f);
      panel->AddSubview(m);
      h += f.height;
    }
    // Centres the stacked labels in the 100-point box: a total height of 40 gives y 30.
    panel->SetFrame({0, (100 - h) / 2, 0, h});
    box_->AddSubview(panel);
    const device::NativeRect hb = holder_->frame();
    box_->SetFrame({(hb.width - 240) / 2, (hb.height - 100) / 2, 240, 100});
    holder_->AddSubview(box_);
    root->AddSubview(holder_);
    show_ = true;
    animation_type_ = 0;
    device::NativeAnimation a = TransitionAnimation(true);
    const unsigned id = alert_id_;
    a.didStop = [this, id] {
      // animation_type_ is 0 while entering and 1 while leaving, so an entry cut short by a
      // dismissal does not report itself as shown.
      if (id != alert_id_ || animation_type_ != 0) return;
      // Moved out and cleared before the call, so the completion can start another alert without
      // its new callback being wiped.
      Done done = std::move(show_finish_);
      show_finish_ = nullptr;
      if (done) done();
    };
    box_->AddAnimation("animation", std::move(a));
    return;
  }
  const float width = device::DeviceIdentity::Current().phoneIdiom ? 240.0f : 360.0f;
  box_ = std::make_shared<device::View>(device::NativeRect{0, -80, width, 80});
  box_->name = "alertView";
  auto panel = std::make_shared<device::View>();
  auto logo = std::make_shared<device::ImageView>(device::NativeRect{0, 0, 90, 30}, "qm_logo.png");
  panel->AddSubview(logo);
  // The logo fills y 5 to 35 and the message starts at 40. A message 20 high makes the panel 60,
  // placed at y 10 of the 80-point banner.
  float h = 40;
  if (auto m = MakeLabel(message, 16, width, 0)) {
    m->name = "alertMessage";
    device::NativeRect f = m->frame();
    f.y = 40;
    m->SetFrame(f);
    m->color = "black";
    panel->AddSubview(m);
    h = 40 + f.height;
  }
  panel->SetFrame({0, (80 - h) / 2, width, h});
  logo->SetFrame({(width - 90) / 2, 5, 90, 30});
  box_->AddSubview(panel);
  box_->SetFrame({(holder_->frame().width - width) / 2, -80, width, 80});
  holder_->AddSubview(box_);
  root->AddSubview(holder_);
  show_ = true;
  animation_type_ = 0;
  SlideStatusBar(true);
}

void QMAlertViewManager::FadeOut() {
  if (!box_) return;
  const unsigned id = alert_id_;
  device::NativeAnimation a = TransitionAnimation(false);
  a.didStop = [this, id] {
    if (id == alert_id_) Gone();
  };
  box_->RemoveAllAnimations();
  box_->AddAnimation("animation", std::move(a));
}

void QMAlertViewManager::SlideStatusBar(bool in) {
  if (alert_type_ == 1 || !box_) return;
  device::NativeRect to = box_->frame();
  // Leaving ends at minus the banner's own height, just above the top edge.
  to.y = in ? 10 : -to.height;
  const unsigned id = alert_id_;
  box_->AnimateFrame(0.3, to, [this, id, in] {
    if (id != alert_id_) return;
    if (!in) {
      Gone();
      return;
    }
    // With a completion the banner stays until a delay or a caller dismisses it; without one it
    // slides out by itself after 3 seconds.
    if (show_finish_) {
      Done done = std::move(show_finish_);
      show_finish_ = nullptr;
      done();
      return;
    }
    device::MainQueue::After(3.0, [this, id] {
      if (id == alert_id_ && box_) SlideStatusBar(false);
    });
  });
}

void QMAlertViewManager::Gone() {
  if (holder_) holder_->RemoveFromSuperview();
  holder_.reset();
  box_.reset();
  show_ = false;
  ++alert_id_;
  // All state is cleared before the callback runs, because it may be the queued request from
  // showAlertViewWith, which refuses to build while show_ is true.
  Done done = std::move(dismiss_finish_);
  dismiss_finish_ = nullptr;
  if (done) done();
}

void QMAlertViewManager::dismissWithDismissComplete(Done done) {
  if (!box_) {
    if (done) done();
    return;
  }
  // A null completion leaves one stored earlier in place.
  if (done) dismiss_finish_ = std::move(done);
  if (alert_type_ == 1 || alert_type_ == 2) {
    // Must precede FadeOut, whose removal of the entry animation could otherwise be taken for a
    // finished entry.
    animation_type_ = 1;
    FadeOut();
  } else if (alert_type_ == 0) {
    SlideStatusBar(false);
  }
}

}  // namespace platform_sdk
