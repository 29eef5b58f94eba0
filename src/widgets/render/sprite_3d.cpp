/*
 * Builds and updates the mesh of an atlas sprite and plays sprite sequences on it. Changes lead to
 * refresh, which looks the sprite up, works out its texture rectangle, has BuildSliced or
 * BuildFilled lay out the corners and hands them to SetMesh. Vertices span one unit around the
 * anchor, and the object's scale stretches them to size. The animation works through the same
 * path: it writes a sprite name, refreshes, and may change the scale, which the sprite's own
 * Update then notices.
 */
#include "widgets/render/sprite_3d.h"

#include <algorithm>
#include <array>
#include <span>

#include "engine/time.h"
#include "engine/transform.h"

void Sprite3D::set_atlas(uikit::UIAtlas* a) {
  // With a null atlas refresh returns at once, so the last mesh and material stay on the object.
  mAtlas = a;
  refresh();
}

void Sprite3D::set_spriteName(std::string name) {
  mSpriteName = std::move(name);
  refresh();
}

void Sprite3D::set_fillDirection(FillDirection d) {
  mFillDirection = d;
  refresh();
}

void Sprite3D::set_anchor(engine::Vector2 a) {
  mAnchor = a;
  refresh();
}

void Sprite3D::set_color(engine::Color c) {
  // The colour is stored in the vertices, not in the material, so even a change of tint or alpha
  // has to rebuild the mesh.
  mColor = c;
  refresh();
}

void Sprite3D::set_alpha(float a) {
  mColor.a = a;
  refresh();
}

void Sprite3D::set_saturation(float s) {
  mSaturation = s;
  refresh();
}

void Sprite3D::set_isValid(bool v) {
  mValid = v;
  // Without an atlas the flag is only stored; ApplyRenderer uses it at the first refresh that has
  // one.
  if (!mAtlas) return;
  // Only whether it draws: a mesh built already stays as it is.
  if (!mBuilt.get()) {
    refresh();
    return;
  }
  ApplyRenderer(*mAtlas);
}

void Sprite3D::set_type(Type t) {
  if (t == mType) return;
  mType = t;
  refresh();
}

void Sprite3D::set_invert(bool i) {
  if (i == mInvert) return;
  mInvert = i;
  refresh();
}

void Sprite3D::set_fillAmount(float f) {
  f = std::clamp(f, 0.0f, 1.0f);
  // Comparing after the clamp means a bar held at 1.2 and then 1.5 is not rebuilt, as both are
  // stored as 1.
  if (f == mFillAmount) return;
  mFillAmount = f;
  refresh();
}

engine::MeshFilter* Sprite3D::SpriteMesh() {
  if (!mMeshFilter) mMeshFilter = gameObject()->GetOrAddComponent<engine::MeshFilter>();
  return mMeshFilter.get();
}

engine::Texture2D* Sprite3D::SpriteTexture() const {
  return mAtlas ? dynamic_cast<engine::Texture2D*>(mAtlas->texture()) : nullptr;
}

void Sprite3D::refresh() {
  uikit::UIAtlas* a = mAtlas.get();
  if (!a) return;
  if (const uikit::UISpriteData* sprite = a->GetSprite(mSpriteName)) {
    const engine::Texture* tex = a->texture();
    // An atlas without a texture counts as one pixel square, so nothing divides by zero.
    const float W = tex && tex->width() > 0 ? static_cast<float>(tex->width()) : 1.0f;
    const float H = tex && tex->height() > 0 ? static_cast<float>(tex->height()) : 1.0f;
    // Sprite rows count from the top of the atlas and texture coordinates from the bottom, so y is
    // flipped: a sprite 64 high at y 0 in an atlas 256 high starts at (256 - 0 - 64) / 256 = 0.75.
    mUV = {static_cast<float>(sprite->x) / W, (H - static_cast<float>(sprite->y) - static_cast<float>(sprite->height)) / H,
           static_cast<float>(sprite->width) / W, static_cast<float>(sprite->height) / H};
    if (mType == Type::Sliced) BuildSliced(*sprite, W, H);
    else if (mType == Type::Filled) BuildFilled();
    aValid = true;
  } else {
    aValid = false;
  }
  // A sprite not in its atlas yet is looked up again at Start.
  mBuilt = aValid;
  // Update compares against this scale, so it has to be the one the mesh was just built for.
  buffSize = transform()->localScale();
  ApplyRenderer(*a);
}

