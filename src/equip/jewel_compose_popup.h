/*
 * Widgets and panels for composing and buying gems. The small items are MonoBase components that
 * keep their own copy of the protobuf data they show, so a panel can read the stack, count or
 * goods back from the item it is handed. JewelItem and JewelShopItem report through a callback
 * that passes the item itself. Both panels also implement IMsgHandler, so replies enter through
 * HandleMessage, while taps enter through the click methods. Optional members carry real state
 * here: an empty one means nothing is selected or shown, and the accessors turn that into null, 0,
 * -1 or false.
 */
#pragma once
// Gem composing: the bag's gems in a grid; a stack tapped goes to the compose
// area (up to three copies and the gem they make), and composing sends the
// stack's position. The reply refills the grid and keeps a stack of three or
// more in the area. Also the gem shop: one colour's goods, bought through the
// shop's buy popup.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "config_rows/gem_config.pb.h"
#include "core/mono_base.h"
#include "core/msg_manager.h"
#include "jewel/module_jewel.pb.h"
#include "props/module_props.pb.h"
#include "ui/panel_base.h"
#include "uikit/ui_label.h"
#include "uikit/ui_texture.h"
#include "widgets/cards/item_card.h"

class FrameTPL;

// Can hold a bag stack, a gem config row or both, in two separate optionals. Code using an item
// must allow for either one being absent: without a stack the count is 0 and the position is -1,
// even if a gem row is set.
class JewelItem : public MonoBase {
 public:
  JewelItem() = default;
  // A copy takes over the source's stack, gem row and callback, so copying a filled item gives
  // another filled item until new data is set.
  JewelItem(const JewelItem&) = default;

  engine::Ref<uikit::UILabel> m_textNum, m_textLevel;
  int m_cardDepth = 5;
  std::function<void(JewelItem*)> mCallback;

  void SetPropsInfo(const module_props::PBPropsGrid2* props);
  void SetPropsInfo(const module_props::PBPropsGrid2* props, bool viewCount);
  void SetGemItem(const config::DBGemItem* item, bool viewCount);
  // Replaces any earlier callback instead of adding to it. A raw pointer captured by the callback
  // is not kept alive by it, so its target must outlive the item or the callback must be cleared.
  void SetCallback(std::function<void(JewelItem*)> cb) { mCallback = std::move(cb); }
  void SetDragEnable(bool value, engine::GameObject* obj);

  int JewelNum() const { return mProps ? mProps->props().props_info().props_num() : 0; }
  // Points into this item's own copy. The contents change when the item is given another gem, and
  // the pointer dies with the item, so copy the row to keep it.
  const config::DBGemItem* GemItem() const { return mGemItem ? &*mGemItem : nullptr; }
  const module_props::PBPropsGrid2* PropsGrid() const { return mProps ? &*mProps : nullptr; }
  // -1 keeps "no stack" distinct from position 0. Test for it before sending the position
  // anywhere.
  int JewelPos() const { return mProps ? mProps->pos() : -1; }
  ItemCard* GemCard();
  int getItemId() const { return mGemItem ? mGemItem->gemid() : 0; }

  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;

 private:
  void ShowCount(bool viewCount);

  engine::Ref<ItemCard> mItemCard;
  std::optional<module_props::PBPropsGrid2> mProps;
  std::optional<config::DBGemItem> mGemItem;
  engine::Ref<engine::GameObject> mDragObject;
};

class JewelComposePopup : public PanelBase, public IMsgHandler {
 public:
  static constexpr const char* kPath = "panels/JewelComposePopup";
  // The frame holds the gems to compose, the cost, the button and the bag's gems below.
  static constexpr int kFrameHeight = 740;
  static constexpr int COMPOSE_DST = 1;
  static constexpr int COMPOSE_SRC = 3;
  // One result plus three sources gives four. The sum is written out, not derived, so it must be
  // changed together with the two values above; it sizes both the parent array and the item array.
  static constexpr int COMPOSE_TOTAL = 4;
  static constexpr const char* kBackground = "textures/backgrounds/equip_background.jpg";

  JewelComposePopup() = default;
  JewelComposePopup(const JewelComposePopup& o);
  ~JewelComposePopup() override;

  engine::Ref<engine::GameObject> m_proto, m_dragObject, m_btnCompose;
  engine::Ref<engine::Transform> m_packItemParent, mFrameTransform;
  std::array<engine::Ref<engine::Transform>, COMPOSE_TOTAL> m_composeItemParents;
  engine::Ref<uikit::UITexture> m_tex_bg;
  engine::Ref<uikit::UILabel> m_composeCost;
  // The compose effect, replayed on each reply.
  engine::Ref<engine::GameObject> mEffect;

  void HandleMessage(int msgID, const BundlePtr& bundle) override;
  std::string HandlerName() const override { return "JewelComposePopup"; }
  bool onBackKey() override;
  std::string panelClassName() const override { return "JewelComposePopup"; }

  void ClickItemCallback(JewelItem* item);
  void OnClickCompose();
  void loaded(engine::Texture2D* tex, int param);

