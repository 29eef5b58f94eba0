#pragma once
// The web pay page (`PayCenterWebViewController`): a payment page of the web
// (the MO9 page; an Alipay web page has a title too) in a web view under the
// navigation bar, with a "返回" button that pops it. Every time the page
// appears it loads its address again from the start; nothing watches the
// page's content, so the player leaves it by the back button.
#include <memory>
#include <string>

#include "platform_sdk/usercenter/uc_kit.h"

namespace platform_sdk {

class PayCenterWebViewController : public QMViewController {
 public:
  // Pay styles with a title of their own.
  static constexpr int kAlipayStyle = 0;
  static constexpr int kMo9Style = 4;

  PayCenterWebViewController(std::string url, int payStyle);
  static std::shared_ptr<PayCenterWebViewController> initWithUrl(const std::string& url, int payStyle);

  std::shared_ptr<QMWebView> homeWebview;
  std::shared_ptr<device::Button> backButton;
  std::string loadingUrl;
  std::string title;  // "" when the style has none
  bool barStyleBlack = false;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  // The back button: pops this page, animated.
  void left();

  bool shouldAutorotate() const { return true; }
  // Orientations as the system numbers them (1 portrait, 2 upside down, 3 and 4 landscape).
  bool shouldAutorotateToInterfaceOrientation(int orientation) const;
  // Web view delegate: every load is allowed (and logged).
  bool shouldStartLoadWithRequest(const std::string& url) const;
};

}  // namespace platform_sdk
