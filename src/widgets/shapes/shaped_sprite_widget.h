#pragma once
// The picture sources of the shaped widgets (corner cut, polygon clip): an
// atlas sprite or a texture. Each turns its picture into a local rectangle
// and a texture rectangle and hands both to the family's DrawShape.
#include <cmath>
#include <vector>

#include "uikit/ui_math.h"
#include "uikit/ui_text.h"
#include "widgets/shapes/atlas_sprite_widget.h"
#include "widgets/shapes/shaped_texture_widget.h"
#include "engine/rounding.h"

template <class Base>
class ShapedSpriteWidget : public AtlasSpriteWidget<Base, true> {
  using Source = AtlasSpriteWidget<Base, true>;

 public:
  ShapedSpriteWidget() = default;
  ShapedSpriteWidget(const ShapedSpriteWidget&) = default;

  // The sprite in use: by name, else the atlas's first one.
  const uikit::UISpriteData* GetAtlasSprite() const {
    if (!this->mSpriteSet) this->mSprite.reset();
    if (!this->mSprite && this->mAtlas) {
      if (!this->mSpriteName.empty()) {
        const uikit::UISpriteData* s = this->mAtlas->GetSprite(this->mSpriteName);
        if (!s) return nullptr;
        this->SetAtlasSprite(s);
      }
      if (!this->mSprite && !this->mAtlas->spriteList.empty()) {
        this->SetAtlasSprite(&this->mAtlas->spriteList.front());
        if (!this->mSprite) return nullptr;
        this->mSpriteName = this->mSprite->name;
      }
    }
    return this->mSprite ? &*this->mSprite : nullptr;
  }
  bool isValid() const { return GetAtlasSprite() != nullptr; }
  // (left, bottom, right, top) borders of the sprite.
  uikit::Vector4 border() const {
    const uikit::UISpriteData* s = GetAtlasSprite();
    if (!s) return {0, 0, 0, 0};
    return {static_cast<float>(s->borderLeft), static_cast<float>(s->borderBottom),
            static_cast<float>(s->borderRight), static_cast<float>(s->borderTop)};
  }
  int minWidth() const override {
    const uikit::UISpriteData* s = GetAtlasSprite();
    return s ? s->borderLeft + s->borderRight : Base::minWidth();
  }
  int minHeight() const override {
    const uikit::UISpriteData* s = GetAtlasSprite();
    return s ? s->borderBottom + s->borderTop : Base::minHeight();
  }

  void MakePixelPerfect() override {
    const uikit::UISpriteData* s = GetAtlasSprite();
    if (!s) return;
    Base::MakePixelPerfect();
    const float px = this->mAtlas->pixelSize;
    int w = engine::RoundHalfAwayFromZeroToInt(px * static_cast<float>(s->width));
    int h = engine::RoundHalfAwayFromZeroToInt(px * static_cast<float>(s->height));
    if (w & 1) ++w;
    if (h & 1) ++h;
    this->SetDimensions(w, h);
  }

  void OnFill(std::vector<uikit::Vector3>& verts, std::vector<uikit::Vector2>& uvs,
              std::vector<uikit::Color>& cols) override {
    engine::Texture* tex = this->mainTexture();
    if (!tex) return;
    // A plain look-up: finding the sprite here must not mark the widget changed again.
    if (!this->mSprite && this->mAtlas) {
      if (const uikit::UISpriteData* found = this->mAtlas->GetSprite(this->mSpriteName)) this->mSprite = *found;
    }
    if (!this->mSprite) return;
    const uikit::UISpriteData* s = &*this->mSprite;
    uikit::Color c = this->drawColor();
    if (this->mAtlas->premultipliedAlpha) c = uikit::UIText::ApplyPMA(c);
    const engine::Rect uv = uikit::UIMath::ConvertToTexCoords(
        engine::Rect(static_cast<float>(s->x), static_cast<float>(s->y), static_cast<float>(s->width),
                     static_cast<float>(s->height)),
        tex->width(), tex->height());
    const uikit::Vector4 d = this->drawingDimensions();
    this->DrawShape(verts, uvs, cols, d.x, d.z, d.y, d.w, uv.xMin(), uv.xMax(), uv.yMin(), uv.yMax(), c);
  }

 protected:
  // After a change the next fill looks the sprite up again.
  void Update() override {
    Base::Update();
    if (this->hasChanged() || !this->mSpriteSet) {
      this->mSpriteSet = true;
      this->mSprite.reset();
      this->MarkAsChanged();
    }
  }
};

template <class Base>
class ShapedTextureSource : public ShapedTextureWidget<Base> {
 public:
  ShapedTextureSource() = default;
  ShapedTextureSource(const ShapedTextureSource&) = default;

  void OnFill(std::vector<uikit::Vector3>& verts, std::vector<uikit::Vector2>& uvs,
              std::vector<uikit::Color>& cols) override {
    if (!this->drawnTexture()) return;
    const engine::Rect r = this->mRect;
    const uikit::Vector4 d = this->drawingDimensions();
    this->DrawShape(verts, uvs, cols, d.x, d.z, d.y, d.w, r.xMin(), r.xMax(), r.yMin(), r.yMax(),
                    this->vertexColor());
  }
};
