/*
 * Packs the four vertical or the four horizontal corner offsets into one vector and unpacks them
 * again, in the same corner order both ways.
 */
#include "widgets/controls/ui_irregular.h"

#include "engine/rounding.h"

namespace {
// A float holds whole numbers exactly only up to 16777216, so a larger offset can change on a
// round trip through the vector.
engine::Vector4 Read(int a, int b, int c, int d) {
  return {static_cast<float>(a), static_cast<float>(b), static_cast<float>(c), static_cast<float>(d)};
}
// Each component rounded, halves away from zero.
void Write(engine::Vector4 v, int& a, int& b, int& c, int& d) {
  a = engine::RoundHalfAwayFromZeroToInt(v.x);
  b = engine::RoundHalfAwayFromZeroToInt(v.y);
  c = engine::RoundHalfAwayFromZeroToInt(v.z);
  d = engine::RoundHalfAwayFromZeroToInt(v.w);
}
}  // namespace

engine::Vector4 UIIrregular::IrregularRegionOffsetV() const {
  return Read(mTopLeftOffsetV, mTopRightOffsetV, mBottomLeftOffsetV, mBottomRightOffsetV);
}

// Writes all four corners before marking, so a set gives one change mark where four single setters
// would give four.
void UIIrregular::set_IrregularRegionOffsetV(engine::Vector4 v) {
  Write(v, mTopLeftOffsetV, mTopRightOffsetV, mBottomLeftOffsetV, mBottomRightOffsetV);
  MarkAsChanged();
}

engine::Vector4 UIIrregular::IrregularRegionOffseth() const {
  return Read(mTopLeftOffsetH, mTopRightOffsetH, mBottomLeftOffsetH, mBottomRightOffsetH);
}

void UIIrregular::set_IrregularRegionOffseth(engine::Vector4 v) {
  Write(v, mTopLeftOffsetH, mTopRightOffsetH, mBottomLeftOffsetH, mBottomRightOffsetH);
  MarkAsChanged();
}
