/*
 * Packs pictures of varying size into one shared texture and reports where each landed as a UV
 * rectangle, with two materials that show the same texture. A request is keyed by path and size:
 * it joins a load under way, is answered at once if already packed, or starts a load. Loaded
 * pixels pass through Pack, which scales if asked, and addTexture2D, which finds a slot, copies
 * them and records the rectangle. Large pictures and normal ones are placed from opposite corners
 * and share one slot map. Space comes back only through clear(), which empties everything at once.
 */
#include "widgets/atlas/texture_atlas.h"

#include <stdexcept>

#include "core/media/color_buffer_tools.h"
#include "core/media/texture_loader.h"
#include "engine/debug.h"
#include "engine/shader.h"
#include "widgets/render/image_scaler.h"

TextureAtlas::TextureAtlas() = default;

void TextureAtlas::getTexture(const std::string& path, Texture2DLoadedHandler onLoaded, int width, int height) {
  request({path, width, height}, std::move(onLoaded), eShaderType::Transparent);
}

void TextureAtlas::getUITexture(const std::string& path, Texture2DLoadedHandler onLoaded, int width, int height) {
  request({path, width, height}, std::move(onLoaded), eShaderType::TransparentColored);
}

// Requests for the same path with different sizes have different keys, so each loads and is packed
// by itself.
void TextureAtlas::request(LoadTextureParam param, Texture2DLoadedHandler onLoaded, eShaderType type) {
  const std::string key = param.key();
  LoadedHandler h{std::move(onLoaded), type};
  if (mHandlers.waiting(key)) {
    mHandlers.Join(key, std::move(h));
    return;
  }
  if (auto it = mHashTexture.find(key); it != mHashTexture.end()) {
    // A request without a handler is valid and just makes sure the picture gets packed.
    if (h.handler) AtlasWaiting::Call(h, mMaterial2.get(), mMaterial1.get(), it->second);
    return;
  }
  mHandlers.Start(key, std::move(h));
  TextureLoader::LoadQueue<LoadTextureParam>(
      param.path, [](engine::Texture2D* tex, LoadTextureParam p) { Instance().onTexture2DLoaded(tex, p); }, param);
}

void TextureAtlas::onTexture2DLoaded(engine::Texture2D* tex, const LoadTextureParam& param) {
  mHandlers.Complete(
      tex, param,
      [this, &param](engine::Texture2D& t) {
        // Scaling is done only when a size was asked for and the picture differs from it: a 200 x
        // 100 picture requested at 100 x 100 is scaled, one already 100 x 100 is copied as it is.
        const bool scale = param.resize() && (t.width() != param.width || t.height() != param.height);
        return Pack(t, scale ? param.width : t.width(), scale ? param.height : t.height(), param.key(), true);
      },
      mMaterial2, mMaterial1);
}

// The texture's name is the key. A second texture with the same name gets the first one's
// rectangle and its pixels are not looked at.
engine::Rect TextureAtlas::AddTexture2D(const engine::Texture2D& tex, bool apply) {
  if (auto it = mHashTexture.find(tex.name()); it != mHashTexture.end()) return it->second;
  return Pack(tex, tex.width(), tex.height(), tex.name(), apply);
}

engine::Rect TextureAtlas::Pack(const engine::Texture2D& tex, int w, int h, const std::string& key, bool apply) {
  engine::Material* m1 = nullptr;
  engine::Material* m2 = nullptr;
  // Sizes no slot takes are refused before any pixel is read.
  if (w > atlas_size || h > atlas_size || w > textureMaxSize || h > textureMaxSize || w <= 0 || h <= 0)
    return addTexture2D(nullptr, w, h, key, m1, m2, apply);
  ColorBuffer& px = w == tex.width() && h == tex.height()
                        ? color_buffer::GetTexture2DPixels(tex)
                        : ImageScaler::ScaleImageBilinear(tex, 0, 0, tex.width(), tex.height(), w, h);
  // Checked before a slot is taken, so a picture that could not be read uses up no space.
  if (px.Count() != w * h) return {0, 0, 0, 0};  // an unreadable picture (logged)
  return addTexture2D(px.buffer(), w, h, key, m1, m2, apply);
}

