/*
 * Plays action scripts on game objects under a hand-stepped frame loop and checks which functions
 * run, in what order and in which frame. The fixture holds one player component on one object,
 * functions that append their names to a list, and a finish callback that counts. A typical test
 * hands a text or a ready tree to playAction, steps frames with Run, then compares the list, the
 * counter and the transform. The sound, shake and effect hooks, the random seed and the tree pool
 * are process-wide, so tests set them, clear them or compare with an earlier reading, and the
 * fixture's destructor resets the hooks.
 */
#include "tween/action/action_player.h"

#include <gtest/gtest.h>

#include "tween/test_support.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/debug.h"
#include "engine/player.h"
#include "tween/tweener/tweener_path.h"
#include "tween/tweener/tweener_transform.h"

namespace {

using engine::Vector3;

using tween_test::ExpectVec;

// Members are built in declaration order: the engine player first, then the object, then the
// component fetched from it, so that the constructor body can already register functions on ap.
// Destruction runs the other way round, with the engine player going last.
class ActionPlayerTest : public ::testing::Test {
 protected:
  engine::Player player;
  engine::GameObject* go = engine::GameObject::Create("actor");
  ActionPlayer* ap = ActionPlayer::Get(go);
  std::vector<std::string> calls;
  int finished = 0;

  ActionPlayerTest() {
    ap->registerFunction("a", ActionPlayer::CallFuncDelegate([this] { calls.push_back("a"); }));
    ap->registerFunction("b", ActionPlayer::CallFuncDelegate([this] { calls.push_back("b"); }));
    ap->registerFunction("c", ActionPlayer::CallFuncDelegate([this] { calls.push_back("c"); }));
  }
  // The hooks are static and may hold lambdas that capture this fixture or a test's locals, or
  // point to a local effect manager. Left set, they would dangle in the next test.
  ~ActionPlayerTest() override {
    ActionPlayer::play_sound = nullptr;
    ActionPlayer::play_shake = nullptr;
    ActionPlayer::effect_manager = nullptr;
  }
  // Besides counting, the callback checks that the player is already idle when it is called. That
  // order is what lets a finish callback start another script on the same player.
  ActionPlayer::ActionPlayerDelegate Done() {
    return [this](ActionPlayer* p) {
      EXPECT_EQ(p, ap);
      EXPECT_FALSE(p->isPlaying());
      ++finished;
    };
  }
  // Steps 0.1 s frames until `seconds` have passed.
  void Run(float seconds) {
    // The added 0.5 rounds to the nearest frame count, so 1.9 s gives 19 frames even if the float
    // product lands slightly below 19. A plain cast could lose a frame.
    for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5f); ++i) player.StepFrame(0.1f);
  }
};

TEST_F(ActionPlayerTest, InstantNodesRunWithinTheCall) {
  // No frame is stepped in this test, so both functions and the finish callback have to run before
  // playAction returns.
  ap->playAction("Sequence(CallFunc(a),CallFunc(b))", Done());
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(ap->isPlaying());
  // Get hands back the component already on the object instead of adding a second one.
  EXPECT_EQ(ActionPlayer::Get(go), ap);
}

// The first spawn child runs to its end, a then b, before the second child starts. Starting the
// children in turns would give a, c, b.
TEST_F(ActionPlayerTest, InstantChildrenKeepTheirNestedOrder) {
  ap->playAction("Spawn(Sequence(CallFunc(a),CallFunc(b)),CallFunc(c))", Done());
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(finished, 1);
}

// All passes complete inside one playAction call. If each finished pass started the next by a
// nested call, the stack would grow with the count, so the repeat has to loop over instant
// children.
TEST_F(ActionPlayerTest, LongRepeatOfInstantNodesNeedsNoDeepStack) {
  int count = 0;
  ap->registerFunction("tick", ActionPlayer::CallFuncDelegate([&count] { ++count; }));
  ap->playAction(ActionMaker::Repeat(100000, ActionMaker::CallFunc("tick")), Done());
  EXPECT_EQ(count, 100000);
  EXPECT_EQ(finished, 1);
}

TEST_F(ActionPlayerTest, FinishCallbackMayStartTheNextScript) {
  // The delay ends in the second frame. Its callback raises finished to 1 and plays a second
  // script from within, which ends at once and raises it to 2 in the same frame.
  ap->playAction("Delay(0.2)", [this](ActionPlayer* p) {
    ++finished;
    p->playAction("CallFunc(a)", Done());
  });
  Run(0.2f);
  EXPECT_EQ(finished, 2);
  EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
}

TEST_F(ActionPlayerTest, StartingWhilePlayingThrowsAndTheScriptGoesOn) {
  // A 0.25 s delay over 0.1 s frames ends in the third one, which is why 0.3 s is enough for a to
  // run.
  ap->playAction("Sequence(Delay(0.25),CallFunc(a))", Done());
  try {
    ap->playAction("CallFunc(b)", Done());
    ADD_FAILURE();
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "already playing");
  }
  Run(0.3f);
  EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
  // One finish, from the first script: the refused call left neither its script nor its callback
  // behind.
  EXPECT_EQ(finished, 1);
}

TEST_F(ActionPlayerTest, StopDuringADelayCallsNothing) {
  ap->playAction("Sequence(Delay(0.5),CallFunc(a))", Done());
  Run(0.2f);
  ap->stop();
  EXPECT_FALSE(ap->isPlaying());
  // Stopping must halt the delay's tweener too, not just mark the player idle. The full second
  // stepped afterwards goes well past the 0.5 s at which a would have been called.
  EXPECT_EQ(tween_test::Running(go), 0u);
  Run(1);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(finished, 0);
  ap->playAction("CallFunc(b)", Done());
  EXPECT_EQ(calls, (std::vector<std::string>{"b"}));
  EXPECT_EQ(finished, 1);
}

TEST_F(ActionPlayerTest, AScriptRestartedWithinANodeLeavesTheOldOneBehind) {
  // The new script starts while the old one's spawn and sequence are still on the stack.
  ap->registerFunction("restart", ActionPlayer::CallFuncDelegate([this] {
    // At this point the old spawn still has its third child to start and the old sequence its last
    // node. Both hold the function a, so an "a" in the list would show that the old run went on.
    calls.push_back("restart");
    ap->stop();
    ap->playAction("Sequence(Delay(0.2),Spawn(CallFunc(b),Delay(0.1)),CallFunc(c))", Done());
  }));
  // Later rounds play the same texts after a run that was cut off midway, so state left in a tree
  // or a delay by that run would show up here.
  for (int round = 0; round < 3; ++round) {
    calls.clear();
    finished = 0;
    ap->playAction("Sequence(Spawn(Delay(0.1),CallFunc(restart),CallFunc(a)),CallFunc(a))", Done());
    EXPECT_EQ(calls, (std::vector<std::string>{"restart"})) << round;
    EXPECT_TRUE(ap->isPlaying());
    Run(0.2f);
    // The new delay is over and the spawn has called b, but its 0.1 s sibling still holds c back.
    // The next Run lets that sibling end, and c follows.
    EXPECT_EQ(calls, (std::vector<std::string>{"restart", "b"})) << round;
    EXPECT_EQ(finished, 0) << round;
    Run(0.2f);
    EXPECT_EQ(calls, (std::vector<std::string>{"restart", "b", "c"})) << round;
    EXPECT_EQ(finished, 1) << round;
    EXPECT_FALSE(ap->isPlaying());
  }
}

