/*
 * Runs templates through EnrichString against small hero and item tables and compares the whole
 * resulting text, then checks the choice of map by argument count directly. The fixture rebuilds
 * the language text, the player and the handler table around each test, because all of them are
 * shared static state.
 */
#include "widgets/enricher/game_string_enricher.h"

#include <gtest/gtest.h>

#include "config/config_file.h"
#include "config/config_test_support.h"
#include "core/language_util.h"
#include "player/model/equip_team.h"
#include "player/model/player_data.h"

namespace {

class EnricherTest : public WrapperTest {
 protected:
  void SetUp() override {
    AddRows(ConfigFile::item_config, R"(row { ItemId: 2001 ItemType: 2 ItemName: "Jade hairpin" ItemColor: 3 })");
    AddRows(ConfigFile::hero_config, R"(row { HeroId: 10001 HeroName: "Lady Mei" Color: 2 Aptitude: 12 }
row { HeroId: 10002 HeroName: "General Zhao" Color: 5 Aptitude: 14 })");
    Open({"ItemConfig", "HeroConfig"});
    LanguageUtil::clearInstance();
    // Stands in for the language file: {0} takes the colour code, {1} the name, and [-] ends the
    // colour.
    LanguageUtil::Instance().Init("Common_Color=[{0}]{1}[-]\n");
    PlayerData::clearInstance();
    PlayerData::Instance().roleName = "Consort Wu";
    // With the table gone, the next EnrichString registers the defaults afresh, whatever an
    // earlier test added.
    GameStringEnricher::Reset();
  }
  void TearDown() override {
    GameStringEnricher::Reset();
    PlayerData::clearInstance();
    LanguageUtil::clearInstance();
  }
};

TEST_F(EnricherTest, FillsTemplates) {
  CommonData data;
  data.Info1 = "Palace East";
  data.Value1 = 10001;
  data.Value2 = 2001;
  data.Value3 = 7;
  // Left at its defaults, so its Info1 is empty and takes the fallback path.
  CommonData nullInfo;

  struct Row {
    const char* name;
    const char* input;
    const CommonData* data;
    const char* expected;
  };
  // The plain colour functions and the coloured names give different codes for one quality: item
  // 2001 has quality 3, which is [00b4ff] from ItemColor but [0060FF] in ColoredItemName. The
  // first comes from GetColorString, the second from encoding GetColor.
  const Row rows[] = {
      {"hero name from Value1", "{@HeroName(Value1)} joins", &data, "Lady Mei joins"},
      {"hash before the parameter", "{@HeroName(#Value1)}", &data, "Lady Mei"},
      {"id without a row gives its digits", "{@HeroName(999)}", &data, "999"},
      {"the last of two parameters is used", "{@HeroName(3,10002)}", nullptr, "General Zhao"},
      {"empty parentheses call with 0", "{@HeroName()}", nullptr, "0"},
      {"unregistered function stays", "{@NoSuch(1)} x", &data, "{@NoSuch(1)} x"},
      {"three parameters do not match", "{@HeroName(1,2,3)}", &data, "{@HeroName(1,2,3)}"},
      {"Value names without data are numbers", "{@HeroName(Value1)}", nullptr, "0"},
      {"coloured hero name", "{@ColoredHeroName(10002)}", nullptr, "[C64F00]General Zhao[-]"},
      {"hero colour code", "{@HeroColor(10001)}x[-]", nullptr, "[00ff00]x[-]"},
      {"hero aptitude", "{@HeroAptitude(10002)}", nullptr, "14"},
      {"item name and colour", "{@ItemName(Value2)} {@ItemColor(Value2)}", &data, "Jade hairpin [00b4ff]"},
      {"coloured item name", "{@ColoredItemName(2001)}", nullptr, "[0060FF]Jade hairpin[-]"},
      {"player name", "{#PlayerName} won", nullptr, "Consort Wu won"},
      {"unknown parameter without data", "{#Somebody}", nullptr, "0"},
      {"numeric parameter", "{#42}", nullptr, "42"},
      {"message strings and numbers", "{#Info1}:{#Value3}", &data, "Palace East:7"},
      {"missing Info1 reads as its name", "{#Info1}", &nullInfo, "0"},
      {"same call twice replaced in both places", "{@HeroName(Value1)}/{@HeroName(Value1)}", &data,
       "Lady Mei/Lady Mei"},
      {"no placeholders", "plain text", &data, "plain text"},
  };
  // One test covers all rows, so the row's name is printed to tell which template failed;
  // EXPECT_EQ lets the remaining rows run.
  for (const Row& row : rows) {
    EXPECT_EQ(GameStringEnricher::EnrichString(row.input, row.data), row.expected) << row.name;
  }
}

TEST_F(EnricherTest, CompressFunctionReachesTablesByArgumentCount) {
  // Comes before EnrichFunctions2, which would create the table by itself and leave it without the
  // default functions.
  GameStringEnricher::init();
  GameStringEnricher::EnrichFunctions2()["Sum"] = [](int32_t a, int32_t b) { return std::to_string(a + b); };
  auto two = GameStringEnricher::CompressFunction("Sum", {2, 3});
  ASSERT_TRUE(two.has_value());
  EXPECT_EQ(*two, "5");
  // One argument leads to the one-argument map, where "Sum" is not registered.
  EXPECT_FALSE(GameStringEnricher::CompressFunction("Sum", {2}).has_value());
  // HeroName exists, but four arguments have no map at all.
  EXPECT_FALSE(GameStringEnricher::CompressFunction("HeroName", {1, 2, 3, 4}).has_value());
  // A template call always passes one argument, so the two-argument table is not reached.
  EXPECT_EQ(GameStringEnricher::EnrichString("{@Sum(2,3)}"), "{@Sum(2,3)}");
  // A number followed by a letter is rejected as a whole, not read as 12.
  EXPECT_EQ(GameStringEnricher::GetValueInt("12a"), 0);
  EXPECT_EQ(GameStringEnricher::GetValue("-5"), "-5");
}

}  // namespace
