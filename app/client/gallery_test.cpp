#include "gallery.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "autoplay.h"
#include "engine/game_object.h"
#include "engine/resources.h"

namespace client {
namespace {

// The gallery's screens are the registered ones under "panels/", less those a road reaches and
// those its list leaves out: a screen registered anew joins by itself.
TEST(GalleryListTest, ItsScreensAreTheRegisteredOnesNoRoadReachesNorItsListLeavesOut) {
  for (const char* path : {"panels/zz/NewPopup", "panels/zz/Reached", "panelz/zz/Other"})
    engine::Resources::RegisterPrefab(path, [] { return engine::GameObject::Create("Screen"); });
  const std::vector<std::string> screens = GalleryScreens({"panels/zz/Reached"});
  for (const char* path : {"panels/zz/NewPopup", "panels/zz/Reached", "panelz/zz/Other"})
    engine::Resources::UnregisterPrefab(path);
  EXPECT_NE(std::find(screens.begin(), screens.end(), "panels/zz/NewPopup"), screens.end());
  for (const char* absent : {"panels/zz/Reached", "panelz/zz/Other"})
    EXPECT_EQ(std::find(screens.begin(), screens.end(), absent), screens.end()) << absent;
  EXPECT_TRUE(std::is_sorted(screens.begin(), screens.end()));
}

// Each screen's steps read as a road: its mark first, then its opening (which waits for it),
// its time to settle, and every popup closed.
TEST(GalleryListTest, EachScreensStepsReadAsARoad) {
  const std::string steps = GallerySteps({"panels/guild/GuildLogPopup", "panels/SellPopup"});
  AutoplayRoad road;
  std::string error;
  ASSERT_TRUE(ParseAutoplay(steps, &road, &error)) << error;
  ASSERT_EQ(road.steps.size(), 8u);
  EXPECT_EQ(road.steps[0].kind, AutoplayStep::Kind::Snapshot);
  EXPECT_EQ(road.steps[0].target, "gallery-GuildLogPopup");
  EXPECT_EQ(road.steps[1].kind, AutoplayStep::Kind::Open);
  EXPECT_EQ(road.steps[1].target, "panels/guild/GuildLogPopup");
  EXPECT_EQ(road.steps[2].kind, AutoplayStep::Kind::WaitSeconds);
  EXPECT_EQ(road.steps[3].kind, AutoplayStep::Kind::CloseAll);
  EXPECT_EQ(road.steps[5].target, "panels/SellPopup");
  ASSERT_TRUE(ParseAutoplay(GalleryLoginSteps(), &road, &error)) << error;
}

}  // namespace
}  // namespace client
