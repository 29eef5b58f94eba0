/*
 * Carries a panel's clip region into the space of the UI root and writes it to the particle
 * material. OnEnable fetches the material, and each Update then recomputes the rectangle, so moves
 * and scrolls of the panel are followed. Both clipping methods share ClipRange and the mInitClip
 * flag. Once either sets that flag, both return at once, and enabling the widget again does not
 * clear it.
 */
#include "ui/motion/ui_effect.h"

#include "engine/debug.h"
#include "engine/renderer.h"
#include "engine/screen.h"
#include "ui/ui_config.h"
#include "uikit/ui_camera.h"
#include "uikit/ui_panel.h"
#include "uikit/ui_tools.h"

void UIEffect::OnInit() {
  // Without a particle system or renderer the material stays null, which makes the first clipping
  // attempt give up.
  auto* ps = GetComponent<engine::ParticleSystem>();
  engine::ParticleSystemRenderer* r = ps ? ps->renderer() : nullptr;
  mMaterial = r ? r->sharedMaterial() : nullptr;
}

void UIEffect::OnEnable() {
  // Runs before the base class's OnEnable so that material() already returns the effect's material
  // there.
  OnInit();
  UIWidget::OnEnable();
}

void UIEffect::Update() {
  UIWidget::Update();
  clipEffectByPixel();
}

bool UIEffect::PanelClip(engine::Vector4& range) {
  uikit::UIPanel* p = panel();
  if (!mMaterial || !p || p->clipping() == uikit::UIPanel::Clipping::None ||
      p->clipping() == uikit::UIPanel::Clipping::ConstrainButDontClip) {
    mInitClip = true;
    return false;
  }
  const engine::Vector4 r = p->finalClipRegion();
  // The region comes as centre and size: (0, 0, 320, 480) becomes the edges (-160, -240, 160,
  // 240).
  range = {r.x - r.z / 2, r.y - r.w / 2, r.x + r.z / 2, r.y + r.w / 2};
  if (range.z == 0) range.z = static_cast<float>(engine::Screen::width()) / 2;
  if (range.w == 0) range.w = static_cast<float>(engine::Screen::height()) / 2;
  return true;
}

void UIEffect::clipEffectByPixel() {
  if (mInitClip) return;
  if (!PanelClip(ClipRange)) return;
  uikit::UIPanel* p = panel();
  uikit::UICamera* cam = uikit::UICamera::current ? uikit::UICamera::current : uikit::UICamera::mainCamera();
  engine::Transform* uiRoot = cam && cam->transform() ? cam->transform()->parent() : nullptr;
  engine::Transform* pt = p->transform();
  // leftTop receives the left and bottom edges and rightButtom the right and top ones. Without a
  // camera, its parent or a parent of the panel, the edges stay in the panel's own space.
  if (cam && uiRoot && pt->parent()) {
    // The clip region lies in the panel's own space (its offset follows the
    // panel's moves), so it is carried out through the panel's transform.
    leftTop = uiRoot->InverseTransformPoint(pt->TransformPoint({ClipRange.x, ClipRange.y, 0}));
    rightButtom = uiRoot->InverseTransformPoint(pt->TransformPoint({ClipRange.z, ClipRange.w, 0}));
  } else {
    leftTop = {ClipRange.x, ClipRange.y, 0};
    rightButtom = {ClipRange.z, ClipRange.w, 0};
  }
  UIConfig* config = uikit::UITools::FindInParents<UIConfig>(gameObject());
  // Both halves are divisors below, so neither may be zero. Setting the flag also keeps the error
  // from being logged again each frame.
  if (!config || config->CanvasWidth / 2 == 0 || config->CanvasHeight / 2 == 0) {
    engine::Debug::LogError("UIEffect: no UIConfig above " + name());
    mInitClip = true;
    return;
  }
  const float hw = static_cast<float>(config->CanvasWidth / 2), hh = static_cast<float>(config->CanvasHeight / 2);
  // On a 640 by 960 canvas, edges of -160 and 160 become -0.5 and 0.5; a panel moved 64 to the
  // right gives -0.3 and 0.7.
  mMaterial->SetVector(kClipProperty, {leftTop.x / hw, leftTop.y / hh, rightButtom.x / hw, rightButtom.y / hh});
}

void UIEffect::clipEffectByTranform() {
  if (mInitClip) return;
  uikit::UIPanel* p = panel();
  if (!mMaterial || !p || p->clipping() == uikit::UIPanel::Clipping::None ||
      p->clipping() == uikit::UIPanel::Clipping::ConstrainButDontClip) {
    mInitClip = true;
    return;
  }
  const engine::Vector4 r = p->finalClipRegion();
  // Here ClipRange holds a centre and half sizes, not the four edges that PanelClip stores in it.
  ClipRange = {r.x - 0.5f, r.y + 0.5f, r.z / 2, r.w / 2};
  if (ClipRange.z == 0) ClipRange.z = static_cast<float>(engine::Screen::width()) / 2;
  if (ClipRange.w == 0) ClipRange.w = static_cast<float>(engine::Screen::height()) / 2;
  uikit::UICamera* cam = uikit::UICamera::current ? uikit::UICamera::current : uikit::UICamera::mainCamera();
  engine::Transform* pt = p->transform();
  if (cam && pt->parent()) {
    center = {ClipRange.x, ClipRange.y, 0};
    // The panel's local position moves the centre into the parent's space, which is why the
    // parent's transform takes it on to world space.
    center = center + pt->localPosition();
    center = cam->transform()->InverseTransformPoint(pt->parent()->TransformPoint(center));
    ClipRange.x = center.x;
    ClipRange.y = center.y;
  }
  // Offset and scale together map a point p to (p - centre) / half size, so the region spans -1 to
  // 1. With a centre of 100 and a half width of 160, the right edge at 260 maps to 1.
  mMaterial->SetTextureOffset(engine::Material::kMainTexture, {-ClipRange.x / ClipRange.z, -ClipRange.y / ClipRange.w});
  mMaterial->SetTextureScale(engine::Material::kMainTexture, {1 / ClipRange.z, 1 / ClipRange.w});
}
