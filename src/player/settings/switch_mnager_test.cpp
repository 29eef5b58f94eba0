/*
 * Checks the settings against the real key-value store, the audio manager and a log of calls made
 * to the other services. Tests change a setting through its setter and then look at both ends:
 * what was stored and what was applied. A simulated restart separates the choices that are kept
 * from the VIP flag, which is not.
 */
#include "player/settings/switch_mnager.h"

#include <gtest/gtest.h>

#include "tween/audio/audio_manager.h"
#include "core/media/screen_shot.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/player_prefs.h"
#include "player/player_test_support.h"

namespace {

class SwitchMnagerTest : public playertest::PlayerTest {
 protected:
  SwitchMnager& settings() { return SwitchMnager::Instance(); }
  // Creates the audio manager on first use. It is shared, so a test that asks for it destroys its
  // game object at the end.
  static AudioManager* Audio() {
    if (!AudioManager::Instance()) AudioManager::Init(engine::Vector3{0, 0, 0});
    return AudioManager::Instance();
  }
  // A new process: what was saved is read again.
  static void Restart() {
    // Both steps are needed: the first makes the store read its saved values again, and the second
    // drops the members, among them the VIP flag that exists nowhere else.
    engine::PlayerPrefs::Reset();
    SwitchMnager::clearInstance();
  }
};

TEST_F(SwitchMnagerTest, DefaultsWithNothingStored) {
  EXPECT_FLOAT_EQ(settings().MusicVolumn(), 1.0f);
  EXPECT_FLOAT_EQ(settings().SoundEffectVolumn(), 1.0f);
  EXPECT_TRUE(settings().IsPlaysound());
  EXPECT_TRUE(settings().IsShowEffect());
  EXPECT_TRUE(settings().IsShowChatWindow());
  EXPECT_TRUE(settings().IsOpenRefresh22Push());
  EXPECT_FALSE(settings().IsOpenServerPush());
  EXPECT_FALSE(settings().IsOpenLunchPush());
  EXPECT_EQ(settings().ShowGMNum(), 2);
  EXPECT_FALSE(settings().IsShowVIP());
}

TEST_F(SwitchMnagerTest, OnlyOneReadsAsOn) {
  // A stored 2 is not zero but still reads as off.
  engine::PlayerPrefs::SetInt("IsShowEffect", 2);
  engine::PlayerPrefs::SetInt("IsOpenLunchPush", 1);
  EXPECT_FALSE(settings().IsShowEffect());
  EXPECT_TRUE(settings().IsOpenLunchPush());
}

TEST_F(SwitchMnagerTest, EachSwitchIsStoredAndApplied) {
  struct Row {
    const char* name;
    SwitchType type;
    bool value;
    const char* key;
    int stored;
    std::vector<std::string> calls;
  };
  // Each notification switch appears with an empty call list where turning it on must not call the
  // planner.
  const std::vector<Row> rows = {
      {"GM banners off store 1", SwitchType::IsShowGM, false, "GMNum", 1, {"Gm.MaxCount:1"}},
      {"GM banners on store 2", SwitchType::IsShowGM, true, "GMNum", 2, {"Gm.MaxCount:2"}},
      {"chat window off", SwitchType::IsShowChatWindow, false, "IsShowChatWindow", 0, {"ChatMini.Show:0"}},
      {"refresh notices off are planned again", SwitchType::Refresh22, false, "IsOpenRefresh22Push", 0,
       {"Notify.Refresh"}},
      {"refresh notices on plan nothing now", SwitchType::Refresh22, true, "IsOpenRefresh22Push", 1, {}},
      {"meal notices off", SwitchType::Lunch, false, "IsOpenLunchPush", 0, {"Notify.Kitchen"}},
      {"palace notices off", SwitchType::PalaceServer, false, "IsOpenServerPush", 0, {"Notify.Palace"}},
      {"palace notices on", SwitchType::PalaceServer, true, "IsOpenServerPush", 1, {}},
  };
  for (const Row& row : rows) {
    // The log is emptied per row, so a row's list has to match exactly the calls its own switch
    // made.
    calls.calls.clear();
    settings().setSwichData(row.type, row.value);
    // The fallback of -5 is never stored, so a missing key cannot pass for a 0 or 1.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(row.key, -5), row.stored) << row.name;
    EXPECT_EQ(calls.calls, row.calls) << row.name;
  }
  // Kept out of the table because its effect is a static flag and a second key, "screenshot",
  // instead of a logged call.
  settings().setSwichData(SwitchType::IsShowEffect, false);
  EXPECT_FALSE(ScreenShot::is_screen_shot);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("screenshot", -1), 0);
  // Types outside the switches change nothing.
  calls.calls.clear();
  settings().setSwichData(SwitchType::MusicVolumn, false);
  // 12 has no enumerator but is a valid value, as the enum has a fixed underlying type; it must
  // end in the default case.
  settings().setSwichData(static_cast<SwitchType>(12), false);
  settings().setSliderData(SwitchType::IsPlaysound, 0.3f);
  EXPECT_TRUE(calls.calls.empty());
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("MusicVolumn"));
}

