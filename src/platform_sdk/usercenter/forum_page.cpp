#include "platform_sdk/usercenter/forum_page.h"

#include "device/main_queue.h"
#include "platform_sdk/usercenter/game_views.h"
#include "platform_sdk/usercenter/tab_bar.h"
#include "platform_sdk/usercenter/user_center.h"

namespace platform_sdk {
namespace {

device::NativeRect Inset(device::NativeRect r, float d) { return {r.x + d, r.y + d, r.width - 2 * d, r.height - 2 * d}; }

}  // namespace

QMBBSViewCtr::QMBBSViewCtr(std::string nibName) : QMViewController("QMBBSViewCtr", std::move(nibName)) {}

std::string QMBBSViewCtr::ForumUrl() { return CenterSettings().forumHost + "/forum.php"; }

void QMBBSViewCtr::loadView() {
  const device::NativeRect b = view()->bounds();
  std::weak_ptr<QMBBSViewCtr> weak = std::static_pointer_cast<QMBBSViewCtr>(shared_from_this());
  bbsBgView = std::make_shared<FilledView>(b, Rgb255(40, 52, 66), "bbsBgView");
  view()->AddSubview(bbsBgView);
  blurImageView = std::make_shared<FilledView>(device::NativeRect{}, Rgb255(90, 110, 130), "blurImageView");
  view()->AddSubview(blurImageView);
  webView = std::make_shared<QMWebView>();
  webView->name = "forumWebView";
  view()->AddSubview(webView);
  navigationView = std::make_shared<FilledView>(device::NativeRect{0, 0, b.width, 44}, Rgb255(56, 169, 225), "navigationView");
  titleLabel = std::make_shared<device::Label>(device::NativeRect{b.width / 2 - 40, 10, 80, 24}, "论坛");
  titleLabel->fontSize = 18;
  navigationView->AddSubview(titleLabel);
  backBtnImageView = std::make_shared<device::ImageView>(device::NativeRect{b.width - 48, 9, 26, 26}, "user_center_close.png");
  navigationView->AddSubview(backBtnImageView);
  backBtn = std::make_shared<device::Button>(device::NativeRect{b.width - 60, 7, 50, 30}, "关闭");
  backBtn->name = "forumCloseBtn";
  backBtn->action = [weak] {
    if (auto s = weak.lock()) s->backBtnClick();
  };
  navigationView->AddSubview(backBtn);
  view()->AddSubview(navigationView);
}

void QMBBSViewCtr::viewDidLoad() {
  webView->scalesPageToFit = true;
  webView->multipleTouch = true;
  webView->loadRequest(ForumUrl());
  view()->AddSubview(webView);  // to the front

  std::weak_ptr<QMBBSViewCtr> weak = std::static_pointer_cast<QMBBSViewCtr>(shared_from_this());
  view()->AddSubview(navigationView);
  navigationView->fill.a = 0;
  webView->cornerRadius = 5;
  const float N = navigationView->frame().height, BW = bbsBgView->frame().width, BH = bbsBgView->frame().height;
  blurImageView->SetFrame({20, N, BW - 40, BH - N - 70});
  webView->SetFrame(Inset(blurImageView->frame(), 10));
  showBarBtn = std::make_shared<device::Button>(
      device::NativeRect{webView->frame().width - 50, backBtn->frame().y, 30, 30}, "展开");
  showBarBtn->name = "showBarBtn";
  showBarBtn->hidden = true;
  showBarBtn->action = [weak] {
    if (auto s = weak.lock()) s->showBarButtonClick();
  };
  webView->AddSubview(showBarBtn);
  coverViewForWebView = std::make_shared<QMTapCover>(webView->frame());
  coverViewForWebView->name = "coverViewForWebView";
  coverViewForWebView->tap = [weak] {
    if (auto s = weak.lock()) s->tgrClick();
  };
  view()->AddSubview(coverViewForWebView);
}

void QMBBSViewCtr::viewDidAppear(bool) {
  std::weak_ptr<QMBBSViewCtr> weak = std::static_pointer_cast<QMBBSViewCtr>(shared_from_this());
  device::MainQueue::After(0.5, [weak] {
    if (auto s = weak.lock()) s->showBar(false, true);
  });
}

void QMBBSViewCtr::showBar(bool show, bool animated) {
  const float N = navigationView->frame().height, BW = bbsBgView->frame().width, BH = bbsBgView->frame().height;
  barsShown = show;
  blurImageView->SetFrame(show ? device::NativeRect{10, N, BW - 20, BH - N - 70} : device::NativeRect{-10, -10, BW + 20, BH + 20});
  webView->SetFrame(Inset(blurImageView->frame(), 10));
  showBarBtn->SetFrame({webView->frame().width - 50, backBtn->frame().y, 46, 46});
  device::NativeRect nav = navigationView->frame();
  nav.y = show ? 0 : -N;
  navigationView->SetFrame(nav);
  if (QMTabBarController* bar = tabBarController()) bar->showBar(show);
  std::weak_ptr<QMBBSViewCtr> weak = std::static_pointer_cast<QMBBSViewCtr>(shared_from_this());
  auto complete = [weak, show] {
    auto s = weak.lock();
    if (!s) return;
    s->coverViewForWebView->userInteractionEnabled = show;
    s->coverViewForWebView->SetFrame(s->webView->frame());
    s->showBarBtn->hidden = show;
  };
  if (animated) device::MainQueue::After(0.3, complete);
  else complete();
}

void QMBBSViewCtr::showBarButtonClick() {
  showBarBtn->hidden = true;
  showBar(true, true);
}

void QMBBSViewCtr::backBtnClick() { CloseUserCenterFrom(*this); }

}  // namespace platform_sdk
