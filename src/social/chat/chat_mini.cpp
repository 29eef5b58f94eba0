/*
 * Runs the floating chat strip: a small window that scrolls the newest messages, and a draggable
 * button that opens the chat popup. A chat notification is queued by the window, whose Update
 * takes out one message at a time, turns it into a coloured line and places it under the last one.
 * A line that does not fit starts a scroll, and isLock holds the queue until the scroll ends. The
 * manager keeps the single instance and a set of reasons for being hidden; ShowChatMini and
 * CloseChatMini remove and add reasons, and the strip shows once none is left.
 */
#include "social/chat/chat_mini.h"

#include <cmath>
#include <cstdlib>

#include "config/proto_manager.h"
#include "config/tables/chat.h"
#include "core/language_util.h"
#include "core/msg_id.h"
#include "core/textutil/strings.h"
#include "engine/bound_call.h"
#include "engine/box_collider.h"
#include "engine/game_object.h"
#include "engine/instantiate.h"
#include "engine/resources.h"
#include "engine/time.h"
#include "player/model/player_data.h"
#include "player/settings/switch_mnager.h"
#include "social/chat/chat_common.h"
#include "tween/tweener/f_timer.h"
#include "tween/tweener/tweener_base.h"
#include "tween/tweener/tweener_transform.h"
#include "ui/panel_manager.h"
#include "ui/ui_config.h"
#include "uikit/tweens.h"
#include "uikit/ui_event_listener.h"
#include "uikit/ui_tools.h"
#include "engine/math.h"

namespace {

engine::Ref<ChatMiniManager>& InstanceRef() {
  static engine::Ref<ChatMiniManager> instance;
  return instance;
}

int BackgroundHeight() {
  using M = ChatMiniManager;
  return (M::maxChatLine - 1) * M::labelSpacingY + 2 * M::label2BgBorder + M::fontSize * M::maxChatLine;
}

}  // namespace

// ---- ChatMini

void ChatMini::Start() { ChatMiniManager::Create(transform(), {0, -480, 0}); }

// Builds the strip on first use and then removes `key` from the reasons to hide it. The anchor
// lies at x -320, half of the 640 width, so positions under it run from 0 to 640, as the edge
// checks of the drag code expect. The anchor's ChatMini also calls Create when it starts, which
// then finds the existing strip. The instance is looked up again at the end because Create can
// fail.
void ChatMini::ShowOnScreens(const std::string& key) {
  if (!ChatMiniManager::Instance()) {
    engine::Transform* screens = PanelManager::isInstance() ? PanelManager::Instance().sceneRoot() : nullptr;
    if (!screens) return;
    engine::GameObject* anchor = engine::GameObject::Create("ChatMiniRoot", screens);
    anchor->transform()->set_localPosition({-320, 960, 0});
    anchor->AddComponent<ChatMini>();
    ChatMiniManager::Create(anchor->transform(), {0, -480, 0});
  }
  if (ChatMiniManager* mini = ChatMiniManager::Instance()) mini->ShowChatMini(key);
}

// ---- ChatWindowItem

void ChatWindowItem::SetData(const std::string& str1, const std::string& str2) {
  if (mContentItem) mContentItem->set_spacingY(ChatMiniManager::labelSpacingY);
  if (mChannelItem) mChannelItem->set_text(str1);
  if (mContentItem) {
    // A tag wider than the place the line leaves it (the channel names are not all
    // two characters) pushes the message right and narrows it: never drawn over the tag.
    if (mChannelItem) {
      engine::Transform* t = mContentItem->transform();
      engine::Vector3 p = t->localPosition();
      // The right edge is noted before the move so that it stays put: a message at 60 with width
      // 300 ends at 360, and a tag that needs 84 moves it to 84 with width 276.
      const float right = p.x + static_cast<float>(mContentItem->width());
      const float tagRight = mChannelItem->transform()->localPosition().x + mChannelItem->localCorners()[2].x;
      if (tagRight + kTagGap > p.x) {
        p.x = tagRight + kTagGap;
        t->set_localPosition(p);
        mContentItem->set_width(static_cast<int>(right - p.x));
      }
    }
    mContentItem->set_text(str2);
    // Read only after the spacing, width and text are set, since all of them can change the
    // wrapping. CreateLabel uses it to place the next line.
    mHeight = static_cast<float>(mContentItem->height());
  }
}

