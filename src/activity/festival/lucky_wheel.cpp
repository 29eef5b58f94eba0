/*
 * Runs a ring of reward cells on a festival page: it asks the server for the wheel, builds or
 * refills the cells from the answer and plays a win as a timed walk of the highlight. setData
 * registers for messages and then sends the request, HandleMessage passes the answers to fill and
 * spin, and spin gives a scripted action to the object's ActionPlayer, which calls back into
 * onChangeTime for a step and onEndRotate for the finish. mCount and disTime carry the walk from
 * step to step, and resetWheel puts them back. mSpinning guards the start button, while isCding
 * keeps a running countdown from being replaced.
 */
#include "activity/festival/lucky_wheel.h"

#include <cmath>
#include <limits>
#include <string>

#include "activity/festival/festival_common.h"
#include "core/language_util.h"
#include "core/msg_id.h"
#include "engine/bound_call.h"
#include "engine/instantiate.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "tween/action/action_player.h"
#include "ui/items/item_ctrl_base.h"
#include "uikit/ui_event_listener.h"
#include "widgets/cards/card_creater.h"
#include "widgets/cards/hero_card.h"
#include "widgets/cards/item_card.h"
#include "widgets/controls/ui_label_count_down.h"
#include "widgets/controls/ui_widget_depth_fixer.h"

using engine::GameObject;
using engine::Vector3;
using festival::Show;

// ---- A cell

void LuckyWheelAward::VisitRefs(engine::RefVisitor& v) {
  v.Visit(mGoUnOpen);
  v.Visit(mGoOpen);
  v.Visit(cTips);
  v.Visit(mLabelCount);
  v.Visit(card1);
  v.Visit(card2);
  v.Visit(card3);
}

// Parents the card without keeping its world placement, then sets the cell's own scale and
// position and puts its widgets at base depth 15. Null passes through as null, so callers can
// assign the result directly.
CardBase* LuckyWheelAward::Place(CardBase* card) {
  if (!card) return nullptr;
  card->transform()->SetParent(transform(), false);
  card->transform()->set_localScale(mVectorScale);
  card->transform()->set_localPosition(mVectorPosition);
  UIWidgetDepthFixer::setBaseDepth(card->gameObject(), 15);
  return card;
}

CardBase* LuckyWheelAward::shownCard() const {
  for (const auto* c : {&card1, &card2, &card3})
    if (*c && (*c)->gameObject()->activeSelf()) return c->get();
  return nullptr;
}

// Keeps a copy of the list for OnPress and onGiveAward, then draws its first entry. A null list
// changes nothing, so the cell keeps the reward it had; an empty list is stored but leaves the
// card and the amount as they were.
void LuckyWheelAward::onInitAward(const module_drop::PBDropList* list) {
  if (!list) return;
  mList = *list;
  mHasList = true;
  if (list->props_list_size() == 0) return;
  const module_props::PBPropsInfo& item = list->props_list(0);
  // A refill may need another kind of card, so the cards made earlier are hidden before one is
  // shown.
  for (auto* c : {&card1, &card2, &card3})
    if (*c) (*c)->gameObject()->SetActive(false);
  switch (item.props_type()) {
    case 4:
      if (!card2) card2 = Place(HeroCard::createHeroCard(HeroCard::CardSize::Small));
      if (auto* hero = dynamic_cast<HeroCard*>(card2.get())) {
        hero->gameObject()->SetActive(true);
        hero->set_heroId(item.props_info_id());
      }
      break;
    case 5:
    case 6:
      // CreateCard takes the ids as it makes the card, so a refill replaces this card, where the
      // other two kinds are reused with a new id.
      if (card3) engine::Object::Destroy(card3->gameObject());
      card3 = Place(CardCreater::CreateCard(item.props_id(), item.props_info_id(), item.props_type()));
      break;
    default:
      if (!card1) card1 = Place(ItemCard::createItemCard(ItemCard::CardSize::Small));
      if (auto* card = dynamic_cast<ItemCard*>(card1.get())) {
        card->gameObject()->SetActive(true);
        card->set_ItemId(item.props_info_id());
      }
      break;
  }
  if (!mLabelCount) return;
  mLabelCount->gameObject()->SetActive(true);
  const int num = item.props_num();
  // Integer division drops the remainder: 25000 shows 2 with the ten-thousand word and 15000 shows
  // 1. Exactly 10000 still takes the plain multiply format.
  mLabelCount->set_text(num > 10000 ? std::to_string(num / 10000) + LanguageUtil::Get("Common_Ten_Thousand")
                                    : festival::Fmt("Common_Multiply", num));
}

