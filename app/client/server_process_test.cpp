#include "server_process.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/child_process.h"
#include "engine/debug.h"
#include "engine/test_support.h"
#include "protocol/message_factory.h"
#include "protocol/message_ids.h"
#include "tools/gameserver/test_client.h"

namespace client {
namespace {

// The ids of the frames the server sent so far, read until there are `frames` of them.
std::vector<uint16_t> Received(gameserver::RawClient& player, std::string& in, size_t frames) {
  for (int reads = 0; reads < 20 && gameserver::CutServerFrames(in).size() < frames; ++reads) in += player.Read(1);
  std::vector<uint16_t> ids;
  for (const gameserver::Cut& frame : gameserver::CutServerFrames(in)) ids.push_back(frame.id);
  return ids;
}

// Ended: reaped, or a zombie whose parent has not reaped it yet (not serving either way).
bool Gone(pid_t pid) {
  for (int i = 0; i < 300; ++i) {
    int status = 0;
    if (::waitpid(pid, &status, WNOHANG) == pid) return true;
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) return true;
    const size_t close = line.rfind(')');
    if (close != std::string::npos && close + 2 < line.size() && line[close + 2] == 'Z') return true;
    ::usleep(10000);
  }
  return false;
}

// Longer than any child here takes on a loaded machine; a child still at it is stuck.
constexpr std::chrono::seconds kChildLimit{60};

class ServerProcessTest : public ::testing::Test {
 protected:
  std::filesystem::path Script(const std::string& text) {
    const std::filesystem::path file = dir_.path() / "road.txt";
    std::ofstream(file) << text;
    return file;
  }
  engine::TempFolder dir_;
};

TEST_F(ServerProcessTest, ServesTheScriptInAProcessOfItsOwnUntilStopped) {
  std::string error;
  std::unique_ptr<ServerProcess> server =
      ServerProcess::Spawn(Script("on 1025\n  reply 1042 session_id: 77\non paid\n  reply 1068 server_time: 5\n"), &error);
  ASSERT_TRUE(server) << error;
  EXPECT_NE(server->pid(), ::getpid());
  const int port = server->Start(30, std::string("prefix\n with a line's end"), &error);
  ASSERT_GT(port, 0) << error;
  gameserver::RawClient player(port);
  ASSERT_TRUE(player.connected());
  player.SendFrame(1025, 0, "");
  std::string in;
  EXPECT_EQ(Received(player, in, 1), std::vector<uint16_t>({1042})) << "the script's answer to the login";
  server->Paid();
  EXPECT_EQ(Received(player, in, 2), std::vector<uint16_t>({1042, 1068})) << "the push of a paid order";
  const pid_t pid = server->pid();
  EXPECT_GT(server->Stop(), 0.0) << "its own peak memory";
  EXPECT_TRUE(Gone(pid));
  EXPECT_EQ(server->Stop(), 0.0) << "stopped once";
}

TEST_F(ServerProcessTest, AScriptThatDoesNotReadFailsTheStartWithItsReason) {
  std::string error;
  std::unique_ptr<ServerProcess> server = ServerProcess::Spawn(Script("on 1025\n  reply 1042 no_such_field: 1\n"), &error);
  ASSERT_TRUE(server) << error;
  EXPECT_EQ(server->Start(30, std::nullopt, &error), 0);
  EXPECT_NE(error.find("does not read"), std::string::npos) << error;
  EXPECT_NE(error.find("no_such_field"), std::string::npos) << error;
}

// An integer field of a frame's body, read by the message its id names.
int64_t IntField(uint16_t id, const std::string& body, const char* field) {
  const protocol::MsgIdInfo* info = protocol::FindMsgId(id);
  if (!info) return -1;
  std::unique_ptr<google::protobuf::Message> message = protocol::NewMessage(info->type_name);
  if (!message || !message->ParseFromString(body)) return -1;
  const google::protobuf::FieldDescriptor* f = message->GetDescriptor()->FindFieldByName(field);
  if (!f) return -1;
  const google::protobuf::Reflection* r = message->GetReflection();
  switch (f->cpp_type()) {
    case google::protobuf::FieldDescriptor::CPPTYPE_INT32: return r->GetInt32(*message, f);
    case google::protobuf::FieldDescriptor::CPPTYPE_UINT32: return r->GetUInt32(*message, f);
    case google::protobuf::FieldDescriptor::CPPTYPE_INT64: return r->GetInt64(*message, f);
    case google::protobuf::FieldDescriptor::CPPTYPE_UINT64: return static_cast<int64_t>(r->GetUInt64(*message, f));
    default: return -1;
  }
}

// The script's times of day are read in the zone the client set for its run (the phone's
// day at noon), not in the zone the server's process was made in.
TEST_F(ServerProcessTest, TheScriptsTimesOfDayAreInTheClientsZone) {
  // The zone the test began in comes back however the test ends: the tests after it read it.
  struct ZoneKept {
    const char* before = std::getenv("TZ");
    const std::optional<std::string> saved = before ? std::optional<std::string>(before) : std::nullopt;
    ~ZoneKept() {
      if (saved) {
        ::setenv("TZ", saved->c_str(), 1);
      } else {
        ::unsetenv("TZ");
      }
      ::tzset();
    }
  } kept;
  // Both made first, in the zone the test began in.
  std::string error;
  std::vector<std::unique_ptr<ServerProcess>> servers;
  for (int i = 0; i < 2; ++i) {
    servers.push_back(ServerProcess::Spawn(Script("on 1025\n  reply 1068 server_time: {day_s}\n"), &error));
    ASSERT_TRUE(servers.back()) << error;
  }
  const char* zones[] = {"UTC0", "<+12>-12"};
  for (int i = 0; i < 2; ++i) {
    const char* zone = zones[i];
    SCOPED_TRACE(zone);
    ::setenv("TZ", zone, 1);
    ::tzset();
    std::unique_ptr<ServerProcess>& started = servers[static_cast<size_t>(i)];
    const int port = started->Start(30, std::nullopt, &error);
    ASSERT_GT(port, 0) << error;
    gameserver::RawClient player(port);
    player.SendFrame(1025, 0, "");
    std::string in;
    ASSERT_EQ(Received(player, in, 1), std::vector<uint16_t>({1068}));
    const int64_t sent = IntField(1068, gameserver::CutServerFrames(in)[0].body, "server_time");
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    const int64_t expected = local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
    const int64_t apart = (sent - expected + 86400 + 43200) % 86400 - 43200;
    EXPECT_LE(std::abs(apart), 5) << "sent " << sent << ", local " << expected;
  }
}

// A client that dies (no stop said, its end closed by the system) takes its server with it.
TEST_F(ServerProcessTest, AClientThatDiesTakesItsServerWithIt) {
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  const pid_t client = ::fork();
  ASSERT_GE(client, 0);
  if (client == 0) {
    std::string error;
    std::unique_ptr<ServerProcess> server = ServerProcess::Spawn({}, &error);
    pid_t pid = server && server->Start(30, std::nullopt, &error) > 0 ? server->pid() : 0;
    if (::write(ends[1], &pid, sizeof pid) != sizeof pid) ::_exit(2);
    ::_exit(0);
  }
  ::close(ends[1]);
  pid_t pid = 0;
  const long read = engine::ReadBefore(ends[0], &pid, sizeof pid, std::chrono::steady_clock::now() + kChildLimit);
  ::close(ends[0]);
  EXPECT_TRUE(engine::ExitedWith(engine::WaitForChild(client, kChildLimit, "the client's copy"), 0));
  ASSERT_EQ(read, static_cast<long>(sizeof pid));
  ASSERT_GT(pid, 0) << "the server did not start";
  EXPECT_TRUE(Gone(pid));
}

// Threads of the caller that allocate all the while (a test program's, left by earlier tests)
// do not hold the server up: a copy of the caller's process made among them may start with
// the allocator's lock held by a thread it does not have, and wait for it for ever.
TEST_F(ServerProcessTest, StartsAndAnswersWhileOtherThreadsAllocate) {
  struct Allocating {
    std::atomic<bool> done{false};
    std::vector<std::thread> threads;
    Allocating() {
      for (int i = 0; i < 3; ++i)
        threads.emplace_back([this] {
          while (!done) {
            std::vector<std::unique_ptr<char[]>> blocks;
            for (int size = 16; size < 70000; size *= 3) blocks.emplace_back(new char[static_cast<size_t>(size)]);
          }
        });
    }
    ~Allocating() {
      done = true;
      for (std::thread& thread : threads) thread.join();
    }
  } allocating;
  const std::filesystem::path script = Script("on 1025\n  reply 1042 session_id: 77\n");
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    std::string error;
    const auto began = std::chrono::steady_clock::now();
    std::unique_ptr<ServerProcess> server = ServerProcess::Spawn(script, &error);
    ASSERT_TRUE(server) << error;
    const int port = server->Start(30, std::nullopt, &error);
    ASSERT_GT(port, 0) << error;
    gameserver::RawClient player(port);
    player.SendFrame(1025, 0, "");
    std::string in;
    EXPECT_EQ(Received(player, in, 1), std::vector<uint16_t>({1042}));
    const pid_t pid = server->pid();
    EXPECT_GT(server->Stop(), 0.0);
    EXPECT_TRUE(Gone(pid));
    EXPECT_LT(std::chrono::steady_clock::now() - began, kChildLimit);
  }
}

