/*
 * Moves the camera between enemy groups as a chain of callbacks and timers. Leaving the battle
 * view reverses the camera after a short wait; the walk itself is handed to the move control,
 * whose callback leads to the arrival effects, a second wait and the jump to the final pose. Timer
 * steps look the scene root up again, because it may be gone by the time they run.
 */
#include "battle_view/f_walk.h"

#include "battle_view/battle3d_root.h"
#include "battle_view/f_move_control.h"
#include "battle_view/move_enemy_show.h"
#include "config/proto_manager.h"
#include "config/tables/stage_battle.h"
#include "engine/game_object.h"
#include "tween/tweener/f_timer.h"

namespace {

// An empty callback is dropped, and a delay of zero or less calls within this call, without a
// timer.
void After(float delay, FCallBack f) {
  if (!f) return;
  if (delay <= 0)
    f();
  else
    FTimer::addTimer(delay, std::move(f));
}

}  // namespace

int FWalk::AniNumOf(int battleId) {
  const auto* battles = ProtoManager::Instance().getProto<BattleConfig>();
  const BattleConfigData* row = battles ? battles->getBattleConfigData(battleId) : nullptr;
  int n = row ? row->aniNum : 0;
  // A missing row counts as 0, so it gives clip 1 just as an out-of-range 4 does.
  return n >= 1 && n <= 3 ? n : 1;
}

void FWalk::play5(float delay, FCallBack complete) {
  Battle3DRoot* root = Battle3DRoot::Instance();
  if (root == nullptr) return;
  FMoveControl* mc = root->moveControl();
  if (mc == nullptr || !mc->cameraDone()) {
    After(delay, std::move(complete));
    return;
  }
  if (effects.leave && root->cameraBattle()) effects.leave(root->cameraBattle());
  FTimer::addTimer(kLeaveWait, [delay, complete] {
    if (Battle3DRoot* r = Battle3DRoot::Instance())
      if (FMoveControl* m = r->moveControl()) m->StartPlayCameraReverse(nullptr);
    // The caller's delay starts after the leaving wait: a delay of 1 s completes 1.75 s after
    // play5.
    After(delay, complete);
  });
}

void FWalk::play4(int decId, int aniNum, float walkDuration, FCallBack complete) {
  Battle3DRoot* root = Battle3DRoot::Instance();
  if (root == nullptr) return;
  if (FMoveControl* mc = root->moveControl()) mc->decId = decId;
  play2(decId, aniNum, walkDuration, [complete] {
    Battle3DRoot* r = Battle3DRoot::Instance();
    if (r == nullptr) {
      if (complete) complete();
      return;
    }
    if (effects.arrive && r->cameraBattle()) effects.arrive(r->cameraBattle());
    FTimer::addTimer(kArrivalWait, [complete] {
      Battle3DRoot* r2 = Battle3DRoot::Instance();
      if (FMoveControl* mc = r2 ? r2->moveControl() : nullptr) {
        for (MoveEnemyShow* show : mc->gameObject()->GetComponentsInChildren<MoveEnemyShow>(true)) show->EnemyShowOff();
        mc->ChangePosition();
        mc->CameraSkipToFinal(false);
      }
      // Completion is reported even if the scene went away during the wait; only the camera steps
      // are skipped.
      if (complete) complete();
    });
  });
}

void FWalk::play2(int decId, int aniNum, float, FCallBack complete) {
  Battle3DRoot* root = Battle3DRoot::Instance();
  FMoveControl* mc = root ? root->moveControl() : nullptr;
  if (mc == nullptr) return;
  mc->decId = decId;
  // Stored before playWalk, so it is in place whenever the control fires it.
  mc->startMoveCallback = std::move(complete);
  mc->playWalk(aniNum, false, nullptr);
}
