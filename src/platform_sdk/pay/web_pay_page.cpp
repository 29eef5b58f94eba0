/*
 * Shows a payment address in a web view below a black bar with a title and a back button.
 * `viewDidLoad` builds the views once, and each `viewWillAppear` then asks for the address again.
 * The back button pops the page through `left`, and disappearing hides the navigation bar that
 * loading showed.
 */
#include "platform_sdk/pay/web_pay_page.h"

#include "platform_sdk/account/sdk_support.h"

namespace platform_sdk {
namespace {

constexpr float kBarHeight = 44;

// Styles other than the two with a title give an empty string, which leaves the bar's label blank.
std::string TitleOf(int payStyle) {
  if (payStyle == PayCenterWebViewController::kAlipayStyle) return "充值中心-支付宝";
  if (payStyle == PayCenterWebViewController::kMo9Style) return "充值中心-MO9充值";
  return "";
}

}  // namespace

PayCenterWebViewController::PayCenterWebViewController(std::string url, int payStyle)
    : QMViewController("PayCenterWebViewController"), loadingUrl(std::move(url)), title(TitleOf(payStyle)) {}

std::shared_ptr<PayCenterWebViewController> PayCenterWebViewController::initWithUrl(const std::string& url,
                                                                                    int payStyle) {
  return std::make_shared<PayCenterWebViewController>(url, payStyle);
}

void PayCenterWebViewController::viewDidLoad() {
  if (QMNavigationController* nav = navigationController()) nav->setNavigationBarHidden(false, false);
  barStyleBlack = true;
  const device::NativeRect b = view()->bounds();
  auto background = std::make_shared<FilledView>(b, RGBA{0.83f, 0.83f, 0.83f, 1}, "payWebBackground");
  view()->AddSubview(background);
  // The web view starts where the bar ends and takes the rest: in a view 480 high it gets 436.
  homeWebview = std::make_shared<QMWebView>(device::NativeRect{0, kBarHeight, b.width, b.height - kBarHeight});
  homeWebview->name = "payWebView";
  homeWebview->fill = RGBA{0.83f, 0.83f, 0.83f, 1};
  homeWebview->scalesPageToFit = true;
  // The payment happens on the page: the player must be able to use it.
  homeWebview->fetchesPages = true;
  view()->AddSubview(homeWebview);
  auto bar = std::make_shared<FilledView>(device::NativeRect{0, 0, b.width, kBarHeight}, RGBA{0, 0, 0, 1}, "payWebBar");
  // Half of the label's 180 is taken off the middle to centre it: in a view 320 wide it runs from
  // 70 to 250.
  auto titleLabel = std::make_shared<device::Label>(device::NativeRect{b.width / 2 - 90, 10, 180, 24}, title);
  titleLabel->name = "payWebTitle";
  titleLabel->fontSize = 17;
  bar->AddSubview(titleLabel);
  backButton = std::make_shared<device::Button>(device::NativeRect{8, 7, 60, 30}, "返回");
  backButton->name = "payWebBackBtn";
  // The page owns the button and the button owns its action, so a strong pointer here would keep
  // the page alive for good. `shared_from_this` needs a page held by a `shared_ptr`, as
  // `initWithUrl` makes it.
  std::weak_ptr<PayCenterWebViewController> weak =
      std::static_pointer_cast<PayCenterWebViewController>(shared_from_this());
  backButton->action = [weak] {
    if (auto page = weak.lock()) page->left();
  };
  bar->AddSubview(backButton);
  view()->AddSubview(bar);
}

void PayCenterWebViewController::viewWillAppear(bool) {
  // The web view exists only after `viewDidLoad`; before that there is nothing to load into.
  if (!homeWebview || !shouldStartLoadWithRequest(loadingUrl)) return;
  SdkLog("webViewDidStartLoad");
  homeWebview->loadRequest(loadingUrl);
  SdkLog("webViewDidFinishLoad");
}

void PayCenterWebViewController::viewWillDisappear(bool animated) {
  if (QMNavigationController* nav = navigationController()) nav->setNavigationBarHidden(true, animated);
}

void PayCenterWebViewController::left() {
  if (QMNavigationController* nav = navigationController()) nav->popViewControllerAnimated(true);
}

bool PayCenterWebViewController::shouldAutorotateToInterfaceOrientation(int orientation) const {
  // Only a phone refuses orientation 2, upside down.
  return !IsPhone() || orientation != 2;
}

bool PayCenterWebViewController::shouldStartLoadWithRequest(const std::string& url) const {
  SdkLog("pay page request : " + url);
  return true;
}

}  // namespace platform_sdk
