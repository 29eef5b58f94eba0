#pragma once
// How the 640 x 960 design canvas fits the real screen: the UI height is fixed
// at 960 on screens wider than 2:3, otherwise the width is fixed at 640 and
// tall screens get extra height. Lives on the UI root and hands the three
// layer roots to the panel manager.
#include "engine/behaviour.h"
#include "engine/transform.h"
#include "uikit/ui_camera.h"
#include "uikit/ui_root.h"
#include "widgets/kit/ui_fitting.h"

class UIConfig : public engine::Behaviour, public IUIFitting {
 public:
  UIConfig() = default;
  UIConfig(const UIConfig&) = default;

  int CanvasWidth = 640;
  int CanvasHeight = 960;
  engine::Ref<uikit::UICamera> uiCamera;
  engine::Ref<engine::Transform> contentCanvas;
  engine::Ref<engine::Transform> popupCanvas;
  engine::Ref<engine::Transform> alertCanvas;

  float Scale();
  float FixedScreenWidth() override;
  float FixedScreenHeight() override;
  float PaddingV() override;
  float PaddingH() override;
  uikit::UICamera* uiCam() const override { return uiCamera.get(); }

  void InitFactors() override;
  void setScales();
  // How many times the factors were worked out (at most once per engine time).
  int factorComputations() const { return mComputations; }

  void VisitRefs(engine::RefVisitor& v) override {
    v.Visit(uiCamera);
    v.Visit(contentCanvas);
    v.Visit(popupCanvas);
    v.Visit(alertCanvas);
    v.Visit(mRoot);
  }

 protected:
  void Awake() override;

 private:
  engine::Ref<uikit::UIRoot> mRoot;
  float mFixedScreenWidth = 0;
  float mFixedScreenHeight = 0;
  float mScale = 0;
  double mLastInitedTime = -1;
  int mComputations = 0;
};

// Scales and places a whole content canvas by the fitting; follows screen resizes.
class UIContentCanvas : public engine::Behaviour {
 public:
  UIContentCanvas() = default;
  UIContentCanvas(const UIContentCanvas&) = default;
  float PositionZ = 0;
  bool center = false;
  void Refresh();
  void VisitRefs(engine::RefVisitor& v) override { v.Visit(mConfig); }

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::Ref<UIConfig> mConfig;
  int mBuffScreenWidth = 0;
  int mBuffScreenHeight = 0;
};

// Pins "AnchorTop" and "AnchorBottom" to the screen edges, once.
class UIContentCornerAdaptor : public engine::Behaviour {
 public:
  UIContentCornerAdaptor() = default;
  UIContentCornerAdaptor(const UIContentCornerAdaptor&) = default;
  float MarginTop = 0;
  float MarginBottom = 0;
  bool cornerInited() const { return mIsCornerInited; }

 protected:
  void Update() override;

 private:
  void CornerStep();
  bool mIsCornerInited = false;
};

// Places "Top", "Center" and "Bottom" with paddings between the 960 and 1136 heights.
class WQPanelAdapter : public engine::Behaviour {
 public:
  WQPanelAdapter() = default;
  WQPanelAdapter(const WQPanelAdapter&) = default;
  static constexpr float screen_min = 960.0f;
  static constexpr float screen_max = 1136.0f;
  float paddingTop960 = 0;
  float paddingTop1136 = 40.0f;
  float paddingBottom960 = 0;
  float paddingBottom1136 = 40.0f;
  void Apply();

 protected:
  void Start() override { Apply(); }
};

// Positions in the design canvas (origin lower left).
class UITransformUtil {
 public:
  static engine::Vector3 GetPositionInStandardCoordinate(engine::Vector3 worldPos, UIConfig* config);
  static engine::Vector3 GetPositionInStandardCoordinate(engine::Transform* transform);
};