void LuckyWheelAward::onChangeSatution(bool isOpen) {
  Show(mGoUnOpen.get(), !isOpen);
  Show(mGoOpen.get(), isOpen);
}

void LuckyWheelAward::onGiveAward() {
  if (mHasList) festival::ShowGain(festival::Props(mList.props_list()));
}

void LuckyWheelAward::OnPress(bool isPressed) {
  if (!mHasList || mList.props_list_size() == 0 || !cTips) return;
  GameObject* tip = cTips->gameObject();
  if (!isPressed) {
    festival::FadeTip(tip, false);
    return;
  }
  const module_props::PBPropsInfo& item = mList.props_list(0);
  cTips->setItemID(item.props_info_id(), item.props_type());
  engine::Transform* parent = tip->transform()->parent();
  const Vector3 p = parent ? parent->InverseTransformPoint(transform()->position()) : transform()->position();
  // Right of the centre the formula comes to three quarters of the cell's x: 200 gives (200 - 320)
  // * 0.75 + 240 = 150. At x 0 or less the tip stands at 0. It sits 120 above the cell.
  festival::FadeTip(tip, true, {p.x > 0 ? (p.x - 320) * 0.75f + 240 : 0, p.y + 120, p.z});
}

// ---- The page

void ActiveLuckyWheel::VisitRefs(engine::RefVisitor& v) {
  AwardTemplateBase::VisitRefs(v);
  v.Visit(_contentPanel);
  v.Visit(_uiPanel);
  v.Visit(mGoAwardPrefab);
  v.Visit(mButtonStar);
  v.Visit(mGoWord);
  v.Visit(mTransTop);
  v.Visit(mLabelEndTip);
  v.Visit(mLabelNextTime);
  v.Visit(mLabelEndTime);
  v.Visit(mLabelTimes);
  for (auto& r : mTransRoots) v.Visit(r);
  for (auto& [id, c] : mDicTagAwards) v.Visit(c);
}

// The answer may come before the page's first frame: the page listens from
// the moment it asks.
void ActiveLuckyWheel::listen() {
  for (int id : {MsgID::LUCKYWHEEL_ENTER, MsgID::LUCKYWHEEL_ROTATE, MsgID::ON_SERVER_ERROR})
    MsgManager::Instance().AddMsgHandler(id, this);
}

void ActiveLuckyWheel::Start() {
  listen();
  if (mButtonStar) {
    uikit::UIEventListener::Get(mButtonStar.get())->onClick = engine::Bind(this, &ActiveLuckyWheel::onStarRotateWheel);
  }
  // A height factor of 0.5 puts the upper block at y 45, and a factor of 1 puts it at 90.
  if (mTransTop) mTransTop->set_localPosition({0, 90 * festival::HeightFactor(gameObject()), 0});
}

void ActiveLuckyWheel::setPanelDepth(int mainDepth) {
  if (_contentPanel) _contentPanel->set_depth(mainDepth - 2);
  if (_uiPanel) _uiPanel->set_depth(mainDepth - 3);
}

void ActiveLuckyWheel::setData(const AwardClass& info) {
  listen();
  // Sent ahead of the checks below, so a page with no activity window or no date label still gets
  // its wheel.
  NetManager::Instance().GameRequest().onEnterLuckyWheel();
  const ActiveCell* cell = info.activeData();
  if (!cell || !cell->ActiveOpenData || !mLabelEndTime) return;
  const auto& open = *cell->ActiveOpenData;
  // No window set: no date line.
  if (open.start_time() <= 0 || open.end_time() <= 0) return;
  mLabelEndTime->set_text(LanguageUtil::Get("FestivalActive_ActiveTime2",
                                            {festival::DateText(open.start_time(), "Common_Data_MD"),
                                             festival::DateText(open.end_time(), "Common_Data_MD")}));
}

