/*
 * Turns an age in seconds into a rise, scale and alpha, and applies them each frame to the
 * "Offset" child and its two rows. The first Update after a start or Restart looks up clip and
 * children; later ones advance the age.
 */
#include "battle_view/hud/floating_motion.h"

#include <algorithm>

#include "battle_view/fight_ui_popup.h"
#include "engine/animation.h"
#include "engine/game_object.h"
#include "engine/time.h"

FloatingMotion::Pose FloatingMotion::At(float age, bool pop) {
  Pose p;
  const float t = std::clamp(age / kRiseTime, 0.0f, 1.0f);
  p.rise = kRise * (1 - (1 - t) * (1 - t));  // fast at first, slowing to a stop
  // Halfway through the pop, at age 0.075, the scale is 1.6 - 0.6 * 0.5 = 1.3.
  if (pop && age < kPopTime) p.scale = kPopScale + (1 - kPopScale) * std::max(0.0f, age) / kPopTime;
  // At age 1.25 the alpha is 1 - 0.25 / 0.5 = 0.5.
  if (age > kFadeFrom) p.alpha = std::max(0.0f, 1 - (age - kFadeFrom) / (kLife - kFadeFrom));
  return p;
}

void FloatingMotion::Update() {
  if (!mStarted) {
    // The kind chose its clip before the first frame: a critical hit pops.
    mStarted = true;
    if (auto* anim = gameObject()->GetComponent<engine::Animation>()) mPop = anim->IsPlaying(FightUIPopup::fight_crit);
    mOffset = transform()->Find("Offset");
    const char* rows[] = {"Offset/NumEffect", "Offset/StatusEffect"};
    for (size_t i = 0; i < mRows.size(); ++i)
      if (engine::Transform* t = transform()->Find(rows[i])) mRows[i] = t->gameObject()->GetComponent<uikit::UIWidget>();
  } else {
    // Skipped on the first frame, so the motion is drawn once at age 0.
    mAge += engine::Time::deltaTime();
  }
  const Pose pose = At(mAge, mPop);
  if (mOffset) {
    mOffset->set_localPosition(engine::Vector3(0, pose.rise, 0));
    mOffset->set_localScale(engine::Vector3(pose.scale, pose.scale, 1));
  }
  for (auto& row : mRows)
    if (row) row->set_alpha(pose.alpha);
}
