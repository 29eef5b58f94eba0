#include "battle_view/effects/effect_manager.h"

#include <algorithm>
#include <exception>

#include "battle_view/battle_services.h"
#include "core/res.h"
#include "engine/debug.h"
#include "engine/instantiate.h"
#include "engine/renderer.h"
#include "engine/time.h"

namespace {
constexpr float kDefaultEffectTime = 2.0f;

std::string WithoutClone(std::string name) {
  const std::string clone = "(Clone)";
  for (size_t at = name.find(clone); at != std::string::npos; at = name.find(clone)) name.erase(at, clone.size());
  return name;
}
}  // namespace

// ---- BaseEffect ----

void BaseEffect::Start() {
  for (engine::ParticleSystem* ps : gameObject()->GetComponents<engine::ParticleSystem>()) ps->Stop(false);
  ResetStatus();
}

void BaseEffect::ResetStatus() {
  transform()->set_localPosition(_position);
  transform()->set_localScale(_scale);
  transform()->set_localEulerAngles(_rotation);
  mEffectTime = _effectTime;
  for (engine::ParticleSystem* ps : gameObject()->GetComponents<engine::ParticleSystem>()) {
    ps->Clear(true);
    ps->Play(true);
  }
}

void BaseEffect::Update() {
  if (!_autoRemove) return;
  if (mEffectTime > 0) mEffectTime -= engine::Time::deltaTime();
  if (mEffectTime > 0) return;
  EffectEndDelegate end = EffectEndCallback;
  if (end)
    end(this);
  else
    engine::Object::Destroy(gameObject());
}

// ---- EffectManager ----

EffectManager* EffectManager::GetOrCreate() {
  if (EffectManager* m = Instance()) return m;
  auto* go = engine::GameObject::Create("EffectManager");
  engine::Object::DontDestroyOnLoad(go);
  return go->AddComponent<EffectManager>();
}

void EffectManager::Awake() {
  if (EffectManager* other = instance_.get(); other != nullptr && other != this) engine::Object::DestroyImmediate(other);
  instance_ = this;
}

void EffectManager::OnDestroy() {
  if (instance_.get() == this) instance_ = nullptr;
}

std::string EffectManager::getEffectPath(int id) { return BattleServices::scripts().getEffectPath(id); }

engine::GameObject* EffectManager::MakeHolder(int id, engine::Transform* parent, engine::Vector3 pos,
                                              engine::Vector3 rot) {
  auto* holder = engine::GameObject::Create("effect_" + std::to_string(id), parent);
  holder->transform()->set_localPosition(pos);
  holder->transform()->set_localEulerAngles(rot);
  holder->transform()->set_localScale({1, 1, 1});
  return holder;
}

engine::GameObject* EffectManager::Holder(int id, engine::Transform* parent, engine::Vector3 pos, engine::Vector3 rot,
                                          bool reused) {
  if (!reused) return MakeHolder(id, parent, pos, rot);
  std::vector<engine::Ref<engine::GameObject>>& free = mFreeHolders[id];
  std::erase_if(free, [](const engine::Ref<engine::GameObject>& h) { return !h; });  // gone with their parents
  if (!free.empty()) {
    // One already under the parent first: moving one elsewhere may grow the new parent's list.
    auto it = std::find_if(free.begin(), free.end(),
                           [parent](const engine::Ref<engine::GameObject>& h) { return h->transform()->parent() == parent; });
    if (it == free.end()) it = free.end() - 1;
    engine::Ref<engine::GameObject> holder = std::move(*it);
    free.erase(it);
    engine::Transform* t = holder->transform();
    t->SetParent(parent, false);
    t->SetAsLastSibling();
    holder->SetActive(true);
    t->set_localPosition(pos);
    t->set_localEulerAngles(rot);
    t->set_localScale({1, 1, 1});
    return holder.get();
  }
  // A new one, in a frame that makes objects: its place in the list is made now.
  engine::GameObject* holder = MakeHolder(id, parent, pos, rot);
  std::erase_if(mReusedHolders, [](const engine::Ref<engine::GameObject>& h) { return !h; });
  mReusedHolders.emplace_back(holder);
  free.reserve(free.capacity() + 1);
  return holder;
}

bool EffectManager::HolderBack(engine::GameObject* holder, int id) {
  for (const engine::Ref<engine::GameObject>& h : mReusedHolders) {
    if (h.get() != holder) continue;
    // Hidden where it is: its parent's list keeps its place.
    holder->SetActive(false);
    std::vector<engine::Ref<engine::GameObject>>& free = mFreeHolders[id];
    free.emplace_back(holder);
    return true;
  }
  return false;
}

