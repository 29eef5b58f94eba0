#pragma once
// The user centre's forum (`QMBBSViewCtr`, tab 0): the forum in a web view
// framed by the page's top bar and the tab bar. Half a second after the page
// shows it goes to reading mode (the frame grows past the edges, both bars
// slide away, a small button in the web view's corner brings them back); a
// tap on the page while the bars show hides them at once.
#include <memory>
#include <string>

#include "platform_sdk/usercenter/uc_kit.h"

namespace platform_sdk {

// A clear view that catches taps (the cover over the web view).
class QMTapCover : public device::View {
 public:
  explicit QMTapCover(device::NativeRect frame = {}) : device::View(frame, "QMTapCover") {}
  std::function<void()> tap;
  bool Tap() {
    if (!userInteractionEnabled || !tap) return false;
    tap();
    return true;
  }
};

class QMBBSViewCtr : public QMViewController {
 public:
  explicit QMBBSViewCtr(std::string nibName = "QMBBSViewCtr");

  std::shared_ptr<QMTapCover> coverViewForWebView;
  std::shared_ptr<device::Button> showBarBtn, backBtn;
  std::shared_ptr<FilledView> bbsBgView, navigationView, blurImageView;
  std::shared_ptr<device::ImageView> backBtnImageView;
  std::shared_ptr<device::Label> titleLabel;
  std::shared_ptr<QMWebView> webView;
  bool barsShown = true;

  void loadView() override;
  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;
  void showBar(bool show, bool animated);
  void showBarButtonClick();
  void tgrClick() { showBar(false, false); }
  void backBtnClick();
  // The forum's address: "/forum.php" on the forum host.
  static std::string ForumUrl();
};

}  // namespace platform_sdk
