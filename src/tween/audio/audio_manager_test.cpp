/*
 * Drives the audio manager through a simulated player and checks what its sources hold afterwards:
 * clip, volume, play count and the recorded one-shots. The fixture registers fake clips, loads a
 * small audio table and creates the manager; a test then sends requests and steps frames of 0.1 s
 * where timing matters. Music and talk run on lasting sources that share the music volume and
 * fade, while one-shots leave their trace in a static list of point plays. The manager, that list,
 * the clip registry and the time scale are shared state, so the order of setup, request and frame
 * step decides the result.
 */
#include "tween/audio/audio_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "config/tables/audio_effect.h"
#include "config/config_test_support.h"
#include "core/main_state.h"
#include "tween/audio/audio_const.h"
#include "engine/application.h"
#include "engine/audio_source.h"
#include "engine/game_object.h"
#include "engine/player.h"
#include "engine/resources.h"
#include "engine/scene_manager.h"
#include "engine/time.h"
#include "tween/tweener/f_timer.h"

namespace {

using engine::AudioClip;
using engine::AudioSource;

class AudioTest : public WrapperTest {
 protected:
  // The WrapperTest base is constructed before this initializer runs, so Settings() reads the
  // folders as the base constructor left them, ahead of SetUp.
  AudioTest() : player_(Settings()) {}

  // The player keeps the folders the config test set up.
  static engine::PlayerSettings Settings() {
    engine::PlayerSettings s;
    s.data_path = engine::Application::dataPath();
    s.documents_path = engine::Application::persistentDataPath();
    return s;
  }

  void SetUp() override {
    // The list of point plays is static and outlives a test. Tests index it from 0 and compare its
    // size, so a leftover entry would shift both.
    AudioSource::ClearPointPlays();
    // Tests for missing clips rely on names absent from this list, such as "audio/music/none" and
    // "no_such_sound". Registering one of those would turn them into found clips.
    for (const char* path : {"audio/music/ui", "audio/music/login", "audio/music/battle", "audio/sound/dj_anniu",
                             "audio/sound/dj_qunaer", "audio/sound/talk_a", "audio/sound/talk_b"})
      RegisterClip(path);
    // Types 1, 2 and 3 are played as music, talk and one-shot. Row 2 has a bare name to exercise
    // the folder prefix, row 4 has a type that PlayAudio does not play, and row 5 has no path.
    AddRows(ConfigFile::audio_config, R"(
      row { AudioKey: 1 AudioType: 1 SoundPath: "audio/music/login" }
      row { AudioKey: 2 AudioType: 2 SoundPath: "talk_a" }
      row { AudioKey: 3 AudioType: 3 SoundPath: "audio/sound/dj_anniu" }
      row { AudioKey: 4 AudioType: 4 SoundPath: "audio/music/ui" }
      row { AudioKey: 5 AudioType: 3 SoundPath: "" }
    )");
    Read({WRAPPER_ENTRY(AudioConfig)});
    // The one-shot test expects this point as the play position, and the Init test expects x =
    // -100 on the manager's object.
    AudioManager::Init({-100, 100, 0});
    am_ = AudioManager::Instance();
    ASSERT_NE(am_, nullptr);
  }
  void TearDown() override {
    AudioSource::ClearPointPlays();
    engine::Resources::ClearRegistry();
  }

  // The clip is named by the text after the last slash, so "audio/music/ui" gives "ui". Without a
  // slash, npos + 1 wraps to 0 and the whole path is the name. The factory captures the name by
  // value because it can run after this function has returned.
  static void RegisterClip(const std::string& path) {
    std::string name = path.substr(path.rfind('/') + 1);
    engine::Resources::RegisterAsset(path, [name] { return std::make_unique<AudioClip>(name, 30000, 1, 1000); });
  }
  // Goes through am_ at each call, so a test that replaces the manager gets the new one's source
  // once am_ is reassigned.
  AudioSource* music() const { return am_->musicSource(); }
  // A null source and a source without a clip both give an empty string, so a test can compare
  // with "" to say that no clip is set.
  static std::string ClipName(const AudioSource* s) { return s && s->clip() ? s->clip()->name() : std::string(); }

