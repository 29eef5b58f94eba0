#include "activity/festival/festival_prefabs.h"

#include <cmath>
#include <numbers>
#include <string>

#include "activity/festival/lucky_wheel.h"
#include "activity/hall/award_popup.h"
#include "engine/instantiate.h"
#include "engine/resources.h"
#include "ui/items/item_ctrl_base.h"
#include "ui/prefab_kit/prefab_kit.h"
#include "uikit/ui_panel.h"
#include "widgets/controls/button_common.h"

namespace FestivalPrefabs {

namespace {

using engine::GameObject;
using engine::Vector3;
using namespace prefab_kit;

constexpr LabelStyle kLine{.width = 520, .fontSize = 20, .depth = 8};
constexpr LabelStyle kCount{.width = 90, .fontSize = 16, .depth = 20};

uikit::UIPanel* Panel(GameObject* go, int depth) {
  auto* panel = go->AddComponent<uikit::UIPanel>();
  panel->set_depth(depth);
  return panel;
}

GameObject* Btn(const char* name, GameObject* parent, Vector3 pos, int w, int h, const char* caption) {
  GameObject* go = Button(name, parent, pos, w, h, "btn_common", 6, caption, {.width = w - 10, .fontSize = 20, .depth = 8});
  go->AddComponent<ButtonCommon>();
  return go;
}

// A page's root with its own panel and the background the hall names.
template <class Page>
Page* PageRoot(const char* name, GameObject*& root) {
  root = Child(name, nullptr);
  auto* page = root->AddComponent<Page>();
  page->_background1 = Texture("Background", root, {0, 0, 0}, 600, 600, 0);
  return page;
}

// The press-and-hold tip of an item, hidden until pressed.
ItemCtrlBaseTips* Tips(GameObject* parent) {
  auto* prefab = engine::Resources::Load<GameObject>(ItemCtrlBase::kTipsPrefab);
  if (!prefab) return nullptr;
  GameObject* tip = engine::Instantiate(prefab, parent->transform());
  tip->SetActive(false);
  return tip->GetComponent<ItemCtrlBaseTips>();
}

// ---- The lucky wheel

GameObject* BuildWheel() {
  GameObject* root = nullptr;
  auto* page = PageRoot<ActiveLuckyWheel>("ActiveLuckyWheel", root);
  page->_uiPanel = Panel(root, 0);
  GameObject* top = Child("Top", root);
  page->mTransTop = top->transform();
  page->mLabelEndTime = Label("EndTime", top, {0, 270, 0}, kLine);
  GameObject* wheel = Child("Wheel", root, {0, -10, 0});
  page->_contentPanel = Panel(wheel, 1);
  Sprite("Ring", wheel, {}, 520, 520, "wheel_ring", 1);
  // Position p stands at 90 + 30p degrees, so the keys the highlight walks
  // (the first fill puts key k at position 12 - k) go round clockwise.
  for (int p = 0; p < 12; ++p) {
    const double a = (90.0 + 30.0 * p) * std::numbers::pi / 180.0;
    page->mTransRoots.emplace_back(
        Child("Slot" + std::to_string(p), wheel, {static_cast<float>(205 * std::cos(a)), static_cast<float>(205 * std::sin(a)), 0})
            ->transform());
  }
  page->mButtonStar = Btn("Start", wheel, {0, 0, 0}, 150, 70, "Spin");
  page->mGoWord = Child("NextSpin", wheel, {0, 0, 0});
  Label("Caption", page->mGoWord.get(), {0, 20, 0}, {.width = 200, .fontSize = 18, .depth = 8}, "Next spin in");
  page->mLabelNextTime = Label("Time", page->mGoWord.get(), {0, -10, 0}, {.width = 200, .fontSize = 22, .depth = 8});
  page->mGoWord->SetActive(false);
  page->mLabelEndTip = Label("EndTip", wheel, {0, 0, 0}, {.width = 200, .fontSize = 20, .depth = 8}, "No spins left today");
  page->mLabelEndTip->gameObject()->SetActive(false);
  GameObject* times = Child("Spins", root, {0, -285, 0});
  Label("Caption", times, {-40, 0, 0}, {.width = 160, .fontSize = 20, .depth = 8}, "Spins left:");
  page->mLabelTimes = Label("Count", times, {60, 0, 0}, {.width = 60, .fontSize = 20, .depth = 8});

  GameObject* cell = Tappable(Child("WheelCell", root), 100, 100);
  auto* award = cell->AddComponent<LuckyWheelAward>();
  award->mGoUnOpen = Sprite("Frame", cell, {}, 104, 104, "cell_frame", 12)->gameObject();
  award->mGoOpen = Sprite("Lit", cell, {}, 112, 112, "cell_lit", 13)->gameObject();
  award->mGoOpen->SetActive(false);
  award->mLabelCount = Label("Count", cell, {0, -40, 0}, kCount);
  award->cTips = Tips(root);
  cell->SetActive(false);
  page->mGoAwardPrefab = cell;
  return root;
}

}  // namespace

void Register() {
  const auto page = [](AwardType type, engine::Resources::PrefabFactory factory) {
    engine::Resources::RegisterPrefab(std::string(AwardPopup::kTemplatePrefix) + AwardConfig::getAwardTemplateName(type),
                                      std::move(factory));
  };
  page(AwardType::LuckyWheel, BuildWheel);
}

}  // namespace FestivalPrefabs
