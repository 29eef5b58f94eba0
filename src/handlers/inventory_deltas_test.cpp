// The packages kept current by pushes: add, modify and delete sequences per
// package, with the events each message posts; and the bond tips' timing.
#include <string>
#include <vector>

#include "config/tables/hero_bond.h"
#include "core/msg_id.h"
#include "hero/module_hero.pb.h"
#include "handlers/handler_test_support.h"
#include "player/model/item_change_data.h"

namespace handlertest {
namespace {

// Each test sends frames through the real receive table, then checks the player's packages and the
// events that were posted.
class InventoryDeltaTest : public HandlerTest {
 protected:
  InventoryDeltaTest() {
    // Two heroes, hero bond 4 and equip bond 6 have rows. The tests below use hero 55555 and bond
    // 99 as ids without one.
    AddRows(ConfigFile::hero_config, R"(row { HeroId: 10001 HeroName: "Mei" Color: 3 }
                                         row { HeroId: 10002 HeroName: "Zhao" Color: 4 })");
    AddRows(ConfigFile::hero_join_series_config,
            R"(row { JoinSeriesId: 4 JoinName: "Court" TotalDesc: "Atk +10%" })");
    AddRows(ConfigFile::equip_join_config, R"(row { EquipJoinId: 6 Name: "Blades" JoinDesc: "Atk +5%" })");
    Open({"ItemConfig",        "ActiveBattleConfig", "SoulConfig",       "StageConfig",        "BattleConfig",
          "ChatFaceConfig",    "EquipConfig",        "HeroExpConfig",    "MaterialConfig",     "OtherConfig",
          "AwardConfig",       "VIPRoleConfig",      "HeroConfig",       "EquipUpgradeCostConfig",
          "ProperityConfig",   "EquipResonateConfig", "TokenConfig",     "XinjiLevelConfig",   "XinjiUnlockConfig",
          "GemConfig",         "ActiveBattleListConfig", "ModuleUnlockConfig", "StageBoxConfig",
          "GovernmentClassConfig", "HeroJoinSeriesConfig", "EquipJoinConfig"});
    // Joins the three arguments with colons, so a tip reads as name:bond:description.
    Texts("JoinAndResonate_JoinTip={0}:{1}:{2}\n");
  }
  int Count(int id) const {
    int n = 0;
    for (const auto& e : recorder.events) n += e.first == id;
    return n;
  }
  // Holds the events the hero, bag and bond tests look at. The jewel and equipment tests make
  // recorders of their own for theirs.
  net::BusRecorder recorder{{MsgID::PACK_UPDATE, MsgID::HERO_BAG_UPDATE, MsgID::UPDATE_PLAYER_POWER,
                             MsgID::UPDATE_ROLE_BASE_INFO, MsgID::TEAM_JOIN_NOTIFY}};
};

// The steps run on one player and build on each other, so moving or removing one changes what the
// later ones should find.
TEST_F(InventoryDeltaTest, HeroPackageFollowsAddModifyAndDelete) {
  AddHeroes({playertest::Hero(1, 10001, 5, 100)});
  SetTeam({playertest::TeamEntry(0, 1, 0)});
  recorder.events.clear();  // the team's own power
  struct Step {
    const char* name;
    const char* notify;
    std::vector<int32_t> positions;  // in the package afterwards
    std::vector<int32_t> fresh;      // newHeroPos afterwards
    // A running total, not a count per step: it rises to 1 when the team's hero at position 1
    // changes and stays 1 after the delete. The change to position 9, which is not in the team,
    // leaves it at 0.
    int powers;                      // power recomputations so far
  } steps[] = {
      {"add a new hero", "notify { type: E_NOTIFY_ADD hero { pack_pos: 9 base_info { hero_id: 10002 hero_level: 1 } } }",
       {1, 9}, {9}, 0},
      {"add to a taken position changes nothing",
       "notify { type: E_NOTIFY_ADD hero { pack_pos: 9 base_info { hero_id: 10001 hero_level: 7 } } }", {1, 9}, {9}, 0},
      {"modify only the fight numbers", "notify { type: E_NOTIFY_MODIFY hero { pack_pos: 9 fight_info { power: 77 } } }",
       {1, 9}, {9}, 0},
      {"modify an absent position adds it, not as new",
       "notify { type: E_NOTIFY_MODIFY hero { pack_pos: 12 base_info { hero_id: 10001 } } }", {1, 9, 12}, {9}, 0},
      {"delete an absent position", "notify { type: E_NOTIFY_DELETE hero { pack_pos: 30 } }", {1, 9, 12}, {9}, 0},
      {"a team hero's change recomputes the power",
       "notify { type: E_NOTIFY_MODIFY hero { pack_pos: 1 fight_info { power: 150 } } }", {1, 9, 12}, {9}, 1},
      {"delete", "notify { type: E_NOTIFY_DELETE hero { pack_pos: 9 } }", {1, 12}, {9}, 1},
  };
  int messages = 0;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    Receive(2055, step.notify);
    ++messages;
    std::vector<int32_t> positions;
    for (const auto& [pos, hero] : player().heroPackage) positions.push_back(pos);
    // Sorted so that the check does not depend on the order in which the package is walked.
    std::sort(positions.begin(), positions.end());
    EXPECT_EQ(positions, step.positions);
    EXPECT_EQ(player().newHeroPos, step.fresh);
    // The bag event comes once per message, even for one that changes nothing, such as the delete
    // of position 30.
    EXPECT_EQ(Count(MsgID::HERO_BAG_UPDATE), messages);
    EXPECT_EQ(Count(MsgID::UPDATE_PLAYER_POWER), step.powers);
  }
  // Position 12 came in through a modify and must outlast the delete of position 9.
  const module_hero::PBHero* kept = player().getHeroPkgInfoAt(12);
  ASSERT_NE(kept, nullptr);
  const module_hero::PBHero* own = player().getHeroPkgInfoAt(1);
  ASSERT_NE(own, nullptr);
  // The modify sent fight_info alone, so level 5 from the setup must remain while the power
  // becomes 150.
  EXPECT_EQ(own->base_info().hero_level(), 5) << "a modify without base_info keeps it";
  EXPECT_EQ(own->fight_info().power(), 150);
}

// One message mixes entries for two packages, so it shows that each entry is sorted by its pack
// type and that a delete of an absent soul does no harm to the entries after it.
TEST_F(InventoryDeltaTest, SoulEntriesLeaveTheBagAndTheBagGetsTheRest) {
  FillBag({playertest::Grid(1, 2001, 3)});
  player().soulPackage.Add(5, std::make_shared<module_props::PBPropsGrid2>(playertest::Grid(5, 4001, 2)));
  // A bag add, a soul modify, a bag delete, a soul delete of an absent key, a soul add.
  Receive(6147, R"(
    props_list { type: E_NOTIFY_ADD pack_type: 8 props { pos: 2 props { props_info { props_id: 2002 props_info_id: 2002 props_num: 1 } } } }
    props_list { type: E_NOTIFY_MODIFY pack_type: 2 props { pos: 5 props { props_info { props_id: 4001 props_num: 9 } } } }
    props_list { type: E_NOTIFY_DELETE pack_type: 8 props { pos: 1 } }
    props_list { type: E_NOTIFY_DELETE pack_type: 2 props { pos: 40 } }
    props_list { type: E_NOTIFY_ADD pack_type: 2 props { pos: 6 props { props_info { props_id: 4002 props_num: 1 } } } })");
  // Five entries in one message give a single update event.
  ASSERT_EQ(Count(MsgID::PACK_UPDATE), 1);
  auto changes = recorder.events.front().second->getValue<ItemChangeList>("ChangeList");
  // The three soul entries are missing from the list. The add is {1, 2, 2002} and the delete {3,
  // 1, 2001}: kind, position, item id. The delete entry itself carries no id, so 2001 has to come
  // from the grid that was held.
  EXPECT_EQ(changes, (ItemChangeList{{1, 2, 2002}, {3, 1, 2001}}));
  EXPECT_EQ(pack().GetPropByPos(1), nullptr);
  ASSERT_NE(pack().GetPropByPos(2), nullptr);
  GridPtr* modified = player().soulPackage.Find(5);
  ASSERT_NE(modified, nullptr);
  EXPECT_EQ((*modified)->props().props_info().props_num(), 9) << "a modify replaces the whole grid";
  EXPECT_TRUE(player().soulPackage.ContainsKey(6));
  EXPECT_FALSE(player().soulPackage.ContainsKey(40));
  // Position 5 was there before and 6 was added; the delete of 40 must not leave an entry behind.
  EXPECT_EQ(player().soulPackage.Count(), 2u);
}

TEST_F(InventoryDeltaTest, TeamRepliesRecomputeThePowerEachTime) {
  AddHeroes({playertest::Hero(1, 10001, 5, 100), playertest::Hero(2, 10002, 5, 50)});
  SetTeam({playertest::TeamEntry(0, 1, 0)});
  // Drops the events of the setup, so the counts below start from the first reply.
  recorder.events.clear();
  Receive(2050, "hero_team { hero_team { team_pos: 0 pack_pos: 1 } hero_team { team_pos: 1 pack_pos: 2 } }");
  EXPECT_EQ(Count(MsgID::UPDATE_PLAYER_POWER), 1);
  // The lookup goes from package position to team position: the hero at package position 2 stands
  // at team position 1.
  EXPECT_EQ(player().heroTeam->getTeamIndex(2), 1);
  // A second message id with the same kind of team list; it must recompute the power as well.
  Receive(2054, "hero_team { hero_team { team_pos: 0 pack_pos: 2 } }");
  EXPECT_EQ(Count(MsgID::UPDATE_PLAYER_POWER), 2);
  // Package position 2 has taken team position 0 from package position 1, which is now in no team
  // place, hence -1.
  EXPECT_EQ(player().heroTeam->getTeamIndex(1), -1);
}

TEST_F(InventoryDeltaTest, BondTipsFollowEachOtherAtOnePointTwoSeconds) {
  AddHeroes({playertest::Hero(1, 10001), playertest::Hero(2, 10002)});
  SetTeam({playertest::TeamEntry(0, 1, 0), playertest::TeamEntry(1, 2, 1)});
  // Differs from the table's "Mei", so the tip shows which of the two names was used.
  player().roleName = "Queen";
  recorder.events.clear();
  // Four bonds are sent but three tips are due: series 99 has no row. The equip and keepsake bonds
  // share series 6 and give the same text twice.
  Receive(2092, R"(
    join_notify { team_pos: 0 hero_pos: 1 show_join { join_list { join_series_id: 4 join_type: E_HERO_JOIN } } }
    join_notify { team_pos: 6 hero_pos: 2 show_join { join_list { join_series_id: 6 join_type: E_EQUIP_JOIN }
                                                      join_list { join_series_id: 99 join_type: E_HERO_JOIN }
                                                      join_list { join_series_id: 6 join_type: E_KEEPSAKE_JOIN } } })");
  // Posted through the bus's delayed send: none inside the handler.
  EXPECT_EQ(Count(MsgID::TEAM_JOIN_NOTIFY), 0);
  std::vector<std::pair<float, std::string>> seen;
  float now = 0;
  // 40 frames of 0.1 seconds make 4 seconds, well past the last tip at 2.4.
  for (int i = 0; i < 40; ++i) {
    world.Frame(0.1f);
    now += 0.1f;
    // Stamps the events that came in during this frame with its time.
    while (seen.size() < recorder.events.size()) {
      const auto& e = recorder.events[seen.size()];
      // Another event would be kept as an empty text, so it would upset the count of three instead
      // of going unnoticed.
      seen.emplace_back(now, e.first == MsgID::TEAM_JOIN_NOTIFY ? e.second->getValue<std::string>("content") : "");
    }
  }
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].second, "<3>Queen:Court:Atk +10%") << "position 1 is the role's own hero";
  EXPECT_EQ(seen[1].second, "<4>Zhao:Blades:Atk +5%");
  EXPECT_EQ(seen[2].second, "<4>Zhao:Blades:Atk +5%");
  // A delay of 0 still waits for the next frame, so the first tip is seen at 0.1.
  EXPECT_NEAR(seen[0].first, 0.1f, 1e-3);
  // A tip can arrive only on a frame, so the gap may be off by one frame of 0.1; the extra 1e-3
  // takes up float rounding.
  EXPECT_NEAR(seen[1].first - seen[0].first, 1.2f, 0.1f + 1e-3);
  // Measured from the first tip and not the second, so the rounding of two gaps does not add up.
  EXPECT_NEAR(seen[2].first - seen[0].first, 2.4f, 0.1f + 1e-3);
}

