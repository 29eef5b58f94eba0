/*
 * Runs a ranking page with two tabs, one for fighting power and one for the arena, each listing
 * reward tiers and the players who hold the top places. setData registers for the answer and sends
 * the request; HandleMessage stores both rankings, lets ChooseTab pick a tab and redraws through
 * setTab. Each tab's list copies its rows from two hidden templates, and the list out of sight
 * puts off making rows until its tab is clicked. Rows pass their drags and presses on to the list
 * that made them.
 */
#include "activity/charge/rank_active_page.h"

#include "activity/charge/page_parts.h"
#include "activity/widgets/show_if.h"
#include "activity/widgets/touch_listen.h"
#include "core/language_util.h"
#include "core/msg_id.h"
#include "engine/instantiate.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "player/model/player_data.h"
#include "ui/data_textures/data_textures.h"
#include "ui/overlay/toast_data.h"
#include "ui/panel_manager.h"
#include "widgets/cards/card_creater.h"
#include "widgets/colors/const_define.h"
#include "widgets/controls/ui_widget_depth_fixer.h"
#include "widgets/render/ui_sprites.h"
#include "ui/overlay/toasts.h"

using activity_ui::SetActive;
using engine::GameObject;
using module_active_yy::PBYYActiveRank;
using module_active_yy::PBYYActiveRankAward;
using module_active_yy::PBYYActiveRankRole;

namespace {

constexpr const char* kRankNotice = "panels/SevenDayNoticePopup";
constexpr float kHeadScale = 0.8f;
constexpr int kHeadDepth = 5;

// The name of a place ("first", "second", ...); its number past the names.
std::string PlaceName(int place) {
  // The text holds the names in order, separated by commas. With "a,b,c", place 2 skips past the
  // first comma and returns "b"; place 4 runs out of commas and falls through to "4", and a place
  // below 1 skips the loop and is returned as its number.
  const std::string names = LanguageUtil::Get("Gift_Day");
  int index = 0;
  size_t from = 0;
  while (place >= 1) {
    const size_t comma = names.find(',', from);
    if (index == place - 1) return names.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
    if (comma == std::string::npos) break;
    from = comma + 1;
    ++index;
  }
  return std::to_string(place);
}

}  // namespace

// ---- A leading tier

void AwardTemplateRankActiveItem::VisitRefs(engine::RefVisitor& v) {
  v.Visit(_itemRoot);
  v.Visit(_title1);
  v.Visit(_item);
  v.Visit(headIconRoot);
  v.Visit(playerName);
  v.Visit(playerPower);
  v.Visit(playerLevel);
  v.Visit(awardTex);
  v.Visit(yueKaIcon);
  v.Visit(vipSpr);
  v.Visit(_DragObject);
  // mItems is unset until SetData has built the icons, and an unset optional must not be
  // dereferenced.
  if (mItems)
    for (auto& go : *mItems) v.Visit(go);
}

void AwardTemplateRankActiveItem::Start() {
  if (awardTex) awardTex->set_text(LanguageUtil::Get("Task_Award_Lable"));
  // Drags on a row move the list.
  activity_ui::ListenTouches(this);
}

// Gives the sprites from left to right: the label, the tens digit when there is one, then the
// ones. Level 7 gives the label and txt_vip_7; level 12 gives the label, txt_vip_1 and txt_vip_2.
std::vector<std::string> AwardTemplateRankActiveItem::getSpriteName(int level) {
  std::vector<std::string> names{"txt_vip_label"};
  if (level > 9) names.push_back("txt_vip_" + std::to_string((level / 10) % 10));
  names.push_back("txt_vip_" + std::to_string(level % 10));
  return names;
}

