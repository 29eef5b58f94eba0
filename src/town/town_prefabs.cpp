/*
 * Builds the town's object trees in code and registers each builder under the path it is loaded
 * by. BuildScreen makes the flat screen with its icons, BuildScene the camera that looks at the
 * heroes, BuildSceneItems the hero cards and BuildMenu3D the ring of buildings. The builders fill
 * the components' public fields and leave most placing, showing and hiding to those components at
 * run time. Names, indices and positions are shared between the trees, so a change in one often
 * needs the same change in another. The rest forwards town requests to installed hooks or to the
 * live 3D menu.
 */
#include "town/town_prefabs.h"

#include <string>

#include "engine/box_collider.h"
#include "engine/camera.h"
#include "engine/debug.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "guide/tutorial/guide_manager.h"
#include "town/level_award_icon.h"
#include "town/main_menu_panel.h"
#include "town/menu_3d.h"
#include "town/menu_icons.h"
#include "town/scene_items.h"
#include "town/town_services.h"
#include "core/language_util.h"
#include "prefab_kit/prefab_kit.h"
#include "prefab_kit/stand_in_model.h"
#include "uikit/ui_label.h"
#include "uikit/ui_sprite.h"
#include "widgets/render/camera_3d_config.h"
#include "widgets/render/image_3d.h"
#include "widgets/render/sprite_3d.h"
#include "world/scene_manager.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// BuildScreen makes one camera pose and BuildSceneItems one card for each position, both from this
// count and spacing, so pose i stands in front of card i: for i = 2 both have x = 8.
constexpr int kTeamPositions = 6;
constexpr float kHeroSpacing = 4;

using namespace prefab_kit;

// Depth 12 draws the dot over the button sprites, which are built at depth 10. The dot starts out
// active; a caller that wants it hidden switches it off on the returned object.
GameObject* Dot(GameObject* button, const char* name) {
  return Sprite(name, button, {36, 36, 0}, 24, 24, "icon_red_dot", 12)->gameObject();
}

// The icon starts on its parent's origin. The top icons are spread into a row later, when the town
// is ready.
GameObject* Icon(const char* name, GameObject* parent, const char* sprite) {
  return Button(name, parent, {0, 0, 0}, 90, 90, sprite, 10);
}

GameObject* BuildTopIcons(GameObject* parent) {
  // Just under the HUD's top bar, above the town's buildings.
  GameObject* root = Child("MenuTopIcons", parent, {-320, 300, 0});
  // The component works through the fields filled below, so an icon added to the tree also needs
  // its field set here.
  auto* top = root->AddComponent<MenuTopIcons>();
  top->_firstCharge = Icon("FirstCharge", root, "icon_first_charge");
  auto* label = Child("Text", top->_firstCharge.get(), {0, -40, 0})->AddComponent<uikit::UILabel>();
  label->set_width(90);
  label->set_fontSize(18);
  label->set_depth(12);
  top->fristChargeLb = label;
  top->_levelAward = Icon("LevelAward", root, "icon_level_award");
  GameObject* awardDot = Dot(top->_levelAward.get(), "Dot");
  // Hidden until LevelAwardIcon, which is handed the dot on the next line, finds a red point to
  // show.
  awardDot->SetActive(false);
  top->_levelAward->AddComponent<LevelAwardIcon>()->_awardCount = awardDot;
  top->_sevenDay = Icon("SevenDay", root, "icon_seven_day");
  top->_ranks = Icon("Ranks", root, "icon_ranks");
  top->_onlineGift = Icon("OnlineGift", root, "icon_online_gift");
  top->_task = Icon("Task", root, "icon_task");
  // Left of the notices, which stack on the right under the row.
  top->_btnShop = Button("BtnShop", root, {455, -100, 0}, 90, 90, "icon_shop", 10);
  Dot(top->_btnShop.get(), "Dot");
  // The notice, WhatIdo and EquipNotify share one spot. The visible ones are stacked downwards at
  // run time, so this is the place of the topmost.
  GameObject* notice = Button("NoticeItem", root, {573, -75, 0}, 120, 38, "bg_notice", 10);
  auto* text = Child("Text", notice)->AddComponent<uikit::UILabel>();
  text->set_width(110);
  text->set_fontSize(18);
  text->set_depth(12);
  top->_noticeItem = notice;
  top->_whatIdo = Button("WhatIdo", root, {573, -75, 0}, 120, 38, "bg_notice", 10);
  top->_equipNotify = Button("EquipNotify", root, {573, -75, 0}, 120, 38, "bg_notice", 10);
  return root;
}

