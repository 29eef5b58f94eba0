/*
 * Builds and runs five popups of the plunder screen: the shield, the token purchase, the
 * keepsake's detail, the held fragment and the alert. For each, a Build function assembles the
 * objects in code and stores the widgets in the popup's fields, and RegisterPrefab ties that
 * function to the popup's path. Then initialize fills the widgets from a bundle, while Start binds
 * the clicks and, where needed, message handlers and texture loads. A purchase locks its button
 * until a message answers. Textures arrive late, so both OnDestroy and the load callbacks take
 * part in releasing them.
 */
#include "pvp/plunder/plunder_info_popups.h"

#include <cstdio>

#include "config/tables/game_consts.h"
#include "config/tables/game_values.h"
#include "config/tables/hero.h"
#include "config/tables/item.h"
#include "config/tables/item_kind.h"
#include "config/tables/pet_xinji.h"
#include "config/tables/token.h"
#include "core/language_util.h"
#include "core/media/texture_loader.h"
#include "core/msg_id.h"
#include "core/textutil/cs_format.h"
#include "engine/bound_call.h"
#include "engine/resources.h"
#include "guide/tutorial/guide_manager.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "net/request_access.h"
#include "player/model/config_tables.h"
#include "player/model/pack_data.h"
#include "plunder/module_plunder.pb.h"
#include "prefab_kit/prefab_kit.h"
#include "pvp/plunder/plunder_common.h"
#include "pvp/pvp_widgets.h"
#include "ui/panel_manager.h"
#include "uikit/ui_event_listener.h"
#include "widgets/cards/card_creater.h"
#include "widgets/cards/item_card.h"
#include "widgets/colors/const_define.h"
#include "widgets/controls/frame_tpl.h"
#include "widgets/controls/ui_widget_depth_fixer.h"