// The first entry's hero has a row and the second's, id 55555, has none.
TEST_F(InventoryDeltaTest, AHeroWithoutATableRowCancelsEveryTip) {
  AddHeroes({playertest::Hero(1, 10001), playertest::Hero(3, 55555)});
  SetTeam({playertest::TeamEntry(0, 1, 0)});
  Receive(2092, R"(
    join_notify { team_pos: 0 hero_pos: 1 show_join { join_list { join_series_id: 4 } } }
    join_notify { team_pos: 1 hero_pos: 3 show_join { join_list { join_series_id: 4 } } })");
  // Tips are sent with a delay, so a count right after the message would be 0 in any case. Four
  // seconds give a wrongly queued tip time to arrive.
  world.Frames(40, 0.1f);
  EXPECT_EQ(Count(MsgID::TEAM_JOIN_NOTIFY), 0);
}


// The jewel rules differ from the hero rules: a modify of an absent jewel adds nothing, while a
// modify of an absent hero adds it. As above, the steps build on each other.
TEST_F(InventoryDeltaTest, JewelPackageAndSlotsFollowInlayAndRemoval) {
  SetTeam({playertest::TeamEntry(0, 1, 0)});
  net::BusRecorder changes({MsgID::JEWEL_CHANGE_REFRESH});
  struct Step {
    const char* name;
    // Both ids used here bring a jewel_notify and are expected to treat it alike.
    uint16_t id;
    const char* reply;
    std::vector<int32_t> positions;  // in the jewel package afterwards
    // Follows the props_index part of a notice, not the package. It becomes 5 with the inlay and
    // stays 5 after the jewel at position 5 is deleted, since that notice has no props_index.
    int32_t slotPos;                 // what team position 0 holds in jewel slot 1 (-1: nothing)
    // Tells an add from a modify: the add with 4 leaves the held 1, and the modify with 4 replaces
    // it.
    int32_t numAt5;                  // props_num of position 5 (-1: absent)
  } steps[] = {
      {"a new jewel", 15366,
       "jewel_notify { pack_props { type: E_NOTIFY_ADD props { pos: 5 props { props_info { props_num: 1 } } } } }", {5},
       -1, 1},
      {"an add for a held position leaves the held jewel", 15366,
       "jewel_notify { pack_props { type: E_NOTIFY_ADD props { pos: 5 props { props_info { props_num: 4 } } } } }", {5},
       -1, 1},
      {"a modify takes the new contents", 15366,
       "jewel_notify { pack_props { type: E_NOTIFY_MODIFY props { pos: 5 props { props_info { props_num: 4 } } } } }",
       {5}, -1, 4},
      {"a modify of an absent position adds nothing", 15364,
       "jewel_notify { pack_props { type: E_NOTIFY_MODIFY props { pos: 8 props { props_info { props_num: 2 } } } } }",
       {5}, -1, 4},
      {"inlaid into slot 1", 15364,
       "jewel_notify { team_pos: 0 pack_props { type: E_NOTIFY_MODIFY props { pos: 5 props { props_info { props_num: 3 } } } } "
       "props_index { props_index { props_index: 1 props_pos: 5 } } }",
       {5}, 5, 3},
      {"a delete", 15366, "jewel_notify { pack_props { type: E_NOTIFY_DELETE props { pos: 5 } } }", {}, 5, -1},
      {"without a notice nothing changes", 15366, "", {}, 5, -1},
  };
  int posted = 0;
  const module_props::PBPropsGrid2* first = nullptr;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    Receive(step.id, step.reply);
    // The empty reply has no jewel_notify, so it must post no event. The other steps post one
    // each, even the modify that finds nothing.
    if (std::string(step.reply).size() > 0) ++posted;
    std::vector<int32_t> positions;
    for (const auto& [pos, grid] : player().jewelPackage) positions.push_back(pos);
    // Not sorted as in the hero test, because no step expects more than one position.
    EXPECT_EQ(positions, step.positions);
    EXPECT_EQ(player().equipTeam->getJewelPackPosAtTeamPos(0, 1), step.slotPos);
    GridPtr* at5 = player().jewelPackage.Find(5);
    EXPECT_EQ(at5 ? (*at5)->props().props_info().props_num() : -1, step.numAt5);
    // Remembers the object stored by the first step, for comparison in the later ones.
    if (at5 && !first) first = at5->get();
    if (at5) {
      // A modify must write into the held grid and not put a new one in its place, so that whoever
      // holds the pointer sees the new contents.
      EXPECT_EQ(at5->get(), first) << "the stored grid object stays";
    }
    EXPECT_EQ(static_cast<int>(changes.events.size()), posted);
  }
}

