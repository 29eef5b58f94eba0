#pragma once
// The palace fight: a rob decided by a fight the server computed, replayed
// from its report; its end (the held-back refreshes and broadcasts let go,
// then the victory or the common loss screen); the victory screen with both
// sides and the loot; and the rob-player popup offered when a revenge or link
// target's palaces have nothing to rob (a forced rob or curse of the player).
#include <cstdint>
#include <memory>
#include <string>

#include "bundle/bundle.h"
#include "core/msg_manager.h"
#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/object.h"
#include "fight/module_fight.pb.h"
#include "ui/panel_base.h"
#include "uikit/ui_label.h"
#include "uikit/ui_sprite.h"
#include "uikit/ui_texture.h"
#include "widgets/controls/ui_label_count_down.h"


class PalaceFight {
 public:
  static constexpr int32_t kMapId = 16;
  // Completes the bundle with the replay and the fight type, and starts the fight.
  static void StartFight(const BundlePtr& bundle);
  // The end of a palace fight, from its start bundle.
  static void FightEnd(const BundlePtr& start, bool isWin);
};

// One side of the result: colour, name, level, icon, power.
class PalaceResultRoleInfo : public engine::Behaviour {
 public:
  engine::Ref<uikit::UILabel> _name, _level, _power;
  engine::Ref<uikit::UISprite> _icon;
  engine::Color MColor;
  std::string RoleName;
  int32_t RoleLevel = 0;
  int32_t RoleIconId = -1;
  int32_t Power = 0;
  bool IsNpc = false;
  bool Isdied = false;
  // Shows the values set.
  void Refresh();
  void VisitRefs(engine::RefVisitor& v) override;
};

class PalaceAttackRltPopup : public PanelBase {
 public:
  static constexpr const char* kPath = "panels/palace/PalaceAttackRltPopup";
  std::string panelClassName() const override { return "PalaceAttackRltPopup"; }

  engine::Ref<PalaceResultRoleInfo> RoleInfo1, RoleInfo2;
  engine::Ref<engine::GameObject> WinTitle, _title, _btnTip, _mask, _root, _DropItem;
  bool mIsWin = false;
  engine::Vector2 mSize;

  void Start() override;
  void initialize(const BundlePtr& bundle) override;
  bool onBackKey() override;
  void onClose();
  void VisitRefs(engine::RefVisitor& v) override;

  static engine::Color GetHeroColor(int32_t iHeroId, bool bIsNpc);
  static int32_t GetIdByFaceId(bool bIsNpc, int32_t faceId);
  // The stars' title sprite: 1 "txt_xiansheng", 3 "txt_wansheng", else "txt_shengli".
  static std::string StarSprite(int32_t stars);

 private:
  std::shared_ptr<module_fight::PBFightEndReport> mFightEndReport;
};

class PalaceCfmPlunderPlayer : public PanelBase, public IMsgHandler {
 public:
  static constexpr const char* kPath = "panels/palace/PalacePlunderPlayerPopup";
  std::string panelClassName() const override { return "PalaceCfmPlunderPlayer"; }
  // What the target's palaces open it with: how the target was found (a revenge, a link), and the
  // plunder's countdown while one runs (none otherwise).
  static BundlePtr TargetBundle(int32_t from, const engine::Ref<UILabelCountDown>& cd);

  engine::Ref<uikit::UILabel> _buffLabel;
  engine::Ref<uikit::UISprite> _buffIcon;
  engine::Ref<uikit::UILabel> _labelRobTimer;
  engine::Ref<engine::GameObject> _btnPlunder, _btnClose, _btnCurse;
  engine::Ref<uikit::UITexture> _tex;
  int32_t mFlagFrom = 0;

  void Start() override;
  void initialize(const BundlePtr& bundle) override;
  void HandleMessage(int msgID, const BundlePtr& bundle) override;
  bool onBackKey() override;
  void OnDestroy() override;
  void VisitRefs(engine::RefVisitor& v) override;
  void setPlunderCdInfo();
  void onPlunder();
  void onCurse();
  void onClose();

 private:
  engine::Ref<UILabelCountDown> mCD;
  bool mCdAttached = false;
  UILabelCountDownDeletage mCdBefore;  // the palace screen's own tick handler
  bool mDestroy = false;
};
