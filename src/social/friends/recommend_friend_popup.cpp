/*
 * Runs the popups and rows that send friend requests. RecommendFriendPopup asks the server for
 * recommendations when it starts, and the answer comes back as a message that fills a pool of
 * rows, which are then sorted and placed by index. A tap on a row's button sends the request but
 * leaves the row alone; the row is hidden when the message for that role arrives. Rows are hidden
 * and refilled rather than destroyed, so del tells the sort which ones count.
 */
#include "social/friends/recommend_friend_popup.h"

#include <algorithm>
#include <memory>
#include <tuple>

#include "core/language_util.h"
#include "core/msg_id.h"
#include "core/textutil/cs_number.h"
#include "engine/bound_call.h"
#include "engine/instantiate.h"
#include "guide/tutorial/guide_keys.h"
#include "hud/screen_opener.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "net/request_access.h"
#include "social/social_touch.h"
#include "tween/audio/audio_manager.h"
#include "ui/overlay/toast_data.h"
#include "ui/panel_manager.h"
#include "uikit/ui_event_listener.h"
#include "widgets/controls/frame_tpl.h"
#include "ui/overlay/toasts.h"

namespace {

using net_access::Requests;

}  // namespace

// ---- FriendRecommeItem

void FriendRecommeItem::VisitRefs(engine::RefVisitor& v) {
  FriendsItemBase::VisitRefs(v);
  v.Visit(_addFriend);
  v.Visit(_detail);
}

void FriendRecommeItem::Start() {
  // Plain functions that find the row from the button, shared by every row.
  social_touch::OnTap(_addFriend.get(), &social_touch::CallRow<FriendRecommeItem, &FriendRecommeItem::addFriend>);
  social_touch::OnTap(_detail.get(), &social_touch::CallRow<FriendRecommeItem, &FriendRecommeItem::showDetial>);
}

// A null entry leaves the row as it was, del included. RecommendFriendPopup::setList does not come
// through this override, so a step added here has no effect on the rows it fills.
void FriendRecommeItem::setItem(const module_friend::PBFriend* friendItem) {
  if (!friendItem) return;
  FriendsItemBase::setItem(friendItem);
  del = 1;
}

void FriendRecommeItem::addFriend() {
  if (NetGameRequest* r = Requests()) r->AddFriendReq(mroleId);
}

void FriendRecommeItem::showDetial() {
  set_IsFriend(false);
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("friendDetil", std::make_shared<FriendsDetilData>(trnasData()));
  hud::OpenPopup("panels/friends/FriendDetailPopup", bundle);
}

void FriendRecommeItem::refresh() {
  if (NetGameRequest* r = Requests()) r->RefreshListReq();
}

// ---- RecommeFriendItem and FriendsAddItem

void RecommeFriendItem::VisitRefs(engine::RefVisitor& v) {
  FriendsItemBase::VisitRefs(v);
  v.Visit(_addFriendBtn);
  v.Visit(_dragObject);
}

void RecommeFriendItem::Start() {
  uikit::OnClick(_addFriendBtn.get(), this, &RecommeFriendItem::addFriendApplication);
  social_touch::Forward(gameObject(), [](engine::GameObject* row) -> engine::GameObject* {
    auto* item = row->GetComponent<RecommeFriendItem>();
    return item ? item->_dragObject.get() : nullptr;
  });
}

void RecommeFriendItem::addFriendApplication() {
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayAudio(8086);
  if (NetGameRequest* r = Requests()) r->AddFriendReq(mroleId);
}

void FriendsAddItem::VisitRefs(engine::RefVisitor& v) {
  FriendsItemBase::VisitRefs(v);
  v.Visit(_addFriend);
}

void FriendsAddItem::Start() {
  uikit::OnClick(_addFriend.get(), this, &FriendsAddItem::addFriend);
  uikit::OnClick(gameObject(), this, &FriendsAddItem::OnClick);
}

void FriendsAddItem::addFriend() {
  if (NetGameRequest* r = Requests()) r->AddFriendReq(mroleId);
}

void FriendsAddItem::OnClick() {
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("friendDetil", std::make_shared<FriendsDetilData>(trnasData()));
  hud::OpenPopup("panels/friends/FriendDetailPopup", bundle);
}

// ---- RecommendFriendPopup

RecommendFriendPopup::RecommendFriendPopup(const RecommendFriendPopup& o)
    : PanelBase(o), IMsgHandler(o), _refresh(o._refresh), _itemProto(o._itemProto), _itemroot(o._itemroot) {}

// Repeats the removal done in OnDestroy, so a popup deleted without that call does not stay
// registered.
RecommendFriendPopup::~RecommendFriendPopup() {
  if (MsgManager::isInstance()) MsgManager::Instance().RemoveMsgHandler(this);
}

