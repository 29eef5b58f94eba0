/*
 * Checks the bond, talent, orientation and face tables against a small pack of text rows. SetUp
 * fills the tables first and then lets Read create the wrappers, because bond entries and face ids
 * are loaded while their wrappers start up. The counters for lookups, whole reads and logged
 * errors show which answers came from a cache and which went back to the table.
 */
#include "config/tables/hero_bond.h"

#include "config/config_test_support.h"

namespace {

class HeroBondTest : public WrapperTest {
 protected:
  void SetUp() override {
    AddRows(ConfigFile::hero_join_series_config, R"(
      row { JoinSeriesId: 5 IsCombine: 1 JoinName: "Sisters" HeroSeriesIds: 1 HeroSeriesIds: 2 TotalDesc: "all up" })");
    // A row of series 6 sits between the two entries of series 5, so both the grouping and the
    // order within a group are put to the test.
    AddRows(ConfigFile::hero_join_config, R"(
      row { HeroJoinSeriesId: 5 HeroJoinId: 10001 HeroJoinDesc: "first" }
      row { HeroJoinSeriesId: 6 HeroJoinId: 10002 HeroJoinDesc: "other series" }
      row { HeroJoinSeriesId: 5 HeroJoinId: 10003 HeroJoinDesc: "second" })");
    AddRows(ConfigFile::talent_config, R"(row { TalentId: 3 TalentName: "Brave" Desc: "attack up" })");
    AddRows(ConfigFile::hero_orientation_config, R"(
      row { OrientationId: 2 OritationName: "Healer" OrientationIcon: "heal" OrientationDetail: "heals" })");
    AddRows(ConfigFile::hero_face_config, R"(row { faceId: 4 } row { faceId: 1 } row { faceId: 9 })");
    Read({WRAPPER_ENTRY(HeroTalentConfig), WRAPPER_ENTRY(HeroJoinSeriesConfig), WRAPPER_ENTRY(HeroOrientationConfig),
          WRAPPER_ENTRY(HeroJoinConfig), WRAPPER_ENTRY(HeroFaceConfig)});
  }
};

TEST_F(HeroBondTest, BondSeriesRowAndMissingSeriesLoggedOnce) {
  const config::hero_join_series_config* sisters = Proto<HeroJoinSeriesConfig>().GetHeroJoinSeriesData(5);
  ASSERT_TRUE(sisters);
  EXPECT_EQ(sisters->joinname(), "Sisters");
  EXPECT_EQ(sisters->heroseriesids_size(), 2);
  const config::hero_join_series_config* missing = Proto<HeroJoinSeriesConfig>().GetHeroJoinSeriesData(7);
  ASSERT_TRUE(missing);
  EXPECT_EQ(missing->joinseriesid(), 0);
  EXPECT_EQ(missing->heroseriesids_size(), 0);
  EXPECT_EQ(Proto<HeroJoinSeriesConfig>().GetHeroJoinSeriesData(7), missing);
  EXPECT_EQ(errorsLogged("Can not find the hero_join_series_config : 7"), 1);
  // One lookup for 5 and one for 7: the second request for 7 gets the stored empty row.
  EXPECT_EQ(lookups(ConfigFile::hero_join_series_config), 2);
}

TEST_F(HeroBondTest, BondEntriesBySeriesInTableOrder) {
  HeroJoinConfig& joins = Proto<HeroJoinConfig>();
  // Counted before any getter is called, so the read belongs to start-up.
  EXPECT_EQ(wholeReads(ConfigFile::hero_join_config), 1);
  const auto* list = joins.GetHeroJoinDataList(5);
  ASSERT_TRUE(list);
  ASSERT_EQ(list->size(), 2u);
  EXPECT_EQ((*list)[0]->JoinDesc, "first");
  EXPECT_EQ((*list)[1]->JoinDesc, "second");
  EXPECT_EQ(joins.GetHeroJoinDataList(8), nullptr);
  EXPECT_EQ(errorsLogged("HeroJoinConfig do not contain series id : 8"), 1);
}

TEST_F(HeroBondTest, MissingBondEntryIsNoneNotAnotherEntry) {
  HeroJoinConfig& joins = Proto<HeroJoinConfig>();
  ASSERT_TRUE(joins.GetHeroJoinData(10002));
  // Entries are found by their own id whatever their series, here 6 instead of 5.
  EXPECT_EQ(joins.GetHeroJoinData(10002)->JoinSeriesId, 6);
  EXPECT_EQ(joins.GetHeroJoinData(42), nullptr);
  EXPECT_EQ(errorsLogged("HeroJoinConfig don't contain join id : 42"), 1);
}

TEST_F(HeroBondTest, TalentAndOrientation) {
  const HeroTalentConfigData* talent = Proto<HeroTalentConfig>().getHeroTalentData(3);
  ASSERT_TRUE(talent);
  EXPECT_EQ(talent->talentName, "Brave");
  EXPECT_EQ(Proto<HeroTalentConfig>().getHeroTalentData(3), talent);
  EXPECT_EQ(Proto<HeroTalentConfig>().getHeroTalentData(4), nullptr);
  EXPECT_EQ(Proto<HeroTalentConfig>().getHeroTalentData(4), nullptr);
  // Talent 3 is looked up once and then cached. Nothing is remembered for the missing 4, so both
  // of its requests count: 1 + 2 = 3.
  EXPECT_EQ(lookups(ConfigFile::talent_config), 3);
  const HeroOrientationConfigData* healer = Proto<HeroOrientationConfig>().getHeroOrientationConfigData(2);
  ASSERT_TRUE(healer);
  EXPECT_EQ(healer->orientationName, "Healer");
  EXPECT_EQ(healer->orientationIcon, "heal");
  EXPECT_EQ(Proto<HeroOrientationConfig>().getHeroOrientationConfigData(2), healer);
  EXPECT_EQ(reads(ConfigFile::hero_orientation_config), 1);
}

TEST_F(HeroBondTest, FaceIdsInTableOrderAsOneList) {
  const auto& faces = Proto<HeroFaceConfig>().getFaceIds();
  EXPECT_EQ(faces, (std::vector<int32_t>{4, 1, 9}));
  // The same address means that the getter hands out the stored list and not a copy.
  EXPECT_EQ(&Proto<HeroFaceConfig>().getFaceIds(), &faces);
}

TEST_F(HeroBondTest, WholeReadWrappersStayEmptyWithoutTheirTables) {
  // SetUp has already read the full pack, so its state must go before the empty pack is read.
  ConfigTestFolders::ResetConfigState();
  config_pack::PackBuilder empty;
  folders_.WritePack(empty);
  ConfigTestFolders::ReadAllSteps({WRAPPER_ENTRY(HeroJoinConfig), WRAPPER_ENTRY(HeroFaceConfig)}, false);
  // Missing tables do not stop start-up; the wrappers exist and simply hold nothing.
  ASSERT_TRUE(MainState::g_isProtoInited);
  EXPECT_TRUE(Proto<HeroFaceConfig>().getFaceIds().empty());
  EXPECT_EQ(Proto<HeroJoinConfig>().GetHeroJoinDataList(5), nullptr);
}

}  // namespace
