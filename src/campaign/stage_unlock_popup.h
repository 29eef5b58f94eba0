#pragma once
// The popup that announces a newly opened stage (stay, or go on with the
// caller's action), and the state widget of one reward chest.
#include <functional>

#include "engine/behaviour.h"
#include "engine/object.h"
#include "ui/panel_base.h"
#include "uikit/ui_label.h"
#include "uikit/ui_sprite.h"

class StageUnlockPopup : public PanelBase {
 public:
  static constexpr const char* kPath = "panels/StageUnlockPopup";
  static constexpr float kCloseDelay = 0.1f;
  static constexpr float kGlowTurnSeconds = 8.0f;

  StageUnlockPopup() = default;
  StageUnlockPopup(const StageUnlockPopup& o)
      : PanelBase(o), labelContent(o.labelContent), labelStay(o.labelStay), buttonStay(o.buttonStay),
        buttonNext(o.buttonNext), glowImage(o.glowImage) {}

  static void RegisterPrefab();

  engine::Ref<uikit::UILabel> labelContent;
  engine::Ref<uikit::UILabel> labelStay;
  engine::Ref<engine::GameObject> buttonStay;
  engine::Ref<engine::GameObject> buttonNext;
  engine::Ref<engine::GameObject> glowImage;

  void initialize(const BundlePtr& bundle) override;
  bool onBackKey() override;
  std::string panelClassName() const override { return "StageUnlockPopup"; }
  void VisitRefs(engine::RefVisitor& v) override {
    PanelBase::VisitRefs(v);
    v.Visit(labelContent);
    v.Visit(labelStay);
    v.Visit(buttonStay);
    v.Visit(buttonNext);
    v.Visit(glowImage);
  }

 protected:
  void Start() override;

 private:
  std::function<void()> mOnBack;
};

// One chest: closed, ready to open (glowing) or opened.
class BoxStatus : public engine::Behaviour {
 public:
  enum class eStatus : int { CanNot = 0, Can = 1, BeTaked = 2 };

  BoxStatus() = default;
  BoxStatus(const BoxStatus&) = default;

  int index = 0;
  engine::Ref<uikit::UISprite> _spriteBox;
  engine::Ref<uikit::UISprite> _spriteBoxOpen;
  engine::Ref<uikit::UISprite> _spriteTake;
  engine::Ref<engine::GameObject> _effect;

  int Status() const { return _status; }
  // Unknown values are kept without changing what is shown.
  void set_Status(int value);

  void VisitRefs(engine::RefVisitor& v) override {
    v.Visit(_spriteBox);
    v.Visit(_spriteBoxOpen);
    v.Visit(_spriteTake);
    v.Visit(_effect);
  }

 private:
  int _status = 0;
};
