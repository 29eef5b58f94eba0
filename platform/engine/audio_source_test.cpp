/*
 * Exercises AudioSource through its public calls, with a Player stepping frames of a chosen length
 * so that positions can be worked out by hand. Tests of Play, Pause and looping set a clip, start
 * it, step frames and compare the position or isPlaying(). Others read back the one-shot and
 * point-play records, or the log for calls that are refused.
 */
#include "engine/audio_source.h"

#include <gtest/gtest.h>

#include "engine/debug.h"
#include "engine/game_object.h"
#include "engine/player.h"
#include "engine/test_support.h"
#include "engine/time.h"

namespace engine {
namespace {

class AudioSourceTest : public ::testing::Test {
 protected:
  // The point plays are static and shared by all sources, so without clearing, a test that counts
  // them would also see those of earlier tests.
  void SetUp() override { AudioSource::ClearPointPlays(); }
  void TearDown() override { AudioSource::ClearPointPlays(); }

  AudioSource* NewSource() { return GameObject::Create("speaker")->AddComponent<AudioSource>(); }
  // A clip of `seconds` at 1,000 samples per second.
  static AudioClip* Clip(const char* name, float seconds) {
    // With 1,000 samples per second, 0.5 s becomes 500 samples and length() gives back 0.5.
    return AudioClip::Create(name, static_cast<int64_t>(seconds * 1000), 1, 1000);
  }

  // Members are built in this order and destroyed in reverse, so quiet_ outlives player_.
  QuietLog quiet_;
  Player player_;
};

TEST_F(AudioSourceTest, VolumeIsKeptWithinZeroAndOne) {
  struct Row {
    const char* name;
    float set;
    float expected;
  };
  const Row rows[] = {{"below", -0.5f, 0.0f}, {"inside", 0.3f, 0.3f}, {"above", 1.7f, 1.0f}, {"edge", 1.0f, 1.0f}};
  AudioSource* source = NewSource();
  for (const Row& row : rows) {
    source->set_volume(row.set);
    EXPECT_FLOAT_EQ(source->volume(), row.expected) << row.name;
  }
}

TEST_F(AudioSourceTest, PlaysOnlyWithAClip) {
  AudioSource* source = NewSource();
  source->Play();
  EXPECT_FALSE(source->isPlaying());
  // Play returns before raising the count when there is no clip.
  EXPECT_EQ(source->playCount(), 0);
  source->set_clip(Clip("a", 1));
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(source->playCount(), 1);
}

TEST_F(AudioSourceTest, AClipThatDoesNotLoopStopsAtItsEndInRealTime) {
  AudioSource* source = NewSource();
  source->set_clip(Clip("a", 1));
  source->Play();
  Time::setTimeScale(0.25f);  // sound ignores the time scale
  // Four frames of 0.2 s reach 0.8 of the 1 s clip, and the next one ends it. Scaled time would
  // have reached only 0.2 here.
  player_.RunFrames(4, 0.2f);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 0.8f, 1e-5);
  player_.StepFrame(0.2f);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, ALoopingClipWrapsAround) {
  AudioSource* source = NewSource();
  source->set_clip(Clip("a", 1));
  source->set_loop(true);
  source->Play();
  // The fourth frame reaches 1.0, which wraps to 0, and two more give 0.5.
  player_.RunFrames(6, 0.25f);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 0.5f, 1e-5);
}

TEST_F(AudioSourceTest, AnotherClipStopsTheSourceAndTheSameClipDoesNot) {
  AudioSource* source = NewSource();
  AudioClip* a = Clip("a", 1);
  source->set_clip(a);
  source->Play();
  // Setting the clip it already has leaves the flags and position alone.
  source->set_clip(a);
  EXPECT_TRUE(source->isPlaying());
  source->set_clip(Clip("b", 1));
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->clip()->name(), "b");
}

