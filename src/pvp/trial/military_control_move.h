#pragma once
// The walk of a trial scene: a path of five steps, one per battle. The camera
// stands at a step or walks one step (a fifth of the path clip), and the next
// opponent's portrait is made and shown when the walk ends.
#include <functional>
#include <string>

#include "battle_view/move_enemy_show.h"
#include "engine/animation.h"
#include "engine/behaviour.h"
#include "engine/object.h"
#include "tween/tweener/tweener_path.h"


class MilitaryControlMove : public engine::Behaviour {
 public:
  using FCallBack = std::function<void()>;
  static constexpr const char* kWalkClip = "military_walk";
  static constexpr float kWalkClipLength = 5.0f;

  MilitaryControlMove() = default;
  MilitaryControlMove(const MilitaryControlMove& o)
      : engine::Behaviour(o), animWalk(o.animWalk), clipNameShakeWalk(o.clipNameShakeWalk) {}

  // The trial scenes' prefabs ("Scenes/map_zhenfu_02", "map_yhy_01", "map_hg_02").
  static void RegisterScenes();
  // The walk of the loaded trial scene, if any.
  static MilitaryControlMove* Current();

  engine::Ref<engine::Animation> animWalk;
  std::string clipNameShakeWalk = kWalkClip;

  void InitStepPos(int moveStep);
  void StartMove(int moveStep, FCallBack callback);
  void InitEnemyInfo(int id, int faceId, const std::string& name, bool npc, bool isBlack);
  void EnemyShowOff();
  void stopWalkAnim();
  void EnemyShow();
  bool walking() const { return static_cast<bool>(mMoveTweenDelay); }
  MoveEnemyShow* portrait() const { return mes.get(); }

  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  float StepLength() const;
  engine::Ref<MoveEnemyShow> mes;
  engine::Ref<TweenerDelay> mMoveTweenDelay;
  int mId = 0;
  int mFaceId = 0;
  std::string mShowName;
  bool mIsNpc = false;
  bool mIsBlack = false;
  static inline engine::Ref<MilitaryControlMove> s_current;
};
