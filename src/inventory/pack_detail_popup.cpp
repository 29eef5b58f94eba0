/*
 * Decides what a tapped bag item opens, then fills that popup and wires its buttons. The static
 * showDetailPopup overloads come first: they turn a grid into a DetailData, or into an AmountData
 * for a box, and hand it to PanelManager in a bundle. The panel's initialize then passes the
 * bundle to setData, which fills the labels, asks setRightAction for the right button's behaviour
 * and installs the sale on the left one. The two button callbacks are the state that links setData
 * with later taps, and they hold copied values, since the grid they came from may not outlive the
 * call.
 */
#include "inventory/pack_detail_popup.h"

#include "config/proto_manager.h"
#include "config/tables/game_consts.h"
#include "config/tables/gem_glyph.h"
#include "config/tables/item.h"
#include "config/tables/item_kind.h"
#include "config/tables/module_unlock.h"
#include "config_rows/module_unlock_config.pb.h"
#include "core/language_util.h"
#include "core/textutil/cs_format.h"
#include "engine/debug.h"
#include "handlers/item_receive.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "net/request_access.h"
#include "player/model/pack_data.h"
#include "player/model/player_data.h"
#include "hud/hud_services.h"
#include "inventory/inventory_services.h"
#include "inventory/sell_popup.h"
#include "ui/overlay/toast_data.h"
#include "ui/panel_manager.h"
#include "uikit/ui_event_listener.h"
#include "ui/overlay/toasts.h"

namespace {

using net_access::Request;

BundlePtr TeamTab(const char* posKey, int type) {
  auto b = std::make_shared<Bundle>();
  b->setValue(posKey, 0);
  b->setValue("type", type);
  return b;
}

// The type varies with the item that leads here: 1 for ExpPill, 2 for JingL, equipment and tokens,
// 4 for Xinji.
void OpenTeam(int type) { PanelManager::Instance().ShowPopup("panels/HeroTeamPopup", TeamTab("teamPos", type)); }

void Log(const std::string& text) { engine::Debug::Log(text); }

}  // namespace

// ---- PackDetailItem

std::string PackDetailItem::setData(int id, int infoId, int type, int num, const std::vector<AttrPair>& attrs,
                                    int pos) {
  // Has to come first, because setItem makes the card whose description is read on the next line.
  setItem(id, infoId, type, num, pos);
  std::string text = card() ? card()->CardDetail() : std::string();
  // Attribute values fill the numbered places of the description: "Attack +{0}" with one attribute
  // of 45 becomes "Attack +45". With no attributes the text skips Format and is returned as the
  // card gave it.
  if (!attrs.empty()) {
    std::vector<std::string> values;
    for (size_t j = 0; j < attrs.size(); ++j) {
      values.push_back(std::to_string(attrs[j].value));
      // There may be more attributes than label rows. The surplus values still reach the
      // description, but have no row of their own.
      if (j < _attrsMap.size() && _attrsMap[j]) {
        _attrsMap[j]->gameObject()->SetActive(true);
        _attrsMap[j]->set_text(std::to_string(attrs[j].value));
      }
    }
    text = textutil::Format(text, values);
  }
  // Rows past the last attribute are hidden, so that values of an earlier item do not stay on
  // view. With one attribute and four rows this hides rows 1 to 3; with more attributes than rows
  // it does nothing.
  for (size_t j = attrs.size(); j < _attrsMap.size(); ++j)
    if (_attrsMap[j]) _attrsMap[j]->gameObject()->SetActive(false);
  return text;
}

// ---- PackDetailPopup: opening rules

int PackDetailPopup::useLimit(int /*id*/, int num, int related, int& relatedNum) {
  // Set before the early return, so the caller reads 0 when no related item is needed.
  relatedNum = 0;
  // A related id of 0 or less means the item needs nothing else, so the whole stack can be used.
  if (related <= 0) return num;
  relatedNum = PackData::Instance().GetPropNumById(related);
  if (relatedNum <= 0) return 0;
  // One related item is spent per use, so the smaller count is the limit: 5 boxes with 3 keys give
  // 3, and 2 boxes with 9 keys give 2. Without a key the line above has already returned 0.
  return std::min(relatedNum, num);
}

