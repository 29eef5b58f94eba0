#pragma once
// A picture drawn as a flat quad in a 3D scene (hero portraits, card faces,
// battle and town backgrounds): one texture, or a region of it, on a unit quad
// around a pivot, with a tint and the grey and brighten pair in the second
// texture coordinates, so that one shader serves the quads and the widgets.
// The object's scale is the quad's size.
#include <tuple>

#include "engine/behaviour.h"
#include "engine/material.h"
#include "engine/math.h"
#include "engine/mesh.h"
#include "engine/mesh_filter.h"
#include "engine/not_copied.h"
#include "engine/renderer.h"
#include "engine/shader.h"
#include "engine/texture.h"
#include "widgets/render/frame_sheet.h"

class Image3D : public engine::Behaviour {
 public:
  using RequiredComponents = std::tuple<engine::MeshFilter, engine::MeshRenderer>;
  static constexpr const char* kDefaultShader = "Unlit/Transparent Colored";

  Image3D() = default;
  Image3D(const Image3D&) = default;

  engine::Ref<engine::MeshFilter> mMeshFilter;
  engine::Ref<engine::MeshRenderer> mMeshRenderer;
  // The quad and the material made here belong to this image, not to its copies.
  engine::NotCopied<engine::Ref<engine::Mesh>> mMesh;
  engine::Vector2 mAnchor{0.5f, 0.5f};
  engine::Rect mUV{0, 0, 1, 1};
  engine::Color mColor = engine::Color::white();
  float mSaturation = 1;
  float mBrighten = 0;
  // The material came from outside and is not to be changed here.
  bool mSharedMaterial = false;
  engine::Ref<engine::Texture> mTexture;
  engine::Ref<engine::Material> mMaterial;
  engine::Shader* mShader = nullptr;  // shaders live for the whole process
  engine::NotCopied<engine::Ref<engine::Material>> mDynamicMat;
  bool mValid = true;

  engine::Vector2 anchor() const { return mAnchor; }
  void set_anchor(engine::Vector2 a);
  engine::Rect uv() const { return mUV; }
  void set_uv(engine::Rect r);
  engine::Color color() const { return mColor; }
  void set_color(engine::Color c);
  float saturation() const { return mSaturation; }
  void set_saturation(float s);
  float brighten() const { return mBrighten; }
  void set_brighten(float b);
  engine::Texture* texture() const { return mTexture.get(); }
  // Forgets any outside material and draws the texture with a material of its own.
  void set_texture(engine::Texture* t);
  engine::Material* material() const { return mMaterial.get(); }
  // Forgets the texture and draws with `m` as given (shared: left unchanged).
  void set_material(engine::Material* m);
  // Takes effect at the next render.
  void set_isValid(bool v) { mValid = v; }
  bool isValid() const { return mValid; }

  engine::MeshFilter* ImageMesh();
  engine::MeshRenderer* meshRenderer();
  // The shown part of the texture in pixels (0 without a texture).
  int PerfectWidth() const;
  int PerfectHeight() const;

  // The quad: bottom-left, top-left, top-right, bottom-right.
  void resetMesh();
  // The material and the renderer.
  void renderImage();
  virtual void refresh();

  void VisitRefs(engine::RefVisitor& v) override {
    v.Visit(mMeshFilter);
    v.Visit(mMeshRenderer);
    v.Visit(mTexture);
    v.Visit(mMaterial);
  }

 protected:
  void Start() override { refresh(); }
  void OnDestroy() override;
};

// Plays a sprite sheet (FrameSheet) on the image: its uv follows the frames.
// init() again after changing the sheet's fields.
class Image3DAnimation : public engine::Behaviour, public FrameSheet {
 public:
  Image3DAnimation() : FrameSheet(1, 1, 1) {}
  Image3DAnimation(const Image3DAnimation&) = default;

  Image3D* image();
  void VisitRefs(engine::RefVisitor& v) override { v.Visit(mImg3D); }

 protected:
  void Start() override { init(); }
  void Update() override;

 private:
  engine::Ref<Image3D> mImg3D;
};

// Loads the image's texture by resource path into a material of its own,
// which the image then draws as given.
class Image3DSpecifier : public engine::Behaviour {
 public:
  using RequiredComponents = std::tuple<Image3D>;

  Image3DSpecifier() = default;
  Image3DSpecifier(const Image3DSpecifier&) = default;

  std::string image;
  int rendererQ = engine::Material::kShaderQueue;
  engine::NotCopied<engine::Ref<engine::Material>> mat;

  // Nothing happens when `img` is the path already loaded.
  void load(const std::string& img);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void OnLoaded(engine::Texture2D* tex);
};

// Sizes the image to its picture's pixel size, shrunk uniformly (never
// enlarged) to fit maxWidth x maxHeight, standing on its bottom centre.
class ImageAdaption : public engine::Behaviour {
 public:
  ImageAdaption() = default;
  ImageAdaption(const ImageAdaption&) = default;

  engine::Ref<Image3D> Ima;
  float maxWidth = 630;
  float maxHeight = 792;
  engine::Ref<engine::Texture> tex;
  float w_factor = 1.0f;
  float h_factor = 1.0f;
  float CurrentMWidth = 0;
  float CurrentMHeight = 0;
  float CurrentUVw = 0;
  float CurrentUVh = 0;
  engine::Ref<engine::Texture> Currenttex;

  void setTexture();
  void VisitRefs(engine::RefVisitor& v) override {
    v.Visit(Ima);
    v.Visit(tex);
    v.Visit(Currenttex);
  }

 protected:
  void Start() override;
  void Update() override;
};

// Markers that prefabs carry; nothing reads them.
enum class ObjFlag { Show = 0 };
class Flag : public engine::Behaviour {
 public:
  ObjFlag flag = ObjFlag::Show;
};
class FlagIndex : public engine::Behaviour {
 public:
  int index = 0;
};
