#pragma once
// The card views of a fight and the records its action scripts carry. A
// textured card loads its hero's battle picture into the render-texture atlas,
// maps its mesh onto it and draws itself and its parts as one merged mesh.
#include <algorithm>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/animation.h"
#include "engine/animation_curve.h"
#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "engine/material.h"
#include "engine/math.h"
#include "engine/mesh.h"
#include "engine/mesh_filter.h"
#include "engine/renderer.h"
#include "engine/transform.h"
#include "widgets/controls/mesh_data.h"

class BattleCardBase;
class BattleObjectBase;
class BattleCardDead;
class TweenAnimation;

// The numbers a skill's action scripts read by name: the attacker's place ("x0", "y0", "z0") and
// side ("up"), and the target's place ("x1", "y1", "z1") and direction from the attacker ("angle").
struct ScriptVariables {
  float x0 = 0, y0 = 0, z0 = 0, up = 0;
  bool hasTarget = false;
  float x1 = 0, y1 = 0, z1 = 0, angle = 0;
  // NaN for a name it does not hold.
  double Get(const std::string& name) const;
};

struct TargetData {
  int mDamage = 0;
  int damageLeft = 0;
  BattleCardBase* target = nullptr;
  // The hit script, shared by every target of a skill (null or empty: none).
  std::shared_ptr<const std::string> actionAttacked;
  ScriptVariables variables;
  int damage() const { return mDamage; }
  void set_damage(int value) {
    mDamage = value;
    damageLeft = value;
  }
};

struct BufferData {
  BattleObjectBase* card = nullptr;
  std::vector<std::shared_ptr<TargetData>> targets;
};

class BattleObjectBase : public engine::Behaviour {
 public:
  std::shared_ptr<BufferData> bufferData;
  std::shared_ptr<TargetData> targetData;
};

class BattleBulletModel : public BattleObjectBase {};

class BattleCardBase : public BattleObjectBase {
 public:
  using Finish = std::function<void(BattleCardBase* card)>;

  int index = 0;
  int hero_square = 0;
  int square_point = 0;
  int square_hero_type = 1;
  int true_hero_id = 0;
  Finish OnFinish;

  // The card renderer's scale of a boss and of any other card.
  static constexpr float BigCardScale = 1.35f;
  static constexpr float NormolCardScale = 1.0f;
  // The cards of the field stand at this share of their size, so that four rows with their names,
  // bars and a boss fit between the battle screen's bars.
  static constexpr float FieldCardScale = 0.85f;

