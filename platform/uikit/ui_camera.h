#pragma once
// Touch dispatch. An event camera sits on an engine camera and sees only the
// colliders on its camera's layers (and its own event mask). A touch goes to
// the cameras from the highest depth down; the first one whose ray meets a
// collider takes it. A UI camera picks, among the colliders its ray meets,
// the one drawn on top (highest widget depth, panel depth first), inside
// every clipping panel above it: whatever covers the point, such as a
// full-screen mask, takes the touch. A world camera picks the nearest
// collider. Every collider of an object counts.
//
// Events reach the object by name through SendMessage: OnPress(bool),
// OnSelect(bool), OnDragStart, OnDrag(Vector2 pixels), OnDragEnd,
// OnDrop(GameObject*), OnClick, OnDoubleClick, OnHover(bool) and
// OnScroll(float).
//
// Added to an object without a camera, the event camera brings the kit's 2D
// camera: orthographic, showing one world unit above and below its position
// (the UI root scales its content to fit), clip planes -10..10.
#include <map>
#include <span>
#include <string_view>
#include <vector>

#include "engine/behaviour.h"
#include "engine/camera.h"
#include "engine/collider.h"
#include "engine/game_object.h"
#include "uikit/ui_types.h"

namespace uikit {

// What an event camera's ray met.
struct UIRaycastHit {
  engine::Ref<engine::Collider> collider;
  Vector3 point;
  Vector3 normal;
  float distance = 0;
  int depth = 0;  // the widget depth it was sorted by (UI cameras)
};

class UICamera : public engine::Behaviour {
 public:
  enum class ClickNotification { None, Always, BasedOnDelta };
  // UI: the top widget's collider wins; World: the nearest collider.
  enum class EventType { World_3D, UI_3D };

  struct MouseOrTouch {
    int touchId = 0;     // fingers from 0; the mouse pointer below 0
    Vector2 pos;         // screen pixels, origin bottom left
    Vector2 lastPos;
    Vector2 delta;       // since the last event
    Vector2 totalDelta;  // since the press
    float pressTime = 0;
    engine::Ref<engine::GameObject> pressed;  // what took the press
    engine::Ref<engine::GameObject> current;  // what is under the touch
    engine::Ref<engine::GameObject> dragged;
    engine::Ref<UICamera> pressedCam;         // the camera that took the press
    bool dragStarted = false;
    ClickNotification clickNotification = ClickNotification::Always;
  };

  using RaycastHit = UIRaycastHit;

  UICamera() = default;
  UICamera(const UICamera&) = default;
  ~UICamera() override;

  // One touch at a time when off: presses by other fingers are ignored while one is down.
  static inline bool allowMultiTouch = true;
  static inline float touchDragThreshold = 40;   // pixels before a drag starts
  static inline float touchClickThreshold = 40;  // pixels of movement that cancel the click
  static inline float doubleClickTime = 0.25f;   // seconds of real time
  static inline MouseOrTouch* currentTouch = nullptr;
  static inline int currentTouchID = -100;
  // The event camera that took the last hit, and its engine camera.
  static inline UICamera* current = nullptr;
  static inline engine::Ref<engine::Camera> currentCamera;
  static inline engine::Ref<engine::GameObject> hoveredObject;
  static inline engine::Ref<engine::GameObject> selectedObject;
  // Receives a copy of every event sent.
  static inline engine::Ref<engine::GameObject> genericEventHandler;
  static inline RaycastHit lastHit;
  static inline Vector3 lastWorldPosition;
  static inline Vector2 lastTouchPosition;

  EventType eventType = EventType::UI_3D;
  // Layers this camera takes events from, within its camera's culling mask.
  int eventReceiverMask = -1;

  // The engine camera this one sits on (null before it woke up).
  engine::Camera* cachedCamera() const;
  // The layers whose colliders it sees.
  int eventMask() const;

  // The highest enabled UI camera (else the highest of any kind), or none
  // (then the view is centred on the origin, one unit per half screen).
  static UICamera* mainCamera();
  // Enabled event cameras, in the order they were enabled.
  static const std::vector<UICamera*>& list();
  Vector3 ScreenToWorldPoint(Vector2 screen) const;
  Vector2 WorldToScreenPoint(Vector3 world) const;
  // World units per screen pixel (at one unit of distance for a perspective camera).
  float worldUnitsPerPixel() const;
  static Vector3 ScreenToWorld(Vector2 screen);
  static Vector2 WorldToScreen(Vector3 world);
  static float WorldUnitsPerPixel();

  // The object whose collider takes a touch at this point, or null; sets
  // current, currentCamera and lastHit when something is hit.
  static engine::GameObject* Raycast(Vector2 screen);
  static bool isOverUI(Vector2 screen) { return Raycast(screen) != nullptr; }
  // What Raycast gives at each of `screens`, into `taken` (as many): one pass that places each
  // camera's colliders once for all the points, not once a point. A look, not a touch: the
  // touch state (current, currentCamera, lastHit) is left as it stands.
  static void RaycastEach(std::span<const Vector2> screens, std::span<engine::GameObject*> taken);

  // Raw touch input (the test driver and the device feed these); the engine's
  // Input sees the same fingers.
  static void ProcessPress(int touchId, Vector2 screen);
  static void ProcessMove(int touchId, Vector2 screen);
  static void ProcessRelease(int touchId, Vector2 screen);
  // The pointer moving with nothing pressed: OnHover(false) to what it left,
  // OnHover(true) to what it is over now. Ignored while a touch is down.
  static void ProcessHover(Vector2 screen);
  // A wheel turn over a point: OnScroll(delta) to what is under it.
  static void ProcessScroll(Vector2 screen, float delta);
  static int touchCount() { return static_cast<int>(Touches().size()); }
  static bool isDragging();
  static MouseOrTouch* GetTouch(int touchId);
  // Forgets every touch, selection and setting (a new scene or test).
  static void Reset();

  // Sends an event by name to an active object (and the generic handler).
  static void Notify(engine::GameObject* go, std::string_view name, const std::any& arg = {});

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  static std::map<int, MouseOrTouch>& Touches();
  static void SetSelection(engine::GameObject* go);
  static void SetHover(engine::GameObject* go, bool notify);
  // This camera's hit at a point, if any.
  engine::GameObject* RaycastThis(Vector2 screen, RaycastHit& hit) const;
};

}  // namespace uikit
