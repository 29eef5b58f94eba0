/*
 * Exercises the six sound, effect and script wrappers on one small row each, chiefly to fix how
 * often the tables are searched. The counters from the fixture tell apart the lookups that
 * remember a miss from those that search again, and the log counters check which misses are
 * reported. Ids outside the rows of SetUp serve as the missing ones.
 */
#include "config/tables/audio_effect.h"

#include "config/config_test_support.h"

namespace {

class AudioEffectTest : public WrapperTest {
 protected:
  // The rows go in before Read brings up the wrappers; the expected counts below start from these
  // single rows.
  void SetUp() override {
    AddRows(ConfigFile::audio_config, R"(row { AudioKey: 5 AudioType: 1 SoundPath: "audio/music/town" })");
    AddRows(ConfigFile::fight_audio_config, R"(row { FightType: 3 MusicId: 5 })");
    AddRows(ConfigFile::effect_config, R"(row { effectId: 11 effectUrl: "effects/battle/fire" })");
    AddRows(ConfigFile::effect_fix_config, R"(row { effectId: 11 scale: 1.5 offsetX: -2 offsetY: 3 })");
    AddRows(ConfigFile::ui_effect_config, R"(row { effectId: 4 effectUrl: "effects/UI/glow" effectName: "glow" })");
    AddRows(ConfigFile::action_config, R"(row { ActionId: 7 ActionScript: "move 0 1" })");
    Read({WRAPPER_ENTRY(ActionConfig), WRAPPER_ENTRY(EffectConfig), WRAPPER_ENTRY(UIEffectConfig),
          WRAPPER_ENTRY(AudioConfig), WRAPPER_ENTRY(FightAudioConfig), WRAPPER_ENTRY(EffectFixConfig)});
  }
};

// GetAudioPath must reuse the row that GetAudioData stored, so three calls cost one lookup.
TEST_F(AudioEffectTest, AudioRowsAreSharedByBothLookupsAndReadOnce) {
  AudioConfig& audio = Proto<AudioConfig>();
  const config::DBAudio* row = audio.GetAudioData(5);
  ASSERT_TRUE(row);
  EXPECT_EQ(row->audiotype(), 1);
  EXPECT_EQ(audio.GetAudioPath(5), "audio/music/town");
  EXPECT_EQ(audio.GetAudioData(5), row);
  EXPECT_EQ(reads(ConfigFile::audio_config), 1);
  EXPECT_EQ(lookups(ConfigFile::audio_config), 1);
}

TEST_F(AudioEffectTest, MissingAudioWarnsOnEveryCall) {
  AudioConfig& audio = Proto<AudioConfig>();
  EXPECT_EQ(audio.GetAudioPath(6), "");
  EXPECT_EQ(audio.GetAudioData(6), nullptr);
  EXPECT_EQ(audio.GetAudioPath(6), "");
  // Two path calls and one row call warn once each, and with nothing stored they also make three
  // lookups.
  EXPECT_EQ(warningsLogged("Can not find the audio by id : 6"), 3);
  EXPECT_EQ(lookups(ConfigFile::audio_config), 3);
}

TEST_F(AudioEffectTest, RememberedMissesAreReadOnce) {
  EXPECT_EQ(Proto<FightAudioConfig>().getFightAudioConfig(9), nullptr);
  EXPECT_EQ(Proto<FightAudioConfig>().getFightAudioConfig(9), nullptr);
  // The first call stores a null for id 9, and the second finds it in the map.
  EXPECT_EQ(lookups(ConfigFile::fight_audio_config), 1);
  EXPECT_EQ(Proto<EffectFixConfig>().getEffectFixConfig(2), nullptr);
  EXPECT_EQ(Proto<EffectFixConfig>().getEffectFixConfig(2), nullptr);
  EXPECT_EQ(lookups(ConfigFile::effect_fix_config), 1);
  const config::effect_fix_config* fix = Proto<EffectFixConfig>().getEffectFixConfig(11);
  ASSERT_TRUE(fix);
  EXPECT_FLOAT_EQ(fix->scale(), 1.5f);
  EXPECT_FLOAT_EQ(fix->offsetx(), -2.f);
  ASSERT_TRUE(Proto<FightAudioConfig>().getFightAudioConfig(3));
  EXPECT_EQ(Proto<FightAudioConfig>().getFightAudioConfig(3)->musicid(), 5);
}

// Here getEffect comes first and leaves a null entry, which GetEffecetUrl must take as a known
// miss.
TEST_F(AudioEffectTest, ScreenEffectMissThenUrlDoesNotReadAgain) {
  UIEffectConfig& ui = Proto<UIEffectConfig>();
  EXPECT_EQ(ui.getEffect(8), nullptr);
  EXPECT_EQ(ui.GetEffecetUrl(8), "");
  EXPECT_EQ(lookups(ConfigFile::ui_effect_config), 1);
}

// The reverse order: GetEffecetUrl alone leaves no trace of a miss, so asking twice for id 8
// searches twice.
TEST_F(AudioEffectTest, ScreenEffectUrlMissIsNotRemembered) {
  UIEffectConfig& ui = Proto<UIEffectConfig>();
  EXPECT_EQ(ui.GetEffecetUrl(8), "");
  EXPECT_EQ(ui.GetEffecetUrl(8), "");
  EXPECT_EQ(lookups(ConfigFile::ui_effect_config), 2);
  EXPECT_EQ(ui.GetEffecetUrl(4), "effects/UI/glow");
  ASSERT_TRUE(ui.getEffect(4));
  EXPECT_EQ(ui.getEffect(4)->effectname(), "glow");
  // The two misses on id 8 do not count as reads. Id 4 is read once by the path call, and
  // getEffect then uses the stored row.
  EXPECT_EQ(reads(ConfigFile::ui_effect_config), 1);
}

TEST_F(AudioEffectTest, EffectDictionaryIsTheLiveCache) {
  EffectConfig& effects = Proto<EffectConfig>();
  // Bound by reference before anything is read; a copy would stay empty and fail the size checks
  // below.
  const auto& dic = effects.getConfigDic();
  EXPECT_TRUE(dic.empty());
  const EffectConfigData* data = effects.getEffect(11);
  ASSERT_TRUE(data);
  EXPECT_EQ(data->effectName, "effects/battle/fire");
  EXPECT_EQ(dic.size(), 1u);
  EXPECT_EQ(effects.getEffect(12), nullptr);
  EXPECT_EQ(effects.getEffect(12), nullptr);
  // One lookup for id 11 and two for id 12, whose misses are not stored.
  EXPECT_EQ(lookups(ConfigFile::effect_config), 3);
  // The misses must not add empty entries, as callers see this map directly.
  EXPECT_EQ(dic.size(), 1u);
}

TEST_F(AudioEffectTest, ActionScriptLookups) {
  struct Case {
    const char* name;
    int id;
    bool found;
    int lookupsAfter;
    int errorsAfter;
  };
  // The counts are running totals over one wrapper, so the order of the cases matters: id 12
  // brings lookups to 2, the first id 7 to 3, and the second id 7 leaves them there.
  const Case cases[] = {
      {"negative id: nothing read", -1, false, 0, 0},
      {"id 0 without a row: silent", 0, false, 1, 0},
      {"id 12 without a row: logged", 12, false, 2, 1},
      {"found", 7, true, 3, 1},
      {"found again from the cache", 7, true, 3, 1},
  };
  for (const Case& c : cases) {
    auto script = Proto<ActionConfig>().getActionScript(c.id);
    EXPECT_EQ(script.has_value(), c.found) << c.name;
    EXPECT_EQ(lookups(ConfigFile::action_config), c.lookupsAfter) << c.name;
    EXPECT_EQ(errorsLogged("Can not find the action config : "), c.errorsAfter) << c.name;
  }
  EXPECT_EQ(*Proto<ActionConfig>().getActionScript(7), "move 0 1");
  // Still one error, because id 12 has been asked for just once so far.
  EXPECT_EQ(errorsLogged("Can not find the action config : 12"), 1);
  // The held text itself: the same one each time, none for a missing or negative id.
  const std::string* held = Proto<ActionConfig>().findActionScript(7);
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(*held, "move 0 1");
  // Compares addresses, not texts: repeated calls must give the held string itself.
  EXPECT_EQ(Proto<ActionConfig>().findActionScript(7), held);
  EXPECT_EQ(Proto<ActionConfig>().findActionScript(-1), nullptr);
  EXPECT_EQ(Proto<ActionConfig>().findActionScript(12), nullptr);
  // One more than the 3 after the cases: id 7 is held and -1 is never looked up, but the miss on
  // id 12 searches again.
  EXPECT_EQ(lookups(ConfigFile::action_config), 4);
}

}  // namespace