void RecommendFriendPopup::VisitRefs(engine::RefVisitor& v) {
  PanelBase::VisitRefs(v);
  v.Visit(_refresh);
  v.Visit(_itemProto);
  v.Visit(_itemroot);
  for (auto& r : mRecommeFriends) v.Visit(r);
}

void RecommendFriendPopup::Start() {
  PanelBase::Start();
  uikit::OnClick(_refresh.get(), this, &RecommendFriendPopup::refresh);
  // Both handlers are in place before refresh() sends the first request, so its answer cannot
  // arrive unheard.
  MsgManager::Instance().AddMsgHandler(MsgID::FRIEND_REFRESH_ROCOMME, this);
  MsgManager::Instance().AddMsgHandler(MsgID::FRIEND_ONADD_REFRESH, this);
  // Two methods differ by case alone: refresh() asks the server for a new list, Refresh() sorts
  // and places the rows already here.
  refresh();
  if (engine::Transform* center = transform()->Find("Center")) {
    if (RectFrame* frame = RectFrame::Create(center)) {
      frame->ResizeWidth(kFrameWidth);
      frame->ResizeHeight(kFrameHeight);
      frame->OnButtonCloseClick(engine::Bind(this, [](RecommendFriendPopup* self) { self->close(); }));
      frame->SetButtonCloseKey("recommendfriend_btnclose");
      frame->SetTitleKey("Friend_Recommend");
    }
  }
}

void RecommendFriendPopup::OnDestroy() {
  if (MsgManager::isInstance()) MsgManager::Instance().RemoveMsgHandler(this);
}

void RecommendFriendPopup::HandleMessage(int msgID, const BundlePtr& bundle) {
  if (!bundle || !bundle->contains("res")) return;
  if (msgID == MsgID::FRIEND_REFRESH_ROCOMME) {
    if (auto res = bundle->getValue<std::shared_ptr<module_friend::PBMsgS2CRefreshListRes>>("res")) SetContent(*res);
  } else if (msgID == MsgID::FRIEND_ONADD_REFRESH) {
    if (auto res = bundle->getValue<std::shared_ptr<module_friend::PBMsgS2CAddPeopleRes>>("res")) del(res->role_id());
    Refresh();
  }
}

// Reuses the pool and makes rows only for the shortfall. With 5 rows and an answer of 3, rows 3
// and 4 are hidden and rows 0 to 2 are refilled; an empty answer hides them all.
void RecommendFriendPopup::SetContent(const module_friend::PBMsgS2CRefreshListRes& res) {
  const size_t n = static_cast<size_t>(res.friend_info_size());
  while (mRecommeFriends.size() < n) {
    FriendRecommeItem* row = creat();
    // Without this break a failed creat() would loop for ever, since the pool would not grow.
    if (!row) break;
    mRecommeFriends.emplace_back(row);
  }
  for (size_t i = n; i < mRecommeFriends.size(); ++i) {
    if (!mRecommeFriends[i]) continue;
    mRecommeFriends[i]->del = 0;
    mRecommeFriends[i]->gameObject()->SetActive(false);
  }
  setList(res.friend_info());
  Refresh();
}

// Returns null when there is no template or the clone has no FriendRecommeItem, and SetContent
// then stops growing the pool. The zero position matters for z, which SetPos keeps while it sets x
// and y.
FriendRecommeItem* RecommendFriendPopup::creat() {
  if (!_itemProto) return nullptr;
  engine::GameObject* go = engine::Instantiate(_itemProto->gameObject(), _itemroot.get());
  go->transform()->set_localScale(engine::Vector3::one());
  go->transform()->set_localPosition(engine::Vector3::zero());
  go->SetActive(true);
  return go->GetComponent<FriendRecommeItem>();
}

// Hides the first row with this role id; an unknown id changes nothing. Hidden rows keep their old
// mroleId, but the last Refresh() put shown rows in front, so a shown match is met before a stale
// one. The caller runs Refresh() afterwards to close the gap.
void RecommendFriendPopup::del(int id) {
  for (auto& row : mRecommeFriends) {
    if (!row || row->mroleId != id) continue;
    row->del = 0;
    row->gameObject()->SetActive(false);
    return;
  }
}

void RecommendFriendPopup::setList(const google::protobuf::RepeatedPtrField<module_friend::PBFriend>& list) {
  for (int i = 0; i < list.size() && static_cast<size_t>(i) < mRecommeFriends.size(); ++i) {
    FriendRecommeItem* row = mRecommeFriends[static_cast<size_t>(i)].get();
    if (!row) continue;
    // The qualified call skips FriendRecommeItem's override, which is why del is set by hand on
    // the next line.
    row->FriendsItemBase::setItem(&list[i]);
    row->del = 1;
    row->gameObject()->set_name("FriendRecommeItem_" + std::to_string(row->mroleId));
    row->gameObject()->SetActive(true);
  }
}

