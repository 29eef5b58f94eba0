// The loading screen as the phone shows it: presented over the topmost view
// controller, its logo, bar and label laid out for the screen, and the bar
// drawn from the bundle's pictures.
#include "native/launch/loading_screen.h"

#include <gtest/gtest.h>

#include "engine/atomic_file.h"

#include <unistd.h>
#include <filesystem>
#include <fstream>

#include "device/main_queue.h"
#include "device/native_views.h"
#include "native/update/file_util.h"

namespace native {
namespace {

namespace fs = std::filesystem;

class LoadingViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("native_loading_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "data" / "loading");
    for (const char* image : {"loading_background.png", "loading_bar.png", "gamelogo_1136.jpg"})
      std::ofstream(root_ / "data" / "loading" / image) << "picture";
    NativeRoots roots;
    roots.data = root_ / "data";
    roots.documents = root_ / "documents";
    SetRoots(roots);
    device::MainQueue::Reset();
    device::KeyWindow::Shared().SetScreen(320, 568);
    device::KeyWindow::Shared().Reset();
    LoadingViewController::getInstance().Reset();
  }
  void TearDown() override {
    LoadingViewController::getInstance().Reset();
    device::KeyWindow::Shared().Reset();
    device::MainQueue::Reset();
    engine::FlushFileWrites();  // a log write still on its way would make the folder again
    fs::remove_all(root_);
  }
  static void Settle() { device::MainQueue::Run(device::MainQueue::now() + 1); }
  fs::path root_;
};

TEST_F(LoadingViewTest, ItShowsOverTheGameWithItsLogoBarAndLabel) {
  LoadingViewController& screen = LoadingViewController::getInstance();
  LoadingViewController::showUpdateView();
  ASSERT_TRUE(screen.shown());
  EXPECT_EQ(device::KeyWindow::Shared().rootViewController()->presented(), screen.controller().get());
  const auto background = std::dynamic_pointer_cast<device::ImageView>(device::FindNativeView("loadingBackground"));
  ASSERT_TRUE(background);
  EXPECT_EQ(background->image, "Data/loading/gamelogo_1136.jpg");
  EXPECT_EQ(background->frame(), (device::NativeRect{0, 0, 320, 568}));
  // 320 x 568: the 300 x 20 bar centred 40 points above the bottom, the label 23 points over it.
  const auto bar = std::dynamic_pointer_cast<MyProgress>(device::FindNativeView("uiProgress"));
  ASSERT_TRUE(bar);
  EXPECT_EQ(bar->frame(), (device::NativeRect{10, 568 - 40 - 10, 300, 20}));
  EXPECT_FLOAT_EQ(bar->value_bar, 3);
  const auto label = std::dynamic_pointer_cast<device::Label>(device::FindNativeView("progressLabel"));
  ASSERT_TRUE(label);
  EXPECT_EQ(label->frame(), (device::NativeRect{10, 568 - 40 - 10 - 23, 300, 15}));
  EXPECT_FLOAT_EQ(label->fontSize, 15);

  // The flow's label and percentage: the fill grows from the cap to the width less the cap; above 100 it is full.
  const auto fill = device::FindNativeView("progressFill");
  ASSERT_TRUE(fill);
  EXPECT_FLOAT_EQ(fill->frame().width, 3);
  screen.UpdateLabel("downloading 1/4");
  screen.UpdateProgress(50);
  EXPECT_EQ(label->text, "downloading 1/4");
  EXPECT_FLOAT_EQ(fill->frame().width, 3 + 0.5f * 294);
  screen.UpdateProgress(150);
  EXPECT_FLOAT_EQ(fill->frame().width, 297);
  EXPECT_NE(device::DescribeNativeViews().find("MyProgress uiProgress (10,518 300x20) 100%"), std::string::npos)
      << device::DescribeNativeViews();

  // Shown again: reset to an empty label and bar.
  LoadingViewController::showUpdateView();
  EXPECT_EQ(label->text, "");
  EXPECT_FLOAT_EQ(fill->frame().width, 3);
  EXPECT_EQ(screen.timesShown(), 2);

  LoadingViewController::hideUpdateView();
  EXPECT_FALSE(screen.shown());
  EXPECT_TRUE(device::FindNativeView("uiProgress")) << "the dismissal is animated";
  Settle();
  EXPECT_FALSE(device::FindNativeView("uiProgress"));
  // Hidden and shown again within the animation: it stays.
  LoadingViewController::showUpdateView();
  LoadingViewController::hideUpdateView();
  LoadingViewController::showUpdateView();
  Settle();
  EXPECT_TRUE(device::FindNativeView("uiProgress"));
}

TEST_F(LoadingViewTest, WithoutTheBarsPicturesTheBarKeepsWhatItShowed) {
  fs::remove(root_ / "data" / "loading" / "loading_bar.png");
  fs::remove(root_ / "data" / "loading" / "gamelogo_1136.jpg");
  LoadingViewController::showUpdateView();
  LoadingViewController::getInstance().UpdateProgress(60);
  const auto bar = std::dynamic_pointer_cast<MyProgress>(device::FindNativeView("uiProgress"));
  ASSERT_TRUE(bar);
  EXPECT_TRUE(bar->subviews().empty());
  EXPECT_LT(bar->drawn(), 0) << "never drawn";
  const auto background = std::dynamic_pointer_cast<device::ImageView>(device::FindNativeView("loadingBackground"));
  ASSERT_TRUE(background);
  EXPECT_EQ(background->image, "") << "a missing logo leaves the background empty";
  EXPECT_EQ(LoadingViewController::getInstance().progress(), 0.6) << "the flow's progress is still kept";
}

TEST_F(LoadingViewTest, TheTopmostControllerOfTheWindows) {
  device::KeyWindow& key = device::KeyWindow::Shared();
  EXPECT_EQ(TopmostViewController(), key.rootViewController()) << "the root's view is the window's first subview";

  // The window's first subview belongs to another controller: that one.
  auto other = std::make_shared<device::ViewController>("Other");
  key.view()->subviews().front()->RemoveFromSuperview();
  key.view()->AddSubview(other->view());
  EXPECT_EQ(TopmostViewController(), other);
  // A first subview that is no controller's view: the window's root.
  other->view()->RemoveFromSuperview();
  key.view()->AddSubview(std::make_shared<device::View>());
  EXPECT_EQ(TopmostViewController(), key.rootViewController());

  // The key window above the normal level: the first normal window after it.
  key.level = 2000;
  auto alertRoot = std::make_shared<device::ViewController>("AlertRoot");
  auto alertWindow = std::make_shared<device::View>(device::NativeRect{0, 0, 320, 568}, "Window");
  device::OtherWindows().push_back({alertWindow, alertRoot, 1000});
  EXPECT_EQ(TopmostViewController(), key.rootViewController()) << "no normal window: the key window's";
  auto gameRoot = std::make_shared<device::ViewController>("GameRoot");
  auto gameWindow = std::make_shared<device::View>(device::NativeRect{0, 0, 320, 568}, "Window");
  device::OtherWindows().push_back({gameWindow, gameRoot, 0});
  EXPECT_EQ(TopmostViewController(), nullptr) << "that window is empty";
  gameWindow->AddSubview(gameRoot->view());
  EXPECT_EQ(TopmostViewController(), gameRoot);
}

TEST_F(LoadingViewTest, WithNoControllerToShowOverNothingShows) {
  device::KeyWindow& key = device::KeyWindow::Shared();
  key.view()->subviews().front()->RemoveFromSuperview();
  LoadingViewController::showUpdateView();
  EXPECT_FALSE(LoadingViewController::getInstance().shown());
  EXPECT_FALSE(device::FindNativeView("uiProgress"));
  LoadingViewController::getInstance().UpdateProgress(40);  // the flow goes on
  EXPECT_EQ(LoadingViewController::getInstance().progress(), 0.4);
}

}  // namespace
}  // namespace native
