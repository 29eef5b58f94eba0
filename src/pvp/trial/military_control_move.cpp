/*
 * Registers the three trial scenes and moves the walker and camera along the path in each.
 * BuildScene puts the battle root, the fight flow, the walk control and a path of plain quads
 * under one root. MilitaryControlMove only starts, places and stops a clip that serves as a clock,
 * while a delay one step long ends the walk. MilitaryPathPose reads that clip's time in LateUpdate
 * and places walker, camera rig and plain from it. The two share the Animation and the clip name,
 * so a change of pose shows at the next LateUpdate, not inside InitStepPos or StartMove.
 */
#include "pvp/trial/military_control_move.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "battle_view/battle3d_root.h"
#include "battle_view/fight.h"
#include "battle_view/move_enemy_show.h"
#include "engine/animation_clip.h"
#include "engine/bound_call.h"
#include "engine/camera.h"
#include "engine/material.h"
#include "engine/mesh.h"
#include "engine/mesh_filter.h"
#include "engine/renderer.h"
#include "engine/resources.h"
#include "engine/rounding.h"
#include "engine/shader.h"
#include "player/model/player_data.h"
#include "player/pvp/military_info.h"
#include "prefab_kit/prefab_kit.h"
#include "tween/tweener/tweener_path.h"
#include "world/scene_manager.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;
using prefab_kit::Child;

constexpr float kPi = 3.14159265358979f;

// Each scene's path winds through its own ground under its own sky.
struct SceneLook {
  const char* name;
  Color sky, ground, road;
  float bend;  // how far the path swings to either side
};

// `bend` is in the same units as kStepDistance: with 3 the path swings between x = 3 and x = -3
// while it advances 9 along z per step.
constexpr SceneLook kScenes[] = {
    {"map_zhenfu_02", Color(0.55f, 0.68f, 0.82f, 1), Color(0.36f, 0.47f, 0.30f, 1), Color(0.72f, 0.62f, 0.45f, 1), 3.0f},
    {"map_yhy_01", Color(0.80f, 0.62f, 0.52f, 1), Color(0.42f, 0.38f, 0.30f, 1), Color(0.66f, 0.58f, 0.50f, 1), 4.0f},
    {"map_hg_02", Color(0.42f, 0.40f, 0.58f, 1), Color(0.30f, 0.30f, 0.36f, 1), Color(0.62f, 0.55f, 0.42f, 1), 2.5f},
};

constexpr float kStepDistance = 9.0f;  // along the path between two stations

// Makes a new material on each call, so pieces that should share one, such as the road's slabs,
// are handed the same pointer by the caller.
engine::Material* Paint(const char* name, Color color) {
  auto* material = engine::Material::Create(engine::Shader::Find("Unlit/Transparent Colored"));
  material->set_name(name);
  material->set_color(color);
  return material;
}

