#pragma once
// Plays one action script at a time on the object it sits on: Sequence runs
// children one after another, Spawn starts all and waits for the last, Repeat
// runs its child a counted number of times, leaf nodes start tweeners on the
// object or act at once. Children that finish within their start lead straight
// on, in order, without nesting a call per child, so long chains of instant
// nodes need no deep stack.
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/not_copied.h"
#include "tween/action/action_nodes.h"
#include "tween/action/action_script_analysis.h"
#include "tween/action/action_tree_pool.h"

// Shows a scene effect of an effect id under a parent, at a local position
// and Euler angles. The battle presentation provides it.
class IEffectManager {
 public:
  virtual ~IEffectManager() = default;
  virtual void ShowSceneEffect(int effectId, engine::Transform* parent, engine::Vector3 basePos,
                               engine::Vector3 baseRot) = 0;
};

// The host functions a CallFunc node calls, each under its name, a comma and
// its count of parameters ("attack,0"); `go` says whether it takes the
// player's object first.
class ActionFunctions {
 public:
  using CallFuncDelegate = std::function<void()>;
  using CallFuncDelegateG = std::function<void(engine::GameObject* go)>;
  using CallFuncDelegate1 = std::function<void(const std::string& p)>;
  using CallFuncDelegate1G = std::function<void(engine::GameObject* go, const std::string& p)>;
  using CallFuncDelegate2 = std::function<void(const std::string&, const std::string&)>;
  using CallFuncDelegate2G = std::function<void(engine::GameObject*, const std::string&, const std::string&)>;
  using CallFuncDelegate3 = std::function<void(const std::string&, const std::string&, const std::string&)>;
  using CallFuncDelegate3G =
      std::function<void(engine::GameObject*, const std::string&, const std::string&, const std::string&)>;
  using CallFuncDelegate4 =
      std::function<void(const std::string&, const std::string&, const std::string&, const std::string&)>;
  using CallFuncDelegate4G = std::function<void(engine::GameObject*, const std::string&, const std::string&,
                                                const std::string&, const std::string&)>;
  using CallFuncDelegate5 = std::function<void(const std::string&, const std::string&, const std::string&,
                                               const std::string&, const std::string&)>;
  using CallFuncDelegate5G = std::function<void(engine::GameObject*, const std::string&, const std::string&,
                                                const std::string&, const std::string&, const std::string&)>;

  struct CallFuncData {
    bool go = false;
    int paramCount = 0;
    std::function<void(engine::GameObject*, const std::vector<std::string>&)> function;
    CallFuncData() = default;
    CallFuncData(bool go_, int count, std::function<void(engine::GameObject*, const std::vector<std::string>&)> f)
        : go(go_), paramCount(count), function(std::move(f)) {}
  };
  // Shared, so that a call in progress keeps its function when the registry changes.
  using FunctionMap = std::unordered_map<std::string, std::shared_ptr<const CallFuncData>>;
};

// The registration forms of a registry: each wraps its delegate and hands it
// to the registry's registerfunction(key, data).
template <class Registry>
class ActionFunctionRegistrar : public ActionFunctions {
 public:
  void registerFunction(const std::string& functionName, CallFuncDelegate f);
  void registerFunction(const std::string& functionName, CallFuncDelegateG f);
  void registerFunction(const std::string& functionName, CallFuncDelegate1 f);
  void registerFunction(const std::string& functionName, CallFuncDelegate1G f);
  void registerFunction(const std::string& functionName, CallFuncDelegate2 f);
  void registerFunction(const std::string& functionName, CallFuncDelegate2G f);
  void registerFunction(const std::string& functionName, CallFuncDelegate3 f);
  void registerFunction(const std::string& functionName, CallFuncDelegate3G f);
  void registerFunction(const std::string& functionName, CallFuncDelegate4 f);
  void registerFunction(const std::string& functionName, CallFuncDelegate4G f);
  void registerFunction(const std::string& functionName, CallFuncDelegate5 f);
  void registerFunction(const std::string& functionName, CallFuncDelegate5G f);
};

// Functions registered once and shared by many players (ActionPlayer::useFunctions):
// a player looks a key up among its own registrations first, then here.
class ActionFunctionTable : public ActionFunctionRegistrar<ActionFunctionTable> {
 public:
  // The last registration under a key wins.
  void registerfunction(const std::string& funcKey, CallFuncData data);
  // Null when there is none.
  std::shared_ptr<const CallFuncData> find(const std::string& funcKey) const;
  bool empty() const { return mFunctions.empty(); }
  size_t size() const { return mFunctions.size(); }
  void clear() { mFunctions.clear(); }

