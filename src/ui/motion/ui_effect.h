#pragma once
// A widget placed on a particle effect shown inside a clipped panel: each
// frame it writes the panel's clip rectangle into the effect's material
// ("_MyClip", in units of half the design canvas around its centre), so that
// the effect's shader can cut it off at the panel's edges.
#include "engine/behaviour.h"
#include "engine/material.h"
#include "uikit/ui_widget.h"

class UIEffect : public uikit::UIWidget {
 public:
  static constexpr const char* kClipProperty = "_MyClip";

  UIEffect() = default;
  UIEffect(const UIEffect&) = default;

  engine::Material* material() const override { return mMaterial.get(); }
  // Clipping is given up for good (no material, or a panel that does not clip).
  bool clipGivenUp() const { return mInitClip; }

  void OnInit();
  void clipEffectByPixel();
  // The older variant: the clip as the material's main texture offset and scale.
  void clipEffectByTranform();

  engine::Vector3 leftTop;
  engine::Vector3 rightButtom;
  engine::Vector3 center;
  engine::Vector4 ClipRange;

  void VisitRefs(engine::RefVisitor& v) override {
    UIWidget::VisitRefs(v);
    v.Visit(mMaterial);
  }

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  // The clip rectangle (left, bottom, right, top) of the panel, or false to give up.
  bool PanelClip(engine::Vector4& range);

  engine::Ref<engine::Material> mMaterial;
  bool mInitClip = false;
};
