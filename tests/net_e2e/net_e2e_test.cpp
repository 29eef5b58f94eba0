// The network client on a real socket against the scripted game server, in this
// process or as a program of its own, on 127.0.0.1 with an ephemeral port.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

#include "core/module_core.pb.h"
#include "engine/child_process.h"
#include "net/net_game_request.h"
#include "tools/gameserver/control.h"
#include "tools/gameserver/loopback_test_support.h"

// Drives the client's NetManager over real loopback sockets and checks both ends: the client's
// state, session, clock and alerts, and the frames the server recorded. A test scripts the
// server's answer to a message id with On, sends a request, then runs client frames until the
// expected effect shows, since replies are handled only while frames run. A request opens the
// connection itself when there is none. The last test does the same against the server as a child
// process, reading its port and its log through a pipe.
extern char** environ;

namespace {

using gameserver::GameServer;
using module_core::PBMsgRoleBaseInfoRes;

class LoopbackTest : public ::testing::Test {
 protected:
  void SetUp() override { net::UseLoopback(nm()); }
  // A test sets up its own server, so it can change the connect behaviour or the chunking in the
  // script first. Calling it again puts a new server in server_.
  void StartServer(gameserver::Script script = gameserver::DefaultScript()) {
    ASSERT_TRUE(net::StartGameServer(server_, std::move(script)));
  }
  NetManager& nm() { return world_.manager(); }

  // Client frames until `done` holds (false after 5 s of real time).
  template <class F>
  bool FramesUntil(F done, float dt = 0.02f) {
    // dt is only the time each frame tells the client has passed; the 5 s limit runs on the real
    // clock, so a small dt does not shorten the wait.
    return net::FramesUntil(world_, done, dt);
  }

  net::NetTestWorld world_;
  std::unique_ptr<GameServer> server_;
};

TEST_F(LoopbackTest, LogsInKeepsTheSessionAndSetsTheClock) {
  StartServer();
  server_->On(1067, {gameserver::ReplyText(1068, "server_time: 1800000000123")});
  std::vector<std::shared_ptr<PBMsgRoleBaseInfoRes>> roles;
  ASSERT_TRUE(nm().Register<PBMsgRoleBaseInfoRes>(
      1032, [&](uint16_t, const std::shared_ptr<PBMsgRoleBaseInfoRes>& role) { roles.push_back(role); }));

  nm().GameRequest().Login("", "", "uid-9", "tok", 0, 0);
  ASSERT_TRUE(FramesUntil([&] { return !roles.empty(); }));
  EXPECT_EQ(roles[0]->rolename(), "Tester");
  EXPECT_EQ(roles[0]->roleid(), 10001);
  // 9000000001 does not fit in 32 bits (at most 4294967295), so a session cut to that width
  // anywhere on the way would fail here and in the second frame below.
  EXPECT_EQ(nm().sessionId, 9000000001u);
  EXPECT_EQ(MainState::g_isLogin, EM_LOGINING);

  nm().GameRequest().VerifyTime();
  // The request has only been sent: the clock starts when a frame handles the 1068 reply.
  EXPECT_FALSE(WQTime::running());
  ASSERT_TRUE(FramesUntil([&] { return WQTime::running(); }));
  EXPECT_EQ(TimeUtil::getUTCTimeNow(), 1800000000123);

  const auto frames = server_->frames();
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[0].id, 1025);
  // The login goes out before the server has given a session, so it carries 0; the time request
  // after it carries the one received.
  EXPECT_EQ(frames[0].session, 0u);
  module_core::PBMsgLoginInfoReq login;
  ASSERT_TRUE(login.ParseFromString(frames[0].body));
  EXPECT_EQ(login.username(), "uid-9");
  EXPECT_EQ(login.token(), "tok");
  EXPECT_EQ(login.cp_id(), "QM-WQZ");
  EXPECT_EQ(login.serverid(), "12");
  EXPECT_EQ(login.ledraid(), 12u);
  EXPECT_EQ(login.gameid(), 3001u);
  EXPECT_EQ(login.client_type(), 1);
  EXPECT_EQ(frames[1].id, 1067);
  EXPECT_EQ(frames[1].session, 9000000001u);
  EXPECT_EQ(frames[1].length, 12);
}

