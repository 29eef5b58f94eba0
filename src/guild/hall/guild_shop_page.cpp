/*
 * Lists the guild shop's goods and keeps them current from server replies. Start and the end of
 * the countdown both request the goods; the reply lands in HandleMessage, which copies the goods
 * into mGoodsList, rebuilds the cells through SetContent and restarts the countdown through
 * checkRefreshTime, closing the loop. A purchase only updates the bought counts of the stored
 * goods before the cells are rebuilt. A tap on a cell opens the buy popup.
 */
#include "guild/hall/guild_shop_page.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "core/language_util.h"
#include "core/msg_id.h"
#include "core/time_util.h"
#include "engine/bound_call.h"
#include "engine/debug.h"
#include "engine/instantiate.h"
#include "engine/rounding.h"
#include "guild/guild_shapes.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "player/model/gain_props_request.h"
#include "player/model/player_data.h"
#include "pvp/arena/arena_shop_popup.h"
#include "ui/panel_manager.h"
#include "uikit/tweens.h"
#include "uikit/ui_event_listener.h"
#include "widgets/controls/ui_label_count_down.h"

namespace {

using namespace guild_shapes;

constexpr int kShopEvents[] = {MsgID::GUILD_SHOP_INIT, MsgID::GUILD_SHOP_BUY, MsgID::GUILD_SHOP_REFRESH,
                           MsgID::UPDATE_GUILD_CONTRIBUTION};

}  // namespace

GuildShopPage::~GuildShopPage() {
  if (MsgManager::isInstance()) MsgManager::Instance().RemoveMsgHandler(this);
}

void GuildShopPage::VisitRefs(engine::RefVisitor& v) {
  v.Visit(m_btnRefresh);
  v.Visit(m_labelContribution);
  v.Visit(m_itemProto);
  v.Visit(m_itemRoot);
  v.Visit(m_goRefresh);
  v.Visit(m_labelRefresh);
  for (auto& i : mItemList) v.Visit(i);
}

void GuildShopPage::Start() {
  mStarted = true;
  if (m_itemProto) m_itemProto->gameObject()->SetActive(false);
  if (NetGameRequest* r = Requests()) r->GuildShopGoodsReq();
  uikit::OnClick(m_btnRefresh, this, [](GuildShopPage* self, engine::GameObject*) { self->OnClickRefresh(); });
  for (int id : kShopEvents) MsgManager::Instance().AddMsgHandler(id, this);
}

void GuildShopPage::OnEnable() {
  // Before Start has run, mStarted is false and the request is left to Start, which sends it
  // itself. Later enables ask again only while no goods reply has arrived.
  if (mStarted && !mInited)
    if (NetGameRequest* r = Requests()) r->GuildShopGoodsReq();
  if (m_goRefresh) m_goRefresh->SetActive(true);
}

void GuildShopPage::OnDisable() {
  if (m_goRefresh) m_goRefresh->SetActive(false);
}

void GuildShopPage::OnDestroy() {
  if (MsgManager::isInstance()) MsgManager::Instance().RemoveMsgHandler(this);
}

void GuildShopPage::SetContent(bool playAnimation) {
  // Cells are not reused: all are destroyed and cloned anew, so index i in mItemList matches index
  // i in the sorted goods.
  for (auto& i : mItemList)
    if (i) engine::Object::Destroy(i->gameObject());
  mItemList.clear();
  if (!m_itemProto) return;
  // The order the token shops use: quality, price kind, price, id.
  std::stable_sort(mGoodsList.begin(), mGoodsList.end(), ArenaShopPopup::GoodsBefore);
  m_itemProto->gameObject()->SetActive(true);
  for (size_t i = 0; i < mGoodsList.size(); ++i) {
    engine::GameObject* go = engine::Instantiate(m_itemProto->gameObject(), m_itemRoot.get());
    auto* cell = go ? go->GetComponent<ArenaShopGoodsCell>() : nullptr;
    // Stopping at a failed clone, instead of skipping it, keeps the two lists in step by index.
    if (!cell) break;
    go->set_name("GuildShopItem_" + std::to_string(i));
    go->transform()->set_localPosition({0, ITEM_POS_SPACE_Y * static_cast<float>(i), 0});
    go->transform()->set_localScale(engine::Vector3::one());
    cell->setData(mGoodsList[i],
                  engine::Bind(this, [](GuildShopPage* self, ArenaShopGoodsCell* c) { self->itemClick(c); }));
    mItemList.emplace_back(cell);
  }
  m_itemProto->gameObject()->SetActive(false);
  if (playAnimation) PlayAnimation();
}

void GuildShopPage::PlayAnimation() {
  for (size_t i = 0; i < mItemList.size(); ++i) {
    if (!mItemList[i]) continue;
    const float y = ITEM_POS_SPACE_Y * static_cast<float>(i);
    mItemList[i]->transform()->set_localPosition({ITEM_POS_START_X, y, 0});
    // Each row slides from the start x to 0 in 0.3 seconds and starts 0.03 seconds after the
    // previous one: row 9 waits 0.27 seconds and settles at 0.57.
    uikit::TweenPosition* tween = uikit::TweenPosition::Begin(mItemList[i]->gameObject(), 0.3f, {0, y, 0});
    tween->delay = 0.03f * static_cast<float>(i);
  }
}

