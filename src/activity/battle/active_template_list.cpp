/*
 * Runs the page with three battles, and the text and stage popup helpers that the cool platform
 * page uses too. setData and the two bus messages all end in setBattleData, which renews the
 * attempts, starts the picture load and hands each item its battle, the click callback and the
 * attempts. An item decides for itself whether the player has reached its battle. A tap goes back
 * to the page through onItemClick, which opens the stage popup or, with no attempts left, asks for
 * the purchase information.
 */
#include "activity/battle/active_template_list.h"

#include <algorithm>

#include "activity/widgets/show_if.h"
#include "config/tables/hero.h"
#include "config/tables/stage_battle.h"
#include "core/language_util.h"
#include "core/media/texture_loader.h"
#include "core/msg_id.h"
#include "define/module_define.pb.h"
#include "engine/bound_call.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "guide/tutorial/guide_keys.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "player/model/config_tables.h"
#include "player/model/player_data.h"
#include "ui/panel_manager.h"
#include "uikit/tweens.h"
#include "uikit/ui_atlas.h"
#include "uikit/ui_event_listener.h"
#include "widgets/controls/button_common.h"

using activity_ui::SetActive;
using engine::GameObject;

namespace {

constexpr int kGateKindActivity = 2;

// The names are endings of text keys: Power leads to "ActiveBattleList_Power". Changing one here
// means changing the language table.
const char* RecommendName(ReconmendType type) {
  switch (type) {
    case ReconmendType::Power: return "Power";
    case ReconmendType::Level: return "Level";
    case ReconmendType::None: break;
  }
  return "None";
}

}  // namespace

namespace active_battle_text {

std::string Attempts(int left, int max) {
  // The opening colour tag is chosen by whether attempts remain, and is passed as the first
  // argument of the text.
  return LanguageUtil::Get("ActiveBattleListNum", {left != 0 ? "[ffce5f]" : "[fedab4]", left, max});
}

void OpenStage(int battleId, int left, int max, std::function<void(int)> fight) {
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("BattleId", battleId);
  bundle->setValue("BattleType", kGateKindActivity);
  bundle->setValue("BattleNum", left);
  bundle->setValue("BattleBaseNum", max);
  // Without a callback the key is left out of the bundle altogether, rather than stored empty.
  if (fight) bundle->setValue("fightCall", std::move(fight));
  PanelManager::Instance().ShowPopup("panels/GateInfoPopup", bundle);
}

}  // namespace active_battle_text

// ---- One battle

void ActiveTemplateListItem::VisitRefs(engine::RefVisitor& v) {
  v.Visit(_battleName);
  v.Visit(_battleRecommend);
  v.Visit(_battleTex);
  v.Visit(_battleStatus);
}

void ActiveTemplateListItem::Start() {
  uikit::UIEventListener::Get(gameObject())->onClick = engine::Bind(this, &ActiveTemplateListItem::OnClick);
}

