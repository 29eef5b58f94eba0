/*
 * Turns each delayed call into a delay tween on one host object, plus a pooled record that holds
 * the callback. addTimer takes a record and hooks Fire to the tween's end; Fire returns the
 * record, then runs the callback. Records are never freed, only reused, so their generation number
 * tells a current call from one that has ended.
 */
#include "tween/tweener/f_timer.h"

#include <memory>
#include <vector>

#include "tween/tweener/tweener_path.h"

// A pending call; its delay's callback names it by address and generation
// (two words, held inside the callback without an allocation).
struct FTimer::Call {
  FCallBack callback;
  uint64_t generation = 0;
};

namespace {
struct CallPool {
  std::vector<std::unique_ptr<FTimer::Call>> all;
  std::vector<FTimer::Call*> idle;
};
CallPool& Calls() {
  static CallPool pool;
  return pool;
}
void GiveBack(FTimer::Call* call) {
  // Makes the old number stale, so a leftover delay callback for this record is ignored by Fire.
  ++call->generation;
  call->callback = nullptr;
  Calls().idle.push_back(call);
}
}  // namespace

engine::GameObject* FTimer::Host() {
  if (!_go) {
    // The calls of an earlier host went with its delays.
    CallPool& pool = Calls();
    // Cleared first because the loop returns every record; one already idle would otherwise be
    // listed twice and serve two timers.
    pool.idle.clear();
    for (auto& call : pool.all) GiveBack(call.get());
    engine::GameObject* go = engine::GameObject::Create("FTimer");
    engine::Object::DontDestroyOnLoad(go);
    _go = go;
  }
  return _go.get();
}

void FTimer::addTimer(float delay, FCallBack callback) {
  engine::GameObject* go = Host();
  if (delay <= 0) {
    callback();  // an empty callback throws, as calling nothing should
    return;
  }
  TweenerDelay* t = TweenerDelay::Delay(go, delay);
  CallPool& pool = Calls();
  if (pool.idle.empty()) {
    pool.all.push_back(std::make_unique<Call>());
    pool.idle.push_back(pool.all.back().get());
  }
  Call* call = pool.idle.back();
  pool.idle.pop_back();
  call->callback = std::move(callback);
  uint64_t generation = call->generation;
  t->onFinish().push_back([call, generation](TweenerBase*) { Fire(call, generation); });
}

void FTimer::Prepare(int count) {
  engine::GameObject* go = Host();
  CallPool& pool = Calls();
  while (pool.all.size() < static_cast<size_t>(count)) {
    pool.all.push_back(std::make_unique<Call>());
    pool.idle.push_back(pool.all.back().get());
  }
  // Room for every record, so that returning them later does not grow the list.
  pool.idle.reserve(pool.all.size());
  int idleDelays = 0;
  for (const auto& c : go->components())
    if (auto* d = dynamic_cast<TweenerDelay*>(c.get()); d && !d->enabled()) ++idleDelays;
  for (; idleDelays < count; ++idleDelays) TweenerBase::PrepareInstance<TweenerDelay>(go);
}

void FTimer::Fire(Call* call, uint64_t generation) {
  if (call->generation != generation) return;
  // Moved out before GiveBack, which empties the record's callback.
  FCallBack cb = std::move(call->callback);
  GiveBack(call);  // first: the call may add timers
  if (cb) cb();
}

int FTimer::Finish() {
  if (!_go) return 0;
  // Callbacks may destroy or stop other tweens, so the list holds Refs and each is checked again
  // before it is finished. Timers added meanwhile are not in the list and stay pending.
  std::vector<engine::Ref<TweenerBase>> running;
  for (TweenerBase* t : _go->GetComponentsInChildren<TweenerBase>(true))
    if (t->enabled()) running.emplace_back(t);
  int finished = 0;
  for (auto& ref : running) {
    if (!ref || !ref->enabled()) continue;
    ref->Finish();
    ++finished;
  }
  return finished;
}
