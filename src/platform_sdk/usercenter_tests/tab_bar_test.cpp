#include "platform_sdk/usercenter/tab_bar.h"

#include "platform_sdk/usercenter/forum_page.h"
#include "platform_sdk/usercenter/game_suggest.h"
#include "platform_sdk/usercenter_tests/usercenter_test_support.h"

namespace platform_sdk {
namespace {

class TabBarTest : public UserCenterTest {
 protected:
  // A tab page of that size on screen, as the core opens it.
  std::shared_ptr<QMTabBarController> Show(float width, float height) {
    auto bar = std::make_shared<QMTabBarController>();
    bar->view()->SetFrame({0, 0, width, height});
    bar->loadViewIfNeeded();
    bar->tapBtnWithIndex(2);
    bar->viewWillAppear(false);
    bar->viewDidAppear(false);
    return bar;
  }
};

TEST_F(TabBarTest, TheButtonsSitInTheirSlotsByOrientation) {
  struct Row {
    std::string name;
    int orientation;
    float width;
    float x0, x1, x2, item;
  };
  const Row rows[] = {
      {"phone in portrait", 1, 320, 13.333333f, 120, 226.66667f, 80},
      {"phone in landscape", 3, 480, 30, 190, 350, 100},
      {"narrow bar", 3, 210, 0, 70, 140, 70},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    device::DeviceIdentity::Current().interfaceOrientation = r.orientation;
    auto bar = Show(r.width, 400);
    ASSERT_EQ(bar->itemsBtnArray.size(), 3u);
    EXPECT_FLOAT_EQ(bar->itemsBtnArray[0]->frame().x, r.x0);
    EXPECT_FLOAT_EQ(bar->itemsBtnArray[1]->frame().x, r.x1);
    EXPECT_FLOAT_EQ(bar->itemsBtnArray[2]->frame().x, r.x2);
    EXPECT_FLOAT_EQ(bar->itemsBtnArray[0]->frame().width, r.item);
    EXPECT_EQ(bar->bgView->frame(), (device::NativeRect{0, 351, r.width, 49}));
    EXPECT_FALSE(bar->systemTabBar()->superview());
    EXPECT_EQ(bar->selectedIndex(), 2u);
    EXPECT_TRUE(bar->itemsBtnArray[2]->selected);
  }
}

TEST_F(TabBarTest, ButtonsShowOnlyWhenTheConfigurationSaysSo) {
  const std::pair<std::optional<std::string>, bool> rows[] = {
      {std::nullopt, false}, {std::string("0"), false}, {std::string("1"), true}, {std::string("2"), true}};
  for (const auto& [value, shown] : rows) {
    if (value) device::UserDefaults::Standard().Set("isShowUserCenter", *value);
    else device::UserDefaults::Standard().Remove("isShowUserCenter");
    auto bar = Show(480, 320);
    for (const auto& b : bar->itemsBtnArray) EXPECT_EQ(b->hidden, !shown) << value.value_or("(absent)");
    EXPECT_EQ(bar->selectedIndex(), 2u);
  }
}

TEST_F(TabBarTest, AClickSelectsItsTabAndOnlyItsButton) {
  auto bar = Show(480, 320);
  ASSERT_TRUE(bar->itemsBtnArray[1]->Tap());
  EXPECT_EQ(bar->selectedIndex(), 1u);
  EXPECT_TRUE(dynamic_cast<QMGameSuggestCtrl*>(bar->selectedViewController()));
  EXPECT_TRUE(bar->itemsBtnArray[1]->selected);
  EXPECT_FALSE(bar->itemsBtnArray[2]->selected);
  EXPECT_EQ(bar->itemsBtnArray[1]->currentImage(), "user_center_game_suggest_btn_highlighted.png");
  bar->tapBtnWithIndex(0);
  EXPECT_TRUE(dynamic_cast<QMBBSViewCtr*>(bar->selectedViewController()));
  EXPECT_FALSE(bar->itemButtonAtIndex(3));
  EXPECT_FALSE(bar->itemButtonAtIndex(-1));
  EXPECT_EQ(bar->indexOfItemButtontn(bar->itemsBtnArray[2].get()), 2);
  EXPECT_EQ(bar->indexOfItemButtontn(nullptr), -1);
  EXPECT_FALSE(bar->disablesAutomaticKeyboardDismissal());
}

TEST_F(TabBarTest, ShowBarHidesOnlyOnTheForumsTab) {
  auto bar = Show(480, 320);
  const device::NativeRect place = bar->tabBarFrame;
  bar->showBar(false);  // tab 2: stays
  EXPECT_EQ(bar->bgView->frame(), place);
  bar->tapBtnWithIndex(0);
  bar->showBar(false);
  EXPECT_EQ(bar->bgView->frame(), (device::NativeRect{0, place.y + place.height, place.width, place.height}));
  bar->showBar(true);
  EXPECT_EQ(bar->bgView->frame(), place);
}

TEST_F(TabBarTest, PicturesAreFittedIntoTheButtonAndCentred) {
  struct Row {
    NativeSize limit, image, fitted;
  };
  const Row rows[] = {
      {{100, 49}, {60, 44}, {60, 44}},      // smaller: unchanged
      {{100, 49}, {200, 49}, {100, 24.5f}},  // too wide only
      {{100, 49}, {50, 98}, {25, 49}},      // too high only
      {{100, 49}, {400, 98}, {100, 24.5f}},  // both, wider
      {{100, 49}, {150, 196}, {37.5f, 49}},  // both, higher
  };
  for (const Row& r : rows) {
    const NativeSize got = QMToolBarButton::transformSizeWithLimitSize(r.limit, r.image);
    EXPECT_FLOAT_EQ(got.width, r.fitted.width);
    EXPECT_FLOAT_EQ(got.height, r.fitted.height);
  }
  QMToolBarButton button;
  button.SetFrame({0, 0, 100, 49});
  button.normalImage = "user_center_btn.png";
  EXPECT_EQ(button.imageRectForContentRect(), (device::NativeRect{20, 2.5f, 60, 44}));
  button.normalImage = "no_such_picture.png";
  EXPECT_EQ(button.imageRectForContentRect(), (device::NativeRect{50, 24.5f, 0, 0}));
}

TEST_F(TabBarTest, PagesPushedOnTheCentreFindTheTabPage) {
  LogIn();
  ASSERT_TRUE(OpenCenter());
  QMTabBarController* bar = Bar();
  ASSERT_TRUE(bar);
  EXPECT_EQ(UserCenterTabBar(*bar->viewControllers()[2]), bar);
  EXPECT_EQ(bar->viewControllers()[2]->tabBarController(), bar);
  // A tab seen again after a pushed page has its bar back.
  ASSERT_TRUE(Tap("pwdChangeBtn"));
  Advance(0.5);
  EXPECT_TRUE(bar->bgView->hidden);
  ASSERT_TRUE(Tap("backButton"));
  Advance(0.5);
  EXPECT_FALSE(bar->bgView->hidden);
  EXPECT_TRUE(Tap("tabButton0"));
}

}  // namespace
}  // namespace platform_sdk
