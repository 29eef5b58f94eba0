#include "campaign/stage_unlock_popup.h"

#include "core/language_util.h"
#include "engine/box_collider.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "tween/tweener/tweener_transform.h"
#include "ui/panel_manager.h"
#include "uikit/ui_event_listener.h"

namespace {

using engine::GameObject;

void Show(const engine::Ref<uikit::UISprite>& sprite, bool on) {
  if (sprite) sprite->gameObject()->SetActive(on);
}

GameObject* BuildStageUnlockPopup() {
  GameObject* root = GameObject::Create("StageUnlockPopup");
  auto* popup = root->AddComponent<StageUnlockPopup>();
  auto label = [root](const char* name, float y) {
    GameObject* go = GameObject::Create(name, root->transform());
    go->transform()->set_localPosition({0, y, 0});
    auto* l = go->AddComponent<uikit::UILabel>();
    l->set_width(400);
    l->set_fontSize(24);
    l->set_depth(6);
    return l;
  };
  auto button = [root](const char* name, float x) {
    GameObject* go = GameObject::Create(name, root->transform());
    go->transform()->set_localPosition({x, -120, 0});
    auto* s = go->AddComponent<uikit::UISprite>();
    s->SetDimensions(160, 60);
    s->set_spriteName("btn_common");
    s->set_depth(3);
    go->AddComponent<engine::BoxCollider>()->size = {160, 60, 0};
    return go;
  };
  GameObject* glow = GameObject::Create("Glow", root->transform());
  glow->AddComponent<uikit::UISprite>()->set_spriteName("glow_common");
  popup->glowImage = glow;
  popup->labelContent = label("Content", 40);
  popup->buttonStay = button("ButtonStay", -100);
  popup->buttonNext = button("ButtonNext", 100);
  auto* stay = popup->buttonStay->AddComponent<uikit::UILabel>();
  stay->set_text("Stay");
  popup->labelStay = stay;
  return root;
}

}  // namespace

void StageUnlockPopup::RegisterPrefab() { engine::Resources::RegisterPrefab(kPath, BuildStageUnlockPopup); }

void StageUnlockPopup::initialize(const BundlePtr& bundle) {
  if (!bundle) return;
  const bool star = bundle->getValue<bool>("star_award");
  mOnBack = bundle->getValue<std::function<void()>>("on_back");
  if (labelStay) labelStay->set_text(LanguageUtil::Get(star ? "StageUnlock_ButtonStar" : "StageUnlock_ButtonStay"));
  if (labelContent)
    labelContent->set_text(LanguageUtil::Get(star ? "StageUnlock_ContentStar" : "StageUnlock_ContentStay"));
}

void StageUnlockPopup::Start() {
  PanelBase::Start();
  uikit::OnClick(buttonStay.get(), this,
                 [](StageUnlockPopup* self) { PanelManager::Instance().ClosePopup(self->gameObject(), kCloseDelay); });
  if (buttonNext)
    uikit::OnClick(buttonNext.get(), this, [](StageUnlockPopup* popup) {
      // The handler may close the popup: it is looked for again after it.
      engine::Ref<StageUnlockPopup> self(popup);
      std::function<void()> onBack = popup->mOnBack;
      if (onBack) onBack();
      if (self) PanelManager::Instance().ClosePopup(self->gameObject(), kCloseDelay);
    });
  if (glowImage) {
    TweenerRotationZ* turn = TweenerRotationZ::By(glowImage.get(), kGlowTurnSeconds, -360.0f);
    if (turn) turn->loop = TweenerBase::LoopStyle::Loop;
  }
}

bool StageUnlockPopup::onBackKey() {
  PanelManager::Instance().ClosePopup(gameObject());
  return true;
}

void BoxStatus::set_Status(int value) {
  _status = value;
  switch (static_cast<eStatus>(value)) {
    case eStatus::CanNot:
      Show(_spriteBox, true);
      Show(_spriteBoxOpen, false);
      Show(_spriteTake, false);
      if (_effect) _effect->SetActive(false);
      break;
    case eStatus::Can:
      Show(_spriteBox, true);
      Show(_spriteBoxOpen, false);
      Show(_spriteTake, false);
      if (_effect) _effect->SetActive(true);
      break;
    case eStatus::BeTaked:
      Show(_spriteBox, false);
      Show(_spriteBoxOpen, true);
      Show(_spriteTake, false);
      if (_effect) _effect->SetActive(false);
      break;
    default: break;
  }
}