engine::Rect TextureAtlas::addTexture2D(const engine::Color* pixels, int w, int h, const std::string& key,
                                        engine::Material*& mat1, engine::Material*& mat2, bool apply) {
  if (w > atlas_size || h > atlas_size) throw std::length_error("image too large");
  int x = 0, y = 0;
  // The order matters: without pixels CheckTexture is not called, so no slot is taken for a
  // picture that cannot be copied.
  if (!pixels || !CheckTexture(w, h, x, y)) {
    engine::Debug::LogWarning("image size out of range");
    mat1 = mat2 = nullptr;
    return {0, 0, 0, 0};
  }
  // The texture and materials are made with the first picture that finds a slot, and again with
  // the first one after clear().
  if (!mMaterial1 || !mMaterial2) {
    engine::Texture2D* tex = color_buffer::CreateClearedTexture2D(atlas_size);
    tex->set_name("texture_atlas");
    tex->set_wrapMode(engine::TextureWrapMode::Clamp);
    tex->set_filterMode(engine::FilterMode::Bilinear);
    mMaterial1 = engine::Material::Create(engine::Shader::Find("Unlit/Transparent"));
    mMaterial2 = engine::Material::Create(engine::Shader::Find("Unlit/Transparent Colored"));
    mMaterial1->set_mainTexture(tex);
    mMaterial2->set_mainTexture(tex);
  }
  engine::Texture2D* atlas = atlasTexture();
  atlas->SetPixels(x, y, w, h, std::span<const engine::Color>(pixels, static_cast<size_t>(w) * static_cast<size_t>(h)));
  // With apply false the pixels are set but not uploaded, so a caller adding several textures can
  // upload them together with a later Apply.
  if (apply) atlas->Apply(false, false);
  const engine::Rect rect(static_cast<float>(x) * uv_divisor, static_cast<float>(y) * uv_divisor,
                          static_cast<float>(w) * uv_divisor, static_cast<float>(h) * uv_divisor);
  mat1 = mMaterial1.get();
  mat2 = mMaterial2.get();
  mHashTexture[key] = rect;
  return rect;
}

// A picture above the normal size on either side takes a large slot. Any smaller one takes a whole
// normal slot, however small it is.
bool TextureAtlas::CheckTexture(int w, int h, int& x, int& y) {
  if (w > textureMaxSize || h > textureMaxSize) return false;
  if (w > textureNormalSize || h > textureNormalSize) return mSlots.TakeInRows(MaxPosition, textureMaxSize, x, y);
  x = normalPosition[0];
  y = normalPosition[1];
  // Tested before taking, as the large slots growing from the other corner may have reached this
  // place. On failure the position does not move.
  if (!mSlots.Fits(x, y, textureNormalSize, textureNormalSize)) return false;
  mSlots.Take(x, y, textureNormalSize, textureNormalSize);
  normalPosition[0] -= textureNormalSize;
  // Past the left edge the position returns to the last column, one row closer to zero.
  if (normalPosition[0] < 0) {
    normalPosition[0] = atlas_size - textureNormalSize;
    normalPosition[1] -= textureNormalSize;
  }
  return true;
}

void TextureAtlas::finish() {
  // Without a packed picture there are no materials, and the call has no effect.
  if (mMaterial1 && mMaterial2) mFinished = true;
}

void TextureAtlas::clear() {
  mHandlers.Clear();
  mHashTexture.clear();
  // The texture is reached through the first material, so it has to be destroyed before the
  // materials are.
  if (engine::Texture2D* tex = atlasTexture()) engine::Object::DestroyImmediate(tex);
  if (mMaterial1) engine::Object::DestroyImmediate(mMaterial1.get());
  if (mMaterial2) engine::Object::DestroyImmediate(mMaterial2.get());
  mMaterial1 = nullptr;
  mMaterial2 = nullptr;
  // Normal slots start again at the far corner and large ones at zero, matching the emptied slot
  // map.
  normalPosition[0] = normalPosition[1] = atlas_size - textureNormalSize;
  MaxPosition[0] = MaxPosition[1] = 0;
  mSlots.Clear();
  mFinished = false;
}

// Null until the first picture is packed, and again after clear().
engine::Texture2D* TextureAtlas::atlasTexture() const {
  return mMaterial1 ? dynamic_cast<engine::Texture2D*>(mMaterial1->mainTexture()) : nullptr;
}

// The pointer leads into the table itself, so it must not be kept across clear(). Requested
// pictures are found by their path and size key, those from AddTexture2D by name.
const engine::Rect* TextureAtlas::packed(const std::string& key) const {
  auto it = mHashTexture.find(key);
  return it == mHashTexture.end() ? nullptr : &it->second;
}
