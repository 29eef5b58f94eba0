#pragma once
// The camera rig of the battle scene: the walk through the scenery between two
// enemy groups (its clip's end event "stopWalk" hands over to the enemy
// showcase), the camera move from the walking view into the battle view and
// back, and the jumps to either end of that move.
#include <functional>
#include <string>

#include "core/callbacks.h"
#include "engine/animation.h"
#include "engine/behaviour.h"
#include "engine/camera.h"
#include "engine/object.h"
#include "engine/transform.h"

class FMoveControl : public engine::Behaviour {
 public:
  using WalkBattleChangeDelegate = std::function<void(bool walk)>;

  // The rig's art: clip lengths of the walks and of the camera move.
  static constexpr float kWalkClipLength = 2.0f;
  static constexpr float kCameraClipLength = 1.0f;

  FMoveControl();
  // The rig as the battle scene's prefab holds it: walk clips on `rig`, the camera move on `camera`.
  static FMoveControl* Build(engine::GameObject* rig, engine::Transform* cameraRoot, engine::GameObject* camera);

  WalkBattleChangeDelegate onWalkBattleChange;
  engine::Ref<engine::Animation> animWalk;
  std::string clipNameWalk;
  std::string clipNameWalk_Bak = "walk";
  engine::Ref<engine::Animation> animCamera;
  std::string clipNameCamera = "camera_move";
  engine::Ref<engine::Transform> cameraRoot;
  float cameraRootZ = 0;
  float mBuffWalkTime = 0;
  bool mCameraDone = false;
  int decId = 0;
  FCallBack startMoveCallback;

  bool cameraDone() const { return mCameraDone; }
  bool hasWalkEvent() const { return mHasEvent; }

  void playWalk(int walkAniId, bool replay, FCallBack callback);
  // The walk clips' end event.
  void stopWalk();
  void StartMove(int walkAniId, float walkTime, FCallBack callback);
  void playCamera(bool reverse, FCallBack callback);
  // The camera root's tween, made before the wave that turns the camera to it first.
  void PrepareTweens();
  void StartPlayCamera(FCallBack callback);
  void StartPlayCameraReverse(FCallBack callback);
  void CameraSkipToFinal(bool reverse);
  void ChangePosition();
  static void IsInvalidSkyBox(bool boo);
  void VisitRefs(engine::RefVisitor& v) override {
    v.Visit(animWalk);
    v.Visit(animCamera);
    v.Visit(cameraRoot);
  }

 private:
  float ClipLength(const std::string& name) const;
  bool mHasEvent = false;
  engine::AnimationEvent aevt;
};
