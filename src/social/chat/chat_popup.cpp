/*
 * Runs the chat screen with its public, guild and private tabs, text and voice input, contact list
 * and red packet. Arriving lines wait in a cache per channel in PlayerData; HandOver moves those
 * of the chosen tab into a bounded history and on to that tab's ChannelPanel, after a tab change
 * or a push message. Typed text leaves through SendText, while a recording is left to VoiceTool.
 * Both address private lines to the partner in mPrivateChatData, so a partner must be chosen
 * first. Start joins the message bus and makes this popup the current one, and OnDestroy undoes
 * both.
 */
#include "social/chat/chat_popup.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "bundle/bundle.h"
#include "config/proto_manager.h"
#include "config/tables/hero.h"
#include "core/language_util.h"
#include "core/msg_id.h"
#include "core/textutil/cs_number.h"
#include "engine/bound_call.h"
#include "engine/time.h"
#include "engine/box_collider.h"
#include "engine/debug.h"
#include "engine/game_object.h"
#include "engine/instantiate.h"
#include "hud/hud_services.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "net/request_access.h"
#include "player/model/player_data.h"
#include "social/chat/channel_panel.h"
#include "social/chat/chat_mini.h"
#include "social/chat/face_page_manager.h"
#include "social/chat/voice_tool.h"
#include "tween/action/action_player.h"
#include "tween/audio/audio_manager.h"
#include "ui/overlay/toast_data.h"
#include "ui/panel_manager.h"
#include "uikit/ui_event_listener.h"
#include "widgets/atlas/icon_atlas.h"
#include "widgets/controls/button_common.h"
#include "widgets/controls/ui_radio_button.h"
#include "ui/overlay/toasts.h"

namespace {

// A function-local static, so the reference is built on first use and not at an uncertain point of
// program start.
engine::Ref<ChatPopup>& CurrentRef() {
  static engine::Ref<ChatPopup> current;
  return current;
}

using net_access::Requests;


// A missing tab, a tab without a radio button and an id that is not a number all give 0, which
// matches none of the channels 1 to 3.
int RadioId(engine::GameObject* tab) {
  auto* radio = tab ? tab->GetComponent<UIRadioButton>() : nullptr;
  return radio ? textutil::ParseInt32Or(radio->id, 0) : 0;
}

// Points at the live list in PlayerData, so changes made through it last beyond this popup.
// Channels without a list give null, which callers must check.
std::vector<module_chat::PBChatContent2>* History(ChannelType channel) {
  PlayerData& p = PlayerData::Instance();
  switch (channel) {
    case ChannelType::PublicChannel: return &p.mPublicChannelData;
    case ChannelType::GuildChannel: return &p.mGuildChannelData;
    case ChannelType::PrivateChannel: return &p.mPrivateChannelData;
    default: return nullptr;
  }
}

// The lines that arrived but were not yet handed to a panel. Its channels are the same as those of
// History, so the two are null together.
std::vector<module_chat::PBChatContent2>* Cache(ChannelType channel) {
  PlayerData& p = PlayerData::Instance();
  switch (channel) {
    case ChannelType::PublicChannel: return &p.mPublicChannelCacheData;
    case ChannelType::GuildChannel: return &p.mGuildChannelCacheData;
    case ChannelType::PrivateChannel: return &p.mPrivateChannelCacheData;
    default: return nullptr;
  }
}

}  // namespace

// ---- LinkManItem

LinkManItem::~LinkManItem() = default;

// -1 means that no avatar is held, which makes a second call harmless. The atlas is asked for only
// if it exists, so tearing down a row does not create it.
void LinkManItem::ReleaseAvatar() {
  if (mResId != -1 && IconAtlas::isInstance()) IconAtlas::Instance().releaseHeroAvatar(mResId);
  mResId = -1;
}

void LinkManItem::OnDestroy() { ReleaseAvatar(); }

