#pragma once
// How a floating number or word moves over its 1.5 s: it rises, a critical
// hit first pops larger and settles, and everything fades out at the end. It
// drives the template's "Offset" child, so the rows keep the places the kind
// gave them.
#include <array>

#include "engine/behaviour.h"
#include "engine/transform.h"
#include "uikit/ui_widget.h"

class FloatingMotion : public engine::Behaviour {
 public:
  static constexpr float kRise = 60.0f;      // units risen, over kRiseTime
  static constexpr float kRiseTime = 0.6f;
  static constexpr float kPopTime = 0.15f;   // a critical hit shrinks from kPopScale to 1
  static constexpr float kPopScale = 1.6f;
  static constexpr float kFadeFrom = 1.0f;   // then fades to nothing by kLife
  static constexpr float kLife = 1.5f;

  FloatingMotion() = default;
  FloatingMotion(const FloatingMotion&) = default;

  // The pose at an age: the rise, the scale and the alpha.
  struct Pose {
    float rise = 0;
    float scale = 1;
    float alpha = 1;
  };
  static Pose At(float age, bool pop);

  float age() const { return mAge; }
  // A copy shown again starts its life over, its kind read again on its first frame.
  void Restart() {
    mAge = 0;
    mStarted = false;
    mPop = false;
  }

 protected:
  void Update() override;

 private:
  // Found on the first frame, on the copy itself (the template never runs).
  engine::Ref<engine::Transform> mOffset;
  std::array<engine::Ref<uikit::UIWidget>, 2> mRows;
  float mAge = 0;
  bool mStarted = false;
  bool mPop = false;
};
