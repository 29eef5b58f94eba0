#pragma once
// The SDK's login-side screens are plain native views stacked over a host
// view controller (`QMView`, `QMLoginViewsManager`): a push fades and shrinks
// the front view, then fades and grows the new one in (0.3 s each, on the
// main run loop's clock); a pop does the reverse. While a transition runs
// every push and pop is refused with a warning.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "device/native_views.h"

namespace platform_sdk {

using Done = std::function<void()>;

class QMView : public device::View {
 public:
  explicit QMView(device::NativeRect frame = {}, std::string kind = "QMView");

  static void clearViews();
  virtual void viewAppear() {}
  virtual void viewDisapper() {}
  void showOnRootViewController(const std::shared_ptr<device::ViewController>& host, bool animated, Done shown = {});
  void removeFromSuperViewWithAnimation(bool animated, Done removed = {});
  void removeFromSuperViewToView(const std::shared_ptr<QMView>& target, bool animated, Done removed = {});
  void removeFromSuperViewForNotBackWithCompleteBock(Done removed);
  bool canPushOrPopNewView() const;
  // The keyboard's height for its end frame, by the OS version and orientation.
  static float getKeyBoardHeight(device::NativeRect keyboardEnd);

  bool isRootView = false;
  device::NativeRect currentTFFrameBeforeKBShow;

  std::shared_ptr<QMView> self() { return std::static_pointer_cast<QMView>(shared_from_this()); }

 private:
  Done remove_complete_;
};

class QMLoginViewsManager {
 public:
  static QMLoginViewsManager& defaultManager();

  void showView(const std::shared_ptr<QMView>& view, const std::shared_ptr<device::ViewController>& host, Done shown);
  void removeView(const std::shared_ptr<QMView>& view, Done removed);
  void removeFromSuperViewWith(const std::shared_ptr<QMView>& leaving, const std::shared_ptr<QMView>& target, Done removed);
  bool removeViewFromViewstoView(const std::shared_ptr<QMView>& target);
  void clearViews();
  void setRootViewController(const std::shared_ptr<device::ViewController>& host);
  device::NativePoint rootViewCenterPoint() const;
  void deviceOrientationDidChange();

  const std::vector<std::shared_ptr<QMView>>& views() const { return views_; }
  std::shared_ptr<QMView> topView() const { return top_; }
  std::shared_ptr<QMView> buttomView() const { return views_.empty() ? nullptr : views_.front(); }
  const std::shared_ptr<device::ViewController>& rootViewController() const { return root_; }
  const std::shared_ptr<device::View>& backgroundClearView() const { return holder_; }
  bool isAnimation() const { return is_animation_; }
  // Who is told of the new front view (the login manager's `topView`).
  void SetTopViewObserver(std::function<void(const std::shared_ptr<QMView>&)> observer) {
    top_observer_ = std::move(observer);
  }
  // Back to an empty stack and no host (tests, a new process).
  void Reset();

  // Internals shared with QMView.
  void addView(const std::shared_ptr<QMView>& view);
  void removeViewFromList(const std::shared_ptr<QMView>& view);
  void Animate(const std::shared_ptr<device::View>& view, bool show);

 private:
  QMLoginViewsManager();
  void SetTop(std::shared_ptr<QMView> top);
  void AnimationDidStop();
  void HandOver(const std::shared_ptr<QMView>& top, const std::shared_ptr<device::View>& leaving);

  std::vector<std::shared_ptr<QMView>> views_;
  std::shared_ptr<QMView> top_;
  std::shared_ptr<device::ViewController> root_;
  std::shared_ptr<device::View> holder_;
  std::shared_ptr<device::View> animation_view_;
  bool is_animation_ = false;
  bool show_new_view_ = false;
  Done show_complete_, remove_complete_;
  std::function<void(const std::shared_ptr<QMView>&)> top_observer_;
};

// The play of one transition on a view: opacity and scale over 0.3 s.
device::NativeAnimation TransitionAnimation(bool show);

}  // namespace platform_sdk