void Sprite3D::ApplyRenderer(uikit::UIAtlas& a) {
  if (!mMeshRenderer) mMeshRenderer = gameObject()->GetOrAddComponent<engine::MeshRenderer>();
  mMeshRenderer->set_sharedMaterials({a.spriteMaterial()});
  mMeshRenderer->set_enabled(mValid);
}

void Sprite3D::Start() {
  // Built by its setters already at this scale: the same mesh would come again.
  if (mBuilt.get() && transform()->localScale() == buffSize) return;
  refresh();
}

namespace {
// The sprites' meshes are built in buffers kept between builds (main thread
// only): a bar rebuilt at every step of its run allocates nothing.
struct BuildBuffers {
  std::vector<engine::Vector3> verts;
  std::vector<engine::Vector2> uvs;
  std::vector<int> tris;
  std::vector<engine::Color> colors;
  std::vector<engine::Vector2> uv2;
};
BuildBuffers& Buffers() {
  static BuildBuffers buffers;
  return buffers;
}
}  // namespace

// Lays out a grid whose inner lines sit at the borders. Positions divide a border by the scale, so
// the scale multiplies it back to its pixel size. With borders of 10, a scale of 100 and anchor
// 0.5 the columns fall at -0.5, -0.4, 0.4 and 0.5.
void Sprite3D::BuildSliced(const uikit::UISpriteData& sprite, float W, float H) {
  const engine::Vector3 scale = transform()->localScale();
  const float L = static_cast<float>(sprite.borderLeft), R = static_cast<float>(sprite.borderRight);
  const float T = static_cast<float>(sprite.borderTop), B = static_cast<float>(sprite.borderBottom);
  const float w = static_cast<float>(sprite.width), h = static_cast<float>(sprite.height);
  // A scale smaller than the two borders would make the inner lines cross. With borders of 10 and
  // a scale of 10 the divisor becomes 20, both inner lines meet in the middle, and the borders
  // shrink with the object.
  const float sx = std::max(L + R, scale.x), sy = std::max(T + B, scale.y);
  const float ax = mAnchor.x, ay = mAnchor.y;
  const float ux = mUV.x, vy = mUV.y;

  struct Line {
    float pos, tex;
  };
  // At most the two ends and two borders each way.
  struct Lines {
    std::array<Line, 4> at{};
    int count = 0;
    void add(Line l) { at[static_cast<size_t>(count++)] = l; }
  };
  Lines cols;
  cols.add({-ax, ux});
  // A border of zero adds no line, which avoids cells without area; with no borders at all the
  // grid is a single quad.
  if (L > 0) cols.add({L / sx - ax, ux + L / W});
  if (R > 0) cols.add({1 - R / sx - ax, ux + (w - R) / W});
  cols.add({1 - ax, ux + mUV.width});
  Lines rows;
  rows.add({-ay, vy});
  if (B > 0) rows.add({B / sy - ay, vy + B / H});
  if (T > 0) rows.add({1 - T / sy - ay, vy + (h - T) / H});
  rows.add({1 - ay, vy + mUV.height});

  BuildBuffers& b = Buffers();
  b.verts.clear();
  b.uvs.clear();
  b.tris.clear();
  for (int c = 0; c < cols.count; ++c)
    for (int r = 0; r < rows.count; ++r) {
      const Line& col = cols.at[static_cast<size_t>(c)];
      const Line& row = rows.at[static_cast<size_t>(r)];
      b.verts.emplace_back(col.pos, row.pos, 0);
      b.uvs.emplace_back(col.tex, row.tex);
    }
  const int n = rows.count;
  for (int c = 0; c + 1 < cols.count; ++c)
    for (int r = 0; r + 1 < n; ++r) {
      // Vertices were added column by column, so the one at column c and row r has index c * n +
      // r. With four rows, cell (1, 2) uses 6, 7, 10 and 11.
      const int v00 = c * n + r, v01 = c * n + r + 1, v10 = (c + 1) * n + r, v11 = (c + 1) * n + r + 1;
      b.tris.insert(b.tris.end(), {v00, v01, v11, v11, v10, v00});
    }
  SetMesh(b.verts, b.uvs, b.tris);
}

