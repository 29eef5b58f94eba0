#include "engine/box_collider.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/transform.h"
#include "guide/tutorial/guide_jump_view.h"
#include "guide/tutorial/guide_manager.h"
#include "guide/tutorial/guide_view.h"
#include "uikit/ui_label.h"
#include "uikit/ui_sprite.h"
#include "uikit/ui_texture.h"

namespace {

engine::GameObject* Child(engine::GameObject* parent, const char* name) {
  return engine::GameObject::Create(name, parent->transform());
}

engine::GameObject* BuildGuideView() {
  auto* root = engine::GameObject::Create("GuideView");
  auto* view = root->AddComponent<GuideView>();
  Child(root, "Center");
  auto* skip = Child(root, "Skip");
  skip->AddComponent<engine::BoxCollider>();
  skip->AddComponent<uikit::UISprite>();
  auto* focus = Child(root, "Focus");
  focus->AddComponent<engine::BoxCollider>();
  focus->transform()->set_localPosition(engine::Vector3{});
  auto* focusFrame = Child(root, "FocusFrame");
  focusFrame->AddComponent<engine::BoxCollider>();
  auto* marker = Child(root, "ClickEffect");
  auto* hand = Child(root, "Hand");
  auto* handSprite = hand->AddComponent<uikit::UISprite>();
  handSprite->set_width(80);
  handSprite->set_height(80);
  auto* drag = Child(root, "DragEffect");
  auto* mask = Child(root, "ScreenMask");
  auto* maskBox = mask->AddComponent<engine::BoxCollider>();
  maskBox->size = engine::Vector3{2000, 2000, 1};
  mask->AddComponent<uikit::UISprite>();
  auto* stay = Child(root, "StayLock");
  auto* stayBox = stay->AddComponent<engine::BoxCollider>();
  stayBox->size = engine::Vector3{2000, 2000, 1};
  auto* press = Child(root, "PressBox");
  press->AddComponent<engine::BoxCollider>()->enabled = false;
  auto* hole = Child(root, "FocusSprite");
  hole->AddComponent<uikit::UISprite>();
  auto* talk = Child(root, "TalkNode");
  auto* talkView = talk->AddComponent<GuideTalkNodeView>();
  auto* node = Child(talk, "Node");
  auto* words = Child(node, "Words");
  auto* picture = Child(node, "LiuZhu");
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
  auto* words = Child(root, "Words");
  auto* jump = Child(root, "Jump");
  jump->AddComponent<engine::BoxCollider>();
  auto* skip = Child(root, "Skip");
  skip->AddComponent<engine::BoxCollider>();
  Child(root, "LiuZhu")->AddComponent<uikit::UITexture>();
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
