#pragma once
// A stand-in for the UI root's fitting in widget tests: fixed values a test
// sets, counting how often the factors were asked to refresh.
#include "engine/behaviour.h"
#include "uikit/ui_camera.h"
#include "widgets/kit/ui_fitting.h"

namespace widgettest {

class FakeFitting : public engine::Behaviour, public IUIFitting {
 public:
  float fixedWidth = 640;
  float fixedHeight = 960;
  float paddingV = 0;
  float paddingH = 0;
  engine::Ref<uikit::UICamera> camera;
  int refreshes = 0;

  void InitFactors() override { ++refreshes; }
  float FixedScreenWidth() override { return fixedWidth; }
  float FixedScreenHeight() override { return fixedHeight; }
  float PaddingV() override { return paddingV; }
  float PaddingH() override { return paddingH; }
  uikit::UICamera* uiCam() const override { return camera.get(); }
  void VisitRefs(engine::RefVisitor& v) override { v.Visit(camera); }
};

}  // namespace widgettest
