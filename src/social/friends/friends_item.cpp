/*
 * Runs one row of the friends page, either as a friend or as an application to become one. setItem
 * picks the button group and the object that drags go to, and for a friend refreshItem shows the
 * button that fits the row's energy or palace status. Those buttons are made from prototypes when
 * first needed. Taps go through shared plain functions that find their row and then call its
 * method, which sends a request for mroleId or opens another screen.
 */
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
#include "ui/overlay/toasts.h"

namespace {

using net_access::Requests;

void PlayTap() {
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayAudio(FriendsItem::kTapSound);
}

}  // namespace

void FriendsItem::VisitRefs(engine::RefVisitor& v) {
  FriendsItemBase::VisitRefs(v);
  // The prototypes are visited along with the buttons made from them. A new object reference in
  // the row belongs in this list.
  for (auto* r : {&_getBtn, &_giveBtn, &_goPalace, &friendBtnRoot, &_agreeBtn, &_refuseBtn, &_detilBtn,
                  &applicationBtnRoot, &_friendroot, &_applicationroot, &_getProto, &_giveProto, &_palaceProto,
                  &_dragObject})
    v.Visit(*r);
}

FriendsItem::FriendsItem() {
  // Presses and drags on the row go on to the page behind it (see dragRoot).
  RegisterMethodsOnce([this] {
    RegisterMethod("OnPress", &FriendsItem::OnPress);
    RegisterMethod("OnDrag", &FriendsItem::OnDrag);
  });
}

void FriendsItem::Start() {
  // A tap finds its row from the button: the handlers are plain functions, shared by every row.
  using social_touch::CallRow;
  social_touch::OnTap(_agreeBtn.get(), &CallRow<FriendsItem, &FriendsItem::agreeFriend>);
  social_touch::OnTap(_refuseBtn.get(), &CallRow<FriendsItem, &FriendsItem::refuseFriend>);
  social_touch::OnTap(_detilBtn.get(), &CallRow<FriendsItem, &FriendsItem::FriendDetil>);
}

void FriendsItem::setItem(const module_friend::PBFriend* friendItem, int type) {
  // A null entry leaves the row as it was. The base fills the common fields first, and refreshItem
  // below depends on the status among them.
  if (!friendItem) return;
  FriendsItemBase::setItem(friendItem);
  if (type == kApplicationRow) {
    // Drags are handed to the root that matches the kind of row, so this must change together with
    // the visible button group.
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
}

void FriendsItem::refreshItem() {
  // A status outside this range leaves the buttons untouched. Inside it at most one of the three
  // is shown, and a status that matches none hides them all.
  if (mstatus < module_friend::E_CAN_OBTAIN_ENERGY_STATUS || mstatus > module_friend::E_QIAN_END_STATUS) return;
  using social_touch::CallRow;
  ShowButton(_getBtn, _getProto, mstatus == module_friend::E_CAN_OBTAIN_ENERGY_STATUS,
             &CallRow<FriendsItem, &FriendsItem::getEnery>);
  ShowButton(_giveBtn, _giveProto, mstatus == module_friend::E_GIVE_ENERGY_STATUS,
             &CallRow<FriendsItem, &FriendsItem::gaveEnery>);
  ShowButton(_goPalace, _palaceProto, mstatus == module_friend::E_GO_QINGAN_STATUS,
             &CallRow<FriendsItem, &FriendsItem::goPalace>);
}

void FriendsItem::ShowButton(engine::Ref<engine::GameObject>& button, const engine::Ref<engine::GameObject>& proto,
                             bool shown, social_touch::Tap::Handler tap) {
  // Read before MadeOnce, which fills `button` through the reference. Only a newly made button
  // gets the tap handler, so refreshing a row does not attach it again.
  const bool made = !button;
  // With no button to work on, there is nothing to hook up or switch.
  if (!MadeOnce(button, proto, shown, friendBtnRoot ? friendBtnRoot->transform() : nullptr)) return;
  if (made) social_touch::OnTap(button.get(), tap);
  button->SetActive(shown);
}

void FriendsItem::getEnery() {
  // The row itself is not changed here, and the tap sound plays even if no request could be sent.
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
  // Compares the friend's level, not the player's. If the palace opens at 20, a friend at 19
  // brings up the toast and one at 20 can be visited.
  if (mfriendlevel < row->openlevel()) {
    ToastKey("Friend_Palace_No_open", ToastStay::Medium);
    return;
  }
  auto bundle = std::make_shared<Bundle>();
  // The bundle carries the role id so that the palace opened is this friend's.
  bundle->setValue("RoleId", mroleId);
  HudServices::features().EnterPalace(4, bundle);
}

void FriendsItem::agreeFriend() {
  PlayTap();
  // Only sends the answer to the application. The row stays as it is until it is filled again.
  if (NetGameRequest* r = Requests()) r->AgreeFriendReq(mroleId);
}

void FriendsItem::refuseFriend() {
  if (NetGameRequest* r = Requests()) r->RefuseFriendReq(mroleId);
}

void FriendsItem::FriendDetil() {
  auto bundle = std::make_shared<Bundle>();
  // The popup reads this key as a shared pointer to FriendsDetilData, so key and type must match
  // its initialize. It gets its own object, built from the row at the moment of the tap.
  bundle->setValue("friendDetil", std::make_shared<FriendsDetilData>(trnasData()));
  hud::OpenPopup("panels/friends/FriendDetailPopup", bundle);
}