// Fills a row for one tier; roleInfo is null when nobody holds the place yet. The row is then
// still shown with its title and rewards, but with the player's texts blank and no card.
void AwardTemplateRankActiveItem::SetData(int /*type*/, const PBYYActiveRankAward& info, const PBYYActiveRankRole* roleInfo,
                                          GameObject* dragObj) {
  _DragObject = dragObj;
  mHasRole = roleInfo != nullptr;
  // An empty place reads from a default message, so the lines below need no null checks of their
  // own; mHasRole decides what is shown.
  const module_define::PBRoleDisplay d = roleInfo ? roleInfo->role_display() : module_define::PBRoleDisplay();
  roleId = d.role_id();
  SetActive(yueKaIcon.get(), mHasRole && d.is_month_active() == 1);
  if (playerPower) playerPower->set_text(mHasRole ? LanguageUtil::Get("Rank_Active_Power", {std::to_string(d.power())}) : "");
  if (playerLevel) playerLevel->set_text(mHasRole ? std::to_string(d.role_lvl()) : "");
  if (vipSpr) {
    vipSpr->set_spriteNames(getSpriteName(d.vip_lvl()));
    vipSpr->gameObject()->SetActive(mHasRole && d.vip_lvl() >= 1);
  }
  m_IsNpc = d.is_npc();
  HeroCard* card = nullptr;
  if (mHasRole) {
    // An NPC takes its name from the card built for it, a player from the name the server sent. So
    // the card has to be created before the name is set.
    card = m_IsNpc ? CardCreater::CreateNpcCard(d.face_id(), false) : CardCreater::CreateHeroCard(d.face_id(), false);
    if (playerName) playerName->set_text(m_IsNpc ? (card ? card->CardName() : "") : d.role_name());
  } else if (playerName) {
    playerName->set_text("");
  }
  if (card) {
    if (playerName) playerName->set_color(ConstDefine::GetColor(card->CardColor()));
    if (headIconRoot) {
      card->transform()->SetParent(headIconRoot->transform(), false);
      card->transform()->set_localPosition(engine::Vector3::zero());
      card->transform()->set_localScale({kHeadScale, kHeadScale, kHeadScale});
    }
    UIWidgetDepthFixer::setBaseDepth(card->gameObject(), kHeadDepth);
  }
  if (_title1) _title1->set_text(LanguageUtil::Get("Rank_Active_Title", {PlaceName(info.rank_lvl_to())}));
  // The optional records that the icons were built, so a repeated call doesn't add a second set,
  // and a tier without rewards isn't tried again either.
  if (!mItems) mItems = charge_pages::ShowRewards(_item.get(), _itemRoot.get(), info.award());
}

// An empty place ignores the click, and an NPC answers with a toast because the role request is
// made for players only.
void AwardTemplateRankActiveItem::OnClick() {
  if (!mHasRole) return;
  if (m_IsNpc) {
    ToastKey("Ranks_Npc_Tip");
    return;
  }
  NetManager::Instance().GameRequest().onRoleInfo(1, roleId);
}

void AwardTemplateRankActiveItem::OnDrag(engine::Vector2 delta) {
  // The message is sent by name. Without the comparison, a row that was its own drag object would
  // call this handler again without end.
  if (_DragObject && _DragObject.get() != gameObject()) _DragObject->SendMessage("OnDrag", delta);
}

void AwardTemplateRankActiveItem::OnPress(bool pressed) {
  if (_DragObject && _DragObject.get() != gameObject()) _DragObject->SendMessage("OnPress", pressed);
}

// ---- A further tier

void AwardTemplateRankActiveOtherItem::VisitRefs(engine::RefVisitor& v) {
  v.Visit(_itemRoot);
  v.Visit(_title1);
  v.Visit(_item);
  for (auto& go : mItems) v.Visit(go);
}

// These tiers cover a range of places, so the title takes both bounds, rank_lvl_to first, and no
// player is shown.
void AwardTemplateRankActiveOtherItem::SetData(int /*type*/, const PBYYActiveRankAward& info) {
  if (_title1)
    _title1->set_text(LanguageUtil::Get("Rank_Active_Other_Title",
                                        {std::to_string(info.rank_lvl_to()), std::to_string(info.rank_lvl_from())}));
  if (mItems.empty()) mItems = charge_pages::ShowRewards(_item.get(), _itemRoot.get(), info.award());
}

// ---- A tier list

void AwardTemplateRankActivePage::VisitRefs(engine::RefVisitor& v) {
  v.Visit(_itemRoot);
  v.Visit(_item);
  v.Visit(_itemOther);
  v.Visit(_redDot);
  for (auto& go : mRows) v.Visit(go);
}

// Rebuilds the list from one ranking. With rows false it drops the old rows and marks the list as
// pending, so a hidden tab can't show rows from an earlier answer. A null ranking hides the
// templates and leaves the rest as it was.
void AwardTemplateRankActivePage::SetData(const PBYYActiveRank* active, bool rows) {
  SetActive(_item.get(), false);
  SetActive(_itemOther.get(), false);
  if (!active) return;
  SetActive(_redDot.get(), false);
  // A later answer replaces the rows of the one before.
  for (auto& go : mRows)
    if (go) engine::Object::Destroy(go.get());
  mRows.clear();
  mPending = !rows;
  if (mPending) return;
  const auto& tiers = active->award_list();
  const auto& players = active->rank_list().rank_role_list();
  // The index runs on through both loops, so the further tiers continue below the leading ones.
  // Players are matched by list position. If playerRankNum were 3, five tiers and two players
  // would give rows 0 and 1 with a player, row 2 without one, and rows 3 and 4 as further tiers.
  int i = 0;
  for (; i < playerRankNum && i < tiers.size(); ++i)
    CreateItem(tiers.Get(i), i < players.size() ? &players.Get(i) : nullptr, i);
  for (; i < tiers.size(); ++i) CreateOtherItem(tiers.Get(i), i);
}

