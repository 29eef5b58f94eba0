#include "platform_sdk/account/view_stack.h"

#include <algorithm>

#include "device/device_identity.h"
#include "platform_sdk/account/sdk_support.h"

namespace platform_sdk {

device::NativeAnimation TransitionAnimation(bool show) {
  device::NativeAnimation a;
  a.duration = 0.3;
  a.fromAlpha = show ? 0.0f : 1.0f;
  a.toAlpha = show ? 1.0f : 0.0f;
  a.fromScale = show ? 0.8f : 1.0f;
  a.toScale = show ? 1.0f : 0.8f;
  return a;
}

QMView::QMView(device::NativeRect frame, std::string kind) : device::View(frame, std::move(kind)) {}

void QMView::clearViews() { QMLoginViewsManager::defaultManager().clearViews(); }

bool QMView::canPushOrPopNewView() const {
  if (!QMLoginViewsManager::defaultManager().isAnimation()) return true;
  SdkWarn("<Warning> we can't push or pop a new view when the push or pop animation is in progress！");
  return false;
}

void QMView::showOnRootViewController(const std::shared_ptr<device::ViewController>& host, bool, Done shown) {
  if (canPushOrPopNewView()) QMLoginViewsManager::defaultManager().showView(self(), host, std::move(shown));
}

void QMView::removeFromSuperViewWithAnimation(bool, Done removed) {
  EndEditing();
  if (canPushOrPopNewView()) QMLoginViewsManager::defaultManager().removeView(self(), std::move(removed));
}

void QMView::removeFromSuperViewToView(const std::shared_ptr<QMView>& target, bool, Done removed) {
  EndEditing();
  if (canPushOrPopNewView()) QMLoginViewsManager::defaultManager().removeFromSuperViewWith(self(), target, std::move(removed));
}

void QMView::removeFromSuperViewForNotBackWithCompleteBock(Done removed) {
  EndEditing();
  if (!canPushOrPopNewView()) return;
  remove_complete_ = std::move(removed);
  device::NativeAnimation a = TransitionAnimation(false);
  std::weak_ptr<QMView> weak = self();
  a.didStop = [weak] {
    std::shared_ptr<QMView> v = weak.lock();
    if (!v) return;
    QMLoginViewsManager& m = QMLoginViewsManager::defaultManager();
    v->RemoveFromSuperview();
    if (m.backgroundClearView()->subviews().empty()) m.backgroundClearView()->RemoveFromSuperview();
    m.removeViewFromList(v);
    Done done = std::move(v->remove_complete_);
    v->remove_complete_ = nullptr;
    if (done) done();
  };
  RemoveAllAnimations();
  AddAnimation("animation", std::move(a));
}

float QMView::getKeyBoardHeight(device::NativeRect f) {
  const device::DeviceIdentity& phone = device::DeviceIdentity::Current();
  const device::NativeRect screen = device::KeyWindow::Shared().screen();
  const float larger = std::max(screen.width, screen.height), smaller = std::min(screen.width, screen.height);
  if (std::atof(phone.systemVersion.c_str()) >= 8.0) {
    if (f.height == smaller) return f.height;
    if (f.height == larger) return f.width;
    return f.height;
  }
  return phone.interfaceOrientation >= 3 ? f.width : f.height;
}

QMLoginViewsManager& QMLoginViewsManager::defaultManager() {
  static QMLoginViewsManager manager;
  return manager;
}

QMLoginViewsManager::QMLoginViewsManager() : holder_(std::make_shared<device::View>(device::NativeRect{}, "ImageView")) {
  holder_->name = "backgroundClearView";
}

void QMLoginViewsManager::Reset() {
  for (const auto& v : views_) v->RemoveFromSuperview();
  views_.clear();
  top_.reset();
  root_.reset();
  holder_->RemoveFromSuperview();
  animation_view_.reset();
  is_animation_ = show_new_view_ = false;
  show_complete_ = remove_complete_ = nullptr;
}

void QMLoginViewsManager::SetTop(std::shared_ptr<QMView> top) {
  top_ = std::move(top);
  if (top_observer_) top_observer_(top_);
}

void QMLoginViewsManager::addView(const std::shared_ptr<QMView>& view) {
  if (!view) return;
  views_.push_back(view);
  SetTop(view);
}

void QMLoginViewsManager::removeViewFromList(const std::shared_ptr<QMView>& view) {
  if (!view) return;
  auto it = std::find(views_.rbegin(), views_.rend(), view);
  if (it != views_.rend()) views_.erase(std::next(it).base());
  SetTop(views_.empty() ? nullptr : views_.back());
}

void QMLoginViewsManager::clearViews() {
  top_.reset();
  for (const auto& v : views_) v->RemoveFromSuperview();
  views_.clear();
}

void QMLoginViewsManager::setRootViewController(const std::shared_ptr<device::ViewController>& host) {
  if (!host) return;
  if (host != root_) {
    root_.reset();
    clearViews();
    root_ = host;
  }
  root_->view()->AddSubview(holder_);
}

device::NativePoint QMLoginViewsManager::rootViewCenterPoint() const {
  const device::NativeRect s = device::KeyWindow::Shared().screen();
  const float small = std::min(s.width, s.height), large = std::max(s.width, s.height);
  const int o = device::DeviceIdentity::Current().interfaceOrientation;
  if (o == 3 || o == 4) return {large / 2, small / 2};
  return {small / 2, large / 2};
}

void QMLoginViewsManager::deviceOrientationDidChange() {
  if (holder_->subviews().empty()) return;
  const std::shared_ptr<device::View>& front = holder_->subviews().back();
  front->SetCenter(holder_->center());
  const device::NativePoint c = rootViewCenterPoint();
  if (!(front->center() == c)) front->SetCenter(c);
}

void QMLoginViewsManager::Animate(const std::shared_ptr<device::View>& view, bool show) {
  if (!view) return;
  device::NativeAnimation a = TransitionAnimation(show);
  a.didStart = [this] { is_animation_ = true; };
  a.didStop = [this] { AnimationDidStop(); };
  view->RemoveAllAnimations();
  view->AddAnimation("animation", std::move(a));
  animation_view_ = view;
  is_animation_ = true;  // the start is reported at the next turn; nothing may slip in before it
}

void QMLoginViewsManager::showView(const std::shared_ptr<QMView>& view, const std::shared_ptr<device::ViewController>& host,
                                   Done shown) {
  if (!host || !view) return;
  view->RemoveAllAnimations();
  setRootViewController(host);
  const std::shared_ptr<QMView> top = top_;
  show_new_view_ = true;
  if (!top) {
    view->isRootView = true;
    addView(view);
    view->SetCenter(rootViewCenterPoint());
    holder_->SetFrame(host->view()->bounds());
    holder_->AddSubview(view);
    view->viewAppear();
    if (shown) shown();
    return;
  }
  addView(view);
  if (top == view) Animate(view, true);
  else Animate(top, top->superview() == nullptr);
  if (shown) show_complete_ = std::move(shown);
}

void QMLoginViewsManager::removeView(const std::shared_ptr<QMView>& view, Done removed) {
  show_new_view_ = false;
  removeViewFromList(view);
  Animate(view, false);
  if (removed) remove_complete_ = std::move(removed);
}

void QMLoginViewsManager::removeFromSuperViewWith(const std::shared_ptr<QMView>& leaving,
                                                 const std::shared_ptr<QMView>& target, Done removed) {
  show_new_view_ = false;
  if (!removeViewFromViewstoView(target)) SdkWarn("can't find the view which remove to!");
  Animate(leaving, false);
  if (removed) remove_complete_ = std::move(removed);
}

bool QMLoginViewsManager::removeViewFromViewstoView(const std::shared_ptr<QMView>& target) {
  size_t collected = 0;
  for (auto it = views_.rbegin(); it != views_.rend() && *it != target; ++it) ++collected;
  if (collected == views_.size()) return false;
  views_.resize(views_.size() - collected);
  SetTop(views_.empty() ? nullptr : views_.back());
  return true;
}

void QMLoginViewsManager::HandOver(const std::shared_ptr<QMView>& top, const std::shared_ptr<device::View>& leaving) {
  leaving->RemoveAllAnimations();
  leaving->RemoveFromSuperview();
  if (auto* v = dynamic_cast<QMView*>(leaving.get())) v->viewDisapper();
  const device::NativePoint c = rootViewCenterPoint();
  if (!(leaving->center() == c)) leaving->SetCenter(c);
  top->SetCenter(leaving->center());
  holder_->SetFrame({0, 0, leaving->center().x * 2, leaving->center().y * 2});
  holder_->AddSubview(top);
}

void QMLoginViewsManager::AnimationDidStop() {
  std::shared_ptr<QMView> top = top_;
  std::shared_ptr<device::View> a = animation_view_;
  if (!a) return;
  if (show_new_view_) {
    if (top == a) {
      a->RemoveAllAnimations();
      is_animation_ = false;
      Done done = std::move(show_complete_);
      show_complete_ = nullptr;
      show_new_view_ = false;
      if (done) done();
      return;
    }
    HandOver(top, a);
    animation_view_.reset();
    Animate(top, true);
    top->viewAppear();
    return;
  }
  if (!top || top == a) {
    a->RemoveAllAnimations();
    if (!top && root_ == device::KeyWindow::Shared().rootViewController()) a->RemoveFromSuperview();
    if (holder_->subviews().empty()) holder_->RemoveFromSuperview();
    is_animation_ = false;
    Done done = std::move(remove_complete_);
    remove_complete_ = nullptr;
    if (done) done();
    return;
  }
  HandOver(top, a);
  animation_view_.reset();
  Animate(top, true);
  top->viewAppear();
}

}  // namespace platform_sdk
