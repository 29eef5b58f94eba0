#include "uikit/ui_camera.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/box_collider.h"
#include "uikit/ui_button.h"
#include "uikit/ui_event_listener.h"
#include "uikit/ui_test_driver.h"
#include "uikit/ui_texture.h"
#include "uikit/uikit_test_fixture.h"

namespace uikit {
namespace {

// Records the kit's events by name.
class EventLog : public engine::Behaviour {
 public:
  EventLog() {
    RegisterMethod("OnPress", &EventLog::OnPress);
    RegisterMethod("OnClick", &EventLog::OnClick);
    RegisterMethod("OnDoubleClick", &EventLog::OnDoubleClick);
    RegisterMethod("OnDragStart", &EventLog::OnDragStart);
    RegisterMethod("OnDrag", &EventLog::OnDrag);
    RegisterMethod("OnDragEnd", &EventLog::OnDragEnd);
    RegisterMethod("OnDrop", &EventLog::OnDrop);
    RegisterMethod("OnSelect", &EventLog::OnSelect);
  }
  EventLog(const EventLog&) = default;
  void OnPress(bool p) { events.push_back(p ? "press" : "release"); }
  void OnClick() { events.push_back("click"); }
  void OnDoubleClick() { events.push_back("double"); }
  void OnDragStart() { events.push_back("dragstart"); }
  void OnDrag(Vector2 d) {
    events.push_back("drag");
    dragged = dragged + d;
  }
  void OnDragEnd() { events.push_back("dragend"); }
  void OnDrop(engine::GameObject* g) { events.push_back("drop:" + (g ? g->name() : std::string("none"))); }
  void OnSelect(bool s) { events.push_back(s ? "select" : "deselect"); }
  std::vector<std::string> events;
  Vector2 dragged;
};

class UICameraTest : public UIScene {
 protected:
  // A widget of the given size and depth with a collider fitted to it.
  engine::GameObject* Box(const std::string& name, Vector3 pos, int w, int h, int depth,
                          engine::GameObject* parent = nullptr) {
    engine::GameObject* go = Child(name, parent);
    go->transform()->set_localPosition(pos);
    go->AddComponent<engine::BoxCollider>();
    auto* widget = go->AddComponent<UITexture>();
    widget->autoResizeBoxCollider = true;
    widget->SetDimensions(w, h);
    widget->set_depth(depth);
    widget->ResizeCollider();
    return go;
  }
  EventLog* Log(engine::GameObject* go) { return go->AddComponent<EventLog>(); }
};

TEST_F(UICameraTest, RootScalesTheDesignHeightToTheScreen) {
  EXPECT_EQ(root->GetComponent<UIRoot>()->activeHeight(), 960);
  EXPECT_FLOAT_EQ(root->transform()->localScale().x, 2.0f / 960);
  engine::Screen::SetResolution(640, 1136);
  root->GetComponent<UIRoot>()->UpdateScale();
  EXPECT_EQ(root->GetComponent<UIRoot>()->activeHeight(), 960);  // fixed height, wider view
  EXPECT_FLOAT_EQ(root->GetComponent<UIRoot>()->pixelSizeAdjustment(), 960.0f / 1136);
}

TEST_F(UICameraTest, ScreenPointsMapToUiUnits) {
  Vector3 w = root->transform()->InverseTransformPoint(UICamera::ScreenToWorld(Screen(100, -40)));
  EXPECT_NEAR(w.x, 100, 1e-3);
  EXPECT_NEAR(w.y, -40, 1e-3);
}

TEST_F(UICameraTest, TapDeliversPressReleaseAndClick) {
  engine::GameObject* button = Box("Button", {0, 0, 0}, 100, 50, 1);
  EventLog* log = Log(button);
  EXPECT_TRUE(UITestDriver::Tap(button));
  EXPECT_EQ(log->events, (std::vector<std::string>{"press", "select", "release", "click"}));
}

TEST_F(UICameraTest, OverlappingBlockerTakesTheTouch) {
  struct Case {
    const char* name;
    bool blockerEnabled;
    int blockerDepth;
    bool buttonGetsIt;
  };
  for (const Case& c : {Case{"mask_above", true, 10, false}, Case{"mask_off", false, 10, true},
                        Case{"mask_below", true, -1, true}}) {
    SCOPED_TRACE(c.name);
    engine::GameObject* button = Box("Button", {0, 0, 0}, 100, 50, 1);
    engine::GameObject* mask = Box("Mask", {0, 0, 0}, 640, 960, c.blockerDepth);
    mask->GetComponent<engine::BoxCollider>()->enabled = c.blockerEnabled;
    EventLog* bl = Log(button);
    EventLog* ml = Log(mask);
    EXPECT_EQ(UITestDriver::Tap(button), c.buttonGetsIt);
    EXPECT_EQ(!bl->events.empty(), c.buttonGetsIt);
    EXPECT_EQ(!ml->events.empty(), !c.buttonGetsIt);
    engine::Object::DestroyImmediate(button);
    engine::Object::DestroyImmediate(mask);
  }
}

TEST_F(UICameraTest, HigherPanelWinsOverWidgetDepth) {
  engine::GameObject* low = Box("Low", {0, 0, 0}, 100, 100, 50);
  auto* top_panel = engine::GameObject::Create("TopPanel", root->transform())->AddComponent<UIPanel>();
  top_panel->set_depth(1);
  engine::GameObject* high = Box("High", {0, 0, 0}, 100, 100, 0, top_panel->gameObject());
  EXPECT_EQ(UICamera::Raycast(Screen(0, 0)), high);
  high->SetActive(false);
  EXPECT_EQ(UICamera::Raycast(Screen(0, 0)), low);
}

TEST_F(UICameraTest, ClippedPanelHidesCollidersOutsideItsWindow) {
  panel->set_clipping(UIPanel::Clipping::SoftClip);
  panel->set_baseClipRegion({0, 0, 200, 200});
  // Half in the window: 30..130 against a window of -100..100.
  engine::GameObject* half = Box("Half", {0, 80, 0}, 100, 100, 0);
  EXPECT_EQ(UICamera::Raycast(Screen(0, 120)), nullptr);
  EXPECT_EQ(UICamera::Raycast(Screen(0, 90)), half);
}

TEST_F(UICameraTest, DragSendsStartMovesEndAndDrop) {
  engine::GameObject* card = Box("Card", {0, 0, 0}, 100, 100, 1);
  engine::GameObject* slot = Box("Slot", {200, 0, 0}, 100, 100, 0);
  EventLog* cl = Log(card);
  EventLog* sl = Log(slot);
  UITestDriver::Drag(card, {200, 0}, 4);
  EXPECT_EQ(cl->events, (std::vector<std::string>{"press", "select", "dragstart", "drag", "drag", "drag",
                                                  "drag", "dragend", "release"}));
  EXPECT_FLOAT_EQ(cl->dragged.x, 200);  // the part before the threshold counts too
  EXPECT_EQ(sl->events, (std::vector<std::string>{"drop:Card"}));
}

TEST_F(UICameraTest, SmallMovesStillClickButLongOnesDoNot) {
  engine::GameObject* b = Box("B", {0, 0, 0}, 300, 300, 1);
  EventLog* log = Log(b);
  UITestDriver::DragAt(Screen(0, 0), {20, 0}, 2);
  EXPECT_EQ(log->events.back(), "click");
  log->events.clear();
  UITestDriver::DragAt(Screen(0, 0), {100, 0}, 2);
  EXPECT_EQ(std::count(log->events.begin(), log->events.end(), "click"), 0);
}

TEST_F(UICameraTest, SecondTapSoonAfterIsADoubleClick) {
  engine::GameObject* b = Box("B", {0, 0, 0}, 100, 100, 1);
  EventLog* log = Log(b);
  UITestDriver::Tap(b);
  player.StepFrame(0.1f);
  UITestDriver::Tap(b);
  EXPECT_EQ(log->events.back(), "double");
  log->events.clear();
  player.StepFrame(0.5f);
  UITestDriver::Tap(b);
  EXPECT_EQ(log->events.back(), "click");
}

TEST_F(UICameraTest, MultiTouchSwitch) {
  engine::GameObject* a = Box("A", {-100, 0, 0}, 100, 100, 1);
  engine::GameObject* b = Box("B", {100, 0, 0}, 100, 100, 1);
  EventLog* al = Log(a);
  EventLog* bl = Log(b);
  UICamera::allowMultiTouch = false;
  UITestDriver::PressAt(Screen(-100, 0), 0);
  UITestDriver::PressAt(Screen(100, 0), 1);
  EXPECT_TRUE(bl->events.empty());
  UITestDriver::ReleaseAt(Screen(100, 0), 1);
  UITestDriver::Release(0);
  EXPECT_EQ(al->events.back(), "click");
  EXPECT_TRUE(bl->events.empty());
  UICamera::allowMultiTouch = true;
  UITestDriver::PressAt(Screen(-100, 0), 0);
  UITestDriver::PressAt(Screen(100, 0), 1);
  EXPECT_EQ(bl->events.front(), "press");
  EXPECT_EQ(UICamera::touchCount(), 2);
}

TEST_F(UICameraTest, ListenerHandlersAreReplacedByAssignment) {
  engine::GameObject* b = Box("B", {0, 0, 0}, 100, 100, 1);
  std::vector<std::string> calls;
  UIEventListener::Get(b)->onClick = [&](engine::GameObject*) { calls.push_back("first"); };
  UIEventListener::Get(b)->onClick = [&](engine::GameObject* g) { calls.push_back("second:" + g->name()); };
  UIEventListener::Get(b)->onPress = [&](engine::GameObject*, bool p) { calls.push_back(p ? "down" : "up"); };
  EXPECT_EQ(b->GetComponents<UIEventListener>().size(), 1u);
  UITestDriver::Tap("UI Root/Panel/B");
  EXPECT_EQ(calls, (std::vector<std::string>{"down", "up", "second:B"}));
}

TEST_F(UICameraTest, ButtonRunsItsClickListOnlyWhileEnabled) {
  engine::GameObject* go = Box("Ok", {0, 0, 0}, 100, 100, 1);
  auto* button = go->AddComponent<UIButton>();
  int clicks = 0;
  UIButton* seen = nullptr;
  EventDelegate::Add(button->onClick, [&] {
    ++clicks;
    seen = UIButton::current;
  });
  UITestDriver::Tap(go);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(seen, button);
  EXPECT_EQ(UIButton::current, nullptr);
  button->set_isEnabled(false);
  EXPECT_FALSE(go->GetComponent<engine::BoxCollider>()->enabled);
  EXPECT_FALSE(UITestDriver::Tap(go));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(go->GetComponent<UIWidget>()->color(), button->disabledColor);
}

TEST_F(UICameraTest, ButtonShowsPressedColourWhileHeld) {
  engine::GameObject* go = Box("Ok", {0, 0, 0}, 100, 100, 1);
  auto* button = go->AddComponent<UIButton>();
  UITestDriver::Press(go);
  EXPECT_EQ(go->GetComponent<UIWidget>()->color(), button->pressed);
  UITestDriver::Release();
  EXPECT_EQ(go->GetComponent<UIWidget>()->color(), Color::white());
}

TEST_F(UICameraTest, TapOnNothingReachesNobody) {
  EXPECT_EQ(UICamera::Raycast(Screen(0, 0)), nullptr);
  UITestDriver::TapAt(Screen(0, 0));
  EXPECT_EQ(UICamera::touchCount(), 0);
  EXPECT_FALSE(UITestDriver::Tap("UI Root/Panel/Missing"));
}

}  // namespace
}  // namespace uikit
