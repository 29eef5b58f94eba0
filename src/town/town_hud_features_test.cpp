/*
 * Runs the town's HUD features in the HUD test scene, with files on disk in place of the photo
 * store. One test starts a countdown on a label and reads it back; the other points the photo
 * address at a temporary folder and loads the role's photo twice, first with the file there and
 * then with it removed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/atomic_file.h"
#include "engine/media_fixtures_test_support.h"
#include "engine/test_support.h"
#include "engine/texture.h"
#include "hud/hud_test_support.h"
#include "player/model/player_data.h"
#include "player/player_services.h"
#include "town/town_services.h"
#include "uikit/ui_label.h"
#include "widgets/controls/ui_label_count_down.h"

namespace {

class TownHudFeaturesTest : public hudtest::HudScene {
 protected:
  // The photo address is static state that would outlive this test, so it is cleared here.
  ~TownHudFeaturesTest() override { PlayerServices::SetPhotoBaseAddress(""); }
  TownHudFeatures features_;
  engine::TempFolder store_;
};

TEST_F(TownHudFeaturesTest, TheEnergyCountdownRunsOnTheLabel) {
  auto* label = engine::GameObject::Create("Energy")->AddComponent<uikit::UILabel>();
  features_.CountDown(label, 90, "{mm}:{ss}");
  UILabelCountDown* countdown = UILabelCountDown::Get(label->gameObject());
  ASSERT_TRUE(countdown);
  EXPECT_EQ(countdown->totalTime(), 90);
  EXPECT_TRUE(countdown->isRunning());
  // A nameless label is no crash.
  features_.CountDown(nullptr, 90, "{mm}:{ss}");
}

TEST_F(TownHudFeaturesTest, TheRolesPhotoComesFromTheStoreWhenThePhoneHasNone) {
  PlayerServices::SetPhotoBaseAddress("file://" + store_.path().string() + "/");
  PlayerData& player = PlayerData::Instance();
  player.roleId = 10001;
  const std::string url = player.getPathById();
  ASSERT_EQ(url.rfind("file://", 0), 0u);
  ASSERT_TRUE(engine::WriteFileAtomically(url.substr(7), engine::media_fixtures::Png(24, 24)));
  engine::Texture* got = nullptr;
  int calls = 0;
  features_.LoadRolePhoto([&](engine::Texture* tex) {
    got = tex;
    ++calls;
  });
  Frames(3);
  ASSERT_EQ(calls, 1);
  ASSERT_TRUE(got);
  EXPECT_EQ(got->width(), 24);

  // None in the store: the HUD hears of it once, with nothing.
  std::filesystem::remove(url.substr(7));
  calls = 0;
  // A marker that is never dereferenced: it tells a callback that brought null from one that left
  // got untouched.
  got = reinterpret_cast<engine::Texture*>(1);
  features_.LoadRolePhoto([&](engine::Texture* tex) {
    got = tex;
    ++calls;
  });
  Frames(3);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(got, nullptr);
}

}  // namespace
