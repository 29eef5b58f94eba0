/*
 * Draws a picture as a mesh quad, with helpers that animate, load and size it. Changes to shape,
 * tint or region go through resetMesh, which refills one mesh; changes of texture or material go
 * through renderImage, which picks the material for the renderer. Image3DAnimation moves the uv
 * region, Image3DSpecifier loads a texture and passes its own material to set_material, and
 * ImageAdaption compares the image with remembered values in each update and rescales the object
 * when they differ.
 */
#include "widgets/render/image_3d.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/media/texture_loader.h"
#include "engine/game_object.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "engine/rounding.h"

void Image3D::set_anchor(engine::Vector2 a) {
  mAnchor = a;
  resetMesh();
}

void Image3D::set_uv(engine::Rect r) {
  mUV = r;
  resetMesh();
}

void Image3D::set_color(engine::Color c) {
  mColor = c;
  resetMesh();
}

void Image3D::set_saturation(float s) {
  mSaturation = std::clamp(s, 0.0f, 1.0f);
  resetMesh();
}

void Image3D::set_brighten(float b) {
  mBrighten = std::clamp(b, 0.0f, 1.0f);
  resetMesh();
}

// Clearing the material and the shared flag sends renderImage down the branch that makes a
// material here.
void Image3D::set_texture(engine::Texture* t) {
  mTexture = t;
  mMaterial = nullptr;
  mSharedMaterial = false;
  renderImage();
}

// A null material also ends in a material made here, without a texture, and renderImage then
// clears the shared flag.
void Image3D::set_material(engine::Material* m) {
  mTexture = nullptr;
  mMaterial = m;
  mSharedMaterial = true;
  renderImage();
}

engine::MeshFilter* Image3D::ImageMesh() {
  if (!mMeshFilter) mMeshFilter = gameObject()->GetOrAddComponent<engine::MeshFilter>();
  return mMeshFilter.get();
}

engine::MeshRenderer* Image3D::meshRenderer() {
  if (!mMeshRenderer) mMeshRenderer = gameObject()->GetOrAddComponent<engine::MeshRenderer>();
  return mMeshRenderer.get();
}

// A texture 64 wide with a uv width of 0.5 gives 32.
int Image3D::PerfectWidth() const {
  return mTexture ? engine::RoundHalfAwayFromZeroToInt(mUV.width * static_cast<float>(mTexture->width())) : 0;
}

int Image3D::PerfectHeight() const {
  return mTexture ? engine::RoundHalfAwayFromZeroToInt(mUV.height * static_cast<float>(mTexture->height())) : 0;
}

// The quad stays one unit wide and high, and the anchor only shifts it: an anchor x of 0.25 puts
// the sides at -0.25 and 0.75. The vertex lists share one corner order, so they must change
// together.
void Image3D::resetMesh() {
  const float ax = mAnchor.x, ay = mAnchor.y;
  const float u = mUV.x, v = mUV.y, w = mUV.width, h = mUV.height;
  engine::Mesh* mesh = mMesh.get().get();
  if (!mesh) {
    mesh = engine::Mesh::Create(name() + " Image3D");
    mMesh = engine::Ref<engine::Mesh>(mesh);
  } else {
    mesh->Clear();
  }
  mesh->set_vertices({{-ax, -ay, 0}, {-ax, 1 - ay, 0}, {1 - ax, 1 - ay, 0}, {1 - ax, -ay, 0}});
  mesh->set_uv({{u, v}, {u, v + h}, {u + w, v + h}, {u + w, v}});
  mesh->set_colors(std::vector<engine::Color>(4, mColor));
  // The first number is the grey amount, so full saturation is stored as 0.
  mesh->set_uv2(std::vector<engine::Vector2>(4, engine::Vector2(1 - mSaturation, mBrighten)));
  // Clockwise as seen from the front, so both triangles face the viewer.
  mesh->set_triangles({0, 1, 2, 2, 3, 0});
  ImageMesh()->sharedMesh = mesh;
}

void Image3D::renderImage() {
  // Only a material made by an earlier render is destroyed here. It is never stored in mMaterial,
  // so an outside material is not touched.
  if (engine::Material* old = mDynamicMat.get().get()) engine::Object::Destroy(old);
  mDynamicMat = engine::Ref<engine::Material>();
  engine::Material* mat = mMaterial.get();
  if (!mat) {
    mat = engine::Material::Create(mShader ? mShader : engine::Shader::Find(kDefaultShader));
    mDynamicMat = engine::Ref<engine::Material>(mat);
    mSharedMaterial = false;
  } else if (!mSharedMaterial && mShader && mat->shader() != mShader) {
    // Reached when mMaterial was filled directly with the shared flag clear; such a material takes
    // the image's shader and texture.
    mat->set_shader(mShader);
  }
  if (!mSharedMaterial) mat->set_mainTexture(mTexture.get());
  engine::MeshRenderer* r = meshRenderer();
  r->set_sharedMaterials({mat});
  r->set_enabled(mValid);
}

