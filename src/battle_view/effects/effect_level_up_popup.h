#pragma once
// The popup that shows the role level-up effect: a sound after a second, the
// effect in its centre, and its own closing after its live time. The back key
// does nothing while it shows.
#include "engine/game_object.h"
#include "engine/object.h"
#include "ui/panel_base.h"

class Effect_LevelUp_Popup : public PanelBase {
 public:
  static constexpr const char* kPath = "panels/Effect_LevelUp_Popup";
  static constexpr const char* kEffectPath = "effects/UI/roleupgrade/ui_roleupgrade";
  static constexpr const char* kSound = "audio/sound/jz_shengji";
  static void RegisterPrefab();

  engine::Ref<engine::Transform> mask;
  engine::Ref<engine::Transform> center;
  engine::Ref<engine::GameObject> mEffect;
  float mLiveTime = 5.0f;

  Effect_LevelUp_Popup();
  void Start() override;
  void OnDestroy() override;
  bool onBackKey() override { return true; }
  std::string panelClassName() const override { return "Effect_LevelUp_Popup"; }
  void VisitRefs(engine::RefVisitor& v) override {
    PanelBase::VisitRefs(v);
    v.Visit(mask);
    v.Visit(center);
    v.Visit(mEffect);
  }

 private:
  void CloseSelf();
};
