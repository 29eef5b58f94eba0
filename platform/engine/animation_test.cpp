/*
 * Plays clips on a GameObject by stepping a Player frame by frame, and checks when they advance,
 * end and fire their events. A recorder component on the same object writes down every handler
 * call with its frame number, so most tests compare a list of strings and a list of frames with
 * values worked out from clip length and step size. Clips and their events are set up first, then
 * Play is called, and nothing is expected to advance until StepFrame runs.
 */
#include "engine/animation.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/debug.h"
#include "engine/instantiate.h"
#include "engine/player.h"
#include "engine/resources.h"
#include "engine/test_support.h"
#include "engine/time.h"

namespace engine {
namespace {

// Receives animation events by name and writes down what came, and in which frame.
class AnimationEventRecorder : public Behaviour {
 public:
  AnimationEventRecorder() {
    // Events find their handler by these strings, not by the C++ names. The handlers differ in
    // parameter type so that each kind of event parameter gets exercised.
    RegisterMethod("onEnd", &AnimationEventRecorder::OnEnd);
    RegisterMethod("onAnimationEvent", &AnimationEventRecorder::OnCount);
    RegisterMethod("onText", &AnimationEventRecorder::OnText);
    RegisterMethod("onFloat", &AnimationEventRecorder::OnFloat);
    RegisterMethod("onEvent", &AnimationEventRecorder::OnEvent);
    RegisterMethod("onObject", &AnimationEventRecorder::OnObject);
    RegisterMethod("onDouble", &AnimationEventRecorder::OnDouble);
    RegisterMethod("onRefuse", &AnimationEventRecorder::OnRefuse);
  }
  void OnEnd() { Note("end"); }
  void OnCount(int n) { Note("count " + std::to_string(n)); }
  void OnText(std::string text) { Note("text " + text); }
  // std::to_string writes six decimals, so the first four characters of 2.500000 give "2.50".
  void OnFloat(float f) { Note("float " + std::to_string(f).substr(0, 4)); }
  void OnEvent(AnimationEvent e) { Note("event " + e.functionName + " at " + std::to_string(e.time).substr(0, 4)); }
  void OnObject(Object* o) { Note("object " + (o ? o->name() : std::string("null"))); }
  void OnDouble(double) { Note("double"); }
  // Throws what a wrong argument kind throws: only the handler's own failure, not a retry.
  void OnRefuse(int n) {
    // Noted before the throw, so a second attempt at the call would show up as a second entry.
    Note("refuse " + std::to_string(n));
    throw std::invalid_argument("method onRefuse called with an argument of the wrong type");
  }

  // Adds to both lists together, so calls[i] took place in frames[i].
  void Note(const std::string& what) {
    calls.push_back(what);
    frames.push_back(Time::frameCount());
    if (outside) outside->push_back(what);
  }
  // Outlives the recorder, for tests that destroy it.
  std::vector<std::string>* outside = nullptr;
  std::vector<std::string> calls;
  std::vector<int> frames;
};

// Leaves the event's parameters at their defaults; tests that need one set it on the returned
// event.
AnimationEvent At(float time, std::string function) {
  AnimationEvent e;
  e.time = time;
  e.functionName = std::move(function);
  return e;
}

// An event that calls "onText" with `text`.
AnimationEvent TextAt(float time, std::string text) {
  AnimationEvent e = At(time, "onText");
  e.stringParameter = std::move(text);
  return e;
}

class AnimationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The recorder goes on the object that holds the Animation, since that is where the events are
    // expected to arrive.
    go_ = GameObject::Create("cat");
    anim_ = go_->AddComponent<Animation>();
    recorder_ = go_->AddComponent<AnimationEventRecorder>();
  }

  // Registers the clip under its own name, so the same string works for Play, GetState and
  // IsPlaying.
  AnimationClip* AddClip(const std::string& name, float length, WrapMode mode = WrapMode::Default,
                         float fps = 30.0f) {
    AnimationClip* clip = AnimationClip::Create(name, length, fps, mode);
    anim_->AddClip(clip, name);
    return clip;
  }

