#pragma once
// The campaign map screen: the stages of one kind (normal or elite) as
// lanterns on the pond scene, with a star box, step buttons and a money bar.
// Entering a lantern opens the stage's gate map.
#include <memory>
#include <vector>

#include <map>

#include "battle/module_battle.pb.h"
#include "config/tables/stage_battle.h"
#include "core/msg_manager.h"
#include "engine/object.h"
#include "ui/panel_base.h"
#include "uikit/ui_label.h"

class NewMoneyBar;

class HeDengPanel : public PanelBase, public IMsgHandler {
 public:
  static constexpr const char* kPath = "panels/HeDengPanel";
  static constexpr const char* kScene = "map_hetang_01";
  static constexpr const char* kMusic = "audio/music/gate";
  static constexpr const char* kTownPath = "panels/MainMenuPanel";
  static constexpr const char* kStoryReviewPath = "panels/StoryReview/StoryReviewPopup";

  HeDengPanel() = default;
  HeDengPanel(const HeDengPanel& o);
  ~HeDengPanel() override;

  // The screen's prefab and the pond scene's prefab.
  static void RegisterPrefabs();
  // True while a campaign map screen is live (the stage replies open the
  // gate map over it instead of changing to it).
  static bool Loaded();

  // The last open stage of a kind; the only stage when there is just one; -1 when none.
  static int getLastStageId(BattleType batType);

  engine::Ref<engine::GameObject> mBtnBack;
  engine::Ref<engine::GameObject> mNormalFB;
  engine::Ref<engine::GameObject> mEliteFB;
  engine::Ref<engine::GameObject> mStarGo;
  engine::Ref<uikit::UILabel> mStageNameLabel;
  engine::Ref<engine::GameObject> mBtnStoryReview;
  engine::Ref<engine::GameObject> buttonNext;
  engine::Ref<engine::GameObject> buttonPrevious;

  void initialize(const BundlePtr& bundle) override;
  bool onBackKey() override;
  void HandleMessage(int msgID, const BundlePtr& bundle) override;
  std::string panelClassName() const override { return "HeDengPanel"; }
  void VisitRefs(engine::RefVisitor& v) override;

  void onNormal(engine::GameObject* go);
  void onElite(engine::GameObject* go);
  void SetStage(const std::vector<const module_battle::PBStageInfo*>& stages, int cur_id);
  void SetStar(const module_battle::PBStageInfo* info, bool show);

  BattleType battleType() const { return mBattleType; }
  void set_battleType(BattleType type) { mBattleType = type; }
  int currentStageId() const { return mCurrentStageId; }
  int jumpStageId() const { return mJumpStageId; }
  bool isCanJump() const { return mIsCanJump; }
  engine::GameObject* currentEnterTab() const { return mCurrentEnterTab.get(); }

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void OnSceneReady();
  void ReloadStages();
  void OnNewStages(const std::vector<int32_t>& ids);
  void OnToNextStage();
  void SelectTab(engine::GameObject* tab);
  void Back(engine::GameObject* go);

  bool mStarted = false;
  bool mStartedBeforeEnable = false;
  // Frames left on the pond before the stage information's prefab is built ahead; 0 once done.
  int mInfoAheadFrames = kInfoAheadFrames;
  static constexpr int kInfoAheadFrames = 20;
  engine::Ref<engine::GameObject> mCurrentEnterTab;
  std::vector<const module_battle::PBStageInfo*> mStages;
  int mCurrentStageId = -1;
  bool mIsEnterStage = false;
  int mJumpStageId = -1;
  bool mIsCanJump = false;
  engine::Ref<NewMoneyBar> mMoneyBar;
  BattleType mBattleType = BattleType::Normal;
  static inline engine::Ref<HeDengPanel> s_live;
};