  int heroId() const { return mHeroId; }
  // The picture of the last hero given is in place (OnFinish came or would have).
  bool loaded() const { return mLoaded; }
  // Loads the hero's battle picture; `OnFinish` once it is in place (at once without art).
  virtual void set_heroId(int id);
  // The card kind readies its parts once the picture is in place.
  virtual void inited() {}
  // The card's own mesh and its drawing parts (none on a card that draws nothing).
  virtual engine::Mesh* _mesh() const { return nullptr; }
  // The mesh as the prefab gave it, before the card made or merged any of its own.
  virtual engine::Mesh* _prefabMesh() const { return _mesh(); }
  virtual void set__mesh(engine::Mesh*) {}
  virtual engine::MeshFilter* _meshFilter() const { return nullptr; }
  virtual engine::Renderer* _renderer() const { return nullptr; }
  virtual engine::Renderer* _shadowRenderer() const { return nullptr; }
  virtual engine::MeshFilter* _shadowMesh() const { return nullptr; }
  // The parts merged with the card mesh.
  virtual std::vector<MeshData> WidgetMesh() const { return {}; }
  virtual void setHeroType(const std::string& /*orientationIcon*/) {}
  virtual engine::Transform* scaledTransform() const { return transform(); }
  // A part changed: the card mesh is merged again.
  virtual void Refresh() {}
  bool isBoss() const { return mIsBoss; }
  engine::Mesh* combinedMesh() const { return CombinedMesh.get(); }
  engine::Mesh* mergedMesh() const { return fixedMesh.get(); }
  // The merge at the picture's load waits for MergeIfDeferred: a card whose name is set
  // straight after its load (a wave's cards, hidden until their show-in) merges once for both.
  void DeferLoadMerge() { mMergeDeferred = true; }
  void MergeIfDeferred() {
    if (mMergeDeferred) UpdateMesh();
  }
  engine::Rect cardRootRect() const { return mCardRootRect; }
  virtual std::string HeroName() const { return mHeroName; }
  virtual void set_HeroName(const std::string& name) { mHeroName = name; }
  // The name drawn in the frame's colour level; a boss's name looks like any other.
  virtual void setHeroName(const std::string& name, int color, bool isBoss);
  int nameColor() const { return mNameColor; }
  // The bars' ends and values (0 on a card without bars).
  virtual float FloodMax() const { return 0; }
  virtual void set_FloodMax(float) {}
  virtual float FloodCurrent() const { return 0; }
  virtual void set_FloodCurrent(float) {}
  virtual float MoralMax() const { return 0; }
  virtual void set_MoralMax(float) {}
  virtual float MoralCurrent() const { return 0; }
  virtual void set_MoralCurrent(float) {}
  virtual engine::Vector3 position() const { return mPosition; }
  virtual void set_position(engine::Vector3 p) { mPosition = p; }
  virtual void setBloodValue(float, float) {}
  virtual void setMoralValue(float, float) {}
  virtual void IsMoralFull(bool isFull);
  virtual void playMoralEffect() {}
  virtual void stopMoralEffect() {}
  virtual void playBuffEffect(int) {}
  virtual void stopBuffEffect(int) {}
  virtual void stopAllBuff() {}
  // Puts out the full-anger glow without touching the card's anger.
  virtual void hideMoralFull() {}
  virtual void playStatusEffect(int) {}
  virtual void setHeroNameActive(bool) {}
  // Flips the name's shown state.
  virtual void setHeroNameActive() {}
  virtual bool visible() const { return mVisible; }
  virtual void set_visible(bool v) { mVisible = v; }
  // Hosts the falling card of this hero (hiding this one) until removeCardDead.
  virtual void setCardDead(BattleCardDead*) {}
  virtual void removeCardDead() {}

  void VisitRefs(engine::RefVisitor& v) override {
    BattleObjectBase::VisitRefs(v);
    v.Visit(mPreMesh);
    v.Visit(CombinedMesh);
    v.Visit(fixedMesh);
  }

 protected:
  // The picture is in place: the card is ready.
  void LoadFinished();
  // The atlas placed the picture at `rect` of `mat`.
  void onHeroLoaded(engine::Material* mat, engine::Rect rect);
  // Merges the card mesh and its parts into the mesh the card shows.
  void UpdateMesh();
  // The merged mesh is named after the hero, name and frame colour it shows, for the text walks.
  void NameMergedMesh();
  // The parts to merge, kept between merges by the card kinds that merge often.
  virtual std::vector<MeshData>& MergeParts();
  engine::Ref<engine::Mesh> mPreMesh;
  engine::Rect mCardRootRect{0, 0, 1, 1};
  engine::Ref<engine::Mesh> CombinedMesh;
  bool mIsBoss = false;
  engine::Ref<engine::Mesh> fixedMesh;
  std::vector<engine::CombineInstance> combineInstanceCollection;
  std::vector<MeshData> mMergeParts;
  // Each load of a card has its own number, so a picture asked for by an older id is dropped.
  uint64_t mLoadRun = 0;
  bool mLoaded = false;
  // The load the merged mesh was last merged in.
  uint64_t mMergedRun = 0;
  // The load's merge waits for MergeIfDeferred (or any other merge).
  bool mMergeDeferred = false;
  // Merged since the card was last given a hero: the merged mesh shows its parts as they are.
  bool MergedSinceLoad() const { return fixedMesh && mMergedRun == mLoadRun; }
  bool mShadowMapped = false;
  // The standard position kept against the card layer's local position: set
  // moves the card there (the first time without the camera's offset), get
  // follows a card moved by its scripts and tweens.
  void PlaceAt(engine::Vector3 p);
  engine::Vector3 PlacedPosition() const;
  int mHeroId = -1;
  std::string mHeroName;
  mutable engine::Vector3 mPosition{};
  mutable engine::Vector3 mTransPos{std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity(),
                                    std::numeric_limits<float>::infinity()};
  bool mPositionSet = false;
  bool mVisible = true;
  int mNameColor = 0;
};

