#include "battle_view/battle_card.h"
#include "battle_view/fight_sounds.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <span>

#include "battle_view/battle3d_root.h"
#include "battle_view/battle_art.h"
#include "battle_view/battle_card_prefab.h"
#include "battle_view/battle_services.h"
#include "battle_view/card_registry.h"
#include "battle_view/f_control.h"
#include "battle_view/fight_data.h"
#include "config/proto_manager.h"
#include "config/tables/hero.h"
#include "config/tables/hero_bond.h"
#include "config/tables/npc.h"
#include "engine/bound_call.h"
#include "engine/debug.h"
#include "tween/tweener/f_timer.h"
#include "widgets/controls/own_tweens.h"
#include "widgets/render/render_texture_atlas.h"
#include "world/shading/merge_mesh_manager.h"

double ScriptVariables::Get(const std::string& name) const {
  if (name.size() == 2 && name[1] == '0') {
    if (name[0] == 'x') return x0;
    if (name[0] == 'y') return y0;
    if (name[0] == 'z') return z0;
  }
  if (name == "up") return up;
  if (hasTarget) {
    if (name.size() == 2 && name[1] == '1') {
      if (name[0] == 'x') return x1;
      if (name[0] == 'y') return y1;
      if (name[0] == 'z') return z1;
    }
    if (name == "angle") return angle;
  }
  return std::numeric_limits<double>::quiet_NaN();
}

namespace {
constexpr int kNpcIdStart = 1000000;
// A revival's and a fall's sounds, made with the program: a card's first fall names them without allocating.
const std::string& kReviveSound = fight_sounds::kRevive;
const std::string& kFallSound = fight_sounds::kFall;
constexpr int kChildRoom = 8;
constexpr int kPictureSize = 256;
constexpr int kBossPictureSize = 512;

// "dead_" and the hero id, built on the stack: a dead card given its hero again is not renamed,
// and any hero's name fits in the string's own buffer, so a renaming at a death allocates nothing.
void NameDeadMesh(engine::Mesh& mesh, int heroId) {
  static constexpr std::string_view kPrefix = "dead_";
  char name[32];
  std::copy(kPrefix.begin(), kPrefix.end(), name);
  const char* end = std::to_chars(name + kPrefix.size(), name + sizeof(name), heroId).ptr;
  const std::string_view wanted(name, static_cast<size_t>(end - name));
  if (mesh.name() != wanted) mesh.set_name(std::string(wanted));
}

// The points of one sub-mesh, each once, into `points`.
void SubMeshPoints(const engine::Mesh& mesh, int submesh, std::vector<int>& points) {
  const std::span<const int> indices = mesh.IndicesOf(submesh);
  points.assign(indices.begin(), indices.end());
  std::sort(points.begin(), points.end());
  points.erase(std::unique(points.begin(), points.end()), points.end());
}
}  // namespace

