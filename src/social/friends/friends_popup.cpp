/*
 * Keeps two lists of rows in step with the server's friend messages. Start registers for the
 * events and then asks for the list; HandleMessage takes each reply from its bundle, changes rows
 * through add, del, RefreshFriendList or replaceFriendList, and for everything but the tab dots
 * ends in Refresh. Refresh drops dead references, sorts, places the rows and updates the count and
 * the empty-page notice, so the methods that change rows leave order and position to it. The page
 * not chosen is scaled to zero rather than switched off, so its rows go on being updated.
 */
#include "social/friends/friends_popup.h"

#include <algorithm>
#include <memory>
#include <tuple>

#include "core/language_util.h"
#include "core/msg_id.h"
#include "engine/instantiate.h"
#include "engine/resources.h"
#include "hud/screen_opener.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "player/model/gain_props_request.h"
#include "player/model/player_data.h"
#include "player/reddot/red_dot_manager.h"
#include "protocol/wire.h"
#include "ui/overlay/toast_data.h"
#include "ui/panel_manager.h"
#include "ui/ui_config.h"
#include "widgets/controls/ui_radio_button.h"
#include "uikit/ui_event_listener.h"
#include "uikit/ui_tools.h"
#include "ui/overlay/toasts.h"

namespace {

// Start registers the popup for these ids, and each has its case in HandleMessage. A new case
// needs its id here as well, or the popup is not registered for it.
constexpr int kEvents[] = {MsgID::FRIEND_REFRESH,     MsgID::FRIEND_GET,         MsgID::FRIEND_GIVE,
                           MsgID::FRIEND_DEL,         MsgID::FRIEND_AGREE,       MsgID::FRIEND_REFUSE,
                           MsgID::FRIEND_ADD_NOTIFY,  MsgID::FRIEND_DEL_NOTIFY,  MsgID::MAINMENU_FRIEND_DOT,
                           MsgID::FRIEND_REFRESH_AFTER_PALACE, MsgID::FRIEND_AGREE_NOTIFY};

void QueryList() {
  if (NetManager::isInstance()) NetManager::Instance().GameRequest().FriendsReq();
}

// Gives null when the event came without a bundle or without a "res" entry, so a handler can skip
// the payload and still refresh. T has to be the message type the sender stored under that key.
template <class T>
std::shared_ptr<T> Res(const BundlePtr& bundle) {
  return bundle && bundle->contains("res") ? bundle->getValue<std::shared_ptr<T>>("res") : nullptr;
}

void ScaleOf(engine::Transform* t, bool shown) {
  if (t) t->set_localScale(shown ? engine::Vector3::one() : engine::Vector3::zero());
}

void Dot(engine::GameObject* tab, bool shown) {
  if (engine::Transform* dot = tab ? tab->transform()->Find("Dot") : nullptr) ScaleOf(dot, shown);
}

}  // namespace

// Takes over the references to the popup's parts but not the rows, the friend limit or the chosen
// tab: a copy starts with empty lists on the friend page. A reference added to the class must be
// added here and in VisitRefs, or the copy is left with an empty one.
FriendsPopup::FriendsPopup(const FriendsPopup& o)
    : PanelBase(o), IMsgHandler(o),
      _tabFriends(o._tabFriends),
      _tabApplication(o._tabApplication),
      _tabBlack(o._tabBlack),
      _FriendsNum(o._FriendsNum),
      _GetEneryNum(o._GetEneryNum),
      _FriendTrasroot(o._FriendTrasroot),
      _ApplicationTrasroot(o._ApplicationTrasroot),
      _FriendBottom(o._FriendBottom),
      _ApplicationBottom(o._ApplicationBottom),
      _itemProto(o._itemProto),
      _applicationProto(o._applicationProto),
      _allGetBtn(o._allGetBtn),
      _recommendBtn(o._recommendBtn),
      _addBtn(o._addBtn),
      _closeBtn(o._closeBtn),
      notice(o.notice),
      BgGirl(o.BgGirl),
      noticeLabel(o.noticeLabel),
      m_moneyCells(o.m_moneyCells) {}