// The card of an adviser without a model: nothing to load, nothing shown.
class EmptyCard : public BattleCardBase {
 public:
  void set_heroId(int id) override;
  std::string HeroName() const override { return {}; }
  engine::Vector3 position() const override { return PlacedPosition(); }
  void set_position(engine::Vector3 p) override { PlaceAt(p); }
};

class ProgressBar;
class Sprite3D;
class Image3D;

// A card's effects by id, in id order, in one list with room kept for a few (copies keep it
// too): buffs and states shown and taken off in a fight allocate nothing.
class EffectSlots {
 public:
  using Slot = std::pair<int, engine::Ref<engine::Transform>>;
  using iterator = std::vector<Slot>::iterator;
  using const_iterator = std::vector<Slot>::const_iterator;

  EffectSlots() { slots_.reserve(kKept); }
  EffectSlots(const EffectSlots& other) : EffectSlots() { slots_ = other.slots_; }
  EffectSlots& operator=(const EffectSlots& other) {
    slots_ = other.slots_;
    return *this;
  }

  // The slot of `id`, empty when new.
  engine::Ref<engine::Transform>& operator[](int id) {
    auto it = Lower(id);
    if (it == slots_.end() || it->first != id) it = slots_.insert(it, Slot{id, nullptr});
    return it->second;
  }
  iterator find(int id) {
    auto it = Lower(id);
    return it != slots_.end() && it->first == id ? it : slots_.end();
  }
  size_t count(int id) const {
    auto it = std::lower_bound(slots_.begin(), slots_.end(), id, Before);
    return it != slots_.end() && it->first == id ? 1 : 0;
  }
  void erase(iterator it) { slots_.erase(it); }
  void clear() { slots_.clear(); }
  bool empty() const { return slots_.empty(); }
  size_t size() const { return slots_.size(); }
  iterator begin() { return slots_.begin(); }
  iterator end() { return slots_.end(); }
  const_iterator begin() const { return slots_.begin(); }
  const_iterator end() const { return slots_.end(); }

 private:
  static constexpr size_t kKept = 8;
  static bool Before(const Slot& slot, int id) { return slot.first < id; }
  iterator Lower(int id) { return std::lower_bound(slots_.begin(), slots_.end(), id, Before); }
  std::vector<Slot> slots_;
};

// The 3D card: the picture in its frame with bars, class icon, name and shadow
// merged into one mesh, and the scene effects of its buffs, states and anger.
class BattleCardModel : public BattleCardBase {
 public:
  BattleCardModel() = default;
  ~BattleCardModel() override;

  // Set by the prefab.
  engine::Ref<engine::MeshFilter> cardMesh;
  engine::Ref<engine::Renderer> cardRenderer;
  // Its first child draws the shadow.
  engine::Ref<engine::Transform> shadow;
  float baseCameraDistance = 10.0f;
  engine::Ref<ProgressBar> Bar1;
  engine::Ref<ProgressBar> Bar2;
  engine::Ref<Sprite3D> Hero_Type_Circle;
  engine::Ref<Sprite3D> Hero_Type;
  engine::Ref<Image3D> _heroName;
  engine::Ref<engine::Transform> Moral_xuli;
  engine::Ref<engine::GameObject> Moral_full;

  EffectSlots BuffEffectsDict;
  EffectSlots StatusEffectsDict;

