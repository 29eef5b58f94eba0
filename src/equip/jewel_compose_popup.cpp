/*
 * Runs two jewel popups, one that composes gems from the pack and one that sells them. In the
 * compose popup a tapped pack cell fills the result and source slots and the cost, the button
 * sends that stack's pack position, and the server's answer rebuilds the grid and chooses a stack
 * again. In the shop popup the goods come from the opening bundle, a tap leads to the buy popup or
 * a privilege request, and a refresh message updates the matching item. Both popups listen through
 * MsgManager from Start until they are destroyed. Their items pass drags on to a shared scroll
 * object.
 */
#include "equip/jewel_compose_popup.h"

#include <algorithm>

#include "config/proto_manager.h"
#include "config/table_rows.h"
#include "config/tables/game_consts.h"
#include "config/tables/gem_glyph.h"
#include "config/tables/item.h"
#include "config/tables/pet_xinji.h"
#include "engine/bound_call.h"
#include "player/model/gain_props_request.h"
#include "widgets/colors/const_define.h"
#include "core/language_util.h"
#include "core/media/texture_loader.h"
#include "core/msg_id.h"
#include "define/module_define.pb.h"
#include "engine/debug.h"
#include "engine/instantiate.h"
#include "hud/screen_opener.h"
#include "jewel/module_jewel.pb.h"
#include "equip/equip_widgets.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "player/model/pack_data.h"
#include "protocol/wire.h"
#include "shop/module_shop.pb.h"
#include "ui/overlay/item_tips.h"
#include "ui/overlay/toast_data.h"
#include "ui/panel_manager.h"
#include "uikit/ui_event_listener.h"
#include "widgets/controls/frame_tpl.h"
#include "ui/overlay/toasts.h"

namespace {

using config_tables::GemRow;


// Press and drag of `go` go on to `target` while it lives: the list scrolls under the finger.
void ForwardDrag(engine::GameObject* go, engine::Ref<engine::GameObject>& target, bool value, engine::GameObject* obj) {
  if (!go) return;
  auto* listener = uikit::UIEventListener::Get(go);
  if (value && obj) {
    // Also kept in the owner's field, because JewelItem's press handler reads that field to send
    // the matching OnPress.
    target = obj;
    listener->onDrag = engine::Bind(obj, [](engine::GameObject* to, engine::GameObject*, engine::Vector2 delta) {
      to->SendMessage("OnDrag", delta);
    });
  } else {
    listener->onDrag = nullptr;
  }
}

}  // namespace

// ---- JewelItem

void JewelItem::VisitRefs(engine::RefVisitor& v) {
  v.Visit(m_textNum);
  v.Visit(m_textLevel);
  v.Visit(mItemCard);
  v.Visit(mDragObject);
}

// The card is made on first use and then reused. It can be null, in which case the next call tries
// again, so callers test the result.
ItemCard* JewelItem::GemCard() {
  if (!mItemCard) mItemCard = equip_ui::PlaceItemCard(ItemCard::CardSize::Small, transform(), m_cardDepth);
  return mItemCard.get();
}

void JewelItem::Start() {
  // the tip still asks for an item (none) once the jewel is gone
  TipManager::RegisterTipEvent(
      gameObject(), engine::Bind(this, &JewelItem::getItemId), TipType::Item,
      engine::Bind(this, [](JewelItem* self, engine::GameObject*, bool pressed) {
        // The press comes through the tip registration here, while the drag half is set on the
        // listener by ForwardDrag; the list needs both to scroll.
        if (self->mDragObject) self->mDragObject->SendMessage("OnPress", pressed);
      }),
      engine::Bind(this, [](JewelItem* self) {
        // The callback is read when the tap happens, so FillPackDatas can set it after Start or
        // replace it on a refill.
        if (self->mCallback) self->mCallback(self);
      }));
}

void JewelItem::ShowCount(bool viewCount) {
  // Switches the label's parent, so whatever surrounds the number disappears with it.
  if (m_textNum && m_textNum->transform()->parent()) m_textNum->transform()->parent()->gameObject()->SetActive(viewCount);
}