// ---- ChatWidow

ChatWidow::ChatWidow(const ChatWidow& o)
    : engine::Behaviour(o), IMsgHandler(o),
      mBackGround(o.mBackGround),
      mClipPanel(o.mClipPanel),
      mChatWindowItem(o.mChatWindowItem),
      mRoot(o.mRoot) {}

ChatWidow::~ChatWidow() {
  // OnDestroy removes the handler too; doing it here as well covers an object deleted without that
  // call, which would leave the manager a dangling pointer.
  if (MsgManager::isInstance()) MsgManager::Instance().RemoveMsgHandler(this);
}

void ChatWidow::VisitRefs(engine::RefVisitor& v) {
  v.Visit(mBackGround);
  v.Visit(mClipPanel);
  v.Visit(mChatWindowItem);
  v.Visit(mRoot);
  v.VisitAll(mChatLabels);
}

void ChatWidow::Start() {
  if (mChatWindowItem) mChatWindowItem->gameObject()->SetActive(false);
  MsgManager::Instance().AddMsgHandler(MsgID::CHAT_NOTIFY, this);
}

void ChatWidow::OnDestroy() {
  if (MsgManager::isInstance()) MsgManager::Instance().RemoveMsgHandler(this);
}

void ChatWidow::HandleMessage(int msgID, const BundlePtr& bundle) {
  if (msgID != MsgID::CHAT_NOTIFY) return;
  // Any chat notification restarts the idle countdown, even one whose payload turns out to be
  // missing.
  closeCurTime = 0;
  if (!ChatMiniManager::Instance() || !bundle || !bundle->contains("ChatNotify")) return;
  if (auto message = bundle->getValue<std::shared_ptr<module_chat::PBMsgChatSpeakRes>>("ChatNotify")) {
    // A burst faster than the lines scroll keeps only its newest lines waiting.
    if (mChatMessages.size() >= kMaxWaiting) mChatMessages.pop_front();
    mChatMessages.push_back(*message);
  }
}

void ChatWidow::Update() {
  // After closeTime without news the window is hidden; the next line that CreateLabel adds shows
  // it again. Otherwise at most one message is taken per frame, and none while a scroll is
  // running.
  if (closeCurTime > closeTime) {
    SetAlpha(0);
    closeCurTime = 0;
    return;
  }
  closeCurTime += engine::Time::deltaTime();
  if (!isLock && !mChatMessages.empty()) ResolveData();
}

std::pair<std::string, std::string> ChatWidow::LineOf(const module_chat::PBMsgChatSpeakRes& message) {
  const module_chat::PBChatContent2& line = message.chat_content();
  const module_chat::PBChatContent& content = line.content();
  const int32_t ch = content.channel_type();
  std::string body;
  // Only a message that is exactly one face code gets a description: "#wq_5#" looks up
  // "Face_Desc_wq_5".
  if (content.content_type() == static_cast<int32_t>(ChatContentType::Word) && ChatCommon::CheckFace(content.content())) {
    const std::string code = textutil::ReplaceAll(content.content(), "#", "");
    body = LanguageUtil::Get("Chat_Biaoqing") + LanguageUtil::Get("Face_Desc_" + code);
  } else if (content.content_type() == static_cast<int32_t>(ChatContentType::Hyperlink)) {
    body = HyperLinkCommon::LinkText(content.hyperlink());
  } else if (content.content_type() == static_cast<int32_t>(ChatContentType::Record)) {
    body = LanguageUtil::Get("Chat_Sound");
  } else {
    body = content.content();
  }
  std::string tag = LanguageUtil::Get(
      "SpecialSymbol", std::vector<std::string>{LanguageUtil::Get("Chat_Channel" + std::to_string(ch))});
  std::string name;
  // The system speaker's ordinary messages drop the channel tag and take their text from the
  // template, replacing the body chosen above. Its hyperlinks keep the tag, the link text and the
  // speaker name.
  if (line.speaker_type() == 2 && content.content_type() != static_cast<int32_t>(ChatContentType::Hyperlink)) {
    tag.clear();
    name = LanguageUtil::Get("Chat_Format", std::vector<std::string>{
                                                LanguageUtil::Get("SpeakerTypeName" + std::to_string(line.speaker_type()))});
    body = ChatCommon::SystemContent(line.content_template_id());
  } else {
    name = LanguageUtil::Get("Chat_Format", std::vector<std::string>{line.speaker_name()});
  }
  return {tag.empty() ? std::string() : ChatCommon::getMiniChatColorStr(tag, ch),
          name + ChatCommon::getMiniChatColorStr(body, ch)};
}