// The chat icon with its unread badge and red-packet dot.
GameObject* BuildBottomIcons(GameObject* parent) {
  GameObject* root = Child("MenuBottomIcons", parent, {-280, -420, 0});
  auto* bottom = root->AddComponent<MenuBottomIcons>();
  GameObject* chat = Icon("ChatIcon", root, "icon_chat");
  auto* icon = chat->AddComponent<ChatIcon>();
  icon->_numBg = Sprite("NumBg", chat, {34, 34, 0}, 30, 24, "bg_chat_num", 12);
  // The number is a child of the badge, so hiding the badge hides it too; depth 13 keeps it in
  // front of the badge's 12.
  auto* num = Child("Num", icon->_numBg->gameObject())->AddComponent<uikit::UILabel>();
  num->set_width(30);
  num->set_fontSize(16);
  num->set_depth(13);
  icon->_numLabel = num;
  icon->_redPacketDot = Sprite("RedPacketDot", chat, {-34, 34, 0}, 24, 24, "icon_red_dot", 12);
  bottom->_chatIcon = icon;
  return root;
}

// Depths decide both drawing order and who gets a touch: backdrop 0 to 2, scene touch area 3,
// slide strip 4, buttons 10, dots 12. A new widget has to fit into this order or it covers the
// ones below it.
GameObject* BuildScreen() {
  GameObject* root = GameObject::Create("MainMenuPanel");
  auto* panel = root->AddComponent<MainMenuPanel>();
  panel->mStyle = PopupStyle::FullScreen;
  // The backdrop: sky, middle and foreground layers; the drag root holds the buildings.
  GameObject* backdrop = Child("Backdrop", root);
  panel->mSkySpr = Sprite("Sky", backdrop, {0, 200, 0}, 1400, 400, "bg_town_sky", 0)->transform();
  panel->mMainSpr = Sprite("Main", backdrop, {0, 0, 0}, 1600, 600, "bg_town_main", 1)->transform();
  panel->mForeSpr = Sprite("Fore", backdrop, {0, -300, 0}, 2800, 360, "bg_town_fore", 2)->transform();
  panel->sky_width = 20;
  // A full-screen touch area behind the buttons: taps on it are cast into the town scene.
  GameObject* sceneTouch = Child("SceneInput", root);
  auto* touch = sceneTouch->AddComponent<uikit::UIWidget>();
  touch->SetDimensions(640, 960);
  // Above the backdrop and below the strip and the buttons, so a tap reaches the scene where none
  // of those lies under the finger.
  touch->set_depth(3);
  sceneTouch->AddComponent<engine::BoxCollider>()->size = {640, 960, 0};
  auto* input = sceneTouch->AddComponent<SceneInput>();
  for (int i = 0; i < kTeamPositions; ++i) {
    TransformInfo info;
    // Poses run along x at 0, 4, 8 up to 20, ten units in front of the cards, which stand at z =
    // 0.
    info._originPos = {kHeroSpacing * static_cast<float>(i), 2, -10};
    // The pose starts at rest: its target is its own origin.
    info._targetPos = info._originPos;
    input->_transInfo.push_back(info);
  }
  // The gap between the poses at z = -10 and the cards at z = 0; the three values have to change
  // together.
  input->_cameraToHeroDis = 10;
  panel->_scene = input;
  GameObject* dragRoot = Child("DragRoot", root);
  panel->mTransRoot = dragRoot->transform();
  // The strip hangs on the root and not on the drag root, so it stays under the finger while the
  // buildings move.
  GameObject* slide = Child("Slide", root, {0, -380, 0});
  auto* strip = slide->AddComponent<uikit::UIWidget>();
  strip->SetDimensions(640, 120);
  strip->set_depth(4);
  slide->AddComponent<engine::BoxCollider>()->size = {640, 120, 0};
  panel->mGoSlide = slide;
  GameObject* buildings = Child("Buildings", dragRoot, {0, 60, 0});
  // The buildings stand clear of the top icon row, of the shop and notices on
  // its right below it, and of the mini chat above the entry row.
  panel->_btnHero = Button("BtnHero", buildings, {-220, 100, 0}, 120, 100, "btn_hero", 10);
  // Look-ups go by the child's name, and the buttons do not agree on it: hero, guild, friend and
  // mail use "RedDot", the entry row and the shop use "Dot".
  Dot(panel->_btnHero.get(), "RedDot");
  panel->_btnFight = Button("BtnFight", buildings, {0, 100, 0}, 160, 120, "btn_campaign", 10);
  panel->_btnGuild = Button("BtnGuild", buildings, {220, -20, 0}, 120, 100, "btn_guild", 10);
  Dot(panel->_btnGuild.get(), "RedDot");
  panel->_btnFriend = Button("BtnFriend", buildings, {-220, -20, 0}, 120, 100, "btn_friend", 10);
  Dot(panel->_btnFriend.get(), "RedDot");
  GameObject* mail = Button("BtnMail", buildings, {220, -140, 0}, 120, 100, "btn_mail", 10);
  auto* mailButton = mail->AddComponent<MailButton>();
  mailButton->m_RedDot = Dot(mail, "RedDot");
  // Mail's dot is shown by switching the object on, so it has to start switched off.
  mailButton->m_RedDot->SetActive(false);
  panel->m_BtnMail = mailButton;
  panel->_btnPet = Button("BtnPet", buildings, {0, -80, 0}, 100, 100, "btn_pet", 10);
  // The row of building entries, laid out by the screen.
  GameObject* row = Child("IconRow", root, {0, -280, 0});
  panel->_btnEquip = Button("BtnEquip", row, {0, 0, 0}, 100, 100, "btn_equip", 10);
  Dot(panel->_btnEquip.get(), "Dot");
  panel->_btnBaoshi = Button("BtnBaoshi", row, {0, 0, 0}, 100, 100, "btn_jewel", 10);
  Dot(panel->_btnBaoshi.get(), "Dot");
  panel->_btnXinji = Button("BtnXinji", row, {0, 0, 0}, 100, 100, "btn_xinji", 10);
  Dot(panel->_btnXinji.get(), "Dot");
  panel->_btnMusic = Button("BtnMusic", row, {0, 0, 0}, 100, 100, "btn_guqin", 10);
  Dot(panel->_btnMusic.get(), "Dot");
  panel->_btnZhenBao = Button("BtnZhenBao", row, {0, 0, 0}, 100, 100, "btn_treasure", 10);
  panel->_btnPalace = Button("BtnPalace", row, {0, 0, 0}, 100, 100, "btn_palace", 10);
  // This dot also goes by the active flag; it stays off until the palace's red dot message turns
  // it on.
  Dot(panel->_btnPalace.get(), "Dot")->SetActive(false);
  panel->mChatRoot = Child("ChatRoot", root, {-280, -300, 0});
  panel->mDotRight = Sprite("DotRight", root, {300, 0, 0}, 24, 24, "icon_red_dot", 12)->gameObject();
  // Both icon groups are children of the screen, so they go when the screen is destroyed.
  BuildTopIcons(root);
  BuildBottomIcons(root);
  return root;
}

