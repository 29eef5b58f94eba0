#pragma once
// Touch dispatch. A touch goes to the topmost enabled box collider under it
// (highest widget depth, panel depth first); whatever covers the rest, such as
// a full-screen mask, takes the touch. Events reach the object by name through
// SendMessage: OnPress(bool), OnSelect(bool), OnDragStart, OnDrag(Vector2
// pixels), OnDragEnd, OnDrop(GameObject*), OnClick, OnDoubleClick.
//
// The camera is orthographic: it shows `orthographicSize` world units above
// and below its position, and the UI root scales its content to fit.
#include <map>
#include <string_view>

#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "uikit/box_collider.h"
#include "uikit/ui_types.h"

namespace uikit {

class UICamera : public engine::Behaviour {
 public:
  enum class ClickNotification { None, Always, BasedOnDelta };

  struct MouseOrTouch {
    int touchId = 0;
    Vector2 pos;         // screen pixels, origin bottom left
    Vector2 lastPos;
    Vector2 delta;       // since the last event
    Vector2 totalDelta;  // since the press
    float pressTime = 0;
    engine::Ref<engine::GameObject> pressed;  // what took the press
    engine::Ref<engine::GameObject> current;  // what is under the touch
    engine::Ref<engine::GameObject> dragged;
    bool dragStarted = false;
    ClickNotification clickNotification = ClickNotification::Always;
  };

  struct RaycastHit {
    engine::Ref<BoxCollider> collider;
    Vector3 point;
  };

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
  static inline UICamera* current = nullptr;
  static inline engine::Ref<engine::GameObject> hoveredObject;
  static inline engine::Ref<engine::GameObject> selectedObject;
  // Receives a copy of every event sent.
  static inline engine::Ref<engine::GameObject> genericEventHandler;
  static inline RaycastHit lastHit;
  static inline Vector3 lastWorldPosition;
  static inline Vector2 lastTouchPosition;

  float orthographicSize = 1;

  // The first enabled camera, or none (then the view is centred on the origin).
  static UICamera* mainCamera();
  static const std::vector<UICamera*>& list();
  Vector3 ScreenToWorldPoint(Vector2 screen) const;
  Vector2 WorldToScreenPoint(Vector3 world) const;
  // World units per screen pixel.
  float worldUnitsPerPixel() const;
  static Vector3 ScreenToWorld(Vector2 screen);
  static Vector2 WorldToScreen(Vector3 world);
  static float WorldUnitsPerPixel();

  // The object whose collider takes a touch at this point, or null.
  static engine::GameObject* Raycast(Vector2 screen);
  static bool isOverUI(Vector2 screen) { return Raycast(screen) != nullptr; }

  // Raw touch input (the test driver and the device feed these).
  static void ProcessPress(int touchId, Vector2 screen);
  static void ProcessMove(int touchId, Vector2 screen);
  static void ProcessRelease(int touchId, Vector2 screen);
  static int touchCount() { return static_cast<int>(Touches().size()); }
  static bool isDragging();
  static MouseOrTouch* GetTouch(int touchId);
  // Forgets every touch, selection and setting (a new scene or test).
  static void Reset();

  // Sends an event by name to an active object (and the generic handler).
  static void Notify(engine::GameObject* go, std::string_view name, const std::any& arg = {});

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  static std::map<int, MouseOrTouch>& Touches();
  static void SetSelection(engine::GameObject* go);
};

}  // namespace uikit
