/*
 * Declares a campaign map screen that shows one stage's page and keeps its pages in a dictionary
 * keyed by a number, next to a reference to the current one. Touch input arrives as a press, then
 * drags, then a release, and the release decides whether the screen settles on a neighbouring
 * stage. A message can mark a new stage as unlocked, and that mark changes what happens when the
 * screen is next enabled or left. The band measures are static, so all instances and pages read
 * the same values.
 */
#pragma once
// The gate map: one campaign stage as a page of gates, chests and paths under
// a star bar. The page scrolls vertically; a horizontal swipe goes to the
// previous or next open stage of the same kind; a gate opens the stage
// information popup.
#include <map>
#include <memory>
#include <vector>

#include "battle/module_battle.pb.h"
#include "campaign/gate_map_page.h"
#include "campaign/star_award_item.h"
#include "core/msg_manager.h"
#include "engine/box_collider.h"
#include "engine/object.h"
#include "ui/panel_base.h"
#include "uikit/ui_label.h"
#include "uikit/ui_panel.h"
#include "uikit/ui_sprite.h"
#include "widgets/controls/ui_dragable_object.h"
#include "widgets/controls/ui_gesture.h"

class ExperienceBar;
class NewMoneyBar;

class GateMapPopup : public PanelBase, public IMsgHandler {
 public:
  static constexpr const char* kPath = "panels/GateMapPopup";
  static constexpr const char* kGateInfoPath = "panels/GateInfoPopup";
  static constexpr const char* kTeamPath = "panels/HeroTeamPopup";
  static constexpr float kPageSpacing = 640.0f;
  // The horizontal offset must exceed this: a drag root released at x 100 stays on its stage, at
  // 101 it settles on the neighbour.
  static constexpr int kSwipeThreshold = 100;

  // The visible band of the map, shared with the pages.
  static inline int ScreenHight = 960;
  static inline int TopDis = 0;
  // Distance from the screen's lower edge. With the origin in the middle, the band starts at
  // BottomDis - ScreenHight / 2, so 120 and 960 give -360.
  static inline int BottomDis = 0;

  GateMapPopup() = default;
  GateMapPopup(const GateMapPopup& o);
  ~GateMapPopup() override;

  static void RegisterPrefab();

  engine::Ref<engine::GameObject> mBtnBack;
  engine::Ref<uikit::UILabel> mTitleLabel;
  engine::Ref<StageStarAwardItem> mBoxAwardItem;
  engine::Ref<ExperienceBar> mAwardBar;
  engine::Ref<GateMapPage> mGateMapPage;
  engine::Ref<engine::GameObject> mBackGround2DSwitcher;
  engine::Ref<engine::BoxCollider> mStageRootBC;
  engine::Ref<engine::Transform> mStageDragRootTrans;
  engine::Ref<engine::GameObject> mTeamBtn;
  engine::Ref<engine::GameObject> mBtnTask;
  engine::Ref<uikit::UILabel> mTotalLabel;
  engine::Ref<uikit::UISprite> _arrow;
  int topDis = 120;
  int bottomDis = 120;
  engine::Ref<uikit::UIPanel> dragPanel;
  engine::Ref<UICoreDragableObject> dragObject;
  std::vector<engine::Ref<StageStarAwardItem>> mStarAwardItems;

  GateMapPage* CurGateMapPage() const { return curGateMapPage.get(); }
  void set_CurGateMapPage(GateMapPage* page);
  GateMapPage* CreateGatePage(const module_battle::PBStageBattleInfo* data, engine::Vector3 pos, bool isView);
  std::vector<int> getPreNearStage(bool isCreate);
  std::vector<int> getNextNearStage(bool isCreate);
  // True means: look further back.
  static bool CheckLock(int stageId);
  void SetPageOffsetY(float offsetY);
  void UpdateTitle();
  void ClearOtherPage();
  void ResizeClip();
  void ShowNewStagePopup();

  void UpdateStarAwardStatus();
  // A chest stands at its share of the stage's star maximum, not of three stars per gate: 5 stars
  // out of 10 lies halfway along the bar.
  void CreateAwards(const google::protobuf::RepeatedPtrField<module_battle::PBStarAward>* starAwards);
  void onStarAwardItemClick(StageStarAwardItem* item);

  // Called for both ends of a touch. The release judges where mStageDragRootTrans stands, and a
  // touch that began vertically keeps the stage however far that root is sideways.
  void onStageMapPress(engine::GameObject* go, bool pressed);
  void onStageMapDrag(engine::GameObject* go, engine::Vector2 delta);
  void onSlide(engine::GameObject* go, UIGesture::Directions direct, engine::Vector2 speed);

  void initialize(const BundlePtr& bundle) override;
  bool onBackKey() override;
  void PreDestroy() override;
  void HandleMessage(int msgID, const BundlePtr& bundle) override;
  std::string panelClassName() const override { return "GateMapPopup"; }
  void VisitRefs(engine::RefVisitor& v) override;

  int stageId() const { return mStageId; }
  bool stageUnlock() const { return mStageUnlock; }
  const std::map<int, engine::Ref<GateMapPage>>& pages() const { return mGateMapPageDict; }
  GateMapPool* pool() const { return mPool.get(); }

 protected:
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  std::vector<int> NearStage(int step, bool isCreate);
  const module_battle::PBStageInfo* ShownStage() const;
  void RefreshShownPage();
  void onMyTeam(engine::GameObject* go);
  float StarBarX() const;
  float StarFullRange() const;

  int mStageId = -1;
  // Set by STAGE_UNLOCK. Enabling the popup again then leads to TO_NEXT_STAGE a few frames later,
  // and the map closes.
  bool mStageUnlock = false;
  engine::Ref<GateMapPage> curGateMapPage;
  std::map<int, engine::Ref<GateMapPage>> mGateMapPageDict;
  engine::Ref<NewMoneyBar> mMoneyBar;
  engine::Ref<GateMapPool> mPool;
  UIGesture::Directions _direct = UIGesture::Directions::Unsure;
  bool _isPress = false;
  int _direction = -1;
  int mNewStageFrames = -1;
};