void LinkManItem::SetData(const module_chat::PBMsgChatRoleInfoRes& data) {
  // Must come before mResId can be overwritten; otherwise a row filled twice would lose track of
  // its first avatar and never release it.
  ReleaseAvatar();
  mPrivateChatData = data;
  if (mLabel) mLabel->set_text(data.role_display().role_name());
  const int32_t faceId = data.role_display().face_id();
  auto* heroes = ProtoManager::Instance().getProto<HeroConfig>();
  const HeroConfigData* hero = heroes ? heroes->getHeroConfigData(faceId) : nullptr;
  // The role data and name are already set here, so a row with an unknown face can still be picked
  // as a chat partner; it just gets no new icon and holds no avatar.
  if (!hero) {
    engine::Debug::LogError("this face_id : " + std::to_string(faceId) + " is not find, please check it!!!!!!");
    return;
  }
  engine::Material* material = nullptr;
  engine::Rect uv;
  if (IconAtlas::Instance().getHeroAvatar(hero->resId, material, uv)) {
    if (mIcon) {
      if (material) mIcon->set_material(material);
      mIcon->set_uvRect(uv);
    }
    // Noted only when the atlas delivered the avatar, so that ReleaseAvatar gives back exactly
    // what was obtained.
    mResId = hero->resId;
  }
}

// ---- RedPacketData

RedPacketData::RedPacketData() { RegisterMethod("AddBoxCollider", &RedPacketData::AddBoxCollider); }

// The copy registers the method for itself, because Start invokes it by name and the call has to
// reach this object.
RedPacketData::RedPacketData(const RedPacketData& o)
    : engine::Behaviour(o), redpacket(o.redpacket), listGeneration(o.listGeneration), hasEntry(o.hasEntry) {
  RegisterMethod("AddBoxCollider", &RedPacketData::AddBoxCollider);
}

void RedPacketData::Start() { Invoke("AddBoxCollider", kColliderDelay); }

// Runs kColliderDelay after Start, and only here is the click handler attached, so a packet that
// has just appeared cannot be grabbed yet. Without a sprite the box keeps the size it had.
void RedPacketData::AddBoxCollider() {
  auto* box = gameObject()->GetOrAddComponent<engine::BoxCollider>();
  if (auto* sprite = GetComponent<uikit::UISprite>())
    box->size = {static_cast<float>(sprite->width()), static_cast<float>(sprite->height()), 0};
  box->center = {0, 0, -8};
  box->enabled = true;
  gameObject()->GetOrAddComponent<ButtonCommon>();
  uikit::OnClick(gameObject(), this, [](RedPacketData* self) { self->Grab(); });
}

void RedPacketData::Grab() {
  // hasEntry is set once CreateRedPacket has filled in a real packet; without this check an
  // unfilled one would send a default id.
  if (!hasEntry) return;
  if (NetGameRequest* r = Requests()) r->GrabRedPacket(redpacket.red_packet_id());
}

// ---- ChatPopup

ChatPopup::ChatPopup() = default;

// Copies only the references to the layout's objects. The chosen tab, private partner and
// recording state are left out and start afresh in the copy. A new reference field must be added
// here and in VisitRefs, or copies will lack it.
ChatPopup::ChatPopup(const ChatPopup& o)
    : PanelBase(o), IMsgHandler(o),
      mBtnBack(o.mBtnBack),
      mTabs(o.mTabs),
      mPrivateDot(o.mPrivateDot),
      mChatFrameBg(o.mChatFrameBg),
      mBtnKefu(o.mBtnKefu),
      mBtnOpenFace(o.mBtnOpenFace),
      mBtnRecord(o.mBtnRecord),
      mBtnRecordKeyboardSwitch(o.mBtnRecordKeyboardSwitch),
      mBtnSend(o.mBtnSend),
      mChatInput(o.mChatInput),
      mBtnLinkMan(o.mBtnLinkMan),
      mLinkManTrans(o.mLinkManTrans),
      mLinkManItem(o.mLinkManItem),
      mFacePage(o.mFacePage),
      mPublicChannel(o.mPublicChannel),
      mPrivateChannel(o.mPrivateChannel),
      mGuildChannel(o.mGuildChannel),
      mSystemChannel(o.mSystemChannel),
      mBtnContacts(o.mBtnContacts),
      mBtnAutoPlay(o.mBtnAutoPlay),
      mBtnRedPacket(o.mBtnRedPacket) {}

// Repeats the removal made in OnDestroy, so the bus keeps no pointer to a popup that is deleted
// without that call.
ChatPopup::~ChatPopup() {
  if (MsgManager::isInstance()) MsgManager::Instance().RemoveMsgHandler(this);
}

