#include "pvp/trial/military_control_move.h"

#include "battle_view/battle3d_root.h"
#include "battle_view/move_enemy_show.h"
#include "engine/animation_clip.h"
#include "engine/camera.h"
#include "engine/resources.h"
#include "player/model/player_data.h"
#include "player/pvp/military_info.h"
#include "tween/tweener/tweener_path.h"
#include "world/scene_manager.h"

namespace {

engine::GameObject* BuildScene(const char* name) {
  engine::GameObject* root = engine::GameObject::Create(name);
  engine::GameObject* path = engine::GameObject::Create("Path", root->transform());
  auto* animation = path->AddComponent<engine::Animation>();
  animation->AddClip(
      engine::AnimationClip::Create(MilitaryControlMove::kWalkClip, MilitaryControlMove::kWalkClipLength),
      MilitaryControlMove::kWalkClip);
  animation->set_playAutomatically(false);
  auto* control = root->AddComponent<MilitaryControlMove>();
  control->animWalk = animation;
  return root;
}

}  // namespace

void MilitaryControlMove::RegisterScenes() {
  for (const char* scene : {"map_zhenfu_02", "map_yhy_01", "map_hg_02"})
    engine::Resources::RegisterPrefab(std::string(SceneManager::SCENE_PERFAB_PATH) + scene,
                                      [scene] { return BuildScene(scene); });
}

MilitaryControlMove* MilitaryControlMove::Current() { return s_current.get(); }

void MilitaryControlMove::Awake() { s_current = this; }

void MilitaryControlMove::OnDestroy() {
  if (s_current.get() == this) s_current = nullptr;
}

void MilitaryControlMove::VisitRefs(engine::RefVisitor& v) {
  v.Visit(animWalk);
  v.Visit(mes);
  v.Visit(mMoveTweenDelay);
}

float MilitaryControlMove::StepLength() const {
  engine::AnimationState* state = animWalk ? animWalk->GetState(clipNameShakeWalk) : nullptr;
  return state ? state->length() / static_cast<float>(MilitaryInfo::kStepsPerScene) : 0.0f;
}

void MilitaryControlMove::InitStepPos(int moveStep) {
  engine::AnimationState* state = animWalk ? animWalk->GetState(clipNameShakeWalk) : nullptr;
  if (state == nullptr) return;
  animWalk->Play(clipNameShakeWalk);
  state->set_time(StepLength() * static_cast<float>(moveStep));
  animWalk->Sample();
  animWalk->Stop();
}

void MilitaryControlMove::StartMove(int moveStep, FCallBack callback) {
  engine::AnimationState* state = animWalk ? animWalk->GetState(clipNameShakeWalk) : nullptr;
  if (state) {
    animWalk->Play(clipNameShakeWalk);
    state->set_time(StepLength() * static_cast<float>(moveStep));
  }
  engine::Ref<MilitaryControlMove> self(this);
  auto finish = [self, callback]() {
    if (!self) return;
    self->mMoveTweenDelay = nullptr;
    self->stopWalkAnim();
    if (callback) callback();
  };
  TweenerDelay* delay = TweenerDelay::Delay(gameObject(), StepLength());
  if (delay == nullptr) {
    finish();
    return;
  }
  mMoveTweenDelay = delay;
  delay->onFinish().clear();
  delay->onFinish().push_back([finish](TweenerBase*) { finish(); });
}

void MilitaryControlMove::stopWalkAnim() {
  if (animWalk) {
    if (animWalk->isPlaying()) animWalk->Stop();
    if (mes) mes->EnemyShow();
  }
}

void MilitaryControlMove::InitEnemyInfo(int id, int faceId, const std::string& name, bool npc, bool isBlack) {
  mId = npc ? id : PlayerData::getFaceId(id, faceId, true);
  mFaceId = faceId;
  mShowName = name;
  mIsNpc = npc;
  mIsBlack = isBlack;
  EnemyShow();
}

void MilitaryControlMove::EnemyShow() {
  engine::Transform* parent = nullptr;
  if (Battle3DRoot* root = Battle3DRoot::Instance())
    if (engine::Camera* camera = root->cameraBattle()) parent = camera->transform();
  MoveEnemyShow* show = MoveEnemyShow::Create(parent);
  mes = show;
  if (show == nullptr) return;
  show->transform()->set_localPosition(engine::Vector3::zero());
  show->transform()->set_localScale(engine::Vector3::one());
  show->set_initShow(false);
  engine::Ref<MoveEnemyShow> ref(show);
  show->set_ImgLoadCallback([ref] {
    if (ref) ref->showName(false);
  });
  show->EnemyImageLoad(mId, nullptr, mIsNpc, mShowName);
}

void MilitaryControlMove::EnemyShowOff() {
  if (mes) mes->EnemyShowOff();
}
