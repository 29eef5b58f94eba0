// The store's frames a player waits through. The shop's goods cells are made
// two at once and then ten a frame: the cost of the frame that makes ten, as
// the shop makes and fills them.
// A ten-card reveal, frame by frame from the chest to the last card: each
// frame under 4 ms of CPU in a release build.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "config/config_store.h"
#include "config_start_up.h"
#include "engine/application.h"
#include "engine/debug.h"
#include "engine/game_object.h"
#include "engine/instantiate.h"
#include "engine/player.h"
#include "engine/resources.h"
#include "engine/test_support.h"
#include "engine/time.h"
#include "shop/module_shop.pb.h"
#include "store/draw/draw_card_scene.h"
#include "store/draw/reveal_anims.h"
#include "store/shop/shop_popup.h"
#include "store/store_prefabs.h"
#include "tools/config-pack/pack_builder.h"
#include "uikit/ui_panel.h"
#include "uikit/ui_root.h"
#include "widgets/cards/card_prefabs.h"
#include "ui/items/item_prefabs.h"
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

// The shop as the player opens it: twelve goods of the mystical tab, each an
// item of its own, so every cell builds its card, name, price and count.
class ShopFixture {
 public:
  static constexpr int kGoods = 12;

  ShopFixture() {
    Prepare();
    CardPrefabs::Register();
    config_pack::PackBuilder builder;
    std::string items, sorts;
    for (int i = 1; i <= kGoods; ++i) {
      const std::string id = std::to_string(3000 + i);
      items += "row { ItemId: " + id + " ItemType: 2 ItemName: \"Goods " + id + "\" ItemColor: " +
               std::to_string(1 + i % 5) + " ItemRes: \"item_" + id + "\" }\n";
      sorts += "row { itemID: " + id + " itemPos: " + std::to_string(i) + " IsVipItem: 0 }\n";
    }
    std::string error;
    ok_ = config_pack::AddTableSource(builder, ConfigFile::item_config, items, &error) &&
          config_pack::AddTableSource(builder, ConfigFile::shop_sort_config, sorts, &error);
    if (ok_) builder.WriteTo(std::filesystem::path(engine::Application::streamingAssetsPath()) / kConfigFolderName, &error);
    ok_ = ok_ && bench::StartConfig({"ItemConfig", "ShopSortConfig"});
    if (!ok_) {
      error_ = error.empty() ? "config start-up failed" : error;
      return;
    }
    for (int i = 1; i <= kGoods; ++i) {
      module_shop::PBShopGoodsInfo& g = goods_.emplace_back();
      g.set_goods_id(i);
      g.set_goods_num_limit(5);
      g.set_goods_buy_num(i % 3);
      module_props::PBPropsInfo* price = g.mutable_goods_consume()->add_props_list();
      price->set_props_type(1);
      price->set_props_id(3);
      price->set_props_info_id(3);
      price->set_props_num(50 * i);
      module_props::PBPropsInfo* item = g.mutable_goods_props();
      item->set_props_type(2);
      item->set_props_id(3000 + i);
      item->set_props_info_id(3000 + i);
      item->set_props_num(1 + i % 4);
    }
    root_ = engine::GameObject::Create("UI Root");
    root_->AddComponent<uikit::UIRoot>();
    root_->AddComponent<uikit::UIPanel>();
    engine::GameObject* go =
        engine::Instantiate(engine::Resources::Load<engine::GameObject>(ShopPopup::kPath), root_->transform());
    player.StepFrame(0.033f);
    shop_ = go->GetComponent<ShopPopup>();
    if (!shop_) {
      ok_ = false;
      error_ = "the shop prefab has no shop popup";
      return;
    }
    // The goods reply the popup opens with, on the mystical tab.
    auto res = std::make_shared<module_shop::PBMsgShopGoodsRes>();
    res->set_tags_flag(static_cast<int>(ShopType::Mystical));
    for (const auto& g : goods_) *res->mutable_mystical_goods()->add_shop_goods() = g;
    auto bundle = std::make_shared<Bundle>();
    bundle->setValue("Info", res);
    shop_->initialize(bundle);
    player.StepFrame(0.033f);
  }

  ShopFixture(const ShopFixture&) = delete;
  ~ShopFixture() {
    if (root_) engine::Object::DestroyImmediate(root_);
    // The reveal below reads no tables: it finds none of these.
    DBProtoManager::clearInstance();
    ProtoManager::clearInstance();
    MainState::g_isProtoInited = false;
  }

  bool ok() const { return ok_; }
  const std::string& error() const { return error_; }
  ShopPopup* shop() const { return shop_; }
  const std::vector<module_shop::PBShopGoodsInfo>& goods() const { return goods_; }

  engine::Player player;

 private:
  // Its own temporary app folders: the config pack goes there, not into the working folder.
  engine::ScopedAppFolders folders_;
  bool ok_ = false;
  std::string error_;
  std::vector<module_shop::PBShopGoodsInfo> goods_;
  engine::GameObject* root_ = nullptr;
  ShopPopup* shop_ = nullptr;
};

// The frame after the tab's first two cells: the shop's own making of the next
// ten, each a copy of its cell filled by its goods (card, texts, tap), and the
// panel drawing them.
void BM_ShopCellsTenAFrame(benchmark::State& state) {
  ShopFixture f;
  if (!f.ok()) {
    state.SkipWithError(f.error().c_str());
    return;
  }
  size_t made = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // The last round's cells go now, so the timed frame does not pay for their removal.
    if (const auto* cells = f.shop()->cells(ShopType::Mystical))
      for (const auto& cell : *cells)
        if (cell) engine::Object::DestroyImmediate(cell->gameObject());
    // A refreshed mystical list: two cells at once, ten in the next frame.
    f.shop()->onRefreshShop(f.goods());
    state.ResumeTiming();
    f.player.StepFrame(0.033f);
    state.PauseTiming();
    const auto* cells = f.shop()->cells(ShopType::Mystical);
    made = cells ? cells->size() : 0;
    state.ResumeTiming();
  }
  state.counters["cells"] = static_cast<double>(made);
  if (made != ShopFixture::kGoods) state.SkipWithError("the frame did not make the ten cells");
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
