// The store's frames a player waits through. The shop's goods cells are made
// two at once and then ten a frame: the cost of the frame that makes ten.
// A ten-card reveal, frame by frame from the chest to the last card: each
// frame under 4 ms of CPU in a release build.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/debug.h"
#include "engine/game_object.h"
#include "engine/instantiate.h"
#include "engine/player.h"
#include "engine/resources.h"
#include "engine/time.h"
#include "shop/module_shop.pb.h"
#include "store/draw/draw_card_scene.h"
#include "store/draw/reveal_anims.h"
#include "store/shop/shop_popup.h"
#include "store/store_prefabs.h"
#include "ui/items/item_prefabs.h"
#include "widgets/controls/async_instantiate.h"
#include "world/shading/scene_item_3d.h"

namespace {

void Prepare() {
  static bool done = false;
  if (done) return;
  done = true;
  engine::Debug::SetEchoToStderr(false);
  StorePrefabs::Register();
  ItemPrefabs::Register();
  SceneItem3D::RegisterPrefab();
}

// The goods cell of the shop's prefab, copied for each goods.
void BM_ShopCellsTenAFrame(benchmark::State& state) {
  Prepare();
  engine::Player player;
  engine::GameObject* shop = engine::Instantiate(engine::Resources::Load<engine::GameObject>(ShopPopup::kPath));
  engine::Transform* cellProto = shop->transform()->Find("ShopItem");
  engine::GameObject* parent = engine::GameObject::Create("Content");
  for (auto _ : state) {
    state.PauseTiming();
    const auto first = AsyncInstantiate::CreateGameObject(
        12, 2, 10, cellProto->gameObject(), parent->transform(),
        [](const AsyncInstantiate::GameObjects& gos, int, const BundlePtr&) {
          for (engine::GameObject* go : gos) go->SetActive(true);
          return true;
        });
    state.ResumeTiming();
    player.StepFrame(0.033f);  // the frame that makes the next ten
    state.PauseTiming();
    for (int i = parent->transform()->childCount() - 1; i >= 0; --i)
      engine::Object::Destroy(parent->transform()->GetChild(i)->gameObject());
    player.StepFrame(0.033f);
    state.ResumeTiming();
    benchmark::DoNotOptimize(first);
  }
}
BENCHMARK(BM_ShopCellsTenAFrame)->Unit(benchmark::kMicrosecond);

// One frame of a ten-card reveal, averaged over the whole reveal.
void BM_TenCardRevealFrame(benchmark::State& state) {
  Prepare();
  engine::Player player;
  DrawCardScene* scene = DrawCardScene::Ensure();
  std::vector<std::shared_ptr<CommonItem>> items;
  std::vector<engine::Vector3> slots;
  for (int i = 0; i < 10; ++i) {
    items.push_back(std::make_shared<CommonItem>(i % 3 == 0 ? 10001 : 3001, i % 3 == 0 ? 4 : 2));
    slots.push_back({static_cast<float>(i % 5) * 120.0f, -130.0f * static_cast<float>(i / 5), 0});
  }
  DrawGoldTenAnim* reveal = nullptr;
  int frames = 0;
  for (auto _ : state) {
    if (!reveal || reveal->finished()) {
      state.PauseTiming();
      if (reveal) engine::Object::DestroyImmediate(reveal->gameObject());
      engine::GameObject* go =
          engine::Instantiate(engine::Resources::Load<engine::GameObject>("card/DrawCardGoldTen"),
                              scene && scene->_cameraParent ? scene->_cameraParent->transform() : nullptr);
      reveal = go->GetComponent<DrawGoldTenAnim>();
      reveal->Play();
      player.StepFrame(0.033f);
      reveal->setHerosId(items, slots);
      state.ResumeTiming();
    }
    player.StepFrame(0.033f);
    ++frames;
  }
  state.counters["frames"] = frames;
}
BENCHMARK(BM_TenCardRevealFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