// The town: the scene camera that pans from hero to hero.
GameObject* BuildScene() {
  GameObject* root = GameObject::Create(MainMenuPanel::kScene);
  // The camera starts on the first hero's pose, x = 0, y = 2, z = -10, the same values as
  // _transInfo[0] in BuildScreen.
  GameObject* cameraGo = Child(SceneInput::kCameraName, root, {0, 2, -10});
  // SceneInput takes a camera by name or by tag; this one carries both.
  cameraGo->set_tag(SceneInput::kCameraName);
  cameraGo->AddComponent<engine::Camera>();
  return root;
}

// One hero card per team position, side by side in front of the camera poses.
GameObject* BuildSceneItems() {
  GameObject* root = GameObject::Create(MainMenuPanel::kSceneItems);
  root->AddComponent<MainSceneManager>();
  for (int i = 0; i < kTeamPositions; ++i) {
    GameObject* go = Child(("Hero" + std::to_string(i)).c_str(), root, {kHeroSpacing * static_cast<float>(i), 2, 0});
    auto* box = go->AddComponent<engine::BoxCollider>();
    // Cards are 4 apart and the boxes 2 wide, which leaves a gap of 2, so a tap's ray straight
    // ahead cannot meet two neighbours.
    box->size = {2, 3, 0.5f};
    auto* item = go->AddComponent<SceneHeroItem>();
    // The index is the team position: tapping card 1 opens the team popup with teamPos 1.
    item->_index = i;
    item->_collider = box;
  }
  return root;
}

