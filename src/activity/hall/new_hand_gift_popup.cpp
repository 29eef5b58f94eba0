/*
 * Runs the new-hand gift page, which shows a row for each day not yet taken and lets the player
 * claim one day at a time. Opening the page builds the rows from the list GiftInfo holds, or asks
 * the server for it when there is none. A row sends the claim, directly or after a choice popup,
 * and notes the day and the request's number in GiftInfo. Rows and page share that note: while it
 * is set no row starts another claim, and the page clears it on a new list or on the error that
 * answers the claim.
 */
#include "activity/hall/new_hand_gift_popup.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "activity/widgets/show_if.h"
#include "core/language_util.h"
#include "core/media/texture_loader.h"
#include "core/msg_id.h"
#include "core/textutil/strings.h"
#include "engine/bound_call.h"
#include "engine/game_object.h"
#include "engine/instantiate.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "player/model/gain_props_request.h"
#include "ui/panel_manager.h"
#include "uikit/ui_event_listener.h"
#include "widgets/colors/const_define.h"
#include "widgets/controls/button_common.h"

using activity_ui::SetActive;
using engine::GameObject;
using engine::Vector3;

// ---- A day row

void NewHandGiftListItem::VisitRefs(engine::RefVisitor& v) {
  v.Visit(_btGet);
  v.Visit(_spriteHaveGet);
  v.Visit(_labelDay);
  v.Visit(_prefabItem);
  for (auto& icon : _itemComList) v.Visit(icon);
}

// Wires the claim button and hides the icon template, which serves as the source for the icons;
// AddItem switches each copy on itself.
void NewHandGiftListItem::Start() {
  if (_btGet) {
    uikit::UIEventListener::Get(_btGet.get())->onClick = engine::Bind(this, &NewHandGiftListItem::OnGetClick);
  }
  SetActive(_prefabItem.get(), false);
}

// The day is stored before the label is tried, because the claim uses it even when no word exists
// for it. Days count from 1: day 2 with the words "1,2,3" takes words[1]. A day outside the words
// leaves the label as it was.
void NewHandGiftListItem::set_Index(int day) {
  _itemIndex = day;
  const std::vector<std::string> words = textutil::Split(LanguageUtil::Get("Gift_Day"), ',');
  if (day < 1 || day > static_cast<int>(words.size()) || !_labelDay) return;
  _labelDay->set_text(LanguageUtil::Get("Gift_Di") + words[static_cast<size_t>(day - 1)] +
                      LanguageUtil::Get("Gift_Tian"));
}

// Status 1 shows the button disabled, 2 shows it enabled, and 3 replaces it with the taken mark.
// Other values are stored but leave the display alone.
void NewHandGiftListItem::set_status(int value) {
  _status = static_cast<GiftStatus>(value);
  if (value == 1 || value == 2) {
    SetActive(_btGet.get(), true);
    SetActive(_spriteHaveGet.get(), false);
    if (auto* button = _btGet ? _btGet->GetComponent<ButtonCommon>() : nullptr) button->set_isEnabled(value == 2);
  } else if (value == 3) {
    SetActive(_btGet.get(), false);
    SetActive(_spriteHaveGet.get(), true);
  }
}

// Fills the icon at the given place, cloning the template when there is none yet. A new icon is
// appended to the list, so a caller must add places in order from 0 for place and list index to
// agree. Returns null when the template or its component is missing.
NewHandGiftItem* NewHandGiftListItem::AddItem(int index, int itemId, int itemNum, int type, ItemCtrlBaseTips* tips) {
  NewHandGiftItem* icon = nullptr;
  if (index < static_cast<int>(_itemComList.size())) {
    icon = _itemComList[static_cast<size_t>(index)].get();
  } else {
    if (!_prefabItem) return nullptr;
    GameObject* go = engine::Instantiate(_prefabItem.get(), _prefabItem->transform()->parent());
    const Vector3 base = _prefabItem->transform()->localPosition();
    // Icons stand 110 apart, so index 2 lies 220 to the right of the template.
    go->transform()->set_localPosition({base.x + 110.0f * static_cast<float>(index), base.y, base.z});
    go->transform()->set_localScale(Vector3::one());
    go->SetActive(true);
    icon = go->GetComponent<NewHandGiftItem>();
    if (!icon) return nullptr;
    icon->set_isShowBundle(true);
    _itemComList.emplace_back(icon);
  }
  if (!icon) return nullptr;
  // An icon that already shows the same prop is returned as it is, without setting its scale and
  // tips panel again.
  if (icon->type() == type && icon->itemId() == itemId && icon->itemNum() == itemNum) return icon;
  icon->set_isShowBundle(true);
  icon->set_type(type);
  icon->set_itemId(itemId);
  icon->set_itemNum(itemNum);
  if (icon->itemName) {
    const int quality = icon->baseCard() ? icon->baseCard()->CardColor() : 0;
    // The name and the quality are read after type and id have been set, so that they belong to
    // the new prop and not to the one shown before.
    icon->itemName->set_text(ConstDefine::GetColoredString(icon->getItemName(), quality));
  }
  icon->set_itemScale(_scale);
  icon->setBundlePanel(tips);
  return icon;
}

