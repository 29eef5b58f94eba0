/*
 * Runs the draw page by reading its numbers from the shared DrawCardInfo and sending draw requests
 * through the net layer. Awake subscribes to messages, builds the showcase cards and fills the
 * labels; from then on messages and the per-frame polling in Update trigger the refreshes. The
 * showcase stands still until refreshConfigHeros has loaded hero ids, after which Update and
 * OnDrag both push it through moveCard, which recycles three cards as an endless strip. A draw
 * reply is not displayed here: its bundle is passed on to the one-card or ten-card result panel.
 */
#include "store/draw/draw_card_panel.h"

#include <algorithm>
#include <cstdio>

#include "core/language_util.h"
#include "core/msg_id.h"
#include "core/time_util.h"
#include "engine/debug.h"
#include "engine/instantiate.h"
#include "engine/screen.h"
#include "engine/time.h"
#include "guide/tutorial/guide_manager.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "player/model/pack_data.h"
#include "shop/module_shop.pb.h"
#include "store/draw/draw_card_info.h"
#include "ui/panel_manager.h"
#include "ui/ui_config.h"
#include "uikit/optional_parts.h"
#include "uikit/ui_event_listener.h"

namespace {

DrawCardInfo& Info() { return DrawCardInfo::Instance(); }

using uikit::optional_parts::Show;

}  // namespace

// ---- DrawCardTimes

void DrawCardTimes::VisitRefs(engine::RefVisitor& v) {
  v.Visit(_spriteTimes);
  v.Visit(_thisTimes);
  v.Visit(_leftTimes);
  v.Visit(_labelBenci);
  v.Visit(_labelZaici);
  v.Visit(_labelZaiChou);
}

// A count of zero or less swaps the _leftTimes group for _thisTimes and leaves the number sprite
// alone. With 7, _leftTimes shows and the sprite becomes txt_vip_7. The cheng flag affects only
// the texts of the first two labels.
void DrawCardTimes::setTimes(int32_t times, bool cheng) {
  if (_labelBenci)
    _labelBenci->set_text(LanguageUtil::Get(cheng ? "DrawCard_ThisChengsehuoban" : "DrawCard_ThisZisehuoban"));
  if (_labelZaici) _labelZaici->set_text(LanguageUtil::Get(cheng ? "DrawCard_Chengsehuoban" : "DrawCard_Zisehuoban"));
  Show(_thisTimes, times <= 0);
  Show(_leftTimes, times > 0);
  if (times <= 0) return;
  if (_labelZaiChou) _labelZaiChou->set_text(LanguageUtil::Get("DrawCard_Zaichou"));
  if (_spriteTimes) _spriteTimes->set_spriteName("txt_vip_" + std::to_string(times));
}

// ---- DrawCardPanel

DrawCardPanel::DrawCardPanel(const DrawCardPanel& o)
    : engine::Behaviour(o), IMsgHandler(o),
      _spriteOneCost(o._spriteOneCost),
      _spriteTenCost(o._spriteTenCost),
      _labelOneCost(o._labelOneCost),
      _labelTenCost(o._labelTenCost),
      _labelFreeCost(o._labelFreeCost),
      _labelOneFreeTime(o._labelOneFreeTime),
      _labelZihuoban(o._labelZihuoban),
      _labelDotNum(o._labelDotNum),
      _labelNotify(o._labelNotify),
      _labelActive(o._labelActive),
      _buttonOne(o._buttonOne),
      _buttonTen(o._buttonTen),
      _buttonCharge(o._buttonCharge),
      _buttonTeam(o._buttonTeam),
      _JiuZhe(o._JiuZhe),
      _banjia(o._banjia),
      _dot(o._dot),
      _leftTime(o._leftTime),
      _cost(o._cost),
      _heroItemPerfab(o._heroItemPerfab),
      _drawTimes(o._drawTimes) {}

// Repeats the removal done in OnDestroy, so that an instance freed without that call does not stay
// registered. isInstance is asked first so that teardown never reaches for a manager that does not
// exist.
DrawCardPanel::~DrawCardPanel() {
  if (MsgManager::isInstance()) MsgManager::Instance().RemoveMsgHandler(this);
}

