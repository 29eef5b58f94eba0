// The win screen's prefab: the title scroll with its stars, the experience
// area with the role's bar and the hero slots, the drop strip, the buttons and
// the full-screen tap area.
#include "battle_view/battle_win_popup.h"
#include "battle_view/hud/battle_hud_atlas.h"
#include "battle_view/result_prefab_parts.h"
#include "engine/box_collider.h"
#include "engine/resources.h"
#include "prefab_kit/prefab_kit.h"
#include "uikit/ui_panel.h"
#include "widgets/controls/ui_sprite_mirror.h"

using namespace prefab_kit;
using namespace result_prefab;
using engine::GameObject;
using engine::Vector3;

namespace result_prefab {

ExperienceBar* Bar(GameObject* parent, Vector3 pos, int width, const char* name) {
  GameObject* go = Child(name, parent, pos);
  Sprite("Background", go, {0, 0, 0}, width, 12, "bar_exp_bg", 6);
  uikit::UISprite* fill = Sprite("Bar", go, {static_cast<float>(-width) / 2, 0, 0}, width, 12, "bar_exp", 7);
  fill->set_pivot(uikit::Pivot::Left);
  // The pivot change keeps the old rectangle; the bar starts at the background's left edge.
  fill->transform()->set_localPosition({static_cast<float>(-width) / 2, 0, 0});
  auto* bar = go->AddComponent<ExperienceBar>();
  bar->mode = ExperienceBar::Mode::Dimensions;
  bar->bar = fill;
  bar->valueMin = 0;
  bar->valueMax = static_cast<float>(width);
  return bar;
}

BattleWinHeroItem* HeroSlot(GameObject* parent, Vector3 pos) {
  GameObject* go = Tappable(Sprite("HeroItem", parent, pos, 84, 84, "slot_bg", 3)->gameObject(), 84, 84);
  auto* item = go->AddComponent<BattleWinHeroItem>();
  GameObject* normal = Child("Normal", go);
  item->textLevel = Label("Level", normal, {-20, 30, 0}, {.width = 40, .fontSize = 16, .depth = 12});
  item->textAddExp = Label("AddExp", normal, {0, -62, 0}, {.width = 84, .fontSize = 16, .depth = 12});
  item->expBar = Bar(normal, {0, -48, 0}, 80, "ExpBar");
  item->tagLevelup = Sprite("LevelUp", go, {0, 50, 0}, 60, 20, "tag_levelup", 13)->gameObject();
  item->tagLevelup->SetActive(false);
  item->normals = {normal};
  // The empty slot's marks lie over the card it shows (its widgets from depth 5 up).
  item->lock1s = {Sprite("Open", go, {0, 0, 0}, 84, 84, "slot_empty", 4)->gameObject()};
  item->lock2s = {Sprite("Add", go, {0, 0, 0}, 32, 32, "slot_add", 12)->gameObject()};
  // The lock in the upper half, above the level that opens the slot.
  item->lock3s = {Sprite("Lock", go, {0, 16, 0}, 32, 38, "slot_lock", 12)->gameObject()};
  // Two lines at most inside the slot's lower half: a longer text shrinks.
  item->textUnlockLevel = Label("UnlockLevel", go, {0, -22, 0},
                                {.width = 80, .height = 36, .fontSize = 14, .depth = 13, .overflow = Overflow::ShrinkContent});
  return item;
}

}  // namespace result_prefab

namespace {

BattleWinDropItem* DropCell(GameObject* parent) {
  GameObject* go = Tappable(Child("DropItem", parent), 100, 100);
  // The strip places a cell by its left edge; the card sits at its middle.
  go->GetComponent<engine::BoxCollider>()->center = {50, 0, 0};
  auto* item = go->AddComponent<BattleWinDropItem>();
  item->width = 100;
  item->textAmount = Label("Amount", go, {50, -40, 0}, {.width = 90, .fontSize = 16, .depth = 14});
  return item;
}

}  // namespace

