#include "tween/action/action_player.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "engine/scratch_list.h"
#include "tween/tweener/tweener_path.h"

struct ActionPlayer::Step {
  enum Kind { Root, Plain, Sequence, Spawn, Repeat, Leaf };
  uint64_t generation = 0;  // bumped on release: callbacks naming an older one are stale
  ActionPlayer* player = nullptr;
  engine::RefBase life;  // the player's
  Kind kind = Plain;
  uint64_t run = 0;
  Step* parent = nullptr;
  Step* prevOwned = nullptr;  // the player's list of unfinished steps
  Step* nextOwned = nullptr;
  ActionBase* node = nullptr;
  int next = 0;  // the child to start next; a spawn's count of ended children
  int length = 0;
  bool inStart = false;  // a child's start has not returned yet
  bool done = false;     // that child ended within its start
  std::function<void()> onFinish;         // a plain step's end
  ActionPlayerDelegate onScriptFinish;    // a root's end
};

namespace {
// Steps of every player; kept for the program's life, so a stale callback still finds its step.
struct StepPool {
  std::vector<std::unique_ptr<ActionPlayer::Step>> all;
  std::vector<ActionPlayer::Step*> idle;
};
}  // namespace

static StepPool& Pool() {
  static StepPool pool;
  return pool;
}

ActionPlayer* ActionPlayer::Get(engine::GameObject* go) { return go->GetOrAddComponent<ActionPlayer>(); }

void ActionPlayer::PrepareSteps(size_t steps) {
  StepPool& pool = Pool();
  pool.all.reserve(steps);
  pool.idle.reserve(steps);
  while (pool.all.size() < steps) {
    pool.all.push_back(std::make_unique<Step>());
    pool.idle.push_back(pool.all.back().get());
  }
}

ActionPlayer::~ActionPlayer() {
  ReleaseSteps();
  GiveBackTree();
}

ActionPlayer::Step* ActionPlayer::NewStep(int kind, uint64_t run, Step* parent, ActionBase* node) {
  StepPool& pool = Pool();
  Step* step;
  if (pool.idle.empty()) {
    pool.all.push_back(std::make_unique<Step>());
    step = pool.all.back().get();
  } else {
    step = pool.idle.back();
    pool.idle.pop_back();
  }
  step->player = this;
  step->life = engine::RefBase(this);
  step->kind = static_cast<Step::Kind>(kind);
  step->run = run;
  step->parent = parent;
  step->node = node;
  step->next = 0;
  step->length = 0;
  step->inStart = false;
  step->done = false;
  step->prevOwned = nullptr;
  step->nextOwned = mSteps.get();
  if (step->nextOwned) step->nextOwned->prevOwned = step;
  mSteps = step;
  return step;
}

void ActionPlayer::Release(Step* step) {
  if (step->prevOwned) {
    step->prevOwned->nextOwned = step->nextOwned;
  } else if (mSteps.get() == step) {
    mSteps = step->nextOwned;
  }
  if (step->nextOwned) step->nextOwned->prevOwned = step->prevOwned;
  Reset(step);
}

void ActionPlayer::Reset(Step* step) {
  ++step->generation;
  step->player = nullptr;
  step->life.reset();
  step->parent = nullptr;
  step->prevOwned = nullptr;
  step->nextOwned = nullptr;
  step->node = nullptr;
  step->onFinish = nullptr;
  step->onScriptFinish = nullptr;
  Pool().idle.push_back(step);
}

void ActionPlayer::ReleaseSteps() {
  Step* step = mSteps.get();
  mSteps = nullptr;
  while (step) {
    Step* next = step->nextOwned;
    Reset(step);
    step = next;
  }
}

void ActionPlayer::GiveBackTree() {
  if (mLease) ActionTreePool::Instance().giveBack(mLease);
}

