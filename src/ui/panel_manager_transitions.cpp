// Enter and exit transitions of popups and alerts.
#include "engine/debug.h"
#include "ui/panel_manager.h"
#include "ui/transition_curves.h"
#include "ui/ui_timing.h"
#include "engine/box_collider.h"
#include "uikit/tweens.h"
#include "uikit/ui_panel.h"
#include "widgets/render/render_queue_fixer.h"

namespace {

constexpr float kScreenHeight = 1136.0f;  // the tallest design height
constexpr float kScreenWidth = 640.0f;
// fadeoutScene adds this same gap when a timer, not a tween, ends the popup.
constexpr float kDestroyAfterTween = 0.1f;

// Passing true takes in inactive children too, so a part switched on during the exit takes no taps
// either.
void DisableColliders(engine::GameObject* go) {
  for (engine::BoxCollider* c : go->GetComponentsInChildren<engine::BoxCollider>(true)) c->enabled = false;
}

// Ties the popup's life to its exit tween. Callbacks already on the tweener are dropped first, so
// the end of the exit runs this one alone.
void DestroyLater(engine::GameObject* go, uikit::UITweener* tween) {
  // The Ref lets the callback notice that the popup was already destroyed by other means; it then
  // does nothing.
  engine::Ref<engine::GameObject> ref(go);
  tween->onFinished.clear();
  uikit::EventDelegate::Add(
      tween->onFinished,
      [ref] {
        if (engine::GameObject* g = ref.get()) engine::Object::Destroy(g, kDestroyAfterTween);
      },
      true);
}

// Slides the target in to where it stands now, so the resting place is read before the shift. With
// a rest at y = 0 and an offset of 1136, it jumps to 1136 and eases back to 0.
uikit::UITweener* MoveFrom(engine::GameObject* target, engine::Vector3 offset, float duration) {
  const engine::Vector3 p = target->transform()->localPosition();
  target->transform()->set_localPosition(p + offset);
  auto* t = uikit::TweenPosition::Begin(target, duration, p);
  t->from = p + offset;
  ApplyTransitionEase(*t, TransitionEase::CubicOut);
  t->onFinished.clear();
  return t;
}

uikit::UITweener* MoveTo(engine::GameObject* target, engine::Vector3 offset, float duration) {
  engine::Vector3 b = target->transform()->localPosition();
  // A popup closed while still sliding in is only partway, so the exit counts from the slide's
  // end. Entering from y = 1136 to 0 and closed at y = 500, ToTop heads for 1136, not 1636.
  if (auto* running = target->GetComponent<uikit::TweenPosition>(); running && running->enabled()) b = running->to;
  auto* t = uikit::TweenPosition::Begin(target, duration, b + offset);
  ApplyTransitionEase(*t, TransitionEase::CubicIn);
  return t;
}

}  // namespace

void PanelManager::fadeinScene(engine::GameObject* target) {
  const float d = UITiming::Current().fade_in_scene;
  // Only panels on the target itself are looked at; a target without one appears with no fade.
  for (uikit::UIPanel* p : target->GetComponents<uikit::UIPanel>()) {
    p->set_alpha(0);
    auto* t = uikit::TweenAlpha::Begin(target, d, 1);
    t->from = 0;
  }
}

void PanelManager::enterTransition(PanelBase* panel, engine::GameObject* popup) {
  if (!panel) return;
  engine::GameObject* target = panel->enterAndExitTarget() ? panel->enterAndExitTarget() : popup;
  const float d = UITiming::Current().enter_scene;
  switch (panel->enterType()) {
    case eEnterType::None:
      break;
    case eEnterType::FadeIn:
      fadeinScene(target);
      break;
    case eEnterType::ScaleIn: {
      target->transform()->set_localScale({0.5f, 0.5f, 0.5f});
      auto* t = uikit::TweenScale::Begin(target, d, {1, 1, 1});
      t->from = {0.5f, 0.5f, 0.5f};
      ApplyTransitionEase(*t, TransitionEase::BackOut);
      t->onFinished.clear();
      break;
    }
    case eEnterType::FromTop:
      MoveFrom(target, {0, kScreenHeight, 0}, d);
      break;
    case eEnterType::FromBottom:
      MoveFrom(target, {0, -kScreenHeight, 0}, d);
      break;
    case eEnterType::FromLeft:
      MoveFrom(target, {-kScreenWidth, 0, 0}, d);
      break;
    case eEnterType::FromRight:
      MoveFrom(target, {kScreenWidth, 0, 0}, d);
      break;
  }
}

