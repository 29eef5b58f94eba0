/*
 * Builds the popup's object tree in code and runs its short life. The prefab factory wires mask
 * and center, Start books the sound and the closing and then hangs the effect under center, and
 * CloseSelf hands the object to the panel manager. A missing effect prefab leaves the popup empty,
 * but it still closes on time.
 */
#include "battle_view/effects/effect_level_up_popup.h"

#include "battle_view/battle_services.h"
#include "engine/instantiate.h"
#include "engine/resources.h"
#include "prefab_kit/prefab_kit.h"
#include "tween/tweener/f_timer.h"
#include "ui/panel_manager.h"
#include "uikit/tweens.h"
#include "uikit/ui_panel.h"
#include "uikit/ui_sprite.h"

// Over the level-up result: a dark mask that holds the taps while the effect plays (it
// starts clear), and the effect's place behind the result's title.
void Effect_LevelUp_Popup::RegisterPrefab() {
  engine::Resources::RegisterPrefab(kPath, [] {
    engine::GameObject* root = prefab_kit::Child("Effect_LevelUp_Popup", nullptr);
    root->AddComponent<uikit::UIPanel>();
    auto* popup = root->AddComponent<Effect_LevelUp_Popup>();
    popup->mask = prefab_kit::Tappable(prefab_kit::Sprite("mask", root, {}, 2000, 2000, "mask_black", 0)->gameObject(),
                                       2000, 2000)
                      ->transform();
    popup->center = prefab_kit::Child("center", root, {0, 260, 0})->transform();
    return root;
  });
}

// Invoke finds its target by this string, so it must match the one passed in Start.
Effect_LevelUp_Popup::Effect_LevelUp_Popup() { RegisterMethod("CloseSelf", &Effect_LevelUp_Popup::CloseSelf); }

void Effect_LevelUp_Popup::Start() {
  PanelBase::Start();
  // The callback captures nothing, so it does not depend on the popup still existing when it
  // fires.
  FTimer::addTimer(1.0f, [] { BattleServices::sound().PlayOneShot(kSound); });
  if (mask) uikit::TweenAlpha::Begin(mask->gameObject(), 0, 0);
  Invoke("CloseSelf", mLiveTime);
  if (engine::GameObject* prefab = engine::Resources::Load<engine::GameObject>(kEffectPath); prefab && center) {
    engine::GameObject* effect = engine::Instantiate(prefab, center.get());
    // Replaces whatever local pose the prefab carries, so that center alone places the effect.
    effect->transform()->set_localPosition({0, 0, 0});
    effect->transform()->set_localScale({1, 1, 1});
    effect->transform()->set_localRotation(engine::Quaternion::identity());
    mEffect = effect;
  }
}

void Effect_LevelUp_Popup::CloseSelf() { PanelManager::Instance().ClosePopup(gameObject()); }

void Effect_LevelUp_Popup::OnDestroy() {
  if (mEffect) engine::Object::Destroy(mEffect.get());
  mEffect = nullptr;
  PanelBase::OnDestroy();
}