void PackDetailPopup::showDetailPopup(int itemId, int pos, int itemNum) {
  // The pack's own grid wins whenever the position is filled; itemId and itemNum then go unused,
  // and the popup shows what lies there now.
  if (const module_props::PBPropsGrid2* grid = PackData::Instance().GetPropByPos(pos)) {
    showDetailPopup(grid);
    return;
  }
  // A temporary grid stands in for an item that has left the pack. It lives on the stack, which is
  // enough because the other overload copies what it needs before returning. The mark in pos makes
  // that overload skip the item table.
  module_props::PBPropsGrid2 alone;
  alone.set_pos(kNotInPack);
  auto* info = alone.mutable_props()->mutable_props_info();
  info->set_props_info_id(itemId);
  info->set_props_num(itemNum);
  info->set_props_type(6);
  showDetailPopup(&alone);
}

void PackDetailPopup::showDetailPopup(const module_props::PBPropsGrid2* prop) {
  if (!prop) return;
  const auto& info = prop->props().props_info();
  // The kind stays PlunderFragment for a grid marked kNotInPack. For a grid in the pack the item
  // row decides, and without a row nothing opens.
  int kind = static_cast<int>(ItemType::PlunderFragment);
  if (prop->pos() != kNotInPack) {
    auto* items = ProtoManager::Instance().getProto<ItemConfig>();
    const ItemConfigData* row = items ? items->getItemConfigData(info.props_info_id()) : nullptr;
    if (!row) return;
    kind = row->ItemType;
  }
  if (kind == static_cast<int>(ItemType::Item)) {
    auto* others = ProtoManager::Instance().getProto<OtherConfig>();
    OtherConfigData* other = others ? others->getOtherData(info.props_info_id()) : nullptr;
    // A plain item gets its use from its row in the other table, so without that row there would
    // be no action to offer and no popup opens.
    if (!other) return;
    // Boxes leave this method here in either case: with something to open they get the amount
    // popup, otherwise a request about the related goods goes out. The detail popup below is
    // therefore not reached for them.
    if (other->otherType == OtherType::Box) {
      int held = 0;
      const int usable = useLimit(0, info.props_num(), other->related, held);
      if (usable <= 0) {
        Request().ShopGetGoodsInfoByInfoId(other->related);
        return;
      }
      auto data = std::make_shared<AmountData>();
      // The selectable amount is the limit from useLimit, while propNum keeps the full stack. With
      // 5 boxes and 3 keys realNum is 3, propNum 5 and relatedNum 3.
      data->realNum = usable;
      data->propId = info.props_info_id();
      data->propType = info.props_type();
      data->propNum = info.props_num();
      data->relatedId = other->related;
      data->relatedType = info.props_type();
      data->relatedNum = held;
      data->btnTitle = LanguageUtil::Get("Select_Amount_Use");
      data->tip = LanguageUtil::Get("Select_Amount_Tip_Use", std::vector<std::string>{other->name()});
      // Copied out so that the callback, which runs after the player has chosen, does not hold on
      // to the grid pointer.
      const int pos = prop->pos();
      data->selected = [pos](int32_t amount) { Request().ItemUse(pos, amount); };
      auto bundle = std::make_shared<Bundle>();
      bundle->setValue("UseData", data);
      PanelManager::Instance().ShowPopup(SelectAmountPopup::kPath, bundle);
      return;
    }
  }
  auto data = std::make_shared<DetailData>();
  data->num = info.props_num();
  data->itemType = kind;
  data->id = info.props_id();
  data->infoId = info.props_info_id();
  data->type = info.props_type();
  data->pos = prop->pos();
  if (kind == static_cast<int>(ItemType::Glyph)) {
    auto* glyphs = ProtoManager::Instance().getProto<GlyphConfig>();
    // Glyph attributes depend on level as well as id, and props_param1 supplies the level. If the
    // table has no such pair the popup stays shut.
    const GlyphData* glyph = glyphs ? glyphs->GetGlyphData(info.props_info_id(), info.props_param1()) : nullptr;
    if (!glyph) return;
    data->attrs = glyph->pairValues;
  }
  // The price is for the whole stack: 10 a piece for 3 pieces gives 30. Its sign matters later, as
  // setData reads a negative price as a buying price and 0 as not for sale.
  data->price = SellPopup::CheckPrice(*prop) * data->num;
  data->priceType = 2;
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("DetailData", data);
  PanelManager::Instance().ShowPopup(kPath, bundle);
}

