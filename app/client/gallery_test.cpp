#include "gallery.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "autoplay.h"
#include "engine/debug.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/scoped_prefabs_test_support.h"
#include "startup/main.h"

namespace client {
namespace {

// The gallery's screens are those start-up registers under "panels/", less those a road reaches
// and those its list leaves out: one a test registered of its own and left behind is no screen
// of the game, whichever tests ran before.
TEST(GalleryListTest, ItsScreensAreStartUpsNoRoadReachesNorItsListLeavesOut) {
  engine::ScopedPrefabs prefabs;
  for (const char* path : {"panels/zz/Fixture", "panelz/zz/Other"})
    engine::Resources::RegisterPrefab(path, [] { return engine::GameObject::Create("Screen"); });
  const std::vector<std::string> screens = GalleryScreens({"panels/SellPopup"});
  EXPECT_NE(std::find(screens.begin(), screens.end(), "panels/guild/GuildLogPopup"), screens.end());
  for (const char* absent : {"panels/zz/Fixture", "panelz/zz/Other", "panels/SellPopup", "panels/AlertCommon"})
    EXPECT_EQ(std::find(screens.begin(), screens.end(), absent), screens.end()) << absent;
  EXPECT_TRUE(std::is_sorted(screens.begin(), screens.end()));
}

// Each screen the list leaves out holds its reason, and a popup left out under any reason, or a
// page built into what is no screen, is found.
TEST(GalleryListTest, ALeftOutScreenIsWhatItsReasonSays) {
  engine::ScopedPrefabs prefabs;
  Main::InstallServices();
  for (const GalleryLeftOut& out : GalleryLeftOutScreens()) EXPECT_EQ(GalleryLeftOutFault(out), "") << out.path;
  using enum GalleryLeftOutKind;
  const GalleryLeftOut wrong[] = {
      {"panels/SellPopup", Part, "a part"},
      {"panels/SellPopup", Page, "a page"},
      {"panels/SellPopup", Overlay, "an alert"},
      {"panels/BaseUIPanel", Page, "built into nothing registered", "panels/zz/Nowhere"},
      {"panels/BaseUIPanel", Page, "built into a part", "panels/NewMoneyBar"},
      {"panels/BaseUIPanel", Page, "built into itself", "panels/BaseUIPanel"},
      {"panels/BaseUIPanel", Overlay, "a banner"},
      {"panels/zz/Nowhere", Part, "registered nowhere"},
      {"panels/NewMoneyBar", Part, ""},
  };
  for (const GalleryLeftOut& out : wrong) EXPECT_NE(GalleryLeftOutFault(out), "") << out.path << ": " << out.why;
}

// A key a screen reads or asks after that its gallery bundle lacks, or holds as another type, is
// an error, told once, but for
// a key the screen does without (named with its reason, on a screen the gallery gives a bundle).
TEST(GalleryBundleTest, AKeyTheScreenNeedsAndItsBundleLacksIsAnError) {
  for (const GalleryOptionalKey& optional : GalleryOptionalKeys()) {
    EXPECT_TRUE(GalleryHasBundle(std::string(optional.path))) << optional.path;
    EXPECT_FALSE(std::string_view(optional.why).empty()) << optional.path << " " << optional.key;
  }
  engine::LogCapture log;
  BundlePtr title = GalleryBundle("panels/guild/GuildAppointPopup");
  ASSERT_NE(title, nullptr);
  ASSERT_TRUE(title->contains("roleid"));
  title->removeValue("roleid");
  EXPECT_FALSE(title->contains("roleid"));
  EXPECT_EQ(title->getValue<int>("roleid"), 0);
  EXPECT_EQ(log.Count(engine::LogType::Error), 1);
  EXPECT_TRUE(log.Contains(engine::LogType::Error,
                           "gallery: panels/guild/GuildAppointPopup asked after \"roleid\", which its bundle lacks"));
  log.Clear();
  BundlePtr picker = GalleryBundle("panels/HeroSelectPopup");
  ASSERT_NE(picker, nullptr);
  EXPECT_FALSE(picker->contains("Optional"));
  EXPECT_EQ(log.Count(engine::LogType::Error), 0);
  // The same key is no screen's to do without but the one that names it.
  title->removeValue("rolename");
  EXPECT_EQ(title->getValue<std::string>("rolename"), "");
  EXPECT_FALSE(title->contains("Optional"));
  EXPECT_EQ(log.Count(engine::LogType::Error), 2);
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "read \"rolename\""));
  // A key held as another type than the screen reads is a default too.
  title->setValue("guild_title", int64_t{3});
  EXPECT_EQ(title->getValue<int32_t>("guild_title"), 0);
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "read \"guild_title\" as another type than its bundle holds"));
}

// A test's registrations go with it, those made before it stay: a screen it registered again
// keeps its registration.
TEST(ScopedPrefabsTest, UnregistersWhatWasRegisteredWhileItLived) {
  engine::Resources::RegisterPrefab("panels/zz/Before", [] { return engine::GameObject::Create("Before"); });
  {
    engine::ScopedPrefabs prefabs;
    for (const char* path : {"panels/zz/During", "panels/zz/Before"})
      engine::Resources::RegisterPrefab(path, [] { return engine::GameObject::Create("During"); });
  }
  EXPECT_FALSE(engine::Resources::HasPrefab("panels/zz/During"));
  EXPECT_TRUE(engine::Resources::HasPrefab("panels/zz/Before"));
  engine::Resources::UnregisterPrefab("panels/zz/Before");
}

// Each screen's steps read as a road: its mark first, then its opening (which waits for it),
// the wait until it has come to rest within the gallery's limit, and every popup closed.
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
  EXPECT_EQ(road.steps[2].kind, AutoplayStep::Kind::WaitSettled);
  EXPECT_EQ(road.steps[2].seconds, kGallerySettleSeconds);
  EXPECT_EQ(road.steps[3].kind, AutoplayStep::Kind::CloseAll);
  EXPECT_EQ(road.steps[5].target, "panels/SellPopup");
  ASSERT_TRUE(ParseAutoplay(GalleryLoginSteps(), &road, &error)) << error;
}

}  // namespace
}  // namespace client
