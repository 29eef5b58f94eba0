#pragma once
// The battle screen over the 3D scene: round counter, battle name, the
// battle and walking layouts and the control buttons. It registers itself as
// the flow's battle screen while it lives, so a fight runs on without it.
#include <string>
#include <vector>

#include "battle_view/battle_services.h"
#include "battle_view/hud/battle_pets.h"
#include "engine/object.h"
#include "ui/panel_base.h"
#include "uikit/ui_label.h"

class FightUIPopup : public PanelBase, public IBattleHud {
 public:
  static constexpr const char* kPath = "panels/FightUIPopup";
  static constexpr float default_fight_timescale = 2.0f;
  static void RegisterPrefab();
  static FightUIPopup* Instance() { return instance_.get(); }

  engine::Ref<uikit::UILabel> textLoop;
  engine::Ref<uikit::UILabel> textBattleTitle;
  std::vector<engine::Ref<engine::GameObject>> battleUIs;
  std::vector<engine::Ref<engine::GameObject>> walkingUIs;
  engine::Ref<engine::GameObject> nameSwitch, buttonAuto, buttomSkip, buttonSettings;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void switchUI(int battleUIType) override;
  void CreatePet(const std::vector<int>& pets) override { mPets.CreatePet(pets, transform(), petItem.get()); }
  void UpdatePetMoral(int heroIndex, int value) override { mPets.UpdatePetMoral(heroIndex, value); }
  engine::Ref<PetItem> petItem;  // the pet item template
  const BattlePets& pets() const { return mPets; }
  void updateLoopData(int loop) override;
  void SetLoopLimit(int limit) override;
  // Floating numbers, buff names, the skill banner and the story words are the screen's
  // later parts; until they are built these show nothing.
  void PlayFightUIEffect(float, float, int, int) override {}
  void PlaySkillAnim(int, int, const std::string&) override {}
  void ShowWordEffect(const std::string&, int, int, std::function<void()> done) override {
    if (done) done();
  }
  void SetAlpha(float alpha) override;
  void VisitRefs(engine::RefVisitor& v) override {
    PanelBase::VisitRefs(v);
    v.Visit(petItem);
  }

  // The controls: auto mode at the start from the player's saved choice, the auto button,
  // the fight speed, and leaving a fight early.
  void SetAutoFight();
  void onAuto(engine::GameObject* go);
  void onSetAuto(bool b);
  void changeTimeScale(float time);
  void QuitBattle();
  bool isAuto = false;

  int loopLimit() const { return mLoopLimit; }

 private:
  static inline engine::Ref<FightUIPopup> instance_;
  BattlePets mPets;
  int mLoopLimit = 30;
  int mLoop = 0;
};
