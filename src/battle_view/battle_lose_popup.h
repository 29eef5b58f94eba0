#pragma once
// The result screen of a lost fight: a defeat title by the fight's stars, a
// hint, the arena's consolation drop, and one or two advice buttons that end
// the fight with a jump to the module that makes the player stronger. A tap
// elsewhere (or the back key) ends the fight without a jump.
#include <memory>
#include <string>
#include <vector>

#include "battle_view/fight_data.h"
#include "engine/object.h"
#include "ui/panel_base.h"

namespace module_arena {
class PBMsgArenaFightRes;
}

class BattleLosePopup : public PanelBase {
 public:
  std::string panelClassName() const override { return "BattleLosePopup"; }
  static constexpr const char* kPath = "panels/BattleLosePopup";
  static constexpr int GUIDE_NEXT = 2202;
  // The scene effects behind the defeat word: its gloom and its falling ash.
  static constexpr int kFaceGloomEffect = 3000006;
  static constexpr int kFaceAshEffect = 3000007;
  // Registers the popup's prefab.
  static void RegisterPrefab();

  // Advice buttons by advice value 1..7 (index 0 unused).
  std::vector<engine::Ref<engine::GameObject>> adviceButtons;
  engine::Ref<engine::GameObject> Drop;

  void Start() override;
  void initialize(const BundlePtr& bundle) override;
  bool onBackKey() override;
  void OnDestroy() override;

  void onChouKa(engine::GameObject* go);
  void onEnhance(engine::GameObject* go);
  void onEquip(engine::GameObject* go);
  void onGemInlay(engine::GameObject* go);
  void onBack(engine::GameObject* go);
  void jumpToAndBack(BattleFinishJumpTo jump);
  void jumpFromLevel(BattleFinishJumpTo jump, int openLevel, const char* toastKey);

  const std::vector<engine::GameObject*>& shownButtons() const { return btnGos; }
  const std::string& hintKey() const { return mHintKey; }

  // The copy of the prefab must point at its own buttons, not the template's.
  void VisitRefs(engine::RefVisitor& v) override {
    PanelBase::VisitRefs(v);
    v.VisitAll(adviceButtons);
    v.Visit(Drop);
  }

 private:
  std::shared_ptr<module_arena::PBMsgArenaFightRes> mFightResult;
  int _star = 0;
  std::vector<engine::GameObject*> btnGos;
  std::vector<int> mItem;
  bool m_FightEndCalled = false;
  std::string mHintKey;
};
