#pragma once
// Loaded pictures of up to 512 x 512 pixels packed on the CPU into one
// 2048 x 2048 texture, handed out as a shared material and a rectangle per
// picture; requests for the same picture and size are served once. Pictures
// above 256 pixels on a side take 512-pixel slots from the bottom-left corner
// upwards, the others 256-pixel slots from the top-right corner leftwards and
// downwards; a picture whose slot would run into the other kind's, or off the
// texture, is refused like an oversized one.
#include <map>
#include <string>

#include "core/color_buffer.h"
#include "core/singleton.h"
#include "engine/material.h"
#include "engine/texture.h"
#include "widgets/atlas/atlas_slots.h"
#include "widgets/atlas/atlas_waiting.h"

class TextureAtlas : public Singleton<TextureAtlas> {
 public:
  static constexpr int atlas_size = 2048;
  static constexpr int border = 0;
  static constexpr int textureNormalSize = 256;
  static constexpr int textureMaxSize = 512;

  using Texture2DLoadedHandler = TextureLoadedHandler;
  using LoadedHandler = AtlasLoadedHandler;

  using LoadTextureParam = AtlasLoadParam;

  TextureAtlas();

  // For the "Unlit/Transparent" material; without a size the picture keeps its own.
  void getTexture(const std::string& path, Texture2DLoadedHandler onLoaded, int width = -1, int height = -1);
  // For the "Unlit/Transparent Colored" material.
  void getUITexture(const std::string& path, Texture2DLoadedHandler onLoaded, int width = -1, int height = -1);
  // Packs a readable texture under its name (applied at once when `apply`),
  // or answers the rectangle already packed under that name. Throws
  // std::length_error("image too large") beyond the atlas size.
  engine::Rect AddTexture2D(const engine::Texture2D& tex, bool apply);
  void finish();
  void clear();

  bool finished() const { return mFinished; }
  engine::Material* material1() const { return mMaterial1.get(); }
  engine::Material* material2() const { return mMaterial2.get(); }
  engine::Texture2D* atlasTexture() const;
  // The rectangle packed under a key, if any.
  const engine::Rect* packed(const std::string& key) const;

 private:
  void request(LoadTextureParam param, Texture2DLoadedHandler onLoaded, eShaderType type);
  void onTexture2DLoaded(engine::Texture2D* tex, const LoadTextureParam& param);
  // The picture packed at w x h (scaled bilinearly when that is not its size).
  engine::Rect Pack(const engine::Texture2D& tex, int w, int h, const std::string& key, bool apply);
  // The pixels' rectangle; the all-zero one (both materials none) when no slot fits.
  engine::Rect addTexture2D(const engine::Color* pixels, int w, int h, const std::string& key,
                            engine::Material*& mat1, engine::Material*& mat2, bool apply);
  // The lower-left pixel of a free slot, or false.
  bool CheckTexture(int w, int h, int& x, int& y);

  AtlasWaiting mHandlers;
  std::map<std::string, engine::Rect> mHashTexture;
  engine::Ref<engine::Material> mMaterial1;
  engine::Ref<engine::Material> mMaterial2;
  int normalPosition[2] = {atlas_size - textureNormalSize, atlas_size - textureNormalSize};
  int MaxPosition[2] = {0, 0};
  float uv_divisor = 1.0f / atlas_size;
  bool mFinished = false;
  AtlasSlots mSlots{atlas_size, atlas_size};
};
