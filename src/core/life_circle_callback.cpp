/*
 * Attaches the hook components to scene objects and leads clip events back to callbacks. AddEvent
 * stores the callback under a running number and puts the same number into the clip's event;
 * onAnimationEvent finds the callback by it.
 */
#include "core/life_circle_callback.h"

#include <algorithm>
#include <stdexcept>

LifeCircleCallback* LifeCircleCallback::Get(engine::GameObject* go) { return go->GetOrAddComponent<LifeCircleCallback>(); }

// Must be the same name as functionName in AddEvent, by which the event finds its receiver.
AnimationEventUtil::AnimationEventUtil() { RegisterMethod("onAnimationEvent", &AnimationEventUtil::onAnimationEvent); }

AnimationEventUtil* AnimationEventUtil::Get(engine::Animation* anim) {
  return anim->gameObject()->GetOrAddComponent<AnimationEventUtil>();
}

engine::AnimationClip* AnimationEventUtil::FindClip(std::string_view anim) const {
  engine::Animation* animation = GetComponent<engine::Animation>();
  engine::AnimationClip* clip = animation ? animation->GetClip(anim) : nullptr;
  if (clip == nullptr) throw std::runtime_error("animation clip not found");
  return clip;
}

void AnimationEventUtil::AddEvent(std::string_view anim, float time, AnimationEventUtilDelegate callback) {
  engine::AnimationClip* clip = FindClip(anim);
  if (!callback) return;
  if (time < 0) time = clip->length();
  engine::AnimationEvent event;
  // A 2 second clip at 30 frames per second fires at about 1.967 at the latest.
  event.time = std::min(time, clip->length() - 1.0f / clip->frameRate());
  event.functionName = "onAnimationEvent";
  event.intParameter = mEventCount;
  event.messageOptions = engine::SendMessageOptions::RequireReceiver;
  mCallbacks.get()[mEventCount] = std::move(callback);
  clip->AddEvent(event);
  ++mEventCount;
}

void AnimationEventUtil::onAnimationEvent(int count) {
  auto it = mCallbacks->find(count);
  // A number without a callback is ignored.
  if (it != mCallbacks->end() && it->second) it->second();
}
