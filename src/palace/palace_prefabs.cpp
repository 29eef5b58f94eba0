/*
 * Builds the object trees of the palace's popups in code and registers one builder per popup path,
 * so a tree is made when its path is loaded. Each builder makes a root without a parent, adds the
 * popup's component to it and stores the parts in that component's fields, through which the
 * popup's code then reaches them. Tiles and rows that appear several times are built once, as a
 * pattern to copy. Many texts and pictures stay open here and are filled in when the popup runs.
 */
#include "palace/palace_prefabs.h"

#include <string>

#include "engine/box_collider.h"
#include "engine/resources.h"
#include "inventory/inventory_prefabs.h"
#include "inventory/pack_item_base.h"
#include "widgets/controls/button_common.h"
#include "palace/palace_confirm_popup.h"
#include "palace/palace_fight.h"
#include "palace/palace_harem_popup.h"
#include "palace/palace_buy_popup.h"
#include "palace/palace_naughty_popup.h"
#include "palace/palace_log_popup.h"
#include "palace/palace_player_popup.h"
#include "palace/palace_serve_popup.h"
#include "palace/palace_target_popup.h"
#include "palace/palace_tiles.h"
#include "palace/trip_prefabs.h"
#include "prefab_kit/prefab_kit.h"
#include "uikit/ui_toggle.h"
#include "uikit/ui_widget.h"
#include "widgets/render/ui_sprites.h"

