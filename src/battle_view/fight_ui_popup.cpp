#include "battle_view/fight_ui_popup.h"

#include "battle_view/fight_data.h"
#include "battle_view/time_scale_manager.h"
#include "engine/box_collider.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "uikit/ui_panel.h"

namespace {
engine::GameObject* Child(const std::string& name, engine::GameObject* parent) {
  return engine::GameObject::Create(name, parent->transform());
}
bool Manual(BattleType t) {
  const auto& list = FightData::Instance().nonautoFightTypes;
  return std::find(list.begin(), list.end(), t) != list.end();
}
}  // namespace

void FightUIPopup::RegisterPrefab() {
  engine::Resources::RegisterPrefab(kPath, [] {
    engine::GameObject* root = engine::GameObject::Create("FightUIPopup");
    auto* hud = root->AddComponent<FightUIPopup>();
    hud->textLoop = Child("textLoop", root)->AddComponent<uikit::UILabel>();
    hud->textBattleTitle = Child("textBattleTitle", root)->AddComponent<uikit::UILabel>();
    hud->battleUIs = {Child("battleTop", root), Child("battleItems", root)};
    hud->walkingUIs = {Child("walking", root)};
    for (auto* field : {&hud->nameSwitch, &hud->buttonAuto, &hud->buttomSkip, &hud->buttonSettings}) {
      engine::GameObject* b = Child("button", root);
      b->AddComponent<engine::BoxCollider>();
      *field = b;
    }
    hud->nameSwitch->set_name("nameSwitch");
    hud->buttonAuto->set_name("buttonAuto");
    hud->buttomSkip->set_name("buttomSkip");
    hud->buttonSettings->set_name("buttonSettings");
    return root;
  });
}

void FightUIPopup::Awake() {
  instance_ = this;
  if (auto* panel = gameObject()->GetComponent<uikit::UIPanel>()) panel->set_alpha(0);
  BattleServices::Set(static_cast<IBattleHud*>(this));
  TimeScaleManager::ChangeFightSpeed(default_fight_timescale);
}

void FightUIPopup::Start() {
  const FightData& data = FightData::Instance();
  if (buttonAuto) buttonAuto->SetActive(Manual(data.fightType) && !data.isBattleReplay);
  switchUI(2);
  PanelBase::Start();
}

void FightUIPopup::OnDestroy() {
  if (&BattleServices::hud() == static_cast<IBattleHud*>(this)) BattleServices::Set(static_cast<IBattleHud*>(nullptr));
  if (instance_.get() == this) instance_ = nullptr;
  TimeScaleManager::ChangeFightSpeed(1.0f);
}

void FightUIPopup::switchUI(int type) {
  BattleType fightType = FightData::Instance().fightType;
  bool battle = type == 0 && fightType != BattleType::FirstBattle;
  bool walking = type == 1;
  if (type == 0) updateLoopData(0);
  for (auto& o : battleUIs)
    if (o) o->SetActive(battle);
  for (auto& o : walkingUIs)
    if (o) o->SetActive(walking);
  if (nameSwitch) nameSwitch->SetActive(battle);
  if (buttonSettings) buttonSettings->SetActive(battle && Manual(fightType) && fightType != BattleType::FirstBattle);
}

void FightUIPopup::updateLoopData(int loop) {
  mLoop = loop;
  FightData::Instance().loop = loop;
  // The fight's own limit, not a fixed 30: fights with other limits would show a wrong count.
  if (textLoop) textLoop->set_text(std::to_string(loop) + "/" + std::to_string(mLoopLimit));
}

void FightUIPopup::SetLoopLimit(int limit) {
  if (limit <= 0) return;
  mLoopLimit = limit;
  updateLoopData(mLoop);
}

void FightUIPopup::SetAlpha(float alpha) {
  if (auto* panel = gameObject()->GetComponent<uikit::UIPanel>()) panel->set_alpha(alpha);
}
