/*
 * Builds the object trees of the hero, pet and xinji popups in code. Each Build function makes a
 * root without a parent, adds the popup component to it, creates the child widgets and stores
 * pointers to them in the component's fields, which is how the popup reaches its parts. Repeated
 * pieces such as the team strip, the experience bar, the tabs and the now-and-after rows come from
 * the helpers in the first half. Register ties each popup's path to its builder, and SetJoinsPage
 * has to come before the detail popup is built if its page is to be used.
 */
#include "hero/hero_prefabs.h"
#include "hero/hero_prefab_parts.h"

#include <array>
#include <map>
#include <string>

#include "core/language_util.h"
#include "engine/resources.h"
#include "hero/attr_change_popup.h"
#include "hero/hero_common.h"
#include "hero/hero_detail_popup.h"
#include "hero/hero_evolution_popup.h"
#include "hero/hero_up_popup.h"
#include "hero/hero_select_popup.h"
#include "hero/hero_widgets.h"
#include "hero/pet_popups.h"
#include "hero/xinji_popup.h"
#include "ui/motion/experience_bar.h"
#include "prefab_kit/paper.h"
#include "prefab_kit/prefab_kit.h"
#include "uikit/ui_panel.h"
#include "widgets/controls/button_common.h"
#include "widgets/controls/ui_radio_button.h"
#include "widgets/render/ui_sprites.h"

