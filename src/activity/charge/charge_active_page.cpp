/*
 * Runs the recharge activity's page: it asks the server for two lists of tiers, keeps both
 * answers, and shows the one whose tab is chosen. HandleMessage stores the lists and calls setTab,
 * which passes them to the two list objects; these sort them in place and build or refill their
 * rows. A click on a row's claim button goes through a callback to its list, which sends the
 * request. The answer comes back to the page, which updates both the stored list and the visible
 * row, so that rows made later agree with what was claimed.
 */
#include "activity/charge/charge_active_page.h"

#include <algorithm>

#include "activity/charge/page_parts.h"
#include "activity/widgets/show_if.h"
#include "config/tables/game_consts.h"
#include "core/language_util.h"
#include "core/msg_id.h"
#include "core/textutil/cs_number.h"
#include "core/time_util.h"
#include "define/module_define.pb.h"
#include "engine/bound_call.h"
#include "engine/box_collider.h"
#include "engine/instantiate.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "player/model/gain_props_request.h"
#include "player/model/player_data.h"
#include "ui/data_textures/data_textures.h"
#include "ui/motion/experience_bar.h"
#include "ui/panel_manager.h"
#include "widgets/controls/sprites_name_tool.h"
#include "widgets/render/ui_sprites.h"

using activity_ui::SetActive;
using engine::GameObject;
using module_charge::PBActivityChargeInfo;
using module_charge::PBActivityChargeItem;

namespace {

// Turns a claim status into a sort rank: 1 (claimable) gives 0, 0 (not reached) gives 1, and 2 or
// any other value gives 2, so an unknown status ends up last.
int Group(int status) { return status == 1 ? 0 : status == 0 ? 1 : 2; }

void ShowList(AwardTemplateChargeActivePage* page, bool show) {
  if (page) page->gameObject()->SetActive(show);
}

// Hides a list by shrinking it to nothing instead of switching it off, so both lists stay active
// while the player moves between tabs.
void Scale(AwardTemplateChargeActivePage* page, bool shown) {
  if (page) page->transform()->set_localScale(shown ? engine::Vector3::one() : engine::Vector3::zero());
}

}  // namespace

// ---- A tier row

void AwardTemplateChargeActiveItem::VisitRefs(engine::RefVisitor& v) {
  v.Visit(_itemRoot);
  v.Visit(_title1);
  v.Visit(_title2);
  v.Visit(_amount);
  v.Visit(_icon);
  v.Visit(_btnGet);
  v.Visit(_btnCharge);
  v.Visit(_already);
  v.Visit(_item);
  // The reward objects are made at run time, so there are none to visit until the row has been
  // filled once.
  if (mItems)
    for (auto& go : *mItems) v.Visit(go);
}

void AwardTemplateChargeActiveItem::Start() {
  uikit::OnClick(_btnGet.get(), this, &AwardTemplateChargeActiveItem::onGet);
  uikit::OnClick(_btnCharge.get(), this, &AwardTemplateChargeActiveItem::mOnCharge);
}

// The callback is empty until SetData has run, and a click before that does nothing.
void AwardTemplateChargeActiveItem::onGet() {
  if (mOnGet) mOnGet(this);
}

void AwardTemplateChargeActiveItem::mOnCharge() { NetManager::Instance().GameRequest().EnterChargePage(); }