// Covers the references found at run time too, namely the two colliders and the showcase cards.
void DrawCardPanel::VisitRefs(engine::RefVisitor& v) {
  v.Visit(_spriteOneCost);
  v.Visit(_spriteTenCost);
  v.Visit(_labelOneCost);
  v.Visit(_labelTenCost);
  v.Visit(_labelFreeCost);
  v.Visit(_labelOneFreeTime);
  v.Visit(_labelZihuoban);
  v.Visit(_labelDotNum);
  v.Visit(_labelNotify);
  v.Visit(_labelActive);
  v.Visit(_buttonOne);
  v.Visit(_buttonTen);
  v.Visit(_buttonCharge);
  v.Visit(_buttonTeam);
  v.Visit(_JiuZhe);
  v.Visit(_banjia);
  v.Visit(_dot);
  v.Visit(_leftTime);
  v.Visit(_cost);
  v.Visit(_heroItemPerfab);
  v.Visit(_drawTimes);
  v.Visit(_buttonOneCollider);
  v.Visit(_buttonTenCollider);
  for (auto& card : _showHeroArray) v.Visit(card);
}

void DrawCardPanel::Awake() {
  uikit::OnClick(_buttonOne.get(), this, &DrawCardPanel::OnDrawOne);
  uikit::OnClick(_buttonTen.get(), this, &DrawCardPanel::OnDrawTen);
  uikit::OnClick(_buttonCharge.get(), this, &DrawCardPanel::OnCharge);
  uikit::OnClick(_buttonTeam.get(), this, &DrawCardPanel::OnTeam);
  for (int id : {MsgID::DRAW_CARD_INFO_REFALSH, MsgID::ON_SERVER_ERROR, MsgID::DRAW_CARD_RES,
                 MsgID::DRAW_CARD_REFRESH_CONFIG_HEROS})
    MsgManager::Instance().AddMsgHandler(id, this);
  // The clones are only placed here; they get their heroes in initHeroList once the ids are known.
  createHeroCards();
  refreshAllData();
  if (_buttonOne) _buttonOneCollider = _buttonOne->GetComponent<engine::BoxCollider>();
  if (_buttonTen) _buttonTenCollider = _buttonTen->GetComponent<engine::BoxCollider>();
}

void DrawCardPanel::OnDestroy() {
  if (MsgManager::isInstance()) MsgManager::Instance().RemoveMsgHandler(this);
}

void DrawCardPanel::HandleMessage(int msgID, const BundlePtr& bundle) {
  switch (msgID) {
    // A failed request brings no draw result, so both buttons are made clickable again to allow
    // another try.
    case MsgID::ON_SERVER_ERROR:
      if (_buttonOneCollider) _buttonOneCollider->enabled = true;
      if (_buttonTenCollider) _buttonTenCollider->enabled = true;
      break;
    case MsgID::DRAW_CARD_RES: {
      auto res = bundle ? bundle->getValue<std::shared_ptr<module_shop::PBMsgShopBuyCardRes>>("Info") : nullptr;
      if (!res) return;
      const int type = res->card_type();
      // Types 1 and 3 are single draws, 2 and 4 are ten-draws. Another type leaves the path null
      // and this page stays as it is.
      const char* path = type == 1 || type == 3   ? "panels/DrawCardOnePanel"
                         : type == 2 || type == 4 ? "panels/DrawCardTenPanel"
                                                  : nullptr;
      if (!path) return;
      PanelManager::Instance().HideAllPopups();
      // The same bundle goes along because the result panel reads the reply from its Info entry.
      PanelManager::Instance().ChangePanel(path, bundle);
      break;
    }
    case MsgID::DRAW_CARD_INFO_REFALSH: refreshAllData(); break;
    case MsgID::DRAW_CARD_REFRESH_CONFIG_HEROS: refreshConfigHeros(); break;
    default: break;
  }
}

void DrawCardPanel::refreshConfigHeros() {
  _configHeroIds = Info().getCurConfigHeroIds();
  initHeroList();
}

void DrawCardPanel::refreshAllData() {
  // Must come first: it clamps the stored countdown at zero, and refreshDataDimaond takes only
  // exactly zero as a free draw. A stored -1 would otherwise show the price and the countdown
  // instead of the free label.
  RefreshTime();
  if (Info().curShowType == ShowType::Diamond) {
    refreshDataDimaond();
  } else {
    refreshDataGold();
  }
  Info().RestChange();
}

void DrawCardPanel::RefreshTime() {
  DrawCardInfo& info = Info();
  // Bound by reference, so the clamp below also corrects the value held in DrawCardInfo.
  int32_t& countdown = info.curShowType == ShowType::Gold ? info._normalFreeTime : info._diamondFreeTime;
  countdown = std::max(countdown, 0);
  const int32_t t = countdown;
  char text[32];
  // 3725 seconds gives 01:02:05. Hours are not wrapped at a day, so 90000 gives 25:00:00.
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", t / 3600, (t % 3600) / 60, (t % 3600) % 60);
  if (_labelOneFreeTime) _labelOneFreeTime->set_text(text);
}

