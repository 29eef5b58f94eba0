/*
 * Holds the last card-shop reply in one shared instance, counts its waits down and decides whether
 * a draw may go ahead. ReflashData copies a reply into the fields, hooks Update to the frame
 * driver and then posts the new state and the red dot. From then on onUpdate lowers the countdowns
 * in whole seconds and evaluates the dot again when one runs out. The utility functions read these
 * fields together with the player's bag and hero pack, and answer a failed check with an alert.
 */
#include "store/draw/draw_card_info.h"

#include <cmath>
#include <memory>

#include "config/tables/game_consts.h"
#include "core/alert_data.h"
#include "core/language_util.h"
#include "core/msg_id.h"
#include "core/msg_manager.h"
#include "core/wq_time.h"
#include "drop/module_drop.pb.h"
#include "engine/bound_call.h"
#include "engine/collider.h"
#include "engine/random.h"
#include "engine/time.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "player/model/pack_data.h"
#include "player/model/player_data.h"
#include "shop/module_shop.pb.h"
#include "tween/tweener/tweener_path.h"
#include "ui/panel_manager.h"

namespace {

constexpr const char* kNormalTicketSprite = "icon_putongchoukaquan";
constexpr const char* kDiamondTicketSprite = "icon_zuanshichoukaquan";

// Cost, sprite and ticket flag of one draw's first consume entry.
void ReadCost(const module_drop::PBConsume& consume, int32_t ticketItem, const char* ticketSprite, int32_t& cost,
              std::string& sprite, bool& isTicket) {
  // Only the first entry of the consume list is looked at. An empty list gives id 0, an empty
  // sprite and cost 0.
  const int32_t id = DrawCardInfo::GetSafeId(&consume);
  sprite = DrawCardInfo::getIconName(id);
  if (id == ticketItem) {
    // The flag is only ever raised here, so the caller has to clear it before reading a new reply.
    // With a ticket the cost counts tickets: an entry of one 20803 gives cost 1 and the ticket
    // sprite.
    isTicket = true;
    sprite = ticketSprite;
  }
  cost = DrawCardInfo::GetSafeNum(&consume);
}

}  // namespace

// These lists serve the showcase until refreshConfigHeros replaces them. An id may appear more
// than once, as 323901 does in the diamond list.
DrawCardInfo::DrawCardInfo()
    : _configNormalHeroIds{300101, 320401, 322301, 323901, 330431, 330911, 331311, 331821},
      _configDiamondHeroIds{323901, 320401, 330911, 323901, 330431, 330911, 331311, 320401} {}

void DrawCardInfo::ReflashData(const module_shop::PBMsgShopCardsInfoRes* res) {
  if (!res) {
    showShopDot();
    return;
  }
  TimeDriver::SetFrameUpdate([] {
    // The callback outlives the instance. Asking isInstance first keeps a late frame from creating
    // a new one through Instance() after clearInstance.
    if (DrawCardInfo::isInstance()) DrawCardInfo::Instance().Update();
  });
  TimeDriver::Instance()->Begin();
  _diamondFreeTime = res->diamond_free_time();
  _normalFreeTime = res->common_free_time();
  _normalFreeTimes = res->common_free_times_less();
  _normalMaxFreeTimes = res->common_free_times_all();
  _diamondTimes = res->diamond_times();
  // ReadCost never lowers these flags, so without this reset a ticket from the previous reply
  // would still show.
  _isNormalTicket = _isNormalTicketTen = _isDiamondTicket = _isDiamondTicketTen = false;
  _isHalfActive = res->diamond_half_price() == 1;
  _activeLeftTime = static_cast<float>(res->diamond_one_card_time());
  _activeEndTime = static_cast<float>(res->diamond_half_end_time());
  ReadCost(res->diamond_one_consume(), DIAMOND_TICKET_ITEM, kDiamondTicketSprite, _diamondOneCost, _diamondOneSprite,
           _isDiamondTicket);
  ReadCost(res->diamond_ten_consume(), DIAMOND_TICKET_ITEM, kDiamondTicketSprite, _diamondTenCost, _diamondTenSprite,
           _isDiamondTicketTen);
  ReadCost(res->common_one_consume(), NORMAL_TICKET_ITEM, kNormalTicketSprite, _normalOneCost, _normalOneSprite,
           _isNormalTicket);
  ReadCost(res->common_ten_consume(), NORMAL_TICKET_ITEM, kNormalTicketSprite, _normalTenCost, _normalTenSprite,
           _isNormalTicketTen);
  // The fraction collected under the old reply is dropped, so the new times start on a full
  // second.
  _passOverTime = 0;
  // Reopens the two latches of onUpdate, so a countdown ending under this reply can raise the dot
  // again. It runs before the message goes out, so a change marked by a listener is not wiped.
  _changeFlag = _sceondChange = _changeNormalTime = _changeDiamondTime = false;
  auto bundle = std::make_shared<Bundle>();
  // The bundle gets its own copy, because the reply belongs to the caller and a listener may hold
  // the bundle longer.
  bundle->setValue("Info", std::make_shared<module_shop::PBMsgShopCardsInfoRes>(*res));
  MsgManager::Instance().SendMsg(MsgID::DRAW_CARD_INFO_REFALSH, bundle);
  showShopDot();
}

