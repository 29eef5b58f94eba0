/*
 * Checks the battle and support team snapshots built from server messages, then the bond notice
 * and the support advice that work on the player's current team. The first four tests construct a
 * snapshot straight from a list; the last two go through SetTeam, because PlayerMessages and
 * canSupport take no team argument. The expected series rest on the four heroes that SetUp places
 * at pack positions 1 to 4.
 */
#include "player/model/hero_team.h"

#include <gtest/gtest.h>

#include "kungfuexam/module_kungfuexam.pb.h"
#include "player/player_messages.h"
#include "player/player_test_support.h"

namespace {

using playertest::Hero;
using playertest::TeamEntry;

class HeroTeamTest : public playertest::PlayerTest {
 protected:
  void SetUp() override {
    // Heroes 300001 and 300002 share series 11, which tells a list of distinct series from one
    // entry per hero.
    AddRows(ConfigFile::hero_config,
            "row { HeroId: 300001 SeriesId: 11 } row { HeroId: 300002 SeriesId: 11 }"
            "row { HeroId: 300003 SeriesId: 12 } row { HeroId: 300004 SeriesId: 13 }");
    // The advice test probes this level from both sides, with 19 and 20.
    AddRows(ConfigFile::module_unlock_config, "row { ModuleKey: \"TeamPos_Pos7\" OpenLevel: 20 }");
    OpenTables();
    AddHeroes({Hero(1, 300001), Hero(2, 300002), Hero(3, 300003), Hero(4, 300004)});
  }
  static module_hero::PBHeroTeamList List(const std::vector<module_hero::PBHeroTeam>& entries) {
    module_hero::PBHeroTeamList list;
    for (const auto& e : entries) *list.add_hero_team() = e;
    return list;
  }
};

TEST_F(HeroTeamTest, PositionsSquaresAndSeriesOfTheBattleTeam) {
  // TeamEntry takes team position, pack position and square. Squares 3, 0 and 1 are taken, so the
  // search for -1 stops at square 2, while getTeamIndex refuses -1 although team positions 3 to 5
  // are empty.
  const module_hero::PBHeroTeamList list = List({TeamEntry(0, 1, 3), TeamEntry(1, 2, 0), TeamEntry(2, 3, 1)});
  const HeroTeam team(&list);
  EXPECT_EQ(team.heros(), 3);
  EXPECT_EQ(team.GetTeamHeroList(), std::vector<int32_t>({1, 2, 3}));
  EXPECT_EQ(team.getHeroPosAtTeamIndex(4), -1);
  EXPECT_EQ(team.getHeroPosAtSquareIndex(3), 1);
  EXPECT_EQ(team.getTeamIndex(3), 2);
  EXPECT_EQ(team.getTeamIndex(-1), -1);
  EXPECT_EQ(team.getTeamIndex(0), -1);
  EXPECT_EQ(team.getSquareIndex(-1), 2);
  // Two heroes of series 11 give one series id.
  EXPECT_EQ(team.TeamSeriesIds(), std::vector<int32_t>({11, 12}));
  EXPECT_EQ(team.getHeroPosAtTeamIndex(-1), -1);
  EXPECT_EQ(team.getHeroPosAtTeamIndex(6), -1);
  EXPECT_EQ(team.getJoinListAtTeamIndex(0), nullptr);
}

TEST_F(HeroTeamTest, EntriesOutsideTheSixPositionsAreSkippedAndLogged) {
  // Position and square of an entry are judged apart: hero 1 loses its position but keeps square
  // 0, hero 2 keeps position 1 without a square, and hero 3 loses both. That makes 1 + 1 + 2 = 4
  // log lines.
  const module_hero::PBHeroTeamList list = List({TeamEntry(6, 1, 0), TeamEntry(1, 2, -1), TeamEntry(-1, 3, 9)});
  const HeroTeam team(&list);
  EXPECT_EQ(team.GetTeamHeroList(), std::vector<int32_t>({2}));
  EXPECT_EQ(team.getHeroPosAtSquareIndex(0), 1);
  EXPECT_EQ(team.getSquareIndex(2), -1);
  EXPECT_EQ(errorsLogged("is outside 0..5"), 4);
}

TEST_F(HeroTeamTest, TheKungfuTeamHasNoBondsAndNoCount) {
  module_kungfuexam::PBKungfuSquareList list;
  module_kungfuexam::PBKungfuSquare* square = list.add_square_list();
  square->set_hero_index(2);
  square->set_square_index(5);
  square->set_pack_pos(4);
  const HeroTeam team(&list);
  // The count stays 0 even with a hero placed, so it can't serve as a test for an empty line-up
  // here.
  EXPECT_EQ(team.heros(), 0);
  EXPECT_EQ(team.getHeroPosAtTeamIndex(2), 4);
  EXPECT_EQ(team.getHeroPosAtSquareIndex(5), 4);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(team.getJoinListAtTeamIndex(i), nullptr);
}

TEST_F(HeroTeamTest, TheSupportTeamFindsTheFirstEmptyPosition) {
  module_hero::PBHeroSupportTeamList list;
  module_hero::PBHeroSupportTeam* entry = list.add_support_team();
  entry->set_team_pos(0);
  entry->set_pack_pos(4);
  const HeroSupportTeam team(&list);
  EXPECT_EQ(team.supports(), 1);
  EXPECT_EQ(team.getTeamIndex(-1), 1);
  EXPECT_EQ(team.GetSupportHeroTeamList(), std::vector<int32_t>({4}));
  EXPECT_EQ(team.SupportSeriesIDs(), std::vector<int32_t>({13}));
}

TEST_F(HeroTeamTest, TheBondNoticeReplacesTheBondsOfListedPositions) {
  SetTeam({TeamEntry(0, 1, 0), TeamEntry(1, 2, 1)});
  module_hero::PBMsgJoinNotify notify;
  module_hero::PBJoinNotifyInfo* entry = notify.add_join_notify();
  entry->set_team_pos(1);
  entry->mutable_join_list()->add_join_list()->set_join_series_id(77);
  // Position 8 lies outside the team; the valid entry before it must still take effect.
  notify.add_join_notify()->set_team_pos(8);
  PlayerMessages::OnJoinNotify(notify);
  const module_hero::PBJoinList* bonds = player().heroTeam->getJoinListAtTeamIndex(1);
  ASSERT_NE(bonds, nullptr);
  ASSERT_EQ(bonds->join_list_size(), 1);
  EXPECT_EQ(bonds->join_list(0).join_series_id(), 77);
}

TEST_F(HeroTeamTest, SupportAdviceNeedsTheLevelAFreeHeroAndAnIdleBondedSeries) {
  struct Row {
    const char* name;
    int32_t level;
    std::vector<module_hero::PBHeroTeam> team;
    std::vector<HeroJoinAdviceData> advice;
    bool expected;
  };
  // Each false row breaks one condition and keeps the others met. In the last row the advice still
  // calls the hero idle, so only the lack of a free hero can give false.
  const std::vector<Row> rows = {
      {"below the open level", 19, {TeamEntry(0, 1, 0)}, {{300003, HeroStatus::Idle, {}}}, false},
      {"an idle hero's series is advised", 20, {TeamEntry(0, 1, 0)}, {{300003, HeroStatus::Idle, {}}}, true},
      {"an advised hero already in a team does not count", 20, {TeamEntry(0, 1, 0)},
       {{300003, HeroStatus::Team, {}}}, false},
      {"every owned hero stands in the battle team", 20,
       {TeamEntry(0, 1, 0), TeamEntry(1, 2, 1), TeamEntry(2, 3, 2), TeamEntry(3, 4, 3)},
       {{300003, HeroStatus::Idle, {}}}, false},
  };
  for (const Row& row : rows) {
    player().level = row.level;
    SetTeam(row.team);
    features->advice = row.advice;
    EXPECT_EQ(HeroSupportTeam::canSupport(), row.expected) << row.name;
  }
}

}  // namespace
