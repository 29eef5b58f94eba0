/*
 * Runs the login, time check and session handling of the client against a scripted peer, with time
 * moving only when a test advances frames. A test connects or queues a request, lets the peer
 * answer or stay silent, and then looks at the written frames, the socket state, the shared
 * MainState and WQTime, and the recorded alerts. A frame counts as 0.25 s, so frame counts stand
 * for time limits. Requests made while connected are written at once; those made before that wait
 * for a later frame.
 */
#include <gtest/gtest.h>

#include "core/module_core.pb.h"
#include "net/net_game_receive.h"
#include "net/net_game_request.h"
#include "net/net_test_support.h"

namespace {

using module_core::PBMsgLoginInfoReq;
using net::ScriptedPeer;

// Each test gets its own world_, and the accessors look up the manager and peer on every call
// instead of keeping references.
class LoginTest : public ::testing::Test {
 protected:
  NetManager& nm() { return world_.manager(); }
  ScriptedPeer& peer() { return *world_.peer; }
  NetGameRequest& request() { return nm().GameRequest(); }
  // Uses fixed user and token values, which the field and log tests look for again.
  void Login() { request().Login("", "", "uid-42", "tok-secret", 0, 0); }
  // Serialises a reply and hands it to the client; the client acts on it in the next
  // world_.Frame().
  void Deliver(uint16_t id, const google::protobuf::Message& m) { peer().DeliverFrame(id, m.SerializeAsString()); }

