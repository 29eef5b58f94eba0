/*
 * Drives the position tweens that move a strip or swap two pages. SlidePages runs one SlidePage
 * for the leaving page and one for the arriving page, and hands the caller's callback to the
 * arriving one alone. Handlers left on a tween are cleared before the new one-shot handler is
 * added.
 */
#include "activity/widgets/icon_strip.h"

#include <utility>

#include "engine/bound_call.h"
#include "uikit/tweens.h"
#include "widgets/controls/ui_dragable_object.h"

namespace activity_ui {

void SlideStrip(engine::Transform* root, engine::GameObject* dragPanel, float x, float duration) {
  auto* drag = dragPanel ? dragPanel->GetComponent<UIDragableObject>() : nullptr;
  if (drag) drag->CancelSpring();
  // Starting from the current position keeps y and z, so the strip moves along x alone.
  engine::Vector3 to = root->localPosition();
  to.x = x;
  uikit::TweenPosition* tween = uikit::TweenPosition::Begin(root->gameObject(), duration, to);
  tween->onFinished.clear();
  uikit::EventDelegate::Add(tween->onFinished, engine::Bind(dragPanel, [](engine::GameObject* panel) {
                              if (auto* d = panel->GetComponent<UIDragableObject>()) d->CancelSpring();
                            }),
                            true);
}

void SlidePage(engine::GameObject* go, float duration, engine::Vector3 start, engine::Vector3 end,
               std::function<void()> callback, bool finishActive) {
  go->transform()->set_localPosition(start);
  uikit::TweenPosition* tween = uikit::TweenPosition::Begin(go, duration, end);
  tween->from = start;
  tween->method = uikit::UITweener::Method::Linear;
  tween->onFinished.clear();
  // The handler runs after this function has returned, so it holds a Ref that it can test before
  // scaling.
  engine::Ref<engine::GameObject> target(go);
  uikit::EventDelegate::Add(
      tween->onFinished,
      [target, callback, finishActive] {
        // the callback runs even when the icon is gone
        if (target) target->transform()->set_localScale(finishActive ? engine::Vector3::one() : engine::Vector3::zero());
        if (callback) callback();
      },
      true);
}

void SlidePages(engine::GameObject* old, engine::GameObject* go, engine::Vector3 start, float duration,
                std::function<void()> done) {
  // With start.x 800, the old page goes from 0 to -800 while the new one comes from 800 to 0. The
  // same page in both roles gets just the slide in.
  if (old && old != go)
    SlidePage(old, duration, engine::Vector3::zero(), {-start.x, 0, 0}, nullptr, false);
  SlidePage(go, duration, start, engine::Vector3::zero(), std::move(done), true);
}

}  // namespace activity_ui
