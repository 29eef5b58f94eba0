/*
 * Keeps the town screen's buttons, notices and chat badge in step with the player's data.
 * MenuTopIcons fills its icon row when MENU_TOP_INI arrives; from then on a message refreshes what
 * it concerns and both the row and the notice column are laid out again, closing the gaps left by
 * hidden entries. MenuBottomIcons does the same for the unread count and red packet dot on the
 * chat icon. State comes from PlayerData, ActiveData and a few TownServices hooks, while clicks
 * open popups or send requests. Handlers are registered in Start and removed on destruction.
 */
#include "town/menu_icons.h"

#include <algorithm>
#include <string>

#include "config/tables/audio_effect.h"
#include "config/tables/game_consts.h"
#include "core/game_status.h"
#include "core/language_util.h"
#include "core/main_state.h"
#include "core/msg_id.h"
#include "core/trigger_sender.h"
#include "engine/bound_call.h"
#include "engine/game_object.h"
#include "engine/instantiate.h"
#include "engine/resources.h"
#include "engine/transform.h"
#include "guide/tutorial/guide_keys.h"
#include "handlers/campaign_receive.h"
#include "hud/hud_services.h"
#include "hud/screen_opener.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "player/activity/active_data.h"
#include "player/model/config_tables.h"
#include "player/model/player_data.h"
#include "player/reddot/red_dot_manager.h"
#include "town/level_award_icon.h"
#include "town/menu_3d.h"
#include "town/town_services.h"
#include "tween/audio/audio_manager.h"
#include "uikit/ui_event_listener.h"

namespace {

using engine::GameObject;

// The first two ids are looked up in ActiveData to decide what a button shows. kRechargeAwardId is
// instead handed to the award popup as its AwardId.
constexpr int kActiveOnlineAward = 40;
constexpr int kActiveFirstChargeGift = 37;
constexpr int kRechargeAwardId = 39;
constexpr int kCommonShop = 1;
constexpr int kShopTagsFlag = 8;
constexpr int kEquipTeamType = 2;

void SetActive(const engine::Ref<GameObject>& go, bool active) {
  if (go) go->SetActive(active);
}

// The UI effect of that row, active at the parent's origin; null without the row or its prefab.
GameObject* AttachEffect(int effectId, GameObject* parent) {
  UIEffectConfig* effects = ConfigTable<UIEffectConfig>();
  // The row is checked before its path is asked for, so an unknown id gives null and the button
  // simply goes without an effect.
  if (parent == nullptr || effects == nullptr || effects->getEffect(effectId) == nullptr) return nullptr;
  auto* prefab = engine::Resources::Load<GameObject>(effects->GetEffecetUrl(effectId));
  if (prefab == nullptr) return nullptr;
  GameObject* effect = engine::Instantiate(prefab, parent->transform());
  effect->SetActive(true);
  // Overrides whatever offset, scale and turn the prefab was saved with, so the effect sits
  // exactly on its button.
  effect->transform()->set_localPosition({0, 0, 0});
  effect->transform()->set_localScale(engine::Vector3::one());
  effect->transform()->set_localRotation(engine::Quaternion::identity());
  return effect;
}

}  // namespace

// The flag is stored even when there is no dot object, so the state can still be kept for a button
// without one.
void RedDotButtonBase::set_RedDotVisiable(bool v) {
  m_RedDotVisiable = v;
  if (m_RedDot) m_RedDot->SetActive(v);
}

// The sound marks the change from no mail to some. Going from 0 to 3 plays it, 3 to 5 is silent,
// and only after the count has returned to 0 will new mail play it again.
int MailButton::RefreshRedDotStatus() {
  const int n = static_cast<int>(PlayerData::Instance().mUnreadMail);
  set_RedDotVisiable(n > 0);
  if (RedDotVisiable()) {
    if (!isHasDot) {
      if (AudioManager* audio = AudioManager::Instance()) audio->PlayAudio(kMailSound);
      isHasDot = true;
    }
  } else {
    isHasDot = false;
  }
  return n;
}

MenuTopIcons::~MenuTopIcons() { MsgManager::Instance().RemoveMsgHandler(this); }

