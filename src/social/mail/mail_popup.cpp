/*
 * Draws the mailbox and its rows from the mails kept in PlayerData. MailPopup asks the server for
 * the list when it starts, and a MAIL_REFRESH message makes it remove the mails queued for
 * deletion and rebuild the rows from a hidden template. A tap marks the mail read locally and
 * requests its content. Rows pass presses and drags to the list behind them by message name.
 */
#include "social/mail/mail_popup.h"

#include <algorithm>

#include "core/language_util.h"
#include "core/msg_id.h"
#include "core/time_util.h"
#include "engine/bound_call.h"
#include "engine/box_collider.h"
#include "engine/instantiate.h"
#include "mail/module_mail.pb.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "player/model/player_data.h"
#include "protocol/wire.h"
#include "social/mail/mail_texts.h"
#include "social/social_touch.h"
#include "tween/audio/audio_manager.h"
#include "tween/tweener/f_timer.h"
#include "ui/panel_manager.h"
#include "uikit/tweens.h"
#include "uikit/ui_event_listener.h"

// ---- MailListItem

MailListItem::MailListItem() {
  // Presses and drags on the row go on to the list behind it.
  RegisterMethodsOnce([this] {
    // These strings are the message names that the handlers below pass on with SendMessage, so
    // both sides must change together.
    RegisterMethod("OnPress", &MailListItem::OnPress);
    RegisterMethod("OnDrag", &MailListItem::OnDrag);
  });
}

void MailListItem::SetData(const module_mail::PBMailInfo& info) {
  mMailInfo = info;
  // Status 2 means read; MailItemClick writes the same value.
  const bool read = info.mailstatus() == 2;
  // The age is worked out once here and stands still until the row is filled again.
  if (mTimeLabel) mTimeLabel->set_text("[c18b6b]" + mail_texts::Age(TimeUtil::getUTCTimeNow(), info.sendtime()));
  if (mMailIcon) mMailIcon->set_spriteName(read ? kReadSprite : kUnreadSprite);
  if (mEnclosureIcon) mEnclosureIcon->gameObject()->SetActive(info.be_attached());
  if (mTittleLabel) mTittleLabel->set_text((read ? "" : "[fde700]") + mail_texts::Title(info, false));
  if (mNameLabel) mNameLabel->set_text(mail_texts::SenderName(info));
}

void MailListItem::OnPress(bool isPressed) {
  if (mDragRoot) mDragRoot->SendMessage("OnPress", isPressed);
}

void MailListItem::OnDrag(engine::Vector2 delta) {
  if (mDragRoot) mDragRoot->SendMessage("OnDrag", delta);
}

// ---- MailPopup

MailPopup::MailPopup(const MailPopup& o)
    : PanelBase(o), IMsgHandler(o),
      mCloseBtn(o.mCloseBtn),
      mMailItem(o.mMailItem),
      mMailListPanel(o.mMailListPanel),
      mMailListDragRoot(o.mMailListDragRoot),
      notice(o.notice),
      noticeLabel(o.noticeLabel),
      mget(o.mget) {}

MailPopup::~MailPopup() {
  if (MsgManager::isInstance()) MsgManager::Instance().RemoveMsgHandler(this);
}

void MailPopup::VisitRefs(engine::RefVisitor& v) {
  PanelBase::VisitRefs(v);
  v.Visit(mCloseBtn);
  v.Visit(mMailItem);
  v.Visit(mMailListPanel);
  v.Visit(mMailListDragRoot);
  v.Visit(notice);
  v.Visit(noticeLabel);
  v.Visit(mget);
}

void MailPopup::Awake() {
  // Made in the tap's frame: the mails' module's descriptors are built on the worker before the
  // list's request in the next frame's start would build them.
  protocol::BuildDescriptorsAhead({&module_mail::PBMsgC2SQueryMailListReq::default_instance()});
}

void MailPopup::Start() {
  if (mMailItem) mMailItem->gameObject()->SetActive(false);
  if (noticeLabel) noticeLabel->set_text(LanguageUtil::Get("MailNotice"));
  // Registered before GetMailList() goes out, so a refresh that follows its answer is heard.
  MsgManager::Instance().AddMsgHandler(MsgID::MAIL_REFRESH, this);
  if (mCloseBtn) uikit::OnClick(mCloseBtn.get(), this, &MailPopup::OnCloseHandle);
  PanelBase::Start();
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayAudio(kOpenSound);
  if (NetManager::isInstance()) NetManager::Instance().GameRequest().GetMailList();
}

void MailPopup::OnDestroy() {
  if (MsgManager::isInstance()) MsgManager::Instance().RemoveMsgHandler(this);
}

// The bundle is ignored, so senders may pass null, as MailContentPopup does.
void MailPopup::HandleMessage(int msgID, const BundlePtr&) {
  if (msgID == MsgID::MAIL_REFRESH) CleanAndShow();
}

