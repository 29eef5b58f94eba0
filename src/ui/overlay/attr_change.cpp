/*
 * Fills two timed popups and runs their countdowns. InitData writes the label and stores the
 * lifetime, beginDie starts the clock, and Update counts it down until onDie gets the popup's game
 * object. beginDie copies the stored lifetime, so InitData has to come first.
 */
#include "ui/overlay/attr_change.h"

#include <algorithm>

#include "tween/audio/audio_manager.h"
#include "engine/math.h"
#include "engine/time.h"

void AttrChangeCommon::InitData(const AttrData& data) {
  if (data.delta == 0) return;
  if (data.delta < 0) {
    if (mGoDesPart) mGoDesPart->SetActive(true);
    if (mLabelDes) mLabelDes->set_text(std::to_string(data.delta));
    mLifeTime = data.duration;
    return;
  }
  if (mGoAddPart) mGoAddPart->SetActive(true);
  mAddDelta = data.delta;
  if (mLabelAdd) mLabelAdd->set_text("+0");
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayOneShortSound("audio/sound/power_up");
  mLifeTime = data.duration;
}

void AttrChangeCommon::beginDie() {
  mLifeTimeLeft = mLifeTime;
  if (mAddDelta >= 1) mChangeTime = std::min(1.0f, mLifeTime * 0.5f);
}

void AttrChangeCommon::Update() {
  const float dt = engine::Time::deltaTime();
  if (mChangeTime >= 0) {
    mChangeTime -= dt;
    // With a lifetime of 3 s the roll takes 1 s: for a delta of 200, 0.25 s in, t is 0.25 and the
    // label reads +50. The clamp holds t at 1 on the last step, so the roll ends on the exact
    // delta.
    const float t = std::clamp(1 - mChangeTime, 0.0f, 1.0f);
    if (mLabelAdd) mLabelAdd->set_text("+" + std::to_string(engine::Mathf::RoundToInt(t * mAddDelta)));
  }
  if (mLifeTimeLeft == FLT_MAX) return;
  mLifeTimeLeft -= dt;
  if (mLifeTimeLeft <= 0) {
    mLifeTimeLeft = FLT_MAX;
    if (onDie) onDie(gameObject());
  }
}

void JoinAndResonateCommon::InitData(const JoinAndResonateData& data) {
  if (data.content.empty()) return;
  if (mLabelContent) mLabelContent->set_text(data.content);
  mLifeTime = data.duration;
}

void JoinAndResonateCommon::Update() {
  if (mLifeTimeLeft == FLT_MAX) return;
  mLifeTimeLeft -= engine::Time::deltaTime();
  if (mLifeTimeLeft <= 0) {
    mLifeTimeLeft = FLT_MAX;
    if (onDie) onDie(gameObject());
  }
}