namespace {

using engine::GameObject;
using prefab_kit::Button;
using prefab_kit::Child;
using prefab_kit::Label;
using prefab_kit::LabelStyle;
using prefab_kit::OneLine;

// The key PlunderDetailPopup::Start hands to BackgroundTexConfig::GetTexPath to find the picture
// behind the text.
constexpr int kDetailBackground = 101;

using net_access::Request;

using plunder::Guiding;

// The card of an item under `root` at zero, scale one, widgets from `depth` up.
CardBase* CardUnder(engine::Transform* root, int id, int infoId, int type, int depth) {
  CardBase* card = CardCreater::CreateCard(id, infoId, type);
  // Null is passed on, so callers test the card before they read its name, colour or detail.
  if (card == nullptr) return nullptr;
  plunder::Place(card->transform(), root);
  UIWidgetDepthFixer::setBaseDepth(card->gameObject(), depth);
  return card;
}

// Shows the first entry of the price list and ignores further ones. With an empty list it returns
// early and both widgets keep what the builder gave them. Either widget may be null.
void ShowPrice(const module_shop::PBShopGoodsInfo& goods, uikit::UISprite* icon, uikit::UILabel* amount) {
  if (goods.goods_consume().props_list_size() == 0) return;
  const auto& price = goods.goods_consume().props_list(0);
  if (icon) icon->set_spriteName(ConsumeIcon::getIconName(price.props_id()));
  if (amount) amount->set_text(std::to_string(price.props_num()));
}

// The mask goes directly under the root at depth 0 and the ground under the offset object at depth
// 1. Callers get the offset back, so the positions they give count from the middle of the frame.
GameObject* Frame(GameObject* root, const char* name, int w, int h) {
  prefab_kit::Mask("Mask", root, 0);
  GameObject* offset = Child(name, root);
  prefab_kit::Sprite("Bg", offset, {0, 0, 0}, w, h, "frame_common", 1);
  return offset;
}

// Two layouts share the same space. The Price group and the Consume label both sit at y -90, the
// BuyButtons group and BtnUse2 both at y -170. PlunderAvoidPopup::setData(true) shows one set and
// hides the other; without that call they would lie on top of each other.
GameObject* BuildAvoid() {
  GameObject* root = GameObject::Create("PlunderAvoidPopup");
  auto* popup = root->AddComponent<PlunderAvoidPopup>();
  GameObject* offset = Frame(root, "Offset", 520, 460);
  Label("Title", offset, {0, 190, 0}, OneLine(300, 6, 28), "Shield");
  popup->btnClose = Button("BtnClose", offset, {230, 200, 0}, 60, 60, "btn_close", 5);
  popup->_cardRoot = Child("Card", offset, {-170, 80, 0})->transform();
  popup->_itemName = Label("Name", offset, {40, 110, 0}, OneLine(260, 6, 24));
  popup->_itemDetail = Label("ItemDetail", offset, {40, 60, 0}, {.width = 260, .fontSize = 18, .depth = 6});
  popup->_detail = Label("Detail", offset, {0, -20, 0}, OneLine(440, 6, 20));
  // setData hides icon and amount together by switching the parent of _buyConsume, so the amount
  // has to stay a direct child of this group.
  GameObject* price = Child("Price", offset, {-60, -90, 0});
  popup->_buyConsumeIcon = prefab_kit::Sprite("Icon", price, {-30, 0, 0}, 36, 36, "icon_gold", 6);
  popup->_buyConsume = Label("Amount", price, {30, 0, 0}, OneLine(80, 6, 22));
  popup->_consumeLabel = Label("Consume", offset, {0, -90, 0}, OneLine(400, 6, 20));
  GameObject* buttons = Child("BuyButtons", offset, {0, -170, 0});
  popup->_btnBuyRoot = buttons;
  popup->_btnBuy = Button("BtnBuy", buttons, {-110, 0, 0}, 160, 60, "btn_common", 5, "Buy", OneLine(140, 6, 22));
  popup->_btnUse = Button("BtnUse", buttons, {110, 0, 0}, 160, 60, "btn_common", 5, "Use", OneLine(140, 6, 22));
  popup->_btnUse2 = Button("BtnUse2", offset, {0, -170, 0}, 200, 60, "btn_common", 5, "Use", OneLine(180, 6, 22));
  return root;
}

GameObject* BuildBuyToken() {
  GameObject* root = GameObject::Create("PlunderBuyTokenPopup");
  auto* popup = root->AddComponent<PlunderBuyTokenPopup>();
  GameObject* offset = Frame(root, "Offset", 500, 400);
  Label("Title", offset, {0, 160, 0}, OneLine(300, 6, 28), "Plunder tokens");
  popup->_btnClose = Button("BtnClose", offset, {220, 170, 0}, 60, 60, "btn_close", 5);
  popup->_cardRoot = Child("Card", offset, {-150, 50, 0})->transform();
  // The badge is its own object because initialize switches the parent of _num on and off. Were
  // the label put straight under the offset, hiding the badge would hide the whole content.
  GameObject* badge = Child("Badge", offset, {-110, 10, 0});
  // Depth 9, where the other labels use 6, lifts the count over the card, whose widgets start at 5
  // and whose corner it covers.
  popup->_num = Label("Num", badge, {0, 0, 0}, OneLine(80, 9, 18));
  popup->_detail = Label("Detail", offset, {60, 50, 0}, {.width = 260, .fontSize = 18, .depth = 6});
  popup->_consumeIcon = prefab_kit::Sprite("Icon", offset, {-30, -60, 0}, 36, 36, "icon_gold", 6);
  popup->_consume = Label("Price", offset, {30, -60, 0}, OneLine(80, 6, 22));
  popup->_btnBuy = Button("BtnBuy", offset, {0, -140, 0}, 180, 60, "btn_common", 5, "Buy", OneLine(160, 6, 22));
  return root;
}

// Has no mask, ground or close button of its own: PlunderDetailPopup::Start puts a ScrollFrame
// under _frameRoot and takes the close button and the title from it.
GameObject* BuildDetail() {
  GameObject* root = GameObject::Create("PlunderDetailPopup");
  auto* popup = root->AddComponent<PlunderDetailPopup>();
  GameObject* offset = Child("Offset", root);
  popup->_frameRoot = offset->transform();
  // Within the scroll (kFrameHeight between its rollers): the ground, the picture under the title
  // (it takes its own size, up to 256 high), then the name, the attribute and the description.
  popup->_background = prefab_kit::Texture("Background", offset, {0, 0, 0}, 480, 560, 2);
  // The 200 by 200 here lasts until the picture arrives; load then sets the texture's own size.
  popup->_tex = prefab_kit::Texture("Picture", offset, {0, 110, 0}, 200, 200, 3);
  popup->_tokenName = Label("Name", offset, {0, -50, 0}, OneLine(440, 6, 24));
  popup->_baseInfo = Label("BaseInfo", offset, {0, -95, 0}, OneLine(440, 6, 22));
  popup->_description = Label("Description", offset, {0, -165, 0}, {.width = 440, .fontSize = 20, .depth = 6});
  return root;
}

GameObject* BuildFragmentDetail() {
  GameObject* root = GameObject::Create("PlunderFragmentDetailPopup");
  auto* popup = root->AddComponent<PlunderFragmentDetailPopup>();
  GameObject* offset = Frame(root, "Offset", 480, 380);
  popup->btnClose = Button("BtnClose", offset, {210, 160, 0}, 60, 60, "btn_close", 5);
  popup->CardRoot = Child("Card", offset, {0, 70, 0})->transform();
  popup->ItemName = Label("Name", offset, {0, -20, 0}, OneLine(400, 6, 24));
  popup->ItemNum = Label("Num", offset, {0, -60, 0}, OneLine(400, 6, 20));
  // Kept as a game object rather than a label, since its text is fixed and initialize just shows
  // or hides it.
  popup->Tip = Label("Tip", offset, {0, -100, 0}, OneLine(420, 6, 18), "Held fragments cannot be plundered.")->gameObject();
  popup->btnYes = Button("BtnYes", offset, {0, -150, 0}, 160, 60, "btn_common", 5, "OK", OneLine(140, 6, 22));
  return root;
}

GameObject* BuildAlert() {
  GameObject* root = GameObject::Create("PlunderAlertPopup");
  auto* popup = root->AddComponent<PlunderAlertPopup>();
  // Room for the picture at its own size (256 px), two lines of text under it and the buttons.
  GameObject* offset = Frame(root, "Offset", 500, 500);
  popup->_tex = prefab_kit::Texture("Picture", offset, {0, 105, 0}, 256, 256, 3);
  popup->_content = Label("Content", offset, {0, -75, 0}, {.width = 440, .fontSize = 22, .depth = 6});
  // Made without a caption, unlike the buttons of the other popups: the labels are created
  // separately and kept in fields so that initialize can write the caller's wording into them.
  popup->_btnCancel = Button("BtnCancel", offset, {-110, -175, 0}, 160, 60, "btn_common", 5);
  popup->_leftBtnlabel = Label("Label", popup->_btnCancel.get(), {0, 0, 0}, OneLine(140, 6, 22));
  popup->_btnOk = Button("BtnOk", offset, {110, -175, 0}, 160, 60, "btn_common", 5);
  popup->_rightBtnlabel = Label("Label", popup->_btnOk.get(), {0, 0, 0}, OneLine(140, 6, 22));
  return root;
}

}  // namespace