void ChatWidow::ResolveData() {
  // Locks before building the line, because CreateLabel releases the lock itself when no scroll is
  // needed and otherwise leaves that to EndScroll. The queue must not be empty here; Update checks
  // that.
  isLock = true;
  module_chat::PBMsgChatSpeakRes message = std::move(mChatMessages.front());
  mChatMessages.pop_front();
  const auto [channelPart, contentPart] = LineOf(message);
  CreateLabel(channelPart, contentPart);
}

void ChatWidow::CreateLabel(const std::string& str1, const std::string& str2) {
  if (!mChatWindowItem || !mRoot) {
    isLock = false;
    return;
  }
  engine::GameObject* go = engine::Instantiate(mChatWindowItem->gameObject(), mRoot.get());
  go->SetActive(true);
  auto* item = go->GetComponent<ChatWindowItem>();
  engine::Vector3 at = engine::Vector3::zero();
  if (!mChatLabels.empty() && mChatLabels.back()) {
    const ChatWindowItem* previous = mChatLabels.back().get();
    // Lines stack downwards: after one at -40 with height 20, the next goes to -60.
    at.y = previous->transform()->localPosition().y - previous->mHeight;
  }
  go->transform()->set_localPosition(at);
  mChatLabels.emplace_back(item);
  ChatMiniManager* mini = ChatMiniManager::Instance();
  // Must follow the insertion above, since SetAlpha reveals the lines only when the list has an
  // entry. A line that arrives while the strip is hidden stays hidden.
  SetAlpha(mini && mini->IsVisible() ? 1 : 0);
  go->transform()->set_localScale(engine::Vector3::one());
  go->transform()->set_localRotation(engine::Quaternion::identity());
  item->SetData(str1, str2);
  const float h = item->mHeight;
  const float y = std::fabs(at.y);
  const float clip = mClipPanel ? mClipPanel->baseClipRegion().w : 0;
  if (h + y <= clip) {
    isLock = false;
    return;
  }
  // Scrolls the root up just far enough to show the new line. With a clip height of 100, a line of
  // 20 at depth 90 sticks out by 10, so the root moves 10. The next line starts at depth 110, past
  // the clip, and the root has already moved for everything above it, so it moves by the full line
  // height.
  const float by = y >= clip ? h : h + y - clip;
  auto* tween = TweenerPositionY::By(mRoot->gameObject(), _tweenTime, by);
  tween->onFinish().clear();
  tween->onFinish().push_back(engine::Bind(this, [](ChatWidow* self, TweenerBase*) { self->EndScroll(); }));
}

void ChatWidow::EndScroll() {
  // Old lines go only after the scroll, when they have left the view. The rest need no shifting,
  // because each keeps its own position under the root.
  while (mChatLabels.size() > kMaxLines) {
    if (mChatLabels.front()) engine::Object::DestroyImmediate(mChatLabels.front()->gameObject());
    mChatLabels.erase(mChatLabels.begin());
  }
  isLock = false;
}

