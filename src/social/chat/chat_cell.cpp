/*
 * Fills one chat cell from a message and works out the height it needs in the list. SetData adds a
 * manager chosen by the kind of content; the manager copies the message, sets badges, time, name
 * and icon, and lines them up on the left or the right. The word, link and voice managers put
 * their content in first, run the base class for the frame, and then place the content against the
 * bubble. The last step sets Height and calls EndInited, which raises EndInit. Touches that land
 * on the cell's children are passed to the panel, so the list can still be dragged from them.
 */
#include "social/chat/chat_cell.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/language_util.h"
#include "core/textutil/cs_format.h"
#include "core/time_util.h"
#include "engine/bound_call.h"
#include "engine/box_collider.h"
#include "engine/game_object.h"
#include "engine/instantiate.h"
#include "engine/resources.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "player/model/player_data.h"
#include "social/chat/channel_panel.h"
#include "social/chat/chat_common.h"
#include "social/chat/voice_tool.h"
#include "uikit/ui_event_listener.h"
#include "uikit/ui_types.h"
#include "widgets/cards/hero_card.h"
#include "widgets/controls/button_common.h"
#include "widgets/controls/sprites_name_tool.h"
#include "widgets/render/ui_sprites.h"

namespace {

using uikit::Pivot;

void SetX(engine::Transform* t, float x) {
  engine::Vector3 p = t->localPosition();
  p.x = x;
  t->set_localPosition(p);
}

void SetXY(engine::Transform* t, float x, float y) {
  engine::Vector3 p = t->localPosition();
  p.x = x;
  p.y = y;
  t->set_localPosition(p);
}

float X(engine::Component* c) { return c->transform()->localPosition().x; }
float Y(engine::Component* c) { return c->transform()->localPosition().y; }

// Tests the object's own flag, not its parents': the layout runs while the cell may still be
// hidden, and a badge switched on inside it must already count as shown.
bool Shown(engine::Component* c) { return c && c->gameObject()->activeSelf(); }

// Turned half a turn about the vertical axis: the right side's arrow and voice icon.
void TurnAround(engine::Transform* t) { t->set_localEulerAngles({0, 180, 0}); }

const PlayerData& Player() { return PlayerData::Instance(); }

bool IsSystem(const module_chat::PBChatContent2& d) { return d.speaker_type() == 2; }

}  // namespace

// ---- ChatCell

ChatCell::ChatCell() {
  RegisterMethod("OnPress", &ChatCell::OnPress);
  RegisterMethod("OnDrag", &ChatCell::OnDrag);
}

// A copy takes over the wiring to the child objects and the panel, but starts without a message, a
// handler or a card made ahead. Those members are left out of the list on purpose of their
// defaults: the message and card belong to one cell only. A new wired field must be added both
// here and in VisitRefs.
ChatCell::ChatCell(const ChatCell& o)
    : engine::Behaviour(o),
      mCardRoot(o.mCardRoot),
      mSystemIcon(o.mSystemIcon),
      mVipIcon(o.mVipIcon),
      mMonthCardIcon(o.mMonthCardIcon),
      mMengzhuIcon(o.mMengzhuIcon),
      mChatNameLabel(o.mChatNameLabel),
      mChatTimeLabel(o.mChatTimeLabel),
      mChatFaceGo(o.mChatFaceGo),
      mChatContentLabel(o.mChatContentLabel),
      mChatVoiceTimeLabel(o.mChatVoiceTimeLabel),
      mChatVoiceTrans(o.mChatVoiceTrans),
      mChatVoicePoint(o.mChatVoicePoint),
      mChatContentBGArrow(o.mChatContentBGArrow),
      mChatContentBG(o.mChatContentBG),
      mDragRoot(o.mDragRoot),
      mMainPanel(o.mMainPanel),
      isTween(o.isTween),
      ChatItemIndex(o.ChatItemIndex),
      Height(o.Height) {
  // The default constructor doesn't run for a copy, so the handlers are registered here as well.
  RegisterMethod("OnPress", &ChatCell::OnPress);
  RegisterMethod("OnDrag", &ChatCell::OnDrag);
}