// Keeps its own copy of the grid entry, so the caller's vector may go away afterwards. Null
// forgets the entry but leaves the drawn card and labels. An id without a gem row keeps the new
// entry, while mGemItem and the display stay as they were.
void JewelItem::SetPropsInfo(const module_props::PBPropsGrid2* props) {
  mProps = props ? std::optional<module_props::PBPropsGrid2>(*props) : std::nullopt;
  if (!props) return;
  const config::DBGemItem* gem = GemRow(props->props().props_info().props_info_id());
  if (!gem) return;
  mGemItem = *gem;
  if (ItemCard* card = GemCard()) card->set_ItemId(gem->gemid());
  // Five pieces of a level 3 gem read "x5" and "+3".
  equip_ui::SetText(m_textNum.get(), "x" + std::to_string(props->props().props_info().props_num()));
  equip_ui::SetText(m_textLevel.get(), "+" + std::to_string(gem->level()));
}

void JewelItem::SetPropsInfo(const module_props::PBPropsGrid2* props, bool viewCount) {
  ShowCount(viewCount);
  SetPropsInfo(props);
}

// Shows a kind of gem without a stack behind it, as the result slot needs: the stored grid entry
// and the number label's text are not changed. A null gem returns before anything is touched.
void JewelItem::SetGemItem(const config::DBGemItem* item, bool viewCount) {
  if (!item) return;
  mGemItem = *item;
  ShowCount(viewCount);
  equip_ui::SetText(m_textLevel.get(), "+" + std::to_string(item->level()));
  if (ItemCard* card = GemCard()) card->set_ItemId(item->gemid());
}

void JewelItem::SetDragEnable(bool value, engine::GameObject* obj) { ForwardDrag(gameObject(), mDragObject, value, obj); }

// ---- JewelComposePopup

JewelComposePopup::JewelComposePopup(const JewelComposePopup& o)
    : PanelBase(o), IMsgHandler(o),
      m_proto(o.m_proto),
      m_dragObject(o.m_dragObject),
      m_btnCompose(o.m_btnCompose),
      m_packItemParent(o.m_packItemParent),
      mFrameTransform(o.mFrameTransform),
      m_composeItemParents(o.m_composeItemParents),
      m_tex_bg(o.m_tex_bg),
      m_composeCost(o.m_composeCost),
      mEffect(o.mEffect) {}

// MsgManager was given a plain pointer to this popup, so the registration must not outlast the
// object, whether or not OnDestroy ran before.
JewelComposePopup::~JewelComposePopup() { MsgManager::Instance().RemoveMsgHandler(this); }

void JewelComposePopup::VisitRefs(engine::RefVisitor& v) {
  PanelBase::VisitRefs(v);
  for (auto* r : {&m_proto, &m_dragObject, &m_btnCompose, &mEffect}) v.Visit(*r);
  v.Visit(m_packItemParent);
  v.Visit(mFrameTransform);
  for (auto& p : m_composeItemParents) v.Visit(p);
  v.Visit(m_tex_bg);
  v.Visit(m_composeCost);
  for (auto& i : mComposeItems) v.Visit(i);
  for (auto& i : mPackItems) v.Visit(i);
  v.Visit(mConItem);
  v.Visit(mNextJewelNameLabel);
  v.Visit(mScrollFrame);
}