TEST_F(AudioSourceTest, ADisabledSourceDoesNotPlayAndDisablingStopsIt) {
  LogCapture log;
  AudioSource* source = NewSource();
  source->set_clip(Clip("a", 1));
  source->set_enabled(false);
  source->Play();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(log.Contains(LogType::Warning, "disabled audio source"));
  source->set_enabled(true);
  source->Play();
  // Deactivating the object, not the component, also has to reach OnDisable, which calls Stop.
  source->gameObject()->SetActive(false);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PauseKeepsThePosition) {
  AudioSource* source = NewSource();
  source->set_clip(Clip("a", 2));
  source->Play();
  player_.StepFrame(0.5f);
  source->Pause();
  // The paused frame adds nothing: 0.5 before it and 0.5 after give 1.0, not 1.5.
  player_.StepFrame(0.5f);
  EXPECT_FALSE(source->isPlaying());
  source->UnPause();
  player_.StepFrame(0.5f);
  EXPECT_NEAR(source->time(), 1.0f, 1e-5);
}

TEST_F(AudioSourceTest, AClipDestroyedUnderTheSourceStopsIt) {
  AudioSource* source = NewSource();
  AudioClip* clip = Clip("a", 5);
  source->set_clip(clip);
  source->Play();
  Object::DestroyImmediate(clip);
  EXPECT_EQ(source->clip(), nullptr);
  // The Ref reads null at once, but the playing flag is cleared only by the next Update, so a
  // frame has to run before isPlaying() is checked.
  player_.StepFrame(0.1f);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, OneShotsAreRecordedWithoutChangingTheClip) {
  AudioSource* source = NewSource();
  AudioClip* main = Clip("main", 1);
  source->set_clip(main);
  source->PlayOneShot(Clip("ping", 1), 0.5f);
  ASSERT_EQ(source->oneShots().size(), 1u);
  EXPECT_EQ(source->oneShots()[0].clipName, "ping");
  EXPECT_FLOAT_EQ(source->oneShots()[0].volumeScale, 0.5f);
  EXPECT_EQ(source->clip(), main);
}

TEST_F(AudioSourceTest, PlayClipAtPointUsesATemporaryObjectRemovedAfterTheClip) {
  AudioSource* source = AudioSource::PlayClipAtPoint(Clip("boom", 0.5f), {1, 2, 3}, 0.4f);
  ASSERT_NE(source, nullptr);
  // A Ref tests false once its object is destroyed, so it can still be asked after the removal,
  // when a raw pointer would dangle.
  Ref<GameObject> go = source->gameObject();
  EXPECT_EQ(go->name(), AudioSource::kOneShotObjectName);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_FLOAT_EQ(source->volume(), 0.4f);
  EXPECT_FLOAT_EQ(go->transform()->position().y, 2.0f);
  ASSERT_EQ(AudioSource::pointPlays().size(), 1u);
  EXPECT_EQ(AudioSource::pointPlays()[0].clipName, "boom");
  EXPECT_FLOAT_EQ(AudioSource::pointPlays()[0].position.z, 3.0f);
  EXPECT_FLOAT_EQ(AudioSource::pointPlays()[0].volume, 0.4f);
  // At a time scale of 1 the removal is due after 0.5 s: the object is still there at 0.3 and gone
  // at 0.6.
  player_.StepFrame(0.3f);
  EXPECT_TRUE(go);
  player_.StepFrame(0.3f);
  EXPECT_FALSE(go);
}

TEST_F(AudioSourceTest, PlayClipAtPointWithoutAClipIsAnError) {
  LogCapture log;
  EXPECT_EQ(AudioSource::PlayClipAtPoint(nullptr, {}, 1), nullptr);
  EXPECT_TRUE(log.Contains(LogType::Error, "null audio clip"));
  // The null check comes before the recording, so a refused call leaves no entry.
  EXPECT_TRUE(AudioSource::pointPlays().empty());
}

}  // namespace
}  // namespace engine
