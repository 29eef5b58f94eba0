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
#include "ui/prefab_kit/prefab_kit.h"
#include "uikit/ui_panel.h"
#include "uikit/ui_sprite.h"

namespace {

using prefab_kit::Child;
template <class T>
engine::Ref<T> Part(engine::GameObject* parent, const char* name) {
  return engine::Ref<T>(Child(name, parent)->AddComponent<T>());
}

engine::GameObject* BuildNpcTalk() {
  auto* root = engine::GameObject::Create("NpcTalkPopup");
  auto* p = root->AddComponent<NpcTalkPopup>();
  p->m_BtnSkip = engine::Ref<engine::GameObject>(Child("Skip", root));
  p->_boxCol = Part<engine::BoxCollider>(root, "Tap");
  p->_boxCol->size = engine::Vector3{2000, 2000, 1};
  p->_centerTex = Part<uikit::UITexture>(root, "Center");
  auto* title = Child("Title", root);
  p->_titleGo = engine::Ref<engine::GameObject>(title);
  p->m_titleBgTex = Part<uikit::UITexture>(title, "Bg");
  auto* clip = Child("Clip", title);
  clip->AddComponent<uikit::UIPanel>();
  p->_clipGo = engine::Ref<engine::GameObject>(clip);
  p->_textTitle = Part<uikit::UILabel>(clip, "Title");
  p->_textSubTitle = Part<uikit::UILabel>(clip, "SubTitle");
  auto* intro = Child("Intro", root);
  p->_introGo = engine::Ref<engine::GameObject>(intro);
  p->_textIntro = Part<uikit::UILabel>(intro, "Text");
  for (auto [ref, name] : {std::pair{&p->_maskTop, "MaskTop"}, {&p->_maskCenter, "MaskCenter"}, {&p->_maskBottom, "MaskBottom"}}) {
    auto* bar = Child(name, root);
    bar->AddComponent<uikit::UISprite>();
    *ref = engine::Ref<engine::GameObject>(bar);
  }
  auto* talkGo = Child("TalkNode", root);
  auto* talk = talkGo->AddComponent<TalkNodeView>();
  for (auto [ref, name] : {std::pair{&talk->_npcLeft, "Left"}, {&talk->_npcRight, "Right"}}) {
    auto* bodyGo = Child(name, talkGo);
    auto* body = bodyGo->AddComponent<TalkBody>();
    body->_tex = Part<uikit::UITexture>(bodyGo, "Tex");
    *ref = engine::Ref<TalkBody>(body);
  }
  auto* plate = Child("Name", talkGo);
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
  auto* cellGo = Child("Cell", root);
  auto* cell = cellGo->AddComponent<ComicCell>();
  cell->m_texBkg = Part<uikit::UITexture>(cellGo, "Bkg");
  cell->m_text = Part<uikit::UILabel>(cellGo, "Text");
  cellGo->SetActive(false);
  auto* nodeGo = Child("Node", root);
  auto* node = nodeGo->AddComponent<ComicNode>();
  node->m_texBody = Part<uikit::UITexture>(nodeGo, "Body");
  node->m_texBubble = Part<uikit::UITexture>(nodeGo, "Bubble");
  node->m_textWords = Part<uikit::UILabel>(nodeGo, "Words");
  auto* plate = Child("Name", nodeGo);
  node->m_nameGo = engine::Ref<engine::GameObject>(plate);
  node->m_textHeroName = Part<uikit::UILabel>(plate, "Label");
  nodeGo->SetActive(false);
  p->m_cell = engine::Ref<ComicCell>(cell);
  p->m_node = engine::Ref<ComicNode>(node);
  p->m_tplGo = engine::Ref<engine::GameObject>(Child("Page", root));
  auto* mask = Child("Mask", root);
  mask->AddComponent<engine::BoxCollider>()->size = engine::Vector3{2000, 2000, 1};
  p->m_btnMask = engine::Ref<engine::GameObject>(mask);
  p->m_skipText = engine::Ref<engine::GameObject>(Child("SkipText", root));
  p->m_shareRoot = engine::Ref<engine::Transform>(Child("ShareRoot", root)->transform());
  return root;
}

engine::GameObject* BuildReview() {
  auto* root = engine::GameObject::Create("StoryReviewPopup");
  auto* p = root->AddComponent<StoryReviewPopup>();
  auto* iconProto = Child("ChapterIcon", root);
  iconProto->AddComponent<engine::BoxCollider>()->size = engine::Vector3{120, 100, 1};
  auto* icon = iconProto->AddComponent<StoryChapterIcon>();
  icon->_select = engine::Ref<engine::GameObject>(Child("Select", iconProto));
  icon->_chapterName = Part<uikit::UILabel>(iconProto, "Name");
  icon->_chapterImg = Part<uikit::UISprite>(iconProto, "Img");
  iconProto->SetActive(false);
  auto* itemProto = Child("Item", root);
  auto* item = itemProto->AddComponent<ReviewItem>();
  item->mTitle = Part<uikit::UILabel>(itemProto, "Title");
  item->mDes = Part<uikit::UILabel>(itemProto, "Des");
  auto* review = Child("Review", itemProto);
  review->AddComponent<engine::BoxCollider>();
  item->mbtnReview = engine::Ref<engine::GameObject>(review);
  item->mNew = Part<uikit::UISprite>(itemProto, "New");
  auto* iconGo = Child("Icon", itemProto);
  auto* itemIcon = iconGo->AddComponent<ReviewItemIcon>();
  itemIcon->_storyIcon = Part<uikit::UITexture>(iconGo, "Face");
  itemIcon->frame = Part<uikit::UITexture>(iconGo, "Frame");
  itemIcon->background0 = Part<uikit::UITexture>(iconGo, "Bg");
  item->mIcon = engine::Ref<ReviewItemIcon>(itemIcon);
  itemProto->SetActive(false);
  p->_chapterPanel = engine::Ref<engine::GameObject>(Child("Chapters", root));
  p->_chapterIcon = engine::Ref<engine::GameObject>(iconProto);
  p->_itemPro = engine::Ref<engine::GameObject>(itemProto);
  p->_iconRoot = engine::Ref<engine::Transform>(Child("Icons", root)->transform());
  p->_itemRoot = engine::Ref<engine::Transform>(Child("Items", root)->transform());
  p->_btnBack = engine::Ref<engine::GameObject>(Child("Back", root));
  p->_leftBtn = engine::Ref<engine::GameObject>(Child("Left", root));
  p->_rightBtn = engine::Ref<engine::GameObject>(Child("Right", root));
  return root;
}

engine::GameObject* BuildOpera() {
  auto* root = engine::GameObject::Create("OperaPopup");
  auto* p = root->AddComponent<OperaPopup>();
  auto* tap = Child("Tap", root);
  auto* box = tap->AddComponent<engine::BoxCollider>();
  box->size = engine::Vector3{2000, 2000, 1};
  p->_collider = engine::Ref<engine::Collider>(box);
  p->_canvas = engine::Ref<engine::Transform>(Child("Canvas", root)->transform());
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
