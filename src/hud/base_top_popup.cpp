/*
 * Runs the resource bar of a full screen: it shows the role's silver, gold and energy and turns
 * clicks into server requests. Start subscribes to the bus, binds the buttons and fills the
 * labels; after that a role update refills them and BASE_GET_MONERY makes the silver label pulse.
 * Text, pulse and energy tip come from the hud helpers that the main HUD uses too, so both bars
 * look alike.
 */
#include "hud/base_top_popup.h"

#include "core/msg_id.h"
#include "core/msg_manager.h"
#include "engine/bound_call.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "net/request_access.h"
#include "hud/base_ui_panel.h"
#include "hud/hud_services.h"
#include "ui/panel_manager.h"
#include "uikit/ui_event_listener.h"

namespace {
using net_access::Request;
}  // namespace

void BaseTopPopup::Start() {
  MsgManager& bus = MsgManager::Instance();
  bus.AddMsgHandler(MsgID::UPDATE_ROLE_BASE_INFO, this);
  bus.AddMsgHandler(MsgID::UPDATE_HERO_TEAM, this);
  bus.AddMsgHandler(MsgID::BASE_GET_MONERY, this);
  // Bound to this behaviour, which may be destroyed before its buttons.
  using uikit::UIEventListener;
  if (buttonCat) {
    uikit::OnClick(buttonCat.get(), this, &BaseTopPopup::onEnterCat);
  }
  if (buttonCharge) {
    uikit::OnClick(buttonCharge.get(), this, &BaseTopPopup::onEnterCharge);
  }
  if (buttonNextTili) {
    UIEventListener::Get(buttonNextTili.get())->onPress = engine::Bind(this, &BaseTopPopup::onPressTili);
  }
  if (buttonBack) {
    uikit::OnClick(buttonBack.get(), this, &BaseTopPopup::onClickBack);
  }
  // The role's values may have arrived before this bar existed, so it does not wait for the next
  // event.
  updateRoleBaseInfo();
}

void BaseTopPopup::HandleMessage(int msgId, const BundlePtr&) {
  if (msgId == MsgID::UPDATE_ROLE_BASE_INFO) {
    updateRoleBaseInfo();
  } else if (msgId == MsgID::BASE_GET_MONERY) {
    hud::PulseLabel(textSilver.get());
  }
}

void BaseTopPopup::updateRoleBaseInfo() {
  hud::FillMoney(textSilver.get(), textGold.get(), textPlayerTili.get(), gameObject());
}

void BaseTopPopup::RequireRefreshTili() { Request().PlayerEnergyRefreshTime(); }

void BaseTopPopup::onClickBack(engine::GameObject*) {
  // The screen's own action runs first; the guide moves on afterwards, and only while one is
  // running.
  if (backClickCall) backClickCall.get()();
  if (HudServices::features().IsGuiding()) MsgManager::Instance().SendMsg(MsgID::GUIDE_NEXT);
}

void BaseTopPopup::onEnterCharge(engine::GameObject*) { Request().EnterChargePage(); }

void BaseTopPopup::onEnterVip(engine::GameObject*) { Request().EnterVIPPage(-9999); }

void BaseTopPopup::onEnterCat(engine::GameObject*) {
  // Sends nothing when the lucky-cat panel is already the current scene.
  if (PanelManager::Instance().GetCurrentScenePath() != "panels/LuckyCatPanel") Request().RequestBuyMoneyInfo(true);
}

void BaseTopPopup::onPressTili(engine::GameObject*, bool state) {
  hud::ShowTiliTip(mTiliTip.get(), textNextTili.get(), state);
}

std::vector<std::string> BaseTopPopup::getNames(const std::string& str) {
  std::vector<std::string> names;
  names.reserve(str.size());
  // One sprite name per character: "10" gives "txt_1_gold" and "txt_0_gold".
  for (char c : str) names.push_back(std::string("txt_") + c + "_gold");
  return names;
}
