#pragma once
// Hooks for code that is not a behaviour: LifeCircleCallback relays a scene
// object's life-cycle calls to callbacks, AnimationEventUtil attaches
// callbacks to points in time of an animation clip.
#include <functional>
#include <map>
#include <string_view>

#include "engine/animation.h"
#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "engine/not_copied.h"

class LifeCircleCallback;
using LifeCircleCallbackDelegate = std::function<void(LifeCircleCallback*)>;

class LifeCircleCallback : public engine::Behaviour {
 public:
  // The one on `go`, added when there is none.
  static LifeCircleCallback* Get(engine::GameObject* go);

  engine::NotCopied<LifeCircleCallbackDelegate> onStart, onUpdate, onLateUpdate, onEnable, onDisable, onDestroy;

  void Start() override { Call(onStart); }
  void Update() override { Call(onUpdate); }
  void LateUpdate() override { Call(onLateUpdate); }
  void OnEnable() override { Call(onEnable); }
  void OnDisable() override { Call(onDisable); }
  void OnDestroy() override { Call(onDestroy); }

 private:
  void Call(const LifeCircleCallbackDelegate& cb) {
    if (cb) cb(this);
  }
};

using AnimationEventUtilDelegate = std::function<void()>;
template <class T>
using AnimationEventUtilDelegateWithParam = std::function<void(T)>;

class AnimationEventUtil : public engine::Behaviour {
 public:
  AnimationEventUtil();

  // The one on the animation's object, added when there is none.
  static AnimationEventUtil* Get(engine::Animation* anim);

  // Calls `callback` when the clip named `anim` passes `time` seconds (a
  // negative time: its end), at most one frame before the clip's end. Throws
  // std::runtime_error("animation clip not found") for an unknown clip.
  void AddEvent(std::string_view anim, float time, AnimationEventUtilDelegate callback);
  template <class T>
  void AddEvent(std::string_view anim, float time, AnimationEventUtilDelegateWithParam<T> callback, T param) {
    if (!callback) return;
    AddEvent(anim, time, [callback = std::move(callback), param = std::move(param)] { callback(param); });
  }

  // The receiver of the clip's events.
  void onAnimationEvent(int count);
  int eventCount() const { return mEventCount; }

 private:
  engine::AnimationClip* FindClip(std::string_view anim) const;

  int mEventCount = 0;
  engine::NotCopied<std::map<int, AnimationEventUtilDelegate>> mCallbacks;
};
