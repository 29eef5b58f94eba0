/*
 * Builds the object trees of the equipment, gem and smithy screens in code and registers each
 * builder under the path its panel class declares. A builder makes a root, adds the panel
 * component, creates the children and stores references to them in that component's fields, then
 * returns the root. Smaller helpers make the parts that repeat, such as slots, tabs and list rows.
 * Rows and cells that a panel needs in varying numbers are built once and handed over as a
 * pattern. Positions are relative to the parent, and a higher depth is drawn over a lower one, so
 * both must be read along the tree.
 */
#include "equip/equip_prefabs.h"

#include <string>

#include "core/language_util.h"
#include "engine/resources.h"
#include "equip/equip_change_popup.h"
#include "equip/equip_detail_popup.h"
#include "equip/equip_evolution.h"
#include "equip/equip_jing_lian.h"
#include "equip/equip_team_popup.h"
#include "equip/equip_upgrate.h"
#include "equip/item_select_popup.h"
#include "equip/jewel_compose_popup.h"
#include "equip/jewel_inlay_popup.h"
#include "equip/smithy_panel.h"
#include "prefab_kit/paper.h"
#include "prefab_kit/prefab_kit.h"
#include "uikit/ui_panel.h"
#include "uikit/ui_scroll_view.h"
#include "widgets/controls/ui_radio_button.h"
#include "widgets/render/ui_sprites.h"

