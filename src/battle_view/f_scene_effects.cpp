/*
 * Shows effects through ActionPlayer's effect manager and skips that step when none is set.
 * FFogMask is a single timed call, while FTailEffect is a component that finds its anchors in
 * Awake and emits from Update.
 */
#include "battle_view/f_scene_effects.h"

#include <charconv>
#include <vector>

#include "battle_view/battle3d_root.h"
#include "engine/debug.h"
#include "engine/game_object.h"
#include "engine/time.h"
#include "tween/action/action_player.h"
#include "tween/tweener/f_timer.h"

void FFogMask::play(float duration, FCallBack complete) {
  engine::Debug::Log(">>>>FFogMask");
  Battle3DRoot* root = Battle3DRoot::Instance();
  if (root == nullptr || root->cameraBattle() == nullptr) {
    if (complete) complete();
    return;
  }
  engine::Transform* parent = root->cameraBattle()->transform();
  // The effect manager places the effect under the camera; what it added there is the fog.
  std::vector<engine::Transform*> before;
  // Remembers the camera's children, so that whatever is new after the call can be identified and
  // removed later.
  for (int i = 0; i < parent->childCount(); ++i) before.push_back(parent->GetChild(i));
  if (ActionPlayer::effect_manager)
    ActionPlayer::effect_manager->ShowSceneEffect(kFogEffect, parent, engine::Vector3::zero(), engine::Vector3::zero());
  std::vector<engine::Ref<engine::GameObject>> fog;
  for (int i = 0; i < parent->childCount(); ++i) {
    engine::Transform* c = parent->GetChild(i);
    bool old = false;
    for (engine::Transform* b : before) old = old || b == c;
    if (!old) fog.emplace_back(c->gameObject());
  }
  // The timer runs even if no effect was added, so complete keeps its timing. The Refs skip fog
  // that was destroyed earlier.
  FTimer::addTimer(duration, [fog, complete] {
    for (const auto& f : fog)
      if (f) engine::Object::Destroy(f.get());
    if (complete) complete();
  });
}

// The whole text must be a number: "34" gives 34, while "34x", " 34", an empty string or an
// overflowing value gives -1, which Update ignores.
void FTailEffect::SetData(const std::string& eid) {
  int value = -1;
  auto [end, ec] = std::from_chars(eid.data(), eid.data() + eid.size(), value);
  effectId = ec == std::errc() && end == eid.data() + eid.size() ? value : -1;
}

// Climbs from its own transform until both names are found. If either is missing, Update stays
// idle.
void FTailEffect::Awake() {
  for (engine::Transform* t = transform(); t != nullptr && !(rootTrans && bulletTrans); t = t->parent()) {
    if (t->gameObject()->name() == "CardRoot") rootTrans = t;
    if (t->gameObject()->name() == "bullet") bulletTrans = t;
  }
}

void FTailEffect::Update() {
  time += engine::Time::deltaTime();
  // With 0.016-second frames and timeNum 0.02, the first frame gives 0.016 and waits, the second
  // 0.032 and emits.
  if (effectId <= 0 || !rootTrans || !bulletTrans || time <= timeNum) return;
  if (ActionPlayer::effect_manager)
    ActionPlayer::effect_manager->ShowSceneEffect(effectId, rootTrans.get(), bulletTrans->localPosition(),
                                                  engine::Vector3::zero());
  time = 0;
}
