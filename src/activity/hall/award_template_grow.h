#pragma once
// The grow fund page: bought once (VIP 3 and above), then one reward at each
// of several role levels. The page asks for the fund on opening and builds
// its rows from the answer, five at once and five a frame; later answers only
// restyle them. The list is scrolled to the first claimable reward.
#include <vector>

#include "active/module_active.pb.h"
#include "activity/hall/award_template_base.h"
#include "activity/widgets/fix_panel_clipping_size.h"
#include "uikit/ui_label.h"
#include "uikit/ui_panel.h"

class UISprites;

class AwardTemplateGrowItem : public engine::Behaviour {
 public:
  AwardTemplateGrowItem() = default;
  AwardTemplateGrowItem(const AwardTemplateGrowItem& o)
      : engine::Behaviour(o), _cardRoot(o._cardRoot), _requirement(o._requirement),
        _requirementDetail(o._requirementDetail), _itemCard(o._itemCard), _btnOk(o._btnOk), _finish(o._finish),
        _getBtnLabel(o._getBtnLabel) {}

  engine::Ref<engine::Transform> _cardRoot;
  engine::Ref<uikit::UILabel> _requirement;
  engine::Ref<uikit::UILabel> _requirementDetail;
  engine::Ref<engine::GameObject> _itemCard;
  engine::Ref<engine::GameObject> _btnOk;
  engine::Ref<engine::GameObject> _finish;
  engine::Ref<uikit::UILabel> _getBtnLabel;

  int awardItemId = 0;
  uint32_t Statu() const { return statu; }
  void set_Statu(uint32_t value);
  void setRequire(int level, int count);
  void setCard(int num, int id, int infoId, int type);
  void onGetAward();
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;

 private:
  uint32_t statu = 0;
};

class AwardTemplateGrow : public AwardTemplateBase {
 public:
  static constexpr const char* kPad = "textures/chargebg/pattern_hongsedi.png";
  static constexpr const char* kHero = "textures/heros/battle/hero_10001.png";
  static constexpr int kVipNeeded = 3;
  static constexpr float kRowPitch = 145;
  static constexpr float kLimitPitch = 160;

  AwardTemplateGrow() = default;
  AwardTemplateGrow(const AwardTemplateGrow& o)
      : AwardTemplateBase(o), _leftTimeDetail(o._leftTimeDetail), _heroImg(o._heroImg), _contentRoot(o._contentRoot),
        _btnBuy(o._btnBuy), _awardItem(o._awardItem), _uiPanel(o._uiPanel), _embellishPanel(o._embellishPanel),
        _contentPanel(o._contentPanel), texPad(o.texPad), vipNeedLvl(o.vipNeedLvl), _canBuyLabel(o._canBuyLabel),
        _buyBtnLabel(o._buyBtnLabel) {}

  engine::Ref<uikit::UILabel> _leftTimeDetail;
  engine::Ref<uikit::UITexture> _heroImg;
  engine::Ref<engine::Transform> _contentRoot;
  engine::Ref<engine::GameObject> _btnBuy;
  engine::Ref<engine::GameObject> _awardItem;
  engine::Ref<uikit::UIPanel> _uiPanel;
  engine::Ref<uikit::UIPanel> _embellishPanel;
  engine::Ref<uikit::UIPanel> _contentPanel;
  engine::Ref<uikit::UITexture> texPad;
  engine::Ref<UISprites> vipNeedLvl;
  engine::Ref<uikit::UILabel> _canBuyLabel;
  engine::Ref<uikit::UILabel> _buyBtnLabel;

  void setData(const AwardClass& info) override;
  void setPanelDepth(int mainDepth) override;
  void HandleMessage(int msgID, const BundlePtr& bundle) override;
  void onGrowBuy();

  // How far the list moves for n rewards with the first claimable (or
  // unreached) at `index`, on a screen of factor f.
  static float ScrollOffset(int n, int index, float f);
  const std::vector<engine::Ref<AwardTemplateGrowItem>>& rows() const { return perGo; }
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void CreateItem(const module_active::PBMsgGrowUpAwardNotify& notify);
  bool asyncCallback(const std::vector<engine::GameObject*>& objects, int startIndex);
  void refreshData(const module_active::PBMsgGrowUpAward& award);
  void setBuyEnabled(bool enabled);
  void loadInto(const char* path, uikit::UITexture* target);

  engine::Ref<AwardTemplateFixPanelClippingSize> _fixer;
  std::vector<engine::Ref<AwardTemplateGrowItem>> perGo;
  std::vector<module_active::PBMsgGrowUpAward> mInfo;
  bool isDestroy = false;
};
