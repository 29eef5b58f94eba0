/*
 * Runs the two-tab festival page from server replies and taps. setData registers for the four
 * messages before it asks for the state, and HandleMessage passes each reply to the method that
 * fills the grid, asks about a purchase, turns a lantern over or spends words. mWordIds is shared
 * with the exchange bars, so a word opened in one tab counts in the other. A change to that list
 * or to the tasks ends in onCheckEffect, and isRequest holds purchase questions to one at a time.
 */
#include "activity/festival/lantern_page.h"

#include <algorithm>
#include <memory>
#include <string>

#include "activity/festival/festival_common.h"
#include "core/alert_data.h"
#include "core/language_util.h"
#include "core/msg_id.h"
#include "engine/bound_call.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "ui/panel_manager.h"
#include "uikit/ui_event_listener.h"
#include "widgets/controls/button_common.h"

using engine::GameObject;
using module_active::PBLantern;
using module_active::PBWordCollectTask;

namespace {

bool Holds(const std::vector<int32_t>& words, int32_t id) {
  return std::find(words.begin(), words.end(), id) != words.end();
}

void Enable(GameObject* go, bool on) {
  if (auto* button = go ? go->GetComponent<ButtonCommon>() : nullptr) button->set_isEnabled(on);
}

void Show(engine::Transform* t, bool on) { festival::Show(t ? t->gameObject() : nullptr, on); }

}  // namespace

void YuanXiaoActiveLamp::VisitRefs(engine::RefVisitor& v) {
  AwardTemplateBase::VisitRefs(v);
  v.Visit(mLampPart);
  v.Visit(mItemPart);
  v.Visit(mButtonLantern);
  v.Visit(mButtonExchange);
  v.Visit(mButtonIntroduce);
  v.Visit(mEffectFinish);
  v.Visit(mTransTop);
  v.Visit(mLabelTip);
  v.Visit(mActiveTime);
  v.Visit(_contentPanel);
  v.Visit(_uiPanel);
  v.Visit(_poetyPanel);
  v.Visit(_centerPart);
  v.Visit(_detailPanel);
  v.Visit(mGolanternBg1);
  v.Visit(mGolanternBg2);
  v.Visit(mGOExchangeBg1);
  v.Visit(mGOExchangeBg2);
}

void YuanXiaoActiveLamp::Start() {
  uikit::OnClick(mButtonLantern.get(), this, &YuanXiaoActiveLamp::onClickLantern);
  uikit::OnClick(mButtonExchange.get(), this, &YuanXiaoActiveLamp::onClickExchange);
  uikit::OnClick(mButtonIntroduce.get(), this, &YuanXiaoActiveLamp::onClickIntroduce);
  listen();
  const auto child = [](GameObject* go, const char* name) -> engine::Transform* {
    return go ? go->transform()->Find(name) : nullptr;
  };
  mGolanternBg1 = child(mButtonLantern.get(), "bg1");
  mGolanternBg2 = child(mButtonLantern.get(), "bg2");
  mGOExchangeBg1 = child(mButtonExchange.get(), "bg1");
  mGOExchangeBg2 = child(mButtonExchange.get(), "bg2");
  onChageState();
  fixPanelClippingSize();
}

// The answer may come before the page's first frame: the page listens from
// the moment it asks.
void YuanXiaoActiveLamp::listen() {
  for (int id : {MsgID::YUANXIAO_LANTERN_ENTER, MsgID::YUANXIAO_LANTERN_COST, MsgID::YUANXIAO_LANTERN_OPEN,
                 MsgID::YUANXIAO_LANTERN_EXCHANGE})
    MsgManager::Instance().AddMsgHandler(id, this);
}

// Places the top band and the tip by the height factor t: at 0 they sit at y 0 and -45, at 1 at y
// 40 and -25.
void YuanXiaoActiveLamp::fixPanelClippingSize() {
  const float t = festival::HeightFactor(gameObject());
  if (mTransTop) mTransTop->set_localPosition({0, 40 * t, 0});
  if (mLabelTip) mLabelTip->transform()->set_localPosition({0, -45 + 20 * t, 0});
}

