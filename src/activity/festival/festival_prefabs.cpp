/*
 * Builds the object trees of four festival pages and the dice effect in code, and registers the
 * builders as prefabs. Each page builder makes a root with its page component through PageRoot,
 * adds bands, panels and widgets, and stores them in the page's fields, which is how the page
 * reaches them later. Parts that a page needs in numbers, such as wheel cells, gift boxes and
 * squares, are built once as inactive templates. Widget depths order the drawing inside a panel,
 * and panel depths order the panels among themselves, so both have to be kept in step when
 * something is added.
 */
#include "activity/festival/festival_prefabs.h"

#include <cmath>
#include <numbers>
#include <string>

#include "activity/festival/christmas_tree.h"
#include "activity/festival/lantern_page.h"
#include "activity/festival/lucky_wheel.h"
#include "activity/festival/temple_fair.h"
#include "campaign/choose_battle_info.h"
#include "engine/box_collider.h"
#include "activity/hall/award_popup.h"
#include "engine/animation.h"
#include "engine/instantiate.h"
#include "engine/resources.h"
#include "ui/items/item_ctrl_base.h"
#include "prefab_kit/prefab_kit.h"
#include "uikit/ui_panel.h"
#include "widgets/controls/button_common.h"
#include "widgets/render/ui_sprites.h"