void Image3D::refresh() {
  resetMesh();
  renderImage();
}

void Image3D::OnDestroy() {
  if (engine::Material* m = mDynamicMat.get().get()) engine::Object::Destroy(m);
  if (engine::Mesh* mesh = mMesh.get().get()) engine::Object::Destroy(mesh);
}

Image3D* Image3DAnimation::image() {
  if (!mImg3D) mImg3D = gameObject()->GetComponent<Image3D>();
  return mImg3D.get();
}

void Image3DAnimation::Update() {
  // Advance also returns false for a sheet without columns or rows, which keeps frameRect from
  // dividing by zero.
  if (!Advance(engine::Time::deltaTime())) return;
  if (Image3D* img = image()) img->set_uv(frameRect());
}

void Image3DSpecifier::Start() {
  if (!image.empty()) load(image);
}

void Image3DSpecifier::load(const std::string& img) {
  // Having a material marks an earlier load. Without this test first, the call from Start would
  // compare the path with itself and load nothing.
  if (!mat.get()) {
    mat = engine::Ref<engine::Material>(engine::Material::Create(engine::Shader::Find(Image3D::kDefaultShader)));
  } else if (img == image) {
    return;
  }
  // Stored before the texture arrives, so asking for the same path again during loading starts no
  // second request.
  image = img;
  mat.get()->set_renderQueue(rendererQ);
  engine::Ref<Image3DSpecifier> self(this);
  TextureLoader::LoadQueue<engine::Ref<Image3DSpecifier>>(
      img, [](engine::Texture2D* tex, engine::Ref<Image3DSpecifier> owner) {
        // A specifier gone meanwhile leaves nobody to own the texture.
        if (!owner) {
          TextureLoader::Unload(tex);
          return;
        }
        owner->OnLoaded(tex);
      },
      self);
}

void Image3DSpecifier::OnLoaded(engine::Texture2D* tex) {
  engine::Material* m = mat.get().get();
  if (!m) {
    TextureLoader::Unload(tex);
    return;
  }
  // The old texture is freed only if it differs from the new one, which would otherwise be
  // unloaded just before use.
  if (auto* old = dynamic_cast<engine::Texture2D*>(m->mainTexture()); old && old != tex) TextureLoader::Unload(old);
  m->set_mainTexture(tex);
  if (auto* img = GetComponent<Image3D>()) img->set_material(m);
}

void Image3DSpecifier::OnDestroy() {
  engine::Material* m = mat.get().get();
  if (!m) return;
  // The texture goes first, because the material holds the only link to it here.
  if (auto* t = dynamic_cast<engine::Texture2D*>(m->mainTexture())) TextureLoader::Unload(t);
  engine::Object::Destroy(m);
}

void ImageAdaption::setTexture() {
  Image3D* img = Ima.get();
  if (!img || !img->texture()) return;
  const int pw = img->PerfectWidth(), ph = img->PerfectHeight();
  if (pw <= 0 || ph <= 0) return;
  w_factor = maxWidth / static_cast<float>(pw);
  h_factor = maxHeight / static_cast<float>(ph);
  // An 800 x 600 picture in a 630 x 792 box has factors 0.7875 and 1.32; the smaller one gives 630
  // x 472.5. The 1.0 prevents enlarging.
  const float f = std::min({1.0f, w_factor, h_factor});
  transform()->set_localScale({static_cast<float>(pw) * f, static_cast<float>(ph) * f, 1});
  img->set_anchor({0.5f, 0});
}

void ImageAdaption::Start() {
  Ima = GetComponent<Image3D>();
  CurrentMWidth = maxWidth;
  CurrentMHeight = maxHeight;
  if (Image3D* img = Ima.get()) {
    CurrentUVw = img->uv().width;
    CurrentUVh = img->uv().height;
    if (img->texture())
      transform()->set_localScale(
          {static_cast<float>(img->PerfectWidth()), static_cast<float>(img->PerfectHeight()), 1});
  }
  // The texture counts as unseen, so the first update fits once more.
  Currenttex = tex;
  setTexture();
}

void ImageAdaption::Update() {
  Image3D* img = Ima.get();
  if (!img) return;
  // Only the region's size is compared, not its position, so stepping through equal sheet frames
  // causes no new fit.
  if (maxWidth == CurrentMWidth && maxHeight == CurrentMHeight && img->texture() == Currenttex.get() &&
      img->uv().height == CurrentUVh && img->uv().width == CurrentUVw)
    return;
  setTexture();
  CurrentMWidth = maxWidth;
  CurrentMHeight = maxHeight;
  Currenttex = img->texture();
  tex = img->texture();
  CurrentUVw = img->uv().width;
  CurrentUVh = img->uv().height;
}