void PanelManager::fadeoutScene(engine::GameObject* popup) {
  RenderQueueFixerInUI::ReadyToDestroyUnder(popup);
  if (auto* p = popup->GetComponent<PanelBase>()) p->PreDestroy();
  if (!popup->activeInHierarchy()) {
    engine::Object::Destroy(popup);
    return;
  }
  const float d = UITiming::Current().fade_out_scene;
  // Each active panel in the popup fades, but only the tween on the popup's own object carries the
  // destruction. If the popup has no panel itself, a timer of d plus the gap takes its place.
  bool armed = false;
  for (uikit::UIPanel* p : popup->GetComponentsInChildren<uikit::UIPanel>(false)) {
    auto* t = uikit::TweenAlpha::Begin(p->gameObject(), d, 0);
    if (p->gameObject() == popup) {
      DestroyLater(popup, t);
      armed = true;
    }
  }
  if (!armed) engine::Object::Destroy(popup, d + kDestroyAfterTween);
  DisableColliders(popup);
  mLeaving.emplace_back(popup);
}

size_t PanelManager::leavingPopups() const {
  // Entries whose object is gone are swept out here, on reading, so the count covers only popups
  // still alive.
  std::erase_if(mLeaving, [](const engine::Ref<engine::GameObject>& go) { return !go; });
  return mLeaving.size();
}

void PanelManager::exitTransition(PanelBase* panel, engine::GameObject* popup) {
  const eExitType type = panel ? panel->exitType() : eExitType::None;
  // fadeoutScene does its own preparation, so this returns before the calls below; otherwise
  // PreDestroy would run twice.
  if (type == eExitType::FadeOut) {
    fadeoutScene(popup);
    return;
  }
  RenderQueueFixerInUI::ReadyToDestroyUnder(popup);
  if (panel) panel->PreDestroy();
  engine::GameObject* target = panel && panel->enterAndExitTarget() ? panel->enterAndExitTarget() : popup;
  if (type == eExitType::None || !popup->activeInHierarchy()) {
    engine::Object::Destroy(popup);
    return;
  }
  const float d = UITiming::Current().exit_scene;
  uikit::UITweener* t = nullptr;
  switch (type) {
    case eExitType::ScaleOut: {
      auto* s = uikit::TweenScale::Begin(target, d, {0.001f, 0.001f, 0.001f});
      ApplyTransitionEase(*s, TransitionEase::BackIn);
      t = s;
      break;
    }
    case eExitType::ToTop:
      t = MoveTo(target, {0, kScreenHeight, 0}, d);
      break;
    case eExitType::ToBottom:
      t = MoveTo(target, {0, -kScreenHeight, 0}, d);
      break;
    case eExitType::ToLeft:
      t = MoveTo(target, {-kScreenWidth, 0, 0}, d);
      break;
    case eExitType::ToRight:
      t = MoveTo(target, {kScreenWidth, 0, 0}, d);
      break;
    default:
      break;
  }
  // An exit type without a case above leaves t null; the popup is still destroyed, just without a
  // transition.
  if (!t) {
    engine::Object::Destroy(popup);
    return;
  }
  // The tween may run on one part of the popup, yet the whole popup is destroyed when it ends.
  DestroyLater(popup, t);
  DisableColliders(popup);
  mLeaving.emplace_back(popup);
}
