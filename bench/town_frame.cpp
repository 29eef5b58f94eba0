// One frame of the town screen at rest: 20 panels of 25 widgets, 1,000 bus
// handlers with nothing queued, 50 named timers none of which is due, and a
// connected network client with nothing to read. What the frame costs and how
// many heap allocations it makes (the goal: none) once everything has settled.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "allocation_counter.h"
#include "core/main_state.h"
#include "core/msg_manager.h"
#include "core/time_util.h"
#include "core/wq_time.h"
#include "engine/behaviour.h"
#include "engine/debug.h"
#include "engine/game_object.h"
#include "engine/material.h"
#include "engine/native_messages.h"
#include "engine/player.h"
#include "engine/shader.h"
#include "engine/texture.h"
#include "engine/time.h"
#include "net/net_manager.h"
#include "net/scripted_socket.h"
#include "uikit/ui_atlas.h"
#include "uikit/ui_label.h"
#include "uikit/ui_panel.h"
#include "uikit/ui_root.h"
#include "uikit/ui_sprite.h"

namespace {

// Panels, groups and widgets multiply to 20 * 5 * 5 = 500 widgets, the divisor Report uses, so
// ns_per_widget follows a change to any of the three.
constexpr int kPanels = 20;
constexpr int kGroupsPerPanel = 5;
constexpr int kWidgetsPerGroup = 5;
constexpr int kHandlers = 1000;
constexpr int kTimers = 50;
constexpr float kDt = 1.0f / 30.0f;

// Counting gives a delivery a visible effect at almost no cost, so what is timed is the bus and
// not the handler.
class Handler : public IMsgHandler {
 public:
  void HandleMessage(int, const BundlePtr&) override { ++calls; }
  int64_t calls = 0;
};

// What the client's main behaviour does each frame after the panels: the bus, then the network.
class Pump : public engine::Behaviour {
 public:
  // The pointer is borrowed from Town::net. That member is declared after player and so destroyed
  // before it, which means no frame may run once Town's members start to go.
  explicit Pump(NetManager* net) : net_(net) {}
  void Update() override {
    MsgManager::Instance().Update(engine::Time::deltaTime());
    net_->Update();
  }

 private:
  NetManager* net_;
};

struct Town {
  engine::Player player;
  std::vector<uikit::UIPanel*> panels;
  // Sized once, here: the bus is given the address of each element, so anything that makes the
  // vector reallocate later would leave it with dangling pointers.
  std::vector<Handler> handlers = std::vector<Handler>(kHandlers);
  std::shared_ptr<net::ScriptedPeer> peer = net::ScriptedPeer::Create();
  std::unique_ptr<NetManager> net;

  Town() {
    engine::Debug::SetEchoToStderr(false);
    BuildUi();
    MsgManager::clearInstance();
    // Ids repeat every 100, so each of the 100 ids gets ten handlers: 7, 107, 207 and so on up to
    // 907 share id 7.
    for (size_t i = 0; i < handlers.size(); ++i)
      MsgManager::Instance().AddMsgHandler(static_cast<int>(i % 100), &handlers[i]);
    // Pinned before the timers are registered, so a long run does not move this clock. The setting
    // outlives Town, which is why the destructor puts the real clock back.
    engine::WallClock::SetFixedUtcMs(1000000);
    TimeUtil::Reset();
    WQTime::Clear();
    // The index goes into both the name and the time, so no two timers share either: meter0 has
    // 3600000 and meter49 has 3600049.
    for (int i = 0; i < kTimers; ++i) WQTime::Register("meter" + std::to_string(i), 3600000 + i, [] {}, nullptr);
    // Set by hand because no start-up runs here. Both flags are static and stay true after this
    // Town is gone.
    MainState::g_isIconInited = true;
    MainState::g_isProtoInited = true;
    // The mode has to be chosen before Connect() below.
    peer->connectMode = net::ScriptedPeer::ConnectMode::kSucceedAtOnce;
    net = std::make_unique<NetManager>(peer->Factory());
    net->chooseIP = "127.0.0.1";
    net->Connect();
    // Made last, since Pump needs the finished client.
    engine::GameObject::Create("Main")->AddComponent<Pump>(net.get());
    // Past every Start, first fill and buffer growth.
    player.RunFrames(3, kDt);
  }

  // The body runs before any member is destroyed, so the bus is cleared while the handlers it
  // points to still exist.
  ~Town() {
    WQTime::Clear();
    MsgManager::clearInstance();
    engine::WallClock::UseRealClock();
  }

