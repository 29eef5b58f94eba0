#pragma once
// The results of a sweep: one row per swept fight, added one after another
// (a row's drops fly into a grid of five per line, and the next row comes when
// they have landed), and one row of hero slots with the experience of all the
// sweeps together. The first tap on the background speeds everything up, the
// second closes the popup.
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "battle/module_battle.pb.h"
#include "battle_view/battle_win_items.h"
#include "ui/panel_base.h"
#include "uikit/tweens.h"
#include "uikit/ui_panel.h"

class BattleSweepListItem;
class RectFrame;

using BattleSweepListItemDelegate = std::function<void(BattleSweepListItem* item)>;

struct BattleSweepItemData {
  engine::Vector2 ItemSize;
  int ranking = 0;
  BattleSweepListItemDelegate onFinish;
  module_battle::PBBattleDrop battleDrop;
  ItemPressDelegate onItemPress;
};

class BattleSweepListItem : public GridListItem<BattleSweepItemData> {
 public:
  using ItemData = BattleSweepItemData;
  BattleSweepListItem() = default;
  BattleSweepListItem(const BattleSweepListItem&) = default;

  engine::Ref<uikit::UILabel> textSweep;
  engine::Ref<engine::Transform> m_dropsParent;
  engine::Ref<engine::GameObject> m_dropPrefab;
  engine::Ref<engine::GameObject> m_smallBg, m_bigBg;
  engine::Ref<uikit::UILabel> m_textExp, m_textSilver;
  engine::Ref<uikit::UILabel> m_labelTip;
  float m_durationTime = 0.2f;
  float m_noDropFinishDelty = 0.5f;
  float m_fromPosX = 600;
  float m_disX = 96;
  int m_disY = 96;

  engine::Ref<engine::GameObject> mDragObject;
  BattleSweepListItemDelegate mOnGridListDraw;
  std::vector<engine::Ref<uikit::TweenPosition>> tweenArray;

  void initialize(const ItemData& itemData) override;
  void CreateItems(const std::vector<module_props::PBPropsInfo>& list, const ItemData& itemData);
  void OnDropsFinished(engine::GameObject* go);
  void OnDropsFinished();

  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;
};

class BattleSweepResultPopup : public PanelBase {
 public:
  std::string panelClassName() const override { return "BattleSweepResultPopup"; }
  static constexpr const char* kPath = "panels/BattleSweepResultPopup";
  // Wide enough for six hero slots side by side, tall enough for two rows and the slots.
  static constexpr int kFrameWidth = 620;
  static constexpr int kFrameHeight = 860;
  static void RegisterPrefab();

  engine::Ref<BattleSweepListItem> _swapListItemPrefab;
  engine::Ref<uikit::UIPanel> _canvas;
  engine::Ref<BattleWinHeroItem> _heroItemPrefab;
  engine::Ref<engine::GameObject> _itemBubble;
  engine::Ref<engine::Transform> _tops, _bottoms;
  engine::Ref<engine::GameObject> _topCollider, _bottomCollider;
  // The rows' vertical list (a `GridList`; held by its base because the player
  // state's headers use that name for their own lists).
  engine::Ref<GridListBase> mGridList;
  std::deque<BattleSweepItemData> mSweepDatas;
  int m_clickTimes = 0;
  float appendDeltaTime = 0.2f;
  engine::Ref<RectFrame> mRectFrame;

  void Start() override;
  void initialize(const BundlePtr& bundle) override;
  bool onBackKey() override;
  void onSweepItemFinish(BattleSweepListItem* item);
  void onItemPress(int itemId, bool isFrag, engine::GameObject* target, bool isPress);
  void onHeroClick(BattleWinHeroItem* item);
  void onClickBg(engine::GameObject* go);
  void onBack(engine::GameObject* go);
  void minusHeight(float offset);

  const std::vector<engine::Ref<BattleWinHeroItem>>& heroItems() const { return mHeroItems; }
  // The rows appended so far (the first included).
  int rowsAdded() const { return mRowsAdded; }
  // The list's drag area, and whether dragging it moves the list.
  engine::GameObject* listDrag() const;
  bool listDragEnabled() const;

  void VisitRefs(engine::RefVisitor& v) override;

 private:
  std::vector<engine::Ref<BattleWinHeroItem>> mHeroItems;
  int mRowsAdded = 0;
  bool mClosing = false;
};

// A sweep row's height for its drop: 206, and 96 more for each further line of five.
float SweepRowHeight(const module_battle::PBBattleDrop& drop);