void ChatPopup::VisitRefs(engine::RefVisitor& v) {
  PanelBase::VisitRefs(v);
  for (auto* r : {&mBtnBack, &mPrivateDot, &mChatFrameBg, &mBtnKefu, &mBtnOpenFace, &mBtnRecord, &mBtnSend, &mBtnLinkMan,
                  &mBtnContacts, &mBtnAutoPlay, &mBtnRedPacket})
    v.Visit(*r);
  v.VisitAll(mTabs);
  v.Visit(mBtnRecordKeyboardSwitch);
  v.Visit(mChatInput);
  v.Visit(mLinkManTrans);
  v.Visit(mLinkManItem);
  v.Visit(mFacePage);
  for (auto* r : {&mPublicChannel, &mPrivateChannel, &mGuildChannel, &mSystemChannel}) v.Visit(*r);
}

ChatPopup* ChatPopup::Current() { return CurrentRef().get(); }

// Without a request object the content is dropped silently and the caller is not told.
void ChatPopup::SendMessage(const module_chat::PBChatContent& content) {
  if (NetGameRequest* r = Requests()) r->ChatSend(content);
}

// Turning autoplay on installs a callback that tells the three channel panels a clip has ended.
// Turning it off removes the callback but does not stop a clip that is playing. The flag changes
// even when there is no voice tool or no current popup.
void ChatPopup::SetIsAutoPlay(bool value) {
  isAutoPlay = value;
  VoiceTool* voice = VoiceTool::Instance();
  if (!voice) return;
  if (!value) {
    voice->EndPlay = nullptr;
    return;
  }
  ChatPopup* popup = Current();
  if (!popup) return;
  // The callback holds references to the panels and not to the popup, and tests each one when it
  // runs.
  engine::Ref<ChannelPanel> channels[] = {popup->mPublicChannel, popup->mGuildChannel, popup->mPrivateChannel};
  voice->EndPlay = [channels]() {
    for (const engine::Ref<ChannelPanel>& c : channels)
      if (c) c->EndPlayRecord();
  };
  // Run once at once, since no clip has to end first for autoplay to begin. The call goes through
  // a copy, so the running function stays alive even if a panel replaces or clears EndPlay during
  // it.
  std::function<void()> first = voice->EndPlay;
  first();
}

void ChatPopup::RecordAutoPlay(engine::GameObject*) { SetIsAutoPlay(!isAutoPlay); }

