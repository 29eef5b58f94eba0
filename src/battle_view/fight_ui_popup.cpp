/*
 * Builds the battle screen's prefab and runs its round counter, layouts, auto mode, fight speed
 * and early exit. Awake registers the screen as the battle HUD and sets the fight speed; Start
 * then decides which controls show, applies the auto choice and leaves both layouts hidden until
 * switchUI is called with 0 or 1. Auto changes pass from SetAutoFight or a tap through onAuto to
 * onSetAuto, which updates the flag, the button, the saved choice and the running Fight. The list
 * of non-automatic types in FightData steers several of these choices, and OnDestroy undoes the
 * registration and the speed.
 */
#include "battle_view/fight_ui_popup.h"

#include <algorithm>
#include <string>

#include "battle_view/battle3d_root.h"
#include "battle_view/f_control.h"
#include "battle_view/hud/battle_hud_atlas.h"
#include "battle_view/fight.h"
#include "battle_view/fight_data.h"
#include "battle_view/player_view.h"
#include "battle_view/word_effect_popup.h"
#include "core/language_util.h"
#include "core/msg_id.h"
#include "core/msg_manager.h"
#include "engine/player_prefs.h"
#include "ui/overlay/toast_data.h"
#include "ui/panel_manager.h"
#include "prefab_kit/prefab_kit.h"
#include "widgets/controls/time_scale_manager.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "tween/tweener/tweener_base.h"
#include "uikit/ui_geometry.h"
#include "uikit/ui_panel.h"
#include "ui/overlay/toasts.h"

namespace {
using prefab_kit::Child;
// A type absent from the list counts as automatic, so with an empty list no fight is manual.
bool Manual(FightData::BattleType t) {
  const auto& list = FightData::Instance().nonautoFightTypes;
  return std::find(list.begin(), list.end(), t) != list.end();
}

// Room in a fill's buffers for the round counter's longest text, the limit over itself
// ("30/30"): the round that gains a digit draws into what the first fill took.
void ReserveLoopText(uikit::UIGeometry& g, int limit) {
  // Four vertices per character, two numbers of equal length and one slash: a limit of 30 gives 4
  // * (2 * 2 + 1) = 20. Clamping at 0 keeps a minus sign out of the digit count.
  const size_t vertices = 4 * (2 * std::to_string(std::max(limit, 0)).size() + 1);
  g.verts.reserve(vertices);
  g.panelVerts.reserve(vertices);
  g.uvs.reserve(vertices);
  g.uvs2.reserve(vertices);
  g.cols.reserve(vertices);
}
}  // namespace

void FightUIPopup::RegisterPrefab() {
  PetItem::RegisterEffects();
  engine::Resources::RegisterPrefab(kPath, [] {
    using prefab_kit::Button;
    using prefab_kit::Sprite;
    engine::GameObject* root = engine::GameObject::Create("FightUIPopup");
    auto* hud = root->AddComponent<FightUIPopup>();
    // The top bar: the round counter on the left, the battle's name in the middle,
    // the item box on the right; the controls along the bottom edge.
    engine::GameObject* top = Child("battleTop", root, {0, kTopBarY, 0});
    Sprite("bar", top, {0, 0, 0}, 640, static_cast<int>(kTopBarHeight), "hud_top_bar", 1);
    Sprite("round", top, {-235, 0, 0}, 130, 44, "hud_round_bg", 2);
    hud->textLoop = prefab_kit::Label("textLoop", top, {-235, 0, 0}, prefab_kit::OneLine(110, 4, 24));
    // Parented to the root, not to battleTop, so switchUI hiding the battle layout leaves the name
    // alone.
    hud->textBattleTitle =
        prefab_kit::Label("textBattleTitle", root, {0, kTopBarY, 0}, prefab_kit::OneLine(280, 4, 26));
    engine::GameObject* items = Child("battleItems", root, {0, kTopBarY, 0});
    Sprite("box", items, {220, 0, 0}, 44, 40, "hud_item_box", 2);
    hud->battleUIs = {top, items};
    hud->walkingUIs = {Child("walking", root)};
    hud->nameSwitch = Button("nameSwitch", root, {-120, kControlsY, 0}, 110, 50, "btn_names", 3);
    hud->buttonAuto = prefab_kit::Tappable(Child("buttonAuto", root, {-250, kControlsY, 0}), 110, 50);
    // Off until the player's saved choice or the fight type turns it on.
    Sprite("open", hud->buttonAuto.get(), {0, 0, 0}, 110, 50, "btn_auto_on", 3)->gameObject()->SetActive(false);
    Sprite("close", hud->buttonAuto.get(), {0, 0, 0}, 110, 50, "btn_auto_off", 3);
    hud->buttomSkip = Button("buttomSkip", root, {250, kControlsY, 0}, 110, 50, "btn_skip", 3);
    // With the other controls along the bottom edge: the field's back rows reach up to the top bar.
    hud->buttonSettings = Button("buttonSettings", root, {kSettingsX, kControlsY, 0}, static_cast<int>(kSettingsWidth), 48,
                                 "btn_pause", 3);
    hud->petItem = PetItem::BuildTemplate(root->transform());
    BuildHudParts(root, hud);
    battle_hud::Dress(root, battle_hud::Atlas());
    return root;
  });
}

