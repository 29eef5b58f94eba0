#include "tween/tweener/f_timer.h"

#include <vector>

#include "tween/tweener/tweener_path.h"

engine::GameObject* FTimer::Host() {
  if (!_go) {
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
  t->onFinish().push_back([cb = std::move(callback)](TweenerBase*) {
    if (cb) cb();
  });
}

int FTimer::Finish() {
  if (!_go) return 0;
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
