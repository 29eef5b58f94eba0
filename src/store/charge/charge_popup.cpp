/*
 * Builds and refreshes the recharge screen. Server data reaches ChargePopup through initialize or
 * a charge-status message, is copied into mRes and drawn by InitInfo, which feeds the VIP strip,
 * the row list, the logo and the daily rewards. GridListPart sorts the packs and refills the
 * existing rows when their number still fits, or else destroys and rebuilds them. A tap runs from
 * the callback stored in a GridPrefab row to GridListPart::onCharge, which starts the platform
 * payment. ChargeAdaptFix works apart from this data and stretches the list to the screen height
 * from positions it captures once.
 */
#include "store/charge/charge_popup.h"

#include <algorithm>

#include "config/proto_manager.h"
#include "config/tables/game_consts.h"
#include "config/tables/vip.h"
#include "core/language_util.h"
#include "core/msg_id.h"
#include "core/time_util.h"
#include "drop/module_drop.pb.h"
#include "engine/bound_call.h"
#include "engine/box_collider.h"
#include "engine/debug.h"
#include "engine/instantiate.h"
#include "inventory/pack_item_base.h"
#include "login/bridge/platform_interface.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "player/activity/active_data.h"
#include "player/model/player_data.h"
#include "props/module_props.pb.h"
#include "store/vip/vip_sprites.h"
#include "ui/overlay/item_tips.h"
#include "ui/panel_manager.h"
#include "ui/ui_config.h"
#include "uikit/ui_event_listener.h"
#include "widgets/cards/card_base.h"
#include "widgets/cards/card_creater.h"
#include "widgets/controls/ui_widget_depth_fixer.h"
#include "ui/overlay/toasts.h"

namespace {

// The clamp on t holds results between a and b, so a screen outside the fitted range gets the
// layout of the nearer end.
float Lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

}  // namespace

// Splits with integer division and pads the rest to two digits: 2500 gives "25", 648 gives "6.48"
// and 605 gives "6.05", which would read "6.5" without the padding.
std::string YuanText(int32_t cents) {
  if (cents % 100 == 0) return std::to_string(cents / 100);
  const int32_t rest = cents % 100;
  return std::to_string(cents / 100) + "." + (rest < 10 ? "0" : "") + std::to_string(rest);
}

// ---- GridPrefab

GridPrefab::GridPrefab(const GridPrefab& o)
    : engine::Behaviour(o),
      mTitle(o.mTitle),
      mDes1(o.mDes1),
      mPrice(o.mPrice),
      _multi(o._multi),
      _cardRoot(o._cardRoot),
      _dragRoot(o._dragRoot) {}

void GridPrefab::VisitRefs(engine::RefVisitor& v) {
  v.Visit(mTitle);
  v.Visit(mDes1);
  v.Visit(mPrice);
  v.Visit(_multi);
  v.Visit(_cardRoot);
  v.Visit(_dragRoot);
  // The card is made at run time but reported like the other references. The copy constructor
  // leaves it out, so a cloned row starts with no card and card id 0.
  v.Visit(mCard);
}

void GridPrefab::Start() {
  auto* listener = uikit::UIEventListener::Get(gameObject());
  // The row's own listener receives the press and drag events, so they are passed on to _dragRoot.
  // The receiving methods are named by string, which the compiler does not check if they are
  // renamed.
  listener->onPress = engine::Bind(this, [](GridPrefab* self, engine::GameObject*, bool pressed) {
    if (self->_dragRoot) self->_dragRoot->SendMessage("OnPress", pressed);
  });
  listener->onDrag = engine::Bind(this, [](GridPrefab* self, engine::GameObject*, engine::Vector2 delta) {
    if (self->_dragRoot) self->_dragRoot->SendMessage("OnDrag", delta);
  });
}

CardBase* GridPrefab::card() const { return mCard.get(); }

// Ten ids are set aside per diamond: 60 diamonds give 9000601 when recommended and 8000601 when
// not. A pack that loses its recommendation therefore needs another card. The two ranges stay
// apart while amounts are below 100000.
int32_t GridPrefab::CardIdOf(const module_charge::PBChargeItem& item) {
  return (item.recommend() >= 1 ? 9000000 : 8000000) + item.diamond_amount() * 10 + 1;
}

