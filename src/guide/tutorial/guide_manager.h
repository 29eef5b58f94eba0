#pragma once
// The tutorial. Triggers queue the guides whose conditions pass as pending;
// a pending guide starts when the player stands on its panel (and tab), or a
// link hint leads there from a linked panel. The done and pending records are
// part of the role's client data and are saved whole whenever they change.
#include <memory>
#include <string>
#include <vector>

#include "bundle/bundle.h"
#include "core/mono_base.h"
#include "core/msg_manager.h"
#include "engine/object.h"
#include "guide/tutorial/guide_jump_view.h"
#include "guide/tutorial/guide_unit.h"
#include "guide/tutorial/guide_view.h"

class GuideConfig;
class PanelData;

namespace module_core {
class PBGuideRecord;
}
namespace google::protobuf {
template <typename T>
class RepeatedField;
}

class GuideManager : public MonoBase, public IMsgHandler {
 public:
  static constexpr const char* kGuideViewPrefab = "panels/guide_prefab/GuideView";
  static constexpr float kJumpBlockSeconds = 3.0f;

  GuideManager() = default;
  GuideManager(const GuideManager& o) : MonoBase(o), IMsgHandler(o) {}
  ~GuideManager() override;

  // The instance or null; never creates one.
  static GuideManager* Instance() { return s_instance.get(); }

  bool IsGuiding() const { return mIsGuiding; }
  bool IsJumpping() const { return mIsJumpping; }
  bool TeamState() const { return mteamstate; }
  void SetTeamState(bool value) { mteamstate = value; }
  // The trigger kind of the guide on screen; -1 when not guiding.
  int TriggerType() const;
  bool JumpBlockState() const { return mJumpBlock; }

  void InitGuideConfig();
  // Rebuilds the pending units from the client data (after the role base reply).
  void InitRecord();
  void SetWaitState(bool wait);
  void ClearGuide();
  bool TryInstantGuide(int guideId, const BundlePtr& b);
  bool TryInstantGuide(const BundlePtr& b);
  // Whether an instant guide of trigger `kind` (the fight's anger step) waits for this battle and
  // hero: what TryInstantGuide would start, asked without building its bundle.
  bool WaitsForMoralGuide(int kind, int battleId, int heroId);
  // The pending row that decides where the player lands after login, once.
  const GuideData* EnterGameForceChangePanel();
  void CheckCurrentPanel() { CheckPanelData(); }
  void CheckPanelData();
  static void iskeyReady(const std::string& key);

  void HandleMessage(int msgID, const BundlePtr& bundle) override;
  std::string HandlerName() const override { return "GuideManager"; }

  // The panel manager's change callback: the panel now shown (null: none).
  void CurrentPanelData(PanelData* panelData);

  // The view's callbacks.
  void GuideNextAction();
  void GuideUnitComplete();

  // Inspection.
  GuideUnit* currentUnit() const { return mGuideUnit.get(); }
  const std::vector<std::shared_ptr<GuideUnit>>& pendingUnits() const { return mTriggerList; }
  GuideView* guideView() const { return mGuideView.get(); }
  GuideJumpView* jumpView() const { return mGuideJumpView.get(); }
  bool waiting() const { return mWaiting; }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void ProcessTrigger(const BundlePtr& bundle);
  bool CheckTrigger(const BundlePtr& bundle, const GuideData& row);
  void FilterInvalidGuide();
  void ModifyTriggerList(const std::shared_ptr<GuideUnit>& unit, bool add);
  void DropPending(const std::shared_ptr<GuideUnit>& unit);
  void ParseTeamState(const std::string& text);
  void GuideShow(const std::shared_ptr<GuideUnit>& unit);
  void GuideLinkViewShow(const std::shared_ptr<GuideUnit>& unit);
  void GuideClose();
  void GuideClear();
  void SetGuiding(bool value);
  void SetJumpBlock(bool value);
  void RecordToPlatform();
  bool InDoneList(int id) const;
  // The first instant guide row of trigger `kind` for the battle and hero, not yet done.
  const GuideData* MoralGuideRow(int kind, int battleId, int heroId);
  bool InPendingIds(int id) const;
  void AddDone(int id);
  module_core::PBGuideRecord* record();
  google::protobuf::RepeatedField<int32_t>* triggerRecord();

  static inline engine::Ref<GuideManager> s_instance;

  engine::Ref<GuideView> mGuideView;
  engine::Ref<GuideJumpView> mGuideJumpView;
  GuideConfig* mGuideConfig = nullptr;
  std::vector<std::shared_ptr<GuideUnit>> mTriggerList;
  std::shared_ptr<GuideUnit> mGuideUnit;
  bool mWaiting = false;
  bool mIsGuiding = false;
  bool mIsJumpping = false;
  bool mteamstate = false;
  bool mJumpBlock = false;
  bool mHasForceChanged = false;
  bool mRegistered = false;
  int m_guideId = 0;
  int m_guideStep = 0;
  std::string mCurrentPanelPath;
  BundlePtr mCurrentPanelBundle;
  bool mHasPanel = false;
  std::string mCurrentPanel;
  std::string mJumpToPanel;
  // Seconds left of each running jump-block timer (every block starts its own).
  std::vector<float> mJumpBlockTimers;
};
