/*
 * Builds the hero team screen, its tab templates and the formation popup and view in code, as
 * trees of objects made with prefab_kit helpers. Each builder adds the component that runs its
 * screen and stores the parts it needs in that component's fields, so a part left out there stays
 * unset in the copies. Positions are relative to the parent object, and a higher depth draws above
 * a lower one. The tabs are prefabs of their own, which the team screen knows by path alone.
 * Register ties the paths to the builders and has to run before a screen is asked for.
 */
#include "team/team_prefabs.h"

#include <string>

#include "core/language_util.h"
#include "engine/box_collider.h"
#include "engine/resources.h"
#include "hero/hero_prefab_parts.h"
#include "team/bu_zhen_popup.h"
#include "team/hero_team_popup.h"
#include "team/support_team_popup.h"
#include "team/tp_bond.h"
#include "team/tp_equip.h"
#include "team/tp_hero_item.h"
#include "team/tp_evolution.h"
#include "team/tp_infos.h"
#include "team/tp_jewel.h"
#include "team/tp_upgrade.h"
#include "team/tp_xinji.h"
#include "team/user_team_popup.h"
#include "ui/motion/experience_bar.h"
#include "prefab_kit/paper.h"
#include "prefab_kit/prefab_kit.h"
#include "uikit/ui_panel.h"
#include "uikit/ui_scroll_view.h"
#include "widgets/controls/ui_radio_button.h"