void ChatPopup::Start() {
  CurrentRef() = engine::Ref<ChatPopup>(this);
  // SendText plays its own sound, so the button's general one is switched off.
  if (mBtnSend) mBtnSend->GetOrAddComponent<ButtonCommon>()->AudioEffect = false;
  if (mChatInput) mChatInput->characterLimit = ChatCommon::kMaxChatUnits;
  if (mBtnRecord) mBtnRecord->GetOrAddComponent<ColliderDelay>()->enableDelay = 1.0f;
  // These numbers must agree with ChannelType and with the comparisons in SetTabIndex: 1 public, 2
  // guild, 3 private.
  if (mPublicChannel) mPublicChannel->ChatChannel = 1;
  if (mPrivateChannel) mPrivateChannel->ChatChannel = 3;
  if (mGuildChannel) mGuildChannel->ChatChannel = 2;
  // The first two tabs are shown to everyone, the third only to guild members, and later ones stay
  // hidden until SetTabIndex selects them.
  for (size_t i = 0; i < mTabs.size(); ++i)
    if (mTabs[i]) mTabs[i]->SetActive(i < 2 || (i == 2 && PlayerData::Instance().InGuild()));
  for (engine::GameObject* go : {mBtnOpenFace.get(), mBtnSend.get(), mChatInput ? mChatInput->gameObject() : nullptr})
    if (go) go->SetActive(true);
  if (mBtnRecordKeyboardSwitch) mBtnRecordKeyboardSwitch->gameObject()->SetActive(true);
  // The popup opens for typing; SwitchInput later swaps the input field and the record button.
  if (mBtnRecord) mBtnRecord->SetActive(false);
  MsgManager& bus = MsgManager::Instance();
  for (int id : {MsgID::CHAT_PUSH, MsgID::CHAT_UNREAD_REFRESH, MsgID::CHAT_INPUTLABEL_CLEAR, MsgID::OPEN_LINK_MAN})
    bus.AddMsgHandler(id, this);
  uikit::OnClick(mBtnBack.get(), this, &ChatPopup::Close);
  for (const engine::Ref<engine::GameObject>& tab : mTabs) {
    engine::Ref<engine::GameObject> t = tab;
    uikit::OnClick(tab.get(), this, [t](ChatPopup* self) {
      if (!t) return;
      // The radio buttons are set here too because SetTabIndex returns early for the tab already
      // shown, and a second tap on it must leave it checked.
      for (const engine::Ref<engine::GameObject>& other : self->mTabs)
        if (auto* radio = other ? other->GetComponent<UIRadioButton>() : nullptr) radio->set_isChecked(other == t);
      self->SetTabIndex(RadioId(t.get()));
    });
  }
  if (mBtnRecordKeyboardSwitch) uikit::OnClick(mBtnRecordKeyboardSwitch->gameObject(), this, &ChatPopup::SwitchInput);
  uikit::OnClick(mBtnOpenFace.get(), this, &ChatPopup::ToggleFace);
  if (mBtnRecord) {
    uikit::UIEventListener::Get(mBtnRecord.get())->onPress =
        engine::Bind(this, [](ChatPopup* self, engine::GameObject*, bool pressed) { self->OnRecordPress(pressed); });
  }
  uikit::OnClick(mBtnSend.get(), this, &ChatPopup::SendText);
  if (mBtnKefu) {
    mBtnKefu->SetActive(true);
    uikit::UIEventListener::Get(mBtnKefu.get())->onClick = [](engine::GameObject*) {
      PanelManager::Instance().ShowPopup("panels/EServicePopup", nullptr);
    };
  }
  if (mBtnLinkMan) uikit::UIEventListener::Get(mBtnLinkMan.get())->onClick = [](engine::GameObject*) {};
  if (mChatInput) uikit::UIEventListener::Get(mChatInput->gameObject())->onClick = [](engine::GameObject*) {};
  uikit::OnClick(mBtnContacts.get(), this, &ChatPopup::GetLinkManData);
  uikit::OnClick(mBtnAutoPlay.get(), this, [](ChatPopup* self) { self->RecordAutoPlay(nullptr); });
  if (mBtnRedPacket) {
    uikit::UIEventListener::Get(mBtnRedPacket.get())->onClick = [](engine::GameObject*) {
      // The packets the player's VIP level still lets it send.
      if (NetGameRequest* r = Requests())
        r->GetRedPacketData(module_red_packet::E_RED_PACKET_VIP, 0, PlayerData::Instance().vipLevel);
    };
  }
  PanelBase::Start();
  if (mLinkManTrans) {
    if (engine::Transform* mask = mLinkManTrans->Find("mask"))
      uikit::OnClick(mask->gameObject(), this, &ChatPopup::ClearLinkItem);
  }
}

// Opens on the public channel unless the bundle names another. PrivateData is read only together
// with Channel, and is stored before the tab is set so that the private placeholder can already
// show the partner's name.
void ChatPopup::initialize(const BundlePtr& bundle) {
  int channel = static_cast<int>(ChannelType::PublicChannel);
  if (bundle && bundle->contains("Channel")) {
    channel = bundle->getValue<int>("Channel");
    if (bundle->contains("PrivateData")) {
      if (auto data = bundle->getValue<std::shared_ptr<module_chat::PBMsgChatRoleInfoRes>>("PrivateData"))
        mPrivateChatData = *data;
    }
  }
  SetTabIndex(channel);
}

bool ChatPopup::onBackKey() {
  Close();
  return true;
}

// The mini chat is not brought back here but in OnDestroy, which also covers a popup that goes
// away without Close.
void ChatPopup::Close() {
  HudServices::features().ShowTownMenu();
  PanelManager::Instance().ClosePopup(gameObject());
}

void ChatPopup::OnDestroy() {
  // A second call must do nothing, since the steps below change the mini chat and the voice tool,
  // which another popup may be using by then.
  if (mDestroyed) return;
  mDestroyed = true;
  if (MsgManager::isInstance()) MsgManager::Instance().RemoveMsgHandler(this);
  isAutoPlay = false;
  isRecordPlaying = false;
  if (ChatMiniManager* mini = ChatMiniManager::Instance()) mini->ShowChatMini(ChatMiniManager::kSelfReason);
  if (VoiceTool* voice = VoiceTool::Instance()) {
    // Cleared before stopPlay, so that stopping the clip finds no callback that would start the
    // next one.
    voice->EndPlay = nullptr;
    voice->stopPlay();
  }
  // A newer popup may have started meanwhile, and its entry must survive the end of this one.
  if (CurrentRef().get() == this) CurrentRef() = engine::Ref<ChatPopup>();
}

