#pragma once
// Keys as the game polls them once per frame. The device (or a test) presses a
// key between frames; it reads as down in the next frame and up in the one after.
// Fingers and the pointer are reported the same way (see the end of Input).
#include <set>
#include <vector>

#include "engine/math.h"

namespace engine {

enum class KeyCode { None = 0, Backspace = 8, Tab = 9, Return = 13, Escape = 27, Space = 32, Menu = 319 };

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position;       // screen pixels, origin bottom left
  Vector2 deltaPosition;  // since the last report
  float deltaTime = 0;    // real seconds since the last report
  int tapCount = 1;
  TouchPhase phase = TouchPhase::Began;
};

class Input {
 public:
  static bool GetKeyDown(KeyCode key) { return down_.count(key) > 0; }
  static bool GetKeyUp(KeyCode key) { return up_.count(key) > 0; }
  static bool GetKey(KeyCode key) { return down_.count(key) > 0; }
  static bool anyKeyDown() { return !down_.empty(); }

  static void PressKey(KeyCode key) { queued_.insert(key); }

  // The player's part, at the start and end of each frame.
  static void BeginFrame();
  static void EndFrame();
  static void Reset();

 private:
  static inline std::set<KeyCode> queued_;
  static inline std::set<KeyCode> down_;
  static inline std::set<KeyCode> up_;
  static inline std::set<KeyCode> releasing_;

 public:
  // Fingers and the pointer. The device (or the kit's touch entry points)
  // reports each change at once; the phase stays readable through the next
  // frame, then moves on (Began and Moved become Stationary; an Ended touch
  // goes). The pointer stands where the last touch or hover was reported.
  // Mouse button 0 follows the fingers: held while one is down, down or up
  // from the report through the next frame.
  static Vector3 mousePosition() { return pointer_.position; }
  static Vector2 mouseScrollDelta() { return pointer_.scroll; }
  static int touchCount() { return static_cast<int>(pointer_.touches.size()); }
  // A default touch for an index out of range.
  static Touch GetTouch(int index);
  static const std::vector<Touch>& touches() { return pointer_.touches; }
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static bool touchSupported() { return true; }
  static inline bool multiTouchEnabled = true;

  static void ReportTouchBegan(int fingerId, Vector2 position);
  static void ReportTouchMoved(int fingerId, Vector2 position);
  static void ReportTouchEnded(int fingerId, Vector2 position, bool canceled = false);
  // The pointer moved with no finger down (a hover).
  static void ReportPointer(Vector2 position);
  // A scroll wheel turned; readable through the next frame.
  static void ReportScroll(Vector2 delta);

 private:
  struct PointerState {
    Vector3 position;
    Vector2 scroll;
    bool scroll_fresh = false;
    std::vector<Touch> touches;
    std::vector<bool> fresh;        // reported since the last frame began
    std::vector<double> reported;   // real time of the last report
    bool down_pending = false, down_now = false;
    bool up_pending = false, up_now = false;
  };
  static Touch* FindTouch(int fingerId);
  static void BeginPointerFrame();
  static void ResetPointer();
  static PointerState pointer_;
};

}  // namespace engine
