#pragma once
// The user centre's tab page (`QMTabBarController`): the forum, the
// recommended games and the account page, under a bar of the SDK's own
// (`bgView`, three `QMToolBarButton`s) laid where the system's tab bar was.
// The buttons show only when the SDK configuration's "isShowUserCenter" is
// on; the page always opens on tab 2.
#include <memory>
#include <string>
#include <vector>

#include "platform_sdk/usercenter/uc_kit.h"

namespace platform_sdk {

// A tab button: it draws its state's picture fitted into its frame, centred.
class QMToolBarButton : public device::Button {
 public:
  QMToolBarButton();
  int tag = 0;
  std::string normalImage, selectedImage;
  const std::string& currentImage() const { return selected ? selectedImage : normalImage; }
  static NativeSize transformSizeWithLimitSize(NativeSize limit, NativeSize image);
  device::NativeRect imageRectForContentRect(device::NativeRect ignored = {}) const;
  // Lays the picture's view at imageRectForContentRect for the current state.
  void LayoutImage();
  std::string Describe() const override;

 private:
  std::shared_ptr<device::ImageView> image_view_;
};

class QMTabBarController : public QMViewController {
 public:
  QMTabBarController();

  static constexpr int kBarTag = 999;
  device::NativeRect tabBarFrame;
  device::View* tabBarSuperView = nullptr;
  std::vector<std::shared_ptr<QMToolBarButton>> itemsBtnArray;
  std::shared_ptr<device::ImageView> bgView;

  void tapBtnWithIndex(size_t index);
  std::shared_ptr<QMToolBarButton> itemButtonAtIndex(long index) const;
  long indexOfItemButtontn(const QMToolBarButton* button) const;  // -1 when absent
  void btnClicked(QMToolBarButton* button);
  void showBar(bool show);
  bool disablesAutomaticKeyboardDismissal() const { return false; }

  size_t selectedIndex() const { return selected_; }
  void setSelectedIndex(size_t index);
  const std::vector<std::shared_ptr<QMViewController>>& viewControllers() const { return pages_; }
  QMViewController* selectedViewController() const { return selected_ < pages_.size() ? pages_[selected_].get() : nullptr; }
  // The system's tab bar while it is in the view (taken out at the first appearance).
  const std::shared_ptr<device::View>& systemTabBar() const { return tab_bar_; }

  void loadView() override;
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  void viewDidDisappear(bool animated) override;

 private:
  void BuildPages();
  void BuildBar();
  void LayoutBar();
  std::shared_ptr<device::View> container_, tab_bar_;
  std::vector<std::shared_ptr<QMViewController>> pages_;
  size_t selected_ = 2;
  bool on_screen_ = false;
};

// The user centre's tab page of a page pushed on its navigation, or of a tab's own page.
QMTabBarController* UserCenterTabBar(const QMViewController& page);

}  // namespace platform_sdk
