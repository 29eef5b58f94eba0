/*
 * Builds the object trees of the item widgets in code and registers each builder under a resource
 * path. Small helpers create a child at a local position and give it a sprite, label or collider,
 * and one template adds the same basic parts to the plain slot and to the bubble. The reward
 * strip's builder loads the slot and the bubble by path, so both have to be registered by the time
 * it runs. Create then hands out copies of whatever is registered.
 */
#include "ui/items/item_prefabs.h"

#include "engine/box_collider.h"
#include "engine/debug.h"
#include "engine/game_object.h"
#include "engine/instantiate.h"
#include "engine/resources.h"
#include "uikit/ui_label.h"
#include "uikit/ui_panel.h"
#include "uikit/ui_sprite.h"
#include "ui/items/reward_ctrl.h"

namespace ItemPrefabs {
namespace {

using engine::GameObject;
using engine::Vector3;

// Builds one prefab's objects under its root.
struct Parts {
  GameObject* at(const char* name, GameObject* parent, Vector3 pos) const {
    GameObject* go = GameObject::Create(name, parent->transform());
    go->transform()->set_localPosition(pos);
    return go;
  }
  uikit::UISprite* sprite(const char* name, GameObject* parent, Vector3 pos, const char* art, int w, int h,
                          int depth) const {
    auto* s = at(name, parent, pos)->AddComponent<uikit::UISprite>();
    s->set_spriteName(art);
    s->SetDimensions(w, h);
    s->set_depth(depth);
    return s;
  }
  // The width is fixed and the height follows the text, so a long text wraps downwards.
  // ItemCtrlBaseTips::setItemID depends on this when it measures the description.
  uikit::UILabel* text(const char* name, GameObject* parent, Vector3 pos, int width, int size, int depth) const {
    auto* l = at(name, parent, pos)->AddComponent<uikit::UILabel>();
    l->set_overflowMethod(uikit::UILabel::Overflow::ResizeHeight);
    l->set_width(width);
    l->set_fontSize(size);
    l->set_depth(depth);
    return l;
  }
  GameObject* touch(GameObject* go, int w, int h) const {
    go->AddComponent<engine::BoxCollider>()->size = {static_cast<float>(w), static_cast<float>(h), 0};
    return go;
  }
};

// The parts every slot has; the card goes where "Item" is.
template <class Ctrl>
Ctrl* SlotParts(GameObject* root) {
  const Parts p;
  auto* ctrl = root->AddComponent<Ctrl>();
  // An empty marker: the control copies its parent and local position to the card, which thus
  // lands at {0, 10, 0} under the root.
  ctrl->_objItem = p.at("Item", root, {0, 10, 0});
  ctrl->_labelName = p.text("Name", root, {0, -52, 0}, 120, 18, 14);
  // The name at 14, the badge at 15 and its text at 16 lie above the card's lowest depth of 11.
  GameObject* number = p.sprite("Number", root, {32, -22, 0}, "num_bg", 50, 24, 15)->gameObject();
  ctrl->_laberNumber = p.text("Text", number, {0, 0, 0}, 50, 16, 16);
  // Hidden from the start to agree with the control's default count of 1, for which no badge is
  // shown.
  number->SetActive(false);
  ctrl->_number = number;
  GameObject* soul = p.sprite("Soul", root, {-32, 42, 0}, "icon_soul", 28, 28, 15)->gameObject();
  soul->SetActive(false);
  ctrl->_soul = soul;
  return ctrl;
}

GameObject* BuildSlot() {
  GameObject* root = GameObject::Create("ItemSlot");
  // The collider sits on the root, the same object as the control, so touch messages arrive where
  // OnPress and OnDrag are registered.
  Parts().touch(root, 110, 110);
  SlotParts<ItemCtrlBase>(root);
  return root;
}

// The bubble: its card at the top left, the description below it; the
// background's bottom edge follows the text.
GameObject* BuildBubble() {
  const Parts p;
  GameObject* root = GameObject::Create("ItemTipsNode");
  auto* bubble = SlotParts<ItemCtrlBaseTips>(root);
  auto* bg = p.sprite("Background", root, {0, 60, 0}, "tip_bg", 280, 150, 10);
  bg->set_pivot(uikit::Pivot::Top);
  bubble->_background = bg;
  bubble->_line = p.sprite("Line", root, {0, 0, 0}, "tip_line", 260, 2, 12);
  bubble->_tops = p.at("Tops", root, {0, 60, 0});
  bubble->_bottoms = p.at("Bottoms", root, {0, -90, 0});
  bubble->_textLevel = p.text("Level", root, {60, 30, 0}, 120, 18, 13);
  // A width of 250 inside the 280 wide background leaves 15 on each side.
  auto* desc = p.text("Desc", root, {0, -10, 0}, 250, 18, 13);
  desc->set_pivot(uikit::Pivot::Top);
  bubble->_textDesc = desc;
  return root;
}

// A strip of five slots' width, clipped; its template slot hidden until filled.
GameObject* BuildRewardStrip() {
  const Parts p;
  GameObject* root = GameObject::Create("RewardCtrl");
  auto* strip = root->AddComponent<RewardCtrl>();
  auto* panel = root->AddComponent<uikit::UIPanel>();
  panel->set_clipping(uikit::UIPanel::Clipping::SoftClip);
  // The width of 650 is five slots at a step of 130.
  panel->set_baseClipRegion({0, 0, 650, 150});
  strip->_panel = panel;
  // The slots hang from this row and not from the root, so moving the row shifts them all while
  // clip region and buttons stay put.
  GameObject* row = p.at("Row", root, {0, 0, 0});
  strip->_dragRoot = row;
  auto* slot = engine::Instantiate(engine::Resources::Load<GameObject>(kItemSlot), row->transform());
  slot->set_name("Slot");
  // The template is only a pattern for copies, so it stays inactive and must not be counted among
  // the filled slots.
  slot->SetActive(false);
  strip->_itemPerfab = slot->GetComponent<ItemCtrlBase>();
  auto* bubble = engine::Instantiate(engine::Resources::Load<GameObject>(ItemCtrlBase::kTipsPrefab), root->transform());
  bubble->set_name("Bubble");
  bubble->SetActive(false);
  strip->_itemTipPerfab = bubble->GetComponent<ItemCtrlBaseTips>();
  // The arrow reaches from -320 to -280, just inside the clip edge at -325, and its collider has
  // the size of its art.
  strip->_buttonPre = p.touch(p.sprite("Pre", root, {-300, 0, 0}, "btn_arrow_left", 40, 60, 20)->gameObject(), 40, 60);
  strip->_buttonNext = p.touch(p.sprite("Next", root, {300, 0, 0}, "btn_arrow_right", 40, 60, 20)->gameObject(), 40, 60);
  return root;
}

GameObject* BuildTalkPop() {
  const Parts p;
  GameObject* root = GameObject::Create("TalkPop");
  auto* pop = root->AddComponent<TalkPop>();
  pop->_spriteBKGround = p.sprite("Background", root, {0, 0, 0}, "talk_bg", 240, 90, 1);
  pop->_spriteSpeak = p.sprite("Speak", root, {-80, -55, 0}, "talk_arrow", 30, 24, 2);
  pop->_talkText = p.text("Text", root, {0, 0, 0}, 210, 20, 3);
  return root;
}

}  // namespace

// Slot and bubble are registered ahead of the strip, whose builder loads both.
void Register() {
  engine::Resources::RegisterPrefab(kItemSlot, BuildSlot);
  engine::Resources::RegisterPrefab(ItemCtrlBase::kTipsPrefab, BuildBubble);
  engine::Resources::RegisterPrefab(kRewardCtrl, BuildRewardStrip);
  engine::Resources::RegisterPrefab(kTalkPop, BuildTalkPop);
}

// The result is null for an unregistered path, so callers check it before they ask for a
// component.
GameObject* Create(const char* path, engine::Transform* parent) {
  auto* prefab = engine::Resources::Load<GameObject>(path);
  if (!prefab) {
    engine::Debug::LogError(std::string("no prefab ") + path);
    return nullptr;
  }
  return engine::Instantiate(prefab, parent);
}

}  // namespace ItemPrefabs