// The buildings of the carousel, one colour each so that they tell apart at a glance.
constexpr float kNameUnitsPerPoint = 0.012f;

ModelStyle BuildingStyle(int index) {
  static const engine::Color kWalls[] = {
      {0.55f, 0.62f, 0.78f, 1}, {0.86f, 0.72f, 0.52f, 1}, {0.62f, 0.5f, 0.36f, 1}, {0.6f, 0.6f, 0.64f, 1},
      {0.9f, 0.84f, 0.62f, 1},  {0.72f, 0.42f, 0.4f, 1},  {0.52f, 0.7f, 0.5f, 1},
  };
  ModelStyle style;
  style.size = {2.4f, 1.7f, 1.6f};
  // The remainder keeps the look-up inside the seven colours for an index of zero or more; index 7
  // would take the first colour again.
  style.walls = kWalls[index % 7];
  style.roofHeight = 1.1f;
  style.roof = {0.45f, 0.18f, 0.14f, 1};
  return style;
}

constexpr const char* kTownBackground = "textures/backgrounds/town";

// The carousel: a perspective camera, the ring with its items, the marks and the backdrop.
GameObject* BuildMenu3D() {
  // The ring's centre lies 20 in front of the camera and each item 8 out from that centre, so the
  // item facing the camera is 12 away and the far side of the ring at most 28.
  GameObject* root = GameObject::Create("Menu3D");
  GameObject* cameraGo = Child("Menu3DCamera", root);
  auto* camera = cameraGo->AddComponent<engine::Camera>();
  camera->fieldOfView = 60;
  camera->farClipPlane = 100;
  cameraGo->AddComponent<Camera3DConfig>();
  GameObject* ring = Child("Ring", root, {0, 0, 20});
  auto* menu = root->AddComponent<Menu3D>();
  menu->uiCamera = camera;
  menu->rotateObject = ring->transform();
  menu->startRotation = 0;
  // The order has to match Menu3DItem::eType, because the loop index is cast to it below. Each
  // name is also the end of the building's text key.
  const char* names[] = {"ArmyGroup", "Hotel", "Bag", "Equip", "Mail", "Altar", "Auction"};
  for (int i = 0; i < 7; ++i) {
    GameObject* arm = Child(names[i], ring);
    // Arms are 40 degrees apart around 180, the direction back to the camera: item 0 gets 60, item
    // 3 gets 180 and faces the camera, item 6 gets 300. The remaining 120 degrees of the circle
    // stay empty.
    arm->transform()->set_localEulerAngles({0, 180.0f + 40.0f * static_cast<float>(i - 3), 0});
    GameObject* itemGo = Child("Item", arm, {0, 0, 8});
    // This collider is what a tap on the building hits; the model below is there to be seen.
    itemGo->AddComponent<engine::BoxCollider>()->size = {3, 3, 0.5f};
    Model("Model", itemGo, {}, BuildingStyle(i));
    auto* item = itemGo->AddComponent<Menu3DItem>();
    item->mType = static_cast<Menu3DItem::eType>(i);
    item->mCurrentCamera = camera;
    GameObject* nameRoot = Child("Names", itemGo, {0, -2, 0});
    Child("Name", nameRoot)->AddComponent<Sprite3D>();
    // The names root turns to face the camera from behind: the label turns back.
    uikit::UILabel* label = SceneLabel("Label", nameRoot, {}, kNameUnitsPerPoint, 240, 40,
                                       LanguageUtil::Get("Town_Building_" + std::string(names[i])));
    label->transform()->parent()->set_localEulerAngles({0, 180, 0});
    item->mNameRoot = nameRoot->transform();
    // Pushed in loop order, so an item's index in the list equals its type's number.
    menu->menu3dItems.emplace_back(item);
    if (i == static_cast<int>(Menu3DItem::eType::Mail)) menu->mailTag = Child("MailTag", itemGo, {1, 1, 0})->AddComponent<Sprite3D>();
    if (i == static_cast<int>(Menu3DItem::eType::Auction))
      menu->mallTag = Child("MallTag", itemGo, {1, 1, 0})->AddComponent<Sprite3D>();
  }
  // As the camera's child the backdrop turns with it. At z = 50 it lies behind the ring's farthest
  // point, 28, and inside the far plane at 100.
  GameObject* background = Child("Background", cameraGo, {0, 0, 50});
  menu->background = background->AddComponent<Image3D>();
  // The town behind the ring: the screen's backdrop stands aside for it.
  background->AddComponent<Image3DSpecifier>()->image = kTownBackground;
  return root;
}

}  // namespace