void ActiveTemplateListItem::setData(const ActiveBattleListData::Battle& data, OnItemClick callback, int num) {
  GameObject* group = _battleStatus && _battleStatus->transform()->parent()
                          ? _battleStatus->transform()->parent()->gameObject()
                          : nullptr;
  // Shown again first, because an earlier call may have hidden it and a locked battle does not
  // reach the test further down.
  SetActive(group, true);
  mBattleId = data.BattleId;
  const PlayerData& player = PlayerData::Instance();
  // Reaching the requirement exactly is enough: level 30 opens a battle that asks for 30. Power is
  // compared with maxPower, not with the current power the page displays.
  if (data.BattleRecommendType == ReconmendType::Level) mIsOpen = player.level >= data.BattleRecommend;
  if (data.BattleRecommendType == ReconmendType::Power) mIsOpen = player.maxPower >= data.BattleRecommend;
  if (_battleRecommend) {
    const std::string key = std::string("ActiveBattleList_") + RecommendName(data.BattleRecommendType);
    _battleRecommend->set_text(LanguageUtil::Get(key, {data.BattleRecommend}));
    // The requirement is of use only while it is unmet, so an open battle hides it.
    SetActive(_battleRecommend->gameObject(), !mIsOpen);
  }
  if (_battleStatus) {
    _battleStatus->set_text(LanguageUtil::Get(mIsOpen ? "ActiveBattleList_Open" : "ActiveBattleList_Lock"));
    _battleStatus->set_color(mIsOpen ? engine::Color(0, 1, 0, 1) : engine::Color(1, 0, 0, 1));
  }
  // An open battle shows its status only while attempts remain; a locked one keeps its red text
  // even at 0.
  if (mIsOpen) SetActive(group, num > 0);
  if (auto* button = GetComponent<ButtonCommon>()) button->set_isEnabled(mIsOpen);
  if (_battleTex) {
    if (auto* tween = _battleTex->GetComponent<uikit::TweenScale>()) tween->set_enabled(mIsOpen);
    _battleTex->set_spriteName(data.BattleTex);
    // The widget takes the sprite's own size, each side capped at kMaxTexSize: 200 x 90 becomes
    // 150 x 90. A name the atlas lacks leaves the size as it was.
    if (uikit::UIAtlas* atlas = _battleTex->atlas())
      if (const uikit::UISpriteData* sprite = atlas->GetSprite(data.BattleTex))
        _battleTex->SetDimensions(std::min(sprite->width, kMaxTexSize), std::min(sprite->height, kMaxTexSize));
  }
  mOnItemClick = std::move(callback);
  if (_battleName)
    if (auto* battles = ConfigTable<BattleConfig>())
      if (const BattleConfigData* row = battles->getBattleConfigData(mBattleId)) _battleName->set_text(row->battleName);
  ButtonBase::Creat(gameObject(), "active_bttle_" + std::to_string(mBattleId));
}

void ActiveTemplateListItem::OnClick() {
  // Empty until setData has run, so an earlier tap does nothing.
  if (mOnItemClick) mOnItemClick(mBattleId);
}

// ---- The page

void ActiveTemplateList::VisitRefs(engine::RefVisitor& v) {
  ActiveTemplateBase::VisitRefs(v);
  v.Visit(_talk);
  v.Visit(_num);
  v.Visit(_zhanli);
  v.Visit(_chanchu);
  v.Visit(_item1);
  v.Visit(_item2);
  v.Visit(_item3);
  v.Visit(_content);
  v.Visit(roleTex);
  v.Visit(vipBuyBtn);
  v.Visit(mRoleTex);
}

void ActiveTemplateList::Start() {
  MsgManager::Instance().AddMsgHandler(MsgID::ACTIVE_DATA_REFRESH, this);
  MsgManager::Instance().AddMsgHandler(MsgID::UPDATE_ROLE_BASE_INFO, this);
  // Slides from y = -110 at 960 units to -170 at 1136, as on the cool platform page.
  if (_content) _content->transform()->set_localPosition({0, engine::Mathf::Lerp(-110.0f, -170.0f, screenFactor()), 0});
  if (vipBuyBtn) {
    uikit::UIEventListener::Get(vipBuyBtn.get())->onClick = engine::Bind(this, &ActiveTemplateList::OnVipBuyClick);
  }
}

void ActiveTemplateList::setData(const ActiveClass& info) {
  if (_talk) _talk->set_text(info.ActiveBattleDetail);
  mActiveId = info.ActiveBattleId;
  // OnVipBuyClick has no request for this activity, so the button is taken away.
  if (info.activeType == ActiveType::JingHongWu) SetActive(vipBuyBtn.get(), false);
  auto* table = ConfigTable<ActiveBattleConfig>();
  const ActiveBattleData* row = table ? table->getActiveBattleData(mActiveId) : nullptr;
  mBaseNum = row ? row->ActiveMaxNum : 0;
  setBattleData();
}

void ActiveTemplateList::HandleMessage(int msgID, const BundlePtr& /*bundle*/) {
  if (msgID == MsgID::ACTIVE_DATA_REFRESH || msgID == MsgID::UPDATE_ROLE_BASE_INFO) setBattleData();
}