void ChatCell::VisitRefs(engine::RefVisitor& v) {
  for (auto* r : {&mCardRoot, &mChatFaceGo, &mChatVoiceTrans}) v.Visit(*r);
  for (auto* r : {&mSystemIcon, &mMonthCardIcon, &mMengzhuIcon, &mChatVoicePoint, &mChatContentBGArrow, &mChatContentBG})
    v.Visit(*r);
  for (auto* r : {&mChatNameLabel, &mChatTimeLabel, &mChatContentLabel, &mChatVoiceTimeLabel}) v.Visit(*r);
  v.Visit(mVipIcon);
  v.Visit(mDragRoot);
  v.Visit(mMainPanel);
}

// Keeps the flag and the unplayed mark in step; set the flag through here, or the mark goes on
// showing the old state.
void ChatCell::set_IsCanPlayRecord(bool value) {
  isCanPlayRecord = value;
  if (mChatVoicePoint) mChatVoicePoint->gameObject()->SetActive(value);
}

// A child with its own collider takes the touch itself, so its press and drag are handed to the
// cell, which passes them to the panel. Only onPress and onDrag are assigned.
void ChatCell::Forward(engine::GameObject* go) {
  if (!go) return;
  uikit::UIEventListener* l = uikit::UIEventListener::Get(go);
  l->onPress = engine::Bind(this, [](ChatCell* self, engine::GameObject*, bool pressed) {
    self->OnPress(pressed);
  });
  l->onDrag = engine::Bind(this, [](ChatCell* self, engine::GameObject*, engine::Vector2 delta) {
    self->OnDrag(delta);
  });
}

void ChatCell::Start() {
  if (mChatVoiceTrans) {
    engine::GameObject* voice = mChatVoiceTrans->gameObject();
    Forward(voice);
    uikit::OnClick(voice, this, &ChatCell::PlayRecord);
  }
  for (engine::GameObject* go : {mChatNameLabel ? mChatNameLabel->gameObject() : nullptr,
                                 mCardRoot ? mCardRoot->gameObject() : nullptr}) {
    if (!go) continue;
    Forward(go);
    uikit::OnClick(go, this, &ChatCell::OnRoleNameClick);
  }
}

// Does nothing if a card is already waiting, so repeated calls can't pile up cards under the root.
void ChatCell::MakeCardAhead() {
  if (!mCardRoot || mCardMadeAhead) return;
  mCardMadeAhead = HeroCard::createHeroCard(HeroCard::CardSize::Small, mCardRoot.get());
}

// Hands the card over and forgets it, so a second call gives null and the card has a single taker.
HeroCard* ChatCell::TakeCardMadeAhead() {
  HeroCard* card = mCardMadeAhead.get();
  mCardMadeAhead = {};
  return card;
}

// The message is stored before the manager is added, because the manager reads it back through
// data(). Each call adds another manager and removes none, so give a cell one message only.
void ChatCell::SetData(const module_chat::PBChatContent2& d) {
  mData = d;
  mHasData = true;
  ChatCellBase* manager = nullptr;
  const int32_t kind = d.content().content_type();
  if (kind == static_cast<int32_t>(ChatContentType::Record)) {
    manager = gameObject()->AddComponent<RecordChatManager>();
  } else if (kind == static_cast<int32_t>(ChatContentType::Hyperlink)) {
    manager = gameObject()->AddComponent<HyperlinkChatManager>();
  } else if (ChatCommon::CheckFace(d.content().content())) {
    // Tested only after the content type has ruled out voice and links, so a face code is looked
    // for in the remaining kinds alone; whatever is no face is shown as words.
    manager = gameObject()->AddComponent<FaceChatManager>();
  } else {
    manager = gameObject()->AddComponent<WordChatManager>();
  }
  manager->SetData(this);
}

// Marks the message read in the cell's own copy and clears the mark before playback is asked for,
// so the cell no longer counts as unplayed even if there is no voice tool.
void ChatCell::PlayRecord(engine::GameObject*) {
  if (!mHasData) return;
  mData.mutable_content()->set_is_read(true);
  set_IsCanPlayRecord(false);
  std::string id = mData.content().content();
  const std::string sign = ChatCommon::mRecordSign;
  // The search starts from the front again after each removal, so a sign that forms when the two
  // remaining parts join is removed too.
  for (size_t at = id.find(sign); at != std::string::npos; at = id.find(sign)) id.erase(at, sign.size());
  if (VoiceTool* voice = VoiceTool::Instance()) voice->startPlay(id, 0);
}

// Sent on only while the panel allows dragging; otherwise the touch ends here.
void ChatCell::OnPress(bool isPressed) {
  if (mMainPanel && mMainPanel->isCanDrag()) mMainPanel->gameObject()->SendMessage("OnPress", isPressed);
}

