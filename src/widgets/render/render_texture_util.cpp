/*
 * Reads rendered pixels back into new textures that the caller owns. ReadPixels copies from
 * whichever render target is active, so both functions activate their source first, and Apply then
 * uploads what was read. A null source gives null.
 */
#include "widgets/render/render_texture_util.h"

#include "engine/math.h"

engine::Texture2D* RenderTextureUtil::CaptureCamera(engine::Camera* cam, engine::Rect rect) {
  if (!cam) return nullptr;
  // A width of 99.6 gives 100 pixels; rounding once keeps the target and the texture the same
  // size.
  const int w = engine::Mathf::RoundToInt(rect.width), h = engine::Mathf::RoundToInt(rect.height);
  engine::RenderTexture* rt = engine::RenderTexture::GetTemporary(w, h, 0);
  cam->targetTexture = rt;
  cam->Render();
  engine::RenderTexture::set_active(rt);
  auto* tex = engine::Texture2D::Create(w, h, engine::TextureFormat::BGRA32, false);
  tex->ReadPixels(rect, 0, 0);
  tex->Apply();
  cam->targetTexture = nullptr;
  engine::RenderTexture::set_active(nullptr);
  engine::Object::DestroyImmediate(rt);
  return tex;
}

engine::Texture2D* RenderTextureUtil::GetRenderTexturePixels(engine::RenderTexture* rt) {
  if (!rt) return nullptr;
  engine::RenderTexture* previous = engine::RenderTexture::active();
  engine::RenderTexture::set_active(rt);
  auto* tex = engine::Texture2D::Create(rt->width(), rt->height(), engine::TextureFormat::ARGB32, false);
  tex->ReadPixels(engine::Rect(0, 0, static_cast<float>(rt->width()), static_cast<float>(rt->height())), 0, 0);
  tex->Apply();
  engine::RenderTexture::set_active(previous);
  return tex;
}
