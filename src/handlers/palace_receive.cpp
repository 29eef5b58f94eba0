/*
 * Routes the palace replies of the server to the palace model or to a popup. Replies about the
 * player's own palaces go to the host object, those about a visited player to the target object,
 * and both are fetched from CPalaceStruggleManager. Production replies first look up the palace
 * they name, and the visit replies share one helper that also reports a failed fill. Prices to be
 * confirmed go through a common popup, told apart by a type number. A robbing reply touches both
 * sides: the gain is stored on the target and the cooldown on the host.
 */
#include "handlers/palace_receive.h"

#include "config/proto_manager.h"
#include "config/tables/palace.h"
#include "core/msg_id.h"
#include "engine/debug.h"
#include "handlers/handler_shapes.h"
#include "net/net_manager.h"
#include "palace/module_palace.pb.h"
#include "player/model/player_data.h"
#include "player/palace/palace_struggle.h"
#include "shop/module_shop.pb.h"
#include "tween/audio/audio_manager.h"

using namespace handlers;
using namespace module_palace;

namespace {

// Host and Target ask the manager on each call and keep no reference of their own, so the handlers
// work on whatever objects the manager returns at that moment.
C_PSHost& Host() { return CPalaceStruggleManager::Instance().HostPlayer(); }
C_PSTarget& Target() { return CPalaceStruggleManager::Instance().TargetPlayer(); }

// The own palace of a reply; a palace the host does not hold changes nothing.
CPalace* HostPalace(const PBPalace& palace) {
  // Null tells the caller to drop the reply; the callers test the result in their if statement
  // before using it.
  CPalace* p = Host().GetPalaceAccordingPalaceID(palace.palace_id());
  if (!p) engine::Debug::LogWarning("palace reply for palace " + std::to_string(palace.palace_id()) + ", which is not held");
  return p;
}

// The value of from records which kind of visit led to this target. When the target refuses the
// data, the player sees a toast saying that the server returned no palace information.
void FillTarget(const PBMsgExploreRes& res, int32_t from) {
  if (!Target().CB_FillTargetPlayerInfo(res, from))
    HandlerServices::ui().ShowToast(ToastData::ToastMedium("服务器没有宫殿信息返回"));
}

// Fills the bundle for the shared confirmation popup. The type number tells a speed-up from a
// cooldown clearing, and a null drop leaves the "Drop" key out altogether.
void ConfirmPopup(int32_t palaceId, int32_t type, const module_drop::PBConsume& consume,
                  const module_drop::PBDropList* drop) {
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("PalaceId", palaceId);
  bundle->setValue("Type", type);
  // The cast stores a plain int32_t instead of the enum type.
  bundle->setValue("From", static_cast<int32_t>(E_PALACE_TARGET_TYPE_NONE));
  // The price and the drop are copied into objects of their own, because the arguments belong to
  // the reply and the popup can outlast it.
  bundle->setValue("Consume", std::make_shared<module_drop::PBConsume>(consume));
  if (drop) bundle->setValue("Drop", std::make_shared<module_drop::PBDropList>(*drop));
  HandlerServices::ui().ShowPopup("panels/palace/PalaceConfirmPopup", bundle);
}

// The amount robbed: the first drop's count, 0 without one.
int32_t RobbedGain(const module_drop::PBDropList& drop) {
  // With drops of 120 and 5 the result is 120; later entries are not added.
  return drop.props_list_size() > 0 ? drop.props_list(0).props_num() : 0;
}

// These values go into the bundle under "Type" and are the only thing that names the action to
// confirm, so they must stay different from each other.
constexpr int32_t kConfirmSpeedup = 5;
constexpr int32_t kConfirmClearCD = 6;

}  // namespace