void ChatCell::OnDrag(engine::Vector2 delta) {
  if (mMainPanel && mMainPanel->isCanDrag()) mMainPanel->gameObject()->SendMessage("OnDrag", delta);
}

// The player's own name and card don't react; any other speaker's opens that role's info.
void ChatCell::OnRoleNameClick(engine::GameObject*) {
  if (!mHasData || mData.speaker_id() == Player().roleId) return;
  if (NetManager::isInstance()) NetManager::Instance().GameRequest().ViewChatRoleInfo(mData.speaker_id());
}

// Runs once Height is known. The content label gets its forwarding here rather than in Start; a
// link's click handler, set earlier in the layout, is a separate one.
void ChatCell::EndInited() {
  if (mChatContentLabel) Forward(mChatContentLabel->gameObject());
  if (auto* box = GetComponent<engine::BoxCollider>()) {
    engine::Vector3 size = box->size;
    size.y = Height;
    box->size = size;
    engine::Vector3 center = box->center;
    // The cell's origin is its top edge, so the box hangs below it: with Height 150 the centre is
    // at -75 and the box covers 0 down to -150.
    center.y = -Height / 2;
    box->center = center;
  }
  if (EndInit) {
    // Called through a local copy, because the handler may drop this cell and its EndInit with it,
    // and a std::function must not be destroyed while it runs. Nothing may use the cell after the
    // call.
    EndInitDelegate done = EndInit;
    done(this);
  }
}

// ---- ChatCellBase

void ChatCellBase::SetData(ChatCell* item) {
  mChatCell = engine::Ref<ChatCell>(item);
  if (!item) return;
  // The manager works on its own copy from here on; a change that the cell should also see has to
  // be written to both, as RecordChatManager::SetUI does.
  data = item->data();
  if (item->mCardRoot) item->mCardRoot->set_localScale({mCardRootScale, mCardRootScale, mCardRootScale});
  ClearLabels();
  SetLabelColor();
  // The leader's frame first: the height at the layout's end counts it. The
  // layout ends by stacking the cell, which may go on to lay out the next
  // cells and drop this one, so nothing follows it here.
  SetGuildPostion();
  SetUI();
}

void ChatCellBase::ClearLabels() {
  ChatCell* c = mChatCell.get();
  for (uikit::UILabel* l : {c->mChatNameLabel.get(), c->mChatTimeLabel.get(), c->mChatContentLabel.get(),
                            c->mChatVoiceTimeLabel.get()})
    if (l) l->set_text("");
}

// Badges are switched on or off before the side is chosen, because ResizeBgLeft and ResizeBgRight
// read which of them are shown to place the name line. The system test comes first, so a system
// line is never taken for the player's own, whatever name it carries.
void ChatCellBase::SetUI() {
  ChatCell* c = mChatCell.get();
  SetVip();
  if (c->mMonthCardIcon) c->mMonthCardIcon->gameObject()->SetActive(data.month_card_active());
  if (IsSystem(data)) {
    SetSystemChat();
  } else if (data.speaker_name() != Player().roleName) {
    SetOtherChat();
  } else {
    SetSelfChat();
  }
}

// The name has to be set before ResizeBgLeft, which measures the label to place the bubble and the
// badges; the other two sides keep the same order.
void ChatCellBase::SetSystemChat() {
  SetTimeLabel(ChatCommon::SystemColor);
  SetNameLabel(LanguageUtil::Get("SpeakerTypeName" + std::to_string(data.speaker_type())), ChatCommon::SystemColor);
  SetIcon(false);
  ResizeBgLeft();
}

void ChatCellBase::SetOtherChat() {
  SetTimeLabel(ChatCommon::DefaultColor);
  SetNameLabel(data.speaker_name(), ChatCommon::DefaultColor);
  SetIcon(true);
  ResizeBgLeft();
}

void ChatCellBase::SetSelfChat() {
  SetTimeLabel(ChatCommon::DefaultColor);
  SetNameLabel(data.speaker_name(), ChatCommon::DefaultColor);
  SetIcon(true);
  gameObject()->SetActive(true);
  ResizeBgRight();
}

std::string ChatCellBase::GetGuildTitle() {
  if (channel() == 2 && data.guild_title() != 0) return LanguageUtil::Get("Guild_Title_" + std::to_string(data.guild_title()));
  return {};
}

