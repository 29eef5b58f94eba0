#pragma once
// The SDK's own toast-like alert (`QMAlertViewManager`), one at a time: kind
// 0 slides a 240 x 80 box (360 on a tablet) in at the top, holds it 3 s and
// slides it out; kind 1 fades a 240 x 100 box in at the centre, holds it for
// the caller's delay and fades it out. A new request first dismisses the
// alert on screen. Timers belong to their alert: a replaced alert's timer
// does nothing. Touches pass through.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "device/native_views.h"

namespace platform_sdk {

class QMAlertViewManager {
 public:
  using Done = std::function<void()>;
  static QMAlertViewManager& defaultAlertManager();

  void showAlertViewWith(const std::optional<std::string>& title, const std::optional<std::string>& message,
                         const std::shared_ptr<device::View>& rootView, int type, Done showComplete, double delay,
                         Done dismissComplete);
  void dismiss() { dismissWithDismissComplete(nullptr); }
  void dismissWithDismissComplete(Done done);

  bool show() const { return show_; }
  int alertType() const { return alert_type_; }
  const std::shared_ptr<device::View>& alertView() const { return box_; }
  // The texts of the alert on screen (none when nothing shows).
  std::optional<std::string> shownTitle() const;
  std::optional<std::string> shownMessage() const;
  // Every alert built, as "title / message" ("" for a missing part), oldest first.
  const std::vector<std::string>& history() const { return history_; }
  void Reset();

 private:
  void Build(const std::optional<std::string>& title, const std::optional<std::string>& message,
             const std::shared_ptr<device::View>& root, int type);
  void FadeOut();
  void SlideStatusBar(bool in);
  void Gone();

  Done show_finish_, dismiss_finish_;
  bool show_ = false;
  int animation_type_ = 0;
  int alert_type_ = 0;
  unsigned alert_id_ = 0;
  std::shared_ptr<device::View> box_, holder_;
  std::optional<std::string> title_, message_;
  std::vector<std::string> history_;
};

}  // namespace platform_sdk