void Sprite3D::BuildFilled() {
  const float f = mFillAmount, ax = mAnchor.x, ay = mAnchor.y;
  const float ux = mUV.x, vy = mUV.y, uw = mUV.width, vh = mUV.height;
  float x0 = -ax, x1 = 1 - ax, y0 = -ay, y1 = 1 - ay;
  float u0 = ux, u1 = ux + uw, v0 = vy, v1 = vy + vh;
  if (mFillDirection == FillDirection::Horizontal) {
    if (mInvert) {
      x0 = 1 - f - ax;
      u0 = ux + uw * (1 - f);
    } else {
      x1 = f - ax;
      u1 = ux + uw * f;
    }
  } else {
    if (mInvert) {
      y0 = 1 - f - ay;
      v0 = vy + vh * (1 - f);
    } else {
      y1 = f - ay;
      v1 = vy + vh * f;
    }
  }
  const engine::Vector3 verts[] = {{x0, y0, 0}, {x0, y1, 0}, {x1, y1, 0}, {x1, y0, 0}};
  const engine::Vector2 uvs[] = {{u0, v0}, {u0, v1}, {u1, v1}, {u1, v0}};
  const int tris[] = {0, 1, 2, 2, 3, 0};
  SetMesh(verts, uvs, tris);
}

// Reuses this sprite's mesh when it has one. The spans may point into the shared buffers' verts,
// uvs and tris, so only colors and uv2 may be refilled here; touching the others would change the
// data being read.
void Sprite3D::SetMesh(std::span<const engine::Vector3> verts, std::span<const engine::Vector2> uvs,
                       std::span<const int> tris) {
  engine::Mesh* mesh = mMesh.get().get();
  if (!mesh) {
    mesh = engine::Mesh::Create(name() + " Sprite3D");
    mMesh = engine::Ref<engine::Mesh>(mesh);
  } else {
    mesh->Clear();
  }
  const size_t n = verts.size();
  BuildBuffers& b = Buffers();
  mesh->SetVertices(verts);
  b.colors.assign(n, mColor);
  mesh->SetColors(b.colors);
  mesh->SetUVs(0, uvs);
  b.uv2.assign(n, engine::Vector2(1 - mSaturation, mBrighten));
  mesh->SetUVs(1, b.uv2);
  mesh->SetIndices(tris, engine::MeshTopology::Triangles, 0);
  SpriteMesh()->sharedMesh = mesh;
}

void Sprite3D::Update() {
  const engine::Vector3 scale = transform()->localScale();
  if (scale == buffSize) return;
  refresh();
  // Without an atlas refresh returns before it stores the scale; storing it here keeps Update from
  // calling it again every frame.
  buffSize = scale;
}

void Sprite3D::OnDestroy() {
  if (engine::Mesh* mesh = mMesh.get().get()) engine::Object::Destroy(mesh);
}

void Sprite3DAnimation::play() {
  // A timer of zero drops below zero at the next update with any time passed, so the first frame
  // shows without a wait.
  mIndex = 0;
  mTimer = 0;
}

void Sprite3DAnimation::play(std::vector<std::string> names) {
  sprites = std::move(names);
  play();
}

void Sprite3DAnimation::Start() {
  sprite3d = GetComponent<Sprite3D>();
  if (autoPlay) mIndex = 0;
}

void Sprite3DAnimation::Update() {
  if (sprites.empty()) return;
  mTimer -= engine::Time::deltaTime();
  if (mTimer >= 0) return;
  // Adding the frame's length instead of resetting keeps the overshoot, so the average rate holds.
  // At 12 frames a second, -0.01 becomes about 0.073. After a long pause the timer stays negative
  // and each update shows one further sprite until it has caught up.
  mTimer += 1.0f / static_cast<float>(frameRate);
  // The index already points at the next frame, so this both loops the sequence and covers a list
  // that has become shorter.
  if (mIndex >= static_cast<int>(sprites.size())) mIndex = 0;
  Sprite3D* s = sprite3d.get();
  if (!s) return;
  s->mSpriteName = sprites[static_cast<size_t>(mIndex)];
  s->refresh();
  ++mIndex;
  if (!fixSize || !s->atlas()) return;
  if (const uikit::UISpriteData* sprite = s->atlas()->GetSprite(s->mSpriteName)) {
    engine::Vector3 scale = transform()->localScale();
    // The new size differs from the scale the mesh was built at, so the sprite's next Update
    // rebuilds it with the right borders. The depth scale is kept.
    transform()->set_localScale({static_cast<float>(sprite->width), static_cast<float>(sprite->height), scale.z});
  }
}
