#pragma once
// The recharge activity: two lists of diamond tiers (today's recharges and
// the period's total), each on its own tab, with the player's VIP progress
// beside them. Every tier comes from the server; the page asks on opening,
// after each recharge and when the activity changes. A tier shows its claim
// button, a recharge button that leads to the recharge screen, or the
// claimed mark.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "activity/hall/award_template_base.h"
#include "charge/module_charge.pb.h"
#include "uikit/ui_label.h"
#include "uikit/ui_panel.h"
#include "uikit/ui_sprite.h"

class ExperienceBar;
class UISprites;
class UITextureSpecify;

// One tier row.
class AwardTemplateChargeActiveItem : public engine::Behaviour {
 public:
  using OnChargeClick = std::function<void(AwardTemplateChargeActiveItem*)>;

  AwardTemplateChargeActiveItem() = default;
  AwardTemplateChargeActiveItem(const AwardTemplateChargeActiveItem& o)
      : engine::Behaviour(o), _itemRoot(o._itemRoot), _title1(o._title1), _title2(o._title2), _amount(o._amount),
        _icon(o._icon), _btnGet(o._btnGet), _btnCharge(o._btnCharge), _already(o._already), _item(o._item) {}

  engine::Ref<engine::Transform> _itemRoot;
  engine::Ref<uikit::UILabel> _title1;
  engine::Ref<uikit::UILabel> _title2;
  engine::Ref<uikit::UILabel> _amount;
  engine::Ref<uikit::UISprite> _icon;
  engine::Ref<engine::GameObject> _btnGet;
  engine::Ref<engine::GameObject> _btnCharge;
  engine::Ref<engine::GameObject> _already;
  engine::Ref<engine::GameObject> _item;

  void SetData(int type, const module_charge::PBActivityChargeItem* info, OnChargeClick onGet);
  void Refresh(int status) { set_Status(status); }
  void mOnCharge();
  void onGet();

  const std::string& ItemId() const { return mItemId; }
  int Diamond() const { return mDiamond; }
  int Status() const { return mStatus; }
  void set_Status(int status);
  size_t rewardCount() const { return mItems ? mItems->size() : 0; }
  // Whether the row already shows this tier with these rewards, so filling it again changes
  // only its numbers and state.
  bool Holds(const module_charge::PBActivityChargeItem& info) const;
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;

 private:
  OnChargeClick mOnGet;
  std::optional<std::vector<engine::Ref<engine::GameObject>>> mItems;
  std::string mRewards;
  std::string mItemId;
  int mDiamond = 0;
  int mStatus = 0;
};

// One list of tiers.
class AwardTemplateChargeActivePage : public engine::Behaviour {
 public:
  AwardTemplateChargeActivePage() = default;
  AwardTemplateChargeActivePage(const AwardTemplateChargeActivePage& o)
      : engine::Behaviour(o), _itemRoot(o._itemRoot), _item(o._item), _redDot(o._redDot) {}

  engine::Ref<engine::Transform> _itemRoot;
  engine::Ref<engine::GameObject> _item;
  engine::Ref<engine::GameObject> _redDot;

  // A list out of sight (`rows` false) takes the answer's ids and red dot now
  // and makes its rows when it is next shown (FillPending).
  void SetData(module_charge::PBActivityChargeInfo& active, bool rows = true);
  void FillPending(module_charge::PBActivityChargeInfo& active);
  AwardTemplateChargeActiveItem* CreateItem(const module_charge::PBActivityChargeItem& info);
  void setPos();
  bool RefillInPlace(const module_charge::PBActivityChargeInfo& active);
  // Claimable tiers first, then unreached, then the rest; each group by amount.
  static int sortByStatus(const module_charge::PBActivityChargeItem& a, const module_charge::PBActivityChargeItem& b);
  static int sortByNum(const module_charge::PBActivityChargeItem& a, const module_charge::PBActivityChargeItem& b);
  void RefreshItem(int id, int status);
  void OnCharge(AwardTemplateChargeActiveItem* item);

  // The rows in the order they were laid out.
  const std::vector<engine::Ref<AwardTemplateChargeActiveItem>>& rows() const { return mOrder; }
  AwardTemplateChargeActiveItem* row(int diamond) const;
  void VisitRefs(engine::RefVisitor& v) override;

 private:
  engine::Vector2 mSize;
  std::map<int, engine::Ref<AwardTemplateChargeActiveItem>> mDic;
  std::vector<engine::Ref<AwardTemplateChargeActiveItem>> mOrder;
  int mIndex = 0;
  int64_t mChargeId = 0;
  bool mPending = false;
};

// The page, spelled as the hall knows it.
class AwardTemplateChargeAvtive : public AwardTemplateBase {
 public:
  enum class TabIndex { None = 0, Daily = 1, Amount = 2 };
  static constexpr int kAllVips = -9999;

  AwardTemplateChargeAvtive() = default;
  AwardTemplateChargeAvtive(const AwardTemplateChargeAvtive& o)
      : AwardTemplateBase(o), _talk(o._talk), _activeTime(o._activeTime), _role(o._role), _tabDaily(o._tabDaily),
        _tabAmount(o._tabAmount), _pageDaily(o._pageDaily), _pageAmount(o._pageAmount), _panel(o._panel),
        _contentPanel(o._contentPanel), _contentPanel2(o._contentPanel2), expBar(o.expBar), mVipTip(o.mVipTip),
        expLabel(o.expLabel), currentV(o.currentV), ServeyPrivilege(o.ServeyPrivilege), ChargeBtn(o.ChargeBtn) {}

  engine::Ref<uikit::UILabel> _talk;
  engine::Ref<uikit::UILabel> _activeTime;
  engine::Ref<UITextureSpecify> _role;
  engine::Ref<engine::GameObject> _tabDaily;
  engine::Ref<engine::GameObject> _tabAmount;
  engine::Ref<AwardTemplateChargeActivePage> _pageDaily;
  engine::Ref<AwardTemplateChargeActivePage> _pageAmount;
  engine::Ref<uikit::UIPanel> _panel;
  engine::Ref<uikit::UIPanel> _contentPanel;
  engine::Ref<uikit::UIPanel> _contentPanel2;
  engine::Ref<ExperienceBar> expBar;
  engine::Ref<engine::GameObject> mVipTip;
  engine::Ref<uikit::UILabel> expLabel;
  engine::Ref<UISprites> currentV;
  engine::Ref<engine::GameObject> ServeyPrivilege;
  engine::Ref<engine::GameObject> ChargeBtn;

  void setData(const AwardClass& info) override;
  void setPanelDepth(int mainDepth) override;
  void HandleMessage(int msgID, const BundlePtr& bundle) override;
  void setTab(TabIndex index, bool refresh);
  void setVipInfo();
  void OnCharge();
  void OnVip();

  TabIndex tab() const { return mIndex; }
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;

 private:
  void onClaimed(const module_charge::PBChargeGetActivityAwardsRes& res);

  TabIndex mIndex = TabIndex::None;
  module_charge::PBActivityChargeInfo mDailyData;
  module_charge::PBActivityChargeInfo mAmountData;
};