TEST_F(InventoryDeltaTest, EquipmentSlotsFollowTheWearReplies) {
  // Team position 0 starts with package position 4 in equipment slot 1.
  SetTeam({playertest::TeamEntry(0, 1, 0, {{1, 4}})});
  net::BusRecorder changes({MsgID::EQUIP_CHANGE_REFRESH});
  EXPECT_EQ(player().equipTeam->getEquipPackPosAtTeamPos(0, 1), 4);
  Receive(2085, "team_props_list { team_pos: 0 props_type: 1 hero_props { props_index: 1 props_pos: 7 } }");
  EXPECT_EQ(player().equipTeam->getEquipPackPosAtTeamPos(0, 1), 7);
  // The lookup from the other side must forget the old piece: package position 4 is no longer worn
  // by anyone.
  EXPECT_EQ(player().equipTeam->getEquipTeamPosAtPackPos(4), -1);
  // The same slot index but props_type 2, so position 9 must not replace the 7 in the equipment
  // slot.
  Receive(2085, "team_props_list { team_pos: 0 props_type: 2 hero_props { props_index: 1 props_pos: 9 } }");
  EXPECT_EQ(player().equipTeam->getEquipPackPosAtTeamPos(0, 1), 7) << "keepsake entries are not equipment";
  // Both replies post the refresh, including the one that leaves the equipment alone.
  EXPECT_EQ(changes.events.size(), 2u);
}

}  // namespace
}  // namespace handlertest
