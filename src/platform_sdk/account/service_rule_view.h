#pragma once
// The terms of service (`QMServiceRuleView`): the SDK bundle's
// "quillmoor-regulations.html" in a web view on the login side's view stack,
// made once and shown again on every request; its close button goes back to
// the page below.
#include <memory>
#include <string>

#include "platform_sdk/account/view_stack.h"

namespace platform_sdk {

class QMServiceRuleView : public QMView {
 public:
  static std::shared_ptr<QMServiceRuleView> Make();

  std::shared_ptr<device::ImageView> blurImageView, logoImageView;
  std::shared_ptr<device::View> protralContentBgView;
  std::shared_ptr<device::Button> closeButton;
  std::shared_ptr<device::Label> pageTitle, pageText;
  // The web view's content: the page loaded and its base (the file's path).
  struct WebContent {
    std::string html, baseUrl;
    float cornerRadius = 0;
    bool opaque = true;
    int red = 0, green = 0, blue = 0;
  } contentWebView;
  float protralContentCornerRadius = 0;

  void resetProtralContentBackgroundView() { protralContentCornerRadius = 3; }
  void resetProtralContentWebView();
  void resetProtralContentTextView() {}
  void closeButtonClick() { removeFromSuperViewWithAnimation(false); }
  std::string Describe() const override;
  // Places the pictures, the text and the close button on the page's bounds,
  // as the interface file's flexible sizes do when the frame changes.
  void LayOut();

 private:
  QMServiceRuleView();
};

// What the login flow's `runSerViceRuleView` does: the terms on the SDK's
// root view controller, unless they are the top page already.
void runSerViceRuleView();
// Forgets the kept page (a new process in tests).
void ResetServiceRuleView();

}  // namespace platform_sdk