// May be called again on a filled row: texts, amounts and status are renewed, while the rewards
// are built only the first time. A null tier replaces the callback and leaves everything else as
// it was.
void AwardTemplateChargeActiveItem::SetData(int type, const PBActivityChargeItem* info, OnChargeClick onGet) {
  mOnGet = std::move(onGet);
  if (!info) return;
  mDiamond = info->diamond_amount();
  mItemId = info->item_id();
  // Type 1 is the daily list and type 2 the period's total. Any other type leaves both keys empty,
  // and the titles are blanked.
  std::string key1;
  std::string key2;
  if (type == 1) {
    key1 = "Charge_Active_DailyTitle1";
    key2 = "Charge_Active_DailyTitle2";
  } else if (type == 2) {
    key1 = "Charge_Active_AmountTitle1";
    key2 = "Charge_Active_AmountTitle2";
  }
  if (_icon) _icon->set_spriteName(ConsumeIcon::getIconName(module_props::NUMERICAL_GOLD));
  if (_title1) _title1->set_text(key1.empty() ? "" : LanguageUtil::Get(key1));
  if (_title2) _title2->set_text(key2.empty() ? "" : LanguageUtil::Get(key2, {info->diamond_amount()}));
  if (_amount)
    _amount->set_text(LanguageUtil::Get("Charge_Active_Need", {info->diamond_have(), info->diamond_amount()}));
  set_Status(info->award_status());
  if (!mItems) {
    mItems = charge_pages::ShowRewards(_item.get(), _itemRoot.get(), info->award_list());
    // The rewards are remembered in serialized form so that Holds can later tell whether a new
    // answer brings the same ones.
    mRewards = info->award_list().SerializeAsString();
  }
}

// Compares what a refill can't change: the id, the amount and the rewards. Status and the amount
// recharged so far are left out, since SetData renews them. A row that was never filled holds
// nothing.
bool AwardTemplateChargeActiveItem::Holds(const PBActivityChargeItem& info) const {
  return mItems && mItemId == info.item_id() && mDiamond == info.diamond_amount() &&
         mRewards == info.award_list().SerializeAsString();
}

// At most one of the three is visible, and a status outside 0 to 2 hides them all.
void AwardTemplateChargeActiveItem::set_Status(int status) {
  mStatus = status;
  SetActive(_btnGet.get(), status == 1);
  SetActive(_btnCharge.get(), status == 0);
  SetActive(_already.get(), status == 2);
}

// ---- A tier list

void AwardTemplateChargeActivePage::VisitRefs(engine::RefVisitor& v) {
  v.Visit(_itemRoot);
  v.Visit(_item);
  v.Visit(_redDot);
  // A row whose amount repeats an earlier one is in mOrder but not in mDic, and each container
  // holds references of its own, so both are visited.
  for (auto& [k, row] : mDic) v.Visit(row);
  for (auto& row : mOrder) v.Visit(row);
}

// Compares instead of subtracting, so large amounts can't overflow the result.
int AwardTemplateChargeActivePage::sortByNum(const PBActivityChargeItem& a, const PBActivityChargeItem& b) {
  return a.diamond_amount() < b.diamond_amount() ? -1 : a.diamond_amount() > b.diamond_amount() ? 1 : 0;
}

// For example, tiers of 100 (claimed), 500 (not reached) and 300 (claimable) come out as 300, 500,
// 100.
int AwardTemplateChargeActivePage::sortByStatus(const PBActivityChargeItem& a, const PBActivityChargeItem& b) {
  const int ga = Group(a.award_status());
  const int gb = Group(b.award_status());
  if (ga != gb) return ga < gb ? -1 : 1;
  return sortByNum(a, b);
}