void ActiveLuckyWheel::refreshData(const AwardClass& /*info*/) {
  // With the flag down, the next answer that carries a wait sets the countdown again.
  isCding = false;
  NetManager::Instance().GameRequest().onEnterLuckyWheel();
}

// A server error frees the button when a spin has been asked for but no action is playing. During
// a walk the flag stays up until onEndRotate takes it down.
void ActiveLuckyWheel::HandleMessage(int msgId, const BundlePtr& bundle) {
  if (msgId == MsgID::LUCKYWHEEL_ROTATE) {
    spin(bundle);
  } else if (msgId == MsgID::LUCKYWHEEL_ENTER) {
    fill(bundle);
  } else if (msgId == MsgID::ON_SERVER_ERROR) {
    // A refused spin: the button takes taps again.
    if (mSpinning && !ActionPlayer::Get(gameObject())->isPlaying()) mSpinning = false;
  }
}

// Chooses what the centre shows, and the order of the tests matters: with no spins left the end
// tip wins whatever the wait is, then no wait shows the start button, and otherwise the waiting
// text and countdown show.
void ActiveLuckyWheel::onCheckNextTime(int times, int nextTime) {
  GameObject* endTip = mLabelEndTip ? mLabelEndTip->gameObject() : nullptr;
  if (times <= 0) {
    Show(endTip, true);
    Show(mGoWord.get(), false);
    Show(mButtonStar.get(), false);
    return;
  }
  Show(endTip, false);
  if (nextTime <= 0) {
    Show(mGoWord.get(), false);
    Show(mButtonStar.get(), true);
    return;
  }
  Show(mButtonStar.get(), false);
  Show(mGoWord.get(), true);
  if (isCding || !mLabelNextTime) return;
  // The countdown runs three seconds past the server's wait, so 100 becomes 103. While isCding is
  // up, later answers leave it running as it is.
  UILabelCountDown::Set(mLabelNextTime->gameObject(), nextTime + 3, "{hh}:{mm}:{ss}")->onFinish =
      engine::Bind(this, &ActiveLuckyWheel::onCdFinish);
  isCding = true;
}

void ActiveLuckyWheel::fill(const BundlePtr& bundle) {
  if (!bundle) return;
  const int times = bundle->getValue<int32_t>("times");
  onCheckNextTime(times, bundle->getValue<int32_t>("nexttime"));
  if (mLabelTimes) mLabelTimes->set_text(std::to_string(times));
  const auto items = bundle->getValue<std::vector<module_active::PBLuckyWheelItem>>("list");
  // Roots are filled from the back: the first item goes to root 11 and the twelfth to root 0. The
  // place follows the item's order in the list, while the cell is stored under its item id.
  int position = 11;
  for (size_t i = 0; i < items.size(); ++i, --position) {
    const module_active::PBLuckyWheelItem& item = items[i];
    LuckyWheelAward* award = cell(item.item_id());
    if (!award) {
      // The ring is full, so the fill ends here: of 14 new items the last two get no cell. An item
      // whose cell exists does not come this way and stays at its root.
      if (i >= mTransRoots.size() || position < 0) return;
      if (!mGoAwardPrefab || !mTransRoots[static_cast<size_t>(position)]) continue;
      GameObject* go = engine::Instantiate(mGoAwardPrefab.get(), mTransRoots[static_cast<size_t>(position)].get());
      go->SetActive(true);
      go->set_name("Cell" + std::to_string(item.item_id()));  // found by its key
      go->transform()->set_localScale(Vector3::one());
      go->transform()->set_localPosition(Vector3::zero());
      award = go->GetComponent<LuckyWheelAward>();
      if (!award) continue;
      mDicTagAwards[item.item_id()] = award;
    }
    // An item without a drop list passes null, which leaves an existing cell's reward in place.
    award->onInitAward(item.has_drop_list() ? &item.drop_list() : nullptr);
    award->onChangeSatution(false);
  }
}

LuckyWheelAward* ActiveLuckyWheel::cell(int itemId) const {
  auto it = mDicTagAwards.find(itemId);
  return it == mDicTagAwards.end() ? nullptr : it->second.get();
}

