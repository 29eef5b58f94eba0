#include "widgets/render/ui_texture_animation.h"

#include "engine/time.h"

uikit::UITexture* UITextureAnimation::texture() {
  if (!mTexture) mTexture = GetComponent<uikit::UITexture>();
  return mTexture.get();
}

void UITextureAnimation::init() {
  mDeltaT = 1 / mFreq;
  mStepU = mX != 0 ? 1.0f / static_cast<float>(mX) : 0.0f;
  mStepV = mY != 0 ? 1.0f / static_cast<float>(mY) : 0.0f;
}

void UITextureAnimation::Update() {
  mCurT += engine::Time::deltaTime();
  if (mCurT < mDeltaT) return;
  mCurT -= mDeltaT;
  ++mCurNum;
  if (mCurNum >= mTotal) mCurNum -= mTotal;
  if (mX <= 0 || mY <= 0) return;
  const int column = mCurNum % mX, row = mCurNum / mX;
  // A row starts at (mY - row) / mY: row 0 lies above the sheet's top edge,
  // which only a repeating texture shows (as its bottom row).
  if (uikit::UITexture* t = texture())
    t->set_uvRect({static_cast<float>(column) / static_cast<float>(mX),
                   static_cast<float>(mY - row) / static_cast<float>(mY), mStepU, mStepV});
}