// Several ids share a message type, so the id alone selects the handler: five ids carry
// PBMsgExploreRes and two carry PBMsgPalaceGoodsInfoNotify. Mixing up two such rows would still
// compile.
void PalaceReceive::Register(NetManager& manager) {
  manager.Register<PBMsgEnterPalaceRes>(ID_S2C_PLAYER_PALACE_INFO_RES, OnGetHostPlayerInfo);
  manager.Register<PBMsgPalaceRes>(ID_S2C_PALACE_RES, OnGetOnePlaceInfo);
  manager.Register<PBMsgAssignPalaceHeroListRes>(ID_S2C_ASSIGN_PALACE_HERO_LIST_RES, OnSendRequireAssignHaremResp);
  manager.Register<PBMsgAssignPalaceHeroRes>(ID_S2C_ASSIGN_PALACE_HERO_RES, OnSendAddPalaceResp);
  manager.Register<PBMsgBeginProduceRes>(ID_S2C_BEGIN_PRODUCE_RES, OnSendStartProduceResp);
  manager.Register<PBMsgImmediatelyObtainRes>(ID_S2C_IMMEDIATELY_OBTAIN_RES, OnSendHarvestNowResp);
  manager.Register<PBMsgImmediatelyFinishRes>(ID_S2C_IMMEDIATELY_FINISH_RES, OnSendSpeedUpHarvestResp);
  manager.Register<PBMsgFinishNowInfoRes>(ID_S2C_FINISH_NOW_INFO_RES, OnSendRequireSpeedupHarvestResp);
  manager.Register<PBMsgPalaceAvoidWarRes>(ID_S2C_PALACE_AVOID_WAR_RES, OnAddArmisticeShieldResp);
  manager.Register<module_shop::PBMsgPalaceGoodsInfoNotify>(module_shop::ID_PALACE_GOODS_NOTIFY, OnAskPalaceShopGoodsResp);
  manager.Register<module_shop::PBMsgPalaceGoodsInfoNotify>(module_shop::ID_PALACE_GOODS_BUY_RES, OnBuyPalaceShopGoodsResp);
  manager.Register<PBMsgOperaInfoRes>(ID_S2C_OPERA_INFO_RES, OnPalaceSendGetLogResp);
  manager.Register<PBMsgBeOperaNotify>(ID_S2C_BE_OPERA_NOTIFY, OnPalaceLogNotify);
  manager.Register<PBMsgPlunderCDRes>(ID_S2C_PLUNDER_CD_RES, OnPalacePlunderCdRefresh);
  manager.Register<PBMsgClearPlunderCDInfoRes>(ID_S2C_CLEAR_PLUNDER_CD_INFO_RES, OnPalaceGetClearCDConsume);
  manager.Register<PBMsgClearPlunderCDRes>(ID_S2C_CLEAR_PLUNDER_CD_RES, OnPalaceClearResult);
  manager.Register<PBMsgExploreRes>(ID_S2C_EXPLORE_RES, OnGetExploreInfo);
  // The current target is treated just like a newly explored one, so both ids lead to the same
  // handler.
  manager.Register<PBMsgExploreRes>(ID_S2C_CUR_TARGET_RES, OnGetExploreInfo);
  manager.Register<PBMsgExploreRes>(ID_S2C_REVENGE_RES, OnPalaceSendRevengeResp);
  manager.Register<PBMsgExploreRes>(ID_S2C_USE_PALACE_LINK_RES, OnLinkPalace);
  manager.Register<PBMsgExploreRes>(ID_S2C_ENTER_FRIEND_PALACE_RES, OnFriendPalace);
  manager.Register<PBMsgPalaceShareLinkRes>(ID_S2C_PALACE_SHARE_LINK_RES, OnPalaceShare);
  manager.Register<PBMsgBlessRes>(ID_S2C_BLESS_RES, OnSendBlessTargetResp);
  manager.Register<PBMsgCurseMethodRes>(ID_S2C_CURSE_METHOD_RES, OnPalaceNaughtyMethod);
  manager.Register<PBMsgCurseRes>(ID_S2C_CURSE_RES, OnSendCurseTargetResp);
  manager.Register<PBMsgForceCurseRes>(ID_S2C_FORCE_CURSE_RES, OnCursePlayer);
  manager.Register<PBMsgPlunderRes>(ID_S2C_PLUNDER_RES, OnSendStruggleTargetResp);
  manager.Register<PBMsgForcePlunderRes>(ID_S2C_FORCE_PLUNDER_RES, OnPlunderPlayer);
}

void PalaceReceive::OnGetHostPlayerInfo(uint16_t, const std::shared_ptr<PBMsgEnterPalaceRes>& res) {
  Host().CB_ReceivedPlayerInfo(*res);
}

void PalaceReceive::OnGetOnePlaceInfo(uint16_t, const std::shared_ptr<PBMsgPalaceRes>& res) {
  // The instance test comes first, so the role id is read only when player data exists. Without
  // player data the palace is taken as the target's.
  const bool own = PlayerData::isInstance() && res->req_role_id() == PlayerData::Instance().roleId;
  if (own)
    Host().CB_FlushPalace(res->palace());
  else
    Target().CB_FlushPalace(res->palace());
}