bool RecommendFriendPopup::sortFriend(const FriendRecommeItem& a, const FriendRecommeItem& b) {
  // Fields are negated so that the tuple's ascending order puts larger values first. A row with
  // del 1, online flag 0 and level 10 gives (-1, 0, -10, ...) and comes before one with del 0,
  // flag 1 and level 50, which gives (0, -1, -50, ...). Widening before the negation keeps 32-bit
  // values from overflowing.
  auto key = [](const FriendRecommeItem& r) {
    return std::make_tuple(-r.del, -r.monlineFlag, -static_cast<int64_t>(r.mfriendlevel), -static_cast<int64_t>(r.mpower),
                           -static_cast<int64_t>(r.mroleId));
  };
  return key(a) < key(b);
}

// The index alone decides the place: row 0 sits at y 0, row 1 at -150, row 2 at -300.
void RecommendFriendPopup::SetPos(std::vector<engine::Ref<FriendRecommeItem>>& list) {
  for (size_t i = 0; i < list.size(); ++i) {
    if (!list[i]) continue;
    engine::Transform* t = list[i]->transform();
    t->set_localPosition({ITEM_OFFSET_X, static_cast<float>(i) * ITEM_SPACE, t->localPosition().z});
    // The key follows the position, not the role: after a sort the row at index 0 gets
    // recommendfriend_btnadd_1, whichever role it shows.
    if (engine::Transform* add = t->Find("Buttons/Add"))
      ButtonBase::Creat(add->gameObject(), "recommendfriend_btnadd_" + std::to_string(i + 1));
  }
}

void RecommendFriendPopup::Refresh() {
  // Rows whose objects were destroyed must go first, because the comparison below dereferences
  // both refs unchecked.
  std::erase_if(mRecommeFriends, [](const engine::Ref<FriendRecommeItem>& r) { return !r; });
  std::stable_sort(mRecommeFriends.begin(), mRecommeFriends.end(),
                   [](const engine::Ref<FriendRecommeItem>& a, const engine::Ref<FriendRecommeItem>& b) {
                     return sortFriend(*a, *b);
                   });
  SetPos(mRecommeFriends);
}

void RecommendFriendPopup::refresh() {
  if (NetGameRequest* r = Requests()) r->RefreshListReq();
}

void RecommendFriendPopup::close() { PanelManager::Instance().ClosePopup(gameObject()); }

bool RecommendFriendPopup::onBackKey() {
  close();
  return true;
}

// ---- AddFriendPopup

void AddFriendPopup::VisitRefs(engine::RefVisitor& v) {
  PanelBase::VisitRefs(v);
  // Taken by address so that the visitor gets the four members themselves, not copies.
  for (auto* r : {&_addBtn, &_close, &_cancel, &_mask}) v.Visit(*r);
  v.Visit(content);
  v.Visit(_friendId);
  v.Visit(_tex);
}

void AddFriendPopup::Start() {
  PanelBase::Start();
  uikit::OnClick(_addBtn.get(), this, &AddFriendPopup::addFriend);
  for (engine::GameObject* go : {_cancel.get(), _close.get(), _mask.get()})
    uikit::OnClick(go, this, &AddFriendPopup::close);
  if (content) content->set_text(LanguageUtil::Get("Friend_Add_Tip"));
  if (_friendId && _friendId->label) _friendId->label->set_color(engine::Color::black());
}

void AddFriendPopup::addFriend() {
  if (!_friendId || _friendId->value().empty()) return;
  const std::optional<int32_t> typed = textutil::TryParseInt32(_friendId->value());
  if (!typed) {
    // Not a role id: nothing is sent and the player may correct it.
    ToastKey("Friend_Id_Invalid");
    return;
  }
  // Stored before the send, so lastId() reports the number even when no request object exists. The
  // popup closes without waiting for the server's answer.
  id = *typed;
  if (NetGameRequest* r = Requests()) r->AddFriendReq(id);
  close();
}

void AddFriendPopup::onloaded(engine::Texture2D* tex, int) {
  if (!tex || !_tex) return;
  _tex->set_mainTexture(tex);
  _tex->SetDimensions(tex->width(), tex->height());
  _tex->gameObject()->SetActive(true);
}

void AddFriendPopup::close() { PanelManager::Instance().ClosePopup(gameObject()); }

bool AddFriendPopup::onBackKey() {
  close();
  return true;
}