namespace TeamPrefabs {

using engine::GameObject;
using engine::Vector3;
using namespace prefab_kit;
using HeroPrefabs::Caption;
using HeroPrefabs::Value;

namespace {

// The button's object name doubles as the id of its chosen look, so the names within a tab row
// must differ. The caption is looked up while the prefab is built, and copies carry the finished
// text.
GameObject* TabButton(const char* name, GameObject* parent, float x, const char* key) {
  GameObject* go = Button(name, parent, {x, 0, 0}, 92, 48, "btn_tab", 4, LanguageUtil::Get(key), OneLine(86, 6, 18));
  ChosenTab(go, 92, 48, 5)->id = name;
  return go;
}

// The common 150 by 50 button. Three of them side by side at steps of 165 leave gaps of 15.
GameObject* Action(const char* name, GameObject* parent, Vector3 pos, const char* key) {
  return Button(name, parent, pos, 150, 50, "btn_common", 5, LanguageUtil::Get(key), OneLine(140, 6, 20));
}

// The hero information tab: the values in two columns, the ways on below.
TpInfos* InfosTab(GameObject* parent) {
  GameObject* go = Child("TpInfos", parent);
  auto* tab = go->AddComponent<TpInfos>();
  // Two columns of values, each 100 to the right of its caption, with rows 36 apart. The second
  // column starts at 220, clear of the first one's values.
  GameObject* values = Child("Values", go, {-200, 70, 0});
  Caption("LevelCaption", values, {0, 0, 0}, "HeroUpPopup_Level", 100);
  tab->mLabelLevel = Value("Level", values, {100, 0, 0});
  // The attack caption is a label the tab holds, with no fixed text here, unlike the captions
  // around it that take theirs from a key.
  tab->mLabelAtcCaption = Value("AtcCaption", values, {0, -36, 0}, 100);
  tab->mLabelAtc = Value("Atc", values, {100, -36, 0});
  Caption("HpCaption", values, {220, 0, 0}, "EM_LIFE_MAX", 100);
  tab->mLabelHp = Value("Hp", values, {320, 0, 0});
  Caption("wDefCaption", values, {220, -36, 0}, "EM_WULI_DEF", 100);
  tab->mLabelwDef = Value("wDef", values, {320, -36, 0});
  Caption("fDefCaption", values, {220, -72, 0}, "EM_FASHU_DEF", 100);
  tab->mLabelfDef = Value("fDef", values, {320, -72, 0});
  Caption("PowerCaption", values, {0, -72, 0}, "EM_POWER", 100);
  tab->mLabelBattle = Value("Power", values, {100, -72, 0});
  // This row stands above the level row, at +36, though it is added last.
  Caption("ZzCaption", values, {0, 36, 0}, "HeroDetail_Aptitude", 100);
  tab->mLabelZz = Value("Zz", values, {100, 36, 0});
  // The upgrade tab of the same position, beside the values.
  tab->mBtnBooks = Button("BtnBooks", go, {205, 62, 0}, 80, 44, "btn_common", 5, LanguageUtil::Get("HeroTeamPopup_Books"),
                          OneLine(76, 6, 18));
  tab->mBtnEvo = Button("BtnEvo", go, {205, 14, 0}, 80, 44, "btn_common", 5, LanguageUtil::Get("HeroTeamPopup_Evolution"),
                        OneLine(76, 6, 18));
  // The dot is a child of its button, so it moves and hides with it. At (36, 16) it sits on the
  // corner of the 80 by 44 button, and it starts hidden.
  tab->mRedDotEvo = Sprite("RedDot", tab->mBtnEvo.get(), {36, 16, 0}, 20, 20, "red_dot", 8)->gameObject();
  tab->mRedDotEvo->SetActive(false);
  tab->mBtnBuZhen = Action("BtnBuZhen", go, {-165, -60, 0}, "HeroTeamPopup_BuZhen");
  tab->mBtnUpgrade = Action("BtnUpgrade", go, {0, -60, 0}, "HeroTeamPopup_Upgrade");
  tab->mRedDotUpgrade = Sprite("RedDot", tab->mBtnUpgrade.get(), {66, 18, 0}, 20, 20, "red_dot", 8)->gameObject();
  tab->mRedDotUpgrade->SetActive(false);
  tab->mBtnChange = Action("BtnChange", go, {165, -60, 0}, "HeroTeamPopup_Change");
  // The third of the small buttons at x = 205, above the books (62) and the evolution (14); they
  // are 44 high and 46 to 48 apart, so there is little room to enlarge them.
  tab->mBtnHeros = Button("BtnHeros", go, {205, 108, 0}, 80, 44, "btn_common", 5,
                          LanguageUtil::Get("HeroTeamPopup_Heros"), OneLine(76, 6, 18));
  // The pet slot, for the leading position, in the place of its hidden change button.
  GameObject* petSlot = Tappable(Child("PetInfo", go, {165, -60, 0}), 90, 90);
  // The scale applies to everything inside: the 90 by 90 tap area becomes about 50 across, the
  // height of the buttons beside it, and the 260 wide unlock text becomes 143, within the 150 of
  // the button it replaces.
  petSlot->transform()->set_localScale({0.55f, 0.55f, 1});
  auto* pet = petSlot->AddComponent<TpInfoPet>();
  GameObject* petLevel = Child("LevelBg", petSlot, {-28, -32, 0});
  Sprite("Bg", petLevel, {}, 36, 22, "count_bg", 20);
  pet->mTransLevelBg = petLevel->transform();
  pet->mLabelLevel = Label("Level", petLevel, {}, OneLine(34, 21, 14));
  pet->mLabelUnLockLevel = Label("UnLock", petSlot, {0, -52, 0}, OneLine(260, 8, 22));
  // It starts hidden because it shares its place with BtnChange; showing both would stack two tap
  // areas.
  petSlot->SetActive(false);
  tab->mPetInfo = pet;
  // The skills, the talents and the bonds scroll under the buttons.
  GameObject* area = HeroPrefabs::ScrollArea("Bonds", go, {0, -92, 0}, 540, 88, 4);
  // ScrollArea has to provide a child named exactly Content. The result is used without a check,
  // so renaming that child breaks the build of this tab.
  GameObject* content = area->transform()->Find("Content")->gameObject();
  tab->mTransDragRoot = content->transform();
  // The resting place of the content, taken before anything can scroll it. It is read from the
  // object, so a change to the scroll area's layout carries over.
  tab->mStartPos = content->transform()->localPosition();
  // Two rows of icon, title and description, 64 apart. The second icon's foot is at -10 - 92 - 24
  // = -126 in the content, and the talents' frame below begins at -210 + 75 = -135, so 9 remain
  // between them. A taller skill row has to push the talents down.
  GameObject* skills = Child("Skills", content, {-230, -10, 0});
  tab->mTexCommon = Texture("Icon1", skills, {20, -28, 0}, 48, 48, 6);
  tab->mLabelCommonTitle = Label("Title1", skills, {250, -14, 0}, OneLine(400, 6, 18));
  // The descriptions are given a width and a font size but not the one-line style of the titles.
  tab->mLabelCommonDes = Label("Des1", skills, {250, -40, 0}, {.width = 400, .fontSize = 15});
  tab->mTexSpecil = Texture("Icon2", skills, {20, -92, 0}, 48, 48, 6);
  tab->mLabelSpeTitle = Label("Title2", skills, {250, -78, 0}, OneLine(400, 6, 18));
  tab->mLabelSpeDes = Label("Des2", skills, {250, -104, 0}, {.width = 400, .fontSize = 15});
  // The talents grow downwards from their anchor; the bonds follow them.
  // (the talents' frame reaches 75 above its anchor, as its bonds' place counts: clear of the skills)
  TpTeamTalent* talent = HeroPrefabs::TalentBlock(content, {0, -210, 0}, 0, 520);
  tab->mTransTalent = talent->transform();
  tab->mTeamTalent = talent;
  // Placed 75 under the talents' anchor at -210. Moving one without the other changes the gap
  // between them.
  tab->mTeamJoins = BondPrefabs::TeamJoins(content, {0, -285, 0});
  // The tab starts hidden, so a copy shows nothing until it is switched on.
  go->SetActive(false);
  return tab;
}

// The upgrade tab: the values now and at the next level, the bar and the
// books; a book flies from its place up into the hero's picture.
TpUpgrade* UpgradeTab(GameObject* parent) {
  GameObject* go = Child("TpUpgrade", parent);
  auto* tab = go->AddComponent<TpUpgrade>();
  GameObject* values = Child("Values", go, {-200, 120, 0});
  // Rows are 28 apart going down: row(0) is 0 and row(4) is -112. Captions stand at x = 0, the
  // present values at 110 and the next level's at 200.
  auto row = [](int i) { return -28.0f * static_cast<float>(i); };
  Caption("LevelCaption", values, {0, row(0), 0}, "HeroUpPopup_Level", 100);
  tab->mLabelLvCount1 = Value("Level1", values, {110, row(0), 0});
  tab->mLabelLvCount2 = Value("Level2", values, {200, row(0), 0});
  tab->mLabelAtc1 = Value("AtcCaption1", values, {0, row(1), 0}, 100);
  // A second attack label on the very spot of the first. It starts hidden so the two do not print
  // over each other.
  tab->mLabelAtc2 = Value("AtcCaption2", values, {0, row(1), 0}, 0);
  tab->mLabelAtc2->gameObject()->SetActive(false);
  tab->mLabelAtcCount1 = Value("Atc1", values, {110, row(1), 0});
  tab->mLabelAtcCount2 = Value("Atc2", values, {200, row(1), 0});
  Caption("wDefCaption", values, {0, row(2), 0}, "EM_WULI_DEF", 100);
  tab->mLabelwDefCount1 = Value("wDef1", values, {110, row(2), 0});
  tab->mLabelwDefCount2 = Value("wDef2", values, {200, row(2), 0});
  Caption("fDefCaption", values, {0, row(3), 0}, "EM_FASHU_DEF", 100);
  tab->mLabelfDefCount1 = Value("fDef1", values, {110, row(3), 0});
  tab->mLabelfDefCount2 = Value("fDef2", values, {200, row(3), 0});
  Caption("HpCaption", values, {0, row(4), 0}, "EM_LIFE_MAX", 100);
  tab->mLabelBloodCount1 = Value("Hp1", values, {110, row(4), 0});
  tab->mLabelBloodCount2 = Value("Hp2", values, {200, row(4), 0});
  tab->mBtnBack = Action("BtnBack", go, {165, 100, 0}, "TpUpgrade_Back");
  tab->mExpBar = HeroPrefabs::Bar(go, {0, -20, 0}, 440);
  // The experience text and the first effect hang on the bar and move with it; the second effect
  // hangs on the tab, higher up.
  tab->mLabelExp = Label("Exp", tab->mExpBar->gameObject(), {}, OneLine(200, 7, 16));
  tab->mEffectUp1 = Child("EffectUp1", tab->mExpBar->gameObject());
  tab->mEffectUp1->SetActive(false);
  tab->mEffectUp2 = Child("EffectUp2", go, {0, 230, 0});
  tab->mEffectUp2->SetActive(false);
  tab->mGoTip = Label("Tip", go, {0, -100, 0}, OneLine(480, 6, 18), LanguageUtil::Get("HeroUpPopup_RoleTip"))->gameObject();
  tab->mGoTip->SetActive(false);
  GameObject* books = Child("Books", go, {0, -120, 0});
  tab->mGoBookRoot = books;
  // The loop takes its length from the row, so stuffGridItem needs at least as many places as
  // BookRow returns.
  const auto row4 = HeroPrefabs::BookRow(books);
  for (size_t i = 0; i < row4.size(); ++i) tab->stuffGridItem[i] = row4[i];
  tab->mTransEffectRoot = Child("FlyingBooks", go, {17.5f, 230, 0})->transform();
  tab->UpEffect = Sprite("CritEffect", go, {0, 230, 0}, 200, 80, "txt_baoji", 12)->gameObject();
  // Hidden by a scale of zero, not by switching it off: the object stays active, and whatever
  // shows it has to give it a scale.
  tab->UpEffect->transform()->set_localScale(Vector3::zero());
  go->SetActive(false);
  return tab;
}

// One slot of the strip: a hero's card, an open or a locked place, or the
// support team's entry; the strip copies it seven times.
GameObject* HeroSlotTemplate(GameObject* strip, GameObject* scrolled) {
  // The three looks (Empty, SupportLock and SupportOpen) lie over one another in the same square
  // and all start hidden, so a copy has to switch on the one it needs.
  GameObject* go = Tappable(Child("SlotTemplate", strip), 90, 90);
  auto* slot = go->AddComponent<TpHeroItem>();
  // Above the popup frame's ground, which the leading slot shares a panel with.
  Sprite("Frame", go, {}, 88, 88, "hero_slot_bg", 2);
  GameObject* empty = Child("Empty", go);
  Sprite("Ground", empty, {}, 80, 80, "hero_slot_empty", 3);
  slot->mGoEmptyPos = empty;
  slot->mGoOnTeamIcon = Sprite("Add", empty, {}, 34, 34, "icon_add", 4)->gameObject();
  // The lock is raised by 10 to leave room for the opening level at -24. The add icon shares the
  // middle with it, so the two are held in separate fields and can be shown apart.
  GameObject* lock = Sprite("Lock", empty, {0, 10, 0}, 24, 28, "icon_lock", 4)->gameObject();
  slot->mGoLockIcon = lock;
  slot->mLabelUnlockLevel = Label("UnlockLevel", empty, {0, -24, 0}, OneLine(84, 4, 13));
  empty->SetActive(false);
  GameObject* locked = Child("SupportLock", go);
  Label("Title", locked, {0, 24, 0}, OneLine(84, 4, 16), LanguageUtil::Get("HeroTeamPopup_Support"));
  Sprite("Lock", locked, {0, 0, 0}, 24, 28, "icon_lock", 3);
  slot->mLabelSupportLevel = Label("OpenLevel", locked, {0, -26, 0}, OneLine(84, 4, 13));
  slot->mGoLockSupport = locked;
  locked->SetActive(false);
  GameObject* open = Child("SupportOpen", go);
  Label("Title", open, {0, 24, 0}, OneLine(84, 4, 16), LanguageUtil::Get("HeroTeamPopup_Support"));
  Sprite("Add", open, {0, -6, 0}, 34, 34, "icon_add", 3);
  slot->mGoUnlockSupport = open;
  open->SetActive(false);
  // The level and its ground show only over a hero.
  slot->mLabelLevel = Label("Level", go, {-26, -34, 0}, OneLine(34, 21, 14));
  // The ground is a child of the level label, so hiding the label hides both. Its depth of 20
  // keeps it under the number at 21.
  Sprite("Ground", slot->mLabelLevel->gameObject(), {}, 36, 20, "count_bg", 20);
  slot->mLabelLevel->gameObject()->SetActive(false);
  // Slightly larger than the 90 wide slot, and at depth 25 above the level's 21, so the selection
  // is not covered. The red dot at 30 lies above both.
  slot->mGoSelectIcon = Sprite("Select", go, {}, 94, 94, "select_frame", 25)->gameObject();
  slot->mGoSelectIcon->SetActive(false);
  slot->mGoRedDot = Sprite("RedDot", go, {38, 38, 0}, 20, 20, "red_dot", 30)->gameObject();
  slot->mGoRedDot->SetActive(false);
  slot->mGoDragObject = scrolled;
  // The template itself stays hidden; each copy has to be switched on.
  go->SetActive(false);
  return go;
}

// The strip: the leading position apart on the left, the other five and the
// support team in a clipped row beside it that scrolls under the finger.
TpTeamTopHeros* TeamStrip(GameObject* parent, Vector3 pos) {
  GameObject* go = Child("TopHeros", parent, pos);
  auto* strip = go->AddComponent<TpTeamTopHeros>();
  // The leading slot's root lies outside the scroll area, so it is neither clipped nor scrolled. A
  // 90 wide slot at -200 ends at -155, just short of the window's edge at -148.
  strip->mTransRoleRoot = Child("RoleRoot", go, {-200, 0, 0})->transform();
  // The window shows the row from x = -148 to 248 of the strip; at rest the
  // second position stands at its left edge.
  constexpr float kWindowX = 16, kWindowCenter = 34, kWindowW = 396, kWindowH = 100;
  GameObject* area = Child("Scroll", go, {kWindowX, 0, 0});
  auto* panel = area->AddComponent<uikit::UIPanel>();
  panel->set_depth(3);
  panel->set_clipping(uikit::UIPanel::Clipping::SoftClip);
  // The region is centred 34 to the right of its object: 16 + 34 = 50 in the strip, and 198 to
  // either side gives -148 to 248.
  panel->set_baseClipRegion({kWindowCenter, 0, kWindowW, kWindowH});
  area->AddComponent<uikit::UIScrollView>()->movement = uikit::UIScrollView::Movement::Horizontal;
  // The collider needs the same shift as the clip region, or the touch area would lie 34 to the
  // left of what is seen.
  Tappable(area, kWindowW, kWindowH)->GetComponent<engine::BoxCollider>()->center = {kWindowCenter, 0, 0};
  area->AddComponent<uikit::UIDragScrollView>();
  strip->mTransRoot = Child("Root", area, {TpTeamTopHeros::TransX(1), 0, 0})->transform();
  // The template hangs on the strip itself, not inside the clipped area; the area is passed along
  // for the slot's mGoDragObject.
  strip->mGoHeroItem = HeroSlotTemplate(go, area);
  return strip;
}

// The tabs' templates are prefabs of their own, built and copied when a screen first shows
// that tab rather than with every screen. Their paths sort right after the screen's, in the
// tabs' order, where their objects stood in the screen's prefab before.
struct TabPrefab {
  // The kind serves as the index into the manager's template paths, so it may appear only once in
  // the table. The builder is a plain function pointer, so its lambda cannot capture anything.
  tpType kind;
  const char* path;
  GameObject* (*build)();
};
// Both BuildTeam and Register read this table, which keeps the path a screen asks for and the path
// registered the same. The builders pass a null parent because each tab is the root of its own
// prefab.
const TabPrefab kTabPrefabs[] = {
    {tpType::tPheroInfos, "panels/HeroTeamPopup/Tab1Infos", [] { return InfosTab(nullptr)->gameObject(); }},
    {tpType::tPheroUpgrade, "panels/HeroTeamPopup/Tab2Upgrade", [] { return UpgradeTab(nullptr)->gameObject(); }},
    {tpType::tPequip, "panels/HeroTeamPopup/Tab3Equip", [] { return TpEquip::BuildTemplate(nullptr)->gameObject(); }},
    {tpType::tPJewel, "panels/HeroTeamPopup/Tab4Jewel", [] { return TpJewel::BuildTemplate(nullptr)->gameObject(); }},
    {tpType::tPxinji, "panels/HeroTeamPopup/Tab5Xinji", [] { return TpXinji::BuildTemplate(nullptr)->gameObject(); }},
    {tpType::tPheroEvolution, "panels/HeroTeamPopup/Tab6Evolution",
     [] { return TpEvolution::BuildTemplate(nullptr)->gameObject(); }},
};

GameObject* BuildTeam() {
  GameObject* root = Child("HeroTeamPopup", nullptr);
  auto* popup = root->AddComponent<HeroTeamPopup>();
  GameObject* body = HeroPrefabs::FramedBody(root);
  popup->mTopHeros = TeamStrip(body, {0, 340, 0});
  // The whole 480 by 260 picture area can be tapped. The background fills it at depth 2 and the
  // hero stands before it at depth 3.
  GameObject* cards = Tappable(Child("CardsRoot", body, {0, 140, 0}), 480, 260);
  popup->mTransRoot = cards->transform();
  popup->mTexBg = HeroPrefabs::CrossFaded("Background", cards, {}, 480, 260, 2);
  popup->mTexRoleCard = HeroPrefabs::CrossFaded("HeroPicture", cards, {-110, 0, 0}, 180, 250, 3);
  popup->mHeroType = HeroPrefabs::Orientation(body, {-230, 240, 0});
  // The hero's name in its quality's colour reads on a plate of its own, not on the frame's dark ground.
  prefab_kit::NamePlate(body, {-110, -10, 0}, 250, 32, 5);
  // The text sits one depth above its plate at 5 and is 10 narrower, so it stays within the plate.
  popup->mLabelName = Label("Name", body, {-110, -10, 0}, OneLine(240, 6, 22));
  GameObject* values = Child("Values", body, {60, 220, 0});
  Caption("PowerCaption", values, {0, 0, 0}, "EM_POWER", 100);
  popup->mLabelPower = Value("Power", values, {100, 0, 0}, 100);
  Caption("ZzCaption", values, {0, -36, 0}, "HeroDetail_Aptitude", 100);
  popup->mLabelZiZhi = Value("Aptitude", values, {100, -36, 0}, 100);
  // The arrows are centred on the picture's height and overlap its side edges, which is why they
  // are drawn at a higher depth.
  popup->mBtnPreview = Button("BtnPreview", body, {-225, 140, 0}, 44, 70, "arrow_left", 6);
  popup->mBtnNext = Button("BtnNext", body, {225, 140, 0}, 44, 70, "arrow_right", 6);
  // Five tabs 92 wide at steps of 98, from -196 to 196, leave gaps of 6. A sixth would need
  // narrower tabs or a wider row.
  GameObject* tabs = Child("Tabs", body, {0, -60, 0});
  popup->mBtnHeroInfos = TabButton("TabInfos", tabs, -196, "HeroTeamPopup_Tab_Infos");
  // The field names do not match the captions: mBtnHeroUpgrade holds the equipment tab's button
  // and mBtnHeroEvolution the jewel tab's. Go by the object name and the text key.
  popup->mBtnHeroUpgrade = TabButton("TabEquip", tabs, -98, "HeroTeamPopup_Tab_Equip");
  popup->mBtnHeroEvolution = TabButton("TabJewel", tabs, 0, "HeroTeamPopup_Tab_Jewel");
  popup->mBtnHeroXinJi = TabButton("TabXinji", tabs, 98, "HeroTeamPopup_Tab_Xinji");
  popup->mBtnAdvance = TabButton("TabAdvance", tabs, 196, "HeroTeamPopup_Tab_Advance");
  // The order here decides which dot belongs to which tab: mRedDots[2] is the jewel tab's. The
  // advance tab has no dot.
  const std::array<GameObject*, 4> dotted = {popup->mBtnHeroInfos.get(), popup->mBtnHeroUpgrade.get(),
                                             popup->mBtnHeroEvolution.get(), popup->mBtnHeroXinJi.get()};
  for (size_t k = 0; k < dotted.size(); ++k) {
    popup->mRedDots[k] = Sprite("RedDot", dotted[k], {40, 18, 0}, 20, 20, "red_dot", 8)->gameObject();
    popup->mRedDots[k]->SetActive(false);
  }
  GameObject* area = Child("TabArea", body, {0, -220, 0});
  auto* manager = area->AddComponent<TpManager>();
  manager->mMainDepth = 5;
  // Just the paths are stored, so building the screen builds none of the tabs. Each kind's number
  // must fit in mTemplatePaths.
  for (const TabPrefab& t : kTabPrefabs) manager->mTemplatePaths[static_cast<size_t>(t.kind)] = t.path;
  popup->mTpmanager = manager;
  return root;
}

// The six squares: the front row (0-2) above the back row (3-5), as the battle shows them.
GameObject* BuildBuZhen() {
  GameObject* root = Child("BuZhenPopup", nullptr);
  auto* popup = root->AddComponent<BuZhenPopup>();
  Mask("Mask", root, 0);
  GameObject* body = Child("Body", root);
  HeroPrefabs::Backdrop(body, 560, 720);
  Label("Title", body, {0, 320, 0}, OneLine(400, 6, 26), LanguageUtil::Get("BuZhenPopup_Title"));
  Label("Front", body, {0, 250, 0}, OneLine(300, 6, 18), LanguageUtil::Get("BuZhenPopup_Front"));
  Label("Back", body, {0, -20, 0}, OneLine(300, 6, 18), LanguageUtil::Get("BuZhenPopup_Back"));
  GameObject* grid = Child("Points", body);
  // The remainder picks the column and i < 3 the row. For i = 4, 4 % 3 - 1 = 0 gives x = 0, and y
  // is -140: the middle of the back row.
  for (int i = 0; i < 6; ++i) {
    const float x = 170.0f * static_cast<float>(i % 3 - 1);
    const float y = i < 3 ? 130.0f : -140.0f;
    GameObject* anchor = Child("Point" + std::to_string(i + 1), grid, {x, y, 0});
    Sprite("Ground", anchor, {}, 140, 170, "buzhen_ground", 2);
    // The points count from 0 but the objects are named from 1, so points[4] is Point5.
    popup->points[static_cast<size_t>(i)] = anchor;
  }
  GameObject* tpl = Child("ItemTemplate", body);
  auto* item = tpl->AddComponent<BuZhenItem>();
  item->_cardRoot = Tappable(Child("CardRoot", tpl), 110, 140)->transform();
  // The ground and the number share a parent that the item holds as _levelRoot, so one switch
  // shows or hides both. The orientation below is grouped in the same way.
  GameObject* level = Child("Level", tpl, {-40, -58, 0});
  Sprite("LevelBg", level, {}, 44, 24, "count_bg", 20);
  item->_spritesLevel = Label("Value", level, {}, OneLine(40, 21, 16));
  item->_levelRoot = level;
  GameObject* orient = Child("Orientation", tpl, {-44, 56, 0});
  item->_orientationCircle = Sprite("Circle", orient, {}, 32, 32, "icon_baiquan", 20);
  item->_orientationIcon = Sprite("Icon", orient, {}, 24, 24, "", 21);
  item->_orientationRoot = orient;
  // The name's quality colour reads on its own plate, not on the square's ground.
  GameObject* plate = prefab_kit::NamePlate(tpl, {0, -84, 0}, 140, 26, 19)->gameObject();
  item->_textName = Label("Name", tpl, {0, -84, 0}, OneLine(136, 20, 18));
  item->_textOrder = Label("Order", tpl, {44, 56, 0}, OneLine(30, 21, 18));
  // The plate belongs in this list along with the texts; without it, a bare plate would stay
  // behind when they are hidden.
  item->_emptyHideObjects = {item->_textName->gameObject(), item->_textOrder->gameObject(), plate};
  popup->buzhenItemTemplate = item;
  // Centred at 90 and -90 with a width of 160, the two buttons leave 20 between them.
  popup->buttonOK = Button("BtnOK", body, {90, -320, 0}, 160, 56, "btn_common", 5, LanguageUtil::Get("Common_OK"),
                           OneLine(150, 6, 22));
  popup->buttonBack = Button("BtnBack", body, {-90, -320, 0}, 160, 56, "btn_common", 5, LanguageUtil::Get("BuZhenPopup_Close"),
                             OneLine(150, 6, 22));
  return root;
}

// The prefab is a bare object with its component; it has no parts to wire up.
GameObject* BuildBuZhenView() {
  GameObject* root = Child("BuZhenView", nullptr);
  root->AddComponent<BuZhenView>();
  return root;
}

}  // namespace

// Passes the build functions themselves, not finished objects. The tab paths must be registered
// along with the team screen, which refers to them by path. The support and user team screens
// register through here too, so one call covers them all.
void Register() {
  engine::Resources::RegisterPrefab(HeroTeamPopup::kPath, BuildTeam);
  for (const TabPrefab& t : kTabPrefabs) engine::Resources::RegisterPrefab(t.path, t.build);
  engine::Resources::RegisterPrefab(BuZhenPopup::kPath, BuildBuZhen);
  engine::Resources::RegisterPrefab(BuZhenView::kPath, BuildBuZhenView);
  SupportPrefabs::Register();
  UserTeamPrefabs::Register();
}

}  // namespace TeamPrefabs