  // The music source's volume after each of `frames` frames of 0.1 s.
  std::vector<float> MusicVolumesOver(int frames) {
    std::vector<float> v;
    for (int i = 0; i < frames; ++i) {
      player_.StepFrame(0.1f);
      v.push_back(music()->volume());
    }
    return v;
  }

  engine::Player player_;
  AudioManager* am_ = nullptr;
};

// The fatal size check leaves this helper before the loop could index past the end of `expected`.
// The small tolerance absorbs the float error of repeated fade steps.
void ExpectVolumes(const std::vector<float>& actual, const std::vector<float>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-6) << "after frame " << i + 1;
}

TEST_F(AudioTest, InitCreatesOneSurvivingObjectAndTheFirstComponentIsTheInstance) {
  AudioManager::Init({1, 2, 3});
  int objects = 0;
  for (const auto& root : engine::GameObject::SceneRoots())
    if (root->name() == AudioManager::kObjectName) ++objects;
  EXPECT_EQ(objects, 1);
  EXPECT_FLOAT_EQ(AudioManager::audioPos().x, 1.0f);  // the point is taken again
  engine::GameObject* go = am_->gameObject();
  // The second Init moved the audio point to x = 1, but the existing object keeps the position it
  // got from the first Init.
  EXPECT_FLOAT_EQ(go->transform()->localPosition().x, -100.0f);
  ASSERT_NE(music(), nullptr);
  EXPECT_EQ(go->GetComponents<AudioSource>().size(), 1u);

  // A second component on the same object neither takes over as the instance nor adds a music
  // source, so its musicSource() stays null.
  auto* extra = go->AddComponent<AudioManager>();
  EXPECT_EQ(AudioManager::Instance(), am_);
  EXPECT_EQ(extra->musicSource(), nullptr);
  EXPECT_EQ(go->GetComponents<AudioSource>().size(), 1u);

  engine::SceneManager::Register("next", [] {});
  engine::Application::LoadLevel("next");
  // The level change gets a frame to run before the instance is compared with the old pointer.
  player_.StepFrame(0.1f);
  EXPECT_EQ(AudioManager::Instance(), am_);
}

TEST_F(AudioTest, VolumesStartAtZeroAndTheMusicVolumeReachesBothSources) {
  EXPECT_EQ(am_->MusicVolumn(), 0.0f);
  EXPECT_EQ(am_->SoundVolumn(), 0.0f);
  // The talk source does not exist until a talk clip is played, so this must come before the
  // volume is set for both sources to be checked.
  am_->PlayTalkSound("talk_a");
  am_->SetMusicVolumn(0.6f);
  EXPECT_FLOAT_EQ(music()->volume(), 0.6f);
  EXPECT_FLOAT_EQ(am_->talkSource()->volume(), 0.6f);
  am_->SetSoundVolumn(0.3f);
  EXPECT_FLOAT_EQ(am_->SoundVolumn(), 0.3f);
  EXPECT_FLOAT_EQ(music()->volume(), 0.6f);
}

TEST_F(AudioTest, MuteRules) {
  struct Row {
    const char* name;
    std::vector<bool> mutes;  // SetMute calls in order
    float music;
    float sound;
  };
  const Row rows[] = {
      {"mute then unmute restores both", {true, false}, 0.8f, 0.5f},
      {"unmute without a mute leaves them", {false}, 0.8f, 0.5f},
      {"muted", {true}, 0.0f, 0.0f},
      {"muting twice remembers the zeros", {true, true, false}, 0.0f, 0.0f},
      {"unmuting twice restores again", {true, false, false}, 0.8f, 0.5f},
  };
  for (const Row& row : rows) {
    // A fresh manager for each row keeps the volumes remembered by one row out of the next. The
    // destruction has to be immediate, since Init follows at once and would otherwise find the old
    // object.
    engine::Object::DestroyImmediate(am_->gameObject());
    AudioManager::Init({0, 0, 0});
    am_ = AudioManager::Instance();
    ASSERT_NE(am_, nullptr);
    AudioManager& a = *am_;
    a.SetMusicVolumn(0.8f);
    a.SetSoundVolumn(0.5f);
    for (bool m : row.mutes) a.SetMute(m);
    EXPECT_FLOAT_EQ(a.MusicVolumn(), row.music) << row.name;
    EXPECT_FLOAT_EQ(a.SoundVolumn(), row.sound) << row.name;
    EXPECT_FLOAT_EQ(music()->volume(), row.music) << row.name;
  }
}