TEST_F(ActionPlayerTest, DelaysAreStartedAgainOnTheObjectWithTheTimingOfNewOnes) {
  for (int round = 0; round < 2; ++round) {
    calls.clear();
    ap->playAction("Sequence(Delay(0.2),Delay(0.2),CallFunc(a))", Done());
    // The second delay takes the first one's component as it ends, and still waits two whole frames.
    Run(0.3f);
    EXPECT_TRUE(calls.empty()) << round;
    // Trace: the first delay ends in frame 2 and the second starts there without counting that
    // frame, so a comes in frame 4 and not in frame 3. One component serves both.
    EXPECT_EQ(go->GetComponents<TweenerDelay>().size(), 1u) << round;
    Run(0.1f);
    EXPECT_EQ(calls, (std::vector<std::string>{"a"})) << round;
    EXPECT_EQ(finished, round + 1);
  }
  // Delays running at once each have their own.
  ap->playAction("Spawn(Delay(0.1),Delay(0.3),Delay(0.2))", Done());
  // A running delay cannot lend its component, so the one left from the rounds above is joined by
  // two more.
  EXPECT_EQ(go->GetComponents<TweenerDelay>().size(), 3u);
  Run(0.2f);
  // After two frames the 0.1 s and 0.2 s children are over and the 0.3 s one is not, so the spawn
  // is still open.
  EXPECT_EQ(finished, 2);
  Run(0.2f);
  EXPECT_EQ(finished, 3);
}

TEST_F(ActionPlayerTest, DestroyingThePlayerEndsItsScript) {
  // The deferred and the immediate way of destroying must both end the script.
  for (bool immediate : {false, true}) {
    calls.clear();
    // The pass before destroyed the component, which leaves ap dangling, so it is fetched again
    // and Get adds a new one.
    ap = ActionPlayer::Get(go);
    ap->playAction("Sequence(Delay(0.5),CallFunc(a))", Done());
    player.StepFrame(0.1f);
    if (immediate) {
      engine::Object::DestroyImmediate(ap);
    } else {
      engine::Object::Destroy(ap);
    }
    Run(1);
    EXPECT_TRUE(calls.empty()) << immediate;
    EXPECT_EQ(finished, 0) << immediate;
    // The delay's component has to leave the object together with its player, not merely be
    // switched off.
    EXPECT_TRUE(go->GetComponents<TweenerBase>().empty()) << immediate;
  }
}

TEST_F(ActionPlayerTest, APlayerDestroyedBeforeItWokeLeavesNoCallbackBehind) {
  auto* sleeping = engine::GameObject::Create("sleeping");
  // Components on an inactive object do not wake, so the script's delay is created asleep and its
  // player is destroyed before either has woken.
  sleeping->SetActive(false);
  ActionPlayer* p = ActionPlayer::Get(sleeping);
  int done = 0;
  p->playAction("Sequence(Delay(0.2),CallFunc(a))", [&done](ActionPlayer*) { ++done; });
  engine::Object::DestroyImmediate(p);
  player.StepFrame(0.1f);
  sleeping->SetActive(true);
  // Now that the object is active, a delay left on it would run out within these 0.5 s and reach
  // for a destroyed player.
  Run(0.5f);
  EXPECT_EQ(done, 0);
}

// When the function returns, isPlaying is true again, but for the new script. The old sequence
// therefore cannot go by that flag: it has to know that its own run was ended, or it would go on
// to call a.
TEST_F(ActionPlayerTest, StopInsideAChainEndsItEvenWhenANewScriptStarts) {
  ap->registerFunction("restart", ActionPlayer::CallFuncDelegate([this] {
                         ap->stop();
                         ap->playAction("Delay(1)", nullptr);
                       }));
  ap->playAction("Sequence(CallFunc(restart),CallFunc(a))", Done());
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(ap->isPlaying());
  EXPECT_EQ(finished, 0);
}

TEST_F(ActionPlayerTest, RepeatCounts) {
  // Counts are rounded to the nearest whole number: 2.5 gives 3 passes and 2.4 gives 2. Comparing
  // the pass number directly with 2.4 would give 3 passes, for 0, 1 and 2. The last literal is one
  // more than a 32-bit int can hold.
  struct Row {
    const char* times;
    int passes;
  } rows[] = {{"0", 0}, {"-1", 0}, {"2.5", 3}, {"2.4", 2}, {"n", 4},
               // Beyond any count: no pass, as such scripts have always played.
               {"huge", 0}, {"0-huge", 0}, {"nan", 0}, {"inf", 0}, {"0-inf", 0}, {"2147483648", 0}};
  for (const Row& r : rows) {
    calls.clear();
    // The set is built by a lambda called on the spot. It supplies values such as infinity and NaN
    // that are given to the script by name.
    ap->setVariables(std::vector<VariablesDouble>{[] {
      VariablesDouble v;
      v.Add("n", 4);
      v.Add("huge", 1e300);
      v.Add("nan", std::nan(""));
      v.Add("inf", std::numeric_limits<double>::infinity());
      return v;
    }()});
    int before = finished;
    ap->playAction(std::string("Repeat(") + r.times + ",CallFunc(a))", Done());
    EXPECT_EQ(static_cast<int>(calls.size()), r.passes) << r.times;
    // A repeat without any pass still finishes, and does so exactly once.
    EXPECT_EQ(finished, before + 1) << r.times;
  }
}

TEST_F(ActionPlayerTest, RepeatCountIsReadBeforeEachPass) {
  // The getter and the function share this local by reference, so each pass lowers the count that
  // the next check reads. A count read once at the start would give five passes, which also fit
  // into the one second stepped below.
  double n = 5;
  ap->variableGetterFunction = [&n](const std::string& name) { return name == "n" ? n : std::nan(""); };
  ap->registerFunction("dec", ActionPlayer::CallFuncDelegate([&n, this] {
                         calls.push_back("dec");
                         n -= 1;
                       }));
  ap->playAction("Repeat(n,Sequence(Delay(0.1),CallFunc(dec)))", Done());
  Run(1);
  // Passes while the pass number is below n: 0<5, 1<4, 2<3, then 3<2 fails.
  EXPECT_EQ(calls.size(), 3u);
  EXPECT_EQ(finished, 1);
}

