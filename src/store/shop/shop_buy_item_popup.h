#pragma once
// How many of one shop goods to buy: the goods card, its price and the amount
// held, the quantity with four step buttons, the total (each purchase priced
// by how many were bought before) and the limit; confirming sends the buy
// request of the shop the goods came from.
#include <cstdint>
#include <string>

#include "engine/object.h"
#include "shop/module_shop.pb.h"
#include "ui/panel_base.h"
#include "uikit/ui_label.h"
#include "uikit/ui_sprite.h"

class ShopBuyItemPopup : public PanelBase {
 public:
  static constexpr const char* kPath = "panels/ShopBuyItemPopup";
  static constexpr int32_t kCappedItem = 20817;

  ShopBuyItemPopup() = default;
  ShopBuyItemPopup(const ShopBuyItemPopup& o);

  void initialize(const BundlePtr& bundle) override;
  bool onBackKey() override;
  std::string panelClassName() const override { return "ShopBuyItemPopup"; }
  static std::string getSpriteName(int level);
  void setNumLabel(int num);
  void setTotalLabel();
  void buyItem(engine::GameObject* go);
  // The price of the k-th purchase of a goods (k from 1).
  static int32_t PurchasePrice(const module_shop::PBShopGoodsInfo& info, int32_t k);

  int32_t selectNum() const { return mSelectNum; }
  int32_t totalPrice() const { return mTotalPrice; }

  engine::Ref<engine::GameObject> _selectMouleRoot;
  engine::Ref<engine::GameObject> _btnAdd;
  engine::Ref<engine::GameObject> _btnAddTen;
  engine::Ref<engine::GameObject> _btnSub;
  engine::Ref<engine::GameObject> _btnSubTen;
  engine::Ref<uikit::UILabel> _selectNum;
  engine::Ref<uikit::UILabel> _maxNum;
  engine::Ref<engine::GameObject> _DetailMouleRoot;
  engine::Ref<uikit::UILabel> _itemDetail;
  engine::Ref<engine::GameObject> _btnBack;
  engine::Ref<engine::GameObject> _btnOk;
  engine::Ref<engine::GameObject> _btnCancel;
  engine::Ref<uikit::UILabel> _itemName;
  engine::Ref<uikit::UILabel> _title;
  engine::Ref<uikit::UILabel> _itemPrice;
  engine::Ref<uikit::UILabel> _haveLabel;
  engine::Ref<uikit::UILabel> _totalPrice;
  engine::Ref<uikit::UISprite> _currencyType;
  engine::Ref<uikit::UISprite> _totalCurrencyType;
  engine::Ref<engine::Transform> _cardRoot;
  engine::Ref<uikit::UILabel> _itemNum;
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;

 private:
  void Close();
  module_shop::PBShopGoodsInfo mInfo;
  bool mIsVip = false;
  int32_t mSelectNum = 0;
  int32_t mMaxNum = 0;
  int32_t mTotalPrice = 0;
  int32_t type = 0;
};