void NewHandGiftListItem::OnGetClick() {
  if (GiftInfo::Instance().curObtainDayIndex >= 0) return;  // a claim awaits its reply
  // With drops to choose from, the claim is left to the popup's callback. Nothing is marked as
  // pending until then, so closing the popup without a choice does not block later claims.
  if (mDropList && mDropList->drop_list_size() > 0) {
    auto bundle = std::make_shared<Bundle>();
    bundle->setValue("HeroList", mDropList);
    bundle->setValue("callback", std::function<void(int)>(engine::Bind(this, &NewHandGiftListItem::onCallBack)));
    PanelManager::Instance().ShowPopup(kChoicePopup, bundle);
    return;
  }
  // Without a choice the claim goes out with index 0.
  onCallBack(0);
}

void NewHandGiftListItem::onCallBack(int index) {
  NetManager::Instance().GameRequest().TakeNewHandGift(index);
  GiftInfo::Instance().curObtainDayIndex = _itemIndex;
  // Read straight after sending, since a later request would move the number on. HandleMessage
  // compares errors with it to tell a refused claim from another request's failure.
  GiftInfo::Instance().curObtainRequest = NetManager::Instance().lastRequestSerial();
}

// ---- The page

void NewHandGiftPopup::VisitRefs(engine::RefVisitor& v) {
  AwardTemplateBase::VisitRefs(v);
  v.Visit(_perfabItem);
  v.Visit(_btClose);
  v.Visit(_itemTips);
  v.Visit(_panel);
  v.Visit(_contentPanel);
  v.Visit(Title);
  for (auto& row : _comItemArray) v.Visit(row);
}

void NewHandGiftPopup::Start() {
  // The texture may arrive after the page is gone, so the callback holds a reference it can test
  // instead of a bare this pointer.
  engine::Ref<NewHandGiftPopup> self(this);
  TextureLoader::Load<int>(
      kTitle,
      [self](engine::Texture2D* tex, int) {
        if (!tex) return;
        // a texture that comes after the popup is gone is released
        if (!self || self->destroyed() || !self->Title) {
          TextureLoader::Unload(tex);
          return;
        }
        // Fitted into the box the page gives it, its shape kept: the pattern stays clear of the
        // hall's tabs above the page.
        const float fit = std::min(static_cast<float>(self->Title->width()) / static_cast<float>(std::max(1, tex->width())),
                                   static_cast<float>(self->Title->height()) / static_cast<float>(std::max(1, tex->height())));
        self->Title->set_mainTexture(tex);
        self->Title->SetDimensions(static_cast<int>(std::lround(tex->width() * fit)),
                                   static_cast<int>(std::lround(tex->height() * fit)));
      },
      0);
  SetActive(_perfabItem.get(), false);
}

// The content panel lies one above the page's own, and both stay below the given depth: 10 gives 8
// and 9.
void NewHandGiftPopup::setPanelDepth(int mainDepth) {
  if (_panel) _panel->set_depth(mainDepth - 2);
  if (_contentPanel) _contentPanel->set_depth(mainDepth - 1);
}

// The handlers are added before the list is requested, so the answer finds the page listening.
// That answer then builds the rows through NEW_HAND_GIFT_REFRESH.
void NewHandGiftPopup::setData(const AwardClass& /*info*/) {
  MsgManager::Instance().AddMsgHandler(MsgID::NEW_HAND_GIFT_REFRESH, this);
  MsgManager::Instance().AddMsgHandler(MsgID::ACTIVE_DATA_REFRESH, this);
  // A refused claim comes back as the server error answering it: claims open again.
  MsgManager::Instance().AddMsgHandler(MsgID::ON_SERVER_ERROR, this);
  if (const auto& list = GiftInfo::Instance().GetNewHandGiftInfo()) {
    CreateItemList(*list);
  } else {
    NetManager::Instance().GameRequest().GetNewHandGiftInfo();
  }
}