void JewelComposePopup::Start() {
  // The gems' module's descriptors are built on the worker while the screen shows, not in the
  // frame of its first compose request.
  protocol::BuildDescriptorsAhead({&module_jewel::PBMsgComposeJewelReq::default_instance()});
  // Stays hidden until a compose answer arrives and HandleMessage switches it on.
  equip_ui::Show(mEffect.get(), false);
  // The label for the next gem's name is looked up below the result slot, slot 0, under the child
  // name "name".
  if (m_composeItemParents[0]) {
    if (engine::Transform* name = m_composeItemParents[0]->Find("name")) mNextJewelNameLabel = name->GetComponent<uikit::UILabel>();
  }
  equip_ui::SetText(mNextJewelNameLabel.get(), "");
  if (mFrameTransform) {
    if (ScrollFrame* frame = ScrollFrame::Create(mFrameTransform.get())) {
      mScrollFrame = frame;
      frame->ResizeHeight(kFrameHeight);
      frame->SetTitleKey("Jewel_Title");
      frame->OnButtonCloseClick(engine::Bind(this, [](JewelComposePopup* self) { self->onBackKey(); }));
    }
  }
  // Clones of the hidden prototype have to be switched on by whoever places them, which
  // FillPackDatas and CreateComposeItems both do.
  equip_ui::Show(m_proto.get(), false);
  MsgManager::Instance().AddMsgHandler(MsgID::JEWEL_COMPOSE_RES, this);
  uikit::OnClick(m_btnCompose.get(), this, [](JewelComposePopup* self) { self->OnClickCompose(); });
  // The texture may arrive after the popup is gone, so the callback holds a reference it can test
  // instead of a bare `this`.
  engine::Ref<JewelComposePopup> self(this);
  TextureLoader::Load<int>(
      kBackground,
      [self](engine::Texture2D* tex, int p) {
        // a texture that comes after the popup is gone is released
        if (self)
          self->loaded(tex, p);
        else if (tex)
          TextureLoader::Unload(tex);
      },
      0);
  UpdateJewelBag();
  PanelBase::Start();
}

// Either hands the texture to the background widget, from where OnDestroy releases it, or unloads
// it at once when the popup is closing or has no such widget. In both cases the load gets its
// matching unload.
void JewelComposePopup::loaded(engine::Texture2D* tex, int) {
  if (!tex) return;
  if (mDestroy || !m_tex_bg) {
    TextureLoader::Unload(tex);
    return;
  }
  m_tex_bg->set_mainTexture(tex);
}

void JewelComposePopup::OnDestroy() {
  if (m_tex_bg)
    if (auto* t = dynamic_cast<engine::Texture2D*>(m_tex_bg->mainTexture())) TextureLoader::Unload(t);
  // Tells a texture that arrives from now on to be unloaded instead of shown.
  mDestroy = true;
  MsgManager::Instance().RemoveMsgHandler(this);
}

// Starts from nothing chosen: the slots are cleared before the grid is filled. The compose answer
// does not come this way, because it tries to keep the choice.
void JewelComposePopup::UpdateJewelBag() {
  ClearComposeItems();
  std::vector<module_props::PBPropsGrid2> gems;
  for (const ConstGridPtr& g : PackData::Instance().GetPropsByType(ItemType::Gem, true)) gems.push_back(*g);
  FillPackDatas(gems);
}

// Returns to the state with nothing chosen. Emptying mSrcProps is enough to disarm the button,
// since OnClickCompose tests it before mSrcProp. The slot items are scaled to zero and kept for
// the next choice.
void JewelComposePopup::ClearComposeItems() {
  equip_ui::SetText(mNextJewelNameLabel.get(), "");
  equip_ui::SetText(m_composeCost.get(), "0");
  mSrcProps.reset();
  for (auto& item : mComposeItems)
    if (item) equip_ui::ShowByScale(item->gameObject(), false);
}

// Returns null without the prototype or when the clone has no JewelItem, so callers test it. The
// clone starts under the pack grid; compose slots move it to their own parent.
JewelItem* JewelComposePopup::CreateItem() {
  if (!m_proto) return nullptr;
  engine::GameObject* go = engine::Instantiate(m_proto.get(), m_packItemParent.get());
  return go->GetComponent<JewelItem>();
}

// Brings the grid to exactly `count` entries and reuses those that exist. An entry that could not
// be created is stored as null and still counts, so the loop ends and indexes keep matching the
// gems.
void JewelComposePopup::AdjustJewelItemList(size_t count) {
  while (mPackItems.size() < count) mPackItems.emplace_back(CreateItem());
  // The surplus goes from the front.
  while (mPackItems.size() > count) {
    // Going from 12 gems to 10 destroys the first two cells, and the former third cell becomes
    // index 0. FillPackDatas rewrites every remaining cell afterwards, so it does not matter which
    // ones survive.
    if (mPackItems.front()) engine::Object::DestroyImmediate(mPackItems.front()->gameObject());
    mPackItems.erase(mPackItems.begin());
  }
}