// Hands the card over without destroying it, so the caller must give it to another row or destroy
// it. Clearing mCardId lets a later createIcon build a new card here.
engine::Ref<CardBase> GridPrefab::TakeCard(int32_t& id) {
  id = mCardId;
  engine::Ref<CardBase> card = mCard;
  mCard = nullptr;
  mCardId = 0;
  return card;
}

// Takes a card that createIcon made for another row. Its collider and tip travel with it, so only
// the parent, position and scale are set. A null card changes nothing, and a card already in the
// row is destroyed first.
void GridPrefab::GiveCard(int32_t id, CardBase* card) {
  if (!card) return;
  if (mCard) engine::Object::DestroyImmediate(mCard->gameObject());
  mCard = card;
  mCardId = id;
  engine::Transform* t = card->gameObject()->transform();
  if (_cardRoot) t->SetParent(_cardRoot.get(), false);
  t->set_localPosition(engine::Vector3::zero());
  t->set_localScale(engine::Vector3::one());
}

// Puts the card of item id under _cardRoot and makes it pressable. If no card can be created, the
// row is left empty with card id 0, so the next call tries again.
void GridPrefab::createIcon(int32_t id) {
  // A row filled again for the same pack keeps its card.
  if (mCard && mCardId == id) return;
  // Destroyed at once, so the old card and the new one are never children of the root together.
  if (mCard) engine::Object::DestroyImmediate(mCard->gameObject());
  // Cleared before the creation that may fail; otherwise the row would go on naming the card just
  // destroyed.
  mCardId = 0;
  CardBase* card = CardCreater::CreateCard(id, id, 0);
  if (!card) return;
  mCard = card;
  mCardId = id;
  engine::GameObject* go = card->gameObject();
  if (_cardRoot) go->transform()->SetParent(_cardRoot.get(), false);
  go->transform()->set_localPosition(engine::Vector3::zero());
  go->transform()->set_localScale(engine::Vector3::one());
  // A collider that came with the card is reused, and its size and centre are overwritten either
  // way.
  auto* box = go->GetComponent<engine::BoxCollider>();
  if (!box) box = go->AddComponent<engine::BoxCollider>();
  box->size = {100, 100, 0};
  box->center = {0, 0, -3.0f};
  // The id is captured by value, so the tip stays right after the card moves to another row.
  TipManager::RegisterTipEvent(go, [id] { return id; });
  UIWidgetDepthFixer::setBaseDepth(go, 5);
}

void GridPrefab::Bind(onChargeClick click) {
  onCharge = std::move(click);
  // Assigned rather than added, so a row filled many times still answers a tap once.
  uikit::UIEventListener::Get(gameObject())->onClick = engine::Bind(this, &GridPrefab::OnClickItem);
}

// Fills the row from a pack and stores the values the payment needs. It may run again on a live
// row: each text is overwritten, and createIcon returns early if the picture item is unchanged.
void GridPrefab::InitInfo(const module_charge::PBChargeItem& item, onChargeClick click) {
  mDiamond = item.diamond_amount();
  mChargeId = item.item_id();
  mDes = LanguageUtil::Get("Charge_Title", {std::to_string(item.diamond_amount())});
  mName = ConsumeIcon::getConsumeName(3);
  if (mTitle) mTitle->set_text(mDes);
  if (mDes1) {
    // Without bonus diamonds the line states the pack's own amount. With a bonus it states the
    // bonus, in the first-charge wording if the pack is recommended.
    if (item.bind_diamond() <= 0) {
      mDes1->set_text(LanguageUtil::Get("Charge_NoneAdded", {std::to_string(item.diamond_amount())}));
    } else {
      mDes1->set_text(LanguageUtil::Get(item.recommend() > 0 ? "Charge_ContentFirst" : "Charge_Content",
                                        {std::to_string(item.bind_diamond())}));
    }
  }
  if (_multi) {
    // Badges exist for multipliers 2 and 3; another value, such as 4, gives an empty name and
    // hides the sprite.
    const std::string sprite = item.multi() == 2 ? "icon_redshuangbei" : item.multi() == 3 ? "icon_red3bei" : "";
    _multi->set_spriteName(sprite);
    _multi->gameObject()->SetActive(!sprite.empty());
  }
  // Kept unrounded in hundredths, because onCharge has to tell a whole-yuan price from a broken
  // one.
  mConsumeCents = item.consume();
  if (mPrice) mPrice->set_text(LanguageUtil::Get("Charge_yuan", {YuanText(mConsumeCents)}));
  createIcon(CardIdOf(item));
  Bind(std::move(click));
}

