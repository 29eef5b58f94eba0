#include "engine/box_collider.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/transform.h"
#include "guide/tutorial/guide_jump_view.h"
#include "guide/tutorial/guide_manager.h"
#include "guide/tutorial/guide_view.h"
#include "prefab_kit/prefab_kit.h"
#include "uikit/ui_label.h"
#include "uikit/ui_sprite.h"
#include "uikit/ui_texture.h"

namespace {

using prefab_kit::Child;

engine::GameObject* BuildGuideView() {
  auto* root = engine::GameObject::Create("GuideView");
  auto* view = root->AddComponent<GuideView>();
  Child("Center", root);
  auto* skip = Child("Skip", root);
  skip->AddComponent<engine::BoxCollider>();
  skip->AddComponent<uikit::UISprite>();
  auto* focus = Child("Focus", root);
  focus->AddComponent<engine::BoxCollider>();
  focus->transform()->set_localPosition(engine::Vector3{});
  auto* focusFrame = Child("FocusFrame", root);
  focusFrame->AddComponent<engine::BoxCollider>();
  auto* marker = Child("ClickEffect", root);
  auto* hand = Child("Hand", root);
  auto* handSprite = hand->AddComponent<uikit::UISprite>();
  handSprite->set_width(80);
  handSprite->set_height(80);
  auto* drag = Child("DragEffect", root);
  auto* mask = Child("ScreenMask", root);
  auto* maskBox = mask->AddComponent<engine::BoxCollider>();
  maskBox->size = engine::Vector3{2000, 2000, 1};
  mask->AddComponent<uikit::UISprite>();
  auto* stay = Child("StayLock", root);
  auto* stayBox = stay->AddComponent<engine::BoxCollider>();
  stayBox->size = engine::Vector3{2000, 2000, 1};
  auto* press = Child("PressBox", root);
  press->AddComponent<engine::BoxCollider>()->enabled = false;
  auto* hole = Child("FocusSprite", root);
  hole->AddComponent<uikit::UISprite>();
  auto* talk = Child("TalkNode", root);
  auto* talkView = talk->AddComponent<GuideTalkNodeView>();
  auto* node = Child("Node", talk);
  auto* words = Child("Words", node);
  auto* picture = Child("LiuZhu", node);
  talkView->m_node = engine::Ref<engine::Transform>(node->transform());
  talkView->m_talkWords = engine::Ref<uikit::UILabel>(words->AddComponent<uikit::UILabel>());
  talkView->m_liuzhu = engine::Ref<uikit::UITexture>(picture->AddComponent<uikit::UITexture>());

  view->m_buttonSkip = engine::Ref<engine::GameObject>(skip);
  view->mFocus = engine::Ref<engine::GameObject>(focusFrame);
  view->mClickEffect = engine::Ref<engine::GameObject>(marker);
  view->mClickHand = engine::Ref<engine::GameObject>(hand);
  view->mDragEffect = engine::Ref<engine::GameObject>(drag);
  view->m_screenMask = engine::Ref<engine::GameObject>(mask);
  view->m_stayLock = engine::Ref<engine::GameObject>(stay);
  view->m_talkNodeView = engine::Ref<GuideTalkNodeView>(talkView);
  view->m_focus = engine::Ref<engine::Transform>(focus->transform());
  view->m_button = engine::Ref<engine::GameObject>(press);
  view->m_focusSprite = engine::Ref<engine::GameObject>(hole);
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
