/*
 * Builds the stage popup in code and registers that builder under a path; an opened popup then
 * takes its texts and follow-up action from a bundle, and Start connects its buttons. The builder
 * fills the popup's references, which the later steps test or use. The second part switches a
 * chest's sprites and glow to match a status number.
 */
#include "campaign/stage_unlock_popup.h"

#include "core/language_util.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "prefab_kit/prefab_kit.h"
#include "tween/tweener/tweener_transform.h"
#include "ui/panel_manager.h"
#include "uikit/ui_event_listener.h"

namespace {

using engine::GameObject;

void Show(const engine::Ref<uikit::UISprite>& sprite, bool on) {
  if (sprite) sprite->gameObject()->SetActive(on);
}

GameObject* BuildStageUnlockPopup() {
  using namespace prefab_kit;
  GameObject* root = GameObject::Create("StageUnlockPopup");
  auto* popup = root->AddComponent<StageUnlockPopup>();
  // Over the campaign map: a tap beside the frame reaches nothing under it.
  Mask("Mask", root, 0);
  // The frame's top edge lies at y 170. The glow below is 110 square around y 90, so a turning
  // corner reaches 90 + 78 = 168 and stays inside.
  Sprite("Frame", root, {}, 480, 340, "frame_common", 1);
  // The glow turns above the message, inside the frame's top at every turn: white text on
  // its bright middle would not read.
  popup->glowImage = Sprite("Glow", root, {0, 90, 0}, 110, 110, "glow_common", 2)->gameObject();
  popup->labelContent = Label("Content", root, {0, -10, 0}, {.width = 400, .fontSize = 24, .depth = 6},
                              LanguageUtil::Get("StageUnlock_ContentStay"));
  popup->buttonStay = Button("ButtonStay", root, {-110, -100, 0}, 180, 60, "btn_common", 3);
  // This label is kept because initialize replaces its text; the text given here stands until
  // then, or for good when the bundle is null.
  popup->labelStay = Label("Label", popup->buttonStay.get(), {}, OneLine(160, 6, 22), "Stay");
  popup->buttonNext = Button("ButtonNext", root, {110, -100, 0}, 180, 60, "btn_common", 3, "Go on", OneLine(160, 6, 22));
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
      // A copy is called, since closing the popup from inside the handler could destroy the member
      // function while it still runs.
      std::function<void()> onBack = popup->mOnBack;
      if (onBack) onBack();
      if (self) PanelManager::Instance().ClosePopup(self->gameObject(), kCloseDelay);
    });
  if (glowImage) {
    // A whole turn ends at the angle it began with, so the loop restarts without a visible jump.
    TweenerRotationZ* turn = TweenerRotationZ::By(glowImage.get(), kGlowTurnSeconds, -360.0f);
    if (turn) turn->loop = TweenerBase::LoopStyle::Loop;
  }
}

bool StageUnlockPopup::onBackKey() {
  // Leaving by the back key does not run mOnBack.
  PanelManager::Instance().ClosePopup(gameObject());
  return true;
}

// The raw number is stored before the switch, so Status() returns 7 after set_Status(7). CanNot
// and Can differ in the effect alone.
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
