// A reward screen's frame: 14 bars animating (seven experience bars running
// through levels, seven battle-card bars running to new values) and 50
// barrage texts flying, with the panel refilling the bars it shows. The goal
// is a frame under 0.3 ms.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/game_object.h"
#include "engine/material.h"
#include "engine/mesh_filter.h"
#include "engine/player.h"
#include "engine/screen.h"
#include "engine/shader.h"
#include "engine/texture.h"
#include "uikit/ui_atlas.h"
#include "uikit/ui_camera.h"
#include "uikit/ui_panel.h"
#include "uikit/ui_root.h"
#include "uikit/ui_sprite.h"
#include "widgets/controls/progress_bar.h"
#include "ui/motion/barrage.h"
#include "ui/motion/experience_bar.h"

namespace {

// The least a 3D bar sprite does: keep its fill.
class FillOnly : public BarSprite3D {
 public:
  // The fill is a plain number that starts at 1, so writing it costs next to nothing and the time
  // measured is the bars' own work.
  float fillAmount() const override { return fill; }
  void set_fillAmount(float v) override { fill = v; }
  void set_isValid(bool) override {}
  engine::MeshFilter* SpriteMesh() override {
    // The first call adds the filter and keeps it; later calls return the same one, so asking
    // again never adds a second component.
    if (!mesh) mesh = gameObject()->AddComponent<engine::MeshFilter>();
    return mesh;
  }
  engine::Texture2D* SpriteTexture() const override { return nullptr; }
  engine::MeshFilter* mesh = nullptr;
  float fill = 1;
};

// The counts steer both the building of the screen and the items reported per frame, so a change
// here keeps the two in step.
constexpr int kExperienceBars = 7;
constexpr int kCardBars = 7;
constexpr int kTexts = 50;

struct Screen {
  // Members are built before the constructor's body runs, so the player exists before the first
  // object is created.
  engine::Player player;
  Barrage* barrage = nullptr;
  // Counts the calls of randomRange. Call 0 gives lo, call 49 gives lo + 882 and call 50 gives lo
  // again. The lambda holds this Screen's address, so a Screen must stay where it was built.
  int lane = 0;

  Screen() {
    engine::Screen::SetResolution(640, 960);
    auto* root = engine::GameObject::Create("UI Root");
    root->AddComponent<uikit::UIRoot>()->manualHeight = 960;
    engine::GameObject::Create("Camera", root->transform())->AddComponent<uikit::UICamera>();
    auto* panel = engine::GameObject::Create("Panel", root->transform());
    panel->AddComponent<uikit::UIPanel>();
    auto* atlas = engine::GameObject::Create("Atlas")->AddComponent<uikit::UIAtlas>();
    auto* mat = engine::Material::Create(engine::Shader::Find("Unlit/Transparent Colored Saturation"));
    mat->set_mainTexture(engine::Texture2D::Create(256, 256));
    atlas->set_spriteMaterial(mat);
    atlas->AddSprite(uikit::UISpriteData("bar", 0, 0, 20, 20));

    for (int i = 0; i < kExperienceBars; ++i) {
      auto* go = engine::GameObject::Create("exp" + std::to_string(i), panel->transform());
      // The object stays off until its bar, mode and range are set, so whatever runs on activation
      // finds them in place.
      go->SetActive(false);
      auto* exp = go->AddComponent<ExperienceBar>();
      auto* fill = engine::GameObject::Create("fill", go->transform())->AddComponent<uikit::UISprite>();
      fill->set_atlas(atlas);
      fill->set_spriteName("bar");
      fill->set_type(uikit::UISprite::Type::Sliced);
      exp->bar = fill;
      exp->mode = ExperienceBar::Mode::Dimensions;
      exp->valueMin = 10;
      exp->valueMax = 300;
      go->SetActive(true);
      // Thousands of levels over hours: it animates for the whole run.
      exp->scrollTo2(30 + i, 100, 5000, 36000.0f);
    }
    // These cards get no parent, so they stand outside the panel. Each goes from 1000000 towards 0
    // over 36000, which at 1/30 a step is 1080000 steps.
    for (int i = 0; i < kCardBars; ++i) {
      auto* go = engine::GameObject::Create("card" + std::to_string(i));
      auto* bar = go->AddComponent<ProgressBar>();
      bar->bar = engine::GameObject::Create("front", go->transform())->AddComponent<FillOnly>();
      bar->set_BloodMax(1000000);
      bar->set_BloodCurrent(1000000);
      bar->setValue(0.0f, 36000.0f);
    }

    Barrage::RegisterPrefab();
    barrage = Barrage::Init(460, -460, 0.0f, 100.0f, panel->transform());
    // Lanes 18 units apart: every text finds a free one at once.
    barrage->randomRange = [this](float lo, float) { return lo + 18.0f * static_cast<float>(lane++ % 50); };
    for (int i = 0; i < kTexts; ++i) {
      BarrageData d;
      d.Content = "text " + std::to_string(i);
      d.Duration = 36000;
      d.Size = 16;
      barrage->SetData(d, 0.0f, nullptr);
    }
    // Runs 55 frames untimed, five more than one text a frame would need, so that all 50 are
    // flying before the measuring starts.
    for (int i = 0; i < kTexts + 5; ++i) player.StepFrame(1 / 30.0f);
  }
};

void BM_FrameOfBarsAndBarrage(benchmark::State& state) {
  Screen screen;
  // With fewer texts the frame would be lighter and its time would look better than it is, so the
  // run is given up instead.
  if (screen.barrage->entering().size() != static_cast<size_t>(kTexts)) {
    state.SkipWithError("the barrage did not fill");
    return;
  }
  for (auto _ : state) screen.player.StepFrame(1 / 30.0f);
  state.counters["texts_flying"] = static_cast<double>(screen.barrage->entering().size());
  // One frame counts as 7 + 7 + 50 = 64 items, so the rate reported is of widgets and not of
  // frames.
  state.SetItemsProcessed(state.iterations() * (kExperienceBars + kCardBars + kTexts));
}
BENCHMARK(BM_FrameOfBarsAndBarrage)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
