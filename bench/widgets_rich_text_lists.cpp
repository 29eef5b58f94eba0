// What chat and list screens wait for:
// - a 200-character chat line with five emoticons wrapped into a 300-unit
//   bubble and printed (goal: under 50 us);
// - a grid list of 200 cells scrolled one screen per frame, with the panel
//   placing the moved cells again (goal: no allocation per frame).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "allocation_counter.h"
#include "engine/box_collider.h"
#include "engine/font.h"
#include "engine/game_object.h"
#include "engine/material.h"
#include "engine/player.h"
#include "engine/screen.h"
#include "engine/shader.h"
#include "engine/texture.h"
#include "uikit/ui_atlas.h"
#include "uikit/ui_camera.h"
#include "uikit/ui_panel.h"
#include "uikit/ui_root.h"
#include "uikit/ui_sprite.h"
#include "widgets/lists/grid_list.h"
#include "widgets/richtext/rich_text.h"

namespace {

// Makes an atlas of one sprite at the texture's top left corner. The sprite must fit the 256 x 256
// texture.
uikit::UIAtlas* MakeAtlas(const char* sprite, int w, int h) {
  auto* atlas = engine::GameObject::Create("Atlas")->AddComponent<uikit::UIAtlas>();
  auto* mat = engine::Material::Create(engine::Shader::Find("Unlit/Transparent Colored"));
  mat->set_mainTexture(engine::Texture2D::Create(256, 256));
  atlas->set_spriteMaterial(mat);
  atlas->AddSprite(uikit::UISpriteData(sprite, 0, 0, w, h));
  return atlas;
}

// About 200 characters: words, colour codes and five emoticons.
std::string ChatLine() {
  std::string line = "[ffcc00]Lv.52 Consort[-] says:";
  const char* words[] = {"the", "garden", "banquet", "starts", "at", "dusk", "bring", "your", "best", "poem"};
  int w = 0;
  int faces = 0;
  // The head is 30 characters long, so the first blank makes 31 and a face follows at once. The
  // others come at the first word break past 60, 90, 120 and 150. The words stop at 199, and one
  // "!" brings the line to exactly 200.
  while (line.size() < 196) {
    line += ' ';
    if (line.size() > static_cast<size_t>(30 * (faces + 1)) && faces < 5) {
      line += "#smile#";
      ++faces;
    } else {
      line += words[w++ % 10];
    }
  }
  while (faces++ < 5) line += " #smile#";
  while (line.size() < 200) line += '!';
  return line;
}

// Times the settings, the wrapping and the printing together. The output vectors and the wrapped
// string live outside the loop, and clear() keeps a vector's capacity, so after the first pass
// their growth is not part of the time.
void BM_ChatLineWrapAndPrint(benchmark::State& state) {
  engine::Player player;
  engine::Font* font = engine::Font::Create("chat", 24);
  uikit::UIAtlas* faces = MakeAtlas("smile", 40, 40);
  const std::string line = ChatLine();
  std::vector<engine::Vector3> verts;
  std::vector<engine::Vector2> uvs;
  std::vector<engine::Color> cols;
  std::string wrapped;
  size_t emoticons = 0;
  for (auto _ : state) {
    // The settings are static members shared by WrapText and Print, which take none of them as
    // arguments. They are set before Update, and Update runs before the wrapping.
    RichText::dynamicFont = font;
    RichText::faceAtlas = faces;
    RichText::fontSize = 24;
    RichText::encoding = true;
    RichText::rectWidth = 300;
    // Far more than 200 characters need, so the width alone decides where the lines break.
    RichText::rectHeight = 1000000;
    RichText::Update();
    RichText::WrapText(line, wrapped);
    verts.clear();
    uvs.clear();
    cols.clear();
    std::vector<FaceSyn> placed = RichText::Print(wrapped, &verts, &uvs, &cols);
    emoticons = placed.size();
    // Keeps the compiler from dropping the printed vertices as unused.
    benchmark::DoNotOptimize(verts.data());
  }
  state.counters["chars"] = static_cast<double>(line.size());
  state.counters["emoticons"] = static_cast<double>(emoticons);
  state.counters["quads"] = static_cast<double>(verts.size() / 4);
  // The static settings outlive this function and still point at the font and atlas made here, so
  // they are put back before it ends.
  RichText::ResetSettings();
}
BENCHMARK(BM_ChatLineWrapAndPrint)->Unit(benchmark::kMicrosecond);

// Each item is 100 x 80. With the gap of 10 given to the list a row takes 90, and 200 items in 4
// columns make 50 rows.
struct CellData : GridListItemDataBase {
  CellData() { ItemSize = {100, 80}; }
};
using CellPtr = std::shared_ptr<CellData>;

class Cell : public GridListItem<CellPtr> {};

void BM_GridListScrolledAScreenPerFrame(benchmark::State& state) {
  engine::Player player;
  engine::Screen::SetResolution(640, 960);
  auto* root = engine::GameObject::Create("UI Root");
  root->AddComponent<uikit::UIRoot>()->manualHeight = 960;
  engine::GameObject::Create("Camera", root->transform())->AddComponent<uikit::UICamera>();
  auto* panel = engine::GameObject::Create("Panel", root->transform())->AddComponent<uikit::UIPanel>();
  panel->set_clipping(uikit::UIPanel::Clipping::SoftClip);
  panel->set_baseClipRegion({0, 0, 600, 800});
  uikit::UIAtlas* atlas = MakeAtlas("cell", 100, 80);

  auto* proto = engine::GameObject::Create("cell", panel->transform());
  auto* sprite = proto->AddComponent<uikit::UISprite>();
  sprite->set_atlas(atlas);
  sprite->set_spriteName("cell");
  sprite->SetDimensions(100, 80);
  proto->AddComponent<engine::BoxCollider>()->size = {100, 80, 0};
  auto* cell = proto->AddComponent<Cell>();
  // The prototype is switched off once it is complete; setList takes it as the pattern for the
  // cells.
  proto->SetActive(false);

  GridList* list = GridList::create(panel, GridList::eDirection::Vertical, 4, 10);
  list->animate = false;
  std::vector<CellPtr> datas;
  for (int i = 0; i < 200; ++i) datas.push_back(std::make_shared<CellData>());
  list->setList<CellPtr>(cell, datas, 0);
  // Three frames settle the list before the loop, so the work of its first placing is not counted
  // as a cost of scrolling.
  player.RunFrames(3, 1 / 30.0f);

  // 50 rows of 90: the content is 4500 high; one screen is 800.
  float y = 0;
  long allocations = 0;
  long frames = 0;
  for (auto _ : state) {
    // The offset runs 800, 1600, 2400, 3200, and then 4000 is past 3600 and becomes 0. The cycle
    // is five frames, the last a jump back over the whole list.
    y += 800;
    if (y > 3600) y = 0;
    list->canvas->set_localPosition({0, y, -2});
    // The count is taken around StepFrame alone, so allocations made while moving the canvas stay
    // out of it, although that move is part of the time.
    const long before = bench::AllocationCount();
    player.StepFrame(1 / 30.0f);
    allocations += bench::AllocationCount() - before;
    ++frames;
  }
  state.counters["cells"] = static_cast<double>(list->mItems.size());
  // Guards the division when the loop ran no frame.
  state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0;
}
BENCHMARK(BM_GridListScrolledAScreenPerFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