ChannelPanel* ChatPopup::PanelOf(ChannelType channel) const {
  switch (channel) {
    case ChannelType::PublicChannel: return mPublicChannel.get();
    case ChannelType::GuildChannel: return mGuildChannel.get();
    case ChannelType::PrivateChannel: return mPrivateChannel.get();
    default: return nullptr;
  }
}

// The name decides, not the id: a role without a name does not count as a partner.
bool ChatPopup::HasPrivateTarget() const {
  return mPrivateChatData.has_role_display() && !mPrivateChatData.role_display().role_name().empty();
}

std::string ChatPopup::PrivateName() const { return mPrivateChatData.role_display().role_name(); }

void ChatPopup::SetTabIndex(int index) {
  // Choosing the current tab again is a no-op, so callers that changed only the private partner
  // must refresh the placeholder themselves.
  if (index == static_cast<int>(mTabIndex) || index > static_cast<int>(mTabs.size())) return;
  // Has to come before RefreshPlaceholder, which shows the button again when the private tab has a
  // partner.
  SetLinkMan(false, false);
  mTabIndex = static_cast<ChannelType>(index);
  bool found = false;
  for (const engine::Ref<engine::GameObject>& tab : mTabs)
    if (tab && RadioId(tab.get()) == index) found = true;
  // The radio buttons change only if some tab carries this id; otherwise a channel without a tab
  // would leave them all unchecked.
  if (found) {
    for (const engine::Ref<engine::GameObject>& tab : mTabs) {
      auto* radio = tab ? tab->GetComponent<UIRadioButton>() : nullptr;
      if (!radio) continue;
      const bool mine = RadioId(tab.get()) == index;
      radio->set_isChecked(mine);
      if (mine) tab->SetActive(true);
    }
  }
  if (mPublicChannel) mPublicChannel->gameObject()->SetActive(index == 1);
  if (mPrivateChannel) mPrivateChannel->gameObject()->SetActive(index == 3);
  if (mGuildChannel) mGuildChannel->gameObject()->SetActive(index == 2);
  // Any other index has by now hidden the three panels, and it has neither a placeholder nor lines
  // to hand over.
  if (index < 1 || index > 3) return;
  RefreshPlaceholder();
  HandOver(mTabIndex, true);
}

// Besides the text, the private case with a partner also shows the partner button in its closing
// form.
void ChatPopup::RefreshPlaceholder() {
  if (!mChatInput) return;
  switch (mTabIndex) {
    case ChannelType::PublicChannel: mChatInput->set_defaultText(LanguageUtil::Get("Chat_Default_Tpl")); break;
    case ChannelType::GuildChannel:
      mChatInput->set_defaultText(LanguageUtil::Get("Chat_Default_Tpl", std::vector<std::string>{}));
      break;
    case ChannelType::PrivateChannel:
      if (HasPrivateTarget()) {
        SetLinkMan(true, true);
        mChatInput->set_defaultText(LanguageUtil::Get("Chat_Private_Tpl2", std::vector<std::string>{PrivateName()}));
      } else {
        mChatInput->set_defaultText(LanguageUtil::Get("Chat_Private_Tpl1", std::vector<std::string>{}));
      }
      break;
    default: break;
  }
}

void ChatPopup::HandOver(ChannelType channel, bool wholeHistory) {
  std::vector<module_chat::PBChatContent2>* history = History(channel);
  std::vector<module_chat::PBChatContent2>* cache = Cache(channel);
  ChannelPanel* panel = PanelOf(channel);
  // Checked before the cache is emptied, so lines of a channel without a panel stay waiting and
  // are not lost.
  if (!history || !cache || !panel) return;
  std::vector<module_chat::PBChatContent2> arrived;
  // The swap empties the cache in one step, so a line is handed over once and later arrivals start
  // a new batch.
  arrived.swap(*cache);
  history->insert(history->end(), arrived.begin(), arrived.end());
  // Kept to its newest 30 also while the tab stays shown, so that a long
  // session holds a bounded history; the list has its new lines either way.
  const size_t cap = PlayerData::kChatHistoryMax;
  // With 28 old lines and 5 new ones, the 33 are cut by the first 3.
  if (history->size() > cap) history->erase(history->begin(), history->end() - static_cast<std::ptrdiff_t>(cap));
  if (wholeHistory) {
    // The history already contains the arrived lines at this point; they are passed again
    // separately as the new part.
    panel->SetReadData(*history, arrived);
  } else {
    panel->SetUnReadData(arrived);
  }
}

