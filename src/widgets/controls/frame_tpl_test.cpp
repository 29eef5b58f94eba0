/*
 * Drives frames built from the registered prefabs, by tapping screen points and by reading the
 * sizes and positions that the resize methods leave behind. The tap tests rest on what lies at a
 * point: the frame's body, its close button, the mask around it or a screen below the popup.
 * Handlers count their calls, so a tap that is swallowed shows as an unchanged count.
 */
#include "widgets/controls/frame_tpl.h"

#include <gtest/gtest.h>

#include "core/language_util.h"
#include "engine/debug.h"
#include "engine/resources.h"
#include "uikit/ui_test_driver.h"
#include "uikit/uikit_test_support.h"
#include "widgets/controls/tab_tool.h"
#include "widgets/controls/widget_prefabs.h"

namespace {

class FrameTest : public uikit::UIScene {
 protected:
  // Create loads its prefab by path, so the prefabs are registered before a test body runs.
  FrameTest() { WidgetPrefabs::Register(); }
  // The binder is one static shared by all frames; left installed, it would still answer in a
  // later test that expects none.
  ~FrameTest() override { FrameTPL::SetButtonKeyBinder(nullptr); }
};

TEST_F(FrameTest, TheMaskClosesLikeTheButtonUntilToldOtherwise) {
  RectFrame* frame = RectFrame::Create(panelObject->transform());
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->transform()->parent(), panelObject->transform());
  int closes = 0;
  // With no handler stored yet, even true gives the mask an empty click function.
  frame->set_IsUseMaskClosePopup(true);
  player.StepFrame(0.1f);
  uikit::UITestDriver::TapAt(Screen(0, -400));
  EXPECT_EQ(closes, 0) << "no handler yet: the mask only swallows the tap";
  engine::GameObject* btn = frame->OnButtonCloseClick([&](engine::GameObject*) { ++closes; });
  ASSERT_EQ(btn, frame->m_btnClose.get());
  EXPECT_TRUE(uikit::UITestDriver::Tap(btn));
  uikit::UITestDriver::TapAt(Screen(0, -400));
  // One close from the button and one from the mask: OnButtonCloseClick hands the same handler to
  // both.
  EXPECT_EQ(closes, 2);
  uikit::UITestDriver::TapAt(Screen(0, 0));
  EXPECT_EQ(closes, 2) << "the frame's body swallows taps on it";

  bool behind = false;
  auto* under = Child("behind");
  under->AddComponent<engine::BoxCollider>()->size = {2000, 2000, 0};
  under->AddComponent<uikit::UIWidget>()->set_depth(-5);  // the screen below the popup
  uikit::UIEventListener::Get(under)->onClick = [&](engine::GameObject*) { behind = true; };
  // The mask's click function is replaced by an empty one while its collider stays, so the tap
  // ends there and does not reach the wide collider at depth -5.
  frame->set_IsUseMaskClosePopup(false);
  uikit::UITestDriver::TapAt(Screen(0, -400));
  EXPECT_EQ(closes, 2);
  EXPECT_FALSE(behind) << "swallowed, not passed on";
}

// A frame is made and then put under the popup's panel: it draws there, and
// its close button takes the tap over a screen drawn below the popup.
TEST_F(FrameTest, AFrameDrawsInThePanelItIsPutUnder) {
  auto* screen = engine::GameObject::Create("Screen", root->transform());
  screen->AddComponent<uikit::UIPanel>()->set_depth(-1);
  auto* button = Child("Button", screen);
  button->AddComponent<engine::BoxCollider>()->size = {2000, 2000, 0};
  // Depth 50 counts only within the Screen panel. That panel is at -1 and the popup's at 30, so
  // the frame still comes first.
  button->AddComponent<uikit::UIWidget>()->set_depth(50);
  bool behind = false;
  uikit::UIEventListener::Get(button)->onClick = [&](engine::GameObject*) { behind = true; };
  panel->set_depth(30);
  ScrollFrame* frame = ScrollFrame::Create(panelObject->transform());
  ASSERT_NE(frame, nullptr);
  player.StepFrame(0.1f);
  // CreateFrom instantiates the frame before it has a parent and then calls ParentHasChanged on
  // its widgets, inactive ones included; without that step they would not join this panel.
  for (auto* w : frame->GetComponentsInChildren<uikit::UIWidget>(true)) {
    EXPECT_EQ(w->panel(), panel) << w->name();
  }
  int closes = 0;
  frame->OnButtonCloseClick([&](engine::GameObject*) { ++closes; });
  EXPECT_TRUE(uikit::UITestDriver::Tap(frame->m_btnClose.get()));
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(behind);
}

