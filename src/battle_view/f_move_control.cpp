/*
 * Controls the battle camera rig through two animations, one for walking and one for the camera
 * move. StartMove stores a continuation and plays a walk clip, whose end event calls stopWalk by
 * name; that either runs the continuation or, with a positive decId, passes it to the enemy
 * showcase. The camera half either tweens between the two views with playCamera or jumps with
 * CameraSkipToFinal, and mCameraDone records which end the last jump reached.
 */
#include "battle_view/f_move_control.h"

#include "battle_view/battle3d_root.h"
#include "battle_view/move_enemy_show.h"
#include "engine/animation_clip.h"
#include "engine/debug.h"
#include "engine/game_object.h"
#include "engine/skybox.h"
#include "uikit/tweens.h"
#include "widgets/controls/own_tweens.h"

// The string must equal the functionName set in playWalk, because the clip event finds the method
// by this name.
FMoveControl::FMoveControl() { RegisterMethod("stopWalk", &FMoveControl::stopWalk); }

// The control is added before the clips are made, since their names come from its fields: walk1 to
// walk3 on the rig and camera_move on the camera.
FMoveControl* FMoveControl::Build(engine::GameObject* rig, engine::Transform* cameraRoot, engine::GameObject* camera) {
  auto* walk = rig->AddComponent<engine::Animation>();
  auto* control = rig->AddComponent<FMoveControl>();
  for (int i = 1; i <= 3; ++i) {
    std::string name = control->clipNameWalk_Bak + std::to_string(i);
    walk->AddClip(engine::AnimationClip::Create(name, kWalkClipLength), name);
  }
  auto* move = camera->AddComponent<engine::Animation>();
  move->AddClip(engine::AnimationClip::Create(control->clipNameCamera, kCameraClipLength), control->clipNameCamera);
  control->animWalk = walk;
  control->animCamera = move;
  control->cameraRoot = cameraRoot;
  return control;
}

// Searches the walk clips first, then the camera's. An unknown name or missing animation gives 0,
// which turns a tween of that length into a jump.
float FMoveControl::ClipLength(const std::string& name) const {
  engine::AnimationClip* clip = animWalk ? animWalk->GetClip(name) : nullptr;
  if (clip == nullptr && animCamera) clip = animCamera->GetClip(name);
  return clip ? clip->length() : 0.0f;
}

void FMoveControl::playWalk(int walkAniId, bool replay, FCallBack) {
  clipNameWalk = clipNameWalk_Bak + std::to_string(walkAniId);
  if (!animWalk) return;
  // Guarded so the event is added once per clip. Adding it on each walk would make stopWalk fire
  // several times at the end of one.
  if (!mHasEvent) {
    // One end event for the three walks, timed by the clip walked first.
    mHasEvent = true;
    aevt.functionName = "stopWalk";
    aevt.time = ClipLength(clipNameWalk);
    for (int i = 1; i <= 3; ++i)
      if (engine::AnimationClip* clip = animWalk->GetClip(clipNameWalk_Bak + std::to_string(i))) clip->AddEvent(aevt);
  }
  // Without replay the clip starts from mBuffWalkTime, which ChangePosition sets back to 0.
  if (!replay)
    if (engine::AnimationState* state = animWalk->GetState(clipNameWalk)) state->set_time(mBuffWalkTime);
  animWalk->Play(clipNameWalk);
}

void FMoveControl::stopWalk() {
  if (decId <= 0) {
    // The continuation is taken out of the field before it runs, so it can call StartMove and
    // store a new one without that being cleared afterwards.
    FCallBack callback = std::move(startMoveCallback);
    startMoveCallback = nullptr;
    if (callback) callback();
    return;
  }
  Battle3DRoot* root = Battle3DRoot::Instance();
  if (root == nullptr) return;
  // The enemy showcase calls the walk's continuation when it is over; the field stays set.
  engine::Transform* camera = root->cameraBattle() ? root->cameraBattle()->transform() : root->transform();
  MoveEnemyShow* show = MoveEnemyShow::Create(camera);
  if (show == nullptr) {
    if (startMoveCallback) startMoveCallback();
    return;
  }
  show->EnemyImageLoad(decId, startMoveCallback, true, "");
}