// Sorts the caller's message itself, so the page's stored list takes on the order shown.
// RefillInPlace depends on this, because it matches tiers to rows by position.
void AwardTemplateChargeActivePage::SetData(PBActivityChargeInfo& active, bool rows) {
  SetActive(_item.get(), false);
  // Both are set before any row is made: rows choose their titles by mIndex, and a claim sends the
  // two back to the server.
  mIndex = active.charge_type();
  mChargeId = active.charge_id();
  // The row size is read once from the template's collider and kept for setPos.
  if (mSize.x == 0 && mSize.y == 0 && _item)
    if (auto* box = _item->GetComponent<engine::BoxCollider>()) mSize = {box->size.x, box->size.y};
  auto* items = active.mutable_charge_items();
  // The sort is stable, so tiers with equal status and amount keep the server's order. The lambda
  // turns the three-way result into the less-than the algorithm expects.
  std::stable_sort(items->begin(), items->end(),
                   [](const PBActivityChargeItem& a, const PBActivityChargeItem& b) { return sortByStatus(a, b) < 0; });
  if (rows && !mPending && RefillInPlace(active)) return;
  for (auto& [k, row] : mDic)
    if (row) engine::Object::Destroy(row->gameObject());
  mDic.clear();
  mOrder.clear();
  // The dot is worked out before the early return below, so a list out of sight can still announce
  // a claimable tier on its tab.
  SetActive(_redDot.get(), false);
  for (const PBActivityChargeItem& tier : active.charge_items())
    if (tier.award_status() == 1) SetActive(_redDot.get(), true);
  // A list out of sight has dropped its old rows by now and stops here. After a refresh on the
  // daily tab, for instance, the amount list stays empty until FillPending runs.
  mPending = !rows;
  if (mPending) return;
  for (const PBActivityChargeItem& tier : active.charge_items()) {
    AwardTemplateChargeActiveItem* row = CreateItem(tier);
    if (!row) continue;
    // Amounts are unique within a list; a repeated one keeps the first row reachable by it.
    mDic.emplace(tier.diamond_amount(), row);
    mOrder.emplace_back(row);
  }
  setPos();
}

// Works once per hidden refresh: SetData clears mPending, so going back and forth between tabs
// afterwards rebuilds nothing.
void AwardTemplateChargeActivePage::FillPending(PBActivityChargeInfo& active) {
  if (mPending) SetData(active, true);
}

bool AwardTemplateChargeActivePage::RefillInPlace(const PBActivityChargeInfo& active) {
  // An answer after a payment mostly repeats the tiers shown, in the same order: their rows
  // take the new numbers and states where they stand instead of being built again.
  if (mOrder.empty() || mOrder.size() != static_cast<size_t>(active.charge_items_size())) return false;
  // Every row is checked before one is changed, so a mismatch leaves the old rows whole for the
  // rebuild. Say 100 is claimable and 300 not reached: once 100 is claimed it sorts behind 300,
  // the first row no longer matches, and the list is built anew.
  for (int k = 0; k < active.charge_items_size(); ++k)
    if (!mOrder[static_cast<size_t>(k)] || !mOrder[static_cast<size_t>(k)]->Holds(active.charge_items(k))) return false;
  bool claimable = false;
  for (int k = 0; k < active.charge_items_size(); ++k) {
    const PBActivityChargeItem& tier = active.charge_items(k);
    mOrder[static_cast<size_t>(k)]->SetData(mIndex, &tier, engine::Bind(this, &AwardTemplateChargeActivePage::OnCharge));
    claimable = claimable || tier.award_status() == 1;
  }
  SetActive(_redDot.get(), claimable);
  return true;
}

// Returns null if the template, the container or the copy's row component is missing, and SetData
// then skips that tier.
AwardTemplateChargeActiveItem* AwardTemplateChargeActivePage::CreateItem(const PBActivityChargeItem& info) {
  if (!_item || !_itemRoot) return nullptr;
  // The template is switched on just for the copying, so that the copy starts active, and is
  // hidden again right after.
  _item->SetActive(true);
  GameObject* copy = engine::Instantiate(_item.get(), _itemRoot.get());
  copy->transform()->set_localScale(engine::Vector3::one());
  _item->SetActive(false);
  auto* row = copy->GetComponent<AwardTemplateChargeActiveItem>();
  if (!row) return nullptr;
  row->SetData(mIndex, &info, engine::Bind(this, &AwardTemplateChargeActivePage::OnCharge));
  return row;
}

// Goes by mOrder, because mDic is ordered by amount alone and would lose the claimable-first
// order. The loop ends at the shorter of the two lists.
void AwardTemplateChargeActivePage::setPos() {
  const auto positions = PositionCalc::calcMutiLinePos(1, static_cast<int>(mOrder.size()), mSize);
  for (size_t k = 0; k < mOrder.size() && k < positions.size(); ++k)
    if (mOrder[k]) mOrder[k]->transform()->set_localPosition(positions[k]);
}