void ActiveTemplateList::setBattleData() {
  auto* lists = ConfigTable<ActiveBattleListConfig>();
  const ActiveBattleListData* list = lists ? lists->getActiveBattleData(mActiveId) : nullptr;
  // An activity without a list leaves the whole page as it is, the attempts included.
  if (!list) return;
  // Has to come before the items, which are given mNum.
  setNum();
  // -1 in the table means no character picture.
  if (list->ResId == -1) {
    SetActive(roleTex ? roleTex->gameObject() : nullptr, false);
  } else if (roleTex && !mRoleTex) {
    // While no picture has arrived, each refresh asks again; onLoaded keeps the first and unloads
    // the others.
    if (auto* heroes = ConfigTable<HeroResConfig>())
      if (const HeroResConfigData* res = heroes->getHeroResConfigData(list->ResId))
        TextureLoader::Load<engine::Ref<ActiveTemplateList>>(res->imageName, &ActiveTemplateList::onLoaded,
                                                             engine::Ref<ActiveTemplateList>(this));
  }
  auto click = engine::Bind(this, &ActiveTemplateList::onItemClick);
  if (_item1) _item1->setData(list->battle1, click, mNum);
  if (_item2) _item2->setData(list->battle2, click, mNum);
  if (_item3) _item3->setData(list->battle3, click, mNum);
}

// A kept texture belongs to the page until OnDestroy unloads it.
void ActiveTemplateList::onLoaded(engine::Texture2D* tex, engine::Ref<ActiveTemplateList> page) {
  if (!tex) return;
  // Gone, without its picture widget, or a second arrival (the first stays): unloaded at once.
  if (!page || page->mDestroy || !page->roleTex || page->mRoleTex) {
    TextureLoader::Unload(tex);
    return;
  }
  page->mRoleTex = tex;
  page->roleTex->set_mainTexture(tex);
}

void ActiveTemplateList::setNum() {
  mNum = ActiveData::Instance().getActiveRedPoint(mActiveId);
  if (_num) _num->set_text(active_battle_text::Attempts(mNum, mBaseNum));
  const PlayerData& player = PlayerData::Instance();
  if (_zhanli) {
    // The kitchen shows the player's level and NeiWuFu the power; for other activities the label
    // keeps its text.
    if (mActiveId == static_cast<int>(ActiveType::Kitchen))
      _zhanli->set_text(LanguageUtil::Get("HeroPower", {LanguageUtil::Get("PVP_MyLevel"), player.level}));
    else if (mActiveId == static_cast<int>(ActiveType::NeiWuFu))
      _zhanli->set_text(LanguageUtil::Get("HeroPower", {LanguageUtil::Get("PVP_MyPower"), player.power}));
  }
  auto* table = ConfigTable<ActiveBattleConfig>();
  if (const ActiveBattleData* row = table ? table->getActiveBattleData(mActiveId) : nullptr; row && _chanchu)
    _chanchu->set_text(LanguageUtil::Get("AwardNum", {row->AwardDesc}));
}

void ActiveTemplateList::onItemClick(int BattleId) {
  // With no attempts left the tap becomes a request for the purchase information, and the stage
  // popup stays closed.
  if (mNum == 0) {
    OnVipBuyClick();
    return;
  }
  // No fight callback is given, so the popup's bundle carries none.
  active_battle_text::OpenStage(BattleId, mNum, mBaseNum, nullptr);
}

void ActiveTemplateList::OnVipBuyClick() {
  NetGameRequest& request = NetManager::Instance().GameRequest();
  // Each activity has its own purchase privilege; one that is neither of the two sends nothing.
  if (mActiveId == static_cast<int>(ActiveType::NeiWuFu))
    request.GetVipBuyInfo(module_define::PRIVILEGE_NEIWUFU_CHALLENGE_NUM_BUY, 3);
  else if (mActiveId == static_cast<int>(ActiveType::Kitchen))
    request.GetVipBuyInfo(module_define::PRIVILEGE_YUSHANFANG_CHALLENGE_NUM_BUY, 4);
}

void ActiveTemplateList::OnDestroy() {
  if (mRoleTex) TextureLoader::Unload(mRoleTex.get());
  mRoleTex = nullptr;
  // Comes after the page's own unload; it sets mDestroy, which makes onLoaded drop a late picture.
  ActiveTemplateBase::OnDestroy();
}