TEST_F(LoopbackTest, SplitAndMergedFramesAreCutAlike) {
  for (bool merge : {false, true}) {
    gameserver::Script script = gameserver::DefaultScript();
    script.chunk = merge ? 0 : 1;  // one byte per write, or everything in one
    script.merge = merge;
    StartServer(script);
    // Cleared so that the check below proves this round's login set the session, not the round
    // before.
    nm().sessionId = 0;
    int roles = 0;
    nm().Register<PBMsgRoleBaseInfoRes>(1032, [&](uint16_t, const auto&) { ++roles; });
    nm().GameRequest().Login("", "", "u", "t", 0, 0);
    ASSERT_TRUE(FramesUntil([&] { return roles > 0; })) << merge;
    EXPECT_EQ(nm().sessionId, 9000000001u);
    // The handler holds a reference to this round's roles, so the manager goes before the next
    // round begins. The new instance knows nothing of the loopback, hence SetUp again.
    nm().Clear();
    NetManager::clearInstance();
    SetUp();
  }
}

TEST_F(LoopbackTest, ABurstLargerThanTheReceiveBufferIsReadWhole) {
  StartServer();
  // 40 frames of 60,004 bytes: 2.4 MB, more than twice the 1 MiB buffer.
  server_->On(1067, {gameserver::Burst(1046, 60000, 40), gameserver::ReplyText(1068, "server_time: 5")});
  engine::LogCapture log;
  nm().GameRequest().VerifyTime();
  ASSERT_TRUE(FramesUntil([&] { return WQTime::running(); }));
  int dropped = 0;
  // Nothing is registered for 1046, so each frame cut out whole leaves one such log line. Forty
  // lines, and then the 1068 reply read correctly, show that no frame was lost or cut at the wrong
  // place.
  for (const auto& e : log.entries()) dropped += e.message == "Can't analyze this data!    1046";
  EXPECT_EQ(dropped, 40);
  EXPECT_EQ(nm().SockState(), State_Connected);
}

TEST_F(LoopbackTest, ALengthBelowFourDropsTheConnection) {
  StartServer();
  // The size 4 is needed: the text starts with a zero byte, and without a size the string would
  // end there, empty. Read high byte first, the leading two bytes give a length of 2.
  server_->On(1033, {gameserver::Raw(std::string("\x00\x02\x04\x12", 4))});
  nm().GameRequest().SendDebug("x");
  ASSERT_TRUE(FramesUntil([&] { return nm().SockState() == State_DisconRecvErr1; }));
}

TEST_F(LoopbackTest, AServerClosingMidFrameIsAServerClose) {
  StartServer();
  // Three bytes end inside the frame's four-byte header, so the client holds an unfinished frame
  // when the close comes. The session notice is never complete, and sessionId stays 0.
  server_->On(1033, {gameserver::Raw(gameserver::ServerFrame(1042, "\x08\x05").substr(0, 3)), gameserver::Close()});
  nm().GameRequest().SendDebug("x");
  ASSERT_TRUE(FramesUntil([&] { return nm().SockState() == State_ServerClose; }));
  EXPECT_EQ(nm().sessionId, 0u);
}

TEST_F(LoopbackTest, TheCloseNoticeClosesAndTheNextRequestReconnectsWithTheSession) {
  StartServer();
  server_->On(1033, {gameserver::ReplyText(1042, "session_id: 55"), gameserver::ReplyText(1038, "reason: 1")});
  nm().GameRequest().SendDebug("first");
  ASSERT_TRUE(FramesUntil([&] { return nm().SockState() == State_ClientClose; }));
  EXPECT_EQ(nm().sessionId, 55u);
  // Takes the replies away; otherwise the second request would be answered with the close notice
  // too.
  server_->On(1033, {});
  nm().GameRequest().SendDebug("second");
  ASSERT_TRUE(FramesUntil([&] { return server_->frames().size() == 2; }));
  // Connections count from 1, so 2 shows the request opened a new one, and the session 55 outlived
  // the close.
  EXPECT_EQ(server_->frames()[1].connection, 2);
  EXPECT_EQ(server_->frames()[1].session, 55u);
}

TEST_F(LoopbackTest, ARefusedConnectRaisesTheConnectFailedAlert) {
  gameserver::Script script = gameserver::DefaultScript();
  script.connect = gameserver::ConnectBehaviour::kRefuse;
  StartServer(script);
  nm().GameRequest().SendDebug("x");
  ASSERT_TRUE(FramesUntil([&] { return !world_.ui->alerts.empty(); }));
  EXPECT_EQ(world_.ui->alerts[0].content, "State_ConnectFailed");
}

