// A fight's steady frames allocate nothing and make no object: every frame of a whole fight of
// several waves, played with every set of scripts the shipped skill rows name (the camera's lean,
// cards rising to throw, bullets flown to their targets, hits), after each wave's first three
// seconds (its set-up) but the
// fight's last (the end report), whether the fight moved in it, only time passed, or it showed
// floating numbers and words: a number is a copy of the one template, made with the others the
// fight can show at once when the fight starts, hidden once its time is over and shown again for
// a later value, its rows keeping their buffers' room while hidden; the moves' tweens are left on
// the cards, bullets and camera when the wave loads. The client keeps its lists and pools from
// fight to fight, and a fight sizes them when it sets up its waves, so that the first fight of the
// program, the one a player sees after starting the client, allocates nothing in them either: the
// engine's lists of behaviours to start and of the dead have room from the start, and the rules'
// command units a first block of their own. A replay of the same fight, from the end reports a
// server would send, lists its skills and parses their scripts when it sets up, as a computed
// fight does. The fights play what the client plays: the shipped effect table, its prefabs and
// atlas, the shipped sounds through the client's audio manager and its tutorial hook; one of
// them is played by hand, as a campaign fight is, its full anger asking the tutorial at every
// section. A scene effect a fight asks for and does not find fails it. The frame clock is the
// test's.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "battle/rules/battle_log.h"
#include "battle_view/effects/effect_manager.h"
#include "battle_view/f_tween.h"
#include "battle_view/battle_res_manager.h"
#include "battle_view/test_support/whole_fight.h"
#include "engine/background_jobs.h"
#include "engine/child_process.h"
#include "engine/fresh_process_test_support.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/player.h"
#include "tween/action/action_player.h"
#include "tween/action/action_tree_pool.h"
#include "fight/module_fight.pb.h"

namespace {
std::atomic<long> g_allocations{0};
}  // namespace

// The replaced global operators pair malloc with free themselves.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
// The library's temporary buffers take the nothrow forms: left to the runtime, their
// blocks would come from its allocator and go back through free.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

struct FightCount {
  int steadyFrames = 0;
  int eventFrames = 0;
  long steadyAllocations = 0;
  int firstAllocatingFrame = -1;
  int64_t steadyObjects = 0;
  int firstMakingFrame = -1;
  int numberFrames = 0;
  // The skills of each shipped script set started in the steady frames.
  std::vector<int64_t> setSkills;
  int waves = 0;
  bool ended = false;
};

FightCount PlayOneFight(whole_fight::Session& fight) {
  FightCount count;
  const size_t sets = whole_fight::ShippedScriptSets().size();
  count.setSkills.assign(sets, 0);
  std::vector<int64_t> setsBefore(sets, 0);
  for (int n = 0; n < 30 * 60 * 20 && !fight.ended(); ++n) {
    const uint64_t stateBefore = whole_fight::FightState();
    for (size_t set = 0; set < sets; ++set) setsBefore[set] = fight.skillsAskedOf(set);
    const long before = g_allocations.load();
    const int64_t numbersBefore = fight.numbersShown();
    const int64_t objectsBefore = engine::Object::CreatedCount();
    fight.StepFrame();
    const long made = g_allocations.load() - before;
    const int64_t objects = engine::Object::CreatedCount() - objectsBefore;
    if (fight.settingUp() || fight.ended()) continue;
    ++count.steadyFrames;
    if (fight.numbersShown() != numbersBefore) ++count.numberFrames;
    for (size_t set = 0; set < sets; ++set) count.setSkills[set] += fight.skillsAskedOf(set) - setsBefore[set];
    if (whole_fight::FightState() != stateBefore) ++count.eventFrames;
    count.steadyAllocations += made;
    if (made > 0 && count.firstAllocatingFrame < 0) count.firstAllocatingFrame = n;
    count.steadyObjects += objects;
    if (objects > 0 && count.firstMakingFrame < 0) count.firstMakingFrame = n;
  }
  count.ended = fight.ended();
  count.waves = fight.wavesBegun();
  // Every effect the fight asked for was found (its row and prefab shipped).
  EXPECT_EQ(fight.missingEffects(), 0) << fight.firstMissingEffect();
  return count;
}

void SetUpFights() {
  battle_log::SetSink([](battle_log::Level, const std::string&) {});
  whole_fight::SetUpArt();
  std::string error;
  ASSERT_TRUE(whole_fight::LoadTemplates(&error)) << error;
}