void DrawCardInfo::refreshConfigHeros(const module_shop::PBShowHeroCard* heroCards) {
  if (!heroCards) return;
  // Both lists are replaced as a whole, so an empty list from the server empties the showcase of
  // that page.
  _configNormalHeroIds.assign(heroCards->show_hero_common_card().begin(), heroCards->show_hero_common_card().end());
  _configDiamondHeroIds.assign(heroCards->show_hero_diamond_card().begin(), heroCards->show_hero_diamond_card().end());
}

std::vector<int32_t> DrawCardInfo::getCurConfigHeroIds() const {
  switch (curShowType) {
    case ShowType::Gold: return _configNormalHeroIds;
    case ShowType::Diamond: return _configDiamondHeroIds;
  }
  // Reached only by a value outside the enum.
  return {};
}

int32_t DrawCardInfo::GetSafeNum(const module_drop::PBConsume* data) {
  if (!data || data->props_list_size() == 0) return 0;
  return data->props_list(0).props_num();
}

int32_t DrawCardInfo::GetSafeId(const module_drop::PBConsume* data) {
  if (!data || data->props_list_size() == 0) return 0;
  return data->props_list(0).props_id();
}

// Id 0 is what GetSafeId returns for a missing entry, so it gives no icon instead of a lookup.
std::string DrawCardInfo::getIconName(int32_t id) { return id == 0 ? std::string() : ConsumeIcon::getIconName(id); }

void DrawCardInfo::showShopDot() {
  // A free normal draw needs both an elapsed wait and a draw left, whereas the diamond draw
  // depends on its wait alone. The message is sent on every call, even when the answer is the same
  // as before.
  isHaveFreeDraw = (_normalFreeTime <= 0 && _normalFreeTimes > 0) || _diamondFreeTime <= 0;
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("active", isHaveFreeDraw);
  MsgManager::Instance().SendMsg(MsgID::DRAW_CARD_REFRESH_MAIN_DOT, bundle);
}

void DrawCardInfo::onUpdate(float deltaTime) {
  _passOverTime += deltaTime;
  // The second flag lasts for a single update, so a reader has to poll it every frame.
  _sceondChange = false;
  if (_passOverTime < 1.0f) return;
  // Short frames add up until a whole second is there and the rest is carried on: 0.6 + 0.6 = 1.2
  // takes one second and keeps 0.2. A long frame takes several seconds at once.
  const int32_t n = static_cast<int32_t>(std::trunc(_passOverTime));
  _diamondFreeTime -= n;
  _normalFreeTime -= n;
  _passOverTime -= static_cast<float>(n);
  _sceondChange = true;
  // Either countdown reaching zero closes both latches in the same tick, which sends the dot
  // twice. Later ticks stay silent until a reply opens them again. The countdowns keep falling
  // below zero, so readers must test for less than one and not for equality.
  if (_diamondFreeTime < 1 || _normalFreeTime <= 0) {
    if (!_changeNormalTime) {
      _changeNormalTime = true;
      _changeFlag = true;
      showShopDot();
    }
    if (!_changeDiamondTime) {
      _changeDiamondTime = true;
      _changeFlag = true;
      showShopDot();
    }
  }
  // Without a running offer the remaining time keeps the value from the reply.
  if (_isHalfActive) _activeLeftTime -= static_cast<float>(n);
}

void DrawCardInfo::Update() { onUpdate(engine::Time::unscaledDeltaTime()); }

// ---- DrawCardUtil

std::string DrawCardUtil::getShowNumber(int32_t number) {
  // Exactly 10000 is still written out. Above it the division drops the rest, so 19999 shows as 1
  // with the suffix.
  if (number <= 10000) return std::to_string(number);
  return std::to_string(number / 10000) + LanguageUtil::Get("Gift_Wan");
}

void DrawCardUtil::ColliderDeay(engine::GameObject* obj, engine::Collider* component) {
  if (component) component->enabled = false;
  if (!obj) return;
  TweenerDelay* delay = TweenerDelay::Delay(obj, kButtonBlockSeconds);
  if (!delay) return;
  // The object's delay is reused from tap to tap, so the handler of the previous tap has to go
  // before the new one is added.
  delay->onFinish().clear();
  // The ended delay stays idle on its object for the next tap to take again.
  delay->onFinish().emplace_back(engine::Bind(component, [](engine::Collider* collider) { collider->enabled = true; }));
}

int32_t DrawCardUtil::getNormalCardTicketNum() {
  return PackData::Instance().GetPropNumById(DrawCardInfo::NORMAL_TICKET_ITEM);
}

