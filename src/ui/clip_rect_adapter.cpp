/*
 * Fits a list's clip region, collider and background to the screen height by adding the height
 * beyond 960 to their design sizes. Both behaviours gather a Design at start and hand it to Fit,
 * which skips missing targets.
 */
#include "ui/clip_rect_adapter.h"

#include <cmath>

void clip_fit::Fit(float fixedScreenHeight, float pivot, const Design& d, uikit::UIPanel* panel,
                   engine::BoxCollider* collider, uikit::UIWidget* bkg) {
  const float e = std::floor(fixedScreenHeight - 960.0f);
  const float half = e / 2;
  // Height 1136 gives e = 176 and half = 88. Pivot 1 shifts the centre by -88, so the edge with
  // the larger y stays put; pivot 0 shifts by +88 and holds the other edge; 0.5 grows both ways.
  const float shift = half * (1 - 2 * pivot);
  if (panel) panel->set_baseClipRegion({d.panelClip.x, d.panelClip.y + shift, d.panelClip.z, d.panelClip.w + e});
  if (collider) {
    collider->center = {d.colliderCenter.x, d.colliderCenter.y + shift, d.colliderCenter.z};
    collider->size = {d.colliderSize.x, d.colliderSize.y + e, d.colliderSize.z};
  }
  if (bkg) bkg->set_height(d.bkgHeight + static_cast<int>(std::ceil(e)));
}

void ClipRectAdapter::Start() {
  clip_fit::Design d;
  const float w = m_panelSize.x, h = m_panelSize.y;
  // With h = 400 and pivot 1 the centre lies at -200, which puts the upper edge at 0.
  if (m_panel) d.panelClip = {0, h * (0.5f - verticalPivot), w, h};
  if (m_boxCollider) {
    d.colliderSize = {w, h, m_colliderParam.x};
    d.colliderCenter = {0, h * (0.5f - verticalPivot), m_colliderParam.y};
  }
  d.bkgHeight = mClipPanelBkgHeight;
  if (!s_uiConfig) s_uiConfig = gameObject()->GetComponentInParent<UIConfig>(true);
  if (!s_uiConfig) return;
  clip_fit::Fit(s_uiConfig->FixedScreenHeight(), verticalPivot, d, m_panel.get(), m_boxCollider.get(),
                m_clipPanelBkg.get());
}

void ClipRectAdapterNew::Start() {
  clip_fit::Design d;
  // The current sizes serve as the design, so running this again would add the extra height a
  // second time.
  if (m_panel) d.panelClip = m_panel->baseClipRegion();
  if (m_boxCollider) {
    d.colliderCenter = m_boxCollider->center;
    d.colliderSize = m_boxCollider->size;
  }
  if (m_clipPanelBkg) d.bkgHeight = m_clipPanelBkg->height();
  if (!uiConfig) uiConfig = gameObject()->GetComponentInParent<UIConfig>(true);
  if (!uiConfig) return;
  clip_fit::Fit(uiConfig->FixedScreenHeight(), verticalPivot, d, m_panel.get(), m_boxCollider.get(),
                m_clipPanelBkg.get());
}
