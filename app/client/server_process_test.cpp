#include "server_process.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>

#include "engine/test_support.h"

namespace client {
namespace {

// A login sent to the server's port, and the ids of the frames that come back within a second.
class Player {
 public:
  explicit Player(int port) {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0;
  }
  ~Player() { ::close(fd_); }
  bool connected() const { return connected_; }
  void Send(uint16_t id) {
    // Length, id and an 8-byte session, no body.
    const char frame[12] = {0, 12, static_cast<char>(id >> 8), static_cast<char>(id & 0xFF)};
    ::send(fd_, frame, sizeof frame, MSG_NOSIGNAL);
  }
  std::vector<uint16_t> Received(size_t frames) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (Ids().size() < frames && std::chrono::steady_clock::now() < end) {
      pollfd p{fd_, POLLIN, 0};
      if (::poll(&p, 1, 50) <= 0) continue;
      char buf[4096];
      const ssize_t n = ::recv(fd_, buf, sizeof buf, 0);
      if (n <= 0) break;
      in_.append(buf, static_cast<size_t>(n));
    }
    return Ids();
  }

 private:
  std::vector<uint16_t> Ids() const {
    std::vector<uint16_t> ids;
    for (size_t at = 0; in_.size() - at >= 4;) {
      const size_t length = (static_cast<uint8_t>(in_[at]) << 8) | static_cast<uint8_t>(in_[at + 1]);
      if (length < 4 || in_.size() - at < length) break;
      ids.push_back(static_cast<uint16_t>((static_cast<uint8_t>(in_[at + 2]) << 8) | static_cast<uint8_t>(in_[at + 3])));
      at += length;
    }
    return ids;
  }
  int fd_ = -1;
  bool connected_ = false;
  std::string in_;
};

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
  Player player(port);
  ASSERT_TRUE(player.connected());
  player.Send(1025);
  EXPECT_EQ(player.Received(1), std::vector<uint16_t>({1042})) << "the script's answer to the login";
  server->Paid();
  EXPECT_EQ(player.Received(2), std::vector<uint16_t>({1042, 1068})) << "the push of a paid order";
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