TEST_F(AudioTest, TheFirstTrackPlaysLoopingAtTheMusicVolume) {
  am_->SetMusicVolumn(0.7f);
  am_->PlayMusic(MusicConst::MAIN_UI_MUSIC);
  EXPECT_EQ(ClipName(music()), "ui");
  EXPECT_TRUE(music()->loop());
  EXPECT_TRUE(music()->isPlaying());
  EXPECT_FLOAT_EQ(music()->volume(), 0.7f);
  EXPECT_EQ(am_->CurrentMusic(), "audio/music/ui");
}

// A step lowers the volume by 0.2 and then waits 0.2 s, which is two frames here. From 1 the
// request itself gives 0.8, then frame 2 gives 0.6, frame 4 gives 0.4, frame 6 gives 0.2 and frame
// 8 gives 0.
TEST_F(AudioTest, StopFadesOutInFiveStepsOfTwoFramesAndLeavesTheClipPlaying) {
  am_->SetMusicVolumn(1);
  am_->PlayMusic("audio/music/ui");
  am_->PlayMusic("stop");
  EXPECT_NEAR(music()->volume(), 0.8f, 1e-6);  // the first step is taken at once
  ExpectVolumes(MusicVolumesOver(10), {0.8f, 0.6f, 0.6f, 0.4f, 0.4f, 0.2f, 0.2f, 0.0f, 0.0f, 0.0f});
  EXPECT_TRUE(music()->isPlaying());
  EXPECT_EQ(ClipName(music()), "ui");
  EXPECT_EQ(am_->CurrentMusic(), "audio/music/ui");
}

TEST_F(AudioTest, FadesRunInRealTime) {
  am_->SetMusicVolumn(1);
  am_->PlayMusic("audio/music/ui");
  engine::Time::setTimeScale(0);  // a paused game still fades
  // The name "empty" fades like "stop". The curve matches the one at normal speed, which a fade on
  // scaled time could not do with the scale at 0.
  am_->PlayMusic("empty");
  ExpectVolumes(MusicVolumesOver(8), {0.8f, 0.6f, 0.6f, 0.4f, 0.4f, 0.2f, 0.2f, 0.0f});
}

// With no clip there is nothing to fade, so the source keeps its volume of 1 instead of taking the
// immediate first step to 0.8.
TEST_F(AudioTest, StopWithoutAClipDoesNothing) {
  am_->SetMusicVolumn(1);
  am_->PlayMusic("stop");
  EXPECT_FLOAT_EQ(music()->volume(), 1.0f);
  EXPECT_EQ(am_->CurrentMusic(), "empty");
}

TEST_F(AudioTest, AfterStopTheSameTrackStaysSilentUntilTheVolumeIsSetAgain) {
  am_->SetMusicVolumn(1);
  am_->PlayMusic("audio/music/ui");
  am_->PlayMusic("stop");
  player_.RunFrames(10, 0.1f);
  // Stop left the clip on the source and its name as the current track, so this counts as the
  // track already playing: no restart and no volume change.
  am_->PlayMusic("audio/music/ui");
  player_.RunFrames(10, 0.1f);
  EXPECT_EQ(music()->volume(), 0.0f);
  EXPECT_EQ(music()->playCount(), 1);
  // The value equals the one set at the start, yet it must still be written to the source.
  // Skipping unchanged values in the setter would leave the music silent here.
  am_->SetMusicVolumn(1);
  EXPECT_FLOAT_EQ(music()->volume(), 1.0f);
}

