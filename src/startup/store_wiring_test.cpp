// What start-up installs for the store: the town's free-draw mark, the player
// state's lucky cat and the tutorial's draw state read the store's state.
#include "startup/store_wiring.h"

#include <gtest/gtest.h>

#include "player/player_services.h"
#include "startup/guide_outside.h"
#include "store/draw/draw_card_info.h"
#include "store/shop/lucky_cat.h"
#include "town/town_services.h"

namespace {

class StoreWiringInstallTest : public ::testing::Test {
 protected:
  StoreWiringInstallTest() { store_wiring::Install(); }
  ~StoreWiringInstallTest() override {
    store_wiring::Clear();
    TownServices::Reset();
    PlayerServices::Reset();
  }
};

TEST_F(StoreWiringInstallTest, TheLayersBelowReadTheStoresState) {
  EXPECT_FALSE(TownServices::HasFreeDraw());
  DrawCardInfo::Instance()._normalFreeTime = 0;
  DrawCardInfo::Instance()._normalFreeTimes = 2;
  DrawCardInfo::Instance()._diamondFreeTime = 100;
  DrawCardInfo::Instance().showShopDot();
  EXPECT_TRUE(TownServices::HasFreeDraw());
  StartupGuideOutside outside;
  EXPECT_EQ(outside.normalFreeTimes(), 2);
  EXPECT_EQ(outside.normalFreeTime(), 0);
  EXPECT_FALSE(PlayerServices::luckyCat().IsInit());
  LuckyCatInfo::Instance().IsInit = true;
  LuckyCatInfo::Instance().maxLuckyTimes = 25;
  EXPECT_TRUE(PlayerServices::luckyCat().IsInit());
  EXPECT_EQ(PlayerServices::luckyCat().maxLuckyTimes(), 25);
  // The role's state goes with it.
  store_wiring::Clear();
  EXPECT_FALSE(DrawCardInfo::isInstance());
  EXPECT_FALSE(PlayerServices::luckyCat().IsInit());
}

}  // namespace
