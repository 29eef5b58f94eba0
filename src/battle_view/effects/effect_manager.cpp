#include "battle_view/effects/effect_manager.h"

#include <algorithm>
#include <exception>

#include "battle_view/battle_services.h"
#include "battle_view/effects/effect_scalers.h"
#include "core/res.h"
#include "engine/debug.h"
#include "engine/instantiate.h"
#include "engine/renderer.h"
#include "engine/time.h"

namespace {
constexpr float kDefaultEffectTime = 2.0f;

// An id without its row or its prefab shows an empty holder: said, so that it is mended.
void LogMissing(int id, const std::string& path) {
  engine::Debug::LogError("no scene effect " + std::to_string(id) +
                          (path.empty() ? ": the effect table has no row" : ": no prefab " + path));
}

std::string WithoutClone(std::string name) {
  const std::string clone = "(Clone)";
  for (size_t at = name.find(clone); at != std::string::npos; at = name.find(clone)) name.erase(at, clone.size());
  return name;
}
}  // namespace

// ---- BaseEffect ----

namespace {
// The systems on the effect's own object, looked at in place: each show restarts them.
template <class Fn>
void ForOwnParticleSystems(engine::GameObject* go, Fn&& fn) {
  for (const auto& c : go->components())
    if (c->alive())
      if (auto* ps = c->As<engine::ParticleSystem>()) fn(ps);
}
}  // namespace

void BaseEffect::Start() {
  ForOwnParticleSystems(gameObject(), [](engine::ParticleSystem* ps) { ps->Stop(false); });
  ResetStatus();
}

void BaseEffect::ResetStatus() {
  transform()->set_localPosition(_position);
  transform()->set_localScale(_scale);
  transform()->set_localEulerAngles(_rotation);
  mEffectTime = _effectTime;
  ForOwnParticleSystems(gameObject(), [](engine::ParticleSystem* ps) {
    ps->Clear(true);
    ps->Play(true);
  });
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
  // Asked here, in a frame that makes an object, as when its effect goes back to the pool: the
  // engine sizes its table of answers for the kind at the first ask.
  static_cast<void>(holder->GetComponent<ParticleEffectScaler>());
  // A card places its effects in world space through their holders (`fixAddons`): the holder's
  // inverse is made with it.
  static_cast<void>(holder->transform()->worldToLocalMatrix());
  return holder;
}

void EffectManager::PlaceHolder(engine::GameObject* holder, engine::Transform* parent, engine::Vector3 pos,
                                engine::Vector3 rot) {
  engine::Transform* t = holder->transform();
  t->SetParent(parent, false);
  t->SetAsLastSibling();
  holder->SetActive(true);
  t->set_localPosition(pos);
  t->set_localEulerAngles(rot);
  t->set_localScale({1, 1, 1});
}

engine::GameObject* EffectManager::Holder(int id, engine::Transform* parent, engine::Vector3 pos, engine::Vector3 rot,
                                          HolderUse use) {
  const bool kept = use == HolderUse::Kept;
  HolderList& free = (kept ? mGivenBack : mFreeHolders)[id];
  std::erase_if(free, [](const engine::Ref<engine::GameObject>& h) { return !h; });  // gone with their parents
  // One already under the parent first: moving one elsewhere may grow the new parent's list. A
  // kept one stays with its parent, which makes the first of each id and no more.
  auto it = std::find_if(free.begin(), free.end(),
                         [parent](const engine::Ref<engine::GameObject>& h) { return h->transform()->parent() == parent; });
  if (it == free.end() && !kept && !free.empty()) it = free.end() - 1;
  if (it != free.end()) {
    engine::Ref<engine::GameObject> holder = std::move(*it);
    free.erase(it);
    if (MadeHolder* made = Made(holder.get())) made->use = use;
    PlaceHolder(holder.get(), parent, pos, rot);
    return holder.get();
  }
  // A new one, in a frame that makes objects: its place in the list is made now.
  engine::GameObject* holder = MakeHolder(id, parent, pos, rot);
  std::erase_if(mMadeHolders, [](const MadeHolder& h) { return !h.holder; });
  mMadeHolders.push_back(MadeHolder{engine::Ref<engine::GameObject>(holder), id, use, false});
  free.reserve(free.capacity() + 1);
  return holder;
}

