/*
 * Frames requests for the scripted game server over a blocking loopback socket and splits the
 * bytes that come back into messages. The two directions differ: a request carries 12 header bytes
 * (length, id, session), an answer 4 (length, id). Numbers are big-endian, and a length counts its
 * own header.
 */
#pragma once
// A bare blocking client of the scripted game server, for tests: frames sent with a
// session, bytes read back with a deadline, and the server's frames cut from them.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace gameserver {

class RawClient {
 public:
  explicit RawClient(int port) {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0;
  }
  ~RawClient() { ::close(fd_); }
  bool connected() const { return connected_; }
  void SendFrame(uint16_t id, uint64_t session, const std::string& body) {
    std::string f;
    // A 3-byte body gives 15, sent as 00 0F. The field has 16 bits, so a body may hold at most
    // 65523 bytes.
    const size_t total = body.size() + 12;
    f.push_back(static_cast<char>(total >> 8));
    f.push_back(static_cast<char>(total & 0xFF));
    f.push_back(static_cast<char>(id >> 8));
    f.push_back(static_cast<char>(id & 0xFF));
    for (int i = 7; i >= 0; --i) f.push_back(static_cast<char>((session >> (8 * i)) & 0xFF));
    f += body;
    ::send(fd_, f.data(), f.size(), MSG_NOSIGNAL);
  }
  // Reads until `bytes` have arrived, the peer closes, or 3 s pass.
  std::string Read(size_t bytes, bool* closed = nullptr) {
    std::string in;
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (in.size() < bytes && std::chrono::steady_clock::now() < end) {
      pollfd p{fd_, POLLIN, 0};
      // The short wait brings the loop back to its deadline even when nothing arrives.
      if (::poll(&p, 1, 50) <= 0) continue;
      char buf[65536];
      ssize_t n = ::recv(fd_, buf, sizeof(buf), 0);
      // An orderly close (0) and an error (below 0) both count as closed. Otherwise `closed` is
      // not written, so the caller sets it to false first.
      if (n <= 0) {
        if (closed) *closed = true;
        break;
      }
      in.append(buf, static_cast<size_t>(n));
      ++reads_;
    }
    return in;
  }
  int reads() const { return reads_; }

 private:
  int fd_ = -1;
  bool connected_ = false;
  int reads_ = 0;
};

struct Cut {
  uint16_t id;
  std::string body;
};
inline std::vector<Cut> CutServerFrames(const std::string& s) {
  std::vector<Cut> out;
  size_t pos = 0;
  while (s.size() - pos >= 4) {
    size_t len = (static_cast<uint8_t>(s[pos]) << 8) | static_cast<uint8_t>(s[pos + 1]);
    uint16_t id = static_cast<uint16_t>((static_cast<uint8_t>(s[pos + 2]) << 8) | static_cast<uint8_t>(s[pos + 3]));
    // An incomplete last frame is left out. 00 06 00 01 41 42 has length 6 and gives id 1 with the
    // body "AB".
    if (len < 4 || s.size() - pos < len) break;
    out.push_back({id, s.substr(pos + 4, len - 4)});
    pos += len;
  }
  return out;
}

}  // namespace gameserver
