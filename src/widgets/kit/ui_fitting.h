#pragma once
// What widgets read of the UI root's fitting of the 640 x 960 design canvas
// to the screen. The UI framework's `UIConfig` on the UI root provides it;
// widgets find it among their parents with
// `go->GetComponentInParent<IUIFitting>(true)`.
namespace uikit {
class UICamera;
}

class IUIFitting {
 public:
  virtual ~IUIFitting() = default;
  // Works the factors out again when the screen may have changed.
  virtual void InitFactors() = 0;
  virtual float FixedScreenWidth() = 0;
  virtual float FixedScreenHeight() = 0;
  virtual float PaddingV() = 0;
  virtual float PaddingH() = 0;
  virtual uikit::UICamera* uiCam() const = 0;
};
