#pragma once
// For tests that link both the network client and the scripted game server
// (net and gameserver_lib): the client on a real socket to 127.0.0.1, the
// server on an ephemeral port, and frames run until something has arrived.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <utility>

#include "engine/socket.h"
#include "net/net_test_support.h"
#include "tools/gameserver/game_server.h"

namespace net {

// Points the client at 127.0.0.1 over real sockets.
inline void UseLoopback(NetManager& nm) {
  nm.SetSocketFactory(engine::TcpSocket::Factory());
  nm.chooseIP = "127.0.0.1";
}

// Starts the server (it stops by itself after 20 s) and points the client's port at it.
inline ::testing::AssertionResult StartGameServer(std::unique_ptr<gameserver::GameServer>& server,
                                                  gameserver::Script script = gameserver::DefaultScript()) {
  gameserver::GameServer::Options options;
  options.lifetimeSeconds = 20;
  server = std::make_unique<gameserver::GameServer>(std::move(script), options);
  std::string error;
  if (!server->Start(&error)) return ::testing::AssertionFailure() << "game server: " << error;
  NetTestWorld::manager().choosePort = server->port();
  return ::testing::AssertionSuccess();
}

// Runs frames until `done` holds; a real pause between frames lets the bytes
// travel. False after 5 s of real time.
template <class F>
bool FramesUntil(NetTestWorld& world, F done, float dt = 0.02f) {
  // Frame time may run at most four times faster than real time: the client's
  // time-outs count frame time, and a loaded machine still needs real time to
  // carry the peer's answer across the loopback.
  const auto pause = std::chrono::duration<float>(dt / 4);
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(15);
  while (std::chrono::steady_clock::now() < end) {
    world.Frame(dt);
    if (done()) return true;
    std::this_thread::sleep_for(pause);
  }
  return false;
}

}  // namespace net