TEST_F(ActionPlayerTest, SpawnWaitsForTheLastChild) {
  ap->playAction("Spawn(Delay(1),Delay(2))", Done());
  // After 19 frames the shorter child is long done and the longer one lacks a single frame. The
  // extra second at the end shows that the callback does not come twice.
  Run(1.9f);
  EXPECT_EQ(finished, 0);
  Run(0.1f);
  EXPECT_EQ(finished, 1);
  Run(1);
  EXPECT_EQ(finished, 1);
}

// With no child there is no child's end to report back, so the spawn has to finish from its own
// start or it would hang.
TEST_F(ActionPlayerTest, EmptySpawnFinishesAtOnce) {
  ap->playAction(ActionMaker::Spawn({}), Done());
  EXPECT_EQ(finished, 1);
}

// Both texts fail before the player is marked as playing, so no stop is needed afterwards. This
// differs from a fault raised while a node runs, which leaves the script playing.
TEST_F(ActionPlayerTest, MissingTreeLeavesThePlayerIdle) {
  EXPECT_THROW(ap->playAction("", Done()), std::invalid_argument);
  EXPECT_FALSE(ap->isPlaying());
  EXPECT_THROW(ap->playAction("Jump(1)", Done()), std::runtime_error);
  EXPECT_FALSE(ap->isPlaying());
}

TEST_F(ActionPlayerTest, TakeoverKeepsTheInterruptedNodesEndTime) {
  // The first move is halfway, at x = 5, when the second takes the object over and brings it to
  // (0, 5, 0) at 0.7 s. The first node still counts as running until its full second is up, so the
  // spawn finishes at 1.0 s and not at 0.7 s.
  ap->playAction("Spawn(MoveTo(10,0,0,1),Sequence(Delay(0.5),MoveTo(0,5,0,0.2)),CallFunc(a))", Done());
  Run(0.5f);
  ExpectVec(go->transform()->localPosition(), {5, 0, 0});
  Run(0.2f);
  ExpectVec(go->transform()->localPosition(), {0, 5, 0});
  EXPECT_EQ(finished, 0);
  Run(0.2f);
  EXPECT_EQ(finished, 0);
  Run(0.1f);  // one second after the start
  EXPECT_EQ(finished, 1);
  ExpectVec(go->transform()->localPosition(), {0, 5, 0});
}

TEST_F(ActionPlayerTest, TakenOverCallbacksOfAPingPongRunWhenItsTimeIsUp) {
  // Another code's ping-pong of 0.5 s over 0.125 s frames; a script that moves
  // the object takes it over after `before` frames. Its callbacks are first run
  // in frame `at` of the script; at its turn no time is left, and they still
  // wait for the next frame instead of running inside the node's start.
  struct Row {
    const char* name;
    const char* script;
    // The outward way takes 0.5 / 0.125 = 4 frames. Taken over after 0 or 2 frames, the tween has
    // 4 or 2 left. After 6 it is two frames into the way back, with 2 left. After 4 none are left,
    // and the callbacks run in the next frame, 1. In the last row the takeover happens inside
    // frame 4, so they run in frame 5.
    int before;
    int at;
  } rows[] = {
      {"not started", "MoveTo(4,0,0,1)", 0, 4},
      {"half way out", "MoveTo(4,0,0,1)", 2, 2},
      {"at its turn", "MoveTo(4,0,0,1)", 4, 1},
      {"half way back", "MoveTo(4,0,0,1)", 6, 2},
      {"at its turn, inside a frame", "Sequence(Delay(0.5),MoveTo(4,0,0,1))", 0, 5},
  };
  for (const Row& r : rows) {
    engine::GameObject* obj = engine::GameObject::Create(r.name);
    ActionPlayer* p = ActionPlayer::Get(obj);
    int called = 0;
    TweenerPosition* pp = TweenerPosition::To(obj, 0.5f, {0, 8, 0});
    pp->loop = TweenerBase::LoopStyle::PingPong;
    pp->onFinish().push_back([&called](TweenerBase*) { ++called; });
    // 0.125 is exact in binary, so four steps add up to exactly 0.5 and the tween sits precisely
    // on its turning point. Steps of 0.1 could miss it.
    for (int i = 0; i < r.before; ++i) player.StepFrame(0.125f);
    if (r.before == 4) {  // at its end, turned, still enabled
      EXPECT_FLOAT_EQ(pp->progress(), 1);
      EXPECT_FALSE(pp->mForward);
      EXPECT_TRUE(pp->enabled());
    }
    bool done = false;
    p->playAction(r.script, [&done](ActionPlayer*) { done = true; });
    // Taking the tween over must not run its callbacks inside playAction, even when its time is
    // already up.
    EXPECT_EQ(called, 0) << r.name;
    int frame = 0;
    // The limit of 20 frames turns a callback that never comes into a failed check instead of an
    // endless loop.
    while (called == 0 && frame < 20) {
      player.StepFrame(0.125f);
      ++frame;
    }
    EXPECT_EQ(frame, r.at) << r.name;
    // The takeover also ends the looping, so the callbacks run once and no further turn follows.
    EXPECT_EQ(pp->loop, TweenerBase::LoopStyle::Once) << r.name;
    // Twelve more frames are enough for the script's own move to end in each row, and would show a
    // second run of the callbacks.
    for (int i = 0; i < 12; ++i) player.StepFrame(0.125f);
    EXPECT_EQ(called, 1) << r.name;
    EXPECT_TRUE(done) << r.name;
    ExpectVec(obj->transform()->localPosition(), {4, 0, 0});
  }
}