void ChatPopup::HandleMessage(int msgID, const BundlePtr& bundle) {
  switch (msgID) {
    case MsgID::CHAT_PUSH: {
      // Only the shown tab is served. Lines for the other channels stay in their caches until
      // their tab is chosen.
      std::vector<module_chat::PBChatContent2>* cache = Cache(mTabIndex);
      if (cache && !cache->empty()) HandOver(mTabIndex, false);
      break;
    }
    case MsgID::CHAT_UNREAD_REFRESH:
      // The dot follows the private cache, so it goes out when this message comes after HandOver
      // has emptied that cache.
      if (mPrivateDot) mPrivateDot->SetActive(!PlayerData::Instance().mPrivateChannelCacheData.empty());
      break;
    case MsgID::CHAT_INPUTLABEL_CLEAR:
      if (mChatInput) mChatInput->set_value("");
      break;
    case MsgID::OPEN_LINK_MAN:
      if (bundle && bundle->contains("LinkManData")) {
        if (auto res = bundle->getValue<std::shared_ptr<module_chat::PBMsgChatLinkmanRes>>("LinkManData"))
          BuildLinkMan(*res);
      }
      break;
    default: break;
  }
}

// Shows the partner button in one of two forms: closing, or pointing to the contact list. Hiding
// it also takes down the list.
void ChatPopup::SetLinkMan(bool show, bool closeForm) {
  if (!mBtnLinkMan) return;
  mBtnLinkMan->SetActive(show);
  if (!show) {
    ClearLinkItem();
    return;
  }
  // The icon's atlas is borrowed from another button, a different one for each form, and is set
  // before the sprite name that belongs to it.
  engine::GameObject* from = closeForm ? mBtnKefu.get() : mBtnSend.get();
  engine::Transform* source = from ? from->transform()->Find("Sprite") : nullptr;
  auto* sourceSprite = source ? source->GetComponent<uikit::UISprite>() : nullptr;
  if (auto* sprite = mBtnLinkMan->GetComponentInChildren<uikit::UISprite>(true)) {
    if (sourceSprite) sprite->set_atlas(sourceSprite->atlas());
    sprite->set_spriteName(closeForm ? "icon_guanbi" : "icon_team_zhishi");
  }
  // The search includes the button's own collider, which is left alone; only those nested below it
  // work solely in the closing form.
  for (engine::BoxCollider* box : mBtnLinkMan->GetComponentsInChildren<engine::BoxCollider>(true))
    if (box->gameObject() != mBtnLinkMan.get()) box->enabled = closeForm;
}

void ChatPopup::ClearLinkItem() {
  if (!mLinkManTrans) return;
  mLinkManTrans->gameObject()->SetActive(false);
  // Destroyed at once and not at the end of the frame, because BuildLinkMan creates a new "root"
  // right after this and a later Find must not meet the old one.
  if (engine::Transform* root = mLinkManTrans->Find("root")) engine::Object::DestroyImmediate(root->gameObject());
}

void ChatPopup::BuildLinkMan(const module_chat::PBMsgChatLinkmanRes& res) {
  // An empty answer changes nothing, so a list that is already open stays.
  if (res.role_info_size() < 1 || !mLinkManTrans || !mLinkManItem) return;
  SetLinkMan(true, false);
  ClearLinkItem();
  // Must follow ClearLinkItem, which switches this object off.
  mLinkManTrans->gameObject()->SetActive(true);
  engine::GameObject* root = engine::GameObject::Create("root", mLinkManTrans.get());
  root->transform()->set_localPosition(engine::Vector3::zero());
  root->transform()->set_localScale(engine::Vector3::one());
  for (int i = 0; i < res.role_info_size(); ++i) {
    engine::GameObject* row = engine::Instantiate(mLinkManItem->gameObject(), root->transform());
    // Rows stack upwards from one row height: the first at 1, the third at 3 times
    // kLinkManRowHeight. The background below grows by the same height per row plus 14.
    row->transform()->set_localPosition({0, static_cast<float>(kLinkManRowHeight * (i + 1)), 0});
    row->transform()->set_localScale(engine::Vector3::one());
    row->SetActive(true);
    auto* item = row->GetComponent<LinkManItem>();
    item->SetData(res.role_info(i));
    // The click handler holds a checked reference, so a click that comes after the row is
    // destroyed does nothing.
    engine::Ref<LinkManItem> itemRef(item);
    uikit::OnClick(row, this, [itemRef](ChatPopup* self) {
      if (itemRef) self->OnLinkManClick(itemRef.get());
    });
  }
  if (engine::Transform* bg = mLinkManTrans->Find("bg")) {
    if (auto* sprite = bg->GetComponent<uikit::UISprite>()) sprite->set_height(kLinkManRowHeight * res.role_info_size() + 14);
  }
}

