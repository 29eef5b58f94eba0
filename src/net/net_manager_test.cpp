/*
 * Drives the single NetManager over a scripted peer and checks what it writes, which connects it
 * begins, and which masks and alerts it raises. Each test gets its own NetTestWorld, whose
 * constructor replaces the manager and the bus and sets the ready flags, so global state changed
 * in one test does not reach the next. Time moves by frames of 0.25 s unless a test calls Update
 * itself, and the waits are counted in those frames. The peer does nothing by itself: a test
 * completes or fails connects, delivers frames and closes the connection, then runs a frame so
 * that the manager notices.
 */
#include "net/net_manager.h"

#include <gtest/gtest.h>

#include "core/module_core.pb.h"
#include "core/msg_id.h"
#include "net/net_game_request.h"
#include "net/net_test_support.h"

namespace {

using module_core::PBDebugCommandReq;
using net::ScriptedPeer;
using net::ServerFrame;

class NetManagerTest : public ::testing::Test {
 protected:
  NetManager& nm() { return world_.manager(); }
  ScriptedPeer& peer() { return *world_.peer; }
  net::RecordingUi& ui() { return *world_.ui; }

  // The command text labels the request, so that Commands can tell which ones were written and in
  // what order. A false result does not mean the request is lost: while there is no connection it
  // stays in the send queue. A receiveId of 0 waits for no reply.
  bool Send(const std::string& command, uint16_t receiveId = 0) {
    PBDebugCommandReq req;
    req.set_command(command);
    return nm().SendPbNetMessage(1033, req, receiveId);
  }
  // Decodes the frames written to the peer since its creation or the last ClearWritten. A
  // reconnect does not empty the list, so a request sent again on a new connection shows up as a
  // second entry.
  std::vector<std::string> Commands() const {
    std::vector<std::string> out;
    for (const auto& f : world_.peer->frames()) {
      PBDebugCommandReq req;
      req.ParseFromString(f.body);
      out.push_back(req.command());
    }
    return out;
  }