  // A reference to the live list, not a snapshot, so its contents follow later changes to the bag
  // grid.
  const std::vector<engine::Ref<JewelItem>>& packItems() const { return mPackItems; }
  // The index must be 0 to 3, as the array access is unchecked and a negative value would become a
  // huge size_t. Returns null where no item has been placed.
  JewelItem* composeItem(int i) const { return mComposeItems[static_cast<size_t>(i)].get(); }
  const module_props::PBPropsGrid2* srcProps() const { return mSrcProps ? &*mSrcProps : nullptr; }
  bool ready() const { return mSrcProp.has_value(); }
  // The label is tested first, so this gives an empty string before the label exists.
  std::string nextName() const { return mNextJewelNameLabel ? mNextJewelNameLabel->text() : std::string(); }

  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void UpdateJewelBag();
  void ClearComposeItems();
  void FillPackDatas(const std::vector<module_props::PBPropsGrid2>& gems);
  void AdjustJewelItemList(size_t count);
  JewelItem* CreateItem();
  void CreateComposeItems();
  void SetComposeProps(JewelItem* item);
  void PutJewelAgain(JewelItem* item);
  void ShowCost(JewelItem* item);

  std::array<engine::Ref<JewelItem>, COMPOSE_TOTAL> mComposeItems;
  std::vector<engine::Ref<JewelItem>> mPackItems;
  // Both start empty and are read by different accessors: srcProps() exposes the first, while
  // ready() tests the second. Setting or clearing one leaves the other as it was, so consider both
  // when changing the selection.
  std::optional<module_props::PBPropsGrid2> mSrcProps, mSrcProp;
  engine::Ref<JewelItem> mConItem;
  engine::Ref<uikit::UILabel> mNextJewelNameLabel;
  engine::Ref<FrameTPL> mScrollFrame;
  bool mDestroy = false;
};

// Keeps a copy of one entry of the shop's goods and hands itself to the callback, so the receiver
// reads JewelInfo() for the entry and soldOut() for its state.
class JewelShopItem : public MonoBase {
 public:
  JewelShopItem() = default;
  JewelShopItem(const JewelShopItem&) = default;

  engine::Ref<engine::Transform> m_cardParent;
  engine::Ref<uikit::UILabel> m_textName, m_textLevel, m_textPrice, m_soldOut;
  int m_cardDepth = 5;

  void SetClickCallback(std::function<void(JewelShopItem*)> callback) { mCallback = std::move(callback); }
  // Null while no goods are set; otherwise a pointer into this item's copy, valid no longer than
  // the item.
  const module_jewel::PBJewelInfo* JewelInfo() const { return mInfo ? &*mInfo : nullptr; }
  void set_JewelInfo(const module_jewel::PBJewelInfo& value);
  void SetDragEnable(bool value, engine::GameObject* obj);
  bool IsSameJewel(const module_jewel::PBJewelInfo* info) const;
  void SetPropsInfo(const module_props::PBPropsInfo* propsInfo);
  bool soldOut() const { return mSoldOut; }
  void OnTap();

  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;

 private:
  engine::Ref<engine::GameObject> mDragObject;
  std::optional<module_jewel::PBJewelInfo> mInfo;
  std::function<void(JewelShopItem*)> mCallback;
  engine::Ref<ItemCard> mItemCard;
  // Starts true, so an item that has not been filled yet reads as sold out.
  bool mSoldOut = true;
};

// One gem category: its gem's card and name; a tap asks for the goods of its colour.
class JewelCategoryItem : public MonoBase {
 public:
  JewelCategoryItem() = default;
  JewelCategoryItem(const JewelCategoryItem&) = default;

  engine::Ref<uikit::UILabel> m_textName, m_desc;
  engine::Ref<engine::Transform> m_cardParent;
  int m_cardDepth = 5;

  void SetGemCategoryID(int id);
  void OnClickItem();
  void SetDragEnable(bool value, engine::GameObject* obj);
  int gemType() const { return mGemType; }

  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;

 private:
  engine::Ref<ItemCard> mItemCard;
  engine::Ref<engine::GameObject> mDragObject;
  int mCategoryId = 0;
  // 0 without a gem row: a tap then asks for nothing.
  int mGemType = 0;
};

// Fills its item list from a PBMsgJewelShopRes message, and takes the result of a purchase as a
// single PBJewelInfo instead of a whole new list.
class JewelShopPopup : public PanelBase, public IMsgHandler {
 public:
  static constexpr const char* kPath = "panels/JewelShopPopup";

  JewelShopPopup() = default;
  JewelShopPopup(const JewelShopPopup& o);
  ~JewelShopPopup() override;

  engine::Ref<engine::GameObject> m_itemProto, _closeBtn, m_dragObject;
  engine::Ref<engine::Transform> m_itemRoot;
  engine::Vector2 m_itemSize{250, 150};

  void initialize(const BundlePtr& bundle) override;
  void HandleMessage(int msgID, const BundlePtr& bundle) override;
  std::string HandlerName() const override { return "JewelShopPopup"; }
  bool onBackKey() override;
  std::string panelClassName() const override { return "JewelShopPopup"; }

  void ClickJewelShopItemCallback(JewelShopItem* item);
  void JewelBuyResRefresh(const module_jewel::PBJewelInfo& info);
  // A reference to the live list; its refs are owned by the panel's vector, so copy what must
  // outlast a change to it.
  const std::vector<engine::Ref<JewelShopItem>>& items() const { return mItemList; }

  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void CreateItems(const module_jewel::PBMsgJewelShopRes& res);
  std::vector<engine::Ref<JewelShopItem>> mItemList;
};
