/*
 * Lets lower layers read the store's state through adapters that look up the singletons on every
 * call, so they keep working after Clear drops those singletons.
 */
#include "startup/store_wiring.h"

#include <memory>

#include "player/player_services.h"
#include "store/draw/draw_card_info.h"
#include "store/hud_aside.h"
#include "store/shop/lucky_cat.h"
#include "store/store_prefabs.h"
#include "town/town_services.h"

namespace store_wiring {
namespace {

class LuckyCatState final : public LuckyCat {
 public:
  bool IsInit() override { return LuckyCatInfo::Instance().IsInit; }
  int32_t maxLuckyTimes() override { return LuckyCatInfo::Instance().maxLuckyTimes; }
};

}  // namespace

void Install() {
  StorePrefabs::Register();
  PlayerServices::SetLuckyCat(std::make_shared<LuckyCatState>());
  // isInstance comes first so that merely asking for the mark does not create the draw state.
  TownServices::hasFreeDraw = [] { return DrawCardInfo::isInstance() && DrawCardInfo::Instance().isHaveFreeDraw; };
}

void Clear() {
  DrawCardInfo::clearInstance();
  LuckyCatInfo::clearInstance();
  hud_aside::Screens() = 0;
}

}  // namespace store_wiring