  void inited() override;
  engine::Mesh* _mesh() const override { return cardMesh ? cardMesh->sharedMesh.get() : nullptr; }
  void set__mesh(engine::Mesh* mesh) override {
    if (cardMesh) cardMesh->set_mesh(mesh);
  }
  engine::MeshFilter* _meshFilter() const override { return cardMesh.get(); }
  engine::Renderer* _renderer() const override { return cardRenderer.get(); }
  engine::Renderer* _shadowRenderer() const override;
  engine::MeshFilter* _shadowMesh() const override;
  std::vector<MeshData> WidgetMesh() const override;
  void setHeroType(const std::string& orientationIcon) override;
  void setHeroName(const std::string& name, int color, bool isBoss) override;
  engine::Transform* scaledTransform() const override {
    return cardRenderer ? cardRenderer->transform() : transform();
  }
  void Refresh() override { UpdateMesh(); }
  std::vector<MeshData>& MergeParts() override;

  engine::Vector3 position() const override { return PlacedPosition(); }
  void set_position(engine::Vector3 p) override;
  // Without bars the values are kept as plain numbers.
  void setBloodValue(float blood, float time) override;
  void setMoralValue(float moral, float time) override;
  float FloodMax() const override;
  void set_FloodMax(float v) override;
  float FloodCurrent() const override;
  void set_FloodCurrent(float v) override;
  float MoralMax() const override;
  void set_MoralMax(float v) override;
  float MoralCurrent() const override;
  void set_MoralCurrent(float v) override;
  void IsMoralFull(bool isFull) override;
  void playMoralEffect() override;
  void stopMoralEffect() override;
  void playBuffEffect(int buffId) override;
  void stopBuffEffect(int buffId) override;
  void stopAllBuff() override;
  void hideMoralFull() override;
  void playStatusEffect(int effectId) override;
  void setHeroNameActive(bool active) override;
  void setHeroNameActive() override;
  void set_visible(bool v) override;
  void setCardDead(BattleCardDead* death) override;
  void removeCardDead() override;
  // The holders and pooled effects of what the card can show later (its charge, anger and
  // release for its size, the effects of `buffEffectIds` and a block's mark), made hidden now,
  // in the frame that builds the card, so that showing them makes no object.
  void MakeEffectsAhead(const std::vector<int>& buffEffectIds);

  // The shadow as cast by the point light onto the plane behind the card.
  void fixShadow();
  // Buff and state effects follow the card.
  void fixAddons();
  void fixAddonTransform(engine::Transform* effect, engine::Vector3 pos);
  // The part list, built once.
  void setMeshDatas();

  float blood() const { return FloodCurrent(); }
  float moral() const { return MoralCurrent(); }
  bool moralEffect() const;
  bool moralFullShown() const { return mMoralFull; }
  bool nameActive() const { return mNameActive; }
  // Buffs shown, in the order they came.
  const std::vector<int>& buffs() const { return mBuffs; }
  bool dead() const { return mDead; }
  BattleCardDead* hostedDeadCard() const;
  // Times the shadow was placed again (a card standing still places it no more).
  int shadowFixes() const { return mShadowFixes; }
  const std::vector<MeshData>& partList() const { return mDataMesh; }

  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  engine::Transform* ShowEffect(int id, engine::Transform* parent);
  // Charge of the card's size: the enlarged card shows the big one.
  int ChargeEffectId() const;
  // The holder back to the effect manager, which keeps it for the card's next effect of its id.
  static void GiveBackEffect(engine::GameObject* holder);
  static void GiveBackEffect(engine::Ref<engine::Transform>& effect);
  void ShowName(bool active);
  float mBlood = 0;
  float mMoral = 0;
  float mFloodMax = 0;
  float mMoralMax = 0;
  bool mMoralFull = false;
  bool mNameActive = true;
  bool mDead = false;
  std::vector<int> mBuffs;
  engine::Ref<engine::GameObject> mCardDead;
  engine::Vector3 mRendererScale{};
  std::vector<MeshData> mDataMesh;
  bool mDataMeshBuilt = false;
  MeshData mNameMeshData;
  engine::Vector3 lastPos{0, 0, -1};
  int mShadowFixes = 0;
  uint64_t mNameRun = 0;
  // A bar stepped this frame: the merge waits for the late update, so the two bars
  // stepping together (a hit takes hit points and gives morale) merge once.
  bool mBarsMoved = false;
};

