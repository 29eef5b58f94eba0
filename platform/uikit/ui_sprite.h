#pragma once
// A widget showing one sprite of an atlas: simple (one quad), sliced (nine,
// the borders keep their size), tiled (repeated at the sprite's size) or
// filled (a part of the sprite by fill amount: horizontally, vertically or
// radially over 90, 180 or 360 degrees).
#include <string>

#include "uikit/ui_atlas.h"
#include "uikit/ui_widget.h"

namespace uikit {

class UISprite : public UIWidget {
 public:
  enum class Type { Simple, Sliced, Tiled, Filled, Advanced };
  enum class FillDirection { Horizontal, Vertical, Radial90, Radial180, Radial360 };
  enum class Flip { Nothing, Horizontally, Vertically, Both };

  UISprite() = default;
  UISprite(const UISprite&) = default;

  UIAtlas* atlas() const { return atlas_.get(); }
  void set_atlas(UIAtlas* a);
  const std::string& spriteName() const { return sprite_name_; }
  // A name the atlas lacks is kept; nothing is drawn until it exists.
  void set_spriteName(std::string name);
  // The atlas record of the sprite, or null.
  const UISpriteData* GetAtlasSprite() const;
  bool isValid() const { return GetAtlasSprite() != nullptr; }

  Type type() const { return type_; }
  void set_type(Type t);
  FillDirection fillDirection() const { return fill_direction_; }
  void set_fillDirection(FillDirection d);
  float fillAmount() const { return fill_amount_; }
  void set_fillAmount(float f);
  bool invert = false;
  bool fillCenter = true;
  Flip flip = Flip::Nothing;

  engine::Material* material() const override;
  int minWidth() const override;
  int minHeight() const override;
  Vector4 drawingDimensions() const override;
  // Simple and filled sprites take the sprite's own size.
  void MakePixelPerfect() override;

  void OnFill(std::vector<Vector3>& verts, std::vector<Vector2>& uvs, std::vector<Color>& cols) override;
  // Every vertex of a sprite has the draw colour.
  bool OnRecolor(std::vector<Color>& cols) override;

  void VisitRefs(engine::RefVisitor& v) override {
    UIWidget::VisitRefs(v);
    v.Visit(atlas_);
  }

 protected:
  bool recolorsInPlace() const override;

 private:
  float pixelSize() const { return atlas_ ? atlas_->pixelSize : 1.0f; }
  engine::Rect OuterUV(const UISpriteData& s) const;
  engine::Rect InnerUV(const UISpriteData& s) const;

  engine::Ref<UIAtlas> atlas_;
  std::string sprite_name_;
  Type type_ = Type::Simple;
  FillDirection fill_direction_ = FillDirection::Radial360;
  float fill_amount_ = 1;
};

// Appends one quad (bottom left, top left, top right, bottom right).
void AddQuad(std::vector<Vector3>& verts, std::vector<Vector2>& uvs, std::vector<Color>& cols, Vector4 v,
             engine::Rect uv, Color c);

}  // namespace uikit
