#pragma once
// Grows a scrolling list's clip region, touch area and background by the
// extra height of tall screens, once at start, keeping one edge by a pivot.
// ClipRectAdapter takes the design sizes from its fields; ClipRectAdapterNew
// records them from the objects at start.
#include "engine/behaviour.h"
#include "engine/math.h"
#include "ui/ui_config.h"
#include "engine/box_collider.h"
#include "uikit/ui_panel.h"
#include "uikit/ui_sprite.h"
#include "uikit/ui_widget.h"

namespace clip_fit {
// The design values and the objects they are applied to.
struct Design {
  engine::Vector4 panelClip;
  engine::Vector3 colliderCenter, colliderSize;
  int bkgHeight = 0;
};
void Fit(float fixedScreenHeight, float verticalPivot, const Design& d, uikit::UIPanel* panel,
         engine::BoxCollider* collider, uikit::UIWidget* bkg);
}  // namespace clip_fit

class ClipRectAdapter : public engine::Behaviour {
 public:
  ClipRectAdapter() = default;
  ClipRectAdapter(const ClipRectAdapter&) = default;

  float verticalPivot = 1.0f;
  engine::Ref<uikit::UIPanel> m_panel;
  engine::Vector2 m_panelSize;
  engine::Ref<engine::BoxCollider> m_boxCollider;
  engine::Vector2 m_colliderParam;
  engine::Ref<uikit::UIWidget> m_clipPanelBkg;
  int mClipPanelBkgHeight = 400;

  uikit::UIPanel* uiPanel() const { return m_panel.get(); }
  static void ResetSharedConfig() { s_uiConfig = nullptr; }
  void VisitRefs(engine::RefVisitor& v) override {
    v.Visit(m_panel);
    v.Visit(m_boxCollider);
    v.Visit(m_clipPanelBkg);
  }

 protected:
  void Start() override;

 private:
  static inline engine::Ref<UIConfig> s_uiConfig;
};

class ClipRectAdapterNew : public engine::Behaviour {
 public:
  ClipRectAdapterNew() = default;
  ClipRectAdapterNew(const ClipRectAdapterNew&) = default;

  float verticalPivot = 1.0f;
  engine::Ref<uikit::UISprite> m_clipPanelBkg;
  engine::Ref<uikit::UIPanel> m_panel;
  engine::Ref<engine::BoxCollider> m_boxCollider;

  static void ResetSharedConfig() { uiConfig = nullptr; }
  void VisitRefs(engine::RefVisitor& v) override {
    v.Visit(m_clipPanelBkg);
    v.Visit(m_panel);
    v.Visit(m_boxCollider);
  }

 protected:
  // Also "Record Standard Size" in the editor.
  void Start() override;

 private:
  static inline engine::Ref<UIConfig> uiConfig;
};