void FightUIPopup::Awake() {
  instance_ = this;
  // A hit's state numbers wait here for their turn: a few targets' worth of room.
  mData.reserve(16);
  // The limit is read at each fill, not captured here, so a later SetLoopLimit also changes the
  // room reserved.
  if (textLoop)
    textLoop->onPostFill = [this](uikit::UIWidget*, uikit::UIGeometry& g) { ReserveLoopText(g, mLoopLimit); };
  if (auto* panel = gameObject()->GetComponent<uikit::UIPanel>()) panel->set_alpha(0);
  BattleServices::Set(static_cast<IBattleHud*>(this));
  TimeScaleManager::ChangeFightSpeed(default_fight_timescale);
}

void FightUIPopup::Start() {
  const FightData& data = FightData::Instance();
  // Must come before SetAutoFight: onSetAuto looks at whether this button is active to decide if
  // the choice is saved and passed to the Fight.
  if (buttonAuto) buttonAuto->SetActive(Manual(data.fightType) && !data.isBattleReplay);
  SetAutoFight();
  StartControls();
  MakeNumbersAhead();
  // Runs after SetAutoFight so that it has the last word: the first battle's Fight is not left on
  // auto, whatever was saved.
  if (data.fightType == FightData::BattleType::FirstBattle)
    if (Battle3DRoot* root = Battle3DRoot::Instance())
      if (Fight* fight = root->gameObject()->GetComponent<Fight>()) fight->setAuto(false);
  // 2 is neither battle (0) nor walking (1), so both layouts start hidden and the round counter is
  // not reset.
  switchUI(2);
  PanelBase::Start();
}

void FightUIPopup::OnDestroy() {
  // Both identity checks matter when another screen has registered in the meantime: its
  // registration must survive this one's end.
  if (&BattleServices::hud() == static_cast<IBattleHud*>(this)) BattleServices::Set(static_cast<IBattleHud*>(nullptr));
  if (instance_.get() == this) instance_ = nullptr;
  if (PanelManager::isInstance()) PanelManager::Instance().ClosePopup(kSettingsPath);
  TimeScaleManager::ChangeFightSpeed(1.0f);
}

namespace {
// The role id leads the key, so each role keeps its own choice: role 7 uses "7isAuto".
std::string AutoKey() { return std::to_string(player_view::RoleId()) + "isAuto"; }
constexpr float kAutoSpeed = FightUIPopup::default_fight_timescale + 0.0f;
}  // namespace

// Auto is the default: only a manual fight with a saved value of 0 or less stays off. onAuto
// toggles, so this relies on isAuto still being false.
void FightUIPopup::SetAutoFight() {
  std::string key = AutoKey();
  bool automatic = !Manual(FightData::Instance().fightType);
  if (!engine::PlayerPrefs::HasKey(key) || engine::PlayerPrefs::GetInt(key) > 0 || automatic) onAuto(nullptr);
}

// Flips the mode if the level is reached or the player has any VIP level. A null go marks the
// start-up call, which stays silent when auto is locked; a tap gets the toast with the required
// level.
void FightUIPopup::onAuto(engine::GameObject* go) {
  int open = player_view::OpenLevelOf("AUTO_FIGHT_UNLOCK_LEVEL");
  if (player_view::Level() >= open || player_view::VipLevel() > 0) {
    onSetAuto(!isAuto);
  } else if (go != nullptr) {
    ToastText(LanguageUtil::Get("Auto_Open", std::vector<std::string>{std::to_string(open)}), ToastStay::Long);
  }
}

