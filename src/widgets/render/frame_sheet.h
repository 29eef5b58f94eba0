#pragma once
// The clock of a flip-book over a sheet of equal frames: mX frames to a row,
// mY rows, mTotal frames, mFreq frames a second. At most one frame advances
// per step, however long the step; the count loops after the last frame.
// Frames are numbered row by row; a frame's rectangle is 1 / mX wide and
// 1 / mY high, and its row starts at (mY - row) / mY (row 0 lies above the
// sheet's top edge, where only a repeating texture shows a frame).
#include "engine/math.h"

struct FrameSheet {
  FrameSheet(int columns, int rows, int total) : mX(columns), mY(rows), mTotal(total) {}

  int mX;
  int mY;
  int mTotal;
  float mFreq = 1;
  float mDeltaT = 1;
  float mCurT = 0;
  int mCurNum = 0;
  float mStepU = 0;
  float mStepV = 0;

  // Works out the step sizes from the sheet's fields.
  void init() {
    mDeltaT = 1 / mFreq;
    mStepU = mX != 0 ? 1.0f / static_cast<float>(mX) : 0.0f;
    mStepV = mY != 0 ? 1.0f / static_cast<float>(mY) : 0.0f;
  }
  // Whether a new frame is due after `dt` seconds.
  bool Advance(float dt) {
    mCurT += dt;
    if (mCurT < mDeltaT) return false;
    mCurT -= mDeltaT;
    if (++mCurNum >= mTotal) mCurNum -= mTotal;
    return mX > 0 && mY > 0;
  }
  engine::Rect frameRect() const {
    const int column = mCurNum % mX, row = mCurNum / mX;
    return {static_cast<float>(column) / static_cast<float>(mX), static_cast<float>(mY - row) / static_cast<float>(mY),
            mStepU, mStepV};
  }
};