// Depths follow mainDepth. With 100 the content gets 99 and _uiPanel 98, the poem 108, and the
// centre and detail panels 109, one step past the poem.
void YuanXiaoActiveLamp::setPanelDepth(int mainDepth) {
  if (_contentPanel) _contentPanel->set_depth(mainDepth - 1);
  if (_uiPanel) _uiPanel->set_depth(mainDepth - 2);
  if (_poetyPanel) _poetyPanel->set_depth(mainDepth + 8);
  if (_centerPart) _centerPart->set_depth(mainDepth + 9);
  if (_detailPanel) _detailPanel->set_depth(mainDepth + 9);
}

void YuanXiaoActiveLamp::setData(const AwardClass& info) {
  listen();
  NetManager::Instance().GameRequest().onEnterYXLantern();
  if (mLabelTip) mLabelTip->set_text(LanguageUtil::Get("FestivalActive_wordTip"));
  const ActiveCell* cell = info.activeData();
  // The tip is already set here, so an activity without open data loses only its date line.
  if (!cell || !cell->ActiveOpenData || !mActiveTime) return;
  const auto& open = *cell->ActiveOpenData;
  // No window set: no date line.
  if (open.start_time() <= 0 || open.end_time() <= 0) return;
  mActiveTime->set_text(LanguageUtil::Get("FestivalActive_ActiveTime",
                                          {festival::DateText(open.start_time(), "Common_Data_MD"),
                                           festival::DateText(open.end_time(), "Common_Data_MD")}));
}

void YuanXiaoActiveLamp::HandleMessage(int msgID, const BundlePtr& bundle) {
  if (!bundle) return;
  switch (msgID) {
    case MsgID::YUANXIAO_LANTERN_ENTER:
      InitLanternInfo(bundle);
      onSetLantern();
      break;
    case MsgID::YUANXIAO_LANTERN_COST: {
      const auto infos = bundle->getValue<std::vector<module_props::PBPropsInfo>>("infos");
      const int index = bundle->getValue<int32_t>("index");
      // The reply is dropped when it has no price or while an earlier question is unanswered;
      // isRequest goes up before the alert is built.
      if (infos.empty() || isRequest) return;
      isRequest = true;
      onOpenInfo(infos.front().props_num(), index);
      break;
    }
    case MsgID::YUANXIAO_LANTERN_OPEN: onOpen(bundle); break;
    case MsgID::YUANXIAO_LANTERN_EXCHANGE: onExchanged(bundle); break;
    default: break;
  }
}

void YuanXiaoActiveLamp::InitLanternInfo(const BundlePtr& bundle) {
  mLanternList = bundle->getValue<std::vector<PBLantern>>("lantern");
  mWordList = bundle->getValue<std::vector<PBWordCollectTask>>("word");
}

void YuanXiaoActiveLamp::onSetLantern() {
  bool anyOpen = false;
  for (size_t i = 0; i < mLanternList.size(); ++i) {
    const PBLantern& lantern = mLanternList[i];
    if (mLampPart) mLampPart->InitInfo(lantern, static_cast<int>(i), 0);
    if (!lantern.is_opened()) continue;
    anyOpen = true;
    // mWordIds outlives the enter reply, so a word is added only when absent, and a spent one not
    // at all. Two open lanterns with word 1 give one entry.
    if (lantern.word_id() > 0 && !lantern.has_used() && !Holds(*mWordIds, lantern.word_id()))
      mWordIds->push_back(lantern.word_id());
  }
  // The flag test keeps a repeated enter reply from starting the pulse again. The flag is set
  // before the call because onControlAnimation serves for both starting and stopping.
  if (!anyOpen && mLampPart && !mLampPart->mIfAnimation) {
    mLampPart->mIfAnimation = true;
    mLampPart->onControlAnimation();
  }
  onCheckEffect();
}

void YuanXiaoActiveLamp::onOpenInfo(int count, int index) {
  auto alert = std::make_shared<AlertData>("", festival::Fmt("FestivalActive_BuyLantern", count), true);
  engine::Ref<YuanXiaoActiveLamp> self(this);
  alert->setOKHandler<int>(
      [self](int i) {
        // the lantern is opened even when the page is gone
        NetManager::Instance().GameRequest().onOpenLantern(i);
        if (self) self->isRequest = false;
      },
      index);
  // Cancelling has to clear the flag as well, or every later price reply would be dropped.
  alert->setCancelHandler<int>(engine::Bind(this, [](YuanXiaoActiveLamp* self) { self->isRequest = false; }), 0);
  PanelManager::Instance().ShowAlert(alert);
}