void ChatWidow::SetAlpha(float alpha) {
  uikit::UIPanel* lines = mClipPanel.get();
  if (alpha > 0 && !mChatLabels.empty()) {
    // A positive alpha only means "show": the background takes its own strength from _alpha, on a
    // scale of 255, and the idle countdown starts afresh.
    if (mBackGround) mBackGround->set_alpha(_alpha / 255);
    if (lines) lines->set_alpha(1);
    closeCurTime = 0;
    return;
  }
  if (mBackGround) mBackGround->set_alpha(alpha);
  if (lines) lines->set_alpha(0);
}

void ChatWidow::Clear() {
  for (const engine::Ref<ChatWindowItem>& line : mChatLabels)
    if (line) engine::Object::DestroyImmediate(line->gameObject());
  // Scrolling has moved the root up; without this reset the next first line, placed at 0, would
  // appear above the clip.
  if (mRoot) mRoot->set_localPosition(engine::Vector3::zero());
  mChatLabels.clear();
  mChatMessages.clear();
  isLock = false;
}

// ---- ChatMiniManager

ChatMiniManager::ChatMiniManager(const ChatMiniManager& o)
    : MonoBase(o), mChatBtn(o.mChatBtn), mChatWindow(o.mChatWindow), mDragRoot(o.mDragRoot) {}

ChatMiniManager::~ChatMiniManager() = default;

void ChatMiniManager::VisitRefs(engine::RefVisitor& v) {
  v.Visit(mChatBtn);
  v.Visit(mChatWindow);
  v.Visit(mDragRoot);
}

ChatMiniManager* ChatMiniManager::Instance() { return InstanceRef().get(); }

engine::GameObject* ChatMiniManager::Create(engine::Transform* trans, engine::Vector3 vec) {
  // An existing strip is returned as it is, and `trans` and `vec` are then ignored.
  if (ChatMiniManager* mini = Instance()) return mini->gameObject();
  auto* prefab = engine::Resources::Load<engine::GameObject>(kPrefab);
  if (!prefab) return nullptr;
  engine::GameObject* go = engine::Instantiate(prefab);
  go->set_name(kPrefab);
  engine::Transform* t = go->transform();
  t->SetParent(trans, false);
  t->set_localScale(engine::Vector3::one());
  t->set_localRotation(engine::Quaternion::identity());
  t->set_localPosition(vec);
  return go;
}

void ChatMiniManager::Awake() {
  engine::Vector3 p = transform()->localPosition();
  p.y = -440;
  transform()->set_localPosition(p);
  if (mDragRoot) mDragRoot->SetActive(true);
  InstanceRef() = engine::Ref<ChatMiniManager>(this);
  ChatWidow* window = mChatWindow.get();
  if (!window || !window->mBackGround) return;
  const int height = BackgroundHeight();
  uikit::UISprite* bg = window->mBackGround.get();
  bg->set_height(height);
  if (uikit::UIPanel* clip = window->mClipPanel.get()) {
    const engine::Vector3 b = bg->transform()->localPosition();
    // Puts the panel's origin at the top of the text area, so a line at y 0 starts right at the
    // clip's upper edge. With height 120 and border 10, the panel sits 50 above the background's
    // centre, and the region, centred at -50 and 100 high, reaches from 0 down to -100.
    clip->transform()->set_localPosition({b.x, b.y + static_cast<float>(height / 2 - label2BgBorder), 0});
    clip->set_baseClipRegion({0, static_cast<float>((2 * label2BgBorder - height) / 2), static_cast<float>(kClipWidth),
                              static_cast<float>(height - 2 * label2BgBorder)});
  }
}

