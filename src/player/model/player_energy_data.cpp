/*
 * Answers a shortage of energy in one of two ways: a confirmation that sends an item-use request
 * for a bag position, or a request to the server for purchase information.
 */
#include "player/model/player_energy_data.h"

#include <memory>

#include "core/language_util.h"
#include "define/module_define.pb.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "player/model/pack_data.h"
#include "player/player_services.h"
#include "core/alert_data.h"

void PlayerEnergyData::showAddEnergy(bool checkItem) {
  if (checkItem) {
    const module_props::PBPropsGrid2* big = PackData::Instance().GetPropById(kBigEnergyItem);
    const module_props::PBPropsGrid2* small = PackData::Instance().GetPropById(kSmallEnergyItem);
    if (big || small) {
      // The position is read now and handed to the handler, so confirming names the slot held when
      // the alert was built.
      const int pos = big ? big->pos() : small->pos();
      auto alert = std::make_shared<AlertData>("", LanguageUtil::Get("Use_Item_Energy"), true);
      alert->focusOK = true;
      alert->alertMode = AlertMode::none;
      alert->setOKHandler<int>([](int bagPos) { NetManager::Instance().GameRequest().ItemUseInfoReq(bagPos); }, pos);
      PlayerServices::ui().ShowAlert(alert);
      return;
    }
  }
  NetManager::Instance().GameRequest().GetVipBuyInfo(module_define::PRIVILEGE_ENERGY_BUY, 0);
}
