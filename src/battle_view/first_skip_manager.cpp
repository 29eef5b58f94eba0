/*
 * Puts a skip button under this component and turns a tap on it into the end of the first battle.
 * Start loads the prefab, so RegisterPrefab has to come first; it then hooks the tap to
 * ClearFirstBattle and publishes the component through Instance. Visibility is stored apart from
 * the button, so it may be set before Start.
 */
#include "battle_view/first_skip_manager.h"

#include <memory>

#include "battle_view/battle3d_root.h"
#include "battle_view/battle_services.h"
#include "battle_view/fight_data.h"
#include "bundle/bundle.h"
#include "core/msg_id.h"
#include "core/msg_manager.h"
#include "engine/box_collider.h"
#include "engine/debug.h"
#include "engine/instantiate.h"
#include "engine/resources.h"
#include "uikit/ui_event_listener.h"
#include "uikit/ui_sprite.h"

void FirstSkipMnager::RegisterPrefab() {
  engine::Resources::RegisterPrefab(kPrefab, [] {
    engine::GameObject* root = engine::GameObject::Create(kPrefab);
    engine::GameObject* button = engine::GameObject::Create("Button", root->transform());
    button->AddComponent<uikit::UISprite>();
    button->AddComponent<engine::BoxCollider>();
    return root;
  });
}

engine::GameObject* FirstSkipMnager::Create(engine::Transform* trans, engine::Vector3 vec) {
  engine::GameObject* prefab = engine::Resources::Load<engine::GameObject>(kPrefab);
  if (prefab == nullptr) {
    engine::Debug::LogError(std::string("no prefab ") + kPrefab);
    return nullptr;
  }
  engine::GameObject* go = engine::Instantiate(prefab, trans);
  go->set_name(kPrefab);
  go->transform()->set_localScale(engine::Vector3::one());
  go->transform()->set_localRotation(engine::Quaternion::identity());
  go->transform()->set_localPosition(vec);
  return go;
}

void FirstSkipMnager::Start() {
  // A button already in skipGo is kept as it is: nothing is made and no click is hooked here.
  if (!skipGo) {
    engine::GameObject* go = Create(transform(), engine::Vector3::zero());
    if (go != nullptr) {
      skipGo = go;
      go->SetActive(true);
      if (auto* collider = go->GetComponentInChildren<engine::BoxCollider>(true)) {
        uikit::OnClick(collider->gameObject(), this, &FirstSkipMnager::ClearFirstBattle);
      }
      // Ends at the last value given to SetSkipVisible, or false when it was never called.
      go->SetActive(mVisible);
    }
  }
  instance_ = this;
}

void FirstSkipMnager::OnDestroy() {
  // Only the registered component clears the pointer, so an older one destroyed late leaves its
  // successor's entry alone.
  if (instance_.get() == this) instance_ = nullptr;
}

void FirstSkipMnager::SetSkipVisible(bool boo) {
  // Kept for a button that is made later, at start.
  mVisible = boo;
  if (skipGo) skipGo->SetActive(boo);
}

void FirstSkipMnager::ClearFirstBattle(engine::GameObject*) {
  // Without a battle no message is sent and the tap just hides the button. With one, the sound
  // stops first, then FIGHT_END goes out ahead of CUT_FIRST_BATTLE.
  if (Battle3DRoot::Instance() != nullptr) {
    auto bundle = std::make_shared<Bundle>();
    bundle->setValue("jump", static_cast<int>(BattleFinishJumpTo::ChooseDefaultHero));
    bundle->setValue("ani", false);
    BattleServices::sound().StopMusic();
    BattleServices::sound().StopTalk();
    MsgManager::Instance().SendMsg(MsgID::FIGHT_END, bundle);
    MsgManager::Instance().SendMsg(MsgID::CUT_FIRST_BATTLE);
  }
  SetSkipVisible(false);
}

void FirstSkipMnager::Clear() {
  if (skipGo) engine::Object::Destroy(skipGo.get());
  skipGo = nullptr;
  engine::Object::Destroy(this);
}