void ActionPlayer::playAction(const std::string& script, ActionPlayerDelegate onFinish) {
  // Parse faults pass through and leave the player as it was.
  ActionTreePool::Lease lease = ActionTreePool::Instance().take(script);
  if (!lease) throw std::invalid_argument("no action to play");
  if (mPlaying) throw std::runtime_error("already playing");  // the lease goes back with it
  ActionPtr tree = lease.tree();
  GiveBackTree();
  mLease = std::move(lease);
  Step* root = NewStep(Step::Root, mRun + 1, nullptr, nullptr);
  root->onScriptFinish = std::move(onFinish);
  Play(std::move(tree), root);
}

void ActionPlayer::playAction(ActionPtr action, ActionPlayerDelegate onFinish) {
  // Checked before the player is marked, so that a missing tree leaves it idle.
  if (!action) throw std::invalid_argument("no action to play");
  if (mPlaying) throw std::runtime_error("already playing");
  GiveBackTree();
  Step* root = NewStep(Step::Root, mRun + 1, nullptr, nullptr);
  root->onScriptFinish = std::move(onFinish);
  Play(std::move(action), root);
}

void ActionPlayer::Play(ActionPtr action, Step* root) {
  mPlaying = true;
  uint64_t run = ++mRun;
  // A call of the old tree's nodes may be under way (this script started from its end).
  if (mTree) ActionTreePool::Instance().retire(std::move(mTree));
  mTree = std::move(action);
  PlayNode(mTree.get(), run, root);
}

void ActionPlayer::playNode(ActionBase* action, std::function<void()> onFinish) {
  if (!mPlaying) return;
  Step* step = NewStep(Step::Plain, mRun, nullptr, nullptr);
  step->onFinish = std::move(onFinish);
  PlayNode(action, mRun, step);
}

void ActionPlayer::PlayNode(ActionBase* action, uint64_t run, Step* parent) {
  if (!mPlaying || run != mRun) return;
  switch (action->type()) {
    case ActionBase::eType::Sequence: {
      auto* sequence = static_cast<ActionSequence*>(action);
      RunChildren(NewStep(Step::Sequence, run, parent, sequence));
      return;
    }
    case ActionBase::eType::Spawn: {
      auto* spawn = static_cast<ActionSpawn*>(action);
      int length = spawn->length();
      if (length == 0) {  // nothing to wait for: done, as an empty sequence is
        ChildDone(parent);
        return;
      }
      Step* step = NewStep(Step::Spawn, run, parent, spawn);
      step->length = length;
      uint64_t generation = step->generation;
      for (int i = 0; i < length; ++i) {
        // Ended, or stopped and taken by another script, within an earlier child's start.
        if (step->generation != generation) return;
        PlayNode((*spawn)[i], run, step);
      }
      return;
    }
    case ActionBase::eType::Repeat:
      setActionVariable(*action);
      RunChildren(NewStep(Step::Repeat, run, parent, action));
      return;
    default: {
      if (static_cast<int>(action->type()) > static_cast<int>(ActionBase::eType::CloseMask)) return;
      Step* leaf = NewStep(Step::Leaf, run, parent, action);
      uint64_t generation = leaf->generation;
      // Two words, held inside the callback without an allocation.
      action->play(*this, [leaf, generation](TweenerBase*) { LeafDone(leaf, generation); });
      return;
    }
  }
}

void ActionPlayer::LeafDone(Step* leaf, uint64_t generation) {
  // Tweens outlive a player destroyed before it woke (it gets no OnDestroy):
  // their callbacks check that the player is still there.
  if (leaf->generation != generation || !leaf->life) return;
  ActionPlayer* player = leaf->player;
  Step* parent = leaf->parent;
  player->Release(leaf);
  player->ChildDone(parent);
}