// Gem i, cell position i and mPackItems[i] belong together. Reused cells get parent, position,
// scale, data and callback written again, because they may have stood for another gem before.
void JewelComposePopup::FillPackDatas(const std::vector<module_props::PBPropsGrid2>& gems) {
  AdjustJewelItemList(gems.size());
  const engine::Vector2 size(90, 90);
  const std::vector<engine::Vector3> cells = PositionCalc::calcMutiLinePos(4, static_cast<int>(gems.size()), size);
  for (size_t i = 0; i < gems.size(); ++i) {
    JewelItem* item = mPackItems[i].get();
    if (!item) continue;
    item->gameObject()->SetActive(true);
    item->gameObject()->set_name("Gem" + std::to_string(i + 1));
    item->transform()->SetParent(m_packItemParent.get(), false);
    // If fewer positions than gems come back, the cells beyond them keep the position they have.
    if (i < cells.size()) item->transform()->set_localPosition(cells[i]);
    item->transform()->set_localScale({0.8f, 0.8f, 0.8f});
    item->SetPropsInfo(&gems[i], true);
    item->SetCallback(engine::Bind(this, &JewelComposePopup::ClickItemCallback));
    item->SetDragEnable(true, m_dragObject.get());
  }
}

void JewelComposePopup::CreateComposeItems() {
  // The slots are built once, on the first choice, and slot 0 serves as the sign that this was
  // done.
  if (mComposeItems[0]) return;
  for (int i = 0; i < COMPOSE_TOTAL; ++i) {
    engine::Transform* parent = m_composeItemParents[static_cast<size_t>(i)].get();
    JewelItem* item = CreateItem();
    if (!item || !parent) continue;
    item->gameObject()->SetActive(true);
    item->gameObject()->set_name("Compose" + std::to_string(i));
    item->transform()->SetParent(parent, false);
    item->transform()->set_localPosition(engine::Vector3::zero());
    item->transform()->set_localScale(engine::Vector3::one());
    const float s = i == 0 ? 1.0f : 0.8f;
    // The size goes on the slot's parent and not on the item, because ShowByScale later overwrites
    // the item's own scale with zero or one. Slot 0, the result, is full size; the source slots
    // are drawn at 0.8.
    parent->set_localScale({s, s, s});
    mComposeItems[static_cast<size_t>(i)] = item;
  }
}

// The cost is read from the gem table by the item's gem id; without an item, a gem or a table row
// the label shows "0".
void JewelComposePopup::ShowCost(JewelItem* item) {
  const config::DBGemItem* gem = item && item->GemItem() ? GemRow(item->GemItem()->gemid()) : nullptr;
  equip_ui::SetText(m_composeCost.get(), std::to_string(gem ? gem->composecost() : 0));
}

void JewelComposePopup::ClickItemCallback(JewelItem* item) {
  // Remembered so that the compose answer can find which place in the grid was chosen.
  mConItem = item;
  ShowCost(item);
  SetComposeProps(item);
}

