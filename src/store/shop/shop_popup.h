/*
 * Declares the goods cell and the popup that fills, keeps and replaces such cells. Server data
 * enters through initialize and HandleMessage and is stored by ShopType, with the cells built from
 * it under the same key. A tap goes back from the cell through its callback to itemClick. The
 * popup holds the tab, jewel and refresh state, while a cell holds its own goods, remaining count
 * and VIP type.
 */
#pragma once
// The shop: the normal and mystical goods and the two card-draw pages behind
// one row of tabs. Goods are cells two a row, made two at once and then ten a
// frame on a tab's first showing; a tap opens the purchase popup, or asks for
// more purchases of a sold-out VIP goods.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/msg_manager.h"
#include "engine/object.h"
#include "hud/money_bar.h"
#include "inventory/pack_item_base.h"
#include "jewel/module_jewel.pb.h"
#include "net/net_game_request.h"
#include "shop/module_shop.pb.h"
#include "ui/data_textures/data_textures.h"
#include "ui/panel_base.h"
#include "uikit/ui_label.h"
#include "uikit/ui_sprite.h"
#include "uikit/ui_texture.h"

using ShopType = ShopPopupTab::ShopType;

class JewelShopItem;
class UIDragableObject;
class ShopItem;
using OnShopItemClick = std::function<void(ShopItem*)>;

// One goods cell. A tap has no effect until setData has supplied a callback.
class ShopItem : public PackItemBase {
 public:
  ShopItem() = default;
  // Takes over the base and the widget refs but not the goods, stock or callback, so a copy starts
  // unfilled.
  ShopItem(const ShopItem& o);

  void setData(const module_shop::PBShopGoodsInfo& info, OnShopItemClick onClick, bool showCount);
  int32_t MaxNum() const { return maxNum; }
  void set_MaxNum(int32_t v);
  bool Have() const { return mHave; }
  int32_t VipItemType() const { return mVipItemType; }
  const module_shop::PBShopGoodsInfo& Info() const { return mInfo; }
  void OnClick();

  engine::Ref<uikit::UISprite> _priceIcon;
  engine::Ref<uikit::UILabel> _price;
  engine::Ref<uikit::UILabel> _count;
  engine::Ref<engine::GameObject> _overMask;
  void VisitRefs(engine::RefVisitor& v) override;

 private:
  OnShopItemClick mClick;
  bool mHave = true;
  // Remaining purchases, not the limit itself; mHave is true when set_MaxNum receives more than 0.
  int32_t maxNum = 0;
  module_shop::PBShopGoodsInfo mInfo;
  // Taken from the sort table; 1 or more means that a sold-out cell can still lead to a VIP
  // purchase request.
  int32_t mVipItemType = 0;
};

class ShopPopup : public PanelBase, public IMsgHandler {
 public:
  // Used to close the popup from a callback that holds no pointer to it, and as the key of the tab
  // record.
  static constexpr const char* kPath = "panels/ShopPopup";
  static constexpr const char* kBuyPopup = "panels/ShopBuyItemPopup";

  ShopPopup() = default;
  // Takes over widget refs only. The copy has mReady false and no goods, so it needs its own Start
  // and initialize.
  ShopPopup(const ShopPopup& o);
  ~ShopPopup() override;

  void initialize(const BundlePtr& bundle) override;
  void HandleMessage(int msgID, const BundlePtr& bundle) override;
  std::string HandlerName() const override { return "ShopPopup"; }
  bool onBackKey() override;
  std::string panelClassName() const override { return "ShopPopup"; }

  // Returns false if the tab was already open and force is not set.
  bool SetTabIndex(ShopType index, bool force);
  void calcTabDotStatus();
  void checkRefreshTime(int32_t time);
  void changeRefreshConsume();
  void setRefreshNum(int32_t num);
  void refreshData(ShopType type, const module_shop::PBShopGoodsList& info);
  void onRefreshShop(const std::vector<module_shop::PBShopGoodsInfo>& infos);
  void refreshShop(engine::GameObject* go);
  void itemClick(ShopItem* item);
  void ClickJewelShopItemCallback(JewelShopItem* item);
  // Scrolling only on the tabs with more cells than the screen shows.
  void checkDrag();
  void onloaded(engine::Texture2D* tex, ShopType param);
  // Cells visible without scrolling at the screen's fixed height.
  static int32_t VisibleCells(float fixedScreenHeight);

  static int sortNormalBySortConfig(const module_shop::PBShopGoodsInfo& a, const module_shop::PBShopGoodsInfo& b);
  static int sortMysticalByColor(const module_shop::PBShopGoodsInfo& a, const module_shop::PBShopGoodsInfo& b);