// A ticket cost is a number of tickets and is written in full, while another cost is first
// shortened or formatted by getShowNumber. Both are placed in the Common_Multiply text.
void DrawCardPanel::ShowCost(uikit::UILabel* label, int32_t cost, bool ticket) {
  if (!label) return;
  label->set_text(LanguageUtil::Get("Common_Multiply", {ticket ? std::to_string(cost)
                                                               : DrawCardUtil::getShowNumber(cost)}));
}

void DrawCardPanel::ShowDot(int32_t ticketItem, bool freeDraw) {
  const int32_t count = PackData::Instance().GetPropNumById(ticketItem);
  if (_labelDotNum) _labelDotNum->set_text(count > 0 ? std::to_string(count) : std::string());
  // The dot also appears for a free draw without tickets; its number is then blank.
  Show(_dot, count > 0 || freeDraw);
}

void DrawCardPanel::refreshDataGold() {
  const DrawCardInfo& info = Info();
  Show(_JiuZhe, true);
  Show(_banjia, false);
  ShowCost(_labelOneCost.get(), info._normalOneCost, info._isNormalTicket);
  ShowCost(_labelTenCost.get(), info._normalTenCost, info._isNormalTicketTen);
  if (_spriteOneCost) _spriteOneCost->set_spriteName(info._normalOneSprite);
  if (_spriteTenCost) _spriteTenCost->set_spriteName(info._normalTenSprite);
  // The gold draw is free only when the wait is over and free draws remain. With 2 left and 0
  // seconds it is free; with 0 left and 0 seconds it costs the normal price, and the countdown is
  // hidden as well.
  const bool freeDraw = info._normalFreeTime <= 0 && info._normalFreeTimes > 0;
  if (_labelFreeCost) _labelFreeCost->set_text(freeDraw ? LanguageUtil::Get("DrawCard_MianFei") : std::string());
  Show(_cost, !freeDraw);
  Show(_leftTime, info._normalFreeTimes > 0 && info._normalFreeTime > 0);
  ShowDot(DrawCardInfo::NORMAL_TICKET_ITEM, freeDraw);
  // The partner label and the counter are used on the diamond page only, which switches them on
  // again.
  if (_labelZihuoban) _labelZihuoban->gameObject()->SetActive(false);
  if (_drawTimes) _drawTimes->gameObject()->SetActive(false);
}

// Unlike the gold page, a free draw depends on the countdown alone. While it runs, cost and
// countdown are shown together; at zero both give way to the free label.
void DrawCardPanel::refreshDataDimaond() {
  const DrawCardInfo& info = Info();
  Show(_JiuZhe, true);
  Show(_banjia, info._isHalfActive);
  if (info._activeLeftTime > 0) {
    if (_labelActive) {
      _labelActive->gameObject()->SetActive(true);
      _labelActive->set_text(LanguageUtil::Get("DrawCard_HalfCost"));
    }
    // One second is taken off so that an offer ending exactly at midnight is dated to the day it
    // last applies. The widening to 64 bits comes before the multiplication because present-day
    // seconds times 1000 overflow 32 bits.
    const int64_t endMs = (static_cast<int64_t>(info._activeEndTime) - 1) * 1000;
    if (_labelNotify)
      _labelNotify->set_text(LanguageUtil::Get("FestivalActive_EndTime") +
                             LanguageUtil::FormatTime(TimeUtil::getDateTime(endMs), LanguageUtil::Get("Common_Data_YM")));
  } else {
    if (_labelActive) _labelActive->gameObject()->SetActive(false);
    if (_labelNotify) _labelNotify->set_text(LanguageUtil::Get("DrawCard_ObtainCion"));
  }
  ShowCost(_labelOneCost.get(), info._diamondOneCost, info._isDiamondTicket);
  ShowCost(_labelTenCost.get(), info._diamondTenCost, info._isDiamondTicketTen);
  if (_spriteOneCost) _spriteOneCost->set_spriteName(info._diamondOneSprite);
  if (_spriteTenCost) _spriteTenCost->set_spriteName(info._diamondTenSprite);
  const bool freeDraw = info._diamondFreeTime == 0;
  if (_labelFreeCost) _labelFreeCost->set_text(freeDraw ? LanguageUtil::Get("DrawCard_MianFei") : std::string());
  Show(_cost, !freeDraw);
  Show(_leftTime, !freeDraw);
  ShowDot(DrawCardInfo::DIAMOND_TICKET_ITEM, info._diamondFreeTime < 1);
  if (_drawTimes) {
    _drawTimes->gameObject()->SetActive(true);
    _drawTimes->setTimes(info._diamondTimes, true);
  }
  if (_labelZihuoban) _labelZihuoban->gameObject()->SetActive(true);
}

