/*
 * Builds the windows that stand beside the chat screen: the loudspeaker line, the sending of a red
 * packet and the card of a chat speaker, plus the table that turns face codes into image markup.
 * The loudspeaker and red packet windows send their lines through ChatPopup::SendMessage and close
 * through PanelManager, while the speaker card only hides itself and can be filled and shown
 * again. The red packet window works from the packet given to initialize, and without one it
 * closes and sends nothing. The face functions share one table, built on first use.
 */
#include "social/chat/chat_popups.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "bundle/bundle.h"
#include "config/proto_manager.h"
#include "config/tables/equip.h"
#include "config/tables/hero.h"
#include "config/tables/item.h"
#include "core/language_util.h"
#include "core/textutil/cs_format.h"
#include "core/textutil/strings.h"
#include "engine/box_collider.h"
#include "engine/debug.h"
#include "engine/game_object.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "player/model/player_data.h"
#include "social/chat/chat_common.h"
#include "social/chat/chat_popup.h"
#include "ui/overlay/toast_data.h"
#include "ui/panel_manager.h"
#include "uikit/ui_event_listener.h"
#include "widgets/cards/card_base.h"
#include "widgets/cards/card_creater.h"
#include "widgets/controls/ui_widget_depth_fixer.h"
#include "ui/overlay/toasts.h"

namespace {

}  // namespace

// ---- LoudSpeakerPopup

void LoudSpeakerPopup::VisitRefs(engine::RefVisitor& v) {
  PanelBase::VisitRefs(v);
  v.Visit(mTipLabel);
  v.Visit(mInputLabel);
  v.Visit(mBtnClose);
  v.Visit(mBtnSend);
  v.Visit(mCostLabel);
  v.Visit(mCostText);
  v.Visit(mCostSprite);
}

void LoudSpeakerPopup::Start() {
  if (mTipLabel) mTipLabel->set_text(LanguageUtil::Get("LoudSpeakerPopup_Tip"));
  if (mInputLabel) {
    mInputLabel->set_defaultText(LanguageUtil::Get("LoudSpeakerPopup_Input_Default"));
    mInputLabel->characterLimit = ChatCommon::kMaxLoudSpeakerUnits;
  }
  if (mCostLabel) mCostLabel->set_text(LanguageUtil::Get("LoudSpeakerPopup_Cost_Label"));
  if (mCostText) mCostText->set_text(LanguageUtil::Get("LoudSpeakerPopup_Cost_Text"));
  if (mCostSprite) mCostSprite->set_spriteName("icon_dalaba_s");
  uikit::OnClick(mBtnSend.get(), this, [](LoudSpeakerPopup* self) { self->Send(); });
  uikit::OnClick(mBtnClose.get(), this, [](LoudSpeakerPopup* self) { self->Close(); });
  PanelBase::Start();
}

// A missing input counts as empty text. Empty text brings a toast and also closes the window, so
// both paths end in Close.
void LoudSpeakerPopup::Send() {
  const std::string text =
      ChatCommon::CutText(mInputLabel ? mInputLabel->value() : std::string(), ChatCommon::kMaxLoudSpeakerUnits);
  if (text.empty()) {
    ToastKey("Chat_SendNotice");
    Close();
    return;
  }
  module_chat::PBChatContent content;
  content.set_channel_type(static_cast<int32_t>(ChannelType::LoudSpeakerChannel));
  content.set_content(text);
  content.set_content_type(static_cast<int32_t>(ChatContentType::LoudSpeaker));
  ChatPopup::SendMessage(content);
  Close();
}

void LoudSpeakerPopup::Close() { PanelManager::Instance().ClosePopup(gameObject()); }

bool LoudSpeakerPopup::onBackKey() {
  Close();
  return true;
}

// ---- RedPacketPopup