void GridPrefab::InitInfo(const module_charge::PBMonthCard& info, onChargeClick click) {
  mChargeId = info.item_id();
  // No record of the month card's activity: no card runs yet, and the row offers one (an empty
  // plate that starts nothing would leave the card unbuyable).
  const ActiveCell* active = ActiveData::Instance().getActive(module_define::ACTIVE_MONTH_CARD);
  // The first activity parameter is read as the card's expiry time. A missing record, missing
  // data, an empty list or a value below 1 all count as no running card, and param(0) is read only
  // after the size check.
  const bool notYet = !active || !active->ActiveOpenData || active->ActiveOpenData->param_size() == 0 ||
                      active->ActiveOpenData->param(0) < 1;
  mName = LanguageUtil::Get("Charge_DesMonth");
  mDes = LanguageUtil::Get("Charge_TitleMonth");
  if (mTitle) mTitle->set_text(mDes);
  if (mDes1) {
    if (notYet) {
      mDes1->set_text(LanguageUtil::Get("Charge_ContentMonthFirst", {std::to_string(info.diamond_amount()),
                                                                     std::to_string(info.daily_diamond())}));
    } else {
      // Widened before the multiplication: a present-day count of seconds such as 1700000000,
      // times 1000, does not fit in 32 bits.
      const int64_t expiry = static_cast<int64_t>(active->ActiveOpenData->param(0)) * 1000;
      mDes1->set_text(LanguageUtil::Get(
          "Charge_ContentMonth",
          {LanguageUtil::FormatTime(TimeUtil::getDateTime(expiry), LanguageUtil::Get("Charge_Month_DeadTimeFormat")),
           std::to_string(info.daily_diamond())}));
    }
  }
  mConsumeCents = info.consume();
  mDiamond = info.diamond_amount();
  if (mPrice) mPrice->set_text(LanguageUtil::Get("Charge_yuan", {YuanText(mConsumeCents)}));
  createIcon(module_props::NUMERICAL_MONTH_CARD);
  if (_multi) _multi->gameObject()->SetActive(false);
  Bind(std::move(click));
}

void GridPrefab::OnClickItem() {
  if (onCharge) onCharge(this);
}

// ---- GridListPart

GridListPart::GridListPart(const GridListPart& o)
    : engine::Behaviour(o), mGridPrefabs(o.mGridPrefabs), mRoot(o.mRoot) {}

// Recommended packs sort first, then smaller amounts. Two packs equal in both compare false either
// way, as a strict ordering requires, and the stable sort then keeps them in the order the server
// sent.
bool GridListPart::setSortByFirst(const module_charge::PBChargeItem& a, const module_charge::PBChargeItem& b) {
  const bool ra = a.recommend() > 0;
  const bool rb = b.recommend() > 0;
  if (ra != rb) return ra;
  return a.diamond_amount() < b.diamond_amount();
}

// Shows the given packs, with the month card on top when there is one. The sort reorders the
// caller's message itself, so both the refill and the rebuild below read the packs in display
// order. A null info empties the list.
void GridListPart::InitGridList(module_charge::PBChargeInfo* info, const module_charge::PBMonthCard* month) {
  if (info) std::stable_sort(info->mutable_charge_items()->begin(), info->mutable_charge_items()->end(), &setSortByFirst);
  if (RefillInPlace(info, month)) return;
  // CreateItem moves this offset down row by row, so a rebuild has to start again from the top.
  fHeight = 0;
  for (auto& row : mBuffObjs)
    if (row) engine::Object::Destroy(row.get());
  mBuffObjs.clear();
  mHasMonth = false;
  if (!info) return;
  // Remembered so that the next RefillInPlace can tell whether the first row is still a month
  // card.
  mHasMonth = month != nullptr;
  if (month) mBuffObjs.emplace_back(CreateItem(month, nullptr));
  // A row that could not be created is stored as null. RefillInPlace turns such a list down, so
  // the next update builds it again.
  for (const auto& item : info->charge_items()) mBuffObjs.emplace_back(CreateItem(nullptr, &item));
}

