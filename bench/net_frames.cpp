// Cutting and dispatching server frames, and the cost of a network update with
// nothing to do.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <malloc.h>
#include <cstdint>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "core/main_state.h"
#include "core/module_core.pb.h"
#include "engine/debug.h"
#include "net/async_socket.h"
#include "net/net_manager.h"
#include "net/scripted_socket.h"
#include "tools/gameserver/game_server.h"

namespace {

// Frames of `body_size` encoded bytes: a debug command whose text fills the body.
std::string FrameOfSize(int body_size) {
  module_core::PBDebugCommandReq m;
  int text = body_size - 2;
  if (text > 127) text = body_size - 4;  // a three-byte length
  m.set_command(std::string(static_cast<size_t>(text), 'c'));
  const std::string body = m.SerializeAsString();
  return net::ServerFrame(1033, body);
}

// Each update receives once and cuts every complete frame; `frames` frames of
// `body_size` bytes are cut and dispatched per iteration.
void CutAndDispatch(benchmark::State& state, int body_size, int frames) {
  engine::Debug::SetEchoToStderr(false);
  const std::string frame = FrameOfSize(body_size);
  if (static_cast<int>(frame.size()) != body_size + 4) state.SkipWithError("frame size");
  std::string stream;
  stream.reserve(frame.size() * frames);
  for (int i = 0; i < frames; ++i) stream += frame;

  auto peer = net::ScriptedPeer::Create();
  peer->connectMode = net::ScriptedPeer::ConnectMode::kSucceedAtOnce;
  AsyncSocket socket(NetManager::kReceiveBufferSize, peer->Factory());
  socket.Connect("127.0.0.1", 1);
  ReceiveTable table;
  int64_t handled = 0;
  table.Register<module_core::PBDebugCommandReq>(1033, [&](uint16_t, const auto& m) {
    handled += static_cast<int64_t>(m->command().size());
  });
  int updates = 0;
  for (auto _ : state) {
    state.PauseTiming();
    for (size_t pos = 0; pos < stream.size(); pos += 256 * 1024) peer->Deliver(stream.substr(pos, 256 * 1024));
    state.ResumeTiming();
    int cut = 0;
    while (cut < frames) {
      socket.ReceiveMsg();
      uint16_t id = 0;
      while (socket.GetOneMsg(table, id)) ++cut;
      ++updates;
    }
  }
  benchmark::DoNotOptimize(handled);
  state.SetItemsProcessed(state.iterations() * frames);
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(stream.size()));
  state.counters["updates_per_iteration"] = static_cast<double>(updates) / static_cast<double>(state.iterations());
}

void BM_CutSmallFrames(benchmark::State& state) { CutAndDispatch(state, 20, 100000); }
BENCHMARK(BM_CutSmallFrames)->Unit(benchmark::kMillisecond);

void BM_CutLargestFrames(benchmark::State& state) { CutAndDispatch(state, 0xFFFF - 4, 1000); }
BENCHMARK(BM_CutLargestFrames)->Unit(benchmark::kMillisecond);

// The anchor of the small frames: the same stream cut by a bare loop that decodes
// every body into one reused message, with no socket and no table.
void BM_BareDecodeSmallFrames(benchmark::State& state) {
  const std::string frame = FrameOfSize(20);
  std::string stream;
  for (int i = 0; i < 100000; ++i) stream += frame;
  module_core::PBDebugCommandReq message;
  int64_t handled = 0;
  for (auto _ : state) {
    for (size_t pos = 0; pos + 4 <= stream.size();) {
      const auto* head = reinterpret_cast<const uint8_t*>(stream.data() + pos);
      const int length = (head[0] << 8) | head[1];
      if (message.ParseFromArray(stream.data() + pos + 4, length - 4))
        handled += static_cast<int64_t>(message.command().size());
      pos += static_cast<size_t>(length);
    }
  }
  benchmark::DoNotOptimize(handled);
  state.SetItemsProcessed(state.iterations() * 100000);
}
BENCHMARK(BM_BareDecodeSmallFrames)->Unit(benchmark::kMillisecond);

// The anchor of the largest frames: their bytes copied once, in receives of the buffer's size.
void BM_MemcpyLargestFrames(benchmark::State& state) {
  const std::string frame = FrameOfSize(0xFFFF - 4);
  std::string stream;
  for (int i = 0; i < 1000; ++i) stream += frame;
  std::vector<char> buffer(NetManager::kReceiveBufferSize);
  for (auto _ : state) {
    for (size_t pos = 0; pos < stream.size(); pos += buffer.size()) {
      const size_t n = std::min(buffer.size(), stream.size() - pos);
      std::memcpy(buffer.data(), stream.data() + pos, n);
      benchmark::ClobberMemory();
    }
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(stream.size()));
}
BENCHMARK(BM_MemcpyLargestFrames)->Unit(benchmark::kMillisecond);

void BM_IdleUpdateScripted(benchmark::State& state) {
  engine::Debug::SetEchoToStderr(false);
  MainState::g_isIconInited = true;
  MainState::g_isProtoInited = true;
  auto peer = net::ScriptedPeer::Create();
  peer->connectMode = net::ScriptedPeer::ConnectMode::kSucceedAtOnce;
  NetManager manager(peer->Factory());
  manager.chooseIP = "127.0.0.1";
  manager.Connect();
  for (auto _ : state) manager.Update(1.0f / 60);
}
BENCHMARK(BM_IdleUpdateScripted);

void BM_IdleUpdateDisconnected(benchmark::State& state) {
  MainState::g_isIconInited = true;
  MainState::g_isProtoInited = true;
  NetManager manager(net::ScriptedPeer::Create()->Factory());
  for (auto _ : state) manager.Update(1.0f / 60);
}
BENCHMARK(BM_IdleUpdateDisconnected);

// Connected over loopback TCP: the update's poll is a real system call.
void BM_IdleUpdateTcp(benchmark::State& state) {
  engine::Debug::SetEchoToStderr(false);
  MainState::g_isIconInited = true;
  MainState::g_isProtoInited = true;
  gameserver::GameServer::Options options;
  options.lifetimeSeconds = 120;
  gameserver::GameServer server(gameserver::DefaultScript(), options);
  if (!server.Start()) {
    state.SkipWithError("no game server");
    return;
  }
  NetManager manager(engine::TcpSocket::Factory());
  manager.chooseIP = "127.0.0.1";
  manager.choosePort = server.port();
  manager.Connect();
  for (int i = 0; i < 500 && manager.SockState() != State_Connected; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  if (manager.SockState() != State_Connected) {
    state.SkipWithError("not connected");
    return;
  }
  for (auto _ : state) manager.Update(1.0f / 60);
}
BENCHMARK(BM_IdleUpdateTcp);

}  // namespace

// The scripted peer's 256 KiB chunks are freed inside the timed region as the
// socket reads them; kept on the heap, their frees are not page unmaps, which a
// kernel socket's receive would not pay either.
int main(int argc, char** argv) {
  mallopt(M_MMAP_THRESHOLD, 64 << 20);
  mallopt(M_TRIM_THRESHOLD, 256 << 20);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