// ---- PackDetailPopup: the popup

void PackDetailPopup::VisitRefs(engine::RefVisitor& v) {
  // The base's references go first, then those this class declares. A new engine::Ref member needs
  // its own Visit line here.
  PanelBase::VisitRefs(v);
  v.Visit(_priceNum);
  v.Visit(_priceLabel);
  v.Visit(_detail);
  v.Visit(_priceIcon);
  v.Visit(_btnRightLabel);
  v.Visit(_btnLeftLabel);
  v.Visit(_item);
  for (auto* r : {&_btnClose, &_btnCustomLeft, &_btnCustomRight, &_notForSale}) v.Visit(*r);
}

void PackDetailPopup::Start() {
  if (_btnClose) uikit::OnClick(_btnClose.get(), this, [](PackDetailPopup* self) { self->onBackKey(); });
  uikit::OnClick(_btnCustomLeft.get(), this, &PackDetailPopup::onLeft);
  uikit::OnClick(_btnCustomRight.get(), this, &PackDetailPopup::onRight);
  PanelBase::Start();
}

bool PackDetailPopup::onBackKey() {
  PanelManager::Instance().ClosePopup(gameObject());
  return true;
}

void PackDetailPopup::onRight() {
  // The callback runs first and its result decides whether the popup closes. False keeps it open,
  // as for souls and glyphs, and a kind without an action leaves the callback empty, so the tap
  // does nothing.
  if (mBtnRightCustomCallback && mBtnRightCustomCallback()) PanelManager::Instance().ClosePopup(gameObject());
}

void PackDetailPopup::onLeft() {
  // No result to test here, because the sale callback closes the popup by itself.
  if (mBtnLeftCustomCallback) mBtnLeftCustomCallback();
}

