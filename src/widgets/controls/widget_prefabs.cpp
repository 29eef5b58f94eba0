/*
 * Builds the object trees of the tab, the two frames and the atlas label in code, and registers
 * each builder under the path of the class that uses it. The builders create a root, add the
 * component and fill its fields with the children they make. FrameParts does the shared work for
 * both frames, which then add their own pieces. Positions are measured from the frame's centre,
 * and depths run from the dimming mask at 0 up to the title's caption at 7.
 */
#include "widgets/controls/widget_prefabs.h"

#include "engine/box_collider.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "prefab_kit/prefab_kit.h"
#include "uikit/ui_label.h"
#include "uikit/ui_sprite.h"
#include "widgets/controls/frame_tpl.h"
#include "widgets/controls/tab_tool.h"
#include "widgets/render/render_texture_atlas.h"

namespace WidgetPrefabs {
namespace {

using engine::GameObject;

using prefab_kit::Child;
using prefab_kit::Tappable;

uikit::UISprite* Sprite(const char* name, GameObject* parent, const char* sprite, int w, int h, int depth) {
  return prefab_kit::Sprite(name, parent, {}, w, h, sprite, depth);
}

// A 24-point caption that takes the size of its text.
uikit::UILabel* Label(const char* name, GameObject* parent, int depth) {
  return prefab_kit::Label(name, parent, {},
                           {.fontSize = 24, .depth = depth, .overflow = prefab_kit::Overflow::ResizeFreely});
}

// A tab 120 x 50: the selected and the normal look, each with its caption.
GameObject* BuildTabTool() {
  GameObject* root = GameObject::Create("TabTool");
  auto* tool = root->AddComponent<TabTool>();
  GameObject* items = Child("items", root);
  // The tab stands beside the items object, not under it, so the items root starts empty.
  GameObject* item = Child("tab", root);
  Tappable(item, 120, 50);
  auto* tab = item->AddComponent<TabItem>();
  GameObject* on = Child("on", item);
  Sprite("bg", on, "tab_on", 120, 50, 1);
  tab->_nameOn = Label("name", on, 2);
  GameObject* off = Child("off", item);
  Sprite("bg", off, "tab_off", 120, 50, 1);
  tab->_nameOff = Label("name", off, 2);
  tab->_rootOn = on;
  tab->_rootOff = off;
  // A new tab starts with its normal look, as only one of the two may show at a time.
  on->SetActive(false);
  tool->_item = item;
  tool->_itemRoot = items->transform();
  return root;
}

// The parts both frames share: mask, background, title bar and close button.
template <class T>
T* FrameParts(GameObject* root, int width, int height) {
  auto* frame = root->AddComponent<T>();
  GameObject* mask = Child("mask", root);
  // At depth 0 the dimming lies behind all other parts, and it reaches far beyond a 500 x 400
  // frame. The tappable area below has the same size.
  Sprite("dim", mask, "mask_black", 2000, 2000, 0)->set_alpha(0.6f);
  Tappable(mask, 2000, 2000);
  frame->m_mask = mask;
  frame->_backGroundSpt = Sprite("bg", root, "frame_bg", width, height, 1);
  // The template keyword is required because the type of frame depends on T; without it the angle
  // bracket would be parsed as less-than.
  auto* body = frame->_backGroundSpt->gameObject()->template AddComponent<engine::BoxCollider>();
  body->size = {static_cast<float>(width), static_cast<float>(height), 0};
  frame->FrameBoxCollider = body;
  // This is 32 below the top edge: a height of 400 gives 200 - 32 = 168.
  GameObject* top = Child("top", root, {0, height * 0.5f - 32, 0});
  frame->_top = top->transform();
  // The title's plate lies over the scroll's roller, which shares its place.
  GameObject* bar = Child("title_bar", top);
  Sprite("bar_bg", bar, "frame_title", 260, 50, 6);
  frame->m_textTitle = Label("title", bar, 7);
  // Centred on the upper right corner, so part of the icon hangs over the frame's edge.
  GameObject* close = Child("btn_close", root, {width * 0.5f, height * 0.5f, 0});
  Sprite("icon", close, "btn_close", 60, 60, 6);
  Tappable(close, 60, 60);
  frame->m_btnClose = close;
  return frame;
}

GameObject* BuildRectFrame() {
  GameObject* root = GameObject::Create("RectFrame");
  auto* frame = FrameParts<RectFrame>(root, 500, 400);
  // The border is 14 larger than the background each way, so it stands out by 7 on every side.
  frame->_frameSpt = Sprite("frame", root, "frame_border", 514, 414, 2);
  return root;
}

GameObject* BuildScrollFrame() {
  GameObject* root = GameObject::Create("ScrollFrame");
  auto* frame = FrameParts<ScrollFrame>(root, 500, 400);
  // Minus half of the height of 400 passed above, which is the bottom edge; the two numbers must
  // change together.
  frame->_bottom = Child("bottom", root, {0, -200, 0})->transform();
  Sprite("roller", frame->_bottom->gameObject(), "scroll_roller", 540, 40, 5);
  // Needs the top object that FrameParts has made. Depth 5 keeps the roller over the background at
  // 1 and under the title plate at 6.
  Sprite("roller", frame->_top->gameObject(), "scroll_roller", 540, 40, 5);
  return root;
}

// The render-texture atlas's name labels: one line, its size and colour set per use.
GameObject* BuildAtlasLabel() {
  GameObject* root = GameObject::Create("UILabelPrefab");
  auto* label = root->AddComponent<uikit::UILabel>();
  label->SetDimensions(200, 30);
  label->set_fontSize(22);
  return root;
}

}  // namespace

void Register() {
  engine::Resources::RegisterPrefab(TabTool::kPrefabPath, BuildTabTool);
  engine::Resources::RegisterPrefab(RenderTextureAtlas::kLabelPrefab, BuildAtlasLabel);
  engine::Resources::RegisterPrefab(RectFrame::Path, BuildRectFrame);
  engine::Resources::RegisterPrefab(ScrollFrame::Path, BuildScrollFrame);
}

}  // namespace WidgetPrefabs