AwardTemplateChargeActiveItem* AwardTemplateChargeActivePage::row(int diamond) const {
  auto it = mDic.find(diamond);
  return it == mDic.end() ? nullptr : it->second.get();
}

// The `id` here is the tier's diamond amount, the key of mDic, not its item id. A list whose rows
// are still pending finds no row and does nothing. The row changes its state but keeps its place.
void AwardTemplateChargeActivePage::RefreshItem(int id, int status) {
  if (AwardTemplateChargeActiveItem* r = row(id)) r->set_Status(status);
}

// Called from a row's claim button, in spite of the name. It only sends the request; the row
// changes when the server's answer arrives.
void AwardTemplateChargeActivePage::OnCharge(AwardTemplateChargeActiveItem* item) {
  if (!item) return;
  NetManager::Instance().GameRequest().ChargeActiveGet(item->ItemId(), item->Diamond(), mIndex, mChargeId);
}

// ---- The page

void AwardTemplateChargeAvtive::VisitRefs(engine::RefVisitor& v) {
  AwardTemplateBase::VisitRefs(v);
  v.Visit(_talk);
  v.Visit(_activeTime);
  v.Visit(_role);
  v.Visit(_tabDaily);
  v.Visit(_tabAmount);
  v.Visit(_pageDaily);
  v.Visit(_pageAmount);
  v.Visit(_panel);
  v.Visit(_contentPanel);
  v.Visit(_contentPanel2);
  v.Visit(expBar);
  v.Visit(mVipTip);
  v.Visit(expLabel);
  v.Visit(currentV);
  v.Visit(ServeyPrivilege);
  v.Visit(ChargeBtn);
}

void AwardTemplateChargeAvtive::Start() {
  charge_pages::OnTabClicks(this, _tabDaily.get(), TabIndex::Daily, _tabAmount.get(), TabIndex::Amount);
  uikit::OnClick(ChargeBtn.get(), this, &AwardTemplateChargeAvtive::OnCharge);
  uikit::OnClick(ServeyPrivilege.get(), this, &AwardTemplateChargeAvtive::OnVip);
}

void AwardTemplateChargeAvtive::OnCharge() { NetManager::Instance().GameRequest().EnterChargePage(); }

void AwardTemplateChargeAvtive::OnVip() { NetManager::Instance().GameRequest().EnterVIPPage(kAllVips); }

void AwardTemplateChargeAvtive::setData(const AwardClass& info) {
  // Both tabs stay hidden until an answer tells which lists have tiers.
  SetActive(_tabDaily.get(), false);
  SetActive(_tabAmount.get(), false);
  charge_pages::LoadRole(_role.get(), info.awardMainTexture);
  // The handlers are added before the request goes out, so its answer can't arrive with no one
  // listening.
  for (int id : {MsgID::CHARGE_ACTIVE_ENTER, MsgID::CHARGE_ACTIVE_GET, MsgID::CHARGE_STATUS_UPDATE,
                 MsgID::ACTIVE_DATA_REFRESH})
    MsgManager::Instance().AddMsgHandler(id, this);
  NetManager::Instance().GameRequest().ChargeActiveEnter();
}

// With a mainDepth of 10 the page's panel gets 8 and both lists 9: the lists lie above the page,
// and all of it stays below mainDepth. The lists can share a depth because setTab shrinks one of
// them away.
void AwardTemplateChargeAvtive::setPanelDepth(int mainDepth) {
  if (_panel) _panel->set_depth(mainDepth - 2);
  if (_contentPanel) _contentPanel->set_depth(mainDepth - 1);
  if (_contentPanel2) _contentPanel2->set_depth(mainDepth - 1);
}

