/*
 * Drives one battle from its report to its result. InitFightData builds the animation, whose setup
 * callback starts playFight, and the animation reports its end to logOut. Skipping abandons the
 * animation and lets AutoCalcFight reach the same logOut, which therefore lets only its first call
 * through. The auto setting is kept here and copied to FTween and the report provider, both shared
 * statically.
 */
#include "battle_view/fight.h"

#include "battle_view/battle3d_root.h"
#include "battle_view/battle_services.h"
#include "battle_view/card_registry.h"
#include "battle_view/f_control.h"
#include "battle_view/f_shake.h"
#include "battle_view/fight_data.h"
#include "battle_view/fight_sounds.h"
#include "engine/bound_call.h"
#include "widgets/controls/time_scale_manager.h"
#include "core/prefab_pool.h"
#include "engine/camera.h"
#include "engine/game_object.h"
#include "widgets/render/render_texture_atlas.h"
#include "fight/module_fight.pb.h"

Battle3DRoot* Battle3DRoot::Create() {
  engine::GameObject* go = engine::GameObject::Create("Battle3DRoot");
  auto* root = go->AddComponent<Battle3DRoot>();
  // Fight sits on the root's own object, which is where AutoOfScene looks for it.
  go->AddComponent<Fight>();
  Battle3DRoot::BuildScene(root);
  return root;
}

bool Fight::AutoOfScene() {
  Battle3DRoot* root = Battle3DRoot::Instance();
  Fight* fight = root ? root->gameObject()->GetComponent<Fight>() : nullptr;
  return fight != nullptr && fight->autoFight;
}

void Fight::InitFightData(std::shared_ptr<IFightReportProvider> report, FCallBack callback) {
  if (FightData::Instance().battleId != 9999) BattleServices::hud().SetAlpha(1.0f);
  mReport = report;
  FShake::RegisterActionHooks();
  BattleServices::sound().Ready(fight_sounds::All(), fight_sounds::kAtOnce);
  if (fAnimation && fAnimation->isPlaying()) {
    if (callback) callback();
    return;
  }
  FightData::BattleType type = FightData::Instance().fightType;
  // Arena and Plunder battles always play as automatic, whatever the player chose; the provider
  // below still receives the player's own setting.
  FTween::autoFight = type == FightData::BattleType::Arena || type == FightData::BattleType::Plunder ? true : autoFight;
  if (report) report->setAutoFight(autoFight);
  FControl::reportProvider = report;
  fAnimation = FAnimation::Create(report);
  // Playing starts from this callback, once setup reports that it is done.
  fAnimation->initAnimation(engine::Bind(this, [callback](Fight* self) { self->playFight(callback); }));
  std::string background = report ? Battle3DRoot::BattleBackground(FightData::Instance().battleId, report->mapId()) : "";
  if (!background.empty())
    if (Battle3DRoot* root = Battle3DRoot::Instance()) root->setBackground(background);
}

void Fight::playFight(FCallBack callback) {
  if (isSkipFight || !fAnimation) return;
  fAnimation->play(
      engine::Bind(this, &Fight::logOut),
      callback);
}

// Does nothing while the animation is still playing. Otherwise play restarts only after the reset
// has called back, this time with no callback of its own.
void Fight::replayFight() {
  if (!fAnimation || fAnimation->isPlaying()) return;
  fAnimation->resetData(engine::Bind(this, [](Fight* self) { self->playFight(nullptr); }));
}

void Fight::setAuto(bool boo) {
  autoFight = boo;
  FTween::autoFight = boo;
  if (FControl::reportProvider) FControl::reportProvider->setAutoFight(boo);
}

void Fight::setSkipFight(bool value) {
  isSkipFight = value;
  // Once the fight has ended only the flag changes, so the result is not calculated a second time.
  if (!value || IsQuitFight) return;
  TimeScaleManager::ChangeTimeScale(0);
  // Taken while the animation still exists, because the calculation works on this square and
  // fAnimation is released below.
  std::shared_ptr<FSquare> square = fAnimation ? fAnimation->getSquare() : nullptr;
  // The abandoned driver would otherwise go on asking the finished provider once time runs again.
  if (fAnimation) fAnimation->Abandon();
  AutoCalcFight calc(
      mReport, square,
      engine::Bind(this, &Fight::logOut),
      [](int loop) { FightData::Instance().loop = loop; });
  fAnimation = nullptr;
}

void Fight::logOut(bool isWin) {
  if (IsQuitFight) return;
  // Set before anything else, so that a second end, from the animation or from the skip, returns
  // at the check above.
  IsQuitFight = true;
  ++mLogOuts;
  if (Battle3DRoot* root = Battle3DRoot::Instance()) root->IsQuitFight = true;
  TimeScaleManager::ChangeFightSpeed(1.0f);
  int srcDie = 0, decDie = 0;
  // The result reads the end reports where they are; a provider without a shared list copies them.
  const module_fight::PBFightEndReportList* shared = mReport ? mReport->SharedFightReport(srcDie, decDie) : nullptr;
  module_fight::PBFightEndReportList copied;
  if (!shared && mReport) mReport->RequestFightReport(copied, srcDie, decDie);
  // Without a report both lookups are skipped, and FightEnd gets an empty list with both death
  // counts 0.
  FightData::Instance().FightEnd(isWin, shared ? shared : &copied, srcDie, decDie);
  if (Battle3DRoot* root = Battle3DRoot::Instance()) root->StartBlur();
  FControl::reportProvider = nullptr;
}

// The driver is stopped before the registry is emptied, so it is not left running over cards that
// are no longer registered.
void Fight::clearFight() {
  if (fAnimation) fAnimation->Abandon();
  fAnimation = nullptr;
  FCardRegistry::Clear();
}

void Fight::LateUpdate() {
  Battle3DRoot* root = Battle3DRoot::Instance();
  engine::Camera* camera = root ? root->cameraBattle() : nullptr;
  if (camera == nullptr) return;
  const engine::Vector3 pos = camera->transform()->localPosition();
  // An exact comparison: while the camera stands still, the cards are not touched.
  if (pos == mLastCamPos) return;
  mLastCamPos = pos;
  // Writing a card's own position back is not idle: it makes the view place the card anew for the
  // moved camera.
  for (const CardEntry& e : FCardRegistry::entries())
    if (BattleCardBase* view = e.model.get()) view->set_position(view->position());
}

void Fight::OnDestroy() {
  if (fAnimation) fAnimation->Abandon();
  RenderTextureAtlas::ClearInstance();
  PoolManager::Instance().ClearPool();
}