TEST_F(AudioTest, TheTrackAlreadyPlayingIsNotRestarted) {
  am_->SetMusicVolumn(0.5f);
  am_->PlayMusic("audio/music/ui");
  player_.RunFrames(3, 0.1f);
  am_->PlayMusic("audio/music/ui");
  EXPECT_EQ(music()->playCount(), 1);
  // Three frames of 0.1 s give 0.3; a restart at the second request would have put the position
  // back to 0.
  EXPECT_NEAR(music()->time(), 0.3f, 1e-5);
}

TEST_F(AudioTest, AnotherTrackAtTheMusicVolumeSwitchesAtOnceAndUnloadsTheOldClip) {
  am_->SetMusicVolumn(0.5f);
  am_->PlayMusic("audio/music/ui");
  // The Ref turns false once its clip is destroyed, which is how the test sees the unload without
  // touching a dead pointer.
  engine::Ref<AudioClip> old = music()->clip();
  am_->PlayMusic("audio/music/login");
  EXPECT_EQ(ClipName(music()), "login");
  EXPECT_FLOAT_EQ(music()->volume(), 0.5f);
  EXPECT_FALSE(old);
  EXPECT_EQ(am_->CurrentMusic(), "audio/music/login");
}

TEST_F(AudioTest, ALouderSourceFadesDownToTheMusicVolumeBeforeSwitching) {
  am_->SetMusicVolumn(0.4f);
  am_->PlayMusic("audio/music/ui");
  // Written straight to the source, so the manager's music volume stays 0.4 and the source is
  // louder than it. That difference is what makes the next request fade first.
  music()->set_volume(1);
  am_->PlayMusic("audio/music/login");
  EXPECT_EQ(ClipName(music()), "ui");
  ExpectVolumes(MusicVolumesOver(4), {0.8f, 0.6f, 0.6f, 0.4f});
  EXPECT_EQ(ClipName(music()), "ui");  // the last wait is still running
  // The volume reached 0.4 at frame 4 and the wait after that step lasts two more frames, so the
  // switch comes by frame 6, 0.6 s after the request.
  player_.RunFrames(2, 0.1f);
  EXPECT_EQ(ClipName(music()), "login");
  EXPECT_FLOAT_EQ(music()->volume(), 0.4f);
}

TEST_F(AudioTest, ANewRequestStopsTheFadeOfThePreviousOne) {
  am_->SetMusicVolumn(1);
  am_->PlayMusic("audio/music/ui");
  am_->PlayMusic("stop");
  player_.RunFrames(2, 0.1f);  // 0.6
  // The source is at 0.6, below the music volume of 1, so there is no fade down: the clip switches
  // inside the call and the volume returns to 1. The ten frames afterwards would expose an old
  // fade still lowering it.
  am_->PlayMusic("audio/music/login");
  EXPECT_EQ(ClipName(music()), "login");
  EXPECT_FLOAT_EQ(music()->volume(), 1.0f);
  player_.RunFrames(10, 0.1f);
  EXPECT_FLOAT_EQ(music()->volume(), 1.0f);
}

// The requested name is recorded even when its clip is not found, so CurrentMusic() can differ
// from what the source is playing.
TEST_F(AudioTest, AMissingTrackChangesNothingButTheName) {
  am_->SetMusicVolumn(0.5f);
  am_->PlayMusic("audio/music/ui");
  am_->PlayMusic("audio/music/none");
  EXPECT_EQ(ClipName(music()), "ui");
  EXPECT_TRUE(music()->isPlaying());
  EXPECT_EQ(am_->CurrentMusic(), "audio/music/none");
}