  // Steps frames of `dt` real seconds until the animation stops; returns the frame it stopped in.
  int FrameWhenStopped(float dt, int max_frames = 1000) {
    // Steps before it looks, so at least one frame runs even if the animation has already stopped.
    for (int i = 0; i < max_frames; ++i) {
      player_.StepFrame(dt);
      if (!anim_->isPlaying()) return Time::frameCount();
    }
    // Still playing after max_frames; no test expects frame -1, so this shows up as a failed
    // comparison instead of an endless loop.
    return -1;
  }

  Player player_;
  GameObject* go_ = nullptr;
  Animation* anim_ = nullptr;
  AnimationEventRecorder* recorder_ = nullptr;
};

// The end frame is the first one where frames * dt * scale reaches the length. Several rows land
// exactly on the end, such as 10 steps of 0.1 for 1.0 s, so float rounding in the running sum must
// not cost an extra frame.
TEST_F(AnimationTest, AClipEndsAndFiresItsEndEventInTheFrameItsScaledTimeRunsOut) {
  struct Row {
    float time_scale;
    float dt;
    float length;
    int end_frame;
  } rows[] = {
      {2.0f, 0.1f, 1.0f, 5},          // half a second of real time
      {1.0f, 0.1f, 1.0f, 10},
      {0.5f, 0.1f, 1.0f, 20},
      {3.0f, 0.1f, 1.0f, 4},          // 0.9 s after 3 frames, 1.2 s after 4
      {1.0f, 1.0f / 30, 2.0f, 60},
      {2.0f, 1.0f / 60, 1.0f, 30},
      {1.0f, 0.7f, 1.4f, 2},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::Message() << "scale " << row.time_scale << " dt " << row.dt << " length " << row.length);
    recorder_->calls.clear();
    recorder_->frames.clear();
    Time::setTimeScale(row.time_scale);
    // The end frames all differ between rows, so they also give each row a clip name of its own.
    std::string name = "clip" + std::to_string(row.end_frame);
    AnimationClip* clip = AddClip(name, row.length);
    clip->AddEvent(At(row.length, "onEnd"));
    // All rows share one player and its frame count keeps rising, so frames are compared relative
    // to this start.
    int start = Time::frameCount();
    ASSERT_TRUE(anim_->Play(name));
    EXPECT_TRUE(anim_->isPlaying());
    EXPECT_EQ(FrameWhenStopped(row.dt) - start, row.end_frame);
    ASSERT_EQ(recorder_->calls, std::vector<std::string>{"end"});
    EXPECT_EQ(recorder_->frames[0] - start, row.end_frame);
    EXPECT_EQ((*anim_)[name]->time(), 0.0f);  // a finished Once clip is rewound
  }
}

TEST_F(AnimationTest, AnEventOneFrameBeforeTheEndFiresOneFrameEarlier) {
  AnimationClip* clip = AddClip("draw", 2.0f);
  // The event sits at 59/30 s, which steps of 1/30 reach in frame 59, one before the clip's end in
  // frame 60.
  clip->AddEvent(At(2.0f - 1.0f / 30, "onEnd"));
  anim_->Play("draw");
  EXPECT_EQ(FrameWhenStopped(1.0f / 30), 60);
  EXPECT_EQ(recorder_->frames, std::vector<int>{59});
}

TEST_F(AnimationTest, EventsFireInTimeOrderWithTheParameterTheReceiverTakes) {
  AnimationClip* clip = AddClip("show", 1.0f);
  AnimationEvent count = At(0.25f, "onAnimationEvent");
  count.intParameter = 7;
  AnimationEvent number = At(0.5f, "onFloat");
  number.floatParameter = 2.5f;
  // Added out of time order on purpose; the calls below must still come sorted by time.
  clip->AddEvent(At(1.0f, "onEvent"));
  clip->AddEvent(number);
  clip->AddEvent(count);
  clip->AddEvent(TextAt(0.0f, "start"));
  anim_->Play("show");
  EXPECT_EQ(FrameWhenStopped(0.1f), 10);
  EXPECT_EQ(recorder_->calls,
            (std::vector<std::string>{"text start", "count 7", "float 2.50", "event onEvent at 1.00"}));
  // An event fires in the first frame whose time reaches it: 0.0 already in frame 1, 0.25 in frame
  // 3 (0.2 to 0.3 s), 0.5 in frame 5 and 1.0 in frame 10.
  EXPECT_EQ(recorder_->frames, (std::vector<int>{1, 3, 5, 10}));
}