// Fills the slots from one pack item. An item without a grid entry changes nothing, so the earlier
// choice stays in place.
void JewelComposePopup::SetComposeProps(JewelItem* item) {
  if (!item || !item->PropsGrid()) return;
  mSrcProps = *item->PropsGrid();
  // Two copies with different meanings: mSrcProps says that something is chosen, mSrcProp that the
  // stack is also large enough. The last line of this method takes the second one back when pieces
  // are missing.
  mSrcProp = *item->PropsGrid();
  CreateComposeItems();
  const config::DBGemItem* gem = item->GemItem();
  JewelItem* result = mComposeItems[0].get();
  // A gem with no following gem has nothing to show as a result, so the result slot is hidden and
  // the name emptied.
  if (gem && gem->nextgemid() > 0) {
    if (result) {
      result->SetGemItem(GemRow(gem->nextgemid()), false);
      equip_ui::ShowByScale(result->gameObject(), true);
    }
    equip_ui::ShowItemName(mNextJewelNameLabel.get(), gem->nextgemid());
  } else {
    if (result) equip_ui::ShowByScale(result->gameObject(), false);
    equip_ui::SetText(mNextJewelNameLabel.get(), "");
  }
  const int n = item->JewelNum();
  for (int i = 1; i <= COMPOSE_SRC; ++i) {
    JewelItem* source = mComposeItems[static_cast<size_t>(i)].get();
    if (!source) continue;
    // Each source slot stands for one piece of the stack: with two pieces, slots 1 and 2 are shown
    // and the later ones are hidden.
    const bool shown = i <= n;
    if (shown) source->SetPropsInfo(item->PropsGrid(), false);
    equip_ui::ShowByScale(source->gameObject(), shown);
  }
  // Keeps the button from sending a request for too small a stack; OnClickCompose then shows the
  // message about the count.
  if (n < COMPOSE_SRC) mSrcProp.reset();
}

// Nothing chosen, enough pieces and too few pieces are told apart by the two optional entries. The
// request carries only the stack's pack position.
void JewelComposePopup::OnClickCompose() {
  if (!mSrcProps) {
    ToastText(LanguageUtil::Get("Jewel_Compose_Tip"));
  } else if (mSrcProp) {
    NetManager::Instance().GameRequest().ComposeJewelReq(mSrcProps->pos());
  } else {
    ToastText(LanguageUtil::Get("Jewel_Compose_Count", std::vector<std::string>{"3"}));
  }
}

// Chooses the source after a compose. The stack now at the old place is taken if it still has
// enough pieces; otherwise the grid is searched from its end towards its start and the first
// sufficient stack wins. If none is left, the slots are cleared.
void JewelComposePopup::PutJewelAgain(JewelItem* item) {
  if (item && item->JewelNum() >= COMPOSE_SRC) {
    ShowCost(item);
    SetComposeProps(item);
    return;
  }
  for (auto it = mPackItems.rbegin(); it != mPackItems.rend(); ++it) {
    if (*it && (*it)->JewelNum() >= COMPOSE_SRC) {
      // The choice has moved to another cell, so the remembered item moves too, and the next
      // answer starts from this place.
      mConItem = *it;
      ShowCost(it->get());
      SetComposeProps(it->get());
      return;
    }
  }
  ClearComposeItems();
}

void JewelComposePopup::HandleMessage(int msgID, const BundlePtr&) {
  if (msgID != MsgID::JEWEL_COMPOSE_RES) return;
  if (mEffect) {
    // Switching off and on again restarts the effect when it is still active from an earlier
    // compose.
    mEffect->SetActive(false);
    mEffect->SetActive(true);
  }
  std::vector<module_props::PBPropsGrid2> gems;
  for (const ConstGridPtr& g : PackData::Instance().GetPropsByType(ItemType::Gem, true)) gems.push_back(*g);
  // The chosen item names a place in the grid, not a gem.
  const auto place = std::find(mPackItems.begin(), mPackItems.end(), mConItem) - mPackItems.begin();
  // Refilling may destroy cells at the front and move the others up, so the place had to be found
  // before this call. With eight cells and the fourth chosen, using up a stack leaves seven; index
  // 3 then holds a different object, but still the fourth place in the grid.
  FillPackDatas(gems);
  // The old place can lie behind the end of a grid that became shorter. The null chosen in that
  // case sends PutJewelAgain straight to its search.
  JewelItem* again = place >= 0 && place < static_cast<std::ptrdiff_t>(mPackItems.size())
                         ? mPackItems[static_cast<size_t>(place)].get()
                         : nullptr;
  PutJewelAgain(again);
}

bool JewelComposePopup::onBackKey() {
  PanelManager::Instance().ClosePopup(kPath);
  return true;
}

// ---- JewelShopItem