// ---- The shield

PlunderAvoidPopup::~PlunderAvoidPopup() {
  // Undoes the registrations made in Start, so that the manager is not left with a pointer to a
  // destroyed popup. The isInstance test comes first because at shutdown the manager may already
  // be gone.
  if (MsgManager::isInstance()) MsgManager::Instance().RemoveMsgHandler(this);
}

// Copies the goods into a message of the bundle's own, so the caller's may change or go away
// afterwards. The key and the shared_ptr type have to match what initialize and HandleMessage
// read.
BundlePtr PlunderAvoidPopup::GoodsBundle(const module_shop::PBShopGoodsInfo& goods) {
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("GoodsInfo", std::make_shared<module_shop::PBShopGoodsInfo>(goods));
  return bundle;
}

// The level travels with the id because initialize looks up the keepsake's values by both. The
// keys are the ones it reads.
BundlePtr PlunderDetailPopup::TokenBundle(int tokenId, int level) {
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("TokenId", tokenId);
  bundle->setValue("TokenLevel", level);
  return bundle;
}

// For a fragment the player holds. Enable false makes initialize show the tip, and Plunder false
// keeps onPlunder off its enter branch.
BundlePtr PlunderFragmentDetailPopup::HeldBundle(int itemId, int fragNum) {
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("ItemId", itemId);
  bundle->setValue("FragNum", fragNum);
  bundle->setValue("Plunder", false);
  bundle->setValue("Enable", false);
  return bundle;
}

void PlunderAvoidPopup::RegisterPrefab() { engine::Resources::RegisterPrefab(kPath, BuildAvoid); }

void PlunderAvoidPopup::VisitRefs(engine::RefVisitor& v) {
  PanelBase::VisitRefs(v);
  // The braced lists hold addresses, so the visitor gets the members themselves and not copies.
  // One list can hold just one Ref type, which is why _cardRoot and _buyConsumeIcon are visited on
  // their own. A Ref added to the class needs a place here too.
  for (auto* r : {&btnClose, &_btnBuy, &_btnUse, &_btnUse2, &_btnBuyRoot}) v.Visit(*r);
  v.Visit(_cardRoot);
  v.Visit(_buyConsumeIcon);
  for (auto* r : {&_buyConsume, &_consumeLabel, &_detail, &_itemDetail, &_itemName}) v.Visit(*r);
  v.Visit(mCard);
}

