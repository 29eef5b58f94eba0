#pragma once
// Keys and sensors as the game polls them once per frame. The device (or a
// test) presses and releases keys between frames: a key pressed reads as down
// in the next frame and as held from then until it is released; the frame
// after its release reads it as up. A tap (PressKey) is a press and a release
// together: down and held for one frame, up in the one after.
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
  Menu = 319,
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
};

}  // namespace engine