void JewelShopItem::VisitRefs(engine::RefVisitor& v) {
  v.Visit(m_cardParent);
  for (auto* r : {&m_textName, &m_textLevel, &m_textPrice, &m_soldOut}) v.Visit(*r);
  v.Visit(mDragObject);
  v.Visit(mItemCard);
}

void JewelShopItem::Start() {
  uikit::OnClick(gameObject(), this, [](JewelShopItem* self) { self->OnTap(); });
  engine::Ref<JewelShopItem> self(this);
  if (m_cardParent)
    TipManager::RegisterTipEvent(m_cardParent->gameObject(), [self] {
      // The tip asks when it is needed, so it sees the current jewel; 0 is returned once the item
      // is gone or before it has any info.
      return self && self->mInfo ? self->mInfo->jewel_props().props_info_id() : 0;
    });
}

void JewelShopItem::OnTap() {
  if (mCallback) mCallback(this);
}

// Draws the parts that stay the same for one jewel: card, name and level. Without a card the
// method stops before the labels.
void JewelShopItem::SetPropsInfo(const module_props::PBPropsInfo* p) {
  if (!p) return;
  if (!mItemCard) mItemCard = equip_ui::PlaceItemCard(ItemCard::CardSize::Small, m_cardParent.get(), m_cardDepth);
  if (!mItemCard) return;
  mItemCard->set_ItemId(p->props_info_id());
  if (m_textName) {
    // The card's name is written first as a fallback, because ShowItemName leaves the label alone
    // when the item row is missing; with a row it replaces the name and adds the colour.
    m_textName->set_text(mItemCard->CardName());
    equip_ui::ShowItemName(m_textName.get(), p->props_info_id());
  }
  equip_ui::SetText(m_textLevel.get(), "+" + std::to_string(p->props_param1()));
}

void JewelShopItem::set_JewelInfo(const module_jewel::PBJewelInfo& value) {
  // Card and name are drawn for the first info only. Later calls come from JewelBuyResRefresh for
  // the same jewel, where price and purchase count are what can change.
  if (!mInfo) SetPropsInfo(&value.jewel_props());
  mInfo = value;
  const auto& price = value.jewel_consume().props_list();
  // Only the first entry of the consume list is shown as the price; an empty list reads "0".
  equip_ui::SetText(m_textPrice.get(), price.empty() ? "0" : std::to_string(price.Get(0).props_num()));
  mSoldOut = value.jewel_buy_num() >= value.jewel_num_limit();
  if (!m_soldOut) return;
  // With jewel_unlock at 1 the label is hidden whatever the purchase count says; otherwise it
  // follows mSoldOut and names the next VIP level.
  if (value.jewel_unlock() == 1) {
    m_soldOut->gameObject()->SetActive(false);
    return;
  }
  m_soldOut->gameObject()->SetActive(mSoldOut);
  m_soldOut->set_text(LanguageUtil::Get("Shop_Jewel_CantBuy", std::vector<std::string>{std::to_string(value.next_vip_lvl())}));
}

void JewelShopItem::SetDragEnable(bool value, engine::GameObject* obj) {
  ForwardDrag(gameObject(), mDragObject, value, obj);
  // Unlike JewelItem, whose presses arrive through the tip registration on the same object, a shop
  // item has its tip on the card's parent and so sets the press handler itself.
  auto* listener = uikit::UIEventListener::Get(gameObject());
  if (value && obj) {
    listener->onPress = engine::Bind(obj, [](engine::GameObject* to, engine::GameObject*, bool pressed) {
      to->SendMessage("OnPress", pressed);
    });
  } else {
    listener->onPress = nullptr;
  }
}

// Compares props_id, and is false while either side has no info.
bool JewelShopItem::IsSameJewel(const module_jewel::PBJewelInfo* info) const {
  return mInfo && info && mInfo->jewel_props().props_id() == info->jewel_props().props_id();
}

// ---- JewelCategoryItem

void JewelCategoryItem::VisitRefs(engine::RefVisitor& v) {
  v.Visit(m_textName);
  v.Visit(m_desc);
  v.Visit(m_cardParent);
  v.Visit(mItemCard);
  v.Visit(mDragObject);
}