void BattleCardBase::set_heroId(int id) {
  mHeroId = id;
  mLoaded = false;
  const uint64_t run = ++mLoadRun;
  if (!mPreMesh) {
    if (engine::Mesh* mesh = _mesh()) {
      // The prefab's shared card mesh is only ever read: it serves every card as its untouched
      // mesh. Any other is copied before the merges replace it.
      engine::Mesh* given = _prefabMesh();
      mPreMesh = battle_card_prefab::IsSharedCardMesh(given) ? given : MergeMeshManager::MeshCopy(mesh);
      engine::Renderer* renderer = _renderer();
      engine::Material* frame = renderer ? renderer->sharedMaterial() : nullptr;
      if (frame != nullptr && frame->mainTexture() != nullptr) {
        try {
          mCardRootRect = RenderTextureAtlas::Instance()->addTexture(frame->mainTexture());
        } catch (const std::exception& e) {
          engine::Debug::LogError(std::string("card frame not placed in the atlas: ") + e.what());
        }
      }
    }
  }
  // A card given another hero starts from its untouched mesh.
  if (mPreMesh) {
    if (!CombinedMesh) CombinedMesh = MergeMeshManager::MeshCopy(mPreMesh.get());
    else MergeMeshManager::MeshCopy(mPreMesh.get(), CombinedMesh.get());
  }
  int resId = -1;
  int orientationId = -1;
  ProtoManager& protos = ProtoManager::Instance();
  const HeroConfigData* hero = FCardRegistry::HeroRowOf(id);
  const NPCHeroConfigData* npc = hero ? nullptr : FCardRegistry::NpcRowOf(id);
  mIsBoss = npc != nullptr && npc->isBoss;
  if (npc != nullptr) {
    resId = npc->resId;
    orientationId = npc->orientationId;
  } else if (hero != nullptr) {
    resId = hero->resId;
    orientationId = hero->orientationId;
  } else if (id >= kNpcIdStart) {
    engine::Debug::LogError("cannot find config data of " + std::to_string(id) +
                            " in either hero configs and npc configs");
  }
  std::string icon;
  if (orientationId >= 0)
    if (auto* orientations = protos.getProto<HeroOrientationConfig>())
      if (const HeroOrientationConfigData* o = orientations->getHeroOrientationConfigData(orientationId))
        icon = o->orientationIcon;
  setHeroType(icon);
  auto* arts = resId >= 0 ? protos.getProto<HeroResConfig>() : nullptr;
  const HeroResConfigData* art = arts ? arts->getHeroResConfigData(resId) : nullptr;
  // No mesh to show a picture on: loaded at once.
  if (!CombinedMesh) {
    LoadFinished();
    return;
  }
  // A hero without art shows its frame, bars and name around an empty picture, and counts as loaded.
  if (art == nullptr || art->battleImage.empty()) {
    onHeroLoaded(RenderTextureAtlas::Instance()->material1(), engine::Rect(0, 0, 0, 0));
    return;
  }
  const int size = mIsBoss ? kBossPictureSize : kPictureSize;
  RenderTextureAtlas* atlas = RenderTextureAtlas::Instance();
  // A picture in the atlas already (a dead card given a hero at a death) is mapped at once, with no callback built.
  if (engine::Rect placed; atlas->findTexture(art->battleImage, size, size, placed)) {
    onHeroLoaded(atlas->material1(), placed);
    return;
  }
  atlas->getTexture(
      art->battleImage,
      engine::Bind(this,
                   [run](BattleCardBase* card, engine::Material* mat, engine::Rect rect) {
                     if (card->mLoadRun == run) card->onHeroLoaded(mat, rect);
                   }),
      size, size);
}

void BattleCardBase::onHeroLoaded(engine::Material* mat, engine::Rect rect) {
  if (mat == nullptr) engine::Debug::LogWarning("card picture came without a material: the card keeps its own");
  if (engine::Renderer* renderer = _renderer(); renderer && mat) renderer->set_sharedMaterials({mat});
  if (engine::Renderer* shadowRenderer = _shadowRenderer(); shadowRenderer && mat) {
    shadowRenderer->set_sharedMaterial(mat);
    engine::MeshFilter* shadowFilter = _shadowMesh();
    // The shadow is drawn from the frame; its mesh is mapped once.
    if (shadowFilter != nullptr && shadowFilter->sharedMesh && !mShadowMapped) {
      engine::Mesh* m = shadowFilter->sharedMesh.get();
      m->set_uv(MergeMeshManager::convertUVs(m->uv(), mCardRootRect));
      mShadowMapped = true;
    }
  }
  if (mPreMesh && CombinedMesh) {
    // The frame's points go to the frame's place in the atlas, then the picture's to the
    // picture's, through kept lists into the mesh's own: a card given another hero (a dead
    // card at a death) allocates nothing.
    static thread_local std::vector<engine::Vector2> uv, one;
    static thread_local std::vector<int> points;
    const std::vector<engine::Vector2>& original = mPreMesh->uv();
    uv.assign(original.begin(), original.end());
    const engine::Rect places[2] = {mCardRootRect, rect};
    for (int sub = 0; sub < 2 && sub < mPreMesh->subMeshCount(); ++sub) {
      SubMeshPoints(*mPreMesh, sub, points);
      for (int i : points) {
        if (i < 0 || static_cast<size_t>(i) >= uv.size()) continue;
        engine::Vector2& point = uv[static_cast<size_t>(i)];
        MergeMeshManager::convertUVs(std::span<const engine::Vector2>(&point, 1), places[sub], one);
        point = one[0];
      }
    }
    CombinedMesh->SetUVs(0, uv);
  }
  inited();
  if (!mMergeDeferred) {
    UpdateMesh();
    NameMergedMesh();
  }
  LoadFinished();
}

void BattleCardBase::setHeroName(const std::string& name, int color, bool /*isBoss*/) {
  set_HeroName(name);
  mNameColor = color;
  NameMergedMesh();
}

