#pragma once
// The choice of a resident for a palace that waits for one: the server's
// candidates as cards, one picked, then confirmed. During the tutorial the
// second of three candidates is picked by itself.
#include <cstdint>
#include <string>
#include <vector>

#include "bundle/bundle.h"
#include "core/msg_manager.h"
#include "engine/object.h"
#include "ui/panel_base.h"
#include "uikit/ui_label.h"

class HaremPopup;
namespace engine {
class Texture2D;
}

class PanelAssignHaremPopup : public PanelBase, public IMsgHandler {
 public:
  static constexpr const char* kPath = "panels/palace/PalaceAddHaremPopup";
  static constexpr const char* kBackground = "textures/palace/frame_xuanxiaozhubeijing.jpg";
  // The scroll holds the tip above the cards and the button below them, clear of its rollers.
  static constexpr int kFrameHeight = 680;
  std::string panelClassName() const override { return "PanelAssignHaremPopup"; }

  engine::Ref<engine::GameObject> HaremShowRoot, HaremShowInfo, _btnOK;
  engine::Ref<uikit::UILabel> _labelTip;
  int32_t iPalaceID = 0;
  int32_t iSelectedHaremID = 0;
  std::vector<int32_t> HaremList;
  float mPosX = 180;
  int32_t mEffectPos = 0;
  bool mFlag = false;

  void Start() override;
  void initialize(const BundlePtr& bundle) override;
  void HandleMessage(int, const BundlePtr&) override {}
  bool onBackKey() override;
  void OnDestroy() override;
  void VisitRefs(engine::RefVisitor& v) override;

  // The card's x for card i of n.
  float getXOffset(int32_t i, int32_t n) const;
  void onLoaded(engine::Texture2D* tex);
  void FillShowData();
  void onChooseHarem(HaremPopup* card);
  void PlayEffectAnimation();
  void onConfirmOk();
  void onClose();
  const std::vector<engine::Ref<engine::GameObject>>& cards() const { return HaremShowList; }

 private:
  std::vector<engine::Ref<engine::GameObject>> HaremShowList;
  engine::Ref<engine::Texture2D> mItemBackgroundTex;
  bool mDestroy = false;
  bool mFilled = false;
};
