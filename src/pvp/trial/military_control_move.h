#pragma once
// The walk of a trial scene: a path of five steps, one per battle. The camera
// stands at a step or walks one step (a fifth of the path clip), and the next
// opponent's portrait is made and shown when the walk ends. The scene's battle
// root holds the walk (`Battle3DRoot::militaryControl`).
#include <functional>
#include <string>
#include <vector>

#include "battle_view/move_enemy_show.h"
#include "engine/animation.h"
#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/transform.h"
#include "tween/tweener/tweener_path.h"

class MilitaryControlMove : public engine::Behaviour {
 public:
  using FCallBack = std::function<void()>;
  static constexpr const char* kWalkClip = "military_walk";
  static constexpr float kWalkClipLength = 5.0f;

  MilitaryControlMove() = default;
  MilitaryControlMove(const MilitaryControlMove& o)
      : engine::Behaviour(o), animWalk(o.animWalk), clipNameShakeWalk(o.clipNameShakeWalk), cameraRoot(o.cameraRoot) {}

  // The trial scenes' prefabs ("Scenes/map_zhenfu_02", "map_yhy_01", "map_hg_02").
  static void RegisterScenes();

  engine::Ref<engine::Animation> animWalk;
  std::string clipNameShakeWalk = kWalkClip;
  // What the walk carries along the path: the battle camera's rig.
  engine::Ref<engine::Transform> cameraRoot;

  void InitStepPos(int moveStep);
  void StartMove(int moveStep, FCallBack callback);
  void InitEnemyInfo(int id, int faceId, const std::string& name, bool npc, bool isBlack);
  void EnemyShowOff();
  void stopWalkAnim();
  void EnemyShow();
  bool walking() const { return static_cast<bool>(mMoveTweenDelay); }
  MoveEnemyShow* portrait() const { return mes.get(); }

  void VisitRefs(engine::RefVisitor& v) override;

 private:
  float StepLength() const;
  engine::Ref<MoveEnemyShow> mes;
  engine::Ref<TweenerDelay> mMoveTweenDelay;
  int mId = 0;
  int mFaceId = 0;
  std::string mShowName;
  bool mIsNpc = false;
  bool mIsBlack = false;
};

// The pose the path clip gives at its time: the camera's rig above and behind
// the walker, both on the path, the walker facing along it. The clip holds no
// curves of its own, so this reads its time (playing, or last sampled) each
// frame; a walk that stops leaves both at the step it reached. The map shows
// from the first pose the clip gives (a fight in the scene keeps its own backdrop).
class MilitaryPathPose : public engine::Behaviour {
 public:
  // Where the camera sits from the walker, and how far down it looks.
  static constexpr engine::Vector3 kCameraOffset{0, 4.5f, -7.0f};
  static constexpr float kCameraPitch = 18.0f;
  // The plain's place ahead of the walker: beyond the rest, so drawn under it.
  static constexpr float kGroundAhead = 78.0f;

  MilitaryPathPose() = default;
  MilitaryPathPose(const MilitaryPathPose& o)
      : engine::Behaviour(o), walk(o.walk), clip(o.clip), rig(o.rig), walker(o.walker), stride(o.stride),
        ground(o.ground), scenery(o.scenery), map(o.map), backdrop(o.backdrop), stations(o.stations) {}

  engine::Ref<engine::Animation> walk;
  std::string clip = MilitaryControlMove::kWalkClip;
  engine::Ref<engine::Transform> rig;
  engine::Ref<engine::Transform> walker;
  // Shown while the walker is on the move.
  engine::Ref<engine::GameObject> stride;
  engine::Ref<engine::Transform> ground;
  // The road, stones, posts and gate: each shown only while wholly in front of the camera
  // (what reaches behind it has no place in the picture).
  std::vector<engine::Ref<engine::GameObject>> scenery;
  // The map (plain, road, stones, gate, walker), away until the first pose, and the
  // fights' backdrop it then replaces.
  std::vector<engine::Ref<engine::GameObject>> map;
  engine::Ref<engine::GameObject> backdrop;
  // The path's six stations: steps 0 to 4 and the scene's end, evenly in time.
  std::vector<engine::Vector3> stations;

  // The point of the path at `t` (0 to 1 over the clip) and the heading there.
  engine::Vector3 PointAt(float t) const;
  engine::Vector3 HeadingAt(float t) const;
  void Pose(float t);
  float posed() const { return mPosed; }
  bool moving() const { return mMoving; }

  void LateUpdate() override;
  void VisitRefs(engine::RefVisitor& v) override;

 private:
  static constexpr float kNearest = 0.5f;
  void ShowWhatIsAhead();
  float mPosed = -1;
  bool mMoving = false;
  bool mMapShown = false;
  int mSamples = 0;
};
