/*
 * Stores an advice service and a reveal callback for later use; when called, the callback moves
 * `done` on to the card animation.
 */
#include "startup/hero_wiring.h"

#include <memory>

#include "hero/hero_join_calc.h"
#include "hero/partner_popup.h"
#include "player/player_services.h"
#include "store/draw/draw_card_result_panel.h"

namespace hero_wiring {

void Install() {
  PlayerServices::SetHeroJoinAdvice(std::make_shared<HeroJoinAdviceService>());
  PartnerPopup::SetObtainCardReveal([](int heroId, FCallBack done) {
    DrawCardOnePanel::showObtainCardAnim(heroId, std::move(done));
  });
}

}  // namespace hero_wiring