int32_t DrawCardUtil::getDiamondCardTicketNum() {
  return PackData::Instance().GetPropNumById(DrawCardInfo::DIAMOND_TICKET_ITEM);
}

// The unused argument gives the function the shape that setOKHandler<int> takes.
void DrawCardUtil::onPay(int) { NetManager::Instance().GameRequest().EnterChargePage(); }

void DrawCardUtil::onOpenCardPanel(int) {
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("index", 1);
  PanelManager::Instance().ChangePanel("panels/SmithyPanel", bundle);
}

bool DrawCardUtil::HeroPackHasRoom(int32_t drawn) {
  const PlayerData& player = PlayerData::Instance();
  // Every drawn hero needs a place of its own: a full pack takes no more.
  return static_cast<int64_t>(player.heroPackage.Count()) + drawn <= player.heroPackageLimit;
}

bool DrawCardUtil::checkBagSpace(int32_t drawn) {
  if (HeroPackHasRoom(drawn)) return true;
  auto alert = std::make_shared<AlertData>("", LanguageUtil::Get("DrawCard_Beyound"), true);
  alert->labelOK = LanguageUtil::Get("Alert_QianWang");
  alert->setOKHandler<int>(&DrawCardUtil::onOpenCardPanel, 0);
  // The alert is only requested here. The function returns false at once, and the player's answer
  // later runs the handler.
  PanelManager::Instance().ShowAlert(alert);
  return false;
}

// The price is checked before the hero pack and the first failure returns, so one call shows at
// most one alert. Nothing is paid or reserved here.
bool DrawCardUtil::checkDrawCardTest(module_shop::eCardShopType eType, int32_t nNum) {
  const DrawCardInfo& info = DrawCardInfo::Instance();
  const int32_t diamonds = PlayerData::Instance().gold;
  auto ticketAlert = [] {
    PanelManager::Instance().ShowAlert(
        std::make_shared<AlertData>("", LanguageUtil::Get("DrawCard_NotEnough_Ticket"), false));
    return false;
  };
  auto diamondAlert = [] {
    auto alert = std::make_shared<AlertData>("", LanguageUtil::Get("DrawCard_NotEnough_Diamond"), true);
    alert->labelOK = LanguageUtil::Get("Alert_Chongzhi");
    alert->labelCancel = LanguageUtil::Get("Alert_toGet");
    alert->focusOK = true;
    alert->setOKHandler<int>(&DrawCardUtil::onPay, 0);
    // Cancel is a second way out and not a plain close: it opens the collect popup, while OK leads
    // to the charge page.
    alert->setCancelHandler<int>(
        [](int) {
          auto bundle = std::make_shared<Bundle>();
          bundle->setValue("item_id", 3);
          PanelManager::Instance().ShowPopup("panels/ItemCollectPopup", bundle);
        },
        0);
    PanelManager::Instance().ShowAlert(alert);
    return false;
  };
  // The caller's count matters only for types outside the four cases, which go straight to the
  // pack check. The four cases set their own count of 1 or 10.
  int32_t n = nNum;
  switch (eType) {
    case module_shop::SHOP_CARD_SILVER_ONE:
      // The free draw needs a draw left and an elapsed wait; otherwise one ticket is enough.
      // Diamonds do not count for silver draws.
      if (!((info._normalFreeTimes > 0 && info._normalFreeTime < 1) || getNormalCardTicketNum() >= 1))
        return ticketAlert();
      n = 1;
      break;
    case module_shop::SHOP_CARD_SILVER_TEN:
      if (getNormalCardTicketNum() <= 9) return ticketAlert();
      n = 10;
      break;
    case module_shop::SHOP_CARD_GOLD_ONE:
      // Any one of the three is enough: the elapsed free wait, a ticket or the diamonds.
      if (!(info._diamondFreeTime < 1 || getDiamondCardTicketNum() >= 1 || diamonds >= info._diamondOneCost))
        return diamondAlert();
      n = 1;
      break;
    case module_shop::SHOP_CARD_GOLD_TEN:
      if (diamonds < info._diamondTenCost) return diamondAlert();
      n = 10;
      break;
    default: break;
  }
  return checkBagSpace(n);
}

// Both references may name the same element, as when ConfusedOrder picks j equal to i; the value
// then stays as it is.
void DrawCardUtil::Swap(int32_t& a, int32_t& b) {
  const int32_t t = a;
  a = b;
  b = t;
}

void DrawCardUtil::ConfusedOrder(std::vector<int32_t>& order) {
  if (order.size() < 2) return;
  // The index of the last element that moves, since the final one keeps its place. For six
  // elements it is 4, and index 5 is never touched.
  const int last = static_cast<int>(order.size()) - 2;
  for (int i = 0; i <= last; ++i) {
    // The upper bound is exclusive. Picking from i onwards leaves settled places alone and gives
    // each order of the moving elements the same chance, provided the random source is even.
    const int j = engine::Random::Range(i, last + 1);
    Swap(order[static_cast<size_t>(i)], order[static_cast<size_t>(j)]);
  }
}
