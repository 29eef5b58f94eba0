/*
 * Writes the guqin replies into the player's stored score and then tells the screens, in that
 * order, so that a page redrawn by the event already finds the new data. The info reply opens the
 * score's panel, an upgrade posts an event, and an opened poem posts an event and also brings up
 * its text. The government salary shares the registration but not the score: it is just shown as a
 * gain.
 */
#include "handlers/guqin_receive.h"

#include "core/msg_id.h"
#include "government/module_government.pb.h"
#include "guqin/module_guqin.pb.h"
#include "handlers/handler_shapes.h"
#include "net/net_manager.h"
#include "player/model/player_data.h"

using namespace handlers;
using namespace module_guqin;

namespace {
// Returns a reference into the one shared PlayerData, so what the handlers set is seen by every
// reader of that data.
QinpuData& Score() { return PlayerData::Instance().qinpuData; }
}  // namespace

void GuqinReceive::Register(NetManager& manager) {
  manager.Register<PBMsgGuqinInfoRes>(ID_S2C_GUQIN_INFO_RES, OnGuqinInfoRes);
  manager.Register<PBMsgGuqinUpgradeRes>(ID_S2C_GUQIN_UPGRADE_RES, OnGuqinUpgradeRes);
  manager.Register<PBMsgOpenNotify>(ID_S2C_GUQIN_POEM_OPENED_NOTIFY, OnGuqinOpenNotify);
  manager.Register<PBMsgGuqinOpenPoemRes>(ID_S2C_GUQIN_OPEN_POEM_RES, OnGuqinOpenPoemRes);
  manager.Register<module_government::PBMsgGetGovermentClassSalaryRes>(
      module_government::ID_MODULE_GOVERNMENT_CLASS_SALARY_GET_RES, onGetGovernmentSalary);
}

void GuqinReceive::OnGuqinInfoRes(uint16_t, const std::shared_ptr<PBMsgGuqinInfoRes>& res) {
  if (!res) return;
  // A missing field is passed as null. Without the has_ check protobuf would hand out a default
  // message, and "nothing sent" would look like a score full of zeros.
  Score().SetGuqinData(res->has_guqin_info() ? &res->guqin_info() : nullptr);
  HandlerServices::ui().ChangePanel(kQinpuPanel, nullptr);
}

void GuqinReceive::OnGuqinUpgradeRes(uint16_t, const std::shared_ptr<PBMsgGuqinUpgradeRes>& res) {
  if (!res) return;
  Score().ModifyPoemData(res->has_poem() ? &res->poem() : nullptr);
  Forward(MsgID::QINPU_UPGRADE_RES, "res", res);
}

// The opened poem comes again with the open reply, which is the one kept.
void GuqinReceive::OnGuqinOpenNotify(uint16_t, const std::shared_ptr<PBMsgOpenNotify>&) {}

void GuqinReceive::OnGuqinOpenPoemRes(uint16_t, const std::shared_ptr<PBMsgGuqinOpenPoemRes>& res) {
  if (!res) return;
  // Stored before the event and the popup, as both may look the poem up in the player's score.
  Score().ModifyPoemData(res->has_poem() ? &res->poem() : nullptr);
  Forward(MsgID::QINPU_UNLOCK_RES, "res", res);
  // A newly opened piece is read at once.
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("qinquId", res->poem().poem_id());
  HandlerServices::ui().ShowPopup(kContentPopup, bundle);
}

void GuqinReceive::onGetGovernmentSalary(uint16_t,
                                         const std::shared_ptr<module_government::PBMsgGetGovermentClassSalaryRes>& res) {
  // Without a drop in the reply there is no gain to show, so no empty window opens.
  if (!res || !res->has_goverment_salary_drop()) return;
  ShowGainProps(res->goverment_salary_drop().props_list());
}