TEST_F(AnimationTest, AReceiverOfAKindNoEventCarriesIsAnErrorAndAThrowingOneIsNotRetried) {
  AnimationClip* clip = AddClip("show", 0.3f);
  AnimationEvent object = At(0.1f, "onObject");
  object.objectReferenceParameter = go_;
  clip->AddEvent(object);
  // No event parameter is a double, so this one must be reported and its handler not called.
  clip->AddEvent(At(0.2f, "onDouble"));
  AnimationEvent refuse = At(0.3f, "onRefuse");
  refuse.intParameter = 3;
  clip->AddEvent(refuse);
  LogCapture log;
  QuietLog quiet;
  anim_->Play("show");
  FrameWhenStopped(0.1f);
  // "refuse 3" appears once: an invalid_argument thrown by the handler itself must not be taken
  // for a mismatch of parameter type and tried again.
  EXPECT_EQ(recorder_->calls, (std::vector<std::string>{"object cat", "refuse 3"}));
  EXPECT_TRUE(log.Contains(LogType::Error, "'onDouble' cannot pass a parameter of the type its receiver takes"));
  EXPECT_EQ(log.Count(LogType::Exception), 1);
  EXPECT_TRUE(log.Contains(LogType::Exception, "method onRefuse called with an argument of the wrong type"));
  // The single Error belongs to onDouble; the throwing handler is logged as an Exception instead.
  EXPECT_EQ(log.Count(LogType::Error), 1);
}

TEST_F(AnimationTest, AnEventWithoutAReceiverIsAnErrorOnlyWhenOneIsRequired) {
  AnimationClip* clip = AddClip("show", 0.2f);
  AnimationEvent optional = At(0.1f, "nobodyListens");
  // Opts out of the error, so only missingHandler, which keeps the default options, is counted
  // below.
  optional.messageOptions = SendMessageOptions::DontRequireReceiver;
  clip->AddEvent(optional);
  clip->AddEvent(At(0.2f, "missingHandler"));
  LogCapture log;
  QuietLog quiet;
  anim_->Play("show");
  FrameWhenStopped(0.1f);
  EXPECT_EQ(log.Count(LogType::Error), 1);
  EXPECT_TRUE(log.Contains(LogType::Error, "'missingHandler' on animation 'show' has no receiver"));
}

TEST_F(AnimationTest, QueuedClipsPlayInOrderAndKeepExactTime) {
  AnimationClip* a = AddClip("A", 0.5f);
  AnimationClip* b = AddClip("B", 0.3f);
  a->AddEvent(TextAt(0.5f, "A"));
  b->AddEvent(TextAt(0.3f, "B"));

  ASSERT_TRUE(anim_->Play("A"));
  // Queuing gives a separate state with its own name, which lets clip A be queued while A itself
  // is still playing.
  AnimationState* queued_b = anim_->PlayQueued("B");
  ASSERT_NE(queued_b, nullptr);
  EXPECT_EQ(queued_b->name(), "B - Queued Clone");
  ASSERT_NE(anim_->PlayQueued("A"), nullptr);
  EXPECT_FALSE(anim_->IsPlaying("B"));  // waiting

  player_.StepFrame(0.2f);
  player_.StepFrame(0.2f);
  player_.StepFrame(0.2f);  // A ends 0.1 s into this frame; B takes the rest
  EXPECT_TRUE(anim_->IsPlaying("B"));
  EXPECT_FALSE(anim_->IsPlaying("A"));
  EXPECT_EQ(FrameWhenStopped(0.2f), 7);  // 0.5 + 0.3 + 0.5 = 1.3 s, reached in frame 7
  EXPECT_EQ(recorder_->calls, (std::vector<std::string>{"text A", "text B", "text A"}));
  // The clips end at 0.5, 0.8 and 1.3 s of one unbroken timeline, and frames of 0.2 s reach those
  // in frames 3, 4 and 7. Dropping the leftover 0.1 s at the first change would push the later
  // ends back.
  EXPECT_EQ(recorder_->frames, (std::vector<int>{3, 4, 7}));
  EXPECT_EQ(anim_->GetClipCount(), 2);
  EXPECT_EQ(anim_->states().size(), 2u);  // the queued copies are gone
}