void MenuTopIcons::VisitRefs(engine::RefVisitor& v) {
  for (auto* r : {&_levelAward, &_task, &_sevenDay, &_onlineGift, &_firstCharge, &_whatIdo, &_ranks, &_btnShop,
                  &_equipNotify, &_noticeItem, &_unGetStageAwardItem, &mEffect, &mFirstChargeEffect})
    v.Visit(*r);
  v.Visit(fristChargeLb);
  for (auto& icon : mIcons) v.Visit(icon);
  for (auto& item : noticeItems) v.Visit(item);
}

// The stage award notice is made as a copy of the notice template, with its own name, button key
// and text. This has to happen in Awake, because Start puts the copy into noticeItems and binds
// its click. Without a template there is no copy, and the later uses of _unGetStageAwardItem have
// to cope with null.
void MenuTopIcons::Awake() {
  if (!_noticeItem) return;
  _noticeItem->SetActive(false);
  GameObject* clone = engine::Instantiate(_noticeItem.get(), _noticeItem->transform()->parent());
  clone->set_name("UnGetStageAward");
  clone->transform()->set_localScale(engine::Vector3::one());
  clone->transform()->set_localRotation(engine::Quaternion::identity());
  clone->AddComponent<ButtonBase>()->SetButtonKey(kUnGetAwardKey);
  if (engine::Transform* text = clone->transform()->Find("Text"))
    if (auto* label = text->GetComponent<uikit::UILabel>()) label->set_text(LanguageUtil::Get("MainMenu_Top_UnGetAward"));
  _unGetStageAwardItem = clone;
}

void MenuTopIcons::Start() {
  // This order is the order from top to bottom in the notice column.
  noticeItems = {_whatIdo, _equipNotify, _unGetStageAwardItem};
  if (GameObject* effect = AttachEffect(kShopEffect, _btnShop.get())) mEffect = effect;
  SetActive(_firstCharge, PlayerData::Instance().isChargeOpen);
  if (_btnShop)
    uikit::UIEventListener::Get(_btnShop.get())->onClick = [](GameObject*) {
      // The click sends a request for the shop's data and opens nothing by itself.
      NetManager::Instance().GameRequest().shopGetInfo(static_cast<module_shop::eShopType>(kCommonShop), kShopTagsFlag,
                                                       0);
    };
  uikit::OnClick(_levelAward.get(), this, &MenuTopIcons::onClickLevelAward);
  if (_sevenDay)
    uikit::UIEventListener::Get(_sevenDay.get())->onClick = [](GameObject*) {
      hud::OpenPopup("panels/SevenDayPopup", nullptr);
    };
  uikit::OnClick(_equipNotify.get(), this, &MenuTopIcons::onEquipNotify);
  uikit::OnClick(_unGetStageAwardItem.get(), this, &MenuTopIcons::onUnGetStageAward);
  if (_ranks)
    uikit::UIEventListener::Get(_ranks.get())->onClick = [](GameObject*) {
      NetManager::Instance().GameRequest().onEnterRank(1);
    };
  // The online gifts: the reply opens their popup.
  if (_onlineGift)
    uikit::UIEventListener::Get(_onlineGift.get())->onClick = [](GameObject*) {
      NetManager::Instance().GameRequest().ReqOnlineGiftInfo(0);
    };
  // An optional hook: it may be unset, and it is called once here with the gift button.
  if (TownServices::decorateOnlineGift && _onlineGift) TownServices::decorateOnlineGift(_onlineGift.get());
  refreshFirstCharge();
  // Registration comes last, when the notices, clicks and effects that the handlers work on are in
  // place.
  MsgManager& bus = MsgManager::Instance();
  for (int id : {MsgID::TASK_ICON_REFRESH, MsgID::MENU_TOP_INI, MsgID::NEW_HAND_GIFT_REFRESH, MsgID::ONLINE_GIFT_REFRESH,
                 MsgID::FIRST_CHARGE_REFRESH, MsgID::ACTIVE_DATA_REFRESH, MsgID::MAINMENU_EQUIPNOTIFY,
                 MsgID::MAINMENU_UNGETSTAGEAWARDNOTIFY})
    bus.AddMsgHandler(id, this);
}

void MenuTopIcons::OnDestroy() { MsgManager::Instance().RemoveMsgHandler(this); }

