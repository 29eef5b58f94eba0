#include "tween/action/action_player.h"

#include <stdexcept>

#include "tween/tweener/tweener_path.h"

namespace {
// Whether a started child has finished, and whether its start has returned.
struct ChildState {
  bool in_start = true;
  bool done = false;
};
}  // namespace

ActionPlayer* ActionPlayer::Get(engine::GameObject* go) { return go->GetOrAddComponent<ActionPlayer>(); }

void ActionPlayer::playAction(const std::string& script, ActionPlayerDelegate onFinish) {
  if (!mCachedTree.get() || mCachedScript.get() != script) {
    size_t index = 0;
    ActionPtr tree = ActionScriptAnalysis::Instance().get(script, index);
    mCachedTree = tree;
    mCachedScript = script;
  }
  playAction(mCachedTree.get(), std::move(onFinish));
}

void ActionPlayer::playAction(ActionPtr action, ActionPlayerDelegate onFinish) {
  Play(std::move(action), [this, onFinish = std::move(onFinish)] {
    if (onFinish) onFinish(this);
  });
}

void ActionPlayer::Play(ActionPtr action, std::function<void()> onFinish) {
  // Checked before the player is marked, so that a missing tree leaves it idle.
  if (!action) throw std::invalid_argument("no action to play");
  if (mPlaying) throw std::runtime_error("already playing");
  mPlaying = true;
  uint64_t run = ++mRun;
  if (mTree) mDoneTrees.push_back(std::move(mTree));
  mTree = action;
  PlayNode(action.get(), run, [this, run, onFinish = std::move(onFinish)] {
    if (run != mRun) return;
    mPlaying = false;
    onFinish();
  });
}

void ActionPlayer::PlayNode(ActionBase* action, uint64_t run, std::function<void()> onFinish) {
  if (!mPlaying || run != mRun) return;
  // Tweens outlive a player destroyed before it woke (it gets no OnDestroy):
  // their callbacks check that the player is still there.
  TweenerBase::CallbackDelegate finish = [life = liveness(), onFinish = std::move(onFinish)](TweenerBase*) {
    if (life->object && onFinish) onFinish();
  };
  switch (action->type()) {
    case ActionBase::eType::Sequence:
      PlaySequence(static_cast<ActionSequence*>(action), 0, run, [finish] { finish(nullptr); });
      return;
    case ActionBase::eType::Spawn: {
      auto* spawn = static_cast<ActionSpawn*>(action);
      int length = spawn->length();
      if (length == 0) {  // nothing to wait for: done, as an empty sequence is
        finish(nullptr);
        return;
      }
      auto finished = std::make_shared<int>(0);
      for (int i = 0; i < length; ++i) {
        PlayNode((*spawn)[i], run, [finished, length, finish] {
          if (++*finished == length) finish(nullptr);
        });
      }
      return;
    }
    case ActionBase::eType::Repeat:
      setActionVariable(*action);
      PlayRepeat(static_cast<ActionRepeat*>(action), 0, run, [finish] { finish(nullptr); });
      return;
    default:
      if (static_cast<int>(action->type()) > static_cast<int>(ActionBase::eType::CloseMask)) return;
      action->play(*this, finish);
      return;
  }
}

bool ActionPlayer::StartChild(ActionBase* child, uint64_t run, std::function<void()> later) {
  auto state = std::make_shared<ChildState>();
  PlayNode(child, run, [state, later = std::move(later)] {
    if (state->in_start) {
      state->done = true;
    } else {
      later();
    }
  });
  state->in_start = false;
  return state->done;
}

void ActionPlayer::PlaySequence(ActionSequence* action, int index, uint64_t run, std::function<void()> onFinish) {
  while (index < action->length()) {
    int next = index + 1;
    bool now = StartChild((*action)[index], run,
                          [this, action, next, run, onFinish] { PlaySequence(action, next, run, onFinish); });
    if (!now) return;
    index = next;
  }
  onFinish();
}

void ActionPlayer::PlayRepeat(ActionRepeat* action, int current, uint64_t run, std::function<void()> onFinish) {
  while (current < action->times()) {
    int next = current + 1;
    bool now = StartChild((*action)[0], run,
                          [this, action, next, run, onFinish] { PlayRepeat(action, next, run, onFinish); });
    if (!now) return;
    current = next;
  }
  onFinish();
}

void ActionPlayer::playSequenceAction(ActionSequence* action, int index, TweenerBase::CallbackDelegate onFinish) {
  PlaySequence(action, index, mRun, [onFinish] {
    if (onFinish) onFinish(nullptr);
  });
}

void ActionPlayer::playRepeatAction(ActionRepeat* action, int current, TweenerBase::CallbackDelegate onFinish) {
  PlayRepeat(action, current, mRun, [onFinish] {
    if (onFinish) onFinish(nullptr);
  });
}

void ActionPlayer::stop() {
  if (!mPlaying) return;
  for (TweenerBase* t : GetComponents<TweenerBase>()) engine::Object::DestroyImmediate(t);
  mPlaying = false;
  ++mRun;
}

void ActionPlayer::OnDestroy() {
  if (!mPlaying) return;
  // Deferred: the object itself may be going down with its components.
  for (TweenerBase* t : GetComponents<TweenerBase>()) engine::Object::Destroy(t);
  mPlaying = false;
  ++mRun;
}

void ActionPlayer::Update() {
  // No call of an earlier script's tree can be under way between frames.
  mDoneTrees.clear();
}

void ActionPlayer::setVariables(std::vector<VariablesFloat> sets) {
  mVariablesFloat = std::make_shared<const std::vector<VariablesFloat>>(std::move(sets));
  mVariablesDouble.reset();
}