void NewHandGiftPopup::HandleMessage(int msgID, const BundlePtr& bundle) {
  switch (msgID) {
    case MsgID::ON_SERVER_ERROR:
      if (ErrorAnswers(bundle, GiftInfo::Instance().curObtainRequest)) {
        GiftInfo::Instance().curObtainDayIndex = -1;
        GiftInfo::Instance().curObtainRequest = 0;
      }
      break;
    case MsgID::ACTIVE_DATA_REFRESH: {
      // Matters only while no list is held; once there is one, an activity refresh asks for
      // nothing.
      if (!bundle || !bundle->contains("RefreshIds") || GiftInfo::Instance().GetNewHandGiftInfo()) break;
      const auto ids = bundle->getValue<std::vector<int32_t>>("RefreshIds");
      for (int32_t id : ids)
        if (id == ActiveData::kLoginAward) {
          NetManager::Instance().GameRequest().GetNewHandGiftInfo();
          // Leaves only the loop over the ids, so one refresh sends at most one request.
          break;
        }
      break;
    }
    case MsgID::NEW_HAND_GIFT_REFRESH: {
      if (!bundle || !bundle->contains("gift")) break;
      const auto list = bundle->getValue<std::shared_ptr<NewHandGiftList>>("gift");
      if (!list) break;
      CreateItemList(*list);
      ShowObtainGiftItem(*list);
      break;
    }
    default: break;
  }
}

// Replaces all rows on each new list. Days with flag 1 or 2 get a row, up to kMaxRows; flags 3, 2,
// 1 therefore give two rows, the first for day 2.
void NewHandGiftPopup::CreateItemList(const NewHandGiftList& info) {
  for (auto& row : _comItemArray)
    if (row) engine::Object::Destroy(row->gameObject());
  _comItemArray.clear();
  if (!_perfabItem) return;
  int j = 0;
  for (const auto& day : info) {
    if (day.obtain_flag() != 1 && day.obtain_flag() != 2) continue;
    if (j == kMaxRows) break;
    GameObject* go = engine::Instantiate(_perfabItem.get(), _perfabItem->transform()->parent());
    const Vector3 base = _perfabItem->transform()->localPosition();
    // The offset counts rows made, not days, so skipped days leave no gap.
    go->transform()->set_localPosition({base.x, base.y + static_cast<float>(j * itemHight), base.z});
    go->transform()->set_localScale(Vector3::one());
    go->transform()->set_localRotation(engine::Quaternion::identity());
    go->SetActive(true);
    auto* row = go->GetComponent<NewHandGiftListItem>();
    if (!row) continue;
    row->set_status(static_cast<int>(day.obtain_flag()));
    for (int k = 0; k < day.drop_info_size(); ++k) {
      const auto& p = day.drop_info(k).props_info();
      row->AddItem(k, p.props_info_id(), p.props_num(), p.props_type(), _itemTips.get());
    }
    row->setDropList(day.multi_drop_list());
    _comItemArray.emplace_back(row);
    row->set_Index(static_cast<int>(day.award_index()));
    ++j;
  }
}

// Shows what a claim brought, if the new list marks the pending day as taken. Days count from 1
// and the list from 0, so day 3 is checked at info[2]; this relies on the list holding the days in
// order from day 1.
void NewHandGiftPopup::ShowObtainGiftItem(const NewHandGiftList& info) {
  GiftInfo& gifts = GiftInfo::Instance();
  const int d = gifts.curObtainDayIndex;
  if (d >= 1 && d <= static_cast<int>(info.size()) && info[static_cast<size_t>(d - 1)].obtain_flag() == 3)
    if (const auto* day = gifts.GetOneNewHandGift(d - 1)) {
      std::vector<module_props::PBPropsInfo> props;
      for (const auto& drop : day->drop_info()) props.push_back(drop.props_info());
      GainPropsRequest{.props = std::move(props)}.ShowOn(PanelManager::Instance());
    }
  // Cleared on every new list, also when nothing was shown, so that the rows accept claims again.
  gifts.curObtainDayIndex = -1;
  gifts.curObtainRequest = 0;
}

void NewHandGiftPopup::OnPress(bool /*isPressed*/) {
  if (_itemTips) _itemTips->gameObject()->SetActive(false);
}

void NewHandGiftPopup::OnDestroy() {
  if (Title) {
    // Gives back the texture the load in Start delivered. If none has arrived the cast yields
    // null, and the load's callback releases a late one itself.
    if (auto* tex = dynamic_cast<engine::Texture2D*>(Title->mainTexture())) TextureLoader::Unload(tex);
    Title->set_mainTexture(nullptr);
  }
  AwardTemplateBase::OnDestroy();
}