// Applies in channel 2 only, to posts 1 and 2. For the rest the icon is left as it was. Switching
// it on also raises the least height that EndInit gives the cell.
void ChatCellBase::SetGuildPostion() {
  ChatCell* c = mChatCell.get();
  if (channel() != 2 || !c->mMengzhuIcon) return;
  const int32_t post = data.guild_postion();
  if (post != 1 && post != 2) return;
  c->mMengzhuIcon->set_spriteName(post == 1 ? "frame_mengzhu" : "frame_fumengzhu");
  c->mMengzhuIcon->gameObject()->SetActive(true);
}

void ChatCellBase::SetContentLabel(const std::string& str, const std::string& color) {
  uikit::UILabel* label = mChatCell->mChatContentLabel.get();
  if (!label) return;
  label->gameObject()->SetActive(true);
  // Only the colour prefix goes through Format; the message is appended afterwards, so braces
  // typed by a player aren't read as placeholders.
  label->set_text(textutil::Format("[{0}]", {color}) + str + "[-]");
}

// Builds the line as channel tag, colour, guild title, name. System lines and channel 2 go without
// the tag, and the guild title is empty outside channel 2.
void ChatCellBase::SetNameLabel(const std::string& str, const std::string& color) {
  uikit::UILabel* label = mChatCell->mChatNameLabel.get();
  if (!label) return;
  const std::string name = LanguageUtil::Get("Chat_Channel" + std::to_string(channel()));
  std::string tag = ChatCommon::getColorStr(LanguageUtil::Get("SpecialSymbol", std::vector<std::string>{name}), channel());
  if (IsSystem(data) || channel() == 2) tag.clear();
  label->set_text(tag + "[" + color + "]" + GetGuildTitle() + str);
  label->gameObject()->SetActive(true);
}

void ChatCellBase::SetTimeLabel(const std::string& color) {
  uikit::UILabel* label = mChatCell->mChatTimeLabel.get();
  if (!label) return;
  if (channel() == 2) {
    label->set_text("");
  } else {
    // The time arrives in seconds and is widened before the multiplication, since present-day
    // milliseconds don't fit in 32 bits.
    const DateTime at = TimeUtil::getDateTime(static_cast<int64_t>(data.time()) * 1000);
    label->set_text("[" + color + "]" + LanguageUtil::FormatTime(at, "{hh}:{mm}") + "[-]");
  }
  label->gameObject()->SetActive(true);
}

// The card made ahead is taken in either case: a player's line uses it, while a line without a
// player destroys it so that it doesn't stay under the card root beside the system icon.
void ChatCellBase::SetIcon(bool isPlayer) {
  ChatCell* c = mChatCell.get();
  HeroCard* ahead = c->TakeCardMadeAhead();
  if (!isPlayer) {
    if (ahead) engine::Object::DestroyImmediate(ahead->gameObject());
    if (c->mSystemIcon) c->mSystemIcon->gameObject()->SetActive(true);
    return;
  }
  if (!c->mCardRoot) return;
  // Made in place: under the hidden cell it wakes once, when the cell shows.
  HeroCard* card = ahead ? ahead : HeroCard::createHeroCard(HeroCard::CardSize::Small, c->mCardRoot.get());
  if (!card) return;
  engine::Transform* t = card->transform();
  // Position, scale and rotation are reset so that the card sits exactly on its root and takes its
  // size from the root's scale, set in SetData.
  t->set_localPosition(engine::Vector3::zero());
  t->set_localScale(engine::Vector3::one());
  t->set_localRotation(engine::Quaternion::identity());
  const module_define::PBRoleDisplay& role = data.role_display();
  card->SetHeroCardFace(role.face_version(), role.ledra_id(), role.role_id(), role.main_hero_id(), role.face_id());
}

void ChatCellBase::SetVip() {
  UISprites* vip = mChatCell->mVipIcon.get();
  if (!vip) return;
  const int32_t v = data.speaker_vip();
  vip->gameObject()->SetActive(v > 0);
  vip->transform()->set_localScale({mVipSpritesScale, mVipSpritesScale, mVipSpritesScale});
  if (v > 0) vip->set_spriteNames(SpritesNameTool::GetNumStrings(v, "txt_vip_label", "txt_vip_{0}"));
}