FriendsPopup::~FriendsPopup() {
  // Repeats the removal in OnDestroy, so that the message manager does not keep a pointer to a
  // popup destroyed without that call. The manager is asked for only while it exists, as it may be
  // gone first at shutdown.
  if (MsgManager::isInstance()) MsgManager::Instance().RemoveMsgHandler(this);
}

void FriendsPopup::VisitRefs(engine::RefVisitor& v) {
  PanelBase::VisitRefs(v);
  // The loop takes references to game objects, which share one type; labels, transforms and row
  // templates have other types and are visited one by one below.
  for (auto* r : {&_tabFriends, &_tabApplication, &_tabBlack, &_FriendBottom, &_ApplicationBottom, &_allGetBtn,
                  &_recommendBtn, &_addBtn, &_closeBtn, &notice, &BgGirl})
    v.Visit(*r);
  v.Visit(_FriendsNum);
  v.Visit(_GetEneryNum);
  v.Visit(_FriendTrasroot);
  v.Visit(_ApplicationTrasroot);
  v.Visit(_itemProto);
  v.Visit(_applicationProto);
  v.Visit(noticeLabel);
  for (auto& c : m_moneyCells) v.Visit(c);
}

void FriendsPopup::Awake() {
  // Made in the tap's frame: the friends' module's descriptors are built on the worker before
  // the list's request in the next frame's start would build them.
  protocol::BuildDescriptorsAhead({&module_friend::PBMsgC2SQueryListReq::default_instance()});
}

void FriendsPopup::Start() {
  PanelBase::Start();
  uikit::OnClick(_tabFriends.get(), this, [](FriendsPopup* p) { p->SetTabIndex(FTabIndex::Friend); });
  uikit::OnClick(_tabApplication.get(), this, [](FriendsPopup* p) { p->SetTabIndex(FTabIndex::FriendApplication); });
  uikit::OnClick(_allGetBtn.get(), this, [](FriendsPopup* p) { p->allGet(); });
  uikit::OnClick(_recommendBtn.get(), this, [](FriendsPopup* p) { p->recommend(); });
  uikit::OnClick(_addBtn.get(), this, [](FriendsPopup* p) { p->addFriend(); });
  uikit::OnClick(_closeBtn.get(), this, [](FriendsPopup* p) { p->close(); });
  uikit::OnClick(_tabBlack.get(), this, [](FriendsPopup* p) { p->BlackNoOpen(); });
  // The handlers are in place before the request and the dot calculations below, because the dots
  // can be posted at once and would otherwise miss this popup.
  for (int id : kEvents) MsgManager::Instance().AddMsgHandler(id, this);
  QueryList();
  // Posts the tab dots at once when the module is open, before the list arrives.
  RedDotManager::calcFriendDotStatus();
  RedDotManager::calcGainEneryDotStatus();
  if (notice)
    if (UIConfig* config = uikit::UITools::FindInParents<UIConfig>(gameObject())) {
      // The offset is worked out for a screen 960 high, and the notice goes down by whatever the
      // screen has beyond that: at a height of 1136 it moves down by 176.
      engine::Vector3 pos = notice->transform()->localPosition();
      pos.y -= config->FixedScreenHeight() - 960.0f;
      notice->transform()->set_localPosition(pos);
    }
}

void FriendsPopup::OnDestroy() {
  if (MsgManager::isInstance()) MsgManager::Instance().RemoveMsgHandler(this);
  engine::Resources::UnloadUnusedAssets();
}