TEST_F(AnimationTest, QueuedWithNothingPlayingOrPlayNowStartsAtOnce) {
  AddClip("A", 0.5f);
  AddClip("B", 0.3f);
  ASSERT_NE(anim_->PlayQueued("A"), nullptr);
  EXPECT_TRUE(anim_->IsPlaying("A"));
  // PlayNow doesn't wait for A, which is stopped without a frame being stepped in between.
  ASSERT_NE(anim_->PlayQueued("B", QueueMode::PlayNow), nullptr);
  EXPECT_TRUE(anim_->IsPlaying("B"));
  EXPECT_FALSE(anim_->IsPlaying("A"));
  EXPECT_EQ(anim_->PlayQueued("missing"), nullptr);
}

TEST_F(AnimationTest, PlayStopsAndRewindsTheOthers) {
  AddClip("idle", 1.0f, WrapMode::Loop);
  AddClip("walk", 1.0f);
  anim_->Play("idle");
  player_.StepFrame(0.3f);
  EXPECT_NEAR(anim_->GetState("idle")->time(), 0.3f, 1e-6);

  ASSERT_TRUE(anim_->Play("walk"));
  EXPECT_FALSE(anim_->IsPlaying("idle"));
  EXPECT_TRUE(anim_->IsPlaying("walk"));
  // The stopped clip is back at 0, so playing it again starts from the beginning.
  EXPECT_EQ(anim_->GetState("idle")->time(), 0.0f);
  // The switch is checked with no frame in between: walk must already be stopped when CrossFade
  // returns.
  EXPECT_TRUE(anim_->CrossFade("idle"));
  EXPECT_FALSE(anim_->IsPlaying("walk"));

  LogCapture log;
  QuietLog quiet;
  EXPECT_FALSE(anim_->Play("missing"));
  EXPECT_TRUE(log.Contains(LogType::Warning, "missing could not be played"));
  // A failed Play must leave the current clip running.
  EXPECT_TRUE(anim_->IsPlaying("idle"));

  anim_->Stop();
  EXPECT_FALSE(anim_->isPlaying());
}

TEST_F(AnimationTest, PlayKeepsATimeSetBeforeIt) {
  AnimationClip* walk = AddClip("walk1", 1.0f);
  walk->AddEvent(At(0.4f, "onText"));
  walk->AddEvent(At(1.0f, "onEnd"));
  // The time is set before Play, which must not rewind it. From 0.4 s there are 0.6 s left, or 6
  // frames of 0.1 s.
  anim_->GetState("walk1")->set_time(0.4f);
  anim_->Play("walk1");
  player_.StepFrame(0.1f);  // the event at the start time fires
  EXPECT_EQ(recorder_->frames, std::vector<int>{1});
  EXPECT_EQ(FrameWhenStopped(0.1f), 6);
  EXPECT_EQ(recorder_->calls.back(), "end");
}

