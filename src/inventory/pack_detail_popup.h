#pragma once
// The detail of a bag item: card, name, description (with attribute rows
// for glyphs), the price or a not-for-sale mark, and two buttons: sell the
// stack, and the item's own action by its kind and use. Boxes open the
// amount popup instead (or ask the shop for their key).
#include <functional>
#include <string>
#include <vector>

#include "config/tables/equip.h"
#include "engine/object.h"
#include "inventory/pack_item_base.h"
#include "ui/panel_base.h"
#include "uikit/ui_sprite.h"

struct DetailData {
  int infoId = 0;
  int type = 0;
  int num = 0;
  int itemType = 0;
  int id = 0;
  int pos = 0;
  int price = 0;
  int priceType = 2;
  std::vector<AttrPair> attrs;
};

class PackDetailItem : public PackItemBase {
 public:
  PackDetailItem() = default;
  PackDetailItem(const PackDetailItem&) = default;
  // Attribute rows in display order; each shows one attribute's value.
  std::vector<engine::Ref<uikit::UILabel>> _attrsMap;

  std::string setData(int id, int infoId, int type, int num, const std::vector<AttrPair>& attrs, int pos);

  void VisitRefs(engine::RefVisitor& v) override {
    PackItemBase::VisitRefs(v);
    for (auto& r : _attrsMap) v.Visit(r);
  }
};

class PackDetailPopup : public PanelBase {
 public:
  static constexpr const char* kPath = "panels/PackDetailPopup";
  static constexpr int kNotInPack = -10086;
  using OnBtnCustomRightClick = std::function<bool()>;

  PackDetailPopup() = default;
  PackDetailPopup(const PackDetailPopup&) = default;

  engine::Ref<uikit::UILabel> _priceNum;
  engine::Ref<uikit::UILabel> _priceLabel;
  engine::Ref<uikit::UILabel> _detail;
  engine::Ref<uikit::UISprite> _priceIcon;
  engine::Ref<uikit::UILabel> _btnRightLabel;
  engine::Ref<uikit::UILabel> _btnLeftLabel;
  engine::Ref<PackDetailItem> _item;
  engine::Ref<engine::GameObject> _btnClose, _btnCustomLeft, _btnCustomRight, _notForSale;

  static void showDetailPopup(int itemId, int pos, int itemNum);
  static void showDetailPopup(const module_props::PBPropsGrid2* prop);
  static int useLimit(int id, int num, int related, int& relatedNum);

  void initialize(const BundlePtr& bundle) override { setData(bundle); }
  void setData(const BundlePtr& bundle);
  bool onBackKey() override;
  void onRight();
  void onLeft();
  std::string panelClassName() const override { return "PackDetailPopup"; }
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;

 private:
  void setRightAction(const DetailData& data, std::string& left, std::string& right);
  OnBtnCustomRightClick mBtnRightCustomCallback;
  std::function<void()> mBtnLeftCustomCallback;
};
