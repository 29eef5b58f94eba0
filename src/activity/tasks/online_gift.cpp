/*
 * Runs a countdown to a timed award and a list of awards to claim, in an entry icon and a popup.
 * Both read the remaining time from getCDTime and choose between a running countdown and a fixed
 * text. When a countdown ends it asks the server for fresh data, and the messages that follow make
 * the icon and popup draw again. The popup rebuilds its rows from scratch for each list it
 * receives, and a row's button merely sends a request, so its state changes when a new list
 * arrives.
 */
#include "activity/tasks/online_gift.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "activity/widgets/show_if.h"
#include "core/language_util.h"
#include "core/msg_id.h"
#include "core/time_util.h"
#include "engine/bound_call.h"
#include "engine/game_object.h"
#include "engine/instantiate.h"
#include "engine/rounding.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "player/activity/active_data.h"
#include "ui/items/item_ctrl_base.h"
#include "ui/panel_manager.h"
#include "uikit/ui_event_listener.h"
#include "widgets/controls/button_common.h"
#include "widgets/controls/frame_tpl.h"
#include "widgets/controls/ui_label_count_down.h"

using activity_ui::SetActive;
using engine::GameObject;
using engine::Vector3;

namespace {

constexpr int kOnlineAward = module_define::ACTIVE_ONLINE_AWARD;
constexpr const char* kTimeFormat = "{hh}:{mm}:{ss}";

// Maps the server's state to a sort rank: 1 becomes 0, 0 becomes 1 and the rest become 2.
int GiftGroup(int obtained) { return obtained == 1 ? 0 : obtained == 0 ? 1 : 2; }

}  // namespace

namespace online_gift {

int getCDTime() {
  const ActiveCell* cell = ActiveData::Instance().getActive(kOnlineAward);
  if (!cell || !cell->ActiveOpenData || cell->ActiveOpenData->param_size() == 0) return 0;
  // Widened to 64 bits before the multiplication, as a present-day time in seconds times 1000 does
  // not fit in 32 bits.
  const int64_t due = static_cast<int64_t>(cell->ActiveOpenData->param(0)) * 1000;
  // Rounds to the nearest second, halves to the even one: 1500 ms left gives 2, 500 ms gives 0. A
  // time 400 ms past due also gives 0, so the result turns negative only once more than half a
  // second has passed.
  return engine::RoundHalfToEvenToInt(static_cast<double>(due - TimeUtil::getUTCTimeNow()) / 1000.0);
}

void SortDataByObtained(std::vector<module_active::PBOnlineAward>& list) {
  // State outranks id: ids 3, 5 and 7 with states 2, 0 and 1 come out as 7, 5, 3.
  std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
    if (GiftGroup(a.obtained()) != GiftGroup(b.obtained())) return GiftGroup(a.obtained()) < GiftGroup(b.obtained());
    return a.award_id() < b.award_id();
  });
}

}  // namespace online_gift

// ---- The entry icon

OnLineGiftIcon::~OnLineGiftIcon() { MsgManager::Instance().RemoveMsgHandler(this); }

// Draws once from the data at hand and then listens, so later changes come through HandleMessage.
// Without the activity it does neither.
void OnLineGiftIcon::Start() {
  const ActiveCell* cell = ActiveData::Instance().getActive(kOnlineAward);
  if (!cell) return;
  SetActive(_notify.get(), cell->getRedPoint() != 0);
  showTime();
  MsgManager::Instance().AddMsgHandler(MsgID::ACTIVE_DATA_REFRESH, this);
}

void OnLineGiftIcon::HandleMessage(int msgID, const BundlePtr& /*bundle*/) {
  if (msgID != MsgID::ACTIVE_DATA_REFRESH) return;
  const ActiveCell* cell = ActiveData::Instance().getActive(kOnlineAward);
  if (!cell) return;
  SetActive(_notify.get(), cell->getRedPoint() != 0);
  showTime();
}

void OnLineGiftIcon::showTime() {
  if (!_labelTime) return;
  const int s = online_gift::getCDTime();
  if (s < 0) {
    // A countdown left from an earlier call would go on writing over the fixed text.
    UILabelCountDown::Stop(_labelTime->gameObject());
    _labelTime->set_text(LanguageUtil::Get("Online_Gift_CanGet"));
    return;
  }
  // Zero also comes here, since just a negative time counts as claimable.
  UILabelCountDown* countDown = UILabelCountDown::Set(_labelTime->gameObject(), s, kTimeFormat);
  // The callback captures the label reference and not the icon, so it does not touch the icon when
  // it fires.
  engine::Ref<uikit::UILabel> label = _labelTime;
  countDown->onFinish = [label](UILabelCountDown*) {
    // the refresh is asked for even when the label is gone
    if (label) label->set_text(LanguageUtil::Get("Online_Gift_CanGet"));
    NetManager::Instance().GameRequest().RefreshActive(kOnlineAward);
  };
}

