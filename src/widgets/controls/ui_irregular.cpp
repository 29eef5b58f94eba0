#include "widgets/controls/ui_irregular.h"

#include <cmath>

namespace {
int Round(float f) { return static_cast<int>(std::lround(f)); }
}  // namespace

engine::Vector4 UIIrregular::IrregularRegionOffsetV() const {
  return {static_cast<float>(mTopLeftOffsetV), static_cast<float>(mTopRightOffsetV),
          static_cast<float>(mBottomLeftOffsetV), static_cast<float>(mBottomRightOffsetV)};
}

void UIIrregular::set_IrregularRegionOffsetV(engine::Vector4 v) {
  mTopLeftOffsetV = Round(v.x);
  mTopRightOffsetV = Round(v.y);
  mBottomLeftOffsetV = Round(v.z);
  mBottomRightOffsetV = Round(v.w);
  MarkAsChanged();
}

engine::Vector4 UIIrregular::IrregularRegionOffseth() const {
  return {static_cast<float>(mTopLeftOffsetH), static_cast<float>(mTopRightOffsetH),
          static_cast<float>(mBottomLeftOffsetH), static_cast<float>(mBottomRightOffsetH)};
}

void UIIrregular::set_IrregularRegionOffseth(engine::Vector4 v) {
  mTopLeftOffsetH = Round(v.x);
  mTopRightOffsetH = Round(v.y);
  mBottomLeftOffsetH = Round(v.z);
  mBottomRightOffsetH = Round(v.w);
  MarkAsChanged();
}