void ChatPopup::OnLinkManClick(LinkManItem* item) {
  if (!item) return;
  // Copied before ClearLinkItem, which destroys the row that item belongs to; item must not be
  // used after that call.
  mPrivateChatData = item->mPrivateChatData;
  if (mChatInput)
    mChatInput->set_defaultText(LanguageUtil::Get("Chat_Private_Tpl2", std::vector<std::string>{PrivateName()}));
  ClearLinkItem();
  SetLinkMan(true, true);
}

// Only stores the partner. The placeholder and the button follow at the next refresh.
void ChatPopup::SetPrivateTarget(const module_chat::PBMsgChatRoleInfoRes& data) { mPrivateChatData = data; }

void ChatPopup::OnChatNameClick(module_chat::PBMsgChatRoleInfoRes* data) {
  if (!data) return;
  mPrivateChatData = *data;
  SetTabIndex(static_cast<int>(ChannelType::PrivateChannel));
  // Needed when the private tab is already open, because SetTabIndex then returns early and the
  // old partner's name would stay in the field.
  RefreshPlaceholder();
}

void ChatPopup::GetLinkManData() {
  if (NetGameRequest* r = Requests()) r->GetLinkManData();
}

void ChatPopup::SetInputFocus(bool focus) {
  // An empty field is not selected, and a false focus has no effect.
  if (focus && mChatInput && !mChatInput->value().empty()) mChatInput->gameObject()->SendMessage("OnSelect", true);
}

void ChatPopup::SendText() {
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayAudio(8085);
  // Cut to the same limit as the input field. The field is not cleared here but on
  // CHAT_INPUTLABEL_CLEAR, so the words stay in place until that message arrives.
  const std::string text = ChatCommon::CutText(mChatInput ? mChatInput->value() : std::string(), ChatCommon::kMaxChatUnits);
  if (text.empty()) {
    ToastKey("Chat_SendNotice");
    return;
  }
  module_chat::PBChatContent content;
  content.set_channel_type(static_cast<int32_t>(mTabIndex));
  content.set_content(text);
  content.set_content_type(static_cast<int32_t>(ChatContentType::Word));
  // A private line without a partner is refused with a toast, as it would have no receiver; the
  // other channels leave the receiver unset.
  if (mTabIndex == ChannelType::PrivateChannel) {
    if (!HasPrivateTarget()) {
      ToastKey("Chat_Private_Tpl1");
      return;
    }
    content.set_to_speaker_id(mPrivateChatData.role_display().role_id());
  }
  SendMessage(content);
}

// Reached on release and from Update at the time limit, so a press held too long comes here twice.
// Resetting the time here lets the next recording count from zero.
void ChatPopup::StopRecord() {
  mIsRecordStart = false;
  mVoiceTime = 0;
  if (VoiceTool* voice = VoiceTool::Instance()) voice->stopRecord();
}

void ChatPopup::OnRecordPress(bool pressed) {
  const bool privateWithoutTarget = mTabIndex == ChannelType::PrivateChannel && !HasPrivateTarget();
  // The press explains what is missing, and the matching release is ignored because no recording
  // was started.
  if (privateWithoutTarget) {
    if (pressed) ToastKey("Chat_Private_Tpl1");
    return;
  }
  if (!pressed) {
    StopRecord();
    return;
  }
  VoiceTool* voice = VoiceTool::Instance();
  if (voice) {
    module_chat::PBChatContent content;
    content.set_channel_type(static_cast<int32_t>(mTabIndex));
    content.set_content(ChatCommon::mRecordSign);
    content.set_content_type(static_cast<int32_t>(ChatContentType::Record));
    // Channels other than the private one send -1 as the receiver.
    content.set_to_speaker_id(mTabIndex == ChannelType::PrivateChannel ? mPrivateChatData.role_display().role_id() : -1);
    // Handed over before startRecord, so the tool already knows the channel and the receiver when
    // the recording begins.
    voice->content = content;
  }
  mIsRecordStart = true;
  if (voice) voice->startRecord(0);
}