 private:
  FunctionMap mFunctions;
};

class ActionPlayer : public engine::Behaviour, public ActionFunctionRegistrar<ActionPlayer> {
 public:
  using ActionPlayerDelegate = std::function<void(ActionPlayer* player)>;
  template <class T>
  using ActionPlayerDelegateWithParam = std::function<void(ActionPlayer* player, T param)>;
  using ActionPlayerPositionConvertDelegate = std::function<engine::Vector3(engine::Vector3 pos)>;
  using PlayEarthQuakeDelegate = std::function<void(engine::Vector3 amplitude, float t)>;
  using PlayShakeDelegate = std::function<void(engine::GameObject* go, engine::Vector3 amplitude, float t)>;
  using PlaySoundDelegate = std::function<void(const std::string& soundName)>;
  using ShowMaskDelegate = std::function<void(float duration, float z, float alpha)>;
  using CloseMaskDelegate = std::function<void(float duration)>;

  engine::NotCopied<VariableGetterDelegate> variableGetterFunction;
  // Both set: script positions are converted to and from the object's space.
  engine::NotCopied<ActionPlayerPositionConvertDelegate> positionInvert;
  engine::NotCopied<ActionPlayerPositionConvertDelegate> positionRevert;
  ActionBase::FloatSets mVariablesFloat;
  ActionBase::DoubleSets mVariablesDouble;
  // The player's own registrations.
  engine::NotCopied<FunctionMap> mFuncData;
  bool mPlaying = false;

  // Host handlers shared by every player; an empty one makes its node do nothing.
  static inline PlayEarthQuakeDelegate play_earth_quake;
  static inline PlayShakeDelegate play_shake;
  static inline PlaySoundDelegate play_sound;
  static inline ShowMaskDelegate show_mask;
  static inline CloseMaskDelegate close_mask;
  static inline IEffectManager* effect_manager = nullptr;

  static ActionPlayer* Get(engine::GameObject* go);
  // Fills the steps every player shares up to `steps`, so that scripts playing that many
  // nodes at once take no new one: a fight readies them before its first frame.
  static void PrepareSteps(size_t steps);
  // Room for the tweeners a stop lists on one object, up to `tweeners`, so that stopping a
  // script (a hit landing on a card whose last hit still plays) takes no new memory.
  static void PrepareStop(size_t tweeners);

  // Parse errors pass through and leave the player as it was; starting while
  // a script plays throws "already playing".
  void playAction(const std::string& script, ActionPlayerDelegate onFinish);
  void playAction(ActionPtr action, ActionPlayerDelegate onFinish);
  template <class T>
  void playAction(const std::string& script, ActionPlayerDelegateWithParam<T> onFinish, T param);
  template <class T>
  void playAction(ActionPtr action, ActionPlayerDelegateWithParam<T> onFinish, T param);

  // Ends the script at once: every tweener on the object goes, nothing is called.
  void stop();
  bool isPlaying() const { return mPlaying; }

  // Nodes get the sets as they are and merge them into one map on every
  // evaluation. A name held by two sets (or a key E, PI, rand or a function
  // name) therefore fails every node with numbers, even one that reads no
  // variable or whose names the getter answers, with "An item with the same
  // key has already been added. Key: " + name. It fails like any error in a
  // node's start: thrown to the caller of playAction when the node starts in
  // that call, else logged by the frame loop, and the script stays playing
  // until stop; the guarded host nodes (shake, quake, effect, masks) swallow
  // it and finish. Keep each name in one set.
  void setVariables(std::vector<VariablesFloat> sets);
  void setVariables(std::vector<VariablesDouble> sets);
  void clearVariables();

  // registerFunction(name, delegate) registers on this player; the last
  // registration under a key wins.
  void registerfunction(const std::string& funcKey, CallFuncData data);
  void clearRegisteredFunctions() { mFuncData->clear(); }
  // Functions shared with other players, looked up after the player's own
  // (null for none). Setting them copies a pointer: nothing is registered anew.
  void useFunctions(std::shared_ptr<const ActionFunctionTable> table) { mSharedFunctions = std::move(table); }
  const std::shared_ptr<const ActionFunctionTable>& sharedFunctions() const { return mSharedFunctions.get(); }
  // The function a CallFunc node calls under `funcKey`: the player's own, else
  // the shared table's; null when neither has one.
  std::shared_ptr<const CallFuncData> findFunction(const std::string& funcKey) const;