void ActionPlayer::RunChildren(Step* step) {
  // Children that end within their start lead straight on, without nesting a call per child.
  uint64_t generation = step->generation;
  while (true) {
    ActionBase* child;
    if (step->kind == Step::Sequence) {
      auto* sequence = static_cast<ActionSequence*>(step->node);
      if (step->next >= sequence->length()) break;
      child = (*sequence)[step->next];
    } else {
      auto* repeat = static_cast<ActionRepeat*>(step->node);
      if (step->next >= repeat->times()) break;
      child = (*repeat)[0];
    }
    ++step->next;
    step->inStart = true;
    step->done = false;
    PlayNode(child, step->run, step);
    if (step->generation != generation) return;  // stopped within the child's start
    step->inStart = false;
    if (!step->done) return;  // ChildDone leads on
  }
  Step* parent = step->parent;
  Release(step);
  ChildDone(parent);
}

void ActionPlayer::ChildDone(Step* step) {
  if (!step->life) return;
  switch (step->kind) {
    case Step::Sequence:
    case Step::Repeat:
      if (step->inStart) {
        step->done = true;
      } else {
        RunChildren(step);
      }
      return;
    case Step::Spawn:
      if (++step->next == step->length) {
        Step* parent = step->parent;
        Release(step);
        ChildDone(parent);
      }
      return;
    case Step::Root: {
      if (step->run != mRun) return;
      ActionPlayerDelegate onFinish = std::move(step->onScriptFinish);
      Release(step);
      mPlaying = false;
      GiveBackTree();  // first, so that the next script of the same text takes it again
      if (onFinish) onFinish(this);
      return;
    }
    default: {
      std::function<void()> onFinish = std::move(step->onFinish);
      Release(step);
      if (onFinish) onFinish();
      return;
    }
  }
}

void ActionPlayer::playSequenceAction(ActionSequence* action, int index, TweenerBase::CallbackDelegate onFinish) {
  Step* end = NewStep(Step::Plain, mRun, nullptr, nullptr);
  end->onFinish = [onFinish = std::move(onFinish)] {
    if (onFinish) onFinish(nullptr);
  };
  Step* step = NewStep(Step::Sequence, mRun, end, action);
  step->next = index;
  RunChildren(step);
}

void ActionPlayer::playRepeatAction(ActionRepeat* action, int current, TweenerBase::CallbackDelegate onFinish) {
  setActionVariable(*action);  // its count is read with this player's variables
  Step* end = NewStep(Step::Plain, mRun, nullptr, nullptr);
  end->onFinish = [onFinish = std::move(onFinish)] {
    if (onFinish) onFinish(nullptr);
  };
  Step* step = NewStep(Step::Repeat, mRun, end, action);
  step->next = current;
  RunChildren(step);
}

namespace {
// The object's tweeners, listed before any is ended (ending one may end others).
class Tweeners {
 public:
  explicit Tweeners(engine::GameObject* go) : mLent(Kept()) {
    for (const auto& c : go->components())
      if (auto* t = dynamic_cast<TweenerBase*>(c.get()); t && t->alive()) mLent.list().push_back(t);
  }
  // Ended ones stay in memory until the frame's destroy phase: alive() tells.
  const std::vector<TweenerBase*>& list() { return mLent.list(); }
  static void Reserve(size_t tweeners) { Kept().list.reserve(tweeners); }

 private:
  static engine::ScratchPool<std::vector<TweenerBase*>>& Kept() {
    static engine::ScratchPool<std::vector<TweenerBase*>> kept;
    return kept;
  }
  engine::Scratch<std::vector<TweenerBase*>> mLent;
};
}  // namespace

void ActionPlayer::PrepareStop(size_t tweeners) { Tweeners::Reserve(tweeners); }

void ActionPlayer::stop() {
  if (!mPlaying) return;
  Tweeners tweeners(gameObject());
  for (TweenerBase* t : tweeners.list())
    if (t->alive()) t->Cancel();
  mPlaying = false;
  ++mRun;
  ReleaseSteps();
  GiveBackTree();
}

void ActionPlayer::OnDestroy() {
  if (!mPlaying) return;
  // Deferred: the object itself may be going down with its components.
  Tweeners tweeners(gameObject());
  for (TweenerBase* t : tweeners.list()) engine::Object::Destroy(t);
  mPlaying = false;
  ++mRun;
  ReleaseSteps();
  GiveBackTree();
}

