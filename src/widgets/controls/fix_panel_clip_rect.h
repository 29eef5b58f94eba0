#pragma once
// Stretches a scroll list designed for a 960-unit-high layout over the extra
// height of a taller screen, once at start: the clipping panel, its
// background widget and drag collider grow by the extra height towards the
// top or the bottom, an anchor object moves by half of it, and a particle
// effect shrinks in proportion.
#include "engine/behaviour.h"
#include "engine/box_collider.h"
#include "engine/renderer.h"
#include "engine/transform.h"
#include "uikit/ui_panel.h"
#include "uikit/ui_widget.h"

class FixPanelClipRect : public engine::Behaviour {
 public:
  enum class Type { Top = 0, Bottom = 1 };

  FixPanelClipRect() = default;
  FixPanelClipRect(const FixPanelClipRect&) = default;

  engine::Ref<engine::Transform> _fixYPos;
  engine::Ref<uikit::UIPanel> _panel;
  engine::Ref<engine::BoxCollider> _collider;
  engine::Ref<uikit::UIWidget> _widget;
  engine::Ref<engine::ParticleSystem> _particleSys;
  Type _type = Type::Top;

  void fixPanelClippingSize();

  void VisitRefs(engine::RefVisitor& v) override {
    v.Visit(_fixYPos);
    v.Visit(_panel);
    v.Visit(_collider);
    v.Visit(_widget);
    v.Visit(_particleSys);
  }

 protected:
  void Start() override;

 private:
  engine::Vector4 _cachePanelRect;
  engine::Vector4 _cacheWidget;
  engine::Vector3 _cacheColliderSize;
  engine::Vector3 _cacheCollidierCenter;
  engine::Vector3 _cacheYPosition;
  engine::Vector4 _chacheParticle;
};