// An estimate from the digit count, before scaling: level 12 gives 2 * 18 + 54 = 90, which callers
// multiply by mVipSpritesScale to get 72. The absolute value keeps a minus sign from counting as a
// digit.
float ChatCellBase::GetVipSpritesWidth() const {
  const int32_t v = std::abs(data.speaker_vip());
  return static_cast<float>(std::to_string(v).size() * 18 + 54);
}

// Lines up card, name, badges and bubble from the left. With the card root 200 from the middle,
// the card goes to -200 and the name starts at 70 - 200 = -130; the bubble's top left corner sits
// under the name.
void ChatCellBase::ResizeBgLeft() {
  mRight = false;
  ChatCell* c = mChatCell.get();
  const bool loud = channel() == 5 || IsSystem(data);
  if (c->mChatContentBG) c->mChatContentBG->set_spriteName(loud ? ChatCell::mLoudSpeakerFrame : ChatCell::mLeftChatFrame);
  if (c->mChatContentBGArrow)
    c->mChatContentBGArrow->set_spriteName(loud ? ChatCell::mLoudSpeakerArrow : ChatCell::mLeftChatArrow);
  // The absolute value makes the result independent of the side the card root stood on before.
  const float cardX = c->mCardRoot ? std::fabs(c->mCardRoot->localPosition().x) : 0;
  if (c->mCardRoot) SetX(c->mCardRoot.get(), -cardX);
  uikit::UILabel* name = c->mChatNameLabel.get();
  if (name) {
    name->set_pivot(Pivot::TopLeft);
    SetX(name->transform(), static_cast<float>(ChatCell::name2cardSpace) - cardX);
  }
  if (c->mChatTimeLabel) {
    c->mChatTimeLabel->set_pivot(Pivot::TopLeft);
    SetX(c->mChatTimeLabel->transform(), 190);
  }
  if (c->mChatContentBG && name) {
    c->mChatContentBG->set_pivot(Pivot::TopLeft);
    SetXY(c->mChatContentBG->transform(), X(name), Y(name) - name->localSize().y - ChatCell::bg2NameSpace);
  }
  uikit::UISprite* month = c->mMonthCardIcon.get();
  if (month && name) SetX(month->transform(), X(name) + name->localSize().x + 5 + static_cast<float>(month->width() / 2));
  if (c->mVipIcon && month) {
    c->mVipIcon->set_pivot(Pivot::Left);
    const float half = static_cast<float>(month->width()) / 2;
    // The VIP badge starts at the month card's right edge, or at its left edge when the month card
    // is hidden, so that no gap is left.
    SetX(c->mVipIcon->transform(), Shown(month) ? X(month) + half : X(month) - half);
  }
}

// Mirrors the left layout, but builds the name line from the right edge inwards: VIP badge, month
// card, name. With cardX 200, r is 130; VIP 12 takes 72, so a month card 40 wide is centred at 38
// and the name ends at 18.
void ChatCellBase::ResizeBgRight() {
  mRight = true;
  ChatCell* c = mChatCell.get();
  if (c->mChatContentBG) c->mChatContentBG->set_spriteName(ChatCell::mRightChatFrame);
  if (c->mChatContentBGArrow) c->mChatContentBGArrow->set_spriteName(ChatCell::mRightChatArrow);
  const float cardX = c->mCardRoot ? std::fabs(c->mCardRoot->localPosition().x) : 0;
  if (c->mCardRoot) SetX(c->mCardRoot.get(), cardX);
  const float r = cardX - ChatCell::name2cardSpace;
  UISprites* vip = c->mVipIcon.get();
  uikit::UISprite* month = c->mMonthCardIcon.get();
  const bool vipShown = Shown(vip);
  const bool monthShown = Shown(month);
  if (vip) {
    vip->set_pivot(Pivot::Right);
    SetX(vip->transform(), r);
  }
  const float monthHalf = month ? static_cast<float>(month->width() / 2) : 0;
  if (month) {
    SetX(month->transform(), vipShown && monthShown ? r - GetVipSpritesWidth() * mVipSpritesScale - monthHalf : r - monthHalf);
  }
  uikit::UILabel* name = c->mChatNameLabel.get();
  if (name) {
    name->set_pivot(Pivot::TopRight);
    float x = r;
    if (vipShown && monthShown) {
      x = X(month) - static_cast<float>(month->width()) / 2;
    } else if (monthShown) {
      x = r - static_cast<float>(month->width());
    } else if (vipShown) {
      x = r - GetVipSpritesWidth() * mVipSpritesScale;
    }
    SetX(name->transform(), x);
  }
  if (c->mChatTimeLabel) {
    c->mChatTimeLabel->set_pivot(Pivot::TopRight);
    SetX(c->mChatTimeLabel->transform(), -190);
  }
  if (c->mChatContentBG && name) {
    c->mChatContentBG->set_pivot(Pivot::TopRight);
    SetXY(c->mChatContentBG->transform(), r, Y(name) - name->localSize().y - ChatCell::bg2NameSpace);
  }
  if (name) {
    // The pivot has moved to the label's other end, so the box's offset is mirrored with it. It is
    // negated in place, so a second run on the same cell would turn it back.
    if (auto* box = name->GetComponent<engine::BoxCollider>()) box->center.x = -box->center.x;
  }
}