void JewelCategoryItem::Start() {
  uikit::OnClick(gameObject(), this, [](JewelCategoryItem* self) { self->OnClickItem(); });
  if (m_cardParent)
    TipManager::RegisterTipEvent(m_cardParent->gameObject(),
                                 engine::Bind(this, [](JewelCategoryItem* self) { return self->mCategoryId; }), TipType::Gem);
}

// Follows a chain of tables: the category names a gem, the gem its type and attribute, and the
// attribute the property whose name becomes the description. An unknown category returns before
// the stored id, labels or gem type change.
void JewelCategoryItem::SetGemCategoryID(int id) {
  if (!mItemCard) mItemCard = equip_ui::PlaceItemCard(ItemCard::CardSize::Small, m_cardParent.get(), m_cardDepth);
  auto* categories = ProtoManager::Instance().getProto<GemShopCategory>();
  const config::DBGemCategory* category = categories ? categories->GetGemCategory(id) : nullptr;
  if (!category) return;
  mCategoryId = category->gemcategoryid();
  if (mItemCard) mItemCard->set_ItemId(category->gemid());
  if (m_textName) {
    m_textName->set_text(category->name());
    // The colour comes from the card, so the item id has to be set on it before this line.
    if (mItemCard) m_textName->set_color(ConstDefine::GetColor(mItemCard->CardColor()));
  }
  const config::DBGemItem* gem = GemRow(category->gemid());
  // Zero means there is no gem row, and OnClickItem then sends no request.
  mGemType = gem ? gem->gemtype() : 0;
  auto* props = ProtoManager::Instance().getProto<ProperityConfig>();
  if (const ProperityConfigData* row = gem && props ? props->getProperity(gem->attrtype()) : nullptr)
    equip_ui::SetText(m_desc.get(), row->properityName);
}

void JewelCategoryItem::OnClickItem() {
  if (mGemType > 0) NetManager::Instance().GameRequest().JewelShopReq(mGemType);
}

void JewelCategoryItem::SetDragEnable(bool value, engine::GameObject* obj) { ForwardDrag(gameObject(), mDragObject, value, obj); }

// ---- JewelShopPopup

JewelShopPopup::JewelShopPopup(const JewelShopPopup& o)
    : PanelBase(o), IMsgHandler(o),
      m_itemProto(o.m_itemProto),
      _closeBtn(o._closeBtn),
      m_dragObject(o.m_dragObject),
      m_itemRoot(o.m_itemRoot),
      m_itemSize(o.m_itemSize) {}

JewelShopPopup::~JewelShopPopup() { MsgManager::Instance().RemoveMsgHandler(this); }

void JewelShopPopup::VisitRefs(engine::RefVisitor& v) {
  PanelBase::VisitRefs(v);
  for (auto* r : {&m_itemProto, &_closeBtn, &m_dragObject}) v.Visit(*r);
  v.Visit(m_itemRoot);
  for (auto& i : mItemList) v.Visit(i);
}

void JewelShopPopup::Start() {
  uikit::OnClick(_closeBtn.get(), this, [](JewelShopPopup* self) { self->onBackKey(); });
  MsgManager::Instance().AddMsgHandler(MsgID::JEWEL_BUY_REFRESH, this);
  PanelBase::Start();
}

void JewelShopPopup::OnDestroy() { MsgManager::Instance().RemoveMsgHandler(this); }

// The goods are expected under "res" as a shared server answer; without it the popup opens with no
// items.
void JewelShopPopup::initialize(const BundlePtr& bundle) {
  auto res = bundle ? bundle->getValue<std::shared_ptr<module_jewel::PBMsgJewelShopRes>>("res") : nullptr;
  if (res) CreateItems(*res);
}