void PlunderAvoidPopup::Start() {
  uikit::OnClick(btnClose, this, &PlunderAvoidPopup::onClose);
  // Both Use buttons do the same; which one can be seen depends on the layout setData chose.
  for (auto* b : {&_btnUse, &_btnUse2}) uikit::OnClick(*b, this, &PlunderAvoidPopup::onAvoid);
  uikit::OnClick(_btnBuy, this, &PlunderAvoidPopup::onBuy);
  // These are the four ids HandleMessage switches on. A case added there has no effect until its
  // id is registered here.
  for (int id : {MsgID::SHOP_BUYGOODS_INPACK, MsgID::ON_SERVER_ERROR, MsgID::PACK_UPDATE, MsgID::PLUNDER_AVOIDWAR})
    MsgManager::Instance().AddMsgHandler(id, this);
  PanelBase::Start();
}

// Without goods the default message stays: its price list is empty, so setConsumeData leaves the
// price widgets alone. setData(true) still runs, as the choice of layout depends on the pack and
// not on the bundle.
void PlunderAvoidPopup::initialize(const BundlePtr& bundle) {
  auto goods = bundle ? bundle->getValue<std::shared_ptr<module_shop::PBShopGoodsInfo>>("GoodsInfo") : nullptr;
  if (goods) mAvoidGoodsInfo = *goods;
  setConsumeData();
  setData(true);
}

// With frist true it also picks the layout from the number of shields held. Holding 0 shows the
// price with the Buy and Use pair; holding 3 shows the consume line with the single Use button.
// PACK_UPDATE calls it with false, which refreshes the counts and leaves the layout as it was
// picked.
void PlunderAvoidPopup::setData(bool frist) {
  const int n = PackData::Instance().GetPropNumById(plunder::Plunder_Avoid_Item);
  const bool none = n < 1;
  if (frist) {
    if (_buyConsume)
      if (engine::Transform* group = _buyConsume->transform()->parent()) group->gameObject()->SetActive(none);
    pvp::Show(_btnBuyRoot, none);
    if (_consumeLabel) _consumeLabel->gameObject()->SetActive(!none);
    pvp::Show(_btnUse2, !none);
  }
  // Chosen once, like the layout. Later calls reuse the same wording and put the new count into
  // it.
  if (mFormat.empty()) mFormat = LanguageUtil::Get(none ? "Plunder_AvoidItemNum" : "Plunder_AvoidItemDetail");
  if (_detail) _detail->set_text(textutil::Format(mFormat, {std::to_string(n)}));
  if (_consumeLabel) _consumeLabel->set_text(LanguageUtil::Get("Plunder_AvoidConsume", {n, "1"}));
  // The card is made once, and its name, colour and detail are written along with it, so pack
  // updates do not stack further cards under the root. If no card could be made, the next call
  // tries again.
  if (!mCard && _cardRoot) {
    mCard = CardUnder(_cardRoot.get(), plunder::Plunder_Avoid_Item, plunder::Plunder_Avoid_Item, 2, 5);
    if (mCard) {
      if (_itemName) {
        _itemName->set_text(mCard->CardName());
        _itemName->set_color(ConstDefine::GetColor(mCard->CardColor()));
      }
      if (_itemDetail) _itemDetail->set_text(mCard->CardDetail());
    }
  }
}

void PlunderAvoidPopup::setConsumeData() { ShowPrice(mAvoidGoodsInfo, _buyConsumeIcon.get(), _buyConsume.get()); }

// Just sends the request. The popup stays open until PLUNDER_AVOIDWAR arrives and HandleMessage
// closes it.
void PlunderAvoidPopup::onAvoid() { Request().PlunderAvoid(); }

void PlunderAvoidPopup::onBuy() {
  // mBtnStatus is the lock on buying: false from the moment a request goes out until
  // SHOP_BUYGOODS_INPACK or ON_SERVER_ERROR sets it again. A second tap in between sends nothing.
  if (!mBtnStatus) return;
  mBtnStatus = false;
  Request().ShopBuyGoodsInPack(mAvoidGoodsInfo.goods_id(), 1);
}

void PlunderAvoidPopup::onClose() { PanelManager::Instance().ClosePopup(gameObject()); }

bool PlunderAvoidPopup::onBackKey() {
  onClose();
  return true;
}

