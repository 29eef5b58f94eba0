#include "team/bond_calc.h"

#include <gtest/gtest.h>

#include <tuple>

#include "hero/partner_test_support.h"
#include "player/model/hero_team.h"

namespace {

// The partner collection: Mei (pack 1, the role's hero) and Zhao in the team,
// Gao in the support team, Lin, Hua and Lan idle. A fourth bond of Zhao's
// series names the role's series 3002 and Hua.
class BondCalcTest : public partnertest::Scene {
 protected:
  BondCalcTest() {
    AddRows(ConfigFile::hero_join_series_config,
            "row { JoinSeriesId: 9210001 JoinName: \"Role\" HeroSeriesIds: 3002 HeroSeriesIds: 4 TotalDesc: \"x\" }\n");
    AddRows(ConfigFile::hero_series_config, "row { HeroSeriesId: 9210002 HeroJoins: 9210001 }\n");
    AddRows(ConfigFile::hero_config, "row { HeroId: 9210003 HeroName: \"Shen\" SeriesId: 9210002 Color: 3 }\n");
    // Qiu's series names a bond without a row before the Guard bond.
    AddRows(ConfigFile::hero_series_config, "row { HeroSeriesId: 9210004 HeroJoins: 9210099 HeroJoins: 2 }\n");
    AddRows(ConfigFile::hero_config, "row { HeroId: 9210005 HeroName: \"Qiu\" SeriesId: 9210004 }\n");
    OpenPartnerTables();
    Collection({1, 2}, {5});
  }
  static module_hero::PBJoin Join(int id, module_hero::E_JOIN_TYPE type, std::vector<int> ids) {
    module_hero::PBJoin j;
    j.set_join_series_id(id);
    j.set_join_type(type);
    for (int i : ids) j.add_join_id(i);
    return j;
  }
  void Report(int teamPos, const std::vector<module_hero::PBJoin>& joins) {
    module_hero::PBJoinList list;
    for (const auto& j : joins) *list.add_join_list() = j;
    ASSERT_TRUE(player().heroTeam->SetJoinListAt(teamPos, list));
  }
  using JoinRow = std::tuple<int, int, int>;  // id, type, number of join ids
  static std::vector<JoinRow> Rows(const HeroTeamJoinData& d) {
    std::vector<JoinRow> out;
    for (const auto& j : d.joinList) out.emplace_back(j.join_series_id(), j.join_type(), j.join_id_size());
    return out;
  }
};

TEST_F(BondCalcTest, ServerListsBecomeEveryBondOfEachPositionInConfigOrder) {
  struct Case {
    const char* what;
    std::vector<module_hero::PBJoin> reported;
    std::vector<JoinRow> mei;
  };
  const Case cases[] = {
      {"an empty list: all inactive, hero bonds first", {}, {{1, 1, 0}, {3, 1, 0}, {1, 2, 0}}},
      {"a reported hero bond keeps its members",
       {Join(3, module_hero::E_HERO_JOIN, {10001, 10005})},
       {{1, 1, 0}, {3, 1, 2}, {1, 2, 0}}},
      // The same id in the two tables: each bond finds its own record.
      {"a reported equipment bond is made active",
       {Join(1, module_hero::E_EQUIP_JOIN, {}), Join(1, module_hero::E_HERO_JOIN, {10001})},
       {{1, 1, 1}, {3, 1, 0}, {1, 2, 1}}},
  };
  for (const Case& c : cases) {
    Report(0, c.reported);
    const std::vector<HeroTeamJoinData> datas = HeroJoinCalc::GetHeroTeamJoinDatas();
    ASSERT_EQ(datas.size(), 2u) << c.what;
    EXPECT_EQ(datas[0].heroPos, 1) << c.what;
    EXPECT_EQ(datas[0].heroId, 10001) << c.what;
    EXPECT_EQ(Rows(datas[0]), c.mei) << c.what;
    EXPECT_EQ(Rows(datas[1]), (std::vector<JoinRow>{{2, 1, 0}})) << c.what;
  }
}

TEST_F(BondCalcTest, FormatJoinDataLogsMissingListsAndRepeatedBonds) {
  {
    engine::LogCapture log;
    EXPECT_FALSE(HeroJoinCalc::FormatJoinData(nullptr).has_value());
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "Team member PBJoinList is null."));
  }
  module_hero::PBJoinList list;
  EXPECT_FALSE(HeroJoinCalc::FormatJoinData(&list).has_value());
  *list.add_join_list() = Join(2, module_hero::E_HERO_JOIN, {7});
  *list.add_join_list() = Join(2, module_hero::E_HERO_JOIN, {});
  engine::LogCapture log;
  const auto map = HeroJoinCalc::FormatJoinData(&list);
  ASSERT_TRUE(map.has_value());
  ASSERT_EQ(map->size(), 1u);
  EXPECT_EQ(map->at(HeroJoinCalc::KeyOf(2, true)).join_id_size(), 1);  // the first record stays
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "Team member PBJoin.join_series_id error."));
}