// Needs both the text and the bubble's position, so it runs after the content label is filled and
// the frame is laid out.
void ChatCellBase::PlaceText() {
  ChatCell* c = mChatCell.get();
  uikit::UILabel* label = c->mChatContentLabel.get();
  uikit::UISprite* bg = c->mChatContentBG.get();
  if (!label || !bg) return;
  // Short text keeps its natural width. Longer text is fixed at 336 and grows downwards, so the
  // width must be settled before localSize is read; the bubble is then at most about 336 + 2 * 30
  // = 396 wide.
  if (label->width() > ChatCell::mChatLabelWidth) {
    label->set_overflowMethod(uikit::UILabel::Overflow::ResizeHeight);
    label->set_width(ChatCell::mChatLabelWidth);
  }
  const float bx = X(bg);
  const float by = Y(bg);
  label->set_pivot(Pivot::TopLeft);
  const float lw = label->localSize().x;
  // The label keeps a left pivot on both sides, so on the right its own width is subtracted to
  // leave 30 between the text and the bubble's right edge.
  SetXY(label->transform(), mRight ? bx - lw - ChatCell::spaceW : bx + ChatCell::spaceW, by - ChatCell::spaceH);
  bg->set_width(static_cast<int>(lw) + 2 * ChatCell::spaceW);
  bg->set_height(static_cast<int>(label->localSize().y) + 2 * ChatCell::spaceH);
  if (uikit::UISprite* arrow = c->mChatContentBGArrow.get()) {
    if (mRight) TurnAround(arrow->transform());
    arrow->set_pivot(Pivot::Right);
    // With a right pivot the arrow reaches outwards from a point 5 inside the bubble's edge. On
    // the right the half turn makes it reach the other way, so the same pivot serves both sides.
    SetXY(arrow->transform(), mRight ? bx - ChatCell::mArrowDvalue : bx + ChatCell::mArrowDvalue, by - 40);
    arrow->gameObject()->SetActive(true);
  }
  bg->gameObject()->SetActive(true);
  EndInit();
}

// The height reaches down to the bubble's bottom, but never less than the card (0.83 * 108, about
// 90) or 150 with the leader's frame. A bubble starting at -45 and 80 high gives 125, which stands
// without the frame and becomes 150 with it.
void ChatCellBase::EndInit() {
  ChatCell* c = mChatCell.get();
  uikit::UISprite* bg = c->mChatContentBG.get();
  const float bottom = bg ? std::fabs(Y(bg)) + static_cast<float>(bg->height()) : 0;
  const float least = Shown(c->mMengzhuIcon.get()) ? 150.0f : mCardRootScale * 108;
  c->Height = std::max(bottom, least);
  c->EndInited();
}

// ---- WordChatManager

void WordChatManager::SetSystemChat() {
  // A system line's words come from its template id, not from the content text.
  SetContentLabel(ChatCommon::SystemContent(data.content_template_id()), ChatCommon::SystemColor);
  ChatCellBase::SetSystemChat();
  PlaceText();
}

void WordChatManager::SetOtherChat() {
  SetContentLabel(data.content().content(), ChatCommon::getChannelColor(channel()));
  ChatCellBase::SetOtherChat();
  PlaceText();
}

void WordChatManager::SetSelfChat() {
  std::string t = data.content().content();
  // In channel 3 the player's own line is preceded by a phrase naming the receiver, as the name
  // line shows only the sender.
  if (channel() == 3)
    t = LanguageUtil::Get("Chat_Private_Content", std::vector<std::string>{data.to_speaker_name()}) + t;
  SetContentLabel(t, ChatCommon::DefaultContentColor);
  ChatCellBase::SetSelfChat();
  PlaceText();
}

// ---- HyperlinkChatManager