void PalaceReceive::OnSendRequireAssignHaremResp(uint16_t, const std::shared_ptr<PBMsgAssignPalaceHeroListRes>& res) {
  C_PSHost::CB_RequireWhichHaremToAssignResp(*res);
}

void PalaceReceive::OnSendAddPalaceResp(uint16_t, const std::shared_ptr<PBMsgAssignPalaceHeroRes>& res) {
  Host().CB_FlushPalace(res->palace());
}

void PalaceReceive::OnSendStartProduceResp(uint16_t, const std::shared_ptr<PBMsgBeginProduceRes>& res) {
  // The palace in the reply serves only to find the host's own object; that object then receives
  // the whole reply. The two harvest handlers below work the same way.
  if (CPalace* p = HostPalace(res->palace())) p->OnSeedXinjiStoneResp(*res);
}

void PalaceReceive::OnSendHarvestNowResp(uint16_t, const std::shared_ptr<PBMsgImmediatelyObtainRes>& res) {
  if (CPalace* p = HostPalace(res->palace())) p->OnHavestXinjiValueResp(*res);
}

void PalaceReceive::OnSendSpeedUpHarvestResp(uint16_t, const std::shared_ptr<PBMsgImmediatelyFinishRes>& res) {
  if (CPalace* p = HostPalace(res->palace())) p->OnSpeedUpHavestResp(*res);
}

void PalaceReceive::OnSendRequireSpeedupHarvestResp(uint16_t, const std::shared_ptr<PBMsgFinishNowInfoRes>& res) {
  // The drop is passed without a presence test: protobuf returns an empty default message for an
  // unset field, so the pointer is never null and the "Drop" key is always set here.
  ConfirmPopup(res->palace_id(), kConfirmSpeedup, res->consume(), &res->drop());
}

void PalaceReceive::OnAddArmisticeShieldResp(uint16_t, const std::shared_ptr<PBMsgPalaceAvoidWarRes>& res) {
  // This reply names its palace by id only, so HostPalace, which takes a whole palace message,
  // does not fit. An id the host does not hold is skipped without a warning.
  if (CPalace* p = Host().GetPalaceAccordingPalaceID(res->palace_id())) p->CB_AddShieldResp(*res);
}

void PalaceReceive::OnAskPalaceShopGoodsResp(uint16_t, const std::shared_ptr<module_shop::PBMsgPalaceGoodsInfoNotify>& res) {
  BundlePtr bundle = BundleWith("getResume", res);
  // The event goes out before the popup is opened, and both receive the same bundle.
  Post(MsgID::INNER_MSG_GET_GOODS_CONSUME, bundle);
  HandlerServices::ui().ShowPopup("panels/palace/PalaceBuyPopup", bundle);
}

void PalaceReceive::OnBuyPalaceShopGoodsResp(uint16_t, const std::shared_ptr<module_shop::PBMsgPalaceGoodsInfoNotify>& res) {
  Forward(MsgID::INNER_MSG_BUY_GOODS, "buyGoods", res);
  // The purchase is announced first; the gained items are shown only when the reply carries a drop
  // list.
  if (res->has_drop_list()) ShowGainProps(res->drop_list().props_list());
}

void PalaceReceive::OnPalaceSendGetLogResp(uint16_t, const std::shared_ptr<PBMsgOperaInfoRes>& res) {
  Host().GetLogListFromNet(res);
}

void PalaceReceive::OnPalaceLogNotify(uint16_t, const std::shared_ptr<PBMsgBeOperaNotify>& notify) {
  Host().GetLogListFromNet(*notify);
}

void PalaceReceive::OnPalacePlunderCdRefresh(uint16_t, const std::shared_ptr<PBMsgPlunderCDRes>& res) {
  // Both cooldown replies pass true as the last argument, while the two robbing handlers pass
  // false.
  Host().RefreshPlayerPlunderCd(res->plunder_cd(), res->plunder_cd_overflow(), true);
}

void PalaceReceive::OnPalaceGetClearCDConsume(uint16_t, const std::shared_ptr<PBMsgClearPlunderCDInfoRes>& res) {
  // The cooldown belongs to the player and not to one palace, so the palace id is given as 0 and
  // there is no drop to show.
  ConfirmPopup(0, kConfirmClearCD, res->consume(), nullptr);
}

void PalaceReceive::OnPalaceClearResult(uint16_t, const std::shared_ptr<PBMsgClearPlunderCDRes>& res) {
  Host().RefreshPlayerPlunderCd(res->plunder_cd(), res->plunder_cd_overflow(), true);
}