// `waves`: the waves the fight plays, each set up and played.
void ExpectSteadyFramesAllocateNothing(whole_fight::Session& fight, int waves) {
  const FightCount count = PlayOneFight(fight);
  ASSERT_TRUE(count.ended);
  EXPECT_EQ(count.waves, waves);
  // The fight really played: hundreds of steady frames a wave, dozens of them events.
  EXPECT_GT(count.steadyFrames, 400 * waves);
  EXPECT_GT(count.eventFrames, 50 * waves);
  EXPECT_EQ(count.steadyAllocations, 0) << "first in frame " << count.firstAllocatingFrame << " of a fight of "
                                        << count.waves << " waves";
  // Nor do they make objects: the moves' tweens, the bullets and the numbers were made with the wave.
  EXPECT_EQ(count.steadyObjects, 0) << "first in frame " << count.firstMakingFrame;
  // Among them, frames that show numbers on copies made before.
  EXPECT_GT(count.numberFrames, 30 * waves) << count.steadyFrames << " steady frames, " << count.eventFrames
                                            << " of them events";
  // And skills of every script set a shipped skill row names.
  const std::vector<whole_fight::ScriptSet>& sets = whole_fight::ShippedScriptSets();
  EXPECT_GE(sets.size(), 4u) << "the shipped skill table was not read";
  for (size_t set = 0; set < sets.size() && set < count.setSkills.size(); ++set)
    EXPECT_GT(count.setSkills[set], 0) << "scripts " << sets[set].card << ", " << sets[set].bullet << ", "
                                       << sets[set].hit << " (skill " << sets[set].skillId << ")";
}

// Each test plays the first fight of a process of its own.
TEST(SteadyFightFrames, AllocateNothingFromTheFirstFightOn) {
  engine::InAFreshProcess([] {
    SetUpFights();
    using Play = whole_fight::Session::Play;
    for (const auto& [fight, play] : {std::pair{"first", Play::Auto}, {"second", Play::ByHand}, {"third", Play::Auto}}) {
      SCOPED_TRACE(std::string(fight) + " fight");
      whole_fight::Session session(play);
      ExpectSteadyFramesAllocateNothing(session, 3);
    }
  });
}

// A replay ends with its first report's wave won (the provider then answers that the fight is
// won), so it plays the first of the computed fight's waves.
constexpr int kWavesReplayed = 1;

// A replay after a computed fight, as the client plays one from a server's reports (an arena
// or palace fight) after a campaign fight.
TEST(SteadyFightFrames, AllocateNothingInAReplayedFight) {
  engine::InAFreshProcess([] {
    SetUpFights();
    {
      whole_fight::Session computed;
      ASSERT_TRUE(PlayOneFight(computed).ended);
    }
    const module_fight::PBFightEndReportList reports = whole_fight::Session::EndReports();
    ASSERT_GE(reports.end_report_size(), 1);
    whole_fight::Session replay(reports);
    ExpectSteadyFramesAllocateNothing(replay, kWavesReplayed);
  });
}

// The end reports of the computed fight, from a child process: the one asking has
// played no fight, so whatever a fight leaves sized is as at the program's start.
std::string EndReportsOfAnotherProcess() {
  engine::BackgroundJobs::Finish();  // no thread of ours is inside a lock the child would need
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return {};
  const pid_t child = fork();
  if (child == 0) {
    close(pipeEnds[0]);
    std::string bytes;
    {
      whole_fight::Session computed;
      if (PlayOneFight(computed).ended) whole_fight::Session::EndReports().SerializeToString(&bytes);
    }
    for (size_t at = 0; at < bytes.size();) {
      const ssize_t n = write(pipeEnds[1], bytes.data() + at, bytes.size() - at);
      if (n <= 0) _exit(1);
      at += static_cast<size_t>(n);
    }
    _exit(0);  // none of the parent's clean-up runs twice
  }
  close(pipeEnds[1]);
  // A child stuck in its fight is ended at the limit rather than waited for.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  std::string bytes;
  char buffer[4096];
  for (long n; (n = engine::ReadBefore(pipeEnds[0], buffer, sizeof buffer, deadline)) > 0;)
    bytes.append(buffer, static_cast<size_t>(n));
  close(pipeEnds[0]);
  if (child < 0) return {};
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
  if (!engine::ExitedWith(engine::WaitForChild(child, std::max(left, std::chrono::milliseconds(1000)), "the fight's child"), 0))
    return {};
  return bytes;
}

// A replay that is the program's first fight, as an arena fight watched right after the start.
TEST(SteadyFightFrames, AllocateNothingInAReplayThatIsTheFirstFight) {
  engine::InAFreshProcess([] {
    SetUpFights();
    const std::string bytes = EndReportsOfAnotherProcess();
    module_fight::PBFightEndReportList reports;
    ASSERT_TRUE(!bytes.empty() && reports.ParseFromString(bytes));
    ASSERT_GE(reports.end_report_size(), 1);
    whole_fight::Session replay(reports);
    ExpectSteadyFramesAllocateNothing(replay, kWavesReplayed);
  });
}

// The scene's effects and their holders, hidden ones too, made after the object `made` was.
std::vector<std::string> EffectsMadeSince(int64_t made) {
  std::vector<std::string> found;
  for (const auto& root : engine::GameObject::SceneRoots())
    for (engine::Transform* t : root->GetComponentsInChildren<engine::Transform>(true))
      if (t->GetInstanceID() > made &&
          (t->GetComponent<BaseEffect>() != nullptr || t->gameObject()->name().starts_with("effect_")))
        found.push_back(t->gameObject()->name());
  return found;
}

