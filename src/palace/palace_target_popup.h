#pragma once
// One palace of a visited player: who the target is and how strong, the
// resident's picture, and three columns (bless, curse, rob) that say whether
// the action is possible now, done, blocked by an action on another palace,
// or not allowed for this kind of visit. Each button sends its action's
// request or shows a toast with the reason.
#include <cstdint>
#include <string>

#include "bundle/bundle.h"
#include "core/msg_manager.h"
#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/object.h"
#include "ui/panel_base.h"
#include "uikit/ui_label.h"
#include "uikit/ui_sprite.h"
#include "uikit/ui_texture.h"
#include "widgets/controls/ui_label_count_down.h"
#include "widgets/cards/card_base.h"

class CPalace;
class ScrollFrame;
struct C_PSPlayerInfo;

namespace palace_colors {
// The quality colour of a player (its main hero) or an NPC (its leader); all
// zero without a row.
engine::Color TargetColor(int32_t roleId, int32_t mainHeroId, int32_t targetType);
// The same as a colour code ("[rrggbb]"), empty without a row.
std::string TargetColorCode(int32_t roleId, int32_t mainHeroId, int32_t targetType);
}  // namespace palace_colors

namespace palace_cd {
// Shows the plunder cooldown lent by the palace screen on `label` in red
// ("Palace_PlunderCD2") and follows its ticks; the countdown's own tick
// handler goes into `before` (once) for the borrower to give back.
void Follow(UILabelCountDown* cd, const engine::Ref<uikit::UILabel>& label, bool& attached,
            UILabelCountDownDeletage& before);
}  // namespace palace_cd

// The target's portrait card.
class TargetPlayerHead : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> _roleIconRoot;
  void setData(const C_PSPlayerInfo& info);
  CardBase* card() const { return m_Card.get(); }
  void VisitRefs(engine::RefVisitor& v) override;

 private:
  engine::Ref<CardBase> m_Card;
};

// A cost line: one text, or a left text, an icon and a right text.
class PalaceConsumeLabel : public engine::Behaviour {
 public:
  engine::Ref<uikit::UILabel> _leftLabel;
  engine::Ref<uikit::UISprite> _centerSprite;
  engine::Ref<uikit::UILabel> _rightLabel;
  engine::Ref<uikit::UILabel> _singleLabel;
  void SetData(const std::string& text);
  void SetData(const std::string& left, const std::string& spriteName, const std::string& right);
  void VisitRefs(engine::RefVisitor& v) override;
};

class PanelTargetPopup : public PanelBase, public IMsgHandler {
 public:
  static constexpr const char* kPath = "panels/palace/PalaceTargetPopup";
  // The frame's height: its ground holds the body from the head down to the columns.
  static constexpr int kFrameHeight = 660;
  std::string panelClassName() const override { return "PanelTargetPopup"; }

  engine::Ref<engine::GameObject> _targetPlayerHeadImage;
  engine::Ref<uikit::UILabel> _labelAttackPlayerNameAndLevel;
  engine::Ref<uikit::UILabel> _labelAttackPlayerPower;
  engine::Ref<uikit::UITexture> HaremAnimRoot;
  engine::Ref<engine::GameObject> _normalPanel, _goldPanel;
  engine::Ref<uikit::UILabel> _labelTip;
  engine::Ref<uikit::UILabel> _labelBlessTitle, _labelBlessTopLabel;
  engine::Ref<PalaceConsumeLabel> _labelBlessBottomLabel;
  engine::Ref<engine::GameObject> _btnBless;
  engine::Ref<uikit::UILabel> _labelCurseTitle, _labelCurseTopLabel;
  engine::Ref<PalaceConsumeLabel> _labelCurseBottomLabel;
  engine::Ref<uikit::UISprite> _none;
  engine::Ref<uikit::UITexture> _naughtyTexture;
  engine::Ref<engine::GameObject> _btnCurse;
  engine::Ref<uikit::UILabel> _labelRobTitle, _labelRobTopLabel;
  engine::Ref<PalaceConsumeLabel> _labelRobBottomLabel;
  engine::Ref<engine::GameObject> _btnStruggle;
  engine::Ref<engine::GameObject> _frameRoot;

  int32_t bFlagFrom = 0;

  void Start() override;
  void initialize(const BundlePtr& bundle) override;
  void HandleMessage(int msgID, const BundlePtr& bundle) override;
  bool onBackKey() override;
  void OnDestroy() override;
  void VisitRefs(engine::RefVisitor& v) override;

  void FillShowData();
  void setNum();
  void setBlessStatus();
  void setCurseStatus();
  void setRobStatus();
  bool setPlunderCdInfo();
  void LoadHaremFaceAnim();
  void onBlessClick();
  void OnCurseTarget();
  void onStruggleClick();
  void onClose();

  CPalace* targetPalace() const { return TargetPalace; }

 private:
  // Each button's tap: its action, or a toast with the text of `key`.
  void SetClick(engine::GameObject* button, void (PanelTargetPopup::*action)());
  void SetToast(engine::GameObject* button, const std::string& key);
  CPalace* TargetPalace = nullptr;
  engine::Ref<UILabelCountDown> mCD;
  bool mCdAttached = false;
  UILabelCountDownDeletage mCdBefore;  // the palace screen's own tick handler
  bool mTexInit = false;
  bool mDestroy = false;
  ScrollFrame* mFrame = nullptr;
};