TEST_F(ActionPlayerTest, ANameInTwoSetsFailsEveryNodeWithNumbers) {
  const std::string fault = "An item with the same key has already been added. Key: x";
  // The hook records its call, so the shake row can show that the fault comes up before the hook
  // is reached.
  ActionPlayer::play_shake = [this](engine::GameObject*, Vector3, float) { calls.push_back("shake"); };
  auto parse = [](const char* s) { return ActionScriptAnalysis::Instance().analysis(s); };
  // Reading any number in a script first merges the variable sets, and the doubled name fails that
  // merge. So Delay(1) fails although it names no variable, while CallFunc before it still runs.
  // The 0.1 s delay is built from a plain float and does not fail, so the MoveToX after it fails
  // inside a frame, where the loop logs the exception. Shake catches the fault itself and the
  // script goes on.
  struct Row {
    const char* name;
    ActionPtr tree;
    bool thrown;  // to the caller of playAction
    bool logged;  // by the frame loop
    std::vector<std::string> calls;
  } rows[] = {
      {"tween node", parse("MoveToX(x,1)"), true, false, {}},
      {"no variable read", parse("Sequence(CallFunc(a),Delay(1),CallFunc(b))"), true, false, {"a"}},
      {"repeat count", parse("Repeat(2,CallFunc(a))"), true, false, {}},
      {"started by a frame",
       ActionMaker::Sequence({ActionMaker::Delay(0.1f), parse("MoveToX(1,1)"), ActionMaker::CallFunc("b")}), false,
       true, {}},
      {"guarded host node", parse("Sequence(Shake(1,1,0,x),CallFunc(a))"), false, false, {"a"}},
      {"no numbers", parse("Sequence(CallFunc(a),PlaySound(hit),CallFunc(b))"), false, false, {"a", "b"}},
  };
  for (const Row& r : rows) {
    calls.clear();
    finished = 0;
    std::vector<VariablesFloat> sets(2);
    sets[0].Add("x", 1);
    sets[1].Add("x", 2);
    ap->setVariables(sets);
    // The getter knows x, but the sets are merged first.
    ap->variableGetterFunction = [](const std::string& n) { return n == "x" ? 3.0 : std::nan(""); };
    engine::LogCapture log;
    std::string thrown;
    try {
      ap->playAction(r.tree, Done());
    } catch (const std::runtime_error& e) {
      thrown = e.what();
    }
    // Three frames let the 0.1 s delay end, so that the node behind it can fail within the frame
    // loop.
    Run(0.3f);
    bool fails = r.thrown || r.logged;
    EXPECT_EQ(thrown, r.thrown ? fault : "") << r.name;
    EXPECT_EQ(log.Contains(engine::LogType::Exception, fault), r.logged) << r.name;
    EXPECT_EQ(calls, r.calls) << r.name;
    // A failed node never finishes: the script plays until stopped.
    EXPECT_EQ(finished, fails ? 0 : 1) << r.name;
    EXPECT_EQ(ap->isPlaying(), fails) << r.name;
    // A failed row leaves the player playing, and the next playAction would then be refused.
    ap->stop();
  }
  // Without the getter, the 2 found below can come only from the new set, which shows that the
  // player recovers once the names are unique.
  ap->variableGetterFunction = nullptr;
  ap->setVariables(std::vector<VariablesFloat>{[] {
    VariablesFloat v;
    v.Add("x", 2);
    return v;
  }()});
  ap->playAction("MoveToX(x,0)", Done());
  EXPECT_FLOAT_EQ(go->transform()->localPosition().x, 2);
}

TEST_F(ActionPlayerTest, AnAxisNodeTakesOverOnlyItsOwnAxis) {
  struct Row {
    const char* name;
    const char* script;
    bool scale;
  } rows[] = {
      {"move", "Spawn(MoveToX(4,1),MoveToY(6,1),Sequence(Delay(0.5),MoveToX(2,0.2)))", false},
      {"scale", "Spawn(ScaleToX(4,1),ScaleToY(6,1),Sequence(Delay(0.5),ScaleToX(2,0.2)))", true},
  };
  for (const Row& r : rows) {
    // The row before left the object at its end values, and the expected values below count from
    // position 0 and scale 1.
    go->transform()->set_localPosition({0, 0, 0});
    go->transform()->set_localScale({1, 1, 1});
    finished = 0;
    ap->playAction(r.script, Done());
    Run(0.7f);
    Vector3 v = r.scale ? go->transform()->localScale() : go->transform()->localPosition();
    // x was on its way to 4 when the second x node took over at 0.5 s and brought it to 2 by 0.7
    // s.
    EXPECT_NEAR(v.x, 2, 1e-3) << r.name;
    // The y tween was not disturbed: 70% of its way.
    EXPECT_NEAR(v.y, r.scale ? 1 + 5 * 0.7f : 6 * 0.7f, 1e-3) << r.name;
    Run(0.3f);
    v = r.scale ? go->transform()->localScale() : go->transform()->localPosition();
    // Still 2 after the interrupted node's second is up: that tween did not go on towards 4.
    EXPECT_NEAR(v.x, 2, 1e-3) << r.name;
    EXPECT_NEAR(v.y, 6, 1e-3) << r.name;
    EXPECT_EQ(finished, 1) << r.name;
  }
}

TEST_F(ActionPlayerTest, RotateAxisDuringARotationKeepsItsEnd) {
  ap->playAction("Spawn(RotateTo(0,0,90,1),Sequence(Delay(0.5),RotateToZ(10,0.2)))", Done());
  Run(0.7f);
  // Read from the rotation tweener, since the single-axis node works on the same component as the
  // whole rotation. z was at 45 when it took over, and ends at 10 instead of 90.
  EXPECT_NEAR(go->GetComponent<TweenerRotation>()->mRotation.z, 10, 1e-3);
  EXPECT_EQ(finished, 0);
  Run(0.3f);
  EXPECT_EQ(finished, 1);
  EXPECT_NEAR(go->GetComponent<TweenerRotation>()->mRotation.z, 10, 1e-3);
}

TEST_F(ActionPlayerTest, ZeroLengthNodesLeadStraightOn) {
  // 0-1 is an expression that gives a negative delay, which ends at once just like a delay of
  // zero. No frame is stepped here, so the whole chain runs inside playAction.
  ap->playAction("Sequence(MoveTo(3,0,0,0),CallFunc(a),Delay(0),Delay(0-1),CallFunc(b))", Done());
  ExpectVec(go->transform()->localPosition(), {3, 0, 0});
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(finished, 1);
}

TEST_F(ActionPlayerTest, TweenNodesUseTheirEaseAndVariables) {
  std::vector<VariablesFloat> sets(1);
  sets[0].Add("x", 8);
  ap->setVariables(sets);
  ap->playAction("MoveToX(x,1,easeInQuad)", Done());
  Run(0.5f);
  // Quadratic ease-in at half time gives 0.5 * 0.5 * 8 = 2, where a linear move would be at 4.
  EXPECT_NEAR(go->transform()->localPosition().x, 2, 1e-4);
  Run(0.5f);
  EXPECT_EQ(finished, 1);
  auto* tw = go->GetComponent<TweenerPositionX>();
  EXPECT_EQ(tw->ease(), TweenerBase::Ease::QuadIn);
}

