/*
 * Checks the hero tables: hero rows, series, art, experience and souls. All wrappers are created
 * from one pack in SetUp, and the series list test needs two of them, since the hero wrapper
 * resolves the ids that a series row lists. Most tests ask twice for the same id and then compare
 * pointers and counters, which separates a cached answer from a new read. Hero rows get extra care
 * because the cache key is the id inside the row, which can differ from the key asked for.
 */
#include "config/tables/hero.h"

#include "config/config_test_support.h"
#include "core/game_status.h"

namespace {

class HeroTablesTest : public WrapperTest {
 protected:
  void SetUp() override {
    // Hero 0 has a row so that a refused id can be told from one that is really looked up.
    AddRows(ConfigFile::hero_config, R"(
      row { HeroId: 0 HeroName: "nobody" }
      row { HeroId: 101 HeroName: "Lady Mei" SeriesId: 1 ResId: 7 Color: 4 HP: 900 Sex: 2
            SkillIds: 3 SkillIds: 1 Sound: 8 Sound: 9 HeroTalk: "hello" SoulID: 40001 SoulNum: 30 })");
    // A row read by key 102 that holds hero 101.
    config::hero_config stray;
    stray.set_heroid(101);
    stray.set_heroname("stray");
    ASSERT_TRUE(pack_.Add(ConfigFile::hero_config, "102", stray));
    // Hero 999 has no hero row and series 2 lists no heroes; both cases are needed by the series
    // list test.
    AddRows(ConfigFile::hero_series_config, R"(
      row { HeroSeriesId: 1 Name: "Mei" HeroIds: 101 HeroIds: 999 HeroJoins: 5 EquipJoins: 6 EquipJoins: 7 }
      row { HeroSeriesId: 2 Name: "empty" })");
    AddRows(ConfigFile::hero_res_config, R"(
      row { ResId: 7 ImgName: "mei" BattleImg: "mei_b" Effect: "star" BackImg: "mei_back"
            RectBig { x: 1 y: 2 z: 30 w: 40 } RectSmall { x: 5 y: 6 z: 7 w: 8 } GravityCenter { x: 0.5 y: 0.25 } DieSound: 3 }
      row { ResId: 8 ImgName: "bare" }
      row { ResId: 10001 ImgName: "default" })");
    // Art 8 is left out here, so asking for it with shielding on has to end at the default, 10001.
    AddRows(ConfigFile::hero_res_config_special, R"(
      row { ResId: 7 ImgName: "mei_review" RectBig { x: 9 } }
      row { ResId: 10001 ImgName: "default_review" })");
    AddRows(ConfigFile::hero_exp_config, R"(row { NextLevel: 2 Exp: 100 roleExp: 50 })");
    AddRows(ConfigFile::soul_config, R"(
      row { soulId: 40001 heroId: 101 tongQian: 500 combineCount: 30 }
      row { soulId: 40002 heroId: 102 tongQian: 800 combineCount: 50 })");
    Read({WRAPPER_ENTRY(SoulConfig), WRAPPER_ENTRY(HeroSeriesConfig), WRAPPER_ENTRY(HeroResConfig),
          WRAPPER_ENTRY(HeroExpConfig), WRAPPER_ENTRY(HeroConfig)});
  }
  // The flag is static and outlives a test. Without this reset, later tests in the same process
  // would read the special art table.
  void TearDown() override { GameStatus::IsAppStoreShielding = false; }
};

TEST_F(HeroTablesTest, HeroRowIsConvertedAndCachedUnderItsId) {
  const HeroConfigData* hero = Proto<HeroConfig>().getHeroConfigData(101);
  ASSERT_TRUE(hero);
  EXPECT_EQ(hero->heroName, "Lady Mei");
  EXPECT_EQ(hero->gender, 2);
  EXPECT_EQ(hero->hp, 900);
  EXPECT_EQ(hero->skillIds, (std::vector<int32_t>{3, 1}));
  EXPECT_EQ(hero->heroSounds, (std::vector<int32_t>{8, 9}));
  EXPECT_EQ(hero->SoulNum, 30);
  EXPECT_EQ(Proto<HeroConfig>().getHeroConfigData(101), hero);
  // The second request is answered from the cache, so the row is read once.
  EXPECT_EQ(reads(ConfigFile::hero_config), 1);
}

TEST_F(HeroTablesTest, NegativeIdIsNotAskedAndZeroIs) {
  EXPECT_EQ(Proto<HeroConfig>().getHeroConfigData(-1), nullptr);
  // -1 is turned away before the table is asked, so the count is still 0.
  EXPECT_EQ(lookups(ConfigFile::hero_config), 0);
  ASSERT_TRUE(Proto<HeroConfig>().getHeroConfigData(0));
  EXPECT_EQ(lookups(ConfigFile::hero_config), 1);
}

TEST_F(HeroTablesTest, RowUnderAnotherKeyIsCachedUnderItsOwnId) {
  const HeroConfigData* stray = Proto<HeroConfig>().getHeroConfigData(102);
  ASSERT_TRUE(stray);
  EXPECT_EQ(stray->heroName, "stray");
  EXPECT_EQ(Proto<HeroConfig>().getHeroConfigData(101), stray);  // cached under 101
  // The request for 102 is the only one that reached the table. The one for 101 found the stray
  // row in the cache, although the table has a row of its own for 101.
  EXPECT_EQ(lookups(ConfigFile::hero_config), 1);
  Proto<HeroConfig>().getHeroConfigData(102);  // read again, and 101 is already taken
  EXPECT_EQ(lookups(ConfigFile::hero_config), 2);
  // The first read of 102 logs nothing because 101 was still free; the second finds it taken.
  EXPECT_EQ(errorsLogged("11111111111111    101"), 1);
}

TEST_F(HeroTablesTest, RowWhoseHeroIdIsTakenIsAnsweredUncachedAndTheFirstEntryStays) {
  HeroConfig& heroes = Proto<HeroConfig>();
  const HeroConfigData* mei = heroes.getHeroConfigData(101);
  ASSERT_TRUE(mei);
  const HeroConfigData* stray = heroes.getHeroConfigData(102);
  ASSERT_TRUE(stray);
  // A different address shows that the row read for 102 did not overwrite the cached hero 101.
  EXPECT_NE(stray, mei);
  EXPECT_EQ(stray->heroId, 101);
  EXPECT_EQ(stray->heroName, "stray");
  EXPECT_EQ(errorsLogged("11111111111111    101"), 1);
  EXPECT_EQ(heroes.getHeroConfigData(101), mei);
  EXPECT_EQ(mei->heroName, "Lady Mei");
  // One lookup for 101 and one for 102; the repeated request for 101 adds none.
  EXPECT_EQ(lookups(ConfigFile::hero_config), 2);
  // Not cached: asked again, the row is read again; the earlier answer stays valid.
  const HeroConfigData* again = heroes.getHeroConfigData(102);
  EXPECT_EQ(again, stray);
  EXPECT_EQ(again->heroName, "stray");
  EXPECT_EQ(lookups(ConfigFile::hero_config), 3);
  // Each read of 102 meets the taken id again, so each one logs.
  EXPECT_EQ(errorsLogged("11111111111111    101"), 2);
}

TEST_F(HeroTablesTest, SeriesHeroesFollowTheSeriesList) {
  auto heroes = Proto<HeroConfig>().getHerosDataBySeriesId(1);
  ASSERT_TRUE(heroes);
  ASSERT_EQ(heroes->size(), 2u);
  EXPECT_EQ((*heroes)[0]->heroName, "Lady Mei");
  // The hero without a row keeps its place as null, so positions still match the series list.
  EXPECT_EQ((*heroes)[1], nullptr);
  auto none = Proto<HeroConfig>().getHerosDataBySeriesId(2);
  ASSERT_TRUE(none);
  EXPECT_TRUE(none->empty());
  // An unknown series gives no list at all, unlike series 2, whose list exists and is empty.
  EXPECT_FALSE(Proto<HeroConfig>().getHerosDataBySeriesId(3));
}

TEST_F(HeroTablesTest, SeriesDataAndRawRows) {
  HeroSeriesConfig& series = Proto<HeroSeriesConfig>();
  EXPECT_EQ(wholeReads(ConfigFile::hero_series_config), 1);
  const HeroSeriesConfigData* mei = series.getHeroSeriesConfigData(1);
  ASSERT_TRUE(mei);
  EXPECT_EQ(mei->seriesName, "Mei");
  EXPECT_EQ(mei->equipJoins, (std::vector<int32_t>{6, 7}));
  EXPECT_EQ(series.getHeroSeriesConfigData(1), mei);
  EXPECT_EQ(series.getHeroIdsBySeriesId(9), nullptr);
  ASSERT_TRUE(series.GetHeroJoinSeriesDataNew(1));
  EXPECT_EQ(series.GetHeroJoinSeriesDataNew(1)->herojoins_size(), 1);
  EXPECT_EQ(series.GetHeroJoinSeriesDataNew(9), nullptr);
  // Two getters were asked for series 9, yet the message appears once: only one of them writes it.
  EXPECT_EQ(errorsLogged("HeroSeriesConfig, can not find the series id : 9"), 1);
}

TEST_F(HeroTablesTest, ArtPathsRectanglesAndMissingVectors) {
  const HeroResConfigData* art = Proto<HeroResConfig>().getHeroResConfigData(7);
  ASSERT_TRUE(art);
  EXPECT_EQ(art->imageName, "textures/heros/mei");
  // The single name "mei" serves both the picture and the icon, each under its own folder.
  EXPECT_EQ(art->iconName, "textures/icons/hero/mei");
  EXPECT_EQ(art->battleImage, "textures/heros/mei_b");
  EXPECT_EQ(art->effectName, "effects/card_show/star");
  EXPECT_EQ(art->backImage, "textures/heros/mei_back");
  // The row's x, y, z and w arrive in that order, so z: 30 and w: 40 are the third and fourth
  // arguments.
  EXPECT_EQ(art->rectBig, engine::Rect(1, 2, 30, 40));
  EXPECT_EQ(art->rectSmall, engine::Rect(5, 6, 7, 8));
  EXPECT_EQ(art->vector2Free, engine::Vector2(0.5f, 0.25f));
  EXPECT_EQ(art->DieSound, 3);
  config::hero_res_config bare;  // no rectangles, no point
  // The conversion is static and can run on a bare row without a pack. Absent rectangles and
  // points must give default values.
  HeroResConfigData zero = HeroResConfig::transitionClass(bare);
  EXPECT_EQ(zero.rectBig, engine::Rect());
  EXPECT_EQ(zero.vector2Free, engine::Vector2());
}

TEST_F(HeroTablesTest, MissingArtFallsBackToTheDefaultOnce) {
  const HeroResConfigData* art = Proto<HeroResConfig>().getHeroResConfigData(55);
  ASSERT_TRUE(art);
  EXPECT_EQ(art->imageName, "textures/heros/default");
  EXPECT_EQ(Proto<HeroResConfig>().getHeroResConfigData(55), art);
  // 55 was asked for twice, but the default is remembered for it after the first time, so the
  // replacement is logged once.
  EXPECT_EQ(errorsLogged("Can not find the res : 55, repleaced the res by id : 10001"), 1);
}

TEST_F(HeroTablesTest, StoreReviewUsesOnlyTheSpecialTable) {
  GameStatus::IsAppStoreShielding = true;
  const HeroResConfigData* art = Proto<HeroResConfig>().getHeroResConfigData(7);
  ASSERT_TRUE(art);
  EXPECT_EQ(art->imageName, "textures/heros/mei_review");
  // The special row sets only x; protobuf reads the unset numbers as 0, and nothing is filled in
  // from the normal row 7.
  EXPECT_EQ(art->rectBig, engine::Rect(9, 0, 0, 0));
  // 8 has a normal row but no special one: the special default is used.
  const HeroResConfigData* fallback = Proto<HeroResConfig>().getHeroResConfigData(8);
  ASSERT_TRUE(fallback);
  EXPECT_EQ(fallback->imageName, "textures/heros/default_review");
  // Both 7 and 8 have normal rows, and neither request touched that table.
  EXPECT_EQ(lookups(ConfigFile::hero_res_config), 0);
}

TEST_F(HeroTablesTest, ExperienceByLevel) {
  const HeroExpConfigData* exp = Proto<HeroExpConfig>().getExpConfigData(2);
  ASSERT_TRUE(exp);
  EXPECT_EQ(exp->exp, 100);
  EXPECT_EQ(exp->roleExp, 50);
  EXPECT_EQ(Proto<HeroExpConfig>().getExpConfigData(2), exp);
  EXPECT_EQ(Proto<HeroExpConfig>().getExpConfigData(3), nullptr);
  EXPECT_EQ(Proto<HeroExpConfig>().getExpConfigData(3), nullptr);
  // Level 2 is looked up once and cached, level 3 has no row and is looked up both times: 1 + 2 =
  // 3.
  EXPECT_EQ(lookups(ConfigFile::hero_exp_config), 3);
}

TEST_F(HeroTablesTest, SoulsAreReadWholeAndListedAsCopies) {
  SoulConfig& souls = Proto<SoulConfig>();
  EXPECT_EQ(wholeReads(ConfigFile::soul_config), 1);
  ASSERT_TRUE(souls.getSoulConfigDataBySoulId(40002));
  EXPECT_EQ(souls.getSoulConfigDataBySoulId(40002)->Count, 50);
  EXPECT_EQ(souls.getSoulConfigDataBySoulId(1), nullptr);
  auto all = souls.getAllSoulConfigData();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].SoulId, 40001);
  // This changes the returned copy; the wrapper's own entry must still say 30 below.
  all[0].Count = 1;
  const auto* kept = souls.getSoulConfigDataBySoulId(40001);
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->Count, 30);
}

}  // namespace