  // Each panel holds groups (a list row, a button bar) of sprites from two
  // atlases, with one label per group.
  void BuildUi() {
    auto* root = engine::GameObject::Create("UI Root");
    root->AddComponent<uikit::UIRoot>();
    uikit::UIAtlas* atlases[2];
    // Each atlas gets its own material and texture, so sprites of different atlases do not share a
    // material.
    for (auto*& atlas : atlases) {
      auto* mat = engine::Material::Create(engine::Shader::Find("Unlit/Transparent Colored"));
      mat->set_mainTexture(engine::Texture2D::Create(512, 512));
      atlas = engine::GameObject::Create("Atlas")->AddComponent<uikit::UIAtlas>();
      atlas->set_spriteMaterial(mat);
      atlas->AddSprite(uikit::UISpriteData("cell", 0, 0, 64, 64)).SetBorder(8, 8, 8, 8);
    }
    for (int p = 0; p < kPanels; ++p) {
      auto* panelGo = engine::GameObject::Create("Panel" + std::to_string(p), root->transform());
      auto* panel = panelGo->AddComponent<uikit::UIPanel>();
      panel->set_depth(p);
      panels.push_back(panel);
      for (int g = 0; g < kGroupsPerPanel; ++g) {
        auto* group = engine::GameObject::Create("Group" + std::to_string(g), panelGo->transform());
        group->transform()->set_localPosition({0, static_cast<float>(g) * -80, 0});
        for (int i = 0; i < kWidgetsPerGroup; ++i) {
          auto* go = engine::GameObject::Create("w" + std::to_string(i), group->transform());
          // Cells are 64 wide and high on a pitch of 70 by 80, so neighbours never overlap. Group
          // 2, widget 3 sits at x 210 within a group at y -160.
          go->transform()->set_localPosition({static_cast<float>(i) * 70, 0, 0});
          uikit::UIWidget* w;
          // The last of the five is the label, which makes 400 sprites and 100 labels over the
          // whole screen.
          if (i == kWidgetsPerGroup - 1) {
            auto* l = go->AddComponent<uikit::UILabel>();
            l->set_text("[ffcc00]Lv.[-]12 Hero");
            w = l;
          } else {
            auto* s = go->AddComponent<uikit::UISprite>();
            // The depth set below is g * 5 + i, which has the same parity as g + i, so sprites
            // next to each other in depth take different atlases. In group 1, widget 2 has depth 7
            // and atlas 1, widget 3 has depth 8 and atlas 0.
            s->set_atlas(atlases[(g + i) % 2]);
            s->set_spriteName("cell");
            s->set_type(i % 2 ? uikit::UISprite::Type::Sliced : uikit::UISprite::Type::Simple);
            w = s;
          }
          w->SetDimensions(64, 64);
          w->set_depth(g * kWidgetsPerGroup + i);
        }
      }
    }
  }
};

// Takes totals for the whole loop and divides by the iterations: 1,000 frames in 150,000,000 ns
// give 150 us a frame and 300 ns a widget. The allocation total arrives by value, so what writing
// the counters allocates is not in it.
void Report(benchmark::State& state, double ns, long allocations) {
  double frames = static_cast<double>(state.iterations());
  state.counters["us_per_frame"] = ns / frames / 1000.0;
  state.counters["ns_per_widget"] = ns / frames / (kPanels * kGroupsPerPanel * kWidgetsPerGroup);
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
}

// The library may call this several times while it looks for an iteration count, and each call
// builds and tears down a Town. State shared by the process must therefore be reset between them.
void BM_TownFrameIdle(benchmark::State& state) {
  Town town;
  long before = bench::AllocationCount();
  auto begin = std::chrono::steady_clock::now();
  for (auto _ : state) town.player.StepFrame(kDt);
  double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - begin).count();
  Report(state, ns, bench::AllocationCount() - before);
}
BENCHMARK(BM_TownFrameIdle)->Unit(benchmark::kMicrosecond);

// The same frame with one panel sliding and another fading: only their widgets
// are placed or coloured again.
void BM_TownFrameOnePanelMoving(benchmark::State& state) {
  Town town;
  engine::Transform* sliding = town.panels[3]->transform();
  uikit::UIPanel* fading = town.panels[7];
  float x = 0;
  long before = bench::AllocationCount();
  auto begin = std::chrono::steady_clock::now();
  for (auto _ : state) {
    // Climbs by 1 to 301 and then returns to 0, so the position differs from the last one in every
    // frame and no iteration turns into an idle one.
    x = x > 300 ? 0 : x + 1;
    sliding->set_localPosition({x, 0, 0});
    // Flips between 0.25 and 0.75 on each frame. Neither is zero, so the panel stays partly
    // visible throughout.
    fading->set_alpha(fading->alpha() > 0.5f ? 0.25f : 0.75f);
    town.player.StepFrame(kDt);
  }
  double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - begin).count();
  Report(state, ns, bench::AllocationCount() - before);
}
BENCHMARK(BM_TownFrameOnePanelMoving)->Unit(benchmark::kMicrosecond);

// The parts alone: a native-message pass and a bus update with nothing to do,
// and one event delivered to ten handlers.
void BM_IdleNativeMessages(benchmark::State& state) {
  engine::NativeMessages::Clear();
  long before = bench::AllocationCount();
  for (auto _ : state) engine::NativeMessages::DeliverPending();
  state.counters["allocs_per_pass"] =
      static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_IdleNativeMessages);

void BM_BusDeliverOne(benchmark::State& state) {
  MsgManager::clearInstance();
  MsgManager& bus = MsgManager::Instance();
  std::vector<Handler> handlers(10);
  for (auto& h : handlers) bus.AddMsgHandler(7, &h);
  // One bundle made ahead of the count and sent every time, so its own allocation is not charged
  // to the sends.
  auto bundle = std::make_shared<Bundle>();
  long before = bench::AllocationCount();
  for (auto _ : state) bus.SendMsg(7, bundle);
  state.counters["allocs_per_send"] =
      static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
  benchmark::DoNotOptimize(handlers[0].calls);
  // Done before the local handlers go out of scope, as the bus holds their addresses. The
  // reference taken above must not be used after this.
  MsgManager::clearInstance();
}
BENCHMARK(BM_BusDeliverOne);

}  // namespace

BENCHMARK_MAIN();