// Each row plays a clip of 0.5 s for 20 frames of 0.1 s, so 2 s in all. Looping at 0.25 fires at
// 0.25, 0.75, 1.25 and 1.75 s. For Loop and PingPong time() keeps counting up to 2.0 instead of
// wrapping at the clip's length, while ClampForever stays at 0.5 and goes on counting as playing.
TEST_F(AnimationTest, WrapModesDecideWhatHappensAtTheEnd) {
  struct Row {
    WrapMode mode;
    float event_time;
    int events_in_two_seconds;
    bool playing_after;
    float time_after;
  } rows[] = {
      {WrapMode::Loop, 0.25f, 4, true, 2.0f},
      {WrapMode::Loop, 0.0f, 5, true, 2.0f},        // the start of each loop, the first included
      {WrapMode::PingPong, 0.1f, 4, true, 2.0f},     // at 0.1, 0.9, 1.1 and 1.9
      {WrapMode::ClampForever, 0.5f, 1, true, 0.5f},
      {WrapMode::Once, 0.5f, 1, false, 0.0f},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(static_cast<int>(row.mode));
    recorder_->calls.clear();
    // Two rows share the Loop mode, so the event time is part of the name to keep the clips apart.
    std::string name = "m" + std::to_string(static_cast<int>(row.mode)) + std::to_string(row.event_time);
    AnimationClip* clip = AddClip(name, 0.5f, row.mode);
    clip->AddEvent(At(row.event_time, "onEnd"));
    anim_->Play(name);
    for (int i = 0; i < 20; ++i) player_.StepFrame(0.1f);
    EXPECT_EQ(static_cast<int>(recorder_->calls.size()), row.events_in_two_seconds);
    EXPECT_EQ(anim_->IsPlaying(name), row.playing_after);
    EXPECT_NEAR(anim_->GetState(name)->time(), row.time_after, 1e-5);
    // Loop, PingPong and ClampForever clips are still playing here; stopping them keeps their
    // events out of the next row's count.
    anim_->Stop();
  }
}

TEST_F(AnimationTest, TheAnimationsWrapModeGoesToClipsWithoutTheirOwn) {
  AddClip("girl", 1.0f);
  AddClip("fixed", 1.0f, WrapMode::Once);
  // Set after the clips were added, so it has to reach existing states as well as the one added
  // later. "fixed" brings a mode of its own.
  anim_->set_wrapMode(WrapMode::Loop);
  EXPECT_EQ(anim_->GetState("girl")->wrapMode(), WrapMode::Loop);
  anim_->Play("girl");
  for (int i = 0; i < 30; ++i) player_.StepFrame(0.1f);
  EXPECT_TRUE(anim_->IsPlaying("girl"));
  // Normalized time counts whole loops: 3 s of a 1 s clip gives 3.0, not 0.
  EXPECT_NEAR(anim_->GetState("girl")->normalizedTime(), 3.0f, 1e-5);
  AddClip("later", 1.0f);
  EXPECT_EQ(anim_->GetState("later")->wrapMode(), WrapMode::Loop);
}

TEST_F(AnimationTest, PlayingBackwardsFromTheEnd) {
  AnimationClip* gate = AddClip("looking_gate", 1.0f, WrapMode::Once);
  gate->AddEvent(TextAt(0.2f, "early"));
  gate->AddEvent(TextAt(0.8f, "late"));
  AnimationState* s = anim_->GetState("looking_gate");
  s->set_speed(-1);
  // Playing backwards starts from the end, so the time is put there first; from 0 there would be
  // nothing left to play.
  s->set_time(s->length());
  anim_->Play("looking_gate");
  EXPECT_EQ(FrameWhenStopped(0.1f), 10);
  EXPECT_EQ(recorder_->calls, (std::vector<std::string>{"text late", "text early"}));
  // Counting down from 1.0 in steps of 0.1, 0.8 is reached in frame 2 and 0.2 in frame 8, so the
  // later event comes first.
  EXPECT_EQ(recorder_->frames, (std::vector<int>{2, 8}));
}

