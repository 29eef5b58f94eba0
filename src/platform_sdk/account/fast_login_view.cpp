/*
 * Builds the login root page and the guest-or-account view, and passes each tap on to
 * QMLoginManager. The page lays its background when it loads and recentres its subviews before it
 * appears, so viewDidLoad must have run before viewWillAppear. The login view is put together by
 * Load, which makes the buttons, wires them to the click methods and then calls awakeFromNib to
 * set their pictures. Orientation and the login actions come from the manager.
 */
#include "platform_sdk/account/fast_login_view.h"

#include "device/system_alerts.h"
#include "platform_sdk/account/account_form.h"
#include "platform_sdk/account/login_manager.h"

namespace platform_sdk {

QMLoginViewCtr::QMLoginViewCtr() : device::ViewController("QMLoginViewCtr") {}

void QMLoginViewCtr::viewDidLoad() { initizalBackgroundImageView(); }

void QMLoginViewCtr::initizalBackgroundImageView() {
  const device::NativeRect s = device::KeyWindow::Shared().screen();
  // A view without a width yet takes the whole screen. This must come before bounds is read, or
  // the background would be made with no width.
  if (view()->frame().width <= 0) view()->SetFrame({0, 0, s.width, s.height});
  backgroundImageView = std::make_shared<device::ImageView>(view()->bounds(), "sdk_background.png");
  backgroundImageView->name = "backgroundImageView";
  view()->AddSubview(backgroundImageView);
}

void QMLoginViewCtr::viewWillAppear() {
  const device::NativeRect b = view()->bounds();
  backgroundImageView->SetFrame(b);
  // Only the centre moves, sizes stay: a 360 by 240 view in bounds of 800 by 400 is centred at
  // 400, 200 and spans 220 to 580 across.
  for (const auto& sub : view()->subviews()) sub->SetCenter({b.width / 2, b.height / 2});
}

void QMLoginViewCtr::touchesBegan() { view()->EndEditing(); }

void QMLoginViewCtr::willRotateToInterfaceOrientation() { view()->EndEditing(); }

int QMLoginViewCtr::supportedInterfaceOrientations() const {
  const int o = QMLoginManager::defaultManager().interfaceOrientation;
  // Each mask bit is 1 shifted by the orientation's number: 3 and 4 give 8 + 16 = 24, and 1 gives
  // 2. Every other setting counts as portrait.
  return o == 3 || o == 4 ? 24 : 2;
}

bool QMLoginViewCtr::shouldAutorotateToInterfaceOrientation(int orientation) const {
  const bool landscape = supportedInterfaceOrientations() == 24;
  return landscape ? orientation == 3 || orientation == 4 : orientation == 1 || orientation == 2;
}

QMFastLoginView::QMFastLoginView(device::NativeRect frame) : QMView(frame, "QMFastLoginView") { name = "QMFastLoginView"; }

std::shared_ptr<QMFastLoginView> QMFastLoginView::Load(bool portraitPhone, device::NativeRect rootBounds) {
  // At 360 by 240 the rows, placed from the middle, come out as logo at y 20, title at 68, guest
  // button 104 to 148, account button 160 to 204.
  auto v = std::make_shared<QMFastLoginView>(portraitPhone ? rootBounds : device::NativeRect{0, 0, 360, 240});
  v->layoutName = portraitPhone ? "QMFastLoginView_Portrait" : "QMFastLoginView";
  const float w = v->frame().width, h = v->frame().height;
  auto panel = std::make_shared<device::ImageView>(device::NativeRect{0, 0, w, h}, "sdk_blur_bg.png");
  panel->name = "blurBgImageView";
  v->AddSubview(panel);
  auto logo = std::make_shared<device::ImageView>(device::NativeRect{(w - 120) / 2, h / 2 - 100, 120, 41}, "sdk_logo.png");
  logo->name = "logoImageView";
  v->AddSubview(logo);
  auto title = std::make_shared<device::Label>(device::NativeRect{(w - 240) / 2, h / 2 - 52, 240, 24}, "欢迎来到羽沼游戏");
  title->name = "welcomeLabel";
  title->color = "black";
  v->AddSubview(title);
  // The actions hold a plain pointer because the view owns the buttons; a shared one would make
  // view and button keep each other alive.
  QMFastLoginView* self = v.get();
  v->fastLoginBtn = MakeActionButton("fastLoginBtn", {(w - 240) / 2, h / 2 - 16, 240, 44}, "游客登录",
                                     [self] { self->fastLoginBtnClick(); });
  v->registAndLoginBtn = MakeActionButton("registAndLoginBtn", {(w - 240) / 2, h / 2 + 40, 240, 44}, "账号登录",
                                          [self] { self->registAndLoginBtnClick(); });
  v->closeButton = std::make_shared<device::Button>(device::NativeRect{w - 40, 8, 32, 32}, "×");
  v->closeButton->name = "closeButton";
  v->closeButton->action = [self] { self->closeButtonClick(); };
  v->AddSubview(v->fastLoginBtn);
  v->AddSubview(v->registAndLoginBtn);
  v->AddSubview(v->closeButton);
  // Comes after both buttons are set, since awakeFromNib reads them.
  v->awakeFromNib();
  return v;
}

void QMFastLoginView::awakeFromNib() {
  // The picture named highlighted is the one shown at rest.
  for (const auto& b : {fastLoginBtn, registAndLoginBtn})
    if (auto* button = dynamic_cast<QMImageButton*>(b.get())) {
      button->normalBackground = "sdk_register_login_btn_highlighted.png";
      button->highlightedBackground = "sdk_register_login_btn.png";
    }
}

void QMFastLoginView::closeButtonClick() {
  EndEditing();
  QMLoginManager::defaultManager().outOfLoginView();
}

void QMFastLoginView::fastLoginBtnClick() {
  // The guest flow starts only once the player has read the warning.
  std::weak_ptr<device::View> weak = weak_from_this();
  // The alert holds the view weakly, so an answer that comes after the view is gone finds null and
  // starts no login.
  device::SystemAlerts::Show({"", kGuestWarning, {"确定"}, [weak](int index) {
                                if (auto* v = dynamic_cast<QMFastLoginView*>(weak.lock().get()))
                                  v->alertViewClickedButtonAtIndex(index);
                              }});
}

void QMFastLoginView::alertViewClickedButtonAtIndex(int index) {
  // The alert has a single button, index 0; another index leaves the player on this view.
  if (index == 0) QMLoginManager::defaultManager().fastRegistAndLogin();
}

void QMFastLoginView::registAndLoginBtnClick() {
  // runLoginView may be unset; the tap then does nothing.
  if (QMLoginManager::defaultManager().runLoginView) QMLoginManager::defaultManager().runLoginView();
}

}  // namespace platform_sdk
