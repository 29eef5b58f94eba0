#pragma once
// The texture state of a widget that draws a texture into geometry of its
// own: texture, optional material, shader, premultiplied-alpha test and the
// texture rectangle drawn. With kExclusiveShader (the shaped widgets) a
// material and a shader of its own replace each other; without it (the free
// pivot) the shader is kept beside the material and used when there is none.
#include <cmath>
#include <string>

#include "engine/material.h"
#include "engine/shader.h"
#include "engine/texture.h"
#include "uikit/ui_panel.h"
#include "uikit/ui_text.h"
#include "uikit/ui_widget.h"
#include "widgets/shapes/texture_color.h"

template <class Base, bool kExclusiveShader = true>
class ShapedTextureWidget : public Base {
 public:
  ShapedTextureWidget() = default;
  ShapedTextureWidget(const ShapedTextureWidget&) = default;

  engine::Texture* mainTexture() const override { return mTexture.get(); }
  void set_mainTexture(engine::Texture* t) {
    if (mTexture.get() == t) return;
    mTexture = t;
    Rebatch();
    this->MarkAsChanged();
  }

  engine::Material* material() const override { return mMat.get(); }
  void set_material(engine::Material* m) override {
    if (mMat.get() == m) return;
    if constexpr (kExclusiveShader) mShader = nullptr;
    mMat = m;
    Rebatch();
    mPMA = -1;
    this->MarkAsChanged();
  }

  engine::Shader* shader() const override {
    if (mMat) return mMat->shader();
    if (!mShader) mShader = engine::Shader::Find("Unlit/Transparent Colored");
    return mShader;
  }
  void set_shader(engine::Shader* s) {
    if (mShader == s) return;
    mShader = s;
    if constexpr (kExclusiveShader) {
      mMat = nullptr;
      Rebatch();
    } else if (mMat) {
      return;  // the material's shader draws
    } else {
      Rebatch();
    }
    mPMA = -1;
    this->MarkAsChanged();
  }

  bool premultipliedAlpha() const {
    if (mPMA == -1) {
      mPMA = mMat && IsPremultipliedShader(mMat->shader()) ? 1 : 0;
    }
    return mPMA == 1;
  }

  engine::Rect uvRect() const { return mRect; }
  void set_uvRect(engine::Rect r) {
    if (r == mRect) return;
    mRect = r;
    this->MarkAsChanged();
  }

  void MakePixelPerfect() override {
    engine::Texture* t = mainTexture();
    if (!t && mMat && kExclusiveShader) t = mMat->mainTexture();
    if (t) {
      int w = t->width(), h = t->height();
      if (w & 1) ++w;
      if (h & 1) ++h;
      this->SetDimensions(w, h);
    }
    Base::MakePixelPerfect();
  }

  void VisitRefs(engine::RefVisitor& v) override {
    Base::VisitRefs(v);
    v.Visit(mTexture);
    v.Visit(mMat);
  }

 protected:
  // The drawn texture: the widget's own, else the material's.
  engine::Texture* drawnTexture() const {
    if (engine::Texture* t = mainTexture()) return t;
    return mMat ? mMat->mainTexture() : nullptr;
  }
  // The colour of every vertex, premultiplied when the shader asks for it.
  uikit::Color vertexColor() const {
    uikit::Color c = this->drawColor();
    if (premultipliedAlpha()) c = uikit::UIText::ApplyPMA(c);
    return c;
  }

  engine::Rect mRect{0, 0, 1, 1};
  engine::Ref<engine::Texture> mTexture;
  engine::Ref<engine::Material> mMat;
  mutable engine::Shader* mShader = nullptr;  // shaders live for the whole process
  mutable int mPMA = -1;

 private:
  void Rebatch() {
    if (uikit::UIPanel* p = this->panel()) p->SortWidgets(this);
  }
};
