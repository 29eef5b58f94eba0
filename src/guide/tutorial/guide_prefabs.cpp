#include <vector>

#include "engine/box_collider.h"
#include "engine/game_object.h"
#include "engine/material.h"
#include "engine/resources.h"
#include "engine/shader.h"
#include "engine/texture.h"
#include "engine/transform.h"
#include "guide/tutorial/guide_jump_view.h"
#include "guide/tutorial/guide_manager.h"
#include "guide/tutorial/guide_view.h"
#include "prefab_kit/prefab_kit.h"
#include "uikit/ui_atlas.h"
#include "uikit/ui_label.h"
#include "uikit/ui_panel.h"
#include "uikit/ui_sprite.h"
#include "uikit/ui_texture.h"
#include "widgets/controls/focus_sprite.h"

namespace {

using prefab_kit::Button;
using prefab_kit::Child;
using prefab_kit::Label;
using prefab_kit::Mask;
using prefab_kit::OneLine;
using prefab_kit::Sprite;
using prefab_kit::Texture;

// The dark layer's picture: a ring of white texels (the darkened area, tinted by the layer's
// colour) around clear ones (the hole).
uikit::UIAtlas* FocusAtlas() {
  static engine::Ref<uikit::UIAtlas> atlas;
  if (atlas) return atlas.get();
  engine::GameObject* go = engine::GameObject::Create("GuideFocusAtlas");
  engine::Object::DontDestroyOnLoad(go);
  atlas = go->AddComponent<uikit::UIAtlas>();
  constexpr int kSize = 32;
  constexpr int kRing = 3;  // the layer is cut from the outer two texels; the third edges the hole
  std::vector<engine::Color> pixels(kSize * kSize, engine::Color::clear());
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x)
      if (x < kRing || y < kRing || x >= kSize - kRing || y >= kSize - kRing)
        pixels[static_cast<size_t>(y * kSize + x)] = engine::Color::white();
  engine::Texture2D* tex = engine::Texture2D::Create(kSize, kSize);
  tex->set_name("guide_focus");
  tex->SetPixels(pixels);
  tex->Apply();
  engine::Object::DontDestroyOnLoad(tex);
  auto* mat = engine::Material::Create(engine::Shader::Find("Unlit/Transparent Colored"));
  mat->set_name("guide_focus");
  mat->set_mainTexture(tex);
  atlas->set_spriteMaterial(mat);
  atlas->AddSprite(uikit::UISpriteData("guide_focus", 0, 0, kSize, kSize));
  return atlas.get();
}