TEST_F(SwitchMnagerTest, SoundOffSilencesAndOnRestoresTheStoredVolumes) {
  AudioManager* audio = Audio();
  ASSERT_NE(audio, nullptr);
  settings().setSliderData(SwitchType::MusicVolumn, 0.6f);
  EXPECT_FLOAT_EQ(audio->MusicVolumn(), 0.6f);
  // The music volume stays at 0.6 in the store while the audio goes to 0, which is what the
  // restore below depends on.
  settings().setSwichData(SwitchType::IsPlaysound, false);
  EXPECT_FLOAT_EQ(audio->MusicVolumn(), 0.0f);
  EXPECT_FLOAT_EQ(audio->SoundVolumn(), 0.0f);
  // While sound is off a slider stores its volume without playing it.
  settings().setSliderData(SwitchType::SoundEffectVolumn, 0.4f);
  EXPECT_FLOAT_EQ(audio->SoundVolumn(), 0.0f);
  settings().setSwichData(SwitchType::IsPlaysound, true);
  EXPECT_FLOAT_EQ(audio->MusicVolumn(), 0.6f);
  EXPECT_FLOAT_EQ(audio->SoundVolumn(), 0.4f);
  engine::Object::DestroyImmediate(audio->gameObject());
}

TEST_F(SwitchMnagerTest, TheShowVipFlagChangesOnlyWithTheServersAnswer) {
  // Counted first because the fixture may already have sent frames; the request must add exactly
  // one.
  const size_t before = Sent().size();
  settings().IsShowVIPReq(true);
  const std::vector<net::ClientFrame> frames = Sent();
  ASSERT_EQ(frames.size(), before + 1);
  EXPECT_EQ(frames.back().id, 1079);
  EXPECT_FALSE(settings().IsShowVIP());
  // Plays the part of the server's reply, which is what sets the flag.
  settings().setSwichData(SwitchType::IsShowVIP, true);
  EXPECT_TRUE(settings().IsShowVIP());
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("IsShowVIP"));
}

TEST_F(SwitchMnagerTest, ChoicesSurviveARestartAndAreAppliedAtStart) {
  settings().setSliderData(SwitchType::MusicVolumn, 0.25f);
  settings().setSwichData(SwitchType::IsShowGM, false);
  settings().setSwichData(SwitchType::IsShowEffect, true);
  settings().setSwichData(SwitchType::IsShowVIP, true);
  Restart();
  EXPECT_FLOAT_EQ(settings().MusicVolumn(), 0.25f);
  EXPECT_EQ(settings().ShowGMNum(), 1);
  // It was true before the restart, and having never been stored it is back at its default.
  EXPECT_FALSE(settings().IsShowVIP());
  AudioManager* audio = Audio();
  ASSERT_NE(audio, nullptr);
  // The log and the flag are put into the opposite state first, so that what is checked below can
  // only come from IniData.
  calls.calls.clear();
  ScreenShot::is_screen_shot = false;
  settings().IniData();
  EXPECT_FLOAT_EQ(audio->MusicVolumn(), 0.25f);
  // No sound effect volume was ever chosen, so the default of 1 is applied next to the saved music
  // volume.
  EXPECT_FLOAT_EQ(audio->SoundVolumn(), 1.0f);
  EXPECT_TRUE(ScreenShot::is_screen_shot);
  // The exact list also shows that the start makes no call to the chat window or the
  // notifications.
  EXPECT_EQ(calls.calls, std::vector<std::string>({"Gm.MaxCount:1"}));
  engine::Object::DestroyImmediate(audio->gameObject());
}

}  // namespace
