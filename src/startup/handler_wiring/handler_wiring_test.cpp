// The installed services: fight starts carry the battle's providers, and the
// login and the game entry read the tutorial's and the story's records.
#include "startup/handler_wiring/handler_wiring.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "battle/report/fight_report_provider.h"
#include "core/msg_id.h"
#include "guide/guide_test_support.h"
#include "handlers/handler_test_support.h"
#include "player/palace/palace_struggle.h"

namespace {

// Sends messages through the handlers with the battle's report service installed, so a test sees
// the bundle that a fight start posts.
class FightReportWiringTest : public handlertest::HandlerTest {
 protected:
  // The base fixture is already constructed when this body runs, so the wiring goes in on top of
  // whatever the base set up.
  FightReportWiringTest() { handler_wiring::Install(); }

  // The provider of the fight start that `id` with `body` posts.
  std::shared_ptr<IFightReportProvider> StartedBy(uint16_t id, const std::string& body) {
    // The recorder has to exist before Receive, since the fight start is posted while the message
    // is handled.
    net::BusRecorder starts({MsgID::FIGHT_START});
    Receive(id, body);
    // Null covers a refused report, a start posted more than once and a start without a bundle, so
    // a non-null result also proves that there was exactly one start.
    if (starts.events.size() != 1 || !starts.events[0].second) return nullptr;
    // The type asked for is the interface pointer, the same type under which the wiring stores
    // "report"; a pointer to the concrete provider is not what the bundle holds.
    return starts.events[0].second->getValue<std::shared_ptr<IFightReportProvider>>("report");
  }
};

// One wave of one square against one: the least report the rules play.
#define WAVE "square { Src { } Dec { } } control_list { control { } }"

TEST_F(FightReportWiringTest, AClientComputedFightCarriesTheLiveProviderWithItsBoxes) {
  struct Row {
    const char* name;
    uint16_t id;
    const char* body;
    int boxes;  // -1: the fight has none at all
  } rows[] = {
      {"campaign battle", 5128, "battle_id: 8 report { map_id: 4 " WAVE " } box_drop { } box_drop { }", 2},
      {"emperor trip battle", 15252, "battle_id: 21 report { map_id: 7 " WAVE " } box_drop { }", 0},
      {"emperor trip boss", 15256, "report { map_id: 7 " WAVE " }", 0},
      {"first battle", 1058, "is_show: 1 fight_report { map_id: 2 " WAVE " }", -1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::shared_ptr<IFightReportProvider> provider = StartedBy(row.id, row.body);
    ASSERT_NE(provider, nullptr);
    // Both providers share the interface, so the cast is what tells a live fight from a replayed
    // one.
    auto* live = dynamic_cast<FightReportProvider*>(provider.get());
    ASSERT_NE(live, nullptr);
    // No list and an empty list are different results: the first battle gives a null pointer, the
    // trip fights a list of size 0. The trip battle's body does hold one box_drop, and the
    // expected 0 shows that it is not passed to the provider.
    if (row.boxes < 0) {
      EXPECT_EQ(live->dropBoxes(), nullptr);
    } else {
      ASSERT_NE(live->dropBoxes(), nullptr);
      EXPECT_EQ(static_cast<int>(live->dropBoxes()->size()), row.boxes);
    }
  }
  std::shared_ptr<IFightReportProvider> trip = StartedBy(15252, "report { map_id: 7 " WAVE " }");
  ASSERT_NE(trip, nullptr);
  EXPECT_EQ(trip->mapId(), 7) << "the trip's fights keep the report's map";
  // A report the rules cannot play starts no fight.
  EXPECT_EQ(StartedBy(5128, "battle_id: 8 report { map_id: 4 }"), nullptr);
}
#undef WAVE

TEST_F(FightReportWiringTest, AServerComputedFightCarriesTheReplayProvider) {
  // A map id without any wave is enough here, while the same shape is refused for message 5128:
  // PutReplayReport runs no ReportFault check, PutFightReport does.
  std::shared_ptr<IFightReportProvider> provider = StartedBy(1061, "report { map_id: 5 }");
  ASSERT_NE(provider, nullptr);
  EXPECT_NE(dynamic_cast<FightReportReplayProvider*>(provider.get()), nullptr);
  EXPECT_EQ(provider->mapId(), 5);
}

class GuideWiringTest : public guidetest::GuideWorld {
 protected:
  // Sets up one tutorial that can apply at once: level 10 lies within the row's 1 to 50, and id 60
  // is among the player's triggers. ForceToPanel 1 and ForceToParam "1001" are the values the test
  // later expects back.
  GuideWiringTest() {
    handler_wiring::Install();
    AddRows(ConfigFile::guide_config, R"(
      row { GuideId: 60 MinLevel: 1 MaxLevel: 50 TriggerType: 0 FuncPanel: "panels/Elsewhere" TabId: -1 Actions: 1 ForceToPanel: 1 ForceToParam: "1001" }
    )");
    OpenGuideTables();
    player().level = 10;
    player().clientData.add_guide_trigger(60);
  }
  // HandlerServices is static and outlives the fixture, so the installed features are taken out
  // again.
  ~GuideWiringTest() override { HandlerServices::Reset(); }
};

TEST_F(GuideWiringTest, TheLoginReadsTheRecordsAndTheGameEntryItsForcedScreenOnce) {
  HandlerFeatures& features = HandlerServices::features();
  EXPECT_EQ(features.EnterGameForceChangePanel().forceToPanel, 0) << "no tutorial manager yet";
  features.InitStoryAndGuideRecords();
  // InitStoryAndGuideRecords reads the story before it looks for the tutorial manager, so the
  // story record is there although no manager exists.
  EXPECT_TRUE(player().clientData.has_story_record()) << "the story reads even without the tutorial";

  managerObject = engine::Ref<engine::GameObject>(engine::GameObject::Create("GuideRoot"));
  managerObject->AddComponent<GuideManager>();
  Frame();
  // The records are read a second time because the first call had no manager to read into; only
  // now does unit 60 become pending.
  features.InitStoryAndGuideRecords();
  EXPECT_EQ(PendingUnits(), std::vector<int>{60});
  EXPECT_EQ(outside->drawInfoRequests, 1);

  GuideForcePanel force = features.EnterGameForceChangePanel();
  EXPECT_EQ(force.forceToPanel, 1);
  EXPECT_EQ(force.param, "1001");
  // The second call finds no row, and the wiring turns that into a default GuideForcePanel with
  // forceToPanel 0.
  EXPECT_EQ(features.EnterGameForceChangePanel().forceToPanel, 0) << "the forced screen is taken once";
}

}  // namespace

// The broadcasts about the player that a palace fight holds back wait in the palace manager.
class PalaceBroadcastWiringTest : public handlertest::HandlerTest {
 protected:
  // Role id 7 is the player in these tests: a broadcast whose Value3 is 7 is about the player and
  // can be held, one with 8 is not.
  PalaceBroadcastWiringTest() {
    handler_wiring::Install();
    AddRows(ConfigFile::broadcast_config, R"(row { ID: 103 Content: "robbed" } row { ID: 107 Content: "cursed" })");
    Open({"BroadcastConfig"});
    CPalaceStruggleManager::clearInstance();
    player().roleId = 7;
  }
  ~PalaceBroadcastWiringTest() override {
    // The shower is a static callback that captures the fixture's `this`, so it must be cleared
    // before the fixture is gone.
    CPalaceStruggleManager::broadcastShower = nullptr;
    CPalaceStruggleManager::clearInstance();
  }
};

TEST_F(PalaceBroadcastWiringTest, HeldBroadcastsAreShownInOrderWhenTheFightEnds) {
  CPalaceStruggleManager& m = CPalaceStruggleManager::Instance();
  // Released broadcasts go into the same list as those shown at once, so a single list proves the
  // order of both.
  CPalaceStruggleManager::broadcastShower = [this](const std::string& t) { screens->broadcasts.push_back(t); };
  m.C_DelayBroadcast = true;
  Receive(1044, "Key: 103 Value3: 7");
  Receive(1044, "Key: 107 Value3: 7");
  Receive(1044, "Key: 103 Value3: 8");
  ASSERT_EQ(screens->broadcasts.size(), 1u) << "about another role: shown at once";
  EXPECT_EQ(m.m_BroadcastCache.size(), 2u);
  m.ReleaseDelays();
  // One shown at once plus two released makes three: index 0 is role 8's, then the held ones
  // follow in the order they arrived, 103 before 107.
  ASSERT_EQ(screens->broadcasts.size(), 3u);
  // rfind with position 0 can only match at the start, so this checks the prefix and leaves the
  // rest of the text open.
  EXPECT_EQ(screens->broadcasts[1].rfind("robbed", 0), 0u) << screens->broadcasts[1];
  EXPECT_EQ(screens->broadcasts[2].rfind("cursed", 0), 0u) << screens->broadcasts[2];
  // The test does not clear C_DelayBroadcast itself, so a fourth entry shows that ReleaseDelays
  // ended the holding as well as emptying the cache.
  Receive(1044, "Key: 103 Value3: 7");
  EXPECT_EQ(screens->broadcasts.size(), 4u) << "nothing is held once the fight is over";
}