namespace palace_prefabs {

namespace {

using engine::GameObject;
using engine::Vector3;
using namespace prefab_kit;

// Depth 12 puts these small texts above the tile's pictures at 10 and 11 and under its badges at
// 13.
constexpr LabelStyle kSmall{.width = 160, .fontSize = 16, .depth = 12};

// A button with a fixed text. The label is 10 narrower than the button and two depths above it: a
// button 130 wide at depth 4 gets a label 120 wide at depth 6. Buttons whose text changes are made
// with Button and a label of their own, kept in a field.
GameObject* Caption(const char* name, GameObject* parent, Vector3 pos, int w, int h, const char* sprite, int depth,
                    const char* caption) {
  return Button(name, parent, pos, w, h, sprite, depth, caption, {.width = w - 10, .fontSize = 20, .depth = depth + 2});
}

// The parts both tiles have; `target` adds the action line and the done marks.
void TileParts(PalaceTileBase* tile, GameObject* root) {
  // All the parts hang under Info, so switching it off empties the tile while the root and its
  // component stay active.
  GameObject* info = Child("Info", root);
  tile->_palaceInfoParent = info;
  GameObject* title = Sprite("Title", info, {0, 62, 0}, 150, 30, "frame_palace_name", 10)->gameObject();
  tile->_PalaceTitle = title;
  tile->_labelPalaceName = Label("Name", title, {}, OneLine(140, 12, 18));
  // The add sign, the lock and the resident's face share nearly the same spot and none is switched
  // off here, so the tile has to choose between them when it is filled.
  GameObject* open = Sprite("CouldBeOpen", info, {0, 10, 0}, 70, 70, "icon_palace_add", 10)->gameObject();
  Label("Hint", open, {0, -50, 0}, kSmall, "+");
  tile->_FlagCouldBeOpen = open;
  GameObject* locked = Sprite("Locked", info, {0, 10, 0}, 60, 60, "icon_palace_lock", 10)->gameObject();
  tile->_BeenLocked = locked;
  tile->_labelUnlockCondition = Label("Unlock", locked, {0, -50, 0}, kSmall);
  GameObject* face = Child("Face", info, {0, 15, 0});
  tile->_haremFaceRoot = face;
  tile->_haremFaceIcon = Sprite("Icon", face, {}, 76, 76, "", 11);
  GameObject* produce = Child("Produce", info, {0, -45, 0});
  tile->_produceCondition = produce;
  // The bar is of the Filled type, so progress is shown through its fill amount and its width
  // stays 250. The beans and the robbed badge are its children and move with it.
  auto* bar = Sprite("Bar", produce, {}, 250, 22, "bar_palace_bg", 10);
  bar->set_type(uikit::UISprite::Type::Filled);
  tile->produceProcessBar = bar->gameObject();
  // Five beans, numbered from 1 because the position function takes that number. At 44 each they
  // take 220 of the bar's 250.
  for (int k = 1; k <= 5; ++k) {
    auto* bean = Sprite("Bean" + std::to_string(k), bar->gameObject(), palace_beans::GetXinjiRobedSpiritTransform(k), 44,
                        16, "bar_palace_bean", 11);
    bean->set_type(uikit::UISprite::Type::Filled);
    // Empty at first, so a tile that has not been filled yet shows no gain.
    bean->set_fillAmount(0);
    // The list counts from 0, so Bean1 is entry 0; the order has to follow the numbers.
    tile->produceXinjiDou.emplace_back(bean->gameObject());
  }
  // Depth 13 keeps the badge above the beans it may cover. It is created in the bar's middle and
  // stays hidden until a robbery is to be shown.
  GameObject* robbed = Sprite("Robbed", bar->gameObject(), {}, 24, 24, "icon_palace_robbed", 13)->gameObject();
  robbed->SetActive(false);
  tile->_robedIcon = robbed;
}

// The pattern for an own palace's tile: the common parts plus the time left of the run. It has no
// parent yet; BuildPlayerPopup hangs it under the screen and hides it.
GameObject* BuildRoomInfo() {
  GameObject* root = Child("HostPalaceInfo", nullptr);
  auto* tile = root->AddComponent<RoomInfo>();
  TileParts(tile, root);
  // TileParts must have run before this, since it sets _produceCondition. Being a child of it, the
  // time disappears together with the bar.
  GameObject* time = Child("Time", tile->_produceCondition.get(), {0, -24, 0});
  tile->produceTimeRoot = time;
  tile->_leftProduceTime = Label("Left", time, {}, kSmall);
  return root;
}

// The pattern for a visited player's tile: the common parts plus the robbery line, the marks of
// what was done and the trick in place. Like BuildRoomInfo, it calls TileParts first because the
// later parts hang under objects made there.
GameObject* BuildTargetRoomInfo() {
  GameObject* root = Child("TargetPalaceInfo", nullptr);
  auto* tile = root->AddComponent<TargetRoomInfo>();
  TileParts(tile, root);
  // Takes the place that the time left has in the own tile, 24 below the bar, and is wider, 200
  // instead of 160, to hold a sentence.
  tile->_LeftRobNum = Label("RobLine", tile->_produceCondition.get(), {0, -24, 0}, {.width = 200, .fontSize = 16, .depth = 12});
  // The three marks stand in a column 26 apart, each 24 high, so they can all show at once without
  // touching.
  GameObject* done = Child("Interaction", tile->_palaceInfoParent.get(), {70, 45, 0});
  tile->ShowInteractionRoot = done;
  tile->BlessedIcon = Sprite("Blessed", done, {0, 0, 0}, 24, 24, "icon_palace_blessed", 13)->gameObject();
  // Kept as the sprite and not as its object, unlike the marks above and below, so that its
  // picture can be set to suit the curse.
  tile->CursedIcon = Sprite("Cursed", done, {0, -26, 0}, 24, 24, "", 13);
  tile->RobedIcon = Sprite("Robed", done, {0, -52, 0}, 24, 24, "icon_palace_robbed", 13)->gameObject();
  GameObject* trick = Child("Trick", tile->_palaceInfoParent.get(), {0, -95, 0});
  tile->_naughtyDescription = Label("Desc", trick, {}, kSmall);
  return root;
}

// A label under its own parent object, which the screens show and hide.
uikit::UILabel* Line(const char* group, GameObject* parent, Vector3 pos, const LabelStyle& style) {
  // The label's parent is the group made here. BuildPlunderPlayer relies on that to hang an icon
  // beside the text, so both show and hide together.
  return Label("Label", Child(group, parent, pos), {}, style);
}

// One screen holds both views: the ground, money bar, Back button and five places are shared,
// while the host and the target view each have a top, an info and a bottom root. Both views are
// left active here, so the panel has to choose one when it opens.
GameObject* BuildPlayerPopup() {
  GameObject* root = Child("PalacePlayerPopup", nullptr);
  auto* p = root->AddComponent<PanelPalacePlayerPopup>();
  // A screen of its own: what lies below is hidden while it shows.
  p->mStyle = PopupStyle::FullScreen;
  // What stays of the screen under it (the mini chat) takes no tap through its ground.
  Mask("Mask", root, 0);
  Sprite("Background", root, {}, 640, 960, "bg_palace", 0);
  p->_moneyBar = Child("MoneyBar", root, {60, 440, 0});
  p->_btnClose = Caption("Close", root, {-260, 440, 0}, 100, 56, "btn_back", 4, "Back");
  // One place at the top and two rows of two below it. The order counts: entry 0 becomes Place1
  // and entry 0 of mBtnPalaces, so swapping two slots moves a palace on the screen.
  const Vector3 slots[] = {{0, 210, 0}, {-160, 20, 0}, {160, 20, 0}, {-160, -170, 0}, {160, -170, 0}};
  for (int i = 0; i < 5; ++i) {
    GameObject* b = Button("Place" + std::to_string(i + 1), root, slots[i], 190, 170, "frame_jianzhu_1", 2);
    // Hidden at first; the panel shows the places it needs.
    b->SetActive(false);
    p->mBtnPalaces.emplace_back(b);
  }
  // The host view.
  p->HostPalaceTopRoot = Child("HostTop", root);
  Label("Title", p->HostPalaceTopRoot.get(), {0, 370, 0}, OneLine(300, 6, 26), "My Palaces");
  p->HostPalaceInfoRoot = Child("HostInfo", root);
  GameObject* hostBottom = Child("HostBottom", root);
  p->HostPalaceBottomRoot = hostBottom;
  GameObject* miniLog = Sprite("MiniLog", hostBottom, {0, -300, 0}, 600, 80, "frame_palace_log", 3)->gameObject();
  p->HostMiniLogShow = miniLog;
  p->HostMiniLogContent = Label("Content", miniLog, {}, {.width = 580, .fontSize = 18, .depth = 6});
  // The four buttons are 130 wide and 150 apart, which leaves gaps of 20 and ends at 290 on both
  // sides, inside the 640 wide ground.
  p->buttonLog = Caption("Log", hostBottom, {-225, -400, 0}, 130, 60, "btn_common", 4, "Log");
  p->buttonXinji = Caption("Xinji", hostBottom, {-75, -400, 0}, 130, 60, "btn_common", 4, "Xinji team");
  p->_btnSearchTarget = Caption("Search", hostBottom, {75, -400, 0}, 130, 60, "btn_common", 4, "Visit");
  p->_btnSecret = Caption("Secret", hostBottom, {225, -400, 0}, 130, 60, "btn_common", 4, "Secret palace");
  p->HostPalaceInfo = BuildRoomInfo();
  // Passing false keeps the local position and scale as built instead of adjusting them to the new
  // parent.
  p->HostPalaceInfo->transform()->SetParent(root->transform(), false);
  // Only the pattern is hidden. A copy of it starts hidden too and has to be switched on.
  p->HostPalaceInfo->SetActive(false);
  // The target view.
  GameObject* targetTop = Child("TargetTop", root);
  p->TargetPalaceTopRoot = targetTop;
  GameObject* head = Child("Head", targetTop, {-250, 370, 0});
  // The card itself is added later under CardRoot, so the head's own object and position stay the
  // same for every visited player.
  head->AddComponent<TargetPlayerHead>()->_roleIconRoot = Child("CardRoot", head);
  p->_targetPlayerHeadImage = head;
  // The target's name in its quality's colour and its power in brown ink: a light ring reads on the dark frame.
  p->_labelAttackPlayerName = Ringed(Label("Name", targetTop, {-100, 405, 0}, OneLine(200, 6, 20)), Ring::Light);
  p->_labelAttackPlayerYueka = Sprite("MonthCard", targetTop, {-170, 335, 0}, 40, 24, "icon_month_card", 6)->gameObject();
  // The VIP badge is a row of sprites, a word picture and then one per digit, so it has no single
  // picture to set here.
  auto* vip = Child("Vip", targetTop, {-100, 335, 0})->AddComponent<UISprites>();
  vip->set_depth(6);
  p->_labelAttackPlayerVip = vip;
  p->_labelAttackPlayerPower = Ringed(Label("Power", targetTop, {-100, 370, 0}, OneLine(200, 6, 16)), Ring::Light);
  GameObject* inter = Sprite("Inter", targetTop, {165, 375, 0}, 290, 100, "frame_palace_log", 3)->gameObject();
  p->_labelInterInfoTitle = Label("Title", inter, {0, 30, 0}, OneLine(280, 6, 16));
  // A common parent for both lines lets them disappear at once while the title above them stays;
  // each line also has a parent of its own.
  GameObject* interLines = Child("Lines", inter, {0, 0, 0});
  p->_labelInterByMeLogBless = Line("Bless", interLines, {0, 0, 0}, OneLine(280, 6, 14));
  p->_labelInterByMeLogRob = Line("Rob", interLines, {0, -35, 0}, OneLine(280, 6, 14));
  p->TargetPalaceInfoRoot = Child("TargetInfo", root);
  GameObject* targetBottom = Child("TargetBottom", root);
  p->TargetPalaceBottomRoot = targetBottom;
  p->_btnReturnToOwnPalace = Caption("Return", targetBottom, {-170, -400, 0}, 160, 60, "btn_common", 4, "My palaces");
  p->_btnSearchNextTarget = Caption("Next", targetBottom, {170, -400, 0}, 160, 60, "btn_common", 4, "Next visit");
  // A child of the button, 45 above its middle, so the price moves and hides with the button.
  p->_labelSearchNextConsume = Label("Price", p->_btnSearchNextTarget.get(), {0, 45, 0}, OneLine(150, 8, 16));
  // The tap area lies on the label's parent with a fixed size of 400 by 30, so it does not depend
  // on how long the countdown's text is.
  GameObject* timer = Tappable(Child("RobTimer", targetBottom, {0, -320, 0}), 400, 30);
  p->_labelRobTimer = Label("Label", timer, {}, OneLine(400, 6, 18));
  // Same treatment as the host tile's pattern: built without a parent, hung under the screen,
  // hidden.
  p->TargetPalaceInfo = BuildTargetRoomInfo();
  p->TargetPalaceInfo->transform()->SetParent(root->transform(), false);
  p->TargetPalaceInfo->SetActive(false);
  // The transition: a layer with the animation and a mask over everything, both at rest.
  GameObject* change = Child("PanelChange", root);
  p->PanelChangeRoot = change;
  p->HaremAnimRoot = Child("HaremAnimRoot", change);
  // At rest the animation's layer is switched off completely, unlike the mask below, which stays
  // active.
  change->SetActive(false);
  // Depth 30 is above everything else built for this screen, tiles included, so the change of view
  // happens behind it.
  auto* mask = Sprite("ChangeMask", root, {}, 640, 960, "mask_black", 30);
  // Hidden by transparency and not by switching it off, since CoverThen fades it in from here.
  mask->set_alpha(0);
  p->PanelChangeMask = mask->gameObject();
  return root;
}

// A price group with two layouts in one place: a single centred text, or an amount, an icon and a
// second amount side by side. The left label ends at -20, the icon spans -12 to 12 and the right
// label starts at 15, so the three do not touch. They do cross the single text, so only one layout
// should show at a time.
PalaceConsumeLabel* Cost(GameObject* parent, Vector3 pos) {
  GameObject* group = Child("Bottom", parent, pos);
  auto* cost = Child("Cost", group)->AddComponent<PalaceConsumeLabel>();
  cost->_singleLabel = Label("Single", cost->gameObject(), {}, OneLine(170, 8, 16));
  cost->_leftLabel = Label("Left", cost->gameObject(), {-55, 0, 0}, OneLine(70, 8, 16));
  cost->_centerSprite = Sprite("Icon", cost->gameObject(), {0, 0, 0}, 24, 24, "", 8);
  cost->_rightLabel = Label("Right", cost->gameObject(), {50, 0, 0}, OneLine(70, 8, 16));
  return cost;
}

// The screen of one visited palace: who owns it, its resident, and three columns to bless, curse
// or rob. The columns are built alike in one loop and told apart only when their parts are stored
// in the popup's fields.
GameObject* BuildTargetPopup() {
  GameObject* root = Child("PalaceTargetPopup", nullptr);
  auto* p = root->AddComponent<PanelTargetPopup>();
  // A screen of its own: what lies below is hidden while it shows.
  p->mStyle = PopupStyle::FullScreen;
  Mask("Mask", root, 0);
  p->_frameRoot = Child("Frame", root);
  GameObject* body = Child("Body", root);
  // The normal and the gold ground have the same place, size and depth, so the popup has to show
  // one and hide the other.
  p->_normalPanel = Sprite("Normal", body, {0, -20, 0}, 560, 640, "frame_palace_target", 1)->gameObject();
  p->_goldPanel = Sprite("Gold", body, {0, -20, 0}, 560, 640, "frame_palace_gold", 1)->gameObject();
  GameObject* head = Child("Head", body, {-200, 230, 0});
  head->AddComponent<TargetPlayerHead>()->_roleIconRoot = Child("CardRoot", head);
  p->_targetPlayerHeadImage = head;
  // The target's name in its quality's colour and its power in brown ink: a light ring reads on the dark frame.
  p->_labelAttackPlayerNameAndLevel = Ringed(Label("Name", body, {40, 250, 0}, OneLine(320, 6, 22)), Ring::Light);
  p->_labelAttackPlayerPower = Ringed(Label("Power", body, {40, 215, 0}, OneLine(320, 6, 18)), Ring::Light);
  p->HaremAnimRoot = Texture("Resident", body, {0, 60, 0}, 220, 220, 3);
  p->_labelTip = Label("Tip", body, {0, -70, 0}, OneLine(500, 6, 16));
  struct Column {
    const char* name;
    float x;
    const char* caption;
  };
  // Side by side on the frame's ground, which the popup makes tall enough to hold them above its roller.
  const Column columns[] = {{"Bless", -160, "Bless"}, {"Curse", 0, "Curse"}, {"Rob", 160, "Rob"}};
  for (const Column& c : columns) {
    // Columns 150 wide at steps of 160 leave gaps of 10 and reach 235 to each side, inside the 560
    // wide ground.
    GameObject* col = Sprite(c.name, body, {c.x, -180, 0}, 150, 200, "frame_palace_column", 2)->gameObject();
    auto* title = Label("Title", col, {0, 80, 0}, OneLine(140, 6, 20));
    GameObject* top = Child("Top", col, {0, 40, 0});
    auto* topLabel = Label("Label", top, {}, {.width = 140, .fontSize = 16, .depth = 6});
    PalaceConsumeLabel* cost = Cost(col, {0, 0, 0});
    GameObject* button = Caption("Button", col, {0, -65, 0}, 140, 56, "btn_common", 4, c.caption);
    // The column's x also decides which fields it fills: below zero is bless, zero is curse, above
    // zero is rob. Moving a column across zero would therefore tie its button and labels to
    // another action.
    if (c.x < 0) {
      p->_labelBlessTitle = title, p->_labelBlessTopLabel = topLabel, p->_labelBlessBottomLabel = cost, p->_btnBless = button;
    } else if (c.x == 0) {
      p->_labelCurseTitle = title, p->_labelCurseTopLabel = topLabel, p->_labelCurseBottomLabel = cost, p->_btnCurse = button;
      // Only the curse column has pictures: the sign for no trick and the trick's own picture.
      // They share one spot and depth, so one replaces the other.
      p->_none = Sprite("None", col, {0, 40, 0}, 50, 50, "icon_palace_none", 3);
      p->_naughtyTexture = Texture("Trick", col, {0, 40, 0}, 50, 50, 3);
    } else {
      p->_labelRobTitle = title, p->_labelRobTopLabel = topLabel, p->_labelRobBottomLabel = cost, p->_btnStruggle = button;
    }
  }
  return root;
}

// The general yes-or-no question of the palace. The popup fills in the question, the two notes and
// the text of the Ok button, so one tree serves several uses.
GameObject* BuildConfirm() {
  GameObject* root = Child("PalaceConfirmPopup", nullptr);
  auto* p = root->AddComponent<PalaceConfirmPopup>();
  Mask("Mask", root, 0);
  Sprite("Frame", root, {}, 500, 340, "frame_common", 1);
  // The lady takes her picture's own size (400 x 560 as shipped, shared with the rob popup):
  // drawn at 0.3 she stands in her place beside the question.
  GameObject* lady = Child("PortraitRoot", root, {-190, 120, 0});
  // The scale sits on the parent because the texture resets its own size when the picture arrives.
  // 400 x 560 at 0.3 gives 120 x 168 on the screen.
  lady->transform()->set_localScale({0.3f, 0.3f, 1});
  p->LeftMiravelTex = Texture("Portrait", lady, {}, 400, 560, 2);
  p->_tip = Label("Tip", root, {30, 50, 0}, {.width = 400, .fontSize = 20, .depth = 6});
  // Each note has its own group, so a question can show one, both or neither.
  p->_laftTip = Line("LeftNote", root, {-120, -40, 0}, OneLine(200, 6, 18));
  p->_rightTip = Line("RightNote", root, {120, -40, 0}, OneLine(200, 6, 18));
  p->_btnBack = Caption("Back", root, {220, 150, 0}, 56, 56, "btn_close", 4, "X");
  p->_btnCancel = Caption("Cancel", root, {-110, -120, 0}, 160, 60, "btn_common", 4, "Cancel");
  p->_btnOk = Button("Ok", root, {110, -120, 0}, 160, 60, "btn_common", 4);
  // Kept in a field because the text depends on what is being confirmed; Cancel has a fixed
  // caption instead.
  p->_btnOkLabel = Label("Label", p->_btnOk.get(), {}, OneLine(150, 6, 20));
  return root;
}

// One fighter's picture, name, level and power. The result screen calls it with -150 and 150; the
// labels are 200 wide, so the two sides stay 100 apart.
PalaceResultRoleInfo* Side(const char* name, GameObject* parent, float x) {
  GameObject* go = Child(name, parent, {x, 60, 0});
  auto* side = go->AddComponent<PalaceResultRoleInfo>();
  side->_icon = Sprite("Icon", go, {0, 40, 0}, 90, 90, "", 4);
  side->_name = Label("Name", go, {0, -20, 0}, OneLine(200, 6, 20));
  side->_level = Label("Level", go, {0, -50, 0}, OneLine(200, 6, 16));
  side->_power = Label("Power", go, {0, -75, 0}, OneLine(200, 6, 16));
  return side;
}

GameObject* BuildAttackResult() {
  GameObject* root = Child("PalaceAttackRltPopup", nullptr);
  auto* p = root->AddComponent<PalaceAttackRltPopup>();
  // The tap area of 2000 x 2000 is larger than the 640 x 960 picture, so a tap beyond the picture
  // on a wider screen still counts.
  p->_mask = Tappable(Sprite("Mask", root, {}, 640, 960, "mask_black", 0)->gameObject(), 2000, 2000);
  GameObject* offset = Child("Offset", root);
  GameObject* win = Sprite("WinTitle", offset, {0, 300, 0}, 300, 100, "txt_win_banner", 3)->gameObject();
  // Depth 2 puts the glow behind the banner at 3, and as the banner's child it shows and hides
  // with it.
  Sprite("Glow", win, {}, 360, 360, "effect_glow", 2);
  p->WinTitle = win;
  Sprite("Sprite", Child("WinLabel", offset, {0, 300, 0}), {}, 200, 60, "txt_shengli", 5);
  p->_title = Label("Title", offset, {0, 200, 0}, OneLine(400, 6, 22), "Palace robbed")->gameObject();
  p->RoleInfo1 = Side("Me", offset, -150);
  p->RoleInfo2 = Side("Defender", offset, 150);
  p->_root = Child("Drops", offset, {0, -150, 0});
  // The pattern for one gained item. It stands outside Drops, which is the parent meant for the
  // items, so clearing Drops does not remove the pattern.
  GameObject* item = Child("DropItem", offset, {0, -150, 0});
  item->AddComponent<engine::BoxCollider>()->size = {110, 110, 0};
  auto* pack = item->AddComponent<PackItemBase>();
  // Only an empty place for the icon; the picture depends on the item and is added when the drop
  // is filled.
  pack->_iconRoot = Child("Icon", item)->transform();
  pack->_itemNum = Label("Num", item, {0, -60, 0}, OneLine(100, 8, 16));
  p->_DropItem = item;
  p->_btnTip = Label("Tip", offset, {0, -320, 0}, OneLine(400, 6, 18), "Tap to continue")->gameObject();
  return root;
}

// Asked when a palace holds nothing to rob: curse or rob the player instead. The portrait keeps to
// the left and all texts to the right of it, and a test checks that they stay apart.
GameObject* BuildPlunderPlayer() {
  GameObject* root = Child("PalacePlunderPlayerPopup", nullptr);
  auto* p = root->AddComponent<PalaceCfmPlunderPlayer>();
  Mask("Mask", root, 0);
  Sprite("Frame", root, {}, 500, 380, "frame_common", 1);
  // The portrait takes its picture's own size (400 x 560 as shipped): drawn at 0.4 it stands
  // in the frame's left part, beside the texts.
  GameObject* portrait = Child("PortraitRoot", root, {-160, 70, 0});
  // At 0.4 the picture covers 160 x 224, from x -240 to -80 and y -42 to 182. That lies inside the
  // 500 x 380 frame and ends 15 before the tip, which starts at -65.
  portrait->transform()->set_localScale({0.4f, 0.4f, 1});
  p->_tex = Texture("Portrait", portrait, {}, 400, 560, 2);
  Label("Tip", root, {80, 110, 0}, {.width = 290, .fontSize = 20, .depth = 6}, "Nothing to rob here: rob the player instead?");
  p->_buffLabel = Line("Buff", root, {95, 40, 0}, OneLine(250, 6, 18));
  // Hung under the Buff group, not under the label. The icon ends at x -35 on the screen and the
  // text starts at -30, and hiding the group hides both.
  p->_buffIcon = Sprite("Icon", p->_buffLabel->transform()->parent()->gameObject(), {-145, 0, 0}, 30, 30, "", 7);
  p->_labelRobTimer = Label("RobTimer", root, {80, -20, 0}, OneLine(290, 6, 18));
  p->_btnClose = Caption("Close", root, {220, 170, 0}, 56, 56, "btn_close", 4, "X");
  p->_btnCurse = Caption("Curse", root, {-110, -130, 0}, 160, 60, "btn_common", 4, "Curse");
  p->_btnPlunder = Caption("Plunder", root, {110, -130, 0}, 160, 60, "btn_common", 4, "Rob");
  return root;
}

// The pattern for one log entry. The row's sprite is the root itself, and BuildLogPopup gives it a
// parent and hides it.
GameObject* BuildLogRow() {
  GameObject* row = Sprite("LogItem", nullptr, {}, 560, 110, "frame_palace_log_row", 2)->gameObject();
  // 10 higher than the 110 high picture, so rows placed one collider height apart show a gap of 10
  // between them.
  row->AddComponent<engine::BoxCollider>()->size = {560, 120, 0};
  auto* item = row->AddComponent<LogRankItem>();
  item->_iconRoot = Child("Icon", row, {-220, 0, 0});
  item->_LabelName = Label("Name", row, {-80, 30, 0}, OneLine(160, 6, 20));
  item->_LabelLevel = Label("Level", row, {40, 30, 0}, OneLine(90, 6, 16));
  item->_month = Sprite("Month", row, {100, 30, 0}, 36, 22, "icon_month_card", 6)->gameObject();
  auto* vip = Child("Vip", row, {150, 30, 0})->AddComponent<UISprites>();
  vip->set_depth(6);
  item->_vipLevel = vip;
  item->_naughty = Label("Naughty", row, {-60, 0, 0}, OneLine(240, 6, 16));
  item->_LabelRobState = Label("State", row, {-60, -30, 0}, OneLine(240, 6, 16));
  // At the row's right end, clear of a badge of two digits.
  item->_RevengeTime = Label("Time", row, {235, 30, 0}, OneLine(90, 6, 14));
  // Right alignment ends every time text at the row's edge: the label is centred at 235 and 90
  // wide, so its right side is 280, half of 560.
  item->_RevengeTime->set_alignment(uikit::UILabel::Alignment::Right);
  // Revenge covers x 90 to 190 and Share 190 to 270. They meet exactly, so widening either one
  // makes their tap areas overlap.
  item->_ToRevenge = Caption("Revenge", row, {140, -25, 0}, 100, 44, "btn_common", 4, "Revenge");
  item->_ToShare = Caption("Share", row, {230, -25, 0}, 80, 44, "btn_common", 4, "Share");
  return row;
}

GameObject* BuildLogPopup() {
  GameObject* root = Child("PalaceLogPopup", nullptr);
  auto* p = root->AddComponent<PanelLogPopup>();
  // A screen of its own: what lies below is hidden while it shows.
  p->mStyle = PopupStyle::FullScreen;
  Mask("Mask", root, 0);
  Child("Center", root);
  p->_ListRoot = Child("List", root);
  // The rows go under Items and not directly under the list root, 80 above its middle.
  p->m_ItemRoot = Child("Items", p->_ListRoot.get(), {0, 80, 0});
  GameObject* proto = BuildLogRow();
  // The pattern hangs under the popup's root, outside Items, so it is not taken for one of the
  // entries and goes away with the popup.
  proto->transform()->SetParent(root->transform(), false);
  proto->SetActive(false);
  p->_itemProto = proto;
  // On the frame, above its foot.
  p->_btnKnownState = Caption("Known", root, {0, -170, 0}, 180, 60, "btn_common", 4, "Got it");
  return root;
}

// The screen of one own palace, with two views in the same place: Start, before a run, and
// Produce, during and after it. The resident, the events and the notice belong to the root and
// stay in both.
GameObject* BuildServe() {
  GameObject* root = Child("PalaceServePopup", nullptr);
  auto* p = root->AddComponent<PalaceServePopup>();
  // A screen of its own: what lies below is hidden while it shows.
  p->mStyle = PopupStyle::FullScreen;
  Mask("Mask", root, 0);
  Child("Center", root);
  Sprite("Body", root, {0, -20, 0}, 560, 720, "frame_palace_serve", 1);
  auto* portrait = Texture("Resident", root, {0, 190, 0}, 220, 240, 2);
  // The picture and its tap area have the same size, so the resident reacts wherever she is drawn.
  Tappable(portrait->gameObject(), 220, 240);
  p->HaremAnimRoot = portrait;
  // Only the width is limited, so a log of several lines can grow in height.
  p->noticePrefab = Label("Events", root, {0, 30, 0}, {.width = 500, .fontSize = 16, .depth = 6});
  // Before a run.
  GameObject* start = Child("Start", root, {0, -120, 0});
  p->_StartProduceRoot = start;
  p->_labelHaramDialog = Label("Dialog", start, {0, 70, 0}, OneLine(480, 6, 18));
  // The box is tappable only on its own 36 x 36; the caption beside it takes no tap. The toggle on
  // the same object holds the choice that the start of a run reads.
  GameObject* shield = Tappable(Sprite("Shield", start, {-170, 30, 0}, 36, 36, "toggle_box", 4)->gameObject(), 36, 36);
  p->IfSelectShield = shield->AddComponent<uikit::UIToggle>();
  Label("Caption", shield, {70, 0, 0}, OneLine(100, 6, 16), "Use a shield");
  p->_avoidItem = Sprite("ShieldIcon", start, {10, 30, 0}, 30, 30, "", 5);
  p->_avoidItem->gameObject()->SetActive(false);  // shown with the shield item's icon
  p->_labelShieldLeftNum = Label("ShieldNum", start, {90, 30, 0}, OneLine(120, 6, 16));
  p->_btnPurchaseShield = Caption("BuyShield", start, {200, 30, 0}, 90, 44, "btn_common", 4, "Buy");
  p->_labelCouldProduceTimes = Label("Times", start, {0, -10, 0}, OneLine(480, 6, 16));
  p->_labelCouldProduceTip = Label("Tip", start, {0, -40, 0}, OneLine(480, 6, 16));
  p->_btnStartProduce = Caption("StartProduce", start, {0, -100, 0}, 180, 60, "btn_common", 4, "Start");
  // Under the root and not under Start, so the notice remains when the views change.
  p->_labelNoticeContent = Label("Notice", root, {0, -350, 0}, OneLine(500, 6, 14));
  // During and after a run.
  GameObject* produce = Child("Produce", root, {0, -120, 0});
  // Shares the position of Start, so the popup must show just one of the two.
  p->_InProduceRoot = produce;
  p->_labelLeftProduceTime = Label("Time", produce, {0, 70, 0}, OneLine(200, 6, 20));
  auto* bar = Sprite("Bar", produce, {0, 30, 0}, 260, 24, "bar_palace_bg", 4);
  bar->set_type(uikit::UISprite::Type::Filled);
  p->produceProcessBar = bar->gameObject();
  // The same beans as on the tiles, placed by the same function, so both bars show the gains
  // alike. Here the bar is 260 wide instead of 250 and the depths are lower.
  for (int k = 1; k <= 5; ++k) {
    auto* bean = Sprite("Bean" + std::to_string(k), bar->gameObject(), palace_beans::GetXinjiRobedSpiritTransform(k), 44,
                        16, "bar_palace_bean", 5);
    bean->set_type(uikit::UISprite::Type::Filled);
    bean->set_fillAmount(0);
    p->produceXinjiDou.emplace_back(bean->gameObject());
  }
  GameObject* robbed = Sprite("Robbed", bar->gameObject(), {}, 24, 24, "icon_palace_robbed", 7)->gameObject();
  robbed->SetActive(false);
  p->_robedIcon = robbed;
  GameObject* gain = Child("Gain", produce, {0, -10, 0});
  p->ShowProduceCondition = gain;
  // The gain has a group of its own, so it can be hidden while the time and the bar stay.
  p->_labelHarvestValue = Label("Value", gain, {}, OneLine(300, 6, 18));
  p->_UseShieldRoot = Sprite("Shielded", produce, {200, 70, 0}, 40, 40, "icon_palace_shield", 5)->gameObject();
  p->_btnSpeedupCmp = Caption("Speedup", produce, {-190, -100, 0}, 160, 60, "btn_common", 4, "Finish now");
  // A test compares this x exactly, so moving the button means changing the test as well.
  p->_btnHarvest = Button("Harvest", produce, {191.9659f, -100, 0}, 160, 60, "btn_common", 4);
  // The button has no fixed caption because its text changes with the state of the run.
  p->EndLabelContent = Label("Label", p->_btnHarvest.get(), {}, OneLine(150, 6, 20));
  // The screen starts in the view before a run; the popup switches to this one if the palace is
  // producing.
  produce->SetActive(false);
  return root;
}

// The list of tricks to play on a palace or a player. One row is built here and copied for each
// trick, with the random one last.
GameObject* BuildNaughty() {
  GameObject* root = Child("PalaceNaughtyPopup", nullptr);
  auto* p = root->AddComponent<PalaceNaughtyPopup>();
  Mask("Mask", root, 0);
  // The frame reaches below the third row, its title bar above the first.
  p->_frameRoot = Child("Frame", root, {0, PalaceNaughtyPopup::kFrameCentreY, 0});
  p->_roleTex = Texture("Portrait", root, {-200, 200, 0}, 140, 180, 2);
  // With the list at y 60 and rows 120 apart, three rows stand at 60, -60 and -180, and the last
  // one ends at -235. The frame has to reach lower than that.
  GameObject* list = Child("List", root, {0, 60, 0});
  p->_itemRoot = Child("Items", list);
  // The pattern is a child of List and not of Items, so the copies under Items can be counted or
  // cleared without it.
  GameObject* row = Sprite("NaughtyItem", list, {}, 496, 110, "frame_palace_log_row", 2)->gameObject();
  row->AddComponent<engine::BoxCollider>()->size = {496, 120, 0};
  auto* item = row->AddComponent<PalaceNaughtyItem>();
  item->_iconRoot = Child("Icon", row, {-200, 0, 0});
  item->_title = Label("Title", row, {-40, 30, 0}, OneLine(220, 6, 20));
  item->_description = Label("Desc", row, {-40, -5, 0}, OneLine(220, 6, 16));
  item->_num = Label("Num", row, {-40, -35, 0}, OneLine(220, 6, 16));
  GameObject* ok = Button("Ok", row, {180, 0, 0}, 120, 56, "btn_common", 4);
  // This component can disable the button and turn it grey, which the row needs for a trick that
  // is already in place.
  ok->AddComponent<ButtonCommon>();
  item->_btnOk = ok;
  item->_btnLabel = Label("Label", ok, {}, OneLine(110, 6, 20));
  p->_naughtyItem = row;
  return root;
}

// The offer to buy one item: its card, name, description, the amount held and the price. Nothing
// about the item is fixed here; the popup fills it from the offer it is given.
GameObject* BuildBuy() {
  GameObject* root = Child("PalaceBuyPopup", nullptr);
  auto* p = root->AddComponent<PalaceBuyPopup>();
  Mask("Mask", root, 0);
  p->_frameRoot = Child("Frame", root);
  p->_cardRoot = Child("Card", root, {-160, 40, 0});
  p->_itemName = Label("Name", root, {40, 80, 0}, OneLine(280, 6, 22));
  p->_itemDescription = Label("Desc", root, {40, 30, 0}, {.width = 280, .fontSize = 16, .depth = 6});
  p->_leftTimes = Label("Held", root, {40, -20, 0}, OneLine(280, 6, 16));
  // Icon and price are separate, so the icon can follow the kind of payment. The icon ends at x
  // -25, and the 120 wide label starts at -30 but centres its shorter text.
  p->_consumeIcon = Sprite("PriceIcon", root, {-40, -90, 0}, 30, 30, "", 5);
  p->_consume = Label("Price", root, {30, -90, 0}, OneLine(120, 6, 20));
  p->_btnBuy = Caption("Buy", root, {0, -140, 0}, 160, 60, "btn_common", 4, "Buy");
  return root;
}

// The choice of a resident for a palace: one card per candidate, copied from a single pattern, and
// a button to confirm.
GameObject* BuildHarem() {
  GameObject* root = Child("PalaceAddHaremPopup", nullptr);
  auto* p = root->AddComponent<PanelAssignHaremPopup>();
  Mask("Mask", root, 0);
  Child("Center", root);
  // The cards' offsets are counted from here. The offset 180 of a single card cancels the -180, so
  // the card stands in the middle of the screen.
  p->HaremShowRoot = Child("Cards", root, {-180, 20, 0});
  // The card comes from the inventory, so a change to its tree there also reaches this popup.
  p->HaremShowInfo = InventoryPrefabs::HaremCard(root);
  // The card's tap area stands above the frame drawn behind the cards, so a card can be chosen.
  if (engine::Transform* tap = p->HaremShowInfo->transform()->Find("Top/Frame/buttonSelect")) {
    // Found by its path inside the inventory's card. If that path no longer matches, this block is
    // skipped without a message and the card gets no widget here.
    auto* area = tap->gameObject()->AddComponent<uikit::UIWidget>();
    area->SetDimensions(170, 420);
    // Has to stay above the depth of the frame behind the cards, or the frame would take the taps.
    area->set_depth(7);
  }
  p->_labelTip = Label("Tip", root, {0, 260, 0}, OneLine(480, 6, 18));
  p->_btnOK = Caption("Ok", root, {0, -280, 0}, 180, 60, "btn_common", 4, "Confirm");
  return root;
}

}  // namespace

// Ties each popup's path to its builder. The builders are handed over and not called, so nothing
// is built yet. It has to run before the first of these popups is shown, and a new popup needs its
// own entry here.
void Register() {
  // The trip's prefabs are registered along with the palace's, so a caller needs only this one
  // call for both.
  trip_prefabs::Register();
  engine::Resources::RegisterPrefab(PanelPalacePlayerPopup::kPath, BuildPlayerPopup);
  engine::Resources::RegisterPrefab(PanelTargetPopup::kPath, BuildTargetPopup);
  engine::Resources::RegisterPrefab(PalaceConfirmPopup::kPath, BuildConfirm);
  engine::Resources::RegisterPrefab(PalaceAttackRltPopup::kPath, BuildAttackResult);
  engine::Resources::RegisterPrefab(PalaceCfmPlunderPlayer::kPath, BuildPlunderPlayer);
  engine::Resources::RegisterPrefab(PanelLogPopup::kPath, BuildLogPopup);
  engine::Resources::RegisterPrefab(PalaceServePopup::kPath, BuildServe);
  engine::Resources::RegisterPrefab(PalaceNaughtyPopup::kPath, BuildNaughty);
  engine::Resources::RegisterPrefab(PalaceBuyPopup::kPath, BuildBuy);
  engine::Resources::RegisterPrefab(PanelAssignHaremPopup::kPath, BuildHarem);
}

}  // namespace palace_prefabs