namespace FestivalPrefabs {

namespace {

using engine::GameObject;
using engine::Vector3;
using namespace prefab_kit;

constexpr LabelStyle kLine{.width = 520, .fontSize = 20, .depth = 8};
// Depth 20 puts a count above the wheel cell's frames at 12 and 13 and above the lantern's
// pictures at 3 to 5.
constexpr LabelStyle kCount{.width = 90, .fontSize = 16, .depth = 20};

uikit::UIPanel* Panel(GameObject* go, int depth) {
  auto* panel = go->AddComponent<uikit::UIPanel>();
  panel->set_depth(depth);
  return panel;
}

GameObject* Btn(const char* name, GameObject* parent, Vector3 pos, int w, int h, const char* caption) {
  GameObject* go = Button(name, parent, pos, w, h, "btn_common", 6, caption, {.width = w - 10, .fontSize = 20, .depth = 8});
  go->AddComponent<ButtonCommon>();
  return go;
}

// A page's root with its own panel and the background the hall names.
template <class Page>
Page* PageRoot(const char* name, GameObject*& root) {
  // The root comes back through the reference parameter because the return value is the page
  // component. Its panel has depth 0, below all the panels that the builders add for content,
  // masks and tips.
  root = Child(name, nullptr);
  auto* page = root->AddComponent<Page>();
  page->_background1 = Texture("Background", root, {0, 0, 0}, 600, 600, 0);
  page->_uiPanel = Panel(root, 0);
  return page;
}

// The upper band of a page with its date line.
GameObject* TopBand(GameObject* root, Vector3 pos, engine::Ref<uikit::UILabel>& dateLine, const char* name) {
  GameObject* top = Child("Top", root, pos);
  // Taking pos.y off keeps the date line at 270 in the root's coordinates wherever the band
  // stands. The fair's band at 235 gives a local 35, the others at 0 give 270.
  dateLine = Label(name, top, {0, 270 - pos.y, 0}, kLine);
  return top;
}

// The press-and-hold tip of an item, hidden until pressed.
ItemCtrlBaseTips* Tips(GameObject* parent) {
  auto* prefab = engine::Resources::Load<GameObject>(ItemCtrlBase::kTipsPrefab);
  // Callers store the result as it is, so a tip field may be null and has to be tested before use,
  // as the award talk does.
  if (!prefab) return nullptr;
  GameObject* tip = engine::Instantiate(prefab, parent->transform());
  tip->SetActive(false);
  return tip->GetComponent<ItemCtrlBaseTips>();
}

// ---- The lucky wheel

GameObject* BuildWheel() {
  GameObject* root = nullptr;
  auto* page = PageRoot<ActiveLuckyWheel>("ActiveLuckyWheel", root);
  GameObject* top = TopBand(root, {}, page->mLabelEndTime, "EndTime");
  page->mTransTop = top->transform();
  GameObject* wheel = Child("Wheel", root, {0, -10, 0});
  page->_contentPanel = Panel(wheel, 1);
  Sprite("Ring", wheel, {}, 520, 520, "wheel_ring", 1);
  // Position p stands at 90 + 30p degrees, so the keys the highlight walks
  // (the first fill puts key k at position 12 - k) go round clockwise.
  for (int p = 0; p < 12; ++p) {
    // Slot 0 is at the top and the angle grows counter-clockwise: slot 3 is at 180 degrees, on the
    // left. The 80 taken off y makes up for the card standing 80 above its cell's origin, so the
    // card of slot 0 is centred at 125 + 80 = 205, on the circle round the wheel's middle.
    const double a = (90.0 + 30.0 * p) * std::numbers::pi / 180.0;
    page->mTransRoots.emplace_back(
        Child("Slot" + std::to_string(p), wheel,
              {static_cast<float>(205 * std::cos(a)), static_cast<float>(205 * std::sin(a)) - 80, 0})
            ->transform());
  }
  // The button, the countdown and the end text share the middle of the wheel. Only the button
  // starts visible, so whoever shows one of them must hide the others.
  page->mButtonStar = Btn("Start", wheel, {0, 0, 0}, 150, 70, "Spin");
  page->mGoWord = Child("NextSpin", wheel, {0, 0, 0});
  Label("Caption", page->mGoWord.get(), {0, 20, 0}, {.width = 200, .fontSize = 18, .depth = 8}, "Next spin in");
  page->mLabelNextTime = Label("Time", page->mGoWord.get(), {0, -10, 0}, {.width = 200, .fontSize = 22, .depth = 8});
  page->mGoWord->SetActive(false);
  page->mLabelEndTip = Label("EndTip", wheel, {0, 0, 0}, {.width = 200, .fontSize = 20, .depth = 8}, "No spins left today");
  page->mLabelEndTip->gameObject()->SetActive(false);
  GameObject* times = Child("Spins", root, {0, -285, 0});
  Label("Caption", times, {-40, 0, 0}, {.width = 160, .fontSize = 20, .depth = 8}, "Spins left:");
  page->mLabelTimes = Label("Count", times, {60, 0, 0}, {.width = 60, .fontSize = 20, .depth = 8});

  // A cell's card stands 80 above its origin: the frame and the tap area go round it.
  GameObject* cell = Tappable(Child("WheelCell", root), 100, 100);
  // Without this shift the tap area would lie 80 below the picture the player sees.
  cell->GetComponent<engine::BoxCollider>()->center = {0, 80, 0};
  auto* award = cell->AddComponent<LuckyWheelAward>();
  award->mGoUnOpen = Sprite("Frame", cell, {0, 80, 0}, 104, 104, "cell_frame", 12)->gameObject();
  award->mGoOpen = Sprite("Lit", cell, {0, 80, 0}, 112, 112, "cell_lit", 13)->gameObject();
  award->mGoOpen->SetActive(false);
  award->mLabelCount = Label("Count", cell, {0, 42, 0}, kCount);
  // The tip hangs on the page root, not on the cell, so it is not inside the inactive template and
  // is not bound to the cell's place on the wheel.
  award->cTips = Tips(root);
  cell->SetActive(false);
  page->mGoAwardPrefab = cell;
  return root;
}

// ---- The festive tree

engine::Animation* Clips(GameObject* go, std::initializer_list<std::pair<const char*, float>> clips) {
  auto* anim = go->AddComponent<engine::Animation>();
  // A clip must not start by itself when its object is switched on; the page or the gift plays it
  // by name. The names given here therefore have to equal the ones stored beside the call, such as
  // mNametree or mShowName.
  anim->set_playAutomatically(false);
  for (const auto& [name, seconds] : clips) anim->AddClip(engine::AnimationClip::Create(name, seconds), name);
  return anim;
}

GameObject* BuildTree() {
  GameObject* root = nullptr;
  auto* page = PageRoot<FestivalActiveChrismasTree>("ActiveChrismasTree", root);
  GameObject* top = TopBand(root, {}, page->mLabelEndTime, "EndTime");
  page->mTopPart = top->transform();
  // Kinds count from 1 but the labels are stored from 0, so the label of kind t is mLabelGifts[t -
  // 1]. The kinds stand 150 apart: kind 1 at x = -150, kind 2 at 0, kind 3 at 150.
  for (int t = 1; t <= ChristmasGift::kGiftKinds; ++t) {
    GameObject* kind = Child("Gift" + std::to_string(t), top, {-150.0f + 150.0f * static_cast<float>(t - 1), 215, 0});
    Sprite("Icon", kind, {-20, 0, 0}, 44, 44, "icon_gift_" + std::to_string(t), 6);
    page->mLabelGifts.emplace_back(Label("Count", kind, {25, 0, 0}, {.width = 50, .fontSize = 20, .depth = 7}, "0"));
  }
  page->mBtnIntroduce = Button("Help", top, {260, 270, 0}, 50, 50, "btn_help", 6);
  // Boxes drop at (-320, -500) of the centre part: under the tree.
  GameObject* centre = Child("Centre", root, {320, 380, 0});
  page->mCenterPart = centre->transform();
  page->_contentPanel = Panel(centre, 1);
  // The tree stands between the gift counts and the button, clear of both.
  GameObject* tree = Child("Tree", centre, {-320, -360, 0});
  Sprite("Picture", tree, {}, 270, 340, "xmas_tree", 2);
  page->mNametree = "tree_shake";
  page->mAniTree = Clips(tree, {{"tree_shake", 0.5f}});
  GameObject* bottom = Child("Bottom", root);
  page->mBottomPart = bottom->transform();
  page->mBtnGetGift = Btn("Shake", bottom, {0, -230, 0}, 180, 64, "Shake the tree");
  // The free text and the gold price take the same place, with the price hidden at first. They are
  // alternatives, and showing one calls for hiding the other.
  page->mGoCurGetFree = Child("Free", bottom, {-170, -285, 0});
  page->mLabelCurFreeTime = Label("Text", page->mGoCurGetFree.get(), {}, {.width = 200, .fontSize = 18, .depth = 8});
  page->mGoCurGetGold = Child("Gold", bottom, {-170, -285, 0});
  Sprite("Icon", page->mGoCurGetGold.get(), {-40, 0, 0}, 30, 30, "icon_gold", 8);
  page->mLabelGold = Label("Price", page->mGoCurGetGold.get(), {10, 0, 0}, {.width = 80, .fontSize = 18, .depth = 8});
  page->mGoCurGetGold->SetActive(false);
  page->mGoTimeLeft = Child("NextFree", bottom, {170, -285, 0});
  Label("Caption", page->mGoTimeLeft.get(), {-50, 0, 0}, {.width = 110, .fontSize = 16, .depth = 8}, "Next free:");
  page->mLabelNextFreeTime = Label("Time", page->mGoTimeLeft.get(), {50, 0, 0}, {.width = 100, .fontSize = 18, .depth = 8});
  page->mGoTimeLeft->SetActive(false);
  GameObject* mask = Child("Locked", root);
  // Depth 2 lays the shade over the content panel at 1. The shade covers y from -310 to -190,
  // which takes in the shake button and the lines under it.
  page->_MaskpartPanel = Panel(mask, 2);
  Sprite("Shade", mask, {0, -250, 0}, 600, 120, "mask_dark", 1);
  page->mLabelOpenLevel = Label("Text", mask, {0, -250, 0}, {.width = 400, .fontSize = 22, .depth = 2});
  mask->SetActive(false);
  page->mGoMaskPart = mask;

  GameObject* box = Tappable(Child("GiftBox", root), 120, 120);
  auto* gift = box->AddComponent<ChristmasGift>();
  Sprite("Box", box, {}, 110, 100, "gift_box", 5);
  gift->mTexBottom = Texture("Base", box, {0, -15, 0}, 110, 70, 6);
  gift->mTexTop = Texture("Lid", box, {0, 30, 0}, 120, 40, 7);
  // The glow has the lowest depth, 4, so it shines out from behind the box at 5; the base and the
  // lid at 6 and 7 cover the box. The two textures get no picture here.
  gift->mGoEffectFocus = Sprite("Focus", box, {}, 150, 150, "gift_glow", 4)->gameObject();
  gift->mGoEffectFocus->SetActive(false);
  gift->mShowName = "gift_show";
  gift->mOpenName = "gift_open";
  gift->mAniControl = Clips(box, {{"gift_show", 0.6f}, {"gift_open", 0.8f}});
  box->SetActive(false);
  page->mGift = gift;
  return root;
}

// ---- The lantern festival

// A tab button with its two looks, "bg1" (chosen) and "bg2".
GameObject* Tab(const char* name, GameObject* parent, Vector3 pos, const char* caption) {
  GameObject* tab = Tappable(Child(name, parent, pos), 180, 56);
  tab->AddComponent<ButtonCommon>();
  // Both looks are built visible, at the same place and depth, so a tab looks right only after one
  // of them has been hidden. They are not stored in a field; their child names are what identifies
  // them.
  Sprite("bg1", tab, {}, 180, 56, "tab_on", 6);
  Sprite("bg2", tab, {}, 180, 56, "tab_off", 6);
  Label("Label", tab, {}, {.width = 170, .fontSize = 20, .depth = 8}, caption);
  return tab;
}

GameObject* BuildLanternItem(GameObject* grid) {
  GameObject* go = Child("Lantern", grid);
  auto* item = go->AddComponent<DengLongItem>();
  GameObject* body = Child("Body", go);
  item->mGoLantern = body;
  item->mGoLamp = Sprite("Closed", body, {}, 100, 110, "lantern_closed", 3)->gameObject();
  // The word and the count are children of the card, so they appear only while the card is on. The
  // count is hidden separately as well and needs its own switch.
  GameObject* card = Child("Open", body);
  Sprite("Paper", card, {}, 100, 110, "lantern_open", 3);
  item->mGoCard = card;
  card->SetActive(false);
  GameObject* word = Child("Word", card);
  item->mSpriteWord = Sprite("Sprite", word, {}, 64, 64, "icon_word_yx1", 5);
  item->mGoWordItem = word;
  GameObject* count = Child("Count", card, {30, -40, 0});
  item->mLabelCount = Label("Text", count, {}, kCount);
  item->mGoCount = count;
  count->SetActive(false);
  GameObject* tap = Tappable(body, 110, 110);
  tap->AddComponent<ButtonCommon>();
  item->mGoBoxCollider = tap;
  go->SetActive(false);
  return go;
}

// The panel is handed back through the reference parameter because the page needs it as well as
// the poem. The poem hangs on the page root and starts hidden.
YXWordList* BuildPoem(GameObject* parent, uikit::UIPanel*& panel) {
  GameObject* scroll = Tappable(Child("Poem", parent, {0, 60, 0}), 640, 400);
  auto* poem = scroll->AddComponent<YXWordList>();
  panel = Panel(scroll, 9);
  panel->set_clipping(uikit::UIPanel::Clipping::SoftClip);
  // The clip width and the rollers' places come from YXWordList's own constants, so the built
  // state is the one its code starts from. Changing a number here alone would part the rollers
  // from the edge of the visible paper.
  panel->set_baseClipRegion({0, 0, YXWordList::cStartPos, 400});
  poem->mPanel = panel;
  Sprite("Paper", scroll, {}, 600, 220, "poem_paper", 1);
  poem->mLabelUp = Label("Up", scroll, {0, 30, 0}, {.width = 520, .fontSize = 26, .depth = 3});
  poem->mLabelDown = Label("Down", scroll, {0, -30, 0}, {.width = 520, .fontSize = 26, .depth = 3});
  poem->mLeftRoot = Sprite("Left", scroll, {YXWordList::lStartPos, 0, 0}, 30, 240, "poem_roller", 4)->transform();
  poem->mRightRoot = Sprite("Right", scroll, {YXWordList::rStartPos, 0, 0}, 30, 240, "poem_roller", 4)->transform();
  scroll->SetActive(false);
  return poem;
}

GameObject* BuildExchangeBar(GameObject* column) {
  GameObject* go = Tappable(Child("WordBar", column), 500, 120);
  go->GetComponent<engine::BoxCollider>()->center = {0, 60, 0};
  auto* bar = go->AddComponent<LanternExchangeBar>();
  bar->mSpriteBg = Sprite("Background", go, {}, 500, 120, "cell_bg", 2);
  // With its pivot at the bottom the background grows upward when its height changes. The tap area
  // and the button are centred at 60, half of the built height of 120.
  bar->mSpriteBg->set_pivot(uikit::Pivot::Bottom);
  for (int row = 0; row < 2; ++row) {
    GameObject* words = Child("Words" + std::to_string(row + 1), go, {0, 65, 0});
    (row == 0 ? bar->mWordList1 : bar->mWordList2) = words;
    for (int i = 0; i < 4; ++i) {
      auto* slot = Sprite("Word" + std::to_string(i), words, {-210.0f + 70.0f * static_cast<float>(i), 0, 0}, 60, 60,
                          "icon_word_yx1", 4);
      slot->gameObject()->SetActive(false);
      bar->mSprites.emplace_back(slot);
    }
  }
  bar->mButtonExchange = Btn("Exchange", go, {180, 60, 0}, 120, 56, "Exchange");
  bar->mLabelTip = Label("Reward", go, {100, 15, 0}, {.width = 260, .fontSize = 16, .depth = 6});
  go->SetActive(false);
  return go;
}

ChooseBattleItemInfo* BuildItemInfo(GameObject* parent) {
  GameObject* box = Child("ItemInfo", parent);
  auto* info = box->AddComponent<ChooseBattleItemInfo>();
  // Depths 30 and 32 leave 31 free between the background and its texts. The box starts hidden and
  // is kept by the exchange bar through cItemInfo.
  info->_background = Sprite("Background", box, {}, 300, 120, "tips_bg", 30);
  info->_cardRoot = Child("Card", box, {-100, 0, 0})->transform();
  info->_textName = Label("Name", box, {40, 30, 0}, {.width = 180, .fontSize = 18, .depth = 32});
  info->_textDesc = Label("Desc", box, {40, 0, 0}, {.width = 180, .fontSize = 14, .depth = 32});
  box->SetActive(false);
  return info;
}

GameObject* BuildLanterns() {
  GameObject* root = nullptr;
  auto* page = PageRoot<YuanXiaoActiveLamp>("ActiveYXLantern", root);
  GameObject* top = TopBand(root, {}, page->mActiveTime, "ActiveTime");
  page->mTransTop = top->transform();
  page->mButtonLantern = Tab("TabLanterns", top, {-100, 225, 0}, "Lanterns");
  page->mButtonExchange = Tab("TabWords", top, {100, 225, 0}, "Words");
  page->mButtonIntroduce = Button("Help", top, {260, 270, 0}, 50, 50, "btn_help", 6);
  // The dot sits on the upper right corner of the words tab as its child, so it moves with the
  // tab. Depth 9 keeps it over the tab's caption at 8.
  page->mEffectFinish = Sprite("Ready", page->mButtonExchange.get(), {80, 22, 0}, 26, 26, "red_dot", 9)->gameObject();
  page->mEffectFinish->SetActive(false);
  // One line under the grid's last row, on the page's ground.
  GameObject* tipRoot = Child("TipLine", root, {0, -242, 0});
  page->mLabelTip =
      Label("Tip", tipRoot, {0, -45, 0}, {.width = 560, .height = 22, .fontSize = 16, .depth = 8, .overflow = Overflow::ShrinkContent});
  // The lanterns and the words rise with the tabs on a tall screen, clear of the tip.
  GameObject* content = Child("Content", top);
  page->_contentPanel = Panel(content, 1);
  GameObject* grid = Child("Grid", content, {0, -40, 0});
  auto* lamp = grid->AddComponent<YuanXiaoActivePartlamp>();
  lamp->mItemDL = BuildLanternItem(grid)->GetComponent<DengLongItem>();
  // BuildPoem fills this pointer, so it must run before _poetyPanel is set from it.
  uikit::UIPanel* poemPanel = nullptr;
  lamp->poePanel = BuildPoem(root, poemPanel);
  page->_poetyPanel = poemPanel;
  page->mLampPart = lamp;
  GameObject* column = Child("Words", content, {0, 120, 0});
  auto* words = column->AddComponent<YuanXiaoActivePartItem>();
  words->mLanternBar = BuildExchangeBar(column)->GetComponent<LanternExchangeBar>();
  GameObject* detail = Child("Detail", root, {0, 120, 0});
  // Depth 10 puts the details over the content at 1 and the poem at 9. The item box is hung here
  // instead of under the bar so that it isn't drawn in the content panel with the bars.
  page->_detailPanel = Panel(detail, 10);
  words->mLanternBar->cItemInfo = BuildItemInfo(detail);
  page->mItemPart = words;
  // The words column starts hidden, so the lanterns are the part that is visible first.
  column->SetActive(false);
  GameObject* centre = Child("Centre", root);
  page->_centerPart = Panel(centre, 10);
  return root;
}

// ---- The temple fair

GameObject* BuildSquare(GameObject* parent) {
  GameObject* go = Tappable(Child("Square", parent), 90, 90);
  auto* g = go->AddComponent<FairActiveGezi>();
  // Returns its argument, so that a part can be built, hidden and stored in one expression.
  // Everything but the bare square starts hidden because FairActiveGezi::InitInfo only switches
  // parts on.
  const auto hidden = [](GameObject* o) {
    o->SetActive(false);
    return o;
  };
  g->mGoBg1 = hidden(Sprite("Award", go, {}, 92, 92, "fair_cell", 2)->gameObject());
  g->mGoBg2 = hidden(Sprite("Special", go, {}, 92, 92, "fair_cell_special", 2)->gameObject());
  g->mGoBgStart = hidden(Sprite("Start", go, {}, 92, 92, "fair_cell_start", 2)->gameObject());
  g->mGoEffectQuan = hidden(Sprite("Ring", go, {}, 100, 100, "fair_ring", 3)->gameObject());
  // The depths stack the square from the ground up: background 2, ring 3, icon 4, glow 5, text 6,
  // count 7. The mask for a taken award comes last at 8, so it darkens all of them.
  g->mSpriteGift = Sprite("Icon", go, {}, 60, 60, "fair_gift", 4);
  hidden(g->mSpriteGift->gameObject());
  g->mGoEffect = hidden(Sprite("Glow", go, {}, 96, 96, "fair_glow", 5)->gameObject());
  g->mLabelSpecil = Label("Text", go, {}, {.width = 84, .fontSize = 16, .depth = 6});
  hidden(g->mLabelSpecil->gameObject());
  GameObject* num = hidden(Child("Num", go, {26, -30, 0}));
  g->mLabelNum = Label("Text", num, {}, {.width = 50, .fontSize = 14, .depth = 7});
  g->mGoItemNum = num;
  g->mGoMask = hidden(Sprite("Got", go, {}, 92, 92, "mask_done", 8)->gameObject());
  go->SetActive(false);
  return go;
}

// The result is a template: it stays inactive, and FairActiveTalkAward::InitInfo copies it into
// the award's place and switches the copy on. The number badge is hidden too.
ItemCtrlBase* IconTemplate(GameObject* parent) {
  GameObject* root = Tappable(Child("Icon", parent), 100, 100);
  auto* ctrl = root->AddComponent<ItemCtrlBase>();
  ctrl->_objItem = Child("Item", root, {0, 10, 0});
  ctrl->_labelName = Label("Name", root, {0, -52, 0}, {.width = 110, .fontSize = 14, .depth = 9});
  // The count's badge lies over the card, whose widgets take the depths from ItemCtrlBase::kCardDepth up.
  GameObject* number = Sprite("Number", root, {32, -22, 0}, 50, 24, "num_bg", ItemCtrlBase::kCardDepth + 5)->gameObject();
  ctrl->_laberNumber = Label("Text", number, {}, {.width = 50, .fontSize = 16, .depth = ItemCtrlBase::kCardDepth + 6});
  number->SetActive(false);
  ctrl->_number = number;
  root->SetActive(false);
  return ctrl;
}

FairActiveTalkAward* BuildTalk(GameObject* parent) {
  GameObject* go = Child("Talk", parent);
  auto* talk = go->AddComponent<FairActiveTalkAward>();
  // The mask has depth 0, under the frame at 1, and is the object whose click closes the talk
  // through onHideIt.
  talk->mGoMask = Mask("Mask", go, 0);
  GameObject* wnd = Child("Window", go, {0, -40, 0});
  Sprite("Frame", wnd, {}, 520, 220, "talk_frame", 1);
  talk->mGoTalkWnd = wnd;
  talk->mHeroTex = Texture("Hero", wnd, {-180, 20, 0}, 140, 180, 2);
  talk->mLabelName = Label("Name", wnd, {40, 75, 0}, {.width = 300, .fontSize = 22, .depth = 3});
  talk->mLabelTalk = Label("Line", wnd, {40, 30, 0}, {.width = 300, .fontSize = 18, .depth = 3});
  // The award's card under the line and to its right, its name above the frame's lower edge, its
  // texts clear of the roll's cost on the board behind the talk.
  talk->mGoItem = Child("Award", wnd, {130, -45, 0});
  talk->ic = IconTemplate(wnd);
  // The tip belongs to the whole talk and not to the window, so the window's zoom from zero does
  // not scale it.
  talk->mItemTips = Tips(go);
  go->SetActive(false);
  return talk;
}

FairItemShow* BuildSquareTip(GameObject* parent) {
  GameObject* go = Child("SquareTip", parent);
  auto* tip = go->AddComponent<FairItemShow>();
  // FairItemShow reads the height of 110 from this widget on its first setItem and stretches from
  // there. The top edge below is built at the same 110, which matches a description of the
  // standard height of 40.
  tip->_background = Sprite("Background", go, {}, 260, 110, "tips_bg", 1);
  tip->_background->set_pivot(uikit::Pivot::Bottom);
  tip->_line = Sprite("Line", go, {0, 70, 0}, 230, 2, "tips_line", 2);
  tip->_tops = Sprite("Top", go, {0, 110, 0}, 260, 12, "tips_top", 2)->gameObject();
  tip->_bottoms = Sprite("Bottom", go, {}, 260, 12, "tips_bottom", 2)->gameObject();
  tip->_textName = Label("Name", go, {0, 88, 0}, {.width = 230, .fontSize = 18, .depth = 3});
  tip->_textDesc = Label("Desc", go, {0, 40, 0}, {.width = 230, .fontSize = 16, .depth = 3});
  go->SetActive(false);
  return tip;
}

GameObject* BuildFair() {
  GameObject* root = nullptr;
  auto* page = PageRoot<FairTempleActive>("ActiveFairTemple", root);
  GameObject* top = TopBand(root, {0, 235, 0}, page->mLabelEndTime, "EndTime");
  page->mTranTopPart = top->transform();
  GameObject* mult = Child("Multiplier", top, {200, 0, 0});
  Label("Caption", mult, {-50, 0, 0}, {.width = 60, .fontSize = 18, .depth = 8}, "Awards x");
  auto* digits = Child("Digits", mult, {10, 0, 0})->AddComponent<UISprites>();
  digits->set_depth(8);
  page->mGoMultCout = digits;
  // The multiplier is hidden as a whole, caption and digits together, through mGoMultAward.
  mult->SetActive(false);
  page->mGoMultAward = mult;
  // The board: sixteen squares round a ring, walked clockwise from the top left.
  GameObject* board = Child("Board", root, {0, -10, 0});
  page->_contentPanel = Panel(board, 1);
  const float xs[5] = {-210, -105, 0, 105, 210};
  // Rows 98 apart: the bottom row's squares and their ring stay on the page's ground.
  const float ys[5] = {155, 57, -41, -139, -237};
  // The four loops leave out the corners already taken: 5 along the top, 4 down the right, 4 back
  // along the bottom and 3 up the left make 16. Entry 0 is (-210, 155), entry 4 the upper right
  // corner, entry 8 the lower right, entry 12 the lower left, and entry 15 stands just below entry
  // 0. The anchors keep this order, so an index in mGeRoots is a number of steps from the start.
  std::vector<Vector3> path;
  for (int c = 0; c < 5; ++c) path.push_back({xs[c], ys[0], 0});
  for (int r = 1; r < 5; ++r) path.push_back({xs[4], ys[r], 0});
  for (int c = 3; c >= 0; --c) path.push_back({xs[c], ys[4], 0});
  for (int r = 3; r >= 1; --r) path.push_back({xs[0], ys[r], 0});
  for (size_t i = 0; i < path.size(); ++i)
    page->mGeRoots.emplace_back(Child("Anchor" + std::to_string(i), board, path[i])->transform());
  page->mGoGezi = BuildSquare(board);
  GameObject* role = Child("Role", board);
  // Depths 20 and 21 keep the role above every part of the squares, which end at 8, whichever
  // square it stands on. The marker lies just under the role's own picture.
  Sprite("Marker", role, {0, 30, 0}, 70, 90, "fair_role", 20);
  page->mTexRole = role->AddComponent<UITexturePolygonClip>();
  page->mTexRole->set_width(64);
  page->mTexRole->set_height(64);
  page->mTexRole->set_depth(21);
  role->SetActive(false);
  page->mGoRole = role;
  GameObject* dice = Child("Dice", board, {0, -50, 0});
  page->mTranDicePart = dice->transform();
  // The glow and the die are raised by 48 inside a part that stands at -50, so they appear near
  // the middle of the board. Moving mTranDicePart moves both together, while the cost line hangs
  // on the board and stays.
  page->mGoDiceEffect = Sprite("Glow", dice, {0, 48, 0}, 130, 130, "dice_glow", 5)->gameObject();
  page->mSpriteDice = Sprite("Die", dice, {0, 48, 0}, 80, 80, "icon_touzi1", 6);
  Tappable(page->mSpriteDice->gameObject(), 90, 90);
  page->mLabelCost = Label("Cost", board, {10, -95, 0}, {.width = 200, .fontSize = 18, .depth = 7});
  page->mGoIconGold = Sprite("Gold", board, {-95, -95, 0}, 28, 28, "icon_gold", 7)->gameObject();
  // The coin is built hidden, while the cost text beside it is visible from the start and begins
  // empty.
  page->mGoIconGold->SetActive(false);
  GameObject* tipPanel = Child("Tips", root);
  // The tips at 10 lie over the talk at 9, the mask part at 2 and the board at 1, so a square's
  // tip is never covered by the other panels built here.
  page->_tipPanel = Panel(tipPanel, 10);
  page->cInfo = BuildSquareTip(tipPanel);
  GameObject* detail = Child("Detail", root);
  page->_itemDetailPanel = Panel(detail, 9);
  page->fTalk = BuildTalk(detail);
  GameObject* maskPart = Child("MaskPart", root);
  page->_MaskpartPanel = Panel(maskPart, 2);
  return root;
}

// The effect is a tree of its own without a parent, registered under its own key, so it can be
// loaded apart from the fair page.
GameObject* BuildDiceEffect() {
  GameObject* root = Child("UI_shaizi", nullptr);
  Sprite("Burst", root, {}, 160, 160, "fx_dice_burst", 0);
  return root;
}

}  // namespace

void Register() {
  // The key is the popup's template prefix plus the template name of the award type. Both come
  // from the shared definitions, so a renamed template needs no change here, but a page must be
  // registered under the right type.
  const auto page = [](AwardType type, engine::Resources::PrefabFactory factory) {
    engine::Resources::RegisterPrefab(std::string(AwardPopup::kTemplatePrefix) + AwardConfig::getAwardTemplateName(type),
                                      std::move(factory));
  };
  // The builders are passed as functions and not called, so registering creates no objects. It has
  // to happen before the first load of one of these prefabs.
  page(AwardType::LuckyWheel, BuildWheel);
  page(AwardType::ChrismasTree, BuildTree);
  page(AwardType::YXLantern, BuildLanterns);
  page(AwardType::FairTemple, BuildFair);
  engine::Resources::RegisterPrefab(FairTempleActive::kDiceEffect, BuildDiceEffect);
}

}  // namespace FestivalPrefabs
