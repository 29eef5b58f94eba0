#include "hud/base_top_popup.h"

#include "core/msg_id.h"
#include "core/msg_manager.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "hud/base_ui_panel.h"
#include "hud/hud_services.h"
#include "ui/panel_manager.h"
#include "uikit/ui_event_listener.h"

namespace {
NetGameRequest& Request() { return NetManager::Instance().GameRequest(); }
}  // namespace

void BaseTopPopup::Start() {
  MsgManager& bus = MsgManager::Instance();
  bus.AddMsgHandler(MsgID::UPDATE_ROLE_BASE_INFO, this);
  bus.AddMsgHandler(MsgID::UPDATE_HERO_TEAM, this);
  bus.AddMsgHandler(MsgID::BASE_GET_MONERY, this);
  if (buttonCat) uikit::UIEventListener::Get(buttonCat.get())->onClick = [this](engine::GameObject* go) { onEnterCat(go); };
  if (buttonCharge) {
    uikit::UIEventListener::Get(buttonCharge.get())->onClick = [this](engine::GameObject* go) { onEnterCharge(go); };
  }
  if (buttonNextTili) {
    uikit::UIEventListener::Get(buttonNextTili.get())->onPress = [this](engine::GameObject* go, bool state) {
      onPressTili(go, state);
    };
  }
  if (buttonBack) uikit::UIEventListener::Get(buttonBack.get())->onClick = [this](engine::GameObject* go) { onClickBack(go); };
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
  if (backClickCall) backClickCall.get()();
  if (HudServices::features().IsGuiding()) MsgManager::Instance().SendMsg(MsgID::GUIDE_NEXT);
}

void BaseTopPopup::onEnterCharge(engine::GameObject*) { Request().EnterChargePage(); }

void BaseTopPopup::onEnterVip(engine::GameObject*) { Request().EnterVIPPage(-9999); }

void BaseTopPopup::onEnterCat(engine::GameObject*) {
  if (PanelManager::Instance().GetCurrentScenePath() != "panels/LuckyCatPanel") Request().RequestBuyMoneyInfo(true);
}

void BaseTopPopup::onPressTili(engine::GameObject*, bool state) {
  hud::ShowTiliTip(mTiliTip.get(), textNextTili.get(), state);
}

std::vector<std::string> BaseTopPopup::getNames(const std::string& str) {
  std::vector<std::string> names;
  names.reserve(str.size());
  for (char c : str) names.push_back(std::string("txt_") + c + "_gold");
  return names;
}
