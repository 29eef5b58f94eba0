/*
 * Each Begin gets its tween from the kit's tweener, fills in the end point and calls
 * FinishIfInstant last, because a zero duration draws the end at once and needs it set. OnUpdate
 * then turns the tweener's factor, 0 at the start and 1 at the end, into a value on the target.
 * Saturation, size, clip rectangle and a card's scale and grey level start from what the object
 * has at Begin. The ellipse angles start from the `from` field instead, which Begin leaves alone.
 */
#include "widgets/controls/own_tweens.h"

#include "engine/rounding.h"
#include "widgets/kit/grey_brighten.h"

uikit::UIWidget* TweenSaturation::widget() {
  // A failed lookup is not remembered: the next call searches again.
  if (!mWidget) mWidget = gameObject()->GetComponent<uikit::UIWidget>();
  return mWidget.get();
}

TweenSaturation* TweenSaturation::Begin(engine::GameObject* go, float duration, float to) {
  auto* t = uikit::UITweener::Begin<TweenSaturation>(go, duration);
  t->from = t->widget() ? t->widget()->saturation : 1.0f;
  t->to = to;
  t->FinishIfInstant();
  return t;
}

void TweenSaturation::OnUpdate(float f, bool) {
  if (uikit::UIWidget* w = widget()) GreyBrighten::SetSaturation(w, from + (to - from) * f);
}

uikit::UIWidget* TweenDimensions::widget() {
  if (!mWidget) mWidget = gameObject()->GetComponent<uikit::UIWidget>();
  return mWidget.get();
}

TweenDimensions* TweenDimensions::Begin(engine::GameObject* go, float duration, engine::Vector2 to) {
  auto* t = uikit::UITweener::Begin<TweenDimensions>(go, duration);
  if (auto* w = t->widget()) t->from = {static_cast<float>(w->width()), static_cast<float>(w->height())};
  t->to = to;
  t->FinishIfInstant();
  return t;
}

void TweenDimensions::OnUpdate(float f, bool) {
  uikit::UIWidget* w = widget();
  if (!w) return;
  // Each step starts from the unrounded ends, so rounding does not add up over the run: from 100
  // to 101 at 0.5 gives 100.5, set as 101.
  w->SetDimensions(engine::RoundHalfAwayFromZeroToInt(from.x + f * (to.x - from.x)),
                   engine::RoundHalfAwayFromZeroToInt(from.y + f * (to.y - from.y)));
}

void TweenPanelClip::Awake() { mPanel = gameObject()->GetComponent<uikit::UIPanel>(); }

engine::Vector4 TweenPanelClip::value() const { return mPanel ? mPanel->baseClipRegion() : engine::Vector4{}; }

void TweenPanelClip::set_value(engine::Vector4 v) {
  if (mPanel) mPanel->set_baseClipRegion(v);
}

TweenPanelClip* TweenPanelClip::Begin(engine::GameObject* go, float duration, engine::Vector4 pos) {
  auto* t = uikit::UITweener::Begin<TweenPanelClip>(go, duration);
  // Covers a tween whose Awake has not found the panel. With none on the object, `from` becomes
  // the zero rectangle and the steps do nothing.
  if (!t->mPanel) t->mPanel = go->GetComponent<uikit::UIPanel>();
  t->from = t->value();
  t->to = pos;
  t->FinishIfInstant();
  return t;
}

void TweenPanelClip::OnUpdate(float f, bool) {
  if (!mPanel) return;
  // The weights 1 - f and f give exactly `to` at a factor of 1, where from + (to - from) * f could
  // miss it by a rounding.
  set_value({from.x * (1 - f) + to.x * f, from.y * (1 - f) + to.y * f, from.z * (1 - f) + to.z * f,
             from.w * (1 - f) + to.w * f});
}

TweenEclipse* TweenEclipse::Begin(engine::GameObject* go, float duration, float angle) {
  auto* t = uikit::UITweener::Begin<TweenEclipse>(go, duration);
  t->to = angle;
  t->FinishIfInstant();
  return t;
}

void TweenEclipse::OnUpdate(float f, bool) {
  if (!eclipse) return;
  const float a = f * to + (1 - f) * from;
  const engine::Vector2 p = eclipse->getPoint(a);
  engine::Vector3 pos = transform()->localPosition();
  transform()->set_localPosition({p.x, p.y, pos.z});
  // Set after the object is placed, so angle() tells the last angle drawn and stays as it was
  // while there is no ellipse.
  mCurrent = a;
}

// Remembers that it has looked, not just what it found: a card without a widget costs one search,
// and a widget added later is not picked up.
uikit::UIWidget* TweenEclipseCard::Widget() {
  if (!mWidgetLooked) {
    mWidget = gameObject()->GetComponent<uikit::UIWidget>();
    mWidgetLooked = true;
  }
  return mWidget.get();
}

TweenEclipseCard* TweenEclipseCard::Begin(engine::GameObject* go, float duration, float angle, float scale,
                                          float color) {
  auto* t = uikit::UITweener::Begin<TweenEclipseCard>(go, duration);
  // Scale and grey level are single numbers, so x stands for all three axes and, below, blue for
  // all three colours.
  t->fromScale = go->transform()->localScale().x;
  if (auto* w = t->Widget()) t->fromColor = w->color().b;
  t->to = angle;
  t->endScale = scale;
  t->endColor = color;
  t->FinishIfInstant();
  return t;
}

void TweenEclipseCard::OnUpdate(float f, bool) {
  if (!eclipse) return;
  if (uikit::UIWidget* w = Widget()) {
    const float c = (1 - f) * fromColor + f * endColor;
    // Alpha is written as 1 at every step, so a fade of the same widget would be overwritten.
    w->set_color({c, c, c, 1});
  }
  const float a = f * to + (1 - f) * from;
  const engine::Vector2 p = eclipse->getPoint(a);
  engine::Vector3 pos = transform()->localPosition();
  transform()->set_localPosition({p.x, p.y, pos.z});
  const float s = f * endScale + (1 - f) * fromScale;
  transform()->set_localScale({s, s, s});
  mCurrent = a;
}

engine::AnimationState* TweenAnimation::state() const {
  return mAnimation && !mClip.empty() ? mAnimation->GetState(mClip) : nullptr;
}

TweenAnimation* TweenAnimation::Begin(engine::GameObject* go, float duration, const std::string& anim) {
  auto* t = uikit::UITweener::Begin<TweenAnimation>(go, duration);
  t->mAnimation = go->GetComponent<engine::Animation>();
  t->mClip = anim;
  if (t->mAnimation) t->mAnimation->Play(anim);
  t->FinishIfInstant();
  return t;
}

void TweenAnimation::set_reverse(bool value) {
  mReverse = value;
  // A tween that is off gets no updates, so the change is drawn here: factor 1 is the clip's end,
  // or its start when reversed.
  if (!enabled()) Sample(1, true);
}

void TweenAnimation::OnUpdate(float f, bool) {
  engine::AnimationState* s = state();
  if (!s) return;
  // In a clip of 2 seconds a factor of 0.25 gives 0.5, or 1.5 when reversed.
  s->set_time(s->length() * (mReverse ? 1 - f : f));
  // Sample poses the object from the enabled states, so the state is on just for that call; left
  // on, the clip would also run by its own clock.
  s->set_enabled(true);
  mAnimation->Sample();
  s->set_enabled(false);
}
