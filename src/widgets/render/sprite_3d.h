#pragma once
// One sprite of a kit atlas drawn as a 3D mesh on its own object, outside any
// panel (battle card models, 3D health bars, map lanterns): nine-slice
// (borders keep their pixel size while the object's scale is at least their
// sum) or filled (cut to a fraction along one axis, from either end). Colour,
// alpha, saturation and brighten as on widgets; the grey and brighten pair
// travels in the second texture coordinates, so sprites of one atlas share
// its material. The object's local scale is the sprite's size.
#include <span>
#include <string>
#include <tuple>
#include <vector>

#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/mesh.h"
#include "engine/mesh_filter.h"
#include "engine/not_copied.h"
#include "engine/renderer.h"
#include "uikit/ui_atlas.h"
#include "widgets/controls/bar_sprite_3d.h"

class Sprite3D : public BarSprite3D {
 public:
  using RequiredComponents = std::tuple<engine::MeshFilter, engine::MeshRenderer>;
  enum class Type { Sliced = 0, Filled = 1 };
  enum class FillDirection { Horizontal = 0, Vertical = 1 };

  Sprite3D() = default;
  Sprite3D(const Sprite3D&) = default;

  engine::Ref<uikit::UIAtlas> mAtlas;
  std::string mSpriteName;
  Type mType = Type::Sliced;
  FillDirection mFillDirection = FillDirection::Horizontal;
  float mFillAmount = 1;
  // Fill from the right (or top) instead of the left (or bottom).
  bool mInvert = false;
  engine::Vector2 mAnchor{0.5f, 0.5f};
  // Worked out from the atlas, not set.
  engine::Rect mUV{0, 0, 1, 1};
  engine::Color mColor = engine::Color::white();
  float mSaturation = 1;
  float mBrighten = 0;
  engine::Ref<engine::MeshFilter> mMeshFilter;
  engine::Ref<engine::MeshRenderer> mMeshRenderer;
  // The mesh belongs to this sprite, not to its copies.
  engine::NotCopied<engine::Ref<engine::Mesh>> mMesh;
  // The renderer is on only while this is set.
  bool mValid = false;
  // The last analysis found the sprite.
  bool aValid = false;
  // The scale the mesh was last built at.
  engine::Vector3 buffSize{0, 0, 0};

  // Each setter stores and refreshes.
  uikit::UIAtlas* atlas() const { return mAtlas.get(); }
  void set_atlas(uikit::UIAtlas* a);
  const std::string& spriteName() const { return mSpriteName; }
  void set_spriteName(std::string name);
  FillDirection fillDirection() const { return mFillDirection; }
  void set_fillDirection(FillDirection d);
  engine::Vector2 anchor() const { return mAnchor; }
  void set_anchor(engine::Vector2 a);
  engine::Color color() const { return mColor; }
  void set_color(engine::Color c);
  float alpha() const { return mColor.a; }
  void set_alpha(float a);
  // Not clamped.
  float saturation() const { return mSaturation; }
  void set_saturation(float s);
  bool isValid() const { return mValid; }
  void set_isValid(bool v) override;
  // Refresh only on a change.
  Type type() const { return mType; }
  void set_type(Type t);
  bool invert() const { return mInvert; }
  void set_invert(bool i);
  // Clamped to 0..1; refreshes only when the clamped value differs.
  float fillAmount() const override { return mFillAmount; }
  void set_fillAmount(float f) override;
  bool AValid() const { return aValid; }
  void set_AValid(bool v) { aValid = v; }

  engine::MeshFilter* SpriteMesh() override;
  // The atlas texture, or null without an atlas.
  engine::Texture2D* SpriteTexture() const override;

  // Rebuilds the mesh from the atlas sprite and puts the atlas material on
  // the renderer; nothing without an atlas; a missing sprite keeps the old mesh.
  // Each setter that changes the mesh rebuilds it; Start and Update rebuild
  // only when the scale moved since the last build.
  void refresh();

  void VisitRefs(engine::RefVisitor& v) override {
    v.Visit(mAtlas);
    v.Visit(mMeshFilter);
    v.Visit(mMeshRenderer);
  }

 protected:
  void Start() override;
  // A new scale rebuilds the mesh (borders are in pixels of the scale).
  void Update() override;
  void OnDestroy() override;

 private:
  void BuildSliced(const uikit::UISpriteData& sprite, float W, float H);
  void BuildFilled();
  void SetMesh(std::span<const engine::Vector3> verts, std::span<const engine::Vector2> uvs,
               std::span<const int> triangles);
  void ApplyRenderer(uikit::UIAtlas& a);

  // Built since made (a copy builds its own at its start).
  engine::NotCopied<bool> mBuilt = false;
};

// Flips a Sprite3D through `sprites` at frameRate frames a second, looping;
// with fixSize the object takes each frame's pixel size.
class Sprite3DAnimation : public engine::Behaviour {
 public:
  using RequiredComponents = std::tuple<Sprite3D>;

  Sprite3DAnimation() = default;
  Sprite3DAnimation(const Sprite3DAnimation&) = default;

  std::vector<std::string> sprites;
  int frameRate = 12;
  bool fixSize = true;
  bool autoPlay = true;
  engine::Ref<Sprite3D> sprite3d;
  int mIndex = 0;
  float mTimer = 0;

  // Frame 0 at the next update.
  void play();
  void play(std::vector<std::string> names);

  void VisitRefs(engine::RefVisitor& v) override { v.Visit(sprite3d); }

 protected:
  void Start() override;
  void Update() override;
};
