#include "uikit/ui_camera.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "engine/box_collider.h"
#include "engine/input.h"
#include "engine/layer_mask.h"
#include "engine/rigidbody.h"
#include "engine/sphere_collider.h"
#include "uikit/ui_drag_object.h"
#include "uikit/ui_button.h"
#include "uikit/ui_event_listener.h"
#include "uikit/ui_test_driver.h"
#include "uikit/ui_texture.h"
#include "uikit/uikit_test_support.h"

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
    RegisterMethod("OnHover", &EventLog::OnHover);
    RegisterMethod("OnScroll", &EventLog::OnScroll);
    RegisterMethod("OnTriggerEnter", &EventLog::OnTriggerEnter);
    RegisterMethod("OnTriggerExit", &EventLog::OnTriggerExit);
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
  void OnHover(bool h) { events.push_back(h ? "hover" : "unhover"); }
  void OnScroll(float d) { events.push_back("scroll:" + std::to_string(static_cast<int>(d))); }
  void OnTriggerEnter(engine::Collider* c) { events.push_back("enter:" + c->name()); }
  void OnTriggerExit(engine::Collider* c) { events.push_back("exit:" + c->name()); }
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

// At equal depths the object later in the tree draws on top and takes the
// touch, whatever order the colliders were made in; a child comes after its parent.
TEST_F(UICameraTest, AtEqualDepthsTheLaterInTheTreeTakesTheTouch) {
  engine::GameObject* first = Box("First", {0, 0, 0}, 100, 100, 3);
  engine::GameObject* second = Box("Second", {0, 0, 0}, 100, 100, 3);
  EXPECT_EQ(UICamera::Raycast(Screen(0, 0)), second);
  first->transform()->SetAsLastSibling();
  EXPECT_EQ(UICamera::Raycast(Screen(0, 0)), first);
  engine::GameObject* inner = Box("Inner", {0, 0, 0}, 100, 100, 3, second);
  second->transform()->SetAsLastSibling();
  EXPECT_EQ(UICamera::Raycast(Screen(0, 0)), inner);
  inner->GetComponent<engine::BoxCollider>()->enabled = false;
  EXPECT_EQ(UICamera::Raycast(Screen(0, 0)), second);
}

