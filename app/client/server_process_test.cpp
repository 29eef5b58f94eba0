#include "server_process.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>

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
      ServerProcess::Fork(Script("on 1025\n  reply 1042 session_id: 77\non paid\n  reply 1068 server_time: 5\n"), &error);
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
  std::unique_ptr<ServerProcess> server = ServerProcess::Fork(Script("on 1025\n  reply 1042 no_such_field: 1\n"), &error);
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
  const char* before = std::getenv("TZ");
  const std::optional<std::string> saved = before ? std::optional<std::string>(before) : std::nullopt;
  // Both made first, in the zone the test began in.
  std::string error;
  std::vector<std::unique_ptr<ServerProcess>> servers;
  for (int i = 0; i < 2; ++i) {
    servers.push_back(ServerProcess::Fork(Script("on 1025\n  reply 1068 server_time: {day_s}\n"), &error));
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
  if (saved) {
    ::setenv("TZ", saved->c_str(), 1);
  } else {
    ::unsetenv("TZ");
  }
  ::tzset();
}

// A client that dies (no stop said, its end closed by the system) takes its server with it.
TEST_F(ServerProcessTest, AClientThatDiesTakesItsServerWithIt) {
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  const pid_t client = ::fork();
  ASSERT_GE(client, 0);
  if (client == 0) {
    std::string error;
    std::unique_ptr<ServerProcess> server = ServerProcess::Fork({}, &error);
    pid_t pid = server && server->Start(30, std::nullopt, &error) > 0 ? server->pid() : 0;
    if (::write(ends[1], &pid, sizeof pid) != sizeof pid) ::_exit(2);
    ::_exit(0);
  }
  ::close(ends[1]);
  pid_t pid = 0;
  ASSERT_EQ(::read(ends[0], &pid, sizeof pid), static_cast<ssize_t>(sizeof pid));
  ::close(ends[0]);
  int status = 0;
  ::waitpid(client, &status, 0);
  ASSERT_GT(pid, 0) << "the server did not start";
  EXPECT_TRUE(Gone(pid));
}

}  // namespace
}  // namespace client
