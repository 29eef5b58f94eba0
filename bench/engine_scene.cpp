// One frame of a 3D scene under the UI: 14 cards bobbing and turning (their
// transforms change every frame), each with a kinematic body and a trigger
// box over drop slots, a perspective scene camera and the UI camera with a
// small HUD, and a tap per frame on a card (a ray through both cameras). The
// goal is a frame within 0.5 ms.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <string>

#include "engine/behaviour.h"
#include "engine/box_collider.h"
#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/mesh_filter.h"
#include "engine/player.h"
#include "engine/renderer.h"
#include "engine/rigidbody.h"
#include "engine/screen.h"
#include "engine/time.h"
#include "uikit/ui_camera.h"
#include "uikit/ui_panel.h"
#include "uikit/ui_root.h"
#include "uikit/ui_sprite.h"

namespace {

constexpr int kCards = 14;
constexpr int kSlots = 5;
constexpr int kHudButtons = 20;

// Bobs and turns its card, as the town's breathing and the battle's idle moves do.
class CardMotion : public engine::Behaviour {
 public:
  explicit CardMotion(float phase) : phase_(phase) {}
  void Update() override {
    float t = engine::Time::time() + phase_;
    engine::Transform* tr = transform();
    tr->set_localPosition({base_x_, 0.3f * std::sin(t * 2), 0});
    tr->set_localEulerAngles({0, 15 * std::sin(t), 0});
  }
  void Start() override { base_x_ = transform()->localPosition().x; }

 private:
  float phase_;
  float base_x_ = 0;
};

struct Scene {
  engine::Player player;
  engine::Camera* sceneCamera = nullptr;
  engine::Mesh* quad = nullptr;

  Scene() {
    engine::Screen::SetResolution(640, 960);
    quad = engine::Mesh::Create("card");
    quad->set_vertices({{-1.25f, -1.75f, 0}, {-1.25f, 1.75f, 0}, {1.25f, 1.75f, 0}, {1.25f, -1.75f, 0}});
    quad->set_uv({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    quad->set_triangles({0, 1, 2, 2, 3, 0});

    auto* cam = engine::GameObject::Create("SceneCamera");
    cam->transform()->set_position({0, 0, -40});
    sceneCamera = cam->AddComponent<engine::Camera>();
    sceneCamera->cullingMask = 1;
    sceneCamera->depth = -1;
    cam->AddComponent<uikit::UICamera>()->eventType = uikit::UICamera::EventType::World_3D;

    auto* world = engine::GameObject::Create("World");
    for (int i = 0; i < kCards; ++i) {
      auto* card = engine::GameObject::Create("Card" + std::to_string(i), world->transform());
      card->transform()->set_localPosition({-13 + 2.0f * i, 0, 0});
      auto* face = engine::GameObject::Create("Face", card->transform());
      face->AddComponent<engine::MeshFilter>()->sharedMesh = quad;
      face->AddComponent<engine::MeshRenderer>();
      auto* box = card->AddComponent<engine::BoxCollider>();
      box->size = {2.5f, 3.5f, 0.1f};
      box->isTrigger = true;
      card->AddComponent<engine::Rigidbody>()->isKinematic = true;
      card->AddComponent<CardMotion>(0.4f * static_cast<float>(i));
    }
    for (int i = 0; i < kSlots; ++i) {
      auto* slot = engine::GameObject::Create("Slot" + std::to_string(i), world->transform());
      slot->transform()->set_localPosition({-12 + 6.0f * i, -3, 0});
      slot->AddComponent<engine::BoxCollider>()->size = {3, 3, 1};
    }

    auto* root = engine::GameObject::Create("UI Root");
    root->set_layer(5);
    root->AddComponent<uikit::UIRoot>()->manualHeight = 960;
    auto* ui = engine::GameObject::Create("Camera", root->transform());
    ui->AddComponent<uikit::UICamera>();
    ui->GetComponent<engine::Camera>()->cullingMask = 1 << 5;
    auto* panel = engine::GameObject::Create("HUD", root->transform());
    panel->AddComponent<uikit::UIPanel>();
    for (int i = 0; i < kHudButtons; ++i) {
      auto* b = engine::GameObject::Create("Button" + std::to_string(i), panel->transform());
      b->set_layer(5);
      b->transform()->set_localPosition({-280 + 30.0f * i, 440, 0});
      auto* sprite = b->AddComponent<uikit::UISprite>();
      sprite->SetDimensions(28, 28);
      b->AddComponent<engine::BoxCollider>()->size = {28, 28, 0};
    }
    player.RunFrames(3, 1 / 30.0f);  // past every Start and the first layout
  }
};

void BM_SceneFrame(benchmark::State& state) {
  Scene scene;
  int frame = 0;
  int hits = 0;
  auto begin = std::chrono::steady_clock::now();
  for (auto _ : state) {
    scene.player.StepFrame(1 / 30.0f);
    // A tap on one of the cards, found through the UI camera first, then the scene camera.
    engine::Vector3 at = scene.sceneCamera->WorldToScreenPoint({-13 + 2.0f * (frame % kCards), 0, 0});
    uikit::UICamera::ProcessPress(0, {at.x, at.y});
    if (auto* touch = uikit::UICamera::GetTouch(0); touch && touch->pressed) ++hits;
    uikit::UICamera::ProcessRelease(0, {at.x, at.y});
    ++frame;
  }
  double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
  state.counters["ms_per_frame"] = ms / static_cast<double>(state.iterations());
  state.counters["card_hits"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SceneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
