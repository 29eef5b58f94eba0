#include "engine/input.h"

namespace engine {

void Input::PressKey(KeyCode key) {
  queued_.emplace_back(key, KeyEvent::Press);
  queued_.emplace_back(key, KeyEvent::Release);
}

void Input::HoldKey(KeyCode key) { queued_.emplace_back(key, KeyEvent::Press); }

void Input::ReleaseKey(KeyCode key) { queued_.emplace_back(key, KeyEvent::Release); }

void Input::BeginFrame() {
  down_.clear();
  up_.clear();
  std::vector<std::pair<KeyCode, KeyEvent>> events = std::move(queued_);
  queued_.clear();
  // A key pressed and released between the same two frames stays held for
  // this frame: its release, and whatever that key does after it, waits a
  // frame. Other keys go on.
  std::set<KeyCode> waiting;
  for (auto [key, event] : events) {
    if (waiting.count(key)) {
      queued_.emplace_back(key, event);
    } else if (event == KeyEvent::Press) {
      if (held_.insert(key).second) down_.insert(key);
    } else if (down_.count(key)) {
      waiting.insert(key);
      queued_.emplace_back(key, event);
    } else if (held_.erase(key)) {
      up_.insert(key);
    }
  }
  BeginPointerFrame();
}

void Input::EndFrame() {
  // Between frames nothing reads as pressed or released this frame.
  down_.clear();
  up_.clear();
}

void Input::Reset() {
  queued_.clear();
  down_.clear();
  up_.clear();
  held_.clear();
  acceleration_ = Vector3(0, 0, -1);
  ResetPointer();
}

}  // namespace engine
