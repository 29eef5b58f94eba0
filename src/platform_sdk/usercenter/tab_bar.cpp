#include "platform_sdk/usercenter/tab_bar.h"

#include <algorithm>
#include <cstdlib>

#include "device/device_identity.h"
#include "device/user_defaults.h"
#include "platform_sdk/account/sdk_support.h"
#include "platform_sdk/usercenter/center_host.h"
#include "platform_sdk/usercenter/forum_page.h"
#include "platform_sdk/usercenter/game_suggest.h"
#include "platform_sdk/usercenter/user_center.h"

namespace platform_sdk {
namespace {

struct Tab {
  const char* normal;
  const char* selected;
};
// The order is that of pages_: a button's index here becomes its tag, and the tag picks the page.
constexpr Tab kTabs[3] = {
    {"user_center_forum_btn.png", "user_center_forum_btn_highlighted.png"},
    {"user_center_game_suggest_btn.png", "user_center_game_suggest_btn_highlighted.png"},
    {"user_center_btn.png", "user_center_btn_highlighted.png"},
};

// "isShowUserCenter" read as an integer; absent counts as 0.
bool ShowButtons() {
  const std::optional<nlohmann::json> v = device::UserDefaults::Standard().Get("isShowUserCenter");
  if (!v) return false;
  if (v->is_number()) return v->get<double>() != 0;
  if (v->is_boolean()) return v->get<bool>();
  // atoi reads leading digits, so "1" shows the buttons while "true" counts as 0 and hides them.
  if (v->is_string()) return std::atoi(v->get<std::string>().c_str()) != 0;
  return false;
}

}  // namespace

QMToolBarButton::QMToolBarButton() {
  image_view_ = std::make_shared<device::ImageView>();
  AddSubview(image_view_);
}

// Shrinks a picture to the limit with its proportions kept, and never enlarges it. A 60x44 picture
// in 80x49 stays as it is; in 80x40 only the height is over, so it becomes about 54.5x40.
NativeSize QMToolBarButton::transformSizeWithLimitSize(NativeSize limit, NativeSize image) {
  if (limit.width <= 0 || limit.height <= 0) return {};
  const float rw = image.width / limit.width, rh = image.height / limit.height;
  if (rw <= 1 && rh <= 1) return image;
  if (rw > 1 && rh > 1) {
    // With both sides over, the larger ratio decides, since fitting that side brings the other
    // within its limit as well.
    if (rw > rh) return {limit.width, limit.width * image.height / image.width};
    return {limit.height * image.width / image.height, limit.height};
  }
  if (rh > 1) return {limit.height * image.width / image.height, limit.height};
  return {limit.width, limit.width * image.height / image.width};
}

device::NativeRect QMToolBarButton::imageRectForContentRect(device::NativeRect) const {
  const device::NativeRect f = frame();
  NativeSize size;
  // A picture without a known size leaves the size at zero, which gives an empty rectangle at the
  // button's centre.
  if (std::optional<NativeSize> image = SdkImageSize(currentImage()))
    size = transformSizeWithLimitSize({f.width, f.height}, *image);
  return {(f.width - size.width) / 2, (f.height - size.height) / 2, size.width, size.height};
}

void QMToolBarButton::LayoutImage() {
  image_view_->image = SdkImageSize(currentImage()) ? currentImage() : std::string();
  image_view_->SetFrame(imageRectForContentRect());
}

std::string QMToolBarButton::Describe() const { return device::Button::Describe() + " image " + currentImage(); }

QMTabBarController::QMTabBarController() : QMViewController("QMTabBarController") {}

void QMTabBarController::loadView() {
  const device::NativeRect b = view()->bounds();
  container_ = std::make_shared<device::View>(b, "UITransitionView");
  // The bar takes the bottom 49 points: in a view 480 high it starts at 431.
  tab_bar_ = std::make_shared<FilledView>(device::NativeRect{0, b.height - 49, b.width, 49}, Rgb255(248, 248, 248), "UITabBar");
  view()->AddSubview(container_);
  view()->AddSubview(tab_bar_);
}

void QMTabBarController::viewDidLoad() {
  // BuildBar places bgView from these two values, so they have to be read first.
  tabBarFrame = tab_bar_->frame();
  tabBarSuperView = tab_bar_->superview();
  BuildPages();
  BuildBar();
}

void QMTabBarController::BuildPages() {
  const int orientation = UserCenterHost::Shared().orientation();
  pages_ = {std::make_shared<QMBBSViewCtr>("QMBBSViewCtr"),
            std::make_shared<QMGameSuggestCtrl>(LayoutName("QMGameSuggestCtrl", orientation)),
            std::make_shared<QMUserCenterCtrl>(LayoutName("QMUserCenterCtrl", orientation))};
  // Parents are set before a page is selected, because selecting loads its view and the page may
  // look up its tab bar while loading.
  for (const auto& page : pages_) page->SetParent(selfController());
  // The index equals selected_ here, but the page is placed all the same because its view has no
  // superview yet.
  setSelectedIndex(selected_);
}

void QMTabBarController::BuildBar() {
  bgView = std::make_shared<device::ImageView>(tabBarFrame);
  bgView->name = "tabBarBgView";
  bgView->userInteractionEnabled = true;
  if (tabBarSuperView) tabBarSuperView->AddSubview(bgView);
  const bool show = ShowButtons();
  // The controller owns the buttons and they own their actions, so a strong pointer here would
  // keep it alive in a cycle. shared_from_this also needs the controller to be held by a
  // shared_ptr.
  std::weak_ptr<QMTabBarController> weak = std::static_pointer_cast<QMTabBarController>(shared_from_this());
  for (int i = 0; i < 3; ++i) {
    auto button = std::make_shared<QMToolBarButton>();
    button->name = "tabButton" + std::to_string(i);
    button->normalImage = kTabs[i].normal;
    button->selectedImage = kTabs[i].selected;
    button->tag = i;
    button->selected = i == 2;
    // Hiding affects the buttons alone; the pages exist and tapBtnWithIndex still switches between
    // them.
    button->hidden = !show;
    QMToolBarButton* raw = button.get();
    button->action = [weak, raw] {
      if (std::shared_ptr<QMTabBarController> bar = weak.lock()) bar->btnClicked(raw);
    };
    itemsBtnArray.push_back(button);
    bgView->AddSubview(button);
  }
  LayoutBar();
}

void QMTabBarController::LayoutBar() {
  if (!bgView) return;
  const device::NativeRect bar = bgView->frame();
  const float slot = bar.width / 3;
  const bool portraitPhone = IsPhone() && IsPortrait(device::DeviceIdentity::Current().interfaceOrientation);
  // A bar 320 wide has slots of about 106.7: a portrait phone gets buttons of 80 with about 13.3
  // on either side, other layouts 100. The slot width caps both on narrow bars.
  const float item = std::min(portraitPhone ? 80.0f : 100.0f, slot);
  for (size_t i = 0; i < itemsBtnArray.size(); ++i) {
    itemsBtnArray[i]->SetFrame({static_cast<float>(i) * slot + (slot - item) / 2, 0, item, bar.height});
    itemsBtnArray[i]->LayoutImage();
  }
}

void QMTabBarController::setSelectedIndex(size_t index) {
  if (index >= 3) return;
  // Before the pages are built the index is just remembered; BuildPages then shows that page.
  if (pages_.empty()) {
    selected_ = index;
    return;
  }
  const bool change = index != selected_ || !pages_[index]->view()->superview();
  std::shared_ptr<QMViewController> old = selected_ < pages_.size() ? pages_[selected_] : nullptr;
  std::shared_ptr<QMViewController> now = pages_[index];
  if (!change) return;
  if (old && old != now && on_screen_) old->viewWillDisappear(false);
  if (old && old != now) old->view()->RemoveFromSuperview();
  selected_ = index;
  // The frame comes before loading, so the page builds its view at the size it will have.
  now->view()->SetFrame(container_->bounds());
  now->loadViewIfNeeded();
  if (on_screen_) now->viewWillAppear(false);
  container_->AddSubview(now->view());
  if (on_screen_) {
    if (old && old != now) old->viewDidDisappear(false);
    now->viewDidAppear(false);
  }
}

void QMTabBarController::tapBtnWithIndex(size_t index) {
  // Going through the button keeps the highlight in step with the page. Without buttons, as before
  // loading, only the index changes.
  std::shared_ptr<QMToolBarButton> button = itemButtonAtIndex(static_cast<long>(index));
  if (button) btnClicked(button.get());
  else setSelectedIndex(index);
}

std::shared_ptr<QMToolBarButton> QMTabBarController::itemButtonAtIndex(long index) const {
  if (index < 0 || static_cast<size_t>(index) >= itemsBtnArray.size()) return nullptr;
  return itemsBtnArray[static_cast<size_t>(index)];
}

long QMTabBarController::indexOfItemButtontn(const QMToolBarButton* button) const {
  for (size_t i = 0; i < itemsBtnArray.size(); ++i)
    if (itemsBtnArray[i].get() == button) return static_cast<long>(i);
  return -1;
}

void QMTabBarController::btnClicked(QMToolBarButton* button) {
  if (!button) return;
  SdkLog("btnClicked     " + button->name + ",_itemsBtnArray  " + std::to_string(itemsBtnArray.size()));
  // Clearing them all first leaves just the clicked button selected, and each picture is laid out
  // again because its state chooses the image.
  for (const auto& b : itemsBtnArray) {
    b->selected = false;
    b->LayoutImage();
  }
  button->selected = true;
  button->LayoutImage();
  setSelectedIndex(static_cast<size_t>(button->tag));
}

void QMTabBarController::showBar(bool show) {
  if (!bgView) return;
  // The bar moves away only on tab 0. Its top goes to the saved frame's bottom edge: 431 + 49 =
  // 480.
  if (selected_ != 0 || show) {
    bgView->SetFrame(tabBarFrame);
    return;
  }
  device::NativeRect f = bgView->frame();
  f.y = tabBarFrame.y + tabBarFrame.height;
  bgView->SetFrame(f);
}

void QMTabBarController::viewWillAppear(bool animated) {
  // tab_bar_ is still owned after it leaves the view, so its frame can be read at later
  // appearances too.
  tabBarFrame = tab_bar_->frame();
  tab_bar_->RemoveFromSuperview();
  container_->SetFrame(view()->bounds());
  if (bgView) {
    bgView->SetFrame(tabBarFrame);
    bgView->hidden = false;  // a page pushed over the tab page may have hidden it
    bgView->RemoveFromSuperview();
    view()->AddSubview(bgView);  // over the pages
  }
  LayoutBar();
  // From here on a change of tab sends the pages their appearance calls.
  on_screen_ = true;
  if (QMViewController* page = selectedViewController()) {
    page->view()->SetFrame(container_->bounds());
    page->viewWillAppear(animated);
  }
}

void QMTabBarController::viewDidAppear(bool animated) {
  if (QMViewController* page = selectedViewController()) page->viewDidAppear(animated);
}

void QMTabBarController::viewWillDisappear(bool animated) {
  if (QMViewController* page = selectedViewController()) page->viewWillDisappear(animated);
}

void QMTabBarController::viewDidDisappear(bool animated) {
  on_screen_ = false;
  if (QMViewController* page = selectedViewController()) page->viewDidDisappear(animated);
}

QMTabBarController* QMViewController::tabBarController() const {
  // The walk starts at the parent, so the controller itself does not count as its own tab bar.
  for (QMViewController* p = parent(); p; p = p->parent())
    if (auto* bar = dynamic_cast<QMTabBarController*>(p)) return bar;
  return nullptr;
}

QMTabBarController* UserCenterTabBar(const QMViewController& page) {
  if (QMTabBarController* bar = page.tabBarController()) return bar;
  // A pushed page is a child of the navigation, not of the tab page, so the bottom of the stack is
  // tried. The result is null when that is no tab page.
  QMNavigationController* nav = page.navigationController();
  if (!nav || nav->viewControllers().empty()) return nullptr;
  return dynamic_cast<QMTabBarController*>(nav->viewControllers().front().get());
}

}  // namespace platform_sdk