  ShopType tab() const { return mTabIndex; }
  // Null until the tab has been built.
  const std::vector<engine::Ref<ShopItem>>* cells(ShopType type) const;
  const std::vector<engine::Ref<JewelShopItem>>& jewelCells() const { return mJewels; }
  bool jewelPage() const { return mIsJewel; }

  engine::Ref<uikit::UILabel> _refreshTime;
  engine::Ref<uikit::UILabel> _tip;
  engine::Ref<uikit::UILabel> _refreshLimit;
  engine::Ref<uikit::UILabel> _refreshConsumeCount;
  engine::Ref<uikit::UILabel> _refreshConsumeType;
  engine::Ref<uikit::UISprite> _refreshConsumeIcon;
  engine::Ref<engine::GameObject> _tabNormal;
  engine::Ref<engine::GameObject> _tabMystical;
  engine::Ref<engine::GameObject> _tabDrawCard;
  engine::Ref<engine::GameObject> _tabHardDrawCard;
  engine::Ref<engine::GameObject> _tabJewel;
  engine::Ref<engine::GameObject> _tabItem;
  engine::Ref<engine::GameObject> _jewelItem;
  engine::Ref<engine::Transform> _jewelItemRoot;
  engine::Ref<uikit::UITexture> _image;
  engine::Ref<engine::GameObject> _btnClose;
  engine::Ref<engine::GameObject> _btnRefresh;
  engine::Ref<engine::GameObject> _btnSmithy;
  engine::Ref<engine::GameObject> _shopItem;
  engine::Ref<engine::GameObject> _refreshRegion;
  engine::Ref<engine::GameObject> _TipRegion;
  engine::Ref<engine::Transform> _normalItemRoot;
  engine::Ref<engine::Transform> _mysticalItemRoot;
  engine::Ref<engine::Transform> _drawCardRoot;
  engine::Ref<MoneyCell> _soulX;
  engine::Ref<MoneyCell> _jinbi;
  engine::Ref<MoneyCell> _gold;
  // The draw pages' ground, from the built-in resources.
  engine::Ref<ResourceTexSpecify> _drawCardBg;
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  std::vector<engine::Ref<ShopItem>> CreateItems(ShopType type);
  ShopItem* CreateItem(const module_shop::PBShopGoodsInfo& info, engine::Transform* parent, engine::Vector3 position,
                       bool isNormal, engine::GameObject* go);
  engine::Transform* getParent(ShopType type) const;
  void CreateJewelItem();
  void OnJewelBought(const module_jewel::PBMsgJewelBuyRes& res);

  // Sorted goods per tab, filled by initialize and, for the mystical tab, replaced on a refresh.
  // The deferred batches read it by index.
  std::map<ShopType, std::vector<module_shop::PBShopGoodsInfo>> mShopItemInfo;
  // The presence of a key means the tab is built, even if its list is empty, as it is for jewels.
  std::map<ShopType, std::vector<engine::Ref<ShopItem>>> mShopItems;
  std::map<ShopType, engine::Ref<UIDragableObject>> mDrags;
  // Banners by tab, each unloaded in OnDestroy.
  std::map<ShopType, engine::Ref<engine::Texture2D>> mImages;
  std::vector<engine::Ref<JewelShopItem>> mJewels;
  // Empty until a reply brings jewels; without it the jewel page is not built.
  std::optional<module_jewel::PBShopJewelList> mJewelInfo;
  // Chooses between jewels and goods inside the normal tab, so mTabIndex stays Normal for both.
  bool mIsJewel = false;
  bool mDestroy = false;
  // Cells that fit without scrolling; -1 until checkDrag works it out.
  int32_t mLimit = -1;
  // Spacing of the cells, used unless the template has a collider to give its own.
  engine::Vector3 mItemSize{270, 160, 0};
  std::string startLastAudioId;
  std::string current_music;
  // None is no real tab, so the first SetTabIndex to a real one takes effect even without force.
  ShopType mTabIndex = ShopType::None;
  module_drop::PBConsume mConsume;
  bool mHasConsume = false;
  // Set when the reply's refresh_flag is 1; onBackKey then goes to the main menu panel.
  bool mOnExitNeedChangaPanel = false;
  // True while refreshes are left, as last told by the server.
  bool mRefresh = false;
  // Becomes true in Start; until then initialize ignores its bundle.
  bool mReady = false;
  // The mystical refresh: the server time it comes at, and the whole seconds last shown.
  double mRefreshAt = 0;
  int32_t mShownSeconds = -1;
};
