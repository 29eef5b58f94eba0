#pragma once
// Keys as the game polls them once per frame. The device (or a test) presses a
// key between frames; it reads as down in the next frame and up in the one after.
#include <set>

namespace engine {

enum class KeyCode { None = 0, Backspace = 8, Tab = 9, Return = 13, Escape = 27, Space = 32, Menu = 319 };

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
};

}  // namespace engine