void MailPopup::CleanAndShow() {
  PlayerData& player = PlayerData::Instance();
  for (const module_mail::PBMailInfo& gone : player.delMail) {
    auto& list = player.mails;
    // Id and type together identify a mail, here and in MailItemClick. A queued mail that is no
    // longer in the list is skipped.
    auto at = std::find_if(list.begin(), list.end(), [&](const module_mail::PBMailInfo& m) {
      return m.mailid() == gone.mailid() && m.mailtype() == gone.mailtype();
    });
    if (at != list.end()) list.erase(at);
  }
  // Emptied so that the next refresh does not apply the same deletions again.
  player.delMail.clear();
  showMailList(false);
}

// Three-way result with the newer mail first: send times 100 and 200 give 1, so the second goes
// ahead.
int MailPopup::SortMailsBySendTime(const module_mail::PBMailInfo& a, const module_mail::PBMailInfo& b) {
  if (a.sendtime() == b.sendtime()) return 0;
  return a.sendtime() < b.sendtime() ? 1 : -1;
}

bool MailPopup::SortMailsByStatus(const module_mail::PBMailInfo& a, const module_mail::PBMailInfo& b) {
  // Mails with equal status and time give false both ways round, as std::stable_sort requires.
  // Lower status comes first, so a mail with status 1 stands above a read one with status 2.
  if (a.mailstatus() == b.mailstatus()) return SortMailsBySendTime(a, b) < 0;
  return a.mailstatus() < b.mailstatus();
}

void MailPopup::ClearItem() {
  for (auto& row : mMailItems)
    if (row) engine::Object::Destroy(row->gameObject());
  mMailItems.clear();
}

void MailPopup::showMailList(bool ani) {
  ClearItem();
  mMails = PlayerData::Instance().MailList();
  std::stable_sort(mMails.begin(), mMails.end(), SortMailsByStatus);
  if (!mMailItem) return;
  engine::Transform* content = mMailItem->transform()->parent();
  // Undoes any scrolling of the previous list, so a redraw starts from the same place.
  if (content && mMailListDragRoot) content->set_localPosition(mMailListDragRoot->localPosition());
  float h = 0;
  // The tallest sprite sets the row height. Passing true includes inactive children, needed
  // because Start hid the template.
  for (auto* sprite : mMailItem->gameObject()->GetComponentsInChildren<uikit::UISprite>(true))
    h = std::max(h, static_cast<float>(sprite->height()));
  // A box in front of the list takes the taps while the rows slide in, and is destroyed after 0.83
  // seconds.
  if (ani) {
    auto* box = gameObject()->AddComponent<engine::BoxCollider>();
    box->center = {320, 640, -50};
    box->size = {720, 1280, 1};
    FTimer::addTimer(0.83f, engine::Bind(box, [](engine::BoxCollider* swallow) { engine::Object::Destroy(swallow); }));
  }
  const float z = mMailItem->transform()->localPosition().z;
  for (size_t i = 0; i < mMails.size(); ++i) {
    engine::GameObject* go = engine::Instantiate(mMailItem->gameObject(), content);
    go->set_name("MailItem_" + std::to_string(mMails[i].mailid()));
    go->SetActive(true);
    go->transform()->set_localScale(engine::Vector3::one());
    // The row finds its box when tapped: a plain function, shared by every row.
    social_touch::OnTap(go, [](engine::GameObject* g) {
      if (MailPopup* box = g ? g->GetComponentInParent<MailPopup>() : nullptr) box->MailItemClick(g);
    });
    auto* row = go->GetComponent<MailListItem>();
    row->SetData(mMails[i]);
    const engine::Vector3 target{640, -static_cast<float>(i) * (h + kRowGap), z};
    // Without the animation, or from index mFadeInNum on, rows go straight to their place. An
    // animated row 3 starts after 0.24 seconds and arrives at 0.54.
    if (!ani || static_cast<int>(i) >= mFadeInNum) {
      go->transform()->set_localPosition(target);
    } else {
      // The first rows slide in one after another.
      if (auto* tween = uikit::TweenPosition::Begin(go, 0.3f, target)) tween->delay = static_cast<float>(i) * 0.08f;
    }
    mMailItems.emplace_back(row);
  }
  if (notice) notice->SetActive(mMailItems.empty());
}

void MailPopup::MailItemClick(engine::GameObject* go) {
  MailListItem* row = go ? go->GetComponent<MailListItem>() : nullptr;
  if (!row) return;
  // A copy is marked read and handed back through SetData. The row keeps its place until the next
  // refresh sorts it among the read mails.
  module_mail::PBMailInfo mail = row->mailInfo();
  mail.set_mailstatus(2);
  // The player's copy is read too, so that a redraw before the server answers keeps it read.
  for (auto& m : PlayerData::Instance().mails)
    if (m.mailid() == mail.mailid() && m.mailtype() == mail.mailtype()) m.set_mailstatus(2);
  row->SetData(mail);
  if (NetManager::isInstance()) NetManager::Instance().GameRequest().GetMailContent(mail);
}

void MailPopup::OnCloseHandle(engine::GameObject*) { PanelManager::Instance().ClosePopup(gameObject()); }

bool MailPopup::onBackKey() {
  OnCloseHandle(nullptr);
  return true;
}
