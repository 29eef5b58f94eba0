// A panel refilling and re-batching 500 widgets in one frame (a list screen
// whose every cell changed), and the heap allocations that costs once the
// buffers have grown: the goal is none per vertex. Moving and fading them all
// re-places their vertices or rewrites their colours without refilling.
#include <benchmark/benchmark.h>

#include <string>

#include "allocation_counter.h"
#include "engine/game_object.h"
#include "engine/material.h"
#include "engine/player.h"
#include "engine/shader.h"
#include "engine/texture.h"
#include "uikit/ui_atlas.h"
#include "uikit/ui_label.h"
#include "uikit/ui_panel.h"
#include "uikit/ui_root.h"
#include "uikit/ui_sprite.h"

namespace {

constexpr int kWidgets = 500;

struct Scene {
  engine::Player player;
  uikit::UIPanel* panel = nullptr;
  std::vector<uikit::UIWidget*> widgets;

  // Sprites of two atlases at interleaved depths, with a label every tenth widget.
  explicit Scene(bool withLabels) {
    auto* root = engine::GameObject::Create("UI Root");
    root->AddComponent<uikit::UIRoot>();
    panel = engine::GameObject::Create("Panel", root->transform())->AddComponent<uikit::UIPanel>();
    uikit::UIAtlas* atlases[2];
    for (int a = 0; a < 2; ++a) {
      auto* mat = engine::Material::Create(engine::Shader::Find("Unlit/Transparent Colored"));
      mat->set_mainTexture(engine::Texture2D::Create(512, 512));
      atlases[a] = engine::GameObject::Create("Atlas")->AddComponent<uikit::UIAtlas>();
      atlases[a]->set_spriteMaterial(mat);
      atlases[a]->AddSprite(uikit::UISpriteData("cell", 0, 0, 64, 64)).SetBorder(8, 8, 8, 8);
    }
    for (int i = 0; i < kWidgets; ++i) {
      auto* go = engine::GameObject::Create("w" + std::to_string(i), panel->transform());
      go->transform()->set_localPosition({static_cast<float>(i % 10) * 60, static_cast<float>(i / 10) * -60, 0});
      uikit::UIWidget* w;
      if (withLabels && i % 10 == 9) {
        auto* l = go->AddComponent<uikit::UILabel>();
        l->set_text("[ffcc00]Lv.[-]12 Hero");
        w = l;
      } else {
        auto* s = go->AddComponent<uikit::UISprite>();
        s->set_atlas(atlases[(i / 50) % 2]);
        s->set_spriteName("cell");
        s->set_type(i % 2 ? uikit::UISprite::Type::Sliced : uikit::UISprite::Type::Simple);
        w = s;
      }
      w->SetDimensions(56, 56);
      w->set_depth(i);
      widgets.push_back(w);
    }
    panel->Refresh();
  }
};

void Rebuild(benchmark::State& state, bool withLabels) {
  Scene scene(withLabels);
  long allocations = 0;
  long rebuilds = 0;
  for (auto _ : state) {
    for (uikit::UIWidget* w : scene.widgets) w->MarkAsChanged();
    long before = bench::AllocationCount();
    scene.panel->Refresh();
    allocations += bench::AllocationCount() - before;
    ++rebuilds;
  }
  size_t verts = 0;
  for (auto& dc : scene.panel->drawCalls()) verts += dc->verts.size();
  state.counters["vertices"] = static_cast<double>(verts);
  state.counters["drawCalls"] = static_cast<double>(scene.panel->drawCalls().size());
  state.counters["allocsPerRebuild"] = rebuilds ? static_cast<double>(allocations) / rebuilds : 0;
}

void BM_PanelRebuild500Sprites(benchmark::State& state) { Rebuild(state, false); }
void BM_PanelRebuild500WithLabels(benchmark::State& state) { Rebuild(state, true); }

// Moving the panel's content re-places every vertex without refilling.
void BM_PanelMove500(benchmark::State& state) {
  Scene scene(false);
  float x = 0;
  for (auto _ : state) {
    x += 1;
    for (uikit::UIWidget* w : scene.widgets) {
      engine::Vector3 p = w->transform()->localPosition();
      w->transform()->set_localPosition({p.x + 1, p.y, p.z});
    }
    scene.panel->Refresh();
  }
  benchmark::DoNotOptimize(x);
}

// Fading every widget (a list screen fading in) writes their colours again, labels included.
void BM_PanelFade500WithLabels(benchmark::State& state) {
  Scene scene(true);
  float alpha = 1;
  for (auto _ : state) {
    alpha = alpha > 0.5f ? 0.25f : 0.75f;
    for (uikit::UIWidget* w : scene.widgets) w->set_alpha(alpha);
    scene.panel->Refresh();
  }
  benchmark::DoNotOptimize(alpha);
}

BENCHMARK(BM_PanelRebuild500Sprites)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PanelRebuild500WithLabels)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PanelMove500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PanelFade500WithLabels)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