void FriendsPopup::HandleMessage(int msgID, const BundlePtr& bundle) {
  using namespace module_friend;
  switch (msgID) {
    case MsgID::FRIEND_REFRESH:
      if (auto res = Res<PBMsgS2CQueryListRes>(bundle)) {
        // With no friend rows the reply builds the page. Otherwise it goes into the existing
        // friend rows, and its applications and energy counts are not read, so the energy label
        // keeps its earlier value.
        if (mFriendItems.empty()) {
          SetContent(*res);
        } else {
          replaceFriendList(res->friend_list());
        }
      }
      Refresh();
      MoneyRefresh();
      break;
    case MsgID::FRIEND_GET:
      if (auto res = Res<PBMsgS2CAcceptPropsRes>(bundle)) {
        RefreshFriendList(res->role_id(), res->status());
        hud::OpenPopup(GainPropsRequest::kPath, GainPropsRequest::Of(res->drop_list().props_list()).ToBundle());
        // The reply carries the new status of one role. When it was the last collect, the whole
        // list is asked for again so that the other rows take their current states too.
        if (res->remain_times() < 1) {
          QueryList();
          ToastKey("Friend_Finish_Get", FriendsPopup::kToastSeconds);
        }
      }
      Refresh();
      MoneyRefresh();
      break;
    case MsgID::FRIEND_GIVE:
      if (auto res = Res<PBMsgS2CSendPropsRes>(bundle)) {
        RefreshFriendList(res->role_id(), res->status());
        if (res->remain_times() <= 0) {
          QueryList();
          ToastKey("Friend_Finish_Give", FriendsPopup::kToastSeconds);
        }
      }
      Refresh();
      break;
    case MsgID::FRIEND_DEL:
      if (auto res = Res<PBMsgS2CDelPeopleRes>(bundle)) del(mFriendItems, res->role_id());
      ToastKey("Friend_Del_Conform", FriendsPopup::kToastSeconds);
      Refresh();
      break;
    case MsgID::FRIEND_AGREE:
      if (auto res = Res<PBMsgS2CAgreeFriendRes>(bundle)) {
        add(res->friend_info(), FriendsItem::kFriendRow);
        // del searches just the list it is given, so removing the application by role id leaves
        // the friend row added above, which has the same id, untouched.
        del(mApplicationItems, res->friend_info().role_display().role_id());
        ToastKey("Friend_Agree_Toast", FriendsPopup::kToastSeconds);
      }
      Refresh();
      break;
    case MsgID::FRIEND_REFUSE:
      if (auto res = Res<PBMsgS2CRefuseFriendRes>(bundle)) del(mApplicationItems, res->role_id());
      Refresh();
      break;
    case MsgID::FRIEND_ADD_NOTIFY:
      if (auto res = Res<PBMsgS2CAddPeopleNotify>(bundle)) add(res->friend_info(), FriendsItem::kFriendRow);
      Refresh();
      break;
    case MsgID::FRIEND_AGREE_NOTIFY:
      if (auto res = Res<PBMsgS2CAgreeFriendNotify>(bundle)) add(res->friend_info(), FriendsItem::kFriendRow);
      Refresh();
      break;
    case MsgID::FRIEND_DEL_NOTIFY:
      if (auto res = Res<PBMsgS2CDelPeopleNotify>(bundle)) del(mFriendItems, res->role_id());
      Refresh();
      break;
    case MsgID::FRIEND_REFRESH_AFTER_PALACE:
      if (auto res = Res<PBMsgS2CQinganRefreshNotify>(bundle)) RefreshFriendList(res->role_id(), res->status());
      Refresh();
      break;
    case MsgID::MAINMENU_FRIEND_DOT: {
      if (!bundle) break;
      const bool shown = bundle->contains("mainmenu") && bundle->getValue<bool>("mainmenu");
      // These numbers run opposite to FTabIndex: 1 is the friend tab's dot and 0 the application
      // tab's. Without a DotType the value is -1 and neither dot changes; without "mainmenu" the
      // dot is hidden.
      const int type = bundle->contains("DotType") ? bundle->getValue<int>("DotType") : -1;
      if (type == 1) Dot(_tabFriends.get(), shown);
      if (type == 0) Dot(_tabApplication.get(), shown);
      break;
    }
    default: break;
  }
}

