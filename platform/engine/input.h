#pragma once
// Keys and sensors as the game polls them once per frame. The device (or a
// test) presses and releases keys between frames: a key pressed reads as down
// in the next frame and as held from then until it is released; the frame
// after its release reads it as up. A tap (PressKey) is a press and a release
// together: down and held for one frame, up in the one after.
// Fingers and the pointer are reported the same way (see the end of Input).
#include <set>
#include <utility>
#include <vector>

#include "engine/math.h"

namespace engine {

enum class KeyCode {
  None = 0,
  Backspace = 8,
  Tab = 9,
  Return = 13,
  Escape = 27,
  Space = 32,
  Alpha0 = 48, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  A = 97, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  UpArrow = 273, DownArrow, RightArrow, LeftArrow, Insert, Home, End,
  Menu = 319,
};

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
  // Pressed in this frame.
  static bool GetKeyDown(KeyCode key) { return down_.count(key) > 0; }
  // Released in this frame.
  static bool GetKeyUp(KeyCode key) { return up_.count(key) > 0; }
  // Held in this frame (including the frame of its press).
  static bool GetKey(KeyCode key) { return held_.count(key) > 0; }
  static bool anyKeyDown() { return !down_.empty(); }
  static bool anyKey() { return !held_.empty(); }

  // Between frames: a tap, or the two halves of a long press.
  static void PressKey(KeyCode key);
  static void HoldKey(KeyCode key);
  static void ReleaseKey(KeyCode key);

  // The device's acceleration in units of gravity (x right, y up the screen,
  // z out of it): (0, 0, -1) for a phone lying face up, until the device or a
  // test reports another reading.
  static Vector3 acceleration() { return acceleration_; }
  static void SetAcceleration(Vector3 a) { acceleration_ = a; }

  // The player's part, at the start and end of each frame.
  static void BeginFrame();
  static void EndFrame();
  static void Reset();

 private:
  enum class KeyEvent { Press, Release };

  static inline std::vector<std::pair<KeyCode, KeyEvent>> queued_;
  static inline std::set<KeyCode> down_;
  static inline std::set<KeyCode> up_;
  static inline std::set<KeyCode> held_;
  static inline Vector3 acceleration_{0, 0, -1};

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