// A negative mJumpTeamPos means there is no team position to jump to, so a click then just hides
// the notice. Otherwise the popup opens at that position.
void MenuTopIcons::onEquipNotify() {
  if (mJumpTeamPos < 0) {
    SetActive(_equipNotify, false);
    return;
  }
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("teamPos", mJumpTeamPos);
  bundle->setValue("type", kEquipTeamType);
  hud::OpenPopup("panels/HeroTeamPopup", bundle);
}

void MenuTopIcons::onUnGetStageAward() {
  const int stage = PlayerData::Instance().playerFbData.unGetAwardStageId;
  // The stage is read at the time of the click, so a notice left on screen after the id went back
  // to 0 sends nothing.
  if (stage >= 1) CampaignReceive::GetStagesInfo({stage}, true);
}

// Both layouts run after any message, because a refresh may show or hide an entry and shift those
// after it. An id without a case of its own, such as NEW_HAND_GIFT_REFRESH, still causes this new
// layout.
void MenuTopIcons::HandleMessage(int msgId, const BundlePtr& bundle) {
  switch (msgId) {
    case MsgID::MENU_TOP_INI:
      initalizeData();
      refreshLevelAward();
      break;
    case MsgID::TASK_ICON_REFRESH:
      refreshSevenDay();
      updateTaskIcon();
      break;
    case MsgID::FIRST_CHARGE_REFRESH: refreshFirstCharge(); break;
    case MsgID::ONLINE_GIFT_REFRESH: refreshOnlineGift(); break;
    case MsgID::MAINMENU_EQUIPNOTIFY:
      // A message without teamPos leaves the notice as it was. A position of 0 or more shows it
      // and also fires the guide trigger, while a negative one hides it.
      if (bundle && bundle->contains("teamPos")) {
        mJumpTeamPos = bundle->getValue<int>("teamPos");
        SetActive(_equipNotify, mJumpTeamPos >= 0);
        if (mJumpTeamPos >= 0) {
          auto trigger = std::make_shared<Bundle>();
          trigger->setValue("teamPos", mJumpTeamPos);
          TriggerSender::SendTrigger(eGuideTrigger::special_equip_enable, trigger);
        }
      }
      break;
    case MsgID::MAINMENU_UNGETSTAGEAWARDNOTIFY: refreshUnGetStageAward(); break;
    case MsgID::ACTIVE_DATA_REFRESH:
      refreshLevelAward();
      refreshOnlineGift();
      if (_btnShop)
        if (engine::Transform* dot = _btnShop->transform()->Find("Dot"))
          dot->gameObject()->SetActive(RedDotManager::calcShopDotStatus());
      refreshFirstCharge();
      break;
    default: break;
  }
  updateIconsPos();
  updateNoticeItemsPos();
}

void MenuTopIcons::refreshLevelAward() {
  if (auto* icon = _levelAward ? _levelAward->GetComponent<LevelAwardIcon>() : nullptr) icon->RefreshAwardCount();
}

// The order in which icons are added fixes their slots: first charge, level award, seven day,
// ranks if open, then online gift. The refreshes that show or hide icons run before
// updateIconsPos, since hidden icons get no slot.
void MenuTopIcons::initalizeData() {
  if (mBuilt) return;  // the row is built once per component life
  mBuilt = true;
  for (GameObject* go : {_firstCharge.get(), _levelAward.get(), _sevenDay.get()})
    if (go) mIcons.emplace_back(go);
  SetActive(_ranks, GameStatus::RankListOpen());
  if (_ranks && GameStatus::RankListOpen()) mIcons.emplace_back(_ranks);
  if (_onlineGift) mIcons.emplace_back(_onlineGift);
  refreshSevenDay();
  refreshOnlineGift();
  // When charging is closed this is skipped, and the button stays hidden as Start left it.
  if (PlayerData::Instance().isChargeOpen) SetActive(_firstCharge, PlayerData::Instance().isShowFirstChargeBtn);
  updateIconsPos();
  if (_btnShop)
    if (engine::Transform* dot = _btnShop->transform()->Find("Dot"))
      dot->gameObject()->SetActive(RedDotManager::calcShopDotStatus());
  updateTaskIcon();
  refreshUnGetStageAward();
  RedDotManager::Instance().onEquipChangeRefresh(false);
  updateNoticeItemsPos();
}

