#pragma once
// Touch and typing for tests and the headless client: taps, presses, drags
// on an object (by path or pointer) or at a screen point, fed through the
// kit's camera exactly as a finger would be: whatever collider is on top at
// that point gets the touch.
#include <string_view>

#include "engine/game_object.h"
#include "uikit/ui_types.h"

namespace uikit {

class UIInput;

class UITestDriver {
 public:
  // An active object by name or path ("Root/Panel/Button"); null when none.
  static engine::GameObject* Find(std::string_view path);
  // The screen point at the centre of the object's collider (else its widget, else its position),
  // through the event camera that sees the object's layer.
  static Vector2 ScreenPointOf(engine::GameObject* go);

  // Press and release at the object's point. Returns whether the object
  // (rather than something covering it) was hit.
  static bool Tap(engine::GameObject* go, int touchId = 0);
  static bool Tap(std::string_view path, int touchId = 0);
  static void TapAt(Vector2 screen, int touchId = 0);

  static bool Press(engine::GameObject* go, int touchId = 0);
  static void PressAt(Vector2 screen, int touchId = 0);
  static void MoveTo(Vector2 screen, int touchId = 0);
  // Releases where the touch is now, or at a point.
  static void Release(int touchId = 0);
  static void ReleaseAt(Vector2 screen, int touchId = 0);

  // Press on the object, move by `delta` pixels in `steps` equal moves, release.
  static bool Drag(engine::GameObject* go, Vector2 delta, int steps = 4, int touchId = 0);
  static void DragAt(Vector2 from, Vector2 delta, int steps = 4, int touchId = 0);

  // The pointer moving over the object (or a point) with nothing pressed.
  static bool Hover(engine::GameObject* go);
  static void HoverAt(Vector2 screen);
  // A wheel turn over the object (or a point).
  static bool Scroll(engine::GameObject* go, float delta);
  static void ScrollAt(Vector2 screen, float delta);

  // Selects the input, types the text (through its validation) and deselects it.
  static void Type(UIInput* input, std::string_view text, bool submit = false);
  static bool Type(std::string_view path, std::string_view text, bool submit = false);
};

}  // namespace uikit