TEST_F(BondCalcTest, SeriesMapsOfTheTeamsAndThePackage) {
  auto keys = [](const SeriesHeroMap& m) {
    std::vector<std::pair<int, int>> out;
    for (const auto& [k, v] : m) out.emplace_back(k, v);
    return out;
  };
  EXPECT_EQ(keys(HeroJoinCalc::GetTeamHerosDict()),
            (std::vector<std::pair<int, int>>{{3001, 10001}, {3002, 10001}, {1, 10001}, {2, 10002}}));
  EXPECT_EQ(keys(HeroJoinCalc::GetSupportHerosDict()), (std::vector<std::pair<int, int>>{{5, 10005}}));
  // A second hero of a series met later does not replace the first.
  AddHeroes({playertest::Hero(7, 10002, 5, 10)});
  const SeriesHeroMap pack = HeroJoinCalc::GetPackHerosDict();
  EXPECT_EQ(pack.Count(), 6u);
  ASSERT_NE(pack.Find(2), nullptr);
  EXPECT_EQ(*pack.Find(2), 10002);
}

TEST_F(BondCalcTest, AdviceGivesTheStatusOfEachMissingSeries) {
  struct Row {
    int heroId;
    HeroStatus status;
    std::vector<int32_t> heroIds;
  };
  auto check = [](const std::vector<Row>& expected, const char* what) {
    const std::vector<HeroJoinAdviceData> advice = HeroJoinCalc::GetHeroJoinAdviceDatas();
    ASSERT_EQ(advice.size(), expected.size()) << what;
    for (size_t i = 0; i < advice.size(); ++i) {
      EXPECT_EQ(advice[i].heroId, expected[i].heroId) << what << " " << i;
      EXPECT_EQ(advice[i].status, expected[i].status) << what << " " << i;
      EXPECT_EQ(advice[i].heroIds, expected[i].heroIds) << what << " " << i;
    }
  };
  // Series 7 is named by both team heroes and listed once with both; Gao
  // stands in the support team, Lin is idle, An and Yan are not owned.
  check({{10007, HeroStatus::NotGain, {10001, 10002}},
         {10005, HeroStatus::SupportTeam, {10001}},
         {10003, HeroStatus::Idle, {10002}},
         {10008, HeroStatus::NotGain, {10002}}},
        "Mei and Zhao");
  // Shen's bond names the role's series 3002, which the role's hero fills:
  // of it only Hua is missing; Zhao, out of the team now, is idle.
  AddHeroes({playertest::Hero(7, 9210003, 5, 10)});
  SetTeam({playertest::TeamEntry(0, 1, 0), playertest::TeamEntry(1, 7, 1)});
  check({{10002, HeroStatus::Idle, {10001}},
         {10007, HeroStatus::NotGain, {10001}},
         {10005, HeroStatus::SupportTeam, {10001}},
         {10004, HeroStatus::Idle, {9210003}}},
        "Mei and Shen");
  SetTeam({});
  check({}, "no team");
}

TEST_F(BondCalcTest, BondDetailsOfAHeroWithItsActiveBonds) {
  Report(0, {Join(3, module_hero::E_HERO_JOIN, {10005}), Join(1, module_hero::E_EQUIP_JOIN, {})});
  // The equipment bond shares its id with the Court hero bond, which stays inactive.
  const BondCalc::ActiveBonds active = BondCalc::ActiveJoinIds(1);
  EXPECT_EQ(active.heroBonds, (std::vector<int32_t>{3}));
  EXPECT_EQ(active.equipBonds, (std::vector<int32_t>{1}));
  EXPECT_TRUE(BondCalc::ActiveJoinIds(3).heroBonds.empty());  // Lin stands in no position
  const auto details = BondCalc::HeroBondDetails(10001, active);
  ASSERT_TRUE(details.has_value());
  ASSERT_EQ(details->size(), 3u);
  const JoinDetailData& court = (*details)[0];
  EXPECT_TRUE(court.IsHeros);
  EXPECT_FALSE(court.IsActive);
  EXPECT_EQ(court.mTitle, "Court");
  EXPECT_EQ(court.mDes, "atk");
  EXPECT_EQ(court.mHeroOrItems, (std::vector<int32_t>{10001, 10002, 10007}));
  EXPECT_TRUE((*details)[1].IsActive);
  EXPECT_FALSE((*details)[2].IsHeros);
  EXPECT_TRUE((*details)[2].IsActive);
  EXPECT_EQ((*details)[2].mTitle, "Blades");
  EXPECT_FALSE(BondCalc::HeroBondDetails(424242, active).has_value());
  // Member cards of the inactive Court bond: Mei and Zhao stand in the team, An does not.
  EXPECT_TRUE(BondCalc::MemberValid(court, 10002));
  EXPECT_FALSE(BondCalc::MemberValid(court, 10007));
  EXPECT_FALSE(BondCalc::MemberValid(court, 424242));
  JoinDetailData equip = (*details)[2];
  EXPECT_TRUE(BondCalc::MemberValid(equip, 0));
  equip.IsActive = false;
  EXPECT_FALSE(BondCalc::MemberValid(equip, 0));
}

TEST_F(BondCalcTest, UnknownBondsKeepTheirPlaceOrAreLeftOut) {
  const auto kept = BondCalc::HeroBondDetails(9210005, BondCalc::ActiveBonds{});
  ASSERT_TRUE(kept.has_value());
  ASSERT_EQ(kept->size(), 2u);
  EXPECT_TRUE((*kept)[0].mTitle.empty());
  EXPECT_TRUE((*kept)[0].mHeroOrItems.empty());
  EXPECT_FALSE((*kept)[0].IsActive);
  EXPECT_EQ((*kept)[1].mTitle, "Guard");
  const auto shown = BondCalc::HeroBondDetails(9210005, BondCalc::ActiveBonds{}, false);
  ASSERT_TRUE(shown.has_value());
  ASSERT_EQ(shown->size(), 1u);
  EXPECT_EQ((*shown)[0].mTitle, "Guard");
}

}  // namespace
