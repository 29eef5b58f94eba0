#include "store/draw/anim_queue.h"

#include "engine/game_object.h"
#include "engine/time.h"

// A copy starts its own timeline: units are shared with their closures, the clock is not.
AnimQueue::AnimQueue(const AnimQueue& o) : engine::Behaviour(o), _animationList(o._animationList) {}

void AnimQueue::Play() {
  OnPlay();
  gameObject()->SetActive(true);
}

void AnimQueue::Initialize() {
  OnInit();
  for (const AnimUnitPtr& unit : _animationList) {
    OnInit(*unit);
    if (unit->onInit) unit->onInit(*unit);
    unit->Init();
  }
}

void AnimQueue::Tick() {
  // By index and by a held unit, so that a callback that edits the list cannot leave a dangling walk.
  for (size_t i = 0; i < _animationList.size(); ++i) {
    const AnimUnitPtr unit = _animationList[i];
    if (!unit->isBegin() && _passTime >= unit->delay()) {
      if (unit->onBegin) unit->onBegin(*unit);
      unit->Play();
      OnPlay(*unit);
    }
    if (unit->duration() > 0 && unit->isBegin() && !unit->isEnd() && _passTime >= unit->delay() + unit->duration()) {
      if (unit->onEnd) unit->onEnd(*unit);
      unit->Finish();
    }
  }
  _passTime += engine::Time::deltaTime();
}

void AnimQueue::Reset() {
  OnReset();
  for (const AnimUnitPtr& unit : _animationList) unit->Reset();
  _passTime = 0;
}

AnimUnitPtr AnimAt(float delay, BaseAnimUint::Callback begin, float duration, BaseAnimUint::Callback end) {
  auto unit = std::make_shared<BaseAnimUint>();
  unit->set_delay(delay);
  unit->set_duration(duration);
  unit->onBegin = std::move(begin);
  unit->onEnd = std::move(end);
  return unit;
}