std::string HyperlinkChatManager::GetLinkStr() { return HyperLinkCommon::LinkText(data.content().hyperlink()); }

void HyperlinkChatManager::SetHyperlinkContent() {
  uikit::UILabel* label = mChatCell ? mChatCell->mChatContentLabel.get() : nullptr;
  if (!label) return;
  label->gameObject()->SetActive(true);
  label->set_text(GetLinkStr());
  // The label needs a collider to be clicked; one already there is reused. Automatic resizing
  // keeps it on the text when PlaceText wraps the label later.
  if (!label->GetComponent<engine::BoxCollider>()) label->gameObject()->AddComponent<engine::BoxCollider>();
  label->autoResizeBoxCollider = true;
  label->ResizeCollider();
  uikit::OnClick(label->gameObject(), this, &HyperlinkChatManager::HyperLinkClick);
}

void HyperlinkChatManager::HyperLinkClick(engine::GameObject*) { HyperLinkCommon::JumpLinkClick(data.content().hyperlink()); }

void HyperlinkChatManager::SetSystemChat() {
  SetHyperlinkContent();
  ChatCellBase::SetSystemChat();
  PlaceText();
}

void HyperlinkChatManager::SetOtherChat() {
  SetHyperlinkContent();
  ChatCellBase::SetOtherChat();
  PlaceText();
}

void HyperlinkChatManager::SetSelfChat() {
  SetHyperlinkContent();
  ChatCellBase::SetSelfChat();
  PlaceText();
}

// ---- RecordChatManager

void RecordChatManager::SetData(ChatCell* item) {
  if (item && item->mChatVoiceTrans) {
    auto* delay = item->mChatVoiceTrans->gameObject()->GetOrAddComponent<ColliderDelay>();
    // Set before the base call, because the layout switches the voice object on in SetVoice and
    // may have dropped the cell by the time it returns.
    delay->enableDelay = 1.0f;
  }
  ChatCellBase::SetData(item);
}

void RecordChatManager::SetUI() {
  // The player's own recordings count as read. Both copies are changed: SetVoice reads the
  // manager's to hide the mark, and the cell's is the one others get from data().
  if (data.speaker_name() == Player().roleName) {
    data.mutable_content()->set_is_read(true);
    mChatCell->data().mutable_content()->set_is_read(true);
  }
  ChatCellBase::SetUI();
}

void RecordChatManager::SetVoice() {
  ChatCell* c = mChatCell.get();
  if (c->mChatVoiceTimeLabel) {
    // Shows the duration as sent; only the bubble's width is limited, in PlaceVoice.
    c->mChatVoiceTimeLabel->set_text(std::to_string(data.content().voice_duration()) + "\"");
    c->mChatVoiceTimeLabel->gameObject()->SetActive(true);
  }
  if (c->mChatVoiceTrans) c->mChatVoiceTrans->gameObject()->SetActive(true);
  c->set_IsCanPlayRecord(!data.content().is_read());
}

void RecordChatManager::SetSystemChat() {
  SetVoice();
  ChatCellBase::SetSystemChat();
  PlaceVoice();
}

void RecordChatManager::SetOtherChat() {
  SetVoice();
  ChatCellBase::SetOtherChat();
  PlaceVoice();
}

void RecordChatManager::SetSelfChat() {
  SetVoice();
  ChatCellBase::SetSelfChat();
  PlaceVoice();
}