void AwardTemplateRankActivePage::FillPending(const PBYYActiveRank* active) {
  // Does nothing once the rows exist, so switching back and forth between tabs doesn't rebuild
  // them. SetData clears the pending mark.
  if (mPending) SetData(active, true);
}

GameObject* AwardTemplateRankActivePage::copy(GameObject* tpl, int i) {
  if (!tpl || !_itemRoot) return nullptr;
  // The template is switched on just for the copying, so that the copy comes out active, and is
  // hidden again afterwards. Rows go downwards from 0, one kRowPitch each.
  tpl->SetActive(true);
  GameObject* go = engine::Instantiate(tpl, _itemRoot.get());
  go->transform()->set_localScale(engine::Vector3::one());
  go->transform()->set_localPosition({0, -kRowPitch * static_cast<float>(i), 0});
  tpl->SetActive(false);
  // Recorded here, before the caller looks for the row component, so that the next SetData also
  // removes a copy that lacks one.
  mRows.emplace_back(go);
  return go;
}

AwardTemplateRankActiveItem* AwardTemplateRankActivePage::CreateItem(const PBYYActiveRankAward& info,
                                                                     const PBYYActiveRankRole* roleInfo, int i) {
  GameObject* go = copy(_item.get(), i);
  auto* row = go ? go->GetComponent<AwardTemplateRankActiveItem>() : nullptr;
  // The list's own object is passed as the drag target, which is where the row sends its drags and
  // presses.
  if (row) row->SetData(0, info, roleInfo, gameObject());
  return row;
}

AwardTemplateRankActiveOtherItem* AwardTemplateRankActivePage::CreateOtherItem(const PBYYActiveRankAward& info, int i) {
  GameObject* go = copy(_itemOther.get(), i);
  auto* row = go ? go->GetComponent<AwardTemplateRankActiveOtherItem>() : nullptr;
  if (row) row->SetData(0, info);
  return row;
}

// ---- The page

void AwardTemplateRankAvtive::VisitRefs(engine::RefVisitor& v) {
  AwardTemplateBase::VisitRefs(v);
  v.Visit(_talk);
  v.Visit(_activeTime);
  v.Visit(_endTimeLabel);
  v.Visit(_role);
  v.Visit(_tabFight);
  v.Visit(_tabArena);
  v.Visit(_pageFight);
  v.Visit(_pageArena);
  v.Visit(_panel);
  v.Visit(_contentPanel);
  v.Visit(_contentPanel2);
  v.Visit(_zhanliTex);
  v.Visit(_rankTex);
  v.Visit(_ExplainBtn);
  v.Visit(_explainBtnLabel);
}

void AwardTemplateRankAvtive::Start() {
  charge_pages::OnTabClicks(this, _tabFight.get(), TabIndex::FightTab, _tabArena.get(), TabIndex::ArenaTab);
  uikit::OnClick(_ExplainBtn.get(), this, &AwardTemplateRankAvtive::OnExplain);
  if (_explainBtnLabel) _explainBtnLabel->set_text(LanguageUtil::Get("Active_Explain"));
}

void AwardTemplateRankAvtive::setData(const AwardClass& info) {
  SetActive(_tabFight.get(), false);
  SetActive(_tabArena.get(), false);
  charge_pages::LoadRole(_role.get(), info.awardMainTexture);
  // The handler is registered before the request goes out so that the answer can't arrive unheard.
  // Both tab buttons stay hidden until it does.
  MsgManager::Instance().AddMsgHandler(MsgID::NEWSERVER_RANK_ACTIVE_ENTER, this);
  NetManager::Instance().GameRequest().RankActiveEnter();
}

// Keeps the two content panels one step above _panel and one below the main depth: 20 gives 18 for
// _panel and 19 for the others.
void AwardTemplateRankAvtive::setPanelDepth(int mainDepth) {
  if (_panel) _panel->set_depth(mainDepth - 2);
  if (_contentPanel) _contentPanel->set_depth(mainDepth - 1);
  if (_contentPanel2) _contentPanel2->set_depth(mainDepth - 1);
}