void RedPacketPopup::VisitRefs(engine::RefVisitor& v) {
  PanelBase::VisitRefs(v);
  v.Visit(mDropNumLabel);
  v.Visit(mDropNameLabel);
  v.Visit(mPopupList);
  v.Visit(mRedPacketNoticeInput);
}

void RedPacketPopup::Start() {
  // The list only shows where the packet goes. Without its collider a tap can't open it, and
  // SendRedPacket reads data.position(), not the list's value.
  if (auto* list = GetComponentInChildren<uikit::UIPopupList>(true)) {
    if (auto* box = list->GetComponent<engine::BoxCollider>()) box->enabled = false;
  }
  if (engine::Transform* close = transform()->Find("Center/ButtonClose"))
    uikit::OnClick(close->gameObject(), this, &RedPacketPopup::OnCloseHandle);
  if (engine::Transform* ok = transform()->Find("Center/ButtonOk"))
    uikit::OnClick(ok->gameObject(), this, &RedPacketPopup::SendRedPacket);
  PanelBase::Start();
  // This placeholder is also the message that SendRedPacket sends when the player types nothing.
  if (mRedPacketNoticeInput) mRedPacketNoticeInput->set_defaultText(LanguageUtil::Get("RedPacket_Notice"));
}

// The list must be filled before ResolveData, which picks one of its entries. Without a packet the
// window closes and mHasData isn't set, so SendRedPacket has nothing to work from and returns at
// once.
void RedPacketPopup::initialize(const BundlePtr& bundle) {
  if (mPopupList) {
    mPopupList->Clear();
    for (const std::string& entry : textutil::Split(LanguageUtil::Get("RedPacket_PopupList"), '|')) mPopupList->AddItem(entry);
  }
  if (!bundle || !bundle->contains("redpacket")) {
    PanelManager::Instance().ClosePopup(gameObject());
    return;
  }
  auto packet = bundle->getValue<std::shared_ptr<module_red_packet::PBRedPacket>>("redpacket");
  if (!packet) {
    PanelManager::Instance().ClosePopup(gameObject());
    return;
  }
  data = *packet;
  mHasData = true;
  ResolveData();
}

// Types 3 and 4 look in the equipment and hero tables, and 1, 2, 5, 6 and 7 in the item table; a
// missing table or row throws, which ResolveData catches. Types 8 to 11 have fixed names and
// ignore propsId, and an unlisted type gets the general name without an error.
std::string RedPacketPopup::DropName(int32_t propsType, int32_t propsId) {
  ProtoManager& tables = ProtoManager::Instance();
  switch (propsType) {
    case 3: {
      auto* equips = tables.getProto<EquipConfig>();
      EquipConfigData* row = equips ? equips->getEquipConfigData(propsId) : nullptr;
      if (!row) throw std::runtime_error("no equipment row");
      return row->name();
    }
    case 4: {
      auto* heroes = tables.getProto<HeroConfig>();
      const HeroConfigData* row = heroes ? heroes->getHeroConfigData(propsId) : nullptr;
      if (!row) throw std::runtime_error("no hero row");
      return row->heroName;
    }
    case 1:
    case 2:
    case 5:
    case 6:
    case 7: {
      auto* items = tables.getProto<ItemConfig>();
      const ItemConfigData* row = items ? items->getItemConfigData(propsId) : nullptr;
      if (!row) throw std::runtime_error("no item row");
      return row->ItemName;
    }
    case 8: return LanguageUtil::Get("Common_Head_Face");
    case 9: return LanguageUtil::Get("Common_HaoGan");
    case 10: return LanguageUtil::Get("Common_JingYing");
    case 11: return LanguageUtil::Get("Common_Face");
    default: return LanguageUtil::Get("Common_Other");
  }
}

