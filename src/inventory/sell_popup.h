#pragma once
// Selling and using items of the bag: the sell list with its ticks and total
// (and the rules of what sells and for how much), the amount popup that
// hands a chosen count to a callback, and their cells.
#include <functional>
#include <string>
#include <vector>

#include "core/msg_manager.h"
#include "engine/object.h"
#include "handlers/item_receive.h"
#include "inventory/pack_item_base.h"
#include "ui/panel_base.h"

class SellItem;
using OnSellItemSelect = std::function<void(SellItem*)>;
using OnSelected = std::function<void(int32_t)>;

class SellItem : public PackItemBase {
 public:
  SellItem();
  SellItem(const SellItem& o);

  engine::Ref<engine::GameObject> _selectItem;

  void setData(const module_props::PBPropsGrid2& prop, int price, OnSellItemSelect onselect);
  int ItemPrice() const { return mItemPrice; }
  bool IsSelect() const { return mIsSelect; }
  void set_IsSelect(bool v);
  engine::GameObject* dragRoot() override;
  void OnClick();

  void VisitRefs(engine::RefVisitor& v) override {
    PackItemBase::VisitRefs(v);
    v.Visit(_selectItem);
  }

 private:
  OnSellItemSelect mOnSelect;
  engine::Ref<engine::GameObject> mDragRoot;
  int mItemPrice = 0;
  bool mIsSelect = false;
};

class UseItem : public PackItemBase {
 public:
  UseItem() = default;
  UseItem(const UseItem&) = default;
  std::string setData(int id, int infoId, int type, int num);
  std::string setData(const module_props::PBPropsGrid2& prop);
};

class SellPopup : public PanelBase, public IMsgHandler {
 public:
  static constexpr const char* kPath = "panels/SellPopup";
  // The frame round the list, the total and the sell button.
  static constexpr int kFrameWidth = 560;
  static constexpr int kFrameHeight = 860;

  SellPopup() = default;
  SellPopup(const SellPopup& o);
  ~SellPopup() override;

  engine::Ref<engine::GameObject> _btnSell;
  engine::Ref<engine::GameObject> _item;
  engine::Ref<engine::Transform> _itemRoot;
  engine::Ref<uikit::UILabel> _sellPrice;
  engine::Ref<engine::Transform> _frameRoot;

  // The sell price of one unit; 0 when not for sale.
  static int CheckPrice(const module_props::PBPropsGrid2& prop);
  // The sellable grids of a tab (the whole bag below 1); false (with a toast) when there are none.
  static bool CheckSellItem(int tabIndex, std::vector<module_props::PBPropsGrid2>& list);
  // What the bag's sell button hands the popup: the pack's tab and its sellable items.
  static BundlePtr ListBundle(int packType, const std::vector<module_props::PBPropsGrid2>& list);

  void initialize(const BundlePtr& bundle) override;
  void HandleMessage(int msgID, const BundlePtr& bundle) override;
  std::string HandlerName() const override { return "SellPopup"; }
  bool onBackKey() override;
  void onItemSelect(SellItem* cell);
  void onSell(engine::GameObject* go);
  void refreshData();

  const std::vector<engine::Ref<SellItem>>& items() const { return mItems; }
  bool selling() const { return !btnStatus; }
  std::string panelClassName() const override { return "SellPopup"; }
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void createData();
  void fillCell(engine::GameObject* go, const module_props::PBPropsGrid2& grid);
  void layout();
  void showTotal();

  std::vector<engine::Ref<SellItem>> mItems;
  std::vector<engine::Ref<SellItem>> mSelectItem;
  engine::Vector2 mItemSize;
  bool btnStatus = true;
  std::vector<module_props::PBPropsGrid2> mList;
};

class SelectAmountPopup : public PanelBase {
 public:
  static constexpr const char* kPath = "panels/SelectAmountPopup";

  SelectAmountPopup() = default;
  SelectAmountPopup(const SelectAmountPopup&) = default;

  engine::Ref<uikit::UILabel> _selectNum;
  engine::Ref<UseItem> _item1;
  engine::Ref<UseItem> _item2;
  engine::Ref<uikit::UILabel> _tip;
  engine::Ref<uikit::UILabel> _btnTitle;
  engine::Ref<engine::GameObject> _btnBack, _btnUse, _btnCancel, _btnSub, _btnSubTen, _btnPlus, _btnPlusTen;

  void initialize(const BundlePtr& bundle) override;
  bool onBackKey() override;
  void countCtrl();
  void onPlus();
  void onPlusTen();
  void onSub();
  void onSubTen();
  void onUse();
  int count() const { return mCurrentCount; }
  std::string panelClassName() const override { return "SelectAmountPopup"; }
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;

 private:
  int mCurrentCount = 1;
  int mRealCount = 0;
  OnSelected mSelected;
};
