/*
 * Clones a template into a column of bars and redraws them as the held words change. InitWordList
 * makes the bar for an index once and hands it the task; refreshWord later gives it the new list
 * and slides it in again. A bar keeps its own copy of the task but shares the word list, and from
 * the two decides whether its button is enabled. Bars must be made in index order, since a bar's
 * place is read from the one before it.
 */
#include "activity/festival/lantern_exchange.h"

#include <algorithm>
#include <memory>
#include <string>

#include "activity/festival/festival_common.h"
#include "campaign/choose_battle_info.h"
#include "config/tables/item.h"
#include "core/alert_data.h"
#include "core/language_util.h"
#include "engine/bound_call.h"
#include "engine/box_collider.h"
#include "engine/instantiate.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "player/model/config_tables.h"
#include "ui/panel_manager.h"
#include "uikit/tweens.h"
#include "uikit/ui_event_listener.h"
#include "widgets/controls/button_common.h"

using engine::GameObject;
using engine::Vector3;
using festival::Show;

// ---- A bar

void LanternExchangeBar::VisitRefs(engine::RefVisitor& v) {
  v.Visit(mSpriteBg);
  v.Visit(mButtonExchange);
  v.Visit(mButtonAwardTip);
  v.Visit(mWordList1);
  v.Visit(mWordList2);
  for (auto& s : mSprites) v.Visit(s);
  v.Visit(mLabelTip);
  v.Visit(cItemInfo);
}

void LanternExchangeBar::Start() {
  if (!mButtonExchange) return;
  uikit::UIEventListener::Get(mButtonExchange.get())->onClick =
      engine::Bind(this, &LanternExchangeBar::onClickExchange);
}

// Copies what it needs from the task, so the message need not outlive the call. drop_list() gives
// an empty default when the field is unset, hence mHasDrop beside it. mWordLine must be set first:
// it decides the layout, not the number of words.
void LanternExchangeBar::InitInfo(const module_active::PBWordCollectTask& task, WordIds have) {
  mTaskId = task.task_id();
  mHasDrop = task.has_drop_list();
  mDropList = task.drop_list();
  mWordIds.assign(task.word_id().begin(), task.word_id().end());
  mHaveWords = std::move(have);
  const bool oneRow = mWordLine < 2;
  if (mSpriteBg) mSpriteBg->set_height(oneRow ? 120 : 170);
  Show(mWordList1.get(), true);
  if (mWordList1) mWordList1->transform()->set_localPosition({0, oneRow ? 65.0f : 125.0f, 0});
  Show(mWordList2.get(), !oneRow);
  if (!oneRow) {
    if (mWordList2) mWordList2->transform()->set_localPosition({0, 50, 0});
    // The two-row collider spans y from 80 - 85 = -5 to 165; a one-row bar keeps the collider it
    // was cloned with.
    if (auto* box = gameObject()->GetComponent<engine::BoxCollider>()) {
      box->center = {0, 80, 0};
      box->size = {500, 170, 0};
    }
  }
  InitWordSprite();
}

// One missing word is enough to disable the button. While there is no list, each word counts as
// missing.
void LanternExchangeBar::InitWordSprite() {
  bool all = true;
  for (size_t i = 0; i < mWordIds.size(); ++i) {
    // More words than slots: the button is left as it was.
    if (i >= mSprites.size()) return;
    const int32_t id = mWordIds[i];
    const bool held = mHaveWords && std::find(mHaveWords->begin(), mHaveWords->end(), id) != mHaveWords->end();
    if (uikit::UISprite* slot = mSprites[i].get()) {
      slot->gameObject()->SetActive(true);
      slot->set_spriteName(mTitleName + std::to_string(id));
      slot->saturation = held ? 1.0f : 0.0f;
      // saturation is written as a plain field, so the sprite has to be told that it changed.
      slot->MarkAsChanged();
    }
    all = all && held;
  }
  if (auto* button = mButtonExchange ? mButtonExchange->GetComponent<ButtonCommon>() : nullptr)
    button->set_isEnabled(all);
}

bool LanternExchangeBar::exchangeEnabled() const {
  const auto* button = mButtonExchange ? mButtonExchange->GetComponent<ButtonCommon>() : nullptr;
  return button && button->isEnabled();
}

void LanternExchangeBar::refreshInfo(WordIds have) {
  mHaveWords = std::move(have);
  InitWordSprite();
}

std::string LanternExchangeBar::RewardText() const {
  if (!mHasDrop || mDropList.props_list_size() == 0) return {};
  const module_props::PBPropsInfo& item = mDropList.props_list(0);
  auto* items = ConfigTable<ItemConfig>();
  const ItemConfigData* row = items ? items->getItemConfigData(item.props_info_id()) : nullptr;
  if (!row) return {};
  return LanguageUtil::Get("FestivalActive_ExchangeItem", {row->ItemName, item.props_num()});
}

