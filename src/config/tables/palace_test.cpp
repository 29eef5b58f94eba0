/*
 * Exercises the five palace wrappers over one shared fixture, with a few rows in each table. Each
 * test requests a known id twice and expects the same entry, then requests an id without a row.
 * The lookup counts tell the two kinds of miss apart: most wrappers consult the table again, while
 * the reminder wrapper asks only once.
 */
#include "config/tables/palace.h"

#include "config/config_test_support.h"

namespace {

class PalaceTest : public WrapperTest {
 protected:
  // All five tables are filled before the wrappers are opened. Concubine 4 deliberately leaves out
  // its hero and background, to show what the conversion makes of empty fields.
  void SetUp() override {
    AddRows(ConfigFile::palace_config, R"(
      row { PalaceID: 2 PalaceName: "East" BaseAward1: 10 BaseAward5: 50 ExternAward3: 3 TimePeriod: 3600 TimePeriodCount: 5 iFaceIconName: "east_face" }
    )");
    AddRows(ConfigFile::naughty_config, R"(
      row { NaughtyId: 6 NaughtyItem: 2001 NormalTitle: "Prank" UsedTitle: "Pranked" NaughtyDes: "d" NaughtyLongDes: "long" PassiveDes: "p" AudioId: 9 }
    )");
    AddRows(ConfigFile::kitchen_notification_config, R"(
      row { KitchenNotificationType: 1 KitchenNotificationTime: 43200 KitchenNotificationTitle: "Lunch" KitchenNotificationContent: "Lunch is ready" }
    )");
    AddRows(ConfigFile::concubine_config, R"(
      row { ConcubineId: 3 ConcubineName: "Lan" HeroId: 10003 ConcubineBg: "lan_bg" }
      row { ConcubineId: 4 ConcubineName: "Mei" }
    )");
    AddRows(ConfigFile::concubine_event_config, R"(row { EventId: 8 EventContent: "A visit" })");
    Open({"ConcubineEventConfig", "ConcubineConfig", "PalaceNewConfig", "KitchenNotificationConfig", "NaughtyConfig"});
  }
};

TEST_F(PalaceTest, PalacesAreCachedAndMissingOnesReadEachTime) {
  auto& palaces = Proto<PalaceNewConfig>();
  const config::DBPalaceItem* east = palaces.GetPalaceItem(2);
  ASSERT_TRUE(east);
  EXPECT_EQ(east->palacename(), "East");
  EXPECT_EQ(east->baseaward5(), 50);
  EXPECT_EQ(east->externaward3(), 3);
  EXPECT_EQ(east->timeperiod(), 3600);
  EXPECT_EQ(east->ifaceiconname(), "east_face");
  EXPECT_EQ(palaces.GetPalaceItem(2), east);
  EXPECT_FALSE(palaces.GetPalaceItem(3));
  EXPECT_FALSE(palaces.GetPalaceItem(3));
  // One lookup for palace 2, whose second request is served from memory, and two for palace 3,
  // whose absence is not kept.
  EXPECT_EQ(lookups(ConfigFile::palace_config), 3);
}

TEST_F(PalaceTest, AMissingKitchenTypeIsRememberedAsMissing) {
  auto& kitchen = Proto<KitchenNotificationConfig>();
  const auto* lunch = kitchen.getKitchenConfigByType(1);
  ASSERT_TRUE(lunch);
  EXPECT_EQ(lunch->kitchennotificationtime(), 43200);
  EXPECT_EQ(lunch->kitchennotificationtitle(), "Lunch");
  EXPECT_EQ(lunch->kitchennotificationcontent(), "Lunch is ready");
  EXPECT_EQ(kitchen.getKitchenConfigByType(1), lunch);
  EXPECT_FALSE(kitchen.getKitchenConfigByType(0));
  EXPECT_FALSE(kitchen.getKitchenConfigByType(0));
  // One lookup for type 1 and one for type 0. The second request for type 0 is answered from the
  // remembered miss, where a palace or mischief would have cost a third lookup.
  EXPECT_EQ(lookups(ConfigFile::kitchen_notification_config), 2);
}

TEST_F(PalaceTest, Mischiefs) {
  auto& naughty = Proto<NaughtyConfig>();
  const config::naughty_config* prank = naughty.getNaughtyConfig(6);
  ASSERT_TRUE(prank);
  EXPECT_EQ(prank->naughtyitem(), 2001);
  EXPECT_EQ(prank->usedtitle(), "Pranked");
  EXPECT_EQ(prank->audioid(), 9);
  EXPECT_EQ(naughty.getNaughtyConfig(6), prank);
  EXPECT_FALSE(naughty.getNaughtyConfig(7));
  EXPECT_FALSE(naughty.getNaughtyConfig(7));
  // Mischief 6 accounts for one lookup and the two requests for the missing 7 for the others.
  EXPECT_EQ(lookups(ConfigFile::naughty_config), 3);
}

TEST_F(PalaceTest, ConcubineBackgroundsArePaths) {
  struct Case {
    int id;
    const char* name;
    const char* bg;
  };
  // The prefix and suffix are added whatever the field holds, so concubine 4 gets a path with no
  // file name in it. Code that wants to know whether a background was set cannot test the path for
  // being empty.
  const Case cases[] = {{3, "Lan", "textures/backgrounds/lan_bg.jpg"}, {4, "Mei", "textures/backgrounds/.jpg"}};
  auto& concubines = Proto<ConcubineConfig>();
  for (const Case& c : cases) {
    const ConcubineData* data = concubines.getConbuneDataById(c.id);
    ASSERT_TRUE(data) << c.id;
    EXPECT_EQ(data->ConcubineName, c.name);
    EXPECT_EQ(data->ConcubineBg, c.bg);
    // Asked again at once, each concubine must come back as the same object, so the path is not
    // built a second time.
    EXPECT_EQ(concubines.getConbuneDataById(c.id), data);
  }
  const ConcubineData* three = concubines.getConbuneDataById(3);
  ASSERT_TRUE(three);
  EXPECT_EQ(three->HeroId, 10003);
  EXPECT_FALSE(concubines.getConbuneDataById(5));
  // Only the rows of 3 and 4 are counted here. The request for the missing 5 adds nothing, because
  // this counter covers rows found, unlike the lookup counter used in the other tests.
  EXPECT_EQ(reads(ConfigFile::concubine_config), 2);
}

TEST_F(PalaceTest, ConcubineEvents) {
  auto& events = Proto<ConcubineEventConfig>();
  const ConcubineEventData* visit = events.getConbuneEventDataById(8);
  ASSERT_TRUE(visit);
  EXPECT_EQ(visit->EventId, 8);
  EXPECT_EQ(visit->Content, "A visit");
  EXPECT_EQ(events.getConbuneEventDataById(8), visit);
  EXPECT_FALSE(events.getConbuneEventDataById(9));
  EXPECT_FALSE(events.getConbuneEventDataById(9));
  // Event 8 is looked up once and the missing event 9 twice, so converted rows follow the same
  // caching rule as rows kept unconverted.
  EXPECT_EQ(lookups(ConfigFile::concubine_event_config), 3);
}

}  // namespace
