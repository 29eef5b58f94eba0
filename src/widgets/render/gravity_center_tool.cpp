/*
 * Turns a pivot given in picture pixels into the fraction that the free-pivot texture takes, and
 * swaps the picture itself. The setters and TextureLoaded store pixel coordinates and then call
 * OnUpdate, which divides them by the stored picture size. ApplyTexture reads a file and hands the
 * decoded texture to TextureLoaded, which takes ownership.
 */
#include "widgets/render/gravity_center_tool.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/application.h"
#include "engine/debug.h"

UITextureFreePivot* GravityCenterTool::Tex() {
  if (!mTex) mTex = GetComponent<UITextureFreePivot>();
  return mTex.get();
}

engine::Texture* GravityCenterTool::mainTexture() {
  UITextureFreePivot* t = Tex();
  return t ? t->mainTexture() : nullptr;
}

// Both ends count as inside: with width 100, 100 stays and 101 becomes 50.
void GravityCenterTool::set_GravityCenterX(int value) {
  m_gravityCenterX = value < 0 || value > mTexWidth ? mTexWidth / 2 : value;
  OnUpdate();
}

void GravityCenterTool::set_GravityCenterY(int value) {
  m_gravityCenterY = value < 0 || value > mTexHeight ? mTexHeight / 2 : value;
  OnUpdate();
}

void GravityCenterTool::OnUpdate() {
  UITextureFreePivot* t = Tex();
  if (!t) return;
  // A picture side of no size has no fraction: its centre.
  auto fraction = [](int at, int size) { return size > 0 ? static_cast<float>(at) / static_cast<float>(size) : 0.5f; };
  // Pixel 25 of 100 gives 0.25. The field is static, so all tools overwrite the same pair.
  pivotOffset = {fraction(m_gravityCenterX, mTexWidth), fraction(m_gravityCenterY, mTexHeight)};
  t->set_freePivotOffset(pivotOffset);
}

void GravityCenterTool::ApplyTexture() {
  const std::string path = engine::Application::streamingAssetsPath() + "/textures/heros/" + m_textureName + ".png";
  // A name may not climb out of the pictures' folder.
  if (m_textureName.find("..") != std::string::npos) {
    engine::Debug::LogError("Can not find the file : " + path);
    return;
  }
  // With an error code the check reports failure as false instead of throwing.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    engine::Debug::LogError("Can not find the file : " + path);
    return;
  }
  std::ifstream in(path, std::ios::binary);
  // The extra parentheses keep this from being parsed as a function declaration.
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto* tex = engine::Texture2D::Create(2, 2, engine::TextureFormat::ARGB32, false);
  tex->LoadImage(bytes);
  TextureLoaded(tex);
}

void GravityCenterTool::TextureLoaded(engine::Texture2D* tex) {
  UITextureFreePivot* t = Tex();
  if (!tex) return;
  // The tool owns the pictures it shows; one it cannot show is released at once.
  if (!t) {
    engine::Object::DestroyImmediate(tex);
    return;
  }
  if (engine::Texture* old = t->mainTexture()) engine::Object::DestroyImmediate(old);
  t->set_mainTexture(tex);
  // The new size must be stored before OnUpdate, which divides by it.
  mTexWidth = tex->width();
  mTexHeight = tex->height();
  if (m_gravityCenterX != -1) {
    m_gravityCenterX = mTexWidth / 2;
    OnUpdate();
  }
  if (m_gravityCenterY != -1) {
    m_gravityCenterY = mTexHeight / 2;
    OnUpdate();
  }
}