  // Used by the nodes.
  void setActionVariable(ActionBase& action);
  void clearActionVariables(ActionBase& action);
  // Starts one node of the current script; nothing once the script stopped.
  template <class T>
  void playaction(ActionBase* action, ActionPlayerDelegateWithParam<T> onFinish, T param);
  // Starts one node of the current script; `onFinish` is called when it ends.
  void playNode(ActionBase* action, std::function<void()> onFinish);
  // A started node waiting for its end, or the receiver of a script's end.
  // Steps come from a pool shared by every player and are never freed, so a
  // tween's callback may name one by address and generation (it fits inside
  // the callback without an allocation) and find it stale once released.
  struct Step;
  void playSequenceAction(ActionSequence* action, int index, TweenerBase::CallbackDelegate onFinish);
  void playRepeatAction(ActionRepeat* action, int current, TweenerBase::CallbackDelegate onFinish);
  // Hands a running tweener of kind T over to a delay tweener that keeps its
  // callbacks and its end time, and stops it. With no time left the callbacks
  // run in the next frame.
  template <class T>
  void disableTweener();
  // A delay tweener of `seconds` on the object for a Delay node (an idle one
  // taken again when there is one). Nothing for 0 seconds or less.
  TweenerBase* takeDelay(float seconds);
  // The tree of the script playing (or played last); null before any.
  const ActionBase* tree() const { return mTree.get(); }

  ActionPlayer() = default;
  ActionPlayer(const ActionPlayer&) = default;
  ActionPlayer& operator=(const ActionPlayer&) = delete;  // objects are cloned, never assigned
  ~ActionPlayer() override;

  void Update() override;
  // The script ends with its player: the tweens it started go, and none of
  // their callbacks reaches this player again.
  void OnDestroy() override;

 private:
  Step* NewStep(int kind, uint64_t run, Step* parent, ActionBase* node);
  void Release(Step* step);
  static void Reset(Step* step);  // back to the pool
  void ReleaseSteps();
  // The node under `parent` ended.
  void ChildDone(Step* parent);
  static void LeafDone(Step* leaf, uint64_t generation);
  void RunChildren(Step* step);
  void Play(ActionPtr action, Step* root);
  void PlayNode(ActionBase* action, uint64_t run, Step* parent);
  void HandOver(TweenerBase* tween);
  // The tree lent for the script by text goes back to the library's trees.
  void GiveBackTree();

  uint64_t mRun = 0;  // bumped per script, so a stopped script's chain stays stopped
  // Kept after its script until the next one: then retired until no call of its nodes can be on the stack.
  ActionPtr mTree;
  ActionTreePool::Lease mLease;  // mTree's, while a script by text plays
  // The variable sets merged once (and the sets they were merged from), lent to the nodes.
  ActionBase::MergedSets MergedVariables();
  engine::NotCopied<ActionBase::MergedSets> mMerged;
  engine::NotCopied<std::shared_ptr<const void>> mMergedFrom;
  engine::NotCopied<Step*> mSteps;  // this player's unfinished steps, linked through them
  engine::NotCopied<std::shared_ptr<const ActionFunctionTable>> mSharedFunctions;
};

template <class T>
void ActionPlayer::playAction(const std::string& script, ActionPlayerDelegateWithParam<T> onFinish, T param) {
  playAction(script, [onFinish = std::move(onFinish), param](ActionPlayer* p) {
    if (onFinish) onFinish(p, param);
  });
}

template <class T>
void ActionPlayer::playAction(ActionPtr action, ActionPlayerDelegateWithParam<T> onFinish, T param) {
  playAction(std::move(action), [onFinish = std::move(onFinish), param](ActionPlayer* p) {
    if (onFinish) onFinish(p, param);
  });
}

template <class T>
void ActionPlayer::playaction(ActionBase* action, ActionPlayerDelegateWithParam<T> onFinish, T param) {
  playNode(action, [this, onFinish = std::move(onFinish), param] {
    if (onFinish) onFinish(this, param);
  });
}

template <class T>
void ActionPlayer::disableTweener() {
  T* t = GetComponent<T>();
  if (t && t->enabled()) HandOver(t);
}

// Plays `script` on its object when it starts, again each time it ends when `repeat` is set.
class ActionScriptPlayer : public engine::Behaviour {
 public:
  std::string script;
  bool repeat = false;
  engine::Ref<ActionPlayer> mPlayer;

  void Start() override;
  void play();
  void onPlayed(ActionPlayer* p);
};