namespace HeroPrefabs {

using engine::GameObject;
using engine::Vector3;
using namespace prefab_kit;

// The dark ground of a popup's body, where the frame's art would be.
void Backdrop(GameObject* body, int w, int h) {
  // Depth 1 puts the ground over a full-screen mask at 0 and under the pictures, which start at 2.
  prefab_kit::Paper(body, {}, w, h, 1);
}

// The popup's "Center" (where its frame goes) and the body on its dark ground.
GameObject* FramedBody(GameObject* root) {
  // What is placed in the body is measured from its centre, so x from -250 to 250 and y from -400
  // to 400 lies on the ground. As a child of Center, the body follows whatever moves or scales
  // that object.
  GameObject* body = Child("Body", Child("Center", root));
  Backdrop(body, 500, 800);
  return body;
}

// The text is looked up once, while the prefab is being built, and the label is given the result
// rather than the key.
uikit::UILabel* Caption(const char* name, GameObject* parent, Vector3 pos, const char* key, int width) {
  return Label(name, parent, pos, OneLine(width, 6, 20), LanguageUtil::Get(key));
}

// Starts without text: the popup that holds the pointer fills it in.
uikit::UILabel* Value(const char* name, GameObject* parent, Vector3 pos, int width) {
  return Label(name, parent, pos, OneLine(width, 6, 20));
}

namespace {

// The values of a hero now and after a step, one row each: power, attack
// (under the attack-kind caption), both defences and hit points, starting
// `top` units under the group's origin, `step` apart.
struct CompareLabels {
  // Borrowed pointers into the tree that CompareRows has just built; the objects belong to that
  // tree. The fixed captions are missing here because nobody has to change them, while the two
  // attack captions depend on the hero's attack kind.
  uikit::UILabel *power1, *power2, *atcCaption1, *atcCaption2, *atc1, *atc2, *wdef1, *wdef2, *fdef1, *fdef2, *hp1, *hp2;
};

// Captions stand at x 0, present values at 100 and later values at 180. Row i lies at top - step *
// i: with top -40 and step 40, power is at -40, attack at -80 and hit points, row 4, at -200.
CompareLabels CompareRows(GameObject* values, float top, float step) {
  CompareLabels c{};
  auto row = [&](int i) { return top - step * static_cast<float>(i); };
  Caption("PowerCaption", values, {0, row(0), 0}, "EM_POWER", 100);
  c.power1 = Value("Power1", values, {100, row(0), 0});
  c.power2 = Value("Power2", values, {180, row(0), 0});
  // Made without a key, unlike the other captions, since the popup has to write the attack kind
  // into it.
  c.atcCaption1 = Value("AtcCaption1", values, {0, row(1), 0}, 100);
  c.atc1 = Value("Atc1", values, {100, row(1), 0});
  // Lies exactly on the first attack caption and is switched off, so the text isn't drawn twice
  // while the popup's second caption field still has a label to point to.
  c.atcCaption2 = Value("AtcCaption2", values, {0, row(1), 0}, 0);
  c.atcCaption2->gameObject()->SetActive(false);
  c.atc2 = Value("Atc2", values, {180, row(1), 0});
  Caption("wDefCaption", values, {0, row(2), 0}, "EM_WULI_DEF", 100);
  c.wdef1 = Value("wDef1", values, {100, row(2), 0});
  c.wdef2 = Value("wDef2", values, {180, row(2), 0});
  Caption("fDefCaption", values, {0, row(3), 0}, "EM_FASHU_DEF", 100);
  c.fdef1 = Value("fDef1", values, {100, row(3), 0});
  c.fdef2 = Value("fDef2", values, {180, row(3), 0});
  Caption("HpCaption", values, {0, row(4), 0}, "EM_LIFE_MAX", 100);
  c.hp1 = Value("Hp1", values, {100, row(4), 0});
  c.hp2 = Value("Hp2", values, {180, row(4), 0});
  return c;
}

}  // namespace

HeroOrientation* Orientation(GameObject* parent, Vector3 pos) {
  GameObject* go = Child("HeroType", parent, pos);
  auto* o = go->AddComponent<HeroOrientation>();
  o->m_spriteSlot = Sprite("Slot", go, {}, 56, 56, "icon_baiquan", 7);
  o->m_spriteIcon = Sprite("Icon", go, {}, 44, 44, "", 8);
  // The icon has no art yet, so only the slot behind it shows until a hero's class is known.
  o->m_spriteIcon->gameObject()->SetActive(false);
  return o;
}

uikit::UITexture* CrossFaded(const char* name, GameObject* parent, Vector3 pos, int w, int h, int depth) {
  uikit::UITexture* picture = Texture(name, parent, pos, w, h, depth);
  // Hidden by its scale and not by SetActive: the object stays active, but remains unseen until
  // something brings the scale back up.
  picture->transform()->set_localScale(Vector3::zero());
  return picture;
}

// The strip of team heroes and its dots.
TpTeamTopHeros* Strip(GameObject* parent, Vector3 pos) {
  GameObject* go = Child("TopHeros", parent, pos);
  auto* strip = go->AddComponent<TpTeamTopHeros>();
  // The heroes' cards go under Items, which starts empty; the dots hang 60 below in a group of
  // their own.
  strip->mItemRoot = Child("Items", go)->transform();
  GameObject* dots = Child("Points", go, {0, -60, 0});
  auto* points = dots->AddComponent<HeroTeamPositionPoint>();
  // One template carries both states of a dot, lit and unlit, on the same spot. It is inactive so
  // that it doesn't show as an extra dot itself.
  GameObject* tpl = Child("PointTemplate", dots);
  Sprite("teampoint1", tpl, {}, 16, 16, "point_on", 9);
  Sprite("teampoint2", tpl, {}, 16, 16, "point_off", 9);
  tpl->SetActive(false);
  points->mGoPosPoint = tpl;
  strip->mPoints = points;
  return strip;
}

ExperienceBar* Bar(GameObject* parent, Vector3 pos, int width) {
  auto* bg = Sprite("ExpBar", parent, pos, width, 20, "exp_bg", 5);
  auto* fill = Sprite("Fill", bg->gameObject(), {-width * 0.5f, 0, 0}, width, 20, "exp_fill", 6);
  // With the pivot on the left, a change of width moves only the right end. The position is set
  // again afterwards so that the left end stands at -width / 2 whatever the change of pivot did to
  // it: -220 for a bar of 440.
  fill->set_pivot(uikit::Pivot::Left);
  fill->transform()->set_localPosition({-width * 0.5f, 0, 0});
  auto* bar = bg->gameObject()->AddComponent<ExperienceBar>();
  bar->bar = fill;
  bar->mode = ExperienceBar::Mode::Dimensions;
  // The full value equals the bar's width in units, so with a width of 440 a value of 220 stands
  // for half the bar. A change of width therefore changes the value's scale too.
  bar->valueMax = static_cast<float>(width);
  return bar;
}

std::array<ItemExpBook*, 4> BookRow(GameObject* row) {
  std::array<ItemExpBook*, 4> out{};
  for (int i = 0; i < 4; ++i) {
    // The books stand at x -157.5, -52.5, 52.5 and 157.5. Each is 96 wide, which leaves 9 between
    // the tap areas of neighbours.
    GameObject* go = Tappable(Child("Book" + std::to_string(i + 1), row, {105.0f * i - 157.5f, 0, 0}), 96, 120);
    auto* book = go->AddComponent<ItemExpBook>();
    book->mCardRoot = Child("Card", go, {0, 10, 0})->transform();
    book->mLabelName = Label("Name", go, {0, -56, 0}, OneLine(100, 8, 16));
    book->mCountBg = Sprite("CountBg", go, {0, 68, 0}, 60, 22, "count_bg", 9)->gameObject();
    book->mLabelCount = Label("Count", go, {0, 68, 0}, OneLine(60, 10, 16));
    book->mUseTip = Sprite("UseTip", go, {-34, 40, 0}, 20, 20, "icon_use", 10)->gameObject();
    // The array runs from left to right, and callers that copy it into their own list keep that
    // order.
    out[static_cast<size_t>(i)] = book;
  }
  return out;
}

TpTeamTalent* TalentBlock(GameObject* parent, Vector3 anchor, float midX, int width) {
  GameObject* root = Child("Talent", parent, anchor);
  auto* talent = root->AddComponent<TpTeamTalent>();
  talent->mFramWidget = Sprite("Frame", root, {midX, 0, 0}, width, 150, "frame_joins", 3);
  // Held at its top edge, the frame keeps its upper border in place when its height changes.
  talent->mFramWidget->set_pivot(uikit::Pivot::Top);
  talent->mWidget = Sprite("Area", root, {midX, -20, 0}, width - 20, 100, "frame_join_bar", 4);
  talent->mWidget->set_pivot(uikit::Pivot::Top);
  // The labels are placed from midX and not from the bar's own origin, so the bar must stay at x 0
  // under the root. With midX 0 the title spans -240 to -60 and the description -60 to 180: they
  // meet without overlapping.
  GameObject* bar = Child("BarTemplate", root);
  auto* b = bar->AddComponent<TpTeamTalentBar>();
  b->mLabelTitle = Label("Title", bar, {midX - 150, -20, 0}, OneLine(180, 6, 18));
  b->mLabelDes = Label("Des", bar, {midX + 60, -20, 0}, OneLine(240, 6, 15));
  b->mLabelUnlockEvo = Label("UnlockEvo", bar, {midX - 150, -44, 0}, OneLine(180, 6, 14));
  // Green or grey on the bar's mid-tone: their dark ring stands them off it, where a light one
  // (what a dark ring turns to round a dark text) would not.
  for (uikit::UILabel* l : {b->mLabelTitle.get(), b->mLabelDes.get(), b->mLabelUnlockEvo.get()}) l->effectFollowsText = false;
  // Only the template is switched off. The talent component gets its TpTeamTalentBar, through
  // which the label fields of a bar can be reached.
  bar->SetActive(false);
  talent->mTpTalentBar = b;
  return talent;
}

// Always placed at y 0 of its parent; a caller that wants several rows has to move the tab
// afterwards, as BuildHeroSort does. The caption gets 10 less than the tab's width, so it keeps 5
// clear on either side.
UIRadioButton* Tab(const char* name, GameObject* parent, float x, const char* key, int width) {
  GameObject* go =
      Button(name, parent, {x, 0, 0}, width, 48, "btn_tab", 4, LanguageUtil::Get(key), OneLine(width - 10, 6, 20));
  UIRadioButton* radio = ChosenTab(go, width, 48, 5);
  // The name doubles as the radio button's id, so renaming a tab's object here also changes the id
  // that identifies the choice.
  radio->id = name;
  return radio;
}

namespace {

// A static inside the function is created on the first call, so SetJoinsPage may run at any point
// of start-up without relying on the order in which globals are initialised. It holds an empty
// builder until then.
JoinsPageBuilder& JoinsPage() {
  static JoinsPageBuilder builder;
  return builder;
}

// Pictures and class icon on the left, the values now and after on the right, the experience bar
// below them, and the means of levelling up at the foot. Effects are placed over the picture or on
// the bar.
GameObject* BuildHeroUp() {
  GameObject* root = Child("HeroUpPopup", nullptr);
  auto* popup = root->AddComponent<HeroUpPopup>();
  GameObject* body = FramedBody(root);
  popup->tpHeros = Strip(body, {0, 330, 0});
  popup->mTexBg = CrossFaded("Background", body, {0, 110, 0}, 480, 300, 2);
  popup->mTexRoleCard = CrossFaded("HeroPicture", body, {-140, 110, 0}, 180, 280, 3);
  // On the picture's corner, within the frame.
  popup->mHeroType = Orientation(body, {-212, 230, 0});
  // On the body's paper, clear of its left edge.
  popup->mLabelName = Label("Name", body, {-120, -50, 0}, OneLine(240, 6, 22));
  GameObject* values = Child("Values", body, {20, 190, 0});
  Caption("LevelCaption", values, {0, 0, 0}, "HeroUpPopup_Level", 100);
  popup->mLabelLvCount1 = Value("Level1", values, {100, 0, 0});
  popup->mLabelLvCount2 = Value("Level2", values, {180, 0, 0});
  // Carries on the level row made just above: level at 0, then power at -40 and so on by 40, which
  // puts all captions and numbers in the same three columns.
  const CompareLabels c = CompareRows(values, -40, 40);
  // The names are easy to mix up: mLabelAtc1 and mLabelAtc2 take the captions of the attack kind,
  // while mLabelAtcCount1 and mLabelAtcCount2 take the numbers.
  popup->mLabelPower1 = c.power1, popup->mLabelPower2 = c.power2, popup->mLabelAtc1 = c.atcCaption1;
  popup->mLabelAtc2 = c.atcCaption2, popup->mLabelAtcCount1 = c.atc1, popup->mLabelAtcCount2 = c.atc2;
  popup->mLabelwDefCount1 = c.wdef1, popup->mLabelwDefCount2 = c.wdef2, popup->mLabelfDefCount1 = c.fdef1;
  popup->mLabelfDefCount2 = c.fdef2, popup->mLabelBloodCount1 = c.hp1, popup->mLabelBloodCount2 = c.hp2;
  popup->mLabelEvoTip = Label("EvoTip", body, {0, -90, 0}, OneLine(480, 6, 18));
  popup->mExpBar = Bar(body, {0, -130, 0}, 440);
  // A child of the bar, so the numbers stay centred on it wherever the bar is moved.
  popup->mLabelExp = Label("Exp", popup->mExpBar->gameObject(), {}, OneLine(200, 7, 16));
  popup->mEffectUp1 = Child("EffectUp1", popup->mExpBar->gameObject());
  // Both effects stay off until the popup plays them; the first sits on the bar, the second over
  // the hero's picture.
  popup->mEffectUp1->SetActive(false);
  popup->mEffectUp2 = Child("EffectUp2", body, {-150, 110, 0});
  popup->mEffectUp2->SetActive(false);
  popup->mBtnRoleUp = Button("RoleUp", body, {0, -260, 0}, 180, 56, "btn_common", 5, LanguageUtil::Get("HeroUpPopup_RoleUp"),
                             OneLine(160, 6, 20));
  // The button and the row of books share the place at y -260. The button and its tip start
  // switched off and the books on, so whoever turns the button on has to turn the books off.
  popup->mBtnRoleUp->SetActive(false);
  popup->mGoTip = Label("Tip", body, {0, -200, 0}, OneLine(480, 6, 18), LanguageUtil::Get("HeroUpPopup_RoleTip"))->gameObject();
  popup->mGoTip->SetActive(false);
  GameObject* books = Child("Books", body, {0, -260, 0});
  popup->mGoBookRoot = books;
  for (ItemExpBook* book : BookRow(books)) popup->stuffGridItem.emplace_back(book);
  // The flying books, the level-up effect and the critical-hit word all use (-150, 110), close to
  // the centre of the hero's picture at (-140, 110). Moving the picture means moving these as
  // well.
  popup->mTransEffectRoot = Child("FlyingBooks", body, {-150, 110, 0})->transform();
  popup->mTransHeroUp = Child("LevelUpEffect", body, {-150, 110, 0})->transform();
  popup->UpEffect = Sprite("CritEffect", body, {-150, 110, 0}, 200, 80, "txt_baoji", 12)->gameObject();
  // Active but at scale zero: it is shown by scaling it up, not by SetActive.
  popup->UpEffect->transform()->set_localScale(Vector3::zero());
  return root;
}

// Has no frame or body, unlike most popups here: a mask over the screen, and an empty group that
// takes the rows.
GameObject* BuildAttrChange() {
  GameObject* root = Child("AttrChangePopup", nullptr);
  auto* popup = root->AddComponent<AttrChangePopup>();
  // While its rows show, a tap reaches nothing of the screen under it.
  Mask("Mask", root, 0);
  popup->mRoots = Child("Rows", root, {0, -100, 0})->transform();
  // Hangs beside Rows and not in it, so that group holds no object that isn't a shown row. The
  // popup keeps the row component, not the object, as its template.
  GameObject* tpl = Child("RowTemplate", root);
  auto* row = tpl->AddComponent<PopChangeprefab>();
  row->mBg = Sprite("Bg", tpl, {}, 700, 70, "attr_change_bg", 20);
  row->mLabe = Label("Label", tpl, {-80, 0, 0}, {.width = 400, .fontSize = 56, .depth = 21});
  auto* digits = Child("Power", tpl, {160, 0, 0})->AddComponent<UISprites>();
  digits->set_depth(21);
  row->mBattle = digits;
  tpl->SetActive(false);
  popup->mPrefab = row;
  return root;
}

// Laid out like the level-up popup but tighter, since the talent and the needed souls have to fit
// between the values and the button.
GameObject* BuildEvolution() {
  GameObject* root = Child("HeroEvolutionPopup", nullptr);
  auto* popup = root->AddComponent<HeroEvolutionPopup>();
  GameObject* body = FramedBody(root);
  popup->tpHeros = Strip(body, {0, 330, 0});
  popup->mTexBg = CrossFaded("Background", body, {0, 130, 0}, 480, 260, 2);
  popup->mTexRoleCard = CrossFaded("HeroPicture", body, {-170, 130, 0}, 180, 250, 3);
  // On the picture's corner, within the frame.
  popup->mHeroType = Orientation(body, {-212, 230, 0});
  // Under the picture, on the frame's ground: a long name shrinks rather than run over its edge.
  popup->mLabelHeroName = Label("Name", body, {-145, -10, 0}, OneLine(200, 6, 22));
  GameObject* values = Child("Values", body, {20, 230, 0});
  popup->mLabelCurEvo = Value("CurEvo", values, {100, 0, 0});
  popup->mLabelNextEvo = Value("NextEvo", values, {180, 0, 0});
  // The evolution stages take the line at 0, so the shared rows start one step below it. With a
  // step of 36, hit points end at -180, which is y 50 in the body and clear of the talent line at
  // -50.
  const CompareLabels c = CompareRows(values, -36, 36);
  popup->mLabelPower1 = c.power1, popup->mLabelPower2 = c.power2, popup->mLabelAtc1 = c.atcCaption1;
  popup->mLabelAtc2 = c.atcCaption2, popup->mLabelAtcCount1 = c.atc1, popup->mLabelAtcCount2 = c.atc2;
  popup->mLabelwDefCount1 = c.wdef1, popup->mLabelwDefCount2 = c.wdef2, popup->mLabelfDefCount1 = c.fdef1;
  popup->mlabelfDefCount2 = c.fdef2, popup->mLabelBloodCount1 = c.hp1, popup->mLabelBloodCount2 = c.hp2;
  GameObject* talent = Child("Talent", body, {0, -50, 0});
  popup->mlabelTalentTitle = Label("Title", talent, {-180, 0, 0}, OneLine(140, 6, 20));
  popup->mLabelTalent = Label("Desc", talent, {80, 0, 0}, {.width = 360, .fontSize = 18});
  GameObject* needs = Child("Needs", body, {0, -130, 0});
  popup->mLabelLevelName = Value("LevelName", needs, {-200, 0, 0}, 100);
  popup->mLabelEvoLevel = Value("EvoLevel", needs, {-100, 0, 0});
  popup->mTransRoot = Child("SoulCard", needs, {40, 0, 0})->transform();
  // The tap target is the very object the soul card is put under, so hiding mTransRoot also takes
  // away the tap that leads to getting souls.
  popup->mBtnGetSoul = Tappable(popup->mTransRoot->gameObject(), 90, 90);
  popup->mSpriteBg = Sprite("SoulCountBg", needs, {40, -62, 0}, 80, 24, "count_bg", 9);
  popup->mLabelCurSoul = Label("SoulCount", needs, {40, -62, 0}, OneLine(80, 10, 16));
  popup->mLabelName = Label("SoulName", needs, {40, 54, 0}, OneLine(140, 8, 16));
  popup->mGoTip = Label("SoulTip", needs, {150, 30, 0}, OneLine(150, 8, 16), LanguageUtil::Get("HeroEvoPopup_SoulTip"))->gameObject();
  // Off at first; it sits 30 above the number of souls held, so showing it covers nothing.
  popup->mGoTip->SetActive(false);
  popup->mLabelCur = Label("SoulHeld", needs, {150, 0, 0}, OneLine(150, 8, 16));
  Sprite("SilverIcon", needs, {170, -40, 0}, 30, 30, "icon_silver", 8);
  popup->mLabelCost = Label("Cost", needs, {230, -40, 0}, OneLine(90, 8, 18));
  popup->mButtonEvo = Button("BtnEvolution", body, {0, -260, 0}, 180, 60, "btn_common", 5,
                             LanguageUtil::Get("HeroEvoPopup_Button"), OneLine(160, 6, 22));
  popup->mButtonEvo->AddComponent<ButtonCommon>();
  popup->mTransEffectRoot = Child("EffectRoot", body, {-170, 130, 0})->transform();
  return root;
}

// Starts folded up: a narrow frame, two clips of zero width and a shrunken hero. The popup gets
// the pointers it needs to open each of them; without that, title and values stay invisible.
GameObject* BuildEvoFinish() {
  GameObject* root = Child("HeroEvoFinishPopup", nullptr);
  auto* popup = root->AddComponent<HeroEvoFinishPopup>();
  // The full-screen mask is itself the back button, so a tap anywhere on it counts, and the hint
  // at the foot needs no collider of its own.
  popup->mBtnBack = Tappable(Sprite("Mask", root, {}, 640, 960, "mask_black", 0)->gameObject(), 640, 960);
  // Tall enough for the title at its top and the hint to go on at its foot.
  auto* bg = Sprite("Bg", root, {0, 20, 0}, 60, 700, "frame_common", 1);
  popup->mWidgetBg = bg;
  GameObject* title = Child("Title", root, {0, 330, 0});
  auto* titlePanel = title->AddComponent<uikit::UIPanel>();
  titlePanel->set_clipping(uikit::UIPanel::Clipping::SoftClip);
  // The four numbers are the clip's centre x and y, its width and its height. A width of zero
  // clips the title away entirely until the popup widens it.
  titlePanel->set_baseClipRegion({0, 0, 0, 134});
  popup->mPanelTitle = titlePanel;
  Sprite("Word", title, {}, 240, 80, "txt_jinjie", 3);
  popup->mTexHero = Texture("Hero", root, {0, 170, 0}, 180, 200, 3);
  // Starts at a fifth of its size, for the popup to grow.
  popup->mTexHero->transform()->set_localScale({0.2f, 0.2f, 1});
  // The values unroll to a clip centred 230 below the panel (260 high): the rows lie in it.
  GameObject* infos = Child("Infos", root, {0, 130, 0});
  auto* infoPanel = infos->AddComponent<uikit::UIPanel>();
  infoPanel->set_clipping(uikit::UIPanel::Clipping::SoftClip);
  // Centred at y -230 with a height of 260, the clip lets through y -360 to -100. The rows from
  // -120 to -302 and the talent text at -336 fall inside; a row added below would soon be cut off.
  // It has no width yet and begins at x -320, the left edge of a screen 640 wide.
  infoPanel->set_baseClipRegion({-320, -230, 0, 260});
  popup->mPanelInfos = infoPanel;
  // What each row is, in a column of its own at the frame's left; the two sides, now and after,
  // either side of the arrow, all on the frame's ground.
  GameObject* captions = Child("Captions", infos, {-185, 0, 0});
  const std::pair<const char*, const char*> rowCaptions[] = {
      {"Evo", "HeroEvoPopup_Title"}, {"Power", "EM_POWER"},  {"AtcType", "HeroEvoComplete_AtcType"}, {"Atc", "EM_ATK"},
      {"Hp", "EM_LIFE_MAX"},        {"wDef", "EM_WULI_DEF"}, {"fDef", "EM_FASHU_DEF"}};
  // Shared by the captions and both value columns, which keeps each caption level with its
  // numbers. The rows are 26 apart. Names are looked up with at(), which throws for one that isn't
  // listed, so a new row needs its entry here first.
  const std::map<std::string, float> rowY = {{"Name", -120}, {"Evo", -146}, {"Power", -172}, {"AtcType", -198},
                                             {"Atc", -224},  {"Hp", -250},  {"wDef", -276},  {"fDef", -302}};
  for (const auto& [row, key] : rowCaptions) Caption((std::string(row) + "Caption").c_str(), captions, {0, rowY.at(row), 0}, key, 150);
  // Builds one column of values, with n added to each object's name, such as Power1 and Power2.
  // Captions span x -260 to -110, the first column -95 to 55 and the second 105 to 255, so the
  // arrow, 40 wide at 80, fits between the two.
  auto side = [&](float x, int n) {
    const std::string s = std::to_string(n);
    GameObject* col = Child("Side" + s, infos, {x, 0, 0});
    auto label = [&](const char* name) { return Value((name + s).c_str(), col, {0, rowY.at(name), 0}, 150); };
    // The order in this array is what the indices below rely on: 0 is the name, 2 the power, 7 the
    // last defence. Reordering it without changing those assignments would put values in the wrong
    // rows.
    return std::array<uikit::UILabel*, 8>{label("Name"), label("Evo"), label("Power"), label("AtcType"),
                                          label("Atc"),  label("Hp"),  label("wDef"),  label("fDef")};
  };
  auto a = side(-20, 1);
  auto b = side(180, 2);
  popup->mLabelName1 = a[0], popup->mLabelEvo1 = a[1], popup->mLabelPower1 = a[2], popup->mLabelAtcType1 = a[3];
  popup->mLabelAtc1 = a[4], popup->mLabelHp1 = a[5], popup->mLabelwDef1 = a[6], popup->mLabelfDef1 = a[7];
  popup->mLabelName2 = b[0], popup->mLabelEvo2 = b[1], popup->mLabelPower2 = b[2], popup->mLabelAtcType2 = b[3];
  popup->mLabelAtc2 = b[4], popup->mLabelHp2 = b[5], popup->mLabelwDef2 = b[6], popup->mLabelfDef2 = b[7];
  // Halfway down the rows: (-120 - 302) / 2 = -211.
  Sprite("Arrow", infos, {80, -211, 0}, 40, 30, "arrow_right", 5);
  popup->mLabelTalent = Label("Talent", infos, {0, -336, 0}, {.width = 480, .fontSize = 18});
  Label("Continue", root, {0, -295, 0}, OneLine(400, 6, 18), LanguageUtil::Get("HeroEvoComplete_GoOn"));
  return root;
}

// The upper half is the same for every tab; below the tabs, four pages lie over one another and
// one is shown at a time. Each page has its own root, which the popup switches on and off.
GameObject* BuildDetail() {
  GameObject* root = Child("HeroDetailInfoPopup", nullptr);
  auto* popup = root->AddComponent<HeroDetailInfoPopup>();
  GameObject* body = FramedBody(root);
  // Plain textures here, not the cross-faded kind, so they stand at full size from the start and
  // need nobody to scale them up.
  popup->mTexBg = Texture("Background", body, {0, 180, 0}, 480, 300, 2);
  popup->mTexRoleCard = Texture("HeroPicture", body, {-140, 180, 0}, 180, 280, 3);
  // On the picture's corner, within the frame.
  popup->mHeroOrientation = Orientation(body, {-212, 300, 0});
  // On the body's paper, clear of its left edge.
  popup->mLabelName = Label("Name", body, {-120, 20, 0}, OneLine(240, 6, 22));
  popup->mBtnPlaySound = Button("BtnSound", body, {-40, 300, 0}, 50, 50, "btn_voice", 6);
  popup->mBtnGetSoul = Button("BtnGetSoul", body, {200, 20, 0}, 140, 50, "btn_common", 6, LanguageUtil::Get("HeroDetail_GetSoul"),
                              OneLine(130, 7, 18));
  popup->mBtnChangeHero = Button("BtnChange", body, {200, 300, 0}, 140, 50, "btn_common", 6,
                                 LanguageUtil::Get("HeroDetail_Change"), OneLine(130, 7, 18));
  GameObject* tabs = Child("Tabs", body, {0, -30, 0});
  // The tabs stand 130 apart and are 120 wide, which leaves 10 between neighbours. Their order
  // matches that of the pages built below.
  popup->mBtnTabInfos = Tab("TabInfos", tabs, -195, "HeroDetail_Tab_Infos");
  popup->m_tabSkill = Tab("TabSkill", tabs, -65, "HeroDetail_Tab_Skill");
  popup->m_tabTalent = Tab("TabTalent", tabs, 65, "HeroDetail_Tab_Talent");
  popup->mBtnTabJoins = Tab("TabJoins", tabs, 195, "HeroDetail_Tab_Joins");
  GameObject* infos = Child("Infos", body, {0, -90, 0});
  popup->mPanelInfos = infos;
  Caption("ZzCaption", infos, {-200, 0, 0}, "HeroDetail_Aptitude", 100);
  popup->mLabelZz = Value("Aptitude", infos, {-100, 0, 0});
  // Has no caption beside it, so its text has to make sense by itself.
  popup->mLabelAtcType = Value("AtcType", infos, {60, 0, 0}, 140);
  Caption("PowerCaption", infos, {-200, -36, 0}, "EM_POWER", 100);
  popup->mLabelBattle = Value("Power", infos, {-100, -36, 0});
  Caption("HpCaption", infos, {60, -36, 0}, "EM_LIFE_MAX", 100);
  popup->mLabelBlood = Value("Hp", infos, {160, -36, 0});
  Caption("AtcCaption", infos, {-200, -72, 0}, "EM_ATK", 100);
  popup->mLabelAtc = Value("Atc", infos, {-100, -72, 0});
  Caption("wDefCaption", infos, {60, -72, 0}, "EM_WULI_DEF", 100);
  popup->mLabelwDef = Value("wDef", infos, {160, -72, 0});
  Caption("fDefCaption", infos, {-200, -108, 0}, "EM_FASHU_DEF", 100);
  popup->mLabelfDef = Value("fDef", infos, {-100, -108, 0});
  popup->mLabelIntroduce = Label("Introduce", infos, {0, -170, 0}, {.width = 500, .fontSize = 18});
  GameObject* skills = Child("Skills", body, {0, -90, 0});
  popup->m_panelSkill = skills;
  popup->mTexCommon = Texture("Icon1", skills, {-220, 0, 0}, 64, 64, 6);
  popup->mLabelCommonTitle = Label("Title1", skills, {40, 20, 0}, OneLine(420, 6, 20));
  popup->mLabelCommonDes = Label("Desc1", skills, {40, -14, 0}, {.width = 420, .fontSize = 16});
  popup->mTexSpecil = Texture("Icon2", skills, {-220, -110, 0}, 64, 64, 6);
  popup->mLabelSpeTitle = Label("Title2", skills, {40, -90, 0}, OneLine(420, 6, 20));
  popup->mLabelSpeDes = Label("Desc2", skills, {40, -124, 0}, {.width = 420, .fontSize = 16});
  GameObject* talents = Child("Talents", body, {0, -110, 0});
  popup->m_panelTalent = talents;
  // Here the component gets just a text label and none of the frame, area and bar template that
  // TalentBlock sets, so TpTeamTalent must cope with either set of fields being empty.
  auto* talent = talents->AddComponent<TpTeamTalent>();
  talent->mLabel = Label("List", talents, {0, 0, 0}, {.width = 500, .fontSize = 18});
  popup->mTeamTalent = talent;
  GameObject* joins = Child("Joins", body, {0, -110, 0});
  popup->mPanelJoins = joins;
  // The builder is tested before it is called, and it may also return null. In both cases the page
  // falls back to a plain text list on the same object, so mDetailJoin is set either way.
  TpDetailJoins* join = JoinsPage() ? JoinsPage()(joins) : nullptr;
  if (!join) {
    join = joins->AddComponent<TpDetailJoins>();
    join->mLabel = Label("List", joins, {0, 0, 0}, {.width = 500, .fontSize = 18});
  }
  popup->mDetailJoin = join;
  // The info page is left on, being the one under the first tab; the others wait until they are
  // chosen.
  for (GameObject* panel : {skills, talents, joins}) panel->SetActive(false);
  return root;
}

// Built directly on the root, without FramedBody: the mask covers the screen and takes taps, and
// everything else lies on a ground of 440 by 760, which is y -380 to 380.
GameObject* BuildGainHero() {
  GameObject* root = Child("GainHeroPopup", nullptr);
  auto* popup = root->AddComponent<GainHeroPopup>();
  popup->m_mask = Tappable(Sprite("Mask", root, {}, 640, 960, "mask_black", 0)->gameObject(), 640, 960);
  // The title, the hero, her name, her kind and the button on one ground, not on the screen under the mask.
  Backdrop(root, 440, 760);
  popup->m_heroTex = Texture("Hero", root, {0, 80, 0}, 300, 420, 3);
  popup->m_labelTitle = Label("Title", root, {0, 340, 0}, OneLine(400, 6, 26), LanguageUtil::Get("GainHero_Title"));
  popup->m_heroName = Label("Name", root, {0, -170, 0}, OneLine(300, 6, 24));
  popup->m_heroType = Label("Type", root, {0, -210, 0}, OneLine(300, 6, 20));
  popup->m_btnDetail = Button("BtnDetail", root, {0, -290, 0}, 180, 56, "btn_common", 5, LanguageUtil::Get("GainHero_Detail"),
                              OneLine(160, 6, 20));
  return root;
}

// The pet can be dragged about over its background; values, skill, experience and feeding costs
// follow below, down to the two buttons at y -350, still within the body's 400.
GameObject* BuildPetDetail() {
  GameObject* root = Child("PetDetailPopup", nullptr);
  auto* popup = root->AddComponent<PetDetailPopup>();
  GameObject* body = FramedBody(root);
  // The name sits on the paper above the picture, clear of its top edge.
  popup->mTexback = Texture("Background", body, {0, 160, 0}, 480, 330, 2);
  // The two offsets cancel out: -86 + 86 = 0 and -119 + 289 = 170, so the pet starts at (0, 170)
  // in the body, the same point as EffectRoot further down.
  GameObject* stage = Child("PetStage", body, {-86, -119, 0});
  popup->mTexPet = Texture("Pet", stage, {86, 289, 0}, 200, 240, 3);
  Tappable(popup->mTexPet->gameObject(), 200, 240);
  auto* drag = stage->AddComponent<PetDragManager>();
  drag->mGoPet = popup->mTexPet->gameObject();
  // The pet starts at (86, 289) in the stage, nearly the middle of these edges: (-60 + 230) / 2 =
  // 85 and (230 + 350) / 2 = 290. Changing its place in the stage calls for changing the edges
  // with it.
  drag->_LeftEdge = -60, drag->_RightEdge = 230, drag->_BottomEdge = 230, drag->_TopEdge = 350;
  popup->mLabelName = Label("Name", body, {0, 352, 0}, OneLine(300, 6, 24));
  popup->mLabelLevel = Label("Level", body, {-180, 300, 0}, OneLine(120, 6, 20));
  GameObject* values = Child("Values", body, {0, -40, 0});
  Caption("HpCaption", values, {-200, 0, 0}, "EM_LIFE_MAX", 100);
  popup->mLabelInfoHp = Value("Hp", values, {-100, 0, 0});
  Caption("AtcCaption", values, {20, 0, 0}, "EM_ATK", 100);
  popup->mLabelInfoAtc = Value("Atc", values, {120, 0, 0});
  Caption("wDefCaption", values, {-200, -36, 0}, "EM_WULI_DEF", 100);
  popup->mLabelInfowDef = Value("wDef", values, {-100, -36, 0});
  Caption("fDefCaption", values, {20, -36, 0}, "EM_FASHU_DEF", 100);
  popup->mLabelInfofDef = Value("fDef", values, {120, -36, 0});
  GameObject* skill = Child("Skill", body, {0, -130, 0});
  popup->mTexSkillIcon = Texture("Icon", skill, {-200, 0, 0}, 64, 64, 6);
  popup->mLabelSkillTitle = Label("Title", skill, {40, 20, 0}, OneLine(380, 6, 20));
  popup->mLabelSkillDecs = Label("Desc", skill, {40, -14, 0}, {.width = 380, .fontSize = 16});
  popup->mExpBar = Bar(body, {0, -210, 0}, 440);
  popup->mLabelExp = Label("Exp", popup->mExpBar->gameObject(), {}, OneLine(200, 7, 16));
  popup->mLabelUpTip = Label("UpTip", body, {0, -240, 0}, OneLine(440, 6, 16));
  Caption("CostCaption", body, {-120, -280, 0}, "PetDetailPopup_Cost", 160);
  popup->mLabelEatXinji = Label("Cost", body, {40, -280, 0}, OneLine(140, 6, 20));
  popup->mBtnFade = Button("BtnFeed", body, {-120, -350, 0}, 170, 56, "btn_common", 5,
                           LanguageUtil::Get("PetDetailPopup_Feed"), OneLine(150, 6, 22));
  popup->mBtnChange = Button("BtnChange", body, {120, -350, 0}, 170, 56, "btn_common", 5,
                             LanguageUtil::Get("PetDetailPopup_Change"), OneLine(150, 6, 22));
  popup->mTransEffectRoot = Child("EffectRoot", body, {0, 170, 0})->transform();
  // The popup gets only this group; the digits and the critical-hit word have no field of their
  // own and must be found from it. The word is switched off separately, so turning on the group
  // shows the digits alone.
  GameObject* money = Child("ExpFloat", body, {0, 120, 0});
  auto* digits = Child("Digits", money)->AddComponent<UISprites>();
  digits->set_depth(12);
  Sprite("BaoJi", money, {0, 40, 0}, 120, 40, "txt_baoji", 12)->gameObject()->SetActive(false);
  money->SetActive(false);
  popup->wndMoney = money;
  return root;
}

GameObject* BuildPetChange() {
  GameObject* root = Child("PetChangePopup", nullptr);
  auto* popup = root->AddComponent<PetChangePopup>();
  popup->m_rectRoot = Child("Frame", root)->transform();
  // The rows scroll inside the frame, clipped below its title bar: three show at once.
  constexpr float kFrameTop = PetChangePopup::kFrameHeight / 2.0f;
  // The area starts 65 under the frame's top and is 90 shorter than the frame, so it ends 25 above
  // the frame's lower edge whatever kFrameHeight is.
  GameObject* list = ScrollArea("List", root, {0, kFrameTop - 65, 0}, 480, PetChangePopup::kFrameHeight - 90, 3);
  ScrollsUpAndDown(list);  // the rows pass their drags to the list
  // Found by name, so this depends on ScrollArea calling its scrolled child Content.
  engine::Transform* rows = list->transform()->Find("Content");
  // Rows are placed by their centre and are 130 high: at -75 the first one begins 10 below the
  // area's top edge.
  rows->set_localPosition({0, -75, 0});
  popup->m_itemParent = rows;
  // Stands under the root and not in the list, so the scrolled content starts empty. At 460 wide
  // it leaves 10 on either side of the list's 480.
  GameObject* tpl = Tappable(Child("Row", root), 460, 130);
  auto* row = tpl->AddComponent<PetChangeItem>();
  Backdrop(tpl, 460, 130);
  row->m_itemParent = Child("Card", tpl, {-170, 0, 0})->transform();
  row->m_nameLabel = Label("Name", tpl, {20, 30, 0}, OneLine(240, 6, 22));
  Caption("PowerCaption", tpl, {-20, -10, 0}, "EM_POWER", 80);
  row->m_powerLabel = Value("Power", tpl, {70, -10, 0});
  Caption("LevelCaption", tpl, {-20, -40, 0}, "HeroUpPopup_Level", 80);
  row->m_levelLabel = Value("Level", tpl, {70, -40, 0});
  row->m_desLabel = Label("Des", tpl, {150, -25, 0}, OneLine(120, 6, 16));
  tpl->SetActive(false);
  popup->m_itemProto = row;
  return root;
}

// Two panels share the space under the slots: upgrade and change. Both are built and stay active;
// the one not in use is hidden by its scale.
GameObject* BuildXinji() {
  GameObject* root = Child("XinjiPopup", nullptr);
  auto* popup = root->AddComponent<XinjiPopup>();
  popup->_frameRoot = Child("Frame", root)->transform();
  GameObject* body = Child("Body", root);
  Backdrop(body, 500, 760);
  popup->_backgroundTex = Texture("Background", body, {0, 150, 0}, 480, 300, 2);
  GameObject* tabs = Child("Tabs", body, {0, 330, 0});
  popup->_tabUpgrade = Tab("TabUpgrade", tabs, -70, "XinjiPopup_Upgrade")->gameObject();
  popup->_tabChange = Tab("TabChange", tabs, 70, "XinjiPopup_Change")->gameObject();
  GameObject* slots = Child("Slots", body, {0, 250, 0});
  for (int i = 0; i < 4; ++i) {
    // Slots stand at x -150, -50, 50 and 150, each 84 wide, with 16 between them. They go into
    // _items from left to right, so an index there is a slot's place.
    GameObject* go = Tappable(Child("Slot" + std::to_string(i + 1), slots, {100.0f * i - 150, 0, 0}), 84, 84);
    auto* item = go->AddComponent<XinjiNavigationItem>();
    Sprite("Frame", go, {}, 84, 84, "xinji_slot", 4);
    item->_img = Texture("Icon", go, {}, 72, 72, 5);
    item->_lock = Sprite("Lock", go, {}, 40, 40, "icon_lock", 7)->gameObject();
    // The selection lies over the icon at depth 5 and under the lock at 7, so a lock stays visible
    // on a selected slot. Locks start on and selections off.
    item->_select = Sprite("Select", go, {}, 92, 92, "xinji_select", 6)->gameObject();
    item->_select->SetActive(false);
    popup->_items.emplace_back(item);
  }
  // Starts at the first slot's x and is a child of the slots' group, so it can be moved to another
  // slot by that slot's own position.
  popup->_XilainSelectIcon = Sprite("Marker", slots, {-150, 0, 0}, 96, 96, "xinji_marker", 8)->gameObject();
  popup->_XilainSelectIcon->SetActive(false);
  popup->_leftArrow = Button("Left", body, {-225, 250, 0}, 40, 60, "btn_arrow_left", 6);
  popup->_rightArrow = Button("Right", body, {225, 250, 0}, 40, 60, "btn_arrow_right", 6);
  GameObject* up = Child("Upgrade", body, {0, 60, 0});
  auto* upgrade = up->AddComponent<XinjiUpgradePanel>();
  upgrade->_xinjiTex = Texture("Icon", up, {-180, 80, 0}, 80, 80, 5);
  upgrade->_xinjiName = Label("Name", up, {0, 100, 0}, OneLine(240, 6, 22));
  upgrade->_description = Label("Description", up, {0, 60, 0}, {.width = 300, .fontSize = 16});
  GameObject* cur = Child("Current", up, {-134, -30, 0});
  upgrade->_levelCurrent = Label("Level", cur, {0, 30, 0}, OneLine(200, 6, 20));
  upgrade->_descriptionCurrent = Label("Text", cur, {-80, 0, 0}, {.width = 200, .fontSize = 16});
  upgrade->_descriptionCurrent->set_pivot(uikit::Pivot::Left);
  GameObject* next = Child("Next", up, {134, -30, 0});
  upgrade->_levelNext = Label("Level", next, {0, 30, 0}, OneLine(200, 6, 20));
  upgrade->_descriptionNext = Label("Text", next, {-80, 0, 0}, {.width = 200, .fontSize = 16});
  upgrade->_descriptionNext->set_pivot(uikit::Pivot::Left);
  upgrade->_consumeIconRoot = Child("CostIcon", up, {-160, -130, 0})->transform();
  // The root of the cost icon takes the taps itself, so the icon put under it needs no tap area.
  Tappable(upgrade->_consumeIconRoot->gameObject(), 80, 80);
  upgrade->_consumeName = Label("CostName", up, {-160, -185, 0}, OneLine(140, 6, 16));
  upgrade->_consume = Label("Cost", up, {60, -130, 0}, OneLine(260, 6, 20));
  upgrade->_effectRoot = Child("EffectRoot", up, {-180, 80, 0})->transform();
  popup->_upgradePanel = upgrade;
  // A child of the body, not of the upgrade panel, so scaling that panel down doesn't hide it: the
  // popup has to switch it along with the tab. The change panel's three buttons are children of
  // their panel and vanish with it.
  popup->_btnUpgrade = Button("BtnUpgrade", body, {0, -300, 0}, 180, 56, "btn_common", 5,
                              LanguageUtil::Get("XinjiPopup_BtnUpgrade"), OneLine(160, 6, 22));
  GameObject* ch = Child("Change", body, {0, 60, 0});
  auto* change = ch->AddComponent<XinjiChangePanel>();
  change->_currentXinjiTex2 = Texture("CurrentIcon", ch, {-130, 80, 0}, 80, 80, 5);
  change->_currentName2 = Label("CurrentName", ch, {-130, 20, 0}, OneLine(200, 6, 20));
  change->_currentDescription2 = Label("CurrentText", ch, {-130, -20, 0}, {.width = 200, .fontSize = 16});
  // Holds what is shown of the target, so one switch covers icon, name and text. The NoTarget
  // label lies in the same area and both start active, so the panel has to choose one before it is
  // seen.
  GameObject* has = Child("HasTarget", ch);
  change->_hasTarget = has;
  change->_targetXinjiTex = Texture("TargetIcon", has, {130, 80, 0}, 80, 80, 5);
  change->_targetName = Label("TargetName", has, {130, 20, 0}, OneLine(200, 6, 20));
  change->_targetDescription = Label("TargetText", has, {130, -20, 0}, {.width = 200, .fontSize = 16});
  change->_noTarget = Label("NoTarget", ch, {130, 40, 0}, OneLine(200, 6, 18), LanguageUtil::Get("XinjiPopup_NoTarget"))
                          ->gameObject();
  change->_XjStoneCount = Label("Stones", ch, {-130, -120, 0}, OneLine(120, 6, 18));
  change->_SXjStoneCount = Label("SuperStones", ch, {130, -120, 0}, OneLine(120, 6, 18));
  popup->_btnChange = Button("BtnChange", ch, {-130, -180, 0}, 160, 50, "btn_common", 5,
                             LanguageUtil::Get("XinjiPopup_BtnChange"), OneLine(150, 6, 20));
  popup->_btnHardChange = Button("BtnHardChange", ch, {130, -180, 0}, 160, 50, "btn_common", 5,
                                 LanguageUtil::Get("XinjiPopup_BtnHardChange"), OneLine(150, 6, 20));
  popup->_btnReplace = Button("BtnReplace", ch, {0, -240, 0}, 160, 50, "btn_common", 5,
                              LanguageUtil::Get("XinjiPopup_BtnReplace"), OneLine(150, 6, 20));
  popup->_changePanel = change;
  // Hides the change panel by scale, which leaves upgrade as the first page shown. Its objects
  // remain active, so showing it means restoring the scale; SetActive alone would do nothing.
  ch->transform()->set_localScale(Vector3::zero());
  return root;
}

GameObject* BuildHeroSelect() {
  GameObject* root = Child("HeroSelectPopup", nullptr);
  auto* popup = root->AddComponent<HeroSelectPopup>();
  // Over the screen that asked for a hero: a tap beside the picker reaches nothing there.
  Mask("Mask", root, 0);
  Backdrop(root, 600, 860);
  GameObject* tabs = Child("Tabs", root, {0, 380, 0});
  // A tab's place in this list is its index in the popup's tabs, and its id is made from the same
  // number, Tab0 for the first. A new order here changes what each index stands for.
  const char* keys[] = {"HeroSelect_All", "HeroSelect_Balance", "HeroSelect_Attack", "HeroSelect_Defense",
                        "HeroSelect_Assist"};
  // Five side by side across the picker's 600, 112 apart with a small gap between.
  constexpr int kSelectTabWidth = 106;
  // The tabs stand at x -224, -112, 0, 112 and 224. With a width of 106 the outer ones end at 277
  // either side, inside the ground's 300.
  for (int i = 0; i < 5; ++i)
    popup->tabs.emplace_back(
        Tab(("Tab" + std::to_string(i)).c_str(), tabs, 112.0f * i - 224, keys[i], kSelectTabWidth)->gameObject());
  // The grid hangs down and right of its corner (five cells of 110 by three of 140, each 100 by
  // 130): centred under the tabs, its swipe area is the grid's own.
  GameObject* cards = Child("Cards", root, {-270, 300, 0});
  // A collider is centred on its object, while the grid starts at its corner, so the centre moves
  // by half the size. The size is what the cells cover: 4 * 110 + 100 = 540 across and 2 * 140 +
  // 130 = 410 down.
  Tappable(cards, 540, 410)->GetComponent<engine::BoxCollider>()->center = {270, -205, 0};
  popup->cardsParent = cards->transform();
  GameObject* tpl = Child("HeroCell", root);
  auto* cell = tpl->AddComponent<ItemListHero>();
  // The cell's parts hang down and right of its corner: the tap area covers them, not the corner.
  Tappable(tpl, 100, 130)->GetComponent<engine::BoxCollider>()->center = {50, -65, 0};
  cell->mask = Sprite("Mask", tpl, {50, -50, 0}, 96, 96, "mask_selected", 12)->gameObject();
  cell->mask->SetActive(false);
  // The fields for name and level hold the outer objects; the text is in a child called Label,
  // which has to be looked up from there.
  cell->heroName = Child("Name", tpl, {50, -110, 0});
  Label("Label", cell->heroName.get(), {}, OneLine(100, 8, 16));
  cell->heroLevel = Child("Level", tpl, {80, -20, 0});
  Label("Label", cell->heroLevel.get(), {}, OneLine(40, 9, 14));
  cell->evolution = Child("Evolution", tpl, {20, -20, 0})->AddComponent<UISprites>();
  cell->evolution->set_depth(9);
  cell->evolution->gameObject()->SetActive(false);
  // These three badges are left on, unlike the selection mask and the evolution digits, so whoever
  // fills a cell has to switch off those that don't apply.
  cell->isFight = Sprite("Fight", tpl, {15, -80, 0}, 30, 30, "icon_fight", 10)->gameObject();
  cell->isLock = Sprite("Lock", tpl, {85, -80, 0}, 30, 30, "icon_lock", 10)->gameObject();
  cell->isNew = Sprite("New", tpl, {20, -15, 0}, 30, 20, "icon_new", 10)->gameObject();
  tpl->SetActive(false);
  popup->heroGridItem = cell;
  popup->buttonPageFirst = Button("PageFirst", root, {-250, -330, 0}, 60, 50, "btn_page_first", 6);
  popup->buttonPrevious = Button("Previous", root, {-170, -330, 0}, 60, 50, "btn_page_previous", 6);
  popup->pageCount = Label("Page", root, {0, -330, 0}, OneLine(120, 6, 22));
  popup->buttonNext = Button("Next", root, {170, -330, 0}, 60, 50, "btn_page_next", 6);
  popup->buttonPageLast = Button("PageLast", root, {250, -330, 0}, 60, 50, "btn_page_last", 6);
  popup->ItemCount = Label("Count", root, {-150, -390, 0}, OneLine(240, 6, 20));
  popup->buttonSort = Button("Sort", root, {100, -390, 0}, 120, 50, "btn_common", 6, LanguageUtil::Get("HeroSelect_Sort"),
                             OneLine(110, 7, 20));
  popup->buttonClose = Button("Close", root, {240, -390, 0}, 120, 50, "btn_common", 6,
                              LanguageUtil::Get("HeroSelect_Close"), OneLine(110, 7, 20));
  return root;
}

// Seven keys to sort by and two directions, as two separate sets of radio buttons. Both sets are
// stored in the order they are built.
GameObject* BuildHeroSort() {
  GameObject* root = Child("HeroSortPopup", nullptr);
  auto* popup = root->AddComponent<HeroSortPopup>();
  Mask("Mask", root, 0);
  Backdrop(root, 460, 460);
  Label("Title", root, {0, 190, 0}, OneLine(300, 6, 24), LanguageUtil::Get("HeroSort_Title"));
  // Each word is used three times: as the object's name, as the radio button's id and as the end
  // of its language key, so "level" also asks for "HeroSort_level". Changing one here affects all
  // three.
  const char* by[] = {"level", "attack", "defence", "hp", "upgrade", "time", "aptitude"};
  GameObject* byRoot = Child("SortBy", root, {0, 110, 0});
  for (int i = 0; i < 7; ++i) {
    UIRadioButton* b = Tab(by[i], byRoot, 140.0f * (i % 3) - 140, (std::string("HeroSort_") + by[i]).c_str());
    // Tab leaves every button at y 0, so the rows are made here, three to a row and 60 apart. For
    // i = 4 that gives x 140 * 1 - 140 = 0 and y -60; i = 6 starts the third row at x -140, y
    // -120.
    b->transform()->set_localPosition({140.0f * (i % 3) - 140, -60.0f * (i / 3), 0});
    popup->sortByButtons.emplace_back(b);
  }
  GameObject* orderRoot = Child("SortOrder", root, {0, -110, 0});
  // The ids are "increase" and "decrease", in that order; the choice can be read by id or by
  // index.
  popup->sortOrderButtons.emplace_back(Tab("increase", orderRoot, -80, "HeroSort_increase"));
  popup->sortOrderButtons.emplace_back(Tab("decrease", orderRoot, 80, "HeroSort_decrease"));
  popup->buttonBack = Button("Back", root, {0, -190, 0}, 140, 50, "btn_common", 6, LanguageUtil::Get("HeroSelect_Close"),
                             OneLine(130, 7, 20));
  return root;
}

}  // namespace

// Replaces any builder set before. It is read when a detail popup is built, so popups that already
// exist keep the page they have.
void SetJoinsPage(JoinsPageBuilder builder) { JoinsPage() = std::move(builder); }

// Only passes the builders on as functions and calls none of them. Anything that loads one of
// these popups by its kPath needs this to have run first. The partner screens add theirs through
// RegisterPartners.
void Register() {
  engine::Resources::RegisterPrefab(HeroUpPopup::kPath, BuildHeroUp);
  engine::Resources::RegisterPrefab(AttrChangePopup::kPath, BuildAttrChange);
  engine::Resources::RegisterPrefab(HeroEvolutionPopup::kPath, BuildEvolution);
  engine::Resources::RegisterPrefab(HeroEvoFinishPopup::kPath, BuildEvoFinish);
  engine::Resources::RegisterPrefab(HeroDetailInfoPopup::kPath, BuildDetail);
  engine::Resources::RegisterPrefab(GainHeroPopup::kPath, BuildGainHero);
  engine::Resources::RegisterPrefab(PetDetailPopup::kPath, BuildPetDetail);
  engine::Resources::RegisterPrefab(PetChangePopup::kPath, BuildPetChange);
  engine::Resources::RegisterPrefab(XinjiPopup::kPath, BuildXinji);
  engine::Resources::RegisterPrefab(HeroSelectPopup::kPath, BuildHeroSelect);
  engine::Resources::RegisterPrefab(HeroSortPopup::kPath, BuildHeroSort);
  RegisterPartners();
}

}  // namespace HeroPrefabs
