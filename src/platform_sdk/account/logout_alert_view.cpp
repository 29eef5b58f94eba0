/*
 * Builds a yes/no box, shows it over a full-window shield and removes both once it has zoomed out.
 * The content has to be set up before the box is shown. Either button starts the zoom out and then
 * tells the delegate, while dismiss and the delayed hide close the box without an answer. The
 * shield and the box leave the window only when the closing animation stops.
 */
#include "platform_sdk/account/logout_alert_view.h"

#include <algorithm>

#include "platform_sdk/account/account_form.h"

namespace platform_sdk {

QMLogoutNoTitle::QMLogoutNoTitle(device::NativeRect frame, std::string title)
    : device::Button(frame, std::move(title)) {
  name = "logoutNoTitle";
  userInteractionEnabled = false;
}

std::string QMLogoutNoTitle::Describe() const {
  // Adds the colour and underline to the button's own description, for example " rgb(56,169,225)
  // underlined".
  return device::Button::Describe() + " " + color + (underlined ? " underlined" : "");
}

QMLogoutAlertView::QMLogoutAlertView(device::NativeRect frame) : device::View(frame, "QMLogoutAlertView") {
  name = "QMLogoutAlertView";
}

// Call once per box: each call adds another picture with its own label and buttons.
void QMLogoutAlertView::inittheInterfaceWithContent(const std::string& message) {
  picture = std::make_shared<device::ImageView>(device::NativeRect{0, 0, 239, 80}, "logout_confirm_msg.png");
  picture->name = "logoutPicture";
  AddSubview(picture);
  const device::NativeRect p = picture->frame();
  // Wider than the picture on purpose of its numbers: from -20 to 250 over a picture 239 wide.
  messageLabel = std::make_shared<device::Label>(device::NativeRect{p.x - 20, p.y + 5, 270, 30}, message);
  messageLabel->name = "logoutMessage";
  messageLabel->fontSize = 17;
  messageLabel->lines = 0;
  picture->AddSubview(messageLabel);
  QMLogoutAlertView* self = this;
  yesButton = std::make_shared<device::Button>(device::NativeRect{p.x + 14, p.height - 40, 102, 33}, "是");
  yesButton->name = "logoutYesButton";
  yesButton->action = [self] { self->buttonConfirmHandler(); };
  picture->AddSubview(yesButton);
  // Mirrors the yes button: that one spans 14 to 116, this one 123 to 225, leaving 14 points at
  // either edge.
  noButton = std::make_shared<device::Button>(device::NativeRect{p.width - 116, p.height - 40, 102, 33});
  noButton->name = "logoutNoButton";
  noButton->action = [self] { self->buttonCancelHandler(); };
  picture->AddSubview(noButton);
  // The underlined "否" lies over the button and leaves it the touches.
  noLabel = std::make_shared<QMLogoutNoTitle>(noButton->bounds(), "否");
  noButton->AddSubview(noLabel);
}

void QMLogoutAlertView::showOn(const std::shared_ptr<device::View>& view) {
  if (!view) return;
  // Made on the first showing and used again for later ones.
  if (!controlForDismiss) {
    // As wide and as high as the screen's longer side: the window is covered
    // whichever way the phone is held.
    const device::NativeRect s = device::KeyWindow::Shared().screen();
    const float side = std::max(s.width, s.height);
    controlForDismiss = std::make_shared<device::View>(device::NativeRect{0, 0, side, side}, "Control");
    controlForDismiss->name = "logoutDismissControl";
    controlForDismiss->modal = true;  // the screen below takes no touch while the question is up
  }
  // The shield and the box go over all the window shows (a tab bar beside
  // the page too), the box over the middle of the view.
  device::View* top = view.get();
  device::NativePoint origin{0, 0};
  // Sums the offsets of the view and its parents, leaving out the topmost view, whose own
  // coordinates are the target. A view at (0, 20) in a container at (10, 0) gives (10, 20).
  while (top->superview()) {
    origin.x += top->frame().x;
    origin.y += top->frame().y;
    top = top->superview();
  }
  const std::shared_ptr<device::View> window = top->shared_from_this();
  // The shield goes in first so that the box lies above it and still gets touches.
  window->AddSubview(controlForDismiss);
  window->AddSubview(shared_from_this());
  view->userInteractionEnabled = true;
  const device::NativeRect b = view->bounds();
  // With origin (10, 20) and a 300 by 200 view, the centre is (160, 120).
  SetCenter({origin.x + b.width / 2, origin.y + b.height / 2});
  ZoomIn();
}

void QMLogoutAlertView::show() { showOn(device::KeyWindow::Shared().view()); }

void QMLogoutAlertView::buttonConfirmHandler() {
  ZoomOut();
  // The delegate is optional, and it hears the choice while the box is still zooming out.
  if (delegate) delegate->btnConfirmHandler();
}

void QMLogoutAlertView::buttonCancelHandler() {
  ZoomOut();
  if (delegate) delegate->btnCancelHandler();
}

void QMLogoutAlertView::dismiss() { ZoomOut(); }

void QMLogoutAlertView::hide(bool, double delay) {
  std::weak_ptr<device::View> weak = weak_from_this();
  // Animating to the frame the box already has moves nothing and serves as a timer. The first
  // argument is ignored.
  AnimateFrame(delay, frame(), [weak] {
    if (auto* v = dynamic_cast<QMLogoutAlertView*>(weak.lock().get())) v->hideDelayed();
  });
}

int QMLogoutAlertView::imageRotation(int code) {
  switch (code) {
    case 1: return 180;
    case 2: return 90;
    case 3: return 270;
    default: return 0;
  }
}

void QMLogoutAlertView::ZoomIn() {
  device::NativeAnimation a;
  a.duration = 0.35;
  a.fromAlpha = 0;
  a.toAlpha = 1;
  a.fromScale = 1.3f;
  a.toScale = 1;
  // Both zooms clear running animations first and use the same key, so an opening and a closing
  // zoom don't run together.
  RemoveAllAnimations();
  AddAnimation("zoom", std::move(a));
}

void QMLogoutAlertView::ZoomOut() {
  device::NativeAnimation a;
  a.duration = 0.35;
  a.fromAlpha = 1;
  a.toAlpha = 0;
  a.fromScale = 1;
  a.toScale = 1.3f;
  // The box holds this animation, so a strong pointer in its callback would keep the box alive
  // through itself.
  std::weak_ptr<device::View> weak = weak_from_this();
  a.didStop = [weak] {
    // Holds the box until the callback ends, since leaving the window may drop its last other
    // owner.
    std::shared_ptr<device::View> v = weak.lock();
    auto* box = dynamic_cast<QMLogoutAlertView*>(v.get());
    if (!box) return;
    if (box->controlForDismiss) box->controlForDismiss->RemoveFromSuperview();
    box->RemoveFromSuperview();
  };
  RemoveAllAnimations();
  AddAnimation("zoom", std::move(a));
}

}  // namespace platform_sdk