TEST_F(ActionPlayerTest, RandDrawsFollowTheReadingOrder) {
  // With the seed set to 0 the draws repeat, so these two values are what the nodes will read, in
  // order, once the seed is set back.
  double first = [] {
    ReversePolish::random_seed = 0;
    return ReversePolish::random();
  }();
  double second = ReversePolish::random();
  // MoveToX reads its value before its duration; ScaleToX the other way round.
  ReversePolish::random_seed = 0;
  ap->playAction("MoveToX(rand,rand)", Done());
  auto* move = go->GetComponent<TweenerPositionX>();
  ASSERT_NE(move, nullptr);
  EXPECT_FLOAT_EQ(move->to, static_cast<float>(first));
  EXPECT_FLOAT_EQ(move->duration, static_cast<float>(second));
  // The drawn duration may leave the script still playing, and the next playAction would then be
  // refused.
  ap->stop();
  ReversePolish::random_seed = 0;
  ap->playAction("ScaleToX(rand,rand)", Done());
  auto* scale = go->GetComponent<TweenerScaleX>();
  ASSERT_NE(scale, nullptr);
  EXPECT_FLOAT_EQ(scale->duration, static_cast<float>(first));
  EXPECT_FLOAT_EQ(scale->to, static_cast<float>(second));
  ap->stop();

  // The 3-vector MoveTo reads x, y, z, then its duration; ScaleTo its duration first.
  ReversePolish::random_seed = 0;
  std::vector<float> draws;
  for (int i = 0; i < 4; ++i) draws.push_back(static_cast<float>(ReversePolish::random()));
  // Drawing the four reference values moved the generator on, so the seed is set back before the
  // script reads the same ones.
  ReversePolish::random_seed = 0;
  ap->playAction("MoveTo(rand,rand,rand,rand)", Done());
  auto* move3 = go->GetComponent<TweenerPosition>();
  ASSERT_NE(move3, nullptr);
  ExpectVec(move3->to, {draws[0], draws[1], draws[2]});
  EXPECT_FLOAT_EQ(move3->duration, draws[3]);
  ap->stop();
  ReversePolish::random_seed = 0;
  ap->playAction("ScaleTo(rand,rand,rand,rand)", Done());
  auto* scale3 = go->GetComponent<TweenerScale>();
  ASSERT_NE(scale3, nullptr);
  EXPECT_FLOAT_EQ(scale3->duration, draws[0]);
  ExpectVec(scale3->to, {draws[1], draws[2], draws[3]});
}

TEST_F(ActionPlayerTest, StatementTextsDoNotEvaluate) {
  // n, x and d have no value anywhere and no player is involved, so the text can be made only if
  // printing a node does not evaluate its parameters.
  ActionPtr tree = ActionScriptAnalysis::Instance().analysis("Repeat(n,Sequence(MoveTo(x,0,0,1),Delay(d)))");
  EXPECT_EQ(tree->ToString(),
            "[ActionRepeat: action=[ActionSequence: actions=[[ActionMoveTo: ease=Linear],[ActionDelay]]]]");
}

TEST_F(ActionPlayerTest, FloatSetsReplaceDoubleSets) {
  VariablesDouble d;
  d.Add("v", 1);
  ap->setVariables(std::vector<VariablesDouble>{d});
  VariablesFloat f;
  f.Add("w", 2);
  ap->setVariables(std::vector<VariablesFloat>{f});
  // Setting float sets drops the double sets instead of adding to them, so v is unknown to the
  // next node.
  EXPECT_EQ(ap->mVariablesDouble, nullptr);
  EXPECT_THROW(ap->playAction("MoveToX(v,1)", Done()), std::runtime_error);
  // The fault leaves the script where it was: playing until stopped.
  EXPECT_TRUE(ap->isPlaying());
  ap->stop();
  ap->playAction("MoveToX(w,0)", Done());
  EXPECT_FLOAT_EQ(go->transform()->localPosition().x, 2);
}

TEST_F(ActionPlayerTest, NewSetsAreReadByTheNextNode) {
  // The player merges its sets once; other sets, however given, are merged again.
  auto sets = [](float x) {
    VariablesFloat v;
    v.Add("x", x);
    return std::vector<VariablesFloat>{v};
  };
  ap->setVariables(sets(1));
  ap->playAction("MoveToX(x,0)", Done());
  EXPECT_FLOAT_EQ(go->transform()->localPosition().x, 1);
  ap->setVariables(sets(5));
  ap->playAction("MoveToX(x,0)", Done());
  EXPECT_FLOAT_EQ(go->transform()->localPosition().x, 5);
  // This writes the field without going through setVariables. A merged result dropped only by the
  // setter would still give 5 here, so the player has to notice that the sets themselves are
  // different ones.
  ap->mVariablesFloat = std::make_shared<const std::vector<VariablesFloat>>(sets(7));
  ap->playAction("MoveToX(x,0)", Done());
  EXPECT_FLOAT_EQ(go->transform()->localPosition().x, 7);
  ap->clearVariables();
  EXPECT_THROW(ap->playAction("MoveToX(x,0)", Done()), std::runtime_error);
  // The unknown name failed inside a node, which leaves the script playing.
  ap->stop();
  VariablesDouble d;
  d.Add("x", 9);
  ap->setVariables(std::vector<VariablesDouble>{d});
  ap->playAction("MoveToX(x,0)", Done());
  EXPECT_FLOAT_EQ(go->transform()->localPosition().x, 9);
}

TEST_F(ActionPlayerTest, ConvertersApplyToMoves) {
  // Script space is twice the local space.
  ap->positionInvert = [](Vector3 p) { return p * 0.5f; };
  ap->positionRevert = [](Vector3 p) { return p * 2.0f; };
  go->transform()->set_localPosition({1, 1, 0});
  // Local x = 1 is 2 in script space. Adding 2 gives 4, which converts back to 2, while y goes
  // from 1 to 2 and back to 1.
  ap->playAction("MoveBy(2,0,0,0)", Done());
  ExpectVec(go->transform()->localPosition(), {2, 1, 0});  // (2 + 2) / 2
  // The single-axis form adds to the local x as it stands and converts only the sum. Going to
  // script space first would give (4 + 2) * 0.5 = 3.
  ap->playAction("MoveByX(2,0)", Done());
  ExpectVec(go->transform()->localPosition(), {2, 1, 0});  // (2 + 2) * 0.5
  ap->playAction("MoveTo(8,4,0,0)", Done());
  ExpectVec(go->transform()->localPosition(), {4, 2, 0});
}

