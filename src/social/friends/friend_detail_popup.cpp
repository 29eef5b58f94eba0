/*
 * Shows one role's details with buttons that act on it, and the result of a friendly fight.
 * FriendDetailPopup::initialize takes the role from the opening bundle and keeps its id, name and
 * online flag, from which the button handlers build requests or the next popup's bundle. Deleting
 * takes a detour: an alert asks first, its OK sends the request, and a FRIEND_DEL message closes
 * the popup. FriendFrightResultPopup fills two role blocks from the fight report, and its closing
 * announces FIGHT_END to the rest of the game.
 */
#include "social/friends/friend_detail_popup.h"

#include <memory>

#include "battle_view/fight_data.h"
#include "chat/module_chat.pb.h"
#include "config/proto_manager.h"
#include "config/tables/hero.h"
#include "core/alert_data.h"
#include "core/language_util.h"
#include "core/msg_id.h"
#include "engine/bound_call.h"
#include "fight/module_fight.pb.h"
#include "friend/module_friend.pb.h"
#include "hud/screen_opener.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "net/request_access.h"
#include "player/model/player_data.h"
#include "tween/audio/audio_manager.h"
#include "tween/tweener/tweener_base.h"
#include "tween/tweener/tweener_transform.h"
#include "ui/overlay/toast_data.h"
#include "ui/panel_manager.h"
#include "uikit/ui_event_listener.h"
#include "uikit/ui_sprite.h"
#include "widgets/colors/const_define.h"
#include "widgets/controls/ui_widget_depth_fixer.h"
#include "ui/overlay/toasts.h"

namespace {

using net_access::Requests;

// Gives null when the hero table is not loaded or has no such hero, so callers must check before
// reading the colour.
const HeroConfigData* HeroRow(int heroId) {
  auto* heroes = ProtoManager::Instance().getProto<HeroConfig>();
  return heroes ? heroes->getHeroConfigData(heroId) : nullptr;
}

// The first object of that name below `t`, inactive ones included.
engine::Transform* FindChild(engine::Transform* t, const std::string& name) {
  // Searches depth first: a child's whole subtree comes before its next sibling, so with duplicate
  // names a deep match under the first child wins over a direct second child. `t` itself is not
  // compared and must not be null.
  for (int i = 0; i < t->childCount(); ++i) {
    engine::Transform* c = t->GetChild(i);
    if (c->gameObject()->name() == name) return c;
    if (engine::Transform* deeper = FindChild(c, name)) return deeper;
  }
  return nullptr;
}

}  // namespace

// ---- FriendDetailPopup

FriendDetailPopup::FriendDetailPopup(const FriendDetailPopup& o)
    : PanelBase(o), IMsgHandler(o),
      _serveyBtn(o._serveyBtn),
      _chatBtn(o._chatBtn),
      _deleteBtn(o._deleteBtn),
      _blackBtn(o._blackBtn),
      _close(o._close),
      _add(o._add),
      nameAddID(o.nameAddID),
      _friendsItemBase(o._friendsItemBase) {}

// Repeats the removal in OnDestroy, so that a popup deleted without it leaves no pointer behind in
// the manager. The isInstance check keeps this from asking for a manager that is already gone.
FriendDetailPopup::~FriendDetailPopup() {
  if (MsgManager::isInstance()) MsgManager::Instance().RemoveMsgHandler(this);
}

// Lists the references this class adds to those of PanelBase. A new engine::Ref field has to be
// added here as well.
void FriendDetailPopup::VisitRefs(engine::RefVisitor& v) {
  PanelBase::VisitRefs(v);
  for (auto* r : {&_serveyBtn, &_chatBtn, &_deleteBtn, &_blackBtn, &_close, &_add}) v.Visit(*r);
  v.Visit(nameAddID);
  v.Visit(_friendsItemBase);
}

void FriendDetailPopup::Start() {
  PanelBase::Start();
  uikit::OnClick(_serveyBtn.get(), this, &FriendDetailPopup::serveyBtnGo);
  uikit::OnClick(_chatBtn.get(), this, &FriendDetailPopup::chatBtnGo);
  uikit::OnClick(_deleteBtn.get(), this, &FriendDetailPopup::deleteBtnGo);
  uikit::OnClick(_blackBtn.get(), this, &FriendDetailPopup::blackBtnGo);
  uikit::OnClick(_close.get(), this, &FriendDetailPopup::close);
  uikit::OnClick(_add.get(), this, &FriendDetailPopup::add);
  // FRIEND_DEL is how the popup learns that a deletion went through. The manager holds a plain
  // pointer to this object, so each registration needs its removal.
  MsgManager::Instance().AddMsgHandler(MsgID::FRIEND_DEL, this);
}