void FriendsPopup::SetContent(const module_friend::PBMsgS2CQueryListRes& res) {
  // At this point the lists may still be empty, so the notice can come on here. The Refresh that
  // HandleMessage runs afterwards sets it by the rows added below.
  SetTabIndex(mTabIndex);
  setList(res.friend_list(), FriendsItem::kFriendRow);
  setList(res.to_add_list(), FriendsItem::kApplicationRow);
  // mFriendNum is the limit, not the number of friends. Refresh needs it later to rewrite the
  // "6/30" kind of label without a new reply.
  mFriendNum = res.max_friend_num();
  const std::string count = std::to_string(mFriendItems.size());
  if (_FriendsNum)
    _FriendsNum->set_text(LanguageUtil::Get("Friend_Num", std::vector<std::string>{count, std::to_string(mFriendNum)}));
  PlayerData::Instance().FriendNum = static_cast<int32_t>(mFriendItems.size());
  if (_GetEneryNum)
    _GetEneryNum->set_text(LanguageUtil::Get(
        "Friend_Get_Num",
        std::vector<std::string>{std::to_string(res.cur_get_energy_num()), std::to_string(res.max_get_energy_num())}));
}

void FriendsPopup::SetTabIndex(FTabIndex index) {
  mTabIndex = index;
  // The chosen list's tab is drawn lit.
  for (const auto& [tab, shows] : {std::pair{_tabFriends.get(), FTabIndex::Friend},
                                   std::pair{_tabApplication.get(), FTabIndex::FriendApplication}})
    if (auto* radio = tab ? tab->GetComponent<UIRadioButton>() : nullptr) radio->set_isChecked(index == shows);
  // The row root's parent is scaled, not the root itself. For Black or None both pages go to zero.
  if (_FriendTrasroot) ScaleOf(_FriendTrasroot->parent(), index == FTabIndex::Friend);
  if (_ApplicationTrasroot) ScaleOf(_ApplicationTrasroot->parent(), index == FTabIndex::FriendApplication);
  ShowNoTip();
}

void FriendsPopup::setList(const google::protobuf::RepeatedPtrField<module_friend::PBFriend>& list, int type) {
  for (const auto& entry : list) add(entry, type);
}

void FriendsPopup::replaceFriendList(const google::protobuf::RepeatedPtrField<module_friend::PBFriend>& friendlist) {
  // By position; surplus entries or rows are left as they are.
  const size_t n = std::min(static_cast<size_t>(friendlist.size()), mFriendItems.size());
  // A row can change its role here, since entry i goes into whichever row sorting left at place i.
  // With 3 rows and 5 entries three rows are filled. Refresh must follow to sort by the new
  // values.
  for (size_t i = 0; i < n; ++i)
    if (FriendsItem* row = mFriendItems[i].get()) row->setItem(&friendlist[static_cast<int>(i)], FriendsItem::kFriendRow);
}

FriendsItem* FriendsPopup::add(const module_friend::PBFriend& pbfriend, int type) {
  FriendsItem* proto = type == FriendsItem::kApplicationRow ? _applicationProto.get() : _itemProto.get();
  if (!proto) return nullptr;
  engine::Transform* parent = type == FriendsItem::kApplicationRow ? _ApplicationTrasroot.get()
                              : type == FriendsItem::kFriendRow    ? _FriendTrasroot.get()
                                                                   : nullptr;
  engine::GameObject* go = engine::Instantiate(proto->gameObject(), parent);
  auto* row = go->GetComponent<FriendsItem>();
  // Filling comes first: the object's name needs the role id it sets, and the row is complete
  // before it is switched on.
  row->setItem(&pbfriend, type);
  go->set_name("FriendsItem_" + std::to_string(row->mroleId));
  if (type == FriendsItem::kApplicationRow) mApplicationItems.emplace_back(row);
  if (type == FriendsItem::kFriendRow) mFriendItems.emplace_back(row);
  go->transform()->set_localScale(engine::Vector3::one());
  // New rows lie on top of each other at the origin until Refresh spreads them through SetPos.
  go->transform()->set_localPosition(engine::Vector3::zero());
  go->SetActive(true);
  return row;
}

void FriendsPopup::del(std::vector<engine::Ref<FriendsItem>>& list, int id) {
  auto at = std::find_if(list.begin(), list.end(), [id](const engine::Ref<FriendsItem>& r) { return r && r->mroleId == id; });
  if (at == list.end()) return;
  // The object is destroyed while the iterator is still valid; erasing first would leave nothing
  // to reach it by.
  engine::Object::Destroy((*at)->gameObject());
  list.erase(at);
}