// The frame a wave's cards come on takes their views, built during the walk to it (the last wave's
// end for a later wave), and makes none of them nor their effects: each card's anger, charge,
// release, buffs and block mark of the shipped effect table were made with its view, a few views a
// frame, before it. A later wave reached by a walk is built once.
TEST(FightSetUp, TheFrameAWaveComesOnBuildsNoViewAndMakesNoCardEffect) {
  engine::InAFreshProcess([] {
    SetUpFights();
    whole_fight::Session fight;
    const BattleResManager& views = BattleResManager::Instance();
    int waves = 0;
    for (int n = 0; n < 30 * 60 * 20 && !fight.ended(); ++n) {
      const int64_t made = engine::Object::CreatedCount();
      const int built = views.builtCount();
      fight.StepFrame();
      if (fight.wavesBegun() == waves) continue;
      waves = fight.wavesBegun();
      SCOPED_TRACE("wave " + std::to_string(waves) + ", frame " + std::to_string(n));
      EXPECT_EQ(views.builtCount() - built, 0) << "views built in the wave's frame";
      const std::vector<std::string> effects = EffectsMadeSince(made);
      EXPECT_TRUE(effects.empty()) << effects.size() << " effects made in the wave's frame, the first "
                                   << effects.front();
    }
    EXPECT_TRUE(fight.ended());
    EXPECT_EQ(waves, 3);
    EXPECT_EQ(fight.missingEffects(), 0) << fight.firstMissingEffect();
  });
}

// The frame a wave's cards come on allocates nothing and makes no object: its views, their effects,
// the pets' items, the bullets and the show-ins' runs, lists and scripts were made in the frames
// before (the walk, the last wave's end), the last wave's views go in the frame after, and its
// callbacks hold nothing that a copy would allocate. So from the program's first fight on, played by
// hand too, and for a first wave with neither a walk nor an opening screen before it, which waits
// the frames its work takes.
TEST(FightSetUp, TheFrameAWaveComesOnAllocatesNothingAndMakesNoObject) {
  engine::InAFreshProcess([] {
    SetUpFights();
    using Play = whole_fight::Session::Play;
    const struct {
      const char* name;
      Play play;
      bool walk;
    } fights[] = {{"the program's first fight", Play::Auto, true},
                  {"a fight played by hand", Play::ByHand, true},
                  {"a first wave without a walk", Play::Auto, false}};
    for (const auto& row : fights) {
      SCOPED_TRACE(row.name);
      whole_fight::Session fight(row.play, row.walk);
      const BattleResManager& views = BattleResManager::Instance();
      int waves = 0;
      for (int n = 0; n < 30 * 60 * 20 && !fight.ended(); ++n) {
        const long before = g_allocations.load();
        const int64_t made = engine::Object::CreatedCount();
        const int built = views.builtCount();
        fight.StepFrame();
        const long allocations = g_allocations.load() - before;
        if (fight.wavesBegun() == waves) continue;
        waves = fight.wavesBegun();
        SCOPED_TRACE("wave " + std::to_string(waves) + ", frame " + std::to_string(n));
        EXPECT_EQ(allocations, 0);
        EXPECT_EQ(engine::Object::CreatedCount() - made, 0) << "objects made in the wave's frame";
        EXPECT_EQ(views.builtCount() - built, 0) << "views built in the wave's frame";
      }
      EXPECT_TRUE(fight.ended());
      EXPECT_EQ(waves, 3);
      EXPECT_EQ(fight.missingEffects(), 0) << fight.firstMissingEffect();
    }
  });
}

// A hit landing on a card whose last hit still plays stops that script, its move and delay under
// way. Which frame a fight's first such stop falls in is the fight's timing: the fight's set-up
// gives a stop its room, so the program's first stop allocates nothing wherever it comes.
TEST(SteadyFightFrames, AStoppedScriptAllocatesNothing) {
  engine::InAFreshProcess([] {
    SetUpFights();
    engine::Player player(whole_fight::Folders());
    FTween::PrepareRoom(14);
    engine::GameObject* card = engine::GameObject::Create("card");
    FTween::PrepareScriptHost(card);
    // As a fight readies the trees of its skills' scripts.
    const std::string text = "Spawn(MoveBy(0,24,0,0.5),Delay(0.5))";
    ActionTreePool::Instance().prepare(text, 2);
    ActionPlayer* script = ActionPlayer::Get(card);
    script->playAction(text, nullptr);
    player.StepFrame(1.0f / 30.0f);
    ASSERT_TRUE(script->isPlaying());
    const long before = g_allocations.load();
    script->stop();
    EXPECT_EQ(g_allocations.load() - before, 0);
    EXPECT_FALSE(script->isPlaying());
    engine::Object::DestroyImmediate(card);
  });
}

}  // namespace