namespace {

using namespace prefab_kit;
using engine::GameObject;
using engine::Vector3;

// For descriptions that may run over several lines. Only width and size are given, so the other
// fields, depth among them, keep the defaults of LabelStyle.
LabelStyle Text(int width) { return {.width = width, .fontSize = 20}; }

// Fixes the height at 56 and the art at depth 4, with the caption at depth 5 so that it stays
// readable on top. The caption gets 16 units less than the button, 8 on each side: a width of 170
// leaves 154 for the text. The glow sprites added to some of these buttons use depth 3 to stay
// behind the art.
GameObject* CaptionButton(const char* name, GameObject* parent, Vector3 pos, int w, const char* key) {
  return Button(name, parent, pos, w, 56, "btn_common", 4, key, OneLine(w - 16, 5, 20));
}

// UISprites is a component of its own and does not come from the Sprite helper, so its depth has
// to be set here. How many stars are shown is left to the owner of the returned component.
UISprites* Stars(const char* name, GameObject* parent, Vector3 pos, int depth) {
  auto* stars = Child(name, parent, pos)->AddComponent<UISprites>();
  stars->set_depth(depth);
  return stars;
}

// ---- a hero's equipment

EquiPLevelShow* EquipSlot(GameObject* parent, int part, Vector3 pos) {
  // The frame lies at depth 2 and the badges start at 9, which leaves 3 to 8 free for a card that
  // should cover the frame but not the level or the signs. The lock, the add sign and the Empty
  // text share the centre and depth 12 and are all left active here, so which of them is visible
  // is for EquiPLevelShow to set.
  GameObject* go = Tappable(Child("Equip" + std::to_string(part), parent, pos), 100, 100);
  auto* slot = go->AddComponent<EquiPLevelShow>();
  Sprite("Frame", go, {}, 104, 104, "slot_frame", 2);
  slot->spriteBg = Sprite("LevelBg", go, {30, -38, 0}, 40, 24, "level_bg", 9);
  slot->labelLevel = Label("Level", go, {30, -38, 0}, OneLine(40, 10, 16));
  slot->mSpriteStar = Stars("Stars", go, {0, -62, 0}, 10);
  slot->canEvo = Sprite("Evo", go, {38, 38, 0}, 26, 26, "icon_evo", 11);
  slot->mLabelName = Label("Name", go, {0, -80, 0}, OneLine(120, 10, 16));
  slot->mLock = Sprite("Lock", go, {}, 40, 40, "icon_lock", 12)->gameObject();
  slot->mGoHave = Sprite("Have", go, {}, 40, 40, "icon_add", 12)->gameObject();
  slot->mGoNone = Label("None", go, {0, 0, 0}, OneLine(90, 12, 16), "Empty")->gameObject();
  return slot;
}

// Uses the same layering as EquipSlot: frame at 2, badge at 9, text at 10, lock and add sign at
// 12. The name label is 130 wide because the sockets stand 140 apart, which keeps neighbouring
// names 10 units from each other.
JewelShow* GemSocket(GameObject* parent, int index, Vector3 pos) {
  GameObject* go = Tappable(Child("Jewel" + std::to_string(index), parent, pos), 90, 90);
  auto* socket = go->AddComponent<JewelShow>();
  Sprite("Frame", go, {}, 92, 92, "gem_socket", 2);
  socket->mLock = Sprite("Lock", go, {}, 36, 36, "icon_lock", 12)->gameObject();
  socket->mGoHave = Sprite("Have", go, {}, 36, 36, "icon_add", 12)->gameObject();
  socket->mJewelLevelBg = Sprite("LevelBg", go, {26, -32, 0}, 36, 22, "level_bg", 9);
  socket->mJewelLevel = Label("Level", go, {26, -32, 0}, OneLine(36, 10, 16));
  socket->mLabelName = Label("Name", go, {0, -62, 0}, OneLine(130, 10, 16));
  return socket;
}

GameObject* BuildEquipTeam() {
  GameObject* root = Child("EquipTeamPopup", nullptr);
  auto* popup = root->AddComponent<EquipTeamPopup>();
  popup->mStyle = PopupStyle::FullScreen;
  // The frame leaves the screen's edges: the town beside it takes no tap.
  Mask("Mask", root, 0);
  Sprite("Frame", root, {}, 600, 820, "frame_common", 1);
  Label("Title", root, {0, 380, 0}, OneLine(300, 5, 26), "Equipment");
  popup->mLabelHero = Label("Hero", root, {0, 320, 0}, OneLine(300, 5, 24));
  popup->mBtnPrev = Button("Prev", root, {-230, 320, 0}, 56, 56, "btn_left", 4);
  popup->mBtnNext = Button("Next", root, {230, 320, 0}, 56, 56, "btn_right", 4);
  popup->mBtnClose = Button("Close", root, {270, 380, 0}, 56, 56, "btn_close", 4);
  // The slots are placed relative to this node at y 150, so the rows at 80 and -90 end up at 230
  // and 60 on the screen. Moving the node moves all four together.
  GameObject* equips = Child("Equips", root, {0, 150, 0});
  const Vector3 places[] = {{-130, 80, 0}, {130, 80, 0}, {-130, -90, 0}, {130, -90, 0}};
  // The array index counts from 0 while the slot's object name counts from 1: mEquips[0] is Equip1
  // at the upper left, mEquips[1] the upper right, mEquips[2] and mEquips[3] the lower row.
  // Reordering places changes where a part appears, not which part it is.
  for (int i = 0; i < 4; ++i) popup->mEquips[static_cast<size_t>(i)] = EquipSlot(equips, i + 1, places[i]);
  GameObject* jewels = Child("Jewels", root, {0, -130, 0});
  Label("JewelTitle", jewels, {0, 70, 0}, OneLine(200, 5, 20), "Gems");
  // The sockets stand at x -210, -70, 70 and 210, which is symmetric around the centre. As with
  // the slots above, the index starts at 0 and the object name at 1.
  for (int i = 0; i < 4; ++i)
    popup->mJewels[static_cast<size_t>(i)] = GemSocket(jewels, i + 1, {-210.0f + 140.0f * static_cast<float>(i), 0, 0});
  popup->mBtnOneKey = CaptionButton("OneKey", root, {-190, -290, 0}, 170, "Strengthen all");
  popup->mBtnResonate = CaptionButton("Resonate", root, {0, -290, 0}, 170, "Resonance");
  popup->mBtnCompose = CaptionButton("Compose", root, {190, -290, 0}, 170, "Compose gems");
  popup->mBtnSmithy = CaptionButton("Smithy", root, {0, -360, 0}, 200, "Melting furnace");
  return root;
}

// ---- the change list

GameObject* BuildEquipChange() {
  GameObject* root = Child("EquipChangePopup", nullptr);
  auto* popup = root->AddComponent<EquipChangePopup>();
  // The returned object is not kept, so code that wants this node has to find it by its name.
  // Renaming it would break such a lookup without any compile error.
  Child("Center", root);
  popup->mTransRoot = Child("Root", root, {0, 0, 0})->transform();
  GameObject* row = Child("Row", root);
  auto* grids = row->AddComponent<EquipListGrids>();
  Sprite("Background", row, {}, 560, 150, "cell_bg", 2);
  grids->ItemRoot = Tappable(Child("Card", row, {-210, 10, 0}), 100, 100)->transform();
  grids->EquipName = Label("Name", row, {-40, 45, 0}, OneLine(200, 6, 22));
  grids->EquipUser = Label("User", row, {-40, 15, 0}, OneLine(200, 6, 18));
  grids->eLevel = Label("Level", row, {-210, -55, 0}, OneLine(80, 12, 18));
  grids->mLabelPropety1 = Label("Prop1", row, {-40, -20, 0}, OneLine(220, 6, 18));
  grids->mLabelPropety2 = Label("Prop2", row, {-40, -48, 0}, OneLine(220, 6, 18));
  // The button is made without a caption and the label is added by hand, because the row keeps it
  // in mLabelBtn to write the wording itself. Its width follows the rule of CaptionButton: 140 -
  // 16 = 124.
  GameObject* button = Button("btnEquip", row, {190, 0, 0}, 140, 56, "btn_common", 4);
  grids->buttonEquip = button;
  grids->mLabelBtn = Label("Label", button, {}, OneLine(124, 5, 20));
  // The row is only the pattern for the list's entries, so it is switched off to keep it from
  // showing as an entry of its own. An entry made from it has to be active to be seen.
  row->SetActive(false);
  popup->mGoEquipGrids = row;
  return root;
}

// ---- the detail screen and its tabs

void TabLines(GameObject* tab, float x, const char* suffix, engine::Ref<uikit::UILabel>* first, engine::Ref<uikit::UILabel>* firstValue,
              engine::Ref<uikit::UILabel>* second, engine::Ref<uikit::UILabel>* secondValue) {
  // Adds two caption and value pairs and writes the new labels through the four pointers, none of
  // which may be null. Around x, the caption covers -125 to 5 and the value 15 to 125, so one
  // block is 250 wide. Calls at -125 and 125 thus fill -250 to 0 and 0 to 250 without overlapping.
  // The suffix keeps the object names of the two blocks apart, as in First1 and First2.
  const std::string s(suffix);
  *first = Label("First" + s, tab, {x - 60, -40, 0}, OneLine(130, 6, 18));
  *firstValue = Label("FirstValue" + s, tab, {x + 70, -40, 0}, OneLine(110, 6, 18));
  *second = Label("Second" + s, tab, {x - 60, -70, 0}, OneLine(130, 6, 18));
  *secondValue = Label("SecondValue" + s, tab, {x + 70, -70, 0}, OneLine(110, 6, 18));
}

// Like the other tab builders, it returns the component and not the object, because the popup
// stores its tabs as components. The tab is switched off before it is returned, so no tab is
// visible until one is chosen.
EquipDetails* InfoTab(GameObject* parent) {
  GameObject* tab = Child("Infos", parent);
  auto* t = tab->AddComponent<EquipDetails>();
  t->mLabelLevel = Label("Level", tab, {0, 20, 0}, OneLine(300, 6, 20));
  t->mLabelPropety1 = Label("Prop1", tab, {-80, -30, 0}, OneLine(160, 6, 20));
  t->mLabelValue1 = Label("Value1", tab, {80, -30, 0}, OneLine(140, 6, 20));
  t->mLabelPropety2 = Label("Prop2", tab, {-80, -60, 0}, OneLine(160, 6, 20));
  t->mLabelValue2 = Label("Value2", tab, {80, -60, 0}, OneLine(140, 6, 20));
  t->mLabelDes = Label("Desc", tab, {0, -120, 0}, Text(480));
  t->buttonChange = CaptionButton("BtnChange", tab, {0, -250, 0}, 160, "Change");
  tab->SetActive(false);
  return t;
}

// Shows the present level on the left and the next one on the right, with the two TabLines blocks
// under the matching level labels. A change to the 125 offset has to be made in the labels and the
// blocks alike, or the columns no longer line up.
EquipUpgrate* UpgradeTab(GameObject* parent) {
  GameObject* tab = Child("Upgrade", parent);
  auto* t = tab->AddComponent<EquipUpgrate>();
  t->mSpriteStar = Stars("Stars", tab, {0, 60, 0}, 6);
  t->mLabelLevel1 = Label("Level1", tab, {-125, 20, 0}, OneLine(200, 6, 20));
  t->mLabelLevel2 = Label("Level2", tab, {125, 20, 0}, OneLine(200, 6, 20));
  Label("Arrow", tab, {0, 20, 0}, OneLine(40, 6, 20), ">>");
  TabLines(tab, -125, "1", &t->mLabelFirst1, &t->mLabelFirstValue1, &t->mLabelSecond1, &t->mLabelSecondValue1);
  TabLines(tab, 125, "2", &t->mLabelFirst2, &t->mLabelFirstValue2, &t->mLabelSecond2, &t->mLabelSecondValue2);
  t->mLabelDescrip = Label("Descrip", tab, {0, -120, 0}, Text(480));
  Sprite("CoinIcon", tab, {-50, -175, 0}, 28, 28, "icon_silver", 6);
  t->mLabelCostCoin = Label("Cost", tab, {20, -175, 0}, OneLine(120, 6, 20));
  t->mBtnUpgrade = CaptionButton("BtnUpgrade", tab, {-165, -250, 0}, 160, "Strengthen");
  t->mBtnAuto = CaptionButton("BtnAuto", tab, {0, -250, 0}, 160, "Auto");
  t->mBtnChange = CaptionButton("BtnChange", tab, {165, -250, 0}, 160, "Change");
  // The glow is a child of its button, so it moves and hides with it. At 170 by 66 behind a button
  // of 160 by 56 it shows as a rim of 5 units, and depth 3 keeps it under the art at 4.
  t->mEffectBtn1 = Sprite("Glow", t->mBtnUpgrade.get(), {}, 170, 66, "fx_glow", 3)->gameObject();
  t->mEffectBtn2 = Sprite("Glow", t->mBtnAuto.get(), {}, 170, 66, "fx_glow", 3)->gameObject();
  t->mTransRoot = Child("EffectRoot", tab, {0, 150, 0})->transform();
  GameObject* effect = Sprite("UpEffect", tab, {}, 200, 200, "fx_upgrade", 20)->gameObject();
  // The effect starts switched off so that it does not play or show when the tab is first opened.
  // Its depth of 20 puts it over the tab's texts and buttons, and the badge texts at 21 stay
  // readable above it.
  effect->SetActive(false);
  t->mEffectUpItem = effect;
  // It pops up right of the card, between the level line and the levels it moves between.
  GameObject* badge = Child("Badge", tab, {170, 90, 0});
  auto* bo = badge->AddComponent<EquipUpEffectBo>();
  bo->mUp = Label("Up", badge, {0, 20, 0}, OneLine(120, 21, 24), "Level up!")->gameObject();
  bo->mBao = Label("Bao", badge, {0, -10, 0}, OneLine(120, 21, 22), "Critical!")->gameObject();
  bo->mCount = Stars("Count", badge, {0, -40, 0}, 21);
  // The badge is hidden by its scale and not by its active flag. The object stays active and can
  // be animated open from zero, but code that shows it must raise the scale, since SetActive alone
  // would leave it invisible.
  badge->transform()->set_localScale(engine::Vector3::zero());
  t->mEffectUpBoo = bo;
  tab->SetActive(false);
  return t;
}

equip::EquipEvolution* EvolutionTab(GameObject* parent) {
  GameObject* tab = Child("Evolution", parent);
  auto* t = tab->AddComponent<equip::EquipEvolution>();
  // The unscaled Before node can hold the card and the texts together. The other side needs two
  // nodes, because its card is drawn smaller while its texts are not.
  GameObject* before = Child("Before", tab, {-120, 30, 0});
  t->mTransRootBefore = before->transform();
  t->mLabelLevel1 = Label("Level1", before, {0, -20, 0}, OneLine(200, 6, 20));
  TabLines(before, 0, "1", &t->mLabelFirst1, &t->mLabelFirstValue1, &t->mLabelSecond1, &t->mLabelSecondValue1);
  GameObject* after = Child("After", tab, {120, 100, 0});
  t->mTransRootAfter = after->transform();
  // Everything under this node shrinks to 35 percent, and a label 200 wide would come out at 70.
  // That is why the name, level and property lines of this side belong to AfterLines, a sibling at
  // full size.
  after->transform()->set_localScale({0.35f, 0.35f, 0.35f});
  GameObject* afterLines = Child("AfterLines", tab, {120, 30, 0});
  t->mLabelEquipName2 = Label("Name2", afterLines, {0, 0, 0}, OneLine(200, 6, 20));
  GameObject* level2 = Child("Level2Box", afterLines);
  t->mLabelLevel2 = Label("Level2", level2, {0, -20, 0}, OneLine(200, 6, 20));
  TabLines(afterLines, 0, "2", &t->mLabelFirst2, &t->mLabelFirstValue2, &t->mLabelSecond2, &t->mLabelSecondValue2);
  GameObject* materials = Child("Materials", tab, {0, -150, 0});
  GameObject* slot = Tappable(Child("Material", materials), 90, 90);
  auto* item = slot->AddComponent<MaterialItem>();
  item->_nameLabel = Label("Name", slot, {0, -55, 0}, OneLine(110, 8, 16));
  item->_numBg = Sprite("NumBg", slot, {0, -30, 0}, 70, 22, "level_bg", 9);
  item->_numLabel = Label("Num", slot, {0, -30, 0}, OneLine(70, 10, 16));
  t->m_matItemProto = slot;
  // The dots are children of the same node as the material slot, so positions of slots and dots
  // can be used for each other without conversion. They start hidden at the node's centre, and
  // m_dotsEffects[0] is DotEffect1.
  for (int i = 0; i < 4; ++i) {
    GameObject* dot = Sprite("DotEffect" + std::to_string(i + 1), materials, {}, 30, 30, "fx_dot", 20)->gameObject();
    dot->SetActive(false);
    t->m_dotsEffects.emplace_back(dot);
  }
  Sprite("CostIcon", tab, {-50, -230, 0}, 28, 28, "icon_silver", 6);
  t->m_cost = Label("Cost", tab, {20, -230, 0}, OneLine(120, 6, 20));
  t->m_btnEvo = CaptionButton("BtnEvo", tab, {0, -290, 0}, 180, "Advance");
  t->m_btnEffect = Sprite("Glow", t->m_btnEvo.get(), {}, 190, 66, "fx_glow", 3)->gameObject();
  // The position counts from the tab, which itself hangs under Tabs at y -40, so on the screen
  // this node stands at (-320, 380) and not at (-320, 420).
  t->_effectRoot = Child("EffectRoot", tab, {-320, 420, 0})->transform();
  GameObject* burst = Sprite("Burst", tab, {}, 300, 300, "fx_advance", 20)->gameObject();
  burst->SetActive(false);
  t->mEffectObj = burst;
  tab->SetActive(false);
  return t;
}

EquipJingLian* RefineTab(GameObject* parent) {
  GameObject* tab = Child("JingLian", parent);
  auto* t = tab->AddComponent<EquipJingLian>();
  t->mSpriteStar1 = Stars("Stars1", tab, {-125, 60, 0}, 6);
  t->mSpriteStar2 = Stars("Stars2", tab, {125, 60, 0}, 6);
  TabLines(tab, -125, "1", &t->mLabelFirst1, &t->mLabelFirstValue1, &t->mLabelSecond1, &t->mLabelSecondValue1);
  TabLines(tab, 125, "2", &t->mLabelFirst2, &t->mLabelFirstValue2, &t->mLabelSecond2, &t->mLabelSecondValue2);
  GameObject* bar = Child("ExpBar", tab, {0, 20, 0});
  Sprite("Background", bar, {}, 300, 20, "bar_bg", 5);
  // The component sits on the bar's node, and its bar field must point at the fill, not at the
  // track. The layers go track 5, fill 6, experience text 7, so the number stays readable however
  // full the bar is.
  auto* exp = bar->AddComponent<ExperienceBar>();
  // The fill grows from the track's left end (a change of pivot keeps the rectangle, so the place comes after).
  exp->bar = Sprite("Fill", bar, {}, 300, 20, "bar_fill", 6);
  exp->bar->set_pivot(uikit::Pivot::Left);
  exp->bar->transform()->set_localPosition({-150, 0, 0});
  t->mExpBar = exp;
  t->mLabelExp = Label("Exp", tab, {0, 20, 0}, OneLine(200, 7, 18));
  GameObject* drag = Child("Grid", tab, {-140, -120, 0});
  // The panel and the cells' root are the same object: mPanelDrag and mTransRoot both lead to
  // Grid, and the cell pattern names it as mGoParent. No clipping is set here, so the panel groups
  // the cells without cutting them off.
  auto* panel = drag->AddComponent<uikit::UIPanel>();
  t->mPanelDrag = panel;
  t->mTransRoot = drag->transform();
  // The pattern hangs under the tab and not under Grid, so going through the children of Grid
  // never meets it. It is switched off below for the same reason as the other row patterns.
  GameObject* cell = Tappable(Child("Cell", tab), 84, 84);
  auto* item = cell->AddComponent<EquipJLItem>();
  item->mTransRoot = Child("Card", cell)->transform();
  item->mLabelName = Label("Name", cell, {0, -48, 0}, OneLine(90, 8, 14));
  item->mSpriteBg = Sprite("NumBg", cell, {20, -28, 0}, 40, 20, "level_bg", 9);
  item->mLabelNum = Label("Num", cell, {20, -28, 0}, OneLine(50, 10, 14));
  item->mBtnMunis = Button("Minus", cell, {32, 32, 0}, 30, 30, "btn_minus", 11);
  // The minus button starts at zero size while its object stays active. Its active flag therefore
  // says nothing about whether it can be seen; the scale does.
  item->mBtnMunis->transform()->set_localScale(engine::Vector3::zero());
  item->mGoParent = drag;
  cell->SetActive(false);
  t->mGoItems = cell;
  // The icon and the amount share this parent, so the whole cost line can be moved or hidden in
  // one step. mLabelCoin alone reaches only the number.
  GameObject* coin = Child("Coin", tab, {0, -250, 0});
  Sprite("CoinIcon", coin, {-50, 0, 0}, 28, 28, "icon_silver", 6);
  t->mLabelCoin = Label("CoinValue", coin, {20, 0, 0}, OneLine(120, 6, 20));
  t->mBtnJingl = CaptionButton("BtnJingLian", tab, {0, -300, 0}, 180, "Refine");
  // The tip occupies the very place of the Refine button at (0, -300), so the two are meant to
  // take turns; with both active the text would lie across the button. It has no wording yet and
  // starts hidden, leaving the button visible.
  GameObject* tip = Label("Tip", tab, {0, -300, 0}, OneLine(400, 6, 20))->gameObject();
  tip->SetActive(false);
  t->mGoTip = tip;
  tab->SetActive(false);
  return t;
}

GameObject* BuildEquipDetail() {
  GameObject* root = Child("EquipDetailPopup", nullptr);
  auto* popup = root->AddComponent<EquipDetailPopup>();
  popup->mStyle = PopupStyle::FullScreen;
  popup->mTexBackGround = Texture("Background", root, {}, 640, 960, 0);
  popup->mTranCenterRoot = Child("Center", root)->transform();
  popup->mBarTrans = Child("Bar", root, {0, 440, 0})->transform();
  // The strip has to exist before the tab buttons are made, because the loop below stores their
  // red dots in its component through top.
  GameObject* strip = Child("Strip", root, {-195, 360, 0});
  auto* top = strip->AddComponent<EquipTopList>();
  popup->mEquipTop = top;
  top->mTransRoot = Child("Root", strip)->transform();
  GameObject* part = Tappable(Child("PartItem", strip), 100, 100);
  auto* item = part->AddComponent<TpEquipItem>();
  item->mGoEmptyPos = Sprite("Empty", part, {}, 40, 40, "icon_add", 12)->gameObject();
  item->mGoSelectIcon = Sprite("Select", part, {}, 108, 108, "select_frame", 13)->gameObject();
  // The marker is hidden in the pattern, so a part made from it begins unselected, and selecting
  // one only means switching its own marker on.
  item->mGoSelectIcon->SetActive(false);
  item->mGoRedDot = Sprite("RedDot", part, {40, 40, 0}, 20, 20, "red_dot", 14)->gameObject();
  item->mLabelLevel = Label("Level", part, {30, -38, 0}, OneLine(40, 12, 16));
  top->mGoEquipItem = part;
  // The three arrays are read with one index, so an entry added or moved in one must be added or
  // moved in all. The order also has to agree with mBaseEqips further down: 0 information, 1
  // strengthen, 2 advance, 3 refine.
  const char* tabNames[] = {"TabInfo", "TabUp", "TabEvo", "TabJL"};
  const char* captions[] = {"Information", "Strengthen", "Advance", "Refine"};
  engine::Ref<GameObject>* buttons[] = {&popup->mBtnInfos, &popup->mBtnUpgrade, &popup->mBtnEvolution, &popup->mBtnJL};
  // The buttons stand at x -225, -75, 75 and 225. Being 140 wide at steps of 150, they keep 10
  // units between them.
  for (int i = 0; i < 4; ++i) {
    GameObject* b = Button(tabNames[i], root, {-225.0f + 150.0f * static_cast<float>(i), 265, 0}, 140, 56, "btn_common", 3,
                           captions[i], OneLine(124, 5, 20));
    // The chosen look is made at depth 4, over the plain art at 3, so it covers that art when
    // shown. The common group name makes the four buttons exclude each other, and the id tells
    // which one was picked.
    UIRadioButton* radio = ChosenTab(b, 140, 56, 4);
    radio->group = "EquipDetailTabs";
    radio->id = tabNames[i];
    *buttons[i] = b;
    // The information tab has no red dot, so index 0 is skipped. The others go to the strip and
    // not to the popup: 1 to mGoRedDotUp, 2 to mGoRedDotEvo, and what remains, 3, to mGoRedDotJl.
    // At (62, 22) the dot sits near the upper right corner of the button, which is at (70, 28).
    if (i > 0) {
      GameObject* dot = Sprite("RedDot", b, {62, 22, 0}, 18, 18, "red_dot", 8)->gameObject();
      dot->SetActive(false);
      (i == 1 ? top->mGoRedDotUp : i == 2 ? top->mGoRedDotEvo : top->mGoRedDotJl) = dot;
    }
  }
  // The tabs rest the card holder at (0, 30) of its parent: the area puts that beside the name.
  // The frame spans from below the tab buttons to below the tabs' buttons; the card, the
  // name, the level and the stars sit under its title bar, clear of its left edge.
  popup->mTranCenterRoot->set_localPosition({0, EquipDetailPopup::kFrameCentreY, 0});
  // The area carries the place on the screen, and the card holder inside it carries only the
  // resting height. Tabs can then move the holder and bring it back in local terms without knowing
  // where the area stands.
  GameObject* cardArea = Child("CardArea", root, {-150, 80, 0});
  popup->mTransItem = Child("Card", cardArea, {0, EquipBase::mFloatHeight, 0})->transform();
  popup->mTransItem->set_localScale({0.55f, 0.55f, 0.55f});
  // The swipe area lies over the card: the area's y of 80 plus the resting height of 30 gives the
  // 110 used here. If CardArea moves, this has to move with it.
  popup->mGoSlideRoot = Tappable(Child("Slide", root, {-150, 110, 0}), 150, 150);
  popup->mLabelName = Label("Name", root, {85, 150, 0}, OneLine(300, 6, 24));
  popup->mLabelLevel = Label("Level", root, {85, 115, 0}, OneLine(300, 6, 20));
  // Up to seven stars in a row: drawn smaller, they end inside the frame.
  popup->mSpriteStars = Sprite("Stars", root, {85, 80, 0}, 63, 30, "icon_xin1", 6);
  // Taking the sprite's 63 units as one star, seven come to 441, or about 309 at this scale.
  // Centred on x 85 they reach from about -69 to 239; unscaled they would run on to about 305.
  popup->mSpriteStars->transform()->set_localScale({0.7f, 0.7f, 1});
  // mBtnPreview holds the left arrow and is the counterpart of mBtnNext, which holds the right
  // one.
  popup->mBtnPreview = Button("Prev", root, {-290, 140, 0}, 50, 80, "btn_left", 4);
  popup->mBtnNext = Button("Next", root, {290, 140, 0}, 50, 80, "btn_right", 4);
  GameObject* tabs = Child("Tabs", root, {0, -40, 0});
  // The index of a tab here is the index of its button above. Swapping two of these lines would
  // open the wrong page under a caption.
  popup->mBaseEqips[0] = InfoTab(tabs);
  popup->mBaseEqips[1] = UpgradeTab(tabs);
  popup->mBaseEqips[2] = EvolutionTab(tabs);
  popup->mBaseEqips[3] = RefineTab(tabs);
  // All four tabs get the same card holder, so a move or scale made by one tab is still there when
  // another takes over. The loop must come after the holder and the four tabs are created, since
  // it reads both.
  for (auto& base : popup->mBaseEqips) base->mTransItemCard = popup->mTransItem;
  return root;
}

GameObject* BuildEquipsUp() {
  GameObject* root = Child("EquipsUpPopup", nullptr);
  auto* popup = root->AddComponent<EquipsUpPopup>();
  Child("Center", root);
  Tappable(Child("Offset", root), 560, 700);
  // Up to four rows, one a piece, below the frame's title bar.
  popup->mTransRoot = Child("Root", root, {0, 210, 0})->transform();
  // The row is made directly under the node that takes the list's rows, unlike the change list,
  // whose pattern hangs under the root. It is also left active here.
  GameObject* row = Child("Row", popup->mTransRoot->gameObject());
  auto* info = row->AddComponent<EquipUpInfoItem>();
  // Above the frame's border (depth 2), which lies over the frame's ground.
  Sprite("Background", row, {}, 540, 130, "cell_bg", 3);
  info->mTransCardRoot = Child("Card", row, {-200, 10, 0})->transform();
  // The piece's name in its quality's colour reads on a plate of its own, not on the row's ground.
  prefab_kit::NamePlate(row, {-40, 40, 0}, 230, 30, 5);
  info->mLabelName = Label("Name", row, {-40, 40, 0}, OneLine(220, 6, 22));
  info->mLabelLevel = Label("Level", row, {-200, -50, 0}, OneLine(60, 12, 16));
  info->mLabelLvBefore = Label("Before", row, {-40, 5, 0}, OneLine(160, 6, 18));
  info->mLabelLvAfter = Label("After", row, {150, 5, 0}, OneLine(160, 6, 18));
  // The four texts share one line: the first pair covers -120 to -20 and -20 to 60, the second 70
  // to 170 and 170 to 250. The row reaches 270 to each side, so there is little room for wider
  // labels.
  info->mLabelProty1 = Label("Prop1", row, {-70, -30, 0}, OneLine(100, 6, 18));
  info->mLabelProty1Count = Label("Prop1Count", row, {20, -30, 0}, OneLine(80, 6, 18));
  info->mLabelProty2 = Label("Prop2", row, {120, -30, 0}, OneLine(100, 6, 18));
  info->mLabelProty2Count = Label("Prop2Count", row, {210, -30, 0}, OneLine(80, 6, 18));
  popup->mGoEquipItem = row;
  GameObject* effect = Sprite("Effect", root, {}, 300, 300, "fx_upgrade_all", 20)->gameObject();
  effect->SetActive(false);
  popup->mEffectUp = effect;
  return root;
}

// ---- resonance

// Inside the scroll frame (EquipResonatePopup::kFrameHeight high, its title's plate down to
// about 290): the two levels side by side, the four pieces, the bonus lines under them.
GameObject* BuildResonate() {
  GameObject* root = Child("EquipResonatePopup", nullptr);
  auto* popup = root->AddComponent<EquipResonatePopup>();
  Child("Center", root);
  // The two columns are 220 wide and centred at -115 and 115, which leaves 10 units between them.
  // Titles and values share the same x, so a column has to be moved as a pair.
  popup->mLabelTitle1 = Label("Title1", root, {-115, 250, 0}, OneLine(220, 6, 22));
  popup->mLabelTitleValue1 = Label("TitleValue1", root, {-115, 215, 0}, OneLine(220, 6, 18));
  popup->mLabelTitle2 = Label("Title2", root, {115, 250, 0}, OneLine(220, 6, 22));
  popup->mLabelTitleValue2 = Label("TitleValue2", root, {115, 215, 0}, OneLine(220, 6, 18));
  GameObject* pieces = Child("Pieces", root, {0, 70, 0});
  for (int i = 0; i < 4; ++i) {
    // The pieces stand at x -180, -60, 60 and 180. The tap areas of 110 leave 10 units between
    // them, so a tap belongs to one piece only, and the names of 116 leave 4.
    GameObject* go = Tappable(Child("Piece" + std::to_string(i + 1), pieces, {-180.0f + 120.0f * static_cast<float>(i), 0, 0}),
                              110, 160);
    auto* item = go->AddComponent<ResonateItem>();
    item->mTransCardRoot = Child("Card", go, {0, 30, 0})->transform();
    item->mLabelName = Label("Name", go, {0, -40, 0}, OneLine(116, 6, 16));
    item->mLabelLevel = Label("Level", go, {30, 0, 0}, OneLine(40, 12, 16));
    GameObject* bar = Child("Bar", go, {0, -65, 0});
    Sprite("Background", bar, {}, 100, 14, "bar_bg", 5);
    auto* exp = bar->AddComponent<ExperienceBar>();
    // Filled from the bar's left end.
    uikit::UISprite* fill = Sprite("Fill", bar, {-50, 0, 0}, 100, 14, "bar_fill", 6);
    // The fill was made around -50, covering -100 to 0. The change of pivot keeps that rectangle
    // and moves the origin to its left end at -100, so the next line sets the position to -50
    // again. The fill then covers -50 to 50, exactly the track behind it; with the two lines
    // swapped it would stay 50 units too far left.
    fill->set_pivot(uikit::Pivot::Left);
    fill->transform()->set_localPosition({-50, 0, 0});
    exp->bar = fill;
    item->mLevelBar = exp;
    item->mLabelBarLevel = Label("BarLevel", go, {0, -65, 0}, OneLine(100, 7, 14));
    // Appended from left to right, so the index in mResonateItems is the piece's place on the
    // screen, counted from 0.
    popup->mResonateItems.emplace_back(item);
  }
  // Up to four lines, 30 apart, above the frame's bottom roller.
  popup->mTransRoot = Child("Values", root, {0, -90, 0})->transform();
  // The pattern hangs beside Values, not inside it, so that node holds only real lines. Four lines
  // from y -90 at steps of 30 end at -180, which leaves 130 units above the lower edge of a frame
  // 620 high around the centre.
  GameObject* line = Child("Value", root);
  auto* values = line->AddComponent<ResonateValues>();
  values->mLabelPropety1 = Label("Prop1", line, {-165, 0, 0}, OneLine(120, 6, 18));
  values->mLabelValue1 = Label("Value1", line, {-65, 0, 0}, OneLine(80, 6, 18));
  values->mLabelPropety2 = Label("Prop2", line, {65, 0, 0}, OneLine(120, 6, 18));
  values->mLabelValue2 = Label("Value2", line, {165, 0, 0}, OneLine(80, 6, 18));
  line->SetActive(false);
  popup->mGoValues = line;
  return root;
}

// ---- gem inlaying

GameObject* BuildJewelInlay() {
  GameObject* root = Child("JewelInlayPopup", nullptr);
  auto* popup = root->AddComponent<JewelInlayPopup>();
  // Over the screen under it: a tap beside the gems reaches nothing there.
  Mask("Mask", root, 0);
  Sprite("Frame", root, {}, 560, 760, "frame_common", 1);
  Label("Title", root, {0, 340, 0}, OneLine(300, 5, 24), "Choose a gem");
  popup->mBtnClose = Button("Close", root, {250, 350, 0}, 56, 56, "btn_close", 4);
  GameObject* view = Tappable(Child("View", root, {0, 230, 0}), 520, 600);
  popup->mItemRoot = Child("Root", view)->transform();
  GameObject* row = Child("Row", root);
  auto* item = row->AddComponent<JewelInlayItem>();
  Sprite("Background", row, {}, 520, 140, "cell_bg", 2);
  item->mIconRoot = Child("Icon", row, {-200, 0, 0})->transform();
  // The text is a child of its badge, so hiding or moving the badge takes the number along. Only
  // the label is stored, which means the badge itself is reached as the label's parent.
  item->mJewelLevel = Label("Level", Sprite("LevelBadge", row, {-170, -35, 0}, 40, 22, "level_bg", 9)->gameObject(), {},
                            OneLine(40, 10, 16));
  item->mJewelCount = Label("Count", Sprite("CountBadge", row, {-170, 35, 0}, 40, 22, "level_bg", 9)->gameObject(), {},
                            OneLine(40, 10, 16));
  item->mName = Label("Name", row, {-30, 30, 0}, OneLine(200, 6, 22));
  item->mAttLabel = Label("Att", row, {-60, -20, 0}, OneLine(120, 6, 18));
  item->mAttText = Label("AttText", row, {40, -20, 0}, OneLine(80, 6, 18));
  // A tap area: its "bg" draws the button, as the row's state names it, under the caption the
  // row writes on it (the picture then bears no word of its own).
  GameObject* button = Tappable(Child("BtnInlay", row, {180, 0, 0}), 140, 56);
  // Neither this sprite nor the label in it is stored in a field, so the row has to find them by
  // the names bg and Label. Both names, and the nesting of one in the other, must stay as they
  // are.
  GameObject* bg = Sprite("bg", button, {}, 140, 56, "button_chuangguan", 4)->gameObject();
  Label("Label", bg, {}, OneLine(124, 5, 20));
  item->mBtnInlay = button;
  row->SetActive(false);
  popup->mJewelInlayItem = row;
  return root;
}

// ---- the melting furnace and its choice

GameObject* BuildSmithy() {
  GameObject* root = Child("SmithyPanel", nullptr);
  auto* panel = root->AddComponent<SmithyPanel>();
  Sprite("Background", root, {}, 640, 960, "smithy_bg", 0);
  Label("Title", root, {0, 330, 0}, OneLine(300, 5, 28), "Melting furnace");
  panel->m_btnBack = Button("Back", root, {-270, 330, 0}, 70, 56, "btn_back", 4);
  panel->_btnMystery = CaptionButton("Mystery", root, {230, 330, 0}, 150, "Mystic shop");
  Label("SoulTitle", root, {-200, 280, 0}, OneLine(120, 5, 20), "Soul value");
  panel->_valueSoul = Label("Soul", root, {-80, 280, 0}, OneLine(120, 5, 20));
  Label("ReikiTitle", root, {90, 280, 0}, OneLine(120, 5, 20), "Reiki");
  panel->_valueReiki = Label("Reiki", root, {200, 280, 0}, OneLine(120, 5, 20), "0");
  // The art and the effect root are children of this node and follow any move or shake of the
  // furnace. The fire effect below is a child of the root instead and keeps its place.
  panel->m_LuziTrans = Child("Furnace", root, {0, 40, 0})->transform();
  Sprite("FurnaceArt", panel->m_LuziTrans->gameObject(), {}, 220, 260, "smithy_furnace", 2);
  panel->_effectLuZiRoot = Child("FurnaceEffect", panel->m_LuziTrans->gameObject())->transform();
  GameObject* fire = Sprite("FireEffect", root, {0, -10, 0}, 200, 120, "fx_fire", 8)->gameObject();
  fire->SetActive(false);
  panel->_effectFire = fire;
  panel->_partLeft = Child("PartLeft", root, {-218, 190, 0})->transform();
  panel->_partRight = Child("PartRight", root, {212, 190, 0})->transform();
  // One slot serves as the pattern for both sides; PartLeft and PartRight only mark where the two
  // groups hang. The remove button at depth 12 lies over the slot's effect at 11, so the effect
  // cannot cover it.
  GameObject* slot = Tappable(Child("Slot", root), 110, 110);
  auto* melt = slot->AddComponent<MeltSlot>();
  // The card placed in the slot (at depth 3) covers the add sign, which the slot never hides.
  Sprite("Frame", slot, {}, 112, 112, "slot_frame", 1);
  melt->_addIcon = Sprite("Add", slot, {}, 40, 40, "icon_add", 2)->gameObject();
  melt->_btnRemove = Button("Remove", slot, {44, 44, 0}, 36, 36, "btn_remove", 12);
  melt->_effectSlot = Sprite("Effect", slot, {}, 120, 120, "fx_melt_slot", 11)->gameObject();
  melt->_effectSlot->SetActive(false);
  melt->_SoulNum = Label("SoulNum", slot, {30, -40, 0}, OneLine(50, 12, 16));
  melt->mTweenAlpha = slot->AddComponent<uikit::TweenAlpha>();
  // The fade is switched off as soon as it is added, so that it does not run when a slot appears.
  // Whoever wants the fade has to enable it through mTweenAlpha.
  melt->mTweenAlpha->set_enabled(false);
  panel->_slotProto = slot;
  GameObject* preview = Child("Preview", root, {0, -250, 0});
  auto* list = preview->AddComponent<SmithPreview>();
  list->_itemRoot = Child("Rows", preview)->transform();
  // The title is kept as a Transform because the list places it among its rows; hiding it goes
  // through its gameObject, as the next line does.
  list->_itemTitle = Label("Title", preview, {}, OneLine(300, 5, 20), "You will get")->transform();
  list->_itemTitle->gameObject()->SetActive(false);
  GameObject* row = Child("Row", preview);
  auto* item = row->AddComponent<SmithPreviewItem>();
  item->cardRoot = Child("Card", row, {-120, 0, 0})->transform();
  // The card is shrunk to 40 percent to fit a text row. It shares the place at x -120 with the
  // small icon, so a row is meant to use one of the two at a time.
  item->cardRoot->set_localScale({0.4f, 0.4f, 0.4f});
  item->m_iconSmall = Sprite("Icon", row, {-120, 0, 0}, 30, 30, "", 4);
  item->itemNameAndNum = Label("Text", row, {30, 0, 0}, OneLine(240, 5, 20));
  row->SetActive(false);
  list->_item = row;
  panel->smithPreview = list;
  panel->_btnAddHero = CaptionButton("AddHero", root, {-200, -300, 0}, 170, "Add heroes");
  panel->_btnAddSoul = CaptionButton("AddSoul", root, {0, -300, 0}, 170, "Add souls");
  panel->_btnAddGlyph = CaptionButton("AddGlyph", root, {200, -300, 0}, 170, "Add equipment");
  panel->_btnMelt = CaptionButton("Melt", root, {0, -365, 0}, 200, "Melt");
  panel->_effectMelt = Sprite("Glow", panel->_btnMelt.get(), {}, 210, 66, "fx_glow", 3)->gameObject();
  // A collider without a picture: it can take input while nothing is drawn. Its 2000 by 2000 units
  // reach well past the background of 640 by 960, and its centre lies at z -50 while the panel's
  // buttons are placed at z 0. The panel switches it through m_maskCollider.
  GameObject* mask = Child("Mask", root);
  auto* box = mask->AddComponent<engine::BoxCollider>();
  box->size = {2000, 2000, 0};
  box->center = {0, 0, -50};
  panel->m_maskCollider = box;
  return root;
}

// A page of the item choice: a list scrolling up and down between the tabs and the Confirm row.
// The page stands where its first row's centre goes; the window reaches down from there.
GameObject* SelectPage(const char* name, GameObject* root) {
  // The window runs from 304 down to -352 on the root, and the page stands at 304 - 62 = 242, half
  // a row of 124 below the top edge. The clip region counts from the page, so its centre is -24 -
  // 242 = -266 and its height 656, which leads back to 304 and -352. Changing kRowHalf moves the
  // first row but leaves the window where it is.
  constexpr float kTop = 304, kBottom = -352, kRowHalf = 62;
  GameObject* page = Child(name, root, {0, kTop - kRowHalf, 0});
  auto* panel = page->AddComponent<uikit::UIPanel>();
  panel->set_depth(2);
  panel->set_clipping(uikit::UIPanel::Clipping::SoftClip);
  panel->set_baseClipRegion({0, (kTop + kBottom) / 2 - (kTop - kRowHalf), 540, kTop - kBottom});
  // The scroll view sits on the same object as the clipping panel, and rows name this object as
  // what a drag moves. Movement is limited to up and down, since the rows fill the width.
  page->AddComponent<uikit::UIScrollView>()->movement = uikit::UIScrollView::Movement::Vertical;
  return page;
}

SelectableItem* SelectRow(GameObject* page) {
  // The popup puts the rows' parent back at zero: the page's own place is the first row's.
  GameObject* list = Child("List", page);
  GameObject* row = Tappable(Child("Row", list), 520, 120);
  // The same row layout serves equipment, heroes and souls, so a change here shows on all three
  // pages. The row is returned active, and its tick is hidden so that an entry starts unselected.
  auto* item = row->AddComponent<SelectableItem>();
  Sprite("Background", row, {}, 520, 124, "cell_bg", 2);
  item->_equipName = Label("Name", row, {-40, 25, 0}, OneLine(220, 6, 22));
  item->_Num = Label("Num", row, {-150, -40, 0}, OneLine(60, 12, 16));
  item->_aptitude = Label("Aptitude", row, {120, 25, 0}, OneLine(80, 6, 18));
  GameObject* stat = Child("Stat", row, {-40, -20, 0});
  auto* value = stat->AddComponent<EquipMapTypeValue>();
  value->_typeLabel = Label("Type", stat, {-40, 0, 0}, OneLine(100, 6, 18));
  value->_valueLabel = Label("Value", stat, {50, 0, 0}, OneLine(80, 6, 18));
  item->_statValue = value;
  item->_selectIcon = Sprite("Tick", row, {210, 0, 0}, 44, 44, "icon_tick", 8)->gameObject();
  item->_selectIcon->SetActive(false);
  // A drag that begins on a row must scroll the list, so the row points at the page, which carries
  // the scroll view, and not at itself or at List.
  item->_dragObject = page;
  return item;
}

GameObject* BuildItemSelect() {
  GameObject* root = Child("ItemSelectPopup", nullptr);
  auto* popup = root->AddComponent<ItemSelectPopup>();
  // Over the smithy: its Back and slots take no tap while the choice is open.
  Mask("Mask", root, 0);
  Sprite("Frame", root, {}, 580, 860, "frame_common", 1);
  popup->_closeBtn = Button("Close", root, {260, 400, 0}, 56, 56, "btn_close", 4);
  const char* names[] = {"TabEquip", "TabHero", "TabSoul"};
  const char* captions[] = {"Equipment", "Heroes", "Souls"};
  // As in the detail screen, names, captions and targets are read with one index and must keep the
  // same order. The buttons stand at x -170, 0 and 170 with 20 units between them.
  engine::Ref<GameObject>* tabs[] = {&popup->_tabEquip, &popup->_tabHero, &popup->_tabSoul};
  for (int i = 0; i < 3; ++i) {
    GameObject* tab = Button(names[i], root, {-170.0f + 170.0f * static_cast<float>(i), 340, 0}, 150, 56, "btn_common", 3,
                             captions[i], OneLine(134, 5, 20));
    UIRadioButton* radio = ChosenTab(tab, 150, 56, 4);
    radio->group = "ItemSelectTabs";
    radio->id = names[i];
    *tabs[i] = tab;
  }
  // The three pages lie on the same spot and are all active when built, so the popup has to show
  // one and hide the others when a tab is chosen.
  popup->_pageEquip = SelectPage("PageEquip", root);
  popup->_pageHero = SelectPage("PageHero", root);
  popup->_pageSoul = SelectPage("PageSoul", root);
  // Each page gets a row of its own because SelectRow ties the row to the page it is given, as
  // parent and as drag target. A row shared between pages would scroll the wrong list. The pages
  // must exist before these calls.
  popup->_glyphProto = SelectRow(popup->_pageEquip.get());
  popup->_heroProto = SelectRow(popup->_pageHero.get());
  popup->_soulProto = SelectRow(popup->_pageSoul.get());
  popup->_labelAmount = Label("Amount", root, {-150, -390, 0}, OneLine(100, 5, 22));
  popup->_confirmBtn = CaptionButton("Confirm", root, {130, -390, 0}, 180, "Confirm");
  return root;
}

// ---- gems

JewelItem* GemCell(GameObject* parent, const char* name) {
  GameObject* go = Tappable(Child(name, parent), 90, 90);
  auto* item = go->AddComponent<JewelItem>();
  GameObject* badge = Sprite("CountBadge", go, {26, -32, 0}, 40, 22, "level_bg", 9)->gameObject();
  item->m_textNum = Label("Count", badge, {}, OneLine(40, 10, 16));
  item->m_textLevel = Label("Level", go, {-26, 32, 0}, OneLine(40, 10, 16));
  // The card is to be drawn at depth 5, under the badge at 9 and the texts at 10, so the count and
  // the level stay visible on the gem.
  item->m_cardDepth = 5;
  return item;
}

GameObject* BuildJewelCompose() {
  GameObject* root = Child("JewelComposePopup", nullptr);
  auto* popup = root->AddComponent<JewelComposePopup>();
  popup->mFrameTransform = Child("Center", root)->transform();
  popup->m_tex_bg = Texture("Background", root, {}, 560, 800, 0);
  // Below the frame's title bar: the gem made, the three it takes, the cost and the button,
  // then the bag's gems above the bottom roller.
  GameObject* area = Child("ComposeArea", root, {0, 180, 0});
  // The order carries meaning: index 0 is the gem that is made, at the top centre, and 1 to 3 are
  // the gems it takes, in a row below. m_composeItemParents keeps the same indices, and the name
  // label and the effect are attached to index 0 for that reason.
  const Vector3 places[] = {{0, 75, 0}, {-150, -70, 0}, {0, -70, 0}, {150, -70, 0}};
  for (int i = 0; i < 4; ++i) {
    GameObject* slot = Child("Slot" + std::to_string(i), area, places[i]);
    Sprite("Frame", slot, {}, 96, 96, "gem_socket", 2);
    popup->m_composeItemParents[static_cast<size_t>(i)] = slot->transform();
  }
  // Not stored in a field, so it can only be found under slot 0 by its name, which is written in
  // lower case here, unlike the other labels.
  Label("name", popup->m_composeItemParents[0]->gameObject(), {0, -62, 0}, OneLine(200, 6, 20));
  GameObject* effect = Sprite("Effect", popup->m_composeItemParents[0]->gameObject(), {}, 160, 160, "fx_compose", 12)->gameObject();
  popup->mEffect = effect;
  Sprite("CostIcon", root, {-40, 35, 0}, 28, 28, "icon_silver", 6);
  popup->m_composeCost = Label("Cost", root, {30, 35, 0}, OneLine(120, 6, 20));
  popup->m_btnCompose = CaptionButton("BtnCompose", root, {0, -15, 0}, 180, "Compose");
  // The drag area is 300 high around y -200 and so ends at -50, while the Compose button reaches
  // down to -43. The 7 units between them keep the two from taking each other's taps; a taller
  // view or a lower button would close that gap.
  GameObject* view = Tappable(Child("View", root, {0, -200, 0}), 400, 300);
  popup->m_dragObject = view;
  popup->m_packItemParent = Child("Grid", view)->transform();
  popup->m_proto = GemCell(root, "Gem")->gameObject();
  return root;
}

GameObject* BuildJewelShop() {
  GameObject* root = Child("JewelShopPopup", nullptr);
  auto* popup = root->AddComponent<JewelShopPopup>();
  Mask("Mask", root, 0);
  Sprite("Frame", root, {}, 560, 760, "frame_common", 1);
  // The text is looked up when the builder runs, so the title shows the language in force at that
  // moment. The label receives the finished text, not the key.
  Label("Title", root, {0, 340, 0}, OneLine(300, 5, 24), LanguageUtil::Get("HeroTeamPopup_Jewel_Shop"));
  popup->_closeBtn = Button("Close", root, {250, 350, 0}, 56, 56, "btn_close", 4);
  // The goods scroll in a window under the title, within the frame's edge: the view stands where
  // the first row's centre goes, its window and its drag area reach down from there.
  constexpr float kTop = 316, kBottom = -352, kRowHalf = 70, kWide = 500;
  // Works like SelectPage with other numbers: the view stands at 316 - 70 = 246, and its window is
  // centred at -18 - 246 = -264 with a height of 668, which gives 316 to -352 on the root.
  GameObject* view = Child("View", root, {0, kTop - kRowHalf, 0});
  auto* clip = view->AddComponent<uikit::UIPanel>();
  clip->set_depth(2);
  clip->set_clipping(uikit::UIPanel::Clipping::SoftClip);
  clip->set_baseClipRegion({0, (kTop + kBottom) / 2 - (kTop - kRowHalf), kWide, kTop - kBottom});
  view->AddComponent<uikit::UIScrollView>()->movement = uikit::UIScrollView::Movement::Vertical;
  // Tappable puts its box around the object's own origin, which is the first row's centre. Without
  // the shift it would reach from 580 down to -88 on the root, above the frame and short of the
  // lower goods. The new centre of -264 makes the drag area match the clip window, so the two
  // expressions must change together.
  Tappable(view, kWide, kTop - kBottom)->GetComponent<engine::BoxCollider>()->center = {0, (kTop + kBottom) / 2 - (kTop - kRowHalf), 0};
  popup->m_dragObject = view;
  popup->m_itemRoot = Child("Root", view)->transform();
  // A cell is 10 units larger than the good in it, 240 by 140, which makes the gap between goods.
  // Two cells fill the window's width of 500 exactly, so a wider cell would push the second column
  // into the clipped edge.
  popup->m_itemSize = {250, 150};
  GameObject* good = Tappable(Child("Good", root), 240, 140);
  auto* item = good->AddComponent<JewelShopItem>();
  Sprite("Background", good, {}, 240, 140, "cell_bg", 2);
  item->m_cardParent = Child("Card", good, {-70, 10, 0})->transform();
  item->m_textName = Label("Name", good, {40, 35, 0}, OneLine(130, 6, 18));
  item->m_textLevel = Label("Level", good, {40, 5, 0}, OneLine(130, 6, 18));
  item->m_textPrice = Label("Price", good, {40, -25, 0}, OneLine(130, 6, 18));
  item->m_soldOut = Label("SoldOut", good, {0, -55, 0}, OneLine(220, 7, 16));
  // Places the card between the background at 2 and the texts at 6.
  item->m_cardDepth = 5;
  popup->m_itemProto = good;
  return root;
}

}  // namespace

