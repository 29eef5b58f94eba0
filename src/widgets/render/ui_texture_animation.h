#pragma once
// A flip-book on a kit texture widget whose texture is a sheet of equal
// frames (mX to a row, mY rows, mTotal frames, mFreq frames a second): the
// widget's texture rectangle moves from frame to frame, at most one frame per
// update; the texture and material stay.
#include <tuple>

#include "engine/behaviour.h"
#include "uikit/ui_texture.h"

class UITextureAnimation : public engine::Behaviour {
 public:
  using RequiredComponents = std::tuple<uikit::UITexture>;
  UITextureAnimation() = default;
  UITextureAnimation(const UITextureAnimation&) = default;

  int mX = 0;
  int mY = 0;
  int mTotal = 0;
  float mFreq = 1;
  float mDeltaT = 1;
  float mCurT = 0;
  int mCurNum = 0;
  float mStepU = 0;
  float mStepV = 0;

  // The texture widget on this object, looked up once.
  uikit::UITexture* texture();
  // For callers that change the sheet's fields after the start.
  void init();

  void VisitRefs(engine::RefVisitor& v) override { v.Visit(mTexture); }

 protected:
  void Start() override { init(); }
  void Update() override;

 private:
  engine::Ref<uikit::UITexture> mTexture;
};