TEST_F(ActionPlayerTest, CallFuncKeysAndParameters) {
  engine::LogCapture log;
  std::string got;
  ap->registerFunction("end", ActionPlayer::CallFuncDelegate1([&got](const std::string& p) { got = p; }));
  // Functions are looked up by name and number of parameters. "end" is registered with one, so the
  // call without any finds nothing, logs an error and lets the sequence go on.
  ap->playAction("Sequence(CallFunc(end),CallFunc(a))", Done());
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "function 'end' with 0 params not found.   key : end,0"));
  EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
  ap->playAction("CallFunc(end, x*2+1)", Done());
  // Parameters reach the function as text with the blanks removed, not as the result of the
  // expression.
  EXPECT_EQ(got, "x*2+1");
  engine::GameObject* seen = nullptr;
  ap->registerFunction("withGo", ActionPlayer::CallFuncDelegate2G(
                                     [&](engine::GameObject* g, const std::string& p1, const std::string& p2) {
                                       seen = g;
                                       got = p1 + p2;
                                     }));
  ap->playAction("CallFunc(withGo,1,2)", Done());
  EXPECT_EQ(seen, go);
  EXPECT_EQ(got, "12");
  EXPECT_EQ(finished, 3);
}

TEST_F(ActionPlayerTest, LastRegistrationWins) {
  ap->registerFunction("f", ActionPlayer::CallFuncDelegate1([this](const std::string&) { calls.push_back("1"); }));
  ap->registerFunction("f", ActionPlayer::CallFuncDelegate1([this](const std::string&) { calls.push_back("2"); }));
  ap->registerFunction("f", ActionPlayer::CallFuncDelegate([this] { calls.push_back("0"); }));
  ap->playAction("Sequence(CallFunc(f,x),CallFunc(f))", Done());
  // "f" with one parameter and "f" with none are separate entries: the second registration
  // replaces the first, while the third leaves both alone.
  EXPECT_EQ(calls, (std::vector<std::string>{"2", "0"}));
  ap->clearRegisteredFunctions();
  EXPECT_TRUE(ap->mFuncData->empty());
}

TEST_F(ActionPlayerTest, SharedFunctionsComeAfterThePlayersOwn) {
  auto table = std::make_shared<ActionFunctionTable>();
  table->registerFunction("a", ActionPlayer::CallFuncDelegate([this] { calls.push_back("shared a"); }));
  table->registerFunction("d", ActionPlayer::CallFuncDelegate([this] { calls.push_back("d1"); }));
  table->registerFunction("d", ActionPlayer::CallFuncDelegate([this] { calls.push_back("d2"); }));
  table->registerFunction("d", ActionPlayer::CallFuncDelegate1G([this](engine::GameObject* g, const std::string& p) {
                            calls.push_back(g->name() + " " + p);
                          }));
  ap->useFunctions(table);
  EXPECT_EQ(ap->sharedFunctions(), table);
  ap->playAction("Sequence(CallFunc(a),CallFunc(d),CallFunc(d,7))", Done());
  // The player's own a hides the shared one, the later of the two shared d entries wins, and the
  // call with a parameter picks the form that also receives the object.
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "d2", "actor 7"}));

  // A player with no registrations of its own, on another object.
  auto* other = engine::GameObject::Create("other");
  ActionPlayer* p = ActionPlayer::Get(other);
  p->useFunctions(table);
  calls.clear();
  engine::LogCapture log;
  p->playAction("Sequence(CallFunc(a),CallFunc(b),CallFunc(d,x))", nullptr);
  EXPECT_EQ(calls, (std::vector<std::string>{"shared a", "other x"}));
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "function 'b' with 0 params not found.   key : b,0"));
  // Passing null detaches the table. This player has no functions of its own, so a is then found
  // nowhere.
  p->useFunctions(nullptr);
  calls.clear();
  p->playAction("CallFunc(a)", nullptr);
  EXPECT_TRUE(calls.empty());
}

TEST_F(ActionPlayerTest, ACallOutlivesItsReRegistration) {
  // The function replaces itself, in the player and in the shared table, while it runs.
  auto table = std::make_shared<ActionFunctionTable>();
  std::string seen;
  auto replacing = [&](auto& registry, const char* tag) {
    // Forty characters exceed the small-string buffer of the common standard libraries, so the
    // text lives on the heap and a closure freed too early would not go unnoticed.
    std::string mine(40, *tag);  // held by the function's own closure
    registry.registerFunction("swap", ActionPlayer::CallFuncDelegate([&registry, &seen, mine] {
                                registry.registerFunction("swap", ActionPlayer::CallFuncDelegate([] {}));
                                registry.clearRegisteredFunctions();
                                // By now the registry has dropped this closure, so reading its
                                // captured text works only if the caller keeps the function alive
                                // until it returns.
                                seen = mine;
                              }));
  };
  // Gives the table the method names that the player has, so that the generic lambda above can
  // work on either one.
  struct TableRegistry {
    ActionFunctionTable& t;
    void registerFunction(const char* n, ActionPlayer::CallFuncDelegate f) { t.registerFunction(n, std::move(f)); }
    void clearRegisteredFunctions() { t.clear(); }
  } shared{*table};
  replacing(shared, "s");
  auto* other = engine::GameObject::Create("other");
  ActionPlayer* p = ActionPlayer::Get(other);
  p->useFunctions(table);
  p->playAction("CallFunc(swap)", nullptr);
  EXPECT_EQ(seen, std::string(40, 's'));
  EXPECT_TRUE(table->empty());
  replacing(*ap, "o");
  ap->playAction("CallFunc(swap)", Done());
  EXPECT_EQ(seen, std::string(40, 'o'));
  EXPECT_TRUE(ap->mFuncData->empty());
}