void ChatMiniManager::Start() {
  ChatWidow* window = mChatWindow.get();
  const int height = window && window->mBackGround ? window->mBackGround->height() : BackgroundHeight();
  if (window) {
    _windowPos = window->transform()->localPosition();
    // Hangs the window below the button: with height 120 and spaceY 30 it lies at -90, and
    // mBgOffsetY becomes 90. The positions stored here are the ones GoHome returns to.
    _windowPos.y = static_cast<float>(-(height / 2) - spaceY);
    window->transform()->set_localPosition(_windowPos);
  }
  mBgOffsetY = spaceY + height / 2;
  if (mChatBtn) _btnPos = mChatBtn->transform()->localPosition();
  if (mDragRoot) _chatMiniPos = mDragRoot->transform()->localPosition();
  ScreenWidth = 640;
  if (UIConfig* config = uikit::UITools::FindInParents<UIConfig>(gameObject()))
    ScreenHeight = engine::Mathf::RoundToInt(config->FixedScreenHeight());
  if (window && window->mBackGround) {
    halfChatWindowWidth = window->mBackGround->width() / 2;
    halfChatWindowHeight = window->mBackGround->height() / 2;
  }
  if (mDragRoot) {
    uikit::UIEventListener* l = uikit::UIEventListener::Get(mDragRoot.get());
    l->onClick = engine::Bind(this, [](ChatMiniManager* self) { self->EnterChat(); });
    l->onPress = engine::Bind(this, [](ChatMiniManager* self, engine::GameObject*, bool pressed) {
      self->ChatBtnPress(pressed);
    });
    l->onDrag = engine::Bind(this, [](ChatMiniManager* self, engine::GameObject*, engine::Vector2 delta) {
      self->ChatBtnDrag(delta);
    });
  }
  // Comes before the first SetViewChatMIni, which reads this setting to choose the window's alpha.
  isShowMiniWindow(SwitchMnager::Instance().IsShowChatWindow());
  // Hidden until a reason is removed, unless one was removed before the first frame.
  SetViewChatMIni(mChatMiniCounter.empty() && IsVisible());
  FollowScreen();
}

void ChatMiniManager::OnDestroy() {
  if (InstanceRef().get() == this) InstanceRef() = engine::Ref<ChatMiniManager>();
}

void ChatMiniManager::Update() { FollowScreen(); }

// Hung over every screen, the strip would draw over the other screens (the draw
// reveals, the lucky cat, the exam) and its collider would take their buttons'
// taps: it shows on the main screen only. Popups draw and take taps above it.
void ChatMiniManager::FollowScreen() {
  if (!PanelManager::isInstance()) return;
  const std::string& screen = PanelManager::Instance().GetCurrentScenePath();
  const bool away = !screen.empty() && screen != kHomeScreen;
  // Runs every frame but acts only on a change, using the reason's presence in the set as the
  // memory of the last state. Coming home removes this reason alone, so another one still keeps
  // the strip hidden.
  if (away == (mChatMiniCounter.count(kScreenReason) > 0)) return;
  if (away) {
    CloseChatMini(kScreenReason);
  } else {
    ShowChatMini(kScreenReason);
  }
}

// Each key counts once, however often it is closed: after closing "a" twice and "b" once, showing
// "a" leaves "b", and the strip stays hidden until "b" is shown too.
bool ChatMiniManager::SetChatMiniCounter(const std::string& key, bool isOpen) {
  if (isOpen) {
    mChatMiniCounter.erase(key);
  } else {
    mChatMiniCounter.emplace(key, 1);
  }
  return mChatMiniCounter.empty();
}

void ChatMiniManager::ShowChatMini(const std::string& str) { SetViewChatMIni(SetChatMiniCounter(str, true)); }

void ChatMiniManager::CloseChatMini(const std::string& str) {
  SetChatMiniCounter(str, false);
  SetViewChatMIni(false);
}

void ChatMiniManager::SetViewChatMIni(bool boo) {
  // Without a role name a request to show is dropped, leaving the button and window as they are;
  // hiding always goes through.
  if (boo && PlayerData::Instance().roleName.empty()) return;
  if (mDragRoot) {
    if (auto* box = mDragRoot->GetComponent<engine::BoxCollider>()) box->enabled = boo;
  }
  if (mChatBtn) mChatBtn->SetActive(boo);
  if (mChatWindow) mChatWindow->SetAlpha(boo && isshowMiniWindow ? 1 : 0);
}