void PlunderAvoidPopup::HandleMessage(int msgID, const BundlePtr& bundle) {
  switch (msgID) {
    case MsgID::SHOP_BUYGOODS_INPACK:
      mBtnStatus = true;
      // The answer can carry a new offer, whose goods_id the next onBuy sends. Without one the old
      // offer is kept.
      if (auto goods = bundle ? bundle->getValue<std::shared_ptr<module_shop::PBShopGoodsInfo>>("GoodsInfo") : nullptr)
        mAvoidGoodsInfo = *goods;
      break;
    // The error itself is not looked at; whichever request failed, the button is freed, since
    // otherwise it would stay dead until the popup is opened anew.
    case MsgID::ON_SERVER_ERROR: mBtnStatus = true; break;
    case MsgID::PACK_UPDATE: setData(false); break;
    case MsgID::PLUNDER_AVOIDWAR: onBackKey(); break;
    default: break;
  }
}

// ---- Tokens

PlunderBuyTokenPopup::~PlunderBuyTokenPopup() {
  // As with the shield, the popup leaves the message manager before it goes, provided the manager
  // still exists.
  if (MsgManager::isInstance()) MsgManager::Instance().RemoveMsgHandler(this);
}

void PlunderBuyTokenPopup::RegisterPrefab() { engine::Resources::RegisterPrefab(kPath, BuildBuyToken); }

void PlunderBuyTokenPopup::VisitRefs(engine::RefVisitor& v) {
  PanelBase::VisitRefs(v);
  v.Visit(_btnClose);
  v.Visit(_btnBuy);
  v.Visit(_cardRoot);
  v.Visit(_num);
  v.Visit(_consumeIcon);
  v.Visit(_consume);
  v.Visit(_detail);
  v.Visit(mCard);
}

void PlunderBuyTokenPopup::Start() {
  uikit::OnClick(_btnClose, this, &PlunderBuyTokenPopup::onClose);
  uikit::OnClick(_btnBuy, this, &PlunderBuyTokenPopup::onBuy);
  MsgManager::Instance().AddMsgHandler(MsgID::ON_SERVER_ERROR, this);
  MsgManager::Instance().AddMsgHandler(MsgID::SHOP_BUYGOODS_INPACK, this);
  PanelBase::Start();
}

// Fills the popup from the server's answer, which holds both the goods on offer and their price.
// Without that answer nothing is touched and the builder's texts remain.
void PlunderBuyTokenPopup::initialize(const BundlePtr& bundle) {
  auto res = bundle ? bundle->getValue<std::shared_ptr<module_plunder::PBMsgPlunderTokenGoodsInfoRes>>("Res") : nullptr;
  if (!res) return;
  const auto& goods = res->shop_goods();
  const auto& props = goods.goods_props();
  mGoosId = goods.goods_id();
  if (_cardRoot) mCard = CardUnder(_cardRoot.get(), props.props_id(), props.props_info_id(), props.props_type(), 5);
  // The detail text comes from the card, so the card has to be created first.
  if (_detail && mCard) _detail->set_text(mCard->CardDetail());
  if (_num) {
    _num->set_text(LanguageUtil::Get("Common_Num", {props.props_num()}));
    // A count of 1 needs no badge; a pack of 5 shows it. The text is set either way, and the
    // switch goes to the parent so that the whole badge object follows.
    if (engine::Transform* badge = _num->transform()->parent()) badge->gameObject()->SetActive(props.props_num() > 1);
  }
  ShowPrice(goods, _consumeIcon.get(), _consume.get());
}

void PlunderBuyTokenPopup::onBuy() {
  // The same lock as on the shield popup: one purchase at a time, freed by either message in
  // HandleMessage.
  if (!mBtnStatus) return;
  mBtnStatus = false;
  Request().ShopBuyGoodsInPack(mGoosId, 1);
}

void PlunderBuyTokenPopup::onClose() { PanelManager::Instance().ClosePopup(gameObject()); }

// A completed purchase closes this popup, while the shield popup stays open after one so that the
// shield can be used. The bundle is not read.
void PlunderBuyTokenPopup::HandleMessage(int msgID, const BundlePtr&) {
  if (msgID == MsgID::ON_SERVER_ERROR) mBtnStatus = true;
  if (msgID == MsgID::SHOP_BUYGOODS_INPACK) {
    mBtnStatus = true;
    onClose();
  }
}

// ---- The keepsake's detail

void PlunderDetailPopup::RegisterPrefab() { engine::Resources::RegisterPrefab(kPath, BuildDetail); }