TEST_F(ActionPlayerTest, PlayersOfOneTextPlayTreesOfTheirOwn) {
  const std::string script = "Sequence(Delay(d),CallFunc(a),Delay(d))";
  ActionTreePool& pool = ActionTreePool::Instance();
  // The pool outlives single tests, so it is emptied to make the counts below start from zero.
  pool.clear();
  auto* other = engine::GameObject::Create("other");
  ActionPlayer* p = ActionPlayer::Get(other);
  p->registerFunction("a", ActionPlayer::CallFuncDelegate([this] { calls.push_back("other a"); }));
  // The same text gets a different delay for each player: 0.2 s here and 0.4 s for the other. With
  // one shared tree the two runs would disturb each other.
  ap->variableGetterFunction = [](const std::string& n) { return n == "d" ? 0.2 : std::nan(""); };
  p->variableGetterFunction = [](const std::string& n) { return n == "d" ? 0.4 : std::nan(""); };
  uint64_t parses = pool.parseCount();
  ap->playAction(script, Done());
  bool otherDone = false;
  p->playAction(script, [&otherDone](ActionPlayer*) { otherDone = true; });
  EXPECT_EQ(pool.parseCount(), parses + 2) << "no idle tree: the second player parses its own";
  EXPECT_NE(ap->tree(), p->tree());
  Run(0.2f);
  EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
  Run(0.2f);
  EXPECT_EQ(finished, 1);
  // The first player calls a at 0.2 s and ends at 0.4 s, giving its tree back. The second calls
  // its own at 0.4 s and ends at 0.8 s, which makes two idle trees.
  EXPECT_EQ(pool.idleCount(script), 1u);
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "other a"}));
  Run(0.4f);
  EXPECT_TRUE(otherDone);
  EXPECT_EQ(pool.idleCount(script), 2u);

  // Played again, here or by a new player: idle trees, no parse.
  const ActionBase* last = p->tree();
  auto* third = engine::GameObject::Create("third");
  ActionPlayer* q = ActionPlayer::Get(third);
  q->variableGetterFunction = [](const std::string&) { return 0.1; };
  q->playAction(script, nullptr);
  EXPECT_EQ(q->tree(), last) << "the most recently given back";
  ap->playAction(script, Done());
  EXPECT_EQ(pool.parseCount(), parses + 2);
  // The new player took one idle tree and this one the other, which is why no parse was needed.
  EXPECT_EQ(pool.idleCount(script), 0u);
  // Stopping and destroying give trees back too.
  ap->stop();
  EXPECT_EQ(pool.idleCount(script), 1u);
  engine::Object::DestroyImmediate(q);
  EXPECT_EQ(pool.idleCount(script), 2u);
  ap->variableGetterFunction = nullptr;
}

TEST_F(ActionPlayerTest, IdleTreesAreBoundedTheLeastRecentlyUsedGoingFirst) {
  ActionTreePool& pool = ActionTreePool::Instance();
  pool.clear();
  auto text = [](size_t i) { return "Repeat(" + std::to_string(i) + ",CallFunc(a))"; };
  // One text stays lent all along: its tree is not the pool's to drop.
  ap->playAction("Sequence(Delay(1),CallFunc(b))", Done());
  auto* other = engine::GameObject::Create("other");
  ActionPlayer* p = ActionPlayer::Get(other);
  p->registerFunction("a", ActionPlayer::CallFuncDelegate([] {}));
  size_t count = ActionTreePool::kMaxIdleTrees + 10;
  // These scripts are instant, so each tree is back in the pool before the next text is played.
  for (size_t i = 0; i < count; ++i) p->playAction(text(i), nullptr);
  EXPECT_EQ(pool.idleCount(), ActionTreePool::kMaxIdleTrees);
  // Ten texts more than the limit push out the ten oldest, 0 to 9, which makes text 10 the oldest
  // one kept.
  EXPECT_EQ(pool.idleCount(text(0)), 0u);
  EXPECT_EQ(pool.idleCount(text(9)), 0u);
  EXPECT_EQ(pool.idleCount(text(10)), 1u);
  EXPECT_EQ(pool.idleCount(text(count - 1)), 1u);
  uint64_t parses = pool.parseCount();
  p->playAction(text(0), nullptr);
  EXPECT_EQ(pool.parseCount(), parses + 1) << "dropped, so parsed again";
  Run(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"b"}));
  // The tree on loan came back when its script ended, and found a place although the pool was
  // full.
  EXPECT_EQ(pool.idleCount("Sequence(Delay(1),CallFunc(b))"), 1u);
  pool.clear();
  EXPECT_EQ(pool.idleCount(), 0u);
}

TEST_F(ActionPlayerTest, ATreeKeepsNoVariablesOfItsLastPlayer) {
  const std::string script = "Repeat(n,CallFunc(a))";
  VariablesFloat v;
  v.Add("n", 3);
  ap->setVariables(std::vector<VariablesFloat>{v});
  ap->playAction(script, Done());
  EXPECT_EQ(calls.size(), 3u);
  // The next player of the tree has no variables: n is unknown to it.
  auto* other = engine::GameObject::Create("other");
  ActionPlayer* p = ActionPlayer::Get(other);
  p->registerFunction("a", ActionPlayer::CallFuncDelegate([this] { calls.push_back("other a"); }));
  // This player gets the tree that was just given back. If it still held the last player's sets, n
  // would be 3 and the script would run.
  EXPECT_THROW(p->playAction(script, nullptr), std::runtime_error);
  EXPECT_EQ(calls.size(), 3u);
  p->stop();
}

TEST_F(ActionPlayerTest, AParseFaultLeavesThePlayerAndTheTreesAsTheyWere) {
  ActionTreePool& pool = ActionTreePool::Instance();
  // Other tests may have left trees in the pool, so the last check compares with this reading and
  // not with zero.
  size_t idle = pool.idleCount();
  // The fault lies in the second node, after the first has been parsed. No part of the tree may
  // reach the pool under this text.
  EXPECT_THROW(ap->playAction("Sequence(Delay(1),Jump(2))", Done()), std::runtime_error);
  EXPECT_FALSE(ap->isPlaying());
  EXPECT_EQ(pool.idleCount("Sequence(Delay(1),Jump(2))"), 0u);
  // While a script plays, a faulty text fails with its fault and the script goes on.
  ap->playAction("Sequence(Delay(0.2),CallFunc(a))", Done());
  EXPECT_THROW(ap->playAction("Jump(1)", Done()), std::runtime_error);
  try {
    // This text is valid, so a tree is obtained before the player refuses to start it, and that
    // tree has to go to the pool rather than be lost.
    ap->playAction("Delay(1)", Done());
    ADD_FAILURE();
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "already playing");
  }
  EXPECT_EQ(pool.idleCount("Delay(1)"), 1u) << "the tree taken for it went back";
  Run(0.2f);
  EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
  EXPECT_EQ(finished, 1);
  EXPECT_GE(pool.idleCount(), idle);
}

TEST_F(ActionPlayerTest, StopEndsATakenAgainDelayWithoutCallingBack) {
  ap->playAction("Sequence(Delay(0.2),CallFunc(a))", Done());
  Run(0.2f);
  EXPECT_EQ(finished, 1);
  // A finished delay stays on the object, idle, ready for the next delay node.
  TweenerDelay* kept = go->GetComponent<TweenerDelay>();
  ASSERT_NE(kept, nullptr);
  ap->playAction("Sequence(Delay(0.3),CallFunc(b))", Done());
  EXPECT_EQ(go->GetComponent<TweenerDelay>(), kept);
  EXPECT_TRUE(kept->enabled());
  Run(0.1f);
  ap->stop();
  EXPECT_EQ(tween_test::Running(go), 0u);
  // The stopped delay had 0.2 s left, so 0.5 s would be enough for it to call b if it were still
  // running.
  Run(0.5f);
  EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
  // Taken again after the stop, with nothing of the stopped run.
  ap->playAction("Sequence(Delay(0.2),CallFunc(c))", Done());
  EXPECT_EQ(go->GetComponents<TweenerDelay>().size(), 1u);
  Run(0.2f);
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "c"}));
  // The first and the last script finished, while the stopped one reported nothing.
  EXPECT_EQ(finished, 2);
}