void FMoveControl::StartMove(int walkAniId, float, FCallBack callback) {
  // Must be stored before the walk plays, as stopWalk reads it from the field.
  startMoveCallback = std::move(callback);
  playWalk(walkAniId, false, nullptr);
}

void FMoveControl::playCamera(bool reverse, FCallBack callback) {
  float d = ClipLength(clipNameCamera);
  // The way back is faster: a clip of 1.0 second takes 0.7. The root tween below uses the same d,
  // so both parts of the move end together.
  if (reverse) d *= 0.7f;
  if (animCamera) {
    if (TweenAnimation* tw = TweenAnimation::Begin(animCamera->gameObject(), d, clipNameCamera)) {
      tw->set_reverse(reverse);
      // Drops callbacks left from an earlier move, so only this move's callback runs.
      tw->onFinished.clear();
      if (callback) uikit::EventDelegate::Add(tw->onFinished, callback, true);
    } else if (callback) {
      callback();
    }
  } else if (callback) {
    callback();
  }
  if (cameraRoot)
    uikit::TweenPosition::Begin(cameraRoot->gameObject(), d,
                                reverse ? engine::Vector3::zero() : engine::Vector3(0, 0, cameraRootZ));
}

void FMoveControl::CameraSkipToFinal(bool reverse) {
  if (onWalkBattleChange) onWalkBattleChange(reverse);
  if (animCamera) {
    // The clip has to be playing for its state to be sampled. Sample applies the chosen end pose
    // at once, and disabling the state keeps it from advancing from there.
    animCamera->Play(clipNameCamera);
    if (engine::AnimationState* state = animCamera->GetState(clipNameCamera)) {
      state->set_time(reverse ? 0.0f : state->length());
      animCamera->Sample();
      state->set_enabled(false);
    }
  }
  mCameraDone = !reverse;
  // A tween of length 0 also takes over from one that playCamera may still have running on the
  // root.
  if (cameraRoot)
    uikit::TweenPosition::Begin(cameraRoot->gameObject(), 0,
                                reverse ? engine::Vector3::zero() : engine::Vector3(0, 0, cameraRootZ));
}

void FMoveControl::PrepareTweens() {
  // Run at once to where it stands: it moves nothing and stays on the root, stopped.
  if (cameraRoot && cameraRoot->gameObject()->GetComponent<uikit::TweenPosition>() == nullptr)
    uikit::TweenPosition::Begin(cameraRoot->gameObject(), 0, cameraRoot->localPosition());
}

void FMoveControl::StartPlayCamera(FCallBack callback) {
  CameraSkipToFinal(false);
  // Set directly before the callback, so that the callback finds the root already in the battle
  // position.
  if (cameraRoot) cameraRoot->set_localPosition({0, 0, cameraRootZ});
  if (callback) callback();
  // Set again after the callback, so the flag ends as true whatever the callback did to it.
  mCameraDone = true;
}

void FMoveControl::StartPlayCameraReverse(FCallBack callback) {
  CameraSkipToFinal(true);
  if (cameraRoot) cameraRoot->set_localPosition(engine::Vector3::zero());
  if (callback) callback();
  mCameraDone = false;
}

void FMoveControl::ChangePosition() {
  mBuffWalkTime = 0;
  transform()->set_localPosition({10.7f, 12.0f, -1.5f});
  transform()->set_localEulerAngles({90, 90, 0});
  transform()->set_localScale(engine::Vector3::one());
}

// The flag is inverted: true switches the skybox off, false switches it on.
void FMoveControl::IsInvalidSkyBox(bool boo) {
  Battle3DRoot* root = Battle3DRoot::Instance();
  if (root == nullptr || root->cameraBattle() == nullptr) return;
  if (auto* sky = root->cameraBattle()->gameObject()->GetComponent<engine::Skybox>()) sky->set_enabled(!boo);
}
