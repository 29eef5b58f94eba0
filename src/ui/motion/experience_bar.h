#pragma once
// A value out of a total drawn as a bar, animated through whole levels: a gain
// of several levels fills the bar, wraps to empty and fills again once per
// level, telling its owner at each wrap, and ends on the exact final value.
// The bar is sized by a widget's width or height, or by its transform's
// scale. A pulsing overlay can preview how far a pending gain would reach.
//
// The bar is itself a tween of the game's tweener: an animation restarts it
// as a tween whose progress drives the bar.
#include <cstdint>
#include <functional>

#include "tween/tweener/tweener_base.h"
#include "uikit/ui_widget.h"

class ExperienceBar : public TweenerBase {
 public:
  enum class Mode { Dimensions = 0, Scale = 1 };
  enum class Direction { Horizontal = 0, Vertical = 1 };
  using ExperienceBarDelegate = std::function<void(ExperienceBar* expBar)>;

  ExperienceBar() = default;
  ExperienceBar(const ExperienceBar&) = default;

  Mode mode = Mode::Scale;
  Direction direction = Direction::Horizontal;
  // At each wrap to a new level during an animation.
  ExperienceBarDelegate onUpdate;
  ExperienceBarDelegate onAnimFinish;
  engine::Ref<uikit::UIWidget> bar;
  // Sized with the bar in Dimensions mode, shown only above 30 %.
  engine::Ref<uikit::UIWidget> fullBar;
  engine::Ref<uikit::UIWidget> prospectiveBar;
  // Bar values of an empty and a full bar (UI units in Dimensions mode).
  float valueMin = 0;
  float valueMax = 1;
  // Seconds per whole level when no duration is given.
  float periodCircle = 0.8f;

  // Shows the value at once, stopping an animation; a total of 0 is a full bar.
  void setValue(int val, int total) { setValue(static_cast<float>(val), static_cast<float>(total)); }
  void setValue(int64_t val, int64_t total) { setValue(static_cast<float>(val), static_cast<float>(total)); }
  void setValue(float val, float total);

  // Animates to val / total after passing `circles` whole levels, lasting
  // (circles + val / total) x periodCircle.
  void scrollTo(int val, int total, int circles, float delay = 0) { scrollTo(int64_t{val}, int64_t{total}, circles, delay); }
  void scrollTo(int64_t val, int64_t total, int circles, float delay = 0) {
    scroll_to(static_cast<float>(val), static_cast<float>(total), circles, delay, 0);
  }
  void scrollTo(float val, float total, int circles, float delay = 0) { scroll_to(val, total, circles, delay, 0); }
  // The same over `duration` seconds (the automatic length when 0 or less).
  void scrollTo2(int val, int total, int circles, float duration, float delay = 0) {
    scrollTo2(int64_t{val}, int64_t{total}, circles, duration, delay);
  }
  void scrollTo2(int64_t val, int64_t total, int circles, float duration, float delay = 0) {
    scroll_to(static_cast<float>(val), static_cast<float>(total), circles, delay, duration);
  }
  void scrollTo2(float val, float total, int circles, float duration, float delay = 0) {
    scroll_to(val, total, circles, delay, duration);
  }

  bool running() const { return enabled(); }
  float currentRatio() const { return mCurrentRatio; }

  // The pulsing preview (Dimensions mode only), from the bar's end.
  void setProspective(int val, int total, bool full, float duration = 1.0f) {
    setProspective(static_cast<float>(val), static_cast<float>(total), full, duration);
  }
  void setProspective(int64_t val, int64_t total, bool full, float duration = 1.0f) {
    setProspective(static_cast<float>(val), static_cast<float>(total), full, duration);
  }
  void setProspective(float val, float total, bool full, float duration = 1.0f);
  void closeProspective();

  void onProgress(float progress) override;

  void VisitRefs(engine::RefVisitor& v) override {
    TweenerBase::VisitRefs(v);
    v.Visit(bar);
    v.Visit(fullBar);
    v.Visit(prospectiveBar);
  }

 protected:
  // A new bar is idle until an animation starts it.
  void Awake() override { set_enabled(false); }

 private:
  // The one animation behind both scroll forms; a duration of 0 or less is the automatic one.
  void scroll_to(float val, float total, int circles, float delay, float duration);
  void setBar(float value);
  float barOffset() const;

  float mStartBarValue = 0;
  float mTargetBarValue = 0;
  float mLastBarValue = 0;
  float mLastOffset = 0;  // where the last frame left the scroll, from its start's level
  float mCurrentBarValur = 0;
  float mVal = 0;
  float mTotal = 0;
  float mCurrentRatio = 0;
};