// The capitalised method is what callers use; the lower-case member is the hook it forwards to,
// and an empty hook gives a warning instead of a failed call.
void TownServices::ShowQinpuPanel() {
  if (showQinpuPanel) {
    showQinpuPanel();
    return;
  }
  engine::Debug::LogWarning("The guqin screen is not available");
}

void TownServices::EnterGuild() {
  if (enterGuild) {
    enterGuild();
    return;
  }
  engine::Debug::LogWarning("The guild screen is not available");
}

void TownHudFeatures::HideTownMenu() { Menu3D::Hide(); }

void TownHudFeatures::ShowTownMenu() {
  // Instance still answers while the menu is switched off, which is what lets a hidden menu be
  // shown again. With no menu there is nothing to do.
  if (Menu3D* menu = Menu3D::Instance()) menu->gameObject()->SetActive(true);
}

bool TownHudFeatures::IsGuiding() {
  GuideManager* guide = GuideManager::Instance();
  // No guide manager counts as not guiding.
  return guide != nullptr && guide->IsGuiding();
}

void MainMenuPanel::RegisterPrefabs() {
  engine::Resources::RegisterPrefab(kPath, BuildScreen);
  // The scene is registered under SceneManager's path prefix, unlike the screen and the items,
  // whose constants are the full path.
  engine::Resources::RegisterPrefab(std::string(SceneManager::SCENE_PERFAB_PATH) + kScene, BuildScene);
  engine::Resources::RegisterPrefab(kSceneItems, BuildSceneItems);
}

namespace town_prefabs {
// Has to run before the first load of these paths; it hands over the builder functions and builds
// nothing itself.
void Register() {
  SceneItem3D::RegisterPrefab();
  MainMenuPanel::RegisterPrefabs();
  engine::Resources::RegisterPrefab(kMenu3D, BuildMenu3D);
}
}  // namespace town_prefabs