FriendsItem* FriendsPopup::find(int id) {
  // Looks at friend rows only, so a status reply for a role that is just an applicant finds
  // nothing.
  for (auto& r : mFriendItems)
    if (r && r->mroleId == id) return r.get();
  return nullptr;
}

void FriendsPopup::RefreshFriendList(int id, int status) {
  FriendsItem* row = find(id);
  if (!row) return;  // a role that is no longer listed
  row->mstatus = status;
  // This changes the button but not the row's place; the caller's Refresh moves it according to
  // the new status.
  row->refreshItem();
}

bool FriendsPopup::SortFriend(const FriendsItem& a, const FriendsItem& b) {
  // The tuples compare field by field, and negated fields sort from large to small. With equal
  // status and online flag, level 31 with power 1 precedes level 30 with power 200. Level, power
  // and id are widened before negation because the smallest 32-bit value has no positive
  // counterpart. Equal rows give false, as the sort requires.
  return std::make_tuple(a.mstatus, -a.monlineFlag, -static_cast<int64_t>(a.mfriendlevel), -static_cast<int64_t>(a.mpower),
                         -static_cast<int64_t>(a.mroleId)) <
         std::make_tuple(b.mstatus, -b.monlineFlag, -static_cast<int64_t>(b.mfriendlevel), -static_cast<int64_t>(b.mpower),
                         -static_cast<int64_t>(b.mroleId));
}

void FriendsPopup::SetPos(std::vector<engine::Ref<FriendsItem>>& list) {
  for (size_t i = 0; i < list.size(); ++i) {
    if (!list[i]) continue;
    engine::Transform* t = list[i]->transform();
    // Rows go downwards from zero: row 2 lies at y -348. An empty reference would leave a gap,
    // which Refresh avoids by dropping those first.
    t->set_localPosition({ITEM_OFFSET_X, static_cast<float>(i) * ITEM_SPACE, t->localPosition().z});
  }
}

void FriendsPopup::Refresh() {
  auto sortRows = [](std::vector<engine::Ref<FriendsItem>>& rows) {
    // Must come before the sort, whose comparison dereferences both rows, and before the count,
    // which should cover live rows.
    std::erase_if(rows, [](const engine::Ref<FriendsItem>& r) { return !r; });
    std::stable_sort(rows.begin(), rows.end(),
                     [](const engine::Ref<FriendsItem>& a, const engine::Ref<FriendsItem>& b) { return SortFriend(*a, *b); });
    SetPos(rows);
  };
  sortRows(mFriendItems);
  if (_FriendsNum)
    _FriendsNum->set_text(LanguageUtil::Get(
        "Friend_Num", std::vector<std::string>{std::to_string(mFriendItems.size()), std::to_string(mFriendNum)}));
  PlayerData::Instance().FriendNum = static_cast<int32_t>(mFriendItems.size());
  sortRows(mApplicationItems);
  ShowNoTip();
}

void FriendsPopup::ShowNoTip() {
  // Only the two list pages set the notice; on Black or None it stays as it was.
  if (!notice) return;
  if (mTabIndex == FTabIndex::Friend) {
    notice->SetActive(mFriendItems.empty());
    if (mFriendItems.empty() && noticeLabel) noticeLabel->set_text(LanguageUtil::Get("Friend_Nofriend"));
  } else if (mTabIndex == FTabIndex::FriendApplication) {
    notice->SetActive(mApplicationItems.empty());
    if (mApplicationItems.empty() && noticeLabel) noticeLabel->set_text(LanguageUtil::Get("Friend_No_Application"));
  }
}

void FriendsPopup::MoneyRefresh() {
  for (auto& cell : m_moneyCells)
    if (cell) cell->RefreshData();
}

void FriendsPopup::recommend() { hud::OpenPopup("panels/friends/RecommendFriendPopup", nullptr); }
void FriendsPopup::addFriend() { hud::OpenPopup("panels/friends/AddFriend", nullptr); }
void FriendsPopup::close() { PanelManager::Instance().ClosePopup(gameObject()); }
void FriendsPopup::BlackNoOpen() { ToastText("Open Soon", FriendsPopup::kToastSeconds); }

bool FriendsPopup::onBackKey() {
  close();
  return true;
}