TEST_F(AnimationTest, SampleShowsAPoseWithoutPlaying) {
  AnimationClip* camera = AddClip("camera", 2.0f);
  camera->AddEvent(At(0.5f, "onEnd"));
  AnimationState* s = anim_->GetState("camera");
  // What a tween of the clip's time does each frame.
  s->set_time(0.6f);
  // The state is enabled just long enough for Sample to take it in. It is disabled again before
  // the next frame, which must then neither advance it nor fire its event.
  s->set_enabled(true);
  anim_->Sample();
  s->set_enabled(false);
  ASSERT_EQ(anim_->lastSample().size(), 1u);
  EXPECT_EQ(anim_->lastSample()[0].state, "camera");
  EXPECT_FLOAT_EQ(anim_->lastSample()[0].time, 0.6f);
  EXPECT_EQ(anim_->sampleCount(), 1);
  EXPECT_FALSE(anim_->isPlaying());
  player_.StepFrame(0.1f);
  // The stepped frame left the time where it was set.
  EXPECT_FLOAT_EQ(s->time(), 0.6f);
  EXPECT_TRUE(recorder_->calls.empty());
  s->set_normalizedTime(0.5f);
  EXPECT_FLOAT_EQ(s->time(), 1.0f);
}

// Of the three frames of 0.25 s after the first, one runs with the component disabled and one with
// the object inactive. Only the last counts, which gives 0.5 s in total, and neither pause loses
// the time reached so far.
TEST_F(AnimationTest, OnlyEnabledAnimationsOnActiveObjectsAdvance) {
  AddClip("spin", 1.0f);
  anim_->Play("spin");
  player_.StepFrame(0.25f);
  anim_->set_enabled(false);
  player_.StepFrame(0.25f);
  EXPECT_NEAR(anim_->GetState("spin")->time(), 0.25f, 1e-6);
  anim_->set_enabled(true);
  go_->SetActive(false);
  player_.StepFrame(0.25f);
  EXPECT_NEAR(anim_->GetState("spin")->time(), 0.25f, 1e-6);
  go_->SetActive(true);
  player_.StepFrame(0.25f);
  EXPECT_NEAR(anim_->GetState("spin")->time(), 0.5f, 1e-6);
}

// The lucky cat's pattern: the end of one clip plays the next.
class Chain : public Behaviour {
 public:
  Chain() { RegisterMethod("onDrawEnd", &Chain::OnDrawEnd); }
  void OnDrawEnd() {
    // Called from inside the event handler, so Play runs while the frame that ended "draw" is
    // still being worked through.
    GetComponent<Animation>()->Play("reward");
    started_in = Time::frameCount();
  }
  int started_in = 0;
};

TEST_F(AnimationTest, AnEventHandlerMayPlayTheNextClip) {
  auto* chain = go_->AddComponent<Chain>();
  AnimationClip* draw = AddClip("draw", 0.5f);
  AnimationClip* reward = AddClip("reward", 0.3f);
  draw->AddEvent(At(0.5f, "onDrawEnd"));
  reward->AddEvent(At(0.3f, "onEnd"));
  anim_->Play("draw");
  // "reward" starts in frame 5 but takes its first step in frame 6, so its 0.3 s end in frame 8.
  EXPECT_EQ(FrameWhenStopped(0.1f), 8);  // draw ends in frame 5, reward runs frames 6 to 8
  EXPECT_EQ(chain->started_in, 5);
  EXPECT_EQ(recorder_->frames, std::vector<int>{8});
}

class SelfDestroyer : public Behaviour {
 public:
  SelfDestroyer() { RegisterMethod("onBoom", &SelfDestroyer::OnBoom); }
  // Destroys the object at once, along with the Animation that is in the middle of firing its
  // events.
  void OnBoom() { Object::DestroyImmediate(gameObject()); }
};

TEST_F(AnimationTest, AnEventHandlerMayDestroyTheObject) {
  go_->AddComponent<SelfDestroyer>();
  AnimationClip* clip = AddClip("boom", 0.5f);
  // Added after the destroyer: same time, later in order.
  clip->AddEvent(At(0.2f, "onBoom"));
  // Shares its time with onBoom and was added after it, so it is next in line when the object
  // goes.
  clip->AddEvent(At(0.2f, "onEnd"));
  std::vector<std::string> heard;
  // The recorder's own lists are destroyed with the object, so the calls are kept in a vector that
  // belongs to the test.
  recorder_->outside = &heard;
  // Tests false once the object is destroyed; go_ is a plain pointer and can't tell.
  Ref<GameObject> watched = go_;
  anim_->Play("boom");
  for (int i = 0; i < 5; ++i) player_.StepFrame(0.1f);
  EXPECT_FALSE(watched);
  EXPECT_TRUE(heard.empty());  // the later event of the same time went with the object
}