void PlunderDetailPopup::VisitRefs(engine::RefVisitor& v) {
  PanelBase::VisitRefs(v);
  v.Visit(_baseInfo);
  v.Visit(_description);
  v.Visit(_tokenName);
  v.Visit(_tex);
  v.Visit(_background);
  v.Visit(_frameRoot);
  v.Visit(mFrame);
}

// Loads a texture into one widget of this popup. The callback may run after OnDestroy, so it holds
// Refs to the popup and the widget and tests both, along with mDestroy, before it touches them.
// takeSize gives the widget the texture's dimensions; the background passes false and keeps its
// 480 by 560.
void PlunderDetailPopup::load(const std::string& path, const engine::Ref<uikit::UITexture>& target, bool takeSize) {
  engine::Ref<PlunderDetailPopup> self(this);
  TextureLoader::Load<int>(
      path,
      [self, target, takeSize](engine::Texture2D* tex, int) {
        // A failed load leaves the widget as it is; there is nothing to release.
        if (tex == nullptr) return;
        // a texture that comes after the popup is gone is released
        if (!self || self->mDestroy || !target) {
          TextureLoader::Unload(tex);
          return;
        }
        // From here on the widget carries the texture, and OnDestroy finds it through mainTexture
        // to unload it.
        target->set_mainTexture(tex);
        if (takeSize) target->SetDimensions(tex->width(), tex->height());
      },
      0);
}

void PlunderDetailPopup::Start() {
  // Testing mFrame keeps a second scroll from being created under the same root.
  if (_frameRoot && !mFrame) {
    mFrame = ScrollFrame::Create(_frameRoot.get());
    if (mFrame) {
      mFrame->ResizeHeight(kFrameHeight);
      // The scroll's close button takes the same way out as the back key.
      mFrame->OnButtonCloseClick(engine::Bind(this, [](PlunderDetailPopup* self, GameObject*) { self->onBackKey(); }));
      mFrame->SetTitleText(LanguageUtil::Get("Plunder_TokenDetail"));
    }
  }
  PanelBase::Start();
  auto* backgrounds = ConfigTable<BackgroundTexConfig>();
  const std::string path = backgrounds ? backgrounds->GetTexPath(kDetailBackground) : std::string();
  // Read as x, y, width and height, this shows the middle of the picture: from 0.05 to 0.95 across
  // and from 0.2 to 0.8 upwards.
  if (_background) _background->set_uvRect({0.05f, 0.2f, 0.9f, 0.6f});
  // If the config table is absent the path is empty, and no load is started.
  if (!path.empty()) load(path, _background, false);
}

// Formats an attribute's value. A percentage is stored in hundredths of a percent and shown with
// no more decimals than it needs: 1200 gives 12%, 1250 gives 12.5% and 1234 gives 12.34%. Other
// values are printed as they are.
std::string PlunderDetailPopup::calcValue(bool isPercent, int value) {
  if (!isPercent) return std::to_string(value);
  const char* format = value % 100 == 0 ? "%.0f%%" : value % 10 == 0 ? "%.1f%%" : "%.2f%%";
  // Large enough for any int: the longest result, -21474836.48%, has 13 characters.
  char text[32];
  std::snprintf(text, sizeof(text), format, static_cast<double>(value) * 0.01);
  return text;
}

// Joins the names of the given hero series, each in the colour of the first hero in its row, and
// puts them into the condition text. An id without a row is skipped, but a series whose first hero
// cannot be found makes the whole result empty.
std::string PlunderDetailPopup::getExclusiveCondition(const std::vector<int>& seriesIds) {
  auto* series = ConfigTable<HeroSeriesConfig>();
  auto* heroes = ConfigTable<HeroConfig>();
  std::string joined;
  for (int id : seriesIds) {
    const HeroSeriesConfigData* row = series ? series->getHeroSeriesConfigData(id) : nullptr;
    if (row == nullptr) continue;
    const HeroConfigData* hero =
        heroes && !row->heroIds.empty() ? heroes->getHeroConfigData(row->heroIds.front()) : nullptr;
    if (hero == nullptr) return {};
    // In the label's markup [-] ends the colour begun before the name, so the separator that
    // follows can have its own.
    joined += ConstDefine::GetColorString(hero->color) + row->seriesName + "[-]" +
              LanguageUtil::Get("Common_Color", {"5b3124", LanguageUtil::Get("Common_Cn_Pause")});
  }
  return textutil::Format(LanguageUtil::Get("TokenPopup_Condition"), {joined});
}