int ActiveLuckyWheel::highlighted() const {
  for (const auto& [id, c] : mDicTagAwards)
    if (c && c->mGoOpen && c->mGoOpen->activeSelf()) return id;
  return 0;
}

void ActiveLuckyWheel::onStarRotateWheel() {
  if (mSpinning) return;
  // Raised before the request goes out, so a second tap sends nothing while the answer is on its
  // way.
  mSpinning = true;
  NetManager::Instance().GameRequest().onStarLuckyWheel();
}

void ActiveLuckyWheel::spin(const BundlePtr& bundle) {
  if (!bundle) return;
  mAwardId = bundle->getValue<int32_t>("id");
  const int times = bundle->getValue<int32_t>("times");
  onCheckNextTime(times, bundle->getValue<int32_t>("nextTime"));
  if (mLabelTimes) mLabelTimes->set_text(std::to_string(times));
  // The step count has to bring the highlight from cell 1 to the won id: after n steps it is on n
  // % 12 + 1. Award 4 takes 39 steps, and 39 % 12 + 1 = 4; award 1 takes 48, which gives 1.
  mTotalTimes = StepsFor(mAwardId);
  // Each spin counts from the start, whatever a spin before it left behind.
  ActionPlayer* player = ActionPlayer::Get(gameObject());
  if (player->isPlaying()) player->stop();
  resetWheel();
  // An answer can come with no tap before it, so the flag is raised here as well.
  mSpinning = true;
  engine::Ref<ActiveLuckyWheel> self(this);
  player->registerFunction("change",
                           ActionFunctions::CallFuncDelegate(engine::Bind(this, &ActiveLuckyWheel::onChangeTime)));
  player->registerFunction("end",
                           ActionFunctions::CallFuncDelegate(engine::Bind(this, &ActiveLuckyWheel::onEndRotate)));
  // Answers the script's variables: r is the number of steps and t the wait as it stands when
  // asked, which onChangeTime alters between steps.
  player->variableGetterFunction = [self](const std::string& name) -> double {
    // the player still needs a value once the wheel is gone
    if (self && name == "r") return self->mTotalTimes;
    if (self && name == "t") return self->disTime;
    return std::numeric_limits<double>::quiet_NaN();
  };
  player->playAction(kSpin, ActionPlayer::ActionPlayerDelegate{});
}

void ActiveLuckyWheel::onChangeTime() {
  ++mCount;
  // The count is raised first, so step 1 moves the light from cell 1 to cell 2 and step 12 moves
  // it from cell 12 back to cell 1.
  const int k = (mCount - 1) % 12 + 1;
  LuckyWheelAward* from = cell(k);
  LuckyWheelAward* to = cell(k == 12 ? 1 : k + 1);
  if (from && to) {
    from->onChangeSatution(false);
    to->onChangeSatution(true);
  }
  // Twelve cuts of 0.02 take the wait from 0.30 to 0.06, where it stays until step 36 starts to
  // lengthen it. In a spin of 39 steps, steps 36 to 38 add 0.06, so the last wait is 0.12.
  if (mCount <= 12) {
    disTime -= 0.02f;
  } else if (mCount >= 36 && mCount < mTotalTimes) {
    disTime += 0.02f;
  }
}

void ActiveLuckyWheel::onEndRotate() {
  // Cleared before the lookup, so an award id with no cell still frees the button.
  mSpinning = false;
  LuckyWheelAward* won = cell(mAwardId);
  if (!won) return;
  won->onGiveAward();
  resetWheel();
}

void ActiveLuckyWheel::resetWheel() {
  disTime = 0.3f;
  mCount = 0;
  // Cells are looked up by id from 1 to their number, so the ids in the ring have to run from 1
  // without gaps.
  const int n = static_cast<int>(mDicTagAwards.size());
  for (int k = 1; k <= n; ++k)
    if (LuckyWheelAward* c = cell(k)) c->onChangeSatution(false);
}

void ActiveLuckyWheel::onCdFinish() {
  // Lowered before asking, so the answer can start the next countdown.
  isCding = false;
  NetManager::Instance().GameRequest().onEnterLuckyWheel();
}

void ActiveLuckyWheel::OnDestroy() { AwardTemplateBase::OnDestroy(); }