void PackDetailPopup::setData(const BundlePtr& bundle) {
  // Puts the buttons back to their two-button layout. An item without a left button hides that one
  // and moves the right one to the middle, so both have to be undone before the new item is laid
  // out.
  if (_btnCustomLeft) {
    _btnCustomLeft->SetActive(true);
    _btnCustomLeft->transform()->set_localPosition(engine::Vector3(-90, -120, 0));
  }
  if (_btnCustomRight) {
    _btnCustomRight->SetActive(true);
    _btnCustomRight->transform()->set_localPosition(engine::Vector3(90, -120, 0));
  }
  if (_priceNum) _priceNum->gameObject()->SetActive(true);
  if (_priceLabel) _priceLabel->gameObject()->SetActive(true);
  // Cleared before the data is checked, so that missing data, or a kind without an action, cannot
  // leave the previous item's callbacks behind the buttons.
  mBtnRightCustomCallback = nullptr;
  mBtnLeftCustomCallback = nullptr;
  auto data = bundle ? bundle->getValue<std::shared_ptr<DetailData>>("DetailData") : nullptr;
  if (!data) {
    engine::Debug::LogError("PackDetailPopup opened without \"DetailData\"");
    return;
  }
  // The card is given -1 for its position. The actions on the buttons use data->pos, not the
  // position kept in the card cell.
  const std::string detail = _item ? _item->setData(data->id, data->infoId, data->type, data->num, data->attrs, -1)
                                   : std::string();
  if (_detail) _detail->set_text(detail);
  // Both strings go into setRightAction by reference and may come back changed. An emptied left
  // means there is no sale button, and right is the part of the text key after "Pack_".
  std::string left = "Pack_Sell";
  std::string right = pack_names::ItemTypeName(data->itemType);
  setRightAction(*data, left, right);
  bool notForSale = false;
  if (data->price != 0) {
    // The sign only selects the caption, so the figure is shown without it: a price of -50 appears
    // as 50 under the buying caption.
    if (_priceNum) _priceNum->set_text(std::to_string(std::abs(data->price)));
    if (_priceLabel)
      _priceLabel->set_text(LanguageUtil::Get(data->price < 0 ? "Pack_Detail_Buy_Price" : "Pack_Detail_Sell_Price"));
    if (_priceIcon) _priceIcon->set_spriteName(ConsumeIcon::getIconName(data->priceType));
  } else {
    // The parent is switched off rather than the label, so whatever else sits under it disappears
    // along with the figure and caption.
    for (uikit::UILabel* l : {_priceLabel.get(), _priceNum.get()})
      if (l && l->transform()->parent()) l->transform()->parent()->gameObject()->SetActive(false);
    notForSale = true;
  }
  if (_notForSale) _notForSale->SetActive(notForSale);
  bool leftHidden = false;
  if (left == "Pack_Sell") {
    // The position is copied and the popup is held through a Ref, since the callback may run when
    // the popup no longer exists. The Ref is tested before the close for that reason.
    const int pos = data->pos;
    engine::Ref<PackDetailPopup> self(this);
    mBtnLeftCustomCallback = [self, pos] {
      // the sale goes out even when the popup is gone
      ItemReceive::MultiSell({pos});
      if (self) PanelManager::Instance().ClosePopup(self->gameObject());
    };
    leftHidden = notForSale;
  } else {
    // Reached when setRightAction emptied left, as it does for tokens, fragments and gems. The
    // left callback stays empty in this branch.
    leftHidden = left.empty() || notForSale;
  }
  if (_btnCustomLeft && leftHidden) _btnCustomLeft->SetActive(false);
  if (_btnLeftLabel) _btnLeftLabel->set_text(LanguageUtil::Get(left));
  // A lone right button is centred by changing x alone, from 90 to 0; height and depth stay as
  // they were.
  if (leftHidden && _btnCustomRight) {
    engine::Vector3 p = _btnCustomRight->transform()->localPosition();
    _btnCustomRight->transform()->set_localPosition(engine::Vector3(0, p.y, p.z));
  }
  if (_btnRightLabel) _btnRightLabel->set_text(LanguageUtil::Get("Pack_" + right));
}

