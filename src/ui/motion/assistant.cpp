/*
 * Shows one model per animation and swaps them when the head, chest or leg area is clicked. Start
 * fills mModels and begins the looping idle; onClick picks a sound and an index, and playAnimation
 * hides the old model, shows the new one and times its end with a delay. mPreAnim and
 * mReturnToIdle carry the state from one call to the next. AssistantCreator loads the prefab and
 * places an instance under its own transform.
 */
#include "ui/motion/assistant.h"

#include "engine/animation.h"
#include "engine/bound_call.h"
#include "engine/box_collider.h"
#include "engine/debug.h"
#include "engine/instantiate.h"
#include "engine/resources.h"
#include "tween/audio/audio_manager.h"
#include "uikit/ui_event_listener.h"
#include "widgets/render/render_queue_fixer.h"

void Assistant::set_Depth(int value) {
  depth = value;
  if (auto* fixer = GetComponent<RenderQueueFixerInUIForModel>()) fixer->set_depth(value);
}

void Assistant::set_ColliderDepth(int value) {
  colliderDepth = value;
  for (auto* area : {_btnHead.get(), _btnChest.get(), _btnLeg.get()}) {
    // Only z changes, so the collider keeps its x and y centre; unset areas and areas without a
    // box are skipped.
    auto* box = area ? area->GetComponent<engine::BoxCollider>() : nullptr;
    if (box) box->center.z = static_cast<float>(value);
  }
}

void Assistant::Start() {
  for (auto* area : {_btnHead.get(), _btnChest.get(), _btnLeg.get()}) {
    if (!area) continue;
    uikit::UIEventListener::Get(area)->onClick =
        engine::Bind(this, [](Assistant* self, engine::GameObject* go) { self->onClick(go); });
  }
  // The position in _models is the key, so the list must follow the numeric order of
  // AnimationIndex. The map has to be filled before the idle call below looks up its model.
  for (size_t i = 0; i < _models.size(); ++i) mModels[static_cast<AnimationIndex>(i)] = _models[i];
  playAnimation(AnimationIndex::Idle, engine::WrapMode::Loop);
}

void Assistant::onClick(engine::GameObject* go) {
  const char* sound = nullptr;
  // An object that matches no area keeps this default: no sound, and the idle model played once.
  AnimationIndex index = AnimationIndex::Idle;
  if (go && go == _btnHead.get()) {
    sound = "audio/sound/xzs_touch_01";
    index = AnimationIndex::Head;
  } else if (go && go == _btnChest.get()) {
    sound = "audio/sound/xzs_touch_02";
    index = AnimationIndex::Chest;
  } else if (go && go == _btnLeg.get()) {
    sound = "audio/sound/xzs_touch_03";
    index = AnimationIndex::Leg;
  }
  if (sound) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayTalkSound(sound);
  }
  playAnimation(index, engine::WrapMode::Once);
}

void Assistant::playAnimation(AnimationIndex index, engine::WrapMode mode) {
  auto modelOf = [this](AnimationIndex i) -> engine::GameObject* {
    auto it = mModels.find(i);
    return it == mModels.end() ? nullptr : it->second.get();
  };
  // Replaying the same index leaves its model active instead of switching it off and on.
  if (index != mPreAnim) {
    if (engine::GameObject* previous = modelOf(mPreAnim)) previous->SetActive(false);
  }
  // A reaction that is cut short must not send the next one back to idle.
  if (mReturnToIdle) engine::Object::DestroyImmediate(mReturnToIdle.get());
  mReturnToIdle = nullptr;
  engine::GameObject* model = modelOf(index);
  // Recorded even when no model is found, so the next call does not try to hide an older one.
  mPreAnim = index;
  if (!model) return;
  model->SetActive(true);
  auto* animation = model->GetComponent<engine::Animation>();
  if (animation) animation->set_wrapMode(mode);
  // A looping animation has no end to wait for, so no delay is set up.
  if (mode == engine::WrapMode::Loop) return;
  // Without an Animation or a clip the length is 0, so the delay is created with no waiting time.
  const float length = animation && animation->clip() ? animation->clip()->length() : 0.0f;
  TweenerDelay* delay = TweenerDelay::Delay(model, length);
  if (!delay) {
    onAnimFinished();
    return;
  }
  // Drops callbacks already held by the delay, leaving the one added next as its sole finish
  // handler.
  delay->onFinish().clear();
  delay->onFinish().push_back(engine::Bind(this, [](Assistant* self, TweenerBase*) {
    // Cleared before onAnimFinished, so that a playAnimation call made from there would not
    // destroy the delay whose callback is still running.
    self->mReturnToIdle = nullptr;  // this delay is ending by itself
    self->onAnimFinished();
  }));
  mReturnToIdle = delay;
}

void AssistantCreator::Start() {
  auto* prefab = engine::Resources::Load<engine::GameObject>(kPrefabPath);
  if (!prefab) {
    engine::Debug::LogError(std::string("cannot find the prefab ") + kPrefabPath);
    return;
  }
  engine::GameObject* go = engine::Instantiate(prefab, transform());
  // Position and scale are relative to this object's transform, so the instance sits at its
  // origin, unscaled.
  go->transform()->set_localPosition(engine::Vector3::zero());
  go->transform()->set_localScale(engine::Vector3::one());
  mInstance = go;
  if (auto* fixer = go->GetComponent<RenderQueueFixerInUIForModel>()) fixer->set_depth(_depth);
}