void BattleCardBase::NameMergedMesh() {
  if (!fixedMesh) return;
  std::string label = "card_merged_" + std::to_string(mHeroId);
  for (const std::string& part :
       {mHeroName, mNameColor > 0 ? BattleArt::Instance().ColourName(mNameColor) : std::string()}) {
    if (part.empty()) continue;
    label += '_';
    // One word, so the walk's fields stay apart.
    for (char c : part) label += c == ' ' ? '_' : c;
  }
  fixedMesh->set_name(label);
}

std::vector<MeshData>& BattleCardBase::MergeParts() {
  mMergeParts = WidgetMesh();
  return mMergeParts;
}

void BattleCardBase::UpdateMesh() {
  mMergeDeferred = false;
  engine::MeshFilter* filter = _meshFilter();
  if (!CombinedMesh || filter == nullptr) return;
  std::vector<MeshData>& parts = MergeParts();
  if (!fixedMesh) {
    fixedMesh = engine::Mesh::Create("card_merged");
    fixedMesh->MarkDynamic();
    // Named now too: the first merge may come after the name was given.
    NameMergedMesh();
  }
  if (combineInstanceCollection.size() != parts.size() + 1) combineInstanceCollection.resize(parts.size() + 1);
  engine::Mesh* merged = fixedMesh.get();
  MergeMeshManager::UpDateMesh(merged, combineInstanceCollection, parts, CombinedMesh.get(), filter);
  set__mesh(merged);
  mMergedRun = mLoadRun;
}

void BattleCardBase::LoadFinished() {
  // Loaded while the fight is built: room now for the death card and the effects shown on the card.
  if (engine::Transform* t = transform()) t->ReserveChildren(t->childCount() + kChildRoom);
  mLoaded = true;
  if (OnFinish) OnFinish(this);
}

void BattleCardBase::PlaceAt(engine::Vector3 p) {
  mPosition = p;
  Battle3DRoot* root = Battle3DRoot::Instance();
  if (root == nullptr) return;
  transform()->set_localPosition(root->getPositionInCanvas1(p, !mPositionSet));
  mTransPos = transform()->localPosition();
  mPositionSet = true;
}

engine::Vector3 BattleCardBase::PlacedPosition() const {
  const engine::Vector3 local = transform()->localPosition();
  if ((local - mTransPos).sqrMagnitude() >= 1e-10f) {
    if (Battle3DRoot* root = Battle3DRoot::Instance()) mPosition = root->getStandardPositionInCanvas1(local);
    mTransPos = local;
  }
  return mPosition;
}

void BattleCardBase::IsMoralFull(bool isFull) {
  if (!isFull) return;
  if (FightData::Instance().decId == FControl::specialDecid && FControl::firstBattleSkillQuene.empty()) return;
  FCardRegistry::GuideTrigger();
}

void EmptyCard::set_heroId(int id) {
  mHeroId = id;
  LoadFinished();
}

engine::Mesh* BattleCardDead::_mesh() const {
  if (mBuffMesh) return mBuffMesh.get();
  engine::SkinnedMeshRenderer* renderer = skinnedMeshRenderer.get();
  if (renderer == nullptr || !renderer->sharedMesh) return nullptr;
  // The shared mesh stays untouched for the other death cards of the prefab.
  mPrefabMesh = renderer->sharedMesh;
  mBuffMesh = MergeMeshManager::MeshCopy(renderer->sharedMesh.get());
  NameDeadMesh(*mBuffMesh, mHeroId);
  renderer->sharedMesh = mBuffMesh.get();
  return mBuffMesh.get();
}

void BattleCardDead::inited() {
  // Dead cards are readied with the fight: the list of those falling gets its room then.
  if (s_playing.capacity() == 0) s_playing.reserve(16);
  // A fall looks up the tween and the clip player on the animated object: asked once now, the
  // engine's per-type answers for that object's components are sized before the first fall.
  if (_animation) {
    tween();
    _animation->gameObject()->GetComponent<engine::Animation>();
  }
  if (CombinedMesh && _mesh()) {
    mBuffMesh->SetUVs(0, CombinedMesh->uv());
    NameDeadMesh(*mBuffMesh, mHeroId);
  }
}

