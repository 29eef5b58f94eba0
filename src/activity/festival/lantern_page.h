#pragma once
// The lantern festival page: a lantern tab (the grid) and an exchange tab
// (the word bars). The page keeps the lanterns and tasks of the last enter
// reply and the list of collected, unspent words, asks before a lantern is
// bought open, and lights a finish effect while some task can be exchanged.
#include <memory>
#include <vector>

#include "active/module_active.pb.h"
#include "activity/festival/lantern_exchange.h"
#include "activity/festival/lantern_grid.h"
#include "activity/hall/award_template_base.h"
#include "engine/transform.h"
#include "uikit/ui_label.h"
#include "uikit/ui_panel.h"

class YuanXiaoActiveLamp : public AwardTemplateBase {
 public:
  YuanXiaoActiveLamp() = default;
  YuanXiaoActiveLamp(const YuanXiaoActiveLamp& o)
      : AwardTemplateBase(o), mLampPart(o.mLampPart), mItemPart(o.mItemPart), mButtonLantern(o.mButtonLantern),
        mButtonExchange(o.mButtonExchange), mButtonIntroduce(o.mButtonIntroduce), mEffectFinish(o.mEffectFinish),
        mTransTop(o.mTransTop), mLabelTip(o.mLabelTip), mActiveTime(o.mActiveTime), _contentPanel(o._contentPanel),
        _uiPanel(o._uiPanel), _poetyPanel(o._poetyPanel), _centerPart(o._centerPart), _detailPanel(o._detailPanel) {}

  engine::Ref<YuanXiaoActivePartlamp> mLampPart;
  engine::Ref<YuanXiaoActivePartItem> mItemPart;
  engine::Ref<engine::GameObject> mButtonLantern;
  engine::Ref<engine::GameObject> mButtonExchange;
  engine::Ref<engine::GameObject> mButtonIntroduce;
  engine::Ref<engine::GameObject> mEffectFinish;
  engine::Ref<engine::Transform> mTransTop;
  engine::Ref<uikit::UILabel> mLabelTip;
  engine::Ref<uikit::UILabel> mActiveTime;
  engine::Ref<uikit::UIPanel> _contentPanel;
  engine::Ref<uikit::UIPanel> _uiPanel;
  engine::Ref<uikit::UIPanel> _poetyPanel;
  engine::Ref<uikit::UIPanel> _centerPart;
  engine::Ref<uikit::UIPanel> _detailPanel;

  void setData(const AwardClass& info) override;
  void setPanelDepth(int mainDepth) override;
  void HandleMessage(int msgID, const BundlePtr& bundle) override;
  void onClickLantern();
  void onClickExchange();
  void onClickIntroduce() {}
  void onCheckEffect();
  void onChageState();

  int state() const { return mState; }
  const std::vector<int32_t>& words() const { return *mWordIds; }
  bool asking() const { return isRequest; }
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;

 private:
  void listen();
  void fixPanelClippingSize();
  void InitLanternInfo(const BundlePtr& bundle);
  void onSetLantern();
  void onOpenInfo(int count, int index);
  void onOpen(const BundlePtr& bundle);
  void onExchanged(const BundlePtr& bundle);

  std::vector<module_active::PBLantern> mLanternList;
  std::vector<module_active::PBWordCollectTask> mWordList;
  WordIds mWordIds = std::make_shared<std::vector<int32_t>>();
  bool isRequest = false;
  bool Init = false;
  int mState = 0;
  engine::Ref<engine::Transform> mGolanternBg1, mGolanternBg2, mGOExchangeBg1, mGOExchangeBg2;
};
