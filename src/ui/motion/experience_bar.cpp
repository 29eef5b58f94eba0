/*
 * Turns a value and its total into a bar size, at once through setValue or over time through
 * scroll_to, with setBar drawing for both. A scroll is held as one distance that runs on through
 * the levels: scroll_to sets its start and target, and onProgress interpolates between them and
 * folds the result back into a single level for display. mLastOffset carries that distance from
 * frame to frame so that level ends can be counted. The last frame goes through setValue, which
 * disables the component and draws the final value without interpolation.
 */
#include "ui/motion/experience_bar.h"

#include <algorithm>
#include <cmath>

#include "engine/rounding.h"
#include "tween/tweener/animation_curve_manager.h"
#include "uikit/tweens.h"

namespace {

// val / total, a whole bar when there is no total.
float Ratio(float val, float total) { return total == 0 ? 1.0f : val / total; }

}  // namespace

void ExperienceBar::setValue(float val, float total) {
  if (!bar) return;
  set_enabled(false);
  setBar(valueMin + Ratio(val, total) * (valueMax - valueMin));
}

// Reads the widget itself rather than a stored value, so a scroll starts from what is on screen
// even if other code has resized the bar.
float ExperienceBar::barOffset() const {
  const bool horizontal = direction == Direction::Horizontal;
  float value;
  if (mode == Mode::Scale) {
    const engine::Vector3 s = bar->transform()->localScale();
    value = horizontal ? s.x : s.y;
  } else {
    value = static_cast<float>(horizontal ? bar->width() : bar->height());
  }
  return value - valueMin;
}

// With a range of 1, 30 of 100 after 2 circles gives r = 0.3, a target of 2.3 and, at 0.8 seconds
// a level, a duration of 1.84 seconds.
void ExperienceBar::scroll_to(float val, float total, int circles, float delay, float duration) {
  mVal = val;
  mTotal = total;
  if (!bar) return;
  mStartBarValue = mLastBarValue = mLastOffset = barOffset();
  // A total of 0 reads as a whole level, as setValue draws it.
  const float r = std::clamp(Ratio(val, total), 0.0f, 1.0f);
  mTargetBarValue = (static_cast<float>(circles) + r) * (valueMax - valueMin);
  if (duration <= 0) duration = std::fabs((static_cast<float>(circles) + r) * periodCircle);
  // A scroll of no length, such as 0 of 100 with no circles, still gets a duration above zero.
  TweenerBase::Begin<ExperienceBar>(gameObject(), std::max(duration, 0.001f));
  this->delay = delay;
}

namespace {

// The levels whose end lies behind `offset`; a bar just full has not passed its own.
int LevelsPassed(float offset, float range) {
  // For a range of 1, an offset of 1.0 gives 0, 1.2 gives 1 and 2.3 gives 2; max keeps an offset
  // of 0 from giving -1.
  return range > 0 ? std::max(0, static_cast<int>(std::ceil(offset / range)) - 1) : 0;
}

}  // namespace

void ExperienceBar::onProgress(float progress) {
  const float range = valueMax - valueMin;
  const float offset = mStartBarValue + progress * (mTargetBarValue - mStartBarValue);
  const float d = std::fmod(offset, range);
  // A whole level shows as a full bar.
  const float value = d == 0 ? valueMax : valueMin + d;
  setBar(value);
  if (offset >= mLastOffset) {
    // Counted by the way gone, not by the bar dropping back: a long frame may carry
    // it past a level's end and on beyond where it stood, or past several ends.
    for (int i = LevelsPassed(mLastOffset, range); i < LevelsPassed(offset, range) && onUpdate; ++i) onUpdate(this);
  } else if (mLastBarValue > value + 0.1f && onUpdate) {
    onUpdate(this);
  }
  mLastBarValue = value;
  mLastOffset = offset;
  if (progress >= 1) {
    // setValue comes before the callback because it disables the component: in the other order it
    // would stop a new scroll that onAnimFinish had just started.
    setValue(mVal, mTotal);
    if (onAnimFinish) onAnimFinish(this);
  }
}

void ExperienceBar::setBar(float value) {
  value = std::clamp(value, valueMin, valueMax);
  const bool horizontal = direction == Direction::Horizontal;
  if (mode == Mode::Scale) {
    // An empty range makes fmod return NaN, which clamp lets through; the bar then keeps its old
    // scale.
    if (!std::isnan(value)) {
      engine::Transform* t = bar->transform();
      engine::Vector3 s = t->localScale();
      (horizontal ? s.x : s.y) = value;
      t->set_localScale(s);
    }
  } else {
    const int size = engine::RoundHalfAwayFromZeroToInt(value);
    for (uikit::UIWidget* w : {bar.get(), fullBar.get()}) {
      if (!w) continue;
      if (horizontal) {
        w->set_width(size);
      } else {
        w->set_height(size);
      }
    }
    // Kept unrounded for setProspective, which measures the empty part of the bar from it.
    mCurrentBarValur = value;
  }
  mCurrentRatio = (value - valueMin) / (valueMax - valueMin);
  // The comparison is strict, so a bar at exactly 0.3 keeps fullBar hidden. Hiding is done by
  // scale, so its size still follows the bar.
  if (fullBar) fullBar->transform()->set_localScale(mCurrentRatio > 0.3f ? engine::Vector3::one() : engine::Vector3::zero());
}

void ExperienceBar::setProspective(float val, float total, bool full, float duration) {
  if (mode != Mode::Dimensions || !prospectiveBar || !bar) return;
  const bool horizontal = direction == Direction::Horizontal;
  const engine::Vector3 p = bar->transform()->localPosition();
  // The preview starts where the filled part ends, taking the bar's local position as the edge it
  // grows from.
  const engine::Vector3 anchor = horizontal
                                     ? engine::Vector3(p.x + static_cast<float>(bar->width()) - valueMin, p.y, 0)
                                     : engine::Vector3(p.x, p.y + static_cast<float>(bar->height()) - valueMin, 0);
  // With a range of 0 to 200 and the bar at 120, full gives 80, the rest of the bar, while 10 of
  // 100 gives 20.
  const float length = full ? valueMax - mCurrentBarValur : val / total * (valueMax - valueMin);
  uikit::UIWidget* preview = prospectiveBar.get();
  preview->gameObject()->SetActive(true);
  const int size = engine::RoundHalfAwayFromZeroToInt(std::min(valueMax, valueMin + length));
  if (horizontal) {
    preview->set_width(size);
  } else {
    preview->set_height(size);
  }
  preview->transform()->set_localPosition(anchor);
  uikit::TweenAlpha* pulse = uikit::TweenAlpha::Begin(preview->gameObject(), duration, 1);
  pulse->from = 0;
  pulse->to = 1;
  pulse->style = uikit::UITweener::Style::PingPong;
  pulse->animationCurve =
      AnimationCurveManager::Instance().GetAnimationCurve(AnimationCurveManager::Method::CubicEaseInOut);
}

void ExperienceBar::closeProspective() {
  if (!prospectiveBar) return;
  prospectiveBar->set_alpha(0);
  prospectiveBar->gameObject()->SetActive(false);
}