TEST_F(LoopbackTest, AConnectThatNeverCompletesTimesOutAfterSixSeconds) {
  gameserver::Script script = gameserver::DefaultScript();
  script.connect = gameserver::ConnectBehaviour::kNeverComplete;
  StartServer(script);
  nm().GameRequest().SendDebug("x");
  std::this_thread::sleep_for(std::chrono::milliseconds(200));  // a loopback connect would be done by now
  world_.Frame();
  EXPECT_EQ(nm().SockState(), State_TryConnecting);
  // With the frame above this makes 24 frames for 6.0 s, 0.25 s each. At exactly 6.0 s the client
  // still tries; the 25th frame passes the limit.
  world_.Frames(23);  // 6.0 s of frame time
  EXPECT_EQ(nm().SockState(), State_TryConnecting);
  world_.Frame();
  EXPECT_EQ(nm().SockState(), NS_Null);
  ASSERT_EQ(world_.ui->alerts.size(), 1u);
  EXPECT_EQ(world_.ui->alerts[0].content, "NS_Null");
}

// The program itself: started with an ephemeral port, it says where it listens.
TEST(GameServerProgramTest, AnswersTheLoginAsASeparateProcess) {
  const char* bin = std::getenv("GAME_BINARY_DIR");
  if (!bin) GTEST_SKIP() << "GAME_BINARY_DIR is not set (run through ctest)";
  const std::string program = std::string(bin) + "/tools/gameserver/gameserver";
  int out[2];
  ASSERT_EQ(::pipe(out), 0);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child's standard output becomes the pipe's write end, which is how its lines reach this
  // test.
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  std::vector<std::string> args = {program, "--port", "0", "--lifetime", "10"};
  std::vector<char*> argv;
  // argv points into the strings of args, so args must stay unchanged until the spawn. The list
  // has to end with a null pointer.
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  ASSERT_EQ(posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ), 0);
  // The child has its own write end by now. This process closes its copy, or reads would not see
  // the end of the output when the program exits.
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  // The program's lines, each waited for until the deadline at most: a program that says nothing
  // is ended there.
  struct Lines {
    int fd;
    pid_t pid;
    // One moment for all lines together: start-up, login and log share the 60 s.
    std::chrono::steady_clock::time_point deadline;
    std::string pending;
    std::optional<std::string> Next() {
      return gameserver::NextLine(pending, [this](char* buffer, size_t size) {
        return engine::ReadBefore(fd, buffer, size, deadline);
      });
    }
    // Runs on a failed ASSERT as well, so the child does not outlive the test. The read end is
    // closed last, so that the program can still write while it shuts down.
    ~Lines() {
      ::kill(pid, SIGTERM);
      engine::WaitForChild(pid, std::chrono::seconds(20), "the gameserver program");
      ::close(fd);
    }
  } lines{out[0], pid, std::chrono::steady_clock::now() + std::chrono::seconds(60), {}};
  int port = 0;
  while (port == 0)
    if (const std::optional<std::string> line = lines.Next()) {
      std::sscanf(line->c_str(), "gameserver listening on 127.0.0.1:%d", &port);
    } else {
      break;
    }
  ASSERT_GT(port, 0) << "the program did not say where it listens";
  {
    net::NetTestWorld world;
    // The server is in another process, so the socket factory and the port are set by hand, before
    // the login opens the connection.
    world.manager().SetSocketFactory(engine::TcpSocket::Factory());
    world.manager().choosePort = port;
    int roles = 0;
    world.manager().Register<PBMsgRoleBaseInfoRes>(1032, [&](uint16_t, const auto&) { ++roles; });
    world.manager().GameRequest().Login("", "", "u", "t", 0, 0);
    EXPECT_TRUE(net::FramesUntil(world, [&] { return roles > 0; }));
    EXPECT_EQ(roles, 1);
    EXPECT_EQ(world.manager().sessionId, 9000000001u);
  }
  bool logged = false;
  while (!logged)
    if (const std::optional<std::string> line = lines.Next()) {
      // 1025 is the login's message id. The loop also ends when no further line comes, and the
      // check below then fails.
      logged = line->find("id=1025") != std::string::npos;
    } else {
      break;
    }
  EXPECT_TRUE(logged);
}

}  // namespace
