/*
 * Builds the story popups and two opera scenes in code, as object trees registered with the
 * resource system under a path. Each popup builder creates a root, adds the popup's component,
 * hangs children under the root and stores references to them in that component's fields, through
 * which the popup reaches its parts. Pieces meant to be copied, such as a chapter icon or a story
 * row, are built once as inactive templates. Register binds the builders to their paths, so it has
 * to run before a popup is opened by one of them.
 */
#include "guide/story/story_prefabs.h"

#include <string>
#include <tuple>

#include "core/language_util.h"
#include "engine/animation.h"
#include "engine/animation_clip.h"
#include "engine/box_collider.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/transform.h"
#include "guide/story/npc_talk_popup.h"
#include "guide/story/opera_popup.h"
#include "guide/story/story_comic_popup.h"
#include "guide/story/story_manager.h"
#include "guide/story/story_review_popup.h"
#include "prefab_kit/prefab_kit.h"
#include "uikit/ui_label.h"
#include "uikit/ui_panel.h"
#include "uikit/ui_sprite.h"
#include "uikit/ui_texture.h"

namespace {

using prefab_kit::Child;
// Makes a named child, gives it one new T and returns a reference to that component rather than to
// the child. Position, size and depth stay at their defaults, so callers set them afterwards where
// they matter.
template <class T>
engine::Ref<T> Part(engine::GameObject* parent, const char* name) {
  return engine::Ref<T>(Child(name, parent)->AddComponent<T>());
}

// The talk as a player sees it: the story's background between two black bars that slide in
// from the screen's edges (their height the popup's, from the screen's), the speakers standing
// on the lower bar, the speaker's name above the words, which are written on that bar; the
// title card and the narration over the middle; a skip button in the upper bar.
engine::GameObject* BuildNpcTalk() {
  using prefab_kit::Label;
  using prefab_kit::OneLine;
  using prefab_kit::Sprite;
  auto* root = engine::GameObject::Create("NpcTalkPopup");
  auto* p = root->AddComponent<NpcTalkPopup>();
  p->_boxCol = Part<engine::BoxCollider>(root, "Tap");
  p->_boxCol->size = engine::Vector3{2000, 2000, 1};
  p->_centerTex = Part<uikit::UITexture>(root, "Center");
  p->_centerTex->SetDimensions(640, 660);
  p->_centerTex->set_depth(0);
  // Starts fully transparent. Depth 2 puts it over the centre picture (0) and the figures (1) but
  // under the bars (5), so raising its alpha darkens the scene and leaves the bars, name and words
  // as they are.
  auto* dim = Sprite("MaskCenter", root, {}, 2000, 2000, "mask_black", 2);
  dim->set_alpha(0);
  p->_maskCenter = engine::Ref<engine::GameObject>(dim->gameObject());
  // Both tuples must have the same type for the braced list to compile, hence the float literals
  // and the plain field addresses. Each bar hangs under an edge object placed at y 480 or -480, so
  // its own local position is measured from that edge and not from the middle of the screen.
  for (auto [ref, name, y, pivot] :
       {std::tuple{&p->_maskTop, "MaskTop", 480.0f, uikit::Pivot::Top},
        std::tuple{&p->_maskBottom, "MaskBottom", -480.0f, uikit::Pivot::Bottom}}) {
    auto* edge = Child(std::string(name) + "Edge", root, {0, y, 0});
    auto* bar = Sprite(name, edge, {}, 2000, 150, "black_letterbox", 5);
    // The pivot lies on the bar's outer side, so a change of height grows the bar towards the
    // middle.
    bar->set_pivot(pivot);
    *ref = engine::Ref<engine::GameObject>(bar->gameObject());
  }
  // Depth 8 keeps the button above the bar's 5, and its caption at 9 above the button.
  auto* skip = prefab_kit::Button("Skip", root, {250, 430, 0}, 110, 48, "btn_common", 8,
                                  LanguageUtil::Get("NpcTalk_Skip"), OneLine(100, 9, 20));
  p->m_BtnSkip = engine::Ref<engine::GameObject>(skip);
  auto* title = Child("Title", root);
  p->_titleGo = engine::Ref<engine::GameObject>(title);
  p->m_titleBgTex = Part<uikit::UITexture>(title, "Bg");
  p->m_titleBgTex->SetDimensions(520, 160);
  p->m_titleBgTex->set_depth(6);
  auto* clip = Child("Clip", title);
  // The two title lines share this object and its panel while the background stays outside, so
  // they can be handled together without touching the picture.
  clip->AddComponent<uikit::UIPanel>();
  p->_clipGo = engine::Ref<engine::GameObject>(clip);
  p->_textTitle = engine::Ref<uikit::UILabel>(Label("Title", clip, {0, 20, 0}, OneLine(480, 7, 32)));
  p->_textSubTitle = engine::Ref<uikit::UILabel>(Label("SubTitle", clip, {0, -30, 0}, OneLine(480, 7, 22)));
  auto* intro = Child("Intro", root);
  p->_introGo = engine::Ref<engine::GameObject>(intro);
  p->_textIntro = engine::Ref<uikit::UILabel>(Label("Text", intro, {}, {.width = 560, .fontSize = 24, .depth = 8}));
  auto* talkGo = Child("TalkNode", root, {0, -300, 0});
  auto* talk = talkGo->AddComponent<TalkNodeView>();
  // The first pair fixes the element type, which lets the second be written as bare braces. Both
  // sides get the same parts and differ only in name and in the field that receives them.
  for (auto [ref, name] : {std::pair{&talk->_npcLeft, "Left"}, {&talk->_npcRight, "Right"}}) {
    auto* bodyGo = Child(name, talkGo);
    auto* body = bodyGo->AddComponent<TalkBody>();
    // A figure stands on the lower bar: its picture rises from its feet.
    body->_tex = Part<uikit::UITexture>(Child("Figure", bodyGo, {0, 280, 0}), "Tex");
    // The 280 offset of the figure is half of this height, so the picture's lower edge falls on
    // the body's origin, at the talk node's y of -300. Change one and the other has to follow.
    body->_tex->SetDimensions(400, 560);
    body->_tex->set_depth(1);
    *ref = engine::Ref<TalkBody>(body);
  }
  auto* plate = Child("Name", talkGo);
  talk->_nameGo = engine::Ref<engine::GameObject>(plate);
  auto* plateBkg = plate->AddComponent<uikit::UISprite>();
  plateBkg->set_spriteName("name_plate");
  plateBkg->SetDimensions(200, 40);
  // Above the words (12) and the bars (5); the name itself goes one higher, at 14.
  plateBkg->set_depth(13);
  talk->_nameBkg = engine::Ref<uikit::UIWidget>(plateBkg);
  talk->_speakerName = engine::Ref<uikit::UILabel>(Label("Label", plate, {}, OneLine(300, 14, 22)));
  // The offset adds to the talk node's -300, which puts the words at y -395 from the popup's root.
  talk->_talkWords =
      engine::Ref<uikit::UILabel>(Label("Words", talkGo, {0, -95, 0}, {.width = 580, .fontSize = 22, .depth = 12}));
  p->_talkNode = engine::Ref<TalkNodeView>(talk);
  return root;
}

// Cell and Node are templates: their parts are attached and referenced first, then the object is
// switched off so that the template itself is not drawn. Page and SkipText are bare children with
// no widgets added here; the popup gets just their objects.
engine::GameObject* BuildComic() {
  auto* root = engine::GameObject::Create("StoryComicPopup");
  auto* p = root->AddComponent<StoryComicPopup>();
  auto* cellGo = Child("Cell", root);
  auto* cell = cellGo->AddComponent<ComicCell>();
  // The panel's picture under its narration; a hero node's figure under its bubble, the bubble under the words.
  cell->m_texBkg = Part<uikit::UITexture>(cellGo, "Bkg");
  cell->m_text = Part<uikit::UILabel>(cellGo, "Text");
  cell->m_text->set_depth(2);
  cellGo->SetActive(false);
  auto* nodeGo = Child("Node", root);
  auto* node = nodeGo->AddComponent<ComicNode>();
  node->m_texBody = Part<uikit::UITexture>(nodeGo, "Body");
  node->m_texBody->set_depth(3);
  node->m_texBubble = Part<uikit::UITexture>(nodeGo, "Bubble");
  node->m_texBubble->set_depth(4);
  node->m_textWords = Part<uikit::UILabel>(nodeGo, "Words");
  node->m_textWords->set_depth(5);
  node->m_textWords->set_color(uikit::Color(0.15f, 0.1f, 0.1f, 1));
  auto* plate = Child("Name", nodeGo);
  node->m_nameGo = engine::Ref<engine::GameObject>(plate);
  node->m_textHeroName = Part<uikit::UILabel>(plate, "Label");
  node->m_textHeroName->set_depth(5);
  nodeGo->SetActive(false);
  p->m_cell = engine::Ref<ComicCell>(cell);
  p->m_node = engine::Ref<ComicNode>(node);
  p->m_tplGo = engine::Ref<engine::GameObject>(Child("Page", root));
  auto* mask = Child("Mask", root);
  // Far larger than the other parts, so that a tap anywhere on the screen lands on it.
  mask->AddComponent<engine::BoxCollider>()->size = engine::Vector3{2000, 2000, 1};
  p->m_btnMask = engine::Ref<engine::GameObject>(mask);
  p->m_skipText = engine::Ref<engine::GameObject>(Child("SkipText", root));
  // Bottom right, clear of the page's last panel text.
  p->m_shareRoot = engine::Ref<engine::Transform>(Child("ShareRoot", root, {240, -440, 0})->transform());
  return root;
}

// A window of chapters along the top and the chosen chapter's stories below,
// each with its picture, title, text and review button.
engine::GameObject* BuildReview() {
  using namespace prefab_kit;
  auto* root = engine::GameObject::Create("StoryReviewPopup");
  auto* p = root->AddComponent<StoryReviewPopup>();
  Mask("Mask", root, 0);
  Sprite("Window", root, {0, 0, 0}, 600, 880, "story_review_bg", 1);
  Label("Title", root, {0, 405, 0}, OneLine(300, 6, 30), "Story Review");
  p->_btnBack = engine::Ref<engine::GameObject>(Button("Back", root, {262, 405, 0}, 64, 64, "btn_close", 5));
  p->_leftBtn = engine::Ref<engine::GameObject>(Button("Left", root, {-272, 300, 0}, 44, 90, "btn_arrow_left", 5));
  p->_rightBtn = engine::Ref<engine::GameObject>(Button("Right", root, {272, 300, 0}, 44, 90, "btn_arrow_right", 5));

  // One chapter: its picture and name; the frame shows while it is chosen.
  auto* iconProto = Child("ChapterIcon", root);
  // This size is also the spacing of the chapter row: StoryReviewPopup::initialize reads it from
  // the template and sortIcons steps by its x. With 120 and the Icons root at x -180, chapters 1
  // to 4 stand at -180, -60, 60 and 180.
  iconProto->AddComponent<engine::BoxCollider>()->size = engine::Vector3{120, 100, 1};
  auto* icon = iconProto->AddComponent<StoryChapterIcon>();
  // At 116 wide in a step of 120, the frames of neighbouring chapters stay 4 units apart.
  icon->_select = engine::Ref<engine::GameObject>(Sprite("Select", iconProto, {0, 0, 0}, 116, 96, "chapter_select", 2)->gameObject());
  // Picture and size are placeholders: SetChapterIcon replaces both when the atlas has the
  // chapter's own sprite.
  icon->_chapterImg = engine::Ref<uikit::UISprite>(Sprite("Img", iconProto, {0, 10, 0}, 100, 66, "chapter1", 3));
  icon->_chapterName = engine::Ref<uikit::UILabel>(Label("Name", iconProto, {0, -36, 0}, OneLine(110, 4, 18)));
  // CreateChapterIcon switches the template on just while it copies it, so the copies start active
  // and this one stays hidden.
  iconProto->SetActive(false);

  // One story: picture, title and text, the review button and the new mark.
  auto* itemProto = Child("Item", root);
  auto* item = itemProto->AddComponent<ReviewItem>();
  // The row is 120 high and kItemSpacing is 130, which leaves a gap of 10 between stories.
  Sprite("Bg", itemProto, {0, 0, 0}, 560, 120, "review_item_bg", 2);
  auto* iconGo = Child("Icon", itemProto, {-212, 0, 0});
  auto* itemIcon = iconGo->AddComponent<ReviewItemIcon>();
  // Background, face and frame stack at depths 3, 4 and 5. The frame is the largest at 96, so it
  // covers the edges of the 84 face and the 90 background.
  itemIcon->background0 = engine::Ref<uikit::UITexture>(Texture("Bg", iconGo, {0, 0, 0}, 90, 90, 3));
  itemIcon->_storyIcon = engine::Ref<uikit::UITexture>(Texture("Face", iconGo, {0, 0, 0}, 84, 84, 4));
  itemIcon->frame = engine::Ref<uikit::UITexture>(Texture("Frame", iconGo, {0, 0, 0}, 96, 96, 5));
  item->mIcon = engine::Ref<ReviewItemIcon>(itemIcon);
  item->mTitle = engine::Ref<uikit::UILabel>(Label("Title", itemProto, {-20, 30, 0}, OneLine(250, 6, 24)));
  // Text of unknown length has to fit 250 by 48, so it shrinks instead of running into the review
  // button, whose left edge is at 200 - 55 = 145.
  item->mDes = engine::Ref<uikit::UILabel>(
      Label("Des", itemProto, {-20, -16, 0}, {.width = 250, .height = 48, .fontSize = 18, .depth = 6,
                                               .overflow = uikit::UILabel::Overflow::ShrinkContent}));
  item->mbtnReview = engine::Ref<engine::GameObject>(
      Button("Review", itemProto, {200, -12, 0}, 110, 56, "btn_common", 5, "Review", OneLine(96, 6, 22)));
  item->mNew = engine::Ref<uikit::UISprite>(Sprite("New", itemProto, {246, 40, 0}, 52, 30, "icon_new", 7));
  itemProto->SetActive(false);

  p->_chapterPanel = engine::Ref<engine::GameObject>(Child("Chapters", root, {0, 300, 0}));
  p->_chapterIcon = engine::Ref<engine::GameObject>(iconProto);
  p->_itemPro = engine::Ref<engine::GameObject>(itemProto);
  // Chapter icons and story rows are parented to these two roots, and their positions are measured
  // from them.
  p->_iconRoot = engine::Ref<engine::Transform>(Child("Icons", root, {-180, 300, 0})->transform());
  // The popup remembers this position and restores it on a change of chapter. Rows start at y 150
  // and step down by 130, so a fifth one is centred at -370 and ends at -430, just inside the
  // window's lower edge at -440.
  p->_itemRoot = engine::Ref<engine::Transform>(Child("Items", root, {0, 150, 0})->transform());
  return root;
}

engine::GameObject* BuildOpera() {
  auto* root = engine::GameObject::Create("OperaPopup");
  auto* p = root->AddComponent<OperaPopup>();
  auto* tap = Child("Tap", root);
  auto* box = tap->AddComponent<engine::BoxCollider>();
  box->size = engine::Vector3{2000, 2000, 1};
  // The field holds the base Collider type, so the size is set first through the box pointer.
  p->_collider = engine::Ref<engine::Collider>(box);
  p->_canvas = engine::Ref<engine::Transform>(Child("Canvas", root)->transform());
  return root;
}

// A shipped opera scene: a backdrop and its two figures, with the animation
// that the popup waits for before a tap may close it.
engine::GameObject* BuildOperaScene(const char* name, const char* backdrop, float seconds) {
  using namespace prefab_kit;
  auto* root = engine::GameObject::Create(name);
  Sprite("Backdrop", root, {0, 0, 0}, 640, 960, backdrop, 1);
  Sprite("Left", root, {-150, -120, 0}, 240, 480, "opera_figure_left", 2);
  Sprite("Right", root, {150, -120, 0}, 240, 480, "opera_figure_right", 2);
  auto* anim = root->AddComponent<engine::Animation>();
  // The clip is given a name and a length and no curves here, so it serves as a timer: nothing in
  // the scene is moved by it.
  anim->set_clip(engine::AnimationClip::Create(name, seconds));
  anim->set_playAutomatically(true);
  return root;
}

}  // namespace

namespace story_prefabs {

// Hands over functions, not built objects, so registering creates no popup. The paths are the
// constants that callers open the popups with, as ReviewItem::OnClickReview does, so both sides
// stay in step.
void Register() {
  engine::Resources::RegisterPrefab(NpcTalkPopup::kPath, BuildNpcTalk);
  engine::Resources::RegisterPrefab(StoryManager::kComicPopup, BuildComic);
  engine::Resources::RegisterPrefab(StoryReviewPopup::kPath, BuildReview);
  engine::Resources::RegisterPrefab(OperaPopup::kPath, BuildOpera);
  // The scenes of the shipped opera table.
  engine::Resources::RegisterPrefab("opera/opera_wedding", [] { return BuildOperaScene("opera_wedding", "opera_wedding_bg", 3.0f); });
  // A builder takes no arguments, so a lambda supplies the scene's name, backdrop and length.
  engine::Resources::RegisterPrefab("opera/opera_banquet", [] { return BuildOperaScene("opera_banquet", "opera_banquet_bg", 3.0f); });
}

}  // namespace story_prefabs