// The view is laid out from the guide manager's origin, the lower-left corner of a 640 x 1140 layout.
engine::GameObject* BuildGuideView() {
  auto* root = engine::GameObject::Create("GuideView");
  // Over every screen and popup.
  root->AddComponent<uikit::UIPanel>()->set_depth(900);
  auto* view = root->AddComponent<GuideView>();
  Child("Center", root);
  auto* focus = Child("Focus", root);
  // Its box, which each step turns on, has no size: the press box laid over the target takes the
  // taps, not a pixel at the target's middle.
  auto* focusBox = focus->AddComponent<engine::BoxCollider>();
  focusBox->size = engine::Vector3::zero();
  focusBox->enabled = false;
  auto* focusFrame = Child("FocusFrame", root);
  focusFrame->AddComponent<engine::BoxCollider>()->enabled = false;
  // Takes every press while shown; its sprite darkens the screen for a talk.
  auto* maskSprite = Sprite("ScreenMask", root, {320, 570, 0}, 2000, 2000, "guide_mask", 1);
  maskSprite->set_color(engine::Color(0, 0, 0, 1));
  engine::GameObject* screenMask = prefab_kit::Tappable(maskSprite->gameObject(), 2000, 2000);
  // The dark layer with its hole around the target.
  auto* holeObject = Child("FocusSprite", root);
  auto* hole = holeObject->AddComponent<FocusSprite>();
  hole->mAtlas = FocusAtlas();
  hole->mSpriteName = "guide_focus";
  hole->SetDimensions(4000, 4000);
  hole->set_color(engine::Color(0, 0, 0, 0.7f));
  hole->set_depth(2);
  hole->set_FocusRect(engine::Rect(-10000, -10000, 240, 240));
  // The marker goes on the target; the hand points at it from below right (mirrored at the right edge).
  auto* marker = Child("ClickEffect", root);
  Sprite("Ring", marker, {0, 0, 0}, 120, 120, "guide_click_ring", 4);
  auto* hand = Sprite("Hand", marker, {0, 0, 0}, 80, 80, "guide_hand", 6)->gameObject();
  Sprite("Finger", hand, {30, -40, 0}, 70, 90, "guide_finger", 7);
  auto* drag = Child("DragEffect", root);
  Sprite("Finger", drag, {0, 0, 0}, 80, 80, "guide_hand", 6);
  auto* stay = Mask("StayLock", root, 7);
  stay->transform()->set_localPosition({320, 570, 0});
  // Laid over the target: its taps reach the target through the guide.
  auto* press = Child("PressBox", root);
  press->AddComponent<engine::BoxCollider>()->enabled = false;
  // On the right edge above the middle, clear of the screens' top bars on the smallest screen
  // (960 high, centred in the layout); over the talk box's corner when the box is placed there.
  auto* skip = Button("Skip", root, {570, 700, 0}, 120, 50, "guide_skip", 13, "Skip", OneLine(100, 14, 22));
  // The box stands on the node's point: placed above a target (its point 100 over the
  // target's centre) or below it (300 under), it stays clear of a target up to 200 high.
  auto* talk = Child("TalkNode", root, {320, 170, 0});
  auto* talkView = talk->AddComponent<GuideTalkNodeView>();
  auto* node = Child("Node", talk);
  Sprite("Box", node, {40, 80, 0}, 480, 150, "guide_talk_box", 10);
  auto* picture = Texture("LiuZhu", node, {-210, 120, 0}, 150, 220, 11);
  auto* words = Label("Words", node, {70, 80, 0}, {.width = 380, .fontSize = 24, .depth = 12});
  talkView->m_node = engine::Ref<engine::Transform>(node->transform());
  talkView->m_talkWords = engine::Ref<uikit::UILabel>(words);
  talkView->m_liuzhu = engine::Ref<uikit::UITexture>(picture);

  view->m_buttonSkip = engine::Ref<engine::GameObject>(skip);
  view->mFocus = engine::Ref<engine::GameObject>(focusFrame);
  view->mClickEffect = engine::Ref<engine::GameObject>(marker);
  view->mClickHand = engine::Ref<engine::GameObject>(hand);
  view->mDragEffect = engine::Ref<engine::GameObject>(drag);
  view->m_screenMask = engine::Ref<engine::GameObject>(screenMask);
  view->m_stayLock = engine::Ref<engine::GameObject>(stay);
  view->m_talkNodeView = engine::Ref<GuideTalkNodeView>(talkView);
  view->m_focus = engine::Ref<engine::Transform>(focus->transform());
  view->m_button = engine::Ref<engine::GameObject>(press);
  view->m_focusSprite = engine::Ref<engine::GameObject>(holeObject);
  return root;
}

engine::GameObject* BuildJumpView() {
  auto* root = engine::GameObject::Create("GuideJumpView");
  auto* hint = root->AddComponent<GuideJumpView>();
  auto* words = Child("Words", root);
  auto* jump = Child("Jump", root);
  jump->AddComponent<engine::BoxCollider>();
  auto* skip = Child("Skip", root);
  skip->AddComponent<engine::BoxCollider>();
  Child("LiuZhu", root)->AddComponent<uikit::UITexture>();
  hint->m_textWords = engine::Ref<uikit::UILabel>(words->AddComponent<uikit::UILabel>());
  hint->m_button = engine::Ref<engine::GameObject>(jump);
  hint->m_guideskip = engine::Ref<engine::GameObject>(skip);
  return root;
}

}  // namespace

namespace guide_prefabs {

void Register() {
  engine::Resources::RegisterPrefab(GuideManager::kGuideViewPrefab, BuildGuideView);
  engine::Resources::RegisterPrefab(GuideJumpView::kPrefab, BuildJumpView);
}

}  // namespace guide_prefabs
