/*
 * Declares the chain from a drop source to its row on screen. The popup makes an ItemData for each
 * source and puts its own callbacks in it; an ItemCollectItem is filled from that record and calls
 * onStart at the end and onClick on a tap. The row owns no popup pointer and knows the popup only
 * through these two calls. ItemCollectIcon keeps track of the atlas pictures it holds, so that it
 * can release them when they change or when it is destroyed.
 */
#pragma once
// Where an item can be got: its card, name and held amount (against a
// wanted amount), and a list of its sources from the drop tables, each a row
// with its place, the experience a fight there gives and an icon, grey while
// the player cannot use it yet; an unlocked row leads there.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/module_battle.pb.h"
#include "config/tables/shop_bag.h"
#include "core/msg_manager.h"
#include "engine/object.h"
#include "ui/panel_base.h"
#include "uikit/ui_label.h"
#include "uikit/ui_sprite.h"
#include "uikit/ui_texture.h"
#include "widgets/cards/item_card.h"
#include "widgets/lists/grid_list_item.h"

// Named ahead because the delegate takes a pointer to it and ItemData stores two delegates, while
// the row class itself is built on ItemDataPtr.
class ItemCollectItem;
using ItemCollectItemDelegate = std::function<void(ItemCollectItem*)>;

class ItemData : public GridListItemDataBase {
 public:
  int battleId = 0;
  // -1 means no avatar; the row then shows the picture at resPath.
  int resId = -1;
  // Experience for one player level. At 0 the row hides its experience icon.
  int ExpParm = 0;
  DropItemType dropType = DropItemType::None;
  std::string areastage;
  std::string battleName;
  std::string resPath;
  // Run at the end of each filling of a row, once its id and type can be read.
  ItemCollectItemDelegate onStart;
  ItemCollectItemDelegate onClick;
};
using ItemDataPtr = std::shared_ptr<ItemData>;

class ItemCollectIcon : public engine::Behaviour {
 public:
  static constexpr const char* kFrame = "textures/icons/item/frame/card_frame_purple_s.png";
  ItemCollectIcon() = default;
  ItemCollectIcon(const ItemCollectIcon&) = default;
  engine::Ref<uikit::UITexture> _taskIcon;
  engine::Ref<uikit::UIWidget> background0;
  engine::Ref<uikit::UIWidget> frame;
  void onShowIcon(int resId);
  void onShowIcon(const std::string& path);
  // -1 when no avatar is held. At most one of this and heldIcon is set, since onShowIcon releases
  // both before it takes a new picture.
  int heldAvatar() const { return mResId; }
  const std::string& heldIcon() const { return mIconPath; }
  void VisitRefs(engine::RefVisitor& v) override {
    v.Visit(_taskIcon);
    v.Visit(background0);
    v.Visit(frame);
  }

 protected:
  // Without this the atlas would go on counting pictures as held for an icon that is gone.
  void OnDestroy() override { Release(); }

 private:
  void Release();
  bool Show(bool found, engine::Material* mat, engine::Rect uv);
  void setFrameAndBg();
  int mResId = -1;
  std::string mIconPath;
  std::string mFramePath;
};

class ItemCollectItem : public GridListItem<ItemDataPtr> {
 public:
  ItemCollectItem();
  ItemCollectItem(const ItemCollectItem& o);

  engine::Ref<uikit::UILabel> textAreaStage, textBattle, textExp;
  engine::Ref<uikit::UISprite> mSpriteExpIcon;
  engine::Ref<engine::GameObject> stageIconRoot;
  engine::Ref<engine::GameObject> lockTag;
  engine::Vector2 itemSize{440, 110};
  engine::Ref<ItemCollectIcon> mItemIcon;

  void initialize(const ItemDataPtr& data) override;
  void onRefreshExp();
  void set_locked(bool value);
  bool locked() const { return mLocked; }
  void OnClick();
  int battleId() const { return mBattleId; }
  DropItemType DropType() const { return mDropType; }
  // Filled by applyBattles when a message brings this battle's details; empty until then.
  module_battle::PBBattleInfo battleInfo;

  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;

 private:
  ItemCollectItemDelegate mOnClick;
  int mBattleId = 0;
  int expParm = 0;
  DropItemType mDropType = DropItemType::None;
  // Starts locked, so that a tap does nothing before the popup has judged the row.
  bool mLocked = true;
};

class ItemCollectPopup : public PanelBase, public IMsgHandler {
 public:
  static constexpr const char* kPath = "panels/ItemCollectPopup";
  // The frame holds the card, its name and count under its title and the sources below them.
  static constexpr int kFrameHeight = 720;
  static constexpr const char* mComPath = "textures/icons/task/icon_putong.png";
  static void RegisterPrefab();

  ItemCollectPopup() = default;
  ItemCollectPopup(const ItemCollectPopup& o);
  ~ItemCollectPopup() override;

  engine::Ref<uikit::UILabel> textItemName, textItemAmount, textTips;
  engine::Ref<engine::Transform> cardParent;
  engine::Ref<uikit::UIPanel> canvas;
  engine::Ref<ItemCollectItem> battleItemPrefab;

  void initialize(const BundlePtr& bundle) override;
  void HandleMessage(int msgID, const BundlePtr& bundle) override;
  std::string HandlerName() const override { return "ItemCollectPopup"; }
  void onItemStart(ItemCollectItem* row);
  void onItemClick(ItemCollectItem* row);
  void onBack(engine::GameObject* go);
  bool onBackKey() override;

  // These are the records made from the drop tables, while bound gives the row widgets that have
  // been filled from them.
  const std::vector<ItemDataPtr>& rows() const { return mRows; }
  const std::vector<engine::Ref<ItemCollectItem>>& bound() const { return mItemCollects; }
  std::string panelClassName() const override { return "ItemCollectPopup"; }
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void applyBattles(const std::vector<module_battle::PBBattleInfo>& list);
  void showAmount(bool spaced);
  void addRows(const ItemDropConfigData::DropData& entry);

  engine::Ref<ItemCard> mIcon;
  // The widget list (item_collect_list.h makes it).
  engine::Ref<GridListBase> mGridList;
  // Keyed by the row's id. A battle and an activity could have the same number, so each kind has
  // its own map.
  std::map<int, engine::Ref<ItemCollectItem>> mItemCom, mItemAct;
  std::map<int, module_battle::PBBattleInfo> mBattleInfos;
  std::vector<engine::Ref<ItemCollectItem>> mItemCollects;
  std::vector<ItemDataPtr> mRows;
  int mItemId = 0;
  int mMax = 0;
  // No real level is -1, so the first OnEnable always notes the player's level.
  int roleLevel = -1;
};