// ---- A row

void OnLineGiftItem::VisitRefs(engine::RefVisitor& v) {
  v.Visit(_btGet);
  v.Visit(_spriteHaveGet);
  v.Visit(_labelTime);
  v.Visit(_prefabItem);
  v.Visit(_ItemRoot);
}

void OnLineGiftItem::Start() {
  if (_btGet) {
    uikit::UIEventListener::Get(_btGet.get())->onClick = engine::Bind(this, &OnLineGiftItem::OnGetClick);
  }
  // Hides the template alone; the copies made by CreatDropItem are switched on one by one.
  SetActive(_prefabItem.get(), false);
}

// The stored index is the number of minutes shown on the label, not the row's place in the list.
void OnLineGiftItem::set_Index(int minutes) {
  _itemIndex = minutes;
  if (_labelTime) _labelTime->set_text(LanguageUtil::Get("Online_Time_Gift", std::vector<std::string>{std::to_string(minutes)}));
}

void OnLineGiftItem::set_status(int value) {
  // A value outside 0 to 2 is stored, but the button and the mark keep their last look.
  _status = value;
  if (value == 2) {
    SetActive(_btGet.get(), false);
    SetActive(_spriteHaveGet.get(), true);
  } else if (value == 0 || value == 1) {
    SetActive(_btGet.get(), true);
    // States 0 and 1 both show the button; 0 shows it disabled because the time is not reached
    // yet.
    if (auto* button = _btGet ? _btGet->GetComponent<ButtonCommon>() : nullptr) button->set_isEnabled(value == 1);
    SetActive(_spriteHaveGet.get(), false);
  }
}

// Adds icons without removing earlier ones, so it is meant to run once per row; CreatItemList
// keeps to this by making new rows each time.
void OnLineGiftItem::CreatDropItem(const module_drop::PBDropList& drop) {
  if (!_prefabItem || !_ItemRoot) return;
  for (int i = 0; i < drop.props_list_size(); ++i) {
    GameObject* go = engine::Instantiate(_prefabItem.get(), _ItemRoot.get());
    auto* item = go->GetComponent<ItemCtrlBase>();
    // Icons run to the right in steps of 85, so the third sits at x = 170.
    go->transform()->set_localPosition({85.0f * static_cast<float>(i), 0, 0});
    go->transform()->set_localScale({0.7f, 0.7f, 0.7f});
    if (item) {
      const auto& p = drop.props_list(i);
      item->set_isShowBundle(true);
      item->set_type(p.props_type());
      item->set_itemId(p.props_info_id());
      item->set_itemNum(p.props_num());
    }
    go->SetActive(true);
  }
}

// Sends the award id and changes nothing on the row itself.
void OnLineGiftItem::OnGetClick() { NetManager::Instance().GameRequest().TakeOnlineGift(_itemId); }

// ---- The popup

OnLineGiftPopup::~OnLineGiftPopup() { MsgManager::Instance().RemoveMsgHandler(this); }

void OnLineGiftPopup::VisitRefs(engine::RefVisitor& v) {
  PanelBase::VisitRefs(v);
  v.Visit(_labelTime);
  v.Visit(mOnlineItem);
  v.Visit(mTransform);
  v.Visit(mScrollFrame);
  for (auto& row : mOnlineGiftItemList) v.Visit(row);
}

void OnLineGiftPopup::initialize(const BundlePtr& bundle) {
  // A missing bundle or key leaves this null, and the popup then opens without rows until a
  // message brings a list.
  mRes = bundle && bundle->contains("OnlineGift")
             ? bundle->getValue<std::shared_ptr<module_active::PBMsgOnlineAwardInfoRes>>("OnlineGift")
             : nullptr;
  if (mRes) CreatItemList({mRes->online_award().begin(), mRes->online_award().end()});
}

void OnLineGiftPopup::Start() {
  PanelBase::Start();
  // The frame is made just once and needs a child named Center; without it the popup goes on with
  // no frame.
  if (engine::Transform* center = transform()->Find("Center"); center && !mScrollFrame) {
    mScrollFrame = ScrollFrame::Create(center);
    if (mScrollFrame) {
      mScrollFrame->OnButtonCloseClick(engine::Bind(this, &OnLineGiftPopup::OnClosePanel));
      mScrollFrame->SetTitleKey("Online_award");
      mScrollFrame->ResizeHeight(kFrameHeight);
    }
  }
  SetActive(mOnlineItem.get(), false);
  MsgManager& bus = MsgManager::Instance();
  for (int id : {MsgID::ONLINE_GIFT_REFRESH, MsgID::ACTIVE_DATA_REFRESH, MsgID::ONLINE_GIFT_OBTAIN})
    bus.AddMsgHandler(id, this);
  showTime();
}