// Stops the pulse before the reply is checked, so even an index outside the list ends it. Unlike
// onSetLantern, it appends the word without looking for a duplicate: each opening adds a copy that
// can be spent separately.
void YuanXiaoActiveLamp::onOpen(const BundlePtr& bundle) {
  if (mLampPart && mLampPart->mIfAnimation) {
    mLampPart->mIfAnimation = false;
    mLampPart->onControlAnimation();
  }
  const auto lantern = bundle->getValue<std::shared_ptr<PBLantern>>("lantern");
  const int index = bundle->getValue<int32_t>("index");
  const int poetry = bundle->getValue<int32_t>("poetry");
  if (!lantern || index < 0 || static_cast<size_t>(index) >= mLanternList.size()) return;
  if (mLampPart) mLampPart->InitInfo(*lantern, index, poetry);
  if (lantern->word_id() < 1) return;
  mWordIds->push_back(lantern->word_id());
  onCheckEffect();
}

// Erases one copy for each word the task lists: from 1, 3, 1, 3 a task of 1 and 3 leaves 1, 3.
// This comes before the bars are refreshed, since they are handed the same list.
void YuanXiaoActiveLamp::onExchanged(const BundlePtr& bundle) {
  const int taskId = bundle->getValue<int32_t>("taskId");
  for (const PBWordCollectTask& task : mWordList) {
    if (task.task_id() != taskId) continue;
    for (int32_t id : task.word_id()) {
      auto it = std::find(mWordIds->begin(), mWordIds->end(), id);
      if (it != mWordIds->end()) mWordIds->erase(it);
    }
    onCheckEffect();
  }
  if (!mItemPart) return;
  for (size_t i = 0; i < mWordList.size(); ++i) mItemPart->refreshWord(static_cast<int>(i), taskId, mWordIds);
}

// Lights the effect when at least one task has all its words present. A task that names no word
// passes, as all_of is true for an empty range; with no tasks at all the effect is off.
void YuanXiaoActiveLamp::onCheckEffect() {
  const bool some = std::any_of(mWordList.begin(), mWordList.end(), [this](const PBWordCollectTask& task) {
    return std::all_of(task.word_id().begin(), task.word_id().end(), [this](int32_t id) { return Holds(*mWordIds, id); });
  });
  festival::Show(mEffectFinish.get(), some);
}

void YuanXiaoActiveLamp::onClickLantern() {
  if (mState == 0) return;
  mState = 0;
  onChageState();
}

void YuanXiaoActiveLamp::onClickExchange() {
  if (mState == 1) return;
  mState = 1;
  onChageState();
}

void YuanXiaoActiveLamp::onChageState() {
  if (mState != 0 && mState != 1) return;
  const bool lanterns = mState == 0;
  Enable(mButtonLantern.get(), !lanterns);
  Enable(mButtonExchange.get(), lanterns);
  Show(mGolanternBg1.get(), lanterns);
  Show(mGolanternBg2.get(), !lanterns);
  Show(mGOExchangeBg1.get(), !lanterns);
  Show(mGOExchangeBg2.get(), lanterns);
  festival::Show(mItemPart ? mItemPart->gameObject() : nullptr, !lanterns);
  festival::Show(mLampPart ? mLampPart->gameObject() : nullptr, lanterns);
  // Init stays false until a visit finds tasks, so opening the tab before the enter reply does not
  // use up the build. Later visits pass -1, so that no bar takes the refresh for its own exchange.
  if (lanterns || !mItemPart || mWordList.empty()) return;
  for (size_t i = 0; i < mWordList.size(); ++i) {
    if (!Init)
      mItemPart->InitWordList(static_cast<int>(i), &mWordList[i], mWordIds);
    else
      mItemPart->refreshWord(static_cast<int>(i), -1, mWordIds);
  }
  Init = true;
}