// A name without its clip plays nothing and says so at the error level, at the path the
// player looked at; no name asks for no clip.
TEST_F(AudioTest, AClipNotFoundIsLoggedWithThePathLookedAt) {
  struct Row {
    const char* name;
    std::function<void(AudioManager&)> call;
    const char* logged;  // null: nothing
  };
  // Music paths are looked up as given. Talk and one-shot names get the sound folder in front
  // unless they already start with it, so "audio/voice/none" becomes
  // "audio/sound/audio/voice/none".
  const Row rows[] = {
      {"music", [](AudioManager& a) { a.PlayMusic("audio/music/none"); }, "audio/music/none"},
      {"talk", [](AudioManager& a) { a.PlayTalkSound("audio/voice/none"); }, "audio/sound/audio/voice/none"},
      {"one-shot", [](AudioManager& a) { a.PlayOneShortSound("none"); }, "audio/sound/none"},
      {"found", [](AudioManager& a) { a.PlayOneShortSound("dj_qunaer"); }, nullptr},
      {"no name", [](AudioManager& a) { a.PlayMusic(""); }, nullptr},
  };
  for (const Row& row : rows) {
    // A new capture for each row keeps an error logged by an earlier row from satisfying a later
    // one.
    engine::LogCapture log;
    row.call(*am_);
    EXPECT_EQ(log.Contains(engine::LogType::Error, AudioManager::kClipNotFound), row.logged != nullptr) << row.name;
    if (row.logged) {
      EXPECT_TRUE(log.Contains(engine::LogType::Error, std::string(AudioManager::kClipNotFound) + row.logged)) << row.name;
    }
  }
}

TEST_F(AudioTest, TryPlayMusicRemembersAndPlaysWhenAsked) {
  // With false the name is stored and nothing is loaded; PlayMusicContinue later plays the stored
  // name. With true, as below, the track plays within the call.
  am_->TryPlayMusic("audio/music/battle", false);
  EXPECT_EQ(music()->clip(), nullptr);
  EXPECT_EQ(am_->tryMusicName(), "audio/music/battle");
  am_->PlayMusicContinue();
  EXPECT_EQ(ClipName(music()), "battle");
  am_->TryPlayMusic("audio/music/ui", true);
  EXPECT_EQ(ClipName(music()), "ui");
}

TEST_F(AudioTest, TalkClipsPlayOnceOnAChildSourceUnderTheSoundFolder) {
  am_->SetMusicVolumn(0.9f);
  // An empty name returns before the talk source is created, so the child object first appears
  // with the first real clip.
  am_->PlayTalkSound("");
  EXPECT_EQ(am_->talkSource(), nullptr);
  am_->PlayTalkSound("talk_a");
  AudioSource* talk = am_->talkSource();
  ASSERT_NE(talk, nullptr);
  EXPECT_EQ(talk->gameObject()->name(), AudioManager::kTalkObjectName);
  EXPECT_EQ(talk->transform()->parent(), am_->transform());
  EXPECT_FLOAT_EQ(talk->transform()->localPosition().x, 0.0f);
  EXPECT_EQ(ClipName(talk), "talk_a");
  EXPECT_FALSE(talk->loop());
  // Talk follows the music volume, not the sound volume, which is still 0 in this test.
  EXPECT_FLOAT_EQ(talk->volume(), 0.9f);
  engine::Ref<AudioClip> old = talk->clip();
  am_->PlayTalkSound("audio/sound/talk_b");  // not put under the folder twice
  EXPECT_EQ(ClipName(talk), "talk_b");
  EXPECT_FALSE(old);
  EXPECT_EQ(ClipName(music()), "");  // the music source is not touched
}

TEST_F(AudioTest, TalkStopFadesTheTalkSource) {
  am_->SetMusicVolumn(1);
  am_->PlayTalkSound("talk_a");
  am_->PlayTalkSound("stop");
  AudioSource* talk = am_->talkSource();
  EXPECT_NEAR(talk->volume(), 0.8f, 1e-6);
  player_.RunFrames(8, 0.1f);
  EXPECT_EQ(talk->volume(), 0.0f);
  EXPECT_EQ(ClipName(talk), "talk_a");
}

