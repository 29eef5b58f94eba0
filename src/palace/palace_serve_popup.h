#pragma once
// One own palace with its resident: start a production run (with or without
// a shield), watch its five beans fill, harvest early or at the end, ask for
// a speed-up, buy a shield; the resident's portrait and the palace's three
// latest events. Every action is a request; the model's reply redraws it.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "bundle/bundle.h"
#include "core/msg_manager.h"
#include "engine/object.h"
#include "ui/panel_base.h"
#include "uikit/ui_label.h"
#include "uikit/ui_sprite.h"
#include "uikit/ui_texture.h"
#include "uikit/ui_toggle.h"

class CPalace;
class ScrollFrame;

class PalaceServePopup : public PanelBase, public IMsgHandler {
 public:
  static constexpr const char* kPath = "panels/palace/PalaceServePopup";
  // The scroll holds the body (720 high, 20 below the middle) with the buttons at its foot
  // clear of its lower roller.
  static constexpr int kFrameHeight = 760;
  // During a run the harvest button stands right of "finish now" (at minus this), both on the
  // scroll's ground (500 wide); once the run is done it stands alone in the middle.
  static constexpr float kHarvestBesideX = 165.0f;
  std::string panelClassName() const override { return "PalaceServePopup"; }

  engine::Ref<uikit::UITexture> HaremAnimRoot;
  engine::Ref<engine::GameObject> _StartProduceRoot;
  engine::Ref<uikit::UILabel> _labelHaramDialog;
  engine::Ref<uikit::UIToggle> IfSelectShield;
  engine::Ref<uikit::UILabel> _labelShieldLeftNum;
  engine::Ref<engine::GameObject> _btnPurchaseShield;
  engine::Ref<uikit::UILabel> _labelCouldProduceTimes, _labelCouldProduceTip;
  engine::Ref<engine::GameObject> _btnStartProduce;
  engine::Ref<uikit::UILabel> _labelNoticeContent;
  engine::Ref<engine::GameObject> _InProduceRoot;
  engine::Ref<uikit::UILabel> _labelLeftProduceTime;
  engine::Ref<engine::GameObject> _btnSpeedupCmp;
  engine::Ref<uikit::UILabel> _labelHarvestValue;
  engine::Ref<engine::GameObject> _btnHarvest;
  engine::Ref<engine::GameObject> ShowProduceCondition;
  engine::Ref<engine::GameObject> produceProcessBar;
  engine::Ref<engine::GameObject> _robedIcon;
  engine::Ref<engine::GameObject> _UseShieldRoot;
  engine::Ref<uikit::UILabel> noticePrefab;  // the palace's latest events
  engine::Ref<uikit::UILabel> EndLabelContent;
  std::vector<engine::Ref<engine::GameObject>> produceXinjiDou;
  engine::Ref<uikit::UISprite> _avoidItem;

  bool m_bUseShield = false;
  float m_Timer = 1.0f;
  int32_t m_iTotalProduceTimeLength = 0;

  void Start() override;
  void initialize(const BundlePtr& bundle) override;
  void HandleMessage(int msgID, const BundlePtr& bundle) override;
  bool onBackKey() override;
  void Update() override;
  void OnDestroy() override;
  void VisitRefs(engine::RefVisitor& v) override;

  void FillShowData();
  void ShowProduceProcessBar(int32_t periods, int32_t robbed, int32_t elapsed, int32_t total);
  std::string FillPalaceLogContent() const;
  void onStartProduce();
  void onSpeedupCmp();
  void onHarvest();
  void ProduceCmpHarvest();
  void onPurchaseShield();
  void onClickHarem();
  void onClickBack();
  CPalace* palace() const { return SelfPalace; }

 private:
  void RefreshShieldCount();
  void LoadHaremFaceAnim();
  CPalace* SelfPalace = nullptr;
  ScrollFrame* mScrollFrame = nullptr;
  std::map<int32_t, engine::Ref<engine::GameObject>> m_dRobedIconRecord;
  std::vector<engine::Ref<engine::GameObject>> m_RobedIconsList;
  bool mDestroy = false;
  bool mTexInit = false;
};
