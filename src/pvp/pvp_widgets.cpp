/*
 * Gives the contest screens shared ways to wire touches, place cards and animate titles; a missing
 * object is passed over rather than treated as an error.
 */
#include "pvp/pvp_widgets.h"

#include "core/mono_base.h"
#include "tween/tweener/tweener_transform.h"
#include "uikit/ui_event_listener.h"
#include "widgets/cards/hero_card.h"
#include "widgets/controls/ui_widget_depth_fixer.h"

namespace pvp {

void ForwardTouches(engine::GameObject* go, const engine::Ref<engine::GameObject>& target) {
  if (go == nullptr) return;
  auto* listener = uikit::UIEventListener::Get(go);
  // Press and drag are assigned here and onClick is left alone, so a row can set its own tap
  // handler on the same listener, as RanksItemBase::Start does.
  listener->onPress = [target](engine::GameObject*, bool pressed) {
    if (target) target->SendMessage("OnPress", pressed);
  };
  listener->onDrag = [target](engine::GameObject*, engine::Vector2 delta) {
    if (target) target->SendMessage("OnDrag", delta);
  };
}

HeroCard* SmallCard(engine::Transform* parent, int depth) {
  HeroCard* card = HeroCard::createHeroCard(HeroCard::CardSize::Small);
  if (card == nullptr) return nullptr;
  engine::Transform* t = card->transform();
  t->SetParent(parent);
  // Reset after the parenting, since both values are relative to the parent.
  t->set_localPosition(engine::Vector3::zero());
  t->set_localScale(engine::Vector3::one());
  UIWidgetDepthFixer::setBaseDepth(card->gameObject(), depth);
  return card;
}

void Show(const engine::Ref<engine::GameObject>& go, bool on) {
  // An object already in the wanted state is left untouched.
  if (go && go->activeSelf() != on) go->SetActive(on);
}

void SpinGlow(engine::GameObject* title) {
  if (title == nullptr) return;
  engine::GameObject* glow = TransformUtil::GetGameObjectByNameInChildren(title, "Glow", true);
  if (glow == nullptr) return;
  if (auto* spin = TweenerRotationZ::By(glow, 10, 0)) {
    spin->to = 360;
    spin->loop = TweenerBase::LoopStyle::Loop;
  }
}

}  // namespace pvp
