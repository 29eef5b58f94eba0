/*
 * Steps an object towards its target each frame, snaps it there once close, then disables itself
 * and runs the finish callbacks. Begin aims the same component again for another run.
 */
#include "uikit/spring_position.h"

#include "engine/game_object.h"
#include "engine/time.h"
#include "uikit/ui_math.h"
#include "uikit/ui_scroll_view.h"

namespace uikit {

SpringPosition* SpringPosition::Begin(engine::GameObject* go, Vector3 pos, float strength) {
  auto* sp = go->GetOrAddComponent<SpringPosition>();
  sp->target = pos;
  sp->strength = strength;
  sp->onFinished.clear();
  if (!sp->enabled()) sp->set_enabled(true);
  return sp;
}

void SpringPosition::Start() {}

void SpringPosition::Update() {
  float dt = ignoreTimeScale ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
  engine::Transform* t = transform();
  Vector3 before = worldSpace ? t->position() : t->localPosition();
  Vector3 now = UIMath::SpringLerp(before, target, strength, dt);
  bool done = (target - now).sqrMagnitude() < 0.0001f;
  if (done) now = target;
  if (worldSpace) t->set_position(now); else t->set_localPosition(now);
  if (updateScrollView) {
    if (auto* sv = gameObject()->GetComponentInParent<UIScrollView>()) sv->UpdateScrollbars(true);
  }
  if (!done) return;
  // Disabled before the callbacks run, so one that calls Begin on this object leaves the spring
  // enabled.
  set_enabled(false);
  // Put back afterwards, so a spring finishing inside another's callback does not lose the outer
  // one.
  SpringPosition* prev = current;
  current = this;
  EventDelegate::Execute(onFinished);
  current = prev;
}

}  // namespace uikit