EffectManager::MadeHolder* EffectManager::Made(const engine::GameObject* holder) {
  for (MadeHolder& h : mMadeHolders)
    if (h.holder.get() == holder) return &h;
  return nullptr;
}

const EffectManager::MadeHolder* EffectManager::Made(const engine::GameObject* holder) const {
  return const_cast<EffectManager*>(this)->Made(holder);
}

bool EffectManager::HolderBack(engine::GameObject* holder) {
  MadeHolder* made = Made(holder);
  if (made == nullptr) return false;
  // Hidden where it is: its parent's list keeps its place.
  holder->SetActive(false);
  if (made->use == HolderUse::Kept) {
    made->use = HolderUse::KeptEnded;
  } else if (made->use == HolderUse::Played) {
    made->use = HolderUse::Waiting;
    mFreeHolders[made->id].emplace_back(holder);
  }
  return true;
}

bool EffectManager::Waits(const engine::GameObject* holder) const {
  const MadeHolder* made = Made(holder);
  return made != nullptr && made->use == HolderUse::Waiting;
}

engine::GameObject* EffectManager::ShowSceneEffect(int id, engine::Transform* parent, engine::Vector3 basePos,
                                                   engine::Vector3 baseRot) {
  return Show(id, parent, basePos, baseRot, std::nullopt);
}

void EffectManager::PlaySceneEffect(int id, engine::Transform* parent, engine::Vector3 basePos, engine::Vector3 baseRot) {
  Show(id, parent, basePos, baseRot, HolderUse::Played);
}

engine::GameObject* EffectManager::KeepSceneEffect(int id, engine::Transform* parent, engine::Vector3 basePos) {
  return Show(id, parent, basePos, engine::Vector3::zero(), HolderUse::Kept);
}

void EffectManager::GiveBackSceneEffect(engine::GameObject* holder) {
  if (holder == nullptr) return;
  MadeHolder* made = Made(holder);
  if (made == nullptr) {
    engine::Object::Destroy(holder);
    return;
  }
  if (made->use == HolderUse::Waiting) return;
  // The effects the holder shows go back to their pool, last child first.
  engine::Transform* t = holder->transform();
  for (int i = t->childCount() - 1; i >= 0; --i)
    if (auto* effect = t->GetChild(i)->gameObject()->GetComponent<BaseEffect>()) Pooled(effect, holder);
  holder->SetActive(false);
  made->use = HolderUse::Waiting;
  mGivenBack[made->id].emplace_back(holder);
}

bool EffectManager::SceneEffectEnded(const engine::GameObject* holder) const {
  const MadeHolder* made = Made(holder);
  return made != nullptr && made->use == HolderUse::KeptEnded;
}

