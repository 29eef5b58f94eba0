#include "device/native_views.h"

#include <gtest/gtest.h>

#include "device/main_queue.h"
#include "device/user_defaults.h"
#include "engine/atomic_file.h"
#include "engine/test_support.h"

namespace device {
namespace {

class NativeViewsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MainQueue::Reset();
    KeyWindow::Shared().SetScreen(320, 480);
    KeyWindow::Shared().Reset();
  }
  void Turn(double to) { MainQueue::Run(to); }
};

TEST_F(NativeViewsTest, TheTreeItsTextWalkAndTheUsersTouches) {
  auto panel = std::make_shared<View>(NativeRect{10, 20, 200, 100});
  panel->name = "panel";
  auto title = std::make_shared<Label>(NativeRect{0, 0, 200, 20}, "登录");
  title->name = "title";
  auto ok = std::make_shared<Button>(NativeRect{0, 60, 80, 30}, "确定");
  ok->name = "ok";
  auto field = std::make_shared<TextField>(NativeRect{0, 30, 200, 24}, "账号");
  field->name = "account";
  field->shouldChange = [](const std::string& next) { return next.size() <= 3; };
  int taps = 0;
  ok->action = [&] { ++taps; };
  panel->AddSubview(title);
  panel->AddSubview(field);
  panel->AddSubview(ok);
  KeyWindow::Shared().rootViewController()->view()->AddSubview(panel);

  EXPECT_TRUE(TapNativeView("ok"));
  EXPECT_EQ(taps, 1);
  ok->enabled = false;
  EXPECT_FALSE(TapNativeView("ok"));
  EXPECT_TRUE(TypeIntoNativeView("account", "abcd"));
  EXPECT_EQ(field->text, "abc") << "a change the field refuses is not taken";
  EXPECT_TRUE(field->editing());
  panel->EndEditing();
  EXPECT_FALSE(field->editing());
  const std::string walk = DescribeNativeViews();
  EXPECT_NE(walk.find("    Label title (0,0 200x20) \"登录\""), std::string::npos) << walk;
  EXPECT_NE(walk.find("Button ok (0,60 80x30) [确定] disabled"), std::string::npos) << walk;
  const std::vector<ShownNativeView> shown = ShownNativeViews();
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.front().view, ok.get()) << "front to back";
  EXPECT_EQ(shown.front().windowFrame, (NativeRect{10, 80, 80, 30}));

  panel->hidden = true;
  EXPECT_FALSE(FindNativeView("ok"));
  panel->hidden = false;
  // Moving a view takes it from its old superview.
  auto other = std::make_shared<View>();
  other->AddSubview(ok);
  EXPECT_EQ(panel->subviews().size(), 2u);
  EXPECT_FALSE(ok->OnScreen());
}

TEST_F(NativeViewsTest, AnimationsReportOnTheRunLoopsClockAndCanBeRemoved) {
  auto v = std::make_shared<View>(NativeRect{0, 0, 10, 10});
  std::vector<std::string> events;
  NativeAnimation a;
  a.fromAlpha = 0;
  a.toAlpha = 1;
  a.fromScale = 0.8f;
  a.didStart = [&] { events.push_back("start"); };
  a.didStop = [&] { events.push_back("stop"); };
  v->AddAnimation("animation", a);
  EXPECT_EQ(v->presentedAlpha(), 0);
  Turn(0.1);
  EXPECT_EQ(events, std::vector<std::string>{"start"});
  Turn(0.29);
  EXPECT_EQ(events.size(), 1u);
  Turn(0.31);
  EXPECT_EQ(events, (std::vector<std::string>{"start", "stop"}));
  EXPECT_EQ(v->presentedAlpha(), 1);
  // A removed animation reports nothing more, and the view looks as before it.
  v->AddAnimation("animation", a);
  v->RemoveAllAnimations();
  Turn(1);
  EXPECT_EQ(events.size(), 2u);
  EXPECT_EQ(v->presentedAlpha(), 1);
  EXPECT_FALSE(v->animating());
}

TEST_F(NativeViewsTest, PresentingAndDismissingAController) {
  auto sheet = std::make_shared<ViewController>("Sheet");
  bool presented = false, dismissed = false;
  KeyWindow::Shared().rootViewController()->Present(sheet, false, [&] { presented = true; });
  EXPECT_TRUE(sheet->view()->OnScreen());
  EXPECT_FALSE(presented);
  Turn(0.01);
  EXPECT_TRUE(presented);
  EXPECT_EQ(sheet->view()->frame(), (NativeRect{0, 0, 320, 480}));
  sheet->Dismiss(true, [&] { dismissed = true; });
  Turn(0.2);
  EXPECT_FALSE(dismissed);
  Turn(0.4);
  EXPECT_TRUE(dismissed);
  EXPECT_FALSE(sheet->view()->OnScreen());
  EXPECT_FALSE(KeyWindow::Shared().rootViewController()->presented());
}

TEST(UserDefaultsTest, ValuesLastAcrossProcessesAndADamagedFileIsSetAside) {
  engine::TempFolder folder;
  const auto file = folder.path() / "defaults.json";
  {
    UserDefaults d(file);
    d.Set("flag", true);
    d.Set("text", "1");
    d.Set("dict", {{"a", 1}});
    d.Synchronize();
  }
  UserDefaults again(file);
  EXPECT_TRUE(again.Bool("flag"));
  EXPECT_TRUE(again.Bool("text"));
  EXPECT_EQ(again.String("text"), "1");
  EXPECT_EQ((*again.Get("dict"))["a"], 1);
  EXPECT_FALSE(again.Bool("missing"));
  again.Remove("flag");
  EXPECT_FALSE(again.Get("flag"));
  ASSERT_TRUE(engine::WriteFileAtomically(file, "{not json"));
  engine::QuietLog quiet;
  UserDefaults damaged(file);
  EXPECT_FALSE(damaged.Get("text"));
  EXPECT_TRUE(std::filesystem::exists(folder.path() / "defaults.json.corrupt"));
}

}  // namespace
}  // namespace device