  net::NetTestWorld world_;
};

TEST_F(NetManagerTest, NothingConnectsByItselfBeforeTheReadyFlags) {
  MainState::g_isProtoInited = false;
  peer().connectMode = ScriptedPeer::ConnectMode::kFailAtOnce;
  EXPECT_FALSE(Send("a"));
  EXPECT_EQ(peer().connectsBegun(), 1);  // a new request still connects directly
  // Twenty frames are 5 s, well above the 1 s of kRetryInterval, so a connect started by the
  // update would have been counted by now.
  world_.Frames(20);
  EXPECT_EQ(peer().connectsBegun(), 1);
  EXPECT_EQ(nm().sendQueue().size(), 1u);
}

TEST_F(NetManagerTest, ALostConnectionIsPostedOnceOnTheBus) {
  // Built after world_, because the world's constructor replaces the bus and a recorder registered
  // earlier would hear nothing.
  net::BusRecorder lost{{MsgID::NET_CONNECTION_LOST}};
  world_.ConnectNow();
  world_.Frames(2);
  EXPECT_TRUE(lost.events.empty());
  peer().DeliverClose();
  // More than one frame runs after the close, so an event posted per frame rather than per loss
  // would be counted too.
  world_.Frames(3);
  ASSERT_EQ(nm().SockState(), State_ServerClose);
  EXPECT_EQ(lost.events.size(), 1u);
}

TEST_F(NetManagerTest, ARequestWhileDisconnectedIsWrittenOnceConnected) {
  EXPECT_FALSE(Send("a"));
  EXPECT_EQ(nm().SockState(), State_TryConnecting);
  world_.Frame();
  EXPECT_TRUE(peer().frames().empty());
  peer().CompleteConnect(true);
  world_.Frame();
  EXPECT_EQ(Commands(), std::vector<std::string>{"a"});
  EXPECT_TRUE(nm().sendQueue().empty());
}

TEST_F(NetManagerTest, OrderIsKeptInOneFrameAndAcrossADisconnect) {
  world_.ConnectNow();
  EXPECT_TRUE(Send("a"));
  EXPECT_TRUE(Send("b"));
  EXPECT_TRUE(Send("c"));
  EXPECT_EQ(Commands(), (std::vector<std::string>{"a", "b", "c"}));
  peer().DeliverClose();
  world_.Frame();
  ASSERT_EQ(nm().SockState(), State_ServerClose);
  // From here the requests are refused and queued; the first one also begins the connect that is
  // completed below.
  EXPECT_FALSE(Send("d"));
  EXPECT_FALSE(Send("e"));
  EXPECT_FALSE(Send("f"));
  peer().CompleteConnect(true);
  world_.Frame();
  EXPECT_TRUE(Send("g"));  // writes the head of the queue, not itself
  world_.Frames(4);
  EXPECT_EQ(Commands(), (std::vector<std::string>{"a", "b", "c", "d", "e", "f", "g"}));
}

// One row of the wait test. The masks are the LoadingNet calls in order, so {true, false} also
// proves that the overlay was not raised twice.
struct WaitCase {
  const char* name;
  int replyAfterFrames;  // -1: never
  int framesRun;
  std::vector<bool> masks;
  size_t alerts;
};

class WaitRules : public NetManagerTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(WaitRules, MaskAndAlertFollowTheWait) {
  const WaitCase& c = GetParam();
  world_.ConnectNow();
  ASSERT_TRUE(Send("enter", 5124));
  for (int i = 0; i < c.framesRun; ++i) {
    // Delivered before frame i runs: index 2 has waited 0.5 s, under the 1 s mask delay, and index
    // 12 has waited 3 s, between the mask and the alert. An index of -1 never matches. The row
    // without a reply runs 60 frames, 15 s, long enough for a second alert to show if the wait
    // started over.
    if (i == c.replyAfterFrames) peer().DeliverFrame(5124, "");
    world_.Frame();
  }
  EXPECT_EQ(ui().masks, c.masks);
  EXPECT_EQ(ui().alerts.size(), c.alerts);
  if (c.alerts) {
    EXPECT_EQ(ui().alerts[0].content, "Conmon_Reconnect_Content");
    // The alert holds one lock on the back key until it is answered.
    EXPECT_EQ(ui().backLocks, 1);
  }
}

// Frames of 0.25 s: the reply after n frames has waited n * 0.25 s.
INSTANTIATE_TEST_SUITE_P(
    Waits, WaitRules,
    ::testing::Values(WaitCase{"reply_at_half_a_second_shows_no_mask", 2, 10, {}, 0},
                      WaitCase{"reply_at_three_seconds_masks_from_one", 12, 20, {true, false}, 0},
                      WaitCase{"no_reply_alerts_once_at_six", -1, 60, {true, false}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// The wait is checked before the frame's time is added, so a delay of n frames
// shows in frame n + 1: the mask at 1.0 s, the alert at 6.0 s, neither earlier.
TEST(NetManagerWaitTest, TheMaskAndTheAlertComeInTheFrameThatReachesTheirDelay) {
  struct Case {
    const char* name;
    int framesBefore;
    std::vector<bool> masksBefore;
    std::vector<bool> masksAfter;
    size_t alertsAfter;
  } cases[] = {
      {"mask_at_one_second", 4, {}, {true}, 0},
      {"alert_at_six_seconds", 24, {true}, {true, false}, 1},
  };
  for (const Case& c : cases) {
    // A new world per case, so that the wait, the masks and the alerts of the first case do not
    // count towards the second.
    net::NetTestWorld world;
    world.ConnectNow();
    PBDebugCommandReq req;
    req.set_command("enter");
    NetManager::Instance().SendPbNetMessage(1033, req, 5124);
    world.Frames(c.framesBefore);
    EXPECT_EQ(world.ui->masks, c.masksBefore) << c.name;
    EXPECT_TRUE(world.ui->alerts.empty()) << c.name;
    world.Frame();
    EXPECT_EQ(world.ui->masks, c.masksAfter) << c.name;
    EXPECT_EQ(world.ui->alerts.size(), c.alertsAfter) << c.name;
  }
}

TEST_F(NetManagerTest, TheAwaitedIdEndsTheWaitEvenWithoutAHandler) {
  world_.ConnectNow();
  Send("enter", 5124);
  // Six frames are 1.5 s, past the mask delay, so the overlay is up and the last check proves that
  // the reply took it down.
  world_.Frames(6);
  peer().DeliverFrame(5123, "");  // another id does not end it
  world_.Frame();
  EXPECT_TRUE(nm().waitTranslator());
  peer().DeliverFrame(5124, "");
  world_.Frame();
  EXPECT_FALSE(nm().waitTranslator());
  EXPECT_FALSE(nm().isLoadingNet());
}

// A lost reply: confirming the wait alert never writes the request twice on one
// connection, so the player's way out is a new connection that takes it once.
TEST_F(NetManagerTest, ConfirmingTheWaitAlertResendsOnceOnANewConnection) {
  world_.ConnectNow();
  Send("pass", 5133);
  // The first 24 frames add up to 6.0 s and the 25th sees that the delay is reached.
  world_.Frames(25);
  ASSERT_EQ(ui().alerts.size(), 1u);
  EXPECT_EQ(ui().backLocks, 1);
  ui().Confirm();  // still connected: the connection is replaced
  EXPECT_EQ(ui().backLocks, 0);
  // The handler itself drops the old connection and begins the new one; no frame has run since the
  // alert was confirmed.
  ASSERT_EQ(nm().SockState(), State_TryConnecting);
  EXPECT_EQ(Commands().size(), 1u);
  peer().CompleteConnect(true);
  world_.Frame();
  ASSERT_EQ(Commands(), (std::vector<std::string>{"pass", "pass"}));
  // Extra frames on the new connection would bring out a late second write of the same request.
  world_.Frames(3);
  EXPECT_EQ(Commands().size(), 2u);

  // Lost again, and the server closes before the player answers: once more, once.
  world_.Frames(24);
  // With the 3 frames before them these 24 make 6.75 s on the new connection, so the restarted
  // wait has passed 6 s. The count is 2 because the recorder keeps answered alerts.
  ASSERT_EQ(ui().alerts.size(), 2u);
  peer().DeliverClose();
  world_.Frame();
  ASSERT_EQ(nm().SockState(), State_ServerClose);
  ui().Confirm();
  ASSERT_EQ(nm().SockState(), State_TryConnecting);
  peer().CompleteConnect(true);
  world_.Frame();
  ASSERT_EQ(Commands(), (std::vector<std::string>{"pass", "pass", "pass"}));
  world_.Frames(3);
  EXPECT_EQ(Commands().size(), 3u);

  // The reply on the new connection ends the wait.
  peer().DeliverFrame(5133, "");
  world_.Frame();
  EXPECT_FALSE(nm().waitTranslator());
}

TEST_F(NetManagerTest, AWaitAlertTheScreenCannotShowTakesNoBackLock) {
  world_.ConnectNow();
  ui().refuseAlerts = true;
  Send("pass", 5133);
  // Thirty frames are 7.5 s, so the alert has been due for several frames. A lock taken on a
  // refused attempt would stay, since there is no alert whose answer could release it.
  world_.Frames(30);
  EXPECT_TRUE(ui().alerts.empty());
  EXPECT_EQ(ui().backLocks, 0);
  ui().refuseAlerts = false;  // shown once the screen can
  world_.Frame();
  ASSERT_EQ(ui().alerts.size(), 1u);
  EXPECT_EQ(ui().backLocks, 1);
  ui().Confirm();
  EXPECT_EQ(ui().backLocks, 0);
}

// A write that fails while connected loses the connection, not the request: it
// goes out once the next connection is up.
TEST_F(NetManagerTest, ARequestWhoseWriteFailsIsWrittenOnTheNextConnection) {
  struct Row {
    const char* name;
    engine::SocketStatus status;
    bool writesNothing;
  };
  for (const Row& row : {Row{"send error", engine::SocketStatus::SocketError, false},
                         Row{"nothing written", engine::SocketStatus::Ok, true}}) {
    world_.ConnectNow();
    // Drops what the previous row wrote, because Commands would otherwise list it again.
    peer().ClearWritten();
    peer().failNextSend = row.status;
    peer().nextSendWritesNothing = row.writesNothing;
    EXPECT_FALSE(Send(row.name)) << row.name;
    EXPECT_TRUE(Commands().empty()) << row.name;
    // The failed write starts the reconnect inside the same call, before any frame runs.
    EXPECT_EQ(nm().SockState(), State_TryConnecting) << row.name;
    EXPECT_EQ(nm().sendQueue().size(), 1u) << row.name;
    peer().CompleteConnect(true);
    world_.Frame();
    EXPECT_EQ(Commands(), std::vector<std::string>{row.name});
    EXPECT_TRUE(nm().sendQueue().empty()) << row.name;
  }
}

TEST_F(NetManagerTest, AConnectThatTakesTooLongIsAbandoned) {
  engine::LogCapture log;
  Send("a");
  world_.Frames(24);  // 6.0 s: not above the limit yet
  EXPECT_EQ(nm().SockState(), State_TryConnecting);
  EXPECT_FALSE(log.Contains("connecting timeout"));
  world_.Frame();
  EXPECT_TRUE(log.Contains("connecting timeout"));
  EXPECT_EQ(nm().SockState(), NS_Null);
  ASSERT_EQ(ui().alerts.size(), 1u);
  // The alert's text key is the name of the state left after the abandoned connect, here NS_Null.
  EXPECT_EQ(ui().alerts[0].content, "NS_Null");
  EXPECT_EQ(ui().alerts[0].labelOK, "Common_Reconnect");
  // A late completion of the abandoned connect changes nothing.
  peer().CompleteConnect(true, 0);
  EXPECT_NE(nm().SockState(), State_Connected);
}

TEST_F(NetManagerTest, TheTimeOutAlertConfirmPostsAServerErrorWithABundle) {
  net::BusRecorder bus({MsgID::ON_SERVER_ERROR});
  Send("a");
  world_.Frames(25);
  ASSERT_EQ(ui().alerts.size(), 1u);
  ui().Confirm();
  ASSERT_EQ(bus.events.size(), 1u);
  // The bundle is there but has no "error" entry, so a handler of this event must look for the key
  // before reading it.
  EXPECT_TRUE(bus.events[0].second);
  EXPECT_FALSE(bus.events[0].second->contains("error"));
}

// Two frames queued behind a failed connect; the second waits for `receiveId`.
void CloseConnectFailedAlert(net::NetTestWorld& world, uint16_t receiveId, size_t kept) {
  // The connect begun by the first send fails inside that call, so both frames stay queued.
  world.peer->connectMode = ScriptedPeer::ConnectMode::kFailAtOnce;
  PBDebugCommandReq req;
  world.manager().SendPbNetMessage(1033, req);
  world.manager().SendPbNetMessage(1033, req, receiveId);
  world.manager().ClearReceive();  // no request waiting: the connect-failed alert comes up
  world.manager().Update(0.25f);
  // A failed ASSERT leaves this helper but not the test that called it, which goes on with its
  // next line.
  ASSERT_EQ(world.ui->alerts.size(), 1u);
  EXPECT_EQ(world.ui->alerts[0].content, "State_ConnectFailed");
  EXPECT_EQ(world.ui->alerts[0].labelOK, "Common_Reconnect");
  world.ui->CloseAlert();
  // Closing the alert empties the queue when no frame in it names a reply. With 5124 on the second
  // frame both stay, including the first, which waits for nothing.
  EXPECT_EQ(world.manager().sendQueue().size(), kept);
  EXPECT_TRUE(world.manager().stopRetry());
  EXPECT_EQ(world.manager().SockState(), NS_Null);
}

TEST_F(NetManagerTest, ClosingTheConnectFailedAlertDropsFramesThatWaitForNothing) {
  CloseConnectFailedAlert(world_, 0, 0);
}

TEST_F(NetManagerTest, ClosingTheConnectFailedAlertKeepsAllWhenOneWaits) {
  CloseConnectFailedAlert(world_, 5124, 2);
}

TEST_F(NetManagerTest, APlayerWhoClosedTheConnectFailedAlertIsNotReconnectedByItself) {
  CloseConnectFailedAlert(world_, 5124, 2);
  // Taken after the alert was closed, so the checks below count just the connects that follow the
  // player's refusal.
  const int connects = peer().connectsBegun();
  world_.Frames(20);
  EXPECT_EQ(peer().connectsBegun(), connects);
  EXPECT_EQ(ui().alerts.size(), 1u);
  EXPECT_EQ(nm().sendQueue().size(), 2u);
  EXPECT_FALSE(nm().isLoadingNet());
  // A request of the player's own connects again.
  peer().connectMode = ScriptedPeer::ConnectMode::kSucceedAtOnce;
  Send("again");
  EXPECT_EQ(peer().connectsBegun(), connects + 1);
}

TEST_F(NetManagerTest, ConfirmingTheConnectFailedAlertConnectsAgain) {
  peer().connectMode = ScriptedPeer::ConnectMode::kFailAtOnce;
  Send("a");
  nm().Update(0.25f);
  ASSERT_EQ(ui().alerts.size(), 1u);
  peer().connectMode = ScriptedPeer::ConnectMode::kSucceedAtOnce;
  ui().Confirm();
  // The connect completes inside the confirm handler; the queued request still needs the next
  // frame to be written.
  EXPECT_EQ(nm().SockState(), State_Connected);
  world_.Frame();
  EXPECT_EQ(Commands(), std::vector<std::string>{"a"});
}

TEST_F(NetManagerTest, DisConnectClosesOnlyAConnectedSocket) {
  nm().DisConnect(State_DisconRecvErr2);
  EXPECT_EQ(nm().SockState(), NS_Null);
  world_.ConnectNow();
  // The argument differs from State_ClientClose on purpose, so the check shows that it is not
  // stored.
  nm().DisConnect(State_DisconRecvErr2);
  EXPECT_EQ(nm().SockState(), State_ClientClose);
}

TEST_F(NetManagerTest, FailingConnectsAreRetriedWithAPauseAndReported) {
  world_.ConnectNow();
  Send("enter", 5124);
  peer().connectMode = ScriptedPeer::ConnectMode::kFailAtOnce;
  peer().DeliverClose();
  world_.Frames(8);  // 2 s
  // The close is reconnected at once, then once per second, not every frame.
  EXPECT_LE(peer().connectsBegun(), 4);
  // The counter includes the connect made by ConnectNow: that one, the immediate reconnect and the
  // retry a second later make 3. The upper bound of 4 leaves room for a retry falling on the 2 s
  // edge.
  EXPECT_GE(peer().connectsBegun(), 3);
  ASSERT_FALSE(world_.bridge->statistics.empty());
  // The first report names the state that caused the reconnect, not the failed connect that came
  // after it.
  EXPECT_EQ(world_.bridge->statistics[0].desc, "Login_Net_Error : State_ServerClose");
}

TEST_F(NetManagerTest, AFirstConnectIsNotReportedAsAnError) {
  world_.ConnectNow();
  EXPECT_TRUE(world_.bridge->statistics.empty());
}

TEST_F(NetManagerTest, ClearEmptiesTheQueueForgetsTheWaitAndDisconnects) {
  world_.ConnectNow();
  Send("enter", 5124);
  nm().DisConnect();
  // Sent on a closed socket, so it stays queued and gives Clear something to remove.
  Send("later");
  nm().Clear();
  EXPECT_TRUE(nm().sendQueue().empty());
  EXPECT_FALSE(nm().waitTranslator());
  EXPECT_NE(nm().SockState(), State_Connected);
}

TEST_F(NetManagerTest, TheMaskStaysWhileTheLoginBitIsSet) {
  nm().EnableLoadingNet(1);
  // Flag 0 names no bit, so bit 1 stays set and the overlay stays up without another LoadingNet
  // call.
  nm().DisableLoadingNet(0);
  EXPECT_TRUE(nm().isLoadingNet());
  nm().DisableLoadingNet(1);
  EXPECT_FALSE(nm().isLoadingNet());
  EXPECT_EQ(ui().masks, (std::vector<bool>{true, false}));
}

TEST_F(NetManagerTest, AnAlertAnsweredAfterTheManagerIsGoneDoesNothing) {
  world_.ConnectNow();
  Send("enter", 5124);
  world_.Frames(25);
  ASSERT_EQ(ui().alerts.size(), 1u);
  NetManager::clearInstance();
  // The recorder still holds the alert and its handlers although the manager they belonged to is
  // gone. The one connect counted below is ConnectNow's.
  ui().Confirm();
  EXPECT_EQ(peer().connectsBegun(), 1);
}

TEST_F(NetManagerTest, AnIdleUpdateSendsAndShowsNothing) {
  world_.ConnectNow();
  // A hundred frames are 25 s, beyond both the mask and the alert delay.
  world_.Frames(100);
  EXPECT_TRUE(peer().written().empty());
  EXPECT_TRUE(ui().masks.empty());
  EXPECT_TRUE(ui().alerts.empty());
}

}  // namespace
