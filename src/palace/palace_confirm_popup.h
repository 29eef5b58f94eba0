#pragma once
// The one confirmation of every palace action that costs something or gives
// something up: a bless, a rob that drops the own shield, a curse on a palace
// or a player, an early harvest, a speed-up and clearing the plunder cooldown.
// Confirming sends the action and closes; missing data closes it at once.
#include <cstdint>
#include <memory>
#include <string>

#include "bundle/bundle.h"
#include "drop/module_drop.pb.h"
#include "engine/object.h"
#include "ui/panel_base.h"
#include "uikit/ui_label.h"
#include "uikit/ui_texture.h"

enum class ConfirmType : int32_t { None = 0, Bless = 1, AvoidingPlunder = 2, Naughty = 3, Harvest = 4, Speedup = 5, ClearCD = 6 };

class PalaceConfirmPopup : public PanelBase {
 public:
  static constexpr const char* kPath = "panels/palace/PalaceConfirmPopup";
  // The title character's small portrait.
  static constexpr const char* kPortrait = "textures/notice/palace_lady.png";
  std::string panelClassName() const override { return "PalaceConfirmPopup"; }

  engine::Ref<engine::GameObject> _btnBack, _btnCancel, _btnOk;
  engine::Ref<uikit::UILabel> _btnOkLabel;
  engine::Ref<uikit::UILabel> _tip, _laftTip, _rightTip;
  engine::Ref<uikit::UITexture> LeftMiravelTex;

  ConfirmType mConfirmType = ConfirmType::None;
  int32_t mFlagFrom = 0;
  int32_t mPalaceId = 0;
  int32_t mNaughtyId = 0;
  std::shared_ptr<module_drop::PBConsume> mConsume;
  std::shared_ptr<module_drop::PBDropList> mDrop;

  void Start() override;
  void initialize(const BundlePtr& bundle) override;
  bool onBackKey() override;
  void OnDestroy() override;
  void VisitRefs(engine::RefVisitor& v) override;

  void setDataByType();
  std::string getTargetColor() const;
  void onClickOk();
  void onClickClose();
  // Whether the popup closed itself for missing data.
  bool closing() const { return mClosing; }

 private:
  void Close();
  void HideNotes();
  bool mDestroy = false;
  bool mClosing = false;
};