void ActionPlayer::Update() {
  // No call of an earlier script's tree can be under way between frames.
  ActionTreePool::Instance().releaseRetired();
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
  mMerged = nullptr;
  mMergedFrom = nullptr;
}

void ActionPlayer::setActionVariable(ActionBase& action) {
  action.variableGetterFunction = variableGetterFunction;
  // Trees go from player to player: none of another player's sets may stay on a node.
  if (mVariablesFloat) {
    action.setVariables(mVariablesFloat);
  } else if (mVariablesDouble) {
    action.setVariables(mVariablesDouble);
  } else {
    action.clearVariables();
    return;
  }
  action.mMergedVariables = MergedVariables();
}

ActionBase::MergedSets ActionPlayer::MergedVariables() {
  // Merged again only when the sets are others (held, so that new ones never reuse their place).
  std::shared_ptr<const void> from = mVariablesFloat ? std::shared_ptr<const void>(mVariablesFloat)
                                                     : std::shared_ptr<const void>(mVariablesDouble);
  if (!mMerged.get() || mMergedFrom.get() != from) {
    mMerged = mVariablesFloat ? std::make_shared<const ReversePolish::MergedVariables>(*mVariablesFloat)
                              : std::make_shared<const ReversePolish::MergedVariables>(*mVariablesDouble);
    mMergedFrom = std::move(from);
  }
  return mMerged.get();
}

void ActionPlayer::clearActionVariables(ActionBase& action) {
  action.variableGetterFunction = nullptr;
  action.clearVariables();
}

TweenerBase* ActionPlayer::takeDelay(float seconds) { return TweenerDelay::Delay(gameObject(), seconds); }