// The peak the stop gives is the server's own: not the memory of the process it was started
// from, which the system's count for the child holds as well.
TEST_F(ServerProcessTest, ThePeakMemoryIsTheServersOwn) {
  constexpr size_t kCallersBlock = 200u << 20;
  std::unique_ptr<char[]> block(new char[kCallersBlock]);
  std::memset(block.get(), 1, kCallersBlock);  // resident in the caller
  std::string error;
  std::unique_ptr<ServerProcess> server = ServerProcess::Spawn({}, &error);
  ASSERT_TRUE(server) << error;
  ASSERT_GT(server->Start(30, std::nullopt, &error), 0) << error;
  const double peak = server->Stop();
  EXPECT_GT(peak, 0.0);
  EXPECT_LT(peak, static_cast<double>(kCallersBlock >> 20)) << "the caller's block is not the server's";
  EXPECT_EQ(block[kCallersBlock - 1], 1);
}

// A server's process that does not answer in time is killed, and the call that waited for it
// fails within its limit and says so: one that never answers the start, and one that answers
// it and then never the stop.
TEST_F(ServerProcessTest, AProcessThatDoesNotAnswerIsKilledAtItsLimit) {
  struct Row {
    const char* name;
    const char* program;  // a shell's script, given "--control FD --script FILE"
    bool answersStart;
    const char* logged;
  };
  const Row rows[] = {
      {"never answers", "exec sleep 600\n", false, "did not listen within 300 ms"},
      {"answers the start only", "read line <&$2\necho 'port 1' >&$2\nexec sleep 600\n", true,
       "did not stop within 300 ms"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const std::filesystem::path program = dir_.path() / "silent";
    std::ofstream(program) << "#!/bin/sh\n" << row.program;
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    engine::QuietLog quiet;
    engine::LogCapture log;
    ServerProcess::Setup setup;
    setup.program = program;
    setup.startLimit = setup.stopLimit = std::chrono::milliseconds(300);
    std::string error;
    std::unique_ptr<ServerProcess> server = ServerProcess::Spawn(Script("on 1025\n"), &error, setup);
    ASSERT_TRUE(server) << error;
    const pid_t pid = server->pid();
    const auto began = std::chrono::steady_clock::now();
    const int port = server->Start(30, std::nullopt, &error);
    if (row.answersStart) {
      EXPECT_EQ(port, 1) << error;
      EXPECT_EQ(server->Stop(), 0.0);
    } else {
      EXPECT_EQ(port, 0);
      EXPECT_NE(error.find(row.logged), std::string::npos) << error;
    }
    EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(10));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, row.logged));
    EXPECT_TRUE(Gone(pid)) << "killed";
    EXPECT_EQ(server->Stop(), 0.0) << "no second wait";
  }
}

// A program that cannot be started fails the spawn with its reason (the client then runs
// the server in its own process).
TEST_F(ServerProcessTest, AProgramThatCannotStartFailsTheSpawn) {
  ServerProcess::Setup setup;
  setup.program = dir_.path() / "none";
  std::string error;
  EXPECT_FALSE(ServerProcess::Spawn({}, &error, setup));
  EXPECT_NE(error.find("was not started"), std::string::npos) << error;
}

}  // namespace
}  // namespace client