TEST_F(AudioTest, OneShotsPlayAtTheAudioPointWithTheSoundVolume) {
  am_->SetSoundVolumn(0.6f);
  am_->PlayOneShortSound(SoundConst::WHEREGO_FIND);
  am_->PlayOneShortSound("audio/sound/dj_qunaer");
  // A float before the name is a volume that replaces the sound volume for this play. A float
  // after the name, as in the delay tests, is a delay in seconds.
  am_->PlayOneShortSound(0.2f, SoundConst::BUTTON_SOUND);
  am_->PlayOneShortSound("");
  am_->PlayOneShortSound("no_such_sound");
  const auto& plays = AudioSource::pointPlays();
  // Five requests leave three plays, since the empty name and the missing clip record nothing. The
  // check is fatal because the lines below index the list.
  ASSERT_EQ(plays.size(), 3u);
  EXPECT_EQ(plays[0].clipName, "dj_qunaer");
  EXPECT_EQ(plays[1].clipName, "dj_qunaer");
  EXPECT_EQ(plays[2].clipName, "dj_anniu");
  EXPECT_FLOAT_EQ(plays[0].volume, 0.6f);
  EXPECT_FLOAT_EQ(plays[2].volume, 0.2f);
  EXPECT_FLOAT_EQ(plays[0].position.x, -100.0f);
  EXPECT_FLOAT_EQ(plays[0].position.y, 100.0f);
}

TEST_F(AudioTest, ADelayedOneShotPlaysLaterWithTheVolumeOfThatMoment) {
  am_->SetSoundVolumn(0.6f);
  am_->PlayOneShortSound("dj_anniu", 0.5f);
  // Four frames reach 0.4 s, short of the 0.5 s delay; the two further frames reach 0.6 s. The
  // volume is read when the sound plays, so the 0.3 set in between is used and not the 0.6 of the
  // request.
  player_.RunFrames(4, 0.1f);
  EXPECT_TRUE(AudioSource::pointPlays().empty());
  am_->SetSoundVolumn(0.3f);
  player_.RunFrames(2, 0.1f);
  ASSERT_EQ(AudioSource::pointPlays().size(), 1u);
  EXPECT_FLOAT_EQ(AudioSource::pointPlays()[0].volume, 0.3f);
  // A delay of 0 plays within the call, with no frame needed.
  am_->PlayOneShortSound("dj_anniu", 0.0f);
  EXPECT_EQ(AudioSource::pointPlays().size(), 2u);
}

TEST_F(AudioTest, ADelayedOneShotFollowsTheTimeScaleAndTheGamesDelayedCalls) {
  engine::Time::setTimeScale(2);
  am_->PlayOneShortSound("dj_anniu", 0.5f);
  // Three frames of 0.1 s at scale 2 make 0.6 s of game time, past the 0.5 s delay. In real time
  // only 0.3 s would have passed.
  player_.RunFrames(3, 0.1f);
  EXPECT_EQ(AudioSource::pointPlays().size(), 1u);

  // One of the game's delayed calls: finishing them plays it now.
  am_->PlayOneShortSound("dj_anniu", 1.5f);
  EXPECT_EQ(AudioSource::pointPlays().size(), 1u);
  EXPECT_EQ(FTimer::Finish(), 1);
  EXPECT_EQ(AudioSource::pointPlays().size(), 2u);
  // These frames add 2 s of game time, more than the 1.5 s delay, so a call that Finish had left
  // pending would play a second time here.
  player_.RunFrames(10, 0.1f);
  EXPECT_EQ(AudioSource::pointPlays().size(), 2u);
}

TEST_F(AudioTest, RequestsByIdWaitForTheConfigTables) {
  MainState::g_isProtoInited = false;
  am_->SetMusicVolumn(1);
  struct Row {
    const char* name;
    std::function<void(AudioManager&)> call;
    bool logs;
    int idAfter;
  };
  // The rows share one manager and run in order. The first leaves the current id at 1; the talk,
  // one-shot and by-kind requests must not replace it with 2 or 3. PlayAudio differs from the
  // others in refusing without a log entry.
  const Row rows[] = {
      {"music", [](AudioManager& a) { a.PlayMusic(1); }, true, 1},
      {"talk", [](AudioManager& a) { a.PlayTalkSound(2); }, true, 1},
      {"sound", [](AudioManager& a) { a.PlayOneShortSound(3); }, true, 1},
      {"by kind", [](AudioManager& a) { a.PlayAudio(3); }, false, 1},
  };
  for (const Row& row : rows) {
    engine::LogCapture log;
    row.call(*am_);
    EXPECT_EQ(log.Contains(engine::LogType::Error, AudioManager::kNotInited), row.logs) << row.name;
    EXPECT_EQ(am_->CurrentAudioId(), row.idAfter) << row.name;
  }
  EXPECT_EQ(music()->clip(), nullptr);
  EXPECT_EQ(am_->talkSource(), nullptr);
  EXPECT_TRUE(AudioSource::pointPlays().empty());
}

