#include "widgets/controls/progress_bar.h"

#include <algorithm>

#include "engine/debug.h"
#include "engine/time.h"
#include "engine/transform.h"

namespace {

void SetScaleX(BarSprite3D* sprite, float x) {
  engine::Transform* t = sprite->transform();
  engine::Vector3 s = t->localScale();
  s.x = x;
  t->set_localScale(s);
}

}  // namespace

void ProgressBar::set_ScaleMin(float v) {
  if (v < 0) {
    engine::Debug::LogError("the ScaleMin less than 0,Please Check it ");
    v = 0;
  }
  mScaleMin = v;
}

void ProgressBar::set_ScaleMax(float v) {
  v = std::max(v, mScaleMin);
  if (v < 0) {
    engine::Debug::LogError("the ScaleMax less than 0,Please Check it ");
    v = 0;
  }
  mScaleMax = v;
}

void ProgressBar::set_BloodCurrent(float v) {
  if (v < 0) {
    engine::Debug::LogError("the CurrentBlood less than 0,Please Check it ");
    v = 0;
  }
  mBloodCurrent = v;
  setValue(v, 0.01f);
}

void ProgressBar::set_BloodMax(float v) {
  if (v < 0) {
    engine::Debug::LogError("the MaxBlood less than 0,Please Check it ");
    v = 0;
  }
  mBloodMax = v;
  // A maximum of 0 would fill by infinity (or NaN at 0): it counts as not set.
  LengthPerblood = mBloodMax > 0 ? 1 / mBloodMax : 0;
  setValue(mBloodCurrent, 0.01f);
}

void ProgressBar::setValue(float val, float time) {
  if (!bar) return;
  if (val < 0) {
    engine::Debug::LogWarning("the CurrentBlood less than 0,Please Check it ");
    val = 0;
  }
  mCurrentTime = 0;
  mTime = time;
  AddPerTime = time > 0 ? (val - mBloodCurrent) / time : 0;
  mVal = mBloodCurrent;
  mBloodCurrent = val;
  // A change of no length would never be drawn (the update waits for a
  // length): it completes at the next update instead.
  if (time <= 0) {
    mTime = -1;
    mCurrentTime = 0;
  }
}

void ProgressBar::Update() {
  if (!bar || mTime == 0) return;
  if (mCurrentTime < mTime) {
    setBar(mCurrentTime * AddPerTime);
    mCurrentTime += engine::Time::deltaTime();
    return;
  }
  Complete();
}

float ProgressBar::Shown() const {
  return mode == Mode::Scale ? bar->transform()->localScale().x : bar->fillAmount();
}

void ProgressBar::Show(float shown) {
  // The owner rebuilds the card's merged mesh from the sprites: a step that leaves the
  // sprite as it was (the first step of a change starts where the bar stands, a full
  // bar set full again) would rebuild it the same.
  if (mCallBack && Shown() != shown) mCallBack(this);
}

void ProgressBar::Complete() {
  const float t = mBloodCurrent;
  const float before = Shown();
  if (mode == Mode::Scale) {
    SetScaleX(bar.get(), std::min(mScaleMax * t * LengthPerblood, mScaleMax));
  } else {
    bar->set_fillAmount(std::min(t * LengthPerblood, 1.0f));
  }
  Show(before);
  mTime = 0;
  mCurrentTime = 0;
  mVal = 0;
}

void ProgressBar::setBar(float barValue) {
  if (LengthPerblood == 0) {
    engine::Debug::LogWarning("make sure your BloodMax");
    return;
  }
  const float v = mVal + barValue;
  const float before = Shown();
  if (mode == Mode::Scale) {
    const float x = mScaleMin + v * LengthPerblood * (mScaleMax - mScaleMin);
    SetScaleX(bar.get(), std::min(x, mScaleMax));
  } else {
    bar->set_fillAmount(std::min(v * LengthPerblood, 1.0f));
  }
  Show(before);
}

std::vector<MeshData> ProgressBar::BarMesh() const {
  std::vector<MeshData> parts;
  if (bg) parts.push_back({bg->SpriteMesh(), bg->SpriteTexture(), nullptr});
  if (bar) parts.push_back({bar->SpriteMesh(), bar->SpriteTexture(), nullptr});
  return parts;
}

void ProgressBar::set_isValid(bool valid) {
  if (bar) bar->set_isValid(valid);
  if (bg) bg->set_isValid(valid);
}