void ActionPlayer::setVariables(std::vector<VariablesDouble> sets) {
  mVariablesDouble = std::make_shared<const std::vector<VariablesDouble>>(std::move(sets));
  mVariablesFloat.reset();
}

void ActionPlayer::clearVariables() {
  mVariablesFloat.reset();
  mVariablesDouble.reset();
}

void ActionPlayer::setActionVariable(ActionBase& action) {
  action.variableGetterFunction = variableGetterFunction;
  if (mVariablesFloat) {
    action.setVariables(mVariablesFloat);
  } else if (mVariablesDouble) {
    action.setVariables(mVariablesDouble);
  }
}

void ActionPlayer::clearActionVariables(ActionBase& action) {
  action.variableGetterFunction = nullptr;
  action.clearVariables();
}

void ActionPlayer::HandOver(TweenerBase* tween) {
  // Shorter than any frame: the keeper ends in the next frame that moves time.
  constexpr float kNoTimeLeft = 1e-6f;
  float remaining = tween->duration * (1 - tween->progress());
  std::vector<TweenerBase::CallbackDelegate> callbacks = tween->onFinish();
  // A tween with no time left (a ping-pong at its turn) still hands its
  // callbacks to a keeper, so that they run from a tweener's update in the
  // next frame like every other taken-over callback, and never inside the
  // start of the node that took it over.
  TweenerDelay* keeper = TweenerDelay::Delay(gameObject(), remaining > 0 ? remaining : kNoTimeLeft);
  keeper->onFinish().clear();
  keeper->delay = 0;
  keeper->set_ease(TweenerBase::Ease::Linear);
  keeper->loop = TweenerBase::LoopStyle::Once;
  for (auto& cb : callbacks) keeper->onFinish().push_back(cb);
  tween->set_enabled(false);
}

// ---- the registry ----

namespace {
using Params = std::vector<std::string>;
const std::string& P(const Params& p, size_t i) {
  static const std::string empty;
  return i < p.size() ? p[i] : empty;
}
}  // namespace

void ActionPlayer::registerfunction(const std::string& funcKey, CallFuncData data) {
  mFuncData->erase(funcKey);
  mFuncData->emplace(funcKey, std::move(data));
}

void ActionPlayer::registerFunction(const std::string& name, CallFuncDelegate f) {
  registerfunction(name + ",0", {false, 0, [f](engine::GameObject*, const Params&) { f(); }});
}
void ActionPlayer::registerFunction(const std::string& name, CallFuncDelegateG f) {
  registerfunction(name + ",0", {true, 0, [f](engine::GameObject* go, const Params&) { f(go); }});
}
void ActionPlayer::registerFunction(const std::string& name, CallFuncDelegate1 f) {
  registerfunction(name + ",1", {false, 1, [f](engine::GameObject*, const Params& p) { f(P(p, 0)); }});
}
void ActionPlayer::registerFunction(const std::string& name, CallFuncDelegate1G f) {
  registerfunction(name + ",1", {true, 1, [f](engine::GameObject* go, const Params& p) { f(go, P(p, 0)); }});
}
void ActionPlayer::registerFunction(const std::string& name, CallFuncDelegate2 f) {
  registerfunction(name + ",2", {false, 2, [f](engine::GameObject*, const Params& p) { f(P(p, 0), P(p, 1)); }});
}
void ActionPlayer::registerFunction(const std::string& name, CallFuncDelegate2G f) {
  registerfunction(name + ",2",
                   {true, 2, [f](engine::GameObject* go, const Params& p) { f(go, P(p, 0), P(p, 1)); }});
}
void ActionPlayer::registerFunction(const std::string& name, CallFuncDelegate3 f) {
  registerfunction(name + ",3",
                   {false, 3, [f](engine::GameObject*, const Params& p) { f(P(p, 0), P(p, 1), P(p, 2)); }});
}
void ActionPlayer::registerFunction(const std::string& name, CallFuncDelegate3G f) {
  registerfunction(name + ",3", {true, 3, [f](engine::GameObject* go, const Params& p) {
                                   f(go, P(p, 0), P(p, 1), P(p, 2));
                                 }});
}
void ActionPlayer::registerFunction(const std::string& name, CallFuncDelegate4 f) {
  registerfunction(name + ",4", {false, 4, [f](engine::GameObject*, const Params& p) {
                                   f(P(p, 0), P(p, 1), P(p, 2), P(p, 3));
                                 }});
}
void ActionPlayer::registerFunction(const std::string& name, CallFuncDelegate4G f) {
  registerfunction(name + ",4", {true, 4, [f](engine::GameObject* go, const Params& p) {
                                   f(go, P(p, 0), P(p, 1), P(p, 2), P(p, 3));
                                 }});
}
void ActionPlayer::registerFunction(const std::string& name, CallFuncDelegate5 f) {
  registerfunction(name + ",5", {false, 5, [f](engine::GameObject*, const Params& p) {
                                   f(P(p, 0), P(p, 1), P(p, 2), P(p, 3), P(p, 4));
                                 }});
}
void ActionPlayer::registerFunction(const std::string& name, CallFuncDelegate5G f) {
  registerfunction(name + ",5", {true, 5, [f](engine::GameObject* go, const Params& p) {
                                   f(go, P(p, 0), P(p, 1), P(p, 2), P(p, 3), P(p, 4));
                                 }});
}

// ---- ActionScriptPlayer ----

void ActionScriptPlayer::Start() {
  mPlayer = ActionPlayer::Get(gameObject());
  play();
}

void ActionScriptPlayer::play() {
  if (!mPlayer || script.empty()) return;
  mPlayer->playAction(script, [this](ActionPlayer* p) { onPlayed(p); });
}

void ActionScriptPlayer::onPlayed(ActionPlayer*) {
  if (repeat) play();
}