// A scroll frame made taller swallows taps over all of its background: a tap
// on its lower part does not reach the mask, which would close the popup.
TEST_F(FrameTest, AScrollFrameMadeTallerSwallowsTapsOnAllOfIt) {
  ScrollFrame* frame = ScrollFrame::Create(panelObject->transform());
  ASSERT_NE(frame, nullptr);
  frame->set_IsUseMaskClosePopup(true);
  int closes = 0;
  frame->OnButtonCloseClick([&](engine::GameObject*) { ++closes; });
  // The background now spans -350 to 350, so the taps at -300 and -400 fall on either side of its
  // lower edge. The first one stays off the mask because ResizeHeight grows the box collider
  // together with the sprite.
  frame->ResizeHeight(700);
  player.StepFrame(0.1f);
  EXPECT_EQ(frame->_backGroundSpt->height(), 700);
  EXPECT_FLOAT_EQ(frame->_bottom->localPosition().y, -350);
  uikit::UITestDriver::TapAt(Screen(0, -300));
  EXPECT_EQ(closes, 0) << "the lower part of the background is the frame's";
  uikit::UITestDriver::TapAt(Screen(0, -400));
  EXPECT_EQ(closes, 1) << "below it the mask closes";
}

TEST_F(FrameTest, RectFrameResizes) {
  RectFrame* frame = RectFrame::Create(panelObject->transform());
  ASSERT_NE(frame, nullptr);
  frame->ResizeHeight(400);
  EXPECT_EQ(frame->_backGroundSpt->height(), 400);
  EXPECT_EQ(frame->_frameSpt->height(), 414);
  // The title bar sits 32 below the top edge: 400 / 2 - 32 = 168. The border sprite is 14 larger
  // than the body, hence 414 above.
  EXPECT_FLOAT_EQ(frame->_top->localPosition().y, 168);
  frame->ResizeHeight(960);
  EXPECT_FLOAT_EQ(frame->m_btnClose->transform()->localPosition().y, 480);  // on the top edge
  // The shift of the close button is worked out from the border's old width, so the prefab's 514
  // is made certain first.
  ASSERT_EQ(frame->_frameSpt->width(), 514);
  const float x = frame->m_btnClose->transform()->localPosition().x;
  frame->ResizeWidth(400);
  EXPECT_EQ(frame->_frameSpt->width(), 414);
  // Half of what the border loses on both sides together: (514 - 400 - 14) / 2 = 50.
  EXPECT_FLOAT_EQ(frame->m_btnClose->transform()->localPosition().x, x - 50);
  frame->SetTitleActive(false);
  // SetTitleActive switches the title's parent, the bar, so the label is checked through the
  // hierarchy and not by its own flag.
  EXPECT_FALSE(frame->m_textTitle->gameObject()->activeInHierarchy());
}

TEST_F(FrameTest, ScrollFrameMovesItsRollersAndKeepsItsWidth) {
  ScrollFrame* frame = ScrollFrame::Create(panelObject->transform());
  ASSERT_NE(frame, nullptr);
  frame->ResizeHeight(300);
  EXPECT_EQ(frame->_top->localPosition(), engine::Vector3(0, 150, 0));
  EXPECT_EQ(frame->_bottom->localPosition(), engine::Vector3(0, -150, 0));
  EXPECT_FLOAT_EQ(frame->m_btnClose->transform()->localPosition().y, 150);  // with the upper roller
  frame->ResizeWidth(200);
  // ScrollFrame does not override ResizeWidth, and the base version does nothing: the prefab's 500
  // remains.
  EXPECT_EQ(frame->_backGroundSpt->width(), 500);
}

TEST_F(FrameTest, TitlesMissingPartsAndKeys) {
  // The language table is a singleton: it is dropped before Init for a fresh start and again
  // afterwards, so that its one entry does not reach other tests.
  LanguageUtil::clearInstance();
  LanguageUtil::Instance().Init("Bag_Title=Bag\n");
  RectFrame* frame = RectFrame::Create(panelObject->transform());
  ASSERT_NE(frame, nullptr);
  frame->SetTitleKey("Bag_Title");
  EXPECT_EQ(frame->m_textTitle->text(), "Bag");
  frame->SetTitleText("Shop");
  EXPECT_EQ(frame->m_textTitle->text(), "Shop");
  LanguageUtil::clearInstance();

  EXPECT_EQ(frame->SetButtonCloseKey("guide_close"), nullptr) << "no tutorial yet";
  // TabItem merely stands for a component that a binder could return; SetButtonCloseKey passes it
  // on unchanged.
  FrameTPL::SetButtonKeyBinder([](engine::GameObject* b, const std::string&) { return b->AddComponent<TabItem>(); });
  EXPECT_NE(frame->SetButtonCloseKey("guide_close"), nullptr);

  frame->AdjustButtonCloseZAxis(-5);
  EXPECT_FLOAT_EQ(frame->m_btnClose->GetComponent<engine::BoxCollider>()->center.z, -5);
  frame->isUseFrameBoxCollider(false);
  EXPECT_FALSE(frame->FrameBoxCollider->enabled);

  engine::LogCapture log;
  frame->m_btnClose = nullptr;
  // Without a button the call logs its warning and returns before it stores the handler or touches
  // the mask.
  EXPECT_EQ(frame->OnButtonCloseClick([](engine::GameObject*) {}), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogType::Warning, "ScrollFrame : m_btnClose is null."));

  engine::Resources::UnregisterPrefab(RectFrame::Path);
  // With the path unregistered no prototype loads, and CreateFrom returns null before it
  // instantiates anything.
  EXPECT_EQ(RectFrame::Create(panelObject->transform()), nullptr);
}

}  // namespace
