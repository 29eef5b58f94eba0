#include "guide/story/story_prefabs.h"

#include "engine/box_collider.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/transform.h"
#include "guide/story/npc_talk_popup.h"
#include "guide/story/opera_popup.h"
#include "guide/story/story_comic_popup.h"
#include "guide/story/story_manager.h"
#include "guide/story/story_review_popup.h"
#include "uikit/ui_panel.h"
#include "uikit/ui_sprite.h"

namespace {

engine::GameObject* Child(engine::GameObject* parent, const char* name) {
  return engine::GameObject::Create(name, parent->transform());
}
template <class T>
engine::Ref<T> Part(engine::GameObject* parent, const char* name) {
  return engine::Ref<T>(Child(parent, name)->AddComponent<T>());
}

engine::GameObject* BuildNpcTalk() {
  auto* root = engine::GameObject::Create("NpcTalkPopup");
  auto* p = root->AddComponent<NpcTalkPopup>();
  p->m_BtnSkip = engine::Ref<engine::GameObject>(Child(root, "Skip"));
  p->_boxCol = Part<engine::BoxCollider>(root, "Tap");
  p->_boxCol->size = engine::Vector3{2000, 2000, 1};
  p->_centerTex = Part<uikit::UITexture>(root, "Center");
  auto* title = Child(root, "Title");
  p->_titleGo = engine::Ref<engine::GameObject>(title);
  p->m_titleBgTex = Part<uikit::UITexture>(title, "Bg");
  auto* clip = Child(title, "Clip");
  clip->AddComponent<uikit::UIPanel>();
  p->_clipGo = engine::Ref<engine::GameObject>(clip);
  p->_textTitle = Part<uikit::UILabel>(clip, "Title");
  p->_textSubTitle = Part<uikit::UILabel>(clip, "SubTitle");
  auto* intro = Child(root, "Intro");
  p->_introGo = engine::Ref<engine::GameObject>(intro);
  p->_textIntro = Part<uikit::UILabel>(intro, "Text");
  for (auto [ref, name] : {std::pair{&p->_maskTop, "MaskTop"}, {&p->_maskCenter, "MaskCenter"}, {&p->_maskBottom, "MaskBottom"}}) {
    auto* bar = Child(root, name);
    bar->AddComponent<uikit::UISprite>();
    *ref = engine::Ref<engine::GameObject>(bar);
  }
  auto* talkGo = Child(root, "TalkNode");
  auto* talk = talkGo->AddComponent<TalkNodeView>();
  for (auto [ref, name] : {std::pair{&talk->_npcLeft, "Left"}, {&talk->_npcRight, "Right"}}) {
    auto* bodyGo = Child(talkGo, name);
    auto* body = bodyGo->AddComponent<TalkBody>();
    body->_tex = Part<uikit::UITexture>(bodyGo, "Tex");
    *ref = engine::Ref<TalkBody>(body);
  }
  auto* plate = Child(talkGo, "Name");
  talk->_nameGo = engine::Ref<engine::GameObject>(plate);
  talk->_nameBkg = engine::Ref<uikit::UIWidget>(plate->AddComponent<uikit::UISprite>());
  talk->_speakerName = Part<uikit::UILabel>(plate, "Label");
  talk->_talkWords = Part<uikit::UILabel>(talkGo, "Words");
  p->_talkNode = engine::Ref<TalkNodeView>(talk);
  return root;
}

engine::GameObject* BuildComic() {
  auto* root = engine::GameObject::Create("StoryComicPopup");
  auto* p = root->AddComponent<StoryComicPopup>();
  auto* cellGo = Child(root, "Cell");
  auto* cell = cellGo->AddComponent<ComicCell>();
  cell->m_texBkg = Part<uikit::UITexture>(cellGo, "Bkg");
  cell->m_text = Part<uikit::UILabel>(cellGo, "Text");
  cellGo->SetActive(false);
  auto* nodeGo = Child(root, "Node");
  auto* node = nodeGo->AddComponent<ComicNode>();
  node->m_texBody = Part<uikit::UITexture>(nodeGo, "Body");
  node->m_texBubble = Part<uikit::UITexture>(nodeGo, "Bubble");
  node->m_textWords = Part<uikit::UILabel>(nodeGo, "Words");
  auto* plate = Child(nodeGo, "Name");
  node->m_nameGo = engine::Ref<engine::GameObject>(plate);
  node->m_textHeroName = Part<uikit::UILabel>(plate, "Label");
  nodeGo->SetActive(false);
  p->m_cell = engine::Ref<ComicCell>(cell);
  p->m_node = engine::Ref<ComicNode>(node);
  p->m_tplGo = engine::Ref<engine::GameObject>(Child(root, "Page"));
  auto* mask = Child(root, "Mask");
  mask->AddComponent<engine::BoxCollider>()->size = engine::Vector3{2000, 2000, 1};
  p->m_btnMask = engine::Ref<engine::GameObject>(mask);
  p->m_skipText = engine::Ref<engine::GameObject>(Child(root, "SkipText"));
  p->m_shareRoot = engine::Ref<engine::Transform>(Child(root, "ShareRoot")->transform());
  return root;
}

engine::GameObject* BuildReview() {
  auto* root = engine::GameObject::Create("StoryReviewPopup");
  auto* p = root->AddComponent<StoryReviewPopup>();
  auto* iconProto = Child(root, "ChapterIcon");
  iconProto->AddComponent<engine::BoxCollider>()->size = engine::Vector3{120, 100, 1};
  auto* icon = iconProto->AddComponent<StoryChapterIcon>();
  icon->_select = engine::Ref<engine::GameObject>(Child(iconProto, "Select"));
  icon->_chapterName = Part<uikit::UILabel>(iconProto, "Name");
  icon->_chapterImg = Part<uikit::UISprite>(iconProto, "Img");
  iconProto->SetActive(false);
  auto* itemProto = Child(root, "Item");
  auto* item = itemProto->AddComponent<ReviewItem>();
  item->mTitle = Part<uikit::UILabel>(itemProto, "Title");
  item->mDes = Part<uikit::UILabel>(itemProto, "Des");
  auto* review = Child(itemProto, "Review");
  review->AddComponent<engine::BoxCollider>();
  item->mbtnReview = engine::Ref<engine::GameObject>(review);
  item->mNew = Part<uikit::UISprite>(itemProto, "New");
  auto* iconGo = Child(itemProto, "Icon");
  auto* itemIcon = iconGo->AddComponent<ReviewItemIcon>();
  itemIcon->_storyIcon = Part<uikit::UITexture>(iconGo, "Face");
  itemIcon->frame = Part<uikit::UITexture>(iconGo, "Frame");
  itemIcon->background0 = Part<uikit::UITexture>(iconGo, "Bg");
  item->mIcon = engine::Ref<ReviewItemIcon>(itemIcon);
  itemProto->SetActive(false);
  p->_chapterPanel = engine::Ref<engine::GameObject>(Child(root, "Chapters"));
  p->_chapterIcon = engine::Ref<engine::GameObject>(iconProto);
  p->_itemPro = engine::Ref<engine::GameObject>(itemProto);
  p->_iconRoot = engine::Ref<engine::Transform>(Child(root, "Icons")->transform());
  p->_itemRoot = engine::Ref<engine::Transform>(Child(root, "Items")->transform());
  p->_btnBack = engine::Ref<engine::GameObject>(Child(root, "Back"));
  p->_leftBtn = engine::Ref<engine::GameObject>(Child(root, "Left"));
  p->_rightBtn = engine::Ref<engine::GameObject>(Child(root, "Right"));
  return root;
}

engine::GameObject* BuildOpera() {
  auto* root = engine::GameObject::Create("OperaPopup");
  auto* p = root->AddComponent<OperaPopup>();
  auto* tap = Child(root, "Tap");
  auto* box = tap->AddComponent<engine::BoxCollider>();
  box->size = engine::Vector3{2000, 2000, 1};
  p->_collider = engine::Ref<engine::Collider>(box);
  p->_canvas = engine::Ref<engine::Transform>(Child(root, "Canvas")->transform());
  return root;
}

}  // namespace

namespace story_prefabs {

void Register() {
  engine::Resources::RegisterPrefab(NpcTalkPopup::kPath, BuildNpcTalk);
  engine::Resources::RegisterPrefab(StoryManager::kComicPopup, BuildComic);
  engine::Resources::RegisterPrefab(StoryReviewPopup::kPath, BuildReview);
  engine::Resources::RegisterPrefab(OperaPopup::kPath, BuildOpera);
}

}  // namespace story_prefabs
