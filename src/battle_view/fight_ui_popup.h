#pragma once
// The battle screen over the 3D scene: round counter, battle name, the
// battle and walking layouts and the control buttons. It registers itself as
// the flow's battle screen while it lives, so a fight runs on without it.
#include <cstdint>
#include <string>
#include <vector>

#include "battle_view/battle_services.h"
#include "battle_view/hud/battle_pets.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/object.h"
#include "ui/panel_base.h"
#include "uikit/ui_label.h"

namespace module_props {
class PBPropsInfo;
}

class FightUIPopup : public PanelBase, public IBattleHud {
 public:
  std::string panelClassName() const override { return "FightUIPopup"; }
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
  void PreparePets(size_t count) override { mPets.PrepareAhead(count, transform(), petItem.get()); }
  void UpdatePetMoral(int heroIndex, int value) override { mPets.UpdatePetMoral(heroIndex, value); }
  engine::Ref<PetItem> petItem;  // the pet item template
  const BattlePets& pets() const { return mPets; }
  void updateLoopData(int loop) override;
  void SetLoopLimit(int limit) override;
  void PlayFightUIEffect(float x, float y, int type, int value) override;
  void PlaySkillAnim(int skillId, int heroId, const std::string& name) override;
  // The story words between moments of the first battle, in their own popup.
  void ShowWordEffect(const std::string& key, int count, int fontSize, std::function<void()> done) override;
  void SetAlpha(float alpha) override;

  // The controls: auto mode at the start from the player's saved choice, the auto button,
  // the fight speed, and leaving a fight early.
  void SetAutoFight();
  void onAuto(engine::GameObject* go);
  void onSetAuto(bool b);
  void changeTimeScale(float time);
  void QuitBattle();
  bool isAuto = false;

  int loopLimit() const { return mLoopLimit; }

  // ---- Floating numbers and status words, over the cards (fight_ui_status_effects.cpp)
  enum UIEffectType { AddHP = 0, SubHP = 1, Dodge = 2, Critical = 3, Block = 4, CritBlock = 5, BuQu = 6, JianRen = 7,
                      Fanji = 8, Lianji = 9 };
  struct DamageData {
    engine::Vector3 position;
    int Hp = 0;
    int uiType = 0;
    float delta = 0;
    engine::Vector3 offsetPos;
  };
  static constexpr const char* fight_crit = "fight_crit";
  static constexpr const char* fight_damage = "fight_damage";
  engine::Ref<engine::GameObject> StatusEffect;
  bool timer = false;
  std::vector<DamageData> mData;
  // One object per value, staggered 0.1 s apart and 50, 100, 150 below the point.
  void PlayFightUIEffect(engine::Vector3 position, int uiType, const std::vector<int>& values);
  void PlayFightUIEffect(engine::Vector3 position, int uiType, int HP);
  void PlayBuffEffect(engine::Vector3 position, int buffId, bool isTween);
  void PlayBuffEffect(engine::Vector3 position, const std::vector<int>& buffIds);
  void SetStatusEffect(engine::Vector3 pos, engine::GameObject* go, int uiType, int HP);
  static std::vector<std::string> getHp(const std::string& prefix, int HP);
  // Shows the entries whose wait is over and frees the copies whose time is over, once per frame.
  void UpdateStatusEffects(float dt);
  // Kept from frame to frame: the entries due this frame and the rows' sprite names.
  std::vector<DamageData> mDue;
  std::vector<std::string> mNumberNames, mWordNames;
  // The flow's standard battle position in this screen's space.
  static constexpr float kStandardWidth = 640;
  static constexpr float kStandardHeight = 960;
  static engine::Vector3 HudPoint(float x, float y);
  // The top bar and the bottom row of controls, in the HUD's plane: the field lies between them.
  static constexpr float kTopBarY = 450, kTopBarHeight = 60;
  static constexpr float kControlsY = -440, kControlsHeight = 50;
  // The pause button in that row, right of the middle.
  static constexpr float kSettingsX = 120, kSettingsWidth = 60;
  // A shown copy of the template at a position for 1.5 s: a copy whose time is over is
  // taken again, as the template left it, before a new one is made.
  engine::GameObject* CloneStatusEffect(engine::Vector3 position);
  struct FloatingNumber {
    engine::Ref<engine::GameObject> go;
    float left = 0;  // seconds still shown; 0 when free
  };
  // Every copy made, in the order made; ageing them once per frame frees those whose time is over.
  std::vector<FloatingNumber> mNumbers;
  void AgeStatusEffects(float dt);
  void MakeRoomInCopy(engine::GameObject* go);
  // Copies made as the fight starts, hidden, for as many numbers as it can show at once: a few
  // in the screen's first frame, a few more each frame after (MakeNumbersAheadStep).
  void MakeNumbersAhead();
  void MakeNumbersAheadStep(size_t most);
  void MakeNumbersAhead(size_t count);
  size_t mNumbersAheadLeft = 0;
  // How many numbers and words this screen has shown, made or taken again.
  int64_t numbersShown() const { return mNumbersShown; }
  int64_t mNumbersShown = 0;

  // ---- The rest of the screen and the controls (fight_ui_controls.cpp)
  engine::Ref<uikit::UILabel> textItems;
  engine::Ref<engine::Transform> Parent;
  engine::Ref<engine::GameObject> SkillEffect;
  int mAmountItems = 0;
  float mUnloadTimer = 0;
  static constexpr const char* kSettingsPath = "panels/BattleSettingsPopup";
  void Update() override;
  bool onBackKey() override;
  void addAwards(int items, int silvers);
  // The flow's calls of the list forms and the collected cards.
  void PlayFightUIEffectList(float x, float y, int type, const std::vector<int>& values) override {
    PlayFightUIEffect(HudPoint(x, y), type, values);
  }
  void PlayBuffEffects(float x, float y, const std::vector<int>& buffIds) override {
    PlayBuffEffect(HudPoint(x, y), buffIds);
  }
  void AddAwards(int items, int silvers) override { addAwards(items, silvers); }
  // The dropped items fly from the middle into the item counter, staggered over 0.5 s.
  engine::Ref<engine::GameObject> _proto;
  void BoxItemsAnimation(const std::vector<module_props::PBPropsInfo>& drops);
  void SetButtonSetting();
  void onSettings(engine::GameObject* go);
  void SetButtonSkip();
  void onSkipClick(engine::GameObject* go);
  void onSkip();
  void onNameSwitch(engine::GameObject* go);
  static bool GetIsAutoFightType(int type);
  static bool GetIsNonautoFightType(int type);
  // The start-up steps of the controls, the taps and the battle name.
  void StartControls();
  // The templates and labels of the parts above, built into the prefab.
  static void BuildHudParts(engine::GameObject* root, FightUIPopup* hud);
  // The copy of the prefab must point at its own objects, not the template's.
  void VisitRefs(engine::RefVisitor& v) override;

 private:
  static inline engine::Ref<FightUIPopup> instance_;
  BattlePets mPets;
  int mLoopLimit = 30;
  int mLoop = 0;
};
