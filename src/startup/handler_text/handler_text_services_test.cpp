/*
 * Follows one broadcast template and a set of colour numbers through the handlers' text service in
 * its three states: the default, the installed one, and the default again after a null is set. The
 * fixture supplies the hero and item rows, the colour format and the player name that the
 * installed service draws on.
 */
#include "startup/handler_text/handler_text_services.h"

#include <gtest/gtest.h>

#include "config/config_file.h"
#include "config/config_test_support.h"
#include "core/language_util.h"
#include "player/model/equip_team.h"
#include "player/model/player_data.h"
#include "widgets/enricher/game_string_enricher.h"

namespace {

class HandlerTextTest : public WrapperTest {
 protected:
  void SetUp() override {
    AddRows(ConfigFile::hero_config, R"(row { HeroId: 10001 HeroName: "Lady Mei" Color: 2 })");
    AddRows(ConfigFile::item_config, R"(row { ItemId: 2001 ItemType: 2 ItemName: "Jade hairpin" ItemColor: 3 })");
    Open({"ItemConfig", "HeroConfig"});
    LanguageUtil::clearInstance();
    // {0} takes the colour code and {1} the text, so "00ff00" and "Lady Mei" become "[00ff00]Lady
    // Mei[-]".
    LanguageUtil::Instance().Init("Common_Color=[{0}]{1}[-]\n");
    PlayerData::clearInstance();
    PlayerData::Instance().roleName = "Consort Wu";
    GameStringEnricher::Reset();
    HandlerServices::Reset();
  }
  void TearDown() override {
    HandlerServices::Reset();
    GameStringEnricher::Reset();
    PlayerData::clearInstance();
    LanguageUtil::clearInstance();
  }
};

TEST_F(HandlerTextTest, InstalledTextsAreEnrichedAndColoured) {
  CommonData data;
  data.Value1 = 10001;
  data.Value2 = 2001;
  const std::string broadcast = "{#PlayerName} met {@HeroName(Value1)} and won {@ColoredItemName(Value2)}";
  // Before start-up installs them the handlers get the texts as they are.
  EXPECT_EQ(HandlerServices::text().EnrichString(broadcast, data), broadcast);
  EXPECT_EQ(HandlerServices::text().GetColoredString("Lady Mei", 3), "Lady Mei");

  HandlerTextServices::Install();
  HandlerText& text = HandlerServices::text();
  // Value1 = 10001 finds the hero's name and Value2 = 2001 the item, whose ItemColor 3 gives
  // 0060FF. GetColoredString gives 00b4ff for the same 3 below, so the two colourings do not share
  // their codes.
  EXPECT_EQ(text.EnrichString(broadcast, data), "Consort Wu met Lady Mei and won [0060FF]Jade hairpin[-]");
  struct Row {
    int color;
    const char* expected;
  } rows[] = {{2, "[00ff00]Lady Mei[-]"}, {3, "[00b4ff]Lady Mei[-]"}, {6, "[ff0000]Lady Mei[-]"},
              {1, "[646464]Lady Mei[-]"}, {0, "[646464]Lady Mei[-]"}, {9, "[646464]Lady Mei[-]"}};
  // Colours 0 and 9 come out in the same grey as colour 1, so a number without a colour of its own
  // still yields a well-formed code.
  for (const Row& row : rows) EXPECT_EQ(text.GetColoredString("Lady Mei", row.color), row.expected) << row.color;
  EXPECT_FALSE(text.CheckFace("#hh05#"));
  EXPECT_TRUE(text.CheckFace("#hh_5#")) << "the emoticon table's codes";

  HandlerServices::SetText(nullptr);
  // The service is fetched again because `text` still refers to the object that was just replaced.
  EXPECT_EQ(HandlerServices::text().EnrichString(broadcast, data), broadcast) << "null puts the default back";
}

}  // namespace
