/*
 * Declares the pieces from the single reward cell up to the popup that holds the list. Widgets are
 * held as engine::Ref members that the code mostly tests before use, so a prefab may leave many of
 * them unset. Data goes down through the InitInfo, InitGridList and InitItem calls, while clicks
 * come back up through the onCharge callback. The copy constructors take over the wired widgets
 * only; ids, statuses, paths and made objects start at their defaults in a copy.
 */
#pragma once
// The reward cell of the VIP screen and the charge lists (one item, hero or
// hero soul with its amount and name), the charge-activity popup (recharge
// thresholds, each with a reward claimed once it is reached) and the
// first-charge part.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "charge/module_charge.pb.h"
#include "core/msg_manager.h"
#include "engine/object.h"
#include "ui/items/item_ctrl_base.h"
#include "ui/panel_base.h"
#include "uikit/ui_label.h"
#include "uikit/ui_texture.h"
#include "widgets/cards/hero_card.h"
#include "widgets/cards/item_card.h"

// One reward cell. InitItem may be called again on the same cell, which then swaps between its
// item card and its hero card.
class FirstItemAward : public engine::Behaviour {
 public:
  FirstItemAward() = default;
  FirstItemAward(const FirstItemAward& o);

  void InitItem(const module_props::PBPropsInfo& info);
  // Redraws from the stored id, amount and type, so it is meant to run after InitItem has set
  // them.
  void setCard();
  int32_t ItemID() const { return id; }
  int32_t ItemType() const { return mType; }
  const std::string& Name() const { return mName; }
  ItemCard* itemCard() const { return card1.get(); }
  HeroCard* heroCard() const { return card2.get(); }

  engine::Ref<engine::GameObject> iconSoul;
  engine::Ref<uikit::UILabel> ItemNum;
  engine::Ref<uikit::UILabel> ItemName;
  void VisitRefs(engine::RefVisitor& v) override;

 private:
  // These three are -1 until the first InitItem.
  int32_t id = -1;
  int32_t num = -1;
  int32_t mType = -1;
  // Taken from the card by setCard, so it is empty until a card has been filled.
  std::string mName;
  // Null until a reward first needs that kind of card; afterwards the card is kept and only
  // hidden. A cell can therefore own both, with one of them active at most.
  engine::Ref<ItemCard> card1;
  engine::Ref<HeroCard> card2;
};

// Where a press-and-hold tip goes for a cell at x in the tip's parent space.
float AwardTipX(float cellX, float minLeft, float maxRight);

// Declared ahead because the callback type below names the row before its class is defined.
class GridItemPrefab;
using onActiveChargeClick = std::function<void(GridItemPrefab*)>;

// One threshold row of the charge activity.
class GridItemPrefab : public engine::Behaviour {
 public:
  GridItemPrefab() = default;
  GridItemPrefab(const GridItemPrefab& o);

  void InitInfo(const module_charge::PBActivityChargeItem& item);
  void InitDropList(const module_drop::PBDropList& list);
  void reFressh(int32_t id, int32_t st);
  void OnClickItem();
  const std::string& ItemID() const { return mItemID; }
  int32_t ChargeType() const { return mChargeType; }
  int32_t MAxAmount() const { return mMaxAmount; }

  // Set by the list after InitInfo; OnClickItem does nothing while it is empty.
  onActiveChargeClick onCharge;
  engine::Ref<uikit::UILabel> mDes;
  engine::Ref<uikit::UILabel> mTitleDes;
  engine::Ref<engine::GameObject> mHaveget;
  engine::Ref<engine::GameObject> buttonCharge;
  std::vector<engine::Ref<FirstItemAward>> fAward;
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;

 private:
  // Sent back with the claim, but not used to find the row on a status update.
  std::string mItemID;
  // Both the amount shown in the title and the key that reFressh matches.
  int32_t mMaxAmount = -1;
  int32_t mChargeType = -1;
  // 0 shows neither widget, 1 the claim button, 2 the claimed mark; -1 until InitInfo.
  int32_t mAwardStatus = -1;
};

// Builds the rows from a template, passes status updates to them and turns their clicks into claim
// requests.
class GridListItemPart : public engine::Behaviour {
 public:
  // Vertical step from one row to the next, in mRoot's local units.
  static constexpr float distance = 145.0f;
  GridListItemPart() = default;
  GridListItemPart(const GridListItemPart& o);

  void InitGridList(std::vector<module_charge::PBActivityChargeItem> list, int64_t ID);
  static bool setSort(const module_charge::PBActivityChargeItem& a, const module_charge::PBActivityChargeItem& b);
  void reFresh(int32_t id, int32_t status);
  void onGain(GridItemPrefab* grid);
  const std::vector<engine::Ref<engine::GameObject>>& rows() const { return prefabs; }

  // Template that is copied under mRoot for each item; without either of them no rows are made.
  engine::Ref<engine::GameObject> mGridPrefabs;
  engine::Ref<engine::Transform> mRoot;
  void VisitRefs(engine::RefVisitor& v) override;

 private:
  std::vector<engine::Ref<engine::GameObject>> prefabs;
  // Local y for the next row to be placed, lowered by distance after each one.
  float fHeight = 80.0f;
  // Set by InitGridList and sent with each claim, since the rows do not hold it.
  int64_t activeId = 0;
};

// Receives the claim answer as a message handler from Start until its destructor runs.
class ChargeActivePopup : public PanelBase, public IMsgHandler {
 public:
  // Both the back button and the back key close the popup by this path.
  static constexpr const char* kPath = "panels/ChargeActivePopup";
  ChargeActivePopup() = default;
  ChargeActivePopup(const ChargeActivePopup& o);
  ~ChargeActivePopup() override;

  void initialize(const BundlePtr& bundle) override;
  void HandleMessage(int msgID, const BundlePtr& bundle) override;
  std::string HandlerName() const override { return "ChargeActivePopup"; }
  bool onBackKey() override;
  std::string panelClassName() const override { return "ChargeActivePopup"; }

  engine::Ref<GridListItemPart> GridListPart;
  engine::Ref<engine::GameObject> buttonBack;
  // Shown while the activity offers no threshold, so the frame says why it is empty.
  engine::Ref<engine::GameObject> emptyNotice;
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;

 private:
  int64_t activeID = 0;
};

// Fills its reward cells and chooses a background, either the fixed one from InitInfo or one for a
// VIP level from onSetTexture. The later call decides which is shown.
class FirstChargePart : public engine::Behaviour {
 public:
  FirstChargePart() = default;
  FirstChargePart(const FirstChargePart& o);
  void InitInfo(const module_drop::PBDropList& list);
  // Also hides mGoItemList, which InitInfo does not switch back on.
  void onSetTexture(int32_t vLevel);
  const std::string& currentPath() const { return curPath; }

  std::vector<engine::Ref<FirstItemAward>> fAward;
  engine::Ref<uikit::UITexture> mTex;
  engine::Ref<engine::GameObject> mGoItemList;
  void VisitRefs(engine::RefVisitor& v) override;

 private:
  void Want(const std::string& path);
  // Path last wanted, compared on each new request and again when a load ends.
  std::string cachePath;
  std::string curPath;
};

// Fills cells with rewards in order and hides the cells left over.
void FillAwardCells(const std::vector<engine::Ref<FirstItemAward>>& cells, const module_drop::PBDropList& list);