TEST_F(AnimationTest, CopiesPlayOnTheirOwnAndTemplatesNeverAdvance) {
  AnimationClip* clip = AnimationClip::Create("fly", 1.0f);
  // The factory captures the clip pointer, so the prefab and its copies refer to the same clip
  // while each keeps a time of its own.
  Resources::RegisterPrefab("effects/fly", [clip] {
    GameObject* root = GameObject::Create("fly");
    auto* a = root->AddComponent<Animation>();
    a->AddClip(clip, "fly");
    a->set_clip(clip);
    return root;
  });
  auto* proto = Resources::Load<GameObject>("effects/fly");
  ASSERT_NE(proto, nullptr);
  GameObject* copy = Instantiate(proto);
  Animation* copy_anim = copy->GetComponent<Animation>();
  ASSERT_NE(copy_anim, nullptr);
  // Nothing calls Play here; the clip given to set_clip starts by itself on the copy, but not on
  // the prefab it came from.
  EXPECT_TRUE(copy_anim->IsPlaying("fly"));  // played automatically when it came alive
  player_.StepFrame(0.5f);
  EXPECT_NEAR(copy_anim->GetState("fly")->time(), 0.5f, 1e-6);
  Animation* proto_anim = proto->GetComponent<Animation>();
  EXPECT_FALSE(proto_anim->isPlaying());
  EXPECT_EQ(proto_anim->GetState("fly")->time(), 0.0f);
  // Takes the prefab out again so that it doesn't stay registered for other tests.
  Resources::ClearRegistry();
}

// A screen makes its copies hidden, in a frame that makes objects, and shows them in later
// frames: their animations' joining the phase and being advanced grows no list then.
TEST_F(AnimationTest, AnimationsMadeHiddenAndEnabledLaterGrowNoList) {
  constexpr int kCopies = 40;
  AnimationClip* clip = AnimationClip::Create("pop", 1.0f);
  std::vector<GameObject*> copies;
  for (int i = 0; i < kCopies; ++i) {
    GameObject* go = GameObject::Create("copy");
    // Hidden before the Animation is added, so the component starts out on an inactive object.
    go->SetActive(false);
    go->AddComponent<Animation>()->AddClip(clip, "pop");
    copies.push_back(go);
  }
  player_.StepFrame(0.1f);
  // Read after a frame with all copies still hidden: the room for them must exist by now, before
  // any of them plays.
  const size_t room = Animation::playingRoom();
  EXPECT_GE(room, static_cast<size_t>(kCopies + 1));  // the fixture's own as well
  for (GameObject* go : copies) {
    go->SetActive(true);
    go->GetComponent<Animation>()->Play("pop");
  }
  player_.StepFrame(0.1f);
  EXPECT_NEAR(copies.back()->GetComponent<Animation>()->GetState("pop")->time(), 0.1f, 1e-6);
  // Showing and advancing all 40 copies must fit in the room measured before.
  EXPECT_EQ(Animation::playingRoom(), room);
  for (GameObject* go : copies) Object::DestroyImmediate(go);
}

TEST_F(AnimationTest, ClipsKeepEventsInTimeOrder) {
  AnimationClip* clip = AddClip("c", 1.0f);
  clip->AddEvent(At(0.5f, "b"));
  clip->AddEvent(At(0.1f, "a"));
  // Same time as "b" but added later, so it must come after it: ties keep the order of adding.
  clip->AddEvent(At(0.5f, "c"));
  std::vector<std::string> names;
  for (const auto& e : clip->events()) names.push_back(e.functionName);
  EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(anim_->GetClip("c"), clip);
  anim_->RemoveClip("c");
  EXPECT_EQ(anim_->GetClip("c"), nullptr);
}

}  // namespace
}  // namespace engine
