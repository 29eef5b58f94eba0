/*
 * Start stores the designed sizes and positions, and fixPanelClippingSize computes the stretched
 * ones from these stored values, so calling it again does not add the extra height twice. Objects
 * that are not set are skipped.
 */
#include "widgets/controls/fix_panel_clip_rect.h"

#include "widgets/kit/ui_fitting.h"

namespace {
constexpr float kDesignHeight = 960;
}

void FixPanelClipRect::Start() {
  if (_panel) _cachePanelRect = _panel->baseClipRegion();
  if (_widget) {
    _cacheWidget = {0, 0, static_cast<float>(_widget->width()), static_cast<float>(_widget->height())};
  }
  if (_collider) {
    _cacheColliderSize = _collider->size;
    _cacheCollidierCenter = _collider->center;
  }
  if (_fixYPos) _cacheYPosition = _fixYPos->localPosition();
  if (_particleSys) _chacheParticle = {0, 0, 0, _particleSys->startSize};
  fixPanelClippingSize();
}

void FixPanelClipRect::fixPanelClippingSize() {
  IUIFitting* fit = gameObject()->GetComponentInParent<IUIFitting>(true);
  if (!fit) return;
  const float fixedHeight = fit->FixedScreenHeight();
  const float d = fixedHeight - kDesignHeight;
  if (!(d > 0)) return;
  // At a height of 1136, d is 176 and f is 88 for Top. A clip centred at -100 and 700 high becomes
  // -188 and 876, so its upper edge stays at 250 and the lower one moves down. Bottom keeps the
  // lower edge instead.
  const float f = _type == Type::Top ? d / 2 : -d / 2;
  if (engine::Transform* t = _fixYPos.get()) t->set_localPosition(_cacheYPosition + engine::Vector3(0, f, 0));
  if (uikit::UIPanel* p = _panel.get()) {
    const engine::Vector4 r = _cachePanelRect;
    p->set_baseClipRegion({r.x, r.y - f, r.z, r.w + d});
  }
  if (uikit::UIWidget* w = _widget.get()) {
    w->SetDimensions(static_cast<int>(_cacheWidget.z), static_cast<int>(_cacheWidget.w + d));
  }
  if (engine::BoxCollider* c = _collider.get()) {
    c->size = _cacheColliderSize + engine::Vector3(0, d, 0);
    c->center = _cacheCollidierCenter - engine::Vector3(0, f, 0);
  }
  if (engine::ParticleSystem* ps = _particleSys.get()) ps->startSize = _chacheParticle.w * (1 - d / fixedHeight);
}