void BattleWinPopup::RegisterPrefab() {
  engine::Resources::RegisterPrefab(kPath, [] {
    GameObject* root = GameObject::Create("BattleWinPopup");
    root->AddComponent<uikit::UIPanel>()->set_depth(40);
    auto* popup = root->AddComponent<BattleWinPopup>();
    Tappable(Sprite("mask", root, {0, 0, 0}, 640, 960, "mask_black", 0)->gameObject(), 640, 960);
    GameObject* offset = Child("Offset", root);

    // Title: the scroll paper opening, the word revealed by its clipping, the stars.
    GameObject* titleGo = Child("TittleGo", Child("Title", offset, {0, 0, 0}));
    GameObject* titleRoot = Child("Root", titleGo);
    auto* paper = Child("Paper", titleRoot)->AddComponent<UISpriteMirror>();
    paper->set_spriteName("juanzhou_di");
    paper->SetDimensions(40, 90);
    paper->set_depth(2);
    popup->_juanzhou_di = paper->gameObject();
    auto* clip = Child("WordCliping", titleRoot)->AddComponent<uikit::UIPanel>();
    clip->set_depth(41);
    clip->set_clipping(uikit::UIPanel::Clipping::SoftClip);
    clip->set_baseClipRegion(engine::Vector4(0, 0, 0, 90));
    popup->_juanzhou_cliping = clip;
    Sprite("Title", clip->gameObject(), {0, 0, 0}, 200, 70, "txt_shengli", 3);
    popup->starPrefab = Sprite("Star", titleRoot, {0, 0, 0}, 56, 56, "icon_star", 5)->gameObject();
    popup->starsRotationZ = {12, 0, -12};
    popup->starsPositions = {Vector3(-80, 60, 0), Vector3(0, 76, 0), Vector3(80, 60, 0)};
    popup->faceAni = Sprite("FaceAni", titleRoot, {0, 0, 0}, 300, 120, "title_glow", 1)->gameObject();
    popup->faceAni->SetActive(false);
    Child("face_wq_6", offset, {0, 280, 0});

    // The verdict line and the blinking prompt.
    GameObject* labels = Child("LabelGo", offset, {0, 170, 0});
    popup->m_TeamDeadTip = Label("TeamDeadTip", labels, {0, 0, 0}, {.width = 400, .fontSize = 22, .depth = 8});
    Label("ScreeGo", labels, {0, -420, 0}, {.width = 400, .fontSize = 18, .depth = 8})->set_text("");

    // The rounds or damage line.
    GameObject* count = Child("HitOrRound", offset, {0, 130, 0});
    popup->m_HitOrRoundRoot = count;
    popup->m_HOR_Front = Label("Front", count, {-100, 0, 0}, {.width = 200, .depth = 8});
    popup->m_HOR_Front->set_overflowMethod(uikit::UILabel::Overflow::ResizeFreely);
    popup->m_HitOrRoundLabel = Label("Number", count, {0, 0, 0}, {.width = 120, .depth = 8});
    popup->m_HitOrRoundLabel->set_overflowMethod(uikit::UILabel::Overflow::ResizeFreely);
    popup->m_HOR_Back = Label("Back", count, {100, 0, 0}, {.width = 200, .depth = 8});
    popup->m_HOR_Back->set_overflowMethod(uikit::UILabel::Overflow::ResizeFreely);

    // The experience area slides in from the right.
    GameObject* exp = Child("PanelExp", offset, {640, 40, 0});
    popup->panelExp = exp;
    ExperienceBar* role = Bar(exp, {0, 60, 0}, 300, "RoleExp");
    Label("Level", role->gameObject(), {-200, 0, 0}, {.width = 100, .fontSize = 18, .depth = 8});
    role->gameObject()->SetActive(false);
    popup->expBar = role;
    popup->heroPrefab = HeroSlot(exp, {0, -40, 0});

    // The lower part: drops and buttons, faded in.
    auto* sub = Child("SubPanel", offset)->AddComponent<uikit::UIPanel>();
    sub->set_depth(42);
    popup->subPanel = sub;
    GameObject* dropsRoot = Child("DropItemsRoot", sub->gameObject(), {0, -180, 0});
    auto* canvas = Child("DropCanvas", dropsRoot)->AddComponent<uikit::UIPanel>();
    canvas->set_depth(43);
    canvas->set_clipping(uikit::UIPanel::Clipping::SoftClip);
    canvas->set_baseClipRegion(engine::Vector4(0, 0, 500, 110));
    popup->dropCanvas = canvas;
    Tappable(Child("DropItemsRoot_dragarea", dropsRoot), 500, 110);
    popup->dropPrefab = DropCell(canvas->gameObject());
    popup->buttonDropPrevious = Tappable(Sprite("Previous", dropsRoot, {-280, 0, 0}, 40, 60, "btn_arrow_left", 4)->gameObject(), 40, 60);
    popup->buttonDropNext = Tappable(Sprite("Next", dropsRoot, {280, 0, 0}, 40, 60, "btn_arrow_right", 4)->gameObject(), 40, 60);
    popup->m_BattleNoDrops = Label("NoDrops", dropsRoot, {0, 0, 0}, {.width = 300, .depth = 8})->gameObject();
    popup->m_BattleNoDrops->GetComponent<uikit::UILabel>()->set_text("-");
    popup->m_BattleNoDrops->SetActive(false);
    popup->buttonOK = Tappable(Sprite("ButtonOK", sub->gameObject(), {-120, -330, 0}, 160, 60, "btn_ok", 4)->gameObject(), 160, 60);
    popup->buttonEnterAgain =
        Tappable(Sprite("ButtonEnterAgain", sub->gameObject(), {120, -330, 0}, 160, 60, "btn_again", 4)->gameObject(), 160, 60);
    battle_hud::Dress(root, battle_hud::Atlas());
    return root;
  });
}