void PackDetailPopup::setRightAction(const DetailData& data, std::string& left, std::string& right) {
  const std::string text = LanguageUtil::Get("Pack_" + right);
  // Turns a plain action into a callback that reports true, so onRight closes the popup after the
  // action has run. A null action gives a button that merely closes.
  const auto closes = [](std::function<void()> f) -> OnBtnCustomRightClick {
    return [f = std::move(f)] {
      if (f) f();
      return true;
    };
  };
  // Gives a button that writes its caption to the log and takes the close decision from its
  // argument.
  const auto logs = [text](bool close) -> OnBtnCustomRightClick {
    return [text, close] {
      Log(text);
      return close;
    };
  };
  switch (static_cast<ItemType>(data.itemType)) {
    case ItemType::Item: {
      auto* others = ProtoManager::Instance().getProto<OtherConfig>();
      OtherConfigData* other = others ? others->getOtherData(data.infoId) : nullptr;
      const int use = other ? static_cast<int>(other->otherType) : -1;
      // For a plain item the use replaces the kind as the caption: an item of use Consume changes
      // right from "Item" to "Consume", and so the key from "Pack_Item" to "Pack_Consume".
      right = pack_names::OtherTypeName(use);
      const std::string useText = LanguageUtil::Get("Pack_" + right);
      const auto useLogs = [useText] {
        return [useText] {
          Log(useText);
          return true;
        };
      };
      const int pos = data.pos;
      switch (static_cast<OtherType>(use)) {
        case OtherType::Default: mBtnRightCustomCallback = closes(nullptr); break;
        // One tap uses a single piece, however large the stack is.
        case OtherType::Consume: mBtnRightCustomCallback = closes([pos] { Request().ItemUse(pos, 1); }); break;
        case OtherType::Plunder: mBtnRightCustomCallback = closes([] { Request().PlunderEnter(0); }); break;
        case OtherType::ShopRefresh:
          mBtnRightCustomCallback = closes([] { Request().shopGetInfo(module_shop::SHOP_TYPE_MYSTICAL, 2); });
          break;
        case OtherType::Recruit:
          mBtnRightCustomCallback = closes([] { Request().shopGetInfo(module_shop::SHOP_TYPE_NONE, 7); });
          break;
        case OtherType::EvolutionPill:
        case OtherType::QingAnSpecil:
        case OtherType::FaceTicket:
        case OtherType::FaceTicketFrag:
        case OtherType::TurnCardFlow: mBtnRightCustomCallback = useLogs(); break;
        case OtherType::SweepPapaer:
          mBtnRightCustomCallback = closes([] { PanelManager::Instance().ChangePanel("panels/HeDengPanel", nullptr); });
          break;
        case OtherType::ExpPill: mBtnRightCustomCallback = closes([] { OpenTeam(1); }); break;
        case OtherType::Xinji: mBtnRightCustomCallback = closes([] { OpenTeam(4); }); break;
        case OtherType::JingL: mBtnRightCustomCallback = closes([] { OpenTeam(2); }); break;
        case OtherType::ForbiddenCity:
          mBtnRightCustomCallback = closes([] { HudServices::features().EnterPalace(0, nullptr); });
          break;
        case OtherType::KungfuShop: mBtnRightCustomCallback = closes([] { Request().KungfuShopGoodsReq(); }); break;
        case OtherType::ArenaShop: mBtnRightCustomCallback = closes([] { Request().ArenaShopGoodsReq(); }); break;
        case OtherType::GuildShop: mBtnRightCustomCallback = closes([] { Request().GuildShopGoodsReq(); }); break;
        case OtherType::LoudSpeaker:
          mBtnRightCustomCallback = closes([] { PanelManager::Instance().ShowPopup("panels/LoudSpeakerPopup", nullptr); });
          break;
        case OtherType::Qinpu:
          mBtnRightCustomCallback = closes([] { InventoryServices::features().ShowQinpuPanel(); });
          break;
        // Uses without a case leave the callback empty. Box is among them, but showDetailPopup has
        // sent boxes to the amount popup before this point.
        default: break;
      }
      break;
    }
    case ItemType::Equip:
    case ItemType::Token:
      // Equipment and tokens share the right action. The token loses its sale button, while
      // equipment keeps it unless its price is 0.
      if (data.itemType == static_cast<int>(ItemType::Token)) left.clear();
      mBtnRightCustomCallback = closes([] { OpenTeam(2); });
      break;
    case ItemType::Soul:
    case ItemType::Glyph: mBtnRightCustomCallback = logs(false); break;
    case ItemType::PlunderFragment:
      left.clear();
      mBtnRightCustomCallback = closes([] { Request().PlunderEnter(0); });
      break;
    case ItemType::Gem:
      left.clear();
      mBtnRightCustomCallback = closes([] {
        const int openLevel = ProtoManager::Instance().getProto<ModuleUnlockConfig>()
                                  ? ProtoManager::Instance().getProto<ModuleUnlockConfig>()->GetModuleUnlock("JEWEL_UNLOCK_POS1")->openlevel()
                                  : ModuleUnlockConfig::kFallbackOpenLevel;
        // The level is read at the tap, not when the popup opens. With an opening level of 20 a
        // player at 12 gets the toast, and one at exactly 20 gets the team popup. The detail popup
        // closes in both cases, because closes reports true.
        if (PlayerData::Instance().level < openLevel) {
          ToastText(LanguageUtil::Get("Common_Unlock", std::vector<std::string>{std::to_string(openLevel)}));
        } else {
          PanelManager::Instance().ShowPopup("panels/HeroTeamPopup", TeamTab("teampos", 3));
        }
      });
      break;
    case ItemType::Blueprint:
    case ItemType::Stuff: mBtnRightCustomCallback = closes(nullptr); break;
    default: break;
  }
}
