#pragma once
// The token shops of the arena, the guild and the kungfu trial: the offer in a
// two-column grid (dearest quality first), the shop's money and renewal lines,
// the countdown to the next renewal, an early renewal, and a purchase handed to
// the common buy popup.
#include <functional>
#include <memory>
#include <vector>

#include "core/msg_manager.h"
#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/object.h"
#include "shop/module_shop.pb.h"
#include "ui/panel_base.h"
#include "uikit/ui_label.h"
#include "uikit/ui_sprite.h"

class ScrollFrame;

// One goods cell: the item, its price and how many more may be bought.
class ArenaShopGoodsCell : public engine::Behaviour {
 public:
  ArenaShopGoodsCell() = default;
  ArenaShopGoodsCell(const ArenaShopGoodsCell& o)
      : engine::Behaviour(o), _name(o._name), _price(o._price), _left(o._left), _soldOut(o._soldOut) {}

  engine::Ref<uikit::UILabel> _name, _price, _left;
  engine::Ref<engine::GameObject> _soldOut;

  void setData(const module_shop::PBShopGoodsInfo& goods, std::function<void(ArenaShopGoodsCell*)> onClick);
  const module_shop::PBShopGoodsInfo& goods() const { return mGoods; }
  int MaxNum() const { return mGoods.goods_num_limit() - mGoods.goods_buy_num(); }
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;

 private:
  module_shop::PBShopGoodsInfo mGoods;
  std::function<void(ArenaShopGoodsCell*)> mOnClick;
};

class ArenaShopPopup : public PanelBase, public IMsgHandler {
 public:
  static constexpr const char* kPath = "panels/ArenaShopPopup";

  ArenaShopPopup() = default;
  ArenaShopPopup(const ArenaShopPopup& o);
  ~ArenaShopPopup() override;
  static void RegisterPrefab();

  engine::Ref<uikit::UILabel> _refreshTime;
  engine::Ref<engine::GameObject> _btnRefresh;
  engine::Ref<ArenaShopGoodsCell> _itemProto;
  engine::Ref<uikit::UILabel> m_textCurrentMoney, m_textLingPai;
  engine::Ref<uikit::UISprite> m_spriteIcon, m_spriteLingPai;

  void initialize(const BundlePtr& bundle) override;
  bool onBackKey() override;
  void HandleMessage(int msgID, const BundlePtr& bundle) override;
  std::string panelClassName() const override { return "ArenaShopPopup"; }
  void VisitRefs(engine::RefVisitor& v) override;

  static int GetConsumeType(const module_drop::PBConsume* consume);
  static int GetConsumeNum(const module_drop::PBConsume* consume);
  // The goods order: quality, then price kind (smallest first), price and id (largest first).
  static bool GoodsBefore(const module_shop::PBShopGoodsInfo& a, const module_shop::PBShopGoodsInfo& b);
  const std::vector<engine::Ref<ArenaShopGoodsCell>>& cells() const { return mItemList; }
  void OnClickRefresh();

 protected:
  void Start() override;

 private:
  void SetContent();
  void RefreshText();
  void checkRefreshTime(int time);
  void timeFinished();
  int getPlayerLingPaiNum() const;
  void itemClick(ArenaShopGoodsCell* cell);

  engine::Ref<ScrollFrame> mScrollFrame;
  engine::Vector3 mItemSize;
  std::vector<engine::Ref<ArenaShopGoodsCell>> mItemList;
  std::vector<module_shop::PBShopGoodsInfo> mGoodsList;
  int mShopType = 0;
  module_drop::PBConsume mRefreshConsume;
};