void LanternExchangeBar::OnClick() {
  const std::string text = RewardText();
  if (!text.empty() && mLabelTip) mLabelTip->set_text(text);
}

void LanternExchangeBar::OnPress(bool isPressed) {
  if (!cItemInfo) return;
  if (!isPressed) {
    cItemInfo->gameObject()->SetActive(false);
    return;
  }
  if (!mHasDrop || mDropList.props_list_size() == 0) return;
  const module_props::PBPropsInfo& item = mDropList.props_list(0);
  cItemInfo->gameObject()->SetActive(true);
  cItemInfo->setItem(item.props_info_id(), item.props_type() == 6, RewardText());
  cItemInfo->transform()->set_localPosition(transform()->localPosition() + Vector3{0, 120, 0});
}

// The question's key ends in the task id, so task 1 uses FestivalActive_ExchangeSure1. A reward
// without an item row still asks, with an empty name.
void LanternExchangeBar::onClickExchange() {
  if (!mHasDrop || mDropList.props_list_size() == 0) return;
  const module_props::PBPropsInfo& item = mDropList.props_list(0);
  auto* items = ConfigTable<ItemConfig>();
  const ItemConfigData* row = items ? items->getItemConfigData(item.props_info_id()) : nullptr;
  const std::string name = row ? row->ItemName : std::string();
  auto alert = std::make_shared<AlertData>(
      "", LanguageUtil::Get("FestivalActive_ExchangeSure" + std::to_string(mTaskId), {item.props_num(), name}), true);
  // The handler holds only the id, not the bar, so it still works if the bar is gone when OK is
  // pressed.
  const int taskId = mTaskId;
  alert->setOKHandler<int>([](int id) { NetManager::Instance().GameRequest().onWordCollectAward(id); }, taskId);
  alert->setCancelHandler<int>([](int) {}, 0);
  PanelManager::Instance().ShowAlert(alert);
}

void LanternExchangeBar::onClickTip() { Show(mButtonAwardTip.get(), false); }

// ---- The column

void YuanXiaoActivePartItem::VisitRefs(engine::RefVisitor& v) {
  v.Visit(mLanternBar);
  for (auto& [i, b] : mBars) v.Visit(b);
}

LanternExchangeBar* YuanXiaoActivePartItem::bar(int index) const {
  auto it = mBars.find(index);
  return it == mBars.end() ? nullptr : it->second.get();
}

// Steps down by the new bar's own height plus a gap of 20: below a bar at y = 0, four words give
// -140 and five give -190.
Vector3 YuanXiaoActivePartItem::getPositionByIndex(int index, int count) const {
  if (index == 0) return Vector3::zero();
  const float h = count < 5 ? 120.0f : 170.0f;
  const LanternExchangeBar* before = bar(index - 1);
  return {0, before ? before->PositionY() - h - 20 : -h, 0};
}

// y is set at once and only x travels, so PositionY is already final while the bar slides and the
// next bar can be placed from it. The delay staggers the column: bar 4 starts after 0.2 s.
void YuanXiaoActivePartItem::SlideIn(LanternExchangeBar* bar, int index, float y) {
  bar->transform()->set_localPosition({640, y, 0});
  uikit::TweenPosition* tween = uikit::TweenPosition::Begin(bar->gameObject(), 0.3f, {0, y, 0});
  if (!tween) return;
  tween->onFinished.clear();
  tween->delay = 0.05f * static_cast<float>(index);
}

void YuanXiaoActivePartItem::InitWordList(int index, const module_active::PBWordCollectTask* task, WordIds wordIds) {
  if (!task || !mLanternBar) return;
  const int n = task->word_id_size();
  if (bar(index)) return;
  GameObject* go = engine::Instantiate(mLanternBar->gameObject(), transform());
  go->SetActive(true);
  go->set_name("Bar" + std::to_string(index));  // found by its index
  go->transform()->set_localScale(Vector3::one());
  auto* made = go->GetComponent<LanternExchangeBar>();
  if (!made) return;
  SlideIn(made, index, getPositionByIndex(index, n).y);
  // Four words to a row: 4 give one line, 5 give two, and 0 still gives one because -1 / 4 is 0.
  // InitInfo reads the result, so this comes first.
  made->set_WordLine((n - 1) / 4 + 1);
  made->InitInfo(*task, std::move(wordIds));
  mBars[index] = made;
}

// The bar is redrawn whatever taskId is; the gain is shown only when the id is this bar's own.
void YuanXiaoActivePartItem::refreshWord(int index, int taskId, WordIds wordIds) {
  LanternExchangeBar* b = bar(index);
  if (!b) return;
  b->refreshInfo(std::move(wordIds));
  SlideIn(b, index, b->PositionY());
  if (b->TaskId() != taskId) return;
  if (const module_drop::PBDropList* drop = b->DropList()) festival::ShowGain(festival::Props(drop->props_list()));
}