void BattleCardDead::Start() {
  if (mPlayed || !_animation) return;
  engine::Animation* animation = _animation.get();
  animation->Play(anim_dead);
  if (engine::AnimationClip* clip = animation->GetClip(anim_dead)) animation->set_clip(clip);
  if (engine::AnimationState* state = animation->GetState(anim_dead)) {
    state->set_time(0);
    state->set_enabled(true);
    animation->Sample();
    state->set_enabled(false);
  }
  animation->Stop();
  ApplyPose(0);
}

float BattleCardDead::fallen() const {
  engine::AnimationState* state = _animation ? _animation->GetState(anim_dead) : nullptr;
  if (state == nullptr || state->length() <= 0) return 0;
  return std::clamp(state->time() / state->length(), 0.0f, 1.0f);
}

TweenAnimation* BattleCardDead::tween() const {
  return _animation ? _animation->gameObject()->GetComponent<TweenAnimation>() : nullptr;
}

void BattleCardDead::Release() {
  mOnFinish = nullptr;
  Forget();
  mRun = ++s_runs;
  if (TweenAnimation* t = tween()) t->set_enabled(false);
}

void BattleCardDead::LateUpdate() { ApplyPose(fallen()); }

// The clip's pose: the card tips backwards about its bottom edge, 80 degrees when down, and sinks a little.
void BattleCardDead::ApplyPose(float f) {
  engine::SkinnedMeshRenderer* renderer = skinnedMeshRenderer.get();
  if (renderer == nullptr) return;
  engine::Transform* bone = renderer->rootBone ? renderer->rootBone.get() : renderer->transform();
  constexpr float kTip = 80.0f;
  constexpr float kSink = 0.35f;
  constexpr float kHalfHeight = 1.3f;
  const engine::Quaternion tip = engine::Quaternion::Euler(kTip * f, 0, 0);
  const engine::Vector3 bottom(0, -kHalfHeight, 0);
  bone->set_localRotation(tip);
  bone->set_localPosition(bottom - tip * bottom + engine::Vector3(0, -kSink * f, 0));
}

void BattleCardDead::play(BattleCardBase*, FinishDelegate onFinish, DeathType dType, bool isReverse, bool isRevive) {
  mPlayed = true;
  mOnFinish = std::move(onFinish);
  mReversed = isReverse;
  const engine::AnimationCurve* curve = nullptr;
  float duration = 0.6f;
  if (BattleCardDeadCurve* c = curves.get()) {
    switch (dType) {
      case DeathType::Normal: curve = &c->curveNormal(); duration = c->durationNormal(); break;
      case DeathType::Boss: curve = &c->curveBoss(); duration = c->durationBoss(); break;
      case DeathType::Final: curve = &c->curveFinal(); duration = c->durationFinal(); break;
    }
  }
  if (isRevive) {
    duration *= 0.2f;
    if (!isReverse)
      FTimer::addTimer(duration - 0.1f, [] { BattleServices::sound().PlayOneShot(kReviveSound); });
  } else {
    FTimer::addTimer(0.2f, [] { BattleServices::sound().PlayOneShot(kFallSound); });
  }
  mDuration = duration;
  Forget();
  uint64_t run = mRun = ++s_runs;
  s_playing.emplace_back(run, this);
  auto finished = [run] {
    BattleCardDead* d = Playing(run);
    if (d == nullptr) return;
    d->Forget();
    if (d->mOnFinish) {
      // Moved out: the callback may start the next fall (a revival) on this card.
      FinishDelegate f = std::move(d->mOnFinish);
      d->mOnFinish = nullptr;
      f(d);
    }
  };
  engine::GameObject* animated = _animation ? _animation->gameObject() : gameObject();
  TweenAnimation* t = TweenAnimation::Begin(animated, duration, anim_dead);
  t->ignoreTimeScale = false;
  if (curve != nullptr && curve->length() > 0) t->animationCurve = *curve;
  else t->animationCurve = uikit::UITweener::DefaultCurve();
  t->set_reverse(isReverse);
  uikit::EventDelegate::Set(t->onFinished, finished);
  // The fall's first pose at once: a card taken back from the pool may still lie where it fell.
  t->Sample(0, false);
  ApplyPose(fallen());
}

BattleCardDead* BattleCardDead::Playing(uint64_t run) {
  for (const auto& [r, card] : s_playing)
    if (r == run) return card;
  return nullptr;
}

void BattleCardDead::Forget() {
  std::erase_if(s_playing, [this](const auto& entry) { return entry.second == this; });
}