// Clones one item for each jewel on sale and fills it at once. An answer without a jewel list, or
// a missing prototype or root, creates nothing.
void JewelShopPopup::CreateItems(const module_jewel::PBMsgJewelShopRes& res) {
  if (!res.has_jewel_list() || !m_itemProto || !m_itemRoot) return;
  const auto& goods = res.jewel_list().shop_jewel();
  const std::vector<engine::Vector3> cells = PositionCalc::calcMutiLinePos(2, goods.size(), m_itemSize);
  for (int i = 0; i < goods.size(); ++i) {
    engine::GameObject* go = engine::Instantiate(m_itemProto.get(), m_itemRoot.get());
    go->set_name("Good" + std::to_string(i + 1));
    go->SetActive(true);
    if (static_cast<size_t>(i) < cells.size()) go->transform()->set_localPosition(cells[static_cast<size_t>(i)]);
    go->transform()->set_localScale(engine::Vector3::one());
    auto* item = go->GetComponent<JewelShopItem>();
    if (!item) continue;
    item->set_JewelInfo(goods.Get(i));
    item->SetClickCallback(engine::Bind(this, &JewelShopPopup::ClickJewelShopItemCallback));
    item->SetDragEnable(true, m_dragObject.get());
    mItemList.emplace_back(item);
  }
  // The prototype is hidden after the loop; the clones do not depend on its state, since each was
  // switched on explicitly.
  m_itemProto->SetActive(false);
}

void JewelShopPopup::ClickJewelShopItemCallback(JewelShopItem* item) {
  const module_jewel::PBJewelInfo* info = item ? item->JewelInfo() : nullptr;
  if (!info) return;
  // A negative limit means no limit and is replaced by 9999 as the largest amount. With a limit of
  // 10 and 4 already bought, 6 remain.
  const int remaining = info->jewel_num_limit() < 0 ? 9999 : info->jewel_num_limit() - info->jewel_buy_num();
  if (info->jewel_unlock() == 1 && remaining > 0) {
    // The jewel is repacked as ordinary shop goods, with its item and price copied, so that the
    // shop's own buy popup can handle it.
    auto goods = std::make_shared<module_shop::PBShopGoodsInfo>();
    *goods->mutable_goods_props() = info->jewel_props();
    *goods->mutable_goods_consume() = info->jewel_consume();
    auto bundle = std::make_shared<Bundle>();
    bundle->setValue("MaxNum", remaining);
    bundle->setValue("Info", goods);
    bundle->setValue("Normal", false);
    bundle->setValue("Limit", info->jewel_num_limit() != -1);
    bundle->setValue("type", static_cast<int32_t>(ShopPopupTab::Jewel));
    // The shop's buy popup; logged, not thrown, while the shop screens are not there.
    hud::OpenPopup("panels/ShopBuyItemPopup", bundle);
    return;
  }
  // Reached both by a jewel that is not unlocked and by one whose remaining number is zero or
  // less.
  NetManager::Instance().GameRequest().GetVipBuyInfo(module_define::PRIVILEGE_DIAMOND_BUY, 0);
}

// Updates the first item showing the same jewel and stops there; a jewel that is not on display is
// ignored.
void JewelShopPopup::JewelBuyResRefresh(const module_jewel::PBJewelInfo& info) {
  for (auto& item : mItemList) {
    if (item && item->IsSameJewel(&info)) {
      item->set_JewelInfo(info);
      break;
    }
  }
}

void JewelShopPopup::HandleMessage(int msgID, const BundlePtr& bundle) {
  if (msgID != MsgID::JEWEL_BUY_REFRESH) return;
  auto res = bundle ? bundle->getValue<std::shared_ptr<module_jewel::PBMsgJewelBuyRes>>("res") : nullptr;
  if (!res) return;
  // The answer's two parts are independent: the updated jewel refreshes its item, and the received
  // goods are shown as gains. Either may be absent.
  if (res->has_jewel_info()) JewelBuyResRefresh(res->jewel_info());
  if (res->has_drop_list()) {
    GainPropsRequest::Of(res->drop_list().props_list()).ShowOn(PanelManager::Instance());
  }
}

bool JewelShopPopup::onBackKey() {
  PanelManager::Instance().ClosePopup(kPath);
  return true;
}
