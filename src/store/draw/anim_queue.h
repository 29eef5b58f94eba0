#pragma once
// A timeline of timed units on one clock of scaled frame time: each unit
// begins when the clock reaches its delay and, with a positive duration, ends
// when it reaches delay plus duration. The reveals of the card draw are made
// of such units.
#include <functional>
#include <memory>
#include <vector>

#include "engine/behaviour.h"
#include "engine/object.h"

enum class AnimType : int32_t { AnimNone = 0 };

class BaseAnimUint {
 public:
  using Callback = std::function<void(BaseAnimUint&)>;
  virtual ~BaseAnimUint() = default;

  AnimType type() const { return _type; }
  void set_type(AnimType t) { _type = t; }
  float delay() const { return _delay; }
  void set_delay(float d) { _delay = d; }
  float duration() const { return _duration; }
  void set_duration(float d) { _duration = d; }
  engine::GameObject* target() const { return _target.get(); }
  void set_target(engine::GameObject* go) { _target = go; }

  bool isBegin() const { return _begin; }
  // A unit without a positive duration never ends.
  bool isEnd() const { return _end && _duration > 0; }
  bool isPlay() const { return _begin && !isEnd(); }

  virtual void Init() {}
  virtual void Play() { _begin = true; }
  virtual void Finish() { _end = true; }
  virtual void Reset() { _begin = _end = false; }

  Callback onInit;
  Callback onBegin;
  Callback onEnd;

 private:
  AnimType _type = AnimType::AnimNone;
  float _delay = 0;
  float _duration = -1.0f;
  engine::Ref<engine::GameObject> _target;
  bool _begin = false;
  bool _end = false;
};
using AnimUnitPtr = std::shared_ptr<BaseAnimUint>;

class AnimQueue : public engine::Behaviour {
 public:
  AnimQueue() = default;
  AnimQueue(const AnimQueue& o);

  void AddAnim(AnimUnitPtr anim) { _animationList.push_back(std::move(anim)); }
  void ClearAnim() { _animationList.clear(); }
  // Activates the queue's object: a queue made inactive starts on its first Play.
  virtual void Play();
  virtual void Stop() {}
  void Initialize();
  void Reset();
  // One tick: units fire by the clock, then the clock advances by the frame time.
  void Tick();

  float passTime() const { return _passTime; }
  const std::vector<AnimUnitPtr>& units() const { return _animationList; }

 protected:
  void Start() override { Initialize(); }
  void Update() override { Tick(); }

  virtual void OnInit(BaseAnimUint&) {}
  virtual void OnPlay(BaseAnimUint&) {}
  virtual void OnPlay() {}
  virtual void OnInit() {}
  virtual void OnReset() {}

  std::vector<AnimUnitPtr> _animationList;
  float _passTime = 0;
};

// A unit that acts once at `delay` (and, with a duration, again at its end).
AnimUnitPtr AnimAt(float delay, BaseAnimUint::Callback begin, float duration = -1.0f,
                   BaseAnimUint::Callback end = nullptr);
