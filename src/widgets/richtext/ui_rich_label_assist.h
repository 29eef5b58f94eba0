#pragma once
// The emoticon overlay of a rich label: a child widget drawn with the face
// atlas's material that puts each emoticon sprite, at its atlas pixel size,
// on the invisible quad the label's printer left for it.
#include <vector>

#include "uikit/ui_atlas.h"
#include "uikit/ui_widget.h"
#include "widgets/richtext/rich_text.h"

class UIRichLabelAssist : public uikit::UIWidget {
 public:
  UIRichLabelAssist() = default;
  UIRichLabelAssist(const UIRichLabelAssist&) = default;

  uikit::UIAtlas* atlas() const { return mAtlas.get(); }
  void set_atlas(uikit::UIAtlas* atlas);
  const std::vector<FaceSyn>& Faces() const { return mFaces; }
  void set_Faces(std::vector<FaceSyn> faces);
  int FaceWidth() const { return faceWidth; }
  void set_FaceWidth(int w) { faceWidth = w; }
  int FaceHeight() const { return faceHeight; }
  void set_FaceHeight(int h) { faceHeight = h; }

  engine::Material* material() const override;
  uikit::Vector4 drawingDimensions() const override;
  void OnFill(std::vector<uikit::Vector3>& verts, std::vector<uikit::Vector2>& uvs,
              std::vector<uikit::Color>& cols) override;

  void VisitRefs(engine::RefVisitor& v) override {
    UIWidget::VisitRefs(v);
    v.Visit(mAtlas);
  }

 private:
  engine::Ref<uikit::UIAtlas> mAtlas;
  int faceWidth = 80;
  int faceHeight = 80;
  std::vector<FaceSyn> mFaces;
  // The part of the rectangle drawn (all of it).
  uikit::Vector4 mDrawRegion{0, 0, 1, 1};
};