bool GridListPart::RefillInPlace(const module_charge::PBChargeInfo* info, const module_charge::PBMonthCard* month) {
  // A status push mostly repeats the packs shown: the rows are filled again where they stand
  // instead of built anew. A month card without its activity leaves its row as built, so that
  // row is only ever built.
  if (!info || mHasMonth != (month != nullptr) ||
      mBuffObjs.size() != static_cast<size_t>(info->charge_items_size()) + (month ? 1 : 0))
    return false;
  if (month && !ActiveData::Instance().getActive(module_define::ACTIVE_MONTH_CARD)) return false;
  // The rows are gathered before anything changes, so returning false here leaves the list intact
  // for the rebuild.
  std::vector<GridPrefab*> grids;
  for (const auto& row : mBuffObjs) {
    GridPrefab* grid = row ? row->GetComponent<GridPrefab>() : nullptr;
    if (!grid) return false;
    grids.push_back(grid);
  }
  // A payment ends a pack's first-charge bonus and moves the packs: a row whose pack changed
  // takes the card another row showed for its new picture item before one is made.
  std::vector<int32_t> ids;
  // Lines up with grids: the month card's id first, then one id per pack in sorted order.
  if (month) ids.push_back(module_props::NUMERICAL_MONTH_CARD);
  for (const auto& item : info->charge_items()) ids.push_back(GridPrefab::CardIdOf(item));
  std::vector<std::pair<int32_t, engine::Ref<CardBase>>> loose;
  // Every mismatched card is detached before one is handed out, because the card a row needs may
  // still sit in a later row. If recommended 60, recommended 600 and plain 7 become recommended
  // 600, plain 7 and plain 60, all three come loose, two are reused and the recommended 60 is left
  // over.
  for (size_t k = 0; k < grids.size(); ++k)
    if (grids[k]->cardId() != ids[k] && grids[k]->card()) {
      int32_t id = 0;
      engine::Ref<CardBase> card = grids[k]->TakeCard(id);
      loose.emplace_back(id, std::move(card));
    }
  for (size_t k = 0; k < grids.size(); ++k) {
    if (grids[k]->card()) continue;
    auto it = std::find_if(loose.begin(), loose.end(), [&](const auto& c) { return c.first == ids[k] && c.second; });
    if (it == loose.end()) continue;
    grids[k]->GiveCard(it->first, it->second.get());
    // Erased once given, so two rows with the same picture item cannot share one card.
    loose.erase(it);
  }
  // Cards that match no row are destroyed here, since no row refers to them any longer.
  for (auto& [id, card] : loose)
    if (card) engine::Object::DestroyImmediate(card->gameObject());
  // Cards are settled by now, so createIcon inside InitInfo returns early for matched rows and
  // makes a card only where none was found.
  size_t i = 0;
  if (month) grids[i++]->InitInfo(*month, &GridListPart::onCharge);
  for (const auto& item : info->charge_items()) grids[i++]->InitInfo(item, &GridListPart::onCharge);
  return true;
}

// Clones the row template and fills it from whichever argument is set; the month card wins if both
// are. Returns null without a template or a root.
engine::GameObject* GridListPart::CreateItem(const module_charge::PBMonthCard* month,
                                             const module_charge::PBChargeItem* item) {
  if (!mGridPrefabs || !mRoot) return nullptr;
  engine::GameObject* go = engine::Instantiate(mGridPrefabs.get(), mRoot->transform());
  go->SetActive(true);
  // The new row is not in the list yet, so the first one is named Pack0.
  go->set_name("Pack" + std::to_string(mBuffObjs.size()));
  go->transform()->set_localPosition({0, fHeight, 0});
  go->transform()->set_localScale(engine::Vector3::one());
  // Rows hang downwards, at 0, -150, -300 and so on.
  fHeight -= distance;
  if (auto* grid = go->GetComponent<GridPrefab>()) {
    if (month) {
      grid->InitInfo(*month, &GridListPart::onCharge);
    } else if (item) {
      grid->InitInfo(*item, &GridListPart::onCharge);
    }
  }
  return go;
}