void AwardTemplateRankAvtive::HandleMessage(int msgID, const BundlePtr& bundle) {
  if (msgID != MsgID::NEWSERVER_RANK_ACTIVE_ENTER || !bundle || !bundle->contains("ActiveRankRes")) return;
  const auto res = bundle->getValue<std::shared_ptr<module_active_yy::PBMsgYYActiveRankRes>>("ActiveRankRes");
  if (!res) return;
  // Both rankings are copied into the page because later tab clicks draw from them without asking
  // the server again.
  mFightRankData = res->active_rank_power();
  mArenaRankData = res->active_rank_arean();
  const bool fight = mFightRankData.award_list_size() > 0;
  const bool arena = mArenaRankData.award_list_size() > 0;
  for (AwardTemplateRankActivePage* page : {_pageFight.get(), _pageArena.get()})
    if (page) page->gameObject()->SetActive(fight || arena);
  // With no tiers in either list there is nothing to choose, so the pages and buttons are hidden
  // and mIndex keeps its value.
  if (!fight && !arena) {
    SetActive(_tabFight.get(), false);
    SetActive(_tabArena.get(), false);
    return;
  }
  // The casts rely on TabIndex using ChooseTab's numbers: 1 for the fight tab, 2 for the arena tab
  // and 0 for none yet. Refresh is true because the data is new even when the tab stays the same.
  setTab(static_cast<TabIndex>(
             charge_pages::ChooseTab(_tabFight.get(), _tabArena.get(), fight, arena, static_cast<int>(mIndex))),
         true);
}

// Called with refresh true after an answer and false from a tab click. A click on the tab already
// shown returns at once.
void AwardTemplateRankAvtive::setTab(TabIndex index, bool refresh) {
  if (index == mIndex && !refresh) return;
  mIndex = index;
  // The page out of sight is scaled to zero, not deactivated; whether the pages are active at all
  // is decided in HandleMessage.
  for (auto [page, shown] :
       {std::pair{_pageFight.get(), mIndex == TabIndex::FightTab}, std::pair{_pageArena.get(), mIndex == TabIndex::ArenaTab}})
    if (page) page->transform()->set_localScale(shown ? engine::Vector3::one() : engine::Vector3::zero());
  const PBYYActiveRank& r = mIndex == TabIndex::ArenaTab ? mArenaRankData : mFightRankData;
  // Both dates must be set. Otherwise both period texts stay empty and SetLine hides their
  // parents.
  const bool set = r.from_date() >= 1 && r.to_date() >= 1;
  const std::string pattern = set ? LanguageUtil::Get("Rank_Active_TimeFormat") : "";
  const std::string start = charge_pages::PeriodText("Rank_Active_StartTime", r.from_date(), pattern, set);
  const std::string end = charge_pages::PeriodText("Rank_Active_EndTime", r.to_date(), pattern, set);
  // The power comes from the local player data, while the rank below comes from the ranking the
  // server sent.
  const std::string power = std::to_string(PlayerData::Instance().power);
  std::string key;
  if (mIndex == TabIndex::FightTab) {
    if (_zhanliTex) _zhanliTex->set_text(LanguageUtil::Get("Rank_Active_Fight_PowerInfo", {power}));
    const std::string place = r.self_rank() == 0 ? LanguageUtil::Get("Rank_UnRanks") : std::to_string(r.self_rank());
    if (_rankTex) _rankTex->set_text(LanguageUtil::Get("Rank_Active_Fight_RankInfo", {place}));
    key = "Rank_Active_FightTalk";
  } else if (mIndex == TabIndex::ArenaTab) {
    if (_zhanliTex) _zhanliTex->set_text(LanguageUtil::Get("Rank_Active_Arena_PowerInfo", {power}));
    const std::string place = r.self_rank() <= 0 ? LanguageUtil::Get("Rank_UnRanks") : std::to_string(r.self_rank());
    if (_rankTex) _rankTex->set_text(LanguageUtil::Get("Rank_Active_Arena_RankInfo", {place}));
    key = "Rank_Active_ArenaTalk";
  }
  // Only the list in sight makes its rows; the other makes them when its tab is chosen.
  if (refresh) {
    // Both lists are told about a new answer, but only the one in sight gets true. The other
    // clears its rows and waits for FillPending.
    if (_pageArena) _pageArena->SetData(&mArenaRankData, mIndex == TabIndex::ArenaTab);
    if (_pageFight) _pageFight->SetData(&mFightRankData, mIndex == TabIndex::FightTab);
  } else if (mIndex == TabIndex::ArenaTab && _pageArena) {
    _pageArena->FillPending(&mArenaRankData);
  } else if (mIndex == TabIndex::FightTab && _pageFight) {
    _pageFight->FillPending(&mFightRankData);
  }
  // The key stays empty if mIndex is neither tab, which clears the talk line instead of looking up
  // an empty key.
  if (_talk) _talk->set_text(key.empty() ? "" : LanguageUtil::Get(key));
  charge_pages::SetLine(_activeTime.get(), start);
  charge_pages::SetLine(_endTimeLabel.get(), end);
}

// The texts are looked up at each click and travel in the bundle, so the page keeps no copy of
// them.
void AwardTemplateRankAvtive::OnExplain() {
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("notice", LanguageUtil::Get("Rank_Active_NoticeContent"));
  bundle->setValue("title", LanguageUtil::Get("Rank_Active_NoticeTitle"));
  PanelManager::Instance().ShowPopup(kRankNotice, bundle);
}