void ActionPlayer::HandOver(TweenerBase* tween) {
  // Shorter than any frame: the keeper ends in the next frame that moves time.
  constexpr float kNoTimeLeft = 1e-6f;
  float remaining = tween->duration * (1 - tween->progress());
  // A tween with no time left (a ping-pong at its turn) still hands its
  // callbacks to a keeper, so that they run from a tweener's update in the
  // next frame like every other taken-over callback, and never inside the
  // start of the node that took it over.
  TweenerDelay* keeper = TweenerDelay::Delay(gameObject(), remaining > 0 ? remaining : kNoTimeLeft);
  keeper->onFinish().clear();
  keeper->delay = 0;
  keeper->set_ease(TweenerBase::Ease::Linear);
  keeper->loop = TweenerBase::LoopStyle::Once;
  // Swapped: the keeper takes the callbacks (and the taken-over tween the keeper's empty list).
  keeper->onFinish().swap(tween->onFinish());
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

void ActionFunctionTable::registerfunction(const std::string& funcKey, CallFuncData data) {
  mFunctions.insert_or_assign(funcKey, std::make_shared<const CallFuncData>(std::move(data)));
}

std::shared_ptr<const ActionFunctions::CallFuncData> ActionFunctionTable::find(const std::string& funcKey) const {
  auto it = mFunctions.find(funcKey);
  return it == mFunctions.end() ? nullptr : it->second;
}

void ActionPlayer::registerfunction(const std::string& funcKey, CallFuncData data) {
  mFuncData->insert_or_assign(funcKey, std::make_shared<const CallFuncData>(std::move(data)));
}

std::shared_ptr<const ActionFunctions::CallFuncData> ActionPlayer::findFunction(const std::string& funcKey) const {
  const FunctionMap& own = mFuncData.get();
  if (!own.empty()) {
    auto it = own.find(funcKey);
    if (it != own.end()) return it->second;
  }
  const std::shared_ptr<const ActionFunctionTable>& shared = mSharedFunctions.get();
  return shared ? shared->find(funcKey) : nullptr;
}

template <class R>
void ActionFunctionRegistrar<R>::registerFunction(const std::string& name, CallFuncDelegate f) {
  static_cast<R*>(this)->registerfunction(name + ",0", {false, 0, [f](engine::GameObject*, const Params&) { f(); }});
}
template <class R>
void ActionFunctionRegistrar<R>::registerFunction(const std::string& name, CallFuncDelegateG f) {
  static_cast<R*>(this)->registerfunction(name + ",0",
                                          {true, 0, [f](engine::GameObject* go, const Params&) { f(go); }});
}
template <class R>
void ActionFunctionRegistrar<R>::registerFunction(const std::string& name, CallFuncDelegate1 f) {
  static_cast<R*>(this)->registerfunction(name + ",1",
                                          {false, 1, [f](engine::GameObject*, const Params& p) { f(P(p, 0)); }});
}
template <class R>
void ActionFunctionRegistrar<R>::registerFunction(const std::string& name, CallFuncDelegate1G f) {
  static_cast<R*>(this)->registerfunction(
      name + ",1", {true, 1, [f](engine::GameObject* go, const Params& p) { f(go, P(p, 0)); }});
}
template <class R>
void ActionFunctionRegistrar<R>::registerFunction(const std::string& name, CallFuncDelegate2 f) {
  static_cast<R*>(this)->registerfunction(
      name + ",2", {false, 2, [f](engine::GameObject*, const Params& p) { f(P(p, 0), P(p, 1)); }});
}
template <class R>
void ActionFunctionRegistrar<R>::registerFunction(const std::string& name, CallFuncDelegate2G f) {
  static_cast<R*>(this)->registerfunction(
      name + ",2", {true, 2, [f](engine::GameObject* go, const Params& p) { f(go, P(p, 0), P(p, 1)); }});
}
template <class R>
void ActionFunctionRegistrar<R>::registerFunction(const std::string& name, CallFuncDelegate3 f) {
  static_cast<R*>(this)->registerfunction(
      name + ",3", {false, 3, [f](engine::GameObject*, const Params& p) { f(P(p, 0), P(p, 1), P(p, 2)); }});
}
template <class R>
void ActionFunctionRegistrar<R>::registerFunction(const std::string& name, CallFuncDelegate3G f) {
  static_cast<R*>(this)->registerfunction(name + ",3", {true, 3, [f](engine::GameObject* go, const Params& p) {
                                                          f(go, P(p, 0), P(p, 1), P(p, 2));
                                                        }});
}
template <class R>
void ActionFunctionRegistrar<R>::registerFunction(const std::string& name, CallFuncDelegate4 f) {
  static_cast<R*>(this)->registerfunction(name + ",4", {false, 4, [f](engine::GameObject*, const Params& p) {
                                                          f(P(p, 0), P(p, 1), P(p, 2), P(p, 3));
                                                        }});
}
template <class R>
void ActionFunctionRegistrar<R>::registerFunction(const std::string& name, CallFuncDelegate4G f) {
  static_cast<R*>(this)->registerfunction(name + ",4", {true, 4, [f](engine::GameObject* go, const Params& p) {
                                                          f(go, P(p, 0), P(p, 1), P(p, 2), P(p, 3));
                                                        }});
}
template <class R>
void ActionFunctionRegistrar<R>::registerFunction(const std::string& name, CallFuncDelegate5 f) {
  static_cast<R*>(this)->registerfunction(name + ",5", {false, 5, [f](engine::GameObject*, const Params& p) {
                                                          f(P(p, 0), P(p, 1), P(p, 2), P(p, 3), P(p, 4));
                                                        }});
}
template <class R>
void ActionFunctionRegistrar<R>::registerFunction(const std::string& name, CallFuncDelegate5G f) {
  static_cast<R*>(this)->registerfunction(name + ",5", {true, 5, [f](engine::GameObject* go, const Params& p) {
                                                          f(go, P(p, 0), P(p, 1), P(p, 2), P(p, 3), P(p, 4));
                                                        }});
}

template class ActionFunctionRegistrar<ActionFunctionTable>;
template class ActionFunctionRegistrar<ActionPlayer>;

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
