#pragma once
// Gem sockets: a socket of a hero's equipment position (its lock, the gem it
// holds, a mark when one could be set), and the popup that lists the gems
// that can go in, the held one first with a remove button. A choice sends the
// request and closes the popup at once; the reply redraws the sockets.
#include <optional>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "props/module_props.pb.h"
#include "ui/panel_base.h"
#include "uikit/ui_label.h"
#include "uikit/ui_sprite.h"
#include "widgets/cards/item_card.h"

class JewelInlayItem : public engine::Behaviour {
 public:
  JewelInlayItem() = default;
  JewelInlayItem(const JewelInlayItem&) = default;

  engine::Ref<engine::Transform> mIconRoot;
  engine::Ref<uikit::UILabel> mJewelLevel, mJewelCount, mName, mAttLabel, mAttText;
  engine::Ref<engine::GameObject> mBtnInlay;

  void SetData(int teampos, int index, const module_props::PBPropsGrid2& grid, bool boo);
  void InitData();
  void OnInaly();
  bool isRemove() const { return mIsRemove; }
  bool canDrag() const { return isCanDrag; }

  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;

 private:
  engine::Ref<ItemCard> mCard;
  bool mIsRemove = false;
  std::optional<module_props::PBPropsGrid2> grid;
  int teampos = 0;
  int index = 0;
  bool isCanDrag = false;
};

class JewelInlayPopup : public PanelBase {
 public:
  static constexpr const char* kPath = "panels/JewelInlayPopup";

  JewelInlayPopup() = default;
  JewelInlayPopup(const JewelInlayPopup&) = default;

  engine::Ref<engine::GameObject> mBtnClose, mJewelInlayItem;
  engine::Ref<engine::Transform> mItemRoot;

  void initialize(const BundlePtr& bundle) override;
  bool onBackKey() override;
  std::string panelClassName() const override { return "JewelInlayPopup"; }
  const std::vector<engine::Ref<JewelInlayItem>>& rows() const { return mRows; }

  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;

 private:
  void CreateItem();

  std::optional<module_props::PBPropsGrid2> grid;
  int teamPos = 0;
  int index = 0;
  std::vector<engine::Ref<JewelInlayItem>> mRows;
};

class JewelShow : public engine::Behaviour {
 public:
  JewelShow();
  JewelShow(const JewelShow& o);

  engine::Ref<engine::GameObject> mLock, mGoHave;
  engine::Ref<uikit::UISprite> mJewelLevelBg;
  engine::Ref<uikit::UILabel> mJewelLevel, mLabelName;

  void onInitEquip(int teamPos, int index);
  void onRefresh();
  void OnClick();
  bool stateNull() const { return mStateNull; }
  int unlockLevel() const { return limitLevel; }
  ItemCard* card() const { return mItemCard.get(); }

  void VisitRefs(engine::RefVisitor& v) override;

 private:
  int mTeamPos = -1;
  int mIndex = -1;
  bool mStateNull = true;
  int limitLevel = 99;
  engine::Ref<ItemCard> mItemCard;
  std::optional<module_props::PBPropsGrid2> grid;
};