void OnLineGiftPopup::showTime() {
  if (!_labelTime) return;
  const int s = online_gift::getCDTime();
  if (s < 0) {
    UILabelCountDown::Stop(_labelTime->gameObject());
    _labelTime->set_text(LanguageUtil::Get("Online_Gift_CanGet1"));
    return;
  }
  UILabelCountDown* countDown = UILabelCountDown::Set(_labelTime->gameObject(), s, kTimeFormat);
  engine::Ref<uikit::UILabel> label = _labelTime;
  auto write = [label](UILabelCountDown* cd) {
    if (label && cd)
      label->set_text(LanguageUtil::Get(
          "Online_Time", std::vector<std::string>{LanguageUtil::FormatTime(cd->curSecs(), kTimeFormat)}));
  };
  // Writes the label at once, so it does not keep its old text until the first tick.
  write(countDown);
  countDown->onCountDown = write;
  countDown->onFinish = [label](UILabelCountDown*) {
    // the refresh is asked for even when the label is gone
    if (label) label->set_text(LanguageUtil::Get("Online_Gift_CanGet"));
    // Two requests, because the rows and the due time come from different data: the first asks for
    // the award list, the second for the activity that getCDTime reads.
    NetGameRequest& request = NetManager::Instance().GameRequest();
    request.ReqOnlineGiftInfo(1);
    request.RefreshActive(kOnlineAward);
  };
}

void OnLineGiftPopup::HandleMessage(int msgID, const BundlePtr& bundle) {
  switch (msgID) {
    // The activity data holds the due time but not the awards, so the countdown is redrawn now and
    // the list is asked for separately.
    case MsgID::ACTIVE_DATA_REFRESH:
      showTime();
      NetManager::Instance().GameRequest().ReqOnlineGiftInfo(1);
      break;
    case MsgID::ONLINE_GIFT_REFRESH:
      if (bundle && bundle->contains("OnlineGift")) {
        mRes = bundle->getValue<std::shared_ptr<module_active::PBMsgOnlineAwardInfoRes>>("OnlineGift");
        if (mRes) CreatItemList({mRes->online_award().begin(), mRes->online_award().end()});
      }
      break;
    // This message carries the awards as a plain vector under its own key, not inside a response
    // object.
    case MsgID::ONLINE_GIFT_OBTAIN:
      if (bundle && bundle->contains("OnlineGiftRefresh"))
        CreatItemList(bundle->getValue<std::vector<module_active::PBOnlineAward>>("OnlineGiftRefresh"));
      break;
    default: break;
  }
}

void OnLineGiftPopup::ClearItemList() {
  // Dropping the references would not remove the rows from the screen, so their game objects are
  // destroyed before the array is cleared.
  for (auto& row : mOnlineGiftItemList)
    if (row) engine::Object::Destroy(row->gameObject());
  mOnlineGiftItemList.clear();
}

// Takes the list by value, so sorting leaves the caller's data in its order. Old rows are cleared
// before the template check and so go even when no new ones can be made.
void OnLineGiftPopup::CreatItemList(std::vector<module_active::PBOnlineAward> list) {
  ClearItemList();
  online_gift::SortDataByObtained(list);
  if (!mOnlineItem || !mTransform) return;
  for (size_t i = 0; i < list.size(); ++i) {
    GameObject* go = engine::Instantiate(mOnlineItem.get(), mTransform.get());
    go->set_name("Gift" + std::to_string(list[i].award_id()));
    auto* row = go->GetComponent<OnLineGiftItem>();
    if (!row) break;
    // Rows run downwards 140 apart: the third is at y = -280.
    go->transform()->set_localPosition({0, -kRowPitch * static_cast<float>(i), 0});
    go->transform()->set_localScale(Vector3::one());
    go->SetActive(true);
    const auto& award = list[i];
    row->set_ItemId(award.award_id());
    // The time is in seconds and whole minutes are kept: 1830 gives 30.
    row->set_Index(award.time() / 60);
    row->set_status(award.obtained());
    row->CreatDropItem(award.drop_info());
    mOnlineGiftItemList.emplace_back(row);
  }
}

// Shared by the frame's close button and the back key, so both close the popup in the same way.
void OnLineGiftPopup::OnClosePanel() { PanelManager::Instance().ClosePopup(kPath); }

bool OnLineGiftPopup::onBackKey() {
  OnClosePanel();
  return true;
}