// The falling card shown when a hero dies, played backwards for a revival.
// The easing and length of each kind of fall, set with the death card.
class BattleCardDeadCurve : public engine::Behaviour {
 public:
  engine::AnimationCurve _curveNormal;
  float _durationNormal = 0.6f;
  engine::AnimationCurve _curveBoss;
  float _durationBoss = 0.9f;
  engine::AnimationCurve _curveFinal;
  float _durationFinal = 1.2f;
  const engine::AnimationCurve& curveNormal() const { return _curveNormal; }
  float durationNormal() const { return _durationNormal; }
  const engine::AnimationCurve& curveBoss() const { return _curveBoss; }
  float durationBoss() const { return _durationBoss; }
  const engine::AnimationCurve& curveFinal() const { return _curveFinal; }
  float durationFinal() const { return _durationFinal; }
};

// The skinned card that falls when its hero dies (and stands up again for a revival): the
// clip "cardroot_death" tips the card's root bone over backwards and lowers it.
class BattleCardDead : public BattleCardBase {
 public:
  enum class DeathType { Normal = 0, Boss = 1, Final = 2 };
  using FinishDelegate = std::function<void(BattleCardDead* dead)>;

  engine::Ref<engine::SkinnedMeshRenderer> skinnedMeshRenderer;
  engine::Ref<engine::Animation> _animation;
  std::string anim_dead = "cardroot_death";
  engine::Ref<BattleCardDeadCurve> curves;

  // A private copy of the renderer's mesh, made on first use; it becomes the renderer's mesh.
  engine::Mesh* _mesh() const override;
  engine::Mesh* _prefabMesh() const override { return mPrefabMesh.get(); }
  engine::Renderer* _renderer() const override { return skinnedMeshRenderer.get(); }
  // The picture mapped into the atlas goes onto the drawn mesh.
  void inited() override;
  // The clip's first pose, unless a fall has already been asked for.
  void Start() override;
  // The root bone takes the clip's pose at the clip's time, whoever moved it.
  void LateUpdate() override;
  // How far the card has fallen (0 standing, 1 down), read from the clip's time.
  float fallen() const;
  // The tween that plays the fall (null before the first).
  TweenAnimation* tween() const;
  void VisitRefs(engine::RefVisitor& v) override {
    BattleCardBase::VisitRefs(v);
    v.Visit(skinnedMeshRenderer);
    v.Visit(_animation);
    v.Visit(curves);
    v.Visit(mBuffMesh);
    v.Visit(mPrefabMesh);
  }

  // Plays the fall of `dType` (in game time); `onFinish` at its end.
  void play(BattleCardBase* model, FinishDelegate onFinish, DeathType dType, bool isReverse, bool isRevive);
  template <class T>
  void play(BattleCardBase* model, std::function<void(BattleCardDead*, T)> onFinish, T param, DeathType dType) {
    play(model, [onFinish, param](BattleCardDead* d) { if (onFinish) onFinish(d, param); }, dType, false, false);
  }

  ~BattleCardDead() override { Forget(); }

  bool played() const { return mPlayed; }
  bool reversed() const { return mReversed; }
  // Put away for reuse: nothing of the last fall is called or held any more.
  void Release();
  float duration() const { return mDuration; }
  // Names the fall playing now; a new fall, a release or the card's end changes it.
  uint64_t run() const { return mRun; }

 private:
  // The falls whose ends are still to come, by run: the timer of one keeps just its
  // run (small enough for the call to allocate nothing) and finds its card here.
  static BattleCardDead* Playing(uint64_t run);
  void Forget();
  static inline std::vector<std::pair<uint64_t, BattleCardDead*>> s_playing;
  // Runs are unique among all dead cards, so a run never names a later card at the same address.
  static inline uint64_t s_runs = 0;

  void ApplyPose(float fallen);
  FinishDelegate mOnFinish;
  mutable engine::Ref<engine::Mesh> mBuffMesh;
  // The renderer's mesh before `mBuffMesh` took its place.
  mutable engine::Ref<engine::Mesh> mPrefabMesh;
  bool mPlayed = false;
  bool mReversed = false;
  float mDuration = 0;
  uint64_t mRun = 0;
};