void ChatMiniManager::isShowMiniWindow(bool isshow) {
  isshowMiniWindow = isshow;
  if (mChatWindow) mChatWindow->gameObject()->SetActive(isshow);
}

void ChatMiniManager::Clear() {
  // Emptying the reasons does not show the strip: it is hidden below and stays so until a later
  // ShowChatMini.
  mChatMiniCounter.clear();
  if (mChatWindow) mChatWindow->Clear();
  SetViewChatMIni(false);
}

bool ChatMiniManager::IsVisible() const { return mChatBtn && mChatBtn->activeSelf(); }

void ChatMiniManager::EnterChat() {
  PanelManager::Instance().ShowPopup("panels/ChatPopup", nullptr);
  CloseChatMini(kSelfReason);
}

void ChatMiniManager::ChatBtnPress(bool pressed) {
  engine::GameObject* moved[] = {mChatWindow ? mChatWindow->gameObject() : nullptr, mChatBtn.get(), mDragRoot.get()};
  // A glide home may still be running; it is stopped so that it does not pull against the finger.
  if (pressed) {
    for (engine::GameObject* go : moved)
      if (auto* tween = go ? go->GetComponent<uikit::TweenPosition>() : nullptr) tween->set_enabled(false);
    return;
  }
  if (!mDragRoot) return;
  const engine::Vector3 p = mDragRoot->transform()->localPosition();
  // Off means that any edge of the icon is outside: x runs from 0 to ScreenWidth, and y from 0 at
  // the top down to -ScreenHeight. With a half width of 40 and a width of 640, x has to lie
  // between 40 and 600.
  const bool off = p.x - halfIconWidth < 0 || p.x + halfIconWidth > ScreenWidth ||
                   std::fabs(p.y - halfIconHeight) > ScreenHeight || p.y + halfIconHeight > 0;
  if (!off) return;
  FTimer::addTimer(0.1f, engine::Bind(this, &ChatMiniManager::GoHome));
}

void ChatMiniManager::GoHome() {
  if (mChatWindow) uikit::TweenPosition::Begin(mChatWindow->gameObject(), 0.2f, _windowPos);
  if (mChatBtn) uikit::TweenPosition::Begin(mChatBtn.get(), 0.2f, _btnPos);
  if (mDragRoot) uikit::TweenPosition::Begin(mDragRoot.get(), 0.3f, _chatMiniPos);
}

void ChatMiniManager::ChatBtnDrag(engine::Vector2 delta) {
  if (!mChatWindow || !mDragRoot) return;
  const engine::Vector3 r = mDragRoot->transform()->localPosition();
  _window_pos = mChatWindow->transform()->localPosition();
  const float wx = _window_pos.x;
  const float wy = _window_pos.y;
  // The window's position is relative to the dragged root, so the sum of both is its place on
  // screen. With a half width of 150 and the root at 100, a window at 0 would start at -50; it is
  // moved to 50, which puts its left edge at 0. Only the side being dragged towards is checked.
  if (delta.x < 0 && wx + r.x - halfChatWindowWidth < 0) _window_pos.x = static_cast<float>(halfChatWindowWidth) - r.x;
  if (delta.x > 0 && wx + r.x + halfChatWindowWidth > ScreenWidth)
    _window_pos.x = static_cast<float>(ScreenWidth - halfChatWindowWidth) - r.x;
  // Vertically the window changes sides instead of stopping at the edge: past the bottom it jumps
  // above the button, past the top below it.
  if (delta.y < 0 && std::fabs(wy + r.y - halfChatWindowHeight) > ScreenHeight) _window_pos.y = static_cast<float>(mBgOffsetY);
  if (delta.y > 0 && wy + r.y + halfChatWindowHeight > 0) _window_pos.y = static_cast<float>(-mBgOffsetY);
  mChatWindow->transform()->set_localPosition(_window_pos);
}