void FriendDetailPopup::OnDestroy() {
  if (MsgManager::isInstance()) MsgManager::Instance().RemoveMsgHandler(this);
}

void FriendDetailPopup::initialize(const BundlePtr& bundle) {
  // Without usable data the popup keeps its current state, and mroleId stays 0 if it was never
  // set.
  if (!bundle || !bundle->contains("friendDetil")) return;
  auto data = bundle->getValue<std::shared_ptr<FriendsDetilData>>("friendDetil");
  if (!data) return;
  mroleId = data->RoleId;
  mroleName = data->FriendName;
  onlineflag = data->OnlineFlag;
  // Adding is offered only to someone who is not yet a friend, deleting and the friendly fight
  // only to a friend. The other buttons are not switched here.
  if (_add) _add->SetActive(!data->IsFriend);
  if (_deleteBtn) _deleteBtn->SetActive(data->IsFriend);
  if (_blackBtn) _blackBtn->SetActive(data->IsFriend);
  if (FriendsItemBase* card = _friendsItemBase.get()) {
    // The card is filled before the label, because the label's name and id are read back from the
    // card.
    card->setItemData(&data->display, data->GuildName, data->OnlineFlag);
    if (nameAddID)
      nameAddID->set_text(LanguageUtil::Get(
          "Friend_ID", std::vector<std::string>{card->mfriendName, std::to_string(card->mroleId)}));
  }
}

void FriendDetailPopup::HandleMessage(int msgID, const BundlePtr&) {
  // The message's bundle is not read: a FRIEND_DEL closes the popup whichever role it concerns.
  if (msgID == MsgID::FRIEND_DEL) close();
}

void FriendDetailPopup::serveyBtnGo() {
  // The id shown on the card is preferred, with the popup's own as the fallback. Without a request
  // object the tap does nothing.
  if (NetGameRequest* r = Requests()) r->onRoleInfo(0, _friendsItemBase ? _friendsItemBase->mroleId : mroleId);
}

// Flag 1 opens the private chat, 0 shows a toast and leaves this popup open, and another value
// does nothing.
void FriendDetailPopup::chatBtnGo() {
  if (onlineflag == 1) {
    // The chat popup is handed a role info answer built here, with only the id and name filled in,
    // so no request to the server is needed first.
    auto data = std::make_shared<module_chat::PBMsgChatRoleInfoRes>();
    data->mutable_role_display()->set_role_id(mroleId);
    data->mutable_role_display()->set_role_name(mroleName);
    auto bundle = std::make_shared<Bundle>();
    bundle->setValue("Channel", kPrivateChannel);
    bundle->setValue("PrivateData", data);
    hud::OpenPopup("panels/ChatPopup", bundle);
    close();
  } else if (onlineflag == 0) {
    ToastKey("Friend_No_Oline", kToastSeconds);
  }
}

void FriendDetailPopup::deleteBtnGo() {
  auto alert = std::make_shared<AlertData>("", LanguageUtil::Get("Friend_Del_Alert"), true);
  alert->labelOK = LanguageUtil::Get("Common_OK");
  // The `true` after the bound method is the argument it will be called with, and SendDeleteMsg
  // ignores it. Nothing is sent until OK is pressed.
  alert->setOKHandler<bool>(
      engine::Bind(this, &FriendDetailPopup::SendDeleteMsg),
      true);
  PanelManager::Instance().ShowAlert(alert);
}

void FriendDetailPopup::SendDeleteMsg(bool) {
  if (NetGameRequest* r = Requests()) r->DelFriendReq(mroleId);
}

// Despite its name, this button asks for a friendly fight with the role.
void FriendDetailPopup::blackBtnGo() {
  if (NetGameRequest* r = Requests()) r->FriendFightReq(mroleId);
}

void FriendDetailPopup::add() {
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayAudio(8086);
  if (NetGameRequest* r = Requests()) r->AddFriendReq(mroleId);
  // Closes at once, without waiting for an answer, and also when no request could be sent.
  close();
}

void FriendDetailPopup::close() { PanelManager::Instance().ClosePopup(gameObject()); }

bool FriendDetailPopup::onBackKey() {
  close();
  return true;
}

// ---- FriendFrightResultPopup

