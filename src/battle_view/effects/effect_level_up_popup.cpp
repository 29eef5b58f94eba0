#include "battle_view/effects/effect_level_up_popup.h"

#include "battle_view/battle_services.h"
#include "engine/instantiate.h"
#include "engine/resources.h"
#include "tween/tweener/f_timer.h"
#include "ui/panel_manager.h"
#include "uikit/tweens.h"
#include "uikit/ui_sprite.h"

void Effect_LevelUp_Popup::RegisterPrefab() {
  engine::Resources::RegisterPrefab(kPath, [] {
    engine::GameObject* root = engine::GameObject::Create("Effect_LevelUp_Popup");
    root->AddComponent<uikit::UIPanel>();
    auto* popup = root->AddComponent<Effect_LevelUp_Popup>();
    engine::GameObject* maskGo = engine::GameObject::Create("mask", root->transform());
    maskGo->AddComponent<uikit::UISprite>();
    popup->mask = maskGo->transform();
    popup->center = engine::GameObject::Create("center", root->transform())->transform();
    return root;
  });
}

Effect_LevelUp_Popup::Effect_LevelUp_Popup() { RegisterMethod("CloseSelf", &Effect_LevelUp_Popup::CloseSelf); }

void Effect_LevelUp_Popup::Start() {
  PanelBase::Start();
  FTimer::addTimer(1.0f, [] { BattleServices::sound().PlayOneShot(kSound); });
  if (mask) uikit::TweenAlpha::Begin(mask->gameObject(), 0, 0);
  Invoke("CloseSelf", mLiveTime);
  if (engine::GameObject* prefab = engine::Resources::Load<engine::GameObject>(kEffectPath); prefab && center) {
    engine::GameObject* effect = engine::Instantiate(prefab, center.get());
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