// Static, so a row can hold it as a callback without a pointer to the list.
void GridListPart::onCharge(GridPrefab* grid) {
  if (!grid) return;
  // Sent before the bridge is looked up, so this request goes out even when no payment can start.
  NetManager::Instance().GameRequest().PlayerEnergyRefreshTime();
  PlatFormInterface* bridge = PlatFormInterface::Existing();
  if (!bridge) return;
  // Also catches the -1 a row holds before it is filled. A price of 600 goes on as 6 yuan, while
  // 648 is refused.
  if (grid->ConsumeCents() < 0 || grid->ConsumeCents() % 100 != 0) {
    // The payment takes whole yuan: a cut price would charge another amount than the one shown.
    engine::Debug::LogError("charge: the price of " + grid->ChargeId() + " (" + std::to_string(grid->ConsumeCents()) +
                            " hundredths) is not whole yuan; the purchase is not started");
    ToastKey("Charge_PriceRefused");
    return;
  }
  bridge->payment(grid->ChargeId(), grid->Name(), grid->Des(), std::to_string(grid->ConsumeCents() / 100),
                  std::to_string(grid->Diamond()));
}

// ---- VipChargePart

void VipChargePart::VisitRefs(engine::RefVisitor& v) {
  v.Visit(buttonDetail);
  v.Visit(VipTip);
  v.Visit(Exp);
  v.Visit(currentV);
  v.Visit(_consumeLabel);
}

void VipChargePart::Start() {
  if (!buttonDetail) return;
  uikit::UIEventListener::Get(buttonDetail.get())->onClick = [](engine::GameObject*) {
    NetManager::Instance().GameRequest().EnterVIPPage(-9999);
    PanelManager::Instance().ClosePopup(ChargePopup::kPath);
  };
  // Read once at start; a later change of isVipOpen does not reach the button from here.
  buttonDetail->SetActive(PlayerData::Instance().isVipOpen);
}

// Shows progress towards the next level and how much is missing. From level 60 on the experience
// is printed against itself and the tip is hidden.
void VipChargePart::ResetVipInfo(int32_t level, int32_t cExp, int32_t nExp) {
  auto num = [](int32_t a, int32_t b) {
    return LanguageUtil::Get("Common_Num1OfNum2", {std::to_string(a), std::to_string(b)});
  };
  if (level >= 60) {
    if (Exp) Exp->set_text(num(cExp, cExp));
    if (VipTip) VipTip->SetActive(false);
    return;
  }
  // With 1200 of 3000 the tip asks for 1800. With 120 of 100 the difference is negative, so the
  // label reads 120 of 120 and the tip is hidden, as it also is at exactly 0.
  const int32_t diff = nExp - cExp;
  if (Exp) Exp->set_text(diff < 0 ? num(cExp, cExp) : num(cExp, nExp));
  if (VipTip) VipTip->SetActive(diff > 0);
  if (currentV) currentV->set_spriteNames(vip_sprites::Names(level));
  // A label prints no sprite, so the currency stands in words where its icon was meant, as on the VIP page.
  if (_consumeLabel) {
    _consumeLabel->set_text(
        LanguageUtil::Get("Charge_AmountTip", {LanguageUtil::Get("Vip_Charge_Icon"), std::to_string(diff)}));
  }
}

// ---- ChargeAdaptFix

ChargeAdaptFix::ChargeAdaptFix(const ChargeAdaptFix& o)
    : engine::Behaviour(o), _panel(o._panel), topParts(o.topParts), bottomPart(o.bottomPart), uMirror(o.uMirror) {}

void ChargeAdaptFix::VisitRefs(engine::RefVisitor& v) {
  v.Visit(_panel);
  v.VisitAll(topParts);
  v.VisitAll(bottomPart);
  v.Visit(uMirror);
}

void ChargeAdaptFix::Start() {
  // The positions must be captured before the first fit and only then. A second capture would take
  // the shifted positions as the base and add the shift again.
  if (!havefix) InitInfo();
}

void ChargeAdaptFix::InitInfo() {
  havefix = true;
  tops.clear();
  bottoms.clear();
  // A missing part stores 0 to keep the indexes of the saved values in step with the part lists.
  for (const auto& t : topParts) tops.push_back(t ? t->localPosition().y : 0);
  for (const auto& b : bottomPart) bottoms.push_back(b ? b->localPosition().y : 0);
  height = _panel ? _panel->baseClipRegion().w : 0;
  fixPanelClippingSize();
}