void RedPacketPopup::ResolveData() {
  if (!mHasData || !data.has_drop_list() || data.drop_list().props_list_size() < 1) return;
  if (mPopupList && !mPopupList->items.empty()) {
    const int position = data.position();
    // A position outside the list shows the first entry: with two entries, -1 and 2 both show
    // entry 0. Only the display falls back; data.position() stays as it came.
    const int shown = position >= 0 && position < static_cast<int>(mPopupList->items.size()) ? position : 0;
    mPopupList->set_value(mPopupList->items[shown]);
  }
  const auto& first = data.drop_list().props_list(0);
  if (mDropNumLabel)
    mDropNumLabel->set_text(LanguageUtil::Get("RedPacket_Limit", std::vector<std::string>{std::to_string(first.props_num())}));
  std::string name;
  // A failed name lookup is logged and replaced by the general name, so the window still shows the
  // packet's count.
  try {
    name = DropName(first.props_type(), first.props_info_id());
  } catch (const std::exception& e) {
    engine::Debug::LogError("porpsType : " + std::to_string(first.props_type()) +
                            " -- propsId : " + std::to_string(first.props_info_id()) + " -- " + e.what());
    name = LanguageUtil::Get("Common_Other");
  }
  if (mDropNameLabel) mDropNameLabel->set_text(name);
}

// With a NetManager present the packet request goes out for any position, but a chat line follows
// only for position 0 (public), or for position 1 (guild) when the player is in a guild. Another
// position, such as 2, sends no line.
void RedPacketPopup::SendRedPacket(engine::GameObject*) {
  if (!mHasData) return;
  if (NetManager::isInstance())
    NetManager::Instance().GameRequest().SendRedPacket(data.from(), data.position(), data.props_info_id(), data.vip_lvl(), 0);
  module_chat::PBChatContent content;
  if (data.position() == 0) content.set_channel_type(static_cast<int32_t>(ChannelType::PublicChannel));
  if (data.position() == 1) content.set_channel_type(static_cast<int32_t>(ChannelType::GuildChannel));
  if (data.position() == 0 || (data.position() == 1 && PlayerData::Instance().InGuild())) {
    const std::string typed = mRedPacketNoticeInput ? mRedPacketNoticeInput->value() : std::string();
    // Typed text wins; with an empty input its placeholder is sent, and with no input at all the
    // content is empty.
    content.set_content(typed.empty() && mRedPacketNoticeInput ? mRedPacketNoticeInput->defaultText() : typed);
    content.set_content_type(static_cast<int32_t>(ChatContentType::RedPack));
    ChatPopup::SendMessage(content);
  }
  onBackKey();
}

void RedPacketPopup::OnCloseHandle(engine::GameObject*) { PanelManager::Instance().ClosePopup(gameObject()); }

bool RedPacketPopup::onBackKey() {
  PanelManager::Instance().ClosePopup(gameObject());
  return true;
}

// ---- ChatRoleInfo

void ChatRoleInfo::VisitRefs(engine::RefVisitor& v) {
  for (auto* r : {&mPrivateChat, &mChatShield, &mCloseBtn, &mMask}) v.Visit(*r);
  v.Visit(mCardRoot);
  for (auto* r : {&mChatNameLabel, &mChatLevelLabel, &mGuildLabel}) v.Visit(*r);
  v.Visit(mChatPopup);
}

void ChatRoleInfo::Start() {
  uikit::OnClick(mPrivateChat.get(), this, &ChatRoleInfo::OnPrivateChat);
  uikit::OnClick(mChatShield.get(), this, &ChatRoleInfo::OnChatShield);
  for (engine::GameObject* go : {mCloseBtn.get(), mMask.get()})
    uikit::OnClick(go, this, &ChatRoleInfo::OnCloseHandle);
}

