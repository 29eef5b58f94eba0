#pragma once
// The settings over a running fight: the battle stands still while it is
// open; music and sound volumes, the hero names switch, and leaving the
// battle as lost.
#include <functional>

#include "engine/object.h"
#include "ui/panel_base.h"
#include "uikit/ui_label.h"
#include "uikit/ui_progress_bar.h"

class UISwitcher;

class BattleSettingsPopup : public PanelBase {
 public:
  std::string panelClassName() const override { return "BattleSettingsPopup"; }
  static constexpr const char* kPath = "panels/BattleSettingsPopup";
  static void RegisterPrefab();

  engine::Ref<engine::GameObject> buttonBack, buttonOK, buttonQuit;
  engine::Ref<UISwitcher> switcherName;
  engine::Ref<uikit::UISlider> mMusicSlider, mSoundSlider;
  // The title and the controls' captions, read from the text table.
  engine::Ref<uikit::UILabel> textTitle, textMusic, textSound, textName;
  std::function<void()> mOnBack;

  void Start() override;
  void initialize(const BundlePtr& bundle) override;
  bool onBackKey() override;
  void onBack(engine::GameObject* go);
  void onBack1(engine::GameObject* go);
  void onQuit(engine::GameObject* go);
  void onNameSwitch(UISwitcher* switcher);

  void VisitRefs(engine::RefVisitor& v) override;

 private:
  void Leave(const char* sound);
  bool mLeft = false;
};

// The skill banner: the hero's battle picture and the skill's name sprite.
class SkillUIEffect : public engine::Behaviour {
 public:
  SkillUIEffect() = default;
  SkillUIEffect(const SkillUIEffect&) = default;
  engine::Ref<engine::GameObject> TexHero, TexSkillName;
  int ResId = -1;
  std::string SkillSpriteName;
  // What the banner asked to load (empty when nothing).
  std::string heroImage() const { return mHeroImage; }

  void VisitRefs(engine::RefVisitor& v) override {
    v.Visit(TexHero);
    v.Visit(TexSkillName);
  }

 protected:
  void Start() override;

 private:
  std::string mHeroImage;
};