engine::GameObject* EffectManager::Show(int id, engine::Transform* parent, engine::Vector3 basePos,
                                        engine::Vector3 baseRot, std::optional<HolderUse> use) {
  auto holderFor = [&]() { return use ? Holder(id, parent, basePos, baseRot, *use) : MakeHolder(id, parent, basePos, baseRot); };
  if (effectBlock) {
    // Asked from inside a request: the holder now, its effect once the outer request is done.
    engine::GameObject* holder = holderFor();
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
    holder = holderFor();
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
    if (!next.holder || Waits(next.holder.get())) continue;  // its caller destroyed or gave it back meanwhile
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
  if (ICachableObject* pooled = PoolManager::Instance().GetFromPool(id)) {
    if (auto* effect = dynamic_cast<BaseEffect*>(pooled)) {
      Obtained(effect, holder);
      return;
    }
  }
  // A kept holder whose id had no prefab stays empty, asked no more: each ask builds the path
  // and looks it up, in frames that otherwise make nothing.
  MadeHolder* made = Made(holder);
  if (made != nullptr && made->missing) return;
  // Only a new effect needs its path: a pooled one is shown without building the string.
  std::string path = getEffectPath(id);
  if (path.empty()) {
    LogMissing(id, path);
    if (made != nullptr) made->missing = true;
    return;
  }
  engine::Ref<engine::GameObject> holderRef(holder);
  Res::Load<engine::GameObject>(path, [this, id, holderRef, path](engine::GameObject* prefab) {
    if (prefab == nullptr) {
      LogMissing(id, path);
      if (MadeHolder* without = Made(holderRef.get())) without->missing = true;
      return;
    }
    BaseEffect* effect = NewEffect(id, prefab);
    EffectManager* manager = Instance();
    if (!holderRef || (manager != nullptr && manager->Waits(holderRef.get()))) {
      // The holder went or was given back before its prefab arrived: keep the effect for the next request.
      PoolManager::Instance().PushInPool(effect);
      return;
    }
    // Made in this frame anyway: what its later shows there take is made with it.
    effect->PrepareFor(holderRef->transform());
    Obtained(effect, holderRef.get());
  });
}

BaseEffect* EffectManager::NewEffect(int id, engine::GameObject* prefab) {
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
  return effect;
}

void EffectManager::MakeSceneEffectAhead(int id, engine::Transform* parent, bool kept) {
  // Inside a request the queue's order decides what shows: nothing is made ahead then.
  if (parent == nullptr || effectBlock) return;
  std::erase_if(mMadeHolders, [](const MadeHolder& h) { return !h.holder; });
  // A holder there already may have lost its pooled effect (the pool is cleared between fights).
  for (MadeHolder& h : mMadeHolders)
    if (h.id == id && h.holder->transform()->parent() == parent) {
      if (!h.missing) EffectAhead(id, h);
      return;
    }
  engine::GameObject* holder = MakeHolder(id, parent, engine::Vector3::zero(), engine::Vector3::zero());
  holder->SetActive(false);
  // Its effect comes later, in a frame that makes nothing: the room for it is made now.
  holder->transform()->ReserveChildren(1);
  mMadeHolders.push_back(MadeHolder{engine::Ref<engine::GameObject>(holder), id, HolderUse::Waiting, false});
  HolderList& free = (kept ? mGivenBack : mFreeHolders)[id];
  free.emplace_back(holder);
  free.reserve(free.capacity() + 1);
  EffectAhead(id, mMadeHolders.back());
}

void EffectManager::EffectAhead(int id, MadeHolder& made) {
  // The id's effects are those pooled and those holders show: one more while they are fewer
  // than the id's holders.
  int holders = 0;
  int shown = 0;
  for (const MadeHolder& h : mMadeHolders) {
    if (h.id != id) continue;
    ++holders;
    if (h.use == HolderUse::Played || h.use == HolderUse::Kept) ++shown;
  }
  if (PoolManager::Instance().PooledCount(id) + shown >= holders) return;
  std::string path = getEffectPath(id);
  engine::GameObject* prefab = path.empty() ? nullptr : engine::Resources::Load<engine::GameObject>(path);
  if (prefab == nullptr) {
    LogMissing(id, path);
    made.missing = true;
    return;
  }
  BaseEffect* effect = NewEffect(id, prefab);
  // A charge restarts its effect's particle systems when it shows: looked for once now, the
  // engine's per-type answers have their room before then.
  ForEachParticleSystem(effect->gameObject(), [](engine::ParticleSystem*) {});
  effect->PrepareFor(made.holder->transform());
  PoolManager::Instance().PushInPool(effect);
}

void EffectManager::Obtained(BaseEffect* effect, engine::GameObject* holder) {
  effect->transform()->SetParent(holder->transform(), false);
  effect->ResetStatus();
  effect->EffectEndCallback = EffectEndDelegate(&EffectManager::EffectEnded);
}

void EffectManager::Pooled(BaseEffect* effect, engine::GameObject* holder) {
  effect->EffectEndCallback = EffectEndDelegate();
  // A holder's size correction leaves the effect as it came, for whoever takes it next.
  if (holder != nullptr)
    if (auto* scaler = holder->GetComponent<ParticleEffectScaler>()) scaler->Restore();
  PoolManager::Instance().PushInPool(effect);
}

void EffectManager::EffectEnded(BaseEffect* effect) {
  engine::Transform* holder = effect->transform()->parent();
  Pooled(effect, holder ? holder->gameObject() : nullptr);
  if (holder == nullptr) return;
  EffectManager* manager = Instance();
  if (manager == nullptr || !manager->HolderBack(holder->gameObject())) engine::Object::Destroy(holder->gameObject());
}