void AwardTemplateChargeAvtive::HandleMessage(int msgID, const BundlePtr& bundle) {
  switch (msgID) {
    // A finished recharge only triggers a new request; the numbers change when the
    // CHARGE_ACTIVE_ENTER answer comes in.
    case MsgID::CHARGE_STATUS_UPDATE: NetManager::Instance().GameRequest().ChargeActiveEnter(); break;
    case MsgID::ACTIVE_DATA_REFRESH: {
      if (!bundle || !bundle->contains("RefreshIds")) return;
      const auto ids = bundle->getValue<std::vector<int32_t>>("RefreshIds");
      // The message names every activity that changed, so the lists are asked for again only if
      // this one is among them.
      if (std::find(ids.begin(), ids.end(), module_define::ACTIVE_CHARGE_ACTIVE) != ids.end())
        NetManager::Instance().GameRequest().ChargeActiveEnter();
      break;
    }
    case MsgID::CHARGE_ACTIVE_ENTER: {
      if (!bundle || !bundle->contains("Res")) return;
      const auto res = bundle->getValue<std::shared_ptr<module_charge::PBMsgEnterChargeActiveRes>>("Res");
      if (!res) return;
      // Copied out of the answer, because claims and tab changes go on using and altering the
      // lists after this message is handled.
      mDailyData = res->daily_activity();
      mAmountData = res->activity();
      const bool daily = mDailyData.charge_items_size() > 0;
      const bool amount = mAmountData.charge_items_size() > 0;
      // Both list objects are switched on if either has tiers, since setTab hides the other by
      // scale. With no tiers at all, lists and tabs are switched off and the chosen tab is left as
      // it was.
      ShowList(_pageDaily.get(), daily || amount);
      ShowList(_pageAmount.get(), daily || amount);
      if (!daily && !amount) {
        SetActive(_tabDaily.get(), false);
        SetActive(_tabAmount.get(), false);
        return;
      }
      const int t = charge_pages::ChooseTab(_tabDaily.get(), _tabAmount.get(), daily, amount, static_cast<int>(mIndex));
      // The refresh is forced because the data is new even when the tab is the same; otherwise
      // setTab would return at once.
      setTab(static_cast<TabIndex>(t), true);
      break;
    }
    case MsgID::CHARGE_ACTIVE_GET: {
      if (!bundle || !bundle->contains("Res")) return;
      const auto res = bundle->getValue<std::shared_ptr<module_charge::PBChargeGetActivityAwardsRes>>("Res");
      if (res) onClaimed(*res);
      break;
    }
    default: break;
  }
}

void AwardTemplateChargeAvtive::onClaimed(const module_charge::PBChargeGetActivityAwardsRes& res) {
  // The gained items are shown first, so they appear even if the answer's type matches neither
  // list.
  GainPropsRequest::Of(res.award_list().props_list()).ShowOn(PanelManager::Instance());
  PBActivityChargeInfo* list = nullptr;
  AwardTemplateChargeActivePage* page = nullptr;
  if (res.charge_type() == 1) {
    list = &mDailyData;
    page = _pageDaily.get();
  } else if (res.charge_type() == 2) {
    list = &mAmountData;
    page = _pageAmount.get();
  } else {
    return;
  }
  // The stored list is updated as well as the row, because rows still pending are built from it
  // later. Tiers are matched by item id here, while the row is found by its diamond amount.
  for (PBActivityChargeItem& tier : *list->mutable_charge_items())
    if (tier.item_id() == res.item_id()) tier.set_award_status(res.award_status());
  if (page) page->RefreshItem(res.diamond_amount(), res.award_status());
}