void FightUIPopup::onSetAuto(bool b) {
  isAuto = b;
  // With the button hidden, as in automatic fights and replays, only the flag and perhaps the
  // speed change. The player's saved choice is not overwritten and the Fight is not told.
  if (!buttonAuto || !buttonAuto->activeSelf()) {
    if (b) changeTimeScale(kAutoSpeed);
    return;
  }
  engine::PlayerPrefs::SetInt(AutoKey(), b ? 1 : 0);
  if (engine::Transform* open = buttonAuto->transform()->Find("open")) open->gameObject()->SetActive(b);
  if (engine::Transform* close = buttonAuto->transform()->Find("close")) close->gameObject()->SetActive(!b);
  changeTimeScale(b ? kAutoSpeed : default_fight_timescale);
  if (Battle3DRoot* root = Battle3DRoot::Instance())
    if (Fight* fight = root->gameObject()->GetComponent<Fight>()) fight->setAuto(isAuto);
}

// Also stores the speed, unlike the direct ChangeFightSpeed calls in Awake, OnDestroy and
// QuitBattle, which leave the preference untouched.
void FightUIPopup::changeTimeScale(float time) {
  engine::PlayerPrefs::SetFloat("timeScale", time);
  TimeScaleManager::ChangeFightSpeed(time);
}

void FightUIPopup::QuitBattle() {
  TimeScaleManager::ChangeFightSpeed(1.0f);
  Battle3DRoot* root = Battle3DRoot::Instance();
  if (root) root->IsQuitFight = true;
  // Nothing under the scene moves once the fight is left.
  if (root)
    for (TweenerBase* t : root->gameObject()->GetComponentsInChildren<TweenerBase>(true)) t->set_enabled(false);
  const FightData& data = FightData::Instance();
  bool automatic = !Manual(data.fightType);
  // Live automatic fights and Plunder replays end directly through FightData. The rest, such as a
  // live manual fight or a replay of another type, send FIGHT_END with win set to false.
  if ((automatic && !data.isBattleReplay) || (data.fightType == FightData::BattleType::Plunder && data.isBattleReplay)) {
    if (root) root->StartBlur();
    FControl::reportProvider = nullptr;
    FightData::Instance().FightEnd(true, nullptr, 0, 0);
    return;
  }
  auto b = std::make_shared<Bundle>();
  b->setValue("win", false);
  MsgManager::Instance().SendMsg(MsgID::FIGHT_END, b, 0);
}

// Type 0 is battle, 1 walking, any other value hides both. The first battle shows no battle layout
// even for 0, yet its counter still restarts. The auto and skip buttons are not touched here.
void FightUIPopup::switchUI(int type) {
  FightData::BattleType fightType = FightData::Instance().fightType;
  bool battle = type == 0 && fightType != FightData::BattleType::FirstBattle;
  bool walking = type == 1;
  // Each switch to battle puts the round back to 0, in the label and in FightData.
  if (type == 0) updateLoopData(0);
  for (auto& o : battleUIs)
    if (o) o->SetActive(battle);
  for (auto& o : walkingUIs)
    if (o) o->SetActive(walking);
  if (nameSwitch) nameSwitch->SetActive(battle);
  if (buttonSettings) buttonSettings->SetActive(battle && Manual(fightType) && fightType != FightData::BattleType::FirstBattle);
}

// mLoop is kept so that SetLoopLimit can redraw the same round: round 3 goes from "3/30" to "3/20"
// when the limit becomes 20.
void FightUIPopup::updateLoopData(int loop) {
  mLoop = loop;
  FightData::Instance().loop = loop;
  // The fight's own limit, not a fixed 30: fights with other limits would show a wrong count.
  if (textLoop) textLoop->set_text(std::to_string(loop) + "/" + std::to_string(mLoopLimit));
}

void FightUIPopup::SetLoopLimit(int limit) {
  // Zero or a negative limit is ignored and the previous one stays, 30 if none was set.
  if (limit <= 0) return;
  mLoopLimit = limit;
  updateLoopData(mLoop);
}

void FightUIPopup::ShowWordEffect(const std::string& key, int count, int fontSize, std::function<void()> done) {
  WordEffectPopup::Show(key, count, fontSize, std::move(done));
}

// Awake puts this same panel at 0, so the screen starts out transparent.
void FightUIPopup::SetAlpha(float alpha) {
  if (auto* panel = gameObject()->GetComponent<uikit::UIPanel>()) panel->set_alpha(alpha);
}