engine::GameObject* EffectManager::ShowSceneEffect(int id, engine::Transform* parent, engine::Vector3 basePos,
                                                   engine::Vector3 baseRot) {
  return Show(id, parent, basePos, baseRot, false);
}

void EffectManager::PlaySceneEffect(int id, engine::Transform* parent, engine::Vector3 basePos, engine::Vector3 baseRot) {
  Show(id, parent, basePos, baseRot, true);
}

engine::GameObject* EffectManager::Show(int id, engine::Transform* parent, engine::Vector3 basePos,
                                        engine::Vector3 baseRot, bool reused) {
  if (effectBlock) {
    // Asked from inside a request: the holder now, its effect once the outer request is done.
    engine::GameObject* holder = Holder(id, parent, basePos, baseRot, reused);
    EffectTempData data;
    data.id = id;
    data.parent = parent;
    data.basePos = basePos;
    data.baseRot = baseRot;
    data.holder = holder;
    EffectTempDataQuene.push_back(std::move(data));
    return holder;
  }
  effectBlock = true;
  engine::GameObject* holder = nullptr;
  try {
    holder = Holder(id, parent, basePos, baseRot, reused);
    Fill(id, holder);
  } catch (const std::exception& e) {
    engine::Debug::LogError("ShowSceneEffect " + std::to_string(id) + ": " + e.what());
    if (holder != nullptr) engine::Object::Destroy(holder);
    holder = engine::GameObject::Create("effect_" + std::to_string(id));
  }
  effectBlock = false;
  RunQueue();
  return holder;
}

void EffectManager::RunQueue() {
  while (!EffectTempDataQuene.empty() && !effectBlock) {
    EffectTempData next = std::move(EffectTempDataQuene.front());
    EffectTempDataQuene.pop_front();
    if (!next.holder) continue;  // its caller destroyed it meanwhile
    effectBlock = true;
    try {
      Fill(next.id, next.holder.get());
    } catch (const std::exception& e) {
      engine::Debug::LogError("ShowSceneEffect " + std::to_string(next.id) + ": " + e.what());
    }
    effectBlock = false;
  }
}

void EffectManager::Fill(int id, engine::GameObject* holder) {
  std::string path = getEffectPath(id);
  if (ICachableObject* pooled = PoolManager::Instance().GetFromPool(id)) {
    if (auto* effect = dynamic_cast<BaseEffect*>(pooled)) {
      Obtained(effect, holder);
      return;
    }
  }
  if (path.empty()) return;
  engine::Ref<engine::GameObject> holderRef(holder);
  Res::Load<engine::GameObject>(path, [this, id, holderRef](engine::GameObject* prefab) {
    if (prefab == nullptr) return;
    engine::GameObject* clone = engine::Instantiate(prefab);
    auto* effect = clone->GetComponent<BaseEffect>();
    if (effect == nullptr) {
      engine::Debug::LogError("Please add component BaseEffect on this effect : " + WithoutClone(clone->name()));
      effect = clone->AddComponent<BaseEffect>();
      auto* ps = clone->GetComponentInChildren<engine::ParticleSystem>(true);
      effect->_effectTime = ps ? ps->duration : kDefaultEffectTime;
    }
    effect->SetId(id);
    PoolManager::Instance().RoomForOneMore(id);
    if (!holderRef) {
      // The holder went before its prefab arrived: keep the effect for the next request.
      PoolManager::Instance().PushInPool(effect);
      return;
    }
    Obtained(effect, holderRef.get());
  });
}

void EffectManager::Obtained(BaseEffect* effect, engine::GameObject* holder) {
  effect->transform()->SetParent(holder->transform(), false);
  effect->ResetStatus();
  effect->EffectEndCallback = EffectEndDelegate(&EffectManager::EffectEnded);
}

void EffectManager::EffectEnded(BaseEffect* effect) {
  engine::Transform* holder = effect->transform()->parent();
  effect->EffectEndCallback = EffectEndDelegate();
  PoolManager::Instance().PushInPool(effect);
  if (holder == nullptr) return;
  EffectManager* manager = Instance();
  if (manager == nullptr || !manager->HolderBack(holder->gameObject(), effect->Id())) engine::Object::Destroy(holder->gameObject());
}
