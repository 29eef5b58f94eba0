#pragma once
// Scene effects by effect id. The manager places a holder object under the
// parent asked for and fills it with a pooled effect of that id or a freshly
// loaded prefab; `BaseEffect` on every effect resets its pose, restarts its
// particles and counts its life, at whose end the effect goes back to the
// pool and the holder goes (or waits for the next effect of its id, for the
// callers that keep none or give theirs back). A request made while another is being handled
// (from an effect's own start-up code) gets its holder at once and is filled
// when the outer request is done, so it shows once.
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/prefab_pool.h"
#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/not_copied.h"
#include "engine/object.h"

class BaseEffect;
using EffectEndDelegate = std::function<void(BaseEffect*)>;

struct EffectRes {
  static constexpr int SCENE_HUOQIU = 34;
  static constexpr int Morale_Baoqi_s = 10003;
  static constexpr int Morale_Baoqi_b = 10004;
  static constexpr int Morale_Xuli_s = 10005;
  static constexpr int Morale_Xuli_b = 10006;
  static constexpr int Morale_Release_s = 10007;
  static constexpr int Morale_Release_b = 10008;
  // The mark of a blocked hit on the struck card (FTween shows it).
  static constexpr int Status_Block = 20002;
};

class BaseEffect : public engine::Behaviour, public ICachableObject {
 public:
  engine::Vector3 _position{0, 0, 0};
  engine::Vector3 _scale{1, 1, 1};
  engine::Vector3 _rotation{0, 0, 0};
  float _effectTime = 0;
  bool _autoRemove = true;
  engine::NotCopied<EffectEndDelegate> EffectEndCallback;

  void Start() override;
  void Update() override;

  engine::GameObject* cachedGameObject() override { return gameObject(); }
  engine::Transform* cachedTransform() override { return transform(); }
  int Id() const override { return mId; }
  void SetId(int id) override { mId = id; }
  void ResetStatus() override;
  // Made for a holder, ahead or on demand: readies what its shows under `holder` would add, in
  // the frame that makes it (nothing by default).
  virtual void PrepareFor(engine::Transform* /*holder*/) {}

  float EffectTime() const { return mEffectTime; }
  engine::Vector3 startPosition() const { return _position; }

 private:
  float mEffectTime = 0;
  int mId = -1;
};

struct EffectTempData {
  int id = 0;
  engine::Ref<engine::Transform> parent;
  engine::Vector3 basePos;
  engine::Vector3 baseRot;
  engine::Ref<engine::GameObject> holder;  // handed to the caller when the request was made
};

class EffectManager : public engine::Behaviour {
 public:
  static EffectManager* Instance() { return instance_.get(); }
  // The live manager, or a new scene object "EffectManager" kept across scene loads.
  static EffectManager* GetOrCreate();

  void Awake() override;
  void OnDestroy() override;

  engine::GameObject* ShowSceneEffect(int id, engine::Transform* parent) { return ShowSceneEffect(id, parent, {}, {}); }
  engine::GameObject* ShowSceneEffect(int id, engine::Transform* parent, engine::Vector3 basePos) {
    return ShowSceneEffect(id, parent, basePos, {});
  }
  engine::GameObject* ShowSceneEffect(int id, engine::Transform* parent, engine::Vector3 basePos, engine::Vector3 baseRot);
  // The same for a caller that keeps no hold of the holder: once its effect ends, the holder
  // waits, hidden, for the next effect of the id, so a fight's later effects make no object.
  void PlaySceneEffect(int id, engine::Transform* parent, engine::Vector3 basePos, engine::Vector3 baseRot);
  // The same for a caller that keeps the holder until it gives it back (`GiveBackSceneEffect`):
  // the first holder of an id under a parent is made, later ones take the one given back there,
  // so a card's effects make no object after the first of each id. When its effect ends by
  // itself the holder stays the caller's, hidden and empty (`SceneEffectEnded`), until given back.
  engine::GameObject* KeepSceneEffect(int id, engine::Transform* parent, engine::Vector3 basePos);
  // Its effect back to the pool and the holder hidden for the next effect of its id under the
  // same parent; a holder the manager did not make goes, as with `ShowSceneEffect`.
  void GiveBackSceneEffect(engine::GameObject* holder);
  // A kept holder whose effect ended by itself: it shows nothing until given back.
  bool SceneEffectEnded(const engine::GameObject* holder) const;
  // Made ahead, in a frame that makes objects anyway: a hidden holder of the id under `parent`,
  // waiting for the id's next effect there (through `KeepSceneEffect` when `kept`, else
  // `PlaySceneEffect`), and a pooled effect for it; nothing when the parent has a holder of the
  // id already. The effect shown later in it is the one an ask on demand shows.
  void MakeSceneEffectAhead(int id, engine::Transform* parent, bool kept);
  // The prefab path of the id, empty for none.
  std::string getEffectPath(int id);

  bool effectBlock = false;
  size_t queued() const { return EffectTempDataQuene.size(); }

 private:
  // Who has a holder the manager keeps: the manager for a caller that keeps none, a caller,
  // a caller whose effect ended, or nobody (waiting for the next effect of its id).
  enum class HolderUse { Played, Kept, KeptEnded, Waiting };
  struct MadeHolder {
    engine::Ref<engine::GameObject> holder;
    int id = 0;
    HolderUse use = HolderUse::Played;
    bool missing = false;  // its id's prefab was not found
  };
  using HolderList = std::vector<engine::Ref<engine::GameObject>>;

  static engine::GameObject* MakeHolder(int id, engine::Transform* parent, engine::Vector3 pos, engine::Vector3 rot);
  static void PlaceHolder(engine::GameObject* holder, engine::Transform* parent, engine::Vector3 pos, engine::Vector3 rot);
  engine::GameObject* Holder(int id, engine::Transform* parent, engine::Vector3 pos, engine::Vector3 rot, HolderUse use);
  engine::GameObject* Show(int id, engine::Transform* parent, engine::Vector3 basePos, engine::Vector3 baseRot,
                           std::optional<HolderUse> use);
  MadeHolder* Made(const engine::GameObject* holder);
  const MadeHolder* Made(const engine::GameObject* holder) const;
  // Once a made holder's effect ended: waits hidden, or stays its caller's; false for one not made here.
  bool HolderBack(engine::GameObject* holder);
  // A filled holder given back meanwhile takes nothing.
  bool Waits(const engine::GameObject* holder) const;
  void Fill(int id, engine::GameObject* holder);
  // A new effect of the id from its prefab, its place in the pool made; null without a prefab.
  static BaseEffect* NewEffect(int id, engine::GameObject* prefab);
  // The id's pooled effect for a holder made ahead, unless the id's effects cover its holders.
  void EffectAhead(int id, MadeHolder& made);
  void Obtained(BaseEffect* effect, engine::GameObject* holder);
  // Back to its pool from `holder`, with no end to call.
  static void Pooled(BaseEffect* effect, engine::GameObject* holder);
  static void EffectEnded(BaseEffect* effect);
  void RunQueue();

  std::deque<EffectTempData> EffectTempDataQuene;
  // The waiting holders by id: those of the callers that keep none, and those given back.
  std::map<int, HolderList> mFreeHolders;
  std::map<int, HolderList> mGivenBack;
  std::vector<MadeHolder> mMadeHolders;
  static inline engine::Ref<EffectManager> instance_;
};
