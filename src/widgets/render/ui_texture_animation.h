#pragma once
// A flip-book on a kit texture widget whose texture is a sheet of frames
// (FrameSheet): the widget's texture rectangle moves from frame to frame; the
// texture and material stay. init() again after changing the sheet's fields.
#include <tuple>

#include "engine/behaviour.h"
#include "uikit/ui_texture.h"
#include "widgets/render/frame_sheet.h"

class UITextureAnimation : public engine::Behaviour, public FrameSheet {
 public:
  using RequiredComponents = std::tuple<uikit::UITexture>;

  UITextureAnimation() : FrameSheet(0, 0, 0) {}
  UITextureAnimation(const UITextureAnimation&) = default;

  // The texture widget on this object, looked up once.
  uikit::UITexture* texture();

  void VisitRefs(engine::RefVisitor& v) override { v.Visit(mTexture); }

 protected:
  void Start() override { init(); }
  void Update() override;

 private:
  engine::Ref<uikit::UITexture> mTexture;
};
