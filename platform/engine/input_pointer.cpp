/*
 * Turns finger, hover and scroll reports into state that can be polled at any moment. The Report
 * functions write straight into one shared pointer state and mark touches and scroll as fresh;
 * BeginPointerFrame, run at the end of BeginFrame, ages what is not fresh and clears the marks.
 * The touches, fresh and reported vectors run in parallel, so they must grow and shrink together.
 */
#include <algorithm>

#include "engine/input.h"
#include "engine/time.h"

namespace engine {

Input::PointerState Input::pointer_;

Touch* Input::FindTouch(int fingerId) {
  for (Touch& t : pointer_.touches)
    if (t.fingerId == fingerId) return &t;
  return nullptr;
}

Touch Input::GetTouch(int index) {
  if (index < 0 || index >= touchCount()) return {};
  return pointer_.touches[static_cast<size_t>(index)];
}

bool Input::GetMouseButton(int button) {
  if (button != 0) return false;
  return std::any_of(pointer_.touches.begin(), pointer_.touches.end(), [](const Touch& t) {
    return t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
  });
}

bool Input::GetMouseButtonDown(int button) { return button == 0 && (pointer_.down_pending || pointer_.down_now); }
bool Input::GetMouseButtonUp(int button) { return button == 0 && (pointer_.up_pending || pointer_.up_now); }

void Input::ReportTouchBegan(int fingerId, Vector2 position) {
  PointerState& p = pointer_;
  double now = Time::realtimeAsDouble();
  // Asked before the touch is added or restarted, because a touch in Began already counts as held
  // and would hide the press.
  bool none_held = !GetMouseButton(0);
  Touch* t = FindTouch(fingerId);
  // An id that is still listed, perhaps as Ended and not yet dropped, restarts in its own slot, so
  // one id never has two entries.
  if (!t) {
    p.touches.push_back({});
    p.fresh.push_back(true);
    p.reported.push_back(now);
    t = &p.touches.back();
  }
  size_t i = static_cast<size_t>(t - p.touches.data());
  *t = Touch{fingerId, position, Vector2::zero(), 0, 1, TouchPhase::Began};
  p.fresh[i] = true;
  p.reported[i] = now;
  p.position = position;
  if (none_held) p.down_pending = true;
}

void Input::ReportTouchMoved(int fingerId, Vector2 position) {
  PointerState& p = pointer_;
  Touch* t = FindTouch(fingerId);
  if (!t) {
    ReportTouchBegan(fingerId, position);
    return;
  }
  size_t i = static_cast<size_t>(t - p.touches.data());
  double now = Time::realtimeAsDouble();
  t->deltaPosition = position - t->position;
  t->deltaTime = static_cast<float>(now - p.reported[i]);
  t->position = position;
  // A finger that began and moved before any frame saw it still reads as begun.
  if (!(p.fresh[i] && t->phase == TouchPhase::Began)) t->phase = TouchPhase::Moved;
  p.fresh[i] = true;
  p.reported[i] = now;
  p.position = position;
}

void Input::ReportTouchEnded(int fingerId, Vector2 position, bool canceled) {
  PointerState& p = pointer_;
  Touch* t = FindTouch(fingerId);
  if (!t) return;
  size_t i = static_cast<size_t>(t - p.touches.data());
  double now = Time::realtimeAsDouble();
  t->deltaPosition = position - t->position;
  t->deltaTime = static_cast<float>(now - p.reported[i]);
  t->position = position;
  t->phase = canceled ? TouchPhase::Canceled : TouchPhase::Ended;
  p.fresh[i] = true;
  p.reported[i] = now;
  p.position = position;
  // Checked after the new phase is stored, so this finger no longer counts: with 0 and 1 down,
  // ending 0 notes no release, ending 1 does.
  if (!GetMouseButton(0)) p.up_pending = true;
}

void Input::ReportPointer(Vector2 position) { pointer_.position = position; }

void Input::ReportScroll(Vector2 delta) {
  pointer_.scroll = delta;
  pointer_.scroll_fresh = true;
}

void Input::BeginPointerFrame() {
  PointerState& p = pointer_;
  // What the last frame saw moves on; what was reported since stays for this one.
  size_t kept = 0;
  // Compacts the vectors in place, keeping their order. If 0 has ended and been seen while 1 has
  // just begun, 0 is skipped, 1 moves to index 0 and the length becomes 1.
  for (size_t i = 0; i < p.touches.size(); ++i) {
    Touch t = p.touches[i];
    if (!p.fresh[i]) {
      if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) continue;
      t.phase = TouchPhase::Stationary;
      t.deltaPosition = Vector2::zero();
    }
    p.touches[kept] = t;
    p.fresh[kept] = false;
    p.reported[kept] = p.reported[i];
    ++kept;
  }
  p.touches.resize(kept);
  p.fresh.resize(kept);
  p.reported.resize(kept);
  // The getters accept either flag, so a press reads as down from its report until the second
  // frame start after it.
  p.down_now = p.down_pending;
  p.down_pending = false;
  p.up_now = p.up_pending;
  p.up_pending = false;
  if (!p.scroll_fresh) p.scroll = Vector2::zero();
  p.scroll_fresh = false;
}

void Input::ResetPointer() {
  pointer_ = PointerState{};
  multiTouchEnabled = true;
}

}  // namespace engine