void AwardTemplateChargeAvtive::setTab(TabIndex index, bool refresh) {
  // Choosing the current tab again does nothing unless new data has to be shown.
  if (index == mIndex && !refresh) return;
  mIndex = index;
  Scale(_pageDaily.get(), mIndex == TabIndex::Daily);
  Scale(_pageAmount.get(), mIndex == TabIndex::Amount);
  const std::string f1 = LanguageUtil::Get("Charge_Active_Format1");
  const std::string f2 = LanguageUtil::Get("Charge_Active_Format2");
  // Widened to 64 bits before multiplying: 1,700,000,000 seconds become 1,700,000,000,000
  // milliseconds, far beyond a 32-bit integer.
  const auto at = [](int32_t seconds) { return TimeUtil::getDateTime(int64_t{seconds} * 1000); };
  // A period counts only if both ends are given; with either one at zero the time text stays
  // empty.
  const auto set = [](const PBActivityChargeInfo& list) { return list.start_time() >= 1 && list.end_time() >= 1; };
  std::string key;
  std::string time;
  if (mIndex == TabIndex::Daily) {
    key = "Charge_Active_DailyTalk";
    if (set(mDailyData))
      time = LanguageUtil::Get("Charge_Active_DailyTime",
                               {LanguageUtil::FormatTime(TimeUtil::getDateTimeNow(), f1),
                                LanguageUtil::FormatTime(at(mDailyData.start_time()), f2),
                                LanguageUtil::FormatTime(at(mDailyData.end_time()), f2)});
  } else if (mIndex == TabIndex::Amount) {
    key = "Charge_Active_AmountTalk";
    if (set(mAmountData))
      time = LanguageUtil::Get("Charge_Active_AmountTime", {LanguageUtil::FormatTime(at(mAmountData.start_time()), f1),
                                                            LanguageUtil::FormatTime(at(mAmountData.end_time()), f1)});
  }
  // Only the list in sight makes its rows; the other makes them when its tab is chosen.
  if (refresh) {
    // Both lists get the new data, but only the chosen one is told to make rows.
    if (_pageAmount) _pageAmount->SetData(mAmountData, mIndex == TabIndex::Amount);
    if (_pageDaily) _pageDaily->SetData(mDailyData, mIndex == TabIndex::Daily);
    setVipInfo();
  } else if (mIndex == TabIndex::Amount && _pageAmount) {
    _pageAmount->FillPending(mAmountData);
  } else if (mIndex == TabIndex::Daily && _pageDaily) {
    _pageDaily->FillPending(mDailyData);
  }
  if (_talk) _talk->set_text(key.empty() ? "" : LanguageUtil::Get(key));
  charge_pages::SetLine(_activeTime.get(), time);
}

void AwardTemplateChargeAvtive::setVipInfo() {
  const PlayerData& player = PlayerData::Instance();
  // The top level is kept as text in the language table. If it can't be read as a number it counts
  // as 0, and a player of level 0 or more is then shown as having reached the top.
  const int maxLevel = textutil::TryParseInt32(LanguageUtil::Get("Vip_MaxLevel")).value_or(0);
  const int exp = player.vipExp;
  if (player.vipLevel < maxLevel) {
    SetActive(mVipTip.get(), true);
    // With 300 points of the 500 needed, the bar and label show 300 of 500 and the tip says 200
    // are missing.
    if (expBar) expBar->setValue(exp, player.vipUpgradeExp);
    if (expLabel)
      expLabel->set_text(LanguageUtil::Get(
          "Common_Num1OfNum2", {LanguageUtil::CompressNumber(exp), LanguageUtil::CompressNumber(player.vipUpgradeExp)}));
    if (mVipTip)
      if (engine::Transform* tip = mVipTip->transform()->Find("VipTip1"))
        if (auto* label = tip->GetComponent<uikit::UILabel>())
          label->set_text(LanguageUtil::Get("Vip_NextLevel1", {player.vipUpgradeExp - exp}));
  } else {
    // At the top level there is no next goal, so the points are measured against themselves: 800
    // shows as 800 of 800, a full bar, and the tip is hidden.
    if (expBar) expBar->setValue(exp, exp);
    if (expLabel)
      expLabel->set_text(LanguageUtil::Get("Common_Num1OfNum2",
                                           {LanguageUtil::CompressNumber(exp), LanguageUtil::CompressNumber(exp)}));
    SetActive(mVipTip.get(), false);
  }
  // The level is drawn with sprites instead of a font, so the number is first turned into a list
  // of sprite names.
  if (currentV) currentV->set_spriteNames(SpritesNameTool::GetNumStrings(player.vipLevel));
}