// The record is copied, so the caller's may go away while the card is shown, and OnPrivateChat can
// pass a pointer to data. A null record changes nothing and leaves the card as it was, shown or
// hidden.
void ChatRoleInfo::setData(const module_chat::PBMsgChatRoleInfoRes* record) {
  if (!record) return;
  data = *record;
  hasData = true;
  const module_define::PBRoleDisplay& role = data.role_display();
  if (mCardRoot) {
    if (CardBase* card = CardCreater::CreateCard(role.face_id(), role.face_id(), 4)) {
      UIWidgetDepthFixer::setBaseDepth(card->gameObject(), 3);
      card->transform()->SetParent(mCardRoot.get(), false);
      card->transform()->set_localPosition(engine::Vector3::zero());
      card->transform()->set_localScale(engine::Vector3::one());
    }
  }
  if (mChatNameLabel) mChatNameLabel->set_text(role.role_name());
  if (mChatLevelLabel) mChatLevelLabel->set_text(std::to_string(role.role_lvl()));
  if (mGuildLabel) mGuildLabel->set_text(data.guild_name().empty() ? LanguageUtil::Get("NoGuild") : data.guild_name());
  gameObject()->SetActive(true);
}

void ChatRoleInfo::OnCloseHandle(engine::GameObject*) { gameObject()->SetActive(false); }

void ChatRoleInfo::OnPrivateChat(engine::GameObject*) {
  gameObject()->SetActive(false);
  if (mChatPopup) mChatPopup->OnChatNameClick(&data);
}

// The shield list holds role names, not ids, and a name already in it isn't added twice. Before
// setData has taken a record there is no name to add, so the card only hides.
void ChatRoleInfo::OnChatShield(engine::GameObject*) {
  gameObject()->SetActive(false);
  if (!hasData) return;
  std::vector<std::string>& names = PlayerData::Instance().mShieldRoleNames;
  const std::string& name = data.role_display().role_name();
  if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
}

// ---- FaceSwitch

namespace {

std::vector<std::pair<std::string, std::string>>& FaceMarkup() {
  static std::vector<std::pair<std::string, std::string>> table;
  return table;
}

}  // namespace

const std::vector<int>& FaceSwitch::symbolsFps() {
  // The round brackets matter: they make symbolsCount entries of 3, while braces would make a list
  // of two numbers.
  static const std::vector<int> fps(symbolsCount, 3);
  return fps;
}

// Clearing first lets it run again without doubling entries. For n = 1 the key is "#1#" and its
// markup names the image prefix faces/face1_ at 3 fps.
void FaceSwitch::AddSymbols() {
  auto& table = FaceMarkup();
  table.clear();
  for (int n = 1; n <= symbolsCount; ++n)
    table.emplace_back(textutil::Format("#{0}#", {n}),
                       textutil::Format("<img src='faces/face{0}_' fps={1} id='anim'>", {n, symbolsFps()[n - 1]}));
}

bool FaceSwitch::CheckFace(const std::string& str) {
  if (FaceMarkup().empty()) AddSymbols();
  for (const auto& [key, markup] : FaceMarkup())
    if (key == str) return true;
  return false;
}

// The closing # in each key keeps the codes apart: "#12#" doesn't contain "#1#". The markup has no
// # of its own, so a later pass can't change what an earlier one put in.
std::string FaceSwitch::ToFace(const std::string& str) {
  if (str.empty()) return {};
  if (FaceMarkup().empty()) AddSymbols();
  std::string out = str;
  for (const auto& [key, markup] : FaceMarkup()) out = textutil::ReplaceAll(out, key, markup);
  return out;
}

std::string FaceSwitch::ToSize(const std::string& str, int size) {
  // The text is joined on after Format, so braces in it aren't read as placeholders. ToColor does
  // the same.
  return textutil::Format("<font size={0}>", {size}) + str + "</font>";
}

std::string FaceSwitch::ToColor(const std::string& str, const std::string& color) {
  return textutil::Format("<font color={0}>", {color}) + str + "</font>";
}

// Changes spaces inside tags too, so it belongs before ToFace, ToSize and ToColor: applied
// afterwards, it would replace the space within a font tag.
std::string FaceSwitch::ToBlank(const std::string& str) { return textutil::ReplaceAll(str, " ", "&nbsp;"); }