// Sizes the bubble by duration, then sets the icon, arrow, mark and time around it. ResizeBgLeft
// or ResizeBgRight must have run, since everything is measured from the bubble's position and
// mRight.
void RecordChatManager::PlaceVoice() {
  ChatCell* c = mChatCell.get();
  uikit::UISprite* bg = c->mChatContentBG.get();
  if (!bg) return;
  // The length comes from the sender; a bubble never grows past the popup's 30-second recording limit.
  constexpr int kLongestVoice = 30;
  const int d = std::clamp(data.content().voice_duration(), 1, kLongestVoice);
  // The integer division widens the bubble by 30 for every five seconds begun after the first
  // five: 1 to 5 seconds give 92, 6 gives 122, and 30 or more give 92 + 5 * 30 = 242.
  const int width = ChatCell::mChatVoiceWidth + 2 * ChatCell::spaceW + (d - 1) / 5 * 30;
  const int height = ChatCell::mChatVoiceHeight + 2 * ChatCell::spaceH;
  bg->set_width(width);
  bg->set_height(height);
  const float bx = X(bg);
  const float by = Y(bg);
  const float iconY = by - (ChatCell::spaceH + ChatCell::mChatVoiceHeight / 2.0f);
  engine::Transform* icon = c->mChatVoiceTrans.get();
  if (icon) {
    if (mRight) TurnAround(icon);
    SetXY(icon, mRight ? bx - 2 * ChatCell::spaceW : bx + 2 * ChatCell::spaceW, iconY);
  }
  if (uikit::UISprite* arrow = c->mChatContentBGArrow.get()) {
    if (mRight) TurnAround(arrow->transform());
    arrow->set_pivot(Pivot::Right);
    SetXY(arrow->transform(), mRight ? bx - ChatCell::mArrowDvalue : bx + ChatCell::mArrowDvalue, by - 40);
    arrow->gameObject()->SetActive(true);
  }
  // The mark and the time stand 20 beyond the bubble's inner end, and their pivot faces the bubble
  // so that they grow away from it.
  const float markX = mRight ? bx - (width + 20) : bx + width + 20;
  const Pivot markPivot = mRight ? Pivot::TopRight : Pivot::TopLeft;
  if (c->mChatVoicePoint) {
    c->mChatVoicePoint->set_pivot(markPivot);
    SetXY(c->mChatVoicePoint->transform(), markX, by - 5);
  }
  if (c->mChatVoiceTimeLabel) {
    c->mChatVoiceTimeLabel->set_pivot(markPivot);
    SetXY(c->mChatVoiceTimeLabel->transform(), markX, by - 40);
  }
  bg->gameObject()->SetActive(true);
  if (icon) {
    if (auto* box = icon->GetComponent<engine::BoxCollider>()) {
      box->size = {static_cast<float>(width), static_cast<float>(height), box->size.z};
      const float ix = icon->localPosition().x;
      // Stretches the icon's touch box over the whole bubble. The offset is in the icon's own
      // space, which the half turn mirrors in x and z on the right side, hence the swapped signs.
      // At width 92 the icon is 60 from the edge, and both sides give -60 + 46 = -14.
      box->center = {mRight ? ix - bx + width / 2.0f : bx - ix + width / 2.0f, 0, mRight ? -box->center.z : box->center.z};
    }
  }
  EndInit();
}

// ---- FaceChatManager

void FaceChatManager::SetFace(const std::string& str) {
  ChatCell* c = mChatCell.get();
  const std::string path = ChatCommon::GetFace(str);
  if (!c->mChatFaceGo) return;
  engine::Transform* holder = c->mChatFaceGo.get();
  holder->set_localScale({need_scale, need_scale, need_scale});
  const float k = str.find("wq") != std::string::npos ? -150.0f : str.find("hh") != std::string::npos ? -187.0f : -185.0f;
  engine::Vector3 p = holder->localPosition();
  p.y = need_scale * k - 10;
  holder->set_localPosition(p);
  engine::GameObject* prefab = path.empty() ? nullptr : engine::Resources::Load<engine::GameObject>(path);
  if (!prefab) return;
  engine::GameObject* face = engine::Instantiate(prefab);
  engine::Transform* t = face->transform();
  t->SetParent(holder, false);
  t->set_localPosition(engine::Vector3::zero());
  t->set_localRotation(engine::Quaternion::identity());
  t->set_localScale(engine::Vector3::one());
}

void FaceChatManager::SetSystemChat() {
  SetFace(data.content().content());
  ResizeBgLeft();
  EndInit();
}

void FaceChatManager::SetOtherChat() {
  SetFace(data.content().content());
  ChatCellBase::SetOtherChat();
  EndInit();
}

void FaceChatManager::SetSelfChat() {
  SetFace(data.content().content());
  ChatCellBase::SetSelfChat();
  EndInit();
}

// Replaces the bubble-based height, as a face has no bubble to measure. The height follows from
// the code: "hf" gives 185, "hh" 187 after truncation from 187.5, others 150. "hf" is tested first
// and wins if both occur.
void FaceChatManager::EndInit() {
  const std::string& code = data.content().content();
  const float h = code.find("hf") != std::string::npos ? 370.0f : code.find("hh") != std::string::npos ? 375.0f : 300.0f;
  mItemHeight = static_cast<int>(need_scale * h);
  mChatCell->Height = static_cast<float>(std::max(mItemHeight, 108));
  mChatCell->EndInited();
}