// A quad from its four corners, relative to its object at `at` (counter-clockwise
// seen from the side that shows). The pictures order scene objects by their
// places, so each quad's object sits at its middle.
GameObject* Quad(const char* name, GameObject* parent, Vector3 at, const std::vector<Vector3>& corners,
                 engine::Material* paint) {
  GameObject* go = Child(name, parent, at);
  engine::Mesh* mesh = engine::Mesh::Create(name);
  mesh->set_vertices(corners);
  mesh->set_uv({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
  // Both triangles share the diagonal from corner 0 to corner 2, so `corners` must hold exactly
  // four points in order round the edge, matching the four uv entries.
  mesh->set_triangles({0, 1, 2, 0, 2, 3});
  mesh->RecalculateBounds();
  go->AddComponent<engine::MeshFilter>()->set_mesh(mesh);
  go->AddComponent<engine::MeshRenderer>()->set_sharedMaterial(paint);
  return go;
}

// A flat quad on the ground from its four corners in the path's space.
GameObject* Flat(const char* name, GameObject* parent, const std::array<Vector3, 4>& corners, engine::Material* paint) {
  const Vector3 mid = (corners[0] + corners[1] + corners[2] + corners[3]) / 4.0f;
  std::vector<Vector3> local;
  for (const Vector3& c : corners) local.push_back(c - mid);
  return Quad(name, parent, mid, local, paint);
}

// An upright quad facing -z, standing on its object's place: `w` wide, from `y0` to `y1` about its middle height.
GameObject* Upright(const char* name, GameObject* parent, Vector3 at, float w, float y0, float y1,
                    engine::Material* paint) {
  // A post from 0 to 2.4 gets its object at height 1.2 and corners at -1.2 and 1.2, so it still
  // stands on the ground.
  const float mid = (y0 + y1) / 2;
  return Quad(name, parent, at + Vector3(0, mid, 0),
              {{-w / 2, y0 - mid, 0}, {-w / 2, y1 - mid, 0}, {w / 2, y1 - mid, 0}, {w / 2, y0 - mid, 0}}, paint);
}

// Returns one point more than there are steps. The first and last lie on the centre line; between
// them odd stations swing to +bend and even ones to -bend. With five steps and a bend of 3 the
// points (x, z) are (0, 0), (3, 9), (-3, 18), (3, 27), (-3, 36) and (0, 45).
std::vector<Vector3> Stations(float bend) {
  std::vector<Vector3> points;
  for (int i = 0; i <= MilitaryInfo::kStepsPerScene; ++i) {
    const float side = i == 0 || i == MilitaryInfo::kStepsPerScene ? 0.0f : (i % 2 ? bend : -bend);
    points.push_back({side, 0, kStepDistance * static_cast<float>(i)});
  }
  return points;
}

// The road between the stations in short slabs (the pictures order scene objects
// by their places; a stone at each station), posts
// to mark each battle's place, the gate at the end, the walker, and the pose that moves them.
void BuildPath(GameObject* root, const SceneLook& look, engine::Transform* rig, MilitaryControlMove* control) {
  GameObject* path = Child("Path", root);
  auto* animation = path->AddComponent<engine::Animation>();
  // The clip has a name and a length but moves nothing itself. MilitaryControlMove and
  // MilitaryPathPose both look its state up by name, so kWalkClip has to agree with the default in
  // each.
  animation->AddClip(
      engine::AnimationClip::Create(MilitaryControlMove::kWalkClip, MilitaryControlMove::kWalkClipLength),
      MilitaryControlMove::kWalkClip);
  // The clip must wait for InitStepPos or StartMove. If it ran by itself, LateUpdate would find it
  // enabled and bring the map out during a fight.
  animation->set_playAutomatically(false);
  control->animWalk = animation;
  control->cameraRoot = rig;
  auto* pose = path->AddComponent<MilitaryPathPose>();
  pose->walk = animation;
  pose->rig = rig;

  const std::vector<Vector3> stations = Stations(look.bend);
  // The plain goes with the camera, beyond everything else, so that it is drawn first.
  GameObject* ground = Quad("Ground", path, {}, {{-40, 0, -5 - MilitaryPathPose::kGroundAhead}, {-40, 0, 60}, {40, 0, 60}, {40, 0, -5 - MilitaryPathPose::kGroundAhead}},
                            Paint("trial_ground", look.ground));
  pose->ground = ground->transform();
  engine::Material* road = Paint("trial_road", look.road);
  GameObject* roads = Child("Road", path);
  constexpr float kStone = 1.1f;  // the half depth of a station's stone
  constexpr int kSlabs = 4;
  // Each stretch leaves room for a stone at both ends and splits the rest in four. From (0, 0) to
  // (3, 9) the distance is about 9.49, less 2.2 for the stones, so a slab is about 1.82 long.
  // Short slabs matter to ShowWhatIsAhead, which hides a whole piece as soon as one corner is too
  // near.
  for (size_t i = 0; i + 1 < stations.size(); ++i) {
    const Vector3 a = stations[i], b = stations[i + 1];
    const Vector3 along = (b - a).normalized();
    // The heading turned a quarter to the right on the ground, scaled to half the road's width;
    // heading +z gives (1.2, 0, 0).
    const Vector3 side = Vector3(along.z, 0, -along.x) * 1.2f;
    const float length = Vector3::Distance(a, b) - 2 * kStone;
    for (int k = 0; k < kSlabs; ++k) {
      const Vector3 from = a + along * (kStone + length * static_cast<float>(k) / kSlabs);
      const Vector3 to = a + along * (kStone + length * static_cast<float>(k + 1) / kSlabs);
      pose->scenery.emplace_back(Flat(("Road" + std::to_string(i) + "_" + std::to_string(k)).c_str(), roads,
                                      {from - side, to - side, to + side, from + side}, road));
    }
  }
  engine::Material* stone = Paint("trial_step", Color(0.45f, 0.42f, 0.40f, 1));
  engine::Material* post = Paint("trial_post", Color(0.55f, 0.20f, 0.16f, 1));
  GameObject* steps = Child("Steps", path);
  // This runs over the steps, not the stations, so the last station gets no stone or posts; the
  // gate stands just beyond it.
  for (int i = 0; i < MilitaryInfo::kStepsPerScene; ++i) {
    const Vector3 at = stations[static_cast<size_t>(i)];
    GameObject* step = Child(("Step" + std::to_string(i)).c_str(), steps);
    pose->scenery.emplace_back(Flat("Stone", step,
                                    {at + Vector3(-1.6f, 0, -kStone), at + Vector3(-1.6f, 0, kStone),
                                     at + Vector3(1.6f, 0, kStone), at + Vector3(1.6f, 0, -kStone)},
                                    stone));
    // A post to each side marks the place of a battle.
    pose->scenery.emplace_back(Upright("PostLeft", step, at + Vector3(-2.2f, 0, 0), 0.35f, 0, 2.4f, post));
    pose->scenery.emplace_back(Upright("PostRight", step, at + Vector3(2.2f, 0, 0), 0.35f, 0, 2.4f, post));
  }
  GameObject* gate = Child("Gate", path);
  const Vector3 end = stations.back() + Vector3(0, 0, 1.5f);
  pose->scenery.emplace_back(Upright("PillarLeft", gate, end + Vector3(-2.6f, 0, 0), 0.5f, 0, 4.2f, post));
  pose->scenery.emplace_back(Upright("PillarRight", gate, end + Vector3(2.6f, 0, 0), 0.5f, 0, 4.2f, post));
  pose->scenery.emplace_back(Upright("Lintel", gate, end, 6.6f, 4.2f, 4.8f, post));

  // The walker, seen from behind: a body, a head, and a stride while on the move.
  GameObject* walker = Child("Walker", path);
  // The parts stack without overlap: legs from 0 to 0.5, body from 0.5 to 1.8, head from 1.85 to
  // 2.4. They are placed relative to the walker, so moving it moves them all.
  Upright("Body", walker, {0, 0.5f, 0}, 0.9f, 0, 1.3f, Paint("trial_walker", Color(0.20f, 0.32f, 0.62f, 1)));
  Upright("Head", walker, {0, 1.85f, 0}, 0.55f, 0, 0.55f, Paint("trial_walker_head", Color(0.15f, 0.12f, 0.10f, 1)));
  engine::Material* legs = Paint("trial_walker_legs", Color(0.12f, 0.14f, 0.22f, 1));
  Upright("Legs", Child("Stand", walker), {}, 0.5f, 0, 0.5f, legs);
  GameObject* stride = Child("Stride", walker, {0, 0.25f, 0});
  Quad("LegFront", stride, {}, {{-0.25f, -0.25f, -0.3f}, {-0.1f, 0.25f, 0}, {0.05f, 0.25f, 0}, {-0.1f, -0.25f, -0.3f}},
       legs);
  Quad("LegBack", stride, {}, {{0.1f, -0.25f, 0.3f}, {0, 0.25f, 0}, {0.15f, 0.25f, 0}, {0.25f, -0.25f, 0.3f}}, legs);
  stride->SetActive(false);

  pose->walker = walker->transform();
  pose->stride = stride;
  pose->stations = stations;
  // Needs the stations, walker, rig, ground and scenery set above, since it places the first three
  // parts and sorts the scenery by what the camera sees from the start.
  pose->Pose(0);
  // Only the trial screen's walk brings the map out; a fight in this scene has its own backdrop.
  for (GameObject* part : {ground, roads, steps, gate, walker}) {
    part->SetActive(false);
    pose->map.emplace_back(part);
  }
}

GameObject* BuildScene(const SceneLook& look) {
  GameObject* root = GameObject::Create(look.name);
  // The trial's fights are played in the same scenes (the maps 15 to 17): its root carries the fight flow too.
  auto* battle = root->AddComponent<Battle3DRoot>();
  root->AddComponent<Fight>();
  Battle3DRoot::BuildScene(battle);
  if (engine::Camera* camera = battle->cameraBattle()) {
    camera->clearFlags = engine::CameraClearFlags::SolidColor;
    camera->backgroundColor = look.sky;
  }
  auto* control = root->AddComponent<MilitaryControlMove>();
  // The root's own transform stands in when there is no CameraRig, so the pose has a transform to
  // work with.
  engine::Transform* rig = root->transform()->Find("CameraRig");
  BuildPath(root, look, rig ? rig : root->transform(), control);
  if (auto* pose = root->GetComponentInChildren<MilitaryPathPose>(true))
    if (engine::Transform* back = battle->_canvas3.get()) pose->backdrop = back->gameObject();
  battle->mControl = control;
  return root;
}

// Degrees about the vertical axis, with +z as 0 and +x as 90; a heading of (3, 0, 9) gives about
// 18.4.
float Yaw(Vector3 heading) { return std::atan2(heading.x, heading.z) * 180.0f / kPi; }

}  // namespace

void MilitaryControlMove::RegisterScenes() {
  // The builder captures `look` by reference, which stays valid because kScenes has static
  // storage. A local table here would leave the builder with a dangling reference.
  for (const SceneLook& look : kScenes)
    engine::Resources::RegisterPrefab(std::string(SceneManager::SCENE_PERFAB_PATH) + look.name,
                                      [&look] { return BuildScene(look); });
}

void MilitaryControlMove::VisitRefs(engine::RefVisitor& v) {
  v.Visit(animWalk);
  v.Visit(cameraRoot);
  v.Visit(mes);
  v.Visit(mMoveTweenDelay);
}

// Seconds of clip per step: 5.0 over five steps is 1 second. Without a clip state it is 0, so
// StartMove then asks for a delay of no length.
float MilitaryControlMove::StepLength() const {
  engine::AnimationState* state = animWalk ? animWalk->GetState(clipNameShakeWalk) : nullptr;
  return state ? state->length() / static_cast<float>(MilitaryInfo::kStepsPerScene) : 0.0f;
}

// Stands the walk at a step without moving: step 2 sets the time to 2.0, which the pose reads as
// 0.4 of the path, station 2. Sampling before the stop leaves a record that LateUpdate can pick up
// after the clip is no longer running.
void MilitaryControlMove::InitStepPos(int moveStep) {
  engine::AnimationState* state = animWalk ? animWalk->GetState(clipNameShakeWalk) : nullptr;
  if (state == nullptr) return;
  animWalk->Play(clipNameShakeWalk);
  state->set_time(StepLength() * static_cast<float>(moveStep));
  animWalk->Sample();
  animWalk->Stop();
}

// Walks from `moveStep` to the next station. The clip itself would run on to the end of the path;
// the delay is what stops it after one step.
void MilitaryControlMove::StartMove(int moveStep, FCallBack callback) {
  engine::AnimationState* state = animWalk ? animWalk->GetState(clipNameShakeWalk) : nullptr;
  if (state) {
    animWalk->Play(clipNameShakeWalk);
    state->set_time(StepLength() * static_cast<float>(moveStep));
  }
  auto finish = engine::Bind(this, [callback](MilitaryControlMove* self) {
    // Cleared before the callback runs, because the callback may start the next walk; clearing
    // afterwards would drop the new delay and make walking() false in mid-walk.
    self->mMoveTweenDelay = nullptr;
    self->stopWalkAnim();
    if (callback) callback();
  });
  TweenerDelay* delay = TweenerDelay::Delay(gameObject(), StepLength());
  // Without a delay the walk ends at once, and the callback runs before StartMove returns.
  if (delay == nullptr) {
    finish();
    return;
  }
  mMoveTweenDelay = delay;
  // Emptying the list first leaves `finish` as the one handler, whatever the delay held before.
  delay->onFinish().clear();
  delay->onFinish().push_back([finish](TweenerBase*) { finish(); });
}

// Shows the portrait made earlier by this class's EnemyShow, even if the clip had already stopped.
// With no Animation it does nothing, portrait included. It leaves mMoveTweenDelay alone, so
// walking() changes only when the delay finishes.
void MilitaryControlMove::stopWalkAnim() {
  if (animWalk) {
    if (animWalk->isPlaying()) animWalk->Stop();
    if (mes) mes->EnemyShow();
  }
}

void MilitaryControlMove::InitEnemyInfo(int id, int faceId, const std::string& name, bool npc, bool isBlack) {
  // An NPC keeps its own id, while a player's hero id goes through the face lookup. This must be
  // settled before EnemyShow, which loads the picture by mId.
  mId = npc ? id : PlayerData::getFaceId(id, faceId, true);
  mFaceId = faceId;
  mShowName = name;
  mIsNpc = npc;
  mIsBlack = isBlack;
  EnemyShow();
}

// Makes the portrait under the battle camera, so it keeps its place in the view while the rig
// moves. `mes` takes the result even when it is null, which turns later show and hide calls into
// no-ops.
void MilitaryControlMove::EnemyShow() {
  engine::Transform* parent = nullptr;
  if (Battle3DRoot* root = Battle3DRoot::Instance())
    if (engine::Camera* camera = root->cameraBattle()) parent = camera->transform();
  MoveEnemyShow* show = MoveEnemyShow::Create(parent);
  mes = show;
  if (show == nullptr) return;
  show->transform()->set_localPosition(engine::Vector3::zero());
  show->transform()->set_localRotation(engine::Quaternion::identity());
  show->transform()->set_localScale(engine::Vector3::one());
  show->set_initShow(false);
  // Set before the load starts, so that a picture that arrives at once still finds its callback.
  show->set_ImgLoadCallback(engine::Bind(show, [](MoveEnemyShow* s) { s->showName(false); }));
  show->EnemyImageLoad(mId, nullptr, mIsNpc, mShowName);
}

void MilitaryControlMove::EnemyShowOff() {
  if (mes) mes->EnemyShowOff();
}

// ---- The pose

void MilitaryPathPose::VisitRefs(engine::RefVisitor& v) {
  v.Visit(walk);
  v.Visit(rig);
  v.Visit(walker);
  v.Visit(stride);
  v.Visit(ground);
  v.VisitAll(scenery);
  v.VisitAll(map);
  v.Visit(backdrop);
}

Vector3 MilitaryPathPose::PointAt(float t) const {
  if (stations.empty()) return Vector3::zero();
  if (stations.size() == 1) return stations.front();
  const float at = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(stations.size() - 1);
  // At t = 1 the position is 5, which has no station after it; capping the index at 4 makes the
  // blend reach 1 and land on the last station.
  const size_t i = std::min(static_cast<size_t>(at), stations.size() - 2);
  return Vector3::Lerp(stations[i], stations[i + 1], at - static_cast<float>(i));
}

// The heading is constant along a stretch and turns at once at a station, where the stretch ahead
// counts; at the end the last stretch does. Two stations in the same place fall back to +z, as a
// zero vector has no direction.
Vector3 MilitaryPathPose::HeadingAt(float t) const {
  if (stations.size() < 2) return {0, 0, 1};
  const float at = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(stations.size() - 1);
  const size_t i = std::min(static_cast<size_t>(at), stations.size() - 2);
  const Vector3 d = stations[i + 1] - stations[i];
  return d.magnitude() > 0 ? d.normalized() : Vector3(0, 0, 1);
}

// Places everything for one moment of the path. The rig has to be moved before ShowWhatIsAhead,
// which measures from its position and direction.
void MilitaryPathPose::Pose(float t) {
  mPosed = std::clamp(t, 0.0f, 1.0f);
  const Vector3 at = PointAt(mPosed);
  const float yaw = Yaw(HeadingAt(mPosed));
  if (walker) {
    walker->set_position(at);
    walker->set_rotation(engine::Quaternion::Euler(0, yaw, 0));
  }
  if (rig) {
    // The offset is turned by the yaw alone, so the camera stays 4.5 above and 7 behind the
    // walker; the pitch goes into its rotation only.
    rig->set_position(at + engine::Quaternion::Euler(0, yaw, 0) * kCameraOffset);
    rig->set_rotation(engine::Quaternion::Euler(kCameraPitch, yaw, 0));
  }
  if (ground) {
    // Square to the view, so that no corner of it falls behind the camera.
    ground->set_position(at + engine::Quaternion::Euler(0, yaw, 0) * Vector3(0, 0, kGroundAhead));
    ground->set_rotation(engine::Quaternion::Euler(0, yaw, 0));
  }
  ShowWhatIsAhead();
}

void MilitaryPathPose::ShowWhatIsAhead() {
  if (!rig) return;
  const Vector3 origin = rig->position();
  const Vector3 forward = rig->forward();
  for (const auto& piece : scenery) {
    if (!piece) continue;
    const auto* filter = piece->GetComponent<engine::MeshFilter>();
    const engine::Mesh* mesh = filter ? filter->sharedMesh.get() : nullptr;
    // Distance along the view changes evenly across a flat quad, so testing its corners covers the
    // whole of it. A piece without a mesh stays shown.
    bool ahead = true;
    if (mesh)
      for (const Vector3& v : mesh->vertices())
        if (Vector3::Dot(piece->transform()->TransformPoint(v) - origin, forward) <= kNearest) ahead = false;
    piece->SetActive(ahead);
  }
}

// Follows the clip in three cases: running, sampled while stopped, and just stopped after a walk.
// A missing state or a length of 0 ends it early, before the divisions by length.
void MilitaryPathPose::LateUpdate() {
  engine::AnimationState* state = walk ? walk->GetState(clip) : nullptr;
  if (state == nullptr || state->length() <= 0) return;
  const float length = state->length();
  // InitStepPos plays, samples and stops within one call, so `enabled` alone would miss it; the
  // changed count gives it away.
  const bool sampled = walk->sampleCount() != mSamples;
  mSamples = walk->sampleCount();
  if ((state->enabled() || sampled) && !mMapShown) {
    // The trial screen's first pose: the map replaces the fights' backdrop.
    mMapShown = true;
    for (const auto& part : map)
      if (part) part->SetActive(true);
    if (backdrop) backdrop->SetActive(false);
  }
  if (state->enabled()) {
    mMoving = true;
    Pose(state->time() / length);
  } else if (sampled) {
    mMoving = false;
    // The recorded sample is used because the clip has been stopped since; other clips in the same
    // sample are passed over.
    for (const engine::SampledState& s : walk->lastSample())
      if (s.state == clip) Pose(s.time / length);
  } else if (mMoving) {
    // The walk was stopped at the end of its step: the walker stands on that step's station.
    mMoving = false;
    // The delay and the clip need not end exactly on a station, so the last pose is rounded to the
    // nearest one: 0.59 * 5 = 2.95 becomes 3, and 3 / 5 = 0.6. Fewer than two stations count as
    // one step, which avoids a division by zero.
    const float steps = static_cast<float>(stations.size() > 1 ? stations.size() - 1 : 1);
    Pose(engine::RoundHalfAwayFromZero(mPosed * steps) / steps);
  }
  if (stride) stride->SetActive(mMoving);
}