TEST_F(AudioTest, RequestsByIdPlayTheRowOfTheirKind) {
  am_->SetMusicVolumn(1);
  am_->SetSoundVolumn(0.5f);
  am_->PlayAudio(1);
  EXPECT_EQ(ClipName(music()), "login");
  EXPECT_EQ(am_->CurrentAudioId(), 1);
  am_->PlayAudio(2);
  EXPECT_EQ(ClipName(am_->talkSource()), "talk_a");
  am_->PlayAudio(3);
  ASSERT_EQ(AudioSource::pointPlays().size(), 1u);
  EXPECT_EQ(AudioSource::pointPlays()[0].clipName, "dj_anniu");
  am_->PlayAudio(4);  // a kind without a player
  EXPECT_EQ(am_->CurrentAudioId(), 4);
  EXPECT_EQ(ClipName(music()), "login");
  // PlayAudio needs the row to pick a player, so an unknown id is dropped and the current id stays
  // 4. PlayMusic(99) further down records the id first and then finds nothing to play.
  am_->PlayAudio(99);  // no row
  EXPECT_EQ(am_->CurrentAudioId(), 4);

  // The direct call ignores the row's type: row 4 has type 4, which PlayAudio did not play, but
  // here its path is played as music.
  am_->PlayMusic(4);
  EXPECT_EQ(ClipName(music()), "ui");
  am_->PlayOneShortSound(5);  // empty path: only the id
  EXPECT_EQ(am_->CurrentAudioId(), 5);
  EXPECT_EQ(AudioSource::pointPlays().size(), 1u);
  am_->PlayOneShortSound(3);
  EXPECT_EQ(AudioSource::pointPlays().size(), 2u);
  am_->PlayMusic(99);
  EXPECT_EQ(am_->CurrentAudioId(), 99);
  EXPECT_EQ(ClipName(music()), "ui");
}

// Asking for a talk id first ends the fade in progress, even if the id then leads to no clip.
// After two frames the volume is 0.6 and must stay there; a fade left running would reach 0 within
// six more frames.
TEST_F(AudioTest, ATalkIdWithoutAPathStopsTheRunningTalkFade) {
  am_->SetMusicVolumn(1);
  am_->PlayTalkSound("talk_a");
  am_->PlayTalkSound("stop");
  player_.RunFrames(2, 0.1f);
  float volume = am_->talkSource()->volume();
  am_->PlayTalkSound(99);
  EXPECT_EQ(am_->CurrentAudioId(), 99);
  player_.RunFrames(10, 0.1f);
  EXPECT_FLOAT_EQ(am_->talkSource()->volume(), volume);
}

TEST_F(AudioTest, ClipLoadersNeedACallback) {
  AudioClip* got = nullptr;
  bool called = false;
  am_->GetAudioClip("audio/sound/dj_anniu", [&](AudioClip* c) {
    called = true;
    got = c;
  });
  // No frame has been stepped, so the callback must have run inside GetAudioClip itself.
  EXPECT_TRUE(called);
  ASSERT_NE(got, nullptr);
  // `got` still holds the clip from the first load, so finding it null proves that the callback
  // ran and was handed null for the missing clip.
  am_->GetMusicClip("audio/music/none", [&](AudioClip* c) { got = c; });
  EXPECT_EQ(got, nullptr);
  am_->GetMusicClip("audio/music/ui", nullptr);  // nothing to hand it to
  // This call and the one above have no expectation of their own; the test passes if both return
  // normally when given null.
  AudioManager::DestoryAudioClip(nullptr);
}

}  // namespace