void MenuTopIcons::refreshSevenDay() {
  SetActive(_sevenDay, TownServices::SevenDayOpen());
  // The hook runs even when the icon has just been hidden.
  if (TownServices::sevenDayRefreshed && _sevenDay) TownServices::sevenDayRefreshed(_sevenDay.get());
}

// The task button itself is kept hidden; daily tasks are announced by the _whatIdo notice, whose
// click is bound when there is something to do.
void MenuTopIcons::updateTaskIcon() {
  SetActive(_task, false);
  if (!_whatIdo) return;
  const bool has = PlayerData::Instance().hasDailyTask > 0;
  _whatIdo->SetActive(has);
  if (has)
    uikit::UIEventListener::Get(_whatIdo.get())->onClick = [](GameObject*) {
      HudServices::features().ShowTaskPanel(nullptr);
    };
}

// The gift needs an activity with open data whose first parameter is not 0. No activity, no open
// data, an empty list or a leading 0 hides the button; a list starting with 1 shows it.
void MenuTopIcons::refreshOnlineGift() {
  const ActiveCell* cell = ActiveData::Instance().getActive(kActiveOnlineAward);
  bool show = false;
  if (cell && cell->ActiveOpenData) {
    const auto& param = cell->ActiveOpenData->param();
    show = !param.empty() && param.Get(0) != 0;
  }
  SetActive(_onlineGift, show);
}

// Serves the level award button and, while the first charge activity exists, the first charge
// button too. Either click removes the effect for good: the flag lives in MainState, outside this
// component, so a newly built row doesn't bring the effect back.
void MenuTopIcons::onClickLevelAward() {
  if (mFirstChargeEffect && !MainState::g_firstChargeEffectDismissed) {
    engine::Object::DestroyImmediate(mFirstChargeEffect.get());
    mFirstChargeEffect = nullptr;
  }
  MainState::g_firstChargeEffectDismissed = true;
  hud::OpenPopup("panels/AwardPopup", nullptr);
  MsgManager::Instance().SendMsg(MsgID::GUIDE_NEXT);
}

// One button has two roles. While the activity exists it opens the award popup through
// onClickLevelAward and carries an effect; without it, the label changes and the popup opens on
// kRechargeAwardId. Label and click are set on every refresh because the role can change while the
// town is open.
void MenuTopIcons::refreshFirstCharge() {
  if (ActiveData::Instance().getActive(kActiveFirstChargeGift) != nullptr) {
    uikit::OnClick(_firstCharge.get(), this, &MenuTopIcons::onClickLevelAward);
    if (fristChargeLb) fristChargeLb->set_text(LanguageUtil::Get("Charge_First_Charge"));
    // This method runs from Start and again on several messages, so the test for an existing
    // effect keeps copies from piling up on the button.
    if (!mFirstChargeEffect && !MainState::g_firstChargeEffectDismissed)
      if (GameObject* effect = AttachEffect(kFirstChargeEffect, _firstCharge.get())) mFirstChargeEffect = effect;
    return;
  }
  if (fristChargeLb) fristChargeLb->set_text(LanguageUtil::Get("Alert_Chongzhi"));
  if (_firstCharge)
    uikit::UIEventListener::Get(_firstCharge.get())->onClick = [](GameObject*) {
      auto bundle = std::make_shared<Bundle>();
      bundle->setValue("AwardId", kRechargeAwardId);
      hud::OpenPopup("panels/AwardPopup", bundle);
    };
  if (mFirstChargeEffect) {
    engine::Object::DestroyImmediate(mFirstChargeEffect.get());
    // Cleared so that a return of the activity can attach a new effect.
    mFirstChargeEffect = nullptr;
  }
}

void MenuTopIcons::refreshUnGetStageAward() {
  SetActive(_unGetStageAwardItem, PlayerData::Instance().playerFbData.unGetAwardStageId > 0);
}

