#include "social/friends/friends_item.h"

#include <memory>

#include "config/proto_manager.h"
#include "config/tables/module_unlock.h"
#include "core/language_util.h"
#include "engine/box_collider.h"
#include "engine/debug.h"
#include "friend/module_friend.pb.h"
#include "hud/hud_services.h"
#include "hud/screen_opener.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "net/request_access.h"
#include "social/social_touch.h"
#include "tween/audio/audio_manager.h"
#include "ui/overlay/toast_data.h"
#include "ui/panel_manager.h"
#include "uikit/ui_event_listener.h"

namespace {

using net_access::Requests;

void PlayTap() {
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayAudio(FriendsItem::kTapSound);
}

}  // namespace

void FriendsItem::VisitRefs(engine::RefVisitor& v) {
  FriendsItemBase::VisitRefs(v);
  for (auto* r : {&_getBtn, &_giveBtn, &_goPalace, &friendBtnRoot, &_agreeBtn, &_refuseBtn, &_detilBtn,
                  &applicationBtnRoot, &_friendroot, &_applicationroot, &_dragObject})
    v.Visit(*r);
}

void FriendsItem::Start() {
  engine::Ref<FriendsItem> self(this);
  auto bind = [self](engine::GameObject* go, void (FriendsItem::*fn)()) {
    if (go) uikit::UIEventListener::Get(go)->onClick = [self, fn](engine::GameObject*) {
      if (self) (self.get()->*fn)();
    };
  };
  bind(_getBtn.get(), &FriendsItem::getEnery);
  bind(_giveBtn.get(), &FriendsItem::gaveEnery);
  bind(_goPalace.get(), &FriendsItem::goPalace);
  bind(_agreeBtn.get(), &FriendsItem::agreeFriend);
  bind(_refuseBtn.get(), &FriendsItem::refuseFriend);
  bind(_detilBtn.get(), &FriendsItem::FriendDetil);
}

void FriendsItem::setItem(const module_friend::PBFriend* friendItem, int type) {
  if (!friendItem) return;
  FriendsItemBase::setItem(friendItem);
  if (type == kApplicationRow) {
    _dragObject = _applicationroot;
    if (friendBtnRoot) friendBtnRoot->SetActive(false);
    if (applicationBtnRoot) applicationBtnRoot->SetActive(true);
    if (auto* box = GetComponent<engine::BoxCollider>()) box->enabled = false;
  } else if (type == kFriendRow) {
    _dragObject = _friendroot;
    if (friendBtnRoot) friendBtnRoot->SetActive(true);
    if (applicationBtnRoot) applicationBtnRoot->SetActive(false);
    refreshItem();
  }
  engine::Ref<FriendsItem> self(this);
  social_touch::Forward(gameObject(), [self]() -> engine::GameObject* { return self ? self->_dragObject.get() : nullptr; });
}

void FriendsItem::refreshItem() {
  if (mstatus < module_friend::E_CAN_OBTAIN_ENERGY_STATUS || mstatus > module_friend::E_QIAN_END_STATUS) return;
  if (_getBtn) _getBtn->SetActive(mstatus == module_friend::E_CAN_OBTAIN_ENERGY_STATUS);
  if (_giveBtn) _giveBtn->SetActive(mstatus == module_friend::E_GIVE_ENERGY_STATUS);
  if (_goPalace) _goPalace->SetActive(mstatus == module_friend::E_GO_QINGAN_STATUS);
}

void FriendsItem::getEnery() {
  if (NetGameRequest* r = Requests()) r->GetEneryReq(mroleId);
  PlayTap();
}

void FriendsItem::gaveEnery() {
  if (NetGameRequest* r = Requests()) r->GiveEneryReq(mroleId);
  PlayTap();
}

void FriendsItem::goPalace() {
  auto* unlocks = ProtoManager::Instance().getProto<ModuleUnlockConfig>();
  const config::DBModuleUnlock* row = unlocks ? unlocks->GetModuleUnlock("Palace") : nullptr;
  if (!row) {
    engine::Debug::LogError("Can't fount palace unlock config");
    return;
  }
  if (mfriendlevel < row->openlevel()) {
    PanelManager::Instance().ShowToast(ToastData::ToastMedium(LanguageUtil::Get("Friend_Palace_No_open")));
    return;
  }
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("RoleId", mroleId);
  HudServices::features().EnterPalace(4, bundle);
}

void FriendsItem::agreeFriend() {
  PlayTap();
  if (NetGameRequest* r = Requests()) r->AgreeFriendReq(mroleId);
}

void FriendsItem::refuseFriend() {
  if (NetGameRequest* r = Requests()) r->RefuseFriendReq(mroleId);
}

void FriendsItem::FriendDetil() {
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("friendDetil", std::make_shared<FriendsDetilData>(trnasData()));
  hud::OpenPopup("panels/friends/FriendDetailPopup", bundle);
}
