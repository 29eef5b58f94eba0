// The sweep results' prefab: the frame's parent, the clipped list with its
// row template, the hero slot template, the item bubble and the tap areas
// above and below the list.
#include "battle_view/battle_sweep_result_popup.h"
#include "battle_view/result_prefab_parts.h"
#include "prefab_kit/prefab_kit.h"
#include "engine/resources.h"

using namespace prefab_kit;
using namespace result_prefab;
using engine::GameObject;

namespace {

GameObject* DropCellNew(GameObject* parent) {
  GameObject* go = Tappable(Child("DropCell", parent), 80, 80);
  auto* cell = go->AddComponent<BattleWinDropItemNew>();
  cell->m_cardParent = Child("Card", go)->transform();
  cell->m_textAmount = Label("Amount", go, {20, -30, 0}, {.width = 60, .fontSize = 14, .depth = 14});
  // One line under the card: a longer name shrinks rather than running into the line below.
  cell->m_textName = Label("Name", go, {0, -46, 0},
                           {.width = 92, .height = 18, .fontSize = 14, .depth = 14, .overflow = Overflow::ShrinkContent});
  go->SetActive(false);
  return go;
}

BattleSweepListItem* SweepRow(GameObject* parent) {
  GameObject* go = Child("SweepRow", parent);
  auto* row = go->AddComponent<BattleSweepListItem>();
  // The backgrounds grow downwards with the drops' lines, from their top edges.
  for (auto [field, name, top, w, h, sprite, depth] :
       {std::tuple{&row->m_bigBg, "BigBg", 40.0f, 500, 200, "sweep_row_bg", 2},
        std::tuple{&row->m_smallBg, "SmallBg", -25.0f, 480, 110, "sweep_row_inner", 3}}) {
    uikit::UISprite* bg = Sprite(name, go, {}, w, h, sprite, depth);
    bg->set_pivot(uikit::Pivot::Top);
    bg->transform()->set_localPosition({0, top, 0});
    *field = bg->gameObject();
  }
  row->textSweep = Label("Title", go, {-150, 24, 0}, {.width = 200});
  Label("ExpName", go, {20, 24, 0}, {.width = 60, .fontSize = 16}, "EXP");
  row->m_textExp = Label("Exp", go, {80, 24, 0}, {.width = 80, .fontSize = 16});
  GameObject* silver = Child("SilverLine", go, {180, 24, 0});
  Sprite("Icon", silver, {-30, 0, 0}, 24, 24, "icon_silver", 6);
  row->m_textSilver = Label("Silver", silver, {20, 0, 0}, {.width = 80, .fontSize = 16});
  row->m_labelTip = Label("EmptyTip", go, {0, -60, 0}, {.width = 300, .fontSize = 18});
  row->m_labelTip->gameObject()->SetActive(false);
  GameObject* drops = Child("Drops", go, {-192, -50, 0});
  row->m_dropsParent = drops->transform();
  row->m_dropPrefab = DropCellNew(go);
  return row;
}

}  // namespace

void BattleSweepResultPopup::RegisterPrefab() {
  engine::Resources::RegisterPrefab(kPath, [] {
    GameObject* root = GameObject::Create("BattleSweepResultPopup");
    root->AddComponent<uikit::UIPanel>()->set_depth(40);
    auto* popup = root->AddComponent<BattleSweepResultPopup>();
    // The frame (kFrameWidth x kFrameHeight) holds the rows under its title (its plate reaches
    // down to 373) and the six hero slots under them; the tap areas lie along its top and bottom edges.
    Child("Center", root);
    popup->_tops = Child("Tops", root, {0, 300, 0})->transform();
    popup->_bottoms = Child("Bottoms", root, {0, -300, 0})->transform();
    popup->_topCollider = Tappable(Child("TopCollider", root, {0, 380, 0}), 540, 60);
    popup->_bottomCollider = Tappable(Child("BottomCollider", root, {0, -400, 0}), 540, 60);
    // The first row stands at the list's origin, its top under the clip's top edge.
    auto* canvas = Child("ListCanvas", root, {0, 300, 0})->AddComponent<uikit::UIPanel>();
    canvas->set_depth(41);
    canvas->set_clipping(uikit::UIPanel::Clipping::SoftClip);
    canvas->set_baseClipRegion(engine::Vector4(0, -230, 520, 560));
    popup->_canvas = canvas;
    popup->_swapListItemPrefab = SweepRow(canvas->gameObject());
    GameObject* heroes = Child("Heroes", root, {0, -290, 0});
    popup->_heroItemPrefab = HeroSlot(heroes, {0, 0, 0});
    popup->_itemBubble = Sprite("ItemBubble", root, {0, 0, 0}, 220, 120, "bubble_bg", 30)->gameObject();
    return root;
  });
}