// The counter k moves on only for visible icons. With the second of three hidden, the third takes
// slot 1, at ICON_POS_START_X + ICON_POS_OFFSET_X. If the row's parent is inactive no icon counts
// as visible, and they all stay where they were.
void MenuTopIcons::updateIconsPos() {
  int k = 0;
  for (auto& icon : mIcons) {
    if (!icon || !icon->activeInHierarchy()) continue;
    icon->transform()->set_localPosition({ICON_POS_START_X + ICON_POS_OFFSET_X * static_cast<float>(k), ICON_POS_OFFSET_Y, 0});
    ++k;
  }
}

// Works like the icon row but steps downwards, and tests the item's own active flag, so notices
// are placed even while a parent is hidden. If the first is hidden and the other two show, they
// sit at kNoticeY and kNoticeY - kNoticeStep.
void MenuTopIcons::updateNoticeItemsPos() {
  int k = 0;
  for (auto& item : noticeItems) {
    if (!item || !item->activeSelf()) continue;
    item->transform()->set_localPosition({kNoticeX, kNoticeY - kNoticeStep * static_cast<float>(k), 0});
    ++k;
  }
}

// Counts above kMaxShownNum show as that maximum. At 0 both the badge and its number are hidden.
void ChatIcon::RefreshNoticeNum(int num) {
  if (_numBg) _numBg->gameObject()->SetActive(num > 0);
  const int shown = std::min(num, kMaxShownNum);
  if (_numLabel) {
    _numLabel->set_text(std::to_string(shown));
    _numLabel->gameObject()->SetActive(shown > 0);
  }
}

void ChatIcon::RefreshRedPacketDot() {
  const bool has = !PlayerData::Instance().GrabRedPacketData.empty();
  if (_redPacketDot) _redPacketDot->gameObject()->SetActive(has);
  auto bundle = std::make_shared<Bundle>();
  // Sent for false as well as true, so that listeners also learn when the last red packet is gone.
  bundle->setValue("mainmenu", has);
  MsgManager::Instance().SendMsg(MsgID::MAINMENU_CHAT_DOT, bundle);
}

MenuBottomIcons::~MenuBottomIcons() { MsgManager::Instance().RemoveMsgHandler(this); }

// The icon starts hidden but is wired and given its count straight away, so its badge is right
// whenever it is shown. Without an icon nothing is registered.
void MenuBottomIcons::Start() {
  if (!_chatIcon) return;
  _chatIcon->gameObject()->SetActive(false);
  uikit::UIEventListener::Get(_chatIcon->gameObject())->onClick = engine::Bind(this, &MenuBottomIcons::onChat);
  MsgManager& bus = MsgManager::Instance();
  bus.AddMsgHandler(MsgID::CHAT_UNREAD_REFRESH, this);
  bus.AddMsgHandler(MsgID::CHAT_REDPACKET_DOT, this);
  _chatIcon->RefreshRedPacketDot();
  refreshNoticeNum();
}

// Removes the two ids registered in Start; an id added there needs its counterpart here.
void MenuBottomIcons::OnDestroy() {
  MsgManager& bus = MsgManager::Instance();
  bus.RemoveMsgHandler(MsgID::CHAT_UNREAD_REFRESH, this);
  bus.RemoveMsgHandler(MsgID::CHAT_REDPACKET_DOT, this);
}

void MenuBottomIcons::HandleMessage(int msgId, const BundlePtr&) {
  if (!_chatIcon) return;
  if (msgId == MsgID::CHAT_REDPACKET_DOT) _chatIcon->RefreshRedPacketDot();
  if (msgId == MsgID::CHAT_UNREAD_REFRESH) refreshNoticeNum();
}

// Uses _chatIcon unchecked, so callers must test it first, as Start and HandleMessage do. The
// badge adds up the three channel caches: 3 public, 0 guild and 2 private messages give 5.
void MenuBottomIcons::refreshNoticeNum() {
  const PlayerData& p = PlayerData::Instance();
  _chatIcon->RefreshNoticeNum(static_cast<int>(p.mPublicChannelCacheData.size() + p.mGuildChannelCacheData.size() +
                                               p.mPrivateChannelCacheData.size()));
}

void MenuBottomIcons::onChat(GameObject*) {
  // The 3D menu is put away before the chat popup covers the town.
  Menu3D::Hide();
  hud::OpenPopup(kChatPopup, nullptr);
}
