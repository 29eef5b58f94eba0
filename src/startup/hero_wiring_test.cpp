// What start-up installs for the hero screens: the player state's bond advice
// is the battle team's bond calculation.
#include "startup/hero_wiring.h"

#include <gtest/gtest.h>

#include "hero/hero_join_calc.h"
#include "hero/partner_popup.h"
#include "player/player_services.h"

namespace {

TEST(HeroWiringTest, TheBondAdviceIsTheTeamsBondCalculation) {
  EXPECT_EQ(dynamic_cast<HeroJoinAdviceService*>(&PlayerServices::heroJoinAdvice()), nullptr);
  hero_wiring::Install();
  EXPECT_NE(dynamic_cast<HeroJoinAdviceService*>(&PlayerServices::heroJoinAdvice()), nullptr);
  PlayerServices::Reset();
  PartnerPopup::SetObtainCardReveal(nullptr);
}

}  // namespace
