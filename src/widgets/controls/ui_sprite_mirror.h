#pragma once
// A sprite holding one half or one quarter of a symmetric picture, mirrored
// across the widget's centre lines to fill it; borders may stay unstretched.
#include <string>

#include "uikit/ui_atlas.h"
#include "uikit/ui_widget.h"

class UISpriteMirror : public uikit::UIWidget {
 public:
  enum class eSourcePosition { Top = 0, Bottom, Left, Right, TopLeft, TopRight, BottomLeft, BottomRight };

  UISpriteMirror() = default;
  UISpriteMirror(const UISpriteMirror&) = default;

  uikit::UIAtlas* atlas() const { return mAtlas.get(); }
  // Its own atlas, else the kit's fallback once it names a sprite.
  uikit::UIAtlas* usedAtlas() const;
  void set_atlas(uikit::UIAtlas* a);
  const std::string& spriteName() const { return mSpriteName; }
  void set_spriteName(std::string name);
  // Shows at the next rebuild that something else causes.
  void set_SourcePosition(eSourcePosition p) { mSourcePosition = p; }
  eSourcePosition SourcePosition() const { return mSourcePosition; }
  bool mSliced = true;

  engine::Material* material() const override;
  engine::Texture* mainTexture() const override;
  void MakePixelPerfect() override;
  // Its sprite and the atlas it draws from, for the descriptions of the screen.
  std::string describedSprites() const override { return mSpriteName; }
  std::string describedAtlas() const override;
  void OnFill(std::vector<uikit::Vector3>& verts, std::vector<uikit::Vector2>& uvs,
              std::vector<uikit::Color>& cols) override;
  void VisitRefs(engine::RefVisitor& v) override {
    UIWidget::VisitRefs(v);
    v.Visit(mAtlas);
  }

 private:
  engine::Ref<uikit::UIAtlas> mAtlas;
  std::string mSpriteName;
  eSourcePosition mSourcePosition = eSourcePosition::Left;
};
