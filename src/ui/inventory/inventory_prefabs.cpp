/*
 * Builds the settings, toast, gained-item, level-up result and level-up effect prefabs in code and
 * registers a builder for each under its path. A builder makes nodes with the prefab_parts
 * helpers, adds the screen's component and points its public fields at the parts. Nodes that no
 * field points at can be reached only by name or place in the tree, so renaming or moving them can
 * break a lookup. The toast is also a part of the gained-item popup, which loads it by path.
 */
#include "ui/inventory/inventory_prefabs.h"

#include "engine/resources.h"
#include "ui/inventory/gain_prop_popup.h"
#include "ui/inventory/level_up_result_popup.h"
#include "ui/inventory/player_setting_popup.h"
#include "ui/inventory/prefab_parts.h"
#include "widgets/render/ui_sprites.h"

namespace InventoryPrefabs {

namespace {

using engine::GameObject;
using namespace prefab_parts;

// Both branches give the value nodes the same names and differ only in the component: UISprites
// for the level row, text labels for the other rows. No field of LevelUpItem is filled here, so
// names and order are all that identify the parts.
LevelUpItem* ValueRow(const char* name, GameObject* parent, float y, bool sprites) {
  GameObject* row = Node(name, parent, {0, y, 0});
  Text("Name", row, {-170, 0, 0}, 120);
  if (sprites) {
    Node("OldValueLabel", row, {-40, 0, 0})->AddComponent<UISprites>()->set_depth(6);
    Node("NewValueLabel", row, {120, 0, 0})->AddComponent<UISprites>()->set_depth(6);
  } else {
    Text("OldValueLabel", row, {-40, 0, 0}, 100);
    Text("NewValueLabel", row, {120, 0, 0}, 100);
  }
  Sprite("Arrow", row, {40, 0, 0}, 30, 20, "arrow_right", 5);
  return row->AddComponent<LevelUpItem>();
}

// The tree has a full-size tap area behind everything, then a centre node with title, value rows,
// unlock box and close label. The rows are 50 units apart, from 0 down to -200 under a node at
// 100, so the last one lies at -100 in the centre's space.
GameObject* BuildLevelUpResult() {
  GameObject* root = Node("LevelUpResultPopup", nullptr);
  auto* popup = root->AddComponent<LevelUpResultPopup>();
  popup->mBgCollider = Tap(Sprite("Background", root, {}, 640, 960, "mask_black", 0)->gameObject(), 640, 960);
  GameObject* center = Node("Center", root);
  GameObject* title = Node("Tittle", center, {0, 260, 0});
  Sprite("Word", title, {}, 240, 80, "txt_shengji", 3);
  Node("face_wq_6", title);
  GameObject* rows = Node("Rows", center, {0, 100, 0});
  popup->mLevelItem = ValueRow("Level", rows, 0, true);
  popup->mEnergy_limit = ValueRow("EnergyLimit", rows, -50, false);
  popup->mEndurance_limit = ValueRow("EnduranceLimit", rows, -100, false);
  popup->mSquare_num = ValueRow("SquareNum", rows, -150, false);
  popup->mSupport_team_num = ValueRow("SupportTeamNum", rows, -200, false);
  // Starts hidden, but the field still points at it, so it can be shown later without a search.
  popup->mSupport_team_num->gameObject()->SetActive(false);
  // The unlock row sits three levels under the root: its close goes to the root.
  GameObject* unlockRoot = Node("UnlockRoot", center, {0, -160, 0});
  // The tap area has the sprite's own size, 420 by 110, so the whole box responds.
  GameObject* unlockObject = Tap(Sprite("LevelUnlock", unlockRoot, {}, 420, 110, "frame_unlock", 2)->gameObject(), 420, 110);
  auto* unlock = unlockObject->AddComponent<LevelUpUnlockItem>();
  // Frame and icon share one centre. The frame is 92 wide against 80, leaving a rim of 6 on each
  // side, and its depth of 4 puts it over the icon at 3.
  unlock->m_texFrame = Texture("Frame", unlockObject, {-150, 0, 0}, 92, 92, 4);
  unlock->m_texIcon = Texture("Icon", unlockObject, {-150, 0, 0}, 80, 80, 3);
  unlock->m_textName = Text("Name", unlockObject, {20, 30, 0}, 240);
  unlock->m_textUnlock = Text("Unlock", unlockObject, {20, 0, 0}, 240, 18);
  unlock->m_textGain = Text("Gain", unlockObject, {20, -30, 0}, 240, 18);
  popup->levelUnlock = unlock;
  popup->closelabel = Text("CloseLabel", center, {0, -300, 0}, 300, 20);
  return root;
}

// Holds nothing to see by itself: a panel with an empty EffectRoot at height 260, the same as the
// title node of the result popup.
GameObject* BuildLevelUpEffect() {
  GameObject* root = Node("Effect_LevelUp_Popup", nullptr);
  root->AddComponent<PanelBase>();
  Node("EffectRoot", root, {0, 260, 0});
  return root;
}

GameObject* BuildItemToast() {
  GameObject* root = Node("ItemToast", nullptr);
  auto* body = root->AddComponent<uikit::UIWidget>();
  body->SetDimensions(420, 48);
  auto* toast = root->AddComponent<ItemToast>();
  Sprite("Background", root, {}, 420, 48, "toast_bg", 1);
  toast->m_textTitle = Text("Title", root, {0, 0, 0}, 400, 22);
  // The title is 400 wide and lies across the space that First and ItemInfo use, so it starts
  // hidden.
  toast->m_textTitle->gameObject()->SetActive(false);
  toast->m_textFirst = Text("First", root, {-150, 0, 0}, 100, 20);
  GameObject* info = Node("ItemInfo", root);
  toast->m_itemInfo = info;
  toast->m_iconSmall = Sprite("IconSmall", info, {-70, 0, 0}, 36, 36, "", 3);
  toast->m_iconCardParent = Node("CardParent", info, {-70, 0, 0})->transform();
  // Whatever is put under this node is drawn at 0.4 of its size, so a card 100 wide comes out 40
  // wide, close to the 36 of the small icon at the same spot.
  toast->m_iconCardParent->set_localScale({0.4f, 0.4f, 1});
  toast->m_content = Text("Content", info, {60, 0, 0}, 200, 20);
  return root;
}

GameObject* BuildGainPropPopup() {
  GameObject* root = Node("GainPropPopup", nullptr);
  auto* popup = root->AddComponent<GainPropPopup>();
  Node("Top", root, {0, 300, 0});
  Node("Center", root);
  Node("Bottom", root, {0, -300, 0});
  popup->_itemParent = Node("Items", root)->transform();
  // Loaded when this builder runs, so the toast prefab must be registered by then. Register does
  // that just before it registers this popup.
  popup->m_ItemProto = engine::Resources::Load<GameObject>(GainPropManager::kToastPrefab);
  return root;
}

// The background sprite's object carries the tap area and the UISwitcher, and the knob is a child
// that moves between +20 and -20. It is built at +20 with the "on" sprite, so a new switch looks
// on until its state is set.
UISwitcher* Switch(const char* name, GameObject* parent, engine::Vector3 pos) {
  GameObject* go = Tap(Sprite(name, parent, pos, 100, 44, "button_qiehuan_bg", 3)->gameObject(), 100, 44);
  Text("Name", go, {-150, 0, 0}, 160, 20);
  GameObject* knob = Sprite("Switcher", go, {20, 0, 0}, 50, 40, PlayerSettingPopup::switchOnSpt, 4)->gameObject();
  auto* sw = go->AddComponent<UISwitcher>();
  sw->switcher = knob;
  sw->switcherPositionOn = {20, 0, 0};
  sw->switcherPositionOff = {-20, 0, 0};
  return sw;
}

uikit::UISlider* Slider(const char* name, GameObject* parent, engine::Vector3 pos) {
  auto* bg = Sprite(name, parent, pos, 300, 20, "slider_bg", 3);
  // The tap area is 30 high over a bar of 20, which adds 5 units above and below for the finger.
  Tap(bg->gameObject(), 300, 30);
  auto* fg = Sprite("Foreground", bg->gameObject(), {}, 300, 20, "slider_fg", 4);
  fg->set_pivot(uikit::Pivot::Left);
  // With a left pivot the position marks the left edge, and -150 is half of the 300 width, so both
  // bars start at the same point. At half value the fill then runs from -150 to 0 and does not
  // shrink towards the middle.
  fg->transform()->set_localPosition({-150, 0, 0});
  auto* slider = bg->gameObject()->AddComponent<uikit::UISlider>();
  slider->backgroundWidget = bg;
  slider->foregroundWidget = fg;
  return slider;
}

GameObject* BuildPlayerSetting() {
  GameObject* root = Node("PlayerSettingPopup", nullptr);
  auto* popup = root->AddComponent<PlayerSettingPopup>();
  GameObject* center = Node("Center", root);
  GameObject* body = Node("Body", center);
  popup->mMusicSlider = Slider("MusicSlider", body, {60, 300, 0});
  popup->mSoundSlider = Slider("SoundSlider", body, {60, 250, 0});
  // The switches stand in two columns, x = -120 and x = 180, with rows 60 apart from 180 down to
  // 0.
  popup->IsPlayMusic = Switch("IsPlayMusic", body, {-120, 180, 0});
  popup->IsShowVIP = Switch("IsShowVIP", body, {180, 180, 0});
  popup->IsShowEffect = Switch("IsShowEffect", body, {-120, 120, 0});
  popup->IsShowGM = Switch("IsShowGM", body, {180, 120, 0});
  popup->IsShowChatWindow = Switch("IsShowChatWindow", body, {-120, 60, 0});
  popup->IsOpenRefresh22Push = Switch("IsOpenRefresh22Push", body, {180, 60, 0});
  popup->IsOpenServerPush = Switch("IsOpenServerPush", body, {-120, 0, 0});
  popup->IsOpenLunchPush = Switch("IsOpenLunchPush", body, {180, 0, 0});
  GameObject* tw = Node("RegionTw", body, {0, -120, 0});
  popup->m_RegionTw = tw;
  popup->m_ButtonOfficialWebsite = Button("OfficialWebsite", tw, {-180, 0, 0}, 160, 56);
  popup->m_ButtonFansGroup = Button("FansGroup", tw, {0, 0, 0}, 160, 56);
  popup->m_ButtonBindAccount = Button("BindAccount", tw, {180, 0, 0}, 160, 56);
  // Placed at the same spot as RegionTw. Each group has its own field on the popup, so one can be
  // shown in place of the other.
  GameObject* others = Node("RegionOthers", body, {0, -120, 0});
  popup->m_RegionOthers = others;
  popup->m_btnUserCenter = Button("UserCenter", others, {}, 200, 56);
  return root;
}

}  // namespace

// Passes the functions, not finished objects. The paths are constants of the screen classes, so
// whoever opens a screen by the same constant finds its prefab.
void Register() {
  engine::Resources::RegisterPrefab(PlayerSettingPopup::kPath, BuildPlayerSetting);
  engine::Resources::RegisterPrefab(GainPropManager::kToastPrefab, BuildItemToast);
  engine::Resources::RegisterPrefab(GainPropPopup::kPath, BuildGainPropPopup);
  engine::Resources::RegisterPrefab(LevelUpResultPopup::kPath, BuildLevelUpResult);
  engine::Resources::RegisterPrefab(LevelUpResultPopup::kEffectPath, BuildLevelUpEffect);
}

}  // namespace InventoryPrefabs
