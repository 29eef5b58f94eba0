/*
 * Turns four server replies about xinji refinement and pets into bus events. Register ties each
 * reply id to its handler, and the handlers keep no state of their own: they copy the few fields a
 * listener needs into a bundle, or hand the data to the player code first and then post a bare
 * event.
 */
#include "handlers/pet_receive.h"

#include "core/msg_id.h"
#include "handlers/handler_shapes.h"
#include "net/net_manager.h"
#include "pet/module_pet.pb.h"
#include "player/model/player_data.h"
#include "player/player_messages.h"
#include "xinji/module_xinji.pb.h"

using namespace handlers;

void PetReceive::Register(NetManager& manager) {
  manager.Register<module_xinji::PBMsgXinjiXilianRes>(module_xinji::ID_S2C_XINJI_XILIAN_RES, onXinjiChange);
  manager.Register<module_xinji::PBMsgXinjiXilianReplaceRes>(module_xinji::ID_S2C_XINJI_XILIAN_REPLACE_RES,
                                                             onXinjiReplace);
  manager.Register<module_pet::PBMsgPetInfoNotify>(module_pet::ID_S2C_PET_INFO_NOTIFY, onChangePet);
  manager.Register<module_pet::PBMsgPetEatRes>(module_pet::ID_S2C_PET_EAT_RES, onEatFinish);
}

void PetReceive::onXinjiChange(uint16_t, const std::shared_ptr<module_xinji::PBMsgXinjiXilianRes>& res) {
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("index", res->xilian_xinji_pos());
  bundle->setValue("targetId", res->xilian_xinji_id());
  Post(MsgID::XINJI_CHANGE_NOTIFY, bundle);
}

void PetReceive::onXinjiReplace(uint16_t, const std::shared_ptr<module_xinji::PBMsgXinjiXilianReplaceRes>& res) {
  // The gains are shown just when the reply has a drop list; the replace event goes out either
  // way.
  if (res->has_drop_list()) PlayerData::Instance().onShowGainProps(nullptr, &res->drop_list());
  Post(MsgID::XINJI_REPLACE_NOTIFY);
}

void PetReceive::onChangePet(uint16_t, const std::shared_ptr<module_pet::PBMsgPetInfoNotify>& notify) {
  // Must come before the event, which carries no data: a listener has to find the pet already
  // updated.
  PlayerMessages::OnPetInfoNotify(*notify);
  Post(MsgID::PET_CHANGE_NOTIFY);
}

void PetReceive::onEatFinish(uint16_t, const std::shared_ptr<module_pet::PBMsgPetEatRes>& res) {
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("exp", res->exp());
  bundle->setValue("parm", res->client_show());
  Post(MsgID::PET_ADDEXP_NOTIFY, bundle);
}
