#pragma once
// A plain widget carrying a vertical and a horizontal offset for each of its
// four corners, for shapes and hit areas cut by them; it marks itself changed
// whenever one changes and draws nothing of its own.
#include "uikit/ui_widget.h"

class UIIrregular : public uikit::UIWidget {
 public:
  UIIrregular() = default;
  UIIrregular(const UIIrregular&) = default;

  int TopLeftOffsetV() const { return mTopLeftOffsetV; }
  void set_TopLeftOffsetV(int v) { Store(mTopLeftOffsetV, v); }
  int TopRightOffsetV() const { return mTopRightOffsetV; }
  void set_TopRightOffsetV(int v) { Store(mTopRightOffsetV, v); }
  int BottomLeftOffsetV() const { return mBottomLeftOffsetV; }
  void set_BottomLeftOffsetV(int v) { Store(mBottomLeftOffsetV, v); }
  int BottomRightOffsetV() const { return mBottomRightOffsetV; }
  void set_BottomRightOffsetV(int v) { Store(mBottomRightOffsetV, v); }
  int TopLeftOffsetH() const { return mTopLeftOffsetH; }
  void set_TopLeftOffsetH(int v) { Store(mTopLeftOffsetH, v); }
  int TopRightOffsetH() const { return mTopRightOffsetH; }
  void set_TopRightOffsetH(int v) { Store(mTopRightOffsetH, v); }
  int BottomLeftOffsetH() const { return mBottomLeftOffsetH; }
  void set_BottomLeftOffsetH(int v) { Store(mBottomLeftOffsetH, v); }
  int BottomRightOffsetH() const { return mBottomRightOffsetH; }
  void set_BottomRightOffsetH(int v) { Store(mBottomRightOffsetH, v); }

  // Top left, top right, bottom left, bottom right; set rounds each half away from zero.
  engine::Vector4 IrregularRegionOffsetV() const;
  void set_IrregularRegionOffsetV(engine::Vector4 v);
  engine::Vector4 IrregularRegionOffseth() const;
  void set_IrregularRegionOffseth(engine::Vector4 v);

 private:
  void Store(int& field, int v) {
    field = v;
    MarkAsChanged();
  }
  int mTopLeftOffsetV = 0;
  int mTopRightOffsetV = 0;
  int mBottomLeftOffsetV = 0;
  int mBottomRightOffsetV = 0;
  int mTopLeftOffsetH = 0;
  int mTopRightOffsetH = 0;
  int mBottomLeftOffsetH = 0;
  int mBottomRightOffsetH = 0;
};