  net::NetTestWorld world_;
};

// The last role is read from MainState when the request is built, so both values must be set
// before Login().
TEST_F(LoginTest, TheLoginRequestCarriesTheBridgeValuesAndTheLastRole) {
  MainState::last_username = "Ada";
  MainState::last_userId = 77;
  world_.ConnectNow();
  Login();
  ASSERT_EQ(peer().frames().size(), 1u);
  const net::ClientFrame f = peer().frames()[0];
  EXPECT_EQ(f.id, 1025);
  // No session notify has arrived yet, so the frame carries session 0.
  EXPECT_EQ(f.session, 0u);
  PBMsgLoginInfoReq req;
  ASSERT_TRUE(req.ParseFromString(f.body));
  // Numbers are turned into strings so that one loop can compare all fields and name the one that
  // differs.
  struct Field {
    const char* name;
    std::string actual;
    std::string expected;
  } fields[] = {
      {"UserName", req.username(), "uid-42"},
      {"token", req.token(), "tok-secret"},
      {"Passwd", req.passwd(), ""},
      {"GameID", std::to_string(req.gameid()), "3001"},
      {"cp_id", req.cp_id(), "QM-WQZ"},
      {"sdk", req.sdk(), "VUVEV1.0"},
      {"OS", req.os(), "IOS"},
      {"Mac", req.mac(), "02:00:00:00:00:01"},
      {"version", req.version(), "1.4.2"},
      {"ad_id", req.ad_id(), "ad-7f3c"},
      {"SessionID", std::to_string(req.sessionid()), "0"},
      {"ServerID", req.serverid(), "12"},
      {"LedraID", std::to_string(req.ledraid()), "12"},
      {"client_type", std::to_string(req.client_type()), "1"},
      {"palt_code", req.palt_code(), "ios_cn"},
      {"last_username", req.last_username(), "Ada"},
      {"last_userid", std::to_string(req.last_userid()), "77"},
      {"is_gm", std::to_string(req.is_gm()), "0"},
  };
  for (const Field& field : fields) EXPECT_EQ(field.actual, field.expected) << field.name;
}

// The capture starts before the connection so that messages logged while connecting are checked as
// well as those from the login.
TEST_F(LoginTest, TheTokenIsNeverLogged) {
  engine::LogCapture log;
  world_.ConnectNow();
  Login();
  for (const auto& e : log.entries()) EXPECT_EQ(e.message.find("tok-secret"), std::string::npos) << e.message;
}

// No frame runs after Login(): SendPBTranslator writes the request and calls its finish callback
// in the same call, and that callback starts the login state.
TEST_F(LoginTest, ALoginWhileConnectedStartsAtOnce) {
  world_.ConnectNow();
  Login();
  EXPECT_EQ(MainState::g_isLogin, EM_LOGINING);
  // Bit 1 holds the loading mask, so the DisableLoadingNet(0) calls in Update cannot hide it.
  EXPECT_EQ(nm().waitorFlag() & 1u, 1u);
  EXPECT_TRUE(nm().isLoadingNet());
  EXPECT_TRUE(WQTime::IsRegistered("LoginTimeOut"));
}

// Login() only queues the request and begins to connect. The state must stay EM_LOGOUT and the
// timer unregistered until the frame is really written, otherwise the time spent connecting would
// count against the answer.
TEST_F(LoginTest, ALoginQueuedBehindTheConnectStartsWhenItsFrameIsWritten) {
  Login();
  EXPECT_EQ(nm().SockState(), State_TryConnecting);
  EXPECT_EQ(MainState::g_isLogin, EM_LOGOUT);
  EXPECT_FALSE(WQTime::IsRegistered("LoginTimeOut"));
  world_.Frame();
  // The connection is now up, but the queued request is written by the Update in the next frame.
  peer().CompleteConnect(true);
  world_.Frame();
  ASSERT_EQ(peer().frames().size(), 1u);
  EXPECT_EQ(MainState::g_isLogin, EM_LOGINING);
  EXPECT_TRUE(WQTime::IsRegistered("LoginTimeOut"));
  EXPECT_TRUE(nm().isLoadingNet());
}

// Nineteen frames make 4.75 s, just short of the limit; two more make 5.25 s and pass it.
TEST_F(LoginTest, NoAnswerWithinFiveSecondsEndsTheLogin) {
  world_.ConnectNow();
  Login();
  world_.Frames(19);  // 4.75 s
  EXPECT_TRUE(world_.ui->alerts.empty());
  world_.Frames(2);
  ASSERT_EQ(world_.ui->alerts.size(), 1u);
  EXPECT_EQ(world_.ui->alerts[0].title, "Conmon_Disconnect_Title");
  EXPECT_EQ(world_.ui->alerts[0].content, "State_DisconTimeout");
  EXPECT_FALSE(world_.ui->alerts[0].containsCancel);
  EXPECT_EQ(world_.ui->alerts[0].alertMode, net::Alert::kNone);
  ASSERT_EQ(world_.bridge->statistics.size(), 1u);
  EXPECT_EQ(world_.bridge->statistics[0].eventStepId, net::StatisticEvent::STARTUNITY_STEP_LOGIN_SERVER_NOT_RESPOND);
  EXPECT_EQ(world_.bridge->statistics[0].desc, "LOGIN SERVER NOT RESPOND");
  EXPECT_FALSE(nm().isLoadingNet());
  EXPECT_EQ(nm().SockState(), State_ClientClose);
  // The time-out closes the socket but leaves the login state as it was.
  EXPECT_EQ(MainState::g_isLogin, EM_LOGINING);
}

// Thirty frames are 7.5 s, well past the limit, so the time-out has had its chance to act and must
// have seen EM_LOGINON.
TEST_F(LoginTest, TheTimeOutAfterTheRoleArrivedDoesNothing) {
  world_.ConnectNow();
  Login();
  MainState::g_isLogin = EM_LOGINON;  // the role-base reply's doing
  world_.Frames(30);
  EXPECT_TRUE(world_.ui->alerts.empty());
  EXPECT_EQ(nm().SockState(), State_Connected);
}

// The session id is stamped when a request is built, not when it is written. The second frame is
// built before the notify and keeps 0, though it goes out on the new connection; the third is
// built after it and carries the id.
TEST_F(LoginTest, TheSessionNotifyGoesIntoEveryLaterFrame) {
  world_.ConnectNow();
  Login();
  module_core::PBMsgPlayerSessionIDNotify notify;
  notify.set_session_id(0xA1B2C3D4E5F60718ull);
  // A frame built before the notify, still queued behind the connect.
  nm().DisConnect();
  request().SendDebug("built before");
  peer().CompleteConnect(true);
  world_.Frame();
  Deliver(1042, notify);
  world_.Frame();
  request().SendDebug("built after");
  const auto frames = peer().frames();
  ASSERT_EQ(frames.size(), 3u);
  EXPECT_EQ(frames[1].session, 0u);
  EXPECT_EQ(frames[2].session, 0xA1B2C3D4E5F60718ull);
  EXPECT_EQ(nm().sessionId, 0xA1B2C3D4E5F60718ull);
}

// The timers stop as soon as the request is made and start again with reply 1068, whose
// server_time becomes the client's UTC time unscaled.
TEST_F(LoginTest, VerifyTimeHoldsTheTimersUntilTheServerTimeArrives) {
  world_.ConnectNow();
  request().VerifyTime();
  EXPECT_FALSE(WQTime::running());
  ASSERT_EQ(peer().frames().size(), 1u);
  EXPECT_EQ(peer().frames()[0].id, 1067);
  EXPECT_TRUE(peer().frames()[0].body.empty());
  module_core::PBMsgTimeVerifyRes res;
  res.set_server_time(1'800'000'000'123ull);
  Deliver(1068, res);
  world_.Frame();
  EXPECT_TRUE(WQTime::running());
  EXPECT_EQ(TimeUtil::getUTCTimeNow(), 1'800'000'000'123);
}

// Twenty-four frames are exactly 6 s and still within the limit, as UpdateTimeVerify compares with
// <=; the 25th makes 6.25 s and releases the timers.
TEST_F(LoginTest, TimersGoOnWhenTheServerTimeNeverComes) {
  world_.ConnectNow();
  request().VerifyTime();
  world_.Frames(24);
  EXPECT_FALSE(WQTime::running());
  world_.Frame();
  EXPECT_TRUE(WQTime::running());
}

// Two frames are needed because Update checks the time verify before it reads the socket: the
// first finds the close, the second sees the lost connection and releases the timers.
TEST_F(LoginTest, TimersGoOnWhenTheConnectionIsLostDuringTheCheck) {
  world_.ConnectNow();
  request().VerifyTime();
  peer().DeliverClose();
  world_.Frame();  // the close is read
  world_.Frame();
  EXPECT_TRUE(WQTime::running());
}

// The end state is State_ClientClose and not State_ServerClose, since the client closes the socket
// itself on this notice.
TEST_F(LoginTest, TheServerCloseNoticeClosesTheSocket) {
  world_.ConnectNow();
  module_core::PBMsgServerCloseSocketNotice notice;
  notice.set_reason(3);
  Deliver(1038, notice);
  world_.Frame();
  EXPECT_EQ(nm().SockState(), State_ClientClose);
}

TEST_F(LoginTest, TheDebugCommandIsSentAsItIs) {
  world_.ConnectNow();
  request().SendDebug("add gold 100");
  ASSERT_EQ(peer().frames().size(), 1u);
  module_core::PBDebugCommandReq req;
  ASSERT_TRUE(req.ParseFromString(peer().frames()[0].body));
  EXPECT_EQ(peer().frames()[0].id, 1033);
  EXPECT_EQ(req.command(), "add gold 100");
}

}  // namespace
