#include "core/msg_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/msg_id.h"
#include "engine/behaviour.h"
#include "engine/debug.h"
#include "engine/game_object.h"
#include "engine/player.h"
#include "engine/world.h"

namespace {

constexpr float kDt = 1.0f / 30.0f;

class BusTest : public ::testing::Test {
 protected:
  void SetUp() override { MsgManager::clearInstance(); }
  void TearDown() override { MsgManager::clearInstance(); }
  MsgManager& bus() { return MsgManager::Instance(); }
  std::vector<std::string> log;
};

// A handler that records "<name>:<id>" and can be told to do more.
class Recorder : public IMsgHandler {
 public:
  Recorder(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
  void HandleMessage(int msgID, const BundlePtr& bundle) override {
    log_.push_back(name_ + ":" + std::to_string(msgID) + (bundle ? "#" + std::to_string(bundle->getValue<int>("n")) : ""));
    if (action) action();
  }
  std::function<void()> action;
  bool alive = true;
  bool IsHandlerAlive() const override { return alive; }

 private:
  std::vector<std::string>& log_;
  std::string name_;
};

BundlePtr Numbered(int n) {
  auto b = std::make_shared<Bundle>();
  b->setValue("n", n);
  return b;
}

TEST_F(BusTest, NewestRegistrationFirst) {
  Recorder a(log, "A"), b(log, "B");
  EXPECT_TRUE(bus().AddMsgHandler(MsgID::UPDATE_ROLE_BASE_INFO, &a));
  EXPECT_TRUE(bus().AddMsgHandler(MsgID::UPDATE_ROLE_BASE_INFO, &b));
  EXPECT_TRUE(bus().SendMsg(MsgID::UPDATE_ROLE_BASE_INFO, nullptr));
  EXPECT_EQ(log, (std::vector<std::string>{"B:30", "A:30"}));
}

TEST_F(BusTest, RegistrationRules) {
  Recorder a(log, "A");
  EXPECT_FALSE(bus().AddMsgHandler(1, nullptr));
  EXPECT_TRUE(bus().AddMsgHandler(1, &a));
  EXPECT_FALSE(bus().AddMsgHandler(1, &a));
  bus().SendMsg(1);
  EXPECT_EQ(log.size(), 1u);

  EXPECT_FALSE(bus().RemoveMsgHandler(2, &a));
  EXPECT_FALSE(bus().RemoveMsgHandler(1, nullptr));
  EXPECT_TRUE(bus().AddMsgHandler(2, &a));
  EXPECT_TRUE(bus().RemoveMsgHandler(1, &a));
  EXPECT_FALSE(bus().HasHandlers(1));
  EXPECT_FALSE(bus().RemoveMsgHandler(1, &a));
  EXPECT_TRUE(bus().RemoveMsgHandler(&a));
  EXPECT_FALSE(bus().HasHandlers(2));
  EXPECT_FALSE(bus().RemoveMsgHandler(&a));
  EXPECT_FALSE(bus().RemoveMsgHandler(nullptr));
}

// Removing from every id skips the walk for a handler registered nowhere: what each
// way of leaving a list does to that must keep the walk for one still registered.
TEST_F(BusTest, RemoveEverywhereAfterEveryWayOfLeaving) {
  Recorder a(log, "A"), b(log, "B");
  for (int id = 1; id <= 3; ++id) EXPECT_TRUE(bus().AddMsgHandler(id, &a));
  EXPECT_FALSE(bus().AddMsgHandler(2, &a));  // refused: counts nothing
  EXPECT_TRUE(bus().RemoveMsgHandler(1, &a));

  // A copy is not registered, and removing it leaves the original where it is.
  Recorder copy(a);
  EXPECT_FALSE(bus().RemoveMsgHandler(&copy));
  EXPECT_TRUE(bus().HasHandlers(2));

  // Dropped by a send that finds it not alive, then registered again under another id.
  a.alive = false;
  EXPECT_FALSE(bus().SendMsg(2));
  a.alive = true;
  EXPECT_TRUE(bus().AddMsgHandler(4, &a));
  EXPECT_TRUE(bus().RemoveMsgHandler(&a));
  EXPECT_FALSE(bus().HasHandlers(3));
  EXPECT_FALSE(bus().HasHandlers(4));
  EXPECT_FALSE(bus().RemoveMsgHandler(&a));

  // A bus cleared under a registered handler: its next bus still finds it.
  EXPECT_TRUE(bus().AddMsgHandler(5, &b));
  MsgManager::clearInstance();
  EXPECT_TRUE(bus().AddMsgHandler(6, &b));
  EXPECT_TRUE(bus().RemoveMsgHandler(6, &b));
  EXPECT_TRUE(bus().AddMsgHandler(7, &b));
  EXPECT_TRUE(bus().RemoveMsgHandler(&b));
  EXPECT_FALSE(bus().HasHandlers(7));
}

TEST_F(BusTest, SendWithoutHandlersCreatesNothing) {
  EXPECT_FALSE(bus().SendMsg(99, nullptr));
  EXPECT_FALSE(bus().HasHandlers(99));
}

TEST_F(BusTest, AliasedIdsReachBothNames) {
  Recorder a(log, "A");
  bus().AddMsgHandler(MsgID::BUY_ENERGY, &a);
  bus().SendMsg(MsgID::TURNBRAND_CHOICE);
  EXPECT_EQ(log, (std::vector<std::string>{"A:7001"}));
  EXPECT_EQ(MsgID::ACTIVE_DATA_REFRESH, MsgID::INNER_MSG_PALACE_BEGIN);
  EXPECT_EQ(MsgID::STORY_REVIEW_REFRESH, 170001);
  EXPECT_EQ(MsgID::CUT_FIRST_BATTLE, 180000);
}

TEST(MsgIdTest, IdsWithRolesOutsideTheirFeature) {
  struct Case {
    const char* name;
    int32_t id, value;
  } cases[] = {
      {"ON_APPLICATION_PAUSE", MsgID::ON_APPLICATION_PAUSE, 5},
      {"ON_APPLICATION_RESUME", MsgID::ON_APPLICATION_RESUME, 6},
      {"ON_SERVER_ERROR", MsgID::ON_SERVER_ERROR, 8},
      {"UPDATE_ROLE_BASE_INFO", MsgID::UPDATE_ROLE_BASE_INFO, 30},
      {"NOTICE_BE_CLOSED", MsgID::NOTICE_BE_CLOSED, 70},
      {"PLATFORM_LOGIN_FINISH", MsgID::PLATFORM_LOGIN_FINISH, 71},
      {"SERVERLIST_LOAD_FINISH", MsgID::SERVERLIST_LOAD_FINISH, 72},
      {"FIGHT_START", MsgID::FIGHT_START, 1211},
      {"FIGHT_END", MsgID::FIGHT_END, 1212},
      {"MILITARY_REENTER", MsgID::MILITARY_REENTER, 6007},
      {"GUIDE_TRIGGER", MsgID::GUIDE_TRIGGER, 2200},
      {"CUT_FIRST_BATTLE", MsgID::CUT_FIRST_BATTLE, 180000},
      {"INNER_MSG_PALACE_END", MsgID::INNER_MSG_PALACE_END, 13100},
      {"FRIEND_DEL", MsgID::FRIEND_DEL, 1824},
  };
  for (const auto& c : cases) EXPECT_EQ(c.id, c.value) << c.name;
  struct Alias {
    int32_t a, b;
  } aliases[] = {{MsgID::EQUIP_CHANGE_REFRESH, MsgID::JEWEL_CHANGE_REFRESH},
                 {MsgID::XINJI_CHANGE_NOTIFY, MsgID::JEWEL_COMPOSE_RES},
                 {MsgID::XINJI_REPLACE_NOTIFY, MsgID::JEWEL_BUY_REFRESH},
                 {MsgID::BUY_ENERGY, MsgID::TURNBRAND_CHOICE},
                 {MsgID::INNER_MSG_PALACE_BEGIN, MsgID::ACTIVE_DATA_REFRESH}};
  for (const auto& a : aliases) EXPECT_EQ(a.a, a.b);
}

TEST_F(BusTest, DeadHandlersAreDroppedAndOnlyAThrowIsLogged) {
  struct Case {
    const char* name;
    std::function<void(Recorder&)> break_it;
    const char* logged;  // the error each send logs, nullptr for none
  } cases[] = {
      {"scene object gone", [](Recorder& r) { r.alive = false; }, nullptr},
      {"throws", [](Recorder& r) { r.action = [] { throw std::runtime_error("boom"); }; }, "threw boom"},
      {"throws a non-exception", [](Recorder& r) { r.action = [] { throw 5; }; },
       "threw an exception of unknown type"},
  };
  for (const auto& c : cases) {
    engine::LogCapture capture;
    log.clear();
    MsgManager::clearInstance();
    Recorder good(log, "G"), bad(log, "X");
    bus().AddMsgHandler(7, &good);
    bus().AddMsgHandler(7, &bad);
    c.break_it(bad);
    EXPECT_TRUE(bus().SendMsg(7)) << c.name;
    EXPECT_EQ(bus().HandlerCount(7), 1) << c.name;
    EXPECT_EQ(log.back(), "G:7") << c.name;
    // As the last handler, a dead one makes the send fail and the id disappear.
    MsgManager::clearInstance();
    bus().AddMsgHandler(7, &bad);
    EXPECT_FALSE(bus().SendMsg(7)) << c.name;
    EXPECT_FALSE(bus().HasHandlers(7)) << c.name;
    if (c.logged == nullptr) {
      EXPECT_TRUE(capture.entries().empty()) << c.name;
      continue;
    }
    ASSERT_EQ(capture.entries().size(), 2u) << c.name;
    for (const engine::LogEntry& e : capture.entries()) {
      EXPECT_EQ(e.type, engine::LogType::Error) << c.name;
      EXPECT_EQ(e.message.rfind("msg id : 7    handler : ", 0), 0u) << c.name << ": " << e.message;
      EXPECT_NE(e.message.find("Recorder"), std::string::npos) << c.name << ": " << e.message;
      EXPECT_NE(e.message.find(c.logged), std::string::npos) << c.name << ": " << e.message;
    }
  }
}

TEST_F(BusTest, DeletedHandlerIsNeverCalled) {
  auto doomed = std::make_unique<Recorder>(log, "D");
  bus().AddMsgHandler(3, doomed.get());
  doomed.reset();
  EXPECT_FALSE(bus().SendMsg(3));
  EXPECT_TRUE(log.empty());
  // A new handler at the same address is not mistaken for the old registration.
  Recorder fresh(log, "F");
  EXPECT_TRUE(bus().AddMsgHandler(3, &fresh));
}

TEST_F(BusTest, ABehaviourDestroyedButNotYetFreedIsNeverCalled) {
  // A behaviour that is a handler of its own (not one that checks its object).
  struct Listener : engine::Behaviour, IMsgHandler {
    std::vector<std::string>* log = nullptr;
    void HandleMessage(int msgID, const BundlePtr&) override { log->push_back("L:" + std::to_string(msgID)); }
  };
  engine::Player player;
  auto* listener = engine::GameObject::Create("listener")->AddComponent<Listener>();
  listener->log = &log;
  ASSERT_TRUE(bus().AddMsgHandler(7, listener));
  EXPECT_TRUE(bus().SendMsg(7));
  // Its tree is held back from freeing: the handler's memory is still there, the object reads destroyed.
  engine::World::Instance().set_free_budget(0);
  engine::Object::DestroyImmediate(listener->gameObject());
  engine::World::Instance().FreeDead();
  EXPECT_FALSE(bus().SendMsg(7));
  EXPECT_EQ(log, (std::vector<std::string>{"L:7"}));
  EXPECT_EQ(bus().HandlerCount(7), 0);
  engine::World::Instance().set_free_budget(400);
}

// Every behaviour that takes bus events goes by one rule, written in the bus: once it or
// its object is destroyed it is dropped uncalled, whatever it says of itself.
TEST_F(BusTest, ABehaviourGoneByEitherWayIsDroppedUncalled) {
  struct Listener : engine::Behaviour, IMsgHandler {
    std::vector<std::string>* log = nullptr;
    void HandleMessage(int msgID, const BundlePtr&) override { log->push_back("L:" + std::to_string(msgID)); }
  };
  const struct {
    const char* what;
    bool wholeObject;
  } rows[] = {{"its object destroyed at the frame's end", true}, {"only the behaviour destroyed", false}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    log.clear();
    engine::Player player;
    auto* listener = engine::GameObject::Create("listener")->AddComponent<Listener>();
    listener->log = &log;
    ASSERT_TRUE(bus().AddMsgHandler(8, listener));
    engine::World::Instance().set_free_budget(0);
    if (row.wholeObject) {
      engine::Object::Destroy(listener->gameObject());
    } else {
      engine::Object::Destroy(listener);
    }
    player.StepFrame(0.02f);
    EXPECT_FALSE(bus().SendMsg(8));
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(bus().HandlerCount(8), 0);
    engine::World::Instance().set_free_budget(400);
  }
}

TEST_F(BusTest, HandlerChangesDuringASend) {
  Recorder a(log, "A"), b(log, "B"), c(log, "C"), late(log, "L");
  bus().AddMsgHandler(5, &a);
  bus().AddMsgHandler(5, &b);
  bus().AddMsgHandler(5, &c);
  // C (called first) removes every other handler and adds a new one: none of them runs.
  c.action = [&] {
    bus().RemoveMsgHandler(5, &a);
    bus().RemoveMsgHandler(5, &b);
    bus().AddMsgHandler(5, &late);
  };
  EXPECT_TRUE(bus().SendMsg(5));
  EXPECT_EQ(log, (std::vector<std::string>{"C:5"}));
  log.clear();
  c.action = nullptr;
  bus().SendMsg(5);
  EXPECT_EQ(log, (std::vector<std::string>{"L:5", "C:5"}));

  // A handler removing itself is safe and the others still run.
  log.clear();
  late.action = [&] { bus().RemoveMsgHandler(5, &late); };
  bus().SendMsg(5);
  EXPECT_EQ(log, (std::vector<std::string>{"L:5", "C:5"}));
  EXPECT_EQ(bus().HandlerCount(5), 1);
}

// The walk of a send over the handlers present at its start, whatever a
// handler (the middle one of A, B, C: called C, B, A) changes meanwhile.
TEST_F(BusTest, TheWalkOfASendSurvivesEveryChangeOfTheTable) {
  struct Case {
    const char* name;
    std::function<void(Recorder& a, Recorder& b, Recorder& c, Recorder& late)> during_b;
    std::vector<std::string> calls;
  };
  std::vector<std::unique_ptr<Recorder>> others;
  const Case cases[] = {
      {"adds handlers to many new ids",
       [&](Recorder&, Recorder&, Recorder&, Recorder&) {
         for (int id = 100; id < 164; ++id) {
           others.push_back(std::make_unique<Recorder>(log, "O"));
           bus().AddMsgHandler(id, others.back().get());
         }
       },
       {"C:5", "B:5", "A:5"}},
      {"removes itself and registers again",
       [&](Recorder&, Recorder& b, Recorder&, Recorder&) {
         bus().RemoveMsgHandler(5, &b);
         bus().AddMsgHandler(5, &b);
       },
       {"C:5", "B:5", "A:5"}},
      {"removes A and registers it again",
       [&](Recorder& a, Recorder&, Recorder&, Recorder&) {
         bus().RemoveMsgHandler(5, &a);
         bus().AddMsgHandler(5, &a);
       },
       {"C:5", "B:5"}},
      {"empties the id, which leaves the table, then registers A and a new one",
       [&](Recorder& a, Recorder& b, Recorder& c, Recorder& late) {
         bus().RemoveMsgHandler(&a);
         bus().RemoveMsgHandler(&b);
         bus().RemoveMsgHandler(&c);
         bus().AddMsgHandler(5, &late);
         bus().AddMsgHandler(5, &a);
       },
       {"C:5", "B:5"}},
      {"sends the id again, which drops a dead A",
       [&](Recorder& a, Recorder&, Recorder&, Recorder&) {
         if (!a.alive) return;  // the inner send
         a.alive = false;
         bus().SendMsg(5);
       },
       {"C:5", "B:5", "C:5", "B:5"}},
      {"throws after adding a handler",
       [&](Recorder&, Recorder&, Recorder&, Recorder& late) {
         bus().AddMsgHandler(5, &late);
         throw std::runtime_error("boom");
       },
       {"C:5", "B:5", "A:5"}},
  };
  for (const auto& c : cases) {
    MsgManager::clearInstance();
    log.clear();
    Recorder a(log, "A"), b(log, "B"), cc(log, "C"), late(log, "L");
    bus().AddMsgHandler(5, &a);
    bus().AddMsgHandler(5, &b);
    bus().AddMsgHandler(5, &cc);
    b.action = [&] { c.during_b(a, b, cc, late); };
    bus().SendMsg(5);
    EXPECT_EQ(log, c.calls) << c.name;
    others.clear();
  }
}

TEST_F(BusTest, NestedSendsAreDeliveredBeforeTheOuterSendGoesOn) {
  Recorder outer(log, "O"), inner(log, "I"), first(log, "F");
  bus().AddMsgHandler(1, &first);
  bus().AddMsgHandler(1, &outer);
  bus().AddMsgHandler(2, &inner);
  outer.action = [&] { bus().SendMsg(2); };
  bus().SendMsg(1);
  EXPECT_EQ(log, (std::vector<std::string>{"O:1", "I:2", "F:1"}));
}

TEST_F(BusTest, ClearingTheBusFromAHandlerIsSafe) {
  Recorder a(log, "A"), b(log, "B");
  bus().AddMsgHandler(1, &a);
  bus().AddMsgHandler(1, &b);
  b.action = [] { MsgManager::clearInstance(); };
  bus().SendMsg(1);
  EXPECT_EQ(log, (std::vector<std::string>{"B:1", "A:1"}));
  EXPECT_FALSE(bus().HasHandlers(1));  // a fresh bus
}

TEST_F(BusTest, BlockHoldsAndReleaseReplaysInOrder) {
  Recorder a(log, "A");
  bus().AddMsgHandler(MsgID::UPDATE_ROLE_BASE_INFO, &a);
  EXPECT_TRUE(bus().blockMsg(30));
  EXPECT_FALSE(bus().blockMsg(30));
  for (int n = 1; n <= 3; ++n) EXPECT_FALSE(bus().SendMsg(30, Numbered(n)));
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(bus().releaseBlockMsg(30));
  EXPECT_EQ(log, (std::vector<std::string>{"A:30#1", "A:30#2", "A:30#3"}));
  EXPECT_FALSE(bus().releaseBlockMsg(30));
}

TEST_F(BusTest, BlockingAgainDuringReplayHoldsTheRest) {
  Recorder a(log, "A");
  bus().AddMsgHandler(30, &a);
  bus().blockMsg(30);
  for (int n = 1; n <= 3; ++n) bus().SendMsg(30, Numbered(n));
  a.action = [&] {
    bus().blockMsg(30);
    a.action = nullptr;
  };
  bus().releaseBlockMsg(30);
  EXPECT_EQ(log, (std::vector<std::string>{"A:30#1"}));
  bus().releaseBlockMsg(30);
  EXPECT_EQ(log, (std::vector<std::string>{"A:30#1", "A:30#2", "A:30#3"}));
}

TEST_F(BusTest, DelayedEventFallingDueWhileBlockedIsHeld) {
  Recorder a(log, "A");
  bus().AddMsgHandler(6, &a);
  bus().SendMsg(6, Numbered(1), 0.0f);
  bus().blockMsg(6);
  bus().Update(kDt);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(bus().QueueLength(), 0u);
  bus().releaseBlockMsg(6);
  EXPECT_EQ(log, (std::vector<std::string>{"A:6#1"}));
}

// Frames of the client: work before the bus update, the update, work after it.
enum class When { BeforeUpdate, AfterUpdate, DuringWalk };

TEST_F(BusTest, DelayRuleFrameByFrame) {
  struct Case {
    const char* name;
    When when;
    float delay;
    int delivered_in_frame;  // the item is queued in frame 1
  } cases[] = {
      {"positive, before the update", When::BeforeUpdate, 0.01f, 2},
      {"positive, after the update", When::AfterUpdate, 0.01f, 3},
      {"positive, by a handler in the walk", When::DuringWalk, 0.01f, 2},
      {"zero, before the update", When::BeforeUpdate, 0.0f, 1},
      {"zero, after the update", When::AfterUpdate, 0.0f, 2},
      {"zero, by a handler in the walk", When::DuringWalk, 0.0f, 1},
      {"negative, after the update", When::AfterUpdate, -1.0f, 2},
      {"three frames of delay, before", When::BeforeUpdate, 3 * kDt - 0.001f, 4},
      {"three frames of delay, after", When::AfterUpdate, 3 * kDt - 0.001f, 5},
  };
  for (const auto& c : cases) {
    MsgManager::clearInstance();
    int frame = 0, delivered = -1;
    FuncMsgHandler target([&](int, const BundlePtr&) { delivered = frame; });
    FuncMsgHandler trigger([&](int, const BundlePtr&) { bus().SendMsg(100, nullptr, c.delay); });
    bus().AddMsgHandler(100, &target);
    bus().AddMsgHandler(101, &trigger);
    for (frame = 1; frame <= 6; ++frame) {
      if (frame == 1 && c.when == When::BeforeUpdate) bus().SendMsg(100, nullptr, c.delay);
      if (frame == 1 && c.when == When::DuringWalk) bus().SendMsg(101, nullptr, 0.0f);
      bus().Update(kDt);
      if (frame == 1 && c.when == When::AfterUpdate) bus().SendMsg(100, nullptr, c.delay);
    }
    EXPECT_EQ(delivered, c.delivered_in_frame) << c.name;
  }
}

TEST_F(BusTest, ADelayUsedUpExactlyIsDue) {
  // Quarter-second frames count a half-second delay down to exactly 0.
  int delivered = -1, frame = 0;
  FuncMsgHandler target([&](int, const BundlePtr&) { delivered = frame; });
  bus().AddMsgHandler(100, &target);
  bus().SendMsg(100, nullptr, 0.5f);
  for (frame = 1; frame <= 4 && delivered < 0; ++frame) bus().Update(0.25f);
  // Frame 1 does not count it; frames 2 and 3 use it up.
  EXPECT_EQ(delivered, 3);
}

TEST_F(BusTest, SeveralDueItemsGoInQueueOrder) {
  Recorder a(log, "A");
  bus().AddMsgHandler(1, &a);
  bus().AddMsgHandler(2, &a);
  bus().SendMsg(2, Numbered(1), 0.02f);
  bus().SendMsg(1, Numbered(2), 0.01f);
  bus().SendMsg(2, Numbered(3), 0.0f);
  bus().Update(kDt);  // only the zero delay is due: the others are not counted down yet
  EXPECT_EQ(log, (std::vector<std::string>{"A:2#3"}));
  bus().Update(kDt);
  EXPECT_EQ(log, (std::vector<std::string>{"A:2#3", "A:2#1", "A:1#2"}));
  EXPECT_EQ(bus().QueueLength(), 0u);
}

TEST_F(BusTest, PausedTimeHoldsPositiveDelays) {
  Recorder a(log, "A");
  bus().AddMsgHandler(1, &a);
  bus().SendMsg(1, nullptr, 0.5f);
  for (int i = 0; i < 10; ++i) bus().Update(0.0f);
  EXPECT_TRUE(log.empty());
  for (int i = 0; i < 20 && log.empty(); ++i) bus().Update(kDt);
  EXPECT_EQ(log.size(), 1u);
}

TEST_F(BusTest, DelaysStillWorkAfterWeeksOfPlay) {
  // Thirty days of bus time, past 2^20 s: a 32-bit float sum no longer grows
  // by a frame there, and a delayed event would never come due.
  bus().Update(30 * 24 * 3600.0f);
  bus().Update(kDt);
  Recorder a(log, "A");
  bus().AddMsgHandler(1, &a);
  bus().SendMsg(1, nullptr, 0.01f);
  bus().Update(kDt);
  bus().Update(kDt);
  EXPECT_EQ(log.size(), 1u);
}

TEST_F(BusTest, TraceAllLogsEveryRegistration) {
  engine::LogCapture capture;
  FuncMsgHandler a([](int, const BundlePtr&) {}, "LoginPanel");
  Recorder b(log, "B");
  bus().AddMsgHandler(72, &a);
  bus().AddMsgHandler(72, &b);
  bus().AddMsgHandler(5, &a);
  bus().traceAll();
  // Ids in the table's order (first registration), handlers oldest first.
  ASSERT_EQ(capture.entries().size(), 3u);
  EXPECT_EQ(capture.entries()[0].message, "msg id : 72    handler : LoginPanel");
  EXPECT_NE(capture.entries()[1].message.find("msg id : 72    handler : "), std::string::npos);
  EXPECT_NE(capture.entries()[1].message.find("Recorder"), std::string::npos);
  EXPECT_EQ(capture.entries()[2].message, "msg id : 5    handler : LoginPanel");
  EXPECT_EQ(capture.entries()[0].type, engine::LogType::Warning);
}

TEST_F(BusTest, TraceAllFollowsTheTableOrderAfterRemovals) {
  FuncMsgHandler a([](int, const BundlePtr&) {}, "A");
  FuncMsgHandler b([](int, const BundlePtr&) {}, "B");
  bus().AddMsgHandler(72, &a);
  bus().AddMsgHandler(5, &a);
  bus().AddMsgHandler(9, &a);
  bus().AddMsgHandler(5, &b);
  bus().RemoveMsgHandler(5, &a);
  bus().RemoveMsgHandler(5, &b);  // the id's place is freed
  bus().AddMsgHandler(40, &b);    // and taken by the next new id
  bus().RemoveMsgHandler(&a);     // drops 72 and 9 after the pass
  bus().AddMsgHandler(3, &a);     // the place freed last: 9's
  bus().AddMsgHandler(1, &a);     // then 72's
  engine::LogCapture capture;
  bus().traceAll();
  std::vector<std::string> ids;
  for (const auto& e : capture.entries()) ids.push_back(e.message.substr(0, e.message.find("    ")));
  EXPECT_EQ(ids, (std::vector<std::string>{"msg id : 1", "msg id : 40", "msg id : 3"}));
}

}  // namespace

namespace {

// Removing a handler everywhere stops reading the table once its last registration is gone; the
// registrations after it, and a removal made while a send walks a list, come out as before.
TEST_F(BusTest, RemovingEverywhereLeavesTheRestOfTheTable) {
  Recorder early(log, "E"), late(log, "L"), other(log, "O");
  bus().AddMsgHandler(1, &early);
  for (int id = 2; id <= 40; ++id) bus().AddMsgHandler(id, &other);
  bus().AddMsgHandler(41, &early);
  bus().AddMsgHandler(41, &late);
  bus().AddMsgHandler(42, &late);
  EXPECT_TRUE(bus().RemoveMsgHandler(&early));
  EXPECT_FALSE(bus().HasHandlers(1));
  for (int id = 2; id <= 40; ++id) EXPECT_EQ(bus().HandlerCount(id), 1) << id;
  EXPECT_EQ(bus().HandlerCount(41), 1);
  EXPECT_FALSE(bus().RemoveMsgHandler(&early));

  // From a handler during a send: the sender's list and the rest are settled as a whole walk would.
  other.action = [&] { bus().RemoveMsgHandler(&late); };
  EXPECT_TRUE(bus().SendMsg(20));
  EXPECT_FALSE(bus().HasHandlers(41));
  EXPECT_FALSE(bus().HasHandlers(42));
  EXPECT_EQ(bus().HandlerCount(20), 1);
  other.action = [&] { bus().RemoveMsgHandler(&other); };
  EXPECT_FALSE(bus().SendMsg(30));
  for (int id = 2; id <= 40; ++id) EXPECT_FALSE(bus().HasHandlers(id)) << id;
  EXPECT_EQ(log, (std::vector<std::string>{"O:20", "O:30"}));
}

}  // namespace