// A collider without a widget of its own ranks by the widgets it holds, in the
// panel each lies under: a part moved under a higher panel but not yet taken
// in by it still ranks there, over a lower panel's drag area.
TEST_F(UICameraTest, AHolderOfWidgetsRanksInThePanelItLiesUnder) {
  // The lower panel's drag area, with a gate of its own on it.
  engine::GameObject* area = Child("DragArea");
  area->AddComponent<engine::BoxCollider>()->size = {640, 960, 0};
  Box("Gate", {200, 200, 0}, 50, 50, 3, area);
  auto* popup = engine::GameObject::Create("Popup", root->transform())->AddComponent<UIPanel>();
  popup->set_depth(10);
  struct Row {
    const char* name;
    bool moved;  // made loose, then moved under the popup
  } rows[] = {{"built under the popup", false}, {"moved under the popup", true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    engine::GameObject* holder = engine::GameObject::Create("Holder", row.moved ? nullptr : popup->transform());
    holder->AddComponent<engine::BoxCollider>()->size = {100, 100, 0};
    auto* icon = engine::GameObject::Create("Icon", holder->transform())->AddComponent<UITexture>();
    icon->SetDimensions(100, 100);
    icon->set_depth(1);
    if (row.moved) holder->transform()->SetParent(popup->transform(), false);
    EXPECT_EQ(UICamera::Raycast(Screen(0, 0)), holder);
    // By the next frame the moved widget is drawn by the panel it lies under.
    player.StepFrame(0.1f);
    EXPECT_EQ(icon->panel(), popup);
    EXPECT_EQ(UICamera::Raycast(Screen(0, 0)), holder);
    engine::Object::DestroyImmediate(holder);
  }
  EXPECT_EQ(UICamera::Raycast(Screen(0, 0)), area);
}

// A holder ranks by the lowest of the widgets it shows: one switched off, or on an inactive
// object, does not count until it shows; a tap and a batch agree.
TEST_F(UICameraTest, AHolderRanksByTheWidgetsItShows) {
  engine::GameObject* under = Box("Under", {0, 0, 0}, 200, 200, 3);
  engine::GameObject* holder = Child("Holder");
  holder->AddComponent<engine::BoxCollider>()->size = {100, 100, 0};
  auto* shown = Child("Shown", holder)->AddComponent<UITexture>();
  shown->SetDimensions(100, 100);
  shown->set_depth(5);
  auto* off = Child("Off", holder)->AddComponent<UITexture>();
  off->set_depth(1);
  off->set_enabled(false);
  engine::GameObject* hidden = Child("Hidden", Child("Folded", holder));
  hidden->AddComponent<UITexture>()->set_depth(2);
  hidden->transform()->parent()->gameObject()->SetActive(false);
  struct Row {
    const char* name;
    bool offOn, hiddenShown;
    engine::GameObject* expected;
  } rows[] = {{"only the shown one counts", false, false, holder},
              {"the switched-off one switched on", true, false, under},
              {"the inactive one shown", false, true, under}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    off->set_enabled(row.offOn);
    hidden->transform()->parent()->gameObject()->SetActive(row.hiddenShown);
    EXPECT_EQ(UICamera::Raycast(Screen(0, 0)), row.expected);
    const Vector2 point = Screen(0, 0);
    engine::GameObject* taken = nullptr;
    UICamera::RaycastEach(std::span(&point, 1), std::span(&taken, 1));
    EXPECT_EQ(taken, row.expected);
  }
}

TEST_F(UICameraTest, ClippedPanelHidesCollidersOutsideItsWindow) {
  panel->set_clipping(UIPanel::Clipping::SoftClip);
  panel->set_baseClipRegion({0, 0, 200, 200});
  // Half in the window: 30..130 against a window of -100..100.
  engine::GameObject* half = Box("Half", {0, 80, 0}, 100, 100, 0);
  EXPECT_EQ(UICamera::Raycast(Screen(0, 120)), nullptr);
  EXPECT_EQ(UICamera::Raycast(Screen(0, 90)), half);
}

// Pages kept but hidden at zero scale: a tap goes through a hidden page's collider to the one
// below, and reaches the page again once it is shown, moved or its collider resized.
TEST_F(UICameraTest, AHiddenPageUnderTheTapIsPassedOverUntilShown) {
  engine::GameObject* below = Box("Below", {0, 0, 0}, 300, 300, 1);
  engine::GameObject* page = Child("Page");
  engine::GameObject* button = Box("PageButton", {0, 0, 0}, 100, 100, 5, page);
  auto* box = button->GetComponent<engine::BoxCollider>();
  page->transform()->set_localScale(Vector3::zero());
  EXPECT_EQ(UICamera::Raycast(Screen(0, 0)), below);
  EXPECT_EQ(UICamera::Raycast(Screen(0, 0)), below);
  page->transform()->set_localScale(Vector3::one());
  EXPECT_EQ(UICamera::Raycast(Screen(0, 0)), button);
  page->transform()->set_localPosition({200, 0, 0});
  EXPECT_EQ(UICamera::Raycast(Screen(0, 0)), below);
  EXPECT_EQ(UICamera::Raycast(Screen(200, 0)), button);
  box->center = {-200, 0, 0};
  EXPECT_EQ(UICamera::Raycast(Screen(0, 0)), button);
  box->size = {10, 10, 0};
  EXPECT_EQ(UICamera::Raycast(Screen(0, 30)), below);
  EXPECT_EQ(UICamera::Raycast(Screen(0, 0)), button);
  page->transform()->set_localScale(Vector3::zero());
  EXPECT_EQ(UICamera::Raycast(Screen(0, 0)), below);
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


TEST_F(UICameraTest, TheEventCameraSitsOnAnOrthographicEngineCamera) {
  engine::Camera* cam = camera->cachedCamera();
  ASSERT_NE(cam, nullptr);
  EXPECT_TRUE(cam->orthographic);
  EXPECT_FLOAT_EQ(cam->orthographicSize, 1);
  EXPECT_EQ(UICamera::mainCamera(), camera);
  // The view follows the engine camera: a narrower viewport narrows the screen area it maps.
  cam->rect = {0.5f, 0, 0.5f, 1};
  Vector3 w = root->transform()->InverseTransformPoint(UICamera::ScreenToWorld({480, 480}));
  EXPECT_NEAR(w.x, 0, 1e-3);
  EXPECT_NEAR(UICamera::WorldToScreen(root->transform()->TransformPoint({0, 0, 0})).x, 480, 1e-3);
}

// A perspective scene camera behind the UI, taking events for the cards of the 3D scene.
class SceneCameraTest : public UICameraTest {
 protected:
  SceneCameraTest() {
    engine::LayerMask::SetLayerName(8, "Scene");
    camera->cachedCamera()->cullingMask = 1 << 5;  // "UI"
    camera->cachedCamera()->depth = 1;
    engine::GameObject* go = engine::GameObject::Create("SceneCamera");
    go->transform()->set_position({0, 0, -10});
    sceneCam = go->AddComponent<engine::Camera>();
    sceneCam->cullingMask = 1 << 8;
    sceneCam->depth = -1;
    sceneEvents = go->AddComponent<UICamera>();
    sceneEvents->eventType = UICamera::EventType::World_3D;
  }
  ~SceneCameraTest() override { engine::LayerMask::ResetNames(); }

  engine::GameObject* Card(const char* name, Vector3 pos, Vector3 size) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->set_layer(8);
    go->transform()->set_position(pos);
    go->AddComponent<engine::BoxCollider>()->size = size;
    return go;
  }

  engine::Camera* sceneCam = nullptr;
  UICamera* sceneEvents = nullptr;
};

TEST_F(SceneCameraTest, EachCameraSeesOnlyItsLayersAndTheTopOneGoesFirst) {
  engine::GameObject* button = Box("Button", {0, 0, 0}, 100, 50, 1);
  button->set_layer(5);
  engine::GameObject* card = Card("Card", {0, 0, 0}, {4, 4, 0});
  EventLog* bl = Log(button);
  EventLog* cl = Log(card);
  struct Row {
    const char* name;
    Vector2 point;
    int buttonLayer;
    engine::GameObject* expected;
    UICamera* camera;
  };
  const Row rows[] = {
      {"the UI covers the scene", Screen(0, 0), 5, button, camera},
      {"beside the button the scene takes it", Screen(0, 100), 5, card, sceneEvents},
      {"a button on no camera's layer", Screen(0, 0), 9, card, sceneEvents},
      {"outside the card", Screen(0, 300), 5, nullptr, nullptr},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    button->set_layer(r.buttonLayer);
    UICamera::current = nullptr;
    EXPECT_EQ(UICamera::Raycast(r.point), r.expected);
    EXPECT_EQ(UICamera::current, r.camera);
    if (r.camera) {
      EXPECT_EQ(UICamera::currentCamera.get(), r.camera->cachedCamera());
    }
  }
  button->set_layer(5);
  UITestDriver::TapAt(Screen(0, 100));
  EXPECT_TRUE(bl->events.empty());

  EXPECT_EQ(cl->events, (std::vector<std::string>{"press", "select", "release", "click"}));
  // The hit lies on the card's plane, where the scene camera's ray met it:
  // 100 of 480 pixels up a 60-degree view, 10 units away.
  EXPECT_NEAR(UICamera::lastHit.point.z, 0, 1e-4);
  EXPECT_NEAR(UICamera::lastHit.point.y, 100.0f / 480 * 10 * std::tan(engine::Mathf::PI / 6), 1e-3);
  EXPECT_EQ(UICamera::lastHit.collider.get(), card->GetComponent<engine::BoxCollider>());
  EXPECT_TRUE(UITestDriver::Tap(button)) << "by the UI camera";
}

TEST_F(SceneCameraTest, TheSceneCameraTakesTheNearestColliderOfAnyShape) {
  engine::GameObject* back = Card("Back", {0, 0, 5}, {6, 6, 0});
  engine::GameObject* front = Card("Front", {0, 0, 0}, {1, 1, 0});
  // A badge on the front card: a ball beside its face, nearer the camera.
  auto* badge = front->AddComponent<engine::SphereCollider>();
  badge->center = {1.5f, 0, -1};
  badge->radius = 0.5f;
  EXPECT_EQ(UICamera::Raycast(Screen(0, 0)), front);
  Vector2 at_badge = sceneCam->WorldToScreenPoint({1.5f, 0, -1});
  EXPECT_EQ(UICamera::Raycast(at_badge), front);
  EXPECT_EQ(UICamera::lastHit.collider.get(), badge);
  EXPECT_FALSE(UITestDriver::Tap(back)) << "its centre, seen through the scene camera, is under the front card";
  Vector2 beside = sceneCam->WorldToScreenPoint({2.5f, 2.5f, 5});
  EXPECT_EQ(UICamera::Raycast(beside), back);
  sceneEvents->eventReceiverMask = 0;
  EXPECT_EQ(UICamera::Raycast(beside), nullptr) << "the event mask narrows the camera's layers";
}

// The batch hit test answers as a tap's own: a screen of the cases above (a mask over part of
// it, panels above widget depths, ties in tree order, a holder ranking by its widgets, a clipped
// window, a page hidden at zero scale, a collider switched off, the scene's cards and badge under
// the UI, a box turned in the screen's plane), tried on a grid of points over the screen and
// beyond its edge; the touch state stays.
TEST_F(SceneCameraTest, TheBatchHitTestAnswersAsATapDoesAtEveryPoint) {
  engine::GameObject* button = Box("Button", {0, 0, 0}, 100, 50, 1);
  button->set_layer(5);
  Box("Under", {-150, 200, 0}, 200, 200, 2)->set_layer(5);
  engine::GameObject* mask = Box("Mask", {-150, 250, 0}, 300, 100, 9);
  mask->set_layer(5);
  Box("First", {150, 200, 0}, 100, 100, 3)->set_layer(5);
  Box("Second", {170, 220, 0}, 100, 100, 3)->set_layer(5);
  Box("Off", {0, -100, 0}, 150, 150, 20)->GetComponent<engine::BoxCollider>()->enabled = false;
  // Turned in the screen's plane: its box across the view is wider than it.
  engine::GameObject* tilted = Box("Tilted", {-200, -150, 0}, 160, 30, 6);
  tilted->set_layer(5);
  tilted->transform()->set_localEulerAngles({0, 0, 35});
  auto* popup = engine::GameObject::Create("Popup", root->transform())->AddComponent<UIPanel>();
  popup->set_depth(4);
  popup->set_clipping(UIPanel::Clipping::SoftClip);
  popup->set_baseClipRegion({0, -300, 300, 200});
  engine::GameObject* holder = engine::GameObject::Create("Holder", popup->transform());
  holder->set_layer(5);
  holder->transform()->set_localPosition({0, -300, 0});
  holder->AddComponent<engine::BoxCollider>()->size = {400, 100, 0};
  auto* icon = engine::GameObject::Create("Icon", holder->transform())->AddComponent<UITexture>();
  icon->SetDimensions(100, 100);
  // A panel that clips nothing inside the clipping one: the clip above it holds its widgets too.
  auto* inner = engine::GameObject::Create("Inner", popup->transform())->AddComponent<UIPanel>();
  inner->set_depth(6);
  Box("Nested", {0, -360, 0}, 500, 40, 40, inner->gameObject())->set_layer(5);
  engine::GameObject* page = Child("Page");
  Box("PageButton", {0, 300, 0}, 200, 100, 30, page)->set_layer(5);
  page->transform()->set_localScale(Vector3::zero());
  Card("Card", {0, 0, 0}, {4, 4, 0});
  engine::GameObject* back = Card("Back", {0, 0, 5}, {12, 12, 0});
  auto* badge = back->AddComponent<engine::SphereCollider>();
  badge->center = {-3, -3, -1};
  badge->radius = 1;
  player.StepFrame(0.1f);

  std::vector<Vector2> points;
  for (float y = -40; y <= 1000; y += 20)
    for (float x = -40; x <= 680; x += 20) points.push_back({x, y});
  points.push_back(sceneCam->WorldToScreenPoint({-3, -3, 4}));
  UICamera::current = nullptr;
  UICamera::lastHit = {};
  std::vector<engine::GameObject*> taken(points.size(), button);
  UICamera::RaycastEach(points, taken);
  EXPECT_EQ(UICamera::current, nullptr) << "a look leaves the touch state";
  EXPECT_EQ(UICamera::lastHit.collider.get(), nullptr);
  std::vector<std::string> met;
  for (size_t i = 0; i < points.size(); ++i) {
    engine::GameObject* tap = UICamera::Raycast(points[i]);
    EXPECT_EQ(taken[i], tap) << "at " << points[i].x << "," << points[i].y;
    if (tap && std::find(met.begin(), met.end(), tap->name()) == met.end()) met.push_back(tap->name());
  }
  std::sort(met.begin(), met.end());
  // Every case answers somewhere on the grid.
  EXPECT_EQ(met, (std::vector<std::string>{"Back", "Button", "Card", "First", "Holder", "Mask", "Nested", "Second", "Tilted", "Under"}));
}

// The same on a crowded screen, where a pick tries few of the colliders at each point: many
// boxes of every size overlapping at all depths (a mask over the whole screen, grounds, rows
// and icons, some meeting edge to edge, some turned or switched off), some in clipping panels
// and a panel above them, holders ranked by their children's widgets, objects of two boxes, some
// moved first among their siblings, and the scene's cards in depth. Tried at a grid of points, at each
// box's edges and corners and beyond the screen; with the scene camera in perspective and then
// orthographic, and with the UI camera turned off the screen's axis (no ray along it).
TEST_F(SceneCameraTest, TheBatchHitTestAnswersAsATapDoesOnACrowdedScreen) {
  uint32_t seed = 12345;
  auto next = [&seed](int below) {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<int>((seed >> 8) % static_cast<uint32_t>(below));
  };
  auto* list = engine::GameObject::Create("List", root->transform())->AddComponent<UIPanel>();
  list->set_depth(3);
  list->set_clipping(UIPanel::Clipping::SoftClip);
  list->set_baseClipRegion({0, 0, 400, 500});
  auto* over = engine::GameObject::Create("Over", list->transform())->AddComponent<UIPanel>();
  over->set_depth(7);
  std::vector<engine::GameObject*> boxes;
  Box("Mask", {0, 330, 0}, 640, 300, 0)->set_layer(5);
  // A row slid far off the screen, and a strip reaching past both sides of it.
  Box("Far", {3000, 0, 0}, 200, 80, 10)->set_layer(5);
  Box("Strip", {0, -440, 0}, 4000, 30, 11)->set_layer(5);
  int before = 0;  // the last one's width
  for (int i = 0; i < 160; ++i) {
    engine::GameObject* parent = i % 5 == 1 ? list->gameObject() : i % 7 == 2 ? over->gameObject() : nullptr;
    const int w = i % 11 == 0 ? 300 + next(300) : 20 + next(120);
    const int h = i % 13 == 0 ? 300 + next(500) : 20 + next(120);
    // Every fourth one put edge to edge with the one before it.
    const bool beside = i % 4 == 3 && !boxes.empty();
    const Vector3 at = beside ? boxes.back()->transform()->localPosition() + Vector3(static_cast<float>(before + w) / 2, 0, 0)
                              : Vector3(static_cast<float>(next(720) - 360), static_cast<float>(next(1040) - 520), 0);
    before = w;
    engine::GameObject* b = nullptr;
    if (i % 23 == 6) {
      // A holder: ranked by its child's widget, not by a switched-off one or an inactive one of
      // lower depths beside it.
      b = Child("B" + std::to_string(i), parent);
      b->transform()->set_localPosition(at);
      b->AddComponent<engine::BoxCollider>()->size = {static_cast<float>(w), static_cast<float>(h), 0};
      const int depth = next(12);
      auto* shown = Child("Shown", b)->AddComponent<UITexture>();
      shown->SetDimensions(w, h);
      shown->set_depth(depth);
      auto* off = Child("Off", b)->AddComponent<UITexture>();
      off->set_depth(depth - 3);
      off->set_enabled(false);
      engine::GameObject* hidden = Child("Hidden", b);
      hidden->AddComponent<UITexture>()->set_depth(depth - 5);
      hidden->SetActive(false);
    } else {
      b = Box("B" + std::to_string(i), at, w, h, next(12), parent);
    }
    b->set_layer(5);
    if (i % 29 == 8) {
      // A second box of the same object, nearer the camera and half over the first: the nearer
      // hit is the one its clips are asked at.
      auto* near = b->AddComponent<engine::BoxCollider>();
      near->center = {static_cast<float>(w) / 2, 0, -2};
      near->size = {static_cast<float>(w), static_cast<float>(h), 0};
    }
    // Some moved first among their siblings: the tree's order is not the colliders' order.
    if (i % 9 == 4) b->transform()->SetAsFirstSibling();
    if (i % 17 == 5) b->transform()->set_localEulerAngles({0, 0, static_cast<float>(10 + next(60))});
    if (i % 19 == 4) b->GetComponent<engine::BoxCollider>()->enabled = false;
    boxes.push_back(b);
  }
  for (int i = 0; i < 6; ++i)
    Card(("Card" + std::to_string(i)).c_str(), {static_cast<float>(i - 3), static_cast<float>(i % 3 - 1), static_cast<float>(i)},
         {2.5f, 2.5f, 0});
  player.StepFrame(0.1f);

  std::vector<Vector2> points;
  for (float y = -30; y <= 990; y += 20)
    for (float x = -30; x <= 670; x += 20) points.push_back({x, y});
  for (engine::GameObject* b : boxes) {
    const engine::Bounds box = b->GetComponent<engine::BoxCollider>()->bounds();
    for (float x : {box.min().x, box.center.x, box.max().x})
      for (float y : {box.min().y, box.center.y, box.max().y})
        points.push_back(camera->WorldToScreenPoint({x, y, 0}));
  }
  struct Case {
    const char* name;
    bool sceneOrthographic;
    float uiTurn;  // degrees about the screen's upward axis
  };
  for (const Case& c : {Case{"perspective scene", false, 0}, Case{"orthographic scene", true, 0},
                        Case{"UI turned off the axis", false, 20}}) {
    sceneCam->orthographic = c.sceneOrthographic;
    camera->transform()->set_localEulerAngles({0, c.uiTurn, 0});
    std::vector<engine::GameObject*> taken(points.size());
    UICamera::RaycastEach(points, taken);
    size_t differ = 0, ui = 0, scene = 0;
    for (size_t i = 0; i < points.size(); ++i) {
      engine::GameObject* tap = UICamera::Raycast(points[i]);
      if (taken[i] != tap && ++differ <= 5)
        ADD_FAILURE() << c.name << ": at " << points[i].x << "," << points[i].y << " "
                      << (taken[i] ? taken[i]->name() : "none") << " where a tap takes " << (tap ? tap->name() : "none");
      if (tap && tap->layer() == 5) ++ui;
      if (tap && tap->layer() == 8) ++scene;
    }
    EXPECT_EQ(differ, 0u) << c.name;
    // Both cameras answer somewhere (the scene's cards show between the boxes).
    EXPECT_GT(ui, 0u) << c.name;
    EXPECT_GT(scene, 0u) << c.name;
  }
}

TEST_F(UICameraTest, TouchesShowInTheEnginesInput) {
  engine::GameObject* b = Box("B", {50, 20, 0}, 100, 100, 1);
  Vector3 seen;
  bool up = false;
  int count = -1;
  UIEventListener::Get(b)->onClick = [&](engine::GameObject*) {
    seen = engine::Input::mousePosition();
    up = engine::Input::GetMouseButtonUp(0);
    count = engine::Input::touchCount();
  };
  UITestDriver::Tap(b);
  EXPECT_NEAR(seen.x, Screen(50, 20).x, 1e-3);
  EXPECT_NEAR(seen.y, Screen(50, 20).y, 1e-3);
  EXPECT_TRUE(up);
  EXPECT_EQ(count, 1);
  UITestDriver::PressAt(Screen(0, 0), 0);
  UITestDriver::PressAt(Screen(100, 0), 1);
  player.StepFrame(0.1f);
  EXPECT_EQ(engine::Input::touchCount(), 2);
  EXPECT_NEAR(engine::Input::GetTouch(1).position.x, Screen(100, 0).x, 1e-3);
}

TEST_F(UICameraTest, ThePointerHoversInAndOut) {
  engine::GameObject* a = Box("A", {-100, 0, 0}, 100, 100, 1);
  engine::GameObject* b = Box("B", {100, 0, 0}, 100, 100, 1);
  EventLog* al = Log(a);
  EventLog* bl = Log(b);
  EXPECT_TRUE(UITestDriver::Hover(a));
  UITestDriver::Hover(a);
  EXPECT_EQ(al->events, std::vector<std::string>{"hover"}) << "once per entry";
  UITestDriver::Hover(b);
  UITestDriver::HoverAt(Screen(0, 300));
  EXPECT_EQ(al->events, (std::vector<std::string>{"hover", "unhover"}));
  EXPECT_EQ(bl->events, (std::vector<std::string>{"hover", "unhover"}));
  EXPECT_EQ(UICamera::hoveredObject.get(), nullptr);
  // A finger pressing elsewhere takes the hover look away.
  UITestDriver::Hover(a);
  UITestDriver::PressAt(Screen(100, 0));
  EXPECT_EQ(al->events.back(), "unhover");
  // While a finger is down the pointer hovers nothing.
  bl->events.clear();
  UITestDriver::HoverAt(Screen(-100, 0));
  EXPECT_EQ(al->events.back(), "unhover");
  UITestDriver::Release();
  // The mouse let go over a button hovers it again.
  al->events.clear();
  UITestDriver::PressAt(Screen(-100, 0), -1);
  UITestDriver::ReleaseAt(Screen(-100, 0), -1);
  EXPECT_EQ(al->events, (std::vector<std::string>{"press", "select", "release", "click", "hover"}));
}

TEST_F(UICameraTest, AButtonShowsItsHoverColour) {
  engine::GameObject* go = Box("Ok", {0, 0, 0}, 100, 100, 1);
  auto* button = go->AddComponent<UIButton>();
  auto* widget = go->GetComponent<UIWidget>();
  UITestDriver::Hover(go);
  EXPECT_EQ(widget->color(), button->hover);
  UITestDriver::HoverAt(Screen(0, 400));
  EXPECT_EQ(widget->color(), Color::white());
  button->set_isEnabled(false);
  UITestDriver::HoverAt(Screen(0, 0));
  EXPECT_EQ(widget->color(), button->disabledColor) << "a disabled button takes no hover";
}

TEST_F(UICameraTest, AWheelTurnGoesToWhatIsUnderThePointer) {
  engine::GameObject* a = Box("A", {0, 0, 0}, 100, 100, 1);
  EventLog* al = Log(a);
  float got = 0;
  UIEventListener::Get(a)->onScroll = [&](engine::GameObject*, float d) { got = d; };
  EXPECT_TRUE(UITestDriver::Scroll(a, -2));
  EXPECT_EQ(al->events, std::vector<std::string>{"scroll:-2"});
  EXPECT_FLOAT_EQ(got, -2);
  UITestDriver::ScrollAt(Screen(0, 300), 3);
  EXPECT_EQ(al->events.size(), 1u);
}

TEST_F(UICameraTest, ADraggedCardEntersAndLeavesADropSlot) {
  // The card follows the finger (a drag object on itself) and carries a
  // kinematic body with a trigger; the slot is a plain collider.
  engine::GameObject* card = Box("Card", {-200, 0, 0}, 100, 100, 2);
  card->GetComponent<engine::BoxCollider>()->isTrigger = true;
  card->AddComponent<engine::Rigidbody>()->isKinematic = true;
  auto* drag = card->AddComponent<UIDragObject>();
  drag->target = card->transform();
  drag->dragEffect = UIDragObject::DragEffect::None;
  engine::GameObject* slot = Box("Slot", {100, 0, 0}, 100, 100, 1);
  std::vector<std::string> events;
  EventLog* cl = Log(card);
  EventLog* sl = Log(slot);
  auto take = [&](const char* who, EventLog* log) {
    for (const std::string& e : log->events) events.push_back(std::string(who) + " " + e);
    log->events.clear();
  };
  UITestDriver::PressAt(Screen(-200, 0));
  // Right in steps of 50 pixels, a physics step after each move.
  for (int x = -150; x <= 300; x += 50) {
    UITestDriver::MoveTo(Screen(static_cast<float>(x), 0));
    player.StepFrame(engine::Time::fixedDeltaTime());
    take("card", cl);
    take("slot", sl);
    events.push_back("at " + std::to_string(x));
  }
  UITestDriver::ReleaseAt(Screen(300, 0));
  take("card", cl);
  take("slot", sl);
  EXPECT_NEAR(card->transform()->localPosition().x, 300, 1e-3);
  const std::vector<std::string> expected = {
      "card press", "card select", "card dragstart", "card drag", "at -150", "card drag", "at -100", "card drag",
      "at -50",
      // The card's edge (x + 50) reaches the slot's (50).
      "card drag", "card enter:Slot", "slot enter:Card", "at 0", "card drag", "at 50", "card drag", "at 100",
      "card drag", "at 150", "card drag", "at 200",
      // Edges meet again at x = 200; apart at 250.
      "card drag", "card exit:Slot", "slot exit:Card", "at 250", "card drag", "at 300", "card dragend",
      // The card followed the finger, so it lies under the release.
      "card drop:Card", "card release"};
  EXPECT_EQ(events, expected);
}

}  // namespace
}  // namespace uikit