// Exactly one of the input field and the record button is meant to show, and isRecordStatus
// decides which.
void ChatPopup::SwitchInput() {
  isRecordStatus = !isRecordStatus;
  if (mBtnRecordKeyboardSwitch) mBtnRecordKeyboardSwitch->set_spriteName(isRecordStatus ? "button_dazijian" : "button_yuyin");
  if (mChatInput) mChatInput->gameObject()->SetActive(!isRecordStatus);
  if (mBtnRecord) mBtnRecord->SetActive(isRecordStatus);
}

void ChatPopup::ToggleFace() {
  isFaceOpen = !isFaceOpen;
  if (mFacePage) mFacePage->SetView(isFaceOpen);
}

void ChatPopup::Update() {
  if (mIsRecordStart) {
    mVoiceTime += engine::Time::deltaTime();
    if (mVoiceTime >= mVoiceMaxTime) StopRecord();
  }
  // Called every frame; CreateRedPacket returns early while neither the list nor the shown packet
  // has changed.
  CreateRedPacket();
}

engine::GameObject* ChatPopup::shownRedPacket() const {
  for (RedPacketData* packet : gameObject()->GetComponentsInChildren<RedPacketData>(false))
    if (packet->hasEntry) return packet->gameObject();
  return nullptr;
}

// Brings the packet on screen into line with the player's list: it removes packets that are no
// longer offered and, if none is left, shows the first of the list. One is created at a time, so
// the next appears after the current one is gone.
void ChatPopup::CreateRedPacket() {
  const PlayerData& player = PlayerData::Instance();
  const std::vector<module_red_packet::PBRedPacketToGrab>& list = player.GrabRedPacketData;
  PacketLook& look = mPacketLook;
  // False once the shown packet was destroyed or hidden, which forces a new look even though the
  // list is unchanged.
  const bool shownStands = !look.hadShown || (look.shown && look.shown->gameObject()->activeInHierarchy());
  // The generation notices a list replaced by one of equal length, and the size notices entries
  // added or removed within a generation.
  if (look.done && look.generation == player.GrabRedPacketGeneration && look.size == list.size() && shownStands)
    return;
  look.done = true;
  look.generation = player.GrabRedPacketGeneration;
  look.size = list.size();
  look.shown = nullptr;
  look.hadShown = false;
  bool shown = false;
  for (RedPacketData* packet : gameObject()->GetComponentsInChildren<RedPacketData>(false)) {
    // Both must match: a packet with id 7 from generation 3 is destroyed when the list is at
    // generation 4, even if id 7 is in it again.
    const bool kept = packet->listGeneration == player.GrabRedPacketGeneration &&
                      std::any_of(list.begin(), list.end(), [packet](const module_red_packet::PBRedPacketToGrab& p) {
                        return p.red_packet_id() == packet->redpacket.red_packet_id();
                      });
    if (kept) {
      if (!shown) look.shown = packet;
      shown = true;
    } else {
      engine::Object::DestroyImmediate(packet->gameObject());
    }
  }
  look.hadShown = shown;
  if (shown || list.empty()) return;
  engine::Transform* center = transform()->Find("Center");
  engine::Transform* tpl = center ? center->Find("RedPacket") : nullptr;
  // The look is already marked as done, so without a template there is no new attempt until the
  // list changes.
  if (!tpl) return;
  engine::GameObject* copy = engine::Instantiate(tpl->gameObject());
  auto* data = copy->AddComponent<RedPacketData>();
  look.shown = data;
  look.hadShown = true;
  engine::Transform* t = copy->transform();
  t->SetParent(center, false);
  t->set_localPosition(engine::Vector3::zero());
  t->set_localScale(engine::Vector3::one());
  t->set_localRotation(engine::Quaternion::identity());
  copy->SetActive(true);
  // Filled in before the delayed collider exists, so the first possible tap already finds a valid
  // entry.
  data->redpacket = list.front();
  data->listGeneration = player.GrabRedPacketGeneration;
  data->hasEntry = true;
  ActionPlayer* action = ActionPlayer::Get(copy);
  // Taken once by value, so the script keeps reading the starting position, here zero on each
  // axis, while it moves the packet. Names other than x, y and z give NaN.
  const engine::Vector3 at = t->localPosition();
  action->variableGetterFunction = VariableGetterDelegate([at](const std::string& name) -> double {
    if (name == "x") return at.x;
    if (name == "y") return at.y;
    if (name == "z") return at.z;
    return std::numeric_limits<double>::quiet_NaN();
  });
  action->playAction(kRedPacketScript, nullptr);
}