void DrawCardPanel::Update() {
  const float dt = engine::Time::deltaTime();
  // A flick fades by 3000 units per second for each second: at speed 1000 and a 0.02 second frame
  // it drops to 940. The next line stops the fall at the normal drift speed.
  if (_currentSpeed > _normalSpeed) _currentSpeed -= kDecay * dt;
  if (_currentSpeed < _normalSpeed) _currentSpeed = _normalSpeed;
  moveCard(dt * _currentSpeed);
  // A passing second only needs new countdown text; the full refresh is kept for changed data.
  if (Info().IsSceondChange()) RefreshTime();
  if (Info().IsChange()) refreshAllData();
}

// Without the prototype the array stays empty, which is why the users of the cards test each one
// for null.
void DrawCardPanel::createHeroCards() {
  if (!_heroItemPerfab) return;
  engine::GameObject* proto = _heroItemPerfab->gameObject();
  for (int i = 0; i < HeroItemNumber; ++i) {
    engine::GameObject* go = engine::Instantiate(proto, proto->transform()->parent());
    go->SetActive(true);
    go->set_name("HeroCard" + std::to_string(i));
    go->transform()->set_localEulerAngles({});
    go->transform()->set_localScale(engine::Vector3::one());
    // Slots 0, 1 and 2 start at -460, 0 and 460, with the middle one centred.
    go->transform()->set_localPosition({static_cast<float>(i * _heroWidth - _heroWidth), 0, 0});
    _showHeroArray[static_cast<size_t>(i)] = go->GetComponent<DrawCardHeroItem>();
  }
  // Hidden only after cloning; the clones were activated one by one and stay visible.
  proto->SetActive(false);
}

// Puts the strip back to its starting state. Positions, indices and the travelled distance must be
// reset together, since the recycling steps derive one from the other.
void DrawCardPanel::initHeroList() {
  _init = true;
  _currentEdgeHeroIndex = 1;
  _currentHeroPos = 1;
  _moveDistance = 0;
  if (_configHeroIds.size() < static_cast<size_t>(HeroItemNumber)) engine::Debug::LogError("hero id is too small!!!!");
  for (int j = 0; j < HeroItemNumber; ++j) {
    DrawCardHeroItem* card = _showHeroArray[static_cast<size_t>(j)].get();
    if (!card) continue;
    card->transform()->set_localPosition({static_cast<float>(j * _heroWidth - _heroWidth), 0, 0});
    if (_configHeroIds.empty()) continue;
    // The first hero shown is number 1 of the list, so five ids give 1, 2, 3. The modulo lets a
    // short list repeat: two ids give 1, 0, 1.
    const size_t at = static_cast<size_t>(j + _currentEdgeHeroIndex) % _configHeroIds.size();
    card->loadHeroInfo(_configHeroIds[at], j);
  }
}

// A positive distance moves the cards left. _moveDistance follows the same shift and, on passing
// one card width, has that width taken back out, so the remainder carries over and the spacing
// stays exact. At most one card is recycled per call.
void DrawCardPanel::moveCard(float distance) {
  if (!_init) return;
  _moveDistance -= distance;
  for (auto& card : _showHeroArray) {
    if (!card) continue;
    engine::Vector3 p = card->transform()->localPosition();
    p.x -= distance;
    card->transform()->set_localPosition(p);
  }
  if (_moveDistance < -static_cast<float>(_heroWidth)) {
    _moveDistance += static_cast<float>(_heroWidth);
    showNextHeroGrounp();
  } else if (_moveDistance > static_cast<float>(_heroWidth)) {
    _moveDistance -= static_cast<float>(_heroWidth);
    showNextHeroGrounp2();
  }
}

