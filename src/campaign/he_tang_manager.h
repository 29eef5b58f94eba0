#pragma once
// The campaign map's scene: a pond of floating lanterns, one per known stage,
// and a camera that circles the lantern in focus, flies between lanterns and
// looks up when a lantern is entered.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/module_battle.pb.h"
#include "engine/behaviour.h"
#include "engine/font.h"
#include "engine/math.h"
#include "engine/object.h"
#include "uikit/ui_label.h"

enum class camera_status { em_looping = 0, em_pause = 1, em_lookingup = 2, em_top = 3, em_lookingdown = 4 };

class HeTangManager;

// The behaviour on each lantern.
class GateNode : public engine::Behaviour {
 public:
  GateNode();
  GateNode(const GateNode& o);

  engine::Ref<engine::GameObject> offset;
  engine::Ref<uikit::UILabel> gateName;
  std::string GateName;
  // The player's record of the stage; none hides the lantern.
  std::shared_ptr<module_battle::PBStageInfo> stageData;
  bool isUnLock = false;

  int StageId() const { return mStageId; }
  void SetData(const module_battle::PBStageInfo& data);
  // A tap on the lantern (also sent as the message "OnClick").
  void OnClick();

  void VisitRefs(engine::RefVisitor& v) override {
    v.Visit(offset);
    v.Visit(gateName);
  }

 private:
  int mStageId = 0;
};

class HeTangManager : public engine::Behaviour {
 public:
  static constexpr const char* kLookClip = "looking_gate";
  static constexpr float kCircleDegreesPerSecond = 5.0f;

  HeTangManager() = default;
  HeTangManager(const HeTangManager& o);
  ~HeTangManager() override;

  // The scene's manager, or null (none in the scene, or it had no lantern templates).
  static HeTangManager* Instance() { return s_instance.get(); }

  engine::Ref<engine::GameObject> cameraGo;
  engine::Ref<engine::GameObject> flowersRoot;
  std::vector<engine::Ref<engine::GameObject>> _hedeng_prefabs;
  engine::Ref<engine::GameObject> _hedeng_eff;
  engine::Ref<engine::Transform> camTrans;
  engine::Ref<engine::GameObject> currentGo;
  std::vector<engine::Ref<GateNode>> nodes;
  int currentStageId = 0;
  bool isLockClick = false;
  bool isFocusDowm = false;
  engine::Vector3 cam_pos;
  engine::Quaternion cam_rotate;
  float seek_speed = 10.0f;
  engine::Ref<engine::Font> uFont;
  float mFactor = 0.0f;

  camera_status status() const { return mStatus; }
  // Every change tells the screen whether the star box is to be shown.
  void set_status(camera_status s);

  void OpenAllGate();
  void CloseOthersGate(engine::GameObject* go);
  void StartLooping();
  void StopLooping();
  void StayLooking();

  void MoveToGate(int stageId, bool focusHedeng);
  void MoveToGate(engine::GameObject* nextGo, bool focusHedeng);
  void EnterToGate(const std::function<void()>& cback);
  void LeaveGate(engine::GameObject* go);
  void SetToEnterStatus();
  void PlayLooking(bool reverse, const std::function<void()>& cback);

  void SetFocusHeDeng();
  engine::GameObject* GetHeDengByStageId(int id) const;
  // Index in `nodes`, -1 when absent.
  int GetGateNodeIndex(const GateNode* node) const;
  // True when the stage cannot be entered (and the player was told why).
  static bool CheckLock(int stageId);
  void CreateHeDeng(const std::vector<const module_battle::PBStageInfo*>* datas, bool focusHedeng);
  void CreateHeDeng(const module_battle::PBStageInfo& data);
  void ClearHeDeng();
  void Next();
  void Previous();
  void SetRotate(float num);

  void InitData(const std::vector<const module_battle::PBStageInfo*>& infos, int curStageId, bool boo);
  void UpdateNewGate(const module_battle::PBStageInfo& data);

  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  GateNode* AddLantern(const module_battle::PBStageInfo& data);
  void StartLooking(const std::function<void()>& cback);
  void StopLooking();
  void OnFlightEnd(engine::GameObject* nextGo, bool focusHedeng);
  void PostStar(bool view);

  camera_status mStatus = camera_status::em_looping;
  static inline engine::Ref<HeTangManager> s_instance;
};