TEST_F(ActionPlayerTest, ShakeClimbsParents) {
  auto* parent = engine::GameObject::Create("parent");
  auto* grand = engine::GameObject::Create("grand");
  parent->transform()->SetParent(grand->transform());
  go->transform()->SetParent(parent->transform());
  std::vector<std::string> shaken;
  ActionPlayer::play_shake = [&](engine::GameObject* g, Vector3, float) { shaken.push_back(g->name()); };
  ap->playAction("Sequence(Shake(1,1,0,0.5,2),Shake(1,1,0,0.5,1),Shake(1,1,0,0.5),Shake(1,1,0,0.5,9))", Done());
  // The last parameter counts levels from the object itself: 1 or none is the object and 2 its
  // parent. 9 goes past the top and stays at the topmost object.
  EXPECT_EQ(shaken, (std::vector<std::string>{"parent", "actor", "actor", "grand"}));
  // A level beyond any count climbs nothing.
  shaken.clear();
  ap->playAction("Sequence(Shake(1,1,0,0.5,3000000000),Shake(1,1,0,0.5,0-3000000000))", Done());
  EXPECT_EQ(shaken, (std::vector<std::string>{"actor", "actor"}));
}

// The node swallows what the handler throws and reports its end, since otherwise a missing sound
// would hang the script. With no handler set it finishes as well.
TEST_F(ActionPlayerTest, FailingSoundHandlerStillFinishes) {
  ActionPlayer::play_sound = [](const std::string&) { throw std::runtime_error("no audio"); };
  ap->playAction("Sequence(PlaySound(hit),CallFunc(a))", Done());
  EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
  ActionPlayer::play_sound = nullptr;
  ap->playAction("PlaySound(hit)", Done());
  EXPECT_EQ(finished, 2);
}

// One recorded call. The parent is kept as a bare pointer for comparing its identity.
struct RecordedEffect {
  int id;
  engine::Transform* parent;
  Vector3 pos;
  Vector3 rot;
};

// Stands in for the host's effect manager and notes the calls without showing anything.
class RecordingEffects : public IEffectManager {
 public:
  std::vector<RecordedEffect> shown;
  void ShowSceneEffect(int id, engine::Transform* parent, Vector3 pos, Vector3 rot) override {
    shown.push_back({id, parent, pos, rot});
  }
};

TEST_F(ActionPlayerTest, EffectsByType) {
  RecordingEffects effects;
  // The player gets a bare pointer to a local, so the object must live as long as scripts may use
  // it. The fixture's destructor clears the pointer.
  ActionPlayer::effect_manager = &effects;
  auto* parent = engine::GameObject::Create("stage");
  go->transform()->SetParent(parent->transform());
  go->transform()->set_localPosition({5, 0, 0});
  ap->playAction("Sequence(PlayEffect(7,1,2,3,45),PlayEffectStatic(8,1,0,0),PlayEffectScreen(9,1,1,1))", Done());
  ASSERT_EQ(effects.shown.size(), 3u);
  // The plain form hangs the effect on the object itself, with the position as given and the fifth
  // number as the turn around z.
  EXPECT_EQ(effects.shown[0].parent, go->transform());
  ExpectVec(effects.shown[0].pos, {1, 2, 3});
  ExpectVec(effects.shown[0].rot, {0, 0, 45});
  // The static form hangs the effect on the object's parent and adds the object's local position:
  // 5 + 1 = 6. It then does not follow the object.
  EXPECT_EQ(effects.shown[1].parent, parent->transform());
  ExpectVec(effects.shown[1].pos, {6, 0, 0});
  EXPECT_EQ(effects.shown[2].id, 9);
  ExpectVec(effects.shown[2].pos, {1, 1, 1});
  EXPECT_EQ(finished, 1);
}

TEST_F(ActionPlayerTest, GenericFormHandsTheParamBack) {
  int got = 0;
  // The callback takes the value as a typed argument, so the player has to keep the 42 until the
  // delay ends one frame later.
  ap->playAction<int>("Delay(0.1)", ActionPlayer::ActionPlayerDelegateWithParam<int>(
                                        [&got](ActionPlayer*, int param) { got = param; }),
                      42);
  Run(0.1f);
  EXPECT_EQ(got, 42);
}

TEST_F(ActionPlayerTest, SendMessageReachesTheObject) {
  struct Receiver : engine::Behaviour {
    std::vector<std::string> got;
    Receiver() {
      // A script reaches a method through the name registered here, and methods with and without a
      // parameter can both be registered.
      RegisterMethod("Hit", &Receiver::Hit);
      RegisterMethod("Ping", &Receiver::Ping);
    }
    void Hit(const std::string& p) { got.push_back("hit " + p); }
    void Ping() { got.push_back("ping"); }
  };
  auto* r = go->AddComponent<Receiver>();
  ap->playAction("Sequence(SendMessage(Hit, 3),SendMessage(Ping),SendMessage(Nobody))", Done());
  // The blank before the 3 is dropped. The message that no method answers is passed over, and the
  // script still finishes.
  EXPECT_EQ(r->got, (std::vector<std::string>{"hit 3", "ping"}));
  EXPECT_EQ(finished, 1);
}

TEST_F(ActionPlayerTest, ScriptPlayerRepeats) {
  auto* host = engine::GameObject::Create("looping");
  auto* sp = host->AddComponent<ActionScriptPlayer>();
  sp->script = "Sequence(Delay(1),CallFunc(tick))";
  sp->repeat = true;
  int ticks = 0;
  // The function has to be registered on the player component of the same object, since that is
  // the one the script component plays on.
  ActionPlayer::Get(host)->registerFunction("tick", ActionPlayer::CallFuncDelegate([&ticks] { ++ticks; }));
  Run(1.05f);
  // Read after the first pass, so that the one parse that may be needed is not counted.
  uint64_t parses = ActionTreePool::Instance().parseCount();
  Run(2);
  EXPECT_EQ(ticks, 3);
  EXPECT_EQ(ActionTreePool::Instance().parseCount(), parses) << "each pass takes the tree the last one gave back";
  auto* idle = engine::GameObject::Create("idle");
  auto* none = idle->AddComponent<ActionScriptPlayer>();
  player.StepFrame(0.1f);
  // Without a script set, the component still obtains its player within the first frame but does
  // not start it.
  EXPECT_FALSE(none->mPlayer->isPlaying());
}

}  // namespace
