/*
 * Shows one shop offer from the notify message in the bundle and sends a purchase of it. Opening
 * fills the price, the item card and its texts from the first entry of each list in the message.
 * The held count is filled then too, and again on each pack update while the message is kept in
 * NotifyInfo. Buying, the close button and the back key all end in onClose.
 */
#include "palace/palace_buy_popup.h"

#include "config/tables/game_consts.h"
#include "core/language_util.h"
#include "core/msg_id.h"
#include "engine/bound_call.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "palace/palace_cost_card.h"
#include "player/model/pack_data.h"
#include "ui/panel_manager.h"
#include "uikit/ui_event_listener.h"
#include "widgets/cards/card_base.h"
#include "widgets/colors/const_define.h"
#include "widgets/controls/frame_tpl.h"


void PalaceBuyPopup::VisitRefs(engine::RefVisitor& v) {
  PanelBase::VisitRefs(v);
  for (auto* r : {&_btnBuy, &_cardRoot, &_frameRoot}) v.Visit(*r);
  v.Visit(_consumeIcon);
  for (auto* r : {&_consume, &_leftTimes, &_itemDescription, &_itemName}) v.Visit(*r);
}

void PalaceBuyPopup::Start() {
  uikit::OnClick(_btnBuy, this, [](PalaceBuyPopup* self, engine::GameObject*) { self->onBuy(); });
  MsgManager::Instance().AddMsgHandler(MsgID::PACK_UPDATE, this);
  if (_frameRoot)
    if (RectFrame* frame = RectFrame::Create(_frameRoot->transform())) {
      frame->OnButtonCloseClick(engine::Bind(this, [](PalaceBuyPopup* self, engine::GameObject*) { self->onClose(); }));
      frame->ResizeHeight(334);
      frame->ResizeWidth(512);
      frame->SetTitleActive(false);
    }
  PanelBase::Start();
}

void PalaceBuyPopup::initialize(const BundlePtr& bundle) {
  NotifyInfo = bundle ? bundle->getValue<std::shared_ptr<module_shop::PBMsgPalaceGoodsInfoNotify>>("getResume") : nullptr;
  // Without a message or a price nothing is filled in, and mInfoId keeps its earlier value.
  if (!NotifyInfo || NotifyInfo->consume().props_list_size() == 0) return;
  mInfoId = NotifyInfo->info_id();
  const module_props::PBPropsInfo& price = NotifyInfo->consume().props_list(0);
  if (_consumeIcon) _consumeIcon->set_spriteName(ConsumeIcon::getIconName(price.props_info_id()));
  if (_consume) _consume->set_text(std::to_string(price.props_num()));
  if (NotifyInfo->drop_list().props_list_size() > 0) {
    const module_props::PBPropsInfo& item = NotifyInfo->drop_list().props_list(0);
    // Name and description are read from the card, so both labels stay as they are when no card is
    // made.
    if (CardBase* card = palace_cards::CostCard(item, _cardRoot.get(), 1.0f, 5)) {
      if (_itemName) _itemName->set_text(ConstDefine::GetColoredString(card->CardName(), card->CardColor()));
      if (_itemDescription) _itemDescription->set_text(card->CardDetail());
    }
  }
  setNum();
}

void PalaceBuyPopup::setNum() {
  // A pack update can come when there is no message or no item in it; the label is then left
  // alone.
  if (!NotifyInfo || NotifyInfo->drop_list().props_list_size() == 0 || !_leftTimes) return;
  // The number shown is how many the player holds in the pack, not how many purchases remain.
  const int32_t held = PackData::Instance().GetPropNumById(NotifyInfo->drop_list().props_list(0).props_info_id());
  _leftTimes->set_text(LanguageUtil::Get("Palace_BuyItem_Left", {std::to_string(held)}));
}

void PalaceBuyPopup::HandleMessage(int msgID, const BundlePtr&) {
  if (msgID == MsgID::PACK_UPDATE) setNum();
}

void PalaceBuyPopup::onBuy() {
  // Asks for a single unit and closes without waiting for the reply.
  NetManager::Instance().GameRequest().SendBuyPalaceGoods(mInfoId, 1);
  onClose();
}

void PalaceBuyPopup::onClose() { PanelManager::Instance().ClosePopup(gameObject()); }

bool PalaceBuyPopup::onBackKey() {
  onClose();
  return true;
}
