/*
 * Drives a purchase confirmation popup. The bundle passed to initialize sets the message, the
 * price and which buttons show, while Start wires the clicks. Both buy buttons lead to OnBuy,
 * which compares the price with the player's balance, and OnPayMonery leaves for the recharge
 * page.
 */
#include "store/charge/buy_and_pay_popup.h"

#include "core/language_util.h"
#include "engine/bound_call.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "player/model/player_data.h"
#include "ui/panel_manager.h"
#include "uikit/ui_event_listener.h"
#include "ui/overlay/toasts.h"

namespace {

void Close() { PanelManager::Instance().ClosePopup(BuyAndPayMoneryPopup::kPath); }

}  // namespace

// Copies the widget references only; _consume stays 0 in the copy until initialize reads a price.
BuyAndPayMoneryPopup::BuyAndPayMoneryPopup(const BuyAndPayMoneryPopup& o)
    : PanelBase(o),
      _labelNotify(o._labelNotify),
      _buttonBuy(o._buttonBuy),
      _buttonPayMonery(o._buttonPayMonery),
      _buttonMidBuy(o._buttonMidBuy),
      _buttonClose(o._buttonClose) {}

void BuyAndPayMoneryPopup::VisitRefs(engine::RefVisitor& v) {
  PanelBase::VisitRefs(v);
  v.Visit(_labelNotify);
  v.Visit(_buttonBuy);
  v.Visit(_buttonPayMonery);
  v.Visit(_buttonMidBuy);
  v.Visit(_buttonClose);
}

void BuyAndPayMoneryPopup::Start() {
  // An unset button gives a null object here instead of being dereferenced.
  auto go = [](const engine::Ref<ButtonCommon>& b) { return b ? b->gameObject() : nullptr; };
  uikit::OnClick(go(_buttonBuy), this, &BuyAndPayMoneryPopup::OnBuy);
  uikit::OnClick(go(_buttonMidBuy), this, &BuyAndPayMoneryPopup::OnBuy);
  uikit::OnClick(go(_buttonPayMonery), this, &BuyAndPayMoneryPopup::OnPayMonery);
  if (_buttonClose)
    uikit::UIEventListener::Get(_buttonClose->gameObject())->onClick = [](engine::GameObject*) { Close(); };
  PanelBase::Start();
}

void BuyAndPayMoneryPopup::initialize(const BundlePtr& bundle) {
  if (!bundle) return;
  const bool showBuy = bundle->contains("showBuy") && bundle->getValue<bool>("showBuy");
  const bool showPay = bundle->contains("showPay") && bundle->getValue<bool>("showPay");
  if (_labelNotify && bundle->contains("notify")) _labelNotify->set_text(bundle->getValue<std::string>("notify"));
  _consume = bundle->contains("consume") ? bundle->getValue<int32_t>("consume") : 0;
  // With showPay the pay and buy buttons both show; without it the middle buy button stands alone.
  // showBuy then decides whether the visible buy button is enabled.
  if (_buttonPayMonery) _buttonPayMonery->gameObject()->SetActive(showPay);
  if (_buttonMidBuy) _buttonMidBuy->gameObject()->SetActive(!showPay);
  if (_buttonBuy) _buttonBuy->gameObject()->SetActive(showPay);
  ButtonCommon* shown = showPay ? _buttonBuy.get() : _buttonMidBuy.get();
  if (shown) shown->set_isEnabled(showBuy);
}

void BuyAndPayMoneryPopup::OnBuy() {
  const PlayerData& player = PlayerData::Instance();
  // Widened to 64 bits before the addition, so two large balances cannot wrap; a balance equal to
  // the price passes.
  if (static_cast<int64_t>(player.gold) + player.goldVol < _consume) {
    ToastKey("Drop_Fragment_Pay");
    return;
  }
  Close();
}

void BuyAndPayMoneryPopup::OnPayMonery() {
  NetManager::Instance().GameRequest().EnterChargePage();
  Close();
}

bool BuyAndPayMoneryPopup::onBackKey() {
  Close();
  return true;
}