// Only the bought counts of goods already listed are taken over, matched by id; unknown ids are
// ignored and nothing is added or removed.
void GuildShopPage::RefershContent(const google::protobuf::RepeatedPtrField<module_shop::PBShopGoodsInfo>& goods) {
  for (const auto& g : goods)
    for (auto& mine : mGoodsList)
      if (mine.goods_id() == g.goods_id()) mine.set_goods_buy_num(g.goods_buy_num());
}

std::string GuildShopPage::RefreshText(int64_t refreshSeconds) {
  // The argument is in seconds, while TimeUtil takes milliseconds.
  const DateTime refresh = TimeUtil::getDateTime(refreshSeconds * 1000);
  const DateTime now = TimeUtil::getDateTimeNow();
  std::string day;
  if (refresh.Day() == now.Day())
    day = LanguageUtil::Get("Shop_Today");
  else if (now.Day() < refresh.Day())
    day = LanguageUtil::Get("Shop_Tomorrow");
  return day + LanguageUtil::Get("Common_Color", std::vector<std::string>{"00FF00", LanguageUtil::FormatTime(refresh, "{hh}:{mm}")});
}

void GuildShopPage::checkRefreshTime(int time) {
  // Widening to 64 bits comes before the multiplication: 1700000000 seconds times 1000 would
  // overflow a 32-bit int.
  const int64_t ms = TimeUtil::getDateTime(static_cast<int64_t>(time) * 1000) - TimeUtil::getDateTimeNow();
  // Halves round to the even second: 2500 ms gives 2 and 3500 ms gives 4.
  const int seconds = engine::RoundHalfToEvenToInt(static_cast<double>(ms) / 1000.0);
  if (m_labelRefresh) {
    if (UILabelCountDown* countdown = UILabelCountDown::Set(m_labelRefresh->gameObject(), seconds))
      countdown->onFinish = engine::Bind(this, [](GuildShopPage* self, UILabelCountDown*) { self->timeFinished(); });
    m_labelRefresh->set_text(RefreshText(time));
  }
}

void GuildShopPage::timeFinished() {
  // The reply to this request carries the next refresh time, which starts a new countdown.
  if (NetGameRequest* r = Requests()) r->GuildShopGoodsReq();
}

void GuildShopPage::OnClickRefresh() {
  if (NetGameRequest* r = Requests()) r->GuildShopRefreshReq();
}

void GuildShopPage::itemClick(ArenaShopGoodsCell* item) {
  if (!item) return;
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("MaxNum", item->MaxNum());
  // The popup is given a copy of the goods because SetContent destroys the cells on each rebuild,
  // possibly while the popup is open.
  bundle->setValue("Info", std::make_shared<module_shop::PBShopGoodsInfo>(item->goods()));
  bundle->setValue("Normal", false);
  bundle->setValue("type", kGuildShopType);
  PanelManager::Instance().ShowPopup("panels/ShopBuyItemPopup", bundle);
}

void GuildShopPage::SetGuildMemberInfo(const module_guild::PBGuildMember* member) {
  if (!member) engine::Debug::LogError("Must seting the self guild memeber info.");
}

void GuildShopPage::HandleMessage(int msgID, const BundlePtr& bundle) {
  using namespace module_shop;
  switch (msgID) {
    case MsgID::GUILD_SHOP_INIT:
      if (auto res = Res<PBMsgGuildShopGoodsRes>(bundle)) {
        mInited = true;
        mGoodsList.assign(res->guild_goods().shop_goods().begin(), res->guild_goods().shop_goods().end());
        SetContent(true);
        checkRefreshTime(res->refresh_time());
      }
      break;
    case MsgID::GUILD_SHOP_BUY:
      if (auto res = Res<PBMsgGuildShopGoodsBuyRes>(bundle)) {
        if (res->has_goods_info()) {
          RefershContent(res->goods_info().shop_goods());
          // Redrawn without the slide-in, since a purchase changes counts and not which goods are
          // listed.
          SetContent(false);
        }
        // Gained items are shown only when the reply code is 0; the goods update above does not
        // look at the code.
        if (res->has_drop_list() && res->code() == 0) {
          GainPropsRequest::Of(res->drop_list().props_list()).ShowOn(PanelManager::Instance());
        }
      }
      break;
    case MsgID::GUILD_SHOP_REFRESH:
      if (auto res = Res<PBMsgGuildShopRefreshRes>(bundle)) {
        mGoodsList.assign(res->guild_goods().shop_goods().begin(), res->guild_goods().shop_goods().end());
        SetContent(true);
        checkRefreshTime(res->refresh_time());
      }
      break;
    default: break;
  }
  // Runs after every message, whether or not a case matched: UPDATE_GUILD_CONTRIBUTION has no case
  // of its own and relies on this step. Without a guild record the label shows 0.
  const auto& base = PlayerData::Instance().guildBase;
  if (m_labelContribution) m_labelContribution->set_text(std::to_string(base ? base->guild_contribution() : 0));
}