void PlunderDetailPopup::initialize(const BundlePtr& bundle) {
  if (!bundle) return;
  const int tokenId = bundle->getValue<int>("TokenId");
  const int level = bundle->getValue<int>("TokenLevel");
  auto* defines = ConfigTable<TokenDefineConfig>();
  auto* tokens = ConfigTable<TokenConfig>();
  const auto* define = defines ? defines->getTokenDefineConfig(tokenId) : nullptr;
  const ItemConfigData* item = plunder::ItemRow(tokenId);
  const auto* row = tokens ? tokens->getTokenConfig(tokenId, level) : nullptr;
  // The definition gives the highest level, the item row the name, description and picture, and
  // the token row the values at this level. All three are needed, so nothing is written if one is
  // missing.
  if (define == nullptr || item == nullptr || row == nullptr) return;
  if (_baseInfo) {
    // A keepsake whose first attribute type is 0 or less has no attribute to show; the line then
    // gives the experience it is worth in upgrading.
    if (row->type1() <= 0) {
      _baseInfo->set_text(LanguageUtil::Get("Token_EXPToken", {row->upgradeexp()}));
    } else {
      auto* attributes = ConfigTable<ProperityConfig>();
      const ProperityConfigData* attr = attributes ? attributes->getProperity(row->type1()) : nullptr;
      if (attr == nullptr) return;
      // The attribute's own row decides how the value is written: with properityPercentage 1 a
      // value1 of 1250 reads 12.5%, otherwise 1250.
      _baseInfo->set_text(LanguageUtil::Get(
          "EquipProps_PropsValue1", {attr->properityName, calcValue(attr->properityPercentage == 1, row->value1())}));
    }
  }
  // The name line combines three values: the item's name, the level asked for and the highest
  // level from the definition.
  if (_tokenName)
    _tokenName->set_text(textutil::Format(LanguageUtil::Get("Plunder_TokenDetailName"),
                                          {item->ItemName, std::to_string(level), std::to_string(define->maxlevel())}));
  if (_description) _description->set_text(item->ItemDescription());
  load(item->ItemResBig, _tex, true);
}

bool PlunderDetailPopup::onBackKey() {
  PanelManager::Instance().ClosePopup(gameObject());
  return true;
}

// mDestroy is set for loads still under way: their callbacks see it and release the texture
// themselves. The two calls after it release what has already reached the widgets. Together they
// cover a texture whether it comes before or after the popup closes.
void PlunderDetailPopup::OnDestroy() {
  mDestroy = true;
  if (_tex) plunder::UnloadShown(_tex->mainTexture());
  if (_background) plunder::UnloadShown(_background->mainTexture());
}

// ---- A held fragment

void PlunderFragmentDetailPopup::RegisterPrefab() { engine::Resources::RegisterPrefab(kPath, BuildFragmentDetail); }

void PlunderFragmentDetailPopup::VisitRefs(engine::RefVisitor& v) {
  PanelBase::VisitRefs(v);
  v.Visit(ItemName);
  v.Visit(ItemNum);
  v.Visit(CardRoot);
  for (auto* r : {&btnClose, &btnYes, &Tip}) v.Visit(*r);
}

void PlunderFragmentDetailPopup::Start() {
  // The cross and the OK button both just close; this popup has nothing to confirm.
  for (auto* b : {&btnClose, &btnYes}) uikit::OnClick(*b, this, &PlunderFragmentDetailPopup::onClose);
  PanelBase::Start();
}

// Shows the fragment's card, name and count. Without a bundle it returns at once and the builder's
// empty labels remain.
void PlunderFragmentDetailPopup::initialize(const BundlePtr& bundle) {
  if (!bundle) return;
  mItemId = bundle->getValue<int>("ItemId");
  ItemCard* card = ItemCard::createItemCard(ItemCard::CardSize::Small);
  if (card) {
    // The id goes in before the name and colour are read, because both are taken from the card.
    card->set_FragmentId(mItemId);
    plunder::Place(card->transform(), CardRoot.get());
    UIWidgetDepthFixer::setBaseDepth(card->gameObject(), 5);
    if (ItemName) {
      ItemName->set_text(card->CardName());
      ItemName->set_color(ConstDefine::GetColor(card->CardColor()));
    }
  }
  // The tip appears when Enable is false, which is what HeldBundle sends.
  pvp::Show(Tip, !bundle->getValue<bool>("Enable"));
  if (ItemNum) ItemNum->set_text(LanguageUtil::Get("Plunder_FragNum", {bundle->getValue<int>("FragNum")}));
  mPlunder = bundle->getValue<bool>("Plunder");
}