void PalaceReceive::OnGetExploreInfo(uint16_t, const std::shared_ptr<PBMsgExploreRes>& res) {
  FillTarget(*res, E_PALACE_TARGET_TYPE_EXPLORE);
}

void PalaceReceive::OnPalaceSendRevengeResp(uint16_t, const std::shared_ptr<PBMsgExploreRes>& res) {
  FillTarget(*res, E_PALACE_TARGET_TYPE_REVENGE);
}

void PalaceReceive::OnLinkPalace(uint16_t, const std::shared_ptr<PBMsgExploreRes>& res) {
  FillTarget(*res, E_PALACE_TARGET_TYPE_HELP_LINEK);
}

void PalaceReceive::OnFriendPalace(uint16_t, const std::shared_ptr<PBMsgExploreRes>& res) {
  FillTarget(*res, E_PALACE_TARGET_TYPE_FRIEND);
}

void PalaceReceive::OnPalaceShare(uint16_t, const std::shared_ptr<PBMsgPalaceShareLinkRes>&) {}

void PalaceReceive::OnSendBlessTargetResp(uint16_t, const std::shared_ptr<PBMsgBlessRes>& res) {
  Target().CB_SendBlessRlt(*res);
}

void PalaceReceive::OnPalaceNaughtyMethod(uint16_t, const std::shared_ptr<PBMsgCurseMethodRes>& res) {
  Popup("panels/palace/PalaceNaughtyPopup", "Res", res);
}

void PalaceReceive::OnSendCurseTargetResp(uint16_t, const std::shared_ptr<PBMsgCurseRes>& res) {
  // The result is applied before the sound is looked up, so a missing table, row or audio manager
  // costs only the sound.
  Target().CB_SendCurseRlt(*res);
  NaughtyConfig* table = ProtoManager::Instance().getProto<NaughtyConfig>();
  const config::naughty_config* row = table ? table->getNaughtyConfig(res->palace().curse_debuff_id()) : nullptr;
  if (!row) return;
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayAudio(row->audioid());
}

void PalaceReceive::OnCursePlayer(uint16_t, const std::shared_ptr<PBMsgForceCurseRes>& res) {
  if (res->has_drop()) ShowGainProps(res->drop().props_list());
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("NaughtyId", res->curse_debuff_id());
  // Posted with or without a drop, so listeners learn of the curse even when nothing was gained.
  Post(MsgID::PALACE_CURSE_PLAYER, bundle);
}

// Applies one robbing result in steps: the next search price on the host, the result and gain on
// the target, the cooldown on the host, and last the stolen amount on the robbed palace.
void PalaceReceive::OnSendStruggleTargetResp(uint16_t, const std::shared_ptr<PBMsgPlunderRes>& res) {
  C_PSHost& host = Host();
  if (res->explore_consume().props_list_size() > 0)
    host.SearchConsume = std::make_shared<module_props::PBPropsInfo>(res->explore_consume().props_list(0));
  else
    engine::Debug::LogWarning("rob reply without a search price: the old one stays");
  C_PSTarget& target = Target();
  target.CB_SendStruggleRlt(*res);
  target.PlayerInfo.m_iPlunderedGain = RobbedGain(res->fight_drop());
  host.RefreshPlayerPlunderCd(res->plunder_cd(), res->plunder_cd_overflow(), false);
  CPalace* palace = target.GetPalaceAccordingPalaceID(res->palace().palace_id());
  // For a first drop of 300, both the target's gain and the palace's stolen value become 300.
  // Without drops the gain is set to 0, but the palace keeps its previous value.
  if (!palace || res->fight_drop().props_list_size() == 0) return;
  palace->IdentityAndProduceInfo().m_iCurrBeenStolenXinjiValue = res->fight_drop().props_list(0).props_num();
}

// Unlike the normal robbing reply, this one starts the fight directly through the static function
// and updates neither the search price nor any single palace.
void PalaceReceive::OnPlunderPlayer(uint16_t, const std::shared_ptr<PBMsgForcePlunderRes>& res) {
  C_PSTarget::StartPalaceFight(res->fight_report(), res->is_npc(), res->fight_drop(), true);
  Target().PlayerInfo.m_iPlunderedGain = RobbedGain(res->fight_drop());
  Host().RefreshPlayerPlunderCd(res->plunder_cd(), res->plunder_cd_overflow(), false);
}
