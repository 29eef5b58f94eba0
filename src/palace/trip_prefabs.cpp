/*
 * Builds the object trees of the guqin score, its popups and the map screens in code, and
 * registers each builder under its panel's path. Every registered builder takes the same course: a
 * root without parent, the panel component on it, then the children, whose objects or components
 * go into the panel's reference fields, and at last the root as result. The trees carry layout and
 * wiring, while changing data is left to the panel classes. Positions are relative to the parent
 * with y pointing up, so moving a group moves all it contains. Caption, AttrItem and BuildMapNode
 * only make parts for the builders.
 */
#include "palace/trip_prefabs.h"

#include <string>

#include "campaign/gate_items.h"
#include "core/language_util.h"
#include "engine/box_collider.h"
#include "engine/resources.h"
#include "palace/qinpu_content_popup.h"
#include "palace/qinpu_panel.h"
#include "palace/where_go_popups.h"
#include "ui/items/item_ctrl_base.h"
#include "prefab_kit/prefab_kit.h"
#include "ui/data_textures/data_textures.h"
#include "widgets/controls/button_common.h"
#include "widgets/controls/ui_dragable_object.h"

namespace trip_prefabs {
namespace {

using engine::GameObject;
using engine::Vector3;
using namespace prefab_kit;

// A button with its text. The label is 10 narrower than the button and two depths above it: Back,
// 100 wide at depth 4, gets a label 90 wide at depth 6. That leaves 5 free on either side and
// keeps the text in front of the picture, so a width has to be well over 10.
GameObject* Caption(const char* name, GameObject* parent, Vector3 pos, int w, int h, const char* sprite, int depth,
                    const char* caption) {
  return Button(name, parent, pos, w, h, sprite, depth, caption, {.width = w - 10, .fontSize = 20, .depth = depth + 2});
}

// One paragraph box with three labels in rows 35 apart. It returns the component instead of the
// object, so the caller can store it straight in m_AttrCurr or m_AttrNext.
QinpuAttrItem* AttrItem(const char* name, GameObject* parent, Vector3 pos) {
  GameObject* go = Child(name, parent, pos);
  auto* item = go->AddComponent<QinpuAttrItem>();
  Sprite("Frame", go, {}, 130, 110, "frame_qinpu_attr", 3);
  item->m_TextName = Label("Name", go, {0, 35, 0}, OneLine(120, 6, 18));
  item->m_TextAttrType = Label("Type", go, {0, 0, 0}, OneLine(120, 6, 18));
  item->m_TextAttrValue = Label("Value", go, {0, -35, 0}, OneLine(120, 6, 22));
  return item;
}

GameObject* BuildQinpuPanel() {
  GameObject* root = Child("QinpuPanel", nullptr);
  auto* p = root->AddComponent<QinpuPanel>();
  p->mStyle = PopupStyle::FullScreen;
  Sprite("Background", root, {}, 640, 960, "bg_qinpu", 0);
  Label("Title", root, {0, 440, 0}, OneLine(300, 6, 30), "Guqin Score");
  p->m_BtnBack = Caption("Back", root, {-260, 440, 0}, 100, 56, "btn_back", 4, "Back");
  p->m_BtnDetails = Caption("Details", root, {250, 440, 0}, 120, 56, "btn_common", 4, "Attributes");
  // The pieces climb from the lower left in two columns.
  GameObject* list = Child("List", root, {-60, -60, 0});
  // Adding the offset of List, the area's middle is (0, 190) on the screen. It therefore covers x
  // from -150 to 150 and y from -90 to 470, between the Back and Details buttons, whose inner
  // edges are at -210 and 190.
  p->m_DragObject = Tappable(Child("Drag", list, {60, 250, 0}), 300, 560);
  p->m_QinquRoot = Child("Items", list);
  // The tap area equals the frame, 76 by 76. Inside the piece the depths rise from frame 3 through
  // icon 4 and selection 5 to red dot 7, so the dot is never covered by the others.
  GameObject* proto = Tappable(Child("QinquItem", list), 76, 76);
  auto* item = proto->AddComponent<QinpuItem>();
  Sprite("Frame", proto, {}, 76, 76, "frame_qinqu_item", 3);
  item->m_Icon = Texture("Icon", proto, {}, 60, 60, 4);
  item->m_TextName = Label("Name", proto, {0, -48, 0}, OneLine(200, 6, 16));
  item->m_SelectTag = Sprite("Select", proto, {}, 84, 84, "frame_select", 5)->gameObject();
  // Has to start switched off, because QinpuItem::Selected() reads this very flag.
  item->m_SelectTag->SetActive(false);
  item->m_RedDot = Sprite("RedDot", proto, {32, 32, 0}, 20, 20, "icon_red_dot", 7)->gameObject();
  item->m_RedDot->SetActive(false);
  p->m_QinquProto = proto;
  // The chosen piece: its paragraph now and next, what the next level costs, the buttons.
  GameObject* bottom = Sprite("Bottom", root, {0, -330, 0}, 620, 260, "frame_qinpu_bottom", 2)->gameObject();
  auto* info = bottom->AddComponent<QinpuBottomInfo>();
  GameObject* attrs = Child("Attrs", bottom, {-90, 50, 0});
  info->m_AttrCurr = AttrItem("Current", attrs, {});
  // The boxes are 130 wide and stand 144 apart, so 14 stays free between them.
  info->m_AttrNext = AttrItem("Next", attrs, {144, 0, 0});
  Sprite("Arrow", attrs, {-72, 0, 0}, 24, 24, "icon_arrow_right", 4);
  info->m_TextEmpty = Label("MaxLevel", bottom, {-90, -40, 0}, OneLine(300, 6, 18), "The highest level");
  info->m_TextMatsTitle = Label("MatsTitle", bottom, {190, 105, 0}, OneLine(200, 6, 18));
  GameObject* mats = Child("Mats", bottom, {190, 40, 0});
  info->m_MatGo = mats;
  GameObject* tap = Tappable(Child("Card", mats), 90, 90);
  // Lies under the tappable object, so whatever card is placed here stays with the 90 by 90 area
  // that takes the tap.
  info->m_CardRoot = Child("CardRoot", tap);
  info->m_TextName = Label("Name", mats, {0, -55, 0}, OneLine(180, 6, 16));
  info->m_TextNum = Label("Num", mats, {0, -78, 0}, OneLine(180, 6, 16));
  // Stands on the same spot as Cost below, so the unlock hint and the silver price overlap if both
  // are switched on.
  info->m_TextUnlockTips = Label("UnlockTips", bottom, {-90, -60, 0}, OneLine(340, 6, 16));
  GameObject* cost = Child("Cost", bottom, {-90, -60, 0});
  info->m_CostGo = cost;
  Sprite("Silver", cost, {-40, 0, 0}, 26, 26, "icon_silver", 4);
  info->m_TextSilver = Label("Silver", cost, {20, 0, 0}, OneLine(100, 6, 18));
  // Both buttons lie inside the bottom frame but are stored in the panel, which has OnUpgrade and
  // OnSound. This caption starts empty because its wording depends on the state of the chosen
  // piece; it is reached through m_LabelButton.
  p->m_BtnUpgrade = Caption("Upgrade", bottom, {190, -100, 0}, 150, 56, "btn_common", 4, "");
  // Relies on Button naming its text child "Label". The lookup goes by that name and uses the
  // result directly, so a rename in the prefab kit has to be followed here.
  info->m_LabelButton = p->m_BtnUpgrade->transform()->Find("Label")->gameObject()->GetComponent<uikit::UILabel>();
  p->m_BtnSound = Caption("Sound", bottom, {20, -100, 0}, 150, 56, "btn_common", 4, "Play");
  p->m_BottomInfo = info;
  return root;
}

GameObject* BuildAttrsPopup() {
  GameObject* root = Child("QinpuAttrsPopup", nullptr);
  auto* p = root->AddComponent<QinpuAttsPopup>();
  Mask("Mask", root, 0);
  Sprite("Frame", root, {}, 460, 520, "frame_popup", 1);
  Label("Title", root, {0, 220, 0}, OneLine(300, 6, 26), "Guqin attributes");
  // Sits over the frame's corner: its edges reach 238 and 268, while the frame ends at 230 and
  // 260, so it sticks out by 8 both ways.
  p->m_BtnClose = Button("Close", root, {210, 240, 0}, 56, 56, "btn_close", 4);
  p->m_ItemParent = Child("Items", root, {0, 150, 0});
  GameObject* row = Child("Row", root);
  auto* item = row->AddComponent<QinpuRoleAttrItem>();
  item->m_TextType = Label("Type", row, {-80, 0, 0}, OneLine(180, 6, 20));
  item->m_TextValue = Label("Value", row, {100, 0, 0}, OneLine(140, 6, 20));
  // The row is a template for m_ItemProto and is switched off so that its unfilled labels do not
  // show. Filled rows have their place under Items.
  row->SetActive(false);
  p->m_ItemProto = row;
  p->m_EmptyDesc = Label("Empty", root, {}, OneLine(380, 6, 20));
  // Off from the start, so a list with attributes shows no notice unless the popup switches it on.
  p->m_EmptyDesc->gameObject()->SetActive(false);
  return root;
}

GameObject* BuildJumpPopup() {
  GameObject* root = Child("QinpuJumpPopup", nullptr);
  auto* p = root->AddComponent<QinpuJumpPopup>();
  // The mask is kept here, unlike in the other masked popups below and above, which gives
  // QinpuJumpPopup an object for taps beside the frame.
  p->m_BtnMask = Mask("Mask", root, 0);
  Sprite("Frame", root, {}, 420, 300, "frame_popup", 1);
  p->m_CardRoot = Child("CardRoot", root, {0, 50, 0});
  p->m_Tips = Label("Tips", root, {0, -30, 0}, {.width = 380, .fontSize = 20, .depth = 6});
  p->m_BtnJump = Caption("Jump", root, {0, -100, 0}, 150, 56, "btn_common", 4, "Guqin");
  return root;
}

GameObject* BuildContentPopup() {
  GameObject* root = Child("QinpuContentPopup", nullptr);
  auto* p = root->AddComponent<QinpuContentPopup>();
  p->mStyle = PopupStyle::FullScreen;
  Sprite("Background", root, {}, 640, 960, "bg_qinpu_poem", 0);
  // The title column on the right, framed.
  p->m_TitleParent = Child("Title", root, {230, 330, 0});
  p->m_TitleFrame = Sprite("Frame", p->m_TitleParent.get(), {}, 60, 60, "frame_qinpu_title", 1);
  // With the pivot at the top, a change of height moves only the lower edge, so the frame can grow
  // downwards with a longer title.
  p->m_TitleFrame->set_pivot(uikit::Pivot::Top);
  p->m_TitleFrameExt = 10;
  // The lines run leftwards from the title inside a softly clipped band.
  GameObject* clip = Child("Clip", root, {-20, 60, 0});
  auto* panel = clip->AddComponent<uikit::UIPanel>();
  panel->set_depth(2);
  panel->set_clipping(uikit::UIPanel::Clipping::SoftClip);
  // Around the clip's middle at (-20, 60) the visible band runs from -240 to 200 across and from
  // -240 to 360 up. The softness of 10 acts only on the left and right edges, the ones that lines
  // cross while being dragged.
  panel->set_baseClipRegion({0, 0, 440, 600});
  panel->set_clipSoftness({10, 0});
  GameObject* drag = Tappable(Child("Drag", clip), 640, 960);
  auto* dragable = drag->AddComponent<UIDragableObject>();
  // Movement along x only, since the lines follow each other sideways and their height has to stay
  // put.
  dragable->set_dragMovement({1, 0, 0});
  dragable->restrictWithinPanel = true;
  p->m_DragObject = dragable;
  // A line at this origin is 42 wide and spans 159 to 201 in the clip's coordinates. The right
  // edge is at 220 and starts to fade at 210, so the first line is fully visible.
  p->m_TextParent = Child("Text", clip, {180, 270, 0});
  // The drag moves the text and not the object that takes the touch, so the touch area stays in
  // place. It can only be set now, after Text exists.
  dragable->target = p->m_TextParent->transform();
  // At font size 40 a width of 42 holds one full-width character, as two would need 80, so the
  // text runs down as a column.
  auto* line = Label("Line", root, {}, {.width = 42, .fontSize = 40, .depth = 4});
  line->set_pivot(uikit::Pivot::Top);
  auto* item = line->gameObject()->AddComponent<QinpuContentItem>();
  item->m_TextItem = line;
  item->m_Duration = 0.6f;
  // The template itself stays hidden; m_ItemProto keeps it for making the real lines.
  line->gameObject()->SetActive(false);
  p->m_ItemProto = line->gameObject();
  p->m_Summarize = Label("Summary", root, {0, -330, 0}, OneLine(560, 6, 22));
  p->m_SkipButton = Caption("Skip", root, {250, -420, 0}, 110, 50, "btn_common", 8, "Skip");
  p->m_ShareRoot = Child("ShareRoot", root, {-250, -420, 0});
  return root;
}

// One gate of the map, used as the template in BattleMap. It returns the component, with the tap
// area as large as the 90 by 90 background.
MapItem* BuildMapNode(GameObject* parent) {
  GameObject* go = Child("AreaItem", parent);
  auto* node = go->AddComponent<MapItem>();
  node->_SmallBgSprite = Sprite("Bg", go, {}, 90, 90, "frame_wherego_node", 3);
  node->_SmallGateGo = Tappable(Child("Gate", go), 90, 90);
  node->_labelName = Label("Name", go, {0, -60, 0}, OneLine(160, 6, 16));
  node->_SmallLockedGo = Label("Locked", go, {}, OneLine(80, 7, 16), "Locked");
  node->_SmallNewIcon = Sprite("New", go, {0, 55, 0}, 40, 24, "icon_wherego_open", 7);
  node->_SmallPassIcon = Sprite("Passed", go, {30, 30, 0}, 30, 30, "icon_wherego_passed", 7)->gameObject();
  node->_spriteLight = Texture("Light", go, {}, 90, 90, 8);
  // The light covers the whole node at depth 8, above background, name and lock, so it is half
  // transparent to let them show through.
  node->_spriteLight->set_alpha(0.5f);
  node->_spriteLight->gameObject()->AddComponent<UITextureSpecify>()->image =
      "textures/palace/wherego_node_light.png";
  GameObject* drop = Child("Drop", go, {40, 40, 0});
  node->_DropFragGo = drop;
  // The fragment picture and the soul sprite share the middle of Drop and depth 9, so they are
  // alternatives for one place and not a pair.
  node->_texFragItem = Texture("Frag", drop, {}, 36, 36, 9);
  node->_SoulFlag = Sprite("Soul", drop, {}, 30, 30, "icon_wherego_frag", 9);
  GameObject* stars = Child("Stars", go, {0, -38, 0});
  // Only this transform is stored and not the single stars, so reaching one means going down
  // through the Star row; its child names and their order matter to such code.
  node->_StarTrans = stars->transform();
  GameObject* row = Child("Star", stars);
  for (int i = 0; i < 3; ++i) {
    // Gives -20, 0 and 20 for i = 0, 1 and 2, which centres the three stars under the node. Small
    // and big stars take the same places and all start hidden, so one set can be shown without the
    // other.
    const float x = static_cast<float>(-20 + 20 * i);
    Sprite("smallStar" + std::to_string(i), row, {x, 0, 0}, 16, 16, "star_full", 8)->gameObject()->SetActive(false);
    Sprite("bigStar" + std::to_string(i), row, {x, 0, 0}, 22, 22, "star_full", 8)->gameObject()->SetActive(false);
  }
  return node;
}

GameObject* BuildMapPage() {
  GameObject* root = Child("ActiveWhereGoMap", nullptr);
  auto* p = root->AddComponent<WhereGoMapPopup>();
  p->mStyle = PopupStyle::FullScreen;
  Sprite("Background", root, {}, 640, 960, "bg_wherego", 0);
  // A page of the activity battle popup, under its strip: the popup shows the name and the way back.
  p->_buttonClose = Caption("Close", root, {-260, 440, 0}, 100, 56, "btn_back", 4, "Back");
  // The map scrolls up and down inside its band.
  GameObject* band = Child("Band", root, {0, -20, 0});
  auto* panel = band->AddComponent<uikit::UIPanel>();
  panel->set_depth(2);
  panel->set_clipping(uikit::UIPanel::Clipping::SoftClip);
  // With the band's middle at -20 the map is visible from -300 to 260. The production line at 300
  // and the progress line at -320 therefore stay outside it, and the drag area has exactly the
  // same size.
  panel->set_baseClipRegion({0, 0, 620, 560});
  GameObject* drag = Tappable(Child("Drag", band), 620, 560);
  auto* dragable = drag->AddComponent<UIDragableObject>();
  dragable->set_dragMovement({0, 1, 0});
  GameObject* content = Child("Content", band, {0, WhereGoMapPopup::kStartY, 0});
  // Content is both the drag's target and _dragRoot, so the popup's code and the player's finger
  // move the same object. The band above it stays still and keeps clipping.
  dragable->target = content->transform();
  p->_dragRoot = content;
  GameObject* mapRoot = Child("Maps", content, {0, -445, 0});
  GameObject* map = Child("GatePage", mapRoot);
  auto* battleMap = map->AddComponent<BattleMap>();
  // The node template is a child of the map object, beside the dot template for the connecting
  // lines.
  battleMap->_MapItemPerfab = BuildMapNode(map);
  GameObject* dot = Child("Dot", map);
  auto* dotItem = dot->AddComponent<BigMapLineItem>();
  Sprite("Point", dot, {}, 10, 10, "icon_map_dot", 4);
  // The dot is only a template for _LineStylePrefabs, so it is off and no stray point shows in the
  // middle of the map.
  dot->SetActive(false);
  battleMap->_LineStylePrefabs.emplace_back(dotItem);
  p->_Map = battleMap;
  // The lines above and below the map.
  p->_labelProduceDesc = Label("ProduceDesc", root, {0, 300, 0}, OneLine(560, 6, 18));
  p->_labelProgress = Label("Progress", root, {-150, -320, 0}, OneLine(260, 6, 20));
  // The small jigsaw (146 square from its top left corner), shrunk to lie on its button between
  // the map's band and the screen's foot (the page stands 60 below the popup's middle).
  p->_Frag = jigsaw_prefab::Build(root, "Frag", {113, -301, 0}, 6);
  p->_Frag->transform()->set_localScale({0.78f, 0.78f, 1});
  // Shrunk by 0.78, the jigsaw's 146 become about 114, so it spans x from 113 to 227 and y from
  // -301 down to -415. Its middle is (170, -358), where this button of 116 is centred. A change of
  // scale or position has to be made on both.
  p->_buttonPintu = Tappable(Child("Pintu", root, {170, -358, 0}), 116, 116);
  p->_dotPintu = Sprite("RedDot", p->_buttonPintu.get(), {52, 52, 0}, 20, 20, "icon_red_dot", 12)->gameObject();
  p->_buttonReset = Caption("Reset", root, {-150, -370, 0}, 150, 56, "btn_common", 4, "Reset");
  p->_dot = Sprite("RedDot", p->_buttonReset.get(), {70, 25, 0}, 20, 20, "icon_red_dot", 8)->gameObject();
  p->_labelResetTimes = Label("ResetTimes", root, {-150, -410, 0}, OneLine(260, 6, 18));
  return root;
}

GameObject* BuildPinTuPopup() {
  GameObject* root = Child("PinTuPopup", nullptr);
  auto* p = root->AddComponent<PinTuPopup>();
  Mask("Mask", root, 0);
  Sprite("Frame", root, {}, 560, 700, "frame_popup", 1);
  p->_labelNotify = Label("Notify", root, {0, 300, 0}, OneLine(500, 6, 20));
  // The pieces, over three times the small jigsaw (131 x 145 with their overlaps): the picture fills the frame
  // between the count of pieces above it and the fights left and the buttons below it.
  p->_Frag = jigsaw_prefab::Build(root, "Frag", {-216, 275, 0}, 4);
  // Scaled by 3.3, 131 by 145 become about 432 by 479. From the corner at (-216, 275) the picture
  // reaches x = 216, so it is centred, and y = -204, above the line of fights left at -250.
  p->_Frag->transform()->set_localScale({3.3f, 3.3f, 1});
  p->_labelLeftTimes = Label("LeftTimes", root, {0, -250, 0}, OneLine(400, 6, 20));
  p->_buttonFight = Caption("Fight", root, {120, -310, 0}, 150, 56, "btn_common", 4, "Fight the boss");
  p->_buttonFight->AddComponent<ButtonCommon>();
  p->_buttonClose = Caption("Close", root, {-120, -310, 0}, 150, 56, "btn_common", 4, "Close");
  return root;
}

GameObject* BuildFightIntro() {
  GameObject* root = Child("FightIntroPopup", nullptr);
  auto* p = root->AddComponent<FightIntroPopup>();
  Mask("Mask", root, 0);
  Sprite("Frame", root, {}, 560, 760, "frame_popup", 1);
  p->mSubTitle = Label("Title", root, {0, 340, 0}, OneLine(400, 6, 26));
  // The picture is placed at its battle's offset along the stage's row, under the title.
  p->stageImage = Texture("StageImage", Child("Stage", root, {0, 190, 0}), {}, 300, 260, 2);
  p->mBattleContentLabel = Label("Talk", root, {0, 40, 0}, {.width = 480, .fontSize = 18, .depth = 6});
  // The formation's button, between the other two: the embedded view shows nothing of its own.
  p->buzhenRoot = Caption("BuZhenRoot", root, {0, -320, 0}, 140, 56, "btn_common", 4,
                          LanguageUtil::Get("HeroTeamPopup_BuZhen").c_str())
                      ->transform();
  p->mNpcRoot = Child("Npcs", root, {0, -60, 0})->transform();
  p->mDropItemRoot = Child("Drops", root, {0, -200, 0})->transform();
  GameObject* tpl = Child("Item", root);
  tpl->AddComponent<ItemCtrlBase>();
  // The item is a template for the drops and stays hidden. Its component sits on the object
  // itself, so it can still be fetched after switching off.
  tpl->SetActive(false);
  p->mItemPerfab = tpl->GetComponent<ItemCtrlBase>();
  // Three buttons 140 wide at -165, 0 and 165 leave gaps of 25 and end at 235, inside the frame's
  // edge at 280. A wider caption has to fit within that.
  p->buttonFight = Caption("Fight", root, {165, -320, 0}, 140, 56, "btn_common", 4, "Fight");
  p->buttonClose = Caption("Close", root, {-165, -320, 0}, 140, 56, "btn_common", 4, "Close");
  return root;
}

GameObject* BuildFinished() {
  GameObject* root = Child("WheroGoFinishedPopup", nullptr);
  auto* p = root->AddComponent<WheroGoFinishedPopup>();
  Mask("Mask", root, 0);
  Sprite("Frame", root, {}, 460, 300, "frame_popup", 1);
  p->_labelNotify = Label("Notify", root, {0, 40, 0}, {.width = 400, .fontSize = 20, .depth = 6});
  // The two buttons are 150 wide at 100 and -100, so they reach 25 from the middle and leave 50
  // between them.
  p->_buttonFight = Caption("Fight", root, {100, -90, 0}, 150, 56, "btn_common", 4, "Fight the boss");
  p->_buttonClose = Caption("Close", root, {-100, -90, 0}, 150, 56, "btn_common", 4, "Close");
  return root;
}

}  // namespace

// Has to run before one of these paths is asked for. The builders are handed over as functions and
// the keys are the panels' own constants, so a renamed path needs no change here, while a new
// panel needs its own entry. The attribute and jump popups take their keys from QinpuPanel, not
// from their own classes.
void Register() {
  engine::Resources::RegisterPrefab(QinpuPanel::kPath, BuildQinpuPanel);
  engine::Resources::RegisterPrefab(QinpuPanel::kAttrsPopup, BuildAttrsPopup);
  engine::Resources::RegisterPrefab(QinpuPanel::kJumpPopup, BuildJumpPopup);
  engine::Resources::RegisterPrefab(QinpuContentPopup::kPath, BuildContentPopup);
  engine::Resources::RegisterPrefab(WhereGoMapPopup::kPath, BuildMapPage);
  engine::Resources::RegisterPrefab(PinTuPopup::kPath, BuildPinTuPopup);
  engine::Resources::RegisterPrefab(FightIntroPopup::kPath, BuildFightIntro);
  engine::Resources::RegisterPrefab(WheroGoFinishedPopup::kPath, BuildFinished);
}

}  // namespace trip_prefabs