void FriendFrightResultPopup::VisitRefs(engine::RefVisitor& v) {
  PanelBase::VisitRefs(v);
  v.Visit(RoleInfo1);
  v.Visit(RoleInfo2);
  v.Visit(_mask);
  v.Visit(WinTitle);
}

void FriendFrightResultPopup::Start() {
  if (_mask) uikit::OnClick(_mask.get(), this, [](FriendFrightResultPopup* self) { self->onClose(); });
  // Set before PanelBase::Start so that the base start already sees this value.
  mTextureId = 3;
  PanelBase::Start();
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayOneShortSound(kWinSound);
}

void FriendFrightResultPopup::initialize(const BundlePtr& bundle) {
  auto res = bundle && bundle->contains("res")
                 ? bundle->getValue<std::shared_ptr<module_friend::PBMsgS2CFriendFightRes>>("res")
                 : nullptr;
  if (res) setRoleinfo(res->end_report());
  // The title does not depend on the report, so it is set even when the bundle carries none.
  SetTitle();
}

void FriendFrightResultPopup::setRoleinfo(const module_fight::PBFightEndReport& report) {
  const module_fight::PBClientSquare& src = report.src_client();
  const module_fight::PBClientSquare& dec = report.dec_client();
  const HeroConfigData* srcRow = HeroRow(src.face_id());
  // Without a row for the source side's hero neither block is touched. A missing row for the other
  // side is handled below.
  if (!srcRow) return;
  const HeroConfigData* decRow = HeroRow(dec.face_id());
  // The colour goes before the name, the dead flag before the card (a dead side's card is grey).
  auto fill = [](PlunderResultRoleInfo* block, const module_fight::PBClientSquare& side, const HeroConfigData* row,
                 bool dead, bool whiteWithoutRow) {
    if (!block) return;
    block->set_IsNpc(false);
    // A side without a hero row turns white only if the caller asks for it; otherwise the block
    // keeps its colour.
    if (row) {
      block->set_MColor(ConstDefine::GetColor(row->color));
    } else if (whiteWithoutRow) {
      block->set_MColor(engine::Color::white());
    }
    block->set_RoleName(side.name());
    block->set_RoleLevel(side.level());
    block->set_Power(side.power());
    block->set_Isdied(dead);
    block->set_RoleIconId(side.face_id());
  };
  // RoleInfo1 is for the player and is never marked dead, RoleInfo2 is for the opponent and is
  // marked dead. If the player is "A" and the source, A goes to the first block and B to the
  // second; if the player is "B", the two swap. The sides are told apart by name only.
  if (src.name() == PlayerData::Instance().roleName) {
    fill(RoleInfo1.get(), src, srcRow, false, false);
    fill(RoleInfo2.get(), dec, decRow, true, true);
  } else {
    fill(RoleInfo2.get(), src, srcRow, true, false);
    // In this order a missing hero row leaves RoleInfo1 as it was, while the branch above still
    // fills its second block in white.
    if (decRow) fill(RoleInfo1.get(), dec, decRow, false, false);
  }
}

void FriendFrightResultPopup::SetTitle() {
  // The glow turns a full 360 degrees about z in each round, so it ends where it began and the
  // loop shows no jump.
  if (engine::Transform* glow = WinTitle ? FindChild(WinTitle->transform(), "Glow") : nullptr)
    if (TweenerRotation* spin = TweenerRotation::By(glow->gameObject(), 10.0f, {0, 0, 360}))
      spin->loop = TweenerBase::LoopStyle::Loop;
  if (engine::Transform* t = transform()->Find("Center/WinLabel/Sprite"))
    if (auto* sprite = t->gameObject()->GetComponent<uikit::UISprite>()) {
      // The star count comes from FightData, not from the report, so it must be up to date before
      // initialize runs. Counts 1 and 3 have their own sprites; 2 and anything else use the third.
      const int star = FightData::Instance().Star;
      sprite->set_spriteName(star == 1 ? "txt_xiansheng" : star == 3 ? "txt_wansheng" : "txt_shengli");
    }
}

void FriendFrightResultPopup::onClose() {
  auto bundle = std::make_shared<Bundle>();
  // The value is fixed, since this popup stands for a won fight. The message goes out before the
  // popup is closed.
  bundle->setValue("win", true);
  MsgManager::Instance().SendMsg(MsgID::FIGHT_END, bundle);
  PanelManager::Instance().ClosePopup(gameObject());
}