namespace EquipPrefabs {

// The only way into this code from outside, as the builders live in an unnamed namespace. It hands
// over the functions without calling them, so no objects are made here. It has to run before a
// panel is loaded by its path. A new panel needs its own line with a path that no other panel
// uses.
void Register() {
  engine::Resources::RegisterPrefab(EquipTeamPopup::kPath, BuildEquipTeam);
  engine::Resources::RegisterPrefab(EquipChangePopup::kPath, BuildEquipChange);
  engine::Resources::RegisterPrefab(EquipDetailPopup::kPath, BuildEquipDetail);
  engine::Resources::RegisterPrefab(EquipsUpPopup::kPath, BuildEquipsUp);
  engine::Resources::RegisterPrefab(JewelInlayPopup::kPath, BuildJewelInlay);
  engine::Resources::RegisterPrefab(EquipResonatePopup::kPath, BuildResonate);
  engine::Resources::RegisterPrefab(SmithyPanel::kPath, BuildSmithy);
  engine::Resources::RegisterPrefab(ItemSelectPopup::kPath, BuildItemSelect);
  engine::Resources::RegisterPrefab(JewelComposePopup::kPath, BuildJewelCompose);
  engine::Resources::RegisterPrefab(JewelShopPopup::kPath, BuildJewelShop);
}

}  // namespace EquipPrefabs