void ChargeAdaptFix::fixPanelClippingSize() {
  UIConfig* config = GetComponentInParent<UIConfig>(true);
  // Without a UIConfig above, 640 by 960 gives t = 0, which is the captured layout unchanged.
  fixPanelClippingSize(config ? config->FixedScreenWidth() : 640.0f, config ? config->FixedScreenHeight() : 960.0f);
}

void ChargeAdaptFix::fixPanelClippingSize(float fixedWidth, float fixedHeight) {
  // At 1048 units t is 88 / 176 = 0.5: the clip grows by 100, the mirror becomes 880 high, top
  // parts rise by 95 and bottom parts sink by 95. All of it starts from captured or fixed values,
  // so repeated calls do not add up.
  const float t = (fixedHeight - 960.0f) / 176.0f;
  const float clip = Lerp(height, height + 200.0f, t);
  if (_panel) {
    engine::Vector4 region = _panel->baseClipRegion();
    region.z = fixedWidth;
    region.w = clip;
    _panel->set_baseClipRegion(region);
    // The collider follows the clip height, so the touch area covers the same stretch as the
    // visible list.
    if (auto* box = _panel->gameObject()->GetComponent<engine::BoxCollider>()) box->size = {580, clip, 1};
  }
  if (uMirror) uMirror->set_height(static_cast<int>(Lerp(780.0f, 980.0f, t)));
  for (size_t i = 0; i < topParts.size() && i < tops.size(); ++i) {
    if (!topParts[i]) continue;
    engine::Vector3 p = topParts[i]->localPosition();
    p.y = Lerp(tops[i], tops[i] + 190.0f, t);
    topParts[i]->set_localPosition(p);
  }
  for (size_t j = 0; j < bottomPart.size() && j < bottoms.size(); ++j) {
    if (!bottomPart[j]) continue;
    engine::Vector3 p = bottomPart[j]->localPosition();
    p.y = Lerp(bottoms[j], bottoms[j] - 190.0f, t);
    bottomPart[j]->set_localPosition(p);
  }
}

// ---- ChargePopup

ChargePopup::ChargePopup(const ChargePopup& o)
    : PanelBase(o), IMsgHandler(o),
      vVipPart(o.vVipPart),
      gridList(o.gridList),
      buttonBack(o.buttonBack),
      _btnAward(o._btnAward),
      _dailyAwardProto(o._dailyAwardProto),
      _dailyAwardRoot(o._dailyAwardRoot),
      _logo(o._logo) {}

ChargePopup::~ChargePopup() {
  // The manager holds a plain pointer to this popup, so it is withdrawn before the object goes.
  // The isInstance check keeps a shutdown from reaching for a manager that is already gone.
  if (MsgManager::isInstance()) MsgManager::Instance().RemoveMsgHandler(this);
}

void ChargePopup::VisitRefs(engine::RefVisitor& v) {
  PanelBase::VisitRefs(v);
  v.Visit(vVipPart);
  v.Visit(gridList);
  v.Visit(buttonBack);
  v.Visit(_btnAward);
  v.Visit(_dailyAwardProto);
  v.Visit(_dailyAwardRoot);
  v.Visit(_logo);
  v.VisitAll(mDailyAward);
}

void ChargePopup::Start() {
  if (buttonBack) uikit::UIEventListener::Get(buttonBack.get())->onClick = [](engine::GameObject*) {
    PanelManager::Instance().ClosePopup(kPath);
  };
  if (_btnAward) uikit::UIEventListener::Get(_btnAward.get())->onClick = [](engine::GameObject*) {
    auto bundle = std::make_shared<Bundle>();
    bundle->setValue("AwardId", 39);
    PanelManager::Instance().ShowPopup("panels/AwardPopup", bundle);
  };
  // The template stays hidden; createDailyAward switches on each clone.
  if (_dailyAwardProto) _dailyAwardProto->SetActive(false);
  MsgManager::Instance().AddMsgHandler(MsgID::CHARGE_STATUS_UPDATE, this);
  // The balance and VIP experience a payment brings come as role numbers after the status push.
  MsgManager::Instance().AddMsgHandler(MsgID::UPDATE_ROLE_BASE_INFO, this);
  PanelBase::Start();
}