void PlunderFragmentDetailPopup::onClose() { PanelManager::Instance().ClosePopup(gameObject()); }

bool PlunderFragmentDetailPopup::onBackKey() {
  onClose();
  return true;
}

// Has two branches. With mPlunder set, the fragment's row gives the id of the keepsake it belongs
// to, which is what PlunderEnter takes, and the popup closes. Otherwise it asks for targets by the
// fragment's own id and stays open; mStatus then blocks a repeated request. In both branches a
// running guide is moved on after the request is sent.
void PlunderFragmentDetailPopup::onPlunder() {
  if (mPlunder) {
    auto* fragments = ConfigTable<FragmentConfig>();
    const FragmentData* row = fragments ? fragments->getFragmentData(mItemId) : nullptr;
    if (row == nullptr) return;
    Request().PlunderEnter(row->itemId);
    if (Guiding()) MsgManager::Instance().SendMsg(MsgID::GUIDE_NEXT);
    onClose();
    return;
  }
  if (!mStatus) return;
  Request().PlunderGetTarget(mItemId, 11013);
  if (Guiding()) MsgManager::Instance().SendMsg(MsgID::GUIDE_NEXT);
  mStatus = false;
}

// ---- The alert

void PlunderAlertPopup::RegisterPrefab() { engine::Resources::RegisterPrefab(kPath, BuildAlert); }

void PlunderAlertPopup::VisitRefs(engine::RefVisitor& v) {
  PanelBase::VisitRefs(v);
  v.Visit(_btnOk);
  v.Visit(_btnCancel);
  v.Visit(_tex);
  v.Visit(_content);
  v.Visit(_leftBtnlabel);
  v.Visit(_rightBtnlabel);
}

void PlunderAlertPopup::Start() {
  engine::Ref<PlunderAlertPopup> self(this);
  uikit::OnClick(_btnOk, this, &PlunderAlertPopup::clickOk);
  uikit::OnClick(_btnCancel, this, &PlunderAlertPopup::clickCancel);
  // The callback holds the widget by a Ref of its own, so it can test the widget separately from
  // the popup.
  engine::Ref<uikit::UITexture> tex = _tex;
  TextureLoader::Load<int>(
      kPicture,
      [self, tex](engine::Texture2D* t, int) {
        if (t == nullptr) return;
        // a texture that comes after the popup is gone is released
        if (!self || self->mDestroy || !tex) {
          TextureLoader::Unload(t);
          return;
        }
        tex->set_mainTexture(t);
        // The widget takes the picture's own size; the builder left room for 256 by 256.
        tex->SetDimensions(t->width(), t->height());
      },
      0);
  PanelBase::Start();
}

void PlunderAlertPopup::initialize(const BundlePtr& bundle) {
  // Opened without a bundle, the buttons still say what they do.
  auto text = [&bundle](const char* key, const char* fallback) {
    // The caller's caption wins if the bundle has the key; otherwise the common Cancel or OK text
    // is used. Each button is decided separately, so a caller may rename just one.
    return bundle && bundle->contains(key) ? bundle->getValue<std::string>(key) : LanguageUtil::Get(fallback);
  };
  if (_leftBtnlabel) _leftBtnlabel->set_text(text("LeftButtonLabel", "Common_Cancel"));
  if (_rightBtnlabel) _rightBtnlabel->set_text(text("RightButtonLabel", "Common_OK"));
  if (!bundle) return;
  // The callback is optional. Without one, OK does the same as Cancel.
  if (bundle->contains("Callback")) mCallback = bundle->getValue<FCallBack>("Callback");
  if (_content) _content->set_text(bundle->getValue<std::string>("Content"));
}

// The callback runs before the popup closes, so it must be ready to find the alert still open.
void PlunderAlertPopup::clickOk() {
  if (mCallback) mCallback();
  onBackKey();
}

// Cancel and the back key close without running the callback; OK is the one way to it.
void PlunderAlertPopup::clickCancel() { onBackKey(); }

bool PlunderAlertPopup::onBackKey() {
  PanelManager::Instance().ClosePopup(gameObject());
  return true;
}

void PlunderAlertPopup::OnDestroy() {
  // Set before the unload, as in the detail popup: a picture still loading is then released by its
  // own callback in Start, and the next line deals with one already shown.
  mDestroy = true;
  if (_tex) plunder::UnloadShown(_tex->mainTexture());
}
