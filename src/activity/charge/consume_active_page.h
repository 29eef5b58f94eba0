#pragma once
// A spending activity: one row per goal of the activity the hall opens the
// page for, claimable goals first, then those under way, then the claimed
// ones. Progress and states come from the server; a row's "go" button leads
// to the feature where its spending is done and closes the hall.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "active_yy/module_active_yy.pb.h"
#include "activity/hall/award_template_base.h"
#include "uikit/ui_label.h"
#include "uikit/ui_panel.h"
#include "uikit/ui_sprite.h"

class AwardConsumeActiveConfigData;
class UITextureSpecify;

// One goal row.
class AwardTemplateConsumeActiveItem : public engine::Behaviour {
 public:
  using OnChargeClick = std::function<void(AwardTemplateConsumeActiveItem*)>;

  AwardTemplateConsumeActiveItem() = default;
  AwardTemplateConsumeActiveItem(const AwardTemplateConsumeActiveItem& o)
      : engine::Behaviour(o), _itemRoot(o._itemRoot), _title1(o._title1), _amount(o._amount), _icon(o._icon),
        _btnGet(o._btnGet), _btnGoto(o._btnGoto), _already(o._already), _item(o._item), _labelGoto(o._labelGoto),
        _labelGet(o._labelGet) {}

  engine::Ref<engine::Transform> _itemRoot;
  engine::Ref<uikit::UILabel> _title1;
  engine::Ref<uikit::UILabel> _amount;
  engine::Ref<uikit::UISprite> _icon;
  engine::Ref<engine::GameObject> _btnGet;
  engine::Ref<engine::GameObject> _btnGoto;
  engine::Ref<engine::GameObject> _already;
  engine::Ref<engine::GameObject> _item;
  engine::Ref<uikit::UILabel> _labelGoto;
  engine::Ref<uikit::UILabel> _labelGet;

  // A goal without a config row gets no content.
  void SetData(int awardId, const AwardConsumeActiveConfigData* cifg, const module_active_yy::PBXiaohaoGoalInfo& info,
               OnChargeClick onGet);
  void Refresh(int status) { set_Status(status); }
  void mOnGoto();
  void onGet();

  int ItemId() const { return mItemId; }
  int GoalType() const { return mGoalType; }
  int Status() const { return mStatus; }
  void set_Status(int status);
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;

 private:
  OnChargeClick mOnGet;
  std::vector<engine::Ref<engine::GameObject>> mItems;
  int mItemId = 0;
  int mGoalType = -1;
  int mStatus = 0;
};

class AwardTemplateConsumeActive : public AwardTemplateBase {
 public:
  static constexpr float kRowPitch = 150;

  AwardTemplateConsumeActive() = default;
  AwardTemplateConsumeActive(const AwardTemplateConsumeActive& o)
      : AwardTemplateBase(o), _talk(o._talk), _activeTime(o._activeTime), _endTime(o._endTime), _role(o._role),
        _tabDaily(o._tabDaily), _tabAmount(o._tabAmount), _contentRoot(o._contentRoot), _panel(o._panel),
        _contentPanel2(o._contentPanel2), consumeActiveItem(o.consumeActiveItem), explainBtn(o.explainBtn),
        explainBtnLabel(o.explainBtnLabel) {}

  engine::Ref<uikit::UILabel> _talk;
  engine::Ref<uikit::UILabel> _activeTime;
  engine::Ref<uikit::UILabel> _endTime;
  engine::Ref<UITextureSpecify> _role;
  engine::Ref<engine::GameObject> _tabDaily;
  engine::Ref<engine::GameObject> _tabAmount;
  engine::Ref<engine::GameObject> _contentRoot;
  engine::Ref<uikit::UIPanel> _panel;
  engine::Ref<uikit::UIPanel> _contentPanel2;
  engine::Ref<engine::GameObject> consumeActiveItem;
  engine::Ref<engine::GameObject> explainBtn;
  engine::Ref<uikit::UILabel> explainBtnLabel;

  void setData(const AwardClass& info) override;
  void setPanelDepth(int mainDepth) override;
  void HandleMessage(int msgID, const BundlePtr& bundle) override;
  void CreateItem(const module_active_yy::PBXiaohaoGoalInfo& goalItemInfo, int index);
  void OnGet(AwardTemplateConsumeActiveItem* item);
  void OnExplain();
  // The table's explanation as shown: trimmed, each backslash-n a line break.
  static std::string ExplainText(std::string text);

  // The rows in creation order.
  const std::vector<engine::Ref<AwardTemplateConsumeActiveItem>>& rows() const { return itemList; }
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;

 private:
  void layOut();

  int mAwardId = 0;
  const AwardConsumeActiveConfigData* confData = nullptr;
  std::map<int, engine::Ref<AwardTemplateConsumeActiveItem>> dic;
  std::vector<int> listSequence{1, 0, 2};
  std::vector<engine::Ref<AwardTemplateConsumeActiveItem>> itemList;
};