void ChargePopup::initialize(const BundlePtr& bundle) {
  auto res = bundle && bundle->contains("Res") ? bundle->getValue<std::shared_ptr<module_charge::PBChargeEnterRes>>("Res")
                                               : nullptr;
  // Opening needs both the packs and the month card, while a later push, handled in HandleMessage,
  // needs the packs alone.
  if (!res || !res->has_charge() || !res->has_month_card()) return;
  // Copied because InitGridList sorts the packs in place, which would otherwise reorder the shared
  // message.
  mRes = *res;
  mHasData = true;
  InitInfo();
}

void ChargePopup::HandleMessage(int msgID, const BundlePtr& bundle) {
  // Handled before the bundle check, since this message reads the player data and may come without
  // a bundle.
  if (msgID == MsgID::UPDATE_ROLE_BASE_INFO) {
    const PlayerData& player = PlayerData::Instance();
    if (vVipPart) vVipPart->ResetVipInfo(player.vipLevel, player.vipExp, player.vipUpgradeExp);
    return;
  }
  if (msgID != MsgID::CHARGE_STATUS_UPDATE || !bundle) return;
  auto res = bundle->getValue<std::shared_ptr<module_charge::PBChargeEnterRes>>("Res");
  // A push without the charge data cannot rebuild the list: the screen keeps what it shows.
  if (!res || !res->has_charge()) {
    engine::Debug::LogWarning("charge status without charge data; the recharge screen is kept");
    return;
  }
  mRes = *res;
  mHasData = true;
  InitInfo();
}

// Redraws everything from mRes and the current player data. It runs again on each accepted push,
// so the old rewards are cleared first and do not pile up.
void ChargePopup::InitInfo() {
  clearDailyAward();
  const PlayerData& player = PlayerData::Instance();
  if (vVipPart) vVipPart->ResetVipInfo(player.vipLevel, player.vipExp, player.vipUpgradeExp);
  if (gridList) gridList->InitGridList(mRes.mutable_charge(), mRes.has_month_card() ? &mRes.month_card() : nullptr);
  ChargeLogoConfig* logos = ProtoManager::Instance().getProto<ChargeLogoConfig>();
  const config::charge_logo_config* logo = logos ? logos->getAllChargeLogoByChargeByAmount(mRes.total_charege()) : nullptr;
  // The logo for the total stays if its row ignores the daily offer or the award state is 1.
  // Otherwise the entry looked up with -1 replaces it and the day's rewards are shown.
  const bool keep = logo && (logo->ignoredaily() > 0 || mRes.daily_award_stat() == 1);
  if (!keep) {
    logo = logos ? logos->getAllChargeLogoByChargeByAmount(-1) : nullptr;
    createDailyAward();
  }
  mLogoPath = logo ? logo->logopath() : std::string();
  // The logo shown, or on its way, is not read again.
  const bool shown = _logo && _logo->image == mLogoPath && (_logo->loaded() || _logo->loading());
  // An empty path leaves the present picture alone. A picture that neither loaded nor is loading
  // is requested again.
  if (_logo && !mLogoPath.empty() && !shown) _logo->loadImage(mLogoPath);
}

void ChargePopup::clearDailyAward() {
  for (auto& go : mDailyAward)
    if (go) engine::Object::DestroyImmediate(go.get());
  mDailyAward.clear();
}

void ChargePopup::createDailyAward() {
  if (!mRes.has_daily_charge_drop_list() || mRes.daily_charge_drop_list().props_list_size() < 1) return;
  if (!_dailyAwardProto || !_dailyAwardRoot) return;
  const auto& list = mRes.daily_charge_drop_list().props_list();
  // Centred around 0 with a spacing of 100: three rewards stand at -100, 0 and 100.
  const std::vector<float> xs = PositionCalc::calcPositions(0, list.size(), 100.0f);
  for (int i = 0; i < list.size(); ++i) {
    engine::GameObject* go = engine::Instantiate(_dailyAwardProto.get(), _dailyAwardRoot.get());
    go->SetActive(true);
    go->transform()->set_localScale({0.85f, 0.85f, 0.85f});
    go->transform()->set_localPosition({i < static_cast<int>(xs.size()) ? xs[static_cast<size_t>(i)] : 0.0f, 0, 0});
    if (auto* cell = go->GetComponent<PackItemBase>()) {
      cell->setItem(list.Get(i), 0);
      cell->setCardDepth(15);
    }
    mDailyAward.emplace_back(go);
  }
}

bool ChargePopup::onBackKey() {
  PanelManager::Instance().ClosePopup(kPath);
  return true;
}