// Recycles the leftmost card to the right end. From the starting state, slot 0 has drifted to
// about -920 and jumps by 1380 to 460, showing hero 4 while the others show 2 and 3. An empty list
// must return before the modulo, which would divide by zero.
void DrawCardPanel::showNextHeroGrounp() {
  if (_configHeroIds.empty()) return;
  const int n = static_cast<int>(_configHeroIds.size());
  _currentEdgeHeroIndex = (_currentEdgeHeroIndex + 1) % n;
  // Slots do not move in the array, so the left neighbour of the centre slot is found by counting
  // around: (1 + 2) % 3 is 0.
  DrawCardHeroItem* card = _showHeroArray[static_cast<size_t>((_currentHeroPos + 2) % 3)].get();
  if (card) {
    engine::Vector3 p = card->transform()->localPosition();
    p.x += 3.0f * static_cast<float>(_heroWidth);
    card->transform()->set_localPosition(p);
    card->loadHeroInfo(_configHeroIds[static_cast<size_t>((_currentEdgeHeroIndex + 2) % n)], 0);
  }
  _currentHeroPos = (_currentHeroPos + 1) % 3;
}

// Mirror step for movement to the right: the rightmost card jumps to the left end and shows the
// hero before the current edge.
void DrawCardPanel::showNextHeroGrounp2() {
  if (_configHeroIds.empty()) return;
  const int n = static_cast<int>(_configHeroIds.size());
  // The list length is added first because the remainder of a negative number is negative in C++;
  // index 0 of five then steps back to 4.
  _currentEdgeHeroIndex = (_currentEdgeHeroIndex - 1 + n) % n;
  DrawCardHeroItem* card = _showHeroArray[static_cast<size_t>((_currentHeroPos - 2 + 3) % 3)].get();
  if (card) {
    engine::Vector3 p = card->transform()->localPosition();
    p.x -= 3.0f * static_cast<float>(_heroWidth);
    card->transform()->set_localPosition(p);
    card->loadHeroInfo(_configHeroIds[static_cast<size_t>(_currentEdgeHeroIndex)], 0);
  }
  _currentHeroPos = (_currentHeroPos - 1 + 3) % 3;
}

void DrawCardPanel::OnDrag(engine::Vector2 delta) {
  UIConfig* config = GetComponentInParent<UIConfig>(true);
  const float width = config ? config->FixedScreenWidth() : 640.0f;
  const float pixels = static_cast<float>(std::max(1, engine::Screen::width()));
  // Converts screen pixels to UI units: 100 pixels on a 1280 pixel screen with a 640 unit layout
  // move the strip by 50.
  const float x = width * delta.x / pixels;
  moveCard(-x);
  // Summed with the sign moveCard uses, so the release speed continues in the drag direction.
  _moveDis -= x;
}

void DrawCardPanel::OnPress(bool press) {
  const float now = engine::Time::time();
  if (press) {
    _startDragTime = now;
    _moveDis = 0;
    return;
  }
  // The small addition prevents a division by zero when press and release fall in the same frame.
  _moveTime = now - _startDragTime + 0.0001f;
  // Dragging 150 units left within 0.1 second gives a speed just under 1500; faster flicks stop at
  // 3000 either way.
  _currentSpeed = std::clamp(_moveDis / _moveTime, -_maxSpeed, _maxSpeed);
}

void DrawCardPanel::OnDrawOne(engine::GameObject* button) {
  GuideManager* guide = GuideManager::Instance();
  // The guide advances on the tap itself, even if the bag check below then refuses the draw.
  if (guide && guide->IsGuiding()) MsgManager::Instance().SendMsg(MsgID::GUIDE_NEXT);
  if (!DrawCardUtil::checkBagSpace(1)) return;
  DrawCardUtil::ColliderDeay(button, _buttonOneCollider.get());
  // The request names differ from the page names: the diamond page asks for the GOLD card types
  // and the gold page for the SILVER ones.
  NetManager::Instance().GameRequest().DrawCard(
      Info().curShowType == ShowType::Diamond ? module_shop::SHOP_CARD_GOLD_ONE : module_shop::SHOP_CARD_SILVER_ONE,
      true);
}

void DrawCardPanel::OnDrawTen(engine::GameObject* button) {
  // Needs room for the full ten cards before anything is sent.
  if (!DrawCardUtil::checkBagSpace(10)) return;
  DrawCardUtil::ColliderDeay(button, _buttonTenCollider.get());
  NetManager::Instance().GameRequest().DrawCard(
      Info().curShowType == ShowType::Diamond ? module_shop::SHOP_CARD_GOLD_TEN : module_shop::SHOP_CARD_SILVER_TEN,
      true);
}

void DrawCardPanel::OnCharge(engine::GameObject*) { NetManager::Instance().GameRequest().EnterChargePage(); }

void DrawCardPanel::OnTeam(engine::GameObject*) {
  PanelManager::Instance().ShowPopup("panels/partner/PartnerPopup", nullptr);
}
